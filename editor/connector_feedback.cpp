// What the connector drags share: attaching an end, the attach candidates
// the renderer marks and the three-pass lines.
#include "editor/connector_drag.h"
#include "editor/connector_drag_support.h"
#include "editor/m30715view.h"
#include "editor/view_hit_test.h"
#include "core/undo.h"
#include "fw/gdi.h"
#include "render/object_geometry.h"

namespace arcdrag {

// Writes the target's objectNumber, not its index, into the end, then moves the end onto the
// centre or connection point. When GetConnectionPoint fails, it returns before any field is
// written, so the end keeps its previous attachment and position.
void AttachEnd(ObjectRecord& r, int e, int target, int point)
{
    if (!IsObject(target))
        return;
    POINT p;
    if (point == kConnectCentre) {
        GetObjectCentre(Doc(), target, p, 1);
    } else if (!GetConnectionPoint(Doc(), target, 0, p, point, 1)) {
        return;   // no such point (any more): the end stays free
    }
    EndObject(r, e) = Doc().objects[target].objectNumber;
    EndPoint(r, e) = point;
    EndX(r, e) = p.x;
    EndY(r, e) = p.y;
}

void DrawThreePasses(HDC dc, const POINT* points, int count, bool bezier, const COLORREF colours[3])
{
    if (count < 2)
        return;
    // PolyBezier needs 3n+1 points, one start and then three per segment. So 7 points draw as a
    // Bezier path, while 6 fall back to a polyline.
    const bool asBezier = bezier && count % 3 == 1;
    for (int k = 0; k < 3; ++k) {
        // Passes go from width 3 down to 1, so each thinner, later colour is drawn over the wider
        // one before it.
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
    // Returns false when nothing changes, so callers can skip their Redraw and feedback reset.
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

bool FindArcAttachCandidate(CM30715View* view, int self, POINT scrolled, int* object, int* point)
{
    ObjectHit hit;
    // A hit on the connector itself counts as no candidate. Either output pointer may be null.
    if (HitTestObjects(view, true, true, scrolled, hit) < 0 || hit.index == self)
        return false;
    if (object)
        *object = hit.index;
    if (point)
        *point = hit.point;
    return true;
}
