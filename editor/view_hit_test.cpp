/*
 * Finds what lies under a point in the editing view, in zoomed view coordinates, by testing each
 * object's runtime geometry (outline, control points and text points). HitTestObjects gives the
 * unlocked main selection the first turn, then tests objects from the last index down.
 * HitTestObject tests one object in this order: decorated text, detached text frame, node,
 * connector. It fills an ObjectHit with the kind and with the point, side or handle it found. The
 * other Hit functions test single features, and PickImageColourAt reads a pixel off the window.
 */
#include "editor/view_hit_test.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "core/document_context.h"
#include "core/undo.h"
#include <cmath>

namespace {

float Zoom()
{
    return Doc().header.zoom;
}

// Converts slide units to zoomed pixels with truncation: 105 at zoom 0.5 gives 52.
int Z(int v)
{
    return static_cast<int>(static_cast<float>(v) * Zoom());
}

bool OnCurrentSlide(int index)
{
    const DocumentHeader& h = Doc().header;
    return Doc().objects && index >= 0 && index < h.objectCount &&
           Doc().objects[index].slideIndex == h.currentSlide;
}

// A point of (-1, -1) ends a point list in the runtime arrays.
bool IsEmptyPoint(const POINT& p)
{
    return p.x == -1 && p.y == -1;
}

int Near(const POINT& a, const POINT& b)
{
    return CMathSub::Distance(a, b);
}

// The points of a connector that take a handle: the stored control points
// of the kinds that have them, else the start, the routed interior points
// and the end.
int ConnectorPoints(int index, POINT* out, int room)
{
    const ObjectRecord& r = Doc().objects[index];
    const ObjectRuntime& rt = Doc().objectRuntimes[index];
    int n = 0;
    out[n++] = POINT{Z(r.fromX), Z(r.fromY)};
    // Connector kinds kArcLightning..kArcWideCurve take their listed handle points up to the first
    // empty one. Every other kind takes the outline's interior points, leaving out its first and
    // last points.
    if (r.arcKind >= kArcLightning && r.arcKind <= kArcWideCurve) {
        // The test n < room - 1 keeps one slot free for the end point added after the loop.
        for (int k = 0; k < kArcHandleListPoints && n < room - 1; ++k) {
            if (IsEmptyPoint(rt.handlePoints[k]))
                break;
            out[n++] = rt.handlePoints[k];
        }
    } else {
        int count = 0;
        while (count < kOutlinePoints && !IsEmptyPoint(rt.outline[0][count]))
            ++count;
        for (int k = 1; k + 1 < count && n < room - 1; ++k)
            out[n++] = rt.outline[0][k];
    }
    out[n++] = POINT{Z(r.toX), Z(r.toY)};
    return n;
}

int SideAlong(const POINT q[4], POINT p, int w)
{
    for (int k = 0; k < 4; ++k)
        if (CMathSub::HitSegment(w, p.x, p.y, q[k], q[(k + 1) % 4]))
            return k;
    return -1;
}

int HitNode(CM30715View* view, int index, POINT p, ObjectHit& out)
{
    const ObjectRecord& r = Doc().objects[index];
    const ObjectRuntime& rt = Doc().objectRuntimes[index];
    // While a connector end is dragged with an attach candidate, connection points that already
    // hold a connector still count as hits.
    const bool endDragged = view && (view->attachCandidate[0] >= 0 || view->attachCandidate[1] >= 0) &&
                            view->Dragging(ViewDrag::ArcEnd);
    const bool candidate = view && (view->attachCandidate[0] == index || view->attachCandidate[1] == index);
    auto snap = [&](const POINT& target, int d) {
        // The pointer snaps onto the point as it enters the 10 px zone.
        if (candidate && d == 9 && Doc().header.selectedHandle != 99 && view && view->Handle()) {
            POINT s = view->GetScrollPosition();
            POINT c = {target.x - s.x, target.y - s.y};
            ClientToScreen(view->Handle(), &c);
            SetCursorPos(c.x, c.y);
        }
    };
    // The tests run in this order: centre, outline points, editable sides, then the filled
    // outline. The first match wins, so a point near the centre is reported as the centre even
    // when it also lies inside the outline.
    if (!NodeTypeHasNoCentre(r.nodeType)) {
        POINT c = {Z(r.centreX), Z(r.centreY)};
        const int d = Near(c, p);
        snap(c, d);
        if (d < 10) {
            out.kind = kObjectKindNode;
            out.point = kConnectCentre;
            return out.kind;
        }
    }
    for (int k = 0; k < kOutlinePoints - 1; ++k) {
        const POINT& q = rt.outline[0][k];
        if (IsEmptyPoint(q))
            break;
        const int d = Near(q, p);
        snap(q, d);
        if (d >= 10)
            continue;
        // A point that already holds a connector is passed over, and the loop goes on to the other
        // points.
        if (endDragged || !theApp.arcSub.IsPointConnected(Doc(), k, index)) {
            out.kind = kObjectKindNode;
            out.point = k;
            return out.kind;
        }
    }
    if (NodeTypeHasEditableSides(r.nodeType)) {
        const int side = HitSide(index, p);
        if (side >= 0) {
            out.kind = kObjectKindNode;
            out.side = side;
            return out.kind;
        }
    }
    int count = 0;
    while (count < kOutlinePoints && !IsEmptyPoint(rt.outline[0][count]))
        ++count;
    // The body counts as hit only when the outline has at least three points.
    if (count >= 3 && CMathSub::PointInPolygon(count, rt.outline[0], p.x, p.y)) {
        out.kind = kObjectKindNode;
        return out.kind;
    }
    return -1;
}

// The connector attached at point k of connector `index` that takes the
// handle instead (the main selection preferred), -1 none.
int AttachedAtPoint(int index, int k, int* end)
{
    int indexes[kAttachedArcsRoom], ends[kAttachedArcsRoom];
    const int n = theApp.arcSub.FindAttachedArcs(Doc(), Doc().objects[index].objectNumber, k, indexes, ends);
    int found = -1;
    for (int i = 0; i < n; ++i)
        if (found < 0 || indexes[i] == Doc().header.mainSelection) {
            found = indexes[i];
            *end = ends[i];
        }
    return found;
}

int HitConnector(int index, POINT p, int w, ObjectHit& out)
{
    const ObjectRecord& r = Doc().objects[index];
    const ObjectRuntime& rt = Doc().objectRuntimes[index];
    const bool isMain = Doc().header.mainSelection == index;
    POINT pts[kArcHandleListPoints + kOutlinePoints + 2];
    const int n = ConnectorPoints(index, pts, static_cast<int>(sizeof(pts) / sizeof(pts[0])));
    for (int k = 0; k < n; ++k) {
        if (Near(pts[k], p) >= 8)
            continue;
        // The first and last points are the end handles; every interior point gets handle 99.
        const int code = k == 0 ? kArcStartHandle : (k == n - 1 ? kArcEndHandle : 99);
        out.kind = kObjectKindConnector;
        out.index = index;
        out.point = k;
        // For the main selection its own handles win over any connector attached at the same
        // point.
        if (isMain) {
            out.handle = code;
            return out.kind;
        }
        int end = 0;
        const int attached = AttachedAtPoint(index, k, &end);
        if (attached >= 0) {
            out.index = attached;
            out.handle = end ? kArcEndHandle : kArcStartHandle;
            return out.kind;
        }
        // An end held at an object's centre is no handle of its own.
        if ((code == kArcStartHandle && r.fromObject >= 0 && r.fromPoint == kConnectCentre) ||
            (code == kArcEndHandle && r.toObject >= 0 && r.toPoint == kConnectCentre)) {
            // The hit is withdrawn and the search moves to the next point, so an end held at a
            // centre does not hide handles behind it.
            out.kind = -1;
            out.index = -1;
            continue;
        }
        out.handle = code;
        return out.kind;
    }
    int count = 0;
    while (count < kOutlinePoints && !IsEmptyPoint(rt.outline[0][count]))
        ++count;
    // After the handle points come the routed outline's points, then the break segments of kArcGap
    // and kArcBump, then any outline segment within tolerance w.
    for (int k = 0; k < count; ++k)
        if (Near(rt.outline[0][k], p) < 8) {
            out.kind = kObjectKindConnector;
            out.index = index;
            out.handle = k == count - 1 ? kArcEndHandle : (k == 0 ? kArcStartHandle : 99);
            return out.kind;
        }
    if (r.arcKind == kArcGap || r.arcKind == kArcBump)
        for (int k = 0; k < 2; ++k) {
            const POINT& a = rt.arcBreakPoints[0][2 * k];
            const POINT& b = rt.arcBreakPoints[0][2 * k + 1];
            if (!IsEmptyPoint(a) && !IsEmptyPoint(b) && CMathSub::HitSegment(w, p.x, p.y, a, b)) {
                out.kind = kObjectKindConnector;
                out.index = index;
                out.handle = 99;
                return out.kind;
            }
        }
    for (int k = 0; k + 1 < count; ++k)
        if (CMathSub::HitSegment(w, p.x, p.y, rt.outline[0][k], rt.outline[0][k + 1])) {
            out.kind = kObjectKindConnector;
            out.index = index;
            out.handle = 99;
            return out.kind;
        }
    return -1;
}

bool Inside(const POINT q[4], POINT p)
{
    return CMathSub::PointInPolygon(4, q, p.x, p.y) != 0;
}

}   // namespace

bool NodeTypeHasNoCentre(int t)
{
    // Node types 11 to 16 and 18 have no centre point to hit.
    return (t >= 11 && t <= 16) || t == 18;
}

int HitTolerance(int index)
{
    // The zoomed line width plus one pixel: width 2 at zoom 1.5 gives 4.
    return static_cast<int>(static_cast<float>(Doc().objects[index].lineWidth) * Zoom()) + 1;
}

int HitSide(int index, POINT p)
{
    if (!OnCurrentSlide(index) || !Doc().objectRuntimes)
        return -1;
    const ObjectRecord& r = Doc().objects[index];
    const POINT* c = Doc().objectRuntimes[index].controlPoints[0];
    POINT q[4] = {c[0], c[1], c[2], c[3]};
    const int w = HitTolerance(index);
    // Decorated text, pictures and rectangles test the four sides of their control quadrilateral
    // directly. Stepped node types first get each side's segment from SideSegmentOfStepShape;
    // every other type has no side.
    if (r.kind == kObjectKindDecoText ||
        (r.kind == kObjectKindNode && (r.nodeType == kNodeTypePicture || r.nodeType == kNodeTypeRectangle)))
        return SideAlong(q, p, w);
    if (r.kind == kObjectKindNode && IsSteppedNodeType(r.nodeType)) {
        for (int k = 0; k < 4; ++k) {
            POINT s[4] = {c[0], c[1], c[2], c[3]};
            // s is rebuilt from the corners for each side before SideSegmentOfStepShape receives
            // it.
            CNodeSub::SideSegmentOfStepShape(Doc(), 0, s, index, k);
            if (CMathSub::HitSegment(w, p.x, p.y, s[k], s[(k + 1) % 4]))
                return k;
        }
    }
    return -1;
}

int HitTestObject(CM30715View* view, bool skipTextFrames, int index, POINT p, ObjectHit& out)
{
    // out is reset first, so a miss leaves nothing from an earlier hit.
    out = ObjectHit();
    if (!OnCurrentSlide(index) || !Doc().objectRuntimes)
        return -1;
    const ObjectRecord& r = Doc().objects[index];
    const ObjectRuntime& rt = Doc().objectRuntimes[index];
    const int w = HitTolerance(index);
    out.index = index;
    if (r.kind == kObjectKindDecoText) {
        out.side = HitSide(index, p);
        // Decorated text is hit on a side or anywhere inside its control quadrilateral.
        if (out.side >= 0 || Inside(rt.controlPoints[0], p)) {
            out.kind = kObjectKindDecoText;
            return out.kind;
        }
    }
    // A detached text frame is tested before the node or connector body, so the frame wins where
    // the two overlap.
    if (!skipTextFrames && r.text && r.textDetached && Inside(rt.textPoints[0], p)) {
        out.kind = r.kind;
        out.textFrame = 1;
        return out.kind;
    }
    if (r.kind == kObjectKindNode && HitNode(view, index, p, out) >= 0)
        return out.kind;
    if (r.kind == kObjectKindConnector && HitConnector(index, p, w, out) >= 0)
        return out.kind;
    // Clears any fields that HitNode or HitConnector filled before it missed.
    out = ObjectHit();
    return -1;
}

int HitTestObjects(CM30715View* view, bool skipTextFrames, bool endDragged, POINT p, ObjectHit& out)
{
    out = ObjectHit();
    const DocumentHeader& h = Doc().header;
    if (!Doc().objects || !Doc().objectRuntimes)
        return -1;
    const int main = h.mainSelection;
    // While a connector end is dragged, the main selection is never hit when it is a connector, so
    // the pointer finds what lies beneath it.
    auto skip = [&](int i) { return endDragged && i == main && Doc().objects[i].kind == kObjectKindConnector; };
    // A locked main selection takes its turn in the z-order like any other.
    const bool mainFirst = !skipTextFrames && OnCurrentSlide(main) && !Doc().objects[main].locked && !skip(main);
    if (mainFirst && HitTestObject(view, false, main, p, out) >= 0)
        return out.kind;
    // Later objects are tested first, and the first hit returns.
    for (int i = h.objectCount - 1; i >= 0; --i) {
        if ((mainFirst && i == main) || skip(i))
            continue;
        if (HitTestObject(view, skipTextFrames, i, p, out) >= 0)
            return out.kind;
    }
    out = ObjectHit();
    return -1;
}

int HitLink(POINT p)
{
    const DocumentHeader& h = Doc().header;
    for (int i = h.objectCount - 1; Doc().objectRuntimes && i >= 0; --i) {
        const ObjectRecord& r = Doc().objects[i];
        // Only nodes on the current slide with a non-empty link take part, tested against their
        // runtime linkMarkRect.
        if (r.slideIndex != h.currentSlide || r.kind != kObjectKindNode || !r.link || !r.link[0])
            continue;
        if (PtInRect(&Doc().objectRuntimes[i].linkMarkRect, p))
            return i;
    }
    return -1;
}

int HitArcMark(POINT p)
{
    const DocumentHeader& h = Doc().header;
    for (int i = h.objectCount - 1; Doc().objectRuntimes && i >= 0; --i) {
        const ObjectRecord& r = Doc().objects[i];
        if (r.slideIndex != h.currentSlide || r.kind != kObjectKindConnector || !r.patternOn)
            continue;
        if (PtInRect(&Doc().objectRuntimes[i].arcBox, p))
            return i;
    }
    return -1;
}

int HitPictureQuad(POINT p)
{
    const DocumentHeader& h = Doc().header;
    for (int i = h.objectCount - 1; Doc().objectRuntimes && i >= 0; --i) {
        const ObjectRecord& r = Doc().objects[i];
        if (r.slideIndex != h.currentSlide || r.kind != kObjectKindNode)
            continue;
        const POINT* q = Doc().objectRuntimes[i].textPoints[0];
        // Between the top and bottom sides, and between the left and right ones.
        if (CMathSub::HitQuad(p.x, p.y, q[0], q[1], q[2], q[3]) &&
            CMathSub::HitQuad(p.x, p.y, q[3], q[0], q[1], q[2]) && Inside(q, p))
            return i;
    }
    return -1;
}

int PickImageColourAt(CM30715View* view, int x, int y, int* index, COLORREF* colour)
{
    // A colour is read only over an image object that is the main selection.
    if (!IsImageObjectAt(Doc().header.mainSelection, x, y))
        return 0;
    POINT p = {x, y};
    // The point arrives in scrolled coordinates, but the pixel is read in client coordinates.
    if (view) {
        const POINT scroll = view->GetScrollPosition();
        p.x -= scroll.x;
        p.y -= scroll.y;
    }
    HWND wnd = view ? view->Handle() : nullptr;
    // Without a view, GetDC(nullptr) returns the whole screen's DC.
    HDC dc = GetDC(wnd);
    if (!dc)
        return 0;
    const COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(wnd, dc);
    if (index)
        *index = Doc().header.mainSelection;
    if (colour)
        *colour = c;
    return 1;
}
