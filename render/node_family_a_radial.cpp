// The radial node shapes: the ellipse (type 3), built on the control
// quadrilateral, and the polygon and star (types 4 and 5), built from the
// node's centre and size and turned by its angle; flips leave polygon and
// star as they are.
#include <cmath>
#include <cstdlib>
#include <new>
#include "core/mathsub.h"
#include "core/mathsub_shape_steps.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "render/node_family_a.h"
#include "render/nodesub.h"

using family_a::ShapeCanvas;
using shape_steps::Mid;
using shape_steps::Towards;

namespace {

// The radial frame of a polygon or star: its record, the zoom, the vertex
// count (held to the pane's range), the view centre, the radius (the
// smaller half size) and the stretch of the other axis.
struct RadialFrame {
    const ObjectRecord* rec;
    float zoom;
    int n;
    POINT c;
    int r;          // slide units
    float stretch;  // factor of the stretched axis
    bool stretchX;  // the stretched axis is x
};

// False for a row outside the pool.
bool MakeFrame(const DocumentAtZoom& at, int row, RadialFrame& f)
{
    f.rec = family_a::RecordOf(at.doc, row);
    if (!f.rec)
        return false;
    const ObjectRecord& rec = *f.rec;
    f.zoom = at.zoom;
    f.n = family_a::ClampedVertexCount(rec.params[kParamVertexCount]);
    const int hw = rec.halfWidth, hh = rec.halfHeight;
    f.stretchX = hh < hw;
    const int smaller = hh < hw ? hh : hw;
    const int larger = hh < hw ? hw : hh;
    f.c.x = static_cast<int>(static_cast<float>(rec.centreX) * f.zoom);
    f.c.y = static_cast<int>(static_cast<float>(rec.centreY) * f.zoom);
    if (smaller == 0) {
        // A node without height (or width): the shape is laid out on the
        // larger half size and flattened onto the centre line, instead of
        // stretching a point by an infinite factor.
        f.r = larger;
        f.stretch = 0.0f;
        f.stretchX = !f.stretchX;
    } else {
        f.r = smaller;
        f.stretch = static_cast<float>(larger) / static_cast<float>(smaller);
    }
    return true;
}

void Stretch(const RadialFrame& f, POINT* points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (f.stretchX)
            points[i].x = f.c.x + static_cast<int>(f.stretch * static_cast<float>(points[i].x - f.c.x));
        else
            points[i].y = f.c.y + static_cast<int>(f.stretch * static_cast<float>(points[i].y - f.c.y));
    }
}

// Turned by the node's angle (anticlockwise on screen).
void Turn(const RadialFrame& f, POINT* points, int count)
{
    for (int i = 0; i < count; ++i) {
        POINT p = points[i];
        CMathSub::RotatePoint(0, f.c, p, CMathSub::kFullTurn - f.rec->rotation, points[i]);
    }
}

// Coordinates one pixel apart become equal, point 0 from 1, 1 from 2, 2 from 0.
void SnapTriangle(POINT* p)
{
    auto snap = [](LONG& v, LONG from) {
        if (v - from == 1 || from - v == 1)
            v = from;
    };
    for (int i = 0; i < 3; ++i) {
        const POINT& from = p[(i + 1) % 3];
        snap(p[i].x, from.x);
        snap(p[i].y, from.y);
    }
}

}  // namespace

int CNodeSub::BuildEllipseOutline(const POINT quad[4], POINT* out)
{
    const POINT &c0 = quad[0], &c1 = quad[1], &c2 = quad[2], &c3 = quad[3];
    const POINT C = Mid(c0, c2);
    const int w2 = CMathSub::Distance(c0, c1) / 2;
    const int h2 = CMathSub::Distance(c0, c3) / 2;
    const int r = w2 > h2 ? w2 : h2;
    out[0] = Mid(c0, c1);
    out[2] = Mid(c1, c2);
    out[4] = Mid(c2, c3);
    out[6] = Mid(c3, c0);
    out[1] = Towards(r, C, c1);
    out[3] = Towards(r, C, c2);
    out[5] = Towards(r, C, c3);
    out[7] = Towards(r, C, c0);
    return 1;
}

int CNodeSub::DrawEllipse(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT P[13];
    CMathSub::EllipseBezier(s.Quad(), P, s.Record().params[0]);
    if (!s.CutOut(P, 13, 1)) {
        s.Shadow(P, 12, kFigureBezier13);
        s.Fill(P, 13, 1);
        s.Line(kFigureBezier13, P);
    }
    if (s.ConvexPatternsWanted()) {
        // One ornament per quarter arc: (start, control, control, end).
        static const int kArcs[4][4] = {{9, 10, 11, 0}, {0, 1, 2, 3}, {3, 4, 5, 6}, {6, 7, 8, 9}};
        for (int k = 0; k < 4; ++k) {
            const int* a = kArcs[k];
            s.Corner(1, s.Quad()[k], Mid(P[a[1]], P[a[2]]), P[a[3]], P[a[0]]);
        }
    }
    return 1;
}

int CNodeSub::BuildPolygonOutline(const DocumentAtZoom& at, int row, POINT* out)
{
    RadialFrame f;
    if (!MakeFrame(at, row, f))
        return 0;
    const int n = f.n;
    POINT p[family_a::kMaxVertices + 1];
    const POINT v0 = {f.c.x, f.c.y - static_cast<int>(f.zoom * static_cast<float>(f.r))};
    for (int i = 0; i < n; ++i)
        CMathSub::RotatePoint(0, f.c, v0, i * (CMathSub::kFullTurn / n), p[i]);
    p[n] = p[0];
    Stretch(f, p, n + 1);
    Turn(f, p, n + 1);
    if (n == 3)
        SnapTriangle(p);
    for (int i = 0; i < n; ++i)
        out[i] = p[i];
    return 1;
}

int CNodeSub::BuildStarOutline(const DocumentAtZoom& at, int row, POINT* out)
{
    RadialFrame f;
    if (!MakeFrame(at, row, f))
        return 0;
    const ObjectRecord& rec = *f.rec;
    const float zoom = f.zoom;
    const int n = f.n;
    const int irregular = family_a::ClampedIrregularity(rec.params[9]);
    const float ratio = static_cast<float>(family_a::ClampedStarRatio(rec.params[kParamRatio])) / 100.0f;
    const int u = static_cast<int>(static_cast<float>(f.r) * zoom);
    const int v = static_cast<int>(zoom * static_cast<float>(static_cast<int>(static_cast<float>(f.r) * ratio)));
    srand(ColourSeed(rec));
    POINT p[2 * family_a::kMaxVertices + 1];
    for (int i = 0; i < n; ++i) {
        const double a = i * (CMathSub::kFullTurn / n);
        int tip = u, valley = v;
        if (irregular >= 1) {
            if (u / 4 > 4) {
                int draw = 0;
                for (int k = 0; k < irregular; ++k)
                    draw = rand();
                tip = u - draw % static_cast<int>(u * 0.5);
            }
            valley = static_cast<int>(static_cast<float>(tip) * ratio);
        }
        const POINT t = {f.c.x, f.c.y - tip};
        const POINT w = {f.c.x, f.c.y - valley};
        CMathSub::RotatePoint(0, f.c, t, a, p[2 * i]);
        CMathSub::RotatePoint(0, f.c, w, a + CMathSub::kFullTurn / (2 * n), p[2 * i + 1]);
    }
    p[2 * n] = p[0];
    Stretch(f, p, 2 * n + 1);
    Turn(f, p, 2 * n);
    for (int i = 0; i < 2 * n; ++i)
        out[i] = p[i];
    return 1;
}

int CNodeSub::DrawPolygonShape(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    const ObjectRecord& rec = s.Record();
    const int m = family_a::RadialPointCount(rec.nodeType, rec.params[kParamVertexCount]);
    POINT* P = new (std::nothrow) POINT[m + 1];
    if (!P)
        return 0;
    const POINT* stored = s.StoredOutline();
    for (int i = 0; i < m; ++i)
        P[i] = stored[i];
    P[m] = P[0];
    if (!s.CutOut(P, m, 0)) {
        FwSelect noPen(dc, GetStockObject(NULL_PEN));
        s.Shadow(P, m, m);
        s.Fill(P, m, 0);
        s.Line(m, P);
    }
    // Polygon corners are all convex; star tips convex, valleys concave.
    const bool star = rec.nodeType == kNodeTypeStar;
    s.CornerRing(P, m, [star](int i) { return star ? (i % 2 == 0 ? 1 : 0) : 1; });
    delete[] P;
    return 1;
}
