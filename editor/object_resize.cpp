/*
 * Resizes a turned rectangle, either a node's shape or a detached text frame, through eight
 * handles. HitResizeHandle finds the handle under the pointer and stores handleIndex and the
 * cursor class on the view; the feedback and release steps read handleIndex, so it must run first.
 * DrawResizeFeedback clamps the pointer and stores it as dragPoint. It then draws the frame that
 * ResizeTurnedRect computes in zoomed pixels. EndResize takes that point, writes the main
 * selection's new size through ComputeResize, and scales the other selected objects by the
 * returned ratios or the picture aspect scale.
 */
#include "editor/object_resize.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/view_feedback.h"
#include "core/undo.h"
#include "core/picture_helpers.h"
#include "render/object_geometry.h"
#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

float Zoom()
{
    return Doc().header.zoom;
}

int SlideW()
{
    return static_cast<int>(static_cast<float>(Doc().header.slideWidth) * Zoom());
}

int SlideH()
{
    return static_cast<int>(static_cast<float>(Doc().header.slideHeight) * Zoom());
}

// The unit vector from a to b; `fallback` when they coincide.
void Axis(const POINT& a, const POINT& b, double fx, double fy, double& ux, double& uy)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    // Coinciding corners have no direction, so a collapsed rectangle takes the fallback.
    if (len < 1e-9) {
        ux = fx;
        uy = fy;
        return;
    }
    ux = dx / len;
    uy = dy / len;
}

// Eight handle points in header order: the shape's control points or the text frame's points.
const POINT* HandlePoints(int index, bool isShape)
{
    const ObjectRuntime& rt = Doc().objectRuntimes[index];
    return isShape ? rt.controlPoints[0] : rt.textPoints[0];
}

// Ctrl state recorded for the drag in dragKeys.
bool CtrlHeld(CM30715View* view)
{
    return (view->dragKeys & MK_CONTROL) != 0;
}

}   // namespace

ResizeQuad ResizeTurnedRect(const POINT q[4], int handle, POINT p, double minSide, int pw, int ph, double* scale)
{
    ResizeQuad out;
    // Corners not touched by the handle keep their old places.
    for (int k = 0; k < 4; ++k) {
        out.x[k] = q[k].x;
        out.y[k] = q[k].y;
    }
    // Axes of the rectangle: u along the top side, v down the left side.
    double ux, uy, vx, vy;
    Axis(q[0], q[1], 1, 0, ux, uy);
    // v falls back to u turned a quarter, (-uy, ux), which points down when u points right with y
    // growing downward.
    Axis(q[0], q[3], -uy, ux, vx, vy);
    if (handle >= 0 && handle < 4) {
        // f is the corner opposite the handle and stays put; a and b are its neighbours: handle 2
        // fixes corner 0, with a 1 and b 3.
        const int f = (handle + 2) % 4, a = (f + 1) % 4, b = (f + 3) % 4;
        // Directions from the fixed corner towards its two neighbours.
        const double sa = (a == 1 || a == 2) == (f == 0 || f == 3) ? 1.0 : -1.0;
        double ax, ay, bx, by;
        if (f == 0 || f == 2) {   // neighbours a along u, b along v
            ax = ux * (f == 0 ? 1 : -1);
            ay = uy * (f == 0 ? 1 : -1);
            bx = vx * (f == 0 ? 1 : -1);
            by = vy * (f == 0 ? 1 : -1);
        } else {                  // f 1: a = 2 along v, b = 0 against u; f 3: a = 0 against v, b = 2 along u
            ax = vx * (f == 1 ? 1 : -1);
            ay = vy * (f == 1 ? 1 : -1);
            bx = ux * (f == 1 ? -1 : 1);
            by = uy * (f == 1 ? -1 : 1);
        }
        (void)sa;
        const double Fx = q[f].x, Fy = q[f].y;
        // Projections of the pointer from the fixed corner along the two side directions; a
        // pointer behind the fixed corner gives a negative value, which is lifted to minSide.
        double ta = (p.x - Fx) * ax + (p.y - Fy) * ay;
        double tb = (p.x - Fx) * bx + (p.y - Fy) * by;
        ta = std::max(ta, minSide);
        tb = std::max(tb, minSide);
        // Picture 200 x 100 with ta 300 and tb 120 from corner 0 gives s = min(1.5, 1.2) = 1.2, so
        // the sides become 240 x 120.
        if (pw > 0 && ph > 0) {
            // ta and tb lie along the width or the height as f says.
            const bool aIsWidth = f == 0 || f == 2;
            const double wv = aIsWidth ? ta : tb, hv = aIsWidth ? tb : ta;
            const double s = std::min(wv / pw, hv / ph);
            if (scale)
                *scale = s;
            ta = (aIsWidth ? pw : ph) * s;
            tb = (aIsWidth ? ph : pw) * s;
        }
        out.x[a] = Fx + ta * ax;
        out.y[a] = Fy + ta * ay;
        out.x[b] = Fx + tb * bx;
        out.y[b] = Fy + tb * by;
        // The dragged corner is reached by both steps from the fixed corner.
        out.x[handle] = Fx + ta * ax + tb * bx;
        out.y[handle] = Fy + ta * ay + tb * by;
    } else if (handle >= 4 && handle < 8) {
        // m0 and m1 are the corners of side k, and s0 and s1 those of the opposite side: handle 4
        // moves corners 0 and 1 out from 3 and 2.
        const int k = handle - 4, m0 = k, m1 = (k + 1) % 4, s0 = (k + 3) % 4, s1 = (k + 2) % 4;
        // Outward across side k: top -v, right +u, bottom +v, left -u.
        const double nx = k == 0 ? -vx : k == 1 ? ux : k == 2 ? vx : -ux;
        const double ny = k == 0 ? -vy : k == 1 ? uy : k == 2 ? vy : -uy;
        // t is the pointer's distance from the opposite side along the outward normal; the moved
        // side is placed at that distance.
        double t = (p.x - q[s0].x) * nx + (p.y - q[s0].y) * ny;
        t = std::max(t, minSide);
        out.x[m0] = q[s0].x + t * nx;
        out.y[m0] = q[s0].y + t * ny;
        out.x[m1] = q[s1].x + t * nx;
        out.y[m1] = q[s1].y + t * ny;
    }
    // Width and height are measured on the new corners, and the centre is their average.
    out.width = std::hypot(out.x[1] - out.x[0], out.y[1] - out.y[0]);
    out.height = std::hypot(out.x[3] - out.x[0], out.y[3] - out.y[0]);
    out.centreX = (out.x[0] + out.x[1] + out.x[2] + out.x[3]) / 4;
    out.centreY = (out.y[0] + out.y[1] + out.y[2] + out.y[3]) / 4;
    return out;
}

bool PictureAspectSize(CM30715View* view, int index, int* width, int* height)
{
    const ObjectRecord& r = Doc().objects[index];
    // Only picture nodes holding a picture qualify; the outputs are left untouched on false.
    if (r.kind != kObjectKindNode || r.nodeType != kNodeTypePicture || !r.picture)
        return false;
    int w = 0, h = 0;
    GetPictureSize(r.picture, view ? view->Handle() : nullptr, &w, &h);
    if (w <= 0 || h <= 0)
        return false;
    *width = w;
    *height = h;
    return true;
}

int HitResizeHandle(CM30715View* view, POINT p, bool* isShape)
{
    static const int kCompass[8] = {7, 1, 3, 5, 8, 2, 4, 6};
    const DocumentHeader& h = Doc().header;
    for (int i = 0; view && Doc().objectRuntimes && i < h.objectCount; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        if (!Doc().objectRuntimes[i].selected || r.slideIndex != h.currentSlide)
            continue;
        bool shape;
        if (view->textFrameTargeted) {
            if (!r.text || !r.textDetached)
                continue;
            shape = false;
        } else {
            if (r.kind != kObjectKindNode || r.locked)
                continue;
            shape = true;
        }
        const POINT* pts = HandlePoints(i, shape);
        for (int n = 0; n < 8; ++n) {
            // Handles are tried in index order 0 to 7, and the first selected object with one in
            // reach wins.
            if (std::abs(p.x - pts[n].x) > 5 || std::abs(p.y - pts[n].y) > 5)
                continue;
            double a = shape ? r.rotation : r.textAngle;
            if (shape) {
                // Each flip mirrors the angle to pi - a, so both flips together cancel.
                if (r.flipH)
                    a = kPi - a;
                if (r.flipV)
                    a = kPi - a;
                // Wrapped into 0..2 pi for shapes; text angles are used as stored.
                a = std::fmod(a, 2 * kPi);
                if (a < 0)
                    a += 2 * kPi;
            }
            // The handle's table entry times 45, less the angle in degrees: entry 7 at angle 0
            // gives 315; one +360 lifts a negative result.
            int deg = 45 * kCompass[n] - static_cast<int>(a * 180.0 / kPi);
            if (deg < 0)
                deg += 360;
            view->handleIndex = n;
            view->handleCursorClass = GetDirectionClass(deg);
            if (isShape)
                *isShape = shape;
            return i;
        }
    }
    return -1;
}

void DrawResizeFeedback(CM30715View* view, bool isShape, int x, int y)
{
    const DocumentHeader& h = Doc().header;
    const int main = h.mainSelection;
    if (!view || !view->Handle() || main < 0 || main >= h.objectCount)
        return;
    // The pointer is held within 0..slide size and stored as dragPoint for EndResize.
    POINT p = {std::min(std::max(x, 0), SlideW()), std::min(std::max(y, 0), SlideH())};
    view->dragPoint = p;
    const POINT* q = HandlePoints(main, isShape);
    int pw = 0, ph = 0;
    // Aspect is kept only at a corner handle of a picture node without Ctrl.
    const bool keepAspect = isShape && view->handleIndex < 4 && !CtrlHeld(view) && PictureAspectSize(view, main, &pw, &ph);
    // The guidance shows for any drag of a picture shape, at a corner or an edge, with Ctrl held
    // or not.
    if (isShape && PictureAspectSize(view, main, &pw, &ph))
        ShowGuidance("Ctrlキーを押されているときは、縦横比を無視します");
    // Reset on each step so that a drag without kept aspect leaves 1 behind.
    view->aspectScale = 1;
    double scale = 1;
    const ResizeQuad n = ResizeTurnedRect(q, view->handleIndex, p, 10, keepAspect ? pw : 0, keepAspect ? ph : 0,
                                          &scale);
    // A corner past the right or bottom slide edge skips drawing, and aspectScale stays 1.
    for (int k = 0; k < 4; ++k)
        if (n.x[k] > SlideW() || n.y[k] > SlideH())
            return;
    if (keepAspect)
        view->aspectScale = scale;
    const POINT s = view->GetScrollPosition();
    POINT frame[5];
    for (int k = 0; k < 5; ++k)
        frame[k] = POINT{static_cast<int>(n.x[k % 4]) - s.x, static_cast<int>(n.y[k % 4]) - s.y};
    RECT box;
    CMathSub::BoundingRect(box, frame, 4);
    InflateRect(&box, 5, 5);
    HDC dc = GetDC(view->Handle());
    SaveFeedbackArea(view, dc, box);
    DrawMovingFrame(dc, frame, 5);
    ReleaseDC(view->Handle(), dc);
    view->lastFeedbackFrame = view->feedbackRect;
}

int ComputeResize(CM30715View* view, double* ratioX, double* ratioY, int index, bool isShape, int x, int y)
{
    if (!view || index < 0 || index >= Doc().header.objectCount)
        return 0;
    ObjectRecord& r = Doc().objects[index];
    const float z = Zoom();
    const POINT* q = HandlePoints(index, isShape);
    int pw = 0, ph = 0;
    const bool keepAspect = isShape && view->handleIndex < 4 && !CtrlHeld(view) && PictureAspectSize(view, index, &pw, &ph);
    // With aspect kept, the old size is the picture's own size, so the ratios relate to the
    // picture rather than the current shape.
    const double oldW = keepAspect ? pw : std::hypot(q[1].x - q[0].x, q[1].y - q[0].y);
    const double oldH = keepAspect ? ph : std::hypot(q[3].x - q[0].x, q[3].y - q[0].y);
    double scale = 1;
    const ResizeQuad n =
        ResizeTurnedRect(q, view->handleIndex, POINT{x, y}, 10, keepAspect ? pw : 0, keepAspect ? ph : 0, &scale);
    if (isShape) {
        // The quad is in zoomed pixels and the slide units are truncated, with half-sizes halved:
        // width 150 at zoom 1.5 gives halfWidth 50.
        r.centreX = static_cast<int>(n.centreX / z);
        r.centreY = static_cast<int>(n.centreY / z);
        r.halfWidth = static_cast<int>(n.width / z / 2);
        r.halfHeight = static_cast<int>(n.height / z / 2);
    } else {
        // The text rect is rebuilt unturned around the new centre; textAngle is not touched.
        r.textRect.left = static_cast<int>((n.centreX - n.width / 2) / z);
        r.textRect.top = static_cast<int>((n.centreY - n.height / 2) / z);
        r.textRect.right = r.textRect.left + static_cast<int>(n.width / z);
        r.textRect.bottom = r.textRect.top + static_cast<int>(n.height / z);
    }
    // An object of no size has no ratio: the others keep theirs.
    *ratioX = oldW > 0 ? n.width / oldW : 1.0;
    *ratioY = oldH > 0 ? n.height / oldH : 1.0;
    if (keepAspect)
        view->aspectScale = scale;
    return 1;
}

void EndResize(CM30715View* view, bool isShape, int x, int y)
{
    DocumentHeader& h = Doc().header;
    const int main = h.mainSelection;
    if (!view || main < 0 || main >= h.objectCount)
        return;
    // When dragPoint is (-1, -1) the release point is used instead.
    POINT p = view->dragPoint.x != -1 || view->dragPoint.y != -1 ? view->dragPoint : POINT{x, y};
    // & 7 keeps the index within the eight handle points.
    const POINT handle = HandlePoints(main, isShape)[view->handleIndex & 7];
    // Releasing within 3 px of the handle on both axes counts as a click: nothing changes and no
    // undo snapshot is taken.
    if (std::abs(p.x - handle.x) < 4 && std::abs(p.y - handle.y) < 4)
        return;
    TakeUndoSnapshot();
    double rx = 1, ry = 1;
    if (!ComputeResize(view, &rx, &ry, main, isShape, p.x, p.y))
        return;
    // Same corner and Ctrl test as for the main selection, without the picture check.
    const bool cornerAspect = view->handleIndex < 4 && !CtrlHeld(view);
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (i == main || !Doc().objectRuntimes[i].selected || r.slideIndex != h.currentSlide)
            continue;
        if (isShape) {
            int pw = 0, ph = 0;
            // Other pictures take their own size times the main selection's aspectScale: 300 px at
            // scale 0.5 and zoom 1 gives halfWidth 75.
            if (cornerAspect && PictureAspectSize(view, i, &pw, &ph)) {
                r.halfWidth = static_cast<int>(pw * view->aspectScale / Zoom() / 2);
                r.halfHeight = static_cast<int>(ph * view->aspectScale / Zoom() / 2);
            } else {
                // Others scale by the ratios, each half-size kept at least 5.
                r.halfWidth = std::max(5, static_cast<int>(r.halfWidth * rx));
                r.halfHeight = std::max(5, static_cast<int>(r.halfHeight * ry));
            }
        } else if (r.text && r.textDetached) {
            // Detached text frames scale about their own centre in slide units.
            RECT& t = r.textRect;
            const double cx = (t.left + t.right) / 2.0, cy = (t.top + t.bottom) / 2.0;
            const double w = (t.right - t.left) * rx, hh = (t.bottom - t.top) * ry;
            t.left = static_cast<int>(cx - w / 2);
            t.top = static_cast<int>(cy - hh / 2);
            t.right = t.left + static_cast<int>(w);
            t.bottom = t.top + static_cast<int>(hh);
        }
    }
    for (int i = 0; i < h.objectCount; ++i) {
        // The main selection and the other selected objects of the current slide are refreshed.
        if (i != main && (!Doc().objectRuntimes[i].selected || Doc().objects[i].slideIndex != h.currentSlide))
            continue;
        InvalidateTextLayout(i);
        if (Doc().objects[i].kind == kObjectKindNode)
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
        // Attached ends are updated for every kind, while outlines are rebuilt only for nodes.
        theApp.arcSub.UpdateAttachedEnds(Doc(), i);
    }
    RefreshView(view, true);
}
