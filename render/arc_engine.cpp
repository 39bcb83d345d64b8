// Connector engine: the instance, the kinds' defaults and the attachment
// queries.
#include "render/arc_support.h"
#include "render/object_geometry.h"

using arc::Pt;
using arc::SetPair;

namespace {

// The engine set by SetArcEngine; while it is null, ArcEngine hands out its own default instead.
CArcSub* g_engine = nullptr;

// The point 100 pixels beyond q on the ray from p, turned about q by angle:
// a control point standing off the line.
POINT OffsetPoint(const POINT& p, const POINT& q, double angle = CMathSub::kQuarterTurn)
{
    const POINT t = arc::Towards(CMathSub::Distance(p, q) + 100, p, q);
    // With the default quarter turn, the result sits 100 pixels off the line p–q, square to it at
    // q.
    return arc::Turned(q, t, angle);
}

// Whether an end attached to object number `number` is held by an object
// the document has.
bool Attached(const DocumentPools& doc, int number)
{
    // An end counts as unattached both when it holds kNoObject and when no object in the document
    // carries its number.
    return number != kNoObject && FindObjectByNumber(doc, number) >= 0;
}

}  // namespace

// Gives the engine set by SetArcEngine, or else one default CArcSub shared by every caller for as
// long as none is set.
CArcSub& ArcEngine()
{
    if (g_engine)
        return *g_engine;
    // The function-local static is built once, on the first call that finds no engine set, and is
    // never deleted.
    static CArcSub* standIn = new CArcSub;   // lives to the end
    return *standIn;
}

void SetArcEngine(CArcSub* engine)
{
    // Only the pointer is kept; this code never deletes it, and passing null brings back the
    // default engine.
    g_engine = engine;
}

CArcSub::~CArcSub() = default;

namespace arc {

BezierStation BezierAt(const POINT* c, float percent)
{
    // Three rounds of interpolation at fraction f (de Casteljau's construction). For percent 50, x
    // is the curve point at t = 0.5, lying between p012 and p123, whose line gives the curve's
    // direction there.
    const float f = percent / 100.0f;
    const POINT a = Moved(c[0], c[1], f);
    const POINT b = Moved(c[1], c[2], f);
    const POINT d = Moved(c[2], c[3], f);
    BezierStation s;
    s.p012 = Moved(a, b, f);
    s.p123 = Moved(b, d, f);
    s.x = Moved(s.p012, s.p123, f);
    return s;
}

POINT BackPoint(const BezierStation& s)
{
    const int d = CMathSub::Distance(s.p012, s.p123);
    // Coincident p012 and p123 give no direction, so p123 itself is returned rather than dividing
    // by zero.
    if (d == 0)
        return s.p123;
    // The fraction shrinks as the tangent gets longer, so the back point lands a fixed 500 units
    // from p123 along it: d = 250 gives f = 2.
    const float f = 500.0f / static_cast<float>(d);
    return Moved(s.p123, s.p012, f);
}

}  // namespace arc

// ---- kinds and defaults --------------------------------------------------------

void CArcSub::SetKindDefaults(const DocumentAtZoom& at, int index)
{
    if (!arc::IsConnector(at.doc, index))
        return;
    ObjectRecord& r = at.doc.objects[index];
    // Every parameter is zeroed first, so each kind below sets only the ones it uses; the shared
    // values for 0–6 and 11 come after.
    for (int& p : r.params)
        p = 0;
    r.params[0] = 50;
    r.params[1] = 21;
    r.params[2] = 50;
    r.params[3] = 50;
    r.params[4] = 80;
    r.params[5] = 91;
    r.params[6] = 10;
    r.params[11] = 20;
    // Kinds the switch leaves alone keep two points.
    r.pointCount = 2;
    const POINT S = Pt(r.fromX, r.fromY);
    const POINT E = Pt(r.toX, r.toY);
    const POINT M = arc::Mid(S, E);
    switch (r.arcKind) {
    case kArcStraight: case kArcVertical1: case kArcHorizontal1:
        r.pointCount = 3;
        break;
    case kArcParallelV: case kArcVertical2: case kArcParallelH: case kArcHorizontal2:
        r.pointCount = 4;
        break;
    case kArcVertical3: case kArcHorizontal3:
        r.pointCount = 5;
        break;
    case kArcLightning:
        r.params[0] = 50;
        r.params[1] = 15;
        r.rotation = arc::Radians(160);
        break;
    case kArcGap:
        r.params[0] = 50;
        r.params[1] = 5;
        r.params[2] = 70;
        break;
    case kArcBump:
        r.params[0] = 50;
        r.params[1] = 20;
        r.params[2] = 70;
        break;
    case kArcCurve1:
        // SetPair writes a point into params[k] and params[k+1] as x and y. This overwrites the
        // defaults of parameters 0 and 1 with control-point coordinates.
        SetPair(r, 0, OffsetPoint(S, M));
        break;
    case kArcCurve2:
        SetPair(r, 0, OffsetPoint(S, arc::Mid(S, M)));
        SetPair(r, 2, M);
        SetPair(r, 4, OffsetPoint(E, arc::Mid(E, M)));
        break;
    // Five control pairs. Pairs 2 and 6 sit on the chord a third of the way from each end. Pairs 0
    // and 8 stand off it on one side, and pair 4 stands off at the midpoint on the other side
    // (three-quarter turn), so the curve swings across.
    case kArcCurve3: case kArcRail: case kArcBand: case kArcBeads: case kArcWideCurve: {
        SetPair(r, 2, arc::Moved(S, E, 0.333f));
        SetPair(r, 6, arc::Moved(E, S, 0.333f));
        SetPair(r, 0, OffsetPoint(S, arc::Moved(S, E, 0.167f)));
        SetPair(r, 4, OffsetPoint(S, M, CMathSub::kThreeQuarterTurn));
        SetPair(r, 8, OffsetPoint(S, arc::Moved(S, E, 0.833f)));
        r.params[10] = 5;
        r.params[11] = 20;
        // DrawWideCurve reads parameters 12–14 as percentages toward each side's crossing point,
        // and 15 and 16 as the start and end angles in degrees.
        if (r.arcKind == kArcWideCurve) {
            r.params[12] = r.params[13] = r.params[14] = 80;
            r.params[15] = 90;
            r.params[16] = 270;
        }
        break;
    }
    case kArcPeaks: case kArcWave: case kArcFlatPeaks: case kArcFlatWave:
        r.params[0] = 30;
        r.params[1] = 30;
        r.params[2] = 3;
        break;
    default:
        break;
    }
}

int CArcSub::HasShapeHandles(const DocumentAtZoom& at, int index) const
{
    if (!arc::IsConnector(at.doc, index))
        return 0;
    const int k = at.doc.objects[index].arcKind;
    // This relies on the kinds from kArcCurve2 to kArcWideCurve being numbered consecutively.
    return k >= kArcCurve2 && k <= kArcWideCurve ? 1 : 0;
}

int CArcSub::HasControlPoints(const DocumentAtZoom& at, int index) const
{
    if (!arc::IsConnector(at.doc, index))
        return 0;
    const int k = at.doc.objects[index].arcKind;
    // kArcCurve1 has no control points here, and neither does any kind numbered between kArcCurve3
    // and kArcRail.
    return k == kArcCurve2 || k == kArcCurve3 || (k >= kArcRail && k <= kArcWideCurve) ? 1 : 0;
}

int CArcSub::MovesControlPoints(int arcKind)
{
    return arc::IsCurveKind(arcKind) ? 1 : 0;
}

void CArcSub::MoveControlPoints(const DocumentAtZoom& at, int index, int dx, int dy)
{
    if (!arc::IsConnector(at.doc, index))
        return;
    ObjectRecord& r = at.doc.objects[index];
    if (!MovesControlPoints(r.arcKind))
        return;
    // The pair counts match the layout SetKindDefaults writes: one pair for curve 1, three for
    // curve 2, and five for every other kind that gets this far.
    const int pairs = r.arcKind == kArcCurve1 ? 1 : (r.arcKind == kArcCurve2 ? 3 : 5);
    for (int k = 0; k < pairs; ++k) {
        r.params[2 * k] += dx;
        r.params[2 * k + 1] += dy;
    }
}

// ---- attachments ----------------------------------------------------------------

void CArcSub::UpdateAttachedEnds(const DocumentAtZoom& at, int index)
{
    if (!at.PoolsReady() || index < 0 || index >= arc::ObjectCount(at.doc))
        return;
    const ObjectRecord& o = at.doc.objects[index];
    const int slide = at.header().currentSlide;
    const int count = arc::ObjectCount(at.doc);
    // Every attached end is found in one scan, however many share a point.
    for (int i = 0; i < count; ++i) {
        ObjectRecord& r = at.doc.objects[i];
        // Only connectors on the current slide are updated, and never the moved object itself.
        if (r.kind != kObjectKindConnector || r.slideIndex != slide || i == index)
            continue;
        for (int end = 0; end < 2; ++end) {
            const int number = end == 0 ? r.fromObject : r.toObject;
            const int point = end == 0 ? r.fromPoint : r.toPoint;
            // The end must name this object and a point from the centre up to this object's last
            // point.
            if (number != o.objectNumber || point < kConnectCentre || point >= o.pointCount)
                continue;
            // The first object carrying the number is the one attached to.
            if (FindObjectByNumber(at.doc, number) != index)
                continue;
            POINT p;
            if (!GetConnectionPoint(at, index, 0, p, point, 1) && point != kConnectCentre)
                continue;
            if (end == 0) {
                r.fromX = p.x;
                r.fromY = p.y;
            } else {
                r.toX = p.x;
                r.toY = p.y;
            }
        }
    }
}

// Fills the parallel arrays indexes and ends (0 for the from end, 1 for the to end) with at most
// room entries; either array may be null to only count. A connector whose two ends meet the same
// point yields two entries.
int CArcSub::FindAttachedArcs(const DocumentAtZoom& at, int objectNumber, int point, int* indexes, int* ends,
                              int room) const
{
    if (!at.PoolsReady() || room <= 0)
        return 0;
    const int slide = at.header().currentSlide;
    const int count = arc::ObjectCount(at.doc);
    int found = 0;
    for (int i = 0; i < count && found < room; ++i) {
        const ObjectRecord& r = at.doc.objects[i];
        if (r.kind != kObjectKindConnector || r.slideIndex != slide)
            continue;
        if (r.fromObject == objectNumber && r.fromPoint == point) {
            if (indexes) indexes[found] = i;
            if (ends) ends[found] = 0;
            ++found;
        }
        if (found < room && r.toObject == objectNumber && r.toPoint == point) {
            if (indexes) indexes[found] = i;
            if (ends) ends[found] = 1;
            ++found;
        }
    }
    return found;
}

int CArcSub::IsEndAnchored(const DocumentAtZoom& at, int index, int objectNumber, int end) const
{
    if (!arc::IsConnector(at.doc, index))
        return 0;
    const int other = FindObjectByNumber(at.doc, objectNumber);
    if (other < 0)
        return 0;
    const ObjectRecord& o = at.doc.objects[other];
    // A node anchors any end attached to it.
    if (o.kind == kObjectKindNode)
        return 1;
    const ObjectRecord& r = at.doc.objects[index];
    const int point = end == 0 ? r.fromPoint : r.toPoint;
    // On other objects, only interior points anchor: with pointCount 5, points 1 to 3 return 1 and
    // points 0 and 4 return 0.
    return point != 0 && point != o.pointCount - 1 ? 1 : 0;
}

int CArcSub::IsPointConnected(const DocumentAtZoom& at, int point, int index) const
{
    if (!arc::IsConnector(at.doc, index))
        return 0;
    const ObjectRecord& r = at.doc.objects[index];
    // Point 0 is this connector's from end and the last point is its to end. Any point can also be
    // connected by another connector attached to it.
    if (point == 0 && Attached(at.doc, r.fromObject))
        return 1;
    if (point == r.pointCount - 1 && Attached(at.doc, r.toObject))
        return 1;
    // A room of 1 stops the scan at the first match, which is enough for a yes or no.
    return FindAttachedArcs(at, r.objectNumber, point, nullptr, nullptr, 1) > 0 ? 1 : 0;
}

int CArcSub::IsUnconnected(const DocumentAtZoom& at, int index) const
{
    if (!arc::IsConnector(at.doc, index))
        return 0;
    const ObjectRecord& r = at.doc.objects[index];
    // Only the first kOutlinePoints points are checked, however many the record claims.
    const int points = r.pointCount < kOutlinePoints ? r.pointCount : kOutlinePoints;
    for (int n = 0; n < points; ++n)
        if (IsPointConnected(at, n, index))
            return 0;
    return 1;
}

double CArcSub::ChordAngle(const DocumentAtZoom& at, int index) const
{
    if (!arc::IsConnector(at.doc, index))
        return 0.0;
    const ObjectRuntime& rt = at.doc.objectRuntimes[index];
    const int n = arc::RouteLength(rt, 0);
    if (n == 0)
        return 0.0;
    const POINT a = rt.outline[0][0], b = rt.outline[0][n - 1];
    // Subtracting atan2(-100, 0), which is −π/2, measures the chord's angle from straight up on a
    // y-down surface. A chord running right gives 0 − (−π/2) = π/2.
    return std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) -
           std::atan2(-100.0, 0.0);
}

void CArcSub::StraightenCurve(const DocumentAtZoom& at, int index)
{
    if (!arc::IsConnector(at.doc, index))
        return;
    ObjectRecord& r = at.doc.objects[index];
    const POINT S = arc::Pt(r.fromX, r.fromY), E = arc::Pt(r.toX, r.toY);
    const POINT M = arc::Mid(S, E);
    // The lambda wraps PointAtPercent's out-parameter form so that it can be passed straight to
    // SetPair.
    auto along = [](const POINT& a, const POINT& b, float percent) {
        POINT p;
        CMathSub::PointAtPercent(p, a, b, percent);
        return p;
    };
    switch (r.arcKind) {
    case kArcCurve1:
        arc::SetPair(r, 0, M);
        break;
    case kArcCurve2:
        arc::SetPair(r, 0, arc::Mid(S, M));
        arc::SetPair(r, 2, M);
        arc::SetPair(r, 4, arc::Mid(M, E));
        break;
    case kArcCurve3: case kArcRail: case kArcBand: case kArcBeads: case kArcWideCurve:
        // The percentages 17 and 33 put the pairs where SetKindDefaults placed them before
        // standing them off the line, so the five pairs fall on the chord and the curve runs
        // straight.
        arc::SetPair(r, 0, along(S, E, 17.0f));
        arc::SetPair(r, 2, along(S, E, 33.0f));
        arc::SetPair(r, 4, M);
        arc::SetPair(r, 6, along(E, S, 33.0f));
        arc::SetPair(r, 8, along(E, S, 17.0f));
        break;
    default:
        break;
    }
}
