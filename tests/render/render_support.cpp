/*
 * Builds the fixtures the drawing tests share. Surface makes a top-down DIB section of the given
 * depth, selects it into a memory DC and reads pixels back through GDI, flushing batched drawing
 * first. PoolScope and ZoomScope point the document's pools, object count and zoom at the test's
 * own values and restore the saved ones on destruction. FreeGdiSlots measures how many more GDI
 * objects the process can make. ExpectPaintLeavesDcAsFound compares two such readings around a
 * paint, often of a record built by MakeNode.
 */
#include "tests/render/render_support.h"
#include <gtest/gtest.h>
#include <cstring>
#include "core/document_context.h"

namespace rtest {

Surface::Surface(int bpp, int width, int height, COLORREF fill)
    : width_(width), height_(height), bpp_(bpp)
{
    // The masks sit directly after the header so they act as the BITMAPINFO colour table: three
    // bitfield masks at 16 bits, or 2^bpp palette entries at 8 bits or fewer, which is 256 at
    // most.
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[256];   // the 16-bit masks, or the grey palette below 16 bits
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 of bits_ is the top row, which Bytes and
    // Stored rely on.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bpp);
    info.header.biCompression = BI_RGB;
    if (bpp == 16) {
        info.header.biCompression = BI_BITFIELDS;
        info.masks[0] = 0xF800;
        info.masks[1] = 0x07E0;
        info.masks[2] = 0x001F;
    } else if (bpp <= 8) {
        for (int i = 0; i < (1 << bpp); ++i) {
            // A grey ramp from black to white: at 4 bits entry 1 gives 1*255/15 = 17 and entry 15
            // gives 255, written to all three colour bytes.
            const int v = i * 255 / ((1 << bpp) - 1);
            info.masks[i] = static_cast<DWORD>(v | (v << 8) | (v << 16));
        }
    }
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_,
                               nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    // Rows are padded to whole 4-byte words: a width of 10 at 24 bits gives (240+31)/32*4 = 32
    // bytes, not 30.
    stride_ = ((width * bpp + 31) / 32) * 4;
    Fill(fill);
}

Surface::~Surface()
{
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Surface::Fill(COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all = {0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
    // Flushes batched GDI calls so the fill is already in the DIB memory before anything reads
    // bits_ directly.
    GdiFlush();
}

COLORREF Surface::At(int x, int y) const
{
    GdiFlush();
    return GetPixel(dc_, x, y);
}

COLORREF Surface::Stored(COLORREF colour)
{
    // Only the 16-bit surface is probed; at every other depth the colour comes back as given,
    // masked to its low 24 bits.
    if (bpp_ != 16)
        return colour & 0xFFFFFF;
    GdiFlush();
    unsigned char* row = static_cast<unsigned char*>(bits_);
    // Pixel (0,0) is two bytes at 16 bits. They are saved, the colour is written and read back to
    // learn what the surface stores, and then the two bytes are put back, so probing leaves the
    // picture unchanged.
    unsigned char keep[2] = {row[0], row[1]};
    SetPixelV(dc_, 0, 0, colour);
    GdiFlush();
    COLORREF stored = GetPixel(dc_, 0, 0);
    row[0] = keep[0];
    row[1] = keep[1];
    return stored;
}

int CountIn(HDC dc, int w, int h, COLORREF colour)
{
    GdiFlush();
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(dc, x, y) == colour)
                ++n;
    return n;
}

int Surface::Count(COLORREF colour)
{
    // Compares against the stored form, because on a 16-bit surface a colour whose low bits RGB565
    // drops would otherwise match no pixel.
    const COLORREF want = Stored(colour);
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) == want)
                ++n;
    return n;
}

std::vector<unsigned char> Surface::Bytes() const
{
    GdiFlush();
    const unsigned char* p = static_cast<const unsigned char*>(bits_);
    // Copies stride*height bytes, row padding included, so two surfaces of the same size and depth
    // can be compared byte for byte.
    return std::vector<unsigned char>(p, p + static_cast<size_t>(stride_) * height_);
}

PoolScope::PoolScope(int objectCount, float zoom, int slots)
    : objects_(slots), runtimes_(slots)
{
    std::memset(objects_.data(), 0, sizeof(ObjectRecord) * objects_.size());
    std::memset(runtimes_.data(), 0, sizeof(ObjectRuntime) * runtimes_.size());
    // The document's pools, count and zoom are saved before they are replaced, and the destructor
    // puts back exactly these.
    oldObjects_ = Doc().objects;
    oldRuntimes_ = Doc().objectRuntimes;
    oldCount_ = Doc().header.objectCount;
    oldZoom_ = Doc().header.zoom;
    Doc().objects = objects_.data();
    Doc().objectRuntimes = runtimes_.data();
    Doc().header.objectCount = objectCount;
    Doc().header.zoom = zoom;
}

PoolScope::~PoolScope()
{
    Doc().objects = oldObjects_;
    Doc().objectRuntimes = oldRuntimes_;
    Doc().header.objectCount = oldCount_;
    Doc().header.zoom = oldZoom_;
}

ZoomScope::ZoomScope(float zoom) : old_(Doc().header.zoom)
{
    Doc().header.zoom = zoom;
}

ZoomScope::~ZoomScope()
{
    Doc().header.zoom = old_;
}

// Creates brushes until creation fails or more than 200,000 are held, then deletes every one. The
// count is the headroom left, and the cap ends the loop where creation never fails. Reserving
// 70,000 keeps the vector from reallocating over the first 70,000 handles.
int FreeGdiSlots()
{
    std::vector<HGDIOBJ> made;
    made.reserve(70000);
    for (;;) {
        HGDIOBJ h = CreateSolidBrush(RGB(1, 2, 3));
        if (!h)
            break;
        made.push_back(h);
        if (made.size() > 200000)
            break;
    }
    for (HGDIOBJ h : made)
        DeleteObject(h);
    return static_cast<int>(made.size());
}

void MakeNode(ObjectRecord& r, int number, int cx, int cy, int halfWidth, int halfHeight)
{
    // The record is zeroed first, so every field not set below is 0. Copy counts of 1 across and
    // down give a single copy.
    std::memset(&r, 0, sizeof(r));
    r.kind = kObjectKindNode;
    r.nodeType = 2;
    r.objectNumber = number;
    r.centreX = cx;
    r.centreY = cy;
    r.halfWidth = halfWidth;
    r.halfHeight = halfHeight;
    r.fromObject = r.toObject = -1;
    r.fromPoint = r.toPoint = -2;
    r.dialRadius = 50;
    r.fill.gradientPattern = -1;
    r.fill.fillKind = kFillSolid;
    r.fill.fillColour = 0xF0CAA6;
    r.edgeColour = -1;
    r.shadowColour = -1;
    r.lineColour = 0;
    r.lineWidth = 1;
    r.params[kParamCopiesAcross] = 1;
    r.params[kParamCopiesDown] = 1;
}

void ExpectPaintLeavesDcAsFound(HDC dc, const char* what, const std::function<void()>& paint)
{
    SCOPED_TRACE(what);
    const UINT kinds[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP};
    HGDIOBJ before[4];
    for (int k = 0; k < 4; ++k)
        before[k] = GetCurrentObject(dc, kinds[k]);
    paint();
    // The reading is taken after the first paint, so only objects the second paint makes and keeps
    // lower the second reading.
    const int slots = FreeGdiSlots();
    paint();
    EXPECT_EQ(slots, FreeGdiSlots()) << "objects made and not deleted";
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(before[k], GetCurrentObject(dc, kinds[k])) << "object kind " << kinds[k] << " left selected";
}

}  // namespace rtest
