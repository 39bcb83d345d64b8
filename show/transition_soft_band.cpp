/*
 * Gives BandRects::Work its two work bitmaps and moves a rectangle's pixels in and out of them.
 * Fit keeps the bitmaps or remakes them through Drop and Make. Read copies a rectangle of the old
 * picture (black when absent) into side 0 and of the new picture into side 1. Work then mixes the
 * pixels in place, and Write copies side 0 back onto the destination.
 */
#include <algorithm>
#include "show/transition_soft_band.h"
#include "core/picture_helpers.h"

namespace transition_pixel {

void BandRects::Drop() {
    for (int i = 0; i < 2; ++i) {
        side_[i].Reset();
        bits_[i] = nullptr;
    }
    width_ = height_ = 0;
}

bool BandRects::Fit(int w, int h) {
    // Kept when both sides already fit, so repeated small rectangles make no new bitmaps.
    if (bits_[0] && w <= width_ && h <= height_) return true;
    // Grown to hold both the old and the new size unless that wastes much:
    // a wide strip followed by a tall one gets bitmaps of its own size.
    int nw = std::max(w, width_), nh = std::max(h, height_);
    // Example: 1000x10 held, 10x1000 asked: 1000x1000 exceeds 4 x 10000, so 10x1000 is made.
    if ((long long)nw * nh > 4LL * w * h) {
        nw = w;
        nh = h;
    }
    Drop();
    return Make(nw, nh);
}

bool BandRects::Make(int w, int h) {
    BITMAP bm;
    if (!GetObject(blocks_.newPicture.bitmap, sizeof bm, &bm)) return false;
    bytesPerPixel_ = bm.bmBitsPixel / 8;
    struct {
        BITMAPINFOHEADER h;
        DWORD masks[3];
    } info = {};
    info.h = TopDownBitmapInfo(w, h, bm.bmBitsPixel).bmiHeader;
    if (bm.bmBitsPixel == 16) {
        // The layout of the pixel buffers: red 5, green 6, blue 5 bits.
        info.h.biCompression = BI_BITFIELDS;
        info.masks[0] = 0xF800;
        info.masks[1] = 0x07E0;
        info.masks[2] = 0x001F;
    }
    // Rows padded to whole 32-bit words: 3 pixels at 24 bits give (72 + 31) / 32 x 4 = 12 bytes.
    stride_ = ((w * bm.bmBitsPixel + 31) / 32) * 4;
    for (int i = 0; i < 2; ++i) {
        void* bits = nullptr;
        if (!side_[i].Make(blocks_.dst, CreateDIBSection(nullptr, (BITMAPINFO*)&info, DIB_RGB_COLORS, &bits,
                                                         nullptr, 0)) ||
            !bits)
            return false;
        bits_[i] = (uint8_t*)bits;
    }
    width_ = w;
    height_ = h;
    return true;
}

void BandRects::Read(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (blocks_.oldPicture.Present())
        BitBlt(side_[0].Dc(), 0, 0, w, h, blocks_.oldPicture.dc, r.left, r.top, SRCCOPY);
    else
        PatBlt(side_[0].Dc(), 0, 0, w, h, BLACKNESS);
    BitBlt(side_[1].Dc(), 0, 0, w, h, blocks_.newPicture.dc, r.left, r.top, SRCCOPY);
    // The copies finish before Work reads the bits directly.
    GdiFlush();
}

void BandRects::Write(const RECT& r) {
    GdiFlush();
    BitBlt(blocks_.dst, r.left, r.top, r.right - r.left, r.bottom - r.top, side_[0].Dc(), 0, 0, SRCCOPY);
}

}  // namespace transition_pixel
