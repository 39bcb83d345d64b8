// Where a dragged connector end would attach: the topmost object of the
// current slide (other than the connector itself) whose centre or one of
// whose points lies within reach of the pointer, as the view's hit test
// sees it while an end is dragged.
#include "editor/connector_drag.h"
#include "editor/connector_drag_support.h"
#include "core/mathsub.h"
#include "render/object_geometry.h"

using namespace arcdrag;

namespace {

const int kNodeReach = 10;       // a centre or outline point closer than this (view px)
const int kConnectorReach = 8;   // a connector point closer than this

// The E-, F-, H-, L-, T- and Z-shaped arrows have no centre to attach to.
bool HasCentreTarget(int nodeType)
{
    return !((nodeType >= 11 && nodeType <= 16) || nodeType == 18);
}

int RouteLength(const POINT* route)
{
    int n = 0;
    while (n < kOutlinePoints - 1 && !(route[n].x == -1 && route[n].y == -1))
        ++n;
    return n;
}

// The hit of one object: 1 with its connection point, 2 over it without
// one, 0 not at all.
int HitOne(int i, POINT p, int* point)
{
    const ObjectRecord& r = theApp.objects[i];
    const POINT* route = theApp.objectRuntimes[i].outline[0];
    const int n = RouteLength(route);
    if (r.kind == kObjectKindNode) {
        POINT c;
        GetObjectCentre(i, c, 0);
        if (HasCentreTarget(r.nodeType) && CMathSub::Distance(c, p) < kNodeReach) {
            *point = kConnectCentre;
            return 1;
        }
        for (int k = 0; k < n; ++k)
            if (CMathSub::Distance(route[k], p) < kNodeReach) {
                *point = k;
                return 1;
            }
        if (n >= 3 && CMathSub::PointInPolygon(n, route, p.x, p.y)) {
            *point = kConnectFree;
            return 2;
        }
        return 0;
    }
    if (r.kind != kObjectKindConnector)
        return 0;
    for (int k = 0; k < n; ++k)
        if (CMathSub::Distance(route[k], p) < kConnectorReach) {
            *point = k;
            return 1;
        }
    const int w = Zoomed(r.lineWidth) + 1;
    for (int k = 0; k + 1 < n; ++k)
        if (CMathSub::HitSegment(w, p.x, p.y, route[k], route[k + 1])) {
            *point = kConnectFree;
            return 2;
        }
    return 0;
}

}  // namespace

bool FindArcAttachCandidate(CM30715View* view, int self, POINT scrolled, int* object, int* point)
{
    (void)view;
    const int slide = theApp.header.currentSlide;
    for (int i = ObjectCount() - 1; i >= 0; --i) {
        if (i == self || theApp.objects[i].slideIndex != slide)
            continue;
        int at = kConnectFree;
        if (HitOne(i, scrolled, &at)) {
            if (object) *object = i;
            if (point) *point = at;
            return true;
        }
    }
    return false;
}
