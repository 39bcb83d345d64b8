// The blended border of the soft wipes worked on small rectangles: the parts
// of a frame wholly old or new are block copies, and only rectangles holding
// the border are read, mixed and written back.
#pragma once
#include <algorithm>
#include <vector>
#include "fw/gdi.h"
#include "show/transition_pixels.h"

namespace transition_pixel {

// Which picture a pixel shows and, in a border band, with what weights.
struct Mix {
    enum Kind { kOld, kNew, kBlend } kind;
    float wOld;
    float wNew;
};

inline Mix Old() { return {Mix::kOld, 1.0f, 0.0f}; }
inline Mix New() { return {Mix::kNew, 0.0f, 1.0f}; }
// The side whose picture is `oldSide` weighs 0.5 + d / 20 at distance d.
inline Mix Band(bool oldSide, int d) {
    const float heavy = (d / 10.0f) * 0.5f + 0.5f;
    return oldSide ? Mix{Mix::kBlend, heavy, 1.0f - heavy} : Mix{Mix::kBlend, 1.0f - heavy, heavy};
}

// Two bitmaps of the pictures' pixel format for the rectangles' old and new
// pixels; the old one takes the result.
class BandRects {
public:
    explicit BandRects(const BlockCopies& blocks) : blocks_(blocks) {}
    // Each pixel of every rectangle (clipped to the picture) as mixAt gives
    // it; false when the work bitmaps cannot be made (nothing drawn).
    template <class F>
    bool Work(const std::vector<RECT>& rects, F mixAt);

private:
    // Work bitmaps holding w x h pixels: those made for an earlier rectangle
    // when they are large enough, else new ones.
    bool Fit(int w, int h);
    bool Make(int w, int h);
    void Drop();
    void Read(const RECT& r);
    void Write(const RECT& r);
    const BlockCopies& blocks_;
    FwBitmapDC side_[2];
    uint8_t* bits_[2] = {nullptr, nullptr};
    int stride_ = 0, bytesPerPixel_ = 0, width_ = 0, height_ = 0;
};

template <class F>
bool BandRects::Work(const std::vector<RECT>& rects, F mixAt) {
    std::vector<RECT> clipped;
    for (RECT r : rects) {
        if (r.left < 0) r.left = 0;
        if (r.top < 0) r.top = 0;
        if (r.right > blocks_.width) r.right = blocks_.width;
        if (r.bottom > blocks_.height) r.bottom = blocks_.height;
        if (r.left >= r.right || r.top >= r.bottom) continue;
        clipped.push_back(r);
    }
    for (const RECT& r : clipped) {
        if (!Fit(r.right - r.left, r.bottom - r.top)) return false;
        Read(r);
        ForDepth(bytesPerPixel_, [&](auto bpp) {
            constexpr int B = decltype(bpp)::value;
            uint8_t* const o = bits_[0];
            const uint8_t* const n = bits_[1];
            for (int y = r.top; y < r.bottom; ++y) {
                const size_t row = (size_t)(y - r.top) * stride_;
                for (int x = r.left; x < r.right; ++x) {
                    const size_t at = row + (size_t)(x - r.left) * B;
                    const transition_pixel::Mix m = mixAt(x, y);
                    if (m.kind == transition_pixel::Mix::kNew)
                        Px<B>::Copy(&o[at], &n[at]);
                    else if (m.kind == transition_pixel::Mix::kBlend)
                        Px<B>::SoftBlend(&o[at], &o[at], &n[at], m.wOld, m.wNew);
                }
            }
        });
        Write(r);
    }
    return true;
}

}  // namespace transition_pixel
