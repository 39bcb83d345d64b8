// Connector drawing: the line in the form of its kind, the end shapes, the
// ornament and, in the editing view, the target marks, the handles and the
// rotation dial.
#include <cmath>
#include <cstdlib>
#include "fw/gdi.h"
#include "render/arc_support.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/render_hooks.h"
#include "render/render_view.h"
#include "render/renderer.h"

using arc::Pt;

namespace {

// The target bitmap is 20 pixels square and is centred on its point.
const int kTargetMarkSize = 20;
const int kDialRadiusMax = 140;
// The pen for every mark and dotted guide. The three fills after it tell apart the main
// selection's end handles, another selected connector's end handles, and the handle being worked;
// the last fill is for shape handles.
const COLORREF kHandlePen = 0x7B7B7B;
const COLORREF kMainHandle = 0x7B0000;
const COLORREF kOtherHandle = 0x0000FF;
const COLORREF kWorkedHandle = 0x007B00;
const COLORREF kShapeHandle = 0x7BFFFF;

// A circle or square mark of radius `half` with a 1-pixel pen.
void Mark(HDC dc, const POINT& p, int half, COLORREF fill, bool square)
{
    // Pen and brush stay selected only for this call. A mark spans p ± half, so half 5 gives a
    // 10-pixel mark.
    FwPen pen(CreatePen(PS_SOLID, 1, kHandlePen));
    FwBrush brush(CreateSolidBrush(fill));
    FwSelect penSelected(dc, pen), brushSelected(dc, brush);
    if (square)
        Rectangle(dc, p.x - half, p.y - half, p.x + half, p.y + half);
    else
        Ellipse(dc, p.x - half, p.y - half, p.x + half, p.y + half);
}

// A connection-target mark centred on the point: the view's picture with
// black transparent, or one drawn here when the view gives none.
void TargetMark(HDC dc, const RenderView* view, const POINT& p, bool highlighted)
{
    HBITMAP bitmap = view ? (highlighted ? view->targetMarkHighlighted : view->targetMark) : nullptr;
    const int half = kTargetMarkSize / 2;
    if (bitmap) {
        FwMemoryDC mem(dc);
        FwSelect bitmapSelected(mem, bitmap);
        TransparentBlt(dc, p.x - half, p.y - half, kTargetMarkSize, kTargetMarkSize, mem, 0, 0,
                       kTargetMarkSize, kTargetMarkSize, 0);
        return;
    }
    // The drawn mark is two circles of radius 9 and 3, whose fills change when highlighted.
    Mark(dc, p, half - 1, highlighted ? 0x0000FF : 0xFFFFFF, false);
    Mark(dc, p, 3, highlighted ? 0xFFFFFF : 0x7B0000, false);
}

// The context a label or a pattern is drawn in: the document at the zoom.
RenderContext ContextAt(const DocumentAtZoom& at, int mode, HDC dc)
{
    RenderContext rc = SlideContext(at.doc, mode, dc);
    rc.zoom = at.zoom;
    return rc;
}

// Connection point k of a connector as the target marks show it.
POINT TargetPoint(const DocumentAtZoom& at, const ObjectRecord& r, const ObjectRuntime& rt, int m, int k)
{
    // From kArcLightning on, a connector offers only points 0 and 1; below it the last point is
    // pointCount - 1. The first and last points come from the record's from and to coordinates
    // scaled to the zoom, and the rest from outline set m.
    const bool twoEnded = r.arcKind >= kArcLightning;
    if (k == 0)
        return Pt(at.Zoomed(r.fromX), at.Zoomed(r.fromY));
    if ((twoEnded && k == 1) || (!twoEnded && k == r.pointCount - 1))
        return Pt(at.Zoomed(r.toX), at.Zoomed(r.toY));
    return rt.outline[m][k];
}

void DrawTargets(const DocumentAtZoom& at, HDC dc, const RenderView* view, int m, int index)
{
    if (!view)
        return;
    const ObjectRecord& r = at.doc.objects[index];
    const ObjectRuntime& rt = at.doc.objectRuntimes[index];
    // The view holds two target slots. Each slot naming this connector marks all its points and
    // highlights the slot's targetPoint.
    for (int t = 0; t < 2; ++t) {
        if (view->targetObject[t] != index)
            continue;
        const int top = arc::Clamp(r.arcKind >= kArcLightning ? 2 : r.pointCount, 0, kOutlinePoints);
        // Drawn from the last point down, so point 0 ends up on top.
        for (int k = top - 1; k >= 0; --k)
            TargetMark(dc, view, TargetPoint(at, r, rt, m, k), k == view->targetPoint[t]);
    }
}

void DrawSelectionHandles(const DocumentAtZoom& at, CArcSub& engine, HDC dc, int index, const POINT* route, int n)
{
    const ObjectRecord& r = at.doc.objects[index];
    const ObjectRuntime& rt = at.doc.objectRuntimes[index];
    // Shape handles are counted up to the first marker, at most 5.
    const POINT* handles = arc::Handles(rt, 0);
    int handleCount = 0;
    while (handleCount < 5 && !arc::IsMarker(handles[handleCount]))
        ++handleCount;
    const int selectedHandle = at.header().selectedHandle;
    // Guides of the curves: stroke end, handles, stroke end.
    if (arc::IsCurveKind(r.arcKind) && handleCount > 0) {
        // A curve's dotted guide runs from the stroke start through each handle in turn to the
        // stroke end.
        POINT from = rt.arcStrokeEnds[0][0];
        for (int k = 0; k <= handleCount; ++k) {
            const POINT to = k < handleCount ? handles[k] : rt.arcStrokeEnds[0][1];
            const POINT pts[2] = {from, to};
            DrawFigureAtZoom(at.zoom, dc, kFigureSegment, pts, kNoColour, kHandlePen, kLineDot, r.lineCap,
                       r.lineJoin, 1);
            from = to;
        }
    }
    // The end handles.
    if (n > 0) {
        const bool main = at.header().mainSelection == index;
        for (int end = 0; end < 2; ++end) {
            const POINT p = route[end == 0 ? 0 : n - 1];
            const bool worked = selectedHandle == (end == 0 ? kArcStartHandle : kArcEndHandle);
            const int number = end == 0 ? r.fromObject : r.toObject;
            const int point = end == 0 ? 0 : r.pointCount - 1;
            // A square end handle means the end is held: either its object number names an
            // existing object, or another connector is attached at this point. A free end is drawn
            // as a circle.
            const bool held = (number != kNoObject && FindObjectByNumber(at.doc, number) >= 0) ||
                              engine.FindAttachedArcs(at, r.objectNumber, point, nullptr, nullptr, 1) > 0;
            Mark(dc, p, 5, worked ? kWorkedHandle : (main ? kMainHandle : kOtherHandle), held);
            if (worked)
                DrawPositionLabel(ContextAt(at, kRenderModeEditing, dc), dc, p.x, p.y);
        }
    }
    // The shape handles.
    for (int k = 0; k < handleCount; ++k) {
        // Shape handle k is worked when selectedHandle is k + 1, so handle number 1 works handle
        // 0.
        const bool worked = k + 1 == selectedHandle;
        Mark(dc, handles[k], worked ? 5 : 4, worked ? kWorkedHandle : kShapeHandle, false);
        if (worked)
            DrawPositionLabel(ContextAt(at, kRenderModeEditing, dc), dc, handles[k].x, handles[k].y);
    }
}

}  // namespace

// One straight piece in the connector's own line colour, style, caps, joins and width.
void arc::Segment(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT& a, const POINT& b)
{
    const POINT pts[2] = {a, b};
    DrawFigureAtZoom(at.zoom, dc, kFigureSegment, pts, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
               r.lineWidth);
}

void CArcSub::Draw(const DocumentAtZoom& at, HDC dc, int mode, int index, const RenderView* view)
{
    if (!dc || !arc::IsConnector(at.doc, index))
        return;
    // Mode 0 (editing) uses outline set 0, and every other mode uses set 1.
    const int m = mode == 0 ? 0 : 1;
    const ObjectRecord& r = at.doc.objects[index];
    const ObjectRuntime& rt = at.doc.objectRuntimes[index];
    // 1. A copy of the route.
    POINT route[kOutlinePoints];
    const int n = arc::RouteLength(rt, m);
    for (int k = 0; k < n; ++k)
        route[k] = rt.outline[m][k];
    const POINT strokeStart = rt.arcStrokeEnds[m][0];
    const POINT strokeEnd = rt.arcStrokeEnds[m][1];
    const bool startArrow = r.startEnd.endKind == kEndArrow;
    const bool endArrow = r.endEnd.endKind == kEndArrow;
    // 2. The gap and the bump: two pieces of line and the figure.
    if ((r.arcKind == kArcGap || r.arcKind == kArcBump) && n >= 4) {
        const POINT* fig = rt.arcBreakPoints[m];
        if (r.arcKind == kArcGap) {
            // A gap's outer pieces begin at the stroke ends when an end shape is set, and its
            // figure is two separate strokes between break points.
            arc::Segment(at, dc, r, r.startEnd.endKind != kEndNone ? strokeStart : route[0], route[1]);
            arc::Segment(at, dc, r, route[2], r.endEnd.endKind != kEndNone ? strokeEnd : route[3]);
            arc::Segment(at, dc, r, fig[0], fig[1]);
            arc::Segment(at, dc, r, fig[2], fig[3]);
        } else {
            arc::Segment(at, dc, r, route[0], route[1]);
            arc::Segment(at, dc, r, route[2], route[3]);
            // A bump's arc runs from the midpoint of the inner route points through break points 0
            // and 3. Parameter 1 is passed at the zoom, and parameter 2's oddness is passed as a
            // flag.
            const POINT arcPts[3] = {arc::Mid(route[1], route[2]), fig[0], fig[3]};
            DrawFigureAtZoom(at.zoom, dc, kFigureArc, arcPts, kNoColour, r.lineColour, r.lineStyle, r.lineCap,
                       r.lineJoin, r.lineWidth, at.Zoomed(arc::Param(r, 1)), arc::Param(r, 2) % 2 == 1 ? 1 : 0);
        }
    }
    // 3. Arrow ends stop the stroke short.
    if (n > 0) {
        if (startArrow) route[0] = strokeStart;
        if (endArrow) route[n - 1] = strokeEnd;
    }
    // 4. The line by kind.
    switch (r.arcKind) {
    case kArcStraight:
        // A straight connector draws from point 0 to point 2, passing over point 1.
        if (n >= 3)
            arc::Segment(at, dc, r, route[0], route[2]);
        break;
    case kArcCurve1: case kArcCurve2: case kArcCurve3:
        if (n >= 4)
            DrawFigureAtZoom(at.zoom, dc, -n, route, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
                       r.lineWidth);
        break;
    case kArcPeaks: case kArcFlatPeaks:
        // Peaks and waves span the stroke ends rather than the route.
        DrawZigzag(at, dc, index, strokeStart, strokeEnd, m);
        break;
    case kArcWave: case kArcFlatWave:
        DrawWave(at, dc, index, strokeStart, strokeEnd, m);
        break;
    case kArcRail: case kArcBand: case kArcBeads:
        // These kinds need at least 10 route points; with fewer, no line is drawn.
        if (n >= 10)
            DrawRailDecoration(at, route, dc, index);
        break;
    case kArcWideCurve:
        if (n >= 10)
            DrawWideCurve(at, route, dc, index);
        break;
    default:
        // Kinds from kArcParallelV to kArcLightning draw the route as a polyline; kinds not named
        // here draw no line in this step.
        if (r.arcKind >= kArcParallelV && r.arcKind <= kArcLightning)
            for (int k = 0; k + 1 < n; ++k)
                arc::Segment(at, dc, r, route[k], route[k + 1]);
        break;
    }
    // 5. The end shapes; a connector without a route has no ends to draw.
    if (n > 0) {
        for (int end = 0; end < 2; ++end) {
            const int kind = arc::EndStyle(r, end).endKind;
            // The tip is the unshortened outline end, so an arrow's base lies at the stroke end
            // where the line stopped.
            const POINT tip = rt.outline[m][end == 0 ? 0 : n - 1];
            if (kind == kEndArrow)
                DrawArrowHead(at, index, end, dc, tip, end == 0 ? strokeStart : strokeEnd);
            else if (kind == kEndCircle || kind == kEndSquare)
                DrawEndShape(at, index, end, dc, rt.outline[m][0], rt.outline[m][n - 1]);
        }
    }
    // 6. Connection targets.
    if (m == 0)
        DrawTargets(at, dc, view, m, index);
    // 7. The ornament.
    if (r.patternOn) {
        POINT mid;
        // The ornament sits at the midpoint of the from and to ends, in document units, and is
        // zoomed afterwards.
        CMathSub::MidPoint(mid, r.fromX, r.fromY, r.toX, r.toY);
        DrawPattern(at, index, dc, at.Zoomed(mid.x), at.Zoomed(mid.y), view);
    }
    // 8. Handles of a selected connector in the editing view.
    if (m == 0 && rt.selected && !(view && view->suppressHandles)) {
        // Handles use outline set 0 and can be suppressed by the view. Only lightning and gap
        // connectors add the rotation dial.
        DrawSelectionHandles(at, *this, dc, index, rt.outline[0], arc::RouteLength(rt, 0));
        if (r.arcKind == kArcLightning || r.arcKind == kArcGap)
            DrawRotationDial(at, 0, dc, index);
    }
}

int CArcSub::DrawArrowHead(const DocumentAtZoom& at, int index, int end, HDC dc, const POINT& tip, const POINT& base)
{
    if (!dc || !arc::IsConnector(at.doc, index))
        return 0;
    const ObjectRecord& r = at.doc.objects[index];
    const ArcEndStyle& s = arc::EndStyle(r, end);
    const double h = std::sqrt(static_cast<double>(tip.x - base.x) * (tip.x - base.x) +
                               static_cast<double>(tip.y - base.y) * (tip.y - base.y));
    // A head without length has no direction: it is left out.
    if (h == 0.0)
        return 1;
    // Head length l is endSize's parameter plus 5, times the zoom. (ox, oy) is half of l along the
    // perpendicular, so the base edge is l wide. For example, tip (10, 0), base (0, 0) and l = 10
    // give ox = 0 and oy = -5, so the corners are (0, 5), (10, 0) and (0, -5).
    const int l = static_cast<int>(static_cast<float>(arc::EndParam(s.endSize) + 5) * at.zoom);
    const int ox = static_cast<int>(std::floor((tip.y - base.y) / h * l * 0.5));
    const int oy = static_cast<int>(std::floor(l * 0.5 * (-(tip.x - base.x) / h)));
    POINT tri[3] = {Pt(base.x - ox, base.y - oy), tip, Pt(base.x + ox, base.y + oy)};
    // The fill is painted with a brush and pen of the fill colour's low 24 bits. The outline
    // follows only when a line colour is set.
    if (s.endFillColour != kNoColour) {
        FwBrush brush(CreateSolidBrush(static_cast<COLORREF>(s.endFillColour & 0xFFFFFF)));
        FwPen pen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(s.endFillColour & 0xFFFFFF)));
        FwSelect brushSelected(dc, brush), penSelected(dc, pen);
        Polygon(dc, tri, 3);
    }
    if (s.endLineColour != kNoColour)
        DrawFigureAtZoom(at.zoom, dc, 3, tri, kNoColour, s.endLineColour, s.endLineStyle, r.lineCap, r.lineJoin,
                   s.endLineWidth);
    // Returns 1 for any connector, whether or not a head was drawn.
    return 1;
}

void CArcSub::DrawEndShape(const DocumentAtZoom& at, int index, int end, HDC dc, const POINT& first, const POINT& last)
{
    if (!dc || !arc::IsConnector(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    const ArcEndStyle& s = arc::EndStyle(r, end);
    int line = s.endLineColour;
    int style = s.endLineStyle;
    // With neither colour set nothing is drawn. A fill without a line colour is outlined in the
    // fill colour with style 0.
    if (s.endFillColour == kNoColour && line == kNoColour)
        return;
    if (line == kNoColour) {
        line = s.endFillColour;
        style = 0;
    }
    const POINT p = end == 0 ? first : last;
    // Half width comes from endSize and half height from endLength, each parameter plus 3, times
    // the zoom. For example, parameter 2 at zoom 1.5 gives 7 pixels, a 14-pixel box.
    const int w = static_cast<int>(at.zoom * static_cast<float>(arc::EndParam(s.endSize) + 3));
    const int h = static_cast<int>(at.zoom * static_cast<float>(arc::EndParam(s.endLength) + 3));
    if (s.endKind == kEndCircle) {
        const POINT box[2] = {Pt(p.x - w, p.y - h), Pt(p.x + w, p.y + h)};
        DrawFigureAtZoom(at.zoom, dc, kFigureEllipse, box, s.endFillColour, line, style, r.lineCap, r.lineJoin,
                   s.endLineWidth);
    } else {
        const POINT box[4] = {Pt(p.x - w, p.y - h), Pt(p.x + w, p.y - h), Pt(p.x + w, p.y + h),
                              Pt(p.x - w, p.y + h)};
        DrawFigureAtZoom(at.zoom, dc, kFigureQuad, box, s.endFillColour, line, style, r.lineCap, r.lineJoin,
                   s.endLineWidth);
    }
}

void CArcSub::DrawPattern(const DocumentAtZoom& at, int index, HDC dc, int x, int y, const RenderView* view)
{
    if (!dc || !arc::IsConnector(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    const int plus = r.patternKind;
    if (!at.doc.plusObjects || plus < 0 || plus >= at.header().plusObjectCount || plus >= kMaxPlusObjects)
        return;
    // The C random generator is reseeded from the connector, so the rand() sequence during this
    // drawing starts the same on every paint.
    srand(ColourSeed(r));
    // patternSizes[5] and [1] shift the centre, and [0] and [4] give the width and height.
    const POINT c = Pt(x + at.Zoomed(r.patternSizes[5]), y + at.Zoomed(r.patternSizes[1]));
    const int hw = at.Zoomed(r.patternSizes[0]) / 2;
    const int hh = at.Zoomed(r.patternSizes[4]) / 2;
    const POINT tl = Pt(c.x - hw, c.y - hh), tr = Pt(c.x + hw, c.y - hh);
    const POINT br = Pt(c.x + hw, c.y + hh), bl = Pt(c.x - hw, c.y + hh);
    POINT corners[4];
    // patternSizes[3] chooses where the path's first corner lands: 1 top-right, 2 bottom-right, 3
    // bottom-left, and any other value top-left, with the rest following clockwise.
    switch (r.patternSizes[3]) {
    case 1: corners[0] = tr; corners[1] = br; corners[2] = bl; corners[3] = tl; break;
    case 2: corners[0] = br; corners[1] = bl; corners[2] = tl; corners[3] = tr; break;
    case 3: corners[0] = bl; corners[1] = tl; corners[2] = tr; corners[3] = br; break;
    default: corners[0] = tl; corners[1] = tr; corners[2] = br; corners[3] = bl; break;
    }
    // The runtime box records the first corner and the one opposite it, so after a turn its left
    // can be greater than its right.
    RECT& box = at.doc.objectRuntimes[index].arcBox;
    box.left = corners[0].x;
    box.top = corners[0].y;
    box.right = corners[2].x;
    box.bottom = corners[2].y;
    const PlusObjectRecord& p = at.doc.plusObjects[plus];
    // The shape's point count is held to 0..kPlusMaxPoints before its points are mapped into the
    // quad.
    const int count = p.pointCount < 0 ? 0 : (p.pointCount > kPlusMaxPoints ? kPlusMaxPoints : p.pointCount);
    POINT mapped[kPlusMaxPoints];
    CMathSub::MapPathToQuad(count, corners, p.points, mapped);
    CNodeSub::DrawBezierBlocks(ContextAt(at, kRenderModeOutput, dc), dc, plus, &NodeEngine(), index, r.patternFill.fillKind,
                               at.Zoomed(r.patternLineWidth), r.patternFill.gradientPattern,
                               r.patternFill.colours, r.patternFill.fillColour, count, mapped);
    // A dotted frame marks the ornament the view has picked.
    if (view && view->patternObject == index) {
        DrawFigureAtZoom(at.zoom, dc, 4, corners, kNoColour, kHandlePen, kLineDot, r.lineCap, r.lineJoin, 1);
    }
}

void CArcSub::DrawRotationDial(const DocumentAtZoom& at, int mode, HDC dc, int index)
{
    if (!dc || !arc::IsConnector(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    // The dial centres on the first shape handle of the mode's set; a marker there means no dial
    // is drawn.
    const POINT M = arc::Handles(at.doc.objectRuntimes[index], mode == 0 ? 0 : 1)[0];
    if (arc::IsMarker(M))
        return;
    // A radius from a file is held to what the dial can be dragged to.
    const int R = r.dialRadius > kDialRadiusMax ? kDialRadiusMax : r.dialRadius;
    const bool main = at.header().mainSelection == index;
    POINT previous = M;
    // Each step moves 1/R of a turn round the circle. Step 0 only places the first point, so a
    // radius of 2 or less draws nothing.
    for (int h = 0; h <= R - 2; ++h) {
        const double theta = static_cast<double>(h + 1) / R * CMathSub::kFullTurn;
        const POINT p = Pt(M.x + static_cast<int>(std::cos(theta) * R),
                           M.y + static_cast<int>(std::sin(theta) * R));
        // The shade brightens by 1.5 per step and is capped at 255; with R = 100, step 98 gives l
        // = 147 and channels of 241. The main selection's dial has its own tint, while other dials
        // use equal red, green and blue.
        const int l = static_cast<int>(h * 1.5);
        auto up = [](int v) { return v > 255 ? 255 : v; };
        const COLORREF colour = main ? RGB(up(l + 50), up(l + 94), up(l + 45))
                                     : RGB(up(l + 94), up(l + 94), up(l + 94));
        if (h >= 1) {
            FwPen pen(CreatePen(PS_SOLID, 5, colour));
            FwSelect penSelected(dc, pen);
            Arc(dc, previous.x, previous.y, previous.x + 1, previous.y + 1, previous.x, previous.y,
                p.x, p.y);
        }
        previous = p;
    }
    // The label shows 360 minus the whole degrees of rotation, with 0 counted as 360 so it reads
    // 0; a rotation of 90 degrees reads 270.
    int d = static_cast<int>(CMathSub::RadiansToDegrees(r.rotation));
    if (d == 0)
        d = 360;
    DrawCircleLabel(dc, 360 - d, M.x + R, M.y - 4, 0x448E4B);
}
