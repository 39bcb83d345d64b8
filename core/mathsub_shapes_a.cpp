// Shape generators of the ellipse, the sheets (memo paper, paper), the blocks
// (button, cube, process, loop, parallelogram), the solids (database, the two
// hemispheres) and the bridge. Corners c0..c3 are the control quadrilateral
// top-left, top-right, bottom-right, bottom-left. The integer arithmetic is
// part of the result: halves and percentages truncate in the order written,
// and a point moved by a fraction f from a towards b is a + trunc(f * (b - a))
// per axis with f and the product in single precision.
#include "core/mathsub.h"
#include "core/mathsub_shape_steps.h"

using shape_steps::Moved;
using shape_steps::Mid;
using shape_steps::Towards;

// Writes a closed cubic path of 13 points: four arcs between the side middles. Each arc's controls
// are pulled from the corner between those middles towards them by k.
void CMathSub::EllipseBezier(const POINT quad[4], POINT out13[13], int roundness)
{
    roundness = shape_steps::Percent(roundness);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    // k is roundness times 5 percent. Roundness 10 gives 0.5, placing each control halfway from
    // its corner to the side middle; roundness 0 leaves the controls on the corners.
    const float k = static_cast<float>(roundness * 5.0) / 100.0f;
    POINT* P = out13;
    P[0] = Mid(c0, c1);
    P[3] = Mid(c1, c2);
    P[6] = Mid(c2, c3);
    P[9] = Mid(c3, c0);
    P[1] = Moved(c1, P[0], k);
    P[2] = Moved(c1, P[3], k);
    P[4] = Moved(c2, P[3], k);
    P[5] = Moved(c2, P[6], k);
    P[7] = Moved(c3, P[6], k);
    P[8] = Moved(c3, P[9], k);
    P[10] = Moved(c0, P[9], k);
    P[11] = Moved(c0, P[0], k);
    P[12] = P[0];
}

// Writes a six-point outline with the corner at c2 folded. The two cut points lie fold / 2 percent
// of the way from c2 along the right and bottom sides.
void CMathSub::MemoPoints(const POINT quad[4], POINT out6[6], int fold)
{
    fold = shape_steps::Percent(fold);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    // Fold 40 gives k = 0.2, so out6[2] lies 20 percent from c2 towards c1.
    const float k = static_cast<float>(fold * 0.5) / 100.0f;
    out6[0] = c0;
    out6[1] = c1;
    out6[4] = c3;
    out6[2] = Moved(c2, c1, k);
    out6[3] = Moved(c2, c3, k);
    // x lies the same fraction up the left side from c3, and the inner fold point moves from the
    // right cut point towards x by k.
    const POINT x = Moved(c3, c0, k);
    out6[5] = Moved(out6[2], x, k);
}

// Writes a closed cubic path of 16 points, a start and five segments. A curved bottom edge runs
// from M3 to M1 near c3, straight runs go up to c0, across to c1 and down to M2, and a curve leads
// back through A to M3.
void CMathSub::PaperBezier(const POINT quad[4], POINT out16[16], int curvature)
{
    curvature = shape_steps::Percent(curvature);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    // Height 200 with curvature 50 gives t = 50, with A at 100 and C at 50 up from c2, and B at 50
    // up from c3.
    const int t = (Distance(c1, c2) / 2) * curvature / 100;
    const POINT A = Towards(2 * t, c2, c1);
    const POINT C = Towards(t, c2, c1);
    const POINT B = Towards(t, c3, c0);
    const POINT M1 = Mid(c3, B);
    const POINT M2 = Mid(A, C);
    const POINT M3 = Mid(M1, M2);
    const POINT P1 = Moved(c3, c2, 0.25f);
    const POINT M4 = Mid(c0, c1);
    const POINT D = Towards(2 * t, P1, M4);
    const POINT list[16] = {M3, P1, c3, M1, M1, c0, c0, c0, c1, c1, c1, M2, M2, A, Mid(D, A), M3};
    for (int i = 0; i < 16; ++i)
        out16[i] = list[i];
}

// Writes the four corners, then the four inner corners of the bevel face in the same corner order.
void CMathSub::ButtonPoints(const POINT quad[4], POINT out8[8], int bevelH, int bevelV)
{
    bevelH = shape_steps::Percent(bevelH);
    bevelV = shape_steps::Percent(bevelV);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    // Both bevels use the + 1 percent step on half a side: a top of 200 with bevelH 19 gives a =
    // 20.
    const int a = (Distance(c0, c1) / 2) * (bevelH + 1) / 100;
    const int b = (Distance(c1, c2) / 2) * (bevelV + 1) / 100;
    const POINT E = Towards(a, c0, c1), F = Towards(a, c3, c2);
    const POINT V = Towards(a, c1, c0), U = Towards(a, c2, c3);
    for (int k = 0; k < 4; ++k)
        out8[k] = quad[k];
    out8[4] = Towards(b, E, F);
    out8[7] = Towards(b, F, E);
    out8[5] = Towards(b, V, U);
    out8[6] = Towards(b, U, V);
}

void CMathSub::CubePoints(const POINT quad[4], POINT out7[7], int width, int height)
{
    width = shape_steps::Percent(width);
    height = shape_steps::Percent(height);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    // Dividing by 200 keeps both depths to about half a side: a top of 300 with width 99 gives w =
    // 150.
    const int w = Distance(c0, c1) * (width + 1) / 200;
    const int h = Distance(c0, c3) * (height + 1) / 200;
    out7[0] = Towards(h, c3, c0);
    out7[1] = Towards(w, c1, c0);
    out7[2] = c1;
    out7[3] = Towards(h, c1, c2);
    out7[4] = Towards(w, c3, c2);
    out7[5] = c3;
    POINT foot;
    // The inner corner lies w from out7[0] towards the foot point on line c1-c2.
    PerpendicularFoot(foot, out7[0], c1, c2);
    out7[6] = Towards(w, out7[0], foot);
}

void CMathSub::ProcessPoints(const POINT quad[4], POINT out8[8], int sideWidth)
{
    sideWidth = shape_steps::Percent(sideWidth);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    // s is taken from the top width and is also used for the bottom pair.
    const int s = Distance(c0, c1) * (sideWidth + 1) / 200;
    for (int k = 0; k < 4; ++k)
        out8[k] = quad[k];
    out8[4] = Towards(s, c0, c1);
    out8[5] = Towards(s, c1, c0);
    out8[6] = Towards(s, c2, c3);
    out8[7] = Towards(s, c3, c2);
}

void CMathSub::LoopPoints(const POINT quad[4], POINT out6[6], int bottomWidth, int sideHeight)
{
    bottomWidth = shape_steps::Percent(bottomWidth);
    sideHeight = shape_steps::Percent(sideHeight);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const int B = Distance(c3, c2);
    const int H = Distance(c0, c3);
    const int s = H * (sideHeight + 1) / 100;
    // m is half of what the bottom loses: B 200 with bottomWidth 49 keeps 100 and gives m = 50.
    const int m = (B - B * (bottomWidth + 1) / 100) / 2;
    out6[0] = c0;
    out6[1] = c1;
    out6[2] = Towards(s, c1, c2);
    out6[3] = Towards(m, c2, c3);
    out6[4] = Towards(m, c3, c2);
    out6[5] = Towards(s, c0, c3);
}

void CMathSub::ParallelogramPoints(const POINT quad[4], POINT out4[4], int slant)
{
    slant = shape_steps::Percent(slant);
    // d comes from the top and also moves c2 towards c3: a top of 300 with slant 19 gives d = 60.
    const int d = Distance(quad[0], quad[1]) * (slant + 1) / 100;
    out4[0] = Towards(d, quad[0], quad[1]);
    out4[1] = quad[1];
    out4[2] = Towards(d, quad[2], quad[3]);
    out4[3] = quad[3];
}

// Writes ten cylinder points. The top ellipse is Wd wide and inset m from each side, and its depth
// t is scaled by Wd / W.
void CMathSub::DatabasePoints(const POINT quad[4], POINT out10[10], int width, int height)
{
    width = shape_steps::Percent(width);
    height = shape_steps::Percent(height);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const int W = Distance(c0, c1);
    const int H = Distance(c0, c3);
    const int Wd = (width + 1) * W / 100;
    const int Hd = (height + 1) * H / 100;
    const int e = (H - Hd) / 2;
    // A node without width has no top ellipse to scale (Wd is 0 as well).
    const float f = W != 0 ? static_cast<float>(Wd) / static_cast<float>(W) : 0.0f;
    // Example: W 200, H 300, width 49 and height 79 give Wd 100, Hd 240, e 30, f 0.5, t 15 and m
    // 50.
    const int t = static_cast<int>(static_cast<float>(e) * f);
    const POINT A = Towards(t, c0, c3), B = Towards(2 * t, c0, c3);
    const POINT C = Towards(t, c1, c2), D = Towards(2 * t, c1, c2);
    const int m = (W - Wd) / 2;
    out10[0] = Towards(m, A, C);
    out10[1] = Towards(m, c0, c1);
    out10[2] = Towards(m, c1, c0);
    out10[3] = Towards(m, C, A);
    out10[4] = Towards(m, D, B);
    out10[5] = Towards(m, B, D);
    out10[6] = Towards(t, c2, c1);
    out10[7] = c2;
    out10[8] = c3;
    out10[9] = Towards(t, c3, c0);
}

void CMathSub::UpperHemispherePoints(const POINT quad[4], POINT out7[7], int viewAngle)
{
    viewAngle = shape_steps::Percent(viewAngle);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const int d = (Distance(c1, c2) / 2) * viewAngle / 100;
    out7[0] = Towards(d, c3, c0);
    out7[1] = c0;
    out7[2] = c1;
    out7[3] = Towards(d, c2, c1);
    out7[4] = c2;
    out7[5] = c3;
    // Repeating the start closes the outline.
    out7[6] = out7[0];
}

// Samples the cubic at 0 to 99 percent and keeps the sample nearest its foot on a-b. Samples whose
// foot call returns false are skipped, and ties keep the earlier step. If all samples are skipped,
// the method returns 0 and leaves out untouched.
int CMathSub::NearestBezierPointToSegment(POINT& out, const POINT& p0, const POINT& p1,
                                          const POINT& p2, const POINT& p3, const POINT& a,
                                          const POINT& b)
{
    int best = 0x7FFFFFFF;
    int result = 0;
    for (int i = 0; i < 100; ++i) {
        // i * 0.01 rounded through single precision on its way to a percent.
        const float u = static_cast<float>(i * 0.01);
        const float percent = u * 100.0f;
        POINT curve;
        BezierPoint(curve, percent, p0, p1, p2, p3);
        POINT foot;
        if (!PerpendicularFootOnSegment(foot, curve, a, b))
            continue;
        const int d = Distance(curve, foot);
        if (d < best) {
            best = d;
            result = i;
            out = curve;
        }
    }
    return result;
}

void CMathSub::LowerHemispherePoints(const POINT quad[4], POINT out8[8], int height)
{
    height = shape_steps::Percent(height);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const int H = Distance(c0, c3);
    // d is the part of H that the height leaves over, and g is half of it: H 200 with height 49
    // gives d = 100 and g = 50.
    const int d = H - H * (height + 1) / 100;
    const int g = d / 2;
    out8[0] = Towards(g, c0, c3);
    out8[1] = c0;
    out8[2] = c1;
    out8[3] = Towards(g, c1, c2);
    out8[4] = Towards(d, c1, c2);
    out8[5] = Towards(d, c0, c3);
    out8[6] = c2;
    out8[7] = c3;
}

void CMathSub::BridgePoints(const POINT quad[4], POINT out16[16], int gap, int thickness, int turn)
{
    gap = shape_steps::Percent(gap);
    thickness = shape_steps::Percent(thickness);
    turn = shape_steps::Percent(turn);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const int H = Distance(c1, c2);
    const int W = Distance(c0, c1);
    const int g = (H / 2) * (gap + 1) / 100;
    const int k = (H / 4) * (thickness + 1) / 100;
    const int p = (W / 2) * turn / 100;
    const POINT L1 = Towards(p, c0, c1), L2 = Towards(p, c3, c2);
    const POINT R1 = Towards(p, c1, c0), R2 = Towards(p, c2, c3);
    // f reaches the gap edge and b lies k before it. For example, H 200, gap 19 and thickness 39
    // give g 20, k 20, f 90 and b 70, so the points f from the top and bottom leave exactly g
    // between them.
    const int b = (H - 2 * k - g) / 2;
    const int f = (H - g) / 2;
    POINT* G = out16;
    G[0] = c0;
    G[1] = Towards(b, L1, L2);
    G[2] = Towards(b, R1, R2);
    G[3] = c1;
    G[4] = Towards(k, c1, c2);
    G[5] = Towards(f, R1, R2);
    G[6] = Towards(f, L1, L2);
    G[7] = Towards(k, c0, c3);
    G[8] = Towards(k, c3, c0);
    G[9] = Towards(f, L2, L1);
    G[10] = Towards(f, R2, R1);
    G[11] = Towards(k, c2, c1);
    G[12] = c2;
    G[13] = Towards(b, R2, R1);
    G[14] = Towards(b, L2, L1);
    G[15] = c3;
}
