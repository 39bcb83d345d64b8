/*
 * Builds connectors on the renderer fixture and reads their routed points: AddArc turns a fresh
 * node into a connector and lets the engine set its kind's defaults, Attach links an end to
 * another object, and Route and Handles read runtime lists up to their (-1, -1) marker.
 */
#include "tests/render/arc_fixture.h"
#include <cstring>

namespace arctest {

POINT P(int x, int y)
{
    POINT p;
    p.x = x;
    p.y = y;
    return p;
}

std::string Str(const POINT& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

void ArcTest::SetUp()
{
    RendererTest::SetUp();
    // Each test starts with no handle selected; tests of the handles set one themselves.
    Doc().header.selectedHandle = -1;
}

void ArcTest::TearDown()
{
    RendererTest::TearDown();
}

ObjectRecord& ArcTest::AddArc(int kind, POINT from, POINT to)
{
    ObjectRecord& r = AddNode(0, 0, 0, 0);
    r.kind = kObjectKindConnector;
    r.nodeType = 0;
    r.arcKind = kind;
    r.fromX = from.x;
    r.fromY = from.y;
    r.toX = to.x;
    r.toY = to.y;
    r.fill.fillColour = 0x0000FF;
    r.startEnd = ArcEndStyle{0, 5, 5, -1, 0, 1, 0};
    r.endEnd = ArcEndStyle{0, 5, 5, -1, 0, 1, 0};
    // Defaults come after the ends are set, because the engine derives them from the ends: a kind
    // 13 curve from (0, 0) to (200, 0) gets its control point at (100, 99).
    ArcEngine().SetKindDefaults(Doc(), Index(r));
    return r;
}

void ArcTest::Attach(int arc, int end, int target, int n)
{
    ObjectRecord& r = Doc().objects[arc];
    // Ends refer to the target by its object number, not by its index.
    const int number = Doc().objects[target].objectNumber;
    if (end == 0) {
        r.fromObject = number;
        r.fromPoint = n;
    } else {
        r.toObject = number;
        r.toPoint = n;
    }
}

namespace {

// The points of a list up to its (-1, -1) marker, at most `room`.
std::vector<POINT> UpToMarker(const POINT* p, int room)
{
    std::vector<POINT> out;
    for (int k = 0; k < room && !(p[k].x == -1 && p[k].y == -1); ++k)
        out.push_back(p[k]);
    return out;
}

}  // namespace

std::vector<POINT> ArcTest::Route(int index, int mode)
{
    return UpToMarker(Doc().objectRuntimes[index].outline[mode], kOutlinePoints);
}

std::vector<POINT> ArcTest::Handles(int index, int mode)
{
    // Each mode's handles fill kArcHandleListPoints slots of one flat array, so mode 1's list
    // starts that many points in.
    return UpToMarker(Doc().objectRuntimes[index].handlePoints + mode * kArcHandleListPoints,
                      kArcHandleListPoints);
}

}  // namespace arctest
