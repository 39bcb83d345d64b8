// The three steps every shape generator is written in: the point d pixels
// from p towards q, the middle of two points, and a point moved by a
// single-precision fraction from a towards b (a + trunc(f * (b - a)) per
// axis). Value-returning forms of the CMathSub operations, for generators.
#pragma once
#include <windows.h>
#include "core/mathsub.h"

namespace shape_steps {

inline POINT Towards(int d, const POINT& p, const POINT& q)
{
    POINT out;
    CMathSub::PointTowards(out, d, p, q);
    return out;
}

inline POINT Mid(const POINT& a, const POINT& b)
{
    POINT out;
    CMathSub::MidPoint(out, a, b);
    return out;
}

inline POINT Moved(const POINT& a, const POINT& b, float f)
{
    POINT out;
    out.x = a.x + static_cast<int>(f * static_cast<float>(b.x - a.x));
    out.y = a.y + static_cast<int>(f * static_cast<float>(b.y - a.y));
    return out;
}

// A shape parameter given in percent of the shape's size, held to what a
// shape can use: past it a point only lies further off the shape (and, for
// the values a document may bring, off what an int holds), which costs the
// fill its time and shows nothing more.
const int kShapePercentReach = 100;

inline int Percent(int v)
{
    return v < -kShapePercentReach ? -kShapePercentReach : (v > kShapePercentReach ? kShapePercentReach : v);
}

}  // namespace shape_steps
