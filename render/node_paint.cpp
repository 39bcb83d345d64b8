// Node painting: the dispatch by NodeType, the rounded quadrilateral, and the
// editing marks of the view (connection targets, link mark, handles).
#include <cstdlib>
#include "core/document_context.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/render_hooks.h"
#include "render/renderer.h"

namespace {

// The target mark is 20 pixels square; the link mark is 10 wide and 14 high, and PlaceLinkMark's
// rectangle uses half of each (5 and 7).
const int kTargetMarkSize = 20;
const int kLinkMarkWidth = 10;
const int kLinkMarkHeight = 14;

// Same pool and row guard as in the outline file, repeated here because it is file-local.
bool NodeUsable(const DocumentPools& doc, int row)
{
    return doc.objects && doc.objectRuntimes && row >= 0 && row < kObjectPoolSlots;
}

// Types whose painters draw their own corner patterns.
bool PainterDrawsOwnCornerPatterns(int type)
{
    // DrawNode consults this list only when the view offers no isCornerPatternSkipped callback;
    // any type listed here gets no generic corner-pattern pass after its painter.
    switch (type) {
    case kNodeTypeEllipse:
    case kNodeTypePolygon:
    case kNodeTypeStar:
    case kNodeTypeMemo:
    case kNodeTypeCube:
    case kNodeTypeLoop:
    case kNodeTypeDatabase:
    case kNodeTypeParallelogram:
    case kNodeTypeBridge:
    case kNodeTypePaper:
    case kNodeTypeCross:
    case kNodeTypeCrank:
    case kNodeTypeRaisedBlock:
    case kNodeTypeNotchedBlock:
        return true;
    default:
        return false;
    }
}

void Circle(HDC dc, int x, int y, int radius, COLORREF pen, COLORREF brush)
{
    // Colours are COLORREF values in 0x00BBGGRR order, so 0x0000FF is red and 0x7B0000 a dark
    // blue.
    const FwPen p(CreatePen(PS_SOLID, 1, pen));
    const FwBrush b(CreateSolidBrush(brush));
    const FwSelect usePen(dc, p);
    const FwSelect useBrush(dc, b);
    Ellipse(dc, x - radius, y - radius, x + radius, y + radius);
}

// A picture centred on (x, y), `key` transparent.
void DrawMarkBitmap(HDC dc, HBITMAP bitmap, int x, int y, int w, int h, COLORREF key)
{
    const FwMemoryDC mem(dc);
    if (!mem)
        return;
    const FwSelect usePicture(mem, bitmap);
    // The bitmap is centred on (x, y); pixels of the key colour are not copied, so black is
    // see-through for the target mark and red for the link mark.
    TransparentBlt(dc, x - w / 2, y - h / 2, w, h, mem, 0, 0, w, h, key);
}

// The 20 x 20 connection-target mark: a ring, filled red when highlighted.
void DrawTargetMark(HDC dc, const RenderView* view, int x, int y, bool highlighted)
{
    // Bitmaps come from the view when it has them; with no view or no bitmap the mark is drawn
    // with GDI shapes instead.
    HBITMAP bitmap = view ? (highlighted ? view->targetMarkHighlighted : view->targetMark)
                          : nullptr;
    if (bitmap) {
        DrawMarkBitmap(dc, bitmap, x, y, kTargetMarkSize, kTargetMarkSize, 0);
        return;
    }
    const int half = kTargetMarkSize / 2;
    // Outer ring of radius 9 (half of 20, less one), filled red when highlighted and white
    // otherwise, then a centre dot of radius 3.
    Circle(dc, x, y, half - 1, highlighted ? 0x0000C0 : 0x7B0000,
           highlighted ? 0x0000FF : 0xFFFFFF);
    Circle(dc, x, y, 3, highlighted ? 0xFFFFFF : 0x7B0000, highlighted ? 0xFFFFFF : 0x7B0000);
}

// The 10 x 14 link mark: two chain links.
void DrawLinkMark(HDC dc, const RenderView* view, int x, int y)
{
    if (view && view->linkMark) {
        DrawMarkBitmap(dc, view->linkMark, x, y, kLinkMarkWidth, kLinkMarkHeight, 0x0000FF);
        return;
    }
    const FwPen pen(CreatePen(PS_SOLID, 2, 0xC06000));
    const FwSelect usePen(dc, pen);
    const FwSelect noBrush(dc, GetStockObject(NULL_BRUSH));
    // Two overlapping small rounded rectangles around (x, y) stand in for the chain links when no
    // bitmap is available.
    RoundRect(dc, x - 4, y - 6, x + 3, y + 1, 4, 4);
    RoundRect(dc, x - 2, y - 1, x + 5, y + 7, 4, 4);
}

// The view holds two connection targets; each one naming this row draws the centre mark and the
// mark at every connection point, highlighting the one the target chooses. It does no pool checks
// of its own and relies on DrawNode's guard.
void DrawConnectionTargets(const RenderContext& rc, HDC dc, const RenderView* view, int row)
{
    if (!view)
        return;
    const ObjectRecord& r = rc.doc().objects[row];
    for (int t = 0; t < 2; ++t) {
        if (view->targetObject[t] != row)
            continue;
        // When the second target is the same object and is not tied to a point, its marks would
        // repeat the first's, so it is skipped.
        if (t == 1 && view->targetObject[1] == view->targetObject[0] &&
            view->targetPoint[1] == kConnectFree)
            continue;
        const int point = view->targetPoint[t];
        const int type = r.nodeType;
        // The E to U arrows and the Z arrow get no centre mark; the range test depends on those
        // type constants being consecutive.
        if (!((type >= kNodeTypeArrowE && type <= kNodeTypeArrowU) || type == kNodeTypeArrowZ)) {
            POINT c;
            GetObjectCentre(rc, row, c, 0);
            DrawTargetMark(dc, view, c.x, c.y, point == kConnectCentre);
        }
        // The record's point count is held to the outline size, so a larger stored count cannot
        // index past the outline.
        int count = r.pointCount;
        if (count > kOutlinePoints) count = kOutlinePoints;
        // Marks are drawn from the last point down, so point 0 is drawn last and ends on top where
        // marks overlap.
        for (int i = count - 1; i >= 0; --i) {
            POINT p;
            if (!GetConnectionPoint(rc, row, 0, p, i, 0))
                continue;
            DrawTargetMark(dc, view, p.x, p.y, i == point);
        }
    }
}

// The mark sits 20 pixels from control corner 2 toward the centre; if that corner coincides with
// the centre there is no direction, so it stays at the corner.
void PlaceLinkMark(const RenderContext& rc, HDC dc, const RenderView* view, int row, int mode)
{
    const ObjectRecord& r = rc.doc().objects[row];
    ObjectRuntime& rt = rc.doc().objectRuntimes[row];
    // Shown only when the DspLink switch is on and the link string exists and is non-empty.
    if (!Switches().DspLink || !r.link || r.link[0] == '\0')
        return;
    const POINT corner = rt.controlPoints[mode][2];
    POINT c;
    GetObjectCentre(rc, row, c, 0);
    POINT at = corner;
    if (corner.x != c.x || corner.y != c.y)
        CMathSub::PointTowards(at, 20, corner, c);
    DrawLinkMark(dc, view, at.x, at.y);
    // The stored rectangle is the 10 x 14 mark box around its placed centre.
    SetRect(&rt.linkMarkRect, at.x - 5, at.y - 7, at.x + 5, at.y + 7);
}

void DrawEditingMarks(const RenderContext& rc, HDC dc, const RenderView* view, int row)
{
    const ObjectRecord& r = rc.doc().objects[row];
    const ObjectRuntime& rt = rc.doc().objectRuntimes[row];
    // a. The balloon tail.
    int tip = -1;
    // The tail handle's index in the outline differs per balloon type: 21, 24 or 12. It is read
    // from outline row 0 and skipped when that point is unused.
    if (r.nodeType == kNodeTypeBalloon)
        tip = 21;
    if (r.nodeType == kNodeTypeCloudBalloon)
        tip = 24;
    if (r.nodeType == kNodeTypeFaceBalloon)
        tip = 12;
    if (tip >= 0) {
        const POINT p = rt.outline[0][tip];
        if (!(p.x == -1 && p.y == -1))
            Circle(dc, p.x, p.y, 4, 0x7B7B7B, 0x7BFFFF);
    }
    // b. Adjustment handles.
    if (r.fill.fillKind > 0 || r.lineColour != kNoColour) {
        // Handles are listed until the first (-1, -1); DrawQuadShape writes that marker after its
        // five handles.
        for (int i = 0; i < kHandlePoints; ++i) {
            const POINT p = rt.handlePoints[i];
            if (p.x == -1 && p.y == -1)
                break;
            // The handle being adjusted is drawn larger (radius 5) and green; the others have
            // radius 4 and the pale fill.
            if (i == rc.header().currentAdjustHandle)
                Circle(dc, p.x, p.y, 5, 0x7B7B7B, 0x007B00);
            else
                Circle(dc, p.x, p.y, 4, 0x7B7B7B, 0x7BFFFF);
        }
    }
    // c. The selection handles.
    if (r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaVideo && view &&
        view->playingTestVideo)
        return;
    // Every other case ends with the selection handles; a picture that is a video being
    // test-played in the view gets none.
    DrawSelectionMarks(rc, dc, view, row, 1);
}

}  // namespace

// Paints from the control points that BuildOutline stored for this mode, so a stale or never-built
// outline paints the shape in the wrong place. The 25-point Bezier is rebuilt here rather than
// stored.
int CNodeSub::DrawQuadShape(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    if (!NodeUsable(rc.doc(), row) || renderMode < 0 || renderMode >= kRenderModes)
        return 0;
    const ObjectRecord& r = rc.doc().objects[row];
    ObjectRuntime& rt = rc.doc().objectRuntimes[row];
    // 1. The 25-point Bezier.
    const POINT* quad = rt.controlPoints[renderMode];
    POINT P[25];
    CMathSub::RoundedQuadBezier(quad, r.params[0], r.sides[0].dent, r.sides[1].dent,
                                r.sides[2].dent, r.sides[3].dent, P);
    // 2. Adjustment handles.
    if (renderMode == kRenderModeEditing) {
        // Handle 0 adjusts the rounding: with rounding 1 or more it sits on Bezier point 3;
        // otherwise it is mirrored through corner 0, e.g. corner (10,10) and P[3] (14,10) give
        // (6,10).
        if (r.params[0] >= 1) {
            rt.handlePoints[0] = P[3];
        } else {
            rt.handlePoints[0].x = 2 * quad[0].x - P[3].x;
            rt.handlePoints[0].y = 2 * quad[0].y - P[3].y;
        }
        // Handles 1 to 4 are the side middles, the same midpoints that BuildQuadOutline uses as
        // each side's third outline point.
        CMathSub::MidPoint(rt.handlePoints[1], P[4], P[5]);
        CMathSub::MidPoint(rt.handlePoints[2], P[10], P[11]);
        CMathSub::MidPoint(rt.handlePoints[3], P[16], P[17]);
        CMathSub::MidPoint(rt.handlePoints[4], P[22], P[23]);
        // Slot 5 ends the handle list for DrawEditingMarks.
        rt.handlePoints[5].x = -1;
        rt.handlePoints[5].y = -1;
    }
    // A cut-out replaces the shadow, fill and line with the hook's drawing; corner and side
    // patterns below still run.
    if (r.cutOut) {
        // 3. The cut-out.
        if (RendererHooks().drawCutOut)
            RendererHooks().drawCutOut(rc, dc, renderMode, row, P);
    } else {
        // 4. Shadow and fill.
        if (r.shadowColour != kNoColour && r.fill.fillKind != kFillNone)
            DrawNodeShadow(rc, dc, engine->workPairs, row, P, 25, kFigureBezier25, renderMode);
        // A shadow needs a shadow colour and any fill kind other than none, while the fill itself
        // needs a fill kind above 0.
        if (r.fill.fillKind > 0)
            CNodeSub::FillShape(rc.doc(), engine, dc, row, P, 25, 1, 0);
        // 5. The line, whole or side by side.
        if (r.lineColour != kNoColour) {
            // With all four sides drawn, the line is one closed 25-point figure; otherwise each
            // drawn side is a 10-point piece.
            const bool allSides = r.sides[0].drawSide && r.sides[1].drawSide &&
                                  r.sides[2].drawSide && r.sides[3].drawSide;
            if (allSides) {
                DrawFigureAtZoom(rc.zoom, dc, kFigureBezier25, P, kNoColour, r.lineColour, r.lineStyle,
                                 r.lineCap, r.lineJoin, r.lineWidth);
            } else {
                for (int k = 0; k < 4; ++k) {
                    if (!r.sides[k].drawSide)
                        continue;
                    POINT side[10];
                    // Side k takes Bezier points 6k to 6k+9, wrapping at 24; for k = 3 that is 18
                    // to 23, then 0 to 3.
                    for (int i = 0; i < 10; ++i)
                        side[i] = P[(6 * k + i) % 24];
                    // The C library's generator is reseeded with the same value before every side,
                    // so any use of rand() while drawing starts from the same sequence on each
                    // side.
                    srand(ColourSeed(r));
                    DrawFigureAtZoom(rc.zoom, dc, -10, side, kNoColour, r.lineColour, r.lineStyle, r.lineCap,
                                     r.lineJoin, r.lineWidth);
                }
            }
        }
    }
    // 6. Corner patterns.
    if (r.patternOn && r.patternPlace != kPatternConcave && RendererHooks().drawQuadCornerPatterns)
        RendererHooks().drawQuadCornerPatterns(rc, dc, renderMode, row, P);
    // 7. Side patterns.
    for (int k = 0; k < 4; ++k)
        if (r.sides[k].sidePatternOn && RendererHooks().drawSidePattern)
            RendererHooks().drawSidePattern(rc, dc, renderMode, row, k);
    return 1;
}

// Calls the type's painter, then the generic corner patterns, then, in editing mode only, the
// target, link and selection marks. A painter that returns 0 ends the call with 0 before any of
// the rest.
int CNodeSub::DrawNode(const RenderContext& rc, int row)
{
    HDC dc = rc.surface;
    const int renderMode = rc.mode;
    const RenderView* view = rc.view;
    if (!rc.document || !NodeUsable(rc.doc(), row) || renderMode < 0 || renderMode >= kRenderModes || !dc)
        return 0;
    const ObjectRecord& r = rc.doc().objects[row];
    // 1. The type's painter.
    int painted;
    // Plus types never reach the table, since NodeTypeRow would turn them into rectangles.
    if (r.nodeType >= kNodeTypePlusBase)
        painted = DrawPlusObjectNode(rc, dc, row, this, renderMode);
    else
        painted = NodeTypeRow(r.nodeType).paint(rc, dc, renderMode, this, row);
    if (!painted)
        return 0;
    // 2. Corner patterns of the other types.
    const bool quadType = r.nodeType == kNodeTypeRectangle || r.nodeType < kNodeTypePicture ||
                          (r.nodeType >= kNodeTypeTableSize && r.nodeType < kNodeTypePlusBase);
    // A view callback, when present, decides alone; the built-in list is used only without one.
    const bool skipped = (view && view->isCornerPatternSkipped)
                             ? view->isCornerPatternSkipped(row)
                             : PainterDrawsOwnCornerPatterns(r.nodeType);
    if (!quadType && !skipped && r.patternOn && RendererHooks().drawCornerPatterns)
        RendererHooks().drawCornerPatterns(rc, dc, renderMode, row);
    if (renderMode != kRenderModeEditing)
        return 1;
    // 3. Connection targets and the link mark.
    DrawConnectionTargets(rc, dc, view, row);
    PlaceLinkMark(rc, dc, view, row, renderMode);
    // 4. Editing marks.
    if ((view && (view->suppressHandles || view->editFrameOpen)) || !rc.doc().objectRuntimes[row].selected)
        return 1;
    DrawEditingMarks(rc, dc, view, row);
    return 1;
}
