#include "show/transition_cover_bits.h"
#include <cstdint>
#include <cstring>
#include "render/figure_fill.h"
#include "show/transition_cutout.h"
#include "show/transition_filter_bits.h"
#include "show/transition_frame_bits.h"
#include "show/transition_workers.h"

namespace transition_cutout {

namespace {

// The colour the surface starts in: none of the shapes is drawn in it.
const COLORREF kUntouched = RGB(1, 2, 3);

// True when the picture is absent or a 32-bit bitmap of the step's size.
bool Fits(const TransitionStep& s, const TransitionPicture& picture) {
    BITMAP bm;
    return !picture.Present() || (GetObject(picture.bitmap, sizeof bm, &bm) && bm.bmBitsPixel == 32 &&
                                  bm.bmWidth == s.width && bm.bmHeight == s.height);
}

uint32_t Colour(COLORREF c) {
    return (uint32_t)GetBValue(c) | ((uint32_t)GetGValue(c) << 8) | ((uint32_t)GetRValue(c) << 16);
}

}  // namespace

bool CoverOnBits::enabled = true;

bool CoverOnBits::Begin(const TransitionStep& s, const TransitionPicture& top, const TransitionPicture& under) {
    top_ = top;
    under_ = under;
    onBits_ = false;
    FigureFillTarget t;
    if (enabled && s.destination.Present() && Fits(s, s.destination) && Fits(s, top) && Fits(s, under)) {
        if (!ChangeSlide::MakeWorkPair(s.engine->pair1, s.destination.dc, s.width, s.height, true)) return false;
        onBits_ = FigureFillTargetOf(s.engine->pair1.dc, &t) && t.bitsPerPixel == 32 && t.width == s.width &&
                  t.height == s.height;
        if (onBits_) {
            ChangeSlide::FillSolid(s.engine->pair1.dc, 0, 0, s.width, s.height, kUntouched);
            return true;
        }
    }
    return Cover(s, top, under) != 0;
}

void CoverOnBits::Finish(const TransitionStep& s, COLORREF key) {
    if (!onBits_) {
        transition_cutout::Finish(s, key);
        return;
    }
    namespace fb = transition_filter_bits;
    namespace kept = transition_frame_bits;
    // Both pictures are read at the run's first step and kept; each frame
    // starts as the picture beneath, copied band by band.
    fb::Bits frame, top, under;
    FigureFillTarget surface;
    GdiFlush();
    if (!FigureFillTargetOf(s.engine->pair1.dc, &surface) || !kept::Open(s, &frame) ||
        !kept::KeptBits(s, top_, frame, 0, &top) || !kept::KeptBits(s, under_, frame, 1, &under))
        return;
    const uint32_t untouched = Colour(kUntouched), keyed = Colour(key);
    transition_workers::ForRowBands(s.height, [&](int y0, int y1) {
        kept::CopyRows(frame, under.data, y0, y1);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* p = reinterpret_cast<const uint32_t*>(surface.bits + (ptrdiff_t)surface.stride * y);
            const uint8_t* t = top.data + top.Offset(0, y);
            uint8_t* out = frame.data + frame.Offset(0, y);
            for (int x = 0; x < s.width; ++x) {
                uint32_t colour = p[x] & 0xFFFFFF;
                if (colour == untouched) {
                    uint32_t picture;
                    std::memcpy(&picture, t + (size_t)x * 4, 4);
                    colour = picture & 0xFFFFFF;
                }
                if (colour == keyed) continue;
                // The fourth byte stays the one beneath, as the keyed copy leaves it.
                uint32_t beneath;
                std::memcpy(&beneath, out + (size_t)x * 4, 4);
                beneath = (beneath & 0xFF000000u) | colour;
                std::memcpy(out + (size_t)x * 4, &beneath, 4);
            }
        }
    });
    kept::Store(s, frame);
}

}  // namespace transition_cutout
