#include "core/picture_io.h"
#include "core/gdiplus_scope.h"
#include "core/metafile_picture.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include <shlwapi.h>
#include <cstdlib>
#include <cstring>

namespace {

// Decodes checked picture bytes through GDI+ into a 32-bit bitmap picture
// (alpha kept in the pixels); null when GDI+ refuses them.
IPicture* DecodeWithGdiPlus(const unsigned char* bytes, size_t n)
{
    IStream* stream = SHCreateMemStream(bytes, (UINT)n);
    if (!stream)
        return nullptr;
    FwBitmap bitmap;
    {
        GdiPlusScope gdi;
        if (gdi.ok()) {
            Gdiplus::Bitmap image(stream);
            UINT w = image.GetWidth(), h = image.GetHeight();
            if (image.GetLastStatus() == Gdiplus::Ok && w > 0 && h > 0 && w <= (UINT)kMaxPictureSide &&
                h <= (UINT)kMaxPictureSide && (long long)w * h <= kMaxPicturePixels) {
                uint32_t* bits = nullptr;
                bitmap.Reset(MakeDib32((int)w, (int)h, &bits));
                Gdiplus::BitmapData data = {};
                data.Width = w;
                data.Height = h;
                data.Stride = (INT)(w * 4);
                data.PixelFormat = PixelFormat32bppARGB;
                data.Scan0 = bits;
                Gdiplus::Rect all(0, 0, (INT)w, (INT)h);
                if (bitmap &&
                    (image.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                    PixelFormat32bppARGB, &data) != Gdiplus::Ok ||
                     image.UnlockBits(&data) != Gdiplus::Ok))
                    bitmap.Reset();
            }
        }
    }
    stream->Release();
    IPicture* picture = MakeBitmapPicture(bitmap, true);
    if (picture)
        bitmap.Release();   // the picture owns it now
    return picture;
}

// A metafile picture made from checked metafile bytes: an EMF as it is, a
// placeable WMF converted at the size its header gives; either keeps its
// bytes for saving. Null when the system refuses the bits.
IPicture* DecodeMetafile(PictureFormat format, const unsigned char* b, size_t n)
{
    auto u32 = [&](size_t at) { return (UINT)(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((UINT)b[at + 3] << 24)); };
    auto s32 = [&](size_t at) { return (LONG)(int32_t)u32(at); };
    auto s16 = [&](size_t at) { return (int)(int16_t)(b[at] | (b[at + 1] << 8)); };
    if (format == PictureFormat::Emf) {
        // The checked length from the header, which lies within the n bytes;
        // the size is the header's frame, in 0.01 mm.
        UINT bytes = u32(48);
        if (bytes > n)
            return nullptr;
        LONG w = s32(32) - s32(24), h = s32(36) - s32(28);
        return MakeMetafilePicture(SetEnhMetaFileBits(bytes, b), b, bytes, std::labs(w), std::labs(h));
    }
    int inch = b[14] | (b[15] << 8);
    UINT words = u32(22 + 6);
    if (inch <= 0 || (size_t)words > (n - 22) / 2)
        return nullptr;
    METAFILEPICT mfp = {};
    mfp.mm = MM_ANISOTROPIC;
    mfp.xExt = MulDiv(std::abs(s16(10) - s16(6)), 2540, inch);
    mfp.yExt = MulDiv(std::abs(s16(12) - s16(8)), 2540, inch);
    HENHMETAFILE emf = SetWinMetaFileBits(words * 2, b + 22, nullptr, &mfp);
    return MakeMetafilePicture(emf, b, 22 + (size_t)words * 2, mfp.xExt, mfp.yExt);
}

}  // namespace

IPicture* LoadPictureFromBlock(HGLOBAL block, size_t n)
{
    if (!block)
        return nullptr;
    if (n == 0 || n > 0x7FFFFFFF) {
        GlobalFree(block);
        return nullptr;
    }
    // The bytes are checked first, then decoded the way they were identified:
    // metafiles through the metafile calls, PNG, TIFF and the bitmaps the
    // system's loader misreads through GDI+, the rest through the system's
    // picture loader.
    const unsigned char* bytes = (const unsigned char*)GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    PictureFormat format = CheckPictureBytes(bytes, n);
    IPicture* picture = nullptr;
    bool viaLoader = format != PictureFormat::Unknown && LoaderReadsFromStart(format) &&
                     !NeedsGdiPlusDecode(format, bytes, n);
    if (format == PictureFormat::Wmf || format == PictureFormat::Emf)
        picture = DecodeMetafile(format, bytes, n);
    else if (format != PictureFormat::Unknown && !viaLoader)
        picture = DecodeWithGdiPlus(bytes, n);
    GlobalUnlock(block);
    if (!viaLoader) {
        GlobalFree(block);
        return picture;
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);
        return nullptr;
    }
    // From here the stream owns the block.
    HRESULT hr = OleLoadPicture(stream, (LONG)n, FALSE, IID_IPicture, (void**)&picture);
    stream->Release();
    if (FAILED(hr)) {
        if (picture)
            picture->Release();
        return nullptr;
    }
    return picture;
}

IPicture* ReadPicture(FILE* file, HGLOBAL block, DWORD n)
{
    if (!block)
        return nullptr;
    void* p = GlobalLock(block);
    size_t got = 0;
    if (p) {
        got = n ? std::fread(p, 1, n, file) : 0;
        GlobalUnlock(block);
    }
    if (!p || got != n || n == 0) {
        GlobalFree(block);
        return nullptr;
    }
    return LoadPictureFromBlock(block, n);
}

HGLOBAL CopyToMovableBlock(const void* bytes, size_t n)
{
    if (!bytes || n == 0)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n);
    if (!block)
        return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, bytes, n);
    GlobalUnlock(block);
    return block;
}

IPicture* LoadPictureFromBytes(const void* bytes, size_t n)
{
    if (n > 0x7FFFFFFF)
        return nullptr;
    HGLOBAL block = CopyToMovableBlock(bytes, n);
    return block ? LoadPictureFromBlock(block, n) : nullptr;
}

// Saves the picture with its own save operation into a memory stream.
static int SaveToMemory(IPicture* picture, BOOL memCopy, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || !stream)
        return 0;
    LONG size = 0;
    HRESULT hr = picture->SaveAsFile(stream, memCopy, &size);
    int ok = 0;
    if (SUCCEEDED(hr)) {
        STATSTG st = {};
        if (SUCCEEDED(stream->Stat(&st, STATFLAG_NONAME)) && st.cbSize.QuadPart > 0 &&
            st.cbSize.QuadPart < 0x7FFFFFFF) {
            HGLOBAL h = nullptr;
            if (SUCCEEDED(GetHGlobalFromStream(stream, &h)) && h) {
                const void* p = GlobalLock(h);
                if (p) {
                    const unsigned char* b = (const unsigned char*)p;
                    bytes.assign(b, b + (size_t)st.cbSize.QuadPart);
                    GlobalUnlock(h);
                    ok = 1;
                }
            }
        }
    }
    stream->Release();
    return ok;
}

int BitmapToBmpBytes(HBITMAP bitmap, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    BITMAP bm = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    int bits = bm.bmBitsPixel * bm.bmPlanes;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        bits = 24;
    int colours = bits <= 8 ? (1 << bits) : 0;
    size_t infoSize = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFO* bi = (BITMAPINFO*)info.data();
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = bm.bmWidth;
    bi->bmiHeader.biHeight = bm.bmHeight;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = (WORD)bits;
    bi->bmiHeader.biCompression = BI_RGB;
    size_t stride = (((size_t)bm.bmWidth * bits + 31) / 32) * 4;
    size_t imageSize = stride * bm.bmHeight;
    bi->bmiHeader.biSizeImage = (DWORD)imageSize;
    std::vector<unsigned char> pixels(imageSize);
    HDC dc = GetDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, bm.bmHeight, pixels.data(), bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (lines != bm.bmHeight)
        return 0;
    // GetDIBits may rewrite the header fields; keep the ones this file uses.
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biCompression = BI_RGB;
    bi->bmiHeader.biSizeImage = (DWORD)imageSize;
    bi->bmiHeader.biClrUsed = 0;
    bi->bmiHeader.biClrImportant = 0;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = (DWORD)(sizeof fh + infoSize);
    fh.bfSize = (DWORD)(fh.bfOffBits + imageSize);
    bytes.resize(fh.bfSize);
    std::memcpy(bytes.data(), &fh, sizeof fh);
    std::memcpy(bytes.data() + sizeof fh, info.data(), infoSize);
    std::memcpy(bytes.data() + fh.bfOffBits, pixels.data(), imageSize);
    return 1;
}

int GetPictureBytes(IPicture* picture, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!picture)
        return 0;
    if (SaveToMemory(picture, FALSE, bytes) && !bytes.empty())
        return 1;
    if (SaveToMemory(picture, TRUE, bytes) && !bytes.empty())
        return 1;
    // A picture made from a bitmap handle may save nothing: write its bitmap as
    // the BMP file that a picture of that kind is stored as.
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
        SUCCEEDED(picture->get_Handle(&handle)) && handle)
        return BitmapToBmpBytes((HBITMAP)(UINT_PTR)handle, bytes);
    return 0;
}

IPicture* MakeBitmapPicture(HBITMAP bitmap, bool owns)
{
    if (!bitmap)
        return nullptr;
    PICTDESC pd = {};
    pd.cbSizeofstruct = sizeof pd;
    pd.picType = PICTYPE_BITMAP;
    pd.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    if (FAILED(OleCreatePictureIndirect(&pd, IID_IPicture, owns ? TRUE : FALSE, (void**)&picture)))
        return nullptr;
    return picture;
}
