/*
 * Finds which selected object's rotation circle or radius handle a scrolled point touches, drags a
 * circle's radius, and turns the selection by dragging along a ring. A successful hit test stores
 * the circle's centre in the view's circleCentre. CircleRadiusAt, DrawCircleRadiusFeedback,
 * SetCircleRadius and RotateByCircleDrag all measure from that centre, so a hit test has to run
 * first. RotateByCircleDrag also reads and advances dragStart. The circle kind (connector, node,
 * text frame) decides which objects have a circle and whether a turn changes rotation or
 * textAngle.
 */
#include "editor/rotation_circles.h"
#include "editor/app.h"
#include "editor/view_feedback.h"
#include "editor/m30715view.h"
#include "core/undo.h"
#include "render/arcsub.h"
#include "render/object_geometry.h"
#include "fw/gdi.h"
#include <cmath>

namespace {

const double kTwoPi = 6.283185307179586;

// The values are the circleKind codes that HitHandle stores in the view.
enum CircleOwner { kCircleArc = 0, kCircleNode = 1, kCircleText = 2 };

int Radius(const ObjectRecord& r)
{
    // Clamps the stored dialRadius into kCircleRadiusMin..kCircleRadiusMax, so a record holding 0
    // or 500 still draws and hit-tests a ring of 40 or 140.
    return r.dialRadius < kCircleRadiusMin ? kCircleRadiusMin
                                           : r.dialRadius > kCircleRadiusMax ? kCircleRadiusMax : r.dialRadius;
}

bool MainIsObject()
{
    const int m = Doc().header.mainSelection;
    // False when there is no object pool or when mainSelection lies outside 0..objectCount-1.
    return Doc().objects && m >= 0 && m < Doc().header.objectCount;
}

bool SelectedOnSlide(int i)
{
    return Doc().objectRuntimes[i].selected && Doc().objects[i].slideIndex == Doc().header.currentSlide;
}

// Whether object i has a circle of this kind, and its centre (view units).
bool CircleOf(int i, int owner, POINT& centre)
{
    const ObjectRecord& r = Doc().objects[i];
    switch (owner) {
    case kCircleNode:
        // Locked nodes and pictures whose media kind is video get no node circle.
        if (r.kind != kObjectKindNode || r.locked ||
            (r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaVideo))
            return false;
        GetObjectCentre(Doc(), i, centre, 0);
        return true;
    case kCircleText: {
        // The text circle sits at the midpoint of textRect. The sum is halved in integers before
        // zooming: left 10 and right 21 give 15, which zoom 2 turns into 30.
        if (!r.textDetached)
            return false;
        const float z = Doc().header.zoom;
        centre.x = static_cast<int>(static_cast<float>((r.textRect.left + r.textRect.right) / 2) * z);
        centre.y = static_cast<int>(static_cast<float>((r.textRect.top + r.textRect.bottom) / 2) * z);
        return true;
    }
    default:
        // Only connectors with arcKind 10 or 11 carry an arc circle.
        if (r.kind != kObjectKindConnector || (r.arcKind != 10 && r.arcKind != 11))
            return false;
        GetObjectCentre(Doc(), i, centre, 0);
        return true;
    }
}

// Node circles answer only outside the text-frame mode, text circles only in it.
bool OwnerActive(CM30715View* view, int owner)
{
    if (!view || !MainIsObject())
        return false;
    if (owner == kCircleNode)
        return !view->textFrameTargeted;
    if (owner == kCircleText)
        return view->textFrameTargeted != 0;
    return true;
}

int HitRing(CM30715View* view, POINT p, int owner)
{
    if (!OwnerActive(view, owner))
        return -1;
    // Objects are tried in index order, and the first ring within 6 units of the point wins. With
    // radius 60, a point 64 away hits (|4| < 6) and one 66 away misses.
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        POINT c;
        if (!SelectedOnSlide(i) || !CircleOf(i, owner, c))
            continue;
        const double d = std::hypot(static_cast<double>(p.x - c.x), static_cast<double>(p.y - c.y));
        if (std::fabs(d - Radius(Doc().objects[i])) < 6.0) {
            view->circleCentre = c;
            return i;
        }
    }
    return -1;
}

int HitHandle(CM30715View* view, POINT p, int owner, bool select)
{
    if (!OwnerActive(view, owner))
        return 0;
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        POINT c;
        if (!SelectedOnSlide(i) || !CircleOf(i, owner, c))
            continue;
        // The handle is the 11 x 11 square centred on the ring's rightmost point, at the same y as
        // the centre.
        const int hx = c.x + Radius(Doc().objects[i]);
        if (p.x < hx - 5 || p.x > hx + 5 || p.y < c.y - 5 || p.y > c.y + 5)
            continue;
        view->circleCentre = c;
        // Probe calls (select false) only record circleCentre. A selecting hit redraws only when
        // the main selection actually changes.
        if (select) {
            if (Doc().header.mainSelection != i) {
                Doc().header.mainSelection = i;
                view->Redraw();
            }
            view->circleKind = owner;
        }
        return 1;
    }
    return 0;
}

double Normalised(double a)
{
    // Wraps by one turn only. That is enough for a stored angle in 0..2π plus a step made from two
    // atan2 values, which lies in (-2π, 2π), so the sum lies in (-2π, 4π).
    if (a < 0.0)
        a += kTwoPi;
    else if (a > kTwoPi)
        a -= kTwoPi;
    return a;
}

}   // namespace

int HitNodeCircle(CM30715View* view, POINT point)
{
    return HitRing(view, point, kCircleNode);
}

int HitTextCircle(CM30715View* view, POINT point)
{
    return HitRing(view, point, kCircleText);
}

int HitArcCircle(CM30715View* view, POINT point)
{
    return HitRing(view, point, kCircleArc);
}

int HitNodeCircleHandle(CM30715View* view, POINT point, bool select)
{
    return HitHandle(view, point, kCircleNode, select);
}

int HitTextCircleHandle(CM30715View* view, POINT point, bool select)
{
    return HitHandle(view, point, kCircleText, select);
}

int HitArcCircleHandle(CM30715View* view, POINT point, bool select)
{
    return HitHandle(view, point, kCircleArc, select);
}

int CircleRadiusAt(CM30715View* view, int x)
{
    // The radius is the horizontal distance from circleCentre, whatever y is. With centre x 300, x
    // 420 gives 120, and x 500 gives 200, which is clamped to 140. Any x left of the centre gives
    // 40.
    int radius = x - view->circleCentre.x;
    if (radius < kCircleRadiusMin)
        radius = kCircleRadiusMin;
    if (radius > kCircleRadiusMax)
        radius = kCircleRadiusMax;
    return radius;
}

void DrawCircleRadiusFeedback(CM30715View* view, int x)
{
    if (!view || !view->Handle())
        return;
    const int radius = CircleRadiusAt(view, x);
    // circleCentre is in scrolled coordinates, and the window DC uses client coordinates, so the
    // scroll position is subtracted.
    const POINT scroll = view->GetScrollPosition();
    const int cx = view->circleCentre.x - scroll.x, cy = view->circleCentre.y - scroll.y;
    const int half = radius + 10;
    HDC dc = GetDC(view->Handle());
    // The saved square reaches 10 units past the ring so the 5-wide pen stays inside the area that
    // is restored later.
    SaveFeedbackArea(view, dc, RECT{cx - half, cy - half, cx + half, cy + half});
    for (int i = 0; i < radius - 1; ++i) {
        // Grey brightens by 2 per segment from 90 and stops at 255. With radius 140, segments from
        // i = 83 onward are white.
        const int grey = 90 + 2 * i > 255 ? 255 : 90 + 2 * i;
        FwPen pen(CreatePen(PS_SOLID, 5, RGB(grey, grey, grey)));
        FwSelect penSelected(dc, pen);
        // Each chord spans 2π/radius, so a larger ring is drawn with more, shorter chords.
        const double a0 = kTwoPi * i / radius, a1 = kTwoPi * (i + 1) / radius;
        MoveToEx(dc, cx + static_cast<int>(radius * std::cos(a0)), cy + static_cast<int>(radius * std::sin(a0)),
                 nullptr);
        LineTo(dc, cx + static_cast<int>(radius * std::cos(a1)), cy + static_cast<int>(radius * std::sin(a1)));
    }
    ReleaseDC(view->Handle(), dc);
}

void SetCircleRadius(CM30715View* view, int x)
{
    if (!view || !Doc().objects)
        return;
    const int radius = CircleRadiusAt(view, x);
    // Every selected object on the current slide takes the new radius, not only the main
    // selection.
    for (int i = 0; i < Doc().header.objectCount; ++i)
        if (SelectedOnSlide(i) && Doc().objects[i].dialRadius != radius)
            Doc().objects[i].dialRadius = radius;
    RefreshView(view, true);
}

void RotateByCircleDrag(CM30715View* view, int x, int y)
{
    if (!view)
        return;
    const POINT c = view->circleCentre, prev = view->dragStart;
    // The step is the change in pointer angle about the centre since dragStart. With y growing
    // downward, a positive step is clockwise on screen. A drag across the left side can yield a
    // step near ±2π, which Normalised later wraps.
    const double angle = std::atan2(static_cast<double>(y - c.y), static_cast<double>(x - c.x)) -
                         std::atan2(static_cast<double>(prev.y - c.y), static_cast<double>(prev.x - c.x));
    // A step that every object snapped back to where it was stays pending, so
    // that a slow drag away from 0 adds up until it leaves the snap zone.
    if (RotateSelectionBy(view, angle) > 0)
        view->dragStart = POINT{x, y};
}

int RotateSelectionBy(CM30715View* view, double angle)
{
    if (!view || !MainIsObject())
        return 0;
    int changed = 0;
    const bool text = view->textFrameTargeted != 0;
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        if (!SelectedOnSlide(i))
            continue;
        ObjectRecord& r = Doc().objects[i];
        // The reference picks the field the turn writes: textAngle when the text frame is
        // targeted, otherwise rotation.
        double& target = text ? r.textAngle : r.rotation;
        const double before = target;
        if (r.kind == kObjectKindConnector) {
            // Connectors with arcKind 10 add the step, and every other connector subtracts it.
            // There is no snapping to 0 on this branch.
            target = Normalised(r.arcKind == 10 ? target + angle : target - angle);
        } else {
            double change = angle;
            // Each flip reverses the turning direction, so flipping both ways cancels out.
            if (r.flipH)
                change = -change;
            if (r.flipV)
                change = -change;
            double a = Normalised(target - change);
            // Snaps to 0 within 0.01 rad above 0 or just under a full turn. From 0 with a step of
            // +0.002, a becomes 6.2812, which is > 6.28 and snaps back to 0. The angle is then
            // unchanged, so changed stays 0 and dragStart is kept.
            if (a > 6.28 || a < 0.01)
                a = 0.0;
            target = a;
            // Connector ends attached to a turned node are moved to follow it. A text-angle turn
            // leaves them alone.
            if (!text)
                ArcEngine().UpdateAttachedEnds(Doc(), i);
        }
        // Only real changes count, because RotateByCircleDrag advances dragStart only when this
        // count is positive.
        if (target != before)
            ++changed;
    }
    // The view refreshes even when no angle changed.
    RefreshView(view, true);
    return changed;
}
