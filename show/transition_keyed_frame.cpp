#include "show/transition_keyed_frame.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#include "render/figure_fill.h"
#include "show/transition_filter_bits.h"
#include "show/transition_workers.h"

namespace transition_keyed {

namespace {

// Buffers kept from one frame to the next (the engine runs on the UI thread
// only): 0 and 1 for surfaces, 2 for the destination.
std::vector<uint8_t>& Buffer(int i) {
    static std::vector<uint8_t> buffers[3];
    return buffers[i];
}

Rows RowsAt(uint8_t* top, ptrdiff_t stride, const BITMAP& bm) {
    Rows r;
    r.top = top;
    r.stride = stride;
    r.width = bm.bmWidth;
    r.height = bm.bmHeight;
    r.bitsPerPixel = bm.bmBitsPixel;
    return r;
}

// The bits of a bitmap of the size and depth of `like`, as GetBitmapBits
// lays them out, read into the buffer; black when bitmap is null.
Rows ReadInto(const BITMAP& like, HBITMAP bitmap, std::vector<uint8_t>& buffer) {
    const ptrdiff_t stride = ChangeSlide::BitmapRowBytes(like);
    const size_t bytes = (size_t)stride * like.bmHeight;
    try {
        buffer.resize(bytes);
    } catch (const std::bad_alloc&) {
        return Rows();
    }
    if (!bitmap) {
        std::memset(buffer.data(), 0, bytes);
    } else {
        GdiFlush();
        if (GetBitmapBits(bitmap, (LONG)bytes, buffer.data()) != (LONG)bytes) return Rows();
    }
    return RowsAt(buffer.data(), stride, like);
}

// The rows of the bitmap selected in dc: in place when it is a DIB section
// drawn one to one, else read into the buffer.
Rows RowsOf(HDC dc, std::vector<uint8_t>& buffer) {
    HBITMAP bitmap = dc ? (HBITMAP)GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    BITMAP bm;
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return Rows();
    if (bm.bmBitsPixel != 16 && bm.bmBitsPixel != 24 && bm.bmBitsPixel != 32) return Rows();
    GdiFlush();
    FigureFillTarget section;
    if (!FigureFillTargetOf(dc, &section) || section.width != bm.bmWidth ||
        section.height != bm.bmHeight)
        return ReadInto(bm, bitmap, buffer);
    return RowsAt(section.bits, section.stride, bm);
}

// One row of src keyed over one row of dst, n pixels.
template <int Bpp>
void KeyRow(uint8_t* dst, const uint8_t* src, int n, const uint8_t key[4]) {
    if (Bpp == 4) {
        const uint32_t k = (uint32_t)key[0] | ((uint32_t)key[1] << 8) | ((uint32_t)key[2] << 16);
        for (int i = 0; i < n; ++i) {
            uint32_t s, d;
            std::memcpy(&s, src + 4 * i, 4);
            std::memcpy(&d, dst + 4 * i, 4);
            s &= 0xFFFFFFu;
            d = s != k ? (d & 0xFF000000u) | s : d;
            std::memcpy(dst + 4 * i, &d, 4);
        }
    } else if (Bpp == 2) {
        const uint16_t k = (uint16_t)(key[0] | (key[1] << 8));
        for (int i = 0; i < n; ++i) {
            uint16_t s, d;
            std::memcpy(&s, src + 2 * i, 2);
            std::memcpy(&d, dst + 2 * i, 2);
            d = s != k ? (d & 0xFF000000u) | s : d;
            std::memcpy(dst + 2 * i, &d, 2);
        }
    } else {
        for (int i = 0; i < n; ++i, src += 3, dst += 3) {
            if (src[0] == key[0] && src[1] == key[1] && src[2] == key[2]) continue;
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
}

}  // namespace

bool Frame::Open(const TransitionStep& step) {
    step_ = &step;
    rows_ = RowsOf(step.destination.dc, Buffer(2));
    if (rows_.Empty() || rows_.width != step.width || rows_.height != step.height) {
        rows_ = Rows();
        return false;
    }
    return true;
}

namespace {

// True for a device-dependent bitmap (not a section) of 16, 24 or 32 bits per
// pixel of that size: all of one depth share their format.
bool DeviceBitmap(HBITMAP bitmap, int width, int height, int* bitsPerPixel) {
    DIBSECTION ds;
    const int size = bitmap ? GetObject(bitmap, sizeof ds, &ds) : 0;
    if (size != (int)sizeof(BITMAP)) return false;
    const int bpp = ds.dsBm.bmBitsPixel;
    *bitsPerPixel = bpp;
    return (bpp == 16 || bpp == 24 || bpp == 32) && ds.dsBm.bmWidth == width &&
           ds.dsBm.bmHeight == height;
}

}  // namespace

bool SharesDeviceFormat(const TransitionStep& step, const TransitionPicture& picture) {
    int destBpp = 0, pictureBpp = 0;
    return DeviceBitmap(step.destination.bitmap, step.width, step.height, &destBpp) &&
           (!picture.Present() ||
            (DeviceBitmap(picture.bitmap, step.width, step.height, &pictureBpp) &&
             pictureBpp == destBpp));
}

bool Frame::OpenWith(const TransitionStep& step, const TransitionPicture& picture) {
    BITMAP bm;
    if (SharesDeviceFormat(step, picture) && GetObject(step.destination.bitmap, sizeof bm, &bm)) {
        const Rows read = ReadInto(bm, picture.Present() ? picture.bitmap : nullptr, Buffer(2));
        if (!read.Empty()) {
            step_ = &step;
            rows_ = read;
            return true;
        }
    }
    ChangeSlide::CopyOrBlack(step.destination.dc, picture, step.width, step.height);
    return Open(step);
}

Rows Frame::SurfaceRows(HDC dc, int slot, bool anySize) {
    Rows r = RowsOf(dc, Buffer(slot == 1 ? 1 : 0));
    if (r.Empty() || r.bitsPerPixel != rows_.bitsPerPixel ||
        (!anySize && (r.width < rows_.width || r.height < rows_.height)))
        return Rows();
    return r;
}

void Frame::KeyOver(const Rows& src, int x, int y, COLORREF key) {
    if (src.Empty() || rows_.Empty()) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + src.width, rows_.width), y1 = std::min(y + src.height, rows_.height);
    if (x0 >= x1 || y0 >= y1) return;
    uint8_t k[4] = {0, 0, 0, 0};
    transition_filter_bits::KeyPixel(key, rows_.bitsPerPixel, k);
    const int bpp = rows_.bitsPerPixel / 8;
    const Rows dst = rows_;
    auto run = [&](auto keyRow) {
        transition_workers::ForRowBands(y1 - y0, [&](int b0, int b1) {
            for (int row = y0 + b0; row < y0 + b1; ++row)
                keyRow(dst.Row(row) + (ptrdiff_t)x0 * bpp,
                       src.Row(row - y) + (ptrdiff_t)(x0 - x) * bpp, x1 - x0, k);
        });
    };
    if (bpp == 4) run(KeyRow<4>);
    else if (bpp == 2) run(KeyRow<2>);
    else run(KeyRow<3>);
}

void Frame::Store() {
    if (rows_.Empty() || !step_) return;
    // In place on a section; a device bitmap takes the bits back.
    if (rows_.top != Buffer(2).data()) return;
    SetBitmapBits(step_->destination.bitmap, (DWORD)Buffer(2).size(), Buffer(2).data());
}

}  // namespace transition_keyed
