// The slide renderer: background, grid, tables and objects in z-order with
// their texts, and the editing view's selection marks and rotation circles.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include "core/document_context.h"
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "filters/filter.h"
#include "fw/gdi.h"
#include "render/arcsub.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/deco_paint.h"
#include "render/render_hooks.h"
#include "render/renderer.h"
#include "render/tablesub.h"
#include "render/text_font_memo.h"
#include "render/texture_table.h"

namespace {

// Range a rotation circle's radius is clamped to.
const int kDialRadiusMin = 40;
const int kDialRadiusMax = 140;
// Grid kind that draws only the two centre lines; kinds 1 to 4 draw stepped lines.
const int kGridKindCross = 5;

// Every object pass reads both pools, so each entry point checks this first.
bool PoolsReady(const RenderContext& rc)
{
    return rc.doc().objects != nullptr && rc.doc().objectRuntimes != nullptr;
}

// Checks the index against the pool size, not against the header's object count.
bool IndexUsable(const RenderContext& rc, int index)
{
    return PoolsReady(rc) && index >= 0 && index < kObjectPoolSlots;
}

// Truncates toward zero: zoom 1.5 and v = 7 give 10.
int Zoomed(const RenderContext& rc, int v)
{
    return static_cast<int>(rc.zoom * static_cast<float>(v));
}

// A negative count gives 0 and one above kMaxObjects is cut to it, so the loops below stay within
// that bound.
int ObjectCount(const RenderContext& rc)
{
    int n = rc.header().objectCount;
    if (n < 0) n = 0;
    if (n > kMaxObjects) n = kMaxObjects;
    return n;
}

int ZoomedSlideWidth(const RenderContext& rc)
{
    return Zoomed(rc, rc.header().slideWidth);
}

int ZoomedSlideHeight(const RenderContext& rc)
{
    return Zoomed(rc, rc.header().slideHeight);
}

// Used to keep the rotation circle off a selected video node.
bool IsVideoNode(const ObjectRecord& r)
{
    return r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture &&
           r.params[kParamMediaKind] == kMediaVideo;
}


// Leaves the DC's current position at the end point.
void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// One 1-pixel-wide segment in a colour, drawn with the figure painter at
// exact pixel widths.
void SideStroke(HDC dc, POINT a, POINT b, int colour, int width)
{
    POINT pts[2] = {a, b};
    DrawFigureAtZoom(1.0f, dc, kFigureSegment, pts, kNoColour, colour, kLineDash, 0, 1, width);
}

// The pass painted second lies on top: tablesInFront puts tables after objects. A pass with
// nothing to draw is skipped.
void TableAndObjectPasses(const RenderContext& rc)
{
    const bool objects = rc.header().objectCount > 0 && PoolsReady(rc);
    const bool tables = rc.header().tableCount > 0 && rc.doc().tables;
    // The table engine's pass, unless another was put in its place.
    auto drawTables = RendererHooks().drawTables ? RendererHooks().drawTables : DrawTablePass;
    if (rc.header().tablesInFront) {
        if (objects) DrawObjects(rc);
        if (tables) drawTables(rc);
    } else {
        if (tables) drawTables(rc);
        if (objects) DrawObjects(rc);
    }
}

// The crossing of segment a-b with the closed polygon that lies nearest to
// `near`; false when there is none.
bool NearestCrossing(const POINT* poly, int count, POINT a, POINT b, POINT nearTo, POINT& out)
{
    bool found = false;
    long long best = 0;
    for (int i = 0; i < count; ++i) {
        POINT x;
        // Side i runs from point i to point i + 1, the last closing back to point 0.
        if (!CMathSub::IntersectSegments(x, 0, a, b, poly[i], poly[(i + 1) % count]))
            continue;
        const long long dx = x.x - nearTo.x, dy = x.y - nearTo.y;
        const long long d = dx * dx + dy * dy;
        if (!found || d < best) {
            best = d;
            out = x;
            found = true;
        }
    }
    return found;
}

// The sides of decorated text and of node types 1, 2 and 34-36 carry side
// attributes of their own.
bool SidesCarryAttributes(const RenderContext& rc, int index)
{
    // Decides both whether DrawSelectionMarks draws side marks and whether its side handles sit at
    // 55 percent.
    if (!IndexUsable(rc, index))
        return false;
    const ObjectRecord& r = rc.doc().objects[index];
    if (r.kind == kObjectKindDecoText)
        return true;
    return r.kind == kObjectKindNode &&
           (r.nodeType == 1 || r.nodeType == 2 || (r.nodeType >= 34 && r.nodeType <= 36));
}

// The small font of the labels, selected for the life of this.
class LabelFont {
public:
    // Falls back to the stock GUI font when the label font can't be made. font_ is declared before
    // use_, so it is built first and destroyed after use_ has put the old font back.
    explicit LabelFont(HDC dc)
        : font_(MakeFont(dc)), use_(dc, font_ ? font_.Get() : GetStockObject(DEFAULT_GUI_FONT))
    {
    }

private:
    static HFONT MakeFont(HDC dc)
    {
        LOGFONTA description;
        TextFontDescription(description, "Meiryo UI", 8, 0, 0, 0, 0, 0, dc);
        return CreateFontIndirectA(&description);
    }
    FwFont font_;
    FwSelect use_;
};

// The layout the object pass calls; SetTextLayoutFunction swaps it.
TextLayoutFunction g_layoutText = LayoutObjectText;

}  // namespace

TextLayoutFunction SetTextLayoutFunction(TextLayoutFunction layout)
{
    TextLayoutFunction previous = g_layoutText;
    // Null restores the default, so the slot is never null.
    g_layoutText = layout ? layout : LayoutObjectText;
    return previous;
}

// The angle becomes degrees by angle * 180 / kHalfTurn, truncated: 90 degrees shows 270, 0 shows
// 0, 359.7 shows 1.
int RotationLabelValue(double angle)
{
    int d = static_cast<int>(angle * 180.0 / CMathSub::kHalfTurn);
    if (d == 0) d = 360;
    return 360 - d;
}

// ---- the slide --------------------------------------------------------------

RenderContext SlideContext(DocumentPools& document, int mode, HDC surface, const RenderView* view)
{
    // backgroundColour keeps kDocumentBackground, so the document's own background is painted.
    RenderContext rc;
    rc.document = &document;
    rc.slide = document.header.currentSlide;
    rc.zoom = document.header.zoom;
    rc.mode = mode;
    rc.surface = surface;
    rc.view = view;
    rc.borderColour = document.header.borderColour;
    return rc;
}

void RenderSlide(const RenderContext& context)
{
    if (!context.surface || !context.document)
        return;
    RenderContext rc = context;
    // Any mode other than editing is painted as output.
    if (rc.mode != kRenderModeEditing)
        rc.mode = kRenderModeOutput;
    const int mode = rc.mode;
    HDC dc = rc.surface;
    // Held until RenderSlide returns, across background, grid, tables and objects.
    const FigurePaintScope keptObjects;
    SetBkMode(dc, TRANSPARENT);
    if (rc.header().backgroundGradient == kGradientPatternNone)
        DrawPlainBackground(rc);
    else
        DrawGradientBackground(rc);
    const bool grid = mode == kRenderModeEditing && rc.header().gridKind >= 1 &&
                      rc.header().gridKind <= kGridKindCross;
    // GridFoward decides whether the grid goes under the tables and objects or over them.
    if (grid && Switches().GridFoward == 0)
        DrawGrid(rc);
    TableAndObjectPasses(rc);
    if (grid && Switches().GridFoward != 0)
        DrawGrid(rc);
}

void DrawGradientBackground(const RenderContext& rc)
{
    CNodeSub::GradientFill(rc.header().backgroundColours, rc.surface, rc.header().backgroundGradient,
                           0, 0, ZoomedSlideWidth(rc), ZoomedSlideHeight(rc));
}

void DrawPlainBackground(const RenderContext& rc)
{
    HDC dc = rc.surface;
    const int mode = rc.mode;
    const DocumentHeader& h = rc.header();
    // A context's backgroundColour replaces the document's only for this paint.
    const int fill = rc.backgroundColour == kDocumentBackground ? h.backgroundColour : rc.backgroundColour;
    int border = rc.borderColour;
    bool dotted = false;
    // With no border colour the frame takes the fill colour (white for no fill); in the editing
    // view a white fill gets a grey dotted frame instead, so the slide's edge still shows.
    if (border == kNoColour) {
        border = fill == kNoColour ? 0xFFFFFF : fill;
        if (mode == kRenderModeEditing && (fill & 0xFFFFFF) == 0xFFFFFF) {
            border = 0x808080;
            dotted = true;
        }
    }
    FwBrush brush;
    const int kind = h.backgroundFillKind;
    if (kind == kFillRandomBright || kind == kFillRandomDark) {
        // Seeded from the slide width alone, so each paint of a slide of a given width picks the
        // same colour.
        srand(static_cast<unsigned>(h.slideWidth));
        brush.Reset(CreateSolidBrush(
            static_cast<COLORREF>(RandomLightColour(kind == kFillRandomBright ? 255 : 0))));
    } else if (kind >= kFillTextureFirst) {
        // A texture kind the view has no bitmap for (or out of every range)
        // paints white.
        HBITMAP texture = TextureBitmapForKind(kind);
        if (texture)
            brush.Reset(CreatePatternBrush(texture));
        if (!brush)
            brush.Reset(CreateSolidBrush(0xFFFFFF));
    } else {
        // No fill paints white; the high byte of the colour is masked off.
        COLORREF colour = static_cast<COLORREF>(fill == kNoColour ? 0xFFFFFF : (fill & 0xFFFFFF));
        // The device's depth is asked only for a colour the snap would move
        // (white and the other colours of 16 bits stay as they are): asking
        // costs a query of the display, longer than drawing a small slide.
        const COLORREF snapped = CFilter::SnapTo16BitColor(colour);
        // Only a colour the 16-bit snap would change costs the device query.
        if (snapped != colour && GetDeviceCaps(dc, BITSPIXEL) == 16)
            colour = snapped;
        brush.Reset(CreateSolidBrush(colour));
    }
    const FwPen pen(
        CreatePen(dotted ? PS_DOT : PS_SOLID, 1, static_cast<COLORREF>(border & 0xFFFFFF)));
    const FwSelect usePen(dc, pen);
    const FwSelect useBrush(dc, brush);
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    // The pen draws the frame and the brush fills the slide, both the zoomed slide size.
    Rectangle(dc, 0, 0, ZoomedSlideWidth(rc), ZoomedSlideHeight(rc));
    SetBkMode(dc, oldBk);
}

void GridColours(int fillColour, int& fine, int& strong)
{
    // No fill or black gives grey for both, since darkening black changes nothing.
    if (fillColour == kNoColour || (fillColour & 0xFFFFFF) == 0) {
        fine = strong = 0x808080;
        return;
    }
    // Lowers each of the three colour bytes by amount, stopping at 0: fill 0x80C0FF gives fine
    // 0x4080BF and strong 0x00407F.
    auto less = [fillColour](int amount) {
        int out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            int v = ((fillColour >> shift) & 0xFF) - amount;
            if (v < 0) v = 0;
            out |= v << shift;
        }
        return out;
    };
    fine = less(64);
    strong = less(128);
}

int GridStep(int gridKind)
{
    if (gridKind < 1 || gridKind > 4)
        return 0;
    // Kind 1 gives 10, kind 4 gives 100.
    return gridKind * 30 - 20;
}

void DrawGrid(const RenderContext& rc)
{
    HDC dc = rc.surface;
    const int kind = rc.header().gridKind;
    if (kind < 1 || kind > kGridKindCross)
        return;
    int fine, strong;
    GridColours(rc.header().backgroundColour, fine, strong);
    const int w = ZoomedSlideWidth(rc);
    const int h = ZoomedSlideHeight(rc);
    const FwPen dotPen(CreatePen(PS_DOT, 1, static_cast<COLORREF>(fine)));
    const FwPen dashPen(CreatePen(PS_DASH, 1, static_cast<COLORREF>(strong)));
    const FwPen solidPen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(strong)));
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    // Restore puts the DC's own pen back after the stepped lines changed it.
    FwSelection pens(dc);
    pens.Select(dotPen);
    if (kind == kGridKindCross) {
        Line(dc, w / 2, 0, w / 2, h);
        Line(dc, 0, h / 2, w, h / 2);
    } else {
        const int step = GridStep(kind);
        auto penFor = [&](int i) -> HPEN {
            // Every tenth line is solid and every fifth dashed in the strong colour, the rest
            // dotted in the fine one.
            return i % 10 == 0 ? solidPen : (i % 5 == 0 ? dashPen : dotPen);
        };
        // Lines start one step in from the edge; none is drawn at 0.
        for (int i = 1; i * step <= w; ++i) {
            pens.Select(penFor(i));
            Line(dc, i * step, 0, i * step, h);
        }
        for (int i = 1; i * step <= h; ++i) {
            pens.Select(penFor(i));
            Line(dc, 0, i * step, w, i * step);
        }
    }
    pens.Restore();
    SetBkMode(dc, oldBk);
}

void DrawObjects(const RenderContext& rc)
{
    HDC dc = rc.surface;
    const RenderView* view = rc.view;
    if (!PoolsReady(rc) || !dc)
        return;
    const int mode = rc.mode != kRenderModeEditing ? kRenderModeOutput : kRenderModeEditing;
    // Clears the mode's layouts first when the zoom or device resolution changed since they were
    // made.
    CheckTextLayoutScale(rc, mode, dc);
    const int count = ObjectCount(rc);
    ObjectRecord* objects = rc.doc().objects;
    ObjectRuntime* runtimes = rc.doc().objectRuntimes;
    // 1. No adjustment handles until the painters store them.
    if (mode == kRenderModeEditing)
        for (int i = 0; i < count; ++i)
            runtimes[i].handlePoints[0].x = runtimes[i].handlePoints[0].y = -1;
    // 2. Every outline of the document, then every connector route.
    for (int i = 0; i < count; ++i)
        if (objects[i].kind == kObjectKindNode)
            NodeEngine().BuildOutline(rc, i, mode);
    if (RendererHooks().routeArc) {
        for (int i = 0; i < count; ++i)
            if (objects[i].kind == kObjectKindConnector)
                RendererHooks().routeArc(rc, i, mode);
    } else {
        ArcEngine().RouteDocument(rc, mode);
    }
    // 3. The objects of the slide in z-order.
    RenderContext nodes = rc;
    nodes.mode = mode;
    const int slide = rc.slide;
    for (int i = 0; i < count; ++i) {
        const ObjectRecord& r = objects[i];
        if (r.slideIndex != slide)
            continue;
        ObjectRuntime& rt = runtimes[i];
        if (r.kind == kObjectKindNode) {
            NodeEngine().DrawNode(nodes, i);
            POINT* cp = rt.controlPoints[mode];
            // DrawNode leaves the control points unflipped; indices 0 to 3 are the corners and 4
            // to 7 the side points (top, right, bottom, left), so a horizontal flip swaps left and
            // right corners and sides 5 and 7.
            if (r.flipH) {
                std::swap(cp[0], cp[1]);
                std::swap(cp[2], cp[3]);
                std::swap(cp[5], cp[7]);
            }
            // A vertical flip swaps top and bottom corners and sides 4 and 6.
            if (r.flipV) {
                std::swap(cp[0], cp[3]);
                std::swap(cp[1], cp[2]);
                std::swap(cp[4], cp[6]);
            }
        } else if (r.kind == kObjectKindConnector) {
            if (RendererHooks().drawArc)
                RendererHooks().drawArc(rc, mode, dc, i);
            else
                ArcEngine().Draw(rc, dc, mode, i, view);
        } else if (r.kind == kObjectKindDecoText) {
            DrawDecoTextObject(rc, mode, dc, i, view);
        }
        // The text; an object whose layout fails loses only its text.
        const bool textBearing = r.kind == kObjectKindConnector ||
                                 (r.kind == kObjectKindNode && !IsMediaNode(r));
        if (textBearing && ObjectTextBytes(r) > 0) {
            // A mode's layout is made only while its line count is 0; a failed layout skips the
            // text and the pass goes on.
            bool laidOut = rt.lineCount[mode] > 0;
            if (!laidOut)
                laidOut = g_layoutText(rc, dc, i, mode) != 0;
            if (laidOut)
                DrawObjectText(rc, mode, dc, view, i);
        }
        if (r.textDetached && r.showConnection)
            DrawTextConnection(rc, dc, i, mode);
        // Only an unlocked, selected, non-video node in the editing view, with DspRound on, and
        // never while text frames are worked on or a drag is running.
        if (mode == kRenderModeEditing && r.kind == kObjectKindNode && rt.selected &&
            !IsVideoNode(r) && Switches().DspRound && !r.locked &&
            !(view && (view->textFrameMode || view->dragTarget >= 0)))
            DrawRotationCircle(rc, i, dc, 1);
    }
}

void DrawTextConnection(const RenderContext& rc, HDC dc, int index, int mode)
{
    // mode indexes the per-mode runtime arrays, so it is checked against kRenderModes.
    if (!IndexUsable(rc, index) || mode < 0 || mode >= kRenderModes)
        return;
    const ObjectRecord& r = rc.doc().objects[index];
    const ObjectRuntime& rt = rc.doc().objectRuntimes[index];
    POINT A;
    // A runs from the object's centre and T from the text rectangle's centre, zoomed from slide
    // units into view pixels.
    GetObjectCentre(rc, index, A, 0);
    POINT T;
    CMathSub::MidPoint(T, r.textRect.left, r.textRect.top, r.textRect.right, r.textRect.bottom);
    T.x = Zoomed(rc, T.x);
    T.y = Zoomed(rc, T.y);
    POINT start = A, end = T;
    if (r.kind == kObjectKindNode) {
        // The outline ends at the first (-1, -1) point or at kOutlinePoints.
        int n = 0;
        while (n < kOutlinePoints &&
               !(rt.outline[mode][n].x == -1 && rt.outline[mode][n].y == -1))
            ++n;
        if (n >= 2) {
            POINT x;
            // The line starts where it leaves the node's outline nearest the text; with fewer than
            // 2 points or no crossing it starts at the centre.
            if (NearestCrossing(rt.outline[mode], n, A, T, T, x))
                start = x;
        }
    }
    POINT x;
    // It ends where it meets the text quadrilateral nearest the object; with no crossing, at the
    // text centre.
    if (NearestCrossing(rt.textPoints[mode], 4, A, T, A, x))
        end = x;
    POINT pts[2] = {start, end};
    DrawFigure(rc, dc, kFigureSegment, pts, kNoColour, 0xBE9270, 0, r.lineCap, r.lineJoin, 1);
}

void DrawSelectionMarks(const RenderContext& rc, HDC dc, const RenderView* view, int index, int forShape)
{
    if (!IndexUsable(rc, index) || !dc)
        return;
    const ObjectRecord& r = rc.doc().objects[index];
    ObjectRuntime& rt = rc.doc().objectRuntimes[index];
    // 1. Side marks first.
    if (forShape && SidesCarryAttributes(rc, index))
        DrawSideMarks(rc, rt.controlPoints[0], view, dc, index);
    // 2. Colours.
    const COLORREF penColour = rc.header().mainSelection == index ? 0x7B0000 : 0x0000FF;
    const COLORREF brushColour = forShape ? 0xFFFFFF : 0xC0F7FF;
    // 3. Side points.
    POINT* points;
    // Points 4 to 7 are written into the runtime record as side points of sides 0 to 3: the point
    // 55 percent along each side when sides carry attributes, else the midpoint.
    if (forShape && !r.locked) {
        points = rt.controlPoints[0];
        const bool editable = SidesCarryAttributes(rc, index);
        for (int k = 0; k < 4; ++k) {
            if (editable)
                CMathSub::PointAtPercent(points[4 + k], points[k], points[(k + 1) % 4], 55.0f);
            else
                CMathSub::MidPoint(points[4 + k], points[k], points[(k + 1) % 4]);
        }
    } else {
        points = rt.textPoints[0];
        for (int k = 0; k < 4; ++k)
            CMathSub::MidPoint(points[4 + k], points[k], points[(k + 1) % 4]);
        // For a locked shape the text points only get their side points; the frame below uses the
        // control points.
        if (forShape)
            points = rt.controlPoints[0];
    }
    // 4. The eight circles (none for a locked object).
    if (!r.locked || !forShape) {
        const FwPen pen(CreatePen(PS_SOLID, 1, penColour));
        const FwBrush brush(CreateSolidBrush(brushColour));
        const FwSelect usePen(dc, pen);
        const FwSelect useBrush(dc, brush);
        for (int k = 0; k < 8; ++k) {
            // Corner circles have radius 5, side circles radius 3.
            const int radius = k < 4 ? 5 : 3;
            Ellipse(dc, points[k].x - radius, points[k].y - radius, points[k].x + radius,
                    points[k].y + radius);
        }
    }
    // 5. A locked object: its dashed frame and the label.
    if (r.locked && forShape && !(view && view->textFrameMode)) {
        POINT quad[4] = {points[0], points[1], points[2], points[3]};
        DrawFigure(rc, dc, 4, quad, static_cast<int>(brushColour), static_cast<int>(penColour),
                   kLineDash, r.lineCap, r.lineJoin, 1);
        // The label is written in the dc's own font.
        PutBackOwnFont(dc);
        const int oldBk = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, 0xFFFFFF);
        static const char kLocked[] = "固定中";
        // Drawn white 2 pixels lower and right, then black on top, so the label reads on any fill.
        TextOutA(dc, points[0].x + 6, points[0].y + 6, kLocked, sizeof(kLocked) - 1);
        SetTextColor(dc, 0x000000);
        TextOutA(dc, points[0].x + 4, points[0].y + 4, kLocked, sizeof(kLocked) - 1);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldBk);
    }
}

void DrawSideMarks(const RenderContext& rc, const POINT* points, const RenderView* view, HDC dc, int index)
{
    if (!IndexUsable(rc, index) || !points || !dc)
        return;
    const ObjectRecord& r = rc.doc().objects[index];
    const POINT* c = points;
    POINT from[4], to[4];
    for (int k = 0; k < 4; ++k) {
        from[k] = c[k];
        to[k] = c[(k + 1) % 4];
    }
    // Node types 34 to 36 mark only parts of their sides, cut by percentages of the top and left
    // side lengths.
    if (r.kind == kObjectKindNode && r.nodeType >= 34 && r.nodeType <= 36) {
        const int top = CMathSub::Distance(c[0], c[1]);
        const int leftSide = CMathSub::Distance(c[0], c[3]);
        // Percentages of the sides, held as the outline holds them.
        auto pct = [](int v) { return v < 0 ? 0 : (v > 99 ? 99 : v); };
        const int cc = top * pct(r.params[3]) / 100;
        const int a = top * pct(r.params[6]) / 100;
        const int b = leftSide * pct(r.params[8]) / 100;
        const int e = leftSide * pct(r.params[13]) / 100;
        POINT p;
        switch (r.nodeType) {
        case 34:
            from[0] = c[0]; CMathSub::PointTowards(p, cc, c[0], c[1]); to[0] = p;
            CMathSub::PointTowards(p, b, c[1], c[2]); from[1] = p; to[1] = c[2];
            from[2] = c[2]; CMathSub::PointTowards(p, a, c[3], c[2]); to[2] = p;
            CMathSub::PointTowards(p, e, c[0], c[3]); from[3] = p; to[3] = c[0];
            break;
        case 35:
            CMathSub::PointTowards(p, a, c[0], c[1]); from[0] = p;
            CMathSub::PointTowards(p, cc, c[0], c[1]); to[0] = p;
            CMathSub::PointTowards(p, b, c[1], c[2]); from[1] = p; to[1] = c[2];
            from[2] = c[2]; to[2] = c[3];
            CMathSub::PointTowards(p, e, c[0], c[3]); from[3] = p; to[3] = c[3];
            break;
        default:
            from[0] = c[0]; CMathSub::PointTowards(p, cc, c[0], c[1]); to[0] = p;
            CMathSub::PointTowards(p, e, c[1], c[2]); from[1] = p; to[1] = c[2];
            from[2] = c[2]; to[2] = c[3];
            from[3] = c[0]; to[3] = c[3];
            break;
        }
    }
    // The selected side is highlighted only for the main selection and only when a view is given.
    const int selected = (view && rc.header().mainSelection == index) ? view->selectedSide : -1;
    for (int k = 0; k < 4; ++k) {
        const bool chosen = k == selected;
        // A light 3-pixel stroke under a dark 1-pixel one; the selected side gets its own pair of
        // colours.
        SideStroke(dc, from[k], to[k], chosen ? 0xC0A8F5 : 0xF0E6DD, 3);
        SideStroke(dc, from[k], to[k], chosen ? 0x241CED : 0xC47D7D, 1);
    }
}

void DrawRotationCircle(const RenderContext& rc, int index, HDC dc, int forShape)
{
    if (!IndexUsable(rc, index) || !dc)
        return;
    const ObjectRecord& r = rc.doc().objects[index];
    int radius = r.dialRadius;
    if (radius < kDialRadiusMin) radius = kDialRadiusMin;
    if (radius > kDialRadiusMax) radius = kDialRadiusMax;
    POINT c;
    double angle;
    if (forShape) {
        GetObjectCentre(rc, index, c, 0);
        angle = r.rotation;
    } else {
        CMathSub::MidPoint(c, r.textRect.left, r.textRect.top, r.textRect.right,
                           r.textRect.bottom);
        c.x = Zoomed(rc, c.x);
        c.y = Zoomed(rc, c.y);
        angle = r.textAngle;
    }
    const bool main = rc.header().mainSelection == index;
    // Dots run from step 1 to radius - 3 of radius steps round the circle, leaving a gap just
    // above the rightmost point, where the label sits.
    for (int k = 1; k <= radius - 3; ++k) {
        const double theta = 2.0 * CMathSub::kHalfTurn * k / radius;
        const int x = c.x + static_cast<int>(radius * std::cos(theta));
        const int y = c.y + static_cast<int>(radius * std::sin(theta));
        // Each dot's colour grows with k: at k = 10, f = 30 and l = 20, so the main selection's
        // dot is RGB(30, 20, 255).
        const int f = 3 * k < 255 ? 3 * k : 255;
        const int l = k <= 126 ? 2 * k : 255;
        const COLORREF colour = main ? RGB(f, l, 255) : RGB(255, f, l);
        // A pen and brush are made and freed for each dot.
        const FwPen pen(CreatePen(PS_SOLID, 1, colour));
        const FwBrush brush(CreateSolidBrush(colour));
        const FwSelect usePen(dc, pen);
        const FwSelect useBrush(dc, brush);
        Ellipse(dc, x - 2, y - 2, x + 3, y + 3);
    }
    // The label is centred 4 pixels above the circle's rightmost point.
    DrawCircleLabel(dc, RotationLabelValue(angle), c.x + radius, c.y - 4,
                    main ? 0xBE9270 : 0x4E55E0);
}

void DrawCircleLabel(HDC dc, int value, int x, int y, COLORREF colour)
{
    char label[16];
    std::snprintf(label, sizeof(label), "%d", value);
    const LabelFont font(dc);
    const COLORREF oldColour = SetTextColor(dc, colour);
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    // The label is centred in the 40 x 40 box around (x, y) on one line.
    RECT box = {x - 20, y - 20, x + 20, y + 20};
    DrawTextA(dc, label, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, oldBk);
    SetTextColor(dc, oldColour);
}

void DrawPositionLabel(const RenderContext& rc, HDC dc, int x, int y)
{
    if (!dc)
        return;
    // A zoom of 0 or less counts as 1, so the division can't fail.
    const float zoom = rc.zoom > 0.0f ? rc.zoom : 1.0f;
    char label[40];
    // View pixels back to slide units: x = 300 at zoom 2 shows 150.
    std::snprintf(label, sizeof(label), "%d, %d", static_cast<int>(x / zoom),
                  static_cast<int>(y / zoom));
    const LabelFont font(dc);
    const COLORREF oldColour = SetTextColor(dc, 0x448E4B);
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    // The text starts 5 pixels right of the point, on one line.
    RECT box = {x + 5, y, x + 100, y + 50};
    DrawTextA(dc, label, -1, &box, DT_SINGLELINE);
    SetBkMode(dc, oldBk);
    SetTextColor(dc, oldColour);
}
