// Small helpers shared by the connector engine's files.
#pragma once
#include <windows.h>
#include <cmath>
#include "core/mathsub.h"
#include "core/mathsub_shape_steps.h"
#include "render/arcsub.h"
#include "render/document_at_zoom.h"

namespace arc {

inline int ObjectCount(const DocumentPools& doc)
{
    int n = doc.header.objectCount;
    if (n < 0) n = 0;
    if (n > kMaxObjects) n = kMaxObjects;
    return n;
}

inline bool IsConnector(const DocumentPools& doc, int index)
{
    return doc.objects != nullptr && doc.objectRuntimes != nullptr && index >= 0 &&
           index < ObjectCount(doc) && doc.objects[index].kind == kObjectKindConnector;
}

// Shape parameters (Param) and the lengths and sizes of the end shapes
// (EndParam) as the router and the painters read them: held to twice
// the largest slide either way, so that a damaged file cannot hand the
// system figures of billions of pixels (or overflow the arithmetic on them).
const int kArcParamLimit = 10000;
inline int EndParam(int v)
{
    return v < -kArcParamLimit ? -kArcParamLimit : (v > kArcParamLimit ? kArcParamLimit : v);
}
inline int Param(const ObjectRecord& r, int k)
{
    return EndParam(r.params[k]);
}

inline POINT Pt(int x, int y)
{
    POINT p;
    p.x = x;
    p.y = y;
    return p;
}

inline bool IsMarker(const POINT& p)
{
    return p.x == -1 && p.y == -1;
}

inline int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The middle of two points, a point moved by a single-precision fraction
// (p + trunc(f * (q - p)) per coordinate) and the point d pixels from p
// towards q: the steps the shape generators are written in.
using shape_steps::Mid;
using shape_steps::Moved;
using shape_steps::Towards;

inline POINT Turned(const POINT& centre, const POINT& p, double angle)
{
    POINT out;
    CMathSub::RotatePoint(0, centre, p, angle, out);
    return out;
}

// Degrees as radians.
inline double Radians(double degrees)
{
    return degrees * 4.0 * std::atan(1.0) / 180.0;
}

// Shape parameters `first` and `first + 1` set to a point.
inline void SetPair(ObjectRecord& r, int first, const POINT& p)
{
    r.params[first] = p.x;
    r.params[first + 1] = p.y;
}

// The handle list of a RenderMode.
inline POINT* Handles(ObjectRuntime& rt, int mode)
{
    return rt.handlePoints + mode * kArcHandleListPoints;
}
inline const POINT* Handles(const ObjectRuntime& rt, int mode)
{
    return rt.handlePoints + mode * kArcHandleListPoints;
}

// The number of route points before the marker (at most 240).
inline int RouteLength(const ObjectRuntime& rt, int mode)
{
    int n = 0;
    while (n < kOutlinePoints - 1 && !IsMarker(rt.outline[mode][n]))
        ++n;
    return n;
}

inline bool IsCurveKind(int kind)
{
    return (kind >= kArcCurve1 && kind <= kArcCurve3) || (kind >= kArcRail && kind <= kArcWideCurve);
}

inline bool IsWaveKind(int kind)
{
    return kind >= kArcPeaks && kind <= kArcFlatWave;
}

// The ArcEndStyle of end 0 (start) or 1 (end).
inline const ArcEndStyle& EndStyle(const ObjectRecord& r, int end)
{
    return end == 0 ? r.startEnd : r.endEnd;
}

// A straight piece in the connector's own line attributes.
void Segment(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT& a, const POINT& b);

// The de Casteljau construction of a cubic Bezier segment at a percentage,
// every interpolation truncated as CMathSub::BezierPoint does: the curve
// point and the two second-level points.
struct BezierStation {
    POINT x;
    POINT p012;
    POINT p123;
};
BezierStation BezierAt(const POINT* control4, float percent);

// The back point of a station: 500 pixels from P123 toward P012 (P123
// itself when the two coincide).
POINT BackPoint(const BezierStation& s);

}  // namespace arc
