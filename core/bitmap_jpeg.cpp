#include "core/bitmap_jpeg.h"
#include <gdiplus.h>
#include <cstring>

#include "core/picture_helpers.h"

namespace {

// A stream on its own global memory, released with the object.
class MemoryStream {
public:
    MemoryStream()
    {
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream_)))
            stream_ = nullptr;
    }
    ~MemoryStream()
    {
        if (stream_)
            stream_->Release();
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    IStream* Get() const { return stream_; }
    // Everything written, from the start.
    bool CopyOut(std::vector<unsigned char>& bytes) const
    {
        STATSTG stat = {};
        if (!stream_ || FAILED(stream_->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart == 0 ||
            stat.cbSize.QuadPart > 0x7FFFFFFF)
            return false;
        HGLOBAL block = nullptr;
        if (FAILED(GetHGlobalFromStream(stream_, &block)) || !block)
            return false;
        const void* data = GlobalLock(block);
        if (!data)
            return false;
        bool ok = true;
        try {
            bytes.assign(static_cast<const unsigned char*>(data),
                         static_cast<const unsigned char*>(data) + (size_t)stat.cbSize.QuadPart);
        } catch (...) {
            ok = false;
        }
        GlobalUnlock(block);
        return ok;
    }

private:
    IStream* stream_ = nullptr;
};

}  // namespace

bool BitmapJpegEncoder::Encode(HBITMAP bitmap, int width, int height, int quality, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    BITMAP bm = {};
    if (!bitmap || width < 1 || height < 1 || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth != width ||
        bm.bmHeight != height)
        return false;
    CLSID clsid;
    if (!GetEncoderClsid(L"image/jpeg", &clsid))
        return false;
    // Top-down rows of 24-bit pixels, each row padded to 4 bytes, as GDI+
    // takes them.
    const int stride = ((width * 3) + 3) & ~3;
    try {
        pixels_.resize((size_t)stride * (size_t)height);
    } catch (...) {
        return false;
    }
    BITMAPINFO bi = TopDownBitmapInfo(width, height, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return false;
    const int lines = GetDIBits(dc, bitmap, 0, (UINT)height, pixels_.data(), &bi, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (lines != height)
        return false;
    Gdiplus::Bitmap image(width, height, stride, PixelFormat24bppRGB, pixels_.data());
    if (image.GetLastStatus() != Gdiplus::Ok)
        return false;
    Gdiplus::EncoderParameters params;
    ULONG q = (ULONG)(quality < 0 ? 0 : (quality > 100 ? 100 : quality));
    params.Count = 1;
    params.Parameter[0].Guid = Gdiplus::EncoderQuality;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Value = &q;
    MemoryStream stream;
    if (!stream.Get() || image.Save(stream.Get(), &clsid, &params) != Gdiplus::Ok)
        return false;
    if (!stream.CopyOut(bytes)) {
        bytes.clear();
        return false;
    }
    return true;
}
