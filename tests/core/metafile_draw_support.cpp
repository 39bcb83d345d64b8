/*
 * Loads metafile bytes as a picture and draws it at its own size, as a 64 x 48 thumbnail, and at
 * kMaxPictureSide a side on a DIB section and a window, reporting whether every draw succeeded.
 * DibCorner owns the memory surface, and the window, made on first use, lives until TearDown.
 */
#include "tests/core/metafile_draw_support.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include <algorithm>

namespace metafiletest {

namespace {

// The picture drawn with its frame on w x h pixels onto dc, which shows a
// 64 x 48 corner of it.
bool DrawsOn(IPicture* p, HDC dc, LONG w, LONG h)
{
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    p->get_Width(&hw);
    p->get_Height(&hh);
    // The source starts at hh with height -hh, so the picture's upward HIMETRIC y is flipped onto
    // the device's downward y.
    const bool drawn = SUCCEEDED(p->Render(dc, 0, 0, w, h, 0, hh, hw, -hh, nullptr));
    GdiFlush();
    return drawn;
}

} // namespace

DibCorner::DibCorner()
{
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -48, 1, 32, BI_RGB};
    dc = CreateCompatibleDC(nullptr);
    dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, dib);
}

DibCorner::~DibCorner()
{
    // The old bitmap goes back in first, since a bitmap still selected into a DC is not deleted.
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}

void MetafileDrawTest::TearDown()
{
    if (window)
        DestroyWindow(window);
    OleFolderTest::TearDown();
}

bool MetafileDrawTest::DrawsEverywhere(const Bytes& b)
{
    IPicture* p = LoadPictureFromBytes(b.data(), b.size());
    if (!p)
        return false;
    int w = 0, h = 0;
    GetPictureSize(p, nullptr, &w, &h);
    // std::max turns a zero size into one pixel.
    HBITMAP own = RenderPictureToBitmap(p, std::max(w, 1), std::max(h, 1));
    HBITMAP thumbnail = RenderPictureToBitmap(p, 64, 48);
    bool drawn = own && thumbnail;
    if (own)
        DeleteObject(own);
    if (thumbnail)
        DeleteObject(thumbnail);
    {
        DibCorner corner;
        // DrawsOn comes before && drawn so it still runs after an earlier failure.
        drawn = DrawsOn(p, corner.dc, kMaxPictureSide, kMaxPictureSide) && drawn;
    }
    if (!window)
        window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(window);
    drawn = dc && DrawsOn(p, dc, kMaxPictureSide, kMaxPictureSide) && drawn;
    ReleaseDC(window, dc);
    p->Release();
    return drawn;
}

} // namespace metafiletest
