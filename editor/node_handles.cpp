// On-canvas editing of a node's shape: the yellow adjustment handles of the
// rectangle (type 2) and the stepped shapes (types 34-36), by mouse and by
// keyboard, and the tail of the balloons (types 28-30), with the drag
// feedback on the view's window, an undo step and a redraw.
#include <climits>
#include <cmath>
#include <utility>
#include "core/document_context.h"
#include "core/mathsub.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/node_editing.h"
#include "editor/view_feedback.h"
#include "render/figure.h"
#include "render/node_defaults.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"

namespace {

int Hold(long long v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

// Types whose painter is the rounded quadrilateral's (the rectangle and every
// type without a row of its own).
bool IsQuadType(int type)
{
    return type == kNodeTypeRectangle || type < kNodeTypePicture ||
           (type > kNodeTypeCount && type < kNodeTypePlusBase);
}

// The handle being edited: the main selection when it is a node with
// adjustment handles and a current handle.
struct HandleEdit {
    int row = -1;
    int handle = -1;
    bool quadType = false, stepType = false;
    int dentFirst = 0;   // the handle of the top side's dent
};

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
    e.stepType = IsSteppedNodeType(r.nodeType);
    e.dentFirst = e.quadType ? 1 : 5;
    return e.quadType || e.stepType;
}

// The side dent of side k, and the opposite side's when linked.
void WriteDent(ObjectRecord& r, int k, int value)
{
    r.sides[k].dent = value;
    const int link = r.sides[k].oppositeLink;
    if (link == kOppositeSame)
        r.sides[(k + 2) % 4].dent = value;
    else if (link == kOppositeMirrored)
        r.sides[(k + 2) % 4].dent = -value;
}

// Parameter of handles 0-3 of the stepped shapes.
int StepCornerParam(int type, int handle)
{
    static const int kRaisedBlock[4] = {3, 8, 13, 6};
    static const int kOther[4] = {3, 8, 6, 13};
    return type == kNodeTypeRaisedBlock ? kRaisedBlock[handle] : kOther[handle];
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
    int v = static_cast<int>(static_cast<float>(d) / Zoom());
    if (v == 0 && d != 0)
        v = d > 0 ? 1 : -1;
    return v;
}

void Redraw()
{
    RefreshView(theApp.view, true);
}

POINT Pt(int x, int y)
{
    POINT p = {x, y};
    return p;
}

}  // namespace

namespace nodeedit {

void DragAdjustHandle(int x, int y)
{
    HandleEdit e;
    if (!FindHandleEdit(e))
        return;
    const int row = e.row, handle = e.handle;
    const bool quadType = e.quadType, stepType = e.stepType;
    ObjectRecord& r = Doc().objects[row];
    TakeUndoSnapshot();
    // The corners in their visual order.
    POINT c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = Doc().objectRuntimes[row].controlPoints[0][k];
    CMathSub::FlipQuadCorners(c, r.flipH, r.flipV);
    const POINT m = Pt(x, y);
    const int W = CMathSub::Distance(c[0], c[1]);
    const int H = CMathSub::Distance(c[0], c[3]);
    POINT feet[4];   // top, right, bottom, left
    CMathSub::PerpendicularFoot(feet[0], m, c[0], c[1]);
    CMathSub::PerpendicularFoot(feet[1], m, c[1], c[2]);
    CMathSub::PerpendicularFoot(feet[2], m, c[3], c[2]);
    CMathSub::PerpendicularFoot(feet[3], m, c[0], c[3]);
    const bool outside = !CMathSub::PointInPolygon(4, c, m.x, m.y);
    const bool pastCorner = CMathSub::IsOnSegment(c[0], m, c[1]) != 0;
    long long v = 0;
    const int dentHandleFirst = e.dentFirst;
    if (handle >= dentHandleFirst && handle < dentHandleFirst + 4) {
        const int k = handle - dentHandleFirst;
        const int reference = (k % 2 == 0) ? H / 2 : W / 2;
        if (Percent(CMathSub::Distance(m, feet[k]), reference, &v))
            WriteDent(r, k, Hold(outside ? -v : v, -99, 99));
    } else if ((quadType && handle == 0) || (stepType && handle == 4)) {
        const int reference = quadType ? W / 2 : H / 6;
        if (Percent(CMathSub::Distance(m, feet[3]), reference, &v))
            r.params[0] = Hold(pastCorner ? -v : v, -99, 99);
    } else if (stepType && handle >= 0 && handle < 4) {
        const int k = StepCornerParam(r.nodeType, handle);
        const bool across = k == 3 || k == 6;
        const int d = CMathSub::Distance(m, across ? feet[3] : feet[0]);
        if (Percent(d, across ? W : H, &v))
            r.params[k] = Hold(v, 0, 99);
    }
    Redraw();
}

void StepAdjustHandle(int dx, int dy)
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
        static const int kSign[4] = {1, -1, -1, 1};
        const int step = (k % 2 == 0 ? dy : dx) * kSign[k];
        WriteDent(r, k, Hold(static_cast<long long>(r.sides[k].dent) + step, -99, 99));
    } else if ((quadType && handle == 0) || (stepType && handle == 4)) {
        r.params[0] = Hold(static_cast<long long>(r.params[0]) + dx, -99, 99);
    } else if (stepType && handle >= 0 && handle < 4) {
        const int k = StepCornerParam(r.nodeType, handle);
        CNodeSub::StepShapeParam(Doc(), row, k, (k == 3 || k == 6) ? dx : dy);
    }
    Redraw();
}

void DragBalloonTail(CM30715View* view, int x, int y)
{
    const int row = Doc().header.mainSelection;
    if (!view || !Doc().objects || row < 0 || row >= Doc().header.objectCount)
        return;
    POINT curve[7];
    if (!BalloonTailFeedback(Doc(), row, x, y, curve))
        return;
    POINT scroll = {0, 0};
    scroll = view->GetScrollPosition();
    for (POINT& p : curve) {
        p.x -= scroll.x;
        p.y -= scroll.y;
    }
    RECT box;
    CMathSub::BoundingRect(box, curve, 7);
    InflateRect(&box, 5, 5);
    HDC dc = GetDC(view->Handle());
    if (!dc)
        return;
    SaveFeedbackArea(view, dc, box);
    const ObjectRecord& r = Doc().objects[row];
    DrawFigure(Doc(), dc, -7, curve, kNoColour, 0x808080, 0, r.lineCap, r.lineJoin, 1);
    ReleaseDC(view->Handle(), dc);
}

void EndBalloonTailDrag(int x, int y)
{
    const int row = Doc().header.mainSelection;
    int offset = 0, depth = 0;
    if (!BalloonTailParams(Doc(), row, x, y, &offset, &depth))
        return;
    TakeUndoSnapshot();
    ObjectRecord& r = Doc().objects[row];
    r.params[kShapeParamTailOffset] = offset;
    r.params[kShapeParamTailDepth] = depth;
    Redraw();
    RefreshSlideThumbnail(Doc().header.currentSlide);
}

}  // namespace nodeedit
