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
    CMathSub::RotatePoint(false, centre, p, angle, out);
    return out;
}

bool IsRunOfStart(const POINT* points, int i, const POINT& start)
{
    for (int k = 0; k < 3; ++k)
        if (points[i + k].x != start.x || points[i + k].y != start.y)
            return false;
    return true;
}

// Moves corners a0, a1 (one side) and b1, b0 (the opposite side) apart
// along their sides, each pair about its side's middle: the side from a0 to
// a1 becomes |a0 a1| + 2 * amount long, square to the line between the two
// middles.
void GrowAcross(POINT quad[4], int a0, int a1, int b0, int b1, int amount)
{
    POINT m1, m2;
    CMathSub::MidPoint(m1, quad[a0], quad[a1]);
    CMathSub::MidPoint(m2, quad[b0], quad[b1]);
    const int d = CMathSub::Distance(quad[a0], quad[a1]) / 2 + amount;
    const POINT out1 = Beyond(d, m2, m1), out2 = Beyond(d, m1, m2);
    quad[a0] = Turn(m1, out1, CMathSub::kThreeQuarterTurn);
    quad[a1] = Turn(m1, out1, CMathSub::kQuarterTurn);
    quad[b1] = Turn(m2, out2, CMathSub::kThreeQuarterTurn);
    quad[b0] = Turn(m2, out2, CMathSub::kQuarterTurn);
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
    if (h != 0)
        GrowAcross(quad, 0, 1, 3, 2, h);
    if (v != 0)
        GrowAcross(quad, 3, 0, 2, 1, v);
}

void CMathSub::FlipQuadCorners(POINT quad[4], bool horizontal, bool vertical)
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
