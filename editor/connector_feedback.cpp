// What the connector drags share: attaching an end, the attach candidates
// the renderer marks, the save-under of the feedback, the three-pass lines
// and the guidance text.
#include "editor/connector_drag.h"
#include "editor/connector_drag_support.h"
#include "editor/main_frame.h"
#include "editor/m30715view.h"
#include "core/undo.h"
#include "fw/gdi.h"
#include "fw/ribbon_status_bar.h"
#include "render/object_geometry.h"

namespace arcdrag {

void AttachEnd(ObjectRecord& r, int e, int target, int point)
{
    if (!IsObject(target))
        return;
    POINT p;
    if (point == kConnectCentre) {
        GetObjectCentre(target, p, 1);
    } else if (!GetConnectionPoint(target, 0, p, point, 1)) {
        return;   // no such point (any more): the end stays free
    }
    EndObject(r, e) = theApp.objects[target].objectNumber;
    EndPoint(r, e) = point;
    EndX(r, e) = p.x;
    EndY(r, e) = p.y;
}

void Changed(CM30715View* view)
{
    RefreshView(view, 1);
}

void ShowGuide(const std::string& text)
{
    if (!theApp.SysSwitches.DspGuide)
        return;
    CMainFrame* frame = dynamic_cast<CMainFrame*>(theApp.MainFrame());
    if (frame && frame->StatusBar())
        frame->StatusBar()->SetInformation(text);
}

void RestoreUnder(CM30715View* view, HDC dc)
{
    RECT& r = view->feedbackRect;
    if (IsRectEmpty(&r) || !view->saveUnderSurface.Ready())
        return;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, view->saveUnderSurface.dc, 0, 0, SRCCOPY);
    r = RECT{0, 0, 0, 0};
}

void SaveUnder(CM30715View* view, HDC dc, RECT rect)
{
    RECT client = {0, 0, 0, 0};
    GetClientRect(view->Handle(), &client);
    RECT kept;
    if (!IntersectRect(&kept, &rect, &client) || !view->saveUnderSurface.Ready()) {
        view->feedbackRect = RECT{0, 0, 0, 0};
        return;
    }
    BitBlt(view->saveUnderSurface.dc, 0, 0, kept.right - kept.left, kept.bottom - kept.top, dc, kept.left,
           kept.top, SRCCOPY);
    view->feedbackRect = kept;
}

void DrawThreePasses(HDC dc, const POINT* points, int count, bool bezier, const COLORREF colours[3])
{
    if (count < 2)
        return;
    const bool asBezier = bezier && count % 3 == 1;
    for (int k = 0; k < 3; ++k) {
        FwPen pen(CreatePen(PS_SOLID, 3 - k, colours[k]));
        FwSelect keep(dc, pen);
        if (asBezier)
            PolyBezier(dc, points, count);
        else
            Polyline(dc, points, count);
    }
}

}  // namespace arcdrag

using namespace arcdrag;

bool SetAttachCandidate(CM30715View* view, int end, int object, int point)
{
    if (!view || end < 0 || end > 1)
        return false;
    if (view->attachCandidate[end] == object && view->attachCandidatePoint[end] == point)
        return false;
    view->attachCandidate[end] = object;
    view->attachCandidatePoint[end] = point;
    return true;
}

void ResetAttachCandidates(CM30715View* view)
{
    if (!view)
        return;
    for (int e = 0; e < 2; ++e) {
        view->attachCandidate[e] = -1;
        view->attachCandidatePoint[e] = kConnectFree;
    }
}
