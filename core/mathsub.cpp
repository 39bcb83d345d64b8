// The geometry operations of CMathSub. Rounding is part of the contract: the
// "single precision" steps are written with float operands so that they round
// in float (the build uses SSE arithmetic), everything else is double, and
// every conversion to an integer is a plain C cast (truncation toward zero).
#include "core/mathsub.h"
#include "core/mathsub_shape_steps.h"
#include <climits>
#include <cmath>

CMathSub::~CMathSub() = default;

namespace {

// Squared length from integer coordinates; the differences are taken in
// double so that no integer overflow can occur.
double SquaredLength(const POINT& a, const POINT& b)
{
    double dx = static_cast<double>(b.x) - static_cast<double>(a.x);
    double dy = static_cast<double>(b.y) - static_cast<double>(a.y);
    return dx * dx + dy * dy;
}

bool SamePoint(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

POINT MakePoint(int x, int y)
{
    POINT p;
    p.x = x;
    p.y = y;
    return p;
}

// Distance from p to the line ab, as the hit tests compute it: with
// s = |ab| - (|ab|^2 + |pa|^2 - |pb|^2) / (2|ab|), the root of |pb|^2 - s^2.
// Slightly negative radicands from rounding give NaN, which the callers
// compare on purpose.
double LineDistance(const POINT& p, const POINT& a, const POINT& b)
{
    double ab2 = SquaredLength(a, b);
    double pa2 = SquaredLength(p, a);
    double pb2 = SquaredLength(p, b);
    double ab = std::sqrt(ab2);
    double s = ab - (ab2 + pa2 - pb2) / (2.0 * ab);
    return std::sqrt(pb2 - s * s);
}

}  // namespace

// ---- Distances and points on a line ---------------------------------------------

int CMathSub::Distance(int x1, int y1, int x2, int y2)
{
    return static_cast<int>(std::sqrt(SquaredLength(MakePoint(x1, y1), MakePoint(x2, y2))));
}

int CMathSub::Distance(const POINT& a, const POINT& b)
{
    return static_cast<int>(std::sqrt(SquaredLength(a, b)));
}

void CMathSub::PointTowards(POINT& out, int d, const POINT& p, const POINT& q)
{
    if (d == 0 || SamePoint(p, q)) {
        out = p;
        return;
    }
    // p != q, so the truncated distance is at least 1.
    float f = static_cast<float>(d) / static_cast<float>(Distance(p, q));
    int x = p.x + static_cast<int>(static_cast<float>(q.x - p.x) * f);
    int y = p.y + static_cast<int>(f * static_cast<float>(q.y - p.y));
    out = MakePoint(x, y);
}

void CMathSub::PointAtPercent(POINT& out, const POINT& a, const POINT& b, float percent)
{
    float f = percent / 100.0f;
    int x = a.x + static_cast<int>(static_cast<float>(b.x - a.x) * f);
    int y = a.y + static_cast<int>(static_cast<float>(b.y - a.y) * f);
    out = MakePoint(x, y);
}

void CMathSub::Lerp(POINT& out, const POINT& p, const POINT& q, float t)
{
    int x = q.x + static_cast<int>(static_cast<float>(p.x - q.x) * t);
    int y = q.y + static_cast<int>(t * static_cast<float>(p.y - q.y));
    out = MakePoint(x, y);
}

void CMathSub::MidPoint(POINT& out, int x1, int y1, int x2, int y2)
{
    int loX = x1 < x2 ? x1 : x2, hiX = x1 < x2 ? x2 : x1;
    int loY = y1 < y2 ? y1 : y2, hiY = y1 < y2 ? y2 : y1;
    out = MakePoint(loX + (hiX - loX) / 2, loY + (hiY - loY) / 2);
}

void CMathSub::MidPoint(POINT& out, const POINT& a, const POINT& b)
{
    MidPoint(out, a.x, a.y, b.x, b.y);
}

namespace {

int Step(int from, int to, float f)
{
    return from + static_cast<int>(f * static_cast<float>(to - from));
}

}  // namespace

void CMathSub::BezierPoint(POINT& out, float percent, const POINT& p0, const POINT& p1,
                           const POINT& p2, const POINT& p3)
{
    float f = percent / 100.0f;
    int ax = Step(p0.x, p1.x, f), ay = Step(p0.y, p1.y, f);
    int bx = Step(p1.x, p2.x, f), by = Step(p1.y, p2.y, f);
    int cx = Step(p2.x, p3.x, f), cy = Step(p2.y, p3.y, f);
    int dx = Step(ax, bx, f), dy = Step(ay, by, f);
    int ex = Step(bx, cx, f), ey = Step(by, cy, f);
    out = MakePoint(Step(dx, ex, f), Step(dy, ey, f));
}

void CMathSub::BezierPoint(POINT& out, float percent, const POINT* control4)
{
    BezierPoint(out, percent, control4[0], control4[1], control4[2], control4[3]);
}

namespace {

// trunc((|pa|^2 + |ab|^2 - |pb|^2) / (2|ab|)): how far from a along ab the
// foot of the perpendicular from p lies. Needs a != b.
int FootParameter(const POINT& p, const POINT& a, const POINT& b)
{
    double ab2 = SquaredLength(a, b);
    return static_cast<int>((SquaredLength(p, a) + ab2 - SquaredLength(p, b)) / (2.0 * std::sqrt(ab2)));
}

}  // namespace

void CMathSub::PerpendicularFoot(POINT& out, const POINT& p, const POINT& a, const POINT& b)
{
    if (SamePoint(a, b)) {
        out = a;
        return;
    }
    PointTowards(out, FootParameter(p, a, b), a, b);
}

int CMathSub::PerpendicularFootOnSegment(POINT& out, const POINT& p, const POINT& a, const POINT& b)
{
    // A segment without length has its one point as the foot of every point.
    if (SamePoint(a, b)) {
        out = a;
        return 1;
    }
    int t = FootParameter(p, a, b);
    if (t < 0 || static_cast<double>(t) > std::sqrt(SquaredLength(a, b)))
        return 0;
    PointTowards(out, t, a, b);
    return 1;
}

void CMathSub::PerpendicularPoint(POINT& out, int d, int side, const POINT& a, const POINT& b)
{
    POINT t;
    PointTowards(t, Distance(a, b) + d, a, b);
    POINT centre = b;
    RotatePoint(false, centre, t, side ? kQuarterTurn : kThreeQuarterTurn, out);
}

void CMathSub::AngleComponents(int& outA, int& outB, const POINT& p, const POINT& q, double angle)
{
    double length = std::sqrt(SquaredLength(p, q));
    outA = static_cast<int>(std::fabs(length * std::cos(angle)));
    outB = static_cast<int>(std::fabs(length * std::sin(angle)));
}

// ---- Angles and rotation ------------------------------------------------------------

double CMathSub::AngleBetween(const POINT& o, const POINT& a, const POINT& b)
{
    double angleB = std::atan2(static_cast<double>(b.y) - o.y, static_cast<double>(b.x) - o.x);
    double angleA = std::atan2(static_cast<double>(a.y) - o.y, static_cast<double>(a.x) - o.x);
    return angleB - angleA;
}

float CMathSub::AngleByCosines(const POINT& o, const POINT& a, const POINT& b)
{
    float oa = static_cast<float>(std::sqrt(SquaredLength(o, a)));
    float ob = static_cast<float>(std::sqrt(SquaredLength(o, b)));
    // Grabbing the centre itself gives no scale: keep the size rather than
    // hand callers an infinite factor that no integer can hold.
    if (oa == 0.0f)
        return 1.0f;
    return ob / oa;
}

void CMathSub::RotatePoint(bool reflect, const POINT& c, const POINT& p, double angle, POINT& out)
{
    if (angle == 0.0 || angle == kFullTurn) {
        out = p;
        return;
    }
    double dx = static_cast<double>(p.x) - c.x;
    double dy = static_cast<double>(p.y) - c.y;
    double r = std::sqrt(dx * dx + dy * dy);
    double theta = std::atan2(dy, dx);
    if (reflect && dx < 0)
        theta += kHalfTurn;
    int x = c.x + static_cast<int>(std::cos(theta + angle) * r);
    int y = c.y + static_cast<int>(r * std::sin(theta + angle));
    out = MakePoint(x, y);
}

void CMathSub::RotatePoint(bool reflect, int cx, int cy, int px, int py, double angle, POINT& out)
{
    RotatePoint(reflect, MakePoint(cx, cy), MakePoint(px, py), angle, out);
}

double CMathSub::RadiansToDegrees(double radians)
{
    return radians * 180.0 / (4.0 * std::atan(1.0));
}

void CMathSub::RotatedExtent(int w, int h, double angle, int out[2])
{
    double c = std::cos(angle), s = std::sin(angle);
    out[0] = static_cast<int>(std::fabs(w * c) + std::fabs(h * s) + 0.5);
    out[1] = static_cast<int>(std::fabs(w * s) + std::fabs(h * c) + 0.5);
}

int CMathSub::RotatedCornersBounds(POINT corners[4], POINT& offset, double angle, int& width,
                                   int& height)
{
    double c = std::cos(angle), s = std::sin(angle);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;   // the origin, corner 0
    for (int i = 1; i < 4; ++i) {
        double x = corners[i].x, y = corners[i].y;
        double rx = x * c + y * s;
        double ry = y * c - x * s;
        corners[i].x = static_cast<int>(rx);
        corners[i].y = static_cast<int>(ry);
        if (rx < minX) minX = rx;
        if (rx > maxX) maxX = rx;
        if (ry < minY) minY = ry;
        if (ry > maxY) maxY = ry;
    }
    offset.x = static_cast<int>(-minX);
    offset.y = static_cast<int>(-minY);
    width = static_cast<int>(maxX - minX + 1.5);
    height = static_cast<int>(maxY - minY + 1.5);
    return 1;
}

// ---- Hit tests and intersections --------------------------------------------------------

int CMathSub::PointInPolygon(int count, const POINT* points, int px, int py)
{
    if (count <= 0 || points == nullptr)
        return 0;
    int winding = 0;
    for (int i = 0; i < count; ++i) {
        const POINT& prev = points[i == 0 ? count - 1 : i - 1];
        const POINT& cur = points[i];
        bool prevBelow = prev.y < py;
        bool curBelow = cur.y < py;
        if (prevBelow == curBelow)
            continue;   // both ends on the same side of the scan line
        bool counts;
        if (prev.x >= px && cur.x >= px) {
            counts = true;
        } else if (prev.x < px && cur.x < px) {
            counts = false;
        } else {
            // Integer crossing, product first, truncating division (64-bit so
            // that far-off points cannot overflow).
            long long crossX = prev.x + static_cast<long long>(py - prev.y) * (cur.x - prev.x) /
                                            (cur.y - prev.y);
            counts = px <= crossX;
        }
        if (counts)
            winding += prevBelow ? 1 : -1;
    }
    return winding != 0 ? 1 : 0;
}

int CMathSub::HitSegment(int tolerance, int px, int py, const POINT& a, const POINT& b)
{
    if (SamePoint(a, b))
        return (px == a.x && py == a.y) ? 1 : 0;
    int t = tolerance + 3;
    if (a.x != b.x) {
        int lo = a.x < b.x ? a.x : b.x, hi = a.x < b.x ? b.x : a.x;
        if (px < lo - t || px > hi + t)
            return 0;
    }
    if (a.y != b.y) {
        int lo = a.y < b.y ? a.y : b.y, hi = a.y < b.y ? b.y : a.y;
        if (py < lo - t || py > hi + t)
            return 0;
    }
    double d = LineDistance(MakePoint(px, py), a, b);
    // A NaN distance (rounding below zero right on the line) is a hit.
    if (d > static_cast<double>(t))
        return 0;
    return 1;
}

int CMathSub::HitSegment(int tolerance, int px, int py, int x1, int y1, int x2, int y2)
{
    return HitSegment(tolerance, px, py, MakePoint(x1, y1), MakePoint(x2, y2));
}

int CMathSub::HitQuad(int px, int py, const POINT& p1, const POINT& p2, const POINT& p3,
                      const POINT& p4)
{
    POINT p = MakePoint(px, py);
    double d1 = LineDistance(p, p1, p2);
    double d2 = LineDistance(p, p3, p4);
    double side = std::sqrt(SquaredLength(p2, p3));
    // A NaN anywhere compares false: a miss.
    return std::fabs(d1 + d2 - side) < 5.0 ? 1 : 0;
}

int CMathSub::IsOnSegment(const POINT& x, const POINT& y, const POINT& z)
{
    int xz = Distance(x, z);
    int yz = Distance(y, z);
    int xy = Distance(x, y);
    if (xz >= yz)
        return 0;
    int slack = yz - xz - xy;
    return (slack < 0 ? -slack : slack) < 10 ? 1 : 0;
}

short CMathSub::PercentAlongPath(const POINT& a, const POINT& b, const POINT& c)
{
    float ab = static_cast<float>(std::sqrt(SquaredLength(a, b)));
    float ac = static_cast<float>(std::sqrt(SquaredLength(a, c)));
    float cb = static_cast<float>(std::sqrt(SquaredLength(c, b)));
    if (ab == 0.0f)
        return 0;
    if (ac + cb - ab > 20.0f)
        return 0;
    return static_cast<short>(static_cast<int>(ac / ab * 100.0f));
}

int CMathSub::IntersectSegments(POINT& out, int lines, const POINT& p1, const POINT& p2,
                                const POINT& p3, const POINT& p4)
{
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
    double denominator = (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3);
    if (denominator == 0.0)
        return 0;
    double t = ((y3 - y1) * (x4 - x3) - (x3 - x1) * (y4 - y3)) / denominator;
    double u = ((y3 - y1) * (x2 - x1) - (x3 - x1) * (y2 - y1)) / denominator;
    if (!lines && (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0))
        return 0;
    out = MakePoint(static_cast<int>(x1 + (x2 - x1) * t), static_cast<int>(y1 + (y2 - y1) * t));
    return 1;
}

// ---- Point sets of rectangles and arrays --------------------------------------------------

void CMathSub::BoundingRect(RECT& out, const POINT* points, int count)
{
    RECT r;
    r.left = r.top = INT_MAX;
    r.right = r.bottom = INT_MIN;
    for (int i = 0; i < count; ++i) {
        if (points[i].x < r.left) r.left = points[i].x;
        if (points[i].y < r.top) r.top = points[i].y;
        if (points[i].x > r.right) r.right = points[i].x;
        if (points[i].y > r.bottom) r.bottom = points[i].y;
    }
    out = r;
}

void CMathSub::RectHandlePoints(int type, POINT* out, int left, int top, int right, int bottom)
{
    out[0] = MakePoint(left, top);
    out[1] = MakePoint(right, top);
    out[2] = MakePoint(right, bottom);
    out[3] = MakePoint(left, bottom);
    if (type == 4)
        return;
    if (type == 5) {
        out[4] = out[0];
        return;
    }
    MidPoint(out[4], left, top, right, top);
    MidPoint(out[5], right, top, right, bottom);
    MidPoint(out[6], right, bottom, left, bottom);
    MidPoint(out[7], left, bottom, left, top);
}

void CMathSub::RectPoints(POINT out[17], int left, int top, int right, int bottom)
{
    int w = right - left, h = bottom - top;
    out[0] = MakePoint(left, top);
    out[1] = MakePoint(right, top);
    out[2] = MakePoint(right, bottom);
    out[3] = MakePoint(left, bottom);
    out[4] = MakePoint(left + w / 2, top);
    out[5] = MakePoint(right, top + h / 2);
    out[6] = MakePoint(left + w / 2, bottom);
    out[7] = MakePoint(left, top + h / 2);
    out[8] = MakePoint(left + w / 2, top + h / 2);
    out[9] = MakePoint(left + w / 4, top);
    out[10] = MakePoint(left + 3 * w / 4, top);
    out[11] = MakePoint(right, top + h / 4);
    out[12] = MakePoint(right, top + 3 * h / 4);
    out[13] = MakePoint(left + 3 * w / 4, bottom);
    out[14] = MakePoint(left + w / 4, bottom);
    out[15] = MakePoint(left, top + 3 * h / 4);
    out[16] = MakePoint(left, top + h / 4);
}

// ---- Rounded quadrilateral -------------------------------------------------------------

void CMathSub::RoundedQuadBezier(const POINT quad[4], int rounding, int dent0, int dent1, int dent2,
                                 int dent3, POINT out[25])
{
    // The handles offer -99 to 99; a document's stray value (a dent of
    // billions would overflow the bulge) is held where the shape ends.
    rounding = shape_steps::Percent(rounding);
    dent0 = shape_steps::Percent(dent0);
    dent1 = shape_steps::Percent(dent1);
    dent2 = shape_steps::Percent(dent2);
    dent3 = shape_steps::Percent(dent3);
    const POINT c0 = quad[0], c1 = quad[1], c2 = quad[2], c3 = quad[3];
    const int across = Distance(c0, c1);   // width side
    const int down = Distance(c0, c3);     // height side
    int r1 = across / 2 * rounding / 100;
    int r2 = down / 2 * rounding / 100;
    if (r1 < 0) r1 = -r1;
    if (r2 < 0) r2 = -r2;

    POINT p[25];
    // Corner control points.
    p[1] = p[2] = c0;
    p[7] = p[8] = c1;
    p[13] = p[14] = c2;
    p[19] = p[20] = c3;
    // Curve ends beside the corners (PointTowards leaves the corner where the
    // distance is 0 or the two corners coincide).
    PointTowards(p[3], r1, c0, c1);
    PointTowards(p[6], r1, c1, c0);
    PointTowards(p[15], r1, c2, c3);
    PointTowards(p[18], r1, c3, c2);
    PointTowards(p[9], r2, c1, c2);
    PointTowards(p[12], r2, c2, c1);
    PointTowards(p[21], r2, c3, c0);
    PointTowards(p[0], r2, c0, c3);
    // Side control points, moved by the side's dent towards the opposite side.
    const int bulge0 = down / 2 * dent0 / 100;
    const int bulge1 = across / 2 * dent1 / 100;
    const int bulge2 = down / 2 * dent2 / 100;
    const int bulge3 = across / 2 * dent3 / 100;
    PointTowards(p[4], bulge0, p[3], p[18]);
    PointTowards(p[5], bulge0, p[6], p[15]);
    PointTowards(p[10], bulge1, p[9], p[0]);
    PointTowards(p[11], bulge1, p[12], p[21]);
    PointTowards(p[16], bulge2, p[15], p[6]);
    PointTowards(p[17], bulge2, p[18], p[3]);
    PointTowards(p[22], bulge3, p[21], p[12]);
    PointTowards(p[23], bulge3, p[0], p[9]);
    // Concave corners: each corner's control points go to the corner
    // reflected through the middle of the two curve ends beside it.
    if (rounding < 0) {
        struct Corner { POINT c; int endA, endB, ctrl1, ctrl2; };
        const Corner corners[4] = {
            {c0, 0, 3, 1, 2}, {c1, 6, 9, 7, 8}, {c2, 12, 15, 13, 14}, {c3, 18, 21, 19, 20}};
        for (const Corner& k : corners) {
            POINT m, reflected;
            MidPoint(m, p[k.endA], p[k.endB]);
            PointTowards(reflected, 2 * Distance(k.c, m), k.c, m);
            p[k.ctrl1] = p[k.ctrl2] = reflected;
        }
    }
    p[24] = p[0];
    for (int i = 0; i < 25; ++i)
        out[i] = p[i];
}
