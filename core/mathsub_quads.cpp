// Quadrilaterals of the patterns and plus objects: moving and growing a
// quadrilateral along its own sides, and mapping a plus object's grid points
// into one.
#include "core/mathsub.h"
#include <utility>

namespace {

int Hold(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The point d beyond y on the ray from x.
POINT Beyond(int d, const POINT& x, const POINT& y)
{
    POINT out;
    CMathSub::PointTowards(out, CMathSub::Distance(x, y) + d, x, y);
    return out;
}

POINT Turn(const POINT& centre, const POINT& p, double angle)
{
    POINT out;
    CMathSub::RotatePoint(0, centre, p, angle, out);
    return out;
}

bool IsRunOfStart(const POINT* points, int i, const POINT& start)
{
    for (int k = 0; k < 3; ++k)
        if (points[i + k].x != start.x || points[i + k].y != start.y)
            return false;
    return true;
}

// a + trunc(f * (b - a)) per coordinate, in single precision.
POINT Between(const POINT& a, const POINT& b, float f)
{
    POINT out;
    out.x = a.x + static_cast<int>(f * static_cast<float>(b.x - a.x));
    out.y = a.y + static_cast<int>(f * static_cast<float>(b.y - a.y));
    return out;
}

// The grid is used in steps of one hundredth.
POINT MapPoint(const POINT quad[4], const POINT& p)
{
    const float u = static_cast<float>(p.x / 10) / 100.0f;
    const float v = static_cast<float>(p.y / 10) / 100.0f;
    return Between(Between(quad[0], quad[1], u), Between(quad[3], quad[2], u), v);
}

}  // namespace

void CMathSub::OffsetQuad(POINT quad[4], int dx, int dy)
{
    POINT q[4] = {quad[0], quad[1], quad[2], quad[3]};
    if (dx != 0) {
        PointTowards(quad[0], -dx, q[0], q[1]);
        PointTowards(quad[1], dx, q[1], q[0]);
        PointTowards(quad[2], dx, q[2], q[3]);
        PointTowards(quad[3], -dx, q[3], q[2]);
        for (int k = 0; k < 4; ++k) q[k] = quad[k];
    }
    if (dy != 0) {
        PointTowards(quad[0], -dy, q[0], q[3]);
        PointTowards(quad[3], dy, q[3], q[0]);
        PointTowards(quad[1], -dy, q[1], q[2]);
        PointTowards(quad[2], dy, q[2], q[1]);
    }
}

void CMathSub::ExpandQuad(POINT quad[4], int h, int v)
{
    // Margins are offered up to 99; a document's larger values are held
    // there, and so are negative ones far below.
    h = Hold(h, -99, 99);
    v = Hold(v, -99, 99);
    if (h != 0) {
        POINT t, b;
        MidPoint(t, quad[0], quad[1]);
        MidPoint(b, quad[3], quad[2]);
        const int d = Distance(quad[0], quad[1]) / 2 + h;
        const POINT up = Beyond(d, b, t), down = Beyond(d, t, b);
        quad[0] = Turn(t, up, kThreeQuarterTurn);
        quad[1] = Turn(t, up, kQuarterTurn);
        quad[2] = Turn(b, down, kThreeQuarterTurn);
        quad[3] = Turn(b, down, kQuarterTurn);
    }
    if (v != 0) {
        POINT l, r;
        MidPoint(l, quad[0], quad[3]);
        MidPoint(r, quad[1], quad[2]);
        const int e = Distance(quad[0], quad[3]) / 2 + v;
        const POINT left = Beyond(e, r, l), right = Beyond(e, l, r);
        quad[0] = Turn(l, left, kQuarterTurn);
        quad[3] = Turn(l, left, kThreeQuarterTurn);
        quad[1] = Turn(r, right, kThreeQuarterTurn);
        quad[2] = Turn(r, right, kQuarterTurn);
    }
}

void CMathSub::FlipQuadCorners(POINT quad[4], int horizontal, int vertical)
{
    if (horizontal) {
        std::swap(quad[0], quad[1]);
        std::swap(quad[2], quad[3]);
    }
    if (vertical) {
        std::swap(quad[0], quad[3]);
        std::swap(quad[1], quad[2]);
    }
}

void CMathSub::MapPathToQuad(int count, const POINT quad[4], const POINT* points, POINT* out)
{
    if (count <= 0 || !points || !out)
        return;
    int blockStart = 0;
    int i = 0;
    while (i < count) {
        const int inBlock = i - blockStart;
        if (i < count - 2 && inBlock >= 3 && inBlock % 3 == 0 &&
            IsRunOfStart(points, i, points[blockStart])) {
            const POINT f = out[0];
            for (int k = 0; k < 3; ++k) {
                out[i + k].x = f.x + k;
                out[i + k].y = f.y + k;
            }
            i += 3;
            blockStart = i;
            continue;
        }
        out[i] = MapPoint(quad, points[i]);
        ++i;
    }
}
