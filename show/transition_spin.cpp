// Spinning pictures: the shuriken that grows out of the centre or shrinks into it, and the
// cross-fading picture turned once about the centre.
#include <emmintrin.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "show/transition.h"
#include "show/transition_filter_bits.h"
#include "show/transition_frame_bits.h"
#include "show/transition_workers.h"

namespace {

const double kFullTurn = 6.283185307;
const int kStripColumns = 64;
const int kTileRows = 32;
// How many pixels ahead a source is asked for; a pixel without one.
const int kAhead = 8;
const size_t kNoSource = ~(size_t)0;

// Turns the whole picture held in work pair 1 (W x H) by theta; gives the turned size.
bool TurnWholePicture(const TransitionStep& step, double theta, int* rw, int* rh)
{
    const int W = step.width, H = step.height;
    POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
    POINT offset = {0, 0};
    return ChangeSlide::RotateWorkPair1(*step.engine, step.destination.dc, W, H, corners, rw, rh,
                                        &offset, theta) != 0;
}

namespace fb = transition_filter_bits;
namespace kept = transition_frame_bits;

// The source pixels the system's stretch takes into each of `size` output
// pixels from `count` along one axis. Shrinking (count > size), source i is
// folded into output (2 i size + e) / (2 count) with e = 2 ((size - 1) / 2), or
// 2 for a single output pixel, a source reaching past the last output left
// out; otherwise output j repeats source (2 j count + e) / (2 size) with
// e = 2 ((count - 1) / 2). Output j takes sources from[j] .. to[j] - 1.
struct StretchRuns {
    std::vector<int> from, to;
    StretchRuns(int count, int size) : from(size), to(size) {
        if (count > size) {
            const long long e = size == 1 ? 2 : 2 * ((size - 1) / 2);
            for (int j = 0, i = 0; j <= size; ++j) {
                while (i < count && (2LL * i * size + e) / (2LL * count) < j) ++i;
                if (j < size) from[j] = i;
                if (j > 0) to[j - 1] = i;
            }
        } else {
            const long long e = 2 * ((count - 1) / 2);
            for (int j = 0; j < size; ++j) {
                from[j] = (int)((2LL * j * count + e) / (2LL * size));
                to[j] = from[j] + 1;
            }
        }
    }
};

// The terms of the turn's source coordinates for each column and row of the
// turned surface, worked out once per frame: a turned pixel (rx, ry) shows the
// picture's pixel ((int)(x0[rx] - ys[ry]), (int)(y0[ry] + xs[rx])), the very
// products and sums of (int)(0.5 + dx c - dy s) and (int)(0.5 + dy c + dx s).
struct TurnTerms {
    std::vector<double> x0, xs, y0, ys;
    explicit TurnTerms(const fb::Turned& turn) : x0(turn.width), xs(turn.width), y0(turn.height), ys(turn.height) {
        for (int rx = 0; rx < turn.width; ++rx) {
            const double dx = rx - turn.ox;
            x0[rx] = 0.5 + dx * turn.c;
            xs[rx] = dx * turn.s;
        }
        for (int ry = 0; ry < turn.height; ++ry) {
            const double dy = ry - turn.oy;
            y0[ry] = 0.5 + dy * turn.c;
            ys[ry] = dy * turn.s;
        }
    }
};

// Narrows the turned columns [lo, hi) of a row to those whose source
// coordinate a + b (rx - ox) may truncate to 0 .. limit - 1, with a margin of
// two columns on each side; every pixel within is still checked on its own.
// None left: lo and hi both at the former lo.
void OnPictureColumns(double a, double b, int limit, int ox, int* lo, int* hi) {
    if (std::fabs(b) < 1e-9) {
        if (a <= -1.0 - 1e-3 || a >= limit + 1e-3) *hi = *lo;  // the whole row is off
        return;
    }
    double t1 = (-1.0 - a) / b, t2 = (limit - a) / b;
    if (t1 > t2) std::swap(t1, t2);
    const double from = std::max((double)*lo, std::floor(t1) - 2 + ox);
    const double to = std::min((double)*hi, std::ceil(t2) + 3 + ox);
    if (to <= from) {
        *hi = *lo;
        return;
    }
    *lo = (int)from;
    *hi = (int)to;
}

// A pixel of C bytes read as a word (little-endian); bytes past the colour
// bytes are not looked at.
template <int C>
inline uint32_t PixelWord(const uint8_t* p) {
    if (C == 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    if (C == 3) return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8);
}

// Writes the colour bytes of a word (2 at 16 bits per pixel, else 3).
template <int C>
inline void PutColour(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    if (C != 2) p[2] = (uint8_t)(v >> 16);
}

// The offsets in the picture of the turned pixels lo .. hi - 1 of one turned
// row (kNoSource off the picture), each pixel asked for as soon as its offset
// is known: the whole row is fetched while the rest of it is worked out, well
// before GatherRow reads it. Kept out of line, so that its few values stay in
// registers.
template <int C>
__attribute__((noinline)) void SourcesOfRow(const double* x0, const double* xs, double y0, double ys, int lo,
                                            int hi, unsigned sw, unsigned sh, size_t pitch, size_t* at,
                                            const uint8_t* picture)
{
    for (int rx = lo; rx < hi; ++rx) {
        const int sx = (int)(x0[rx] - ys);
        const int sy = (int)(y0 + xs[rx]);
        const bool on = (unsigned)sx < sw && (unsigned)sy < sh;
        const size_t offset = (size_t)(on ? sy : 0) * pitch + (size_t)(on ? sx : 0) * C;
        _mm_prefetch((const char*)(picture + offset), _MM_HINT_T0);
        at[rx] = on ? offset : kNoSource;
    }
}

// The turned pixels lo .. hi - 1 of one row read from their offsets; put in
// `turned`, or ANDed into what it holds.
template <int C, bool And>
__attribute__((noinline)) void GatherRow(const uint8_t* picture, const size_t* at, int lo, int hi, uint32_t keyed,
                                         uint32_t* turned)
{
    for (int rx = lo; rx < hi; ++rx) {
        const uint32_t v = at[rx] == kNoSource ? keyed : PixelWord<C>(picture + at[rx]);
        if (And)
            turned[rx] &= v;
        else
            turned[rx] = v;
    }
}

// The turned picture (the source's pixels turned as the engine's turn of work pair 1 turns
// them) stretched into the rectangle (left, top, w, h) of the destination as TransparentBlt
// stretches it: every output pixel is the bitwise AND of the turned pixels folded into it
// (the key colour where the turn leaves the picture), and an output equal to the key leaves
// the destination as it is. Only the part of the rectangle on the destination is worked.
template <int C>
void StretchTurned(const fb::Bits& source, fb::Bits& dest, const fb::Turned& turn, int left, int top,
                   int w, int h, const uint8_t key[4])
{
    const StretchRuns cols(turn.width, w), rows(turn.height, h);
    const TurnTerms terms(turn);
    const uint32_t mask = C == 2 ? 0xFFFFu : 0xFFFFFFu;
    const uint32_t keyWord = PixelWord<3>(key) & mask;
    const unsigned W = (unsigned)source.width, H = (unsigned)source.height;
    const int i0 = std::max(0, -left), i1 = std::min(w, dest.width - left);
    const int j0 = std::max(0, -top), j1 = std::min(h, dest.height - top);
    if (i0 >= i1 || j0 >= j1) return;
    const uint8_t* const src = source.data;
    const size_t stride = (size_t)source.stride;
    const double* const x0 = terms.x0.data();
    const double* const xs = terms.xs.data();
    const int* const colFrom = cols.from.data();
    const int* const colTo = cols.to.data();
    transition_workers::ForRowBands(j1 - j0, [&](int b0, int b1) {
        std::vector<uint32_t> accRow((size_t)w), turnedRow((size_t)turn.width);
        std::vector<size_t> atRow((size_t)turn.width, 0);
        uint32_t* const acc = accRow.data();
        uint32_t* const turned = turnedRow.data();
        size_t* const at = atRow.data();
        // In locals: a word stored in the rows could be any int or unsigned
        // reached through a reference.
        const unsigned sw = W, sh = H;
        const uint32_t keyed = keyWord;
        const uint8_t* const picture = src;
        const size_t pitch = stride;
        // In strips of columns, so that the picture's pixels one turned row
        // reads are still at hand for the next.
        for (int ia = i0; ia < i1; ia += kStripColumns) {
            const int ib = std::min(i1, ia + kStripColumns);
            const int rx0 = colFrom[ia], rx1 = colTo[ib - 1];
            int longest = 1;
            for (int i = ia; i < ib; ++i) longest = std::max(longest, colTo[i] - colFrom[i]);
            for (int j = j0 + b0; j < j0 + b1; ++j) {
                // The turned rows folded into this output row, ANDed pixel by
                // pixel (the AND of a block is the same taken either way),
                // then their columns folded once.
                if (rows.from[j] == rows.to[j])
                    for (int rx = rx0; rx < rx1; ++rx) turned[rx] = 0xFFFFFFFFu;
                for (int ry = rows.from[j]; ry < rows.to[j]; ++ry) {
                    const bool first = ry == rows.from[j];
                    const double y0 = terms.y0[ry], ys = terms.ys[ry];
                    int lo = rx0, hi = rx1;
                    OnPictureColumns(0.5 - (ry - turn.oy) * turn.s, turn.c, source.width, turn.ox, &lo, &hi);
                    OnPictureColumns(y0, turn.s, source.height, turn.ox, &lo, &hi);
                    if (first) {
                        for (int rx = rx0; rx < lo; ++rx) turned[rx] = keyed;
                        for (int rx = hi; rx < rx1; ++rx) turned[rx] = keyed;
                    } else {
                        for (int rx = rx0; rx < lo; ++rx) turned[rx] &= keyed;
                        for (int rx = hi; rx < rx1; ++rx) turned[rx] &= keyed;
                    }
                    // The sources first, then the pixels.
                    SourcesOfRow<C>(x0, xs, y0, ys, lo, hi, sw, sh, pitch, at, picture);
                    if (first)
                        GatherRow<C, false>(picture, at, lo, hi, keyed, turned);
                    else
                        GatherRow<C, true>(picture, at, lo, hi, keyed, turned);
                }
                // Every run folded in the same number of steps (its last
                // pixel taken again to fill up), which keeps the loop free of
                // jumps the processor cannot foresee. Runs of one or two
                // pixels, the usual case, without a loop.
                if (longest == 1) {
                    for (int i = ia; i < ib; ++i) acc[i] = turned[colFrom[i]];
                } else if (longest == 2) {
                    for (int i = ia; i < ib; ++i) acc[i] = turned[colFrom[i]] & turned[colTo[i] - 1];
                } else {
                    for (int i = ia; i < ib; ++i) {
                        const uint32_t* run = turned + colFrom[i];
                        const int last = colTo[i] - colFrom[i] - 1;
                        uint32_t a = 0xFFFFFFFFu;
                        for (int n = 0; n < longest; ++n) a &= run[std::min(n, last)];
                        acc[i] = a;
                    }
                }
                uint8_t* out = dest.data + dest.Offset(left + ia, top + j);
                for (int i = ia; i < ib; ++i, out += C) {
                    const uint32_t a = acc[i] & mask;
                    if (a != keyed) PutColour<C>(out, a);
                }
            }
        }
    });
}

// The shuriken's frame on the pictures' bits: false, with nothing drawn, when they do not
// allow it.
bool ShurikenOnBits(const TransitionStep& step, bool outward, double theta, int left, int top, int w,
                    int h)
{
    if (!ChangeSlide::turnsOnBits) return false;
    const int W = step.width, H = step.height;
    POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
    const fb::Turned turn = fb::TurnCorners(corners, theta);
    const bool draw = w > 0 && h > 0 && turn.width > 0 && turn.height > 0;
    // Both pictures are read at the run's first step and kept; a frame
    // starts as the picture beneath, copied in row bands.
    fb::Bits dest, source, beneath;
    if (!kept::Open(step, &dest) ||
        !kept::KeptBits(step, outward ? step.newPicture : step.oldPicture, dest, 0, &source) ||
        !kept::KeptBits(step, outward ? step.oldPicture : step.newPicture, dest, 1, &beneath))
        return false;
    kept::CopyFrame(dest, beneath.data);
    if (draw) {
        uint8_t key[4] = {0, 0, 0, 0};
        fb::KeyPixel(TransitionKeyColour, source.bytesPerPixel * 8, key);
        switch (source.bytesPerPixel) {
        case 2: StretchTurned<2>(source, dest, turn, left, top, w, h, key); break;
        case 3: StretchTurned<3>(source, dest, turn, left, top, w, h, key); break;
        default: StretchTurned<4>(source, dest, turn, left, top, w, h, key); break;
        }
    }
    fb::Store(step, dest);
    return true;
}

// The four bytes of a cross-faded pixel, (old x alpha + new x (255 - alpha) +
// 127) / 255 each, side by side in 16-bit lanes: the sums stay below 65 408,
// where (x + 1 + (x >> 8)) >> 8 is x / 255.
inline uint32_t FadeBytes(const uint8_t* o, const uint8_t* n, __m128i oldWeight, __m128i newWeight) {
    const __m128i zero = _mm_setzero_si128();
    int ov, nv;
    std::memcpy(&ov, o, 4);
    std::memcpy(&nv, n, 4);
    const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(ov), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(nv), zero);
    __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, oldWeight), _mm_mullo_epi16(b, newWeight)),
                              _mm_set1_epi16(127));
    x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    return (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(x, zero));
}

// The turn of the cross-fade of 32-bit pictures, drawn keyed at (x, y) over
// black, in one pass on the bits: each colour byte of the cross-fade as
// AlphaBlend gives it at a constant alpha, (old x alpha + new x (255 - alpha)
// + 127) / 255, worked out only where the turn shows it. Every output pixel is
// written (its fourth byte 0).
void PlaceTurnedFade(const fb::Bits& newBits, const fb::Bits& oldBits, fb::Bits& dest, const fb::Turned& turn,
                     int x, int y, unsigned alpha, const uint8_t key[4])
{
    const unsigned W = (unsigned)newBits.width, H = (unsigned)newBits.height;
    const int x0 = std::min(dest.width, std::max(0, x));
    const int x1 = std::max(x0, std::min(dest.width, x + turn.width));
    const int y0 = std::max(0, y), y1 = std::min(dest.height, y + turn.height);
    const TurnTerms terms(turn);
    const uint8_t* const nb = newBits.data;
    const uint8_t* const ob = oldBits.data;
    const size_t stride = (size_t)newBits.stride;
    const double* const tx0 = terms.x0.data() - x;   // indexed by the destination column
    const double* const txs = terms.xs.data() - x;
    const uint32_t keyWord = PixelWord<3>(key);
    const __m128i oldWeight = _mm_set1_epi16((short)alpha), newWeight = _mm_set1_epi16((short)(255 - alpha));
    transition_workers::ForRowBands(dest.height, [&](int b0, int b1) {
        // In tiles of kTileRows rows and kStripColumns columns, so that the
        // pictures' pixels one turned row reads are still at hand for the next.
        int from[kTileRows], to[kTileRows];
        size_t at[kStripColumns + kAhead];
        // In locals: a word stored in the output could be any int or unsigned
        // reached through a reference.
        const unsigned pw = W, ph = H;
        const uint32_t keyed = keyWord;
        for (int ra = b0; ra < b1; ra += kTileRows) {
            const int rb = std::min(b1, ra + kTileRows);
            // Each row's columns whose source may lie on the picture; the rest black.
            int c0All = dest.width, c1All = 0;
            for (int row = ra; row < rb; ++row) {
                uint32_t* out = reinterpret_cast<uint32_t*>(dest.data + (size_t)row * dest.stride);
                int c0 = 0, c1 = 0;
                if (row >= y0 && row < y1) {
                    const int ry = row - y;
                    int lo = x0 - x, hi = x1 - x;
                    OnPictureColumns(0.5 - (ry - turn.oy) * turn.s, turn.c, (int)W, turn.ox, &lo, &hi);
                    OnPictureColumns(terms.y0[ry], turn.s, (int)H, turn.ox, &lo, &hi);
                    c0 = lo + x;
                    c1 = hi + x;
                }
                std::memset(out, 0, (size_t)c0 * 4);
                std::memset(out + c1, 0, (size_t)(dest.width - c1) * 4);
                from[row - ra] = c0;
                to[row - ra] = c1;
                if (c0 < c1) {
                    c0All = std::min(c0All, c0);
                    c1All = std::max(c1All, c1);
                }
            }
            for (int ca = c0All; ca < c1All; ca += kStripColumns) {
                const int cb = std::min(c1All, ca + kStripColumns);
                for (int row = ra; row < rb; ++row) {
                    const int c0 = std::max(ca, from[row - ra]), c1 = std::min(cb, to[row - ra]);
                    if (c0 >= c1) continue;
                    uint32_t* out = reinterpret_cast<uint32_t*>(dest.data + (size_t)row * dest.stride);
                    const int ry = row - y;
                    const double ty0 = terms.y0[ry], tys = terms.ys[ry];
                    // The sources first, then the pixels, each source asked
                    // for a few pixels ahead of its turn.
                    for (int col = c0; col < c1; ++col) {
                        const int sx = (int)(tx0[col] - tys);
                        const int sy = (int)(ty0 + txs[col]);
                        at[col - ca] = (unsigned)sx < pw && (unsigned)sy < ph ? (size_t)sy * stride + (size_t)sx * 4
                                                                              : kNoSource;
                    }
                    for (int i = c1 - ca; i < c1 - ca + kAhead; ++i) at[i] = 0;
                    for (int col = c0; col < c1; ++col) {
                        const size_t ahead = at[col - ca + kAhead] == kNoSource ? 0 : at[col - ca + kAhead];
                        _mm_prefetch((const char*)(ob + ahead), _MM_HINT_T0);
                        _mm_prefetch((const char*)(nb + ahead), _MM_HINT_T0);
                        const size_t s = at[col - ca];
                        uint32_t v = 0;
                        if (s != kNoSource) {
                            v = FadeBytes(ob + s, nb + s, oldWeight, newWeight) & 0x00FFFFFFu;
                            if (v == keyed) v = 0;
                        }
                        std::memcpy(out + col, &v, 4);
                    }
                }
            }
        }
    });
}

}  // namespace

bool ChangeSlide::turnsOnBits = true;

// 93, 94 grow out of the centre, 95, 96 shrink into it; 94 and 96 turn anticlockwise.
int ChangeSlide::Shuriken(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    const bool outward = step.variant <= 1;
    const bool anticlockwise = step.variant == 1 || step.variant == 3;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    HDC dest = step.destination.dc;

    // One whole turn during the transition.
    const double theta = anticlockwise ? t * kFullTurn / 30 : kFullTurn - t * kFullTurn / 30;
    int left, top, w, h;
    if (outward) {
        left = cx - (int)(t * (double)cx / 30);
        top = cy - (int)(t * (double)cy / 30);
        w = (int)(t * (double)W / 30);
        h = (int)(t * (double)H / 30);
    } else {
        left = (int)(t * (double)cx / 30);
        top = (int)(t * (double)cy / 30);
        w = (int)(k * (double)W / 30);
        h = (int)(k * (double)H / 30);
    }
    if (ShurikenOnBits(step, outward, theta, left, top, w, h)) return 1;

    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    if (outward) {
        CopyOrBlack(dest, step.oldPicture, W, H);
        CopyOrBlack(engine.pair1.dc, step.newPicture, W, H);
    } else {
        CopyOrBlack(dest, step.newPicture, W, H);
        CopyOrBlack(engine.pair1.dc, step.oldPicture, W, H);
    }
    int rw = 0, rh = 0;
    if (!TurnWholePicture(step, theta, &rw, &rh)) return 0;
    if (w > 0 && h > 0 && rw > 0 && rh > 0)
        TransparentBlt(dest, left, top, w, h, engine.pair1.dc, 0, 0, rw, rh, TransitionKeyColour);
    return 1;
}

// 101 turns clockwise, 102 anticlockwise, while the old picture fades into the new one.
int ChangeSlide::ShurikenTurn(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    HDC dest = step.destination.dc;
    const int alpha = k * 255 / 30;
    const double theta = step.variant == 0 ? k * kFullTurn / 30 : t * kFullTurn / 30;

    // On the bits at 32 bits per pixel: cross-faded, turned and placed keyed
    // in one pass. Both pictures are read at the run's first step and kept.
    fb::Bits frame, newBits, oldBits;
    if (turnsOnBits && alpha >= 0 && alpha <= 255 && kept::Open(step, &frame) && frame.bytesPerPixel == 4 &&
        kept::KeptBits(step, step.newPicture, frame, 0, &newBits) &&
        kept::KeptBits(step, step.oldPicture, frame, 1, &oldBits)) {
        POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
        const fb::Turned turn = fb::TurnCorners(corners, theta);
        uint8_t key[4] = {0, 0, 0, 0};
        fb::KeyPixel(TransitionKeyColour, 32, key);
        PlaceTurnedFade(newBits, oldBits, frame, turn, step.thisCentre.x - turn.width / 2,
                        step.thisCentre.y - turn.height / 2, (unsigned)alpha, key);
        kept::Store(step, frame);
        return 1;
    }

    FillSolid(dest, 0, 0, W, H, RGB(0, 0, 0));
    if (!MakeWorkPair(engine.pair2, dest, W, H)) return 0;
    CopyOrBlack(engine.pair2.dc, step.oldPicture, W, H);
    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    CopyOrBlack(engine.pair1.dc, step.newPicture, W, H);

    // The cross-fade, entirely old at k = 30.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, (BYTE)alpha, 0};
    AlphaBlend(engine.pair1.dc, 0, 0, W, H, engine.pair2.dc, 0, 0, W, H, blend);

    int rw = 0, rh = 0;
    if (!TurnWholePicture(step, theta, &rw, &rh)) return 0;
    KeyedCopy(dest, step.thisCentre.x - rw / 2, step.thisCentre.y - rh / 2, rw, rh, engine.pair1.dc,
              TransitionKeyColour);
    return 1;
}
