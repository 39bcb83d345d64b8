// The curved solids (database 23, upper hemisphere 25, lower hemisphere 26),
// the bridge (27), the balloons (28-30), the scale (32) and the cross (33).
#include <new>
#include "core/mathsub.h"
#include "core/mathsub_shape_steps.h"
#include "render/figure.h"
#include "render/node_family_a.h"
#include "render/nodesub.h"

using family_a::RecordOf;
using family_a::ShapeCanvas;
using shape_steps::Mid;
using shape_steps::Moved;

// ---- Database -------------------------------------------------------------------

int CNodeSub::BuildDatabaseOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    // A row outside the pool returns 0, and out is left untouched.
    if (!r)
        return 0;
    POINT G[10];
    CMathSub::DatabasePoints(quad, G, r->params[4], r->params[2]);
    // Midpoints of control-point pairs approximate the curved top and bottom, so out must hold six
    // points.
    const POINT list[6] = {Mid(G[1], G[2]), G[3], G[6], Mid(G[8], G[7]), G[9], G[0]};
    for (int i = 0; i < 6; ++i)
        out[i] = list[i];
    return 1;
}

int CNodeSub::DrawDatabase(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT G[10];
    CMathSub::DatabasePoints(s.Quad(), G, s.Record().params[4], s.Record().params[2]);
    // Thirteen points make four cubic segments: curve G0–G3, then G3,G3,G6 (a straight side,
    // because the controls sit on its start), curve G6–G9, then straight back to G0.
    const POINT body[13] = {G[0], G[1], G[2], G[3], G[3], G[3], G[6],
                            G[7], G[8], G[9], G[9], G[9], G[0]};
    // Two cubic segments, G0 to G3 via G1,G2 and back via G4,G5, close the lid.
    const POINT top[7] = {G[0], G[1], G[2], G[3], G[4], G[5], G[0]};
    if (!s.CutOut(body, 13, 1)) {
        // Throughout this file, a Bezier list goes to Shadow and Line as its negated point count,
        // and a polygon as its plain count.
        s.Shadow(body, 13, -13);
        if (s.Record().fill.fillKind > 0) {
            s.FillMaybeShaded(body, 13, 1);
            // The lid is filled after the body, so it covers the shaded body with the plain fill.
            s.Fill(top, 7, 1);
        }
        s.Line(-13, body);
        // The lid outline is drawn last, over the body's outline.
        s.Line(-7, top);
    }
    if (s.ConvexPatternsWanted()) {
        const POINT &c2 = s.Quad()[2], &c3 = s.Quad()[3];
        // The four corners form the ring G0, G3, c2, c3; each one gets its ring neighbours as next
        // and previous, and all are marked convex.
        s.Corner(1, G[0], G[0], G[3], c3);
        s.Corner(1, G[3], G[3], c2, G[0]);
        s.Corner(1, c2, c2, c3, G[3]);
        s.Corner(1, c3, c3, G[0], c2);
    }
    return 1;
}

// ---- Hemispheres ----------------------------------------------------------------------

int CNodeSub::BuildUpperHemisphereOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    // out receives the points of the same call that the painter makes into a seven-point array.
    CMathSub::UpperHemispherePoints(quad, out, r->params[12]);
    return 1;
}

int CNodeSub::DrawUpperHemisphere(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    const ObjectRecord& rec = s.Record();
    const POINT* q = s.Quad();
    POINT G[7];
    CMathSub::UpperHemispherePoints(q, G, rec.params[12]);
    // A cut-out ends painting here, so no outline is drawn either.
    if (s.CutOut(G, 7, 1))
        return 1;
    s.Shadow(G, 7, -7);
    s.Fill(G, 7, 1);
    if (rec.params[family_a::kParamShading] > 0) {
        // The shaded crescent: a curve from G0 to the dome point nearest to
        // the line from the middle of G0-c1 to c1, then the rest of the dome
        // and the base.
        const POINT M = Mid(G[0], q[1]);
        POINT S = G[0];
        // The returned index is read as a percentage along the first dome curve (G0, q0, q1, G3),
        // so i = 40 gives u = 0.4; S is passed in writable and receives a point from the call.
        const int i = CMathSub::NearestBezierPointToSegment(S, G[0], q[0], q[1], G[3], M, q[1]);
        const float u = static_cast<float>(i / 100.0);
        const POINT b12 = Moved(q[0], q[1], u);
        const POINT b23 = Moved(q[1], G[3], u);
        // b12, b23 and b123 are de Casteljau steps at u, so S, b123, b23, G3 is the rest of the
        // dome curve after the split.
        const POINT b123 = Moved(b12, b23, u);
        // k sets how far the crescent's inner edge bows towards G3; for example, 25 gives P and Q
        // a quarter of the way from G0 and from S.
        const float k = static_cast<float>(shape_steps::Percent(rec.params[5]) / 100.0);
        const POINT P = Moved(G[0], G[3], k);
        const POINT Q = Moved(S, G[3], k);
        // Ten points make three cubic segments: inner edge G0–S, dome S–G3, base G3–G0.
        const POINT crescent[10] = {G[0], P, Q, S, b123, b23, G[3], q[2], q[3], G[0]};
        s.Shade(crescent, 10, 1);
    }
    // The outline is drawn after the shading, so it stays on top of the crescent.
    s.Line(-7, G);
    return 1;
}

int CNodeSub::BuildLowerHemisphereOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    POINT G[8];
    CMathSub::LowerHemispherePoints(quad, G, r->params[2]);
    // Only four points are kept: the midpoints of two quad sides, with G3 and G0 between them.
    out[0] = Mid(quad[0], quad[1]);
    out[1] = G[3];
    out[2] = Mid(quad[3], quad[2]);
    out[3] = G[0];
    return 1;
}

int CNodeSub::DrawLowerHemisphere(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    const POINT* q = s.Quad();
    POINT G[8];
    CMathSub::LowerHemispherePoints(q, G, s.Record().params[2]);
    // Both lists share the first curve, G0–G3 through q0,q1; the bowl returns through q2,q3 and
    // the rim through G4,G5.
    const POINT bowl[7] = {G[0], q[0], q[1], G[3], q[2], q[3], G[0]};
    const POINT rim[7] = {G[0], q[0], q[1], G[3], G[4], G[5], G[0]};
    if (s.CutOut(bowl, 7, 1))
        return 1;
    s.Shadow(bowl, 7, -7);
    if (s.Record().fill.fillKind > 0) {
        s.FillMaybeShaded(bowl, 7, 1);
        // The rim is filled after the bowl, so it covers the bowl's shaded fill with the plain
        // fill.
        s.Fill(rim, 7, 1);
    }
    s.Line(-7, bowl);
    s.Line(-7, rim);
    return 1;
}

// ---- Bridge -----------------------------------------------------------------------------

int CNodeSub::BuildBridgeOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    POINT G[16];
    CMathSub::BridgePoints(quad, G, r->params[4], r->params[2], r->params[5]);
    // Sixteen points, with midpoints of control pairs on the curved parts, so out needs room for
    // sixteen.
    const POINT list[16] = {G[0],  G[1],  Mid(G[1], G[2]),   G[2],  G[3], G[4],
                            Mid(G[5], G[10]), G[11], G[12], G[13], Mid(G[14], G[13]),
                            G[14], G[15], G[8], Mid(G[6], G[9]), G[7]};
    for (int i = 0; i < 16; ++i)
        out[i] = list[i];
    return 1;
}

int CNodeSub::DrawBridge(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    const ObjectRecord& rec = s.Record();
    POINT G[16];
    CMathSub::BridgePoints(s.Quad(), G, rec.params[4], rec.params[2], rec.params[5]);
    POINT upper[9], lower[9];
    // Each band gets eight points, G0–G7 and G8–G15, and its ninth slot repeats its first point.
    for (int i = 0; i < 8; ++i) {
        upper[i] = G[i];
        lower[i] = G[8 + i];
    }
    upper[8] = G[0];
    lower[8] = G[8];
    // Only two of the six piece slots are used; the rest carry a count of 0 and a null list.
    const int counts[6] = {8, 8, 0, 0, 0, 0};
    const POINT* const pieces[6] = {upper, lower, nullptr, nullptr, nullptr, nullptr};
    if (!s.CutOutPieces(counts, pieces, 0)) {
        // Both shadows come before either fill, and both fills before either line, so one band's
        // shadow never covers the other band's fill or outline.
        s.Shadow(upper, 8, 8);
        s.Shadow(lower, 8, 8);
        s.Fill(upper, 8, 0);
        s.Fill(lower, 8, 0);
        s.Line(8, upper);
        s.Line(8, lower);
    }
    // The bands bend inwards at G1, G2 (upper) and G13, G14 (lower).
    s.CornerRing(upper, 8, [](int i) { return i == 1 || i == 2 ? 0 : 1; });
    // Indices 5 and 6 of the lower band are G13 and G14.
    s.CornerRing(lower, 8, [](int i) { return i == 5 || i == 6 ? 0 : 1; });
    return 1;
}

// ---- Balloons ----------------------------------------------------------------------------

namespace {

// The point count of balloon type 28, 29 or 30.
int BalloonPointCount(int type)
{
    // Cloud gives 37, face gives 19, and any other type, the plain balloon included, gives 34.
    return type == kNodeTypeCloudBalloon ? 37 : (type == kNodeTypeFaceBalloon ? 19 : 34);
}

// The balloon's Bezier points into P (count + 1 points, zeroed), its tail
// at the zoom.
void MakeBalloon(const ObjectRecord& r, float zoom, const POINT quad[4], POINT* P)
{
    // The tail tip is stored in slide units and is scaled here; for example, 200 at zoom 1.5 gives
    // 300. The quad is used as passed.
    const int tipX = static_cast<int>(static_cast<float>(r.params[13]) * zoom);
    const int tipY = static_cast<int>(static_cast<float>(r.params[14]) * zoom);
    const int* p = r.params;
    if (r.nodeType == kNodeTypeCloudBalloon)
        CMathSub::CloudBalloonBezier(quad, P, r.flipH, r.flipV, p[0], p[4], p[5], p[12], tipX, tipY);
    else if (r.nodeType == kNodeTypeFaceBalloon)
        CMathSub::FaceBalloonBezier(quad, P, r.flipH, r.flipV, p[0], p[2], p[4], p[5], p[12], tipX,
                                    tipY);
    else
        CMathSub::BalloonBezier(p[0], quad, P, r.flipH, r.flipV, p[4], p[5], p[12], tipX, tipY);
}

}  // namespace

int CNodeSub::BuildBalloonOutline(const DocumentAtZoom& at, const POINT quad[4], POINT* out, int row)
{
    const ObjectRecord* r = RecordOf(at.doc, row);
    if (!r)
        return 0;
    const int n = BalloonPointCount(r->nodeType);
    // The buffer is zeroed and has one spare slot beyond n; only the first n points reach out.
    POINT* P = new (std::nothrow) POINT[n + 1]();
    if (!P)
        return 0;
    MakeBalloon(*r, at.zoom, quad, P);
    for (int i = 0; i < n; ++i)
        out[i] = P[i];
    delete[] P;
    return 1;
}

int CNodeSub::DrawBalloon(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    const int n = BalloonPointCount(s.Record().nodeType);
    POINT* P = new (std::nothrow) POINT[n + 1]();
    if (!P)
        return 0;
    MakeBalloon(s.Record(), rc.zoom, s.Quad(), P);
    if (!s.CutOut(P, n, 1)) {
        // Shadow and Line take the negated count because the list is a Bezier.
        s.Shadow(P, n, -n);
        s.Fill(P, n, 1);
        s.Line(-n, P);
    }
    delete[] P;
    return 1;
}

// ---- Scale and cross --------------------------------------------------------------------------

int CNodeSub::BuildScaleOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4])
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    // The points are written straight into out, and the painter's call writes them into a 25-point
    // array.
    CMathSub::ScalePoints(out, quad, r->params[3]);
    return 1;
}

int CNodeSub::DrawScale(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    const POINT* q = s.Quad();
    POINT P[25];
    CMathSub::ScalePoints(P, q, s.Record().params[3]);
    POINT silhouette[16];
    // The silhouette takes the first 14 points, then q3, and closes back at P0, giving 16 points.
    for (int i = 0; i < 14; ++i)
        silhouette[i] = P[i];
    silhouette[14] = q[3];
    silhouette[15] = P[0];
    if (s.CutOut(silhouette, 16, 0))
        return 1;
    s.Shadow(silhouette, 16, 16);
    s.Fill(silhouette, 16, 0);
    // Quarter marks: U = P2, P = P5, V = P8 on the top side; O = P14,
    // M = P17, N = P20 on the bottom side.
    const POINT &U = P[2], &Pm = P[5], &V = P[8], &O = P[14], &M = P[17], &N = P[20];
    // Alternate quarters are shaded: the second lies between marks U–N and P–M, the fourth between
    // V–O and the quad side q1–q2.
    const POINT second[5] = {U, Pm, M, N, U};
    const POINT fourth[5] = {V, q[1], q[2], O, V};
    // Shading comes after the fill, and the marks and outline come after the shading, so they stay
    // visible.
    s.Shade(second, 5, 0);
    s.Shade(fourth, 5, 0);
    s.Line(15, silhouette);
    s.Segment(U, N);
    s.Segment(Pm, M);
    s.Segment(V, O);
    return 1;
}

int CNodeSub::BuildCrossOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out)
{
    const ObjectRecord* r = RecordOf(doc, row);
    if (!r)
        return 0;
    // The four parameters control the arm widths and lengths; the painter instead reads the
    // outline stored in the runtime.
    CMathSub::CrossPoints(quad, out, r->params[4], r->params[5], r->params[7], r->params[12]);
    return 1;
}

int CNodeSub::DrawCross(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode)
{
    ShapeCanvas s(rc, dc, renderMode, engine, row);
    if (!s.Usable())
        return 0;
    POINT P[9];
    const POINT* stored = s.StoredOutline();
    // The eight stored points are copied and closed with P[8] = P[0]. CutOut takes all nine;
    // shadow, fill and line take eight.
    for (int i = 0; i < 8; ++i)
        P[i] = stored[i];
    P[8] = P[0];
    if (!s.CutOut(P, 9, 0)) {
        s.Shadow(P, 8, 8);
        s.Fill(P, 8, 0);
        // Each list crosses itself at the centre: two opposite half arms.
        const POINT halves1[5] = {P[0], P[4], P[5], P[1], P[0]};
        const POINT halves2[5] = {P[2], P[6], P[7], P[3], P[2]};
        s.Shade(halves1, 5, 0);
        s.Shade(halves2, 5, 0);
        s.Line(8, P);
        for (int k = 0; k < 4; ++k)
            s.Segment(P[k], P[k + 4]);
    }
    // Tips convex, inner corners concave.
    s.CornerRing(P, 8, [](int i) { return i % 2 == 0 ? 1 : 0; });
    return 1;
}
