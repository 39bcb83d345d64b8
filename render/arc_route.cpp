// Connector routing: from a connector's record (kind, ends, attachments,
// shape parameters) to the route, handle list, gap or bump points and
// stroke ends of a RenderMode, in view pixels.
#include <cmath>
#include "render/arc_support.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"

using arc::Mid;
using arc::Pt;

namespace {

// Routing a connector may route the connectors its ends read first; past
// this depth their points are read as they stand (a long chain in a hostile
// file must not exhaust the stack).
const int kMaxRouteDepth = 32;

enum Probe { kProbeVertical, kProbeHorizontal };

struct EndInfo {
    int object = -1;       // index of the object the end is attached to, -1 free
    bool atCentre = false; // attached at the object's centre: clipped
    POINT point = {0, 0};  // the end in view pixels (unclipped)
};

// The outline of RenderMode m of an object as a closed polygon.
int Outline(const DocumentAtZoom& at, int index, int m, const POINT*& points)
{
    const ObjectRuntime& rt = at.doc.objectRuntimes[index];
    points = rt.outline[m];
    return arc::RouteLength(rt, m);
}

// Calls f(crossing) for every crossing of segment (or line) a-b with the
// closed outline of object `index`.
template <typename F>
void ForEachCrossing(const DocumentAtZoom& at, int index, int m, const POINT& a, const POINT& b, int lines, F f)
{
    const POINT* poly;
    const int n = Outline(at, index, m, poly);
    if (n < 2)
        return;
    for (int k = 0; k < n; ++k) {
        POINT x;
        if (CMathSub::IntersectSegments(x, lines, poly[k == 0 ? n - 1 : k - 1], poly[k], a, b))
            f(x);
    }
}

// The crossing of a-b with the outline nearest to `to`.
bool NearestCrossing(const DocumentAtZoom& at, int index, int m, const POINT& a, const POINT& b, int lines,
                     const POINT& to, POINT& out)
{
    bool found = false;
    int best = 0;
    ForEachCrossing(at, index, m, a, b, lines, [&](const POINT& x) {
        const int d = CMathSub::Distance(x, to);
        if (!found || d < best) {
            best = d;
            out = x;
            found = true;
        }
    });
    return found;
}

// Clips the ends attached at a centre to the crossing that
// `crossing(end, otherEnd, out)` finds for each: both, or neither when one
// has none.
template <typename F>
void ClipEnds(EndInfo& s, EndInfo& e, F crossing)
{
    POINT cs = s.point, ce = e.point;
    if (s.atCentre && !crossing(s, e, cs))
        return;
    if (e.atCentre && !crossing(e, s, ce))
        return;
    s.point = cs;
    e.point = ce;
}

void StraightClip(const DocumentAtZoom& at, EndInfo& s, EndInfo& e, int m)
{
    const POINT a = s.point, b = e.point;
    ClipEnds(s, e, [&](const EndInfo& end, const EndInfo& other, POINT& out) {
        return NearestCrossing(at, end.object, m, a, b, 0, other.point, out);
    });
}

// The probe of one end: through its point, across the whole slide.
void ProbeOf(const DocumentAtZoom& at, const POINT& p, Probe probe, POINT& a, POINT& b)
{
    const int W = at.Zoomed(at.header().slideWidth);
    const int H = at.Zoomed(at.header().slideHeight);
    if (probe == kProbeVertical) {
        a = Pt(p.x, 0);
        b = Pt(p.x, H);
    } else {
        a = Pt(0, p.y);
        b = Pt(W, p.y);
    }
}

// The crossing of an end's probe whose coordinate along the probe is nearest
// to `target`'s.
bool RelationCrossing(const DocumentAtZoom& at, const EndInfo& end, Probe probe, const POINT& target, int m, POINT& out)
{
    POINT a, b;
    ProbeOf(at, end.point, probe, a, b);
    bool found = false;
    int best = 0;
    ForEachCrossing(at, end.object, m, a, b, 0, [&](const POINT& x) {
        const int d = probe == kProbeVertical ? std::abs(x.y - target.y) : std::abs(x.x - target.x);
        if (!found || d < best) {
            best = d;
            out = x;
            found = true;
        }
    });
    return found;
}

void RelationClip(const DocumentAtZoom& at, EndInfo& s, EndInfo& e, Probe startProbe, Probe endProbe, int m)
{
    ClipEnds(s, e, [&](const EndInfo& end, const EndInfo& other, POINT& out) {
        return RelationCrossing(at, end, &end == &s ? startProbe : endProbe, other.point, m, out);
    });
}

// The crossing of the end's probe farthest to the side beyond its centre.
bool ParallelCrossing(const DocumentAtZoom& at, const EndInfo& end, Probe probe, bool larger, int m, POINT& out)
{
    POINT a, b;
    ProbeOf(at, end.point, probe, a, b);
    bool found = false;
    ForEachCrossing(at, end.object, m, a, b, 0, [&](const POINT& x) {
        const int v = probe == kProbeVertical ? x.y : x.x;
        const int c = probe == kProbeVertical ? end.point.y : end.point.x;
        const bool beyond = larger ? v > c : v < c;
        if (!beyond)
            return;
        const int best = probe == kProbeVertical ? out.y : out.x;
        if (!found || (larger ? v > best : v < best)) {
            out = x;
            found = true;
        }
    });
    return found;
}

void ParallelClip(const DocumentAtZoom& at, EndInfo& s, EndInfo& e, Probe probe, bool larger, int m)
{
    ClipEnds(s, e, [&](const EndInfo& end, const EndInfo&, POINT& out) {
        return ParallelCrossing(at, end, probe, larger, m, out);
    });
}

// The curve clip of one end: the probe toward its control point as a segment,
// then as a line; the crossing nearest the control point.
void CurveClip(const DocumentAtZoom& at, EndInfo& end, const POINT& control, int m)
{
    if (!end.atCentre)
        return;
    POINT x;
    if (NearestCrossing(at, end.object, m, end.point, control, 0, control, x) ||
        NearestCrossing(at, end.object, m, end.point, control, 1, control, x))
        end.point = x;
}

POINT ZoomedPair(const DocumentAtZoom& at, const ObjectRecord& r, int first)
{
    return Pt(at.Zoomed(arc::Param(r, first)), at.Zoomed(arc::Param(r, first + 1)));
}

// The point p0 percent of the way from S to E (kinds 10 to 12).
POINT FigureCentre(const ObjectRecord& r, const POINT& S, const POINT& E)
{
    const double f = arc::Param(r, 0) / 100.0;
    return Pt(S.x + static_cast<int>(f * (E.x - S.x)), S.y + static_cast<int>(f * (E.y - S.y)));
}

// The point a pixels from M toward S.
POINT TowardStart(int reflect, const POINT& M, const POINT& S, int a)
{
    POINT out;
    const double angle = std::atan2(static_cast<double>(S.y - M.y), static_cast<double>(S.x - M.x)) -
                         std::atan2(static_cast<double>(-a), 0.0);
    CMathSub::RotatePoint(reflect, M, Pt(M.x, M.y - a), angle, out);
    return out;
}

struct RouteOut {
    POINT route[kOutlinePoints];
    int n = 0;
    POINT handles[5];
    int handleCount = 0;
    POINT figure[kArcBreakPoints] = {};
    void Add(const POINT& p) { route[n++] = p; }
    void Handle(const POINT& p) { handles[handleCount++] = p; }
};

void CurveRoute(RouteOut& o, const POINT& S, const POINT& E, const POINT* c, int segments)
{
    // Controls alternate with junctions: C1, J1, C2, J2, C3.
    POINT from = S;
    o.Add(S);
    for (int k = 0; k < segments; ++k) {
        const POINT C = c[2 * k];
        const POINT to = k == segments - 1 ? E : c[2 * k + 1];
        o.Add(arc::Moved(from, C, 0.8f));
        o.Add(arc::Moved(to, C, 0.8f));
        o.Add(to);
        from = to;
    }
    for (int k = 0; k < 2 * segments - 1; ++k)
        o.Handle(c[k]);
}

void BuildRoute(const DocumentAtZoom& at, const ObjectRecord& r, const POINT& S, const POINT& E, RouteOut& o)
{
    const int W = at.Zoomed(at.header().slideWidth);
    const int H = at.Zoomed(at.header().slideHeight);
    switch (r.arcKind) {
    case kArcStraight: case kArcPeaks: case kArcWave: case kArcFlatPeaks: case kArcFlatWave:
        o.Add(S); o.Add(Mid(S, E)); o.Add(E);
        break;
    case kArcParallelV: case kArcHorizontal2: {
        int X = S.x + at.Zoomed(arc::Param(r, 0));
        if (r.arcKind == kArcParallelV)
            X = arc::Clamp(X, 0, W);
        o.Add(S); o.Add(Pt(X, S.y)); o.Add(Pt(X, E.y)); o.Add(E);
        o.Handle(Pt(X, Mid(Pt(0, S.y), Pt(0, E.y)).y));
        break;
    }
    case kArcVertical1:
        o.Add(S); o.Add(Pt(S.x, E.y)); o.Add(E);
        break;
    case kArcHorizontal1:
        o.Add(S); o.Add(Pt(E.x, S.y)); o.Add(E);
        break;
    case kArcVertical2: case kArcParallelH: {
        int Y = S.y + at.Zoomed(arc::Param(r, 0));
        if (r.arcKind == kArcParallelH)
            Y = arc::Clamp(Y, 0, H);
        o.Add(S); o.Add(Pt(S.x, Y)); o.Add(Pt(E.x, Y)); o.Add(E);
        o.Handle(Pt(Mid(Pt(S.x, 0), Pt(E.x, 0)).x, Y));
        break;
    }
    case kArcVertical3: {
        const int Y = S.y + at.Zoomed(arc::Param(r, 0));
        const int X = S.x + at.Zoomed(arc::Param(r, 1));
        o.Add(S); o.Add(Pt(S.x, Y)); o.Add(Pt(X, Y)); o.Add(Pt(X, E.y)); o.Add(E);
        o.Handle(Pt(Mid(Pt(S.x, 0), Pt(X, 0)).x, Y));
        o.Handle(Pt(X, Mid(Pt(0, Y), Pt(0, E.y)).y));
        break;
    }
    case kArcHorizontal3: {
        const int Y = S.y + at.Zoomed(arc::Param(r, 0));
        const int X = S.x + at.Zoomed(arc::Param(r, 1));
        o.Add(S); o.Add(Pt(X, S.y)); o.Add(Pt(X, Y)); o.Add(Pt(E.x, Y)); o.Add(E);
        o.Handle(Pt(X, Mid(Pt(0, S.y), Pt(0, Y)).y));
        o.Handle(Pt(Mid(Pt(E.x, 0), Pt(X, 0)).x, Y));
        break;
    }
    case kArcLightning: {
        const POINT M = FigureCentre(r, S, E);
        const POINT D1 = TowardStart(1, M, S, at.Zoomed(arc::Param(r, 1)));
        POINT D2;
        CMathSub::RotatePoint(1, M, D1, r.rotation, D2);
        const POINT P1 = Pt(2 * M.x - D2.x, 2 * M.y - D2.y);
        o.Add(S); o.Add(P1); o.Add(D2); o.Add(E);
        o.Handle(M); o.Handle(P1); o.Handle(D2);
        break;
    }
    case kArcGap: {
        const POINT M = FigureCentre(r, S, E);
        const int w = 2 * at.Zoomed(arc::Param(r, 1));
        const int h = static_cast<int>(at.zoom * 2.0f * static_cast<float>(arc::Param(r, 2)));
        POINT c[4];
        RotatedBoxCorners(M.x, M.y, w, h, r.rotation, c);
        POINT cut1, cut2;
        if (!CMathSub::IntersectSegments(cut1, 0, S, E, c[0], c[3]))
            cut1 = Mid(c[0], c[1]);
        if (!CMathSub::IntersectSegments(cut2, 0, E, S, c[2], c[1]))
            cut2 = Mid(c[2], c[3]);
        const POINT A = CMathSub::Distance(S, cut1) < CMathSub::Distance(S, cut2) ? cut1 : cut2;
        const POINT B = CMathSub::Distance(E, cut1) < CMathSub::Distance(E, cut2) ? cut1 : cut2;
        o.Add(S); o.Add(A); o.Add(B); o.Add(E);
        o.Handle(M); o.Handle(A); o.Handle(B); o.Handle(Mid(c[0], c[1])); o.Handle(Mid(c[2], c[3]));
        o.figure[0] = c[0]; o.figure[1] = c[3]; o.figure[2] = c[2]; o.figure[3] = c[1];
        break;
    }
    case kArcBump: {
        const POINT M = FigureCentre(r, S, E);
        const POINT F = TowardStart(0, M, S, at.Zoomed(arc::Param(r, 1)));
        const POINT G = Pt(2 * M.x - F.x, 2 * M.y - F.y);
        const double side = arc::Param(r, 2) % 2 == 1 ? 1.57079632675 : -1.57079632675;
        const POINT T = arc::Turned(M, F, side);
        o.Add(S); o.Add(F); o.Add(G); o.Add(E);
        o.Handle(M); o.Handle(F); o.Handle(G); o.Handle(T);
        o.figure[0] = G; o.figure[1] = T; o.figure[2] = T; o.figure[3] = F;
        break;
    }
    case kArcCurve1: {
        const POINT c[1] = {ZoomedPair(at, r, 0)};
        CurveRoute(o, S, E, c, 1);
        break;
    }
    case kArcCurve2: {
        const POINT c[3] = {ZoomedPair(at, r, 0), ZoomedPair(at, r, 2), ZoomedPair(at, r, 4)};
        CurveRoute(o, S, E, c, 2);
        break;
    }
    case kArcCurve3: case kArcRail: case kArcBand: case kArcBeads: case kArcWideCurve: {
        POINT c[5];
        for (int k = 0; k < 5; ++k)
            c[k] = ZoomedPair(at, r, 2 * k);
        CurveRoute(o, S, E, c, 3);
        break;
    }
    default:
        break;   // kind 0 and unknown kinds: no route
    }
}

// The first and the last control point of a curve kind (zoomed).
void CurveControls(const DocumentAtZoom& at, const ObjectRecord& r, POINT& first, POINT& last)
{
    first = ZoomedPair(at, r, 0);
    last = ZoomedPair(at, r, r.arcKind == kArcCurve1 ? 0 : (r.arcKind == kArcCurve2 ? 4 : 8));
}

// Where the probe of an end attached at a centre points (zoomed): the control
// point for one segment, the first junction for two, the second control point
// for three.
POINT CurveEndProbe(const DocumentAtZoom& at, const ObjectRecord& r)
{
    return ZoomedPair(at, r, r.arcKind == kArcCurve1 ? 0 : (r.arcKind == kArcCurve2 ? 2 : 4));
}

}  // namespace

// A routing pass: every connector routes at most once while one is open.
struct ArcRoutePass {
    explicit ArcRoutePass(CArcSub& engine) : engine_(engine)
    {
        if (engine_.passOpen_++ == 0) {
            if (++engine_.pass_ == 0) {   // the counter wrapped: forget every mark
                engine_.routedMark_.assign(engine_.routedMark_.size(), 0);
                engine_.stackMark_.assign(engine_.stackMark_.size(), 0);
                engine_.pass_ = 1;
            }
            if (engine_.routedMark_.size() < static_cast<size_t>(kObjectPoolSlots)) {
                engine_.routedMark_.assign(kObjectPoolSlots, 0);
                engine_.stackMark_.assign(kObjectPoolSlots, 0);
            }
        }
    }
    ~ArcRoutePass() { --engine_.passOpen_; }
    CArcSub& engine_;
};

POINT CArcSub::ArrowStrokeEnd(const DocumentAtZoom& at, int index, int end, const POINT& a, const POINT& b) const
{
    if (!arc::IsConnector(at.doc, index))
        return b;
    const ArcEndStyle& s = arc::EndStyle(at.doc.objects[index], end);
    const int d = static_cast<int>(static_cast<float>(2 * arc::EndParam(s.endLength) + 8) * at.zoom);
    const int n = CMathSub::Distance(a, b);
    // A last segment without length has no direction to step back along.
    if (n == 0)
        return b;
    // d pixels back from B toward A, each step truncated toward B.
    const double f = static_cast<double>(d) / n;
    return Pt(b.x + static_cast<int>((a.x - b.x) * f), b.y + static_cast<int>((a.y - b.y) * f));
}

void CArcSub::Route(const DocumentAtZoom& at, int index, int mode)
{
    if (!arc::IsConnector(at.doc, index))
        return;
    ArcRoutePass pass(*this);
    RouteAt(at, index, mode, 0);
}

void CArcSub::RouteAt(const DocumentAtZoom& at, int index, int mode, int depth)
{
    if (routedMark_[index] == pass_)
        return;   // routed in this pass already, or being routed (a cycle)
    routedMark_[index] = pass_;
    ++routesBuilt_;
    const int m = mode == 0 ? 0 : 1;
    const ObjectRecord& r = at.doc.objects[index];

    // 1-2. The ends.
    EndInfo ends[2];
    for (int e = 0; e < 2; ++e) {
        const int number = e == 0 ? r.fromObject : r.toObject;
        const int point = e == 0 ? r.fromPoint : r.toPoint;
        EndInfo& end = ends[e];
        end.point = e == 0 ? Pt(at.Zoomed(r.fromX), at.Zoomed(r.fromY)) : Pt(at.Zoomed(r.toX), at.Zoomed(r.toY));
        const int other = number == kNoObject ? -1 : FindObjectByNumber(at.doc, number);
        if (other < 0 || other == index)
            continue;
        end.object = other;
        if (point == kConnectCentre) {
            end.atCentre = true;
            GetObjectCentre(at, other, end.point, 0);
            continue;
        }
        GetConnectionPoint(at, other, m, end.point, point, 0);
        if (end.point.x == 0 && end.point.y == 0) {
            // Not laid out yet in this mode: lay it out and read again.
            const ObjectRecord& o = at.doc.objects[other];
            if (o.kind == kObjectKindNode)
                NodeEngine().BuildOutline(at, other, m);
            else if (o.kind == kObjectKindConnector && depth < kMaxRouteDepth)
                RouteAt(at, other, m, depth + 1);
            GetConnectionPoint(at, other, m, end.point, point, 0);
        }
    }
    // Ends far off any slide (a damaged file) are held as the parameters are.
    const int limit = at.Zoomed(arc::kArcParamLimit);
    for (EndInfo& end : ends)
        end.point = Pt(arc::Clamp(end.point.x, -limit, limit), arc::Clamp(end.point.y, -limit, limit));
    EndInfo& s = ends[0];
    EndInfo& e = ends[1];

    // 3. Ends attached at a centre are clipped at the object's outline.
    if (s.atCentre || e.atCentre) {
        switch (r.arcKind) {
        case kArcVertical1: case kArcVertical3:
            RelationClip(at, s, e, kProbeVertical, kProbeHorizontal, m);
            break;
        case kArcVertical2:
            RelationClip(at, s, e, kProbeVertical, kProbeVertical, m);
            break;
        case kArcHorizontal1: case kArcHorizontal3:
            RelationClip(at, s, e, kProbeHorizontal, kProbeVertical, m);
            break;
        case kArcHorizontal2:
            RelationClip(at, s, e, kProbeHorizontal, kProbeHorizontal, m);
            break;
        case kArcParallelV:
            ParallelClip(at, s, e, kProbeHorizontal, arc::Param(r, 0) >= 0, m);
            break;
        case kArcParallelH:
            ParallelClip(at, s, e, kProbeVertical, arc::Param(r, 0) >= 0, m);
            break;
        default:
            if (arc::IsCurveKind(r.arcKind)) {
                POINT first, last;
                CurveControls(at, r, first, last);
                CurveClip(at, s, first, m);
                CurveClip(at, e, CurveEndProbe(at, r), m);
            } else {
                StraightClip(at, s, e, m);
            }
            break;
        }
    }

    // 4. The route by kind.
    RouteOut o;
    BuildRoute(at, r, s.point, e.point, o);

    // 5. Stroke ends.
    POINT strokeStart = s.point, strokeEnd = e.point;
    if (r.arcKind == kArcNone) {
        strokeStart = strokeEnd = Pt(0, 0);
    } else if (arc::IsCurveKind(r.arcKind)) {
        POINT first, last;
        CurveControls(at, r, first, last);
        strokeStart = ArrowStrokeEnd(at, index, 0, first, s.point);
        strokeEnd = ArrowStrokeEnd(at, index, 1, last, e.point);
    } else if (o.n >= 2) {
        const bool straight = r.arcKind == kArcStraight || arc::IsWaveKind(r.arcKind);
        const POINT afterStart = straight ? e.point : o.route[1];
        const POINT beforeEnd = straight ? s.point : o.route[o.n - 2];
        if (r.startEnd.endKind == kEndArrow)
            strokeStart = ArrowStrokeEnd(at, index, 0, afterStart, s.point);
        if (r.endEnd.endKind == kEndArrow)
            strokeEnd = ArrowStrokeEnd(at, index, 1, beforeEnd, e.point);
    }

    // 6. The outputs of the mode.
    ObjectRuntime& rt = at.doc.objectRuntimes[index];
    for (int k = 0; k < kOutlinePoints; ++k)
        rt.outline[m][k] = k < o.n ? o.route[k] : Pt(-1, -1);
    POINT* handles = arc::Handles(rt, m);
    for (int k = 0; k < kArcHandleListPoints; ++k)
        handles[k] = k < o.handleCount ? o.handles[k] : Pt(-1, -1);
    for (int k = 0; k < kArcBreakPoints; ++k)
        rt.arcBreakPoints[m][k] = o.figure[k];
    rt.arcStrokeEnds[m][0] = strokeStart;
    rt.arcStrokeEnds[m][1] = strokeEnd;
}

void CArcSub::RouteDocument(const DocumentAtZoom& at, int mode)
{
    if (!at.PoolsReady())
        return;
    ArcRoutePass pass(*this);
    const int count = arc::ObjectCount(at.doc);
    for (int i = 0; i < count; ++i)
        if (at.doc.objects[i].kind == kObjectKindConnector)
            RouteAt(at, i, mode, 0);
}

// Routes a connector after the connectors its ends are attached to, walking
// the attachments with a stack of its own; a connector met again on the way
// (a cycle) is taken as it stands.
void CArcSub::RouteWithAttachments(const DocumentAtZoom& at, int index, int mode, bool currentSlideOnly)
{
    struct Frame { int index; int next; };
    std::vector<Frame> stack;
    stack.push_back({index, 0});
    stackMark_[index] = pass_;
    const int slide = at.header().currentSlide;
    while (!stack.empty()) {
        Frame& f = stack.back();
        const ObjectRecord& r = at.doc.objects[f.index];
        if (f.next < 2) {
            const int number = f.next == 0 ? r.fromObject : r.toObject;
            ++f.next;
            const int other = number == kNoObject ? -1 : FindObjectByNumber(at.doc, number);
            if (other < 0 || other == f.index || at.doc.objects[other].kind != kObjectKindConnector)
                continue;
            if (currentSlideOnly && at.doc.objects[other].slideIndex != slide)
                continue;
            if (routedMark_[other] == pass_)
                continue;
            if (stackMark_[other] == pass_)
                continue;   // on the way already: a cycle
            stackMark_[other] = pass_;
            stack.push_back({other, 0});
            continue;
        }
        const int done = f.index;
        stack.pop_back();
        RouteAt(at, done, mode, 0);
    }
}

void CArcSub::RerouteAll(const DocumentAtZoom& at)
{
    if (!at.PoolsReady())
        return;
    const int count = arc::ObjectCount(at.doc);
    for (int i = 0; i < count; ++i)
        if (at.doc.objects[i].kind == kObjectKindNode)
            NodeEngine().BuildOutline(at, i, 0);
    ArcRoutePass pass(*this);
    const int slide = at.header().currentSlide;
    for (int i = 0; i < count; ++i) {
        const ObjectRecord& r = at.doc.objects[i];
        if (r.kind != kObjectKindConnector || r.slideIndex != slide)
            continue;
        RouteWithAttachments(at, i, 0, true);
        UpdateAttachedEnds(at, i);
    }
}
