// Connector kinds, defaults and routing: the route of every kind between
// known points, the clipping of ends attached at a centre, attached ends
// following what they are attached to, and cycles of connectors.
#include <cstdio>
#include <string>
#include "core/doc_stream.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "tests/render/arc_fixture.h"

using namespace arctest;
using rendtest::Dib;

namespace {

struct PointAt {
    int index;
    POINT p;
};

struct KindCase {
    int kind;
    int pointCount;
    int routePoints;
    std::vector<PointAt> route;
    std::vector<PointAt> handles;
};

}  // namespace

TEST_F(ArcTest, EveryKindRoutesBetweenTwoPoints)
{
    // S = (20, 30), E = (160, 110), zoom 1, the kinds' defaults (p0 = 50,
    // p1 = 21).
    const KindCase cases[] = {
        {0, 2, 0, {}, {}},
        {1, 3, 3, {{1, P(90, 70)}}, {}},
        {2, 4, 4, {{1, P(70, 30)}, {2, P(70, 110)}}, {{0, P(70, 70)}}},
        {3, 3, 3, {{1, P(20, 110)}}, {}},
        {4, 4, 4, {{1, P(20, 80)}, {2, P(160, 80)}}, {{0, P(90, 80)}}},
        {5, 5, 5, {{1, P(20, 80)}, {2, P(41, 80)}, {3, P(41, 110)}}, {{0, P(30, 80)}, {1, P(41, 95)}}},
        {6, 4, 4, {{1, P(20, 80)}, {2, P(160, 80)}}, {{0, P(90, 80)}}},
        {7, 3, 3, {{1, P(160, 30)}}, {}},
        {8, 4, 4, {{1, P(70, 30)}, {2, P(70, 110)}}, {{0, P(70, 70)}}},
        {9, 5, 5, {{1, P(41, 30)}, {2, P(41, 80)}, {3, P(160, 80)}}, {{0, P(41, 55)}, {1, P(100, 80)}}},
        {10, 2, 4, {}, {{0, P(90, 70)}}},
        {11, 2, 4, {}, {{0, P(90, 70)}}},
        {12, 2, 4, {}, {{0, P(90, 70)}}},
        {13, 2, 4, {}, {}},
        {14, 2, 7, {}, {}},
        {15, 2, 10, {}, {}},
        {16, 2, 3, {{1, P(90, 70)}}, {}},
        {17, 2, 3, {{1, P(90, 70)}}, {}},
        {18, 2, 3, {}, {}},
        {19, 2, 3, {}, {}},
        {20, 2, 10, {}, {}},
        {21, 2, 10, {}, {}},
        {22, 2, 10, {}, {}},
        {23, 2, 10, {}, {}},
    };
    for (const KindCase& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddArc(c.kind, P(20, 30), P(160, 110));
        EXPECT_EQ(c.pointCount, r.pointCount) << c.kind;
        ArcEngine().Route(Doc(), 0, 1);
        const std::vector<POINT> route = Route(0);
        ASSERT_EQ(static_cast<size_t>(c.routePoints), route.size()) << c.kind;
        if (c.routePoints > 0) {
            EXPECT_EQ(Str(P(20, 30)), Str(route.front())) << c.kind;
            EXPECT_EQ(Str(P(160, 110)), Str(route.back())) << c.kind;
        }
        for (const PointAt& p : c.route)
            EXPECT_EQ(Str(p.p), Str(route[p.index])) << c.kind << " route " << p.index;
        const std::vector<POINT> handles = Handles(0);
        for (const PointAt& p : c.handles) {
            ASSERT_LT(static_cast<size_t>(p.index), handles.size()) << c.kind;
            EXPECT_EQ(Str(p.p), Str(handles[p.index])) << c.kind << " handle " << p.index;
        }
        if (c.kind >= 13 && c.kind != 16 && c.kind != 17 && c.kind != 18 && c.kind != 19) {
            // Curves: the control polygon passes 0.8 of the way toward C1.
            const POINT C1 = P(r.params[0], r.params[1]);
            EXPECT_EQ(Str(P(20 + static_cast<int>(0.8f * (C1.x - 20)),
                            30 + static_cast<int>(0.8f * (C1.y - 30)))),
                      Str(route[1])) << c.kind;
            EXPECT_EQ(Str(C1), Str(Handles(0).at(0))) << c.kind;
        }
    }
}

TEST_F(ArcTest, KindDefaultsFromTheEnds)
{
    ObjectRecord& line = AddArc(1, P(100, 100), P(300, 100));
    EXPECT_EQ(3, line.pointCount);
    ArcEngine().Route(Doc(), 0, 0);
    EXPECT_EQ(Str(P(200, 100)), Str(Route(0, 0).at(1)));

    ObjectRecord& curve = AddArc(13, P(0, 0), P(200, 0));
    EXPECT_EQ(100, curve.params[0]);
    EXPECT_EQ(99, curve.params[1]);

    ObjectRecord& wave = AddArc(1, P(0, 0), P(100, 0));
    wave.endEnd.endKind = kEndArrow;
    wave.endEnd.endLength = 12;
    wave.arcKind = 16;
    ArcEngine().SetKindDefaults(Doc(), Index(wave));
    EXPECT_EQ(30, wave.params[0]);
    EXPECT_EQ(30, wave.params[1]);
    EXPECT_EQ(3, wave.params[2]);
    EXPECT_EQ(kEndArrow, wave.endEnd.endKind);
    EXPECT_EQ(12, wave.endEnd.endLength);

    ObjectRecord& lightning = AddArc(10, P(0, 0), P(100, 0));
    EXPECT_NEAR(160.0 * 3.14159265358979 / 180.0, lightning.rotation, 1e-9);
    ObjectRecord& wide = AddArc(23, P(0, 0), P(300, 0));
    EXPECT_EQ(99, wide.params[2]);   // J1 a third of the way
    EXPECT_EQ(201, wide.params[6]);  // J2 a third from the end
    EXPECT_EQ(80, wide.params[12]);
    EXPECT_EQ(270, wide.params[16]);
}

TEST_F(ArcTest, KindZeroHasNoRouteAndOffersItsEnds)
{
    AddArc(0, P(10, 20), P(90, 40));
    ArcEngine().Route(Doc(), 0, 1);
    EXPECT_TRUE(Route(0).empty());
    EXPECT_EQ(Str(P(0, 0)), Str(Runtime(0).arcStrokeEnds[1][0]));
    POINT p;
    GetConnectionPoint(Doc(), 0, 1, p, 0, 1);
    EXPECT_EQ(Str(P(10, 20)), Str(p));
    GetConnectionPoint(Doc(), 0, 1, p, 1, 1);
    EXPECT_EQ(Str(P(90, 40)), Str(p));
}

TEST_F(ArcTest, GapCutsTheLineAndMarksItsEdges)
{
    AddArc(11, P(20, 75), P(180, 75));
    ArcEngine().Route(Doc(), 0, 1);
    const std::vector<POINT> route = Route(0);
    EXPECT_EQ(Str(P(95, 75)), Str(route[1]));
    EXPECT_EQ(Str(P(104, 75)), Str(route[2]));
    const POINT* fig = Runtime(0).arcBreakPoints[1];
    EXPECT_EQ(Str(P(95, 5)), Str(fig[0]));
    EXPECT_EQ(Str(P(95, 144)), Str(fig[1]));
    EXPECT_EQ(Str(P(104, 144)), Str(fig[2]));
    EXPECT_EQ(Str(P(104, 5)), Str(fig[3]));
}

TEST_F(ArcTest, ParallelLineKeepsItsMiddleOnTheSlide)
{
    ObjectRecord& r = AddArc(2, P(20, 30), P(60, 110));
    r.params[0] = -40;
    ArcEngine().Route(Doc(), 0, 1);
    EXPECT_EQ(0, Route(0)[1].x);
    r.params[0] = 250;
    ArcEngine().Route(Doc(), 0, 1);
    EXPECT_EQ(200, Route(0)[1].x);
}

TEST_F(ArcTest, EndsAtCentresAreClippedAtTheOutlines)
{
    // Straight: on the borders, on the segment between the centres.
    AddNode(40, 75, 20, 15);
    AddNode(160, 75, 20, 15);
    AddArc(1, P(0, 0), P(0, 0));
    Attach(2, 0, 0, kConnectCentre);
    Attach(2, 1, 1, kConnectCentre);
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    std::vector<POINT> route = Route(2);
    EXPECT_NEAR(60, route.front().x, 1);
    EXPECT_EQ(75, route.front().y);
    EXPECT_NEAR(140, route.back().x, 1);
    EXPECT_EQ(75, route.back().y);

    // Parallel with p0 = -40: both leave their objects on the left, the
    // middle 40 pixels left of the start.
    Doc().header.objectCount = 0;
    AddNode(100, 40, 20, 15);
    AddNode(100, 110, 20, 15);
    ObjectRecord& par = AddArc(2, P(0, 0), P(0, 0));
    par.params[0] = -40;
    Attach(2, 0, 0, kConnectCentre);
    Attach(2, 1, 1, kConnectCentre);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    route = Route(2);
    EXPECT_NEAR(80, route[0].x, 1);
    EXPECT_EQ(40, route[0].y);
    EXPECT_EQ(route[0].x - 40, route[1].x);
    EXPECT_NEAR(80, route[3].x, 1);
    EXPECT_EQ(110, route[3].y);

    // A curve whose control point lies inside the start object still starts
    // on its outline (the probe taken as a line).
    Doc().header.objectCount = 0;
    AddNode(60, 75, 30, 30);
    ObjectRecord& curve = AddArc(13, P(0, 0), P(180, 75));
    curve.params[0] = 70;
    curve.params[1] = 80;
    Attach(1, 0, 0, kConnectCentre);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    route = Route(1);
    EXPECT_NEAR(90, route[0].x, 1);
    EXPECT_NEAR(90, route[0].y, 1);
}

// An end attached at a centre is clipped along the probe toward the curve's
// nearest point the Part of each kind names: the control point of one
// segment, the junction of two, the second control point of three. Here that
// point lies left of the node and the last control point above it.
TEST_F(ArcTest, CurveEndsAtACentreProbeTowardTheirKindsPoint)
{
    for (int kind : {13, 14, 15, 20, 21, 22, 23}) {
        SCOPED_TRACE(kind);
        Doc().header.objectCount = 0;
        AddNode(150, 75, 30, 30);
        ObjectRecord& curve = AddArc(kind, P(0, 75), P(190, 75));
        const int probe = kind == 13 ? 0 : (kind == 14 ? 2 : 4);
        const int last = kind == 13 ? 0 : (kind == 14 ? 4 : 8);
        for (int k = 0; k <= last; k += 2) {
            curve.params[k] = 20 + 10 * k;   // away from the node
            curve.params[k + 1] = 75;
        }
        curve.params[probe] = 60;
        curve.params[probe + 1] = 75;
        if (last != probe) {
            curve.params[last] = 150;
            curve.params[last + 1] = 0;
        }
        Attach(1, 1, 0, kConnectCentre);
        Dib d(200, 150);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        const std::vector<POINT> route = Route(1);
        ASSERT_FALSE(route.empty());
        EXPECT_NEAR(120, route.back().x, 1);
        EXPECT_NEAR(75, route.back().y, 1);
    }
}

TEST_F(ArcTest, AttachedEndsFollowAMovedNode)
{
    ObjectRecord& node = AddNode(60, 75, 20, 20);
    node.pointCount = 12;
    AddArc(1, P(0, 0), P(180, 75));
    AddArc(1, P(0, 0), P(180, 20));
    Attach(1, 0, 0, 0);
    Attach(2, 0, 0, kConnectCentre);
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    const POINT before = Route(1).front();
    EXPECT_EQ(Str(Runtime(0).outline[1][0]), Str(before));
    const POINT centreEnd = Route(2).front();

    node.centreX += 30;
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(Str(P(before.x + 30, before.y)), Str(Route(1).front()));
    EXPECT_EQ(Str(Runtime(0).outline[1][0]), Str(Route(1).front()));
    EXPECT_NE(centreEnd.x, Route(2).front().x);

    // The stored ends move onto the points they are attached to.
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    ArcEngine().UpdateAttachedEnds(Doc(), 0);
    POINT p;
    GetConnectionPoint(Doc(), 0, 0, p, 0, 1);
    EXPECT_EQ(p.x, Doc().objects[1].fromX);
    EXPECT_EQ(p.y, Doc().objects[1].fromY);
    EXPECT_EQ(90, Doc().objects[2].fromX);
    EXPECT_EQ(75, Doc().objects[2].fromY);
}

TEST_F(ArcTest, AConnectorOnALineFollowsItsMidpoint)
{
    ObjectRecord& line = AddArc(1, P(20, 20), P(120, 20));
    AddArc(1, P(0, 0), P(150, 140));
    Attach(1, 0, 0, 1);
    ArcEngine().RerouteAll(Doc());
    EXPECT_EQ(70, Doc().objects[1].fromX);
    line.toX = 180;
    line.toY = 100;
    ArcEngine().RerouteAll(Doc());
    EXPECT_EQ(Str(P(100, 60)), Str(P(Doc().objects[1].fromX, Doc().objects[1].fromY)));
    EXPECT_EQ(Str(Route(0, 0)[1]), Str(Route(1, 0)[0]));
}

TEST_F(ArcTest, RoutingLaysOutANodeNotLaidOutYet)
{
    ObjectRecord& node = AddNode(50, 75, 20, 20);
    node.pointCount = 12;
    AddArc(1, P(0, 0), P(180, 75));
    Attach(1, 0, 0, 3);
    ASSERT_EQ(0, Runtime(0).outline[1][3].x);
    ArcEngine().Route(Doc(), 1, 1);
    EXPECT_NE(0, Runtime(0).outline[1][3].x);
    EXPECT_EQ(Str(Runtime(0).outline[1][3]), Str(Route(1).front()));
}

TEST_F(ArcTest, FindAttachedArcsStaysInsideItsRoom)
{
    ObjectRecord& node = AddNode(100, 75, 20, 20);
    node.pointCount = 12;
    for (int i = 0; i < 150; ++i) {
        AddArc(1, P(0, 0), P(10 + i, 140));
        Attach(1 + i, 0, 0, 2);
    }
    int indexes[kAttachedArcsRoom + 1];
    int ends[kAttachedArcsRoom + 1];
    indexes[kAttachedArcsRoom] = ends[kAttachedArcsRoom] = -77;
    EXPECT_EQ(kAttachedArcsRoom, ArcEngine().FindAttachedArcs(Doc(), 1, 2, indexes, ends));
    EXPECT_EQ(-77, indexes[kAttachedArcsRoom]);
    EXPECT_EQ(-77, ends[kAttachedArcsRoom]);
    EXPECT_EQ(3, ArcEngine().FindAttachedArcs(Doc(), 1, 2, indexes, ends, 3));
    // Every one of them follows the node, not only the first hundred.
    ArcEngine().RerouteAll(Doc());
    ArcEngine().UpdateAttachedEnds(Doc(), 0);
    POINT p;
    GetConnectionPoint(Doc(), 0, 0, p, 2, 1);
    EXPECT_EQ(p.x, Doc().objects[150].fromX);
    EXPECT_EQ(p.y, Doc().objects[150].fromY);
    EXPECT_EQ(1, ArcEngine().IsPointConnected(Doc(), 0, 150));
    EXPECT_EQ(0, ArcEngine().IsUnconnected(Doc(), 150));
    EXPECT_EQ(1, ArcEngine().IsEndAnchored(Doc(), 150, 1, 0));
}

TEST_F(ArcTest, AttachmentQueries)
{
    AddArc(1, P(10, 10), P(100, 10));      // 0: a line
    AddArc(1, P(50, 50), P(150, 50));      // 1: its start on the line's end
    AddArc(1, P(10, 100), P(100, 100));    // 2: alone
    Attach(1, 0, 0, 2);
    EXPECT_EQ(0, ArcEngine().IsEndAnchored(Doc(), 1, 1, 0));    // the line's last point
    Doc().objects[1].fromPoint = 1;
    EXPECT_EQ(1, ArcEngine().IsEndAnchored(Doc(), 1, 1, 0));    // an inner point
    EXPECT_EQ(0, ArcEngine().IsEndAnchored(Doc(), 1, 99, 0));   // no such object
    EXPECT_EQ(1, ArcEngine().IsPointConnected(Doc(), 1, 0));
    EXPECT_EQ(0, ArcEngine().IsPointConnected(Doc(), 0, 0));
    EXPECT_EQ(0, ArcEngine().IsUnconnected(Doc(), 0));
    EXPECT_EQ(1, ArcEngine().IsUnconnected(Doc(), 2));
    Doc().objects[2].pointCount = 0;
    EXPECT_EQ(1, ArcEngine().IsUnconnected(Doc(), 2));
}

namespace {

// Three lines, each starting on the next one's midpoint: a cycle.
void MakeCycle(arctest::ArcTest* t, int first)
{
    (void)t;
    for (int k = 0; k < 3; ++k) {
        ObjectRecord& r = Doc().objects[first + k];
        r.fromObject = Doc().objects[first + (k + 1) % 3].objectNumber;
        r.fromPoint = 1;
    }
}

}  // namespace

TEST_F(ArcTest, ACycleOfConnectorsRoutesOnce)
{
    AddArc(1, P(10, 10), P(100, 20));
    AddArc(1, P(30, 60), P(150, 80));
    AddArc(1, P(60, 120), P(190, 40));
    MakeCycle(this, 0);
    // Each connector of the cycle reads the next one's midpoint: routing one
    // routes the other two first, and every one of the three once.
    unsigned long before = ArcEngine().RoutesBuilt();
    ArcEngine().Route(Doc(), 0, 1);
    EXPECT_EQ(3u, ArcEngine().RoutesBuilt() - before);
    EXPECT_EQ(3u, Route(0).size());
    before = ArcEngine().RoutesBuilt();
    ArcEngine().RerouteAll(Doc());
    EXPECT_EQ(3u, ArcEngine().RoutesBuilt() - before);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(3u, Route(i, 0).size()) << i;
}

// Over a document: a chain, a cycle, connectors on a node and a free one,
// every connector routed exactly once per pass.
TEST_F(ArcTest, EveryConnectorOfADocumentRoutesOncePerPass)
{
    AddArc(1, P(10, 10), P(100, 20));      // 0-2: a cycle
    AddArc(1, P(30, 60), P(150, 80));
    AddArc(1, P(60, 120), P(190, 40));
    MakeCycle(this, 0);
    AddNode(100, 75, 30, 20);              // 3
    AddArc(1, P(5, 5), P(50, 50));         // 4: on the node's centre and the cycle
    Doc().objects[4].toObject = Doc().objects[3].objectNumber;
    Doc().objects[4].toPoint = kConnectCentre;
    Doc().objects[4].fromObject = Doc().objects[1].objectNumber;
    Doc().objects[4].fromPoint = 1;
    AddArc(3, P(20, 140), P(180, 10));     // 5: chained on 4, itself chained on by 6
    Attach(5, 0, 4, 1);
    AddArc(7, P(40, 40), P(90, 130));      // 6
    Attach(6, 1, 5, 1);
    AddArc(1, P(1, 1), P(2, 2));           // 7: free
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const unsigned long before = ArcEngine().RoutesBuilt();
        ArcEngine().RouteDocument(Doc(), mode);
        EXPECT_EQ(7u, ArcEngine().RoutesBuilt() - before);
    }
    unsigned long before = ArcEngine().RoutesBuilt();
    ArcEngine().RerouteAll(Doc());
    EXPECT_EQ(7u, ArcEngine().RoutesBuilt() - before);
    // What it reads laid out already, one connector routes alone.
    before = ArcEngine().RoutesBuilt();
    ArcEngine().Route(Doc(), 6, 1);
    EXPECT_EQ(1u, ArcEngine().RoutesBuilt() - before);
}

TEST_F(ArcTest, ACycleLoadedFromAStreamRenders)
{
    AddNode(100, 75, 30, 20);
    AddArc(1, P(10, 10), P(100, 20));
    AddArc(14, P(30, 60), P(150, 80));
    AddArc(5, P(60, 120), P(190, 40));
    MakeCycle(this, 1);
    Doc().objects[3].toObject = 1;
    Doc().objects[3].toPoint = kConnectCentre;
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "tessaly_arc_cycle.bin";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(1, WriteDocumentStream(f));
    std::fclose(f);
    ASSERT_EQ(1, Doc().AllocatePools());
    f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(1, ReadDocumentStream(f));
    std::fclose(f);
    DeleteFileA(path.c_str());
    ASSERT_EQ(4, Doc().header.objectCount);
    ASSERT_EQ(kObjectKindConnector, Doc().objects[2].kind);
    Dib d(200, 150);
    for (int mode : {0, 1}) {
        RenderSlide(SlideContext(Doc(), mode, d.dc(), nullptr));
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(Route(i, mode).empty()) << mode << i;
    }
    // Something of the connectors is drawn.
    EXPECT_GT(d.Count(RGB(0, 0, 0)), 100);
}

TEST_F(ArcTest, ALongChainOfConnectorsRoutesWithoutExhaustingTheStack)
{
    // Each line starts on the next one's midpoint; none laid out yet.
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        AddArc(1, P(i % 200, 10), P(i % 200, 140));
    for (int i = 0; i + 1 < n; ++i)
        Attach(i, 0, i + 1, 1);
    ArcEngine().Route(Doc(), 0, 1);
    EXPECT_EQ(3u, Route(0).size());
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    ArcEngine().RerouteAll(Doc());
    for (int i : {0, n / 2, n - 1}) {
        EXPECT_EQ(3u, Route(i, 1).size()) << i;
        EXPECT_EQ(3u, Route(i, 0).size()) << i;
    }
    // Routed after the line it starts on, each start lies on that midpoint.
    EXPECT_EQ(Str(Route(n - 1, 0)[1]), Str(Route(n - 2, 0)[0]));
}
