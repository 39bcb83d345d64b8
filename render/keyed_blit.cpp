// Keyed copies merged in memory: the source's and the destination's areas
// are taken into two DIB sections kept for the thread, every source pixel not
// of the key colour is written over the destination's, and the area is put
// back.
#include "render/keyed_blit.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include "core/picture_helpers.h"
#include "fw/gdi.h"

namespace {

// A memory DC holding a bitmap of 32 bits per pixel of at least width x
// height.
bool Holds32(HDC dc, int width = 0, int height = 0)
{
    if (!dc || GetObjectType(dc) != OBJ_MEMDC)
        return false;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP bm;
    std::memset(&bm, 0, sizeof(bm));
    if (!bitmap || GetObjectA(bitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm)))
        return false;
    return bm.bmPlanes == 1 && bm.bmBitsPixel == 32 && bm.bmWidth > 1 && bm.bmHeight > 1 &&
           width <= bm.bmWidth && height <= bm.bmHeight;
}

// A 32-bit top-down DIB section with a memory DC holding it.
class Area {
public:
    Area(HDC like, int width, int height)
        : width_(width), height_(height), bitmap_(MakeDib32(width, height, &bits_)), dc_(like),
          selected_(dc_, bitmap_)
    {
        // A section without its DC cannot be drawn on.
        if (!bitmap_ || !dc_)
            bits_ = nullptr;
    }
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    bool Ready() const { return bits_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    HDC dc() const { return dc_; }
    uint32_t* bits() const { return bits_; }

private:
    // In this order: the section is put out of the DC before the DC is
    // deleted, and the DC before the section.
    int width_, height_;
    uint32_t* bits_ = nullptr;
    FwBitmap bitmap_;
    FwMemoryDC dc_;
    FwSelect selected_;
};

// Area `which` (0 the source's, 1 the destination's) of at least width x
// height, kept for the next copy of the thread: a new section for every copy
// costs more than the copy itself. Grown to the larger of both sides.
Area* KeptArea(int which, HDC like, int width, int height)
{
    static thread_local std::unique_ptr<Area> kept[2];
    std::unique_ptr<Area>& a = kept[which];
    if (a && a->Ready() && width <= a->width() && height <= a->height())
        return a.get();
    if (a && a->Ready()) {
        width = std::max(width, a->width());
        height = std::max(height, a->height());
    }
    a.reset();
    a.reset(new (std::nothrow) Area(like, width, height));
    return a && a->Ready() ? a.get() : nullptr;
}

}  // namespace

int KeyedBlit(HDC dst, int x, int y, int width, int height, HDC src, COLORREF key)
{
    if (!dst || !src || width <= 0 || height <= 0)
        return 0;
    key &= 0xFFFFFF;
    // The memory path reads the source's area whole: it must lie inside.
    if (!Holds32(dst) || !Holds32(src, width, height))
        return TransparentBlt(dst, x, y, width, height, src, 0, 0, width, height,
                              static_cast<UINT>(key))
                   ? 1
                   : 0;
    Area* from = KeptArea(0, src, width, height);
    Area* to = KeptArea(1, dst, width, height);
    if (!from || !to)
        return 0;
    // Both areas as they are; what lies outside the destination is clipped
    // away again when its area is put back.
    if (!BitBlt(from->dc(), 0, 0, width, height, src, 0, 0, SRCCOPY) ||
        !BitBlt(to->dc(), 0, 0, width, height, dst, x, y, SRCCOPY))
        return 0;
    GdiFlush();
    // The key as a pixel holds it: a COLORREF has red in its low byte.
    const uint32_t keyPixel = ((key & 0xFF) << 16) | (key & 0xFF00) | (key >> 16);
    const size_t fromRow = static_cast<size_t>(from->width());
    const size_t toRow = static_cast<size_t>(to->width());
    for (int row = 0; row < height; ++row) {
        const uint32_t* s = from->bits() + static_cast<size_t>(row) * fromRow;
        uint32_t* d = to->bits() + static_cast<size_t>(row) * toRow;
        for (int col = 0; col < width; ++col) {
            const uint32_t colour = s[col] & 0xFFFFFF;
            if (colour != keyPixel)
                d[col] = colour;
        }
    }
    return BitBlt(dst, x, y, width, height, to->dc(), 0, 0, SRCCOPY) ? 1 : 0;
}
