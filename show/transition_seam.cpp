// Gates opening and closing along a shaped seam (wave, chevron, notches).
#include "show/transition.h"
#include "show/transition_seam.h"
#include "core/mathsub.h"
#include "render/figure.h"

void ChangeSlide::CutSeam(int part, int width, HDC dc, int height, int vertical, int shape,
                          int cx, int cy) {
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
    DrawFigureAtZoom(1.0f, dc, shape == 0 ? -34 : 34, p, (int)TransitionKeyColour,
                     (int)TransitionKeyColour, 0, 0, 0, 1);
}

namespace {

// What the halves on pairs 1 and 2 were cut from, so that the next frame of
// the same transition finds them ready. The counter only falls within one
// transition; pairs remade by any other drawing have other handles.
struct CutHalves {
    const ChangeSlide* engine = nullptr;
    HBITMAP half1 = nullptr, half2 = nullptr, picture = nullptr;
    int width = 0, height = 0, pattern = 0, cx = 0, cy = 0, k = 0;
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
    if (keep && cut.engine == &e && e.pair1.bitmap && e.pair2.bitmap &&
        cut.half1 == e.pair1.bitmap && cut.half2 == e.pair2.bitmap && cut.picture == source &&
        cut.width == W && cut.height == H && cut.pattern == s.pattern &&
        cut.cx == s.thisCentre.x && cut.cy == s.thisCentre.y && s.k < cut.k) {
        cut.k = s.k;
        return 1;
    }
    if (keep) cut = CutHalves();
    if (!ChangeSlide::MakeWorkPair(e.pair1, s.destination.dc, W, H)) return 0;
    if (!ChangeSlide::MakeWorkPair(e.pair2, s.destination.dc, W, H)) return 0;
    ChangeSlide::CopyOrBlack(e.pair1.dc, picture, W, H);
    ChangeSlide::CopyOrBlack(e.pair2.dc, picture, W, H);
    const int vertical = s.variant % 2;
    const int shape = s.variant / 2;
    ChangeSlide::CutSeam(0, W, e.pair1.dc, H, vertical, shape, s.thisCentre.x, s.thisCentre.y);
    ChangeSlide::CutSeam(1, W, e.pair2.dc, H, vertical, shape, s.thisCentre.x, s.thisCentre.y);
    if (!keep) return 1;
    cut.engine = &e;
    cut.half1 = e.pair1.bitmap;
    cut.half2 = e.pair2.bitmap;
    cut.picture = source;
    cut.width = W;
    cut.height = H;
    cut.pattern = s.pattern;
    cut.cx = s.thisCentre.x;
    cut.cy = s.thisCentre.y;
    cut.k = s.k;
    return 1;
}

}  // namespace

bool transition_seam::keepHalves = true;

int ChangeSlide::ShapedGateOpen(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    BitBlt(d, 0, 0, W, H, s.newPicture.dc, 0, 0, SRCCOPY);
    if (!PrepareHalves(s, s.oldPicture)) return 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (s.variant % 2) {
        x1 = (cx / 30) * (k - 30);
        x2 = t * ((W - cx) / 30);
    } else {
        y1 = (cy / 30) * (k - 30);
        y2 = t * ((H - cy) / 30);
    }
    KeyedCopy(d, x1, y1, W, H, s.engine->pair1.dc, TransitionKeyColour);
    KeyedCopy(d, x2, y2, W, H, s.engine->pair2.dc, TransitionKeyColour);
    return 1;
}

int ChangeSlide::ShapedGateClose(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    CopyOrBlack(d, s.oldPicture, W, H);
    if (!PrepareHalves(s, s.newPicture)) return 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (s.variant % 2) {
        x1 = -(k * (cx / 30));
        x2 = k * ((W - cx) / 30);
    } else {
        y1 = -(k * (cy / 30));
        y2 = k * ((H - cy) / 30);
    }
    KeyedCopy(d, x1, y1, W, H, s.engine->pair1.dc, TransitionKeyColour);
    KeyedCopy(d, x2, y2, W, H, s.engine->pair2.dc, TransitionKeyColour);
    return 1;
}
