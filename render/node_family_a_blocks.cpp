// The sheet and block node shapes: memo paper (type 6), paper (31), button
// (19), cube (20), process (21), loop (22) and parallelogram (24). Each
// painter runs the generator on the control quadrilateral stored for its
// RenderMode; the outline builders get the quadrilateral from BuildOutline.
#include "core/mathsub.h"
#include "core/mathsub_shape_steps.h"
#include "render/figure.h"
#include "render/node_family_a.h"
#include "render/nodesub.h"

using family_a::RecordOf;
using family_a::ShapeCanvas;
using shape_steps::Mid;

namespace {

// Corners and side middles of K0..K3, clockwise from K0.
void CornersAndMiddles(const POINT* K, POINT* out)
{
    // out must hold 8 points: out[2k] = K[k] and out[2k + 1] is the middle of K[k] and the next
    // corner. out[7] lies between K3 and K0.
    for (int k = 0; k < 4; ++k) {
        out[2 * k] = K[k];
        out[2 * k + 1] = Mid(K[k], K[(k + 1) % 4]);
    }
}

// A closed copy of the first n points (point n = point 0).
void Closed(const POINT* points, int n, POINT* out)
{
    // out must hold n + 1 points.
    for (int i = 0; i < n; ++i)
        out[i] = points[i];
    out[n] = points[0];
}

// The convex flag CornerRing gets for every corner of these shapes.
int AllConvex(int)
{
    return 1;
}

}  // namespace

// ---- Memo paper --------------------------------------------------------------

int CNodeSub::BuildMemoOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4])
{
    // Every builder here returns 0 for a row outside the pool and 1 otherwise.
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    POINT G[6];
    CMathSub::MemoPoints(quad, G, r->params[0]);
    // Seven outline points: quad[0], the middle of its top side, quad[1], G[2] and G[3] from
    // MemoPoints, quad[3], and the middle of the quad[0]–quad[3] side.
    const POINT list[7] = {quad[0], Mid(quad[0], quad[1]), quad[1], G[2], G[3], quad[3],
                           Mid(quad[0], quad[3])};
    for (int i = 0; i < 7; ++i)
        out[i] = list[i];
    return 1;
}

int CNodeSub::DrawMemo(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT G[6];
    CMathSub::MemoPoints(s.Quad(), G, s.Record().params[0]);
    POINT pentagon[6];
    // The first five points of G, closed into six, are the silhouette. fold is the closed triangle
    // G2, G3, G5, which is shaded and lined on its own.
    Closed(G, 5, pentagon);
    const POINT fold[4] = {G[2], G[3], G[5], G[2]};
    if (!s.CutOut(pentagon, 6, 0)) {
        s.Shadow(pentagon, 6, 6);
        s.Fill(pentagon, 6, 0);
        s.Shade(fold, 4, 0);
        s.Line(3, fold);
        s.Line(5, pentagon);
    }
    // Corner patterns are drawn even when the cut-out took this paint.
    if (s.ConvexPatternsWanted())
        s.CornerRing(G, 5, AllConvex);
    return 1;
}

// ---- Paper --------------------------------------------------------------------

int CNodeSub::BuildPaperOutline(const DocumentPools& doc, const POINT quad[4], int row, POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    // Parameter 12 goes to PaperBezier.
    CMathSub::PaperBezier(quad, out, r->params[12]);
    return 1;
}

int CNodeSub::DrawPaper(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT P[17];
    CMathSub::PaperBezier(s.Quad(), P, s.Record().params[12]);
    // P[16] repeats P[0] as a closing point, while the calls below are given 16 points.
    P[16] = P[0];
    if (!s.CutOut(P, 16, 1)) {
        s.Shadow(P, 16, -16);
        s.Fill(P, 16, 1);
        s.Line(-16, P);
    }
    if (s.ConvexPatternsWanted()) {
        // The two patterned corners sit on the Bezier anchors P[6] and P[9]. The anchors three
        // points away on each side serve as their neighbours.
        s.Corner(1, P[6], P[6], P[9], P[3]);
        s.Corner(1, P[9], P[9], P[12], P[6]);
    }
    return 1;
}

// ---- Button ---------------------------------------------------------------------

int CNodeSub::BuildButtonOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4])
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    POINT G[8];
    CMathSub::ButtonPoints(quad, G, r->params[10], r->params[11]);
    CornersAndMiddles(G, out);
    return 1;
}

int CNodeSub::DrawButton(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT G[8];
    CMathSub::ButtonPoints(s.Quad(), G, s.Record().params[10], s.Record().params[11]);
    POINT outer[5], inner[5];
    Closed(G, 4, outer);
    Closed(G + 4, 4, inner);
    // Unlike the memo, a button that was cut out also skips its corner patterns.
    if (s.CutOut(outer, 4, 0))
        return 1;
    s.Shadow(outer, 4, 4);
    s.Fill(outer, 5, 0);
    // This band runs from outer G1 to G3 and back through inner G7 to G5, shading the bevel
    // between the two rectangles.
    const POINT bevels[7] = {G[1], G[2], G[3], G[7], G[6], G[5], G[1]};
    s.Shade(bevels, 7, 0);
    s.Line(4, outer);
    s.Line(4, inner);
    // Each outer corner G[k] is joined to its inner corner G[k + 4].
    for (int k = 0; k < 4; ++k)
        s.Segment(G[k], G[k + 4]);
    return 1;
}

// ---- Cube -----------------------------------------------------------------------

int CNodeSub::BuildCubeOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    CMathSub::CubePoints(quad, out, r->params[4], r->params[2]);
    return 1;
}

int CNodeSub::DrawCube(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT G[7];
    CMathSub::CubePoints(s.Quad(), G, s.Record().params[4], s.Record().params[2]);
    POINT silhouette[7];
    Closed(G, 6, silhouette);
    if (!s.CutOut(silhouette, 7, 0)) {
        s.Shadow(silhouette, 6, 6);
        s.Fill(silhouette, 6, 0);
        // The faces band leaves out G1 and passes through G6. The three segments below join G6 to
        // G0, G2 and G4.
        const POINT faces[7] = {G[0], G[6], G[2], G[3], G[4], G[5], G[0]};
        s.Shade(faces, 7, 0);
        s.Line(6, silhouette);
        s.Segment(G[6], G[0]);
        s.Segment(G[6], G[2]);
        s.Segment(G[6], G[4]);
    }
    if (s.ConvexPatternsWanted())
        s.CornerRing(G, 6, AllConvex);
    return 1;
}

// ---- Process --------------------------------------------------------------------

int CNodeSub::BuildProcessOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4])
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    POINT G[8];
    CMathSub::ProcessPoints(quad, G, r->params[4]);
    CornersAndMiddles(G, out);
    return 1;
}

int CNodeSub::DrawProcess(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT G[8];
    CMathSub::ProcessPoints(s.Quad(), G, s.Record().params[4]);
    // Only the four outer corners go to the cut-out, and a cut-out skips the rest.
    if (s.CutOut(G, 4, 0))
        return 1;
    s.Shadow(G, 4, 4);
    s.Fill(G, 4, 0);
    // Each side band joins an outer side to the inner points ProcessPoints gives at that side.
    const POINT left[4] = {G[0], G[4], G[7], G[3]};
    const POINT right[4] = {G[1], G[2], G[6], G[5]};
    s.Shade(left, 4, 0);
    s.Shade(right, 4, 0);
    s.Line(4, G);
    s.Segment(G[4], G[7]);
    s.Segment(G[6], G[5]);
    return 1;
}

// ---- Loop and parallelogram -----------------------------------------------------------

int CNodeSub::BuildLoopOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    CMathSub::LoopPoints(quad, out, r->params[4], r->params[2]);
    return 1;
}

namespace {

// The loop and the parallelogram: a plain closed polygon of n corners with
// its own (convex) corner patterns. The cut-out gets cutCount points of the
// closed list (the loop hands over its six corners, the parallelogram its
// closed five points).
int DrawPlainPolygon(ShapeCanvas& s, const POINT* G, int n, int cutCount)
{
    // Holds n + 1 points, which is 7 for the six-cornered loop.
    POINT closed[7];
    Closed(G, n, closed);
    if (!s.CutOut(closed, cutCount, 0)) {
        s.Shadow(closed, n, n);
        s.Fill(closed, n, 0);
        s.Line(n, closed);
    }
    if (s.ConvexPatternsWanted())
        s.CornerRing(G, n, AllConvex);
    return 1;
}

}  // namespace

int CNodeSub::DrawLoop(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT G[6];
    CMathSub::LoopPoints(s.Quad(), G, s.Record().params[4], s.Record().params[2]);
    // The loop's cut-out gets the six corners without their closing copy.
    return DrawPlainPolygon(s, G, 6, 6);
}

int CNodeSub::DrawParallelogram(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT G[4];
    CMathSub::ParallelogramPoints(s.Quad(), G, s.Record().params[0]);
    // The parallelogram's cut-out gets all five points of its closed list.
    return DrawPlainPolygon(s, G, 4, 5);
}
