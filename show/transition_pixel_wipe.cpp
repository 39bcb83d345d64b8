// Hard wipes (each pixel wholly old or new) and wipes with a blended border
// 10 pixels wide on each side of the boundary.
#include <algorithm>
#include <climits>
#include <vector>
#include <cmath>
#include <cstdlib>
#include "show/transition_soft_band.h"
#include "core/mathsub.h"

using namespace transition_pixel;

namespace {

// Runs the mix function over every pixel.
template <class F>
void Apply(TransitionPixels& px, F mixAt) {
    ForPixelBands(px, [&](auto bpp, uint8_t* outBits, const uint8_t* oldBits, const uint8_t* newBits,
                          int y0, int y1) {
        constexpr int B = decltype(bpp)::value;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < px.width; ++x) {
                const size_t o = px.Offset(x, y);
                const Mix m = mixAt(x, y);
                if (m.kind == Mix::kOld)
                    Px<B>::Copy(&outBits[o], &oldBits[o]);
                else if (m.kind == Mix::kNew)
                    Px<B>::Copy(&outBits[o], &newBits[o]);
                else
                    Px<B>::SoftBlend(&outBits[o], &oldBits[o], &newBits[o], m.wOld, m.wNew);
            }
    });
}

// The boundary of the straight wipes: the row or column where the pictures
// meet, and whether the new picture lies before it (top and left edges).
int WipeBoundary(int edge, int k, int W, int H, bool* newBefore) {
    const bool vertical = edge < 2;
    const int extent = vertical ? H : W;
    const bool fromStart = edge == 0 || edge == 2;
    *newBefore = fromStart;
    const int kk = fromStart ? 30 - k : k;
    return (int)((long long)kk * extent / 30);
}

}  // namespace

// The hard wipes first try block copies: each frame is the picture of one
// side copied whole and the other side's part copied over it, in rectangles
// (rows of equal runs merged), with no pass over the pixel buffers.
namespace {

// Copies the runs [a, b) of the rows y0 .. y1 - 1 from one picture, merging
// consecutive rows whose run is the same into one rectangle.
class RowRuns {
public:
    RowRuns(const BlockCopies& blocks, bool fromNew) : blocks_(blocks), fromNew_(fromNew) {}
    ~RowRuns() { Flush(); }
    void Add(int y, int a, int b) {
        if (a >= b) {
            Flush();
            return;
        }
        if (open_ && a == a_ && b == b_ && y == y1_) {
            ++y1_;
            return;
        }
        Flush();
        open_ = true;
        a_ = a;
        b_ = b;
        y0_ = y;
        y1_ = y + 1;
    }

private:
    void Flush() {
        if (open_) blocks_.Copy(fromNew_, a_, y0_, b_, y1_);
        open_ = false;
    }
    const BlockCopies& blocks_;
    bool fromNew_;
    bool open_ = false;
    int a_ = 0, b_ = 0, y0_ = 0, y1_ = 0;
};

// The columns x of row y with Distance((cx, cy), (x, y)) <= r: [*a, *b), or
// an empty run. The distance grows with |x - cx|, so the run is found from
// an estimate checked against the distance itself.
void DiscRun(int cx, int cy, int r, int y, int* a, int* b) {
    *a = *b = 0;
    if (r < 0 || CMathSub::Distance(cx, cy, cx, y) > r) return;
    const long long dy = (long long)(y - cy);
    const long long room = (long long)(r + 1) * (r + 1) - dy * dy;
    int e = room > 0 ? (int)std::sqrt((double)room) : 0;
    while (e > 0 && CMathSub::Distance(cx, cy, cx + e, y) > r) --e;
    while (CMathSub::Distance(cx, cy, cx + e + 1, y) <= r) ++e;
    *a = cx - e;
    *b = cx + e + 1;
}

}  // namespace

int ChangeSlide::Wipe(const TransitionStep& step) {
    bool newBefore;
    const bool vertical = step.variant < 2;
    BlockCopies blocks;
    if (blocks.Open(step)) {
        const int W = blocks.width, H = blocks.height;
        const int b = WipeBoundary(step.variant, step.k, W, H, &newBefore);
        if (vertical) {
            blocks.Copy(newBefore, 0, 0, W, b);
            blocks.Copy(!newBefore, 0, b, W, H);
        } else {
            blocks.Copy(newBefore, 0, 0, b, H);
            blocks.Copy(!newBefore, b, 0, W, H);
        }
        return 1;
    }
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int b = WipeBoundary(step.variant, step.k, px.width, px.height, &newBefore);
    Apply(px, [&](int x, int y) {
        const int t = vertical ? y : x;
        return (t < b) == newBefore ? New() : Old();
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::CircleWipe(const TransitionStep& step) {
    const int k = step.k;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    const bool outward = step.variant == 0;
    BlockCopies blocks;
    if (blocks.Open(step)) {
        const int H = blocks.height;
        const int R = outward ? (int)((30 - k) * H / 30) : (int)(H * k / 30);
        // Outward: the new picture within R; inward: the old one within R - 1.
        const int inner = outward ? R : R - 1;
        blocks.Copy(!outward, 0, 0, blocks.width, H);
        RowRuns runs(blocks, outward);
        for (int y = 0; y < H; ++y) {
            int a, b;
            DiscRun(cx, cy, inner, y, &a, &b);
            runs.Add(y, std::max(a, 0), std::min(b, blocks.width));
        }
        return 1;
    }
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int H = px.height;
    const int R = outward ? (int)((30 - k) * H / 30) : (int)(H * k / 30);
    Apply(px, [&](int x, int y) {
        const int d = CMathSub::Distance(cx, cy, x, y);
        if (outward) return d <= R ? New() : Old();
        return d < R ? Old() : New();
    });
    px.Store(step);
    return 1;
}

int ChangeSlide::SquareWipe(const TransitionStep& step) {
    const bool outward = step.variant == 0;
    const int kk = outward ? 30 - step.k : step.k;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    BlockCopies blocks;
    if (blocks.Open(step)) {
        const int hw = (int)((blocks.width / 2) * kk / 30);
        const int hh = (int)((blocks.height / 2) * kk / 30);
        // Inside: |cx - x| < hw and |cy - y| < hh.
        blocks.Copy(!outward, 0, 0, blocks.width, blocks.height);
        if (hw > 0 && hh > 0) blocks.Copy(outward, cx - hw + 1, cy - hh + 1, cx + hw, cy + hh);
        return 1;
    }
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    const int hw = (int)((px.width / 2) * kk / 30);
    const int hh = (int)((px.height / 2) * kk / 30);
    Apply(px, [&](int x, int y) {
        const bool inside = std::abs(cx - x) < hw && std::abs(cy - y) < hh;
        return inside == outward ? New() : Old();
    });
    px.Store(step);
    return 1;
}

// The soft wipes take block copies for the parts wholly old or new and mix
// only rectangles around the border; without block copies, the pixel
// buffers.
namespace {

// Draws a soft wipe frame: with block copies, `copies` then the rectangles
// `rects` mixed by mixAt; else mixAt over the pixel buffers. `geometry`
// gets the width and height first.
template <class Geometry, class Copies, class Rects, class MixAt>
int SoftFrame(const TransitionStep& step, Geometry geometry, Copies copies, Rects rects, MixAt mixAt) {
    BlockCopies blocks;
    if (blocks.Open(step)) {
        geometry(blocks.width, blocks.height);
        copies(blocks);
        BandRects band(blocks);
        if (band.Work(rects(), mixAt)) return 1;
    }
    TransitionPixels px;
    if (!px.Load(step)) return 0;
    geometry(px.width, px.height);
    Apply(px, mixAt);
    px.Store(step);
    return 1;
}

RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

}  // namespace

int ChangeSlide::SoftWipe(const TransitionStep& step) {
    bool newBefore = false;
    int W = 0, H = 0, b = 0;
    const bool vertical = step.variant < 2;
    auto geometry = [&](int w, int h) {
        W = w;
        H = h;
        b = WipeBoundary(step.variant, step.k, W, H, &newBefore);
    };
    // Top and left: the new picture before the boundary; bottom and right:
    // the old one.
    auto copies = [&](const BlockCopies& blocks) {
        if (vertical) {
            blocks.Copy(newBefore, 0, 0, W, b - 10);
            blocks.Copy(!newBefore, 0, b + 11, W, H);
        } else {
            blocks.Copy(newBefore, 0, 0, b - 10, H);
            blocks.Copy(!newBefore, b + 11, 0, W, H);
        }
    };
    auto rects = [&] {
        return std::vector<RECT>{vertical ? Rect(0, b - 10, W, b + 11) : Rect(b - 10, 0, b + 11, H)};
    };
    return SoftFrame(step, geometry, copies, rects, [&](int x, int y) {
        const int t = vertical ? y : x;
        const bool beforeIsOld = !newBefore;
        if (b - t > 10) return beforeIsOld ? Old() : New();
        if (t < b) return Band(beforeIsOld, b - t);
        if (t <= b + 10) return Band(!beforeIsOld, t - b);
        return beforeIsOld ? New() : Old();
    });
}

int ChangeSlide::SoftCircleWipe(const TransitionStep& step) {
    const int k = step.k;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    const bool outward = step.variant == 0;
    int W = 0, H = 0, R = 0;
    auto geometry = [&](int w, int h) {
        W = w;
        H = h;
        R = outward ? (int)((30 - k) * H / 30) : (int)(H * k / 30);
    };
    // More than 10 inside the radius: new outward, old inward; more than 10
    // outside it: the other picture.
    auto copies = [&](const BlockCopies& blocks) {
        blocks.Copy(!outward, 0, 0, W, H);
        RowRuns runs(blocks, outward);
        for (int y = 0; y < H; ++y) {
            int a, e;
            DiscRun(cx, cy, R - 11, y, &a, &e);
            runs.Add(y, std::max(a, 0), std::min(e, W));
        }
    };
    // The ring R - 10 <= d <= R + 10 in strips of rows, each strip in a
    // rectangle left and one right of the inner disc, or one across.
    auto rects = [&] {
        std::vector<RECT> out;
        const int strip = 48;
        for (int y0 = 0; y0 < H; y0 += strip) {
            const int y1 = std::min(y0 + strip, H);
            int la = INT_MAX, lb = INT_MIN, ra = INT_MAX, rb = INT_MIN;
            for (int y = y0; y < y1; ++y) {
                int oa, ob, ia, ib;
                DiscRun(cx, cy, R + 10, y, &oa, &ob);
                if (oa >= ob) continue;
                DiscRun(cx, cy, R - 11, y, &ia, &ib);
                const bool hole = ia < ib;
                la = std::min(la, oa);
                lb = std::max(lb, hole ? ia : ob);
                ra = std::min(ra, hole ? ib : oa);
                rb = std::max(rb, ob);
            }
            if (la >= lb && ra >= rb) continue;
            if (ra <= lb) {
                out.push_back(Rect(la, y0, rb, y1));
            } else {
                out.push_back(Rect(la, y0, lb, y1));
                out.push_back(Rect(ra, y0, rb, y1));
            }
        }
        return out;
    };
    return SoftFrame(step, geometry, copies, rects, [&](int x, int y) {
        const int d = CMathSub::Distance(cx, cy, x, y);
        if (outward) {
            if (d - R > 10) return Old();
            if (R - d > 10) return New();
            if (d - R >= 1) return Band(true, d - R);
            return Band(false, R - d);
        }
        if (R - d > 10) return Old();
        if (d - R > 10) return New();
        if (R - d >= 1) return Band(true, R - d);
        return Band(false, d - R);
    });
}

int ChangeSlide::SoftSquareWipe(const TransitionStep& step) {
    const bool outward = step.variant == 0;
    const int kk = outward ? 30 - step.k : step.k;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    RECT outer{}, middle{}, inner{};
    int W = 0, H = 0;
    auto geometry = [&](int w, int h) {
        W = w;
        H = h;
        const int hw = (int)((W / 2) * kk / 30);
        const int hh = (int)(kk * (H / 2) / 30);
        auto rectOf = [&](int ax, int ay) {
            RECT r = {cx, cy, cx, cy};
            InflateRect(&r, ax, ay);
            return r;
        };
        outer = rectOf(hw + 10, hh + 10);
        middle = rectOf(hw, hh);
        inner = rectOf(hw - 10, hh - 10);
    };
    auto in = [](const RECT& r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    // Outward: the new picture inside; inward: the old one inside.
    const bool insideIsNew = outward;
    auto copies = [&](const BlockCopies& blocks) {
        blocks.Copy(!insideIsNew, 0, 0, W, H);
        blocks.Copy(insideIsNew, inner.left, inner.top, inner.right, inner.bottom);
    };
    // The frame between the outer and the inner rectangle.
    auto rects = [&] {
        if (inner.left >= inner.right || inner.top >= inner.bottom) return std::vector<RECT>{outer};
        return std::vector<RECT>{Rect(outer.left, outer.top, outer.right, inner.top),
                                 Rect(outer.left, inner.bottom, outer.right, outer.bottom),
                                 Rect(outer.left, inner.top, inner.left, inner.bottom),
                                 Rect(inner.right, inner.top, outer.right, inner.bottom)};
    };
    return SoftFrame(step, geometry, copies, rects, [&](int x, int y) {
        if (in(inner, x, y)) return insideIsNew ? New() : Old();
        if (!in(outer, x, y)) return insideIsNew ? Old() : New();
        int d = std::abs((int)middle.left - x);
        d = std::min(d, std::abs((int)middle.top - y));
        d = std::min(d, std::abs((int)middle.right - x));
        d = std::min(d, std::abs((int)middle.bottom - y));
        if (in(middle, x, y)) return Band(!insideIsNew, d);
        return Band(insideIsNew, d);
    });
}
