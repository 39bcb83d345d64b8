// Work surfaces and the helpers shared by the transition families.
#include "show/transition.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "render/figure_fill.h"
#include "show/transition_cover.h"
#include "show/transition_pixels.h"
#include "show/transition_spare_pairs.h"
#include "show/transition_filter_bits.h"
#include "show/transition_workers.h"

namespace {

// What a work surface made for dc depends on: its depth, whether it holds a
// DIB section and that section's channel masks.
unsigned FormatKey(HDC dc) {
    HBITMAP bitmap = (HBITMAP)GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION ds;
    const int size = bitmap ? GetObject(bitmap, sizeof ds, &ds) : 0;
    if (size == (int)sizeof ds)
        return (unsigned)ds.dsBm.bmBitsPixel | 0x100u | ((unsigned)ds.dsBmih.biCompression << 10) |
               ((ds.dsBitfields[0] ^ (ds.dsBitfields[1] * 3u) ^ (ds.dsBitfields[2] * 7u)) << 12);
    if (size >= (int)sizeof(BITMAP)) return (unsigned)ds.dsBm.bmBitsPixel | 0x200u;
    return (unsigned)GetDeviceCaps(dc, BITSPIXEL) | 0x400u;
}

// A top-down 32-bit DIB section for a target holding a 32-bit device
// bitmap: the same pixels, and bits the figure fills and the keyed copy
// work on in place.
int MakeSectionPair(WorkSurfacePair& pair, HDC target, int width, int height) {
    uint32_t* bits = nullptr;
    // The pair owns the section from here, and deletes it when it cannot
    // take it.
    if (!pair.Adopt(MakeDib32(width, height, &bits), target)) return 0;
    pair.width = width;
    pair.height = height;
    return 1;
}

}  // namespace

bool ChangeSlide::keepWorkPairs = true;

namespace {

// At most this many spare pairs (three full-HD ones hold 24 MB).
const size_t kMostSpares = 3;

std::vector<std::unique_ptr<WorkSurfacePair>>& Spares() {
    static std::vector<std::unique_ptr<WorkSurfacePair>> spares;
    return spares;
}

}  // namespace

void transition_spare_pairs::Keep(WorkSurfacePair& pair) {
    if (!pair.Ready() || !pair.formatKey) {
        pair.Release();
        return;
    }
    std::vector<std::unique_ptr<WorkSurfacePair>>& spares = Spares();
    if (spares.size() >= kMostSpares) spares.erase(spares.begin());
    spares.push_back(std::unique_ptr<WorkSurfacePair>(new WorkSurfacePair));
    spares.back()->TakeFrom(pair);
}

bool transition_spare_pairs::Take(WorkSurfacePair& pair, unsigned formatKey, int width, int height) {
    std::vector<std::unique_ptr<WorkSurfacePair>>& spares = Spares();
    for (size_t i = spares.size(); i-- > 0;) {
        WorkSurfacePair& spare = *spares[i];
        if (spare.formatKey != formatKey || spare.width != width || spare.height != height)
            continue;
        pair.TakeFrom(spare);
        spares.erase(spares.begin() + i);
        return true;
    }
    return false;
}

namespace {

int MakePair(WorkSurfacePair& pair, HDC dc, int width, int height, bool section, bool clear) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // A section stands for a 32-bit device bitmap only where asked for: the
    // passes that copy whole pictures to and from a pair are quicker between
    // device bitmaps.
    const unsigned format = FormatKey(dc);
    section = section && ChangeSlide::keepWorkPairs && format == (0x200u | 32u);
    const unsigned key = format | (section ? 0x800u : 0u);
    // A pair of the same size and format is kept: put back to the state of a
    // new DC and (unless the caller covers it whole) cleared to black, as a
    // new bitmap is.
    bool fits = pair.Ready() && pair.formatKey == key && pair.width == width &&
                pair.height == height;
    // A spare left by an earlier transition serves as well; the pair of
    // another size becomes a spare in its turn.
    if (ChangeSlide::keepWorkPairs && !fits) {
        WorkSurfacePair other;
        if (transition_spare_pairs::Take(other, key, width, height)) {
            transition_spare_pairs::Keep(pair);
            pair.TakeFrom(other);
            fits = true;
        }
    }
    if (ChangeSlide::keepWorkPairs && fits && RestoreDC(pair.dc, 1) && SaveDC(pair.dc) == 1) {
        if (clear) ChangeSlide::FillSolid(pair.dc, 0, 0, width, height, RGB(0, 0, 0));
        return 1;
    }
    if (!(section ? MakeSectionPair(pair, dc, width, height) : pair.Make(dc, width, height)))
        return 0;
    SaveDC(pair.dc);
    pair.formatKey = key;
    return 1;
}

}  // namespace

int ChangeSlide::MakeWorkPair(WorkSurfacePair& pair, HDC dc, int width, int height, bool section) {
    return MakePair(pair, dc, width, height, section, true);
}

int transition_cover::MakeWorkPairToCover(WorkSurfacePair& pair, HDC dc, int width, int height,
                                          bool section) {
    return MakePair(pair, dc, width, height, section, false);
}

int transition_cover::CoverOnSection(const TransitionStep& s, const TransitionPicture& top,
                                     const TransitionPicture& under) {
    WorkSurfacePair& pair = s.engine->pair1;
    if (!MakeWorkPairToCover(pair, s.destination.dc, s.width, s.height, true)) return 0;
    // A picture smaller than the pair leaves the rest black, as on a new pair.
    BITMAP bm;
    if (top.Present() && (!GetObject(top.bitmap, sizeof bm, &bm) || bm.bmWidth < s.width ||
                          bm.bmHeight < s.height))
        ChangeSlide::FillSolid(pair.dc, 0, 0, s.width, s.height, RGB(0, 0, 0));
    ChangeSlide::CopyOrBlack(pair.dc, top, s.width, s.height);
    ChangeSlide::CopyOrBlack(s.destination.dc, under, s.width, s.height);
    return 1;
}

void ChangeSlide::FillSolid(HDC dc, int left, int top, int right, int bottom,
                            COLORREF colour) {
    RECT r = {left, top, right, bottom};
    FwBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush);
}

void ChangeSlide::CopyOrBlack(HDC dc, const TransitionPicture& picture,
                              int width, int height, int x, int y) {
    if (picture.Present())
        BitBlt(dc, x, y, width, height, picture.dc, 0, 0, SRCCOPY);
    else
        FillSolid(dc, 0, 0, width, height, RGB(0, 0, 0));
}

namespace {

// Pixel buffers kept from one keyed copy to the next: a frame of a large
// output would otherwise allocate and fault in megabytes on every tick.
std::vector<unsigned char>& KeyBuffer(int i) {
    static std::vector<unsigned char> buffers[2];
    return buffers[i];
}

// The runs of pixels that differ from the key, per row of a keyed copy, as
// pairs of columns [start, end); kept from one copy to the next.
std::vector<std::vector<int>>& KeyRuns() {
    static std::vector<std::vector<int>> rows;
    return rows;
}

// Appends to `out` the runs [start, end) of the columns x0 .. x1 - 1 whose
// pixel (from p on) differs from the key in its colour bytes.
template <int Bpp>
void FindRuns(const unsigned char* p, int x0, int x1, const unsigned char k[4], std::vector<int>& out) {
    const uint32_t key = Bpp == 2 ? (uint32_t)(k[0] | (k[1] << 8))
                                  : (uint32_t)(k[0] | (k[1] << 8) | (k[2] << 16));
    auto colour = [p](int i) -> uint32_t {
        const unsigned char* q = p + (ptrdiff_t)i * Bpp;
        if (Bpp == 4) {
            uint32_t v;
            std::memcpy(&v, q, 4);
            return v & 0xFFFFFFu;
        }
        if (Bpp == 3) return (uint32_t)(q[0] | (q[1] << 8) | (q[2] << 16));
        return (uint32_t)(q[0] | (q[1] << 8));
    };
    const int n = x1 - x0;
    int i = 0;
    while (i < n) {
        while (i < n && colour(i) == key) ++i;
        if (i >= n) break;
        const int start = i;
        while (i < n && colour(i) != key) ++i;
        out.push_back(x0 + start);
        out.push_back(x0 + i);
    }
}

// More rectangles than this cost more in calls than one pass over the
// destination's bits.
const size_t kMostRunCopies = 8192;

// The keyed copy as block copies of the source's runs that differ from the
// key (rows with the same runs merged into one rectangle), leaving the
// destination's pixels under the key untouched. False, with nothing drawn,
// when that would take too many copies.
bool CopyKeyedRuns(HDC dst, int x, int y, HDC src, const unsigned char* rows, ptrdiff_t stride,
                   int bpp, const unsigned char k[4], int x0, int y0, int x1, int y1) {
    std::vector<std::vector<int>>& runs = KeyRuns();
    const int n = y1 - y0;
    if (runs.size() < (size_t)n) runs.resize(n);
    transition_workers::ForRowBands(n, [&](int b0, int b1) {
        for (int r = b0; r < b1; ++r) {
            std::vector<int>& out = runs[r];
            out.clear();
            const unsigned char* sp =
                rows + (ptrdiff_t)(y0 + r - y) * stride + (ptrdiff_t)(x0 - x) * bpp;
            if (bpp == 4)
                FindRuns<4>(sp, x0, x1, k, out);
            else if (bpp == 3)
                FindRuns<3>(sp, x0, x1, k, out);
            else
                FindRuns<2>(sp, x0, x1, k, out);
        }
    });
    // Count the rectangles first: a row opens new ones unless its runs are
    // those of the row above.
    size_t rects = 0;
    for (int r = 0; r < n; ++r)
        if (r == 0 || runs[r] != runs[r - 1]) {
            rects += runs[r].size() / 2;
            if (rects > kMostRunCopies) return false;
        }
    int top = 0;
    for (int r = 1; r <= n; ++r) {
        if (r < n && runs[r] == runs[top]) continue;
        const std::vector<int>& span = runs[top];
        for (size_t i = 0; i < span.size(); i += 2)
            BitBlt(dst, span[i], y0 + top, span[i + 1] - span[i], r - top, src, span[i] - x,
                   y0 + top - y, SRCCOPY);
        top = r;
    }
    return true;
}

}  // namespace

void ChangeSlide::KeyedCopy(HDC dst, int x, int y, int width, int height,
                            HDC src, COLORREF key) {
    if (width <= 0 || height <= 0) return;
    // Between two bitmaps of one depth (16, 24 or 32 bits per pixel) the
    // copy is done from the source's bits: a pixel equal to the key leaves
    // the destination as it is, any other replaces it. Other pairs go
    // through TransparentBlt.
    HBITMAP sb = (HBITMAP)GetCurrentObject(src, OBJ_BITMAP);
    HBITMAP db = (HBITMAP)GetCurrentObject(dst, OBJ_BITMAP);
    BITMAP s, d;
    if (sb && db && GetObject(sb, sizeof s, &s) && GetObject(db, sizeof d, &d) &&
        s.bmBitsPixel == d.bmBitsPixel && (s.bmBitsPixel == 16 || s.bmBitsPixel == 24 ||
                                           s.bmBitsPixel == 32) &&
        width <= s.bmWidth && height <= s.bmHeight) {
        const int bpp = s.bmBitsPixel / 8;
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + width, (int)d.bmWidth), y1 = std::min(y + height, (int)d.bmHeight);
        if (x0 >= x1 || y0 >= y1) return;
        GdiFlush();
        // A DIB section is read and written in place; a device bitmap
        // through a copy of its bits.
        FigureFillTarget sSection, dSection;
        const bool sDirect = keepWorkPairs && FigureFillTargetOf(src, &sSection) &&
                             sSection.width == s.bmWidth && sSection.height == s.bmHeight;
        auto rowsOf = [](bool direct, const FigureFillTarget& section, const BITMAP& bm,
                         HBITMAP bitmap, std::vector<unsigned char>& copy, ptrdiff_t* stride) {
            if (direct) {
                *stride = section.stride;
                return section.bits;
            }
            *stride = BitmapRowBytes(bm);
            copy.resize((size_t)*stride * bm.bmHeight);
            GetBitmapBits(bitmap, (LONG)copy.size(), copy.data());
            return copy.data();
        };
        ptrdiff_t sStride, dStride;
        const unsigned char* sb0 = rowsOf(sDirect, sSection, s, sb, KeyBuffer(0), &sStride);
        unsigned char k[4] = {0, 0, 0, 0};
        transition_filter_bits::KeyPixel(key, s.bmBitsPixel, k);
        // Between two bitmaps of one pixel format held by memory DCs that
        // draw one to one, block copies of the source's runs move the same
        // colour bytes without a pass over the destination's bits.
        if (keepWorkPairs && transition_pixel::SameBlockFormat(sb, db) && FigureDrawsOneToOne(dst) &&
            FigureDrawsOneToOne(src) &&
            CopyKeyedRuns(dst, x, y, src, sb0, sStride, bpp, k, x0, y0, x1, y1))
            return;
        const bool dDirect = keepWorkPairs && FigureFillTargetOf(dst, &dSection) &&
                             dSection.width == d.bmWidth && dSection.height == d.bmHeight;
        std::vector<unsigned char>& dbits = KeyBuffer(1);
        unsigned char* db0 = rowsOf(dDirect, dSection, d, db, dbits, &dStride);
        const int n = bpp == 2 ? 2 : 3;
        transition_workers::ForRowBands(y1 - y0, [&](int b0, int b1) {
            for (int row = y0 + b0; row < y0 + b1; ++row) {
                const unsigned char* sp = sb0 + (ptrdiff_t)(row - y) * sStride + (ptrdiff_t)(x0 - x) * bpp;
                unsigned char* dp = db0 + (ptrdiff_t)row * dStride + (ptrdiff_t)x0 * bpp;
                for (int col = x0; col < x1; ++col, sp += bpp, dp += bpp) {
                    if (sp[0] == k[0] && sp[1] == k[1] && (n == 2 || sp[2] == k[2])) continue;
                    dp[0] = sp[0];
                    dp[1] = sp[1];
                    if (n == 3) dp[2] = sp[2];
                }
            }
        });
        if (!dDirect) SetBitmapBits(db, (DWORD)dbits.size(), dbits.data());
        return;
    }
    TransparentBlt(dst, x, y, width, height, src, 0, 0, width, height, key);
}

namespace {

// Pixel buffers of the turn kept from one frame to the next (the engine runs
// on the UI thread only).
std::vector<unsigned char>& TurnBuffer(int i) {
    static std::vector<unsigned char> buffers[2];
    return buffers[i];
}

// The columns of a row of the turned surface whose source may lie inside the
// picture: v = a + b * dx must stay within (-1, limit) for the truncated
// source coordinate to fall in 0 .. limit - 1. Narrows [lo, hi] (in dx) with
// a margin; each pixel is still checked on its own.
void NarrowColumns(double a, double b, int limit, double* lo, double* hi) {
    if (std::fabs(b) < 1e-9) {
        if (a <= -1.0 - 1e-3 || a >= limit + 1e-3) *hi = *lo - 1;  // the whole row is outside
        return;
    }
    double t1 = (-1.0 - a) / b, t2 = (limit - a) / b;
    if (t1 > t2) std::swap(t1, t2);
    *lo = std::max(*lo, t1 - 2);
    *hi = std::min(*hi, t2 + 2);
}

}  // namespace

int ChangeSlide::RotateWorkPair1(ChangeSlide& engine, HDC dc, int sw, int sh,
                                 POINT corners[4], int* newWidth, int* newHeight,
                                 POINT* offset, double theta) {
    BITMAP bm;
    if (!engine.pair1.bitmap || !GetObject(engine.pair1.bitmap, sizeof bm, &bm)) return 0;
    if (bm.bmBitsPixel < 16 || bm.bmBitsPixel > 32) return 0;
    const int bpp = bm.bmBitsPixel / 8;
    const int srcStride = BitmapRowBytes(bm);
    if (sw > bm.bmWidth) sw = bm.bmWidth;
    if (sh > bm.bmHeight) sh = bm.bmHeight;
    std::vector<unsigned char>& source = TurnBuffer(0);
    source.resize((size_t)srcStride * bm.bmHeight);
    GdiFlush();
    GetBitmapBits(engine.pair1.bitmap, (LONG)source.size(), source.data());

    const transition_filter_bits::Turned turn = transition_filter_bits::TurnCorners(corners, theta);
    const double c = turn.c, s = turn.s;
    offset->x = turn.ox;
    offset->y = turn.oy;
    *newWidth = turn.width;
    *newHeight = turn.height;

    if (!MakeWorkPair(engine.pair1, dc, *newWidth, *newHeight)) return 0;
    BITMAP nb;
    GetObject(engine.pair1.bitmap, sizeof nb, &nb);
    if (nb.bmBitsPixel != bm.bmBitsPixel) return 0;
    const int outStride = BitmapRowBytes(nb);
    std::vector<unsigned char>& out = TurnBuffer(1);
    out.resize((size_t)outStride * nb.bmHeight);
    // The surface starts all in the key colour: the key's bytes are read from
    // one filled pixel and laid over every row.
    FillSolid(engine.pair1.dc, 0, 0, 1, 1, TransitionKeyColour);
    GdiFlush();
    GetBitmapBits(engine.pair1.bitmap, (LONG)bpp, out.data());
    const int ow = nb.bmWidth, oh = nb.bmHeight, ox = offset->x, oy = offset->y;
    const unsigned char* src = source.data();
    unsigned char* dst = out.data();
    unsigned char key[4];
    std::memcpy(key, dst, bpp);
    transition_workers::ForRowBands(oh, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            unsigned char* row = dst + (size_t)y * outStride;
            for (int x = 0; x < ow; ++x) std::memcpy(row + (size_t)x * bpp, key, bpp);
            const double dy = y - oy;
            double lo = -ox, hi = ow - 1 - ox;
            NarrowColumns(0.5 - dy * s, c, sw, &lo, &hi);
            NarrowColumns(0.5 + dy * c, s, sh, &lo, &hi);
            if (hi < lo) continue;
            const int x0 = std::max(0, (int)std::floor(lo) + ox);
            const int x1 = std::min(ow - 1, (int)std::ceil(hi) + ox);
            for (int x = x0; x <= x1; ++x) {
                const double dx = x - ox;
                const int X = (int)(0.5 + dx * c - dy * s);
                const int Y = (int)(0.5 + dy * c + dx * s);
                if (X >= 0 && X < sw && Y >= 0 && Y < sh)
                    std::memcpy(row + (size_t)x * bpp, src + (size_t)Y * srcStride + (size_t)X * bpp, bpp);
            }
        }
    });
    SetBitmapBits(engine.pair1.bitmap, (DWORD)out.size(), out.data());
    SelectObject(engine.pair1.dc, engine.pair1.bitmap);
    return 1;
}

int ChangeSlide::CreateTileSurfaces(WorkSurfacePair* tiles, HDC dc, int count,
                                    int tileWidth, int tileHeight) {
    for (int i = 0; i < count; ++i)
        if (!tiles[i].Make(dc, tileWidth, tileHeight)) return 0;
    return 1;
}

int ChangeSlide::QuadrantOf(int width, int height, int x, int y) {
    if (x < width / 2 && y < height / 2) return 0;
    if (width / 2 < x && y < height / 2) return 1;
    if (width / 2 < x && height / 2 < y) return 2;
    return 3;
}

void ChangeSlide::ArcToRect(const RECT& rect, HDC dc, POINT start, POINT end) {
    ArcTo(dc, rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
}
