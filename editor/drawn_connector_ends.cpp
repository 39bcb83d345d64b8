#include "editor/drawn_connector_ends.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/view_hit_test.h"
#include "render/arcsub.h"
#include "render/object_geometry.h"
#include <algorithm>

namespace {

// How far an elbow line's legs keep from the shapes it joins (slide units).
const int kElbowMargin = 20;

bool IsNodeOnCurrentSlide(int index)
{
    const DocumentHeader& h = Doc().header;
    return Doc().objects && index >= 0 && index < h.objectCount &&
           Doc().objects[index].kind == kObjectKindNode && Doc().objects[index].slideIndex == h.currentSlide;
}

int Zoomed(int v)
{
    return static_cast<int>(static_cast<float>(v) * Doc().header.zoom);
}

// Where an end joined to node `index` at `point` lies, in slide units.
POINT JoinedPosition(int index, int point)
{
    POINT at = {Doc().objects[index].centreX, Doc().objects[index].centreY};
    if (point >= 0)
        GetConnectionPoint(Doc(), index, 0, at, point, 1);
    return at;
}

// The number of route points (view pixels) in the connector's outline.
int RoutePointCount(const ObjectRuntime& rt)
{
    int n = 0;
    while (n < kOutlinePoints && !(rt.outline[0][n].x == -1 && rt.outline[0][n].y == -1))
        ++n;
    return n;
}

// The box (view pixels) of the node an end is joined to, or the end's own
// point when it is free.
RECT JoinedBox(int number, POINT end)
{
    RECT box = {end.x, end.y, end.x, end.y};
    const int index = number == kNoObject ? -1 : FindObjectByNumber(Doc(), number);
    if (!IsNodeOnCurrentSlide(index))
        return box;
    const ObjectRuntime& rt = Doc().objectRuntimes[index];
    const int n = RoutePointCount(rt);
    for (int k = 0; k < n; ++k) {
        const POINT& q = rt.outline[0][k];
        if (k == 0)
            box = RECT{q.x, q.y, q.x, q.y};
        box.left = std::min(box.left, q.x);
        box.top = std::min(box.top, q.y);
        box.right = std::max(box.right, q.x);
        box.bottom = std::max(box.bottom, q.y);
    }
    return box;
}

// The bends of an elbow line from S (leaving box a vertically) to E
// (entering box b horizontally), view pixels: the horizontal leg runs just
// past a on the side S leaves from, the second vertical leg beside b on the
// side E enters from, between the two boxes when they lie apart.
void FitElbow(int index)
{
    ObjectRecord& r = Doc().objects[index];
    const ObjectRuntime& rt = Doc().objectRuntimes[index];
    const int n = RoutePointCount(rt);
    const float zoom = Doc().header.zoom;
    if (n < 2 || zoom <= 0.0f)
        return;
    const POINT S = rt.outline[0][0], E = rt.outline[0][n - 1];
    const RECT a = JoinedBox(r.fromObject, S), b = JoinedBox(r.toObject, E);
    const int m = std::max(1, Zoomed(kElbowMargin));

    const int aMiddle = (a.top + a.bottom) / 2;
    const int down = S.y != aMiddle ? (S.y > aMiddle ? 1 : -1) : (E.y >= S.y ? 1 : -1);
    const int edge = down > 0 ? a.bottom : a.top;
    const int gap = down > 0 ? b.top - a.bottom : a.top - b.bottom;
    const int Y = edge + down * (gap > 0 ? std::min(m, gap / 2) : m);

    const int bMiddle = (b.left + b.right) / 2;
    const int fromLeft = E.x != bMiddle ? (E.x < bMiddle ? 1 : 0) : (S.x <= E.x ? 1 : 0);
    int X;
    if (fromLeft)
        X = a.right < b.left ? (a.right + b.left) / 2 : std::min(a.left, b.left) - m;
    else
        X = a.left > b.right ? (b.right + a.left) / 2 : std::max(a.right, b.right) + m;

    r.params[0] = static_cast<int>(static_cast<float>(Y - S.y) / zoom);
    r.params[1] = static_cast<int>(static_cast<float>(X - S.x) / zoom);
}

}  // namespace

int FindDrawnEndJoin(CM30715View* view, POINT slidePoint, int* point)
{
    const DocumentHeader& h = Doc().header;
    if (!Doc().objects || !Doc().objectRuntimes)
        return -1;
    const POINT p = {Zoomed(slidePoint.x), Zoomed(slidePoint.y)};
    for (int i = h.objectCount - 1; i >= 0; --i) {
        if (!IsNodeOnCurrentSlide(i))
            continue;
        ObjectHit hit;
        if (HitTestObject(view, true, i, p, hit) != kObjectKindNode)
            continue;
        // A side or the inside: the end joins the centre and starts at the outline.
        *point = hit.point >= 0 ? hit.point : kConnectCentre;
        return i;
    }
    return -1;
}

void JoinDrawnConnectorEnds(CM30715View* view, NewObjectParams& p)
{
    const DocumentHeader& h = Doc().header;
    for (int i = 0; Doc().objects && i < h.objectCount; ++i)
        if (IsNodeOnCurrentSlide(i))
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
    int startPoint = kConnectFree, endPoint = kConnectFree;
    int start = FindDrawnEndJoin(view, POINT{p.startX, p.startY}, &startPoint);
    int end = FindDrawnEndJoin(view, POINT{p.endX, p.endY}, &endPoint);
    if (start >= 0 && start == end && (startPoint < 0 || endPoint < 0 || startPoint == endPoint)) {
        // Drawn within one shape: only two of its connection points make a line of it.
        start = end = -1;
    }
    if (start >= 0) {
        const POINT at = JoinedPosition(start, startPoint);
        p.fromIndex = start;
        p.fromPoint = startPoint;
        p.startX = at.x;
        p.startY = at.y;
    }
    if (end >= 0) {
        const POINT at = JoinedPosition(end, endPoint);
        p.toIndex = end;
        p.toPoint = endPoint;
        p.endX = at.x;
        p.endY = at.y;
    }
}

void SettleDrawnConnector(int index)
{
    const DocumentHeader& h = Doc().header;
    if (!Doc().objects || index < 0 || index >= h.objectCount)
        return;
    const ObjectRecord& r = Doc().objects[index];
    if (r.kind != kObjectKindConnector || (r.fromObject == kNoObject && r.toObject == kNoObject))
        return;
    theApp.arcSub.RerouteAll(Doc());
    if (r.arcKind == kArcVertical3) {
        FitElbow(index);
        theApp.arcSub.Route(Doc(), index, 0);
    }
}
