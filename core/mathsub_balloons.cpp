// Shape generators of the three balloons (with their shared curved tail), the
// scale and the cross. Corners c0..c3 are the control quadrilateral
// top-left, top-right, bottom-right, bottom-left; the arithmetic follows the
// rules of core/mathsub_shapes_a.cpp.
#include "core/mathsub.h"
#include "core/mathsub_shape_steps.h"

using shape_steps::Moved;
using shape_steps::Mid;
using shape_steps::Towards;

namespace {

// The tail that leaves the bottom side c3-c2: its mouth ends, the two
// control points C (used twice on each side) and the tip.
struct Tail {
    // Both are pixel distances along the bottom side measured from c3, so the mouth spans mp - hm
    // to mp + hm.
    int mp, hm;      // mouth position along the bottom side, half mouth width
    POINT mo;        // mouth centre
    POINT c;         // control point of both tail segments
    POINT tip;
};

// Places the mouth on c3-c2 at mouthPosition percent of that side. The tip is stepped tipX along
// the side from the mouth centre, then tipY across it by a quarter or three-quarter turn. The one
// control point is the middle of the mouth centre and the tip, after both are pulled towards N by
// the bend fraction.
Tail MakeTail(const POINT quad[4], bool flipH, bool flipV, int mouthWidth, int mouthPosition,
              int bend, int tipX, int tipY)
{
    // The tip lies some pixels off the mouth; a document may put it anywhere.
    const int kTipReach = 1 << 20;
    // Holding each offset to plus or minus 1048576 keeps the distance-plus-tipY sum below, and the
    // rotated tip, well inside int range.
    tipX = tipX < -kTipReach ? -kTipReach : (tipX > kTipReach ? kTipReach : tipX);
    tipY = tipY < -kTipReach ? -kTipReach : (tipY > kTipReach ? kTipReach : tipY);
    const POINT &c2 = quad[2], &c3 = quad[3];
    Tail t;
    const int B = CMathSub::Distance(c3, c2);
    // A bottom of 200 with mouthPosition 50 and mouthWidth 20 gives mp = 100, mw = 100 * 21 / 100
    // = 21 and hm = 10.
    t.mp = B * mouthPosition / 100;
    // B / 2 truncates before the percentage, and the + 1 keeps a 0 percent mouth one hundredth of
    // the half side wide.
    const int mw = (B / 2) * (mouthWidth + 1) / 100;
    t.hm = mw / 2;
    t.mo = Towards(t.mp, c3, c2);
    const POINT T1 = Towards(tipX, t.mo, c2);
    // Each flip inverts the sign test. With tipX 5 and no flips the tip turns a quarter, one flip
    // gives three quarters, and both flips give a quarter again.
    const bool clockwise = ((tipX >= 0) != flipH) != flipV;
    const double a = clockwise ? CMathSub::kQuarterTurn : CMathSub::kThreeQuarterTurn;
    // With tipX 0, T1 is the mouth centre itself and gives no direction, so the tipY step is taken
    // along the bottom side instead.
    const POINT T2 = tipX == 0 ? Towards(tipY, t.mo, c2)
                               : Towards(CMathSub::Distance(t.mo, T1) + tipY, t.mo, T1);
    CMathSub::RotatePoint(false, T1, T2, a, t.tip);
    POINT N;
    const int side = (tipY >= 0) != flipV;
    CMathSub::PerpendicularPoint(N, tipY, side, flipH ? c2 : c3, t.mo);
    // This is bend + 1 percent as a fraction. Bend -1 gives 0, so A is the mouth centre, D is the
    // tip and the tail is straight; bend 49 pulls both halfway to N.
    const float k = static_cast<float>((bend + 1) / 100.0);
    const POINT A = Moved(t.mo, N, k);
    const POINT D = Moved(t.tip, N, k);
    t.c = Mid(A, D);
    return t;
}

}  // namespace

// Writes a closed cubic path of 34 points, a start point and eleven segments. Corner segments use
// the corner twice as controls, and straight runs repeat their start point. On the bottom side,
// which the path runs from c2 to c3, the outline turns out to the tip and back between the mouth
// ends.
void CMathSub::BalloonBezier(int roundness, const POINT quad[4], POINT out34[34], bool flipH,
                             bool flipV, int mouthWidth, int mouthPosition, int bend, int tipX,
                             int tipY)
{
    roundness = shape_steps::Percent(roundness);
    mouthWidth = shape_steps::Percent(mouthWidth);
    mouthPosition = shape_steps::Percent(mouthPosition);
    bend = shape_steps::Percent(bend);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const Tail t = MakeTail(quad, flipH, flipV, mouthWidth, mouthPosition, bend, tipX, tipY);
    // r1 cuts corners along the top and bottom from half the bottom width, and r2 along the left
    // and right from half the right height. Roundness 50 on a bottom of 200 gives r1 = 50, and
    // roundness 100 makes the cuts meet at the middles.
    const int r1 = (Distance(c3, c2) / 2) * roundness / 100;
    const int r2 = (Distance(c1, c2) / 2) * roundness / 100;
    POINT* P = out34;
    P[0] = P[33] = Towards(r2, c0, c3);
    P[1] = P[2] = c0;
    P[3] = P[4] = P[5] = Towards(r1, c0, c1);
    P[6] = Towards(r1, c1, c0);
    P[7] = P[8] = c1;
    P[9] = P[10] = P[11] = Towards(r2, c1, c2);
    P[12] = Towards(r2, c2, c1);
    P[13] = P[14] = c2;
    P[15] = P[16] = P[17] = Towards(r1, c2, c3);
    // The path runs from c2 towards c3 here, so the mouth end nearer c2 comes first.
    P[18] = Towards(t.mp + t.hm, c3, c2);
    P[19] = P[20] = t.c;
    P[21] = t.tip;
    P[22] = P[23] = t.c;
    P[24] = P[25] = P[26] = Towards(t.mp - t.hm, c3, c2);
    P[27] = Towards(r1, c3, c2);
    P[28] = P[29] = c3;
    P[30] = P[31] = P[32] = Towards(r2, c3, c0);
}

// Writes a closed cubic path of 37 points, a start and twelve segments. The top, right and left
// sides each carry two scallops built on sixth-division points and pulled inward by roundness; the
// bottom carries the shared tail.
void CMathSub::CloudBalloonBezier(const POINT quad[4], POINT out37[37], bool flipH, bool flipV,
                                  int roundness, int mouthWidth, int mouthPosition, int bend,
                                  int tipX, int tipY)
{
    roundness = shape_steps::Percent(roundness);
    mouthWidth = shape_steps::Percent(mouthWidth);
    mouthPosition = shape_steps::Percent(mouthPosition);
    bend = shape_steps::Percent(bend);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const Tail t = MakeTail(quad, flipH, flipV, mouthWidth, mouthPosition, bend, tipX, tipY);
    // These are truncated sixths: width 600 with roundness 50 gives sW = 100 and dw = 50.
    const int sW = Distance(c3, c2) / 6;
    const int sH = Distance(c1, c2) / 6;
    const int dw = sW * roundness / 100;
    const int dh = sH * roundness / 100;
    // Division points, index j at j sixths (index 0 unused).
    POINT T[6], Bt[6], L[6], R[6];
    for (int j = 1; j <= 5; ++j) {
        T[j] = Towards(j * sW, c0, c1);
        Bt[j] = Towards(j * sW, c3, c2);
        L[j] = Towards(j * sH, c0, c3);
        R[j] = Towards(j * sH, c1, c2);
    }
    // The mouth ends are measured along S1-S2, dh above the bottom corners, so the tail leaves
    // above the bottom side. mp and hm still come from the bottom's length.
    const POINT S1 = Towards(dh, c3, c0), S2 = Towards(dh, c2, c1);
    auto bump = [](const POINT& x, const POINT& y) { return Moved(x, y, 0.8f); };
    POINT* P = out37;
    P[0] = P[36] = Towards(dw, L[2], R[2]);
    P[1] = L[1];
    P[2] = T[1];
    P[3] = Towards(dh, T[2], Bt[2]);
    P[4] = bump(P[3], T[2]);
    P[5] = bump(T[3], T[2]);
    P[6] = T[3];
    P[7] = bump(T[3], T[4]);
    // P[9] is set before P[8] because P[8] is derived from it; P[18] and P[17] follow the same
    // order.
    P[9] = Towards(dh, T[4], Bt[4]);
    P[8] = bump(P[9], T[4]);
    P[10] = T[5];
    P[11] = R[1];
    P[12] = Towards(dw, R[2], L[2]);
    P[13] = bump(P[12], R[2]);
    P[14] = bump(R[3], R[2]);
    P[15] = R[3];
    P[16] = bump(R[3], R[4]);
    P[18] = Towards(dw, R[4], L[4]);
    P[17] = bump(P[18], R[4]);
    P[19] = R[5];
    P[20] = Bt[5];
    P[21] = Towards(t.mp + t.hm, S1, S2);
    P[22] = P[23] = t.c;
    P[24] = t.tip;
    P[25] = P[26] = t.c;
    P[27] = Towards(t.mp - t.hm, S1, S2);
    P[28] = Bt[1];
    P[29] = L[5];
    P[30] = Towards(dw, L[4], R[4]);
    P[31] = bump(P[30], L[4]);
    P[32] = bump(L[3], L[4]);
    P[33] = L[3];
    P[34] = bump(L[3], L[2]);
    P[35] = bump(P[0], L[2]);
}

// Writes a closed cubic path of 19 points, a start and six segments. An arched head runs from the
// left neck point over the top middle to the right neck point, then segments go down to c2, out to
// the tail and back, and from c3 up to the start.
void CMathSub::FaceBalloonBezier(const POINT quad[4], POINT out19[19], bool flipH, bool flipV,
                                 int neckDepth, int neckHeight, int mouthWidth, int mouthPosition,
                                 int bend, int tipX, int tipY)
{
    neckDepth = shape_steps::Percent(neckDepth);
    neckHeight = shape_steps::Percent(neckHeight);
    mouthWidth = shape_steps::Percent(mouthWidth);
    mouthPosition = shape_steps::Percent(mouthPosition);
    bend = shape_steps::Percent(bend);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const Tail t = MakeTail(quad, flipH, flipV, mouthWidth, mouthPosition, bend, tipX, tipY);
    const int B = Distance(c3, c2);
    const int nd = (B / 2) * neckDepth / 100;
    const int ny = Distance(c1, c2) * neckHeight / 100;
    const POINT L = Towards(ny, c0, c3), R = Towards(ny, c1, c2);
    POINT* P = out19;
    P[0] = P[18] = Towards(nd, L, R);
    P[6] = Towards(nd, R, L);
    // e is the bottom width plus a quarter, so on a rectangle 400 wide X1 and X2 lie 100 beyond
    // the far top corners and swing the head's outer controls wide.
    const int e = B / 4 + B;
    const POINT X1 = Towards(e, c1, c0), X2 = Towards(e, c0, c1);
    const POINT Y1 = Towards(e, c2, c3), Y2 = Towards(e, c3, c2);
    P[3] = Mid(c0, c1);
    P[1] = Mid(P[0], X1);
    P[2] = Mid(c0, P[3]);
    P[4] = Mid(c1, P[3]);
    P[5] = Mid(P[6], X2);
    P[7] = Mid(P[6], Y2);
    P[8] = c2;
    P[16] = c3;
    P[17] = Mid(P[0], Y1);
    P[9] = Towards(t.mp + t.hm, c3, c2);
    P[10] = P[11] = t.c;
    P[12] = t.tip;
    P[13] = P[14] = t.c;
    P[15] = Towards(t.mp - t.hm, c3, c2);
}

// Writes a closed 25-point polyline that starts and ends at Dl. It visits each tick out and back
// (U, K, U), then runs the upright lines up from the bottom quarter and middle points.
void CMathSub::ScalePoints(POINT out25[25], const POINT quad[4], int tickLength)
{
    tickLength = shape_steps::Percent(tickLength);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const int h = Distance(c1, c2);
    // Dividing by 50 lets ticks reach up to twice h. For example, h 100 with tickLength 30 gives l
    // = 60, Dl 160 from c3, outer ticks 120 and the middle tick 140 from the bottom points.
    const int l = (h * tickLength) / 50;
    const POINT P = Mid(c0, c1), U = Mid(c0, P), V = Mid(P, c1);
    const POINT M = Mid(c3, c2), N = Mid(c3, M), O = Mid(M, c2);
    const POINT Dl = Towards(l + h, c3, c0);
    const POINT K = Towards(l / 3 + h, N, U);
    const POINT Q = Towards((2 * l) / 3 + h, M, P);
    const POINT K2 = Towards(l / 3 + h, O, V);
    const POINT Dr = Towards(l + h, c2, c1);
    const POINT list[25] = {Dl, c0, U, K, U, P, Q, P, V, K2, V, c1, Dr,
                            c2, O,  V, O, M, P, M, N, U, N, c3, Dl};
    for (int i = 0; i < 25; ++i)
        out25[i] = list[i];
}

// Writes eight cross points. Even entries lie on the quad sides where the centre lines meet them;
// odd entries are the four inner corners where the arms meet.
void CMathSub::CrossPoints(const POINT quad[4], POINT out8[8], int armWidth, int centreX,
                           int armHeight, int centreY)
{
    armWidth = shape_steps::Percent(armWidth);
    centreX = shape_steps::Percent(centreX);
    armHeight = shape_steps::Percent(armHeight);
    centreY = shape_steps::Percent(centreY);
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const int W = Distance(c3, c2);
    const int H = Distance(c1, c2);
    // x and aw come from the bottom width, y and ah from the right height, all with the + 1
    // percent step. W 200 with armWidth 19 and centreX 49 gives aw = 40 and x = 100.
    const int aw = W * (armWidth + 1) / 100;
    const int ah = H * (armHeight + 1) / 100;
    const int x = W * (centreX + 1) / 100;
    const int y = H * (centreY + 1) / 100;
    POINT* G = out8;
    G[0] = Towards(x, c0, c1);
    G[2] = Towards(y, c1, c2);
    G[4] = Towards(x, c3, c2);
    G[6] = Towards(y, c0, c3);
    const int a = aw / 2;
    const POINT TL = Towards(a, G[0], c0), TR = Towards(a, G[0], c1);
    const POINT BL = Towards(a, G[4], c3), BR = Towards(a, G[4], c2);
    const int v = ah / 2;
    G[7] = Towards(y - v, TL, BL);
    G[5] = Towards(y + v, TL, BL);
    G[1] = Towards(y - v, TR, BR);
    G[3] = Towards(y + v, TR, BR);
}
