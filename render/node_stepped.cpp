// Stepped nodes (NodeType 34 crank, 35 raised block, 36 notched block): the
// outline builder, the painter with its nine adjustment handles, corner and
// side patterns, and the part of the shape a side pattern sits on.
#include <cstdlib>
#include "core/mathsub.h"
#include "render/render_hooks.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/renderer.h"

namespace {

// The outline has 49 points, but side pieces and corner starts index it modulo 48, so side 8 wraps
// back to points 0-3, while corner 8 reads point 48 directly.
const int kStepPoints = 49;

// The row is accepted only when both pools exist and it lies within 0..kObjectPoolSlots-1; callers
// check this before indexing either pool.
bool NodeUsable(const DocumentPools& doc, int row)
{
    return doc.objects && doc.objectRuntimes && row >= 0 && row < kObjectPoolSlots;
}

void Generate(const ObjectRecord& r, const POINT quad[4], POINT out[49], POINT corners[8])
{
    // Only parameters 0, 3, 6, 8 and 13 and the four side dents shape the outline, so other
    // parameters never move these points.
    CMathSub::SteppedShapeOutline(quad, r.nodeType, r.params[0], r.params[3], r.params[6],
                                  r.params[8], r.params[13], r.sides[0].dent, r.sides[1].dent,
                                  r.sides[2].dent, r.sides[3].dent, out, corners);
}

// Side j (1..8) of each type -> SideStyle set, -1 for the inner sides.
int SetOfSide(int type, int j)
{
    static const int k34[9] = {-1, 0, -1, -1, 1, 2, -1, -1, 3};
    static const int k35[9] = {-1, 0, -1, -1, 1, 2, 3, -1, -1};
    static const int k36[9] = {-1, 0, -1, -1, -1, -1, 1, 2, 3};
    // Any type other than 35 or 36 falls back to the crank table. Example: side 4 of a crank maps
    // to set 1, so sides[1].drawSide decides whether it is stroked; a -1 side is always stroked.
    const int* t = type == kNodeTypeRaisedBlock ? k35 : (type == kNodeTypeNotchedBlock ? k36 : k34);
    return t[j];
}

// Whether corner cj (1..8) is one of the two inner corners.
bool IsInnerCorner(int type, int j)
{
    if (type == kNodeTypeRaisedBlock)
        return j == 3 || j == 8;
    if (type == kNodeTypeNotchedBlock)
        return j == 3 || j == 4;
    return j == 3 || j == 7;
}

// Handles 0-3 are outline points; 6-8 are the middles of the box sides'
// control points.
void StoreHandles(ObjectRuntime& rt, int type, const POINT* p, const POINT& a, int p0)
{
    static const int kCornerHandles[3][4] = {{10, 16, 34, 40}, {10, 16, 40, 46}, {10, 16, 22, 28}};
    static const int kSideHandles[3][4] = {{4, 22, 28, 46}, {4, 22, 28, 34}, {4, 34, 40, 46}};
    // Row t of both handle tables is 0 for the crank, 1 for the raised block and 2 for the notched
    // block.
    const int t = type == kNodeTypeRaisedBlock ? 1 : (type == kNodeTypeNotchedBlock ? 2 : 0);
    POINT* h = rt.handlePoints;
    for (int k = 0; k < 4; ++k)
        h[k] = p[kCornerHandles[t][k]];
    // With params[0] below 1, handle 4 is p[3] reflected through the first control corner a.
    // Example: a = (10, 10) and p[3] = (14, 12) give (6, 8).
    if (p0 >= 1) {
        h[4] = p[3];
    } else {
        h[4].x = 2 * a.x - p[3].x;
        h[4].y = 2 * a.y - p[3].y;
    }
    for (int k = 0; k < 4; ++k)
        CMathSub::MidPoint(h[5 + k], p[kSideHandles[t][k]], p[kSideHandles[t][k] + 1]);
    h[9].x = -1;
    h[9].y = -1;
}

void StrokeSides(const RenderContext& rc, HDC dc, const ObjectRecord& r, const POINT* p)
{
    // When every set is drawn, the whole outline goes out in one call; otherwise each visible side
    // is stroked on its own.
    const bool all = r.sides[0].drawSide && r.sides[1].drawSide && r.sides[2].drawSide &&
                     r.sides[3].drawSide;
    if (all) {
        DrawFigureAtZoom(rc.zoom, dc, -kStepPoints, p, kNoColour, r.lineColour, r.lineStyle, r.lineCap,
                         r.lineJoin, r.lineWidth);
        return;
    }
    for (int j = 1; j <= 8; ++j) {
        const int set = SetOfSide(r.nodeType, j);
        if (set >= 0 && !r.sides[set].drawSide)
            continue;
        POINT piece[10];
        // Piece j covers points 6j-6 to 6j+3, so neighbouring pieces share four points. Example: j
        // = 1 takes 0..9 and j = 2 takes 6..15.
        for (int i = 0; i < 10; ++i)
            piece[i] = p[(6 * j - 6 + i) % 48];
        // Reseeding before each piece gives every piece the same random sequence from the record's
        // seed.
        std::srand(ColourSeed(r));
        DrawFigureAtZoom(rc.zoom, dc, -10, piece, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
                         r.lineWidth);
    }
}

void CornerPatterns(const RenderContext& rc, HDC dc, CNodeSub* engine, int row, int renderMode,
                    const POINT* p, const POINT* corners)
{
    const ObjectRecord& r = rc.doc().objects[row];
    // mirror is 1 when both flips or neither are set, and 0 when exactly one is.
    const int mirror = ((r.flipH != 0) == (r.flipV != 0)) ? 1 : 0;
    for (int j = 1; j <= 8; ++j) {
        // The double modulo keeps the index non-negative. Example: j = 1 gives -3, which becomes
        // 45.
        const POINT& start = p[((6 * j - 9) % 48 + 48) % 48];
        const POINT& end = p[6 * j];
        const bool inner = IsInnerCorner(r.nodeType, j);
        // Outer corners pass (end, start) with the mirror flag set, inner ones
        // the other way round.
        const bool endFirst = inner ? !mirror : mirror;
        // Inner corners pass convex 0 and outer corners 1. Corner j's pattern sits at
        // corners[j-1], with its bracket at outline point 6j-5.
        CNodeSub::DrawCornerPattern(rc, engine, dc, row, inner ? 0 : 1, renderMode, corners[j - 1],
                                    p[6 * j - 5], endFirst ? end : start, endFirst ? start : end);
    }
}

}  // namespace

int CNodeSub::BuildSteppedShapeOutline(const DocumentPools& doc, const POINT quad[4], POINT* out, int row)
{
    // On failure, 0 is returned and out is left untouched; on success all 49 points are copied.
    if (!NodeUsable(doc, row) || !quad || !out)
        return 0;
    POINT p[kStepPoints], corners[8];
    Generate(doc.objects[row], quad, p, corners);
    for (int i = 0; i < kStepPoints; ++i)
        out[i] = p[i];
    return 1;
}

int CNodeSub::DrawSteppedShape(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    // Every path returns 1, including this early exit on a bad row, dc, engine or mode.
    if (!NodeUsable(rc.doc(), row) || !dc || !engine || renderMode < 0 || renderMode >= kRenderModes)
        return 1;
    const ObjectRecord& r = rc.doc().objects[row];
    ObjectRuntime& rt = rc.doc().objectRuntimes[row];
    const POINT* quad = rt.controlPoints[renderMode];
    POINT p[kStepPoints], corners[8];
    Generate(r, quad, p, corners);
    // Handle positions are refreshed only while painting the editing mode.
    if (renderMode == kRenderModeEditing)
        StoreHandles(rt, r.nodeType, p, quad[0], r.params[0]);
    // A cut-out takes the place of shadow, fill and stroke; corner and side patterns are still
    // drawn after it.
    if (r.cutOut) {
        DrawCutOut(rc, row, dc, p, engine, kStepPoints, 1, renderMode);
    } else {
        if (r.shadowColour != kNoColour && r.fill.fillKind != kFillNone)
            DrawNodeShadow(rc, dc, engine->workPairs, row, p, kStepPoints, -kStepPoints, renderMode);
        if (r.fill.fillKind > 0)
            FillShape(rc.doc(), engine, dc, row, p, kStepPoints, 1, 0);
        if (r.lineColour != kNoColour)
            StrokeSides(rc, dc, r, p);
    }
    if (r.patternOn)
        CornerPatterns(rc, dc, engine, row, renderMode, p, corners);
    // Side patterns follow sidePatternOn alone, so a hidden side can still carry its pattern.
    for (int k = 0; k < 4; ++k)
        if (r.sides[k].sidePatternOn)
            DrawSidePattern(rc, dc, row, engine, k, renderMode);
    return 1;
}

void CNodeSub::SideSegmentOfStepShape(const DocumentPools& doc, int renderMode, POINT quad[4], int row,
                                      int side)
{
    (void)renderMode;
    if (!NodeUsable(doc, row) || side < 0 || side > 3)
        return;
    const ObjectRecord& r = doc.objects[row];
    // q keeps the original corners, so each move measures from unmoved points even after quad has
    // been rewritten.
    const POINT q[4] = {quad[0], quad[1], quad[2], quad[3]};
    const int W = CMathSub::Distance(q[0], q[1]);
    const int H = CMathSub::Distance(q[0], q[3]);
    auto pct = [](int v) { return v < 0 ? 0 : (v > 99 ? 99 : v); };
    // Percentages are held to 0..99 before scaling. Example: W = 200 and params[3] = 25 give a3 =
    // 50; params[3] = 150 gives 198.
    const int a3 = W * pct(r.params[3]) / 100, a6 = W * pct(r.params[6]) / 100;
    const int a8 = H * pct(r.params[8]) / 100, a13 = H * pct(r.params[13]) / 100;
    // One replaced corner: the point d from `from` towards `to`.
    struct Move { int corner, d, from, to; };
    auto apply = [&](const Move* moves, int count) {
        for (int i = 0; i < count; ++i)
            CMathSub::PointTowards(quad[moves[i].corner], moves[i].d, q[moves[i].from],
                                   q[moves[i].to]);
    };
    const int t = r.nodeType;
    // For the crank, each side moves two corners; side 0, for example, shifts corners 1 and 2 by
    // a3 from corners 0 and 3.
    if (t == kNodeTypeCrank) {
        const Move s0[] = {{1, a3, 0, 1}, {2, a3, 3, 2}};
        const Move s1[] = {{0, a8, 0, 3}, {1, a8, 1, 2}};
        const Move s2[] = {{0, a6, 0, 1}, {3, a6, 3, 2}};
        const Move s3[] = {{2, a13, 1, 2}, {3, a13, 0, 3}};
        const Move* all[4] = {s0, s1, s2, s3};
        apply(all[side], 2);
    } else if (t == kNodeTypeRaisedBlock) {
        const Move s0[] = {{0, a6, 0, 1}, {1, a3, 0, 1}, {2, a3, 3, 2}, {3, a6, 3, 2}};
        const Move s1[] = {{0, a8, 0, 3}, {1, a8, 1, 2}};
        const Move s3[] = {{0, a13, 0, 3}, {1, a13, 1, 2}};
        if (side == 0) apply(s0, 4);
        if (side == 1) apply(s1, 2);
        if (side == 3) apply(s3, 2);
    } else if (t == kNodeTypeNotchedBlock) {
        const Move s0[] = {{1, a3, 0, 1}, {2, a3, 3, 2}};
        const Move s1[] = {{0, a13, 0, 3}, {1, a13, 1, 2}};
        if (side == 0) apply(s0, 2);
        if (side == 1) apply(s1, 2);
    }
}
