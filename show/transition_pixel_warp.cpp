// Pictures turned, zoomed, twisted and swirled about the centre, and the
// ripple train crossing from a side.
#include <emmintrin.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>
#include "show/transition_distances.h"
#include "show/transition_pixels.h"
#include "core/mathsub.h"

using namespace transition_pixel;

namespace {

const double kTwoPi = 6.283185307;

// The cosine and sine of a turn about the centre by alpha. An angle of
// exactly 0 or a full turn leaves every point where it is (cosine 1, sine 0
// give back the point itself).
struct Turn {
    double c = 1.0, s = 0.0;
    Turn() = default;
    explicit Turn(double alpha) {
        if (alpha == 0.0 || alpha == kTwoPi) return;
        c = std::cos(alpha);
        s = std::sin(alpha);
    }
};

// The blend of the old picture at weight w with the new one, (int)(w x OLD +
// (1 - w) x NEW) per channel. At 16 bits per pixel both products of every
// channel value are looked up; at 24 and 32 bits the three channels are
// worked side by side in single precision, the same products and sums.
struct BlendTerms {
    float w, v;
    float old[64], now[64];
    explicit BlendTerms(float weight) : w(weight), v(1.0f - weight) {
        for (int i = 0; i < 64; ++i) {
            old[i] = w * i;
            now[i] = v * i;
        }
    }
    template <int B>
    inline void Blend(uint8_t* d, const uint8_t* o, const uint8_t* n) const {
        if (B == 2) {
            int a[3], b[3], r[3];
            Px<B>::Get(o, a);
            Px<B>::Get(n, b);
            for (int i = 0; i < 3; ++i) r[i] = (int)(old[a[i]] + now[b[i]]);
            Px<B>::Put(d, r);
            return;
        }
        const __m128i zero = _mm_setzero_si128();
        const __m128 fo = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(Load<B>(o), zero), zero));
        const __m128 fn = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(Load<B>(n), zero), zero));
        const __m128 r = _mm_add_ps(_mm_mul_ps(fo, _mm_set1_ps(w)), _mm_mul_ps(fn, _mm_set1_ps(v)));
        const __m128i q = _mm_cvttps_epi32(r);
        // Packing saturates to 0 .. 255, as the clamp does.
        const uint32_t c = (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(q, q), zero));
        if (B == 4) {
            // The fourth byte as the output starts: 0.
            const uint32_t colour = c & 0x00FFFFFFu;
            std::memcpy(d, &colour, 4);
        } else {
            d[0] = (uint8_t)c;
            d[1] = (uint8_t)(c >> 8);
            d[2] = (uint8_t)(c >> 16);
        }
    }
    // The pixel's bytes in the low lanes (at 32 bits the fourth byte too,
    // whose lane is worked out and dropped).
    template <int B>
    static inline __m128i Load(const uint8_t* p) {
        if (B == 4) {
            int v;
            std::memcpy(&v, p, 4);
            return _mm_cvtsi32_si128(v);
        }
        return _mm_cvtsi32_si128((int)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16)));
    }
};

// Where a pixel's source lies: its offset in the pictures' bits, or
// kNoSource for a pixel without one (off the picture, or no rule for it).
const size_t kNoSource = ~(size_t)0;

// The offsets of the sources of the pixels of a W x H picture in bits of
// `stride` bytes a row, B bytes a pixel.
struct SourceLayout {
    unsigned W, H;
    size_t stride;
    int B;
    size_t At(int sx, int sy) const {
        return (unsigned)sx < W && (unsigned)sy < H ? (size_t)sy * stride + (size_t)sx * B : kNoSource;
    }
};

// The blend of both pictures at the old picture's weight w, every pixel of
// the pictures (its fourth byte 0 at 32 bits), into `mixed` (the pictures'
// layout). Every output pixel with a source shows the blend at its source
// point, the same point in both pictures: blended once here in one sweep,
// the warp then reads one picture instead of two, from scattered places.
// The buffer lives from one frame to the next, as the pixel buffers do.
std::vector<uint8_t>& MixedStorage() {
    static std::vector<uint8_t> mixed;
    return mixed;
}

void BlendPictures(TransitionPixels& px, float w, uint8_t* mixed) {
    const BlendTerms blend(w);
    ForPixelBands(px, [&](auto bpp, uint8_t*, const uint8_t* oldBits, const uint8_t* newBits, int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        const BlendTerms terms = blend;
        const int W = px.width;
        const size_t stride = (size_t)px.stride;
        for (int y = y0; y < y1; ++y) {
            const size_t row = (size_t)y * stride;
            const uint8_t* o = oldBits + row;
            const uint8_t* n = newBits + row;
            uint8_t* d = mixed + row;
            int x = 0;
            if (B == 4) {
                // Four pixels at a time: each channel's products and sum as
                // BlendTerms forms them, lane by lane.
                const __m128i zero = _mm_setzero_si128();
                const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
                const __m128 fw = _mm_set1_ps(terms.w), fv = _mm_set1_ps(terms.v);
                for (; x + 4 <= W; x += 4, o += 16, n += 16, d += 16) {
                    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o));
                    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n));
                    __m128i q[4];
                    for (int h = 0; h < 2; ++h) {
                        const __m128i a16 = h == 0 ? _mm_unpacklo_epi8(a, zero) : _mm_unpackhi_epi8(a, zero);
                        const __m128i b16 = h == 0 ? _mm_unpacklo_epi8(b, zero) : _mm_unpackhi_epi8(b, zero);
                        for (int l = 0; l < 2; ++l) {
                            const __m128i a32 = l == 0 ? _mm_unpacklo_epi16(a16, zero) : _mm_unpackhi_epi16(a16, zero);
                            const __m128i b32 = l == 0 ? _mm_unpacklo_epi16(b16, zero) : _mm_unpackhi_epi16(b16, zero);
                            const __m128 r = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(a32), fw),
                                                        _mm_mul_ps(_mm_cvtepi32_ps(b32), fv));
                            q[2 * h + l] = _mm_cvttps_epi32(r);
                        }
                    }
                    // Packing saturates to 0 .. 255, as the clamp does.
                    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_and_si128(packed, colour));
                }
            }
            for (; x < W; ++x, o += B, n += B, d += B) terms.Blend<B>(d, o, n);
        }
    });
}

// The two pictures blended into the kept buffer; null when memory runs short.
const uint8_t* BlendedPictures(TransitionPixels& px, float w) {
    std::vector<uint8_t>& mixedStorage = MixedStorage();
    try {
        mixedStorage.resize(px.out.size());
    } catch (const std::bad_alloc&) {
        std::vector<uint8_t>().swap(mixedStorage);
        return nullptr;
    }
    BlendPictures(px, w, mixedStorage.data());
    return mixedStorage.data();
}

// Every output pixel shows the blend of both pictures at its source point
// with the old picture's weight w; a source outside the picture gives black.
// Every byte of the output is written (the output need not start black).
// rows.Sources(layout, y, x0, n, at) gives the sources of the n pixels of row
// y from column x0 on; Rows::kReadAhead whether they are asked for ahead.
//
// A twisted row reads the picture across many rows, a cache line and a page
// for every pixel. The output is worked in tiles of Rows::kTileRows x
// kTileColumns, so that what one row of a tile reads is still at hand for the
// next rows; the sources of each row of a tile are worked out, and where the
// rule asks for it fetched, while the row before is copied.
const int kTileColumns = 64;

// False, with the output untouched, when memory for the blend runs short.
template <class Rows>
bool Resample(TransitionPixels& px, float w, const Rows& rows) {
    // A frame in which nothing turns (a twist's or a swirl's first) shows at
    // each pixel its own point's blend: blended straight into the output.
    if (rows.Unturned(px.width, px.height)) {
        BlendPictures(px, w, px.out.data());
        const size_t used = (size_t)px.width * px.bytesPerPixel, stride = (size_t)px.stride;
        if (used < stride)
            for (int y = 0; y < px.height; ++y) std::memset(px.out.data() + y * stride + used, 0, stride - used);
        rows.BlackenUnsourced(px);
        return true;
    }
    const uint8_t* const mixedBits = BlendedPictures(px, w);
    if (!mixedBits) return false;
    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t*, const uint8_t*, int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        // Kept in locals: a byte stored through the output could be any of
        // the fields they come from.
        const unsigned W = (unsigned)px.width;
        const size_t stride = (size_t)px.stride;
        const SourceLayout layout{W, (unsigned)px.height, stride, B};
        const uint8_t* const mixed = mixedBits;
        const uint8_t black[4] = {0, 0, 0, 0};
        size_t sources[2][kTileColumns];
        for (int ya = y0; ya < y1; ya += Rows::kTileRows) {
            const int yb = std::min(y1, ya + Rows::kTileRows);
            for (unsigned xa = 0; xa < W; xa += kTileColumns) {
                const int n = (int)(std::min(W, xa + kTileColumns) - xa);
                auto ask = [&](int y, size_t* at) {
                    rows.Sources(layout, y, (int)xa, n, at);
                    if (Rows::kReadAhead)
                        for (int i = 0; i < n; ++i)
                            _mm_prefetch((const char*)(mixed + (at[i] == kNoSource ? 0 : at[i])), _MM_HINT_T0);
                };
                ask(ya, sources[0]);
                for (int y = ya; y < yb; ++y) {
                    const size_t* const at = sources[(y - ya) & 1];
                    if (y + 1 < yb) ask(y + 1, sources[(y + 1 - ya) & 1]);
                    uint8_t* out = outBits + (size_t)y * stride + (size_t)xa * B;
                    for (int i = 0; i < n; ++i, out += B) {
                        const size_t s = at[i];
                        if (B == 4)
                            std::memcpy(out, s == kNoSource ? black : mixed + s, 4);
                        else
                            Px<B>::Copy(out, s == kNoSource ? black : mixed + s);
                    }
                    // The row's padding.
                    if (xa + n == W) std::memset(out, 0, outBits + (size_t)(y + 1) * stride - out);
                }
            }
        }
    });
    return true;
}

// The source of (x, y) is the point (cx + px(x), cy + py(y)) turned about the
// centre: (cx + (int)(px c - py s), cy + (int)(px s + py c)). The four
// products are worked out once per column and per row, the very products the
// per-pixel rule forms.
struct TurnedGrid {
    // A rigid turn reads along a straight line, which the processor follows
    // unasked, and the next row reads next to it: whole rows one by one.
    static const bool kReadAhead = false;
    static const int kTileRows = 1;
    bool Unturned(int, int) const { return false; }
    void BlackenUnsourced(TransitionPixels&) const {}
    int cx, cy;
    std::vector<double> xc, xs, yc, ys;
    TurnedGrid(int cx_, int cy_, const Turn& turn, const std::vector<int>& px, const std::vector<int>& py)
        : cx(cx_), cy(cy_), xc(px.size()), xs(px.size()), yc(py.size()), ys(py.size()) {
        for (size_t x = 0; x < px.size(); ++x) {
            xc[x] = px[x] * turn.c;
            xs[x] = px[x] * turn.s;
        }
        for (size_t y = 0; y < py.size(); ++y) {
            yc[y] = py[y] * turn.c;
            ys[y] = py[y] * turn.s;
        }
    }
    void Sources(const SourceLayout& layout, int y, int x0, int n, size_t* at) const {
        const double rs = ys[y], rc = yc[y];
        const double* const pc = xc.data() + x0;
        const double* const ps = xs.data() + x0;
        const int ox = cx, oy = cy;
        for (int i = 0; i < n; ++i) at[i] = layout.At(ox + (int)(pc[i] - rs), oy + (int)(ps[i] + rc));
    }
};

// The offsets from the centre of every column (or row) of the picture.
std::vector<int> Offsets(int n, int centre) {
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i - centre;
    return v;
}

// A turn by an angle that depends on the whole-pixel distance d from the
// centre, the truncated root of the squared length: turns[d] for d from minD
// to turns.size() - 1; a pixel at another distance has no source.
struct RadialTurns {
    // Twisted rows jump about the pictures.
    static const bool kReadAhead = true;
    static const int kTileRows = 32;
    int cx, cy, minD;
    std::vector<Turn> turns;
    // Whether no distance turns and every pixel of a W x H picture lies
    // within the table: then each pixel from minD on is its own source.
    bool Unturned(int W, int H) const {
        for (const Turn& t : turns)
            if (t.c != 1.0 || t.s != 0.0) return false;
        const double fx = std::max(cx, W - 1 - cx), fy = std::max(cy, H - 1 - cy);
        return (int)std::sqrt(fx * fx + fy * fy) < (int)turns.size();
    }
    // Black at the pixels nearer the centre than minD, which have no source.
    void BlackenUnsourced(TransitionPixels& px) const {
        for (int y = std::max(0, cy - minD); y <= std::min(px.height - 1, cy + minD); ++y)
            for (int x = std::max(0, cx - minD); x <= std::min(px.width - 1, cx + minD); ++x) {
                const double fx = (double)x - cx, fy = (double)y - cy;
                if ((int)std::sqrt(fx * fx + fy * fy) < minD)
                    std::memset(&px.out[px.Offset(x, y)], 0, px.bytesPerPixel);
            }
    }
    void Sources(const SourceLayout& layout, int y, int x0, int n, size_t* at) const {
        const int maxD = (int)turns.size() - 1, lowest = minD, ox = cx, oy = cy;
        const double fy = (double)y - oy;
        // The distances first, then the turns: each loop's steps wait on
        // fewer others.
        int distance[kTileColumns];
        WholeDistances((double)x0 - ox, fy, n, distance);
        double fx = (double)x0 - ox;
        int i = 0;
        {
            // Two pixels at a time in double precision: lane by lane the very
            // products, sums and truncations of the pixel rule below. A
            // distance out of the table reads the turn of the lowest and is
            // marked without a source, as is a source off the picture. A
            // bitmap's row is below 2^31 bytes, so the offsets are worked
            // from 32-bit parts.
            const Turn* const table = turns.data();
            const unsigned span = (unsigned)(maxD - lowest);
            const __m128d down = _mm_set1_pd(fy), two = _mm_set1_pd(2.0);
            __m128d across = _mm_setr_pd(fx, fx + 1.0);
            const __m128i centreX = _mm_set1_epi32(ox), centreY = _mm_set1_epi32(oy);
            const __m128i below = _mm_set1_epi32(-1), width = _mm_set1_epi32((int)layout.W),
                          height = _mm_set1_epi32((int)layout.H);
            const __m128i nearest = _mm_set1_epi32(lowest - 1), farthest = _mm_set1_epi32(maxD + 1);
            const __m128i rowBytes = _mm_set1_epi32((int)(uint32_t)layout.stride),
                          pixelBytes = _mm_set1_epi32(layout.B);
            const __m128i none = _mm_set1_epi32(-1);
            for (; i + 2 <= n; i += 2, across = _mm_add_pd(across, two)) {
                const int d0 = distance[i], d1 = distance[i + 1];
                const int t0 = (unsigned)(d0 - lowest) <= span ? d0 : lowest;
                const int t1 = (unsigned)(d1 - lowest) <= span ? d1 : lowest;
                const __m128d a = _mm_loadu_pd(&table[t0].c), b = _mm_loadu_pd(&table[t1].c);
                const __m128d c = _mm_unpacklo_pd(a, b), s = _mm_unpackhi_pd(a, b);
                const __m128d u = _mm_sub_pd(_mm_mul_pd(across, c), _mm_mul_pd(down, s));
                const __m128d v = _mm_add_pd(_mm_mul_pd(across, s), _mm_mul_pd(down, c));
                const __m128i sx = _mm_add_epi32(centreX, _mm_cvttpd_epi32(u));
                const __m128i sy = _mm_add_epi32(centreY, _mm_cvttpd_epi32(v));
                const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(distance + i));
                __m128i on = _mm_and_si128(_mm_cmpgt_epi32(d, nearest), _mm_cmpgt_epi32(farthest, d));
                on = _mm_and_si128(on, _mm_and_si128(_mm_cmpgt_epi32(sx, below), _mm_cmpgt_epi32(width, sx)));
                on = _mm_and_si128(on, _mm_and_si128(_mm_cmpgt_epi32(sy, below), _mm_cmpgt_epi32(height, sy)));
                // 64-bit offsets sy x stride + sx x B in lanes 0 and 2.
                const __m128i offset = _mm_add_epi64(_mm_mul_epu32(_mm_unpacklo_epi32(sy, sy), rowBytes),
                                                     _mm_mul_epu32(_mm_unpacklo_epi32(sx, sx), pixelBytes));
                if (sizeof(size_t) == 8) {
                    const __m128i off = _mm_andnot_si128(_mm_unpacklo_epi32(on, on), none);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), _mm_or_si128(offset, off));
                } else {
                    const __m128i low = _mm_shuffle_epi32(offset, _MM_SHUFFLE(3, 1, 2, 0));
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + i),
                                     _mm_or_si128(low, _mm_andnot_si128(on, none)));
                }
            }
            fx += i;
        }
        for (; i < n; ++i, fx += 1.0) {
            const int d = distance[i];
            if (d < lowest || d > maxD) {
                at[i] = kNoSource;
                continue;
            }
            const Turn& t = turns[d];
            at[i] = layout.At(ox + (int)(fx * t.c - fy * t.s), oy + (int)(fx * t.s + fy * t.c));
        }
    }
};

// Resample for a radial turn about a centre on the picture, worked a quarter
// at a time. The pixels (cx +- dx, cy +- dy) lie at one distance and turn by
// one angle, and their offsets differ only in sign, so the four products
// dx c, dy s, dx s and dy c serve all four: the per-pixel rule's sums are
// +-(dx c - dy s), +-(dx c + dy s), +-(dx s + dy c) and +-(dy c - dx s), the
// same numbers up to their sign (a sum of negated terms is the negated sum),
// and a truncation of a negated number is the negated truncation. The bands
// are bands of dy, each with its one or two rows. False, with the output
// untouched, when the centre lies off the picture or memory runs short.
bool ResampleQuarters(TransitionPixels& px, float w, const RadialTurns& rows) {
    const int W = px.width, H = px.height, cx = rows.cx, cy = rows.cy;
    if (cx < 0 || cy < 0 || cx >= W || cy >= H || rows.Unturned(W, H)) return false;
    const uint8_t* const mixedBits = BlendedPictures(px, w);
    if (!mixedBits) return false;
    uint8_t* const outBits = px.out.data();
    const int right = W - 1 - cx, below = H - 1 - cy;
    const int maxDx = std::max(cx, right), maxDy = std::max(cy, below);
    ForDepth(px.bytesPerPixel, [&](auto bpp) {
        constexpr int B = decltype(bpp)::value;
        transition_workers::ForRowBands(maxDy + 1, [&](int dy0, int dy1) {
            // In locals: a byte stored through the output could be any of
            // the fields they come from.
            const size_t stride = (size_t)px.stride;
            const uint8_t* const mixed = mixedBits;
            const uint8_t black[4] = {0, 0, 0, 0};
            const Turn* const table = rows.turns.data();
            const int lowest = rows.minD, maxD = (int)rows.turns.size() - 1;
            const unsigned span = (unsigned)(maxD - lowest);
            const int ox = cx, oy = cy;
            const unsigned uw = (unsigned)W, uh = (unsigned)H;
            // The row below the centre (dy on it), then the one above.
            auto rowOf = [&](int dy, int side) { return side == 0 ? oy + dy : oy - dy; };
            auto hasRow = [&](int dy, int side) { return side == 0 ? dy <= below : dy >= 1 && dy <= oy; };
            // The padding of every row of the band.
            const size_t used = (size_t)W * B;
            if (used < stride)
                for (int dy = dy0; dy < dy1; ++dy)
                    for (int side = 0; side < 2; ++side)
                        if (hasRow(dy, side))
                            std::memset(outBits + (size_t)rowOf(dy, side) * stride + used, 0, stride - used);
            // Per quarter (right below, left below, right above, left above)
            // the sources of kTileColumns pixels of two rows in turn.
            size_t sources[2][4][kTileColumns];
            // The sources of the pixels dx0 .. dx0 + n - 1 from the centre at dy.
            auto ask = [&](int dy, int dx0, int n, size_t (*at)[kTileColumns]) {
                int distance[kTileColumns], t1[kTileColumns], t2[kTileColumns], t3[kTileColumns],
                    t4[kTileColumns];
                bool on[kTileColumns];
                WholeDistances((double)dx0, (double)dy, n, distance);
                const double fy = (double)dy;
                const __m128d down = _mm_set1_pd(fy), two = _mm_set1_pd(2.0);
                __m128d across = _mm_setr_pd((double)dx0, (double)dx0 + 1.0);
                int i = 0;
                for (; i + 2 <= n; i += 2, across = _mm_add_pd(across, two)) {
                    const int d0 = distance[i], d1 = distance[i + 1];
                    on[i] = (unsigned)(d0 - lowest) <= span;
                    on[i + 1] = (unsigned)(d1 - lowest) <= span;
                    const __m128d a = _mm_loadu_pd(&table[on[i] ? d0 : lowest].c),
                                  b = _mm_loadu_pd(&table[on[i + 1] ? d1 : lowest].c);
                    const __m128d c = _mm_unpacklo_pd(a, b), s = _mm_unpackhi_pd(a, b);
                    const __m128d xc = _mm_mul_pd(across, c), ys = _mm_mul_pd(down, s);
                    const __m128d xs = _mm_mul_pd(across, s), yc = _mm_mul_pd(down, c);
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(t1 + i), _mm_cvttpd_epi32(_mm_sub_pd(xc, ys)));
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(t2 + i), _mm_cvttpd_epi32(_mm_add_pd(xc, ys)));
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(t3 + i), _mm_cvttpd_epi32(_mm_add_pd(xs, yc)));
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(t4 + i), _mm_cvttpd_epi32(_mm_sub_pd(yc, xs)));
                }
                for (; i < n; ++i) {
                    const int d = distance[i];
                    on[i] = (unsigned)(d - lowest) <= span;
                    const Turn& t = table[on[i] ? d : lowest];
                    const double fx = (double)(dx0 + i);
                    const double xc = fx * t.c, ys = fy * t.s, xs = fx * t.s, yc = fy * t.c;
                    t1[i] = (int)(xc - ys);
                    t2[i] = (int)(xc + ys);
                    t3[i] = (int)(xs + yc);
                    t4[i] = (int)(yc - xs);
                }
                // (cx + t1, cy + t3), (cx - t2, cy + t4), (cx + t2, cy - t4), (cx - t1, cy - t3).
                auto quarter = [&](int q, const int* u, int su, const int* v, int sv) {
                    size_t* const out = at[q];
                    for (int j = 0; j < n; ++j) {
                        const int sx = ox + su * u[j], sy = oy + sv * v[j];
                        const bool has = on[j] && (unsigned)sx < uw && (unsigned)sy < uh;
                        const size_t offset = has ? (size_t)sy * stride + (size_t)sx * B : 0;
                        _mm_prefetch((const char*)(mixed + offset), _MM_HINT_T0);
                        out[j] = has ? offset : kNoSource;
                    }
                };
                if (hasRow(dy, 0)) {
                    quarter(0, t1, 1, t3, 1);
                    quarter(1, t2, -1, t4, 1);
                }
                if (hasRow(dy, 1)) {
                    quarter(2, t2, 1, t4, -1);
                    quarter(3, t1, -1, t3, -1);
                }
            };
            for (int ya = dy0; ya < dy1; ya += RadialTurns::kTileRows) {
                const int yb = std::min(dy1, ya + RadialTurns::kTileRows);
                for (int xa = 0; xa <= maxDx; xa += kTileColumns) {
                    const int n = std::min(maxDx + 1, xa + kTileColumns) - xa;
                    // The columns of each side this run reaches: right from
                    // dx = 0, left from dx = 1.
                    const int nRight = std::max(0, std::min(n, right + 1 - xa));
                    const int leftFrom = xa == 0 ? 1 : 0;
                    const int nLeft = std::max(0, std::min(n, cx + 1 - xa));
                    ask(ya, xa, n, sources[0]);
                    for (int dy = ya; dy < yb; ++dy) {
                        size_t (*const at)[kTileColumns] = sources[(dy - ya) & 1];
                        if (dy + 1 < yb) ask(dy + 1, xa, n, sources[(dy + 1 - ya) & 1]);
                        for (int side = 0; side < 2; ++side) {
                            if (!hasRow(dy, side)) continue;
                            uint8_t* const line = outBits + (size_t)rowOf(dy, side) * stride;
                            const size_t* const r = at[2 * side];
                            uint8_t* out = line + (size_t)(ox + xa) * B;
                            for (int i = 0; i < nRight; ++i, out += B) {
                                const size_t s = r[i];
                                if (B == 4)
                                    std::memcpy(out, s == kNoSource ? black : mixed + s, 4);
                                else
                                    Px<B>::Copy(out, s == kNoSource ? black : mixed + s);
                            }
                            const size_t* const l = at[2 * side + 1];
                            out = line + (size_t)(ox - xa - leftFrom) * B;
                            for (int i = leftFrom; i < nLeft; ++i, out -= B) {
                                const size_t s = l[i];
                                if (B == 4)
                                    std::memcpy(out, s == kNoSource ? black : mixed + s, 4);
                                else
                                    Px<B>::Copy(out, s == kNoSource ? black : mixed + s);
                            }
                        }
                    }
                }
            }
        });
    });
    return true;
}

int MaxDistance(int W, int H) { return (int)std::sqrt((double)W * W + (double)H * H) + 2; }

}  // namespace

int ChangeSlide::SpinZoom(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step, false)) return 0;
    const int k = step.k;
    const bool enlarging = step.variant < 2;
    const bool clockwise = step.variant == 0 || step.variant == 2;
    const float z = enlarging ? 2.0f * (k / 30.0f) : 2.0f * (30 - k) / 30.0f;
    double alpha = (30 - k) * 12.566370614 / 30;
    if (clockwise) alpha = kTwoPi - alpha;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    // The zoomed point's offsets from the centre, column by column and row by row.
    std::vector<int> zx(px.width), zy(px.height);
    for (int x = 0; x < px.width; ++x) zx[x] = (int)(z * (x - cx));
    for (int y = 0; y < px.height; ++y) zy[y] = (int)(z * (y - cy));
    if (!Resample(px, k / 30.0f, TurnedGrid(cx, cy, Turn(alpha), zx, zy))) return 0;
    px.Store(step);
    return 1;
}

int ChangeSlide::SpinBack(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step, false)) return 0;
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
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    if (!Resample(px, k / 30.0f,
             TurnedGrid(cx, cy, Turn(alpha), Offsets(px.width, cx), Offsets(px.height, cy)))) return 0;
    px.Store(step);
    return 1;
}

int ChangeSlide::Twist(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step, false)) return 0;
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
    RadialTurns radial{c.x, c.y, 1, std::vector<Turn>(MaxDistance(W, H) + 1)};
    for (size_t i = 1; i < radial.turns.size(); ++i) {
        double alpha = K / ((double)i / maxD2 * 50.0);
        if (right) alpha = kTwoPi - alpha;
        radial.turns[i] = Turn(alpha);
    }
    if (!ResampleQuarters(px, k / 30.0f, radial) && !Resample(px, k / 30.0f, radial)) return 0;
    px.Store(step);
    return 1;
}

int ChangeSlide::Swirl(const TransitionStep& step) {
    TransitionPixels px;
    if (!px.Load(step, false)) return 0;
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
    // As CMathSub::Distance: the truncated root of the squared length.
    RadialTurns radial{c.x, c.y, 0, std::vector<Turn>(MaxDistance(W, H) + 1)};
    for (size_t i = 0; i < radial.turns.size(); ++i) radial.turns[i] = Turn((double)i / maxSide * S + beta);
    if (!ResampleQuarters(px, k / 30.0f, radial) && !Resample(px, k / 30.0f, radial)) return 0;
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
