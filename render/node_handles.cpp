// On-canvas editing of a node's shape: the yellow adjustment handles of the
// rectangle (type 2) and the stepped shapes (types 34-36), by mouse and by
// keyboard, and the tail of the balloons (types 28-30).
#include <climits>
#include <cmath>
#include <utility>
#include "core/document_context.h"
#include "core/doc_view_link.h"
#include "core/mathsub.h"
#include "core/undo.h"
#include "render/figure.h"
#include "render/node_defaults.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"

namespace {

// Half-size in view pixels of each handle's hit box, used through InflateRect on a one-point box.
const int kHandleReach = 5;
// The tail tip is hit only at a distance strictly below this.
const int kTailReach = 5;

// Holds the callbacks through which the tail drag draws its feedback. Each member is tested before
// it is called, so a callback that was never set is simply skipped. It is set only by
// SetTailFeedbackLink.
TailFeedbackLink g_tail;

int Hold(long long v, int lo, int hi)
{
    // The value is widened to long long before the clamp, so an int plus a step cannot overflow
    // before clamping.
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

bool IsStepType(int type)
{
    return type >= 34 && type <= 36;
}

// Types whose painter is the rounded quadrilateral's (type 2 and every type
// without a row of its own).
bool IsQuadType(int type)
{
    // type < 1 covers 0 and every negative type. The last range excludes both kNodeTypeCount and
    // kNodeTypePlusBase.
    return type == 2 || type < 1 || (type > kNodeTypeCount && type < kNodeTypePlusBase);
}

// The handle being edited: the main selection when it is a node with
// adjustment handles and a current handle.
struct HandleEdit {
    int row = -1;
    int handle = -1;
    // FindHandleEdit sets these from the node type. They decide which branch of the drag or the
    // keyboard step applies.
    bool quadType = false, stepType = false;
    int dentFirst = 0;   // the handle of the top side's dent
};

// Returns true only when the main selection is a node with a current handle whose type is a quad
// or step type. For any other node type, e is still filled but the result is false.
bool FindHandleEdit(HandleEdit& e)
{
    if (!Doc().objects || !Doc().objectRuntimes)
        return false;
    const int row = Doc().header.mainSelection;
    if (row < 0 || row >= Doc().header.objectCount || row >= kObjectPoolSlots)
        return false;
    const ObjectRecord& r = Doc().objects[row];
    if (r.kind != kObjectKindNode || Doc().header.currentAdjustHandle < 0)
        return false;
    e.row = row;
    e.handle = Doc().header.currentAdjustHandle;
    e.quadType = IsQuadType(r.nodeType);
    e.stepType = IsStepType(r.nodeType);
    // Dent handles are 1-4 on quad types and 5-8 on step types, for the sides top, right, bottom
    // and left in that order.
    e.dentFirst = e.quadType ? 1 : 5;
    return e.quadType || e.stepType;
}

// The side dent of side k, and the opposite side's when linked.
void WriteDent(ObjectRecord& r, int k, int value)
{
    r.sides[k].dent = value;
    const int link = r.sides[k].oppositeLink;
    // The opposite side is k+2 mod 4, so top pairs with bottom and right with left. A mirrored
    // link stores the negated dent.
    if (link == kOppositeSame)
        r.sides[(k + 2) % 4].dent = value;
    else if (link == kOppositeMirrored)
        r.sides[(k + 2) % 4].dent = -value;
}

// Parameter of handles 0-3 of the stepped shapes.
int StepCornerParam(int type, int handle)
{
    // Type 35 swaps the last two entries, so its handle 2 drives parameter 13 and handle 3 drives
    // parameter 6. Every other type gets the reverse. handle must be 0-3, which the callers check.
    static const int k35[4] = {3, 8, 13, 6};
    static const int kOther[4] = {3, 8, 6, 13};
    return type == 35 ? k35[handle] : kOther[handle];
}

// distance * 100 / reference, or no value (false) for a reference of 0: a
// node too narrow on the screen to measure on.
bool Percent(int distance, int reference, long long* out)
{
    if (reference == 0)
        return false;
    *out = static_cast<long long>(distance) * 100 / reference;
    return true;
}

float Zoom()
{
    const float z = Doc().header.zoom;
    return z > 0.0f ? z : 1.0f;
}

// A keyboard step in slide units: a step that the zoom turns into 0 stays
// one step.
int StepInSlideUnits(int d)
{
    // For example, d = 5 at zoom 2 gives 2. d = 1 at zoom 2 truncates to 0, so it is raised back
    // to 1, and d = -1 likewise stays -1.
    int v = static_cast<int>(static_cast<float>(d) / Zoom());
    if (v == 0 && d != 0)
        v = d > 0 ? 1 : -1;
    return v;
}

void Redraw()
{
    RefreshView(EditingView(), 1);
}

POINT Pt(int x, int y)
{
    POINT p = {x, y};
    return p;
}

// The mouse point held to the slide.
POINT ClampToSlide(int x, int y)
{
    const float z = Zoom();
    const int w = static_cast<int>(Doc().header.slideWidth * z);
    const int h = static_cast<int>(Doc().header.slideHeight * z);
    return Pt(x < 0 ? 0 : (x > w ? w : x), y < 0 ? 0 : (y > h ? h : y));
}

// What both tail steps share: the base middle V, the feet on the bottom and
// the top side (swapped by a vertical flip).
struct TailGeometry {
    POINT m, v, end1, end2, fb, ft;
};

bool MakeTailGeometry(int row, int x, int y, TailGeometry& g)
{
    const ObjectRecord& r = Doc().objects[row];
    int tip, e1, e2;
    if (!BalloonTailPoints(r.nodeType, &tip, &e1, &e2))
        return false;
    const ObjectRuntime& rt = Doc().objectRuntimes[row];
    const POINT* c = rt.controlPoints[0];
    g.m = ClampToSlide(x, y);
    g.end1 = rt.outline[0][e1];
    g.end2 = rt.outline[0][e2];
    CMathSub::MidPoint(g.v, g.end1, g.end2);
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

void SetTailFeedbackLink(const TailFeedbackLink& link)
{
    g_tail = link;
}

bool BalloonTailPoints(int nodeType, int* tip, int* baseEnd1, int* baseEnd2)
{
    switch (nodeType) {
    // The base ends lie three outline points either side of the tip in every balloon type. The
    // outputs are written only when the function returns true.
    case 28: *tip = 21; *baseEnd1 = 18; *baseEnd2 = 24; return true;
    case 29: *tip = 24; *baseEnd1 = 21; *baseEnd2 = 27; return true;
    case 30: *tip = 12; *baseEnd1 = 9; *baseEnd2 = 15; return true;
    default: return false;
    }
}

int CNodeSub::HitAdjustHandle(int row, POINT point, int* cursorClass)
{
    if (!Doc().objects || !Doc().objectRuntimes || row < 0 || row >= kObjectPoolSlots)
        return 0;
    const ObjectRecord& r = Doc().objects[row];
    if (r.fill.fillKind == kFillNone && r.lineColour == kNoColour)
        return 0;
    // The rotation is mirrored once per flip and wrapped into [0, 2pi), then truncated to whole
    // degrees. For example, 0.5 rad with only flipH gives 151 degrees.
    const double pi = 4.0 * std::atan(1.0);
    double angle = r.rotation;
    if (r.flipH) angle = pi - angle;
    if (r.flipV) angle = pi - angle;
    angle = std::fmod(angle, 2.0 * pi);
    if (angle < 0.0) angle += 2.0 * pi;
    const int degrees = static_cast<int>(angle * 180.0 / pi);
    const POINT* h = Doc().objectRuntimes[row].handlePoints;
    for (int i = 0; i < kHandlePoints; ++i) {
        if (h[i].x == -1 && h[i].y == -1)
            break;
        RECT box = {h[i].x, h[i].y, h[i].x, h[i].y};
        InflateRect(&box, kHandleReach, kHandleReach);
        if (!PtInRect(&box, point))
            continue;
        Doc().header.currentAdjustHandle = i;
        // Upright handles get a cursor based at 90 degrees and the others at 0. Type 35 has its
        // own set of upright handles, and every other type uses the even indexes.
        const bool upright = r.nodeType == 35 ? (i == 0 || i == 3 || i == 4 || i == 6 || i == 8)
                                              : (i % 2 == 0);
        // For example, an upright handle at 151 degrees gives -61, which wraps to 299.
        int direction = (upright ? 90 : 0) - degrees;
        if (direction < 0)
            direction += 360;
        if (cursorClass)
            *cursorClass = GetDirectionClass(direction);
        return 1;
    }
    return 0;
}

// Sets the current handle's parameter from the mouse point, measured against the node's sides in
// view pixels. An undo snapshot is taken on every call, even when a zero reference means nothing
// is written.
void CNodeSub::DragAdjustHandle(int x, int y)
{
    HandleEdit e;
    if (!FindHandleEdit(e))
        return;
    const int row = e.row, handle = e.handle;
    const bool quadType = e.quadType, stepType = e.stepType;
    ObjectRecord& r = Doc().objects[row];
    TakeUndoSnapshot(EditingView());
    // The corners in their visual order.
    POINT c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = Doc().objectRuntimes[row].controlPoints[0][k];
    // After the flip the corners are top-left, top-right, bottom-right and bottom-left, matching
    // the order of the feet below.
    CMathSub::FlipQuadCorners(c, r.flipH, r.flipV);
    const POINT m = Pt(x, y);
    // W is the length of the top side and H the length of the left side.
    const int W = CMathSub::Distance(c[0], c[1]);
    const int H = CMathSub::Distance(c[0], c[3]);
    POINT feet[4];   // top, right, bottom, left
    CMathSub::PerpendicularFoot(feet[0], m, c[0], c[1]);
    CMathSub::PerpendicularFoot(feet[1], m, c[1], c[2]);
    CMathSub::PerpendicularFoot(feet[2], m, c[3], c[2]);
    CMathSub::PerpendicularFoot(feet[3], m, c[0], c[3]);
    // A point outside the node gives a negative dent.
    const bool outside = !CMathSub::PointInPolygon(4, c, m.x, m.y);
    const bool pastCorner = CMathSub::IsOnSegment(c[0], m, c[1]) != 0;
    long long v = 0;
    const int dentHandleFirst = e.dentFirst;
    if (handle >= dentHandleFirst && handle < dentHandleFirst + 4) {
        const int k = handle - dentHandleFirst;
        // Top and bottom dents measure against H/2, left and right against W/2. For example, with
        // H = 200 and the mouse 50 pixels inside the top side, 50*100/100 gives 50; from outside
        // it gives -50. The result is clamped to [-99, 99].
        const int reference = (k % 2 == 0) ? H / 2 : W / 2;
        if (Percent(CMathSub::Distance(m, feet[k]), reference, &v))
            WriteDent(r, k, Hold(outside ? -v : v, -99, 99));
    } else if ((quadType && handle == 0) || (stepType && handle == 4)) {
        // Measured from the left side, against W/2 on quad types and H/6 on step types. The sign
        // flips when the IsOnSegment test of c[0], m and c[1] succeeds.
        const int reference = quadType ? W / 2 : H / 6;
        if (Percent(CMathSub::Distance(m, feet[3]), reference, &v))
            r.params[0] = Hold(pastCorner ? -v : v, -99, 99);
    } else if (stepType && handle >= 0 && handle < 4) {
        const int k = StepCornerParam(r.nodeType, handle);
        // Parameters 3 and 6 measure from the left side against W; the others measure from the top
        // against H. For example, with W = 400 and the mouse 100 pixels from the left, the value
        // is 25. The result is clamped to [0, 99].
        const bool across = k == 3 || k == 6;
        const int d = CMathSub::Distance(m, across ? feet[3] : feet[0]);
        if (Percent(d, across ? W : H, &v))
            r.params[k] = Hold(v, 0, 99);
    }
    Redraw();
}

// Arrow-key version of the drag. The steps are converted to slide units, and each flip inverts its
// axis so a key moves the handle the way it looks on screen.
void CNodeSub::StepAdjustHandle(int dx, int dy)
{
    HandleEdit e;
    if (!FindHandleEdit(e))
        return;
    const int row = e.row, handle = e.handle;
    const bool quadType = e.quadType, stepType = e.stepType;
    ObjectRecord& r = Doc().objects[row];
    dx = StepInSlideUnits(dx);
    dy = StepInSlideUnits(dy);
    if (r.flipH) dx = -dx;
    if (r.flipV) dy = -dy;
    const int dentHandleFirst = e.dentFirst;
    if (handle >= dentHandleFirst && handle < dentHandleFirst + 4) {
        const int k = handle - dentHandleFirst;
        // A positive step grows the top and left dents and shrinks the right and bottom ones. For
        // example, dy = +1 adds 1 to the top dent (k = 0) and takes 1 from the bottom dent (k =
        // 2).
        static const int kSign[4] = {1, -1, -1, 1};
        const int step = (k % 2 == 0 ? dy : dx) * kSign[k];
        WriteDent(r, k, Hold(static_cast<long long>(r.sides[k].dent) + step, -99, 99));
    } else if ((quadType && handle == 0) || (stepType && handle == 4)) {
        // Unlike the corner parameters, which StepShapeParam holds to [0, 99], this parameter may
        // go negative down to -99.
        r.params[0] = Hold(static_cast<long long>(r.params[0]) + dx, -99, 99);
    } else if (stepType && handle >= 0 && handle < 4) {
        const int k = StepCornerParam(r.nodeType, handle);
        // Parameters 3 and 6 follow the horizontal step, and the others follow the vertical step.
        StepShapeParam(row, k, (k == 3 || k == 6) ? dx : dy);
    }
    Redraw();
}

void CNodeSub::StepShapeParam(int row, int k, int step)
{
    // A row or parameter index out of range is ignored.
    if (!Doc().objects || row < 0 || row >= kObjectPoolSlots || k < 0 || k >= kParamCount)
        return;
    int& p = Doc().objects[row].params[k];
    p = Hold(static_cast<long long>(p) + step, 0, 99);
}

// Returns the first selected balloon node on the current slide whose tail tip is within reach, or
// -1.
int CNodeSub::HitBalloonTail(int x, int y)
{
    if (!Doc().objects || !Doc().objectRuntimes)
        return -1;
    const int count = Doc().header.objectCount;
    for (int i = 0; i < count && i < kObjectPoolSlots; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        int tip, e1, e2;
        if (r.slideIndex != Doc().header.currentSlide || r.kind != kObjectKindNode ||
            !Doc().objectRuntimes[i].selected || !BalloonTailPoints(r.nodeType, &tip, &e1, &e2))
            continue;
        if (CMathSub::Distance(Doc().objectRuntimes[i].outline[0][tip], Pt(x, y)) < kTailReach)
            return i;
    }
    return -1;
}

bool BalloonTailFeedback(int row, int x, int y, POINT out7[7])
{
    if (!Doc().objects || !Doc().objectRuntimes || row < 0 || row >= kObjectPoolSlots)
        return false;
    TailGeometry g;
    if (!MakeTailGeometry(row, x, y, g))
        return false;
    const ObjectRecord& r = Doc().objects[row];
    const POINT* c = Doc().objectRuntimes[row].controlPoints[0];
    // The distance from m to fb, negated when IsOnSegment fails for fb, ft and m. Its sign,
    // inverted by a vertical flip, picks the side passed to PerpendicularPoint.
    int a = CMathSub::Distance(g.m, g.fb);
    if (!CMathSub::IsOnSegment(g.fb, g.ft, g.m))
        a = -a;
    const int side = ((a >= 0) ? 1 : 0) ^ (r.flipV ? 1 : 0);
    POINT d;
    CMathSub::PerpendicularPoint(d, a, side, r.flipH ? c[2] : c[3], g.v);
    // k runs from 0.01 at bend 0 to 1.0 at bend 99. For example, with k = 0.5, v = (0,0), m =
    // (100,0) and d = (50,40), l comes out at (50,20).
    const float k = static_cast<float>(r.params[kShapeParamTailBend] + 1) / 100.0f;
    const POINT near1 = Pt(g.v.x + static_cast<int>(k * static_cast<float>(d.x - g.v.x)),
                           g.v.y + static_cast<int>(k * static_cast<float>(d.y - g.v.y)));
    const POINT near2 = Pt(g.m.x + static_cast<int>(k * static_cast<float>(d.x - g.m.x)),
                           g.m.y + static_cast<int>(k * static_cast<float>(d.y - g.m.y)));
    POINT l;
    CMathSub::MidPoint(l, near1, near2);
    const POINT curve[7] = {g.end1, l, l, g.m, l, l, g.end2};
    for (int i = 0; i < 7; ++i)
        out7[i] = curve[i];
    return true;
}

// The previous frame's feedback area is restored before anything else, so the old curve is erased
// even when no new curve can be drawn.
void CNodeSub::DragBalloonTail(int x, int y)
{
    const int row = Doc().header.mainSelection;
    if (!Doc().objects || row < 0 || row >= Doc().header.objectCount)
        return;
    if (g_tail.restoreFeedbackArea)
        g_tail.restoreFeedbackArea();
    POINT curve[7];
    if (!BalloonTailFeedback(row, x, y, curve))
        return;
    // Stays (0, 0) when no scroll callback is set. Subtracting it shifts the curve by the view's
    // scroll position before the bounds are taken.
    POINT scroll = {0, 0};
    const DocViewLink& link = GetDocViewLink();
    if (link.scrollPosition)
        link.scrollPosition(EditingView(), &scroll);
    for (POINT& p : curve) {
        p.x -= scroll.x;
        p.y -= scroll.y;
    }
    RECT box;
    CMathSub::BoundingRect(box, curve, 7);
    // The box handed to beginFeedback is the curve's bounds grown by 5 pixels on every side.
    InflateRect(&box, 5, 5);
    if (!g_tail.beginFeedback)
        return;
    HDC dc = g_tail.beginFeedback(box);
    if (!dc)
        return;
    const ObjectRecord& r = Doc().objects[row];
    // A grey line with no fill, width 1, using the node's own line cap and join.
    DrawFigure(dc, -7, curve, kNoColour, 0x808080, 0, r.lineCap, r.lineJoin, 1);
    if (g_tail.endFeedback)
        g_tail.endFeedback(dc);
}

// Commits a dropped tail into the tail offset and depth parameters in slide units. The undo
// snapshot is taken only once the tail geometry exists, so a node without a tail leaves no
// snapshot.
void CNodeSub::EndBalloonTailDrag(int x, int y)
{
    const int row = Doc().header.mainSelection;
    if (!Doc().objects || !Doc().objectRuntimes || row < 0 ||
        row >= Doc().header.objectCount || row >= kObjectPoolSlots)
        return;
    TailGeometry g;
    if (!MakeTailGeometry(row, x, y, g))
        return;
    TakeUndoSnapshot(EditingView());
    ObjectRecord& r = Doc().objects[row];
    const POINT* c = Doc().objectRuntimes[row].controlPoints[0];
    // The foot on the side the tail leaves from, and the other one (the
    // geometry has swapped them already for a vertical flip).
    const POINT f = g.fb, other = g.ft;
    const float z = Zoom();
    // View pixels are divided by the zoom. For example, 150 pixels at zoom 1.5 stores 100.
    int offset = static_cast<int>(CMathSub::Distance(g.v, f) / z);
    if (!CMathSub::IsOnSegment(g.v, c[3], f))
        offset = -offset;
    // A horizontal flip negates the offset again, after the segment test.
    if (r.flipH)
        offset = -offset;
    int depth = static_cast<int>(CMathSub::Distance(g.m, f) / z);
    // The depth is negated when IsOnSegment fails for f, the other foot and m.
    if (!CMathSub::IsOnSegment(f, other, g.m))
        depth = -depth;
    r.params[kShapeParamTailOffset] = offset;
    r.params[kShapeParamTailDepth] = depth;
    Redraw();
    // The slide's thumbnail is refreshed as well as the editing view, because the node's
    // parameters changed.
    RefreshSlideThumbnail(Doc().header.currentSlide);
}
