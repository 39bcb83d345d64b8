#include "show/transition_fade_bits.h"
#include <xmmintrin.h>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>
#include "filters/filter.h"
#include "show/transition_pixels.h"
#include "show/transition_workers.h"

namespace transition_fade_bits {

namespace {

namespace fb = transition_filter_bits;

// The channels of a pixel of C bytes, in the filter library's order.
template <int C>
inline void Get(const uint8_t* p, int ch[3]) {
    CFilter::GetChannels(p, C, ch);
}

template <int C>
inline void Put(uint8_t* p, const int ch[3]) {
    CFilter::PutChannels(p, C, ch);
}

// Calls f with std::integral_constant<int, bytes per pixel>.
template <class F>
inline void ForSize(int bytesPerPixel, F&& f) {
    transition_pixel::ForDepth(bytesPerPixel, f);
}

template <int C>
void MosaicRows(const Bits& s, Bits& d, int cell, int cellRow0, int cellRow1) {
    const int W = s.width, H = s.height;
    const int columns = (W + cell - 1) / cell;
    std::vector<int> sums((size_t)columns * 3);
    for (int cr = cellRow0; cr < cellRow1; ++cr) {
        const int y0 = cr * cell, y1 = y0 + cell < H ? y0 + cell : H;
        std::memset(sums.data(), 0, sums.size() * sizeof(int));
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = s.data + (size_t)y * s.stride;
            int* sum = sums.data();
            for (int x0 = 0; x0 < W; x0 += cell, sum += 3) {
                const int x1 = x0 + cell < W ? x0 + cell : W;
                int s0 = 0, s1 = 0, s2 = 0, ch[3];
                for (int x = x0; x < x1; ++x, p += C) {
                    Get<C>(p, ch);
                    s0 += ch[0];
                    s1 += ch[1];
                    s2 += ch[2];
                }
                sum[0] += s0;
                sum[1] += s1;
                sum[2] += s2;
            }
        }
        // The means: an integer division, as the truncated floating quotient
        // of these small sums is.
        int* mean = sums.data();
        for (int x0 = 0, i = 0; x0 < W; x0 += cell, ++i) {
            const int n = (y1 - y0) * ((x0 + cell < W ? x0 + cell : W) - x0);
            for (int k = 0; k < 3; ++k) mean[i * 3 + k] /= n;
        }
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = s.data + (size_t)y * s.stride;
            uint8_t* o = d.data + (size_t)y * d.stride;
            std::memcpy(o, p, (size_t)s.stride);
            const int* m = mean;
            for (int x0 = 0; x0 < W; x0 += cell, m += 3) {
                const int x1 = x0 + cell < W ? x0 + cell : W;
                for (int x = x0; x < x1; ++x) Put<C>(o + (size_t)x * C, m);
            }
        }
    }
}

template <int C>
void CornerBlurRows(const Bits& s, Bits& d, int a, int y0, int y1) {
    const int W = s.width, H = s.height;
    const int stride = s.stride;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* own = s.data + (size_t)y * stride;
        uint8_t* out = d.data + (size_t)y * d.stride;
        std::memcpy(out, own, (size_t)W * C);
        const bool up = y - a >= 0, down = y + a < H;
        const uint8_t* rowUp = up ? s.data + (size_t)(y - a) * stride : nullptr;
        const uint8_t* rowDown = down ? s.data + (size_t)(y + a) * stride : nullptr;
        // Columns whose four corners all lie inside (both rows present).
        const int inner0 = a, inner1 = up && down ? W - a : a;
        for (int x = 0; x < W; ++x) {
            int ch[3], v[3];
            if (x >= inner0 && x < inner1) {
                int s0 = 0, s1 = 0, s2 = 0;
                const uint8_t* q[4] = {rowUp + (size_t)(x - a) * C, rowUp + (size_t)(x + a) * C,
                                       rowDown + (size_t)(x - a) * C, rowDown + (size_t)(x + a) * C};
                for (const uint8_t* p : q) {
                    Get<C>(p, ch);
                    s0 += ch[0];
                    s1 += ch[1];
                    s2 += ch[2];
                }
                v[0] = s0 >> 2;
                v[1] = s1 >> 2;
                v[2] = s2 >> 2;
            } else {
                int sum[3] = {0, 0, 0}, n = 0;
                const uint8_t* rows[2] = {rowUp, rowDown};
                for (const uint8_t* row : rows) {
                    if (!row) continue;
                    for (int sx : {x - a, x + a}) {
                        if (sx < 0 || sx >= W) continue;
                        Get<C>(row + (size_t)sx * C, ch);
                        sum[0] += ch[0];
                        sum[1] += ch[1];
                        sum[2] += ch[2];
                        ++n;
                    }
                }
                for (int k = 0; k < 3; ++k) v[k] = n > 0 ? sum[k] / n : 0;
            }
            Put<C>(out + (size_t)x * C, v);
        }
    }
}

// The affine step of the generator taken n times: state -> mul * state + add.
void Advance(uint32_t n, uint32_t* mul, uint32_t* add) {
    uint32_t m = 1, c = 0;                       // the steps so far
    uint32_t pm = fb::kRandomA, pc = fb::kRandomC;   // 2^i steps
    for (; n; n >>= 1) {
        if (n & 1) {
            c = pm * c + pc;
            m = pm * m;
        }
        pc = pm * pc + pc;
        pm = pm * pm;
    }
    *mul = m;
    *add = c;
}

uint32_t StateAfter(uint32_t state, uint32_t steps) {
    uint32_t m, c;
    Advance(steps, &m, &c);
    return m * state + c;
}

// Columns of a frosted band worked at a time: the pixels of a strip take
// their offsets from a window of 2r source rows a little wider than the
// strip, which stays in the nearest cache while the strip goes down the band;
// whole rows would sweep 2r rows of the source through it for every row.
const int kFrostStrip = 128;

// One frosted pixel (x, y) of the row `out`, whose own pixel is at `own`, and
// the generator's state before its two draws taken on past them.
template <int C>
inline void FrostPixel(const uint8_t* src, size_t srcStride, int W, int H, const int8_t* offsetOf,
                       uint32_t& state, int x, int y, const uint8_t* own, uint8_t* out) {
    // Both draws come from the state before the pixel (the second two steps
    // on), so that the pixel's two steps do not wait on each other.
    const uint32_t a1 = fb::kRandomA, c1 = fb::kRandomC, a2 = a1 * a1, c2 = a1 * c1 + c1;
    const uint32_t t = state * a1 + c1;
    state = state * a2 + c2;
    const int sy = y + offsetOf[(t >> 16) & 0x7FFF];
    const int sx = x + offsetOf[(state >> 16) & 0x7FFF];
    const uint8_t* from = own;
    if ((unsigned)sx < (unsigned)W && (unsigned)sy < (unsigned)H)
        from = src + (size_t)sy * srcStride + (size_t)sx * C;
    if (C == 4) {
        // The colour bytes of the source, the fourth byte the pixel's own.
        uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, own, 4);
        b = (b & 0xFF000000u) | (a & 0x00FFFFFFu);
        std::memcpy(out, &b, 4);
    } else {
        out[0] = from[0];
        out[1] = from[1];
        if (C != 2) out[2] = from[2];
    }
}

template <int C>
void FrostRows(const Bits& s, Bits& d, uint32_t state3, const int8_t* offsetOf, int r, int y0, int y1) {
    // Everything the loop reads in locals: the bytes it stores could alias
    // anything reached through a reference.
    const int W = s.width, H = s.height;
    const size_t srcStride = (size_t)s.stride, dstStride = (size_t)d.stride;
    const uint8_t* const src = s.data;
    uint8_t* const dst = d.data;
    // Pixel p takes draws 2p and 2p + 1, both from the state before them:
    // the state 2p - 4 steps after the fourth draw. The generator's period
    // is 2^32 steps, so for pixels 0 and 1 the count wraps round to the
    // states before the fourth draw and gives the first four draws again.
    // Going down a strip, each row's first state is 2W steps on from the row
    // above's.
    uint32_t rowMul, rowAdd;
    Advance((uint32_t)(2u * (uint32_t)W), &rowMul, &rowAdd);
    for (int x0 = 0; x0 < W; x0 += kFrostStrip) {
        const int x1 = W - x0 > kFrostStrip ? x0 + kFrostStrip : W;
        uint32_t rowState =
            StateAfter(state3, 2u * ((uint32_t)W * (uint32_t)y0 + (uint32_t)x0) - 4u);
        // The strip's window of the source moves down a row with each row: the
        // rows it takes in a little later are fetched ahead, since going down
        // a strip is no run of memory the processor foresees.
        const size_t ahead0 = (size_t)(x0 > r ? x0 - r : 0) * C;
        const size_t ahead1 = (size_t)(W - x1 > r ? x1 + r : W) * C;
        int y = y0;
        // Two rows at once: their states are worked apart, so that each
        // step need not wait on the one before.
        for (; y + 1 < y1; y += 2) {
            for (int ay = y + r + 2; ay < y + r + 4 && ay < H; ++ay) {
                const char* line = reinterpret_cast<const char*>(src + (size_t)ay * srcStride);
                for (size_t b = ahead0; b < ahead1; b += 64) _mm_prefetch(line + b, _MM_HINT_T0);
                _mm_prefetch(line + ahead1 - 1, _MM_HINT_T0);
            }
            uint32_t upper = rowState, lower = rowState * rowMul + rowAdd;
            rowState = lower * rowMul + rowAdd;
            const uint8_t* row = src + (size_t)y * srcStride;
            uint8_t* out = dst + (size_t)y * dstStride;
            for (int x = x0; x < x1; ++x) {
                const size_t at = (size_t)x * C;
                FrostPixel<C>(src, srcStride, W, H, offsetOf, upper, x, y, row + at, out + at);
                FrostPixel<C>(src, srcStride, W, H, offsetOf, lower, x, y + 1, row + srcStride + at,
                              out + dstStride + at);
            }
        }
        if (y < y1) {
            uint32_t state = rowState;
            const uint8_t* row = src + (size_t)y * srcStride;
            uint8_t* out = dst + (size_t)y * dstStride;
            for (int x = x0; x < x1; ++x)
                FrostPixel<C>(src, srcStride, W, H, offsetOf, state, x, y, row + (size_t)x * C,
                              out + (size_t)x * C);
        }
    }
}

}  // namespace

bool Mosaic(const Bits& source, Bits& destination, int cell) {
    if (cell < 1) return false;
    const int cellRows = (source.height + cell - 1) / cell;
    ForSize(source.bytesPerPixel, [&](auto size) {
        constexpr int C = decltype(size)::value;
        // Bands of whole rows of cells; RunBands splits off no band below 8.
        transition_workers::ForRowBands(cellRows * 8, [&](int b0, int b1) {
            MosaicRows<C>(source, destination, cell, (b0 + 7) / 8, (b1 + 7) / 8);
        });
    });
    return true;
}

void CornerBlur(const Bits& source, Bits& destination, int a) {
    ForSize(source.bytesPerPixel, [&](auto size) {
        constexpr int C = decltype(size)::value;
        transition_workers::ForRowBands(source.height, [&](int y0, int y1) {
            CornerBlurRows<C>(source, destination, a, y0, y1);
        });
    });
}

void Frost(const Bits& source, Bits& destination, int r) {
    const size_t count = (size_t)source.width * source.height * 2;
    int first[4] = {0, 0, 0, 0};
    uint32_t state3 = 0;
    bool known = false;
    // The offsets are looked up as bytes: a radius beyond that is drawn one by one.
    if (count > 4 && r >= 1 && r <= 60) {
        for (int& v : first) v = std::rand();
        known = fb::RecogniseRandom(first, &state3);
    }
    if (!known) {
        // The draws one by one, in their order, on this thread.
        static std::vector<int> draws;
        draws.resize(count);
        size_t i = 0;
        if (count > 4)
            for (; i < 4; ++i) draws[i] = first[i];
        for (; i < count; ++i) draws[i] = std::rand();
        fb::Frost(source, destination, r, draws.data());
        return;
    }
    // Each draw's offset, (draw mod 2r) - r, looked up.
    static std::vector<int8_t> offsets;
    static int offsetsFor = -1;
    if (offsetsFor != r) {
        offsets.resize(0x8000);
        for (int v = 0; v < 0x8000; ++v) offsets[v] = (int8_t)(v % (2 * r) - r);
        offsetsFor = r;
    }
    const int8_t* offsetOf = offsets.data();
    ForSize(source.bytesPerPixel, [&](auto size) {
        constexpr int C = decltype(size)::value;
        transition_workers::ForRowBands(source.height, [&](int y0, int y1) {
            FrostRows<C>(source, destination, state3, offsetOf, r, y0, y1);
        });
    });
    // The generator goes on from where the draws leave it.
    std::srand(StateAfter(state3, (uint32_t)(count - 4)));
}

}  // namespace transition_fade_bits
