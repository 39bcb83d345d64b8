// Node outlines: the NodeType table, the control quadrilateral with flips,
// and the outline of the rounded quadrilateral.
#include <cstring>
#include "core/mathsub.h"
#include "render/node_family_a.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/polygon_shadow.h"
#include "render/render_hooks.h"
#include "render/renderer.h"

namespace {

// The picture type's builder: the outline is just the four corners of the control quadrilateral,
// as given, so it never fails and writes exactly four points.
int CopyQuad(const DocumentAtZoom&, int, const POINT quad[4], POINT* out)
{
    for (int k = 0; k < 4; ++k)
        out[k] = quad[k];
    return 1;
}

// Adapter for the arrow builder, which takes the document alone and the row last; rows 7 to 18
// share it and differ only in the point count the table gives them.
int ArrowOutline(const DocumentAtZoom& at, int row, const POINT quad[4], POINT* out)
{
    return CNodeSub::BuildArrowOutline(at.doc, quad, out, row);
}

// Adapter shared by the crank, convex and concave rows (34 to 36), which all keep 49 points.
int SteppedOutline(const DocumentAtZoom& at, int row, const POINT quad[4], POINT* out)
{
    return CNodeSub::BuildSteppedShapeOutline(at.doc, quad, out, row);
}

// Unlike the other adapters, the balloon builder receives the whole document-at-zoom rather than
// only the document, so it can read the zoom.
int BalloonOutline(const DocumentAtZoom& at, int row, const POINT quad[4], POINT* out)
{
    return CNodeSub::BuildBalloonOutline(at, quad, out, row);
}

// A builder that reads no zoom, given the document alone.
template <int (*Build)(const DocumentPools&, int, const POINT*, POINT*)>
int OnDocument(const DocumentAtZoom& at, int row, const POINT quad[4], POINT* out)
{
    // Lets a builder of the form (document, row, quadrilateral, outline) fill a table row
    // directly, with the zoom dropped.
    return Build(at.doc, row, quad, out);
}

// The same, for the builders that take the outline before the quadrilateral.
template <int (*Build)(const DocumentPools&, int, POINT*, const POINT*)>
int OnDocumentOutFirst(const DocumentAtZoom& at, int row, const POINT quad[4], POINT* out)
{
    // Swaps the last two arguments, so a builder that takes the outline before the quadrilateral
    // still gets them in its own order.
    return Build(at.doc, row, out, quad);
}

// Types 4 and 5 take their counts from the vertex count, held to the range
// the property pane offers (family_a::RadialPointCount).

// One row per NodeType.
const NodeTypeEntry kNodeTypes[kNodeTypeTableSize] = {
    /* 0 unused */ {12, OnDocument<CNodeSub::BuildQuadOutline>, CNodeSub::DrawQuadShape},
    /* 1 picture */
    {4, CopyQuad,
     [](const RenderContext& rc, HDC dc, int mode, CNodeSub* e, int row) {
         // The picture painter takes the mode before the device context, so this lambda reorders
         // the table's arguments.
         return CNodeSub::DrawImageNode(rc, mode, dc, e, row);
     }},
    /* 2 rectangle */ {12, OnDocument<CNodeSub::BuildQuadOutline>, CNodeSub::DrawQuadShape},
    /* 3 ellipse */
    {8,
     [](const DocumentAtZoom&, int, const POINT* q, POINT* o) { return CNodeSub::BuildEllipseOutline(q, o); },
     CNodeSub::DrawEllipse},
    /* 4 polygon */
    {0,
     [](const DocumentAtZoom& at, int row, const POINT*, POINT* o) {
         // The polygon builder ignores the quadrilateral and works from the record at the zoom;
         // its table count is 0 because its real count comes from the vertex count.
         return CNodeSub::BuildPolygonOutline(at, row, o);
     },
     [](const RenderContext& rc, HDC dc, int mode, CNodeSub* e, int row) {
         return CNodeSub::DrawPolygonShape(rc, dc, row, e, mode);
     }},
    /* 5 star */
    {0,
     [](const DocumentAtZoom& at, int row, const POINT*, POINT* o) {
         return CNodeSub::BuildStarOutline(at, row, o);
     },
     [](const RenderContext& rc, HDC dc, int mode, CNodeSub* e, int row) {
         return CNodeSub::DrawPolygonShape(rc, dc, row, e, mode);
     }},
    /* 6 memo paper */ {7, OnDocumentOutFirst<CNodeSub::BuildMemoOutline>, CNodeSub::DrawMemo},
    /* 7 arrow */ {9, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 8 double arrow */ {10, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 9 dashed arrow */ {153, ArrowOutline, CNodeSub::DrawDashedArrow},
    /* 10 curved arrow */ {31, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 11 E arrow */ {82, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 12 F arrow */ {70, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 13 H arrow */ {70, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 14 L arrow */ {43, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 15 T arrow */ {58, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 16 U arrow */ {55, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 17 X arrow */ {85, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 18 Z arrow */ {55, ArrowOutline, CNodeSub::DrawArrowShape},
    /* 19 button */ {8, OnDocumentOutFirst<CNodeSub::BuildButtonOutline>, CNodeSub::DrawButton},
    /* 20 cube */ {7, OnDocument<CNodeSub::BuildCubeOutline>, CNodeSub::DrawCube},
    /* 21 process */ {8, OnDocumentOutFirst<CNodeSub::BuildProcessOutline>, CNodeSub::DrawProcess},
    /* 22 loop */ {6, OnDocument<CNodeSub::BuildLoopOutline>, CNodeSub::DrawLoop},
    /* 23 database */ {6, OnDocument<CNodeSub::BuildDatabaseOutline>, CNodeSub::DrawDatabase},
    /* 24 parallelogram */
    {4,
     [](const DocumentAtZoom& at, int row, const POINT* q, POINT* o) {
         // Without a record the builder returns 0, which makes BuildOutline fail and leave the
         // outline cleared.
         const ObjectRecord* r = family_a::RecordOf(at.doc, row);
         if (!r)
             return 0;
         // The record's first parameter is passed as the parallelogram's shape value; the four
         // corners come back in the outline.
         CMathSub::ParallelogramPoints(q, o, r->params[0]);
         return 1;
     },
     CNodeSub::DrawParallelogram},
    /* 25 upper hemisphere */ {7, OnDocument<CNodeSub::BuildUpperHemisphereOutline>, CNodeSub::DrawUpperHemisphere},
    /* 26 lower hemisphere */ {4, OnDocument<CNodeSub::BuildLowerHemisphereOutline>, CNodeSub::DrawLowerHemisphere},
    /* 27 bridge */ {16, OnDocument<CNodeSub::BuildBridgeOutline>, CNodeSub::DrawBridge},
    /* 28 balloon */ {34, BalloonOutline, CNodeSub::DrawBalloon},
    /* 29 cloud balloon */ {37, BalloonOutline, CNodeSub::DrawBalloon},
    /* 30 face balloon */ {19, BalloonOutline, CNodeSub::DrawBalloon},
    /* 31 paper */
    {16,
     [](const DocumentAtZoom& at, int row, const POINT* q, POINT* o) {
         // The paper builder takes the quadrilateral before the row.
         return CNodeSub::BuildPaperOutline(at.doc, q, row, o);
     },
     CNodeSub::DrawPaper},
    /* 32 scale */
    {25, OnDocumentOutFirst<CNodeSub::BuildScaleOutline>,
     [](const RenderContext& rc, HDC dc, int mode, CNodeSub* e, int row) {
         // The scale painter takes the row before the engine and the mode last, hence this
         // reordering lambda.
         return CNodeSub::DrawScale(rc, dc, row, e, mode);
     }},
    /* 33 cross */
    {8, OnDocument<CNodeSub::BuildCrossOutline>,
     [](const RenderContext& rc, HDC dc, int mode, CNodeSub* e, int row) {
         // Same reordering as the scale row, for the cross painter.
         return CNodeSub::DrawCross(rc, dc, row, e, mode);
     }},
    /* 34 crank */ {49, SteppedOutline, CNodeSub::DrawSteppedShape},
    /* 35 convex */ {49, SteppedOutline, CNodeSub::DrawSteppedShape},
    /* 36 concave */ {49, SteppedOutline, CNodeSub::DrawSteppedShape},
};

// Guard repeated in each of these files: both pools must exist and the row must lie inside the
// object pool before any record or runtime is indexed.
bool NodeUsable(const DocumentPools& doc, int row)
{
    return doc.objects && doc.objectRuntimes && row >= 0 && row < kObjectPoolSlots;
}

// (-1, -1) marks an unused point; readers such as ApplyFlips and the handle and tail code stop at
// or skip that pair.
void ClearPoints(POINT* points, int count)
{
    for (int i = 0; i < count; ++i) {
        points[i].x = -1;
        points[i].y = -1;
    }
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

// The hook set is built once, on the first call, and the pattern hooks are installed then; callers
// test each hook before calling it.
RenderHooks& RendererHooks()
{
    static RenderHooks hooks = [] {
        RenderHooks h;
        InstallNodePatternHooks(h);
        return h;
    }();
    return hooks;
}

int DrawNodeShadow(const RenderContext& rc, HDC dc, WorkSurfacePair* pairs, int row, const POINT* points,
                   int count, int figureCode, int renderMode)
{
    // Only a blurred shadow is worked in a box about the object; a sharp one
    // (the most usual) is drawn at its points and needs no box.
    RECT u = {0, 0, 0, 0};
    // The usability test comes first so that the blur parameter is never read from a missing pool
    // or a row out of range.
    if (NodeUsable(rc.doc(), row) && rc.doc().objects[row].params[kParamShadowBlur] > 0)
        u = GetObjectUpdateRect(rc, row);
    // With no blur the box stays (0,0,0,0), so position, width and height are all passed as zero.
    return DrawPolygonShadow(rc, points, dc, pairs, row, u.left, u.top, u.right - u.left, u.bottom - u.top,
                             count, figureCode, renderMode, -1);
}

// A painter that draws nothing: its 0 makes DrawNode return 0 at once, skipping corner patterns
// and all editing marks.
int DeclinePaint(const RenderContext&, HDC, int, CNodeSub*, int)
{
    return 0;
}

// Any type outside 1 to the table size minus one falls back to the rectangle row, so row 0 is
// never returned; e.g. type 0, a negative type, or one past the table all paint and outline as a
// rectangle.
const NodeTypeEntry& NodeTypeRow(int nodeType)
{
    if (nodeType < 1 || nodeType >= kNodeTypeTableSize)
        return kNodeTypes[2];
    return kNodeTypes[nodeType];
}

int NodeOutlineCount(const DocumentPools& doc, int row)
{
    if (!NodeUsable(doc, row))
        return 0;
    const ObjectRecord& r = doc.objects[row];
    // A type at or above the plus base names plus object (type minus base); an index outside the
    // header's count or the pool gives 0 points.
    if (r.nodeType >= kNodeTypePlusBase) {
        const int n = r.nodeType - kNodeTypePlusBase;
        if (!doc.plusObjects || n < 0 || n >= doc.header.plusObjectCount || n >= kPlusPoolSlots)
            return 0;
        // A stored count is held to 0..kPlusMaxPoints, so a document with a negative or oversized
        // count cannot overrun the outline arrays.
        return Clamp(doc.plusObjects[n].pointCount, 0, kPlusMaxPoints);
    }
    if (IsRadialNodeType(r.nodeType))
        return family_a::RadialPointCount(r.nodeType, r.params[kParamVertexCount]);
    return NodeTypeRow(r.nodeType).pointCount;
}

// Mirrors each corner through the object's centre: x becomes 2·cx − x, e.g. centre x 100 and
// corner x 40 gives 160. Applying both flips turns the quadrilateral half a turn about the centre.
void CNodeSub::ApplyFlips(const DocumentAtZoom& at, int row, POINT quad[4])
{
    if (!NodeUsable(at.doc, row))
        return;
    const ObjectRecord& r = at.doc.objects[row];
    POINT c;
    GetObjectCentre(at, row, c, 0);
    for (int k = 0; k < 4; ++k) {
        // A corner still at (-1, -1) ends the list; it and the corners after it are left
        // unflipped.
        if (quad[k].x == -1 && quad[k].y == -1)
            break;
        if (r.flipH) quad[k].x = 2 * c.x - quad[k].x;
        if (r.flipV) quad[k].y = 2 * c.y - quad[k].y;
    }
}

// Computes the 25-point rounded Bezier from the corners, the rounding in the first parameter and
// each side's dent, then writes 12 outline points, three per side. Side k uses midpoints of Bezier
// points (6k, 6k+1), (6k+3, 6k+1) and (6k+4, 6k+5), which is why the table gives this type 12
// points; out must hold at least 12.
int CNodeSub::BuildQuadOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    if (!NodeUsable(doc, row))
        return 0;
    const ObjectRecord& r = doc.objects[row];
    POINT P[25];
    CMathSub::RoundedQuadBezier(quad, r.params[0], r.sides[0].dent, r.sides[1].dent,
                                r.sides[2].dent, r.sides[3].dent, P);
    static const int kPairs[12][2] = {{0, 1},   {3, 1},   {4, 5},   {6, 7},
                                      {9, 7},   {10, 11}, {12, 14}, {15, 14},
                                      {16, 17}, {18, 19}, {21, 19}, {22, 23}};
    for (int i = 0; i < 12; ++i)
        CMathSub::MidPoint(out[i], P[kPairs[i][0]], P[kPairs[i][1]]);
    return 1;
}

// Steps run in order: clear both the work and stored outlines, turn the object rectangle by the
// rotation, flip, count, build, then store. Builders therefore always see the turned and flipped
// quadrilateral. Painters read the stored control points for this mode, so this must run before
// the node is painted in that mode.
int CNodeSub::BuildOutline(const DocumentAtZoom& at, int row, int renderMode)
{
    DocumentPools& doc = at.doc;
    if (!NodeUsable(doc, row) || renderMode < 0 || renderMode >= kRenderModes)
        return 0;
    const ObjectRecord& r = doc.objects[row];
    ObjectRuntime& rt = doc.objectRuntimes[row];
    // 1. Everything unused.
    POINT out[kOutlinePoints];
    ClearPoints(out, kOutlinePoints);
    // Clearing the stored outline first means any slot past the new count reads (-1, -1), and so
    // does the whole outline when a later step fails.
    ClearPoints(rt.outline[renderMode], kOutlinePoints);
    // 2. The turned rectangle.
    RECT rect;
    GetObjectRect(at, rect, row, 0);
    POINT quad[4];
    RECT bounds;
    // On failure the outline has already been cleared, but the stored control points keep their
    // previous values.
    if (!RotatedRectCorners(quad, bounds, r.rotation, rect))
        return 0;
    // 3. Flips.
    ApplyFlips(at, row, quad);
    // 4. Point count.
    int n;
    if (r.nodeType >= kNodeTypePlusBase) {
        const int plus = r.nodeType - kNodeTypePlusBase;
        if (!doc.plusObjects || plus < 0 || plus >= doc.header.plusObjectCount || plus >= kPlusPoolSlots)
            return 0;   // an empty outline, the stored quadrilateral unchanged
        // The count is taken before building; NodeOutlineCount repeats the same bounds checks on
        // the plus index and clamps the plus object's count.
        n = NodeOutlineCount(doc, row);
        // 5. The plus object mapped into the quadrilateral.
        if (!BuildPlusOutline(doc, plus, quad, out))
            return 0;
    } else {
        // Radial types take their count from the vertex parameter; all other types take it from
        // their table row.
        n = NodeOutlineCount(doc, row);
        // 5. The type's builder.
        if (!NodeTypeRow(r.nodeType).build(at, row, quad, out))
            return 0;
    }
    // 6. The control quadrilateral.
    for (int k = 0; k < 4; ++k)
        rt.controlPoints[renderMode][k] = quad[k];
    // 7. The outline; a node drawn several times offers its corners.
    if (r.params[kParamCopiesAcross] == 1 && r.params[kParamCopiesDown] == 1) {
        // The copy stops one short of the array, so the last slot keeps its (-1, -1) from step 1
        // and a reader scanning for the marker always finds one.
        for (int i = 0; i < n && i < kOutlinePoints - 1; ++i)
            rt.outline[renderMode][i] = out[i];
    } else {
        // With copies across or down, only the four corners are stored and every later slot stays
        // (-1, -1).
        for (int k = 0; k < 4; ++k)
            rt.outline[renderMode][k] = quad[k];
    }
    return 1;
}
