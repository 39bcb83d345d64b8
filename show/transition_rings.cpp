#include "show/transition_rings.h"
#include <emmintrin.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>
#include "filters/filter.h"
#include "filters/filter_px.h"
#include "show/transition_distances.h"
#include "show/transition_workers.h"

namespace transition_rings {

namespace {

using transition_filter_bits::Bits;

// What a centre's ring at one whole-pixel distance d shows: the point at
// ratio g along the ray ((int)(dx * g), (int)(g * dy) from the centre for the
// offsets dx, dy of the pixel), or nothing when g is negative; darkened by
// `dark` (at 24 and 32 bits the subtrahend of each colour byte, at 16 bits the
// phase whose levels apply).
struct Ring {
    float g;
    uint32_t dark;
};

// The largest a with a * a + b2 < limit, or -1 when there is none.
long long LargestBelow(long long limit, long long b2) {
    const long long room = limit - 1 - b2;
    if (room < 0) return -1;
    long long a = (long long)std::sqrt((double)room);
    while (a * a > room) --a;
    while ((a + 1) * (a + 1) <= room) ++a;
    return a;
}

const int kWholePicture = 500;   // a range this long reaches every pixel
const int kBlock = 128;          // columns of the blocks a band of rows is made in
const int kGroup = 4;            // rows of those blocks

struct Pass {
    const Bits* source;
    Bits* destination;
    const Ring* const* rings;   // per centre, per distance
    const int* darken;          // per phase, three levels (16 bits)
    const POINT* centres;
    int count;
    bool unlimited;
    long long limit;            // (range + 1) squared: a ring reaches d * d below it

    // One centre's rings along row y within columns bx0 .. bx1: every pixel
    // they show is added to sum (three sums of 16 bits and the count of the
    // pixels summed a column, column bx0 first).
    template <int C>
    void Centre(int i, int y, int bx0, int bx1, uint16_t* sum) const {
        const int W = source->width, H = source->height, cx = centres[i].x, cy = centres[i].y;
        const int ady = y >= cy ? y - cy : cy - y;
        int x0 = bx0, x1 = bx1;
        if (!unlimited) {
            const long long reach = LargestBelow(limit, (long long)ady * ady);
            if (reach < 0) return;
            x0 = (int)std::max<long long>(x0, cx - reach);
            x1 = (int)std::min<long long>(x1, cx + reach);
        }
        if (x0 > x1) return;
        // As the filter finds them: the whole-pixel distance of the signed
        // offsets (dx, dy), the point at (int)(dx * g), (int)(g * dy) from the
        // centre. Everything the loops read is in locals.
        const Ring* const ring = rings[i];
        const uint8_t* const src = source->data;
        const size_t stride = (size_t)source->stride;
        const int dy = y - cy;
        const float fdy = (float)dy;
        const int dx0 = x0 - cx, n = x1 - x0 + 1;
        int distance[kBlock];
        transition_pixel::WholeDistances(dx0, dy, n, distance);
        // The points first, each asked for as soon as it is known, then the
        // sums: the points are at hand by the time they are added.
        int column[kBlock];
        size_t at[kBlock];
        uint32_t dark[kBlock];
        int shown = 0;
        float fdx = (float)dx0;
        for (int k = 0; k < n; ++k, fdx += 1.0f) {
            const Ring e = ring[distance[k]];
            if (e.g < 0) continue;
            const int sx = cx + (int)(fdx * e.g);
            const int sy = cy + (int)(e.g * fdy);
            if (((unsigned)sx >= (unsigned)W) | ((unsigned)sy >= (unsigned)H)) continue;
            at[shown] = (size_t)sy * stride + (size_t)sx * C;
            _mm_prefetch((const char*)(src + at[shown]), _MM_HINT_T0);
            dark[shown] = e.dark;
            column[shown++] = x0 + k;
        }
        const int* const dk3 = darken;
        const __m128i zero = _mm_setzero_si128();
        for (int k = 0; k < shown; ++k) {
            const uint8_t* p = src + at[k];
            const int x = column[k];
            if (C == 2) {
                int ch[3];
                CFilter::GetChannels(p, 2, ch);
                const int* dk = dk3 + dark[k] * 3;
                uint16_t* acc = sum + 4 * (x - bx0);
                for (int c = 0; c < 3; ++c) {
                    const int v = ch[c] - dk[c];
                    acc[c] = (uint16_t)(acc[c] + (v < 0 ? 0 : v));
                }
                ++acc[3];
            } else {
                // The fourth byte, 1, counts the pixel (the shade leaves it).
                uint32_t px;
                if (C == 4) std::memcpy(&px, p, 4);
                else px = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
                px = (px & 0x00FFFFFFu) | 0x01000000u;
                __m128i v = _mm_subs_epu8(_mm_cvtsi32_si128((int)px), _mm_cvtsi32_si128((int)dark[k]));
                v = _mm_unpacklo_epi8(v, zero);
                __m128i* acc = reinterpret_cast<__m128i*>(sum + 4 * (x - bx0));
                _mm_storel_epi64(acc, _mm_add_epi16(_mm_loadl_epi64(acc), v));
            }
        }
    }

    // The rows y0 .. y1, a few rows and a block of columns at a time, so that
    // the points the rings show in a block stay in the cache and the sums on
    // the stack.
    template <int C>
    void Rows(int y0, int y1) const {
        const int W = source->width;
        uint16_t sums[kGroup * kBlock * 4];
        // sum / n for n = 1 .. 8 as (sum * inverse[n]) >> 16, exact for the
        // sums of up to eight channel values.
        static const int inverse[9] = {0, 65536, 32768, 21846, 16384, 13108, 10923, 9363, 8192};
        for (int y = y0; y < y1; ++y)
            std::memcpy(destination->data + (size_t)y * destination->stride,
                        source->data + (size_t)y * source->stride, (size_t)W * C);
        for (int g0 = y0; g0 < y1; g0 += kGroup) {
            const int g1 = std::min(y1, g0 + kGroup);
            for (int bx0 = 0; bx0 < W; bx0 += kBlock) {
                const int bx1 = std::min(W, bx0 + kBlock) - 1;
                std::memset(sums, 0, sizeof sums);
                for (int i = 0; i < count; ++i)
                    for (int y = g0; y < g1; ++y) Centre<C>(i, y, bx0, bx1, &sums[(y - g0) * kBlock * 4]);
                for (int y = g0; y < g1; ++y) {
                    const uint16_t* sum = &sums[(y - g0) * kBlock * 4];
                    uint8_t* out = destination->data + (size_t)y * destination->stride;
                    for (int x = bx0; x <= bx1; ++x) {
                        const uint16_t* s = sum + 4 * (x - bx0);
                        if (!s[3]) continue;
                        const int inv = inverse[s[3]];
                        uint8_t* o = out + (size_t)x * C;
                        if (C == 2) {
                            const int ch[3] = {(s[0] * inv) >> 16, (s[1] * inv) >> 16, (s[2] * inv) >> 16};
                            CFilter::PutChannels(o, 2, ch);
                        } else {
                            o[0] = (uint8_t)((s[0] * inv) >> 16);
                            o[1] = (uint8_t)((s[1] * inv) >> 16);
                            o[2] = (uint8_t)((s[2] * inv) >> 16);
                        }
                    }
                }
            }
        }
    }
};

}  // namespace

namespace {

// The tables of one ring pass: per phase the shade, per centre and distance
// what its ring shows.
struct Tables {
    std::vector<int> darken;
    std::vector<Ring> rings;
    const Ring* of[8];

    bool Make(int W, int H, int c, int range, const RingSet& set) {
        const int wavelength = set.wavelength, count = set.count;
        if (wavelength < 2 || wavelength > (1 << 16) || count < 1 || count > 8 || W < 1 || H < 1) return false;
        // Squared distances are summed in 32 bits.
        if ((long long)W * W + (long long)H * H >= (1LL << 30)) return false;
        for (int i = 0; i < count; ++i)
            if (set.centres[i].x < 0 || set.centres[i].y < 0 || set.centres[i].x > W || set.centres[i].y > H)
                return false;
        // No pixel lies farther from a centre than the picture's diagonal.
        const int maxD = (int)std::sqrt((double)W * W + (double)H * H) + 2;
        std::vector<int> push;
        try {
            push.resize(wavelength);
            darken.resize((size_t)wavelength * 3);
            rings.resize((size_t)(maxD + 1) * count);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // The displacement and the shade of each phase.
        const int half = wavelength / 2;
        const int* mx = filterpx::ChannelMax(c);
        double f[3];
        for (int k = 0; k < 3; ++k) f[k] = (double)set.shade * mx[k] / 100.0 / half;
        for (int p = 0; p < wavelength; ++p) {
            push[p] = p == 0 ? 0 : filterpx::TruncD(std::sin(3.1415926535 / p) * wavelength);
            for (int k = 0; k < 3; ++k)
                darken[(size_t)p * 3 + k] = filterpx::TruncD(std::fabs((double)(p - half)) * f[k]);
        }
        // Per centre and whole-pixel distance d: whether its ring there shows
        // a point this frame (within the range, not on a ring's first pixel
        // away from the centre, its point not beyond every picture) and where.
        const bool unlimited = range >= kWholePicture;
        for (int i = 0; i < count; ++i) {
            const double reach = transition_filter_bits::Reach(W, H, set.centres[i].x, set.centres[i].y);
            Ring* row = &rings[(size_t)i * (maxD + 1)];
            of[i] = row;
            for (int d = 0; d <= maxD; ++d) {
                const int p = d % wavelength;
                const long long r = (long long)d + push[p];
                bool on = unlimited || d <= range;
                if (p == 0) on = on && d == 0;
                else on = on && !((double)(int)r > reach);
                const int e = std::min(darken[(size_t)p * 3], 255);
                row[d].dark = c == 2 ? (uint32_t)p : (uint32_t)e * 0x010101u;
                row[d].g = !on ? -1.0f : d == 0 ? 0.0f : (float)(int)r / (float)d;
            }
        }
        return true;
    }
};

// Rows y0 .. y1 of the pass, on the worker threads.
void RunRows(const Tables& tables, const Bits& source, Bits& destination, int range, const RingSet& set,
             int y0, int y1) {
    const bool unlimited = range >= kWholePicture;
    Pass pass{&source, &destination, tables.of, tables.darken.data(), set.centres, set.count, unlimited,
              unlimited ? 0 : ((long long)range + 1) * ((long long)range + 1)};
    transition_workers::ForRowBands(y1 - y0, [&](int b0, int b1) {
        switch (source.bytesPerPixel) {
        case 2: pass.Rows<2>(y0 + b0, y0 + b1); break;
        case 3: pass.Rows<3>(y0 + b0, y0 + b1); break;
        default: pass.Rows<4>(y0 + b0, y0 + b1); break;
        }
    });
}

// A whole-picture frame made ahead: the picture it is made of, its rings and
// the rows made so far.
struct Ahead {
    Bits layout;
    RingSet set;
    bool started = false;
    int rows = 0;
    std::vector<uint8_t> picture, frame;
    Tables tables;

    bool Holds(const Bits& b, const RingSet& s) const {
        return started && layout.width == b.width && layout.height == b.height && layout.stride == b.stride &&
               layout.bytesPerPixel == b.bytesPerPixel && set == s;
    }
    // Starts anew for the rings over a picture of this layout: the buffer the
    // picture's bits go into, or null when memory is short.
    uint8_t* Start(const Bits& b, const RingSet& s) {
        started = false;
        const size_t bytes = (size_t)b.stride * b.height;
        try {
            picture.resize(bytes);
            frame.resize(bytes);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        if (!tables.Make(b.width, b.height, b.bytesPerPixel, kWholePicture, s)) return nullptr;
        layout = b;
        layout.data = nullptr;
        set = s;
        rows = 0;
        started = true;
        return picture.data();
    }
    // Makes the share of the rows left when they are spread over `frames`
    // frames (1: all of them, 0: none).
    void MakeRows(int frames) {
        if (frames < 1 || rows >= layout.height) return;
        Bits source = layout, destination = layout;
        source.data = picture.data();
        destination.data = frame.data();
        const int next = rows + (layout.height - rows + frames - 1) / frames;
        RunRows(tables, source, destination, kWholePicture, set, rows, next);
        rows = next;
    }
    // part / whole of the rows left to make (rounded up; all of them when
    // part >= whole).
    void MakeShare(long long part, long long whole) {
        if (part < 1 || whole < 1 || rows >= layout.height) return;
        if (part >= whole) {
            MakeRows(1);
            return;
        }
        Bits source = layout, destination = layout;
        source.data = picture.data();
        destination.data = frame.data();
        const long long left = layout.height - rows;
        const int next = rows + (int)((left * part + whole - 1) / whole);
        RunRows(tables, source, destination, kWholePicture, set, rows, next);
        rows = next;
    }
};

Ahead& AheadSlot(int slot) {
    static Ahead slots[2];
    return slots[slot & 1];
}

}  // namespace

bool operator==(const RingSet& a, const RingSet& b) {
    if (a.wavelength != b.wavelength || a.shade != b.shade || a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i)
        if (a.centres[i].x != b.centres[i].x || a.centres[i].y != b.centres[i].y) return false;
    return true;
}

bool Ripple(const Bits& source, Bits& destination, int range, const RingSet& set) {
    Tables tables;
    if (!tables.Make(source.width, source.height, source.bytesPerPixel, range, set)) return false;
    RunRows(tables, source, destination, range, set, 0, source.height);
    return true;
}

bool Restart(int slot, const Bits& layout, const RingSet& set, const TransitionPicture& picture) {
    Ahead& a = AheadSlot(slot);
    Bits into = layout;
    into.data = a.Start(layout, set);
    if (into.data && transition_filter_bits::ReadInto(picture, into)) return true;
    a.started = false;
    return false;
}

bool Holds(int slot, const Bits& layout, const RingSet& set) { return AheadSlot(slot).Holds(layout, set); }

void MakeAhead(int slot, const Bits& layout, const RingSet& set, int frames) {
    Ahead& a = AheadSlot(slot);
    if (a.Holds(layout, set)) a.MakeRows(frames);
}

void MakeAheadShare(int slot, const Bits& layout, const RingSet& set, long long part, long long whole) {
    Ahead& a = AheadSlot(slot);
    if (a.Holds(layout, set)) a.MakeShare(part, whole);
}

bool TakeAhead(int slot, const Bits& source, const RingSet& set, Bits& destination) {
    Ahead& a = AheadSlot(slot);
    const size_t bytes = (size_t)source.stride * source.height;
    if (!a.Holds(source, set) || std::memcmp(a.picture.data(), source.data, bytes) != 0) {
        uint8_t* bits = a.Start(source, set);
        if (!bits) return false;
        std::memcpy(bits, source.data, bytes);
    }
    a.MakeRows(1);
    destination.data = a.frame.data();
    return true;
}

}  // namespace transition_rings
