// Corner patterns (the built-in bracket or a plus object at the corners of a
// shape) and side patterns (a plus object on one side), and the renderer's
// hooks that reach them.
#include <utility>
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"
#include "render/render_hooks.h"
#include "render/renderer.h"

namespace {

// Quarter and three-quarter turns, used to stand a point at right angles to a side; which one is
// used sets the side it falls on.
const double kQ = CMathSub::kQuarterTurn;
const double kQ3 = CMathSub::kThreeQuarterTurn;

bool NodeUsable(const DocumentPools& doc, int row)
{
    return doc.objects && doc.objectRuntimes && row >= 0 && row < kObjectPoolSlots;
}

int Hold(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Turns p about centre by angle, passing 0 as the routine's first argument.
POINT Turn(const POINT& centre, const POINT& p, double angle)
{
    POINT out;
    CMathSub::RotatePoint(0, centre, p, angle, out);
    return out;
}

// The point d beyond y on the ray from x.
POINT Beyond(int d, const POINT& x, const POINT& y)
{
    POINT out;
    CMathSub::PointTowards(out, CMathSub::Distance(x, y) + d, x, y);
    return out;
}

POINT Towards(int d, const POINT& p, const POINT& q)
{
    POINT out;
    CMathSub::PointTowards(out, d, p, q);
    return out;
}

// A pattern size, held to what the pane offers for corner patterns: a
// document may bring any value, and an ornament many times the shape's size
// only costs time to fill.
int Size(const ObjectRecord& r, int k)
{
    // Every pattern size read through this is held to -99..99.
    return Hold(r.patternSizes[k], -99, 99);
}

// The plus object n when it exists, with its point count kept to the record.
const PlusObjectRecord* PlusObject(const DocumentPools& doc, int n, int* count)
{
    // Gives no object when the index is outside the header's count or the pool, or when the
    // clamped count is 0, so callers never map an empty path.
    if (!doc.plusObjects || n < 0 || n >= doc.header.plusObjectCount || n >= kPlusPoolSlots)
        return nullptr;
    const PlusObjectRecord& p = doc.plusObjects[n];
    *count = Hold(p.pointCount, 0, kPlusMaxPoints);
    return *count > 0 ? &p : nullptr;
}

// Frame lines of patterns are offered 0 to 20 pixels wide.
int FrameWidth(int w)
{
    return Hold(w, 0, 20);
}

// Maps plus object n into the quadrilateral and paints it with a fill.
void PaintPlusInQuad(const RenderContext& rc, HDC dc, CNodeSub* engine, int row, int n, const POINT quad[4],
                     const FillStyle& fill, int frameWidth)
{
    // Draws nothing when the plus object is missing or empty; otherwise its points are mapped into
    // the quadrilateral and filled as Bezier blocks with the given fill.
    int count = 0;
    const PlusObjectRecord* plus = PlusObject(rc.doc(), n, &count);
    if (!plus)
        return;
    POINT mapped[kPlusMaxPoints];
    CMathSub::MapPathToQuad(count, quad, plus->points, mapped);
    CNodeSub::DrawBezierBlocks(rc, dc, n, engine, row, fill.fillKind, FrameWidth(frameWidth),
                               fill.gradientPattern, fill.colours, fill.fillColour, count, mapped);
}

// Handedness of the bracket: 1 unflipped, toggled by each flip.
int Handedness(const ObjectRecord& r)
{
    // No flip or both flips give 1; a single flip gives 0, which turns the bracket's quarter turns
    // the other way.
    int h = r.flipH ? 0 : 1;
    if (r.flipV)
        h = !h;
    return h;
}

// The bracket at `bracket` (starts s along the sides) or the plus object at
// `sharp`, sizes from the record; outer and inner widths change places at a
// concave corner.
void CornerOrnament(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode, int convex,
                    const POINT& sharp, const POINT& bracket, const POINT& next, const POINT& previous)
{
    const ObjectRecord& r = rc.doc().objects[row];
    // A pattern kind of 0 is the built-in bracket; a kind n of 1 or more is plus object n − 1, so
    // n equal to the header's count is still a valid last object.
    const int n = r.patternKind;
    if (n < 0 || n > rc.header().plusObjectCount)
        return;
    if (n >= 1) {
        CNodeSub::DrawCornerPlusObject(rc, dc, row, engine, n - 1, Size(r, 0), Size(r, 4), Size(r, 1),
                                       r.patternLineWidth, convex, sharp, next, previous);
        return;
    }
    // The built-in bracket is drawn only in editing mode; plus-object ornaments appear in every
    // mode.
    if (renderMode != kRenderModeEditing)
        return;
    const POINT* q = rc.doc().objectRuntimes[row].controlPoints[0];
    // Sizes scale with the diagonal of mode 0's control points. For a diagonal of 400: u is 40, a
    // fifth size of 19 puts the starts 200·20/100 = 40 along the sides, and an outer size of 50
    // gives an outer width of 20.
    const int D = CMathSub::Distance(q[0], q[2]);
    const int s = (D / 2) * (Size(r, 5) + 1) / 100;
    const int u = D / 10;
    int outer = u * Size(r, 0) / 100, startOuter = u * Size(r, 3) / 100;
    int inner = u * Size(r, 1) / 100, startInner = u * Size(r, 4) / 100;
    // At a concave corner the outer and inner widths trade places.
    if (!convex) {
        std::swap(outer, inner);
        std::swap(startOuter, startInner);
    }
    CNodeSub::DrawCornerOrnament(rc, dc, row, engine, outer, startOuter, inner, startInner,
                                 (D / 4) * Size(r, 2) / 100, FrameWidth(r.patternLineWidth), Handedness(r),
                                 bracket, next, previous, Towards(s, bracket, next),
                                 Towards(s, bracket, previous));
}

// Hooks of the renderer.
void CornerPatternsHook(const RenderContext& rc, HDC dc, int mode, int row)
{
    // All four hooks use the shared NodeEngine rather than the engine of the caller.
    CNodeSub::DrawCornerPatterns(rc, dc, row, &NodeEngine(), mode);
}

// The rounded quadrilateral: the sides' middles as neighbours, the control
// corner for a plus object and the curve's corner point for the bracket.
void QuadCornerPatternsHook(const RenderContext& rc, HDC dc, int mode, int row, const POINT* p)
{
    const DocumentPools& doc = rc.doc();
    // Concave placement draws nothing here, because every corner of this shape is convex.
    if (!NodeUsable(doc, row) || !p || doc.objects[row].patternPlace == kPatternConcave)
        return;
    const POINT* q = doc.objectRuntimes[row].controlPoints[mode];
    for (int k = 0; k < 4; ++k) {
        POINT next, previous;
        // For corner k the neighbours are the middles of the sides after and before it: for k = 0,
        // Bezier points 4–5 and 22–23; for k = 1, points 10–11 and 4–5.
        CMathSub::MidPoint(next, p[6 * k + 4], p[6 * k + 5]);
        CMathSub::MidPoint(previous, p[(6 * k + 22) % 24], p[(6 * k + 23) % 24]);
        CornerOrnament(rc, dc, row, &NodeEngine(), mode, 1, q[k], p[6 * k + 1], next, previous);
    }
}

void SidePatternHook(const RenderContext& rc, HDC dc, int mode, int row, int side)
{
    CNodeSub::DrawSidePattern(rc, dc, row, &NodeEngine(), side, mode);
}

void CutOutHook(const RenderContext& rc, HDC dc, int mode, int row, const POINT* bezier25)
{
    CNodeSub::DrawCutOut(rc, row, dc, bezier25, &NodeEngine(), 25, 1, mode);
}

}  // namespace

void InstallNodePatternHooks(RenderHooks& hooks)
{
    // Called once, when RendererHooks first builds its hook set.
    hooks.drawCornerPatterns = CornerPatternsHook;
    hooks.drawQuadCornerPatterns = QuadCornerPatternsHook;
    hooks.drawSidePattern = SidePatternHook;
    hooks.drawCutOut = CutOutHook;
}

void CNodeSub::DrawCornerPatterns(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode)
{
    const DocumentPools& doc = rc.doc();
    if (!NodeUsable(doc, row) || !dc || !engine || renderMode < 0 || renderMode >= kRenderModes)
        return;
    // Every corner here is passed as convex, so a concave-only placement can never apply.
    if (doc.objects[row].patternPlace == kPatternConcave)
        return;
    const POINT* q = doc.objectRuntimes[row].controlPoints[renderMode];
    // Corner j's neighbours are the next and previous control corners, and the sharp and bracket
    // corners are both the control corner itself.
    for (int j = 0; j < 4; ++j)
        CornerOrnament(rc, dc, row, engine, renderMode, 1, q[j], q[j], q[(j + 1) % 4], q[(j + 3) % 4]);
}

void CNodeSub::DrawCornerPattern(const RenderContext& rc, CNodeSub* engine, HDC dc, int row, int convex,
                                 int renderMode, POINT sharpCorner, POINT bracketCorner, POINT next,
                                 POINT previous)
{
    if (!NodeUsable(rc.doc(), row) || !dc || !engine || renderMode < 0 || renderMode >= kRenderModes)
        return;
    const int place = rc.doc().objects[row].patternPlace;
    // All-corner placement draws at any corner, convex placement only at convex ones and concave
    // placement only at concave ones; any other value draws nothing.
    const bool drawn = place == kPatternAllCorners || (place == kPatternConvex && convex) ||
                       (place == kPatternConcave && !convex);
    if (drawn)
        CornerOrnament(rc, dc, row, engine, renderMode, convex, sharpCorner, bracketCorner, next, previous);
}

void CNodeSub::DrawCornerOrnament(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int outerWidth,
                                  int startOuterWidth, int innerWidth, int startInnerWidth, int roundness,
                                  int frameWidth, int handedness, POINT corner, POINT next, POINT previous,
                                  POINT startOnNext, POINT startOnPrevious)
{
    if (!NodeUsable(rc.doc(), row) || !dc || !engine)
        return;
    const ObjectRecord& r = rc.doc().objects[row];
    const double q = handedness ? kQ : kQ3, q2 = handedness ? kQ3 : kQ;
    const POINT& C = corner;
    const POINT& A = startOnNext;
    const POINT& E = startOnPrevious;
    // Outer points stand outerWidth from the corner, at right angles to each side; the inner
    // points turn the other way, so the bracket wraps around the corner.
    const POINT oN = Turn(C, Beyond(outerWidth, next, C), q);
    const POINT oP = Turn(C, Beyond(outerWidth, previous, C), q2);
    const POINT iN = Turn(C, Beyond(innerWidth, next, C), q2);
    const POINT iP = Turn(C, Beyond(innerWidth, previous, C), q);
    const POINT sN = Turn(A, Beyond(startOuterWidth, C, A), q2);
    const POINT sP = Turn(E, Beyond(startOuterWidth, C, E), q);
    POINT tN, tP;
    CMathSub::PerpendicularPoint(tN, startInnerWidth, handedness, C, A);
    CMathSub::PerpendicularPoint(tP, startInnerWidth, !handedness, C, E);
    POINT G, H;
    // G and H are where the outer and inner walls meet; if either pair of segments fails to cross,
    // no bracket is drawn.
    if (!CMathSub::IntersectSegments(G, 1, sN, oN, sP, oP) ||
        !CMathSub::IntersectSegments(H, 1, tN, iN, tP, iP))
        return;
    // Each meeting point is pulled back along both walls by the roundness, and these points become
    // the Bezier handles that round the bends.
    const POINT gP = Towards(roundness, G, sP), gN = Towards(roundness, G, sN);
    const POINT hN = Towards(roundness, H, tN), hP = Towards(roundness, H, tP);
    // 25 points give PolyBezier one start point and eight cubic segments of three points each; the
    // tripled points keep the straight runs straight.
    const POINT p[25] = {gP, G,  G,  gN, gN, sN, sN, sN, tN, tN, tN, hN, hN,
                         H,  H,  hP, hP, tP, tP, tP, sP, sP, sP, gP, gP};
    const FillStyle& fill = r.patternFill;
    if (fill.fillKind != kFillNone) {
        RECT box;
        CMathSub::BoundingRect(box, p, 25);
        // The brush box is the bounds of the bracket's Bezier points, and the record's edge
        // colour, colour seed and rotation are passed on to the brush.
        FwBrush brush(MakeFillBrush(engine, dc, fill, r.edgeColour, ColourSeed(r), r.rotation,
                                    box, 0));
        if (brush) {
            FwSelect brushSelected(dc, brush);
            BeginPath(dc);
            PolyBezier(dc, p, 25);
            EndPath(dc);
            FillPath(dc);
        }
    }
    // The frame is drawn in a shade of the pattern's fill colour, at the held frame width, and
    // only when that width is above 0.
    if (frameWidth > 0)
        DrawFigureAtZoom(rc.zoom, dc, -25, p, kNoColour, ShadedColour(fill.fillColour, -1), 0, r.lineCap,
                         r.lineJoin, frameWidth);
}

void CNodeSub::DrawCornerPlusObject(const RenderContext& rc, HDC dc, int row, CNodeSub* engine,
                                    int plusNumber, int width, int height, int position, int frameWidth,
                                    int convex, POINT corner, POINT next, POINT previous)
{
    if (!NodeUsable(rc.doc(), row) || !dc || !engine)
        return;
    int count = 0;
    if (!PlusObject(rc.doc(), plusNumber, &count))
        return;
    const ObjectRecord& r = rc.doc().objects[row];
    const float zoom = rc.zoom;
    // The placement code is held to -1..3; 1 and 2 centre the object on the corner, while any
    // other value sets it against the corner along the sides.
    const int line = Hold(r.patternSizes[2], -1, 3);
    const POINT& C = corner;
    POINT quad[4];
    if (line == 1 || line == 2) {
        // Half sizes are (size + 10) times the zoom, e.g. a width of 20 at zoom 1 gives a box 60
        // wide. The box is turned by a full turn less the rotation, and code 2 starts at its
        // fourth corner.
        const int hw = static_cast<int>(static_cast<float>(width + 10) * zoom);
        const int hh = static_cast<int>(static_cast<float>(height + 10) * zoom);
        const POINT box[4] = {{C.x - hw, C.y - hh}, {C.x + hw, C.y - hh}, {C.x + hw, C.y + hh},
                              {C.x - hw, C.y + hh}};
        const double turn = CMathSub::kFullTurn - r.rotation;
        for (int k = 0; k < 4; ++k)
            quad[k] = Turn(C, box[line == 2 ? (k + 3) % 4 : k], turn);
    } else {
        const int W = static_cast<int>(zoom * static_cast<float>(2 * width + 20));
        const int Ht = static_cast<int>(zoom * static_cast<float>(2 * height + 20));
        // F and F2 lie 100 along each side; Q sits half the height from the corner toward their
        // middle B, and X2 and X3 half the width either side of Q give the inner edge.
        const POINT F = Towards(100, C, next), F2 = Towards(100, C, previous);
        POINT B;
        CMathSub::MidPoint(B, F, F2);
        const POINT Q = Towards(Ht / 2, C, B);
        const int K = CMathSub::Distance(B, Q);
        const POINT R1 = Turn(F, Beyond(K, F2, F), kQ3);
        const POINT R2 = Turn(F2, Beyond(K, F, F2), kQ);
        const POINT X2 = Towards(W / 2, Q, R1), X3 = Towards(W / 2, Q, R2);
        quad[0] = Turn(X3, Beyond(Ht, R1, X3), kQ);
        quad[1] = Turn(X2, Beyond(Ht, R2, X2), kQ3);
        quad[2] = X2;
        quad[3] = X3;
    }
    // Concave corners with code 0 flip the object over, and a fourth size of 1 toggles that; the
    // flip swaps the two ends of the quadrilateral.
    bool upsideDown = !convex && line == 0;
    if (r.patternSizes[3] == 1)
        upsideDown = !upsideDown;
    if (upsideDown) {
        std::swap(quad[0], quad[3]);
        std::swap(quad[1], quad[2]);
    }
    // The whole quadrilateral is then shifted by (0, position).
    CMathSub::OffsetQuad(quad, 0, position);
    PaintPlusInQuad(rc, dc, engine, row, plusNumber, quad, r.patternFill, frameWidth);
}

void CNodeSub::DrawSidePattern(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int side,
                               int renderMode)
{
    const DocumentPools& doc = rc.doc();
    if (!NodeUsable(doc, row) || !dc || !engine || side < 0 || side > 3 || renderMode < 0 ||
        renderMode >= kRenderModes)
        return;
    const ObjectRecord& r = doc.objects[row];
    const SideStyle& st = r.sides[side];
    const float zoom = rc.zoom;
    POINT q[4];
    // A copy of the control points, so the offsets and step-shape changes below never alter the
    // stored quadrilateral.
    for (int k = 0; k < 4; ++k)
        q[k] = doc.objectRuntimes[row].controlPoints[renderMode][k];
    if (r.kind == kObjectKindNode && IsSteppedNodeType(r.nodeType))
        SideSegmentOfStepShape(doc, renderMode, q, row, side);
    // The X offset moves sides 0 and 2 along x and sides 1 and 3 along y, scaled by the zoom.
    const int e = static_cast<int>(static_cast<float>(Hold(st.sidePatternX, -99, 99)) * zoom);
    if (e != 0)
        CMathSub::OffsetQuad(q, side % 2 == 0 ? e : 0, side % 2 == 0 ? 0 : e);
    const bool across = side % 2 == 0;
    // L is the length of the side the pattern sits on and P the distance across; the width and
    // height are 0–99 percent of these.
    const int L = CMathSub::Distance(q[0], across ? q[1] : q[3]);
    const int P = CMathSub::Distance(q[0], across ? q[3] : q[1]);
    const int w = L * Hold(st.sidePatternWidth, 0, 99) / 100;
    const int h = P * Hold(st.sidePatternHeight, 0, 99) / 100;
    POINT M, M2;
    CMathSub::MidPoint(M, q[side], q[(side + 1) % 4]);
    CMathSub::MidPoint(M2, q[(side + 2) % 4], q[(side + 3) % 4]);
    // IP is 2P from the side's middle toward the far side. With P 100, h 20 and v 0, OM is 210
    // from IP, 10 past the middle, and IM is 190 from IP, 10 inside it.
    const POINT IP = Towards(2 * P, M, M2);
    const int v = static_cast<int>(static_cast<float>(Hold(st.sidePatternY, -99, 99)) * zoom);
    const POINT OM = Towards(2 * P + h / 2 + v, IP, M);
    const POINT IM = Towards(2 * P + v - h / 2, IP, M);
    const POINT OL = Turn(OM, Beyond(w / 2, IP, OM), kQ3), OR = Turn(OM, Beyond(w / 2, IP, OM), kQ);
    const POINT IL = Turn(IM, Beyond(w / 2, IP, IM), kQ3), IR = Turn(IM, Beyond(w / 2, IP, IM), kQ);
    // A negative overlap draws one object across the whole band, with its corner order chosen per
    // side so that it faces outward.
    if (st.mirrorOverlap < 0) {
        POINT quad[4];
        if (across) {
            const POINT t[4] = {OL, OR, IR, IL};
            for (int k = 0; k < 4; ++k) quad[k] = t[k];
        } else if (side == 1) {
            const POINT t[4] = {IL, OL, OR, IR};
            for (int k = 0; k < 4; ++k) quad[k] = t[k];
        } else {
            const POINT t[4] = {IR, OR, OL, IL};
            for (int k = 0; k < 4; ++k) quad[k] = t[k];
        }
        DrawSidePlusObject(rc, dc, quad, engine, row, side);
        return;
    }
    const int s = Hold(st.mirrorOverlap, 0, 99);
    // Otherwise two halves run from each end toward the middle, each w/2·(1 + s/500) long; s 50
    // gives 1.1 times half the width, so the halves overlap. The second starts from the right,
    // which mirrors it.
    const int R = static_cast<int>(static_cast<float>(w / 2) * (1.0f + static_cast<float>(s) / 500.0f));
    const POINT first[4] = {OL, Towards(R, OL, OM), Towards(R, IL, IM), IL};
    const POINT second[4] = {OR, Towards(R, OR, OM), Towards(R, IR, IM), IR};
    DrawSidePlusObject(rc, dc, first, engine, row, side);
    DrawSidePlusObject(rc, dc, second, engine, row, side);
}

void CNodeSub::DrawSidePlusObject(const RenderContext& rc, HDC dc, const POINT quad[4], CNodeSub* engine,
                                  int row, int side)
{
    if (!NodeUsable(rc.doc(), row) || !dc || !engine || side < 0 || side > 3)
        return;
    const SideStyle& st = rc.doc().objects[row].sides[side];
    // A kind outside the library (a negative one too) draws nothing.
    const int n = st.sidePatternKind;
    if (n < 0 || n >= rc.header().plusObjectCount)
        return;
    // Flips act on a local copy, so the caller's quadrilateral is left as passed.
    POINT q[4] = {quad[0], quad[1], quad[2], quad[3]};
    CMathSub::FlipQuadCorners(q, st.patternFlipH, st.patternFlipV);
    PaintPlusInQuad(rc, dc, engine, row, n, q, st.sideFill, st.sidePatternLineWidth);
}
