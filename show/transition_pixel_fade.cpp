// Fade out / fade in and the cross-fades: every pixel a weighted mix of the
// old and the new picture.
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <vector>
#include "show/transition_pixels.h"
#include "show/transition_workers.h"
#include "core/mathsub.h"

using namespace transition_pixel;

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The channels of a pixel at 16 bits: blue (low 5 bits), green (6), red (5).
inline unsigned Blue(unsigned v) { return v & 31; }
inline unsigned Green(unsigned v) { return (v >> 5) & 63; }
inline unsigned Red(unsigned v) { return v >> 11; }

// (int)(w x a + (1 - w) x b) clamped to 0..top, for every pair of channel
// values a (old), b (new) below `levels`: the blend of Px::Blend, looked up.
void BlendTable(float w, int levels, int top, uint8_t* table) {
    const float v = 1.0f - w;
    for (int a = 0; a < levels; ++a)
        for (int b = 0; b < levels; ++b) table[a * levels + b] = (uint8_t)Clamp((int)(w * a + v * b), top);
}

// The pixels x0 .. x1 - 1 of a row copied whole from one picture: 3 bytes
// at 24 and 32 bits (the fourth byte of the output stays 0), 2 at 16.
template <int B>
inline void CopyRun(uint8_t* out, const uint8_t* from, int x0, int x1) {
    if (x1 <= x0) return;
    if (B != 4) {
        std::memcpy(out + (size_t)x0 * B, from + (size_t)x0 * B, (size_t)(x1 - x0) * B);
        return;
    }
    int x = x0;
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= x1; x += 4)
        _mm_storeu_si128((__m128i*)(out + (size_t)x * 4),
                         _mm_and_si128(_mm_loadu_si128((const __m128i*)(from + (size_t)x * 4)), keep));
    for (; x < x1; ++x) {
        uint32_t p;
        std::memcpy(&p, from + (size_t)x * 4, 4);
        p &= 0x00FFFFFFu;
        std::memcpy(out + (size_t)x * 4, &p, 4);
    }
}

// The blend of Px::Blend worked four channels at a time: each channel
// (int)(w x OLD + (1 - w) x NEW) in single precision, the sum truncated and
// clamped to 0..255, the same operations the plain blend makes.
inline __m128i BlendLanes(__m128i a, __m128i b, __m128 w, __m128 v) {
    const __m128 r = _mm_add_ps(_mm_mul_ps(w, _mm_cvtepi32_ps(a)), _mm_mul_ps(v, _mm_cvtepi32_ps(b)));
    return _mm_cvttps_epi32(r);
}

// Sixteen bytes of channels blended by w: the 16 results, clamped.
inline __m128i Blend16(__m128i o, __m128i n, __m128 w, __m128 v) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i o0 = _mm_unpacklo_epi8(o, zero), o1 = _mm_unpackhi_epi8(o, zero);
    const __m128i n0 = _mm_unpacklo_epi8(n, zero), n1 = _mm_unpackhi_epi8(n, zero);
    const __m128i r0 = BlendLanes(_mm_unpacklo_epi16(o0, zero), _mm_unpacklo_epi16(n0, zero), w, v);
    const __m128i r1 = BlendLanes(_mm_unpackhi_epi16(o0, zero), _mm_unpackhi_epi16(n0, zero), w, v);
    const __m128i r2 = BlendLanes(_mm_unpacklo_epi16(o1, zero), _mm_unpacklo_epi16(n1, zero), w, v);
    const __m128i r3 = BlendLanes(_mm_unpackhi_epi16(o1, zero), _mm_unpackhi_epi16(n1, zero), w, v);
    return _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
}

// The pixels x0 .. x1 - 1 of a row at 24 or 32 bits blended by one weight,
// every channel byte alike; at 32 bits the fourth byte of each pixel is 0.
template <int B>
void BlendRunBytes(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, int x0, int x1, float w) {
    const float v = 1.0f - w;
    const __m128 w4 = _mm_set1_ps(w), v4 = _mm_set1_ps(v);
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    size_t i = (size_t)x0 * B;
    const size_t end = (size_t)x1 * B;
    for (; i + 16 <= end; i += 16) {
        __m128i r = Blend16(_mm_loadu_si128((const __m128i*)(oldRow + i)),
                            _mm_loadu_si128((const __m128i*)(newRow + i)), w4, v4);
        if (B == 4) r = _mm_and_si128(r, keep);
        _mm_storeu_si128((__m128i*)(out + i), r);
    }
    for (; i < end; ++i) {
        if (B == 4 && i % 4 == 3) {
            out[i] = 0;
            continue;
        }
        out[i] = (uint8_t)Clamp((int)(w * oldRow[i] + v * newRow[i]), 255);
    }
}

// The pixels x0 .. x1 - 1 of a 32-bit row, each blended by its own weight
// w[x], four pixels at a time; the fourth byte of each pixel is 0.
void BlendRunEach32(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, int x0, int x1,
                    const float* w) {
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF), zero = _mm_setzero_si128();
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
        const __m128i o = _mm_loadu_si128((const __m128i*)(oldRow + (size_t)x * 4));
        const __m128i n = _mm_loadu_si128((const __m128i*)(newRow + (size_t)x * 4));
        const __m128i o0 = _mm_unpacklo_epi8(o, zero), o1 = _mm_unpackhi_epi8(o, zero);
        const __m128i n0 = _mm_unpacklo_epi8(n, zero), n1 = _mm_unpackhi_epi8(n, zero);
        __m128i r[4];
        const __m128i os[4] = {_mm_unpacklo_epi16(o0, zero), _mm_unpackhi_epi16(o0, zero),
                               _mm_unpacklo_epi16(o1, zero), _mm_unpackhi_epi16(o1, zero)};
        const __m128i ns[4] = {_mm_unpacklo_epi16(n0, zero), _mm_unpackhi_epi16(n0, zero),
                               _mm_unpacklo_epi16(n1, zero), _mm_unpackhi_epi16(n1, zero)};
        for (int p = 0; p < 4; ++p) {
            const float wp = w[x + p], vp = 1.0f - wp;
            r[p] = BlendLanes(os[p], ns[p], _mm_set1_ps(wp), _mm_set1_ps(vp));
        }
        const __m128i px = _mm_packus_epi16(_mm_packs_epi32(r[0], r[1]), _mm_packs_epi32(r[2], r[3]));
        _mm_storeu_si128((__m128i*)(out + (size_t)x * 4), _mm_and_si128(px, keep));
    }
    for (; x < x1; ++x) {
        Px<4>::Blend(out + (size_t)x * 4, oldRow + (size_t)x * 4, newRow + (size_t)x * 4, w[x]);
        out[(size_t)x * 4 + 3] = 0;
    }
}

// The pixels x0 .. x1 - 1 of a row blended by one weight w of the old
// picture, each channel (int)(w x OLD + (1 - w) x NEW) as Px::Blend gives
// it: the two products of every channel value are looked up.
template <int B>
void BlendRun(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, int x0, int x1, float w) {
    if (x1 <= x0) return;
    if constexpr (B != 2) {
        BlendRunBytes<B>(out, oldRow, newRow, x0, x1, w);
        return;
    }
    const float v = 1.0f - w;
    float wa[256], vb[256];
    const int levels = B == 2 ? 64 : 256;
    for (int i = 0; i < levels; ++i) {
        wa[i] = w * i;
        vb[i] = v * i;
    }
    for (int x = x0; x < x1; ++x) {
        const uint8_t* o = oldRow + (size_t)x * B;
        const uint8_t* n = newRow + (size_t)x * B;
        uint8_t* d = out + (size_t)x * B;
        if (B == 2) {
            const unsigned a = o[0] | (o[1] << 8), b = n[0] | (n[1] << 8);
            const unsigned r = (unsigned)Clamp((int)(wa[Blue(a)] + vb[Blue(b)]), 31) |
                               ((unsigned)Clamp((int)(wa[Green(a)] + vb[Green(b)]), 63) << 5) |
                               ((unsigned)Clamp((int)(wa[Red(a)] + vb[Red(b)]), 31) << 11);
            d[0] = (uint8_t)r;
            d[1] = (uint8_t)(r >> 8);
        } else {
            for (int c = 0; c < 3; ++c) d[c] = (uint8_t)Clamp((int)(wa[o[c]] + vb[n[c]]), 255);
        }
    }
}

// One row: the old picture where w >= 1, the new one where w <= 0, a blend
// between; w given per column.
template <int B>
void WeighedRow(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, int width, const float* w) {
    for (int x = 0; x < width;) {
        // A run of pixels of one kind: all old, all new, or all blended.
        const int kind = w[x] >= 1.0f ? 1 : (w[x] <= 0.0f ? 0 : 2);
        int end = x + 1;
        while (end < width && (w[end] >= 1.0f ? 1 : (w[end] <= 0.0f ? 0 : 2)) == kind) ++end;
        if (kind == 1) CopyRun<B>(out, oldRow, x, end);
        else if (kind == 0) CopyRun<B>(out, newRow, x, end);
        else if (B == 4)
            BlendRunEach32(out, oldRow, newRow, x, end, w);
        else
            for (int i = x; i < end; ++i)
                Px<B>::Blend(out + (size_t)i * B, oldRow + (size_t)i * B, newRow + (size_t)i * B, w[i]);
        x = end;
    }
}


// The radial weight of a pixel dx columns from the centre on a row dy rows
// from it: the weight of its whole-pixel distance, the truncated root of
// dx * dx + dy * dy.
struct RadialWeights {
    const float* weightOf;
    int maxD;
    double dy2;
    float At(long long dx) const {
        const int d = (int)std::sqrt((double)dx * (double)dx + dy2);
        return weightOf[d <= maxD ? d : maxD];
    }
    int Kind(long long dx) const {
        const float w = At(dx);
        return w >= 1.0f ? 1 : (w <= 0.0f ? 0 : 2);
    }
};

// One row of the radial cross-fade. On either side of the centre the
// distance grows with dx and the weight grows (or falls) with it, so the
// pixels of the old picture alone, of the new one alone and the blended
// ones each lie in one run there: the runs are found by halving, the
// copies made whole and only the blended pixels weighed one by one.
template <int B>
void RadialRow(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, int W, int cx,
               const RadialWeights& rw, float* w) {
    // Runs of one kind over dx in [dx0, dx1): emit(first dx, end dx, kind).
    auto runs = [&](long long dx0, long long dx1, auto emit) {
        for (long long at = dx0; at < dx1;) {
            const int kind = rw.Kind(at);
            long long lo = at + 1, hi = dx1;   // the first dx of another kind
            while (lo < hi) {
                const long long mid = lo + (hi - lo) / 2;
                if (rw.Kind(mid) != kind) hi = mid;
                else lo = mid + 1;
            }
            emit(at, lo, kind);
            at = lo;
        }
    };
    auto draw = [&](int x0, int x1, int kind) {
        if (kind == 1) {
            CopyRun<B>(out, oldRow, x0, x1);
        } else if (kind == 0) {
            CopyRun<B>(out, newRow, x0, x1);
        } else {
            for (int x = x0; x < x1; ++x) w[x] = rw.At(x >= cx ? (long long)x - cx : (long long)cx - x);
            if (B == 4) {
                BlendRunEach32(out, oldRow, newRow, x0, x1, w);
            } else {
                for (int x = x0; x < x1; ++x)
                    Px<B>::Blend(out + (size_t)x * B, oldRow + (size_t)x * B, newRow + (size_t)x * B, w[x]);
            }
        }
    };
    // Left of the centre: x = cx - dx for x below min(cx, W).
    const int leftEnd = cx < W ? cx : W;
    if (leftEnd > 0)
        runs((long long)cx - leftEnd + 1, (long long)cx + 1, [&](long long a, long long b, int kind) {
            draw((int)(cx - b + 1), (int)(cx - a + 1), kind);
        });
    // From the centre rightward: x = cx + dx.
    const int rightStart = cx > 0 ? cx : 0;
    if (rightStart < W)
        runs((long long)rightStart - cx, (long long)W - cx, [&](long long a, long long b, int kind) {
            draw((int)(cx + a), (int)(cx + b), kind);
        });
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
    // Every channel value's scaled value, looked up: at 16 bits each channel
    // as FadePixel565 scales it alone, at 24 and 32 bits each byte.
    uint16_t red[32], green[64], blue[32];
    uint8_t byteOf[256];
    for (int v = 0; v < 32; ++v) {
        blue[v] = FadePixel565((unsigned short)v, factor);
        red[v] = FadePixel565((unsigned short)(v << 11), factor);
    }
    for (int v = 0; v < 64; ++v) green[v] = FadePixel565((unsigned short)(v << 5), factor);
    for (int v = 0; v < 256; ++v) byteOf[v] = (uint8_t)Clamp((int)(v * factor), 255);
    ForDepth(px.bytesPerPixel, [&](auto bpp) {
        constexpr int B = decltype(bpp)::value;
        // Raw pointers: a byte stored through the vectors would make the
        // compiler reload everything on every pixel.
        uint8_t* const outBits = px.out.data();
        const uint8_t* const src = source.data();
        transition_workers::ForRowBands(px.height, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const uint8_t* s = src + (size_t)y * px.stride;
                uint8_t* o = outBits + (size_t)y * px.stride;
                for (int x = 0; x < px.width; ++x, s += B, o += B) {
                    if (B == 2) {
                        const unsigned v = s[0] | (s[1] << 8);
                        const unsigned r = blue[Blue(v)] | green[Green(v)] | red[Red(v)];
                        o[0] = (uint8_t)r;
                        o[1] = (uint8_t)(r >> 8);
                    } else if (B == 4) {
                        // One word: the fourth byte stays 0, as the output starts.
                        const uint32_t r = (uint32_t)byteOf[s[0]] | ((uint32_t)byteOf[s[1]] << 8) |
                                           ((uint32_t)byteOf[s[2]] << 16);
                        std::memcpy(o, &r, 4);
                    } else {
                        o[0] = byteOf[s[0]];
                        o[1] = byteOf[s[1]];
                        o[2] = byteOf[s[2]];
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
    // The weight is the same for every pixel: at 16 bits every pair of
    // channel values is blended once into a table.
    static std::vector<uint8_t> table5(32 * 32), table6(64 * 64);
    if (px.bytesPerPixel == 2) {
        BlendTable(w, 32, 31, table5.data());
        BlendTable(w, 64, 63, table6.data());
        const uint8_t* const t5 = table5.data();
        const uint8_t* const t6 = table6.data();
        // The whole buffer as 16-bit words, row padding included.
        const size_t rowWords = (size_t)px.stride / 2;
        transition_workers::ForRowBands(px.height, [&](int y0, int y1) {
            for (size_t i = y0 * rowWords; i < y1 * rowWords; ++i) {
                const unsigned a = oldBits[i * 2] | (oldBits[i * 2 + 1] << 8);
                const unsigned b = newBits[i * 2] | (newBits[i * 2 + 1] << 8);
                const unsigned r = t5[Blue(a) * 32 + Blue(b)] | (t6[Green(a) * 64 + Green(b)] << 5) |
                                   (t5[Red(a) * 32 + Red(b)] << 11);
                outBits[i * 2] = (uint8_t)r;
                outBits[i * 2 + 1] = (uint8_t)(r >> 8);
            }
        });
    } else {
        ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                              int y0, int y1) {
            constexpr int B = decltype(bpp)::value;
            if (B == 2) return;
            for (int y = y0; y < y1; ++y) {
                const size_t row = (size_t)y * px.stride;
                BlendRunBytes<B == 2 ? 4 : B>(outBits + row, oldBits + row, newBits + row, 0, px.width, w);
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
    // The weight of a row (top, bottom) or of a column (left, right).
    auto weight = [&](int x, int y) {
        float s;
        switch (edge) {
        case 0: s = (float)y / H; break;
        case 1: s = (float)(H - y) / H; break;
        case 2: s = (float)x / W; break;
        default: s = (float)(W - x) / W; break;
        }
        return Clamp01(g - 1.0f + s);
    };
    std::vector<float> columns;
    if (edge >= 2) {
        columns.resize(W);
        for (int x = 0; x < W; ++x) columns[x] = weight(x, 0);
    }
    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                          int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        for (int y = y0; y < y1; ++y) {
            const size_t row = (size_t)y * px.stride;
            if (edge >= 2) {
                WeighedRow<B>(outBits + row, oldBits + row, newBits + row, W, columns.data());
                continue;
            }
            const float w = weight(0, y);
            if (w >= 1.0f) CopyRun<B>(outBits + row, oldBits + row, 0, W);
            else if (w <= 0.0f) CopyRun<B>(outBits + row, newBits + row, 0, W);
            else BlendRun<B>(outBits + row, oldBits + row, newBits + row, 0, W, w);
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
    // The weight depends on the whole-pixel distance alone: one per distance.
    std::vector<float> weightOf(maxD + 1);
    for (int d = 0; d <= maxD; ++d) {
        const float r = (float)d / maxD;
        weightOf[d] = Clamp01(outward ? g + r : g - r);
    }
    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                          int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        std::vector<float> w(W);
        for (int y = y0; y < y1; ++y) {
            const double dy = (double)y - cy;
            const RadialWeights rw = {weightOf.data(), maxD, dy * dy};
            const size_t row = (size_t)y * px.stride;
            RadialRow<B>(outBits + row, oldBits + row, newBits + row, W, cx, rw, w.data());
        }
    });
    px.Store(step);
    return 1;
}
