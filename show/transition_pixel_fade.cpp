// Fade out / fade in and the cross-fades: every pixel a weighted mix of the
// old and the new picture.
#include <vector>
#include "show/transition_pixels.h"
#include "show/transition_workers.h"
#include "core/mathsub.h"

using namespace transition_pixel;

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Each pixel's distance from the centre over the longest distance to a
// corner: the same in every frame of one transition, so worked out once and
// kept until the size or the centre changes.
struct RadialRatios {
    int width = 0, height = 0, cx = 0, cy = 0, maxD = 0;
    std::vector<float> ratio;
};

const std::vector<float>& RatiosFor(int W, int H, int cx, int cy, int maxD) {
    static RadialRatios kept;
    if (kept.width != W || kept.height != H || kept.cx != cx || kept.cy != cy ||
        kept.maxD != maxD || kept.ratio.size() != (size_t)W * H) {
        kept.ratio.resize((size_t)W * H);
        float* ratio = kept.ratio.data();
        transition_workers::ForRowBands(H, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < W; ++x)
                    ratio[(size_t)y * W + x] = (float)CMathSub::Distance(cx, cy, x, y) / maxD;
        });
        kept.width = W;
        kept.height = H;
        kept.cx = cx;
        kept.cy = cy;
        kept.maxD = maxD;
    }
    return kept.ratio;
}

}  // namespace

unsigned short ChangeSlide::FadePixel565(unsigned short pixel, double factor) {
    int b = (int)((pixel & 31) * factor);
    int g = (int)(((pixel >> 5) & 63) * factor);
    int r = (int)(((pixel >> 11) & 31) * factor);
    return (unsigned short)(Clamp(b, 31) | (Clamp(g, 63) << 5) | (Clamp(r, 31) << 11));
}

int ChangeSlide::FadeOutIn(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int k = step.k;
    // The old picture darkens in the first half, the new one brightens in
    // the second.
    const double factor = k >= 15 ? (k / 2) / 30.0 : 1.0 - k / 15.0;
    const std::vector<uint8_t>& source = k >= 15 ? px.oldBits : px.newBits;
    ForDepth(px.bytesPerPixel, [&](auto bpp) {
        constexpr int B = decltype(bpp)::value;
        // Raw pointers: a byte stored through the vectors would make the
        // compiler reload everything on every pixel.
        uint8_t* const outBits = px.out.data();
        const uint8_t* const src = source.data();
        transition_workers::ForRowBands(px.height, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < px.width; ++x) {
                const size_t o = px.Offset(x, y);
                if (B == 2) {
                    unsigned short v = (unsigned short)(src[o] | (src[o + 1] << 8));
                    v = FadePixel565(v, factor);
                    outBits[o] = (uint8_t)v;
                    outBits[o + 1] = (uint8_t)(v >> 8);
                } else {
                    for (int c = 0; c < 3; ++c)
                        outBits[o + c] = (uint8_t)Clamp((int)(src[o + c] * factor), 255);
                }
            }
        }
        });
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::CrossFade(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const float w = step.k / 30.0f;
    // Raw pointers: a byte stored through the vectors would make the
    // compiler reload everything on every pixel.
    uint8_t* const outBits = px.out.data();
    const uint8_t* const oldBits = px.oldBits.data();
    const uint8_t* const newBits = px.newBits.data();
    if (px.bytesPerPixel == 2) {
        // The whole buffer as 16-bit words, row padding included.
        const size_t rowWords = (size_t)px.stride / 2;
        transition_workers::ForRowBands(px.height, [&](int y0, int y1) {
            for (size_t i = y0 * rowWords; i < y1 * rowWords; ++i)
                Px<2>::Blend(&outBits[i * 2], &oldBits[i * 2], &newBits[i * 2], w);
        });
    } else {
        ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                              int y0, int y1) {
            constexpr int B = decltype(bpp)::value;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < px.width; ++x) {
                    const size_t o = px.Offset(x, y);
                    Px<B>::Blend(&outBits[o], &oldBits[o], &newBits[o], w);
                }
        });
    }
    px.Store(step);
    return 1;
}

int ChangeSlide::CrossFadeSweep(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const float g = step.k / 30.0f;
    const int edge = step.variant;   // 0 top, 1 bottom, 2 left, 3 right
    const int W = px.width, H = px.height;
    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                          int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < W; ++x) {
                float s;
                switch (edge) {
                case 0: s = (float)y / H; break;
                case 1: s = (float)(H - y) / H; break;
                case 2: s = (float)x / W; break;
                default: s = (float)(W - x) / W; break;
                }
                const float w = Clamp01(g - 1.0f + s);
                const size_t o = px.Offset(x, y);
                Px<B>::Blend(&outBits[o], &oldBits[o], &newBits[o], w);
            }
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::CrossFadeRadial(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const float g = step.k / 30.0f;
    const int W = px.width, H = px.height;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    int maxD = CMathSub::Distance(cx, cy, 0, 0);
    const int corners[3][2] = {{0, H}, {W, H}, {W, 0}};
    for (const auto& c : corners) {
        const int d = CMathSub::Distance(cx, cy, c[0], c[1]);
        if (d > maxD) maxD = d;
    }
    if (maxD < 1) maxD = 1;
    const bool outward = step.variant == 0;
    const std::vector<float>& ratios = RatiosFor(W, H, cx, cy, maxD);
    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                          int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        for (int y = y0; y < y1; ++y) {
            const float* rr = ratios.data() + (size_t)y * W;
            for (int x = 0; x < W; ++x) {
                const float r = rr[x];
                const float w = Clamp01(outward ? g + r : g - r);
                const size_t o = px.Offset(x, y);
                // A weight of 1 or 0 gives the old or the new pixel as it is.
                if (w >= 1.0f) Px<B>::Copy(&outBits[o], &oldBits[o]);
                else if (w <= 0.0f) Px<B>::Copy(&outBits[o], &newBits[o]);
                else Px<B>::Blend(&outBits[o], &oldBits[o], &newBits[o], w);
            }
        }
    });
    px.Store(step);
    return 1;
}
