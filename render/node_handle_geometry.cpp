// The geometry of a node's on-canvas shape handles: which adjustment handle
// or balloon tail lies under a point of the editing view's last paint, the
// feedback curve of a dragged tail and the shape parameters a dropped tail
// gives. The editor's handle editing works through these.
#include <climits>
#include <cmath>
#include "core/mathsub.h"
#include "render/node_defaults.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"

namespace {

// Half-size in view pixels of the hit box around each adjustment handle point. InflateRect grows
// the one-point box by this amount on every side, and PtInRect leaves out the right and bottom
// edges, so the hit area runs from 5 pixels before the handle to 4 after it on each axis.
const int kHandleReach = 5;
// The tail tip counts as hit only when the mouse lies strictly closer than this many pixels to it.
const int kTailReach = 5;

// Clamps into [lo, hi]. Callers widen to long long before adding a step, so the sum of an int
// parameter and its step cannot overflow before it is clamped.
int Hold(long long v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

// A zero or negative zoom counts as 1, which keeps the slide's view size meaningful and keeps
// divisions by the zoom finite.
float Zoom(const DocumentPools& doc)
{
    const float z = doc.header.zoom;
    return z > 0.0f ? z : 1.0f;
}

POINT Pt(int x, int y)
{
    POINT p = {x, y};
    return p;
}

// The mouse point held to the slide.
POINT ClampToSlide(const DocumentPools& doc, int x, int y)
{
    const float z = Zoom(doc);
    // The slide's size in view pixels. For example, a 960 x 540 slide at zoom 0.5 gives 480 x 270,
    // so the point (600, -10) becomes (480, 0).
    const int w = static_cast<int>(doc.header.slideWidth * z);
    const int h = static_cast<int>(doc.header.slideHeight * z);
    return Pt(x < 0 ? 0 : (x > w ? w : x), y < 0 ? 0 : (y > h ? h : y));
}

// What both tail steps share: the base middle V, the feet on the bottom and
// the top side (swapped by a vertical flip).
struct TailGeometry {
    POINT m, v, end1, end2, fb, ft;
};

// Does no bounds or null checks of its own, so callers must check the row and both pools first.
// For a type without a tail it returns false and leaves g unset.
bool MakeTailGeometry(const DocumentPools& doc, int row, int x, int y, TailGeometry& g)
{
    const ObjectRecord& r = doc.objects[row];
    int tip, e1, e2;
    if (!BalloonTailPoints(r.nodeType, &tip, &e1, &e2))
        return false;
    const ObjectRuntime& rt = doc.objectRuntimes[row];
    const POINT* c = rt.controlPoints[0];
    g.m = ClampToSlide(doc, x, y);
    g.end1 = rt.outline[0][e1];
    g.end2 = rt.outline[0][e2];
    CMathSub::MidPoint(g.v, g.end1, g.end2);
    // fb is the foot of the perpendicular from m onto the line c[2]-c[3], and ft is the foot onto
    // c[1]-c[0].
    CMathSub::PerpendicularFoot(g.fb, g.m, c[2], c[3]);
    CMathSub::PerpendicularFoot(g.ft, g.m, c[1], c[0]);
    if (r.flipV) {
        const POINT t = g.fb;
        g.fb = g.ft;
        g.ft = t;
    }
    return true;
}

}  // namespace

// Gives indexes into outline[0]. In each of the three balloon types the two base ends lie three
// points either side of the tip. The output pointers are written only when the function returns
// true.
bool BalloonTailPoints(int nodeType, int* tip, int* baseEnd1, int* baseEnd2)
{
    switch (nodeType) {
    case kNodeTypeBalloon:
        *tip = 21;
        *baseEnd1 = 18;
        *baseEnd2 = 24;
        return true;
    case kNodeTypeCloudBalloon:
        *tip = 24;
        *baseEnd1 = 21;
        *baseEnd2 = 27;
        return true;
    case kNodeTypeFaceBalloon:
        *tip = 12;
        *baseEnd1 = 9;
        *baseEnd2 = 15;
        return true;
    default: return false;
    }
}

// Returns 1 for the first handle, in array order, whose box holds the point. As a side effect it
// stores that handle as currentAdjustHandle and, when asked, sets the cursor class for it.
int CNodeSub::HitAdjustHandle(DocumentPools& doc, int row, POINT point, int* cursorClass)
{
    if (!doc.objects || !doc.objectRuntimes || row < 0 || row >= kObjectPoolSlots)
        return 0;
    const ObjectRecord& r = doc.objects[row];
    // A node with neither fill nor line offers no handles.
    if (r.fill.fillKind == kFillNone && r.lineColour == kNoColour)
        return 0;
    const double pi = 4.0 * std::atan(1.0);
    double angle = r.rotation;
    // Each flip mirrors the angle, so two flips cancel. For example, rotation 0.5 with only flipH
    // gives pi - 0.5, about 2.64 rad; after the fmod and the wrap into [0, 2pi) this truncates to
    // 151 degrees.
    if (r.flipH) angle = pi - angle;
    if (r.flipV) angle = pi - angle;
    angle = std::fmod(angle, 2.0 * pi);
    if (angle < 0.0) angle += 2.0 * pi;
    const int degrees = static_cast<int>(angle * 180.0 / pi);
    const POINT* h = doc.objectRuntimes[row].handlePoints;
    for (int i = 0; i < kHandlePoints; ++i) {
        // A handle point of (-1, -1) ends the list of handles.
        if (h[i].x == -1 && h[i].y == -1)
            break;
        RECT box = {h[i].x, h[i].y, h[i].x, h[i].y};
        InflateRect(&box, kHandleReach, kHandleReach);
        if (!PtInRect(&box, point))
            continue;
        doc.header.currentAdjustHandle = i;
        const bool upright = r.nodeType == kNodeTypeRaisedBlock
                                 ? (i == 0 || i == 3 || i == 4 || i == 6 || i == 8)
                                 : (i % 2 == 0);
        // degrees lies in [0, 359], so a single wrap brings the direction into [0, 359]. For
        // example, an upright handle at 151 degrees gives 90 - 151 = -61, which becomes 299.
        int direction = (upright ? 90 : 0) - degrees;
        if (direction < 0)
            direction += 360;
        if (cursorClass)
            *cursorClass = GetDirectionClass(direction);
        return 1;
    }
    return 0;
}

void CNodeSub::StepShapeParam(DocumentPools& doc, int row, int k, int step)
{
    // A row or parameter index out of range is ignored without a result.
    if (!doc.objects || row < 0 || row >= kObjectPoolSlots || k < 0 || k >= kParamCount)
        return;
    int& p = doc.objects[row].params[k];
    p = Hold(static_cast<long long>(p) + step, 0, 99);
}

// Returns the first selected balloon node on the current slide whose tail tip lies within reach of
// (x, y), or -1 if there is none.
int CNodeSub::HitBalloonTail(const DocumentPools& doc, int x, int y)
{
    if (!doc.objects || !doc.objectRuntimes)
        return -1;
    const int count = doc.header.objectCount;
    for (int i = 0; i < count && i < kObjectPoolSlots; ++i) {
        const ObjectRecord& r = doc.objects[i];
        int tip, e1, e2;
        if (r.slideIndex != doc.header.currentSlide || r.kind != kObjectKindNode ||
            !doc.objectRuntimes[i].selected || !BalloonTailPoints(r.nodeType, &tip, &e1, &e2))
            continue;
        if (CMathSub::Distance(doc.objectRuntimes[i].outline[0][tip], Pt(x, y)) < kTailReach)
            return i;
    }
    return -1;
}

bool BalloonTailFeedback(const DocumentPools& doc, int row, int x, int y, POINT out7[7])
{
    if (!doc.objects || !doc.objectRuntimes || row < 0 || row >= kObjectPoolSlots)
        return false;
    TailGeometry g;
    if (!MakeTailGeometry(doc, row, x, y, g))
        return false;
    const ObjectRecord& r = doc.objects[row];
    const POINT* c = doc.objectRuntimes[row].controlPoints[0];
    // a is the distance from m to fb. It is negated when IsOnSegment fails for fb, ft and m, and
    // its sign then picks the side, which a vertical flip inverts.
    int a = CMathSub::Distance(g.m, g.fb);
    if (!CMathSub::IsOnSegment(g.fb, g.ft, g.m))
        a = -a;
    const int side = ((a >= 0) ? 1 : 0) ^ (r.flipV ? 1 : 0);
    POINT d;
    CMathSub::PerpendicularPoint(d, a, side, r.flipH ? c[2] : c[3], g.v);
    // k runs from 0.01 at bend 0 to 1.0 at bend 99. For example, with k = 0.5, v = (0,0), m =
    // (100,0) and d = (50,40): near1 = (25,20), near2 = (75,20) and l = (50,20).
    const float k = static_cast<float>(r.params[kShapeParamTailBend] + 1) / 100.0f;
    const POINT near1 = Pt(g.v.x + static_cast<int>(k * static_cast<float>(d.x - g.v.x)),
                           g.v.y + static_cast<int>(k * static_cast<float>(d.y - g.v.y)));
    const POINT near2 = Pt(g.m.x + static_cast<int>(k * static_cast<float>(d.x - g.m.x)),
                           g.m.y + static_cast<int>(k * static_cast<float>(d.y - g.m.y)));
    POINT l;
    CMathSub::MidPoint(l, near1, near2);
    // The curve runs from end1 through m to end2, and l is the inner point on both spans.
    const POINT curve[7] = {g.end1, l, l, g.m, l, l, g.end2};
    for (int i = 0; i < 7; ++i)
        out7[i] = curve[i];
    return true;
}

// Unlike the feedback, this also rejects rows at or past objectCount. Both outputs are written
// only on success.
bool BalloonTailParams(const DocumentPools& doc, int row, int x, int y, int* tailOffset, int* tailDepth)
{
    if (!doc.objects || !doc.objectRuntimes || row < 0 || row >= doc.header.objectCount ||
        row >= kObjectPoolSlots)
        return false;
    TailGeometry g;
    if (!MakeTailGeometry(doc, row, x, y, g))
        return false;
    const ObjectRecord& r = doc.objects[row];
    const POINT* c = doc.objectRuntimes[row].controlPoints[0];
    // The foot on the side the tail leaves from, and the other one (the
    // geometry has swapped them already for a vertical flip).
    const POINT f = g.fb, other = g.ft;
    const float z = Zoom(doc);
    // The distances are turned from view pixels into slide units. For example, 150 pixels at zoom
    // 1.5 gives 100, with the fraction truncated.
    int offset = static_cast<int>(CMathSub::Distance(g.v, f) / z);
    if (!CMathSub::IsOnSegment(g.v, c[3], f))
        offset = -offset;
    // A horizontal flip negates the offset again, on top of the sign taken from the segment test.
    if (r.flipH)
        offset = -offset;
    int depth = static_cast<int>(CMathSub::Distance(g.m, f) / z);
    // The depth is negated when IsOnSegment fails for f, the other foot and m.
    if (!CMathSub::IsOnSegment(f, other, g.m))
        depth = -depth;
    *tailOffset = offset;
    *tailDepth = depth;
    return true;
}
