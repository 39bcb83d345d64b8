// Copies with a colour key between the render's surfaces. At 32 bits per
// pixel the pixels are merged in memory: the destination's area is taken
// into a DIB section, every source pixel not of the key colour is written
// over it, and the area is put back. Other depths go through the system's
// transparent blit, which the memory path gives the same colours as.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include "decotext/deco3dtext.h"
#include "filters/filter_scratch.h"

namespace {

int BitsPerPixel(HBITMAP bitmap)
{
    BITMAP bm;
    std::memset(&bm, 0, sizeof(bm));
    if (!bitmap || GetObjectA(bitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm)))
        return 0;
    return bm.bmPlanes == 1 ? bm.bmBitsPixel : 0;
}

// A 32-bit top-down DIB section with a memory DC holding it.
class ScratchArea {
public:
    ScratchArea(HDC like, int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info;
        std::memset(&info, 0, sizeof(info));
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_)
            return;
        dc_ = CreateCompatibleDC(like);
        if (!dc_)
            return;
        old_ = SelectObject(dc_, bitmap_);
        bits_ = static_cast<uint32_t*>(bits);
    }
    ~ScratchArea()
    {
        if (dc_) {
            if (old_)
                SelectObject(dc_, old_);
            DeleteDC(dc_);
        }
        if (bitmap_)
            DeleteObject(bitmap_);
    }
    ScratchArea(const ScratchArea&) = delete;
    ScratchArea& operator=(const ScratchArea&) = delete;

    bool Ready() const { return bits_ != nullptr; }
    bool Holds(int width, int height) const { return width <= width_ && height <= height_; }
    int width() const { return width_; }
    int height() const { return height_; }
    HDC dc() const { return dc_; }
    uint32_t* bits() const { return bits_; }

private:
    int width_, height_;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// The area of the last copies, kept for the next one of the same thread: a
// new section for every cell costs more than the copy itself.
ScratchArea* KeptArea(HDC like, int width, int height)
{
    static thread_local std::unique_ptr<ScratchArea> kept;
    if (kept && kept->Ready() && kept->Holds(width, height))
        return kept.get();
    int w = width, h = height;
    if (kept && kept->Ready()) {
        // Grow to hold the larger of both sides, so cells of a line share it.
        w = std::max(w, kept->width());
        h = std::max(h, kept->height());
    }
    kept.reset();
    kept.reset(new (std::nothrow) ScratchArea(like, w, h));
    return kept && kept->Ready() ? kept.get() : nullptr;
}

}  // namespace

int DecoKeyedCopy(WorkSurfacePair& dst, int x, int y, WorkSurfacePair& src, int width, int height,
                  COLORREF key)
{
    if (!dst.Ready() || !src.Ready() || width <= 0 || height <= 0)
        return 0;
    key &= 0xFFFFFF;
    const bool memory = width <= src.width && height <= src.height &&
                        BitsPerPixel(src.bitmap) == 32 && BitsPerPixel(dst.bitmap) == 32;
    if (!memory)
        return TransparentBlt(dst.dc, x, y, width, height, src.dc, 0, 0, width, height,
                              static_cast<UINT>(key))
                   ? 1
                   : 0;
    // The source's rows as the device-dependent bitmap holds them: 4 bytes a
    // pixel, blue, green, red and an unused byte.
    const size_t rowPixels = static_cast<size_t>(src.width);
    const size_t count = rowPixels * static_cast<size_t>(src.height);
    filterscratch::Array<uint32_t> from;
    if (!from.Make(count, false))
        return 0;
    const LONG bytes = static_cast<LONG>(count * 4);
    if (GetBitmapBits(src.bitmap, bytes, from.data()) != bytes)
        return 0;
    ScratchArea* area = KeptArea(dst.dc, width, height);
    if (!area)
        return 0;
    // The destination's area as it is; what lies outside the destination
    // is clipped away again when the area is put back.
    if (!BitBlt(area->dc(), 0, 0, width, height, dst.dc, x, y, SRCCOPY))
        return 0;
    GdiFlush();
    // The key as a pixel holds it: a COLORREF has red in its low byte.
    const uint32_t keyPixel = ((key & 0xFF) << 16) | (key & 0xFF00) | (key >> 16);
    uint32_t* to = area->bits();
    const size_t areaPixels = static_cast<size_t>(area->width());
    for (int row = 0; row < height; ++row) {
        const uint32_t* s = from.data() + static_cast<size_t>(row) * rowPixels;
        uint32_t* d = to + static_cast<size_t>(row) * areaPixels;
        for (int col = 0; col < width; ++col) {
            const uint32_t colour = s[col] & 0xFFFFFF;
            if (colour != keyPixel)
                d[col] = colour;
        }
    }
    return BitBlt(dst.dc, x, y, width, height, area->dc(), 0, 0, SRCCOPY) ? 1 : 0;
}
