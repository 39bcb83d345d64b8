// The railway kinds (20 ties, 21 band, 22 beads) and the widening curve
// (23), all along the three Bezier segments of a kind-15 route.
//
// Their strokes take the record's line width like every other figure: the
// figure painter applies the zoom, once.
#include <algorithm>
#include <cmath>
#include <vector>
#include "render/arc_support.h"
#include "render/figure.h"
#include "render/surface_clip.h"

using arc::BezierAt;
using arc::BezierStation;
using arc::Pt;
using arc::Radians;
using arc::Turned;

namespace {

struct Sample {
    POINT x;
    BezierStation station;
    int flag;   // alternation flag at this sample
};

// The samples of the route: p11 per segment from each segment's start (S,
// J1 and J2 among them; E is not one). A count below 1 gives none; a count
// from a file is held to kArcMaxSamples.
std::vector<Sample> Samples(const POINT* route, int perSegment)
{
    std::vector<Sample> out;
    if (perSegment < 1)
        return out;
    if (perSegment > kArcMaxSamples)
        perSegment = kArcMaxSamples;
    out.reserve(3 * perSegment);
    const float step = 1.0f / static_cast<float>(perSegment);
    int flag = 1;
    for (int seg = 0; seg < 3; ++seg) {
        for (int j = 0; j < perSegment; ++j) {
            const float t = static_cast<float>(j) * step;
            const float percent = t * 100.0f;
            flag = !flag;
            Sample s;
            s.station = BezierAt(route + 3 * seg, percent);
            s.x = s.station.x;
            s.flag = flag;
            out.push_back(s);
        }
    }
    return out;
}

// The point r beyond x on the ray from `from` through x (from itself when
// the two coincide).
POINT Beyond(const POINT& from, const POINT& x, int r)
{
    if (from.x == x.x && from.y == x.y)
        return from;
    return arc::Towards(CMathSub::Distance(from, x) + r, from, x);
}

void CrossPoints(const POINT& x, const POINT& q, POINT& left, POINT& right)
{
    left = Turned(x, q, CMathSub::kThreeQuarterTurn);
    right = Turned(x, q, CMathSub::kQuarterTurn);
}

void RouteCurve(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT* route)
{
    DrawFigureAtZoom(at.zoom, dc, -10, route, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
               r.lineWidth);
}

// A bead whose outline lies out of sight is drawn as its fill alone: the
// fill every pass but a stripe's gives it.
void Bead(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT& x, const POINT& p1, const POINT& p2,
          int radius, int reverse, bool fillOnly = false)
{
    const POINT pts[3] = {x, p1, p2};
    if (fillOnly) {
        const bool stripes = r.lineColour != kNoColour && r.lineStyle >= kLineStripeFirst &&
                             r.lineStyle <= kLineStripeLast;
        if (!stripes && r.fill.fillColour != kNoColour)
            DrawFigureAtZoom(at.zoom, dc, kFigureArc, pts, r.fill.fillColour, kNoColour, 0, r.lineCap, r.lineJoin,
                       r.lineWidth, radius, reverse);
        return;
    }
    DrawFigureAtZoom(at.zoom, dc, kFigureArc, pts, r.fill.fillColour, r.lineColour, r.lineStyle, r.lineCap,
               r.lineJoin, r.lineWidth, radius, reverse);
}

void Ties(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT* route, const std::vector<Sample>& samples,
          int radius)
{
    RouteCurve(at, dc, r, route);
    const int variant = arc::Param(r, 12);
    for (const Sample& s : samples) {
        POINT left, right;
        CrossPoints(s.x, Beyond(arc::BackPoint(s.station), s.x, radius), left, right);
        if (variant == 1 || (variant == 3 && s.flag == 1))
            arc::Segment(at, dc, r, left, s.x);
        else if (variant == 2 || variant == 3)
            arc::Segment(at, dc, r, s.x, right);
        else
            arc::Segment(at, dc, r, left, right);
    }
}

void Band(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT* route, const std::vector<Sample>& samples,
          int radius)
{
    // Without samples there is no first piece to start from: no band.
    if (samples.empty())
        return;
    const POINT S = route[0];
    const POINT E = route[9];
    POINT prevLeft = S, prevRight = S;
    bool lineColour = true;
    auto piece = [&](const POINT& left, const POINT& right) {
        const POINT quad[4] = {prevRight, prevLeft, left, right};
        DrawFigureAtZoom(at.zoom, dc, kFigureQuad, quad, lineColour ? r.lineColour : r.fill.fillColour,
                   r.lineColour, r.lineStyle, r.lineCap, r.lineJoin, r.lineWidth);
        lineColour = !lineColour;
        prevLeft = left;
        prevRight = right;
    };
    for (size_t i = 1; i < samples.size(); ++i) {
        const POINT x = samples[i].x;
        const POINT v = samples[i - 1].x;
        if (i == 1) {
            const POINT q = Beyond(x, S, radius);
            prevRight = Turned(S, q, CMathSub::kThreeQuarterTurn);
            prevLeft = Turned(S, q, CMathSub::kQuarterTurn);
        }
        POINT left, right;
        CrossPoints(x, Beyond(v, x, radius), left, right);
        piece(left, right);
    }
    POINT left, right;
    CrossPoints(E, Beyond(samples.back().x, E, radius), left, right);
    piece(left, right);
}

// What of the surface a bead can show itself on: the dc's clip box, or
// nothing to go by (a metafile records for any size; an empty clip shows
// nothing anyway).
bool VisibleBox(HDC dc, RECT& box)
{
    const int kind = SurfaceClipBox(dc, &box);
    return kind == SIMPLEREGION || kind == COMPLEXREGION;
}

// The nearest and the farthest distance from x to the visible box.
void BoxDistances(const RECT& box, const POINT& x, double& nearest, double& farthest)
{
    const double left = static_cast<double>(box.left) - x.x, right = static_cast<double>(box.right) - x.x;
    const double top = static_cast<double>(box.top) - x.y, bottom = static_cast<double>(box.bottom) - x.y;
    const double nx = left > 0 ? left : (right < 0 ? -right : 0.0);
    const double ny = top > 0 ? top : (bottom < 0 ? -bottom : 0.0);
    const double fx = std::max(std::fabs(left), std::fabs(right));
    const double fy = std::max(std::fabs(top), std::fabs(bottom));
    nearest = std::sqrt(nx * nx + ny * ny);
    farthest = std::sqrt(fx * fx + fy * fy);
}

// How much of a bead the surface shows.
enum class BeadView { kNone, kWhole, kFillOnly };

// The bead at x as the surface shows it: nothing when no part of it,
// outline included, reaches the visible box; only its fill when its circle,
// outline and all, lies beyond every corner of the box, its radius then held
// to just that (a larger one covers the box the same way, and only costs the
// system's fill and wide arc their time).
BeadView ShownBead(const DocumentAtZoom& at, const RECT* visible, const ObjectRecord& r, const POINT& x, int& radius)
{
    if (!visible)
        return BeadView::kWhole;
    // No pass of a line style is wider than 13 quarters of the width (and
    // 13 pixels at least) at the zoom, nor than the widest pen.
    const double widest = (4.0 * std::max(r.lineWidth, 0) + 13.0) * std::max(at.zoom, 0.0f);
    const double pen = std::min(widest, static_cast<double>(kMaxFigurePenWidth)) + 2;
    const double size = std::fabs(static_cast<double>(radius));
    double nearest, farthest;
    BoxDistances(*visible, x, nearest, farthest);
    if (nearest > size + pen)
        return BeadView::kNone;
    if (size <= farthest + pen)
        return BeadView::kWhole;
    radius = (radius < 0 ? -1 : 1) * static_cast<int>(farthest + pen);
    // Colours drawn at random are drawn as ever, so that the ones after
    // them come out the same.
    const bool random = r.lineStyle == kLineRandomDark || r.lineStyle == kLineRandomBright;
    return random ? BeadView::kWhole : BeadView::kFillOnly;
}

// Whether the full bead at x hides the whole visible box: a solid fill
// (drawn in the one pass of a plain or dashed line, or alone without a
// line) over every corner of the box.
bool BeadCovers(const RECT* visible, const ObjectRecord& r, const POINT& x, int radius)
{
    if (!visible || r.fill.fillColour < 0 || (r.fill.fillColour & 0xFF000000) != 0)
        return false;
    if (r.lineColour != kNoColour && (r.lineStyle < kLineSolid || r.lineStyle > kLineDashDotDot))
        return false;
    double nearest, farthest;
    BoxDistances(*visible, x, nearest, farthest);
    return std::fabs(static_cast<double>(radius)) > farthest + 2;
}

// Whether a bead painted again where it was just painted leaves the same
// pixels: plain painting with a solid or dashed line (or none), no colours
// drawn at random.
bool RepaintsSame(HDC dc, const ObjectRecord& r)
{
    return GetROP2(dc) == R2_COPYPEN &&
           (r.lineColour == kNoColour || (r.lineStyle >= kLineSolid && r.lineStyle <= kLineDashDotDot));
}

void Beads(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT* route, const std::vector<Sample>& samples,
           int radius)
{
    RECT box;
    const RECT* visible = VisibleBox(dc, box) ? &box : nullptr;
    const int variant = arc::Param(r, 12);
    if (variant < 1 || variant > 3) {
        // A bead that hides the whole box hides the curve and the beads
        // before it: drawing starts there.
        std::vector<POINT> centres;
        centres.reserve(samples.size() + 1);
        for (const Sample& s : samples)
            centres.push_back(s.x);
        centres.push_back(route[9]);
        size_t first = centres.size();
        while (first > 0 && !BeadCovers(visible, r, centres[first - 1], radius))
            --first;
        if (first == 0)
            RouteCurve(at, dc, r, route);
        else
            --first;
        // Beads on one spot (a route folded onto itself) are painted once.
        const bool once = RepaintsSame(dc, r);
        for (size_t i = first; i < centres.size(); ++i) {
            if (once && i > first && centres[i].x == centres[i - 1].x && centres[i].y == centres[i - 1].y)
                continue;
            int shown = radius;
            const BeadView view = ShownBead(at, visible, r, centres[i], shown);
            if (view == BeadView::kNone)
                continue;
            const POINT top = Pt(centres[i].x, centres[i].y - shown / 2);
            Bead(at, dc, r, centres[i], top, top, shown, 1, view == BeadView::kFillOnly);
        }
        return;
    }
    const bool once = RepaintsSame(dc, r);
    POINT lastFrom = {}, lastTo = {};
    int lastReverse = -1;
    for (size_t i = 1; i < samples.size(); ++i) {
        const POINT x = samples[i].x;
        const POINT prev = samples[i - 1].x;
        const int reverse = variant == 1 ? 0 : (variant == 2 ? 1 : samples[i].flag);
        if (once && i > 1 && reverse == lastReverse && x.x == lastFrom.x && x.y == lastFrom.y &&
            prev.x == lastTo.x && prev.y == lastTo.y)
            continue;
        lastFrom = x;
        lastTo = prev;
        lastReverse = reverse;
        int shown = radius;
        const BeadView view = ShownBead(at, visible, r, x, shown);
        if (view == BeadView::kNone)
            continue;
        Bead(at, dc, r, x, arc::Towards(shown, x, prev), arc::Towards(-shown, x, prev), shown,
             reverse, view == BeadView::kFillOnly);
    }
    RouteCurve(at, dc, r, route);
}

}  // namespace

void CArcSub::DrawRailDecoration(const DocumentAtZoom& at, const POINT* route, HDC dc, int index)
{
    if (!dc || !route || !arc::IsConnector(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    const int radius = at.Zoomed(arc::Param(r, 10));
    const std::vector<Sample> samples = Samples(route, arc::Param(r, 11));
    if (r.arcKind == kArcRail)
        Ties(at, dc, r, route, samples, radius);
    else if (r.arcKind == kArcBand)
        Band(at, dc, r, route, samples, radius);
    else
        Beads(at, dc, r, route, samples, radius);
}

void CArcSub::DrawWideCurve(const DocumentAtZoom& at, const POINT* route, HDC dc, int index)
{
    if (!dc || !route || !arc::IsConnector(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    // 1. Half widths and the two end angles.
    int w[4];
    w[0] = at.Zoomed(arc::Param(r, 10));
    w[3] = at.Zoomed(arc::Param(r, 11));
    const float diff = static_cast<float>(w[3] - w[0]);
    w[1] = w[0] + static_cast<int>(diff / 3.0f);
    w[2] = w[0] + static_cast<int>(2.0f * diff / 3.0f);
    auto reduce = [](int d) { return d >= 360 ? d - 360 : d; };
    const double a0 = Radians(arc::Param(r, 15)), a1 = Radians(reduce(arc::Param(r, 15) + 180));
    const double e0 = Radians(arc::Param(r, 16)), e1 = Radians(reduce(arc::Param(r, 16) + 180));
    // 2. The stations S, J1, J2 and E with their side points.
    POINT station[4], L[4], R[4];
    for (int k = 0; k < 4; ++k) {
        const BezierStation s = BezierAt(route + 3 * (k < 3 ? k : 2), k < 3 ? 0.0f : 100.0f);
        const POINT back = arc::BackPoint(s);
        const POINT ahead = arc::Towards(CMathSub::Distance(back, s.x) + w[k], back, s.x);
        station[k] = s.x;
        const double left = k == 0 ? a0 : (k == 3 ? e0 : CMathSub::kThreeQuarterTurn);
        const double right = k == 0 ? a1 : (k == 3 ? e1 : CMathSub::kQuarterTurn);
        L[k] = Turned(s.x, ahead, left);
        R[k] = Turned(s.x, ahead, right);
    }
    // 3. The inner points of each side segment.
    POINT leftInner[3][2], rightInner[3][2];
    for (int k = 0; k < 3; ++k) {
        const POINT C = Pt(at.Zoomed(arc::Param(r, 4 * k)), at.Zoomed(arc::Param(r, 4 * k + 1)));
        const POINT Fa = arc::Towards(CMathSub::Distance(station[k], C) + w[k], station[k], C);
        const POINT Fb =
            arc::Towards(CMathSub::Distance(station[k + 1], C) + w[k + 1], station[k + 1], C);
        POINT XL, XR;
        if (!CMathSub::IntersectSegments(XL, 1, L[k], Turned(C, Fa, CMathSub::kThreeQuarterTurn),
                                         L[k + 1], Turned(C, Fb, CMathSub::kQuarterTurn)))
            XL = C;
        if (!CMathSub::IntersectSegments(XR, 1, R[k], Turned(C, Fa, CMathSub::kQuarterTurn),
                                         R[k + 1], Turned(C, Fb, CMathSub::kThreeQuarterTurn)))
            XR = C;
        const float q = static_cast<float>(arc::Param(r, 12 + k)) / 100.0f;
        leftInner[k][0] = arc::Moved(L[k], XL, 0.8f);
        leftInner[k][1] = arc::Moved(L[k + 1], XL, 0.8f);
        rightInner[k][0] = arc::Moved(R[k], XR, q);
        rightInner[k][1] = arc::Moved(R[k + 1], XR, q);
    }
    // 4. Left side forward, a straight end edge, right side back, a straight
    //    start edge.
    POINT band[25];
    int n = 0;
    band[n++] = L[0];
    for (int k = 0; k < 3; ++k) {
        band[n++] = leftInner[k][0];
        band[n++] = leftInner[k][1];
        band[n++] = L[k + 1];
    }
    band[n++] = L[3];
    band[n++] = R[3];
    band[n++] = R[3];
    for (int k = 2; k >= 0; --k) {
        band[n++] = rightInner[k][1];
        band[n++] = rightInner[k][0];
        band[n++] = R[k];
    }
    band[n++] = R[0];
    band[n++] = L[0];
    band[n++] = L[0];
    DrawFigureAtZoom(at.zoom, dc, -25, band, r.fill.fillColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
               r.lineWidth);
}
