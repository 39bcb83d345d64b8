// Outline generator of the stepped shapes (NodeType 34 crank, 35 raised
// block, 36 notched block): eight right-angled corners set by four
// percentages, rounded or notched corners and dented box sides, as one closed
// 49-point Bezier. The point order is a file format (connection points).
#include "core/mathsub.h"
#include "core/object_record.h"

namespace {

int Hold(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

POINT At(const POINT quad[4], int u, int v)
{
    POINT top, bottom, p;
    CMathSub::PointTowards(top, u, quad[0], quad[1]);
    CMathSub::PointTowards(bottom, u, quad[3], quad[2]);
    CMathSub::PointTowards(p, v, top, bottom);
    return p;
}

// p moved d along the direction from `from` to `to`.
POINT MoveAlong(const POINT& p, int d, const POINT& from, const POINT& to)
{
    POINT q = {p.x + (to.x - from.x), p.y + (to.y - from.y)}, out;
    CMathSub::PointTowards(out, d, p, q);
    return out;
}

}  // namespace

void CMathSub::SteppedShapeOutline(const POINT quad[4], int nodeType, int p0, int p3, int p6,
                                   int p8, int p13, int dent0, int dent1, int dent2, int dent3,
                                   POINT out49[49], POINT corners8[8])
{
    p0 = Hold(p0, -99, 99);
    p3 = Hold(p3, 0, 99);
    p6 = Hold(p6, 0, 99);
    p8 = Hold(p8, 0, 99);
    p13 = Hold(p13, 0, 99);
    const int dents[4] = {Hold(dent0, -99, 99), Hold(dent1, -99, 99), Hold(dent2, -99, 99),
                          Hold(dent3, -99, 99)};
    const POINT A = quad[0], B = quad[1], C = quad[2], D = quad[3];
    const int W = Distance(D, C), H = Distance(B, C);
    const int x1 = W * p3 / 100, x2 = W * p6 / 100;
    const int y1 = H * p8 / 100, y2 = H * p13 / 100;
    int rr = (H / 6) * p0 / 100;
    if (rr < 0)
        rr = -rr;
    const int depth[4] = {(H / 2) * dents[0] / 100, (W / 2) * dents[1] / 100,
                          (H / 2) * dents[2] / 100, (W / 2) * dents[3] / 100};

    // Corners c1..c8 (local) and the SideStyle set of each side j (from cj to
    // c(j+1)), -1 for the inner sides.
    int local[8][2];
    int sideSet[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    if (nodeType == kNodeTypeRaisedBlock) {
        const int c[8][2] = {{x2, 0}, {x1, 0}, {x1, y1}, {W, y1}, {W, H}, {0, H}, {0, y2}, {x2, y2}};
        for (int i = 0; i < 8; ++i) local[i][0] = c[i][0], local[i][1] = c[i][1];
        sideSet[0] = 0; sideSet[3] = 1; sideSet[4] = 2; sideSet[5] = 3;
    } else if (nodeType == kNodeTypeNotchedBlock) {
        const int c[8][2] = {{0, 0}, {x1, 0}, {x1, y1}, {x2, y1}, {x2, y2}, {W, y2}, {W, H}, {0, H}};
        for (int i = 0; i < 8; ++i) local[i][0] = c[i][0], local[i][1] = c[i][1];
        sideSet[0] = 0; sideSet[5] = 1; sideSet[6] = 2; sideSet[7] = 3;
    } else {
        const int c[8][2] = {{0, 0}, {x1, 0}, {x1, y1}, {W, y1}, {W, H}, {x2, H}, {x2, y2}, {0, y2}};
        for (int i = 0; i < 8; ++i) local[i][0] = c[i][0], local[i][1] = c[i][1];
        sideSet[0] = 0; sideSet[3] = 1; sideSet[4] = 2; sideSet[7] = 3;
    }
    POINT c[8];
    for (int i = 0; i < 8; ++i) {
        c[i] = At(quad, local[i][0], local[i][1]);
        corners8[i] = c[i];
    }
    // Inward directions of the box sides: down, left, up, right.
    const POINT inwardFrom[4] = {A, B, D, A};
    const POINT inwardTo[4] = {D, A, A, B};

    POINT p[49];
    PointTowards(p[0], rr, c[0], c[7]);
    for (int i = 0; i < 8; ++i) {
        const int j = i + 1;
        const POINT& cj = c[i];
        const POINT& prev = c[(i + 7) % 8];
        const POINT& next = c[(i + 1) % 8];
        // Corner segment.
        POINT before, after, k = cj;
        PointTowards(before, rr, cj, prev);
        PointTowards(after, rr, cj, next);
        if (p0 < 0) {
            POINT m;
            MidPoint(m, before, after);
            PointTowards(k, 2 * Distance(cj, m), cj, m);
        }
        p[6 * j - 5] = p[6 * j - 4] = k;
        p[6 * j - 3] = after;
        // Side segment.
        POINT end;
        PointTowards(end, rr, next, cj);
        const int set = sideSet[i];
        if (set >= 0) {
            p[6 * j - 2] = MoveAlong(after, depth[set], inwardFrom[set], inwardTo[set]);
            p[6 * j - 1] = MoveAlong(end, depth[set], inwardFrom[set], inwardTo[set]);
        } else {
            MidPoint(p[6 * j - 2], cj, next);
            p[6 * j - 1] = p[6 * j - 2];
        }
        p[6 * j] = end;
    }
    for (int i = 0; i < 49; ++i)
        out49[i] = p[i];
}
