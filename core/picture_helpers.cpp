/*
 * Turns GDI bitmaps and OLE pictures into files and back, and reads or changes their pixels.
 * Saving draws the HBITMAP into a GDI+ bitmap inside a GdiPlusScope. GIF and JPEG are then written
 * by the program's own encoders from rows read with LockBits, and any other type by the GDI+
 * encoder found by its MIME type. Memory failures are noted through NoteMemoryShortage, and a
 * MemoryShortageWatch made just before a write lets NotSaved tell a lack of memory, reported here,
 * from an unwritable file, left to the caller. Re-encoding and the colour queries go the other
 * way: a picture is rendered on white into a screen-compatible bitmap, then saved and loaded back,
 * or read as 32-bit pixels.
 */
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "core/doc_messages.h"
#include "core/gdiplus_scope.h"
#include "core/gif_encoder.h"
#include "core/jpeg_writer.h"
#include "core/memory_shortage.h"
#include "core/work_folder.h"
#include "fw/gdi.h"
#include "fw/system_text.h"
#include <gdiplus.h>
#include <shlwapi.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// ASCII-only case fold, so that type names compare exactly with the lower-case literals below and
// with the MIME types built from them.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return s;
}

}  // namespace

// A top-down 32-bit DIB section of width × height; bits out.
BITMAPINFO TopDownBitmapInfo(int width, int height, int bitCount)
{
    // The negative height makes row 0 the top row; zeroing first leaves biSizeImage at 0, which
    // BI_RGB allows, and gives no colour table.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

HBITMAP MakeDib32(int width, int height, uint32_t** bits)
{
    const BITMAPINFO bi = TopDownBitmapInfo(width, height, 32);
    void* p = nullptr;
    // No device context is needed for a 32-bit DIB_RGB_COLORS section; *bits is written from p
    // even when h is null.
    HBITMAP h = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    *bits = (uint32_t*)p;
    return h;
}

namespace {

// The pixels of a bitmap as top-down 0xAARRGGBB values.
bool ReadPixels32(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    // A null or non-bitmap handle fails at GetObjectA, before any pixels are allocated.
    BITMAP bm = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm))
        return false;
    width = bm.bmWidth;
    height = bm.bmHeight;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // The negative height asks GetDIBits for the rows top-down, the order RenderedPixels hands on.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    pixels.assign((size_t)width * height, 0);
    HDC dc = GetDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, height, pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // Succeeds only when every row was copied; GetDIBits returns the count of scan lines it wrote.
    return lines == height;
}

// The sum of absolute channel differences, from 0 for equal colours up to 765 for black against
// white; e.g. RGB(10,20,30) and RGB(13,18,30) are 3 + 2 + 0 = 5 apart.
int ColourDistance(COLORREF a, COLORREF b)
{
    return std::abs((int)GetRValue(a) - (int)GetRValue(b)) + std::abs((int)GetGValue(a) - (int)GetGValue(b)) +
           std::abs((int)GetBValue(a) - (int)GetBValue(b));
}

// A GDI+ bitmap (32-bit ARGB) drawn from an HBITMAP at width × height.
Gdiplus::Bitmap* DrawnBitmap(HBITMAP bitmap, int width, int height, Gdiplus::PixelFormat format)
{
    // The source only reads the HBITMAP, with no palette, and is deleted on every path.
    Gdiplus::Bitmap* source = Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr);
    if (!source || source->GetLastStatus() != Gdiplus::Ok) {
        delete source;
        return nullptr;
    }
    // GDI+'s objects are made with its own allocator, which gives null when
    // memory cannot be had.
    Gdiplus::Bitmap* target = new Gdiplus::Bitmap(width, height, format);
    if (!target || target->GetLastStatus() != Gdiplus::Ok) {
        delete source;
        delete target;
        return nullptr;
    }
    {
        Gdiplus::Graphics g(target);
        // DrawImage scales the source to width × height, so a size that differs from the bitmap's
        // own stretches it; the Graphics ends before the target is handed back.
        g.DrawImage(source, 0, 0, width, height);
    }
    delete source;
    return target;
}

bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is checked as well, since buffered bytes may first fail to reach the file there; a
    // failed fwrite still closes the file.
    return std::fclose(f) == 0 && ok;
}

// Hands each top-down row of the bitmap's pixels in `format` to
// take(row, y, width); false when the bitmap cannot be read or memory runs out.
template <class Take>
bool ReadRows(Gdiplus::Bitmap* bitmap, Gdiplus::PixelFormat format, Take take)
{
    Gdiplus::BitmapData data;
    // The whole bitmap is locked once, and LockBits converts it to format.
    Gdiplus::Rect r(0, 0, (INT)bitmap->GetWidth(), (INT)bitmap->GetHeight());
    const Gdiplus::Status locked = bitmap->LockBits(&r, Gdiplus::ImageLockModeRead, format, &data);
    if (locked != Gdiplus::Ok) {
        if (locked == Gdiplus::OutOfMemory)
            NoteMemoryShortage();
        return false;
    }
    bool ok = true;
    try {
        for (int y = 0; y < r.Height; ++y)
            take((const unsigned char*)data.Scan0 + (ptrdiff_t)y * data.Stride, y, r.Width);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        ok = false;
    } catch (...) {
        ok = false;
    }
    // Unlocked on every path once the lock succeeded, including when take throws.
    bitmap->UnlockBits(&data);
    return ok;
}

// The vector allocations here may throw std::bad_alloc; SaveGdiBitmap is the wrapper that turns
// that into false.
bool SaveGdiBitmapOrThrow(Gdiplus::Bitmap* bitmap, const std::string& path, const std::string& type, int quality)
{
    std::string t = Lower(type);
    if (t == "gif") {
        // The GIF writer is our own: it keeps every colour of a picture of up
        // to 256 colours and writes a global colour table.
        const int width = (int)bitmap->GetWidth(), height = (int)bitmap->GetHeight();
        // Each row's 4-byte ARGB pixels land at y × width, so px ends as one packed top-down
        // image.
        std::vector<uint32_t> px((size_t)width * height);
        std::vector<unsigned char> gif;
        return ReadRows(bitmap, PixelFormat32bppARGB,
                        [&](const unsigned char* row, int y, int w) {
                            std::memcpy(&px[(size_t)y * w], row, (size_t)w * 4);
                        }) &&
               EncodeGif(px.data(), width, height, -1, gif) && WriteWholeFile(path, gif);
    }
    if (t == "jpeg") {
        // So is the JPEG writer: the system's encoder may not honour the
        // quality asked for.
        const int width = (int)bitmap->GetWidth(), height = (int)bitmap->GetHeight();
        // Locked as 24-bit, each row's B, G, R bytes are repacked into rgb at y × width × 3, three
        // bytes a pixel.
        std::vector<unsigned char> rgb((size_t)width * height * 3), jpeg;
        return ReadRows(bitmap, PixelFormat24bppRGB,
                        [&](const unsigned char* row, int y, int w) {
                            PackBgrRowsAsRgb(row, 0, w, 1, &rgb[(size_t)y * w * 3]);
                        }) &&
               EncodeJpeg(rgb.data(), width, height, quality, jpeg) && WriteWholeFile(path, jpeg);
    }
    CLSID clsid;
    // E.g. type "png" looks for the encoder of "image/png"; GetEncoderClsid compares exactly, so t
    // must already be lower case.
    std::wstring mime = FwWideText("image/" + t);
    if (!GetEncoderClsid(mime.c_str(), &clsid))
        return false;
    Gdiplus::EncoderParameters params;
    // quality goes to the encoder as its one EncoderQuality parameter; q must outlive Save,
    // because params points at it.
    ULONG q = (ULONG)quality;
    params.Count = 1;
    params.Parameter[0].Guid = Gdiplus::EncoderQuality;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Value = &q;
    const Gdiplus::Status status = bitmap->Save(FwWideText(path).c_str(), &clsid, &params);
    // Only an OutOfMemory status is noted as a shortage; any other failure is left to the caller
    // as an unwritten file.
    if (status == Gdiplus::OutOfMemory)
        NoteMemoryShortage();
    return status == Gdiplus::Ok;
}

// Writes the bitmap as a file of the type; false when it could not be
// written, the memory shortage noted when memory for it could not be had.
bool SaveGdiBitmap(Gdiplus::Bitmap* bitmap, const std::string& path, const std::string& type, int quality)
{
    try {
        return SaveGdiBitmapOrThrow(bitmap, path, type, quality);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        return false;
    }
}

// What a save whose file could not be written gives: memory that could not
// be had is told here (the picture was not made); else the caller tells
// that the file was not written.
ImageSaveResult NotSaved(const MemoryShortageWatch& shortage)
{
    if (!shortage.Seen())
        return kImageNotWritten;
    DocMessage(kMsgNoMemory);
    return kImageNotMade;
}

} // namespace

// ---- sizes and loading -----------------------------------------------------



void GetPictureSize(IPicture* picture, HWND window, int* width, int* height)
{
    *width = *height = 0;
    if (!picture)
        return;
    // With a null window GetDC gives the screen's device context.
    HDC dc = GetDC(window);
    if (!dc)
        return;
    // get_Width and get_Height give HIMETRIC units, hundredths of a millimetre, 2540 to the inch;
    // MulDiv scales them by the device's pixels per inch with rounding, e.g. 2540 at 96 dpi gives
    // 96 pixels.
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    picture->get_Width(&w);
    picture->get_Height(&h);
    *width = MulDiv(w, GetDeviceCaps(dc, LOGPIXELSX), 2540);
    *height = MulDiv(h, GetDeviceCaps(dc, LOGPIXELSY), 2540);
    ReleaseDC(window, dc);
}

IPicture* LoadPictureFile(const std::string& path, int* width, int* height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    // size stays -1 when seeking fails, and the range check below rejects it.
    long long size = -1;
    if (_fseeki64(f, 0, SEEK_END) == 0) {
        size = _ftelli64(f);
        _fseeki64(f, 0, SEEK_SET);
    }
    IPicture* picture = nullptr;
    UndecodedPictureReport report;
    // Only sizes from 1 byte up to just under 0x7FFFFFFF are read, so the count fits a DWORD; an
    // empty file gives null.
    if (size > 0 && size < 0x7FFFFFFF) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)size);
        picture = ReadPicture(f, block, (DWORD)size);
    }
    std::fclose(f);
    // The size is asked only when both pointers are given.
    if (picture && width && height)
        GetPictureSize(picture, nullptr, width, height);   // the screen's pixels per inch
    return picture;
}

int GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid)
{
    // The first call gives the count of encoders and the bytes that their ImageCodecInfo array and
    // its strings need together; the buffer is sized by those bytes, not by the count.
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
        return 0;
    std::vector<unsigned char> buffer;
    try {
        buffer.resize(size);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        return 0;
    }
    Gdiplus::ImageCodecInfo* info = (Gdiplus::ImageCodecInfo*)buffer.data();
    if (Gdiplus::GetImageEncoders(count, size, info) != Gdiplus::Ok)
        return 0;
    // The first encoder whose MimeType equals mimeType exactly, case included, wins.
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(info[i].MimeType, mimeType) == 0) {
            *clsid = info[i].Clsid;
            return 1;
        }
    return 0;
}

// ---- saving --------------------------------------------------------------

bool HasWriter(const std::string& type)
{
    // The program's own writers need no GDI+, so they answer before GDI+ is started; an empty type
    // is never written.
    const std::string t = Lower(type);
    if (t == "gif" || t == "jpeg")
        return true;
    GdiPlusScope gdi;
    CLSID clsid;
    return !t.empty() && gdi.ok() && GetEncoderClsid(FwWideText("image/" + t).c_str(), &clsid);
}


ImageSaveResult SaveImageFile(int width, HBITMAP bitmap, const std::string& path, int height, const std::string& type,
                              int quality, int flip)
{
    // GDI+ runs for this whole save and stops when gdi leaves scope, after drawn is deleted.
    GdiPlusScope gdi;
    if (!gdi.ok())
        return kImageNotMade;
    std::string t = Lower(type);
    if (!HasWriter(t))
        return kImageNotMade;
    // Drawn at 24-bit colour, so any alpha is dropped before writing.
    Gdiplus::Bitmap* drawn = DrawnBitmap(bitmap, width, height, PixelFormat24bppRGB);
    if (!drawn) {
        DocMessage(kMsgNoMemory);
        return kImageNotMade;
    }
    // The flip changes only the drawn copy; the caller's HBITMAP stays as it was.
    if (flip)
        drawn->RotateFlip((Gdiplus::RotateFlipType)6);
    // Made right before the write, so that NotSaved asks about this write alone.
    MemoryShortageWatch shortage;
    bool ok = SaveGdiBitmap(drawn, path, t, quality);
    delete drawn;
    return ok ? kImageSaved : NotSaved(shortage);
}

int SaveBitmapAsImageFile(int width, HBITMAP bitmap, const std::string& path, int height, const std::string& type,
                          int quality, int flip)
{
    // 1 only for kImageSaved; not made and not written both become 0.
    return SaveImageFile(width, bitmap, path, height, type, quality, flip) == kImageSaved ? 1 : 0;
}

ImageSaveResult SaveTransparentImage(HBITMAP bitmap, int height, int width, const std::string& path,
                                           const std::string& type, int transparentColour, int blackMode)
{
    GdiPlusScope gdi;
    if (!gdi.ok())
        return kImageNotMade;
    std::string t = Lower(type);
    Gdiplus::Bitmap* drawn = nullptr;
    // Without a writer drawn stays null, and the save ends as not made with the same message as a
    // lack of memory.
    if (HasWriter(t))
        drawn = DrawnBitmap(bitmap, width, height, PixelFormat32bppARGB);
    if (!drawn) {
        DocMessage(kMsgNoMemory);
        return kImageNotMade;
    }
    Gdiplus::BitmapData data;
    Gdiplus::Rect r(0, 0, width, height);
    // Locked for read and write as 32-bit ARGB, so each pixel is 0xAARRGGBB and its alpha byte can
    // be set in place.
    if (drawn->LockBits(&r, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) !=
        Gdiplus::Ok) {
        delete drawn;
        DocMessage(kMsgNoMemory);
        return kImageNotMade;
    }
    // The length of white's vector from black, about 441.67, so that the alpha below spans 0 to
    // 255.
    const double full = std::sqrt(3.0 * 255.0 * 255.0);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = (uint32_t*)((char*)data.Scan0 + (ptrdiff_t)y * data.Stride);
        for (int x = 0; x < width; ++x) {
            uint32_t c = row[x] & 0xFFFFFF;
            int a;
            // With a key colour the alpha is all or nothing: the pixel is rebuilt as a COLORREF
            // (0x00BBGGRR) to compare with transparentColour, e.g. pure red, 0xFF0000 in the
            // bitmap, matches 0x0000FF.
            if (transparentColour != -1) {
                COLORREF px = RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
                a = px == (COLORREF)transparentColour ? 0 : 255;
            } else {
                int r8 = (c >> 16) & 0xFF, g8 = (c >> 8) & 0xFF, b8 = c & 0xFF;
                // Without a key the alpha is the distance from black (blackMode) or, inverted,
                // from white: with blackMode a grey of 128 in each channel gives sqrt(3 × 128²) ≈
                // 221.7, × 255 / 441.67 ≈ 128; without it white gives 0, fully clear.
                if (!blackMode) {
                    r8 = 255 - r8;
                    g8 = 255 - g8;
                    b8 = 255 - b8;
                }
                a = (int)(std::sqrt((double)r8 * r8 + (double)g8 * g8 + (double)b8 * b8) * 255.0 / full);
                a = a < 0 ? 0 : (a > 255 ? 255 : a);
            }
            row[x] = ((uint32_t)a << 24) | c;
        }
    }
    drawn->UnlockBits(&data);
    // A file that cannot be written is no lack of memory: the caller says so.
    MemoryShortageWatch shortage;
    // Transparent pictures are always written at quality 100.
    bool ok = SaveGdiBitmap(drawn, path, t, 100);
    delete drawn;
    return ok ? kImageSaved : NotSaved(shortage);
}

int SaveBitmapWithTransparency(HBITMAP bitmap, int height, int width, const std::string& path,
                               const std::string& type, int transparentColour, int blackMode)
{
    return SaveTransparentImage(bitmap, height, width, path, type, transparentColour, blackMode) == kImageSaved
               ? 1
               : 0;
}

long GetPictureByteSize(IPicture* picture)
{
    std::vector<unsigned char> bytes;
    // The size comes from a full copy of the picture's saved bytes, made and dropped here.
    return GetPictureBytes(picture, bytes) ? (long)bytes.size() : 0;
}

HBITMAP RenderPictureToBitmap(IPicture* picture, int width, int height)
{
    // A null picture or a non-positive size gives null before any GDI object is made.
    if (!picture || width <= 0 || height <= 0)
        return nullptr;
    FwBitmap bmp;
    HRESULT hr = E_FAIL;
    {
        FwClientDC screen(nullptr);
        bmp.Reset(CreateCompatibleBitmap(screen, width, height));
        FwMemoryDC dc(screen);
        if (!bmp || !dc)
            return nullptr;
        FwSelect selected(dc, bmp);
        RECT r = {0, 0, width, height};
        // White first, so that whatever Render leaves undrawn comes out white.
        FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
        OLE_XSIZE_HIMETRIC hw = 0;
        OLE_YSIZE_HIMETRIC hh = 0;
        picture->get_Width(&hw);
        picture->get_Height(&hh);
        // The source rectangle starts at hh and runs -hh high because HIMETRIC y grows upward;
        // this draws the picture upright across the whole width × height.
        hr = picture->Render(dc, 0, 0, width, height, 0, hh, hw, -hh, nullptr);
    }
    // The inner block ends the selection and the device contexts before the bitmap goes to the
    // caller, who then owns it; after a failed Render, bmp deletes it.
    return FAILED(hr) ? nullptr : bmp.Release();
}

IPicture* ReencodePicture(int height, int width, IPicture* picture, bool asBmp)
{
    IPicture* result = nullptr;
    std::string folder = GetWorkFolder();
    // An empty work folder skips the rendering, and with it the whole re-encode.
    FwBitmap bmp(folder.empty() ? nullptr : RenderPictureToBitmap(picture, width, height));
    if (bmp) {
        std::string path = folder + (asBmp ? "\\tmp.bmp" : "\\tmp.jpeg");
        // Quality 100 and no flip; the file is loaded back with no size asked.
        if (SaveBitmapAsImageFile(width, bmp, path, height, asBmp ? "bmp" : "jpeg", 100, 0))
            result = LoadPictureFile(path, nullptr, nullptr);
    }
    if (!result) {
        DocMessage(kMsgNoMemory);
        return nullptr;
    }
    // The caller's reference is given up only here, so after any failure the old picture stays
    // valid.
    picture->Release();
    return result;
}

HBITMAP BitmapToDib32(HBITMAP bitmap, int* width, int* height)
{
    // *width and *height are set as soon as the source is read, even when the copy then fails.
    BITMAP bm = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm))
        return nullptr;
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    struct {
        BITMAPINFOHEADER h;
        DWORD masks[3];
    } bi = {};
    bi.h.biSize = sizeof(BITMAPINFOHEADER);
    bi.h.biWidth = bm.bmWidth;
    // The positive height makes this copy bottom-up, unlike MakeDib32.
    bi.h.biHeight = bm.bmHeight;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = 32;
    // BI_BITFIELDS with masks 0xFF0000, 0xFF00 and 0xFF states outright the places of red, green
    // and blue in each 32-bit pixel.
    bi.h.biCompression = BI_BITFIELDS;
    bi.masks[0] = 0xFF0000;
    bi.masks[1] = 0xFF00;
    bi.masks[2] = 0xFF;
    void* bits = nullptr;
    FwBitmap dib(CreateDIBSection(nullptr, (BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib)
        return nullptr;
    BOOL ok = FALSE;
    {
        FwMemoryDC src, dst;
        FwSelect fromSelected(src, bitmap), toSelected(dst, dib);
        // BitBlt converts from the source's own depth into the 32-bit section.
        ok = BitBlt(dst, 0, 0, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
    }
    return ok ? dib.Release() : nullptr;
}

int SaveClipboardImageToFile(const std::string& path, const std::string& type)
{
    // A clipboard without a bitmap gives a quiet 0, with no message.
    if (!IsClipboardFormatAvailable(CF_BITMAP))
        return 0;
    if (!OpenClipboard(nullptr)) {   // read only: no window need own it
        DocMessage(kMsgPasteImage, "クリップボードからの取得エラー\n");
        return 0;
    }
    // The clipboard keeps owning this handle; it is only read and never deleted here.
    HBITMAP bitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
    if (!bitmap) {
        CloseClipboard();
        DocMessage(kMsgPasteImage, "クリップボードからの取得エラー\n");
        return 0;
    }
    int w = 0, h = 0;
    FwBitmap dib(BitmapToDib32(bitmap, &w, &h));
    if (!dib) {
        CloseClipboard();
        DocMessage(kMsgPasteImage, "DIBへの変換エラー\n");
        return 0;
    }
    int ok = SaveBitmapAsImageFile(w, dib, path, h, type, 100, 0);
    // The copy is freed and the clipboard closed before the result is reported.
    dib.Reset();
    CloseClipboard();
    if (!ok) {
        DocMessage(kMsgPasteImage, "セーブエラー\n");
        return 0;
    }
    return 1;
}

// ---- colours -------------------------------------------------------------

namespace {

// The picture rendered on white at its screen size, as top-down pixels. A
// picture kept as its bytes alone is its placeholder's one grey at any
// size: a pixel of it gives its colours, whatever size its header claims.
bool RenderedPixels(IPicture* picture, std::vector<uint32_t>& px, int& w, int& h)
{
    // The size comes from GetPictureSize at the screen's dpi; ReadPixels32 then sets w and h again
    // from the rendered bitmap itself.
    GetPictureSize(picture, nullptr, &w, &h);   // the screen's pixels per inch
    if (w <= 0 || h <= 0)
        return false;
    HoldPlaceholderToShown(picture, 1, 1, w, h);
    FwBitmap bmp(RenderPictureToBitmap(picture, w, h));
    // On success px holds w × h pixels, the top row first.
    return bmp && ReadPixels32(bmp, w, h, px);
}

// Drops alpha and reorders 0x00RRGGBB into a COLORREF, e.g. 0x00112233 becomes RGB(0x11, 0x22,
// 0x33).
COLORREF ToColorref(uint32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

} // namespace

// *count is read as well as written: entries already in colours are kept and matched, so a fresh
// list needs *count at 0, and colours needs room for 256 entries.
int CollectPictureColours(COLORREF* colours, int* count, int* overflow, IPicture* picture, SIZE* size)
{
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    *overflow = 0;
    if (!picture || !RenderedPixels(picture, px, w, h))
        return 0;
    // size is optional; it gets the rendered size in pixels.
    if (size) {
        size->cx = w;
        size->cy = h;
    }
    for (uint32_t c : px) {
        COLORREF col = ToColorref(c);
        bool known = false;
        // A linear search of the list so far, up to 256 compares a pixel; colours stay in the
        // order first seen.
        for (int i = 0; i < *count && !known; ++i)
            known = colours[i] == col;
        if (known)
            continue;
        colours[(*count)++] = col;
        // Reaching 256 stops the scan with overflow set even when no further colour exists; the
        // return is still 1.
        if (*count >= 256) {
            *overflow = 1;
            break;
        }
    }
    return 1;
}

int SnapToPictureColour(IPicture* picture, COLORREF* colour)
{
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!picture || !RenderedPixels(picture, px, w, h))
        return 0;
    COLORREF want = *colour, best = want;
    int bestD = -1;
    for (uint32_t c : px) {
        COLORREF col = ToColorref(c);
        // An exact match returns at once with *colour untouched.
        if (col == want)
            return 1;
        int d = ColourDistance(col, want);
        // Only a strictly smaller distance replaces best, so on ties the first such pixel wins.
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = col;
        }
    }
    *colour = best;
    return 1;
}

int BrightenBitmapChannels(HBITMAP bitmap, int red, int green, int blue)
{
    BITMAP bm = {};
    // Returns 1 on every path, whether or not the pixels changed; bitmaps other than 16, 24 or 32
    // bits are left as they are.
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm))
        return 1;
    int bits = bm.bmBitsPixel;
    if (bits != 16 && bits != 24 && bits != 32)
        return 1;
    // Rows are padded to 4 bytes, as DIBs need: a width of 3 at 24 bits gives (72 + 31) / 32 × 4 =
    // 12 bytes.
    size_t stride = (((size_t)bm.bmWidth * bits + 31) / 32) * 4;
    std::vector<unsigned char> data(stride * bm.bmHeight);
    struct {
        BITMAPINFOHEADER h;
        DWORD masks[3];
    } bi = {};
    bi.h.biSize = sizeof(BITMAPINFOHEADER);
    bi.h.biWidth = bm.bmWidth;
    // The rows are bottom-up, but they are read and written back in the same order, so that does
    // not matter here.
    bi.h.biHeight = bm.bmHeight;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = (WORD)bits;
    // The 5-6-5 masks count only for 16 bits; BI_RGB ignores them.
    bi.h.biCompression = bits == 16 ? BI_BITFIELDS : BI_RGB;
    bi.masks[0] = 0xF800;
    bi.masks[1] = 0x07E0;
    bi.masks[2] = 0x001F;
    HDC dc = GetDC(nullptr);
    if (GetDIBits(dc, bitmap, 0, bm.bmHeight, data.data(), (BITMAPINFO*)&bi, DIB_RGB_COLORS) != bm.bmHeight) {
        ReleaseDC(nullptr, dc);
        return 1;
    }
    const int amounts[3] = {red, green, blue};   // r, g, b
    if (bits == 16) {
        // 5-6-5: each amount becomes a level of its channel's table.
        double exps[3];
        int maxes[3] = {31, 63, 31};
        // Each amount is compared with the channel's levels i × 255 / m and takes the first level
        // at or above it, one level lower when that level is within slack (2 for the 5-bit
        // channels, 1 for green); e.g. with m 31, amount 100 finds level 107 at i 13, 7 above, so
        // idx is 13, while amount 105 is 2 below 107 and gives idx 12; above 255 idx stays m.
        for (int k = 0; k < 3; ++k) {
            int m = maxes[k], slack = m == 31 ? 2 : 1;
            int idx = m;
            for (int i = 0; i <= m; ++i) {
                int level = (int)std::lround(i * 255.0 / m);
                if (level >= amounts[k]) {
                    idx = (level - amounts[k] <= slack && i > 0) ? i - 1 : i;
                    break;
                }
            }
            // idx × 2.55 / m puts the level back on the amount / 100 scale of the wider branch,
            // e.g. idx 13 of 31 gives 0.6 to the power 1.07.
            exps[k] = std::pow(0.6, idx * 2.55 / m);
        }
        for (int y = 0; y < bm.bmHeight; ++y) {
            uint16_t* row = (uint16_t*)&data[stride * y];
            for (int x = 0; x < bm.bmWidth; ++x) {
                uint16_t v = row[x];
                int c[3] = {(v >> 11) & 31, (v >> 5) & 63, v & 31};
                // Pure white pixels are skipped, in both branches.
                if (c[0] == 31 && c[1] == 63 && c[2] == 31)
                    continue;
                for (int k = 0; k < 3; ++k)
                    if (amounts[k] >= 1)
                        c[k] = (int)(maxes[k] * std::pow(c[k] / (double)maxes[k], exps[k]));
                row[x] = (uint16_t)((c[0] << 11) | (c[1] << 5) | c[2]);
            }
        }
    } else {
        int bpp = bits / 8;
        double exps[3];
        for (int k = 0; k < 3; ++k)
            exps[k] = std::pow(0.6, amounts[k] / 100.0);
        for (int y = 0; y < bm.bmHeight; ++y) {
            unsigned char* row = &data[stride * y];
            for (int x = 0; x < bm.bmWidth; ++x) {
                unsigned char* p = row + x * bpp;   // b, g, r
                if (p[0] == 255 && p[1] == 255 && p[2] == 255)
                    continue;
                for (int k = 0; k < 3; ++k)
                    if (amounts[k] >= 1) {
                        // p holds B, G, R in that order, so red (k 0) is p[2].
                        unsigned char& ch = p[2 - k];
                        ch = (unsigned char)(int)(255 * std::pow(ch / 255.0, exps[k]));
                    }
            }
        }
    }
    // Written back with the same header as it was read with, so the layout and the masks match.
    SetDIBits(dc, bitmap, 0, bm.bmHeight, data.data(), (BITMAPINFO*)&bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return 1;
}
