// Gates opening and closing along a shaped seam (wave, chevron, notches).
#include "show/transition.h"
#include "show/transition_seam.h"
#include <algorithm>
#include <new>
#include <vector>
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "show/transition_frame_bits.h"
#include "show/transition_workers.h"

namespace {

// The seam figure of ChangeSlide::CutSeam drawn on dc in one colour, fill and
// outline.
void DrawSeam(int part, int width, HDC dc, int height, bool vertical, int shape, int cx, int cy,
              COLORREF colour) {
    // Built for a horizontal seam along y = cy across the width; a vertical
    // seam swaps x and y throughout.
    const int along = vertical ? height : width;     // the seam's length
    const int across = vertical ? width : height;
    const int c = vertical ? cx : cy;
    const int s = along / 8;
    const int farSide = part == 0 ? across : 0;      // part 0 keys out below / right
    POINT p[34];
    int n = 0;
    auto put = [&](int a, int b) { p[n++] = {a, b}; };
    put(0, farSide);
    put(0, farSide);
    put(0, c);
    put(0, c);
    for (int i = 0; i < 8; ++i) {
        const int hump = i % 2 == 0 ? c - s : c + s;
        put(i * s, hump);
        put((i + 1) * s, hump);
        put(i == 7 ? along : (i + 1) * s, c);
    }
    put(along, c);
    put(along, farSide);
    put(along, farSide);
    put(along, farSide);
    put(0, farSide);
    put(0, farSide);
    if (shape == 1) {
        // Chevron: both top points of each hump at their midpoint.
        for (int i = 0; i < 8; ++i) {
            POINT& a = p[4 + i * 3];
            POINT& b = p[5 + i * 3];
            POINT m;
            CMathSub::MidPoint(m, a, b);
            a = m;
            b = m;
        }
    }
    if (vertical)
        for (POINT& q : p) std::swap(q.x, q.y);
    DrawFigureAtZoom(1.0f, dc, shape == 0 ? -34 : 34, p, (int)colour, (int)colour, 0, 0, 0, 1);
}

}  // namespace

void ChangeSlide::CutSeam(int part, int width, HDC dc, int height, bool vertical, int shape,
                          int cx, int cy) {
    DrawSeam(part, width, dc, height, vertical, shape, cx, cy, TransitionKeyColour);
}

namespace {

// What the halves on pairs 1 and 2 were cut from, so that the next frame of
// the same transition finds them ready. Pairs remade by any other drawing
// have other handles.
struct CutHalves {
    transition_frame_bits::KeptFor made;
    HBITMAP half1 = nullptr, half2 = nullptr, picture = nullptr;
};
CutHalves g_cut;

// Fills pairs 1 and 2 with the picture (black when absent) and keys out the
// far side of the seam on each.
int PrepareHalves(const TransitionStep& s, const TransitionPicture& picture) {
    ChangeSlide& e = *s.engine;
    const int W = s.width, H = s.height;
    const HBITMAP source = picture.Present() ? picture.bitmap : nullptr;
    CutHalves& cut = g_cut;
    const bool keep = transition_seam::keepHalves;
    if (keep && e.pair1.bitmap && e.pair2.bitmap && cut.half1 == e.pair1.bitmap &&
        cut.half2 == e.pair2.bitmap && cut.picture == source && cut.made.Holds(s))
        return 1;
    if (keep) cut = CutHalves();
    if (!ChangeSlide::MakeWorkPair(e.pair1, s.destination.dc, W, H)) return 0;
    if (!ChangeSlide::MakeWorkPair(e.pair2, s.destination.dc, W, H)) return 0;
    ChangeSlide::CopyOrBlack(e.pair1.dc, picture, W, H);
    ChangeSlide::CopyOrBlack(e.pair2.dc, picture, W, H);
    const bool vertical = s.variant % 2 != 0;
    const int shape = s.variant / 2;
    ChangeSlide::CutSeam(0, W, e.pair1.dc, H, vertical, shape, s.thisCentre.x, s.thisCentre.y);
    ChangeSlide::CutSeam(1, W, e.pair2.dc, H, vertical, shape, s.thisCentre.x, s.thisCentre.y);
    if (!keep) return 1;
    cut.half1 = e.pair1.bitmap;
    cut.half2 = e.pair2.bitmap;
    cut.picture = source;
    cut.made.Set(s);
    return 1;
}

// The pixels of one half that its seam leaves, row by row: runs of columns
// [from, to) in `runs`, those of row y from first[y] to first[y + 1].
struct HalfRuns {
    std::vector<int> first;
    std::vector<int> runs;
};

// The runs of both halves and what they were cut for; kept while the counter
// falls in one transition, as the halves on the pairs are.
struct SeamRuns {
    transition_frame_bits::KeptFor made;
    HalfRuns half[2];
};
SeamRuns g_runs;

// The first column from x on (W when none) whose bit of the monochrome row
// is set (or clear); whole bytes of the other kind are skipped at once.
int NextWith(const uint8_t* row, int x, int W, bool set) {
    const uint8_t other = set ? 0x00 : 0xFF;
    while (x < W) {
        if ((x & 7) == 0 && row[x >> 3] == other) {
            x += 8;
            continue;
        }
        if (((row[x >> 3] & (0x80 >> (x & 7))) != 0) == set) return x;
        ++x;
    }
    return W;
}

// Cuts part `part` on a monochrome surface (the picture white, the cut in
// black, drawn as the cut in the key colour is) and reads the runs left.
bool ReadRuns(HDC dc, HBITMAP mask, int part, const TransitionStep& s, std::vector<uint8_t>& bits,
              HalfRuns& out) {
    const int W = s.width, H = s.height;
    PatBlt(dc, 0, 0, W, H, WHITENESS);
    DrawSeam(part, W, dc, H, s.variant % 2, s.variant / 2, s.thisCentre.x, s.thisCentre.y,
             RGB(0, 0, 0));
    GdiFlush();
    const int stride = ((W + 15) / 16) * 2;
    if (GetBitmapBits(mask, (LONG)bits.size(), bits.data()) != (LONG)bits.size()) return false;
    out.first.assign(H + 1, 0);
    out.runs.clear();
    for (int y = 0; y < H; ++y) {
        const uint8_t* row = bits.data() + (size_t)y * stride;
        out.first[y] = (int)out.runs.size();
        int x = NextWith(row, 0, W, true);
        while (x < W) {
            const int to = NextWith(row, x, W, false);
            out.runs.push_back(x);
            out.runs.push_back(to);
            x = NextWith(row, to, W, true);
        }
    }
    out.first[H] = (int)out.runs.size();
    return true;
}

// The runs of the step's halves, cut on the first frame of the transition.
const SeamRuns* RunsFor(const TransitionStep& s) {
    SeamRuns& r = g_runs;
    if (r.made.Holds(s)) return &r;
    r.made.valid = false;
    const int W = s.width, H = s.height;
    bool ok = false;
    FwBitmap mask(CreateBitmap(W, H, 1, 1, nullptr));
    if (mask) {
        FwMemoryDC dc(s.destination.dc);
        FwSelect maskSelected(dc, mask);
        try {
            std::vector<uint8_t> bits((size_t)((W + 15) / 16) * 2 * H);
            ok = dc && ReadRuns(dc, mask, 0, s, bits, r.half[0]) && ReadRuns(dc, mask, 1, s, bits, r.half[1]);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (!ok) return nullptr;
    r.made.Set(s);
    return &r;
}

// The halves of `moving` (black when absent) drawn at at[0] and at[1] over
// `base`, on the bits: the pixels of the keyed copies of the cut pairs. False
// (nothing drawn) when the pictures do not allow it.
bool GateOnBits(const TransitionStep& s, const TransitionPicture& base,
                const TransitionPicture& moving, const POINT at[2]) {
    if (!transition_seam::keepHalves || !transition_seam::halvesOnBits) return false;
    transition_frame_bits::Bits frame;
    if (!transition_frame_bits::Open(s, &frame)) return false;
    const uint8_t* picture = transition_frame_bits::Kept(s, moving, frame, 0);
    const uint8_t* under = transition_frame_bits::Kept(s, base, frame, 1);
    if (!picture || !under) return false;
    const SeamRuns* runs = RunsFor(s);
    if (!runs) return false;
    uint8_t key[4] = {0, 0, 0, 0};
    transition_filter_bits::KeyPixel(TransitionKeyColour, frame.bytesPerPixel * 8, key);
    const int W = frame.width, H = frame.height, bpp = frame.bytesPerPixel, stride = frame.stride;
    const int n = bpp == 2 ? 2 : 3;
    uint8_t* out = frame.data;
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        // In locals: a byte stored through the frame could otherwise be
        // taken to change the key, read again on every pixel.
        const uint8_t k0 = key[0], k1 = key[1], k2 = key[2];
        transition_frame_bits::CopyRows(frame, under, y0, y1);
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = out + (size_t)y * stride;
            for (int h = 0; h < 2; ++h) {
                const int ax = (int)at[h].x, sy = y - (int)at[h].y;
                if (sy < 0 || sy >= H) continue;
                const HalfRuns& half = runs->half[h];
                const uint8_t* src = picture + (size_t)sy * stride;
                for (int i = half.first[sy]; i < half.first[sy + 1]; i += 2) {
                    const int from = std::max(half.runs[i] + ax, 0);
                    const int to = std::min(half.runs[i + 1] + ax, W);
                    const uint8_t* p = src + (ptrdiff_t)(from - ax) * bpp;
                    uint8_t* d = row + (size_t)from * bpp;
                    for (int x = from; x < to; ++x, p += bpp, d += bpp) {
                        if (p[0] == k0 && p[1] == k1 && (n == 2 || p[2] == k2)) continue;
                        d[0] = p[0];
                        d[1] = p[1];
                        if (n == 3) d[2] = p[2];
                    }
                }
            }
        }
    });
    transition_frame_bits::Store(s, frame);
    return true;
}

}  // namespace

bool transition_seam::keepHalves = true;
bool transition_seam::halvesOnBits = true;

int ChangeSlide::ShapedGateOpen(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (s.variant % 2) {
        x1 = (cx / 30) * (k - 30);
        x2 = t * ((W - cx) / 30);
    } else {
        y1 = (cy / 30) * (k - 30);
        y2 = t * ((H - cy) / 30);
    }
    const POINT at[2] = {{x1, y1}, {x2, y2}};
    if (GateOnBits(s, s.newPicture, s.oldPicture, at)) return 1;
    BitBlt(d, 0, 0, W, H, s.newPicture.dc, 0, 0, SRCCOPY);
    if (!PrepareHalves(s, s.oldPicture)) return 0;
    KeyedCopy(d, x1, y1, W, H, s.engine->pair1.dc, TransitionKeyColour);
    KeyedCopy(d, x2, y2, W, H, s.engine->pair2.dc, TransitionKeyColour);
    return 1;
}

int ChangeSlide::ShapedGateClose(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (s.variant % 2) {
        x1 = -(k * (cx / 30));
        x2 = k * ((W - cx) / 30);
    } else {
        y1 = -(k * (cy / 30));
        y2 = k * ((H - cy) / 30);
    }
    const POINT at[2] = {{x1, y1}, {x2, y2}};
    if (GateOnBits(s, s.oldPicture, s.newPicture, at)) return 1;
    CopyOrBlack(d, s.oldPicture, W, H);
    if (!PrepareHalves(s, s.newPicture)) return 0;
    KeyedCopy(d, x1, y1, W, H, s.engine->pair1.dc, TransitionKeyColour);
    KeyedCopy(d, x2, y2, W, H, s.engine->pair2.dc, TransitionKeyColour);
    return 1;
}
