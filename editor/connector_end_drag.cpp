// Dragging one end of a connector: the rubber line with its attach
// candidate while the mouse moves, and the commit that moves (and attaches)
// the end, together with the ends joined to it when "Lock" is on.
#include "editor/connector_drag.h"
#include "editor/connector_drag_support.h"
#include "editor/m30715view.h"
#include "editor/view_feedback.h"
#include "core/undo.h"
#include "fw/gdi.h"
#include "render/object_geometry.h"

using namespace arcdrag;

namespace {

const int kEndDragThreshold = 4;   // view pixels
const int kJoinedDistance = 4;     // slide units

const char kTextLocked[] = "Ctrlキーが押されていると、一時的にロックが解除されます";
const char kTextResizing[] = "アークサイズ変更中";
const char kTextAttaching[] = "アークがオブジェクトに連結されます";

bool Near(int x, int y, int px, int py)
{
    const long long ddx = x - px, ddy = y - py;
    return ddx * ddx + ddy * ddy <= static_cast<long long>(kJoinedDistance) * kJoinedDistance;
}

// The end of connector `i` that lies at (px, py): its end, else its start;
// -1 when neither does.
int EndAt(ObjectRecord& c, int px, int py)
{
    if (Near(c.toX, c.toY, px, py))
        return 1;
    if (Near(c.fromX, c.fromY, px, py))
        return 0;
    return -1;
}

}  // namespace

std::string ArcEndDragText(bool lockOn, bool attaching)
{
    if (attaching)
        return kTextAttaching;
    return lockOn ? kTextLocked : kTextResizing;
}

void DrawArcEndFeedback(CM30715View* view, int clientX, int clientY)
{
    const int main = Doc().header.mainSelection;
    if (!view || !view->Handle() || !IsConnector(main))
        return;
    const int e = Doc().header.selectedHandle == kArcStartHandle ? 0 : 1;
    ObjectRecord& r = Doc().objects[main];
    const POINT scroll = view->GetScrollPosition();
    FwClientDC dc(view->Handle());
    RestoreFeedbackArea(view, dc);
    // The fixed point is the other end; the pointer stays on the slide.
    POINT fixed = {Zoomed(EndX(r, 1 - e)) - scroll.x, Zoomed(EndY(r, 1 - e)) - scroll.y};
    const int W = Zoomed(Doc().header.slideWidth), H = Zoomed(Doc().header.slideHeight);
    POINT p = {clientX, clientY};
    if (p.x < -scroll.x) p.x = -scroll.x;
    if (p.x > W - scroll.x) p.x = W - scroll.x;
    if (p.y < -scroll.y) p.y = -scroll.y;
    if (p.y > H - scroll.y) p.y = H - scroll.y;
    RECT rect = {fixed.x < p.x ? fixed.x : p.x, fixed.y < p.y ? fixed.y : p.y,
                 fixed.x < p.x ? p.x : fixed.x, fixed.y < p.y ? p.y : fixed.y};
    InflateRect(&rect, 5, 5);

    bool attaching = false;
    int object = -1, point = kConnectFree;
    if (FindArcAttachCandidate(view, main, POINT{clientX + scroll.x, clientY + scroll.y}, &object, &point)) {
        if (SetAttachCandidate(view, e, object, point)) {
            view->Redraw();
            view->feedbackRect = RECT{0, 0, 0, 0};
        }
        attaching = point != kConnectFree;
    } else if (view->attachCandidate[e] >= 0) {
        SetAttachCandidate(view, e, -1, kConnectFree);
        view->Redraw();
        view->feedbackRect = RECT{0, 0, 0, 0};
    }

    SaveFeedbackArea(view, dc, rect);
    ShowGuidance(ArcEndDragText(theApp.SysSwitches.Lock, attaching));
    const int b = fixed.x == p.x || fixed.y == p.y ? 64 : 243;
    COLORREF colours[3];
    for (int k = 0; k < 3; ++k)
        colours[k] = attaching ? RGB(b - 14 * k, 96, 48) : RGB(b - 14 * k, b - 12 * k + 4, b - 8 * k + 7);
    const POINT line[2] = {fixed, p};
    DrawThreePasses(dc, line, 2, false, colours);
}

int EndArcEndDrag(CM30715View* view, int x, int y, int dx, int dy)
{
    DocumentHeader& h = Doc().header;
    const int main = h.mainSelection;
    if (!view || !IsConnector(main) || (h.selectedHandle != kArcStartHandle && h.selectedHandle != kArcEndHandle))
        return 0;
    const int e = h.selectedHandle == kArcStartHandle ? 0 : 1;
    if (dx == 0 && dy == 0) {
        dx = x - view->dragStart.x;
        dy = y - view->dragStart.y;
        if (std::abs(dx) < kEndDragThreshold && std::abs(dy) < kEndDragThreshold) {
            ResetAttachCandidates(view);
            return 0;
        }
    }
    const int sdx = ToSlide(dx), sdy = ToSlide(dy);
    TakeUndoSnapshot();

    ObjectRecord& m = Doc().objects[main];
    // The ends joined at the dragged point move with it while "Lock" is on
    // and the end is not held by an object (Ctrl lets it go alone).
    const int endObject = EndObject(m, e);
    const bool endFree = endObject == kNoObject;
    bool group = theApp.SysSwitches.Lock && theApp.arcSub.IsPointConnected(Doc(), EndPointIndex(m, e), main) &&
                 (endFree || !theApp.arcSub.IsEndAnchored(Doc(), main, endObject, e)) && !CtrlHeld();
    const int oldX = EndX(m, e), oldY = EndY(m, e);
    const int candidate = view->attachCandidate[e];
    const int candidatePoint = view->attachCandidatePoint[e];
    const int slide = h.currentSlide;
    const int count = ObjectCount();
    for (int i = 0; i < count; ++i) {
        ObjectRecord& c = Doc().objects[i];
        if (c.kind != kObjectKindConnector || c.slideIndex != slide)
            continue;
        int end = e;
        if (i != main) {
            if (!group)
                continue;
            end = EndAt(c, oldX, oldY);
            if (end < 0)
                continue;
        }
        if (!group)
            FreeEnd(c, end);
        MoveEnd(c, end, sdx, sdy);
        if (IsObject(candidate) && candidate != i && candidatePoint != kConnectFree)
            AttachEnd(c, end, candidate, candidatePoint);
        ClampArcToSlide(i, 0);
    }
    theApp.arcSub.RerouteAll(Doc());
    ResetAttachCandidates(view);
    RefreshView(view, true);
    return 1;
}
