// Pictures turned, zoomed, twisted and swirled about the centre, and the
// ripple train crossing from a side.
#include <cmath>
#include <vector>
#include "show/transition_pixels.h"
#include "core/mathsub.h"

using namespace transition_pixel;

namespace {

const double kTwoPi = 6.283185307;

// The source of an output pixel turned about (cx, cy) by alpha: the point
// at distance r and direction phi + alpha, truncated per axis. An angle of
// exactly 0 or a full turn leaves the point where it is.
struct Turn {
    double c = 1.0, s = 0.0;
    bool identity = true;
    explicit Turn(double alpha) {
        identity = alpha == 0.0 || alpha == kTwoPi;
        c = std::cos(alpha);
        s = std::sin(alpha);
    }
    Turn() = default;
    inline void Apply(int cx, int cy, int px, int py, int* ox, int* oy) const {
        if (identity) {
            *ox = px;
            *oy = py;
            return;
        }
        const double dx = px - cx, dy = py - cy;
        *ox = cx + (int)(dx * c - dy * s);
        *oy = cy + (int)(dx * s + dy * c);
    }
};

// Every output pixel blends both pictures at its source point with the old
// picture's weight w; a source outside the picture gives black. sourceOf
// returns false for a pixel that has no source.
template <class F>
void Resample(TransitionPixels& px, float w, F sourceOf) {
    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                          int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < px.width; ++x) {
                int sx, sy;
                if (!sourceOf(x, y, &sx, &sy)) continue;
                if (sx < 0 || sy < 0 || sx >= px.width || sy >= px.height) continue;
                const size_t s = px.Offset(sx, sy);
                Px<B>::Blend(&outBits[px.Offset(x, y)], &oldBits[s], &newBits[s], w);
            }
    });
}

int MaxDistance(int W, int H) { return (int)std::sqrt((double)W * W + (double)H * H) + 2; }

}  // namespace

int ChangeSlide::SpinZoom(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int k = step.k;
    const bool enlarging = step.variant < 2;
    const bool clockwise = step.variant == 0 || step.variant == 2;
    const float z = enlarging ? 2.0f * (k / 30.0f) : 2.0f * (30 - k) / 30.0f;
    double alpha = (30 - k) * 12.566370614 / 30;
    if (clockwise) alpha = kTwoPi - alpha;
    const Turn turn(alpha);
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    Resample(px, k / 30.0f, [&](int x, int y, int* sx, int* sy) {
        turn.Apply(cx, cy, cx + (int)(z * (x - cx)), cy + (int)(z * (y - cy)), sx, sy);
        return true;
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::SpinBack(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int k = step.k;
    double alpha;
    if (step.variant < 2) {   // one turn and back
        const int l = k < 16 ? k : 30 - k;
        alpha = l * 6.283185307 / 15;
    } else {                  // half a turn and back
        const int l = k > 15 ? 30 - k : k;
        alpha = l * 3.1415926535 / 15;
    }
    if (step.variant == 0 || step.variant == 2) alpha = kTwoPi - alpha;
    const Turn turn(alpha);
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    Resample(px, k / 30.0f, [&](int x, int y, int* sx, int* sy) {
        turn.Apply(cx, cy, x, y, sx, sy);
        return true;
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::Twist(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int k = step.k, W = px.width, H = px.height;
    const double maxD2 = 2.0 * (W > H ? W : H);
    const double E = step.variant < 2 ? 3.1415926535 : 6.283185307;
    const bool right = step.variant == 0 || step.variant == 2;
    POINT c;
    double K;
    if (k >= 16) {
        c = step.thisCentre;
        K = E * (30 - k) / 15;
    } else {
        c = step.previousCentre;
        K = E * k / 15;
    }
    // The angle depends only on the whole-pixel distance I from the centre.
    // The centre pixel itself (I = 0) has no source and stays black.
    const int maxI = MaxDistance(W, H);
    std::vector<Turn> turns(maxI + 1);
    for (int i = 1; i <= maxI; ++i) {
        double alpha = K / ((double)i / maxD2 * 50.0);
        if (right) alpha = kTwoPi - alpha;
        turns[i] = Turn(alpha);
    }
    Resample(px, k / 30.0f, [&](int x, int y, int* sx, int* sy) {
        const double dx = x - c.x, dy = y - c.y;
        const int I = (int)std::sqrt(dx * dx + dy * dy);
        if (I <= 0 || I > maxI) return false;
        turns[I].Apply(c.x, c.y, x, y, sx, sy);
        return true;
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::Swirl(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int k = step.k, W = px.width, H = px.height;
    const int maxSide = W > H ? W : H;
    POINT c;
    int f;
    if (k >= 16) {
        c = step.previousCentre;
        f = 30 - k;
    } else {
        c = step.thisCentre;
        f = k;
    }
    const double beta = f * 1.5707963 / 15;
    const double S = (step.variant == 0 ? 20.0 : 100.0) * f / 15;
    const int maxI = MaxDistance(W, H);
    std::vector<Turn> turns(maxI + 1);
    for (int i = 0; i <= maxI; ++i) turns[i] = Turn((double)i / maxSide * S + beta);
    Resample(px, k / 30.0f, [&](int x, int y, int* sx, int* sy) {
        // As CMathSub::Distance: the truncated root of the squared length.
        const double ex = (double)x - (double)c.x, ey = (double)y - (double)c.y;
        const int d = (int)std::sqrt(ex * ex + ey * ey);
        if (d > maxI) return false;
        turns[d].Apply(c.x, c.y, x, y, sx, sy);
        return true;
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::SideRipple(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int k = step.k;
    const bool alongRows = step.variant < 2;          // 109, 110: t is the row
    const bool forward = step.variant == 0 || step.variant == 2;
    const int E = alongRows ? px.height : px.width;
    const int S = (int)(2.0 * E * (forward ? 30 - k : k) / 30) - E;

    // What each coordinate t shows: the new picture, the old one in place, or
    // a wave pixel (old picture at t', shaded, blended with the new).
    enum Kind : uint8_t { kNewHere, kOldHere, kWave };
    struct Line { Kind kind; int source; int shade; int wave; };
    std::vector<Line> lines(E);
    for (int t = 0; t < E; ++t) {
        Line& l = lines[t];
        l = {kOldHere, t, 0, 0};
        if (forward ? t < S : t > S + 240) {
            l.kind = kNewHere;
            continue;
        }
        int start = S;
        for (int c = 0; c < 15; ++c) {
            const int n = forward ? 30 - 2 * c : 2 + 2 * c;
            if (t >= start && t <= start + n) {
                const int half = n / 2;
                const int u = start + half - t;
                if (u != 0) {
                    const int I = (int)(n * std::sin(3.1415926535 / std::abs(u)));
                    const int src = u >= 0 ? t + I : t - I;
                    if (src >= 0 && src < E) {
                        l.kind = kWave;
                        l.source = src;
                        l.shade = (int)(std::abs(I - half) * 7.0 / 100.0 * 255.0 / half);
                        l.wave = c;
                    }
                }
                break;
            }
            start += n;
        }
    }

    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                          int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < px.width; ++x) {
                const Line& l = lines[alongRows ? y : x];
                const size_t o = px.Offset(x, y);
                if (l.kind == kNewHere) {
                    Px<B>::Copy(&outBits[o], &newBits[o]);
                } else if (l.kind == kOldHere) {
                    Px<B>::Copy(&outBits[o], &oldBits[o]);
                } else {
                    const size_t s = alongRows ? px.Offset(x, l.source) : px.Offset(l.source, y);
                    int a[3], b[3], r[3];
                    Px<B>::Get(&oldBits[s], a);
                    Px<B>::Get(&newBits[o], b);
                    const int c = l.wave;
                    const float wOld = forward ? c / 15.0f : (15 - c) / 15.0f;
                    const float wNew = forward ? (15 - c) / 15.0f : c / 15.0f;
                    for (int i = 0; i < 3; ++i) r[i] = (int)((a[i] - l.shade) * wOld + b[i] * wNew);
                    Px<B>::Put(&outBits[o], r);
                }
            }
    });
    px.Store(step);
    return 1;
}
