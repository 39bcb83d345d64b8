// Object geometry queries over the object pools.
#include "render/object_geometry.h"
#include "core/document_defaults.h"
#include <cmath>
#include "core/mathsub.h"

namespace {

// Every public function calls this before reading either pool, so an index is usable only when
// both pools exist and the index lies in 0..kObjectPoolSlots-1.
bool ValidIndex(const DocumentPools& doc, int index)
{
    return doc.objects && doc.objectRuntimes && index >= 0 && index < kObjectPoolSlots;
}

int Unzoomed(float zoom, int v)
{
    // Written as !(zoom > 0) so that a zero, negative or NaN zoom returns v unchanged instead of
    // dividing by it.
    if (!(zoom > 0.0f))
        return v;
    // The quotient is truncated toward zero, so v = 15 at zoom 2 gives 7.
    return static_cast<int>(static_cast<float>(v) / zoom);
}

bool IsUnused(const POINT& p)
{
    // (-1, -1) marks the end of an outline's filled points.
    return p.x == -1 && p.y == -1;
}

// Point n of a runtime outline segment, read no further than its first
// unused point. False when the point is not there.
bool OutlinePoint(const ObjectRuntime& runtime, int segment, int n, POINT& out)
{
    if (segment < 0 || segment >= kRenderModes || n < 0 || n >= kOutlinePoints)
        return false;
    const POINT* outline = runtime.outline[segment];
    // Points 0..n are all checked, so a point lying past an earlier end mark is never read as
    // live: with n = 5 and point 3 unused, the result is false.
    for (int i = 0; i <= n; ++i)
        if (IsUnused(outline[i]))
            return false;
    out = outline[n];
    return true;
}

// GetObjectUpdateRect clamps a selected object's dialRadius to this range.
const int kDialRadiusMin = 40;
const int kDialRadiusMax = 140;

}  // namespace

void GetObjectCentre(const DocumentAtZoom& at, int index, POINT& out, int inSlideUnits)
{
    out.x = 0;
    out.y = 0;
    if (!ValidIndex(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    // A connector's stored centre is ignored; the midpoint of its two ends stands in.
    if (r.kind == kObjectKindConnector) {
        CMathSub::MidPoint(out, r.fromX, r.fromY, r.toX, r.toY);
    } else {
        out.x = r.centreX;
        out.y = r.centreY;
    }
    // The point is chosen in slide units first and only then zoomed.
    if (!inSlideUnits) {
        out.x = at.Zoomed(out.x);
        out.y = at.Zoomed(out.y);
    }
}

void GetObjectRect(const DocumentAtZoom& at, RECT& out, int index, int inSlideUnits)
{
    SetRectEmpty(&out);
    if (!ValidIndex(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    const int left = r.centreX - r.halfWidth;
    const int top = r.centreY - r.halfHeight;
    const int right = r.centreX + r.halfWidth;
    const int bottom = r.centreY + r.halfHeight;
    if (inSlideUnits) {
        SetRect(&out, left, top, right, bottom);
        return;
    }
    out.left = at.Zoomed(left);
    out.top = at.Zoomed(top);
    // Width and height are zoomed on their own rather than zooming right and bottom, so with
    // truncation the far edge can differ by one from Zoomed(right) or Zoomed(bottom).
    out.right = out.left + at.Zoomed(right - left);
    out.bottom = out.top + at.Zoomed(bottom - top);
}

int GetConnectionPoint(const DocumentAtZoom& at, int index, int segment, POINT& out, int n, int inSlideUnits)
{
    out.x = 0;
    out.y = 0;
    if (!ValidIndex(at.doc, index))
        return 0;
    const ObjectRecord& r = at.doc.objects[index];
    if (r.kind == kObjectKindConnector) {
        // Connectors with arcKind 10..23 end at point 1; any other connector ends at point
        // pointCount - 1.
        const bool twoEnded = r.arcKind >= 10 && r.arcKind <= 23;
        const bool isStart = n == 0;
        const bool isEnd = twoEnded ? n == 1 : n == r.pointCount - 1;
        if (isStart || isEnd) {
            out.x = isStart ? r.fromX : r.toX;
            out.y = isStart ? r.fromY : r.toY;
            if (!inSlideUnits) {
                out.x = at.Zoomed(out.x);
                out.y = at.Zoomed(out.y);
            }
            return 1;
        }
    } else if (n == kConnectCentre) {
        GetObjectCentre(at, index, out, inSlideUnits);
        return 1;
    }
    POINT p;
    // Outline points are kept in view pixels, which is why slide units are got by dividing by the
    // zoom below.
    if (!OutlinePoint(at.doc.objectRuntimes[index], segment, n, p)) {
        // The point does not exist (a stale or damaged index from a
        // document): the centre stands in.
        GetObjectCentre(at, index, out, inSlideUnits);
        return 0;
    }
    if (inSlideUnits) {
        p.x = Unzoomed(at.zoom, p.x);
        p.y = Unzoomed(at.zoom, p.y);
    }
    out = p;
    return 1;
}

RECT GetOutlineBounds(const DocumentAtZoom& at, int index)
{
    // Left and top start at the largest int so the first point lowers them, while right and bottom
    // start at 0 and are only raised.
    RECT box = {0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    if (!ValidIndex(at.doc, index))
        return box;
    const ObjectRecord& r = at.doc.objects[index];
    POINT points[kOutlinePoints];
    int count = 0;
    // Only segment 0 of the outline counts toward the box.
    const POINT* outline = at.doc.objectRuntimes[index].outline[0];
    while (count < kOutlinePoints && !IsUnused(outline[count])) {
        points[count] = outline[count];
        ++count;
    }
    // fromObject and toObject are object numbers, not pool indexes, so they are looked up first;
    // the centre is asked for in view pixels to match the outline points it replaces.
    if (count > 0 && r.kind == kObjectKindConnector) {
        if (r.fromObject >= 0 && r.fromPoint == kConnectCentre) {
            const int other = FindObjectByNumber(at.doc, r.fromObject);
            if (other >= 0)
                GetObjectCentre(at, other, points[0], 0);
        }
        if (r.toObject >= 0 && r.toPoint == kConnectCentre) {
            const int other = FindObjectByNumber(at.doc, r.toObject);
            if (other >= 0)
                GetObjectCentre(at, other, points[count - 1], 0);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (points[i].x < box.left) box.left = points[i].x;
        if (points[i].y < box.top) box.top = points[i].y;
        if (points[i].x > box.right) box.right = points[i].x;
        if (points[i].y > box.bottom) box.bottom = points[i].y;
    }
    return box;
}

RECT GetObjectUpdateRect(const DocumentAtZoom& at, int index)
{
    RECT out = {0, 0, 0, 0};
    if (!ValidIndex(at.doc, index))
        return out;
    const ObjectRecord& r = at.doc.objects[index];
    RECT box;
    GetObjectRect(at, box, index, 0);
    POINT c;
    CMathSub::MidPoint(c, box.left, box.top, box.right, box.bottom);
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    const double a = r.rotation;
    // This is the size of the turned box: with w = 100, h = 40 and a quarter turn, W = 40 and H =
    // 100.
    const int W = static_cast<int>(std::fabs(h * std::sin(a)) + std::fabs(w * std::cos(a)) + 0.5);
    const int H = static_cast<int>(std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a)) + 0.5);
    // W / 2 truncates, so an odd W comes out one pixel narrower.
    SetRect(&out, c.x - W / 2, c.y - H / 2, c.x + W / 2, c.y + H / 2);
    const int margin = at.Zoomed(20);
    InflateRect(&out, margin, margin);
    // A selected object's area is widened to at least 2r + 20 and made at least 2r + 10 tall. For
    // example, a radius of 30 is clamped to 40, and a width of 60 then grows by 20 on each side to
    // reach 100.
    if (at.doc.objectRuntimes[index].selected) {
        int radius = r.dialRadius;
        if (radius < kDialRadiusMin) radius = kDialRadiusMin;
        if (radius > kDialRadiusMax) radius = kDialRadiusMax;
        const int width = out.right - out.left;
        const int height = out.bottom - out.top;
        if (width < 2 * radius + 20) {
            const int grow = (2 * radius + 20 - width) / 2;
            out.left -= grow;
            out.right += grow;
        }
        if (height < 2 * radius + 10) {
            const int grow = (2 * radius + 10 - height) / 2;
            out.top -= grow;
            out.bottom += grow;
        }
    }
    return out;
}

void RotatedBoxCorners(int cx, int cy, int w, int h, double angle, POINT out[4])
{
    // The unturned corners start at the origin, with sizes less 1 so that the far corner is the
    // last pixel.
    POINT corners[4] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    POINT offset;
    int width = 0, height = 0;
    // The corners are read back after this call as turned positions, which are then placed around
    // (cx, cy) using the returned size and offset.
    CMathSub::RotatedCornersBounds(corners, offset, angle, width, height);
    const int left = cx - width / 2 + offset.x;
    const int top = cy - height / 2 + offset.y;
    for (int k = 0; k < 4; ++k) {
        out[k].x = left + corners[k].x;
        out[k].y = top + corners[k].y;
    }
}

void GetRotatedBounds(const DocumentAtZoom& at, int index, int forShape)
{
    if (!ValidIndex(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    int cx, cy, w, h;
    double angle;
    // A shape uses its record rectangle and rotation, while text uses textRect and textAngle.
    if (forShape) {
        cx = at.Zoomed(r.centreX);
        cy = at.Zoomed(r.centreY);
        w = at.Zoomed(2 * r.halfWidth);
        h = at.Zoomed(2 * r.halfHeight);
        angle = r.rotation;
    } else {
        POINT c;
        CMathSub::MidPoint(c, r.textRect.left, r.textRect.top, r.textRect.right, r.textRect.bottom);
        cx = at.Zoomed(c.x);
        cy = at.Zoomed(c.y);
        w = at.Zoomed(r.textRect.right - r.textRect.left);
        h = at.Zoomed(r.textRect.bottom - r.textRect.top);
        angle = r.textAngle;
    }
    // Slots 0..3 receive the corners and slots 4..7 the edge midpoints, where midpoint k lies
    // between corners k and k+1 and corner 3 wraps back to corner 0.
    POINT* points = at.doc.objectRuntimes[index].controlPoints[0];
    RotatedBoxCorners(cx, cy, w, h, angle, points);
    for (int k = 0; k < 4; ++k)
        CMathSub::MidPoint(points[4 + k], points[k], points[(k + 1) % 4]);
}

int FindObjectByNumber(const DocumentPools& doc, int objectNumber)
{
    if (!doc.objects)
        return -1;
    // The scan is capped at kMaxObjects whatever the header's count says; the first match wins, so
    // a later duplicate number is never found.
    int count = doc.header.objectCount;
    if (count > kMaxObjects) count = kMaxObjects;
    for (int i = 0; i < count; ++i)
        if (doc.objects[i].objectNumber == objectNumber)
            return i;
    return -1;
}

void InitSideStyles(ObjectRecord& r)
{
    for (SideStyle& side : r.sides)
        SetSideStyleDefaults(side);
}

int GetDirectionClass(int d)
{
    struct Range { int from, to, cls; };
    // Each entry is an inclusive degree range and its class; 0..10, 349 and up, and all negative
    // values match no entry.
    static const Range kRanges[] = {
        {124, 145, 0}, {304, 325, 0}, {146, 168, 1}, {326, 348, 1}, {169, 190, 2},
        {11, 33, 3},   {191, 213, 3}, {34, 55, 4},   {214, 235, 4}, {56, 78, 5},
        {236, 258, 5}, {79, 100, 6},  {259, 280, 6}, {101, 123, 7}, {281, 303, 7},
    };
    for (const Range& range : kRanges)
        if (d >= range.from && d <= range.to)
            return range.cls;
    // Directions that match no range fall to class 2, the same class as 169..190.
    return 2;
}
