// Documents with hostile geometry, widths, angles and shape parameters:
// written by the program's own writer with the cells set, opened through
// the reader as a document is, and drawn. A hang or a crash is the fault;
// each drawing must still leave its objects on the slide.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/doc_stream.h"
#include "core/mathsub.h"
#include "core/document_context.h"
#include "render/figure.h"
#include "render/renderer.h"
#include "tests/common/test_support.h"
#include "tests/render/arc_fixture.h"
#include "tests/render/renderer_support.h"

using namespace rendtest;
using arctest::ArcTest;

namespace {

const int kBound = 60000;   // ms: a hang, not a slow drawing, fails here

class HostileDocumentTest : public ArcTest {
protected:
    void SetUp() override
    {
        ArcTest::SetUp();
        folder_ = testsupport::MakeTempFolder("hostiledoc");
    }
    void TearDown() override
    {
        Doc().header.tableCount = 0;
        testsupport::RemoveTree(folder_);
        ArcTest::TearDown();
    }

public:
    // A node of the type at (cx, cy), 30 by 20, filled and outlined.
    ObjectRecord& Node(int type, int cx, int cy)
    {
        ObjectRecord& r = AddNode(cx, cy, 15, 10, 0x00C000);
        r.nodeType = type;
        r.objectNumber = Doc().header.objectCount;
        return r;
    }

    ObjectRecord& Connector(int kind, POINT from, POINT to)
    {
        ObjectRecord& r = AddArc(kind, from, to);
        r.lineColour = 0x0000FF;
        return r;
    }

protected:
    // Saves the document as it stands and opens it again, as the editor does.
    void SaveAndOpen()
    {
        const std::string path = folder_ + "\\hostile.tly";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(1, WriteDocumentStream(AppDocumentModel(), f));
        ASSERT_EQ(0, std::fclose(f));
        f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, f);
        const int read = ReadDocumentStream(AppDocumentModel(), f);
        std::fclose(f);
        ASSERT_EQ(1, read);
        InvalidateTextLayout(-1);
    }

    // Draws the slide in both modes within the bound; the box of what it drew.
    RECT DrawnWithinBound(const char* what, int width = 200, int height = 150)
    {
        RECT box = {};
        Dib d(width, height);
        testsupport::EndsWithin(kBound, what, [&] {
            RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
            RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
            box = d.BoxNot(RGB(255, 255, 255));
        });
        return box;
    }

    std::string folder_;
};

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

namespace {

bool Held(int v) { return v >= -kMaxObjectReach && v <= kMaxObjectReach; }
bool HeldWidth(int w) { return w >= 0 && w <= kMaxStoredLineWidth; }

// The first hostile object (or the table) as it was read back.
const ObjectRecord& First() { return Doc().objects[0]; }
const TableRecord& Table() { return Doc().tables[0]; }

// Every outline and route point of every object in both modes, up to its
// end marker, within what the slide's reach comes to at the zoom.
void ExpectOutlinesNearTheSlide(const char* what)
{
    const long long reach = 4LL * kMaxObjectReach;
    for (int i = 0; i < Doc().header.objectCount; ++i)
        for (int mode = 0; mode < kRenderModes; ++mode)
            for (int k = 0; k < kOutlinePoints; ++k) {
                const POINT p = Doc().objectRuntimes[i].outline[mode][k];
                if (p.x == -1 && p.y == -1)
                    break;
                EXPECT_LE(std::llabs(p.x), reach) << what << ": object " << i << " mode " << mode << " point " << k;
                EXPECT_LE(std::llabs(p.y), reach) << what << ": object " << i << " mode " << mode << " point " << k;
            }
}

}  // namespace

// Every node type with every shape parameter at the far ends of an int: the
// parameters come back within what a shape can use, and every node draws.
TEST_F(HostileDocumentTest, ShapeParametersAtTheEndsOfAnIntDraw)
{
    Doc().header.slideWidth = 740;
    Doc().header.slideHeight = 120;
    for (int type = 1; type <= kNodeTypeCount; ++type)
        for (int sign = 0; sign < 2; ++sign) {
            ObjectRecord& r = Node(type == 1 ? 2 : type, 10 + 20 * (type - 1), 20 + 60 * sign);
            for (int32_t& p : r.params)
                p = sign ? INT_MIN : INT_MAX;
        }
    SaveAndOpen();
    ASSERT_EQ(2 * kNodeTypeCount, Doc().header.objectCount);
    for (int i = 0; i < Doc().header.objectCount; ++i)
        for (int32_t p : Doc().objects[i].params)
            ASSERT_LE(std::abs(p), kMaxObjectReach) << i;
    EXPECT_FALSE(Empty(DrawnWithinBound("shape parameters at the ends of an int", 740, 120)));
    ExpectOutlinesNearTheSlide("shape parameters at the ends of an int");
}


// One hostile object at a time beside an ordinary node, which must still
// draw: positions and sizes, wide pens, a table's wide lines, a cut-out
// ellipse bent to the far end of an int, a connector turned by no number.
// Each hostile cell comes back from the file held to what the painters can
// take, and no outline point lies beyond the slide's reach.
TEST_F(HostileDocumentTest, HostileCellsDrawBesideAnOrdinaryNode)
{
    struct Case {
        const char* what;
        void (*make)(HostileDocumentTest& t);
        bool (*held)();
    };
    const Case cases[] = {
        {"half height at -2^31", [](HostileDocumentTest& t) { t.Node(2, 100, 75).halfHeight = INT_MIN; },
         [] { return Held(First().halfHeight); }},
        {"centre and half width at the ends",
         [](HostileDocumentTest& t) {
             ObjectRecord& r = t.Node(35, 100, 75);
             r.centreX = INT_MAX;
             r.halfWidth = INT_MIN;
         },
         [] { return Held(First().centreX) && Held(First().halfWidth); }},
        {"connector 2^20 wide", [](HostileDocumentTest& t) { t.Connector(0, {20, 30}, {160, 110}).lineWidth = 1 << 20; },
         [] { return HeldWidth(First().lineWidth); }},
        {"curved connector 2^20 wide in a striped style",
         [](HostileDocumentTest& t) {
             ObjectRecord& r = t.Connector(9, {20, 30}, {160, 110});
             r.lineWidth = 1 << 20 | 3;
             r.lineStyle = 25;
         },
         [] { return HeldWidth(First().lineWidth); }},
        {"connector turned by NaN",
         [](HostileDocumentTest& t) {
             ObjectRecord& r = t.Connector(0, {20, 30}, {160, 110});
             r.rotation = NAN;
             r.textAngle = NAN;
         },
         [] { return std::isfinite(First().rotation) && std::isfinite(First().textAngle); }},
        {"connector end points at the ends",
         [](HostileDocumentTest& t) {
             ObjectRecord& r = t.Connector(2, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX});
             r.startEnd = ArcEndStyle{kEndArrow, INT_MAX, INT_MAX, 0x0000FF, 0, INT_MAX, 0};
         },
         [] {
             const ObjectRecord& r = First();
             return Held(r.fromX) && Held(r.fromY) && Held(r.toX) && Held(r.toY) &&
                    Held(r.startEnd.endLength) && Held(r.startEnd.endSize) &&
                    HeldWidth(r.startEnd.endLineWidth);
         }},
        {"cut-out ellipse bent to INT_MIN",
         [](HostileDocumentTest& t) {
             ObjectRecord& r = t.Node(3, 100, 75);
             r.params[0] = INT_MIN;
             r.cutOut = 1;
             r.cutOutOutline = 1;
         },
         [] { return Held(First().params[0]); }},
        {"node outline 2^20 wide", [](HostileDocumentTest& t) { t.Node(3, 100, 75).lineWidth = 1 << 20; },
         [] { return HeldWidth(First().lineWidth); }},
        {"table with a diagonal 3,801,089 wide",
         [](HostileDocumentTest& t) {
             (void)t;
             TableRecord& tb = Doc().tables[0];
             std::memset(&tb, 0, sizeof tb);
             tb.left = 20;
             tb.top = 20;
             tb.right = 180;
             tb.bottom = 130;
             tb.columnCount = tb.rowCount = 2;
             tb.columnShares[0] = tb.columnShares[1] = 500;
             tb.rowShares[0] = tb.rowShares[1] = 500;
             tb.outlineColour = 0;
             tb.outlineWidth = INT_MAX;
             for (auto& column : tb.cells)
                 for (TableCell& c : column) {
                     c.fillColour = -1;
                     c.diagonalColour = 0x0000FF;
                     c.diagonalWidth = 3801089;
                     c.rightColour = c.bottomColour = 0;
                     c.rightWidth = c.bottomWidth = INT_MAX;
                     std::strcpy(c.fontFace, "Meiryo UI");
                 }
             Doc().header.tableCount = 1;
         },
         [] {
             const TableRecord& tb = Table();
             return HeldWidth(tb.outlineWidth) && HeldWidth(tb.cells[0][0].diagonalWidth) &&
                    HeldWidth(tb.cells[1][1].rightWidth) && HeldWidth(tb.cells[1][0].bottomWidth);
         }},
        {"table from one end of an int to the other",
         [](HostileDocumentTest& t) {
             (void)t;
             TableRecord& tb = Doc().tables[0];
             std::memset(&tb, 0, sizeof tb);
             tb.left = tb.top = INT_MIN;
             tb.right = tb.bottom = INT_MAX;
             tb.columnCount = tb.rowCount = 2;
             tb.columnShares[0] = tb.columnShares[1] = 500;
             tb.rowShares[0] = tb.rowShares[1] = 500;
             tb.outlineWidth = 3;
             for (auto& column : tb.cells)
                 for (TableCell& c : column) {
                     c.fillColour = 0xFFFF00;
                     c.rightWidth = c.bottomWidth = 1;
                     std::strcpy(c.fontFace, "Meiryo UI");
                 }
             Doc().header.tableCount = 1;
         },
         [] {
             const TableRecord& tb = Table();
             return Held(tb.left) && Held(tb.top) && Held(tb.right) && Held(tb.bottom);
         }},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        Doc().header.tableCount = 0;
        std::memset(Doc().objects, 0, sizeof(ObjectRecord) * 4);
        c.make(*this);
        Node(2, 180, 130);   // the ordinary node, bottom right
        SaveAndOpen();
        EXPECT_TRUE(c.held()) << c.what;
        const RECT box = DrawnWithinBound(c.what);
        ExpectOutlinesNearTheSlide(c.what);
        EXPECT_FALSE(Empty(box)) << c.what;
        EXPECT_GE(box.right, 190) << c.what;   // the ordinary node's right edge is drawn
    }
}

// The figure painter bounds the pens it makes whatever width it is asked for:
// a segment 2^20 wide and wider at the largest zoom draws no wider than the
// widest pen (1000 pixels), and as wide as that when solid; doubled and
// striped it keeps its outer bands in the line colour.
TEST_F(HostileDocumentTest, FigurePensAreBoundedWhateverTheWidth)
{
    const int widths[] = {1 << 20, INT_MAX, 3801089};
    for (int w : widths) {
        for (int style : {0, 5, 30}) {
            Dib d(2400, 20);
            POINT p[2] = {{1200, -50}, {1200, 70}};
            testsupport::EndsWithin(kBound, "a wide figure", [&] {
                DrawFigureAtZoom(10.0f, d.dc(), kFigureSegment, p, -1, 0x0000FF, style, 2, 1, w);
            });
            const RECT box = d.BoxNot(RGB(255, 255, 255));
            EXPECT_GE(box.left, 699) << w << " " << style;
            EXPECT_LE(box.right, 1701) << w << " " << style;
            EXPECT_GT(box.right - box.left, style == 0 ? 997 : 500) << w << " " << style;
            EXPECT_EQ(RGB(255, 0, 0), d.At(box.left + 2, 10)) << w << " " << style;
            EXPECT_EQ(RGB(255, 0, 0), d.At(box.right - 2, 10)) << w << " " << style;
        }
    }
}

// The outline generators hold their percentages to what a shape can use: on
// the largest quadrilateral a document can bring, at the largest zoom and at
// zoom 1, every point stays within a few times the shape, whatever the
// parameters (at zoom 1, whatever the reader lets through).
TEST(HostileShapeParameters, OutlinePointsStayNearTheShape)
{
    struct Generator {
        const char* name;
        int count;
        void (*make)(const POINT* q, POINT* out, int v);
    };
    const Generator generators[] = {
        {"ellipse", 13, [](const POINT* q, POINT* o, int v) { CMathSub::EllipseBezier(q, o, v); }},
        {"memo", 6, [](const POINT* q, POINT* o, int v) { CMathSub::MemoPoints(q, o, v); }},
        {"paper", 16, [](const POINT* q, POINT* o, int v) { CMathSub::PaperBezier(q, o, v); }},
        {"button", 8, [](const POINT* q, POINT* o, int v) { CMathSub::ButtonPoints(q, o, v, v); }},
        {"cube", 7, [](const POINT* q, POINT* o, int v) { CMathSub::CubePoints(q, o, v, v); }},
        {"process", 8, [](const POINT* q, POINT* o, int v) { CMathSub::ProcessPoints(q, o, v); }},
        {"loop", 6, [](const POINT* q, POINT* o, int v) { CMathSub::LoopPoints(q, o, v, v); }},
        {"parallelogram", 4, [](const POINT* q, POINT* o, int v) { CMathSub::ParallelogramPoints(q, o, v); }},
        {"database", 10, [](const POINT* q, POINT* o, int v) { CMathSub::DatabasePoints(q, o, v, v); }},
        {"upper hemisphere", 7, [](const POINT* q, POINT* o, int v) { CMathSub::UpperHemispherePoints(q, o, v); }},
        {"lower hemisphere", 8, [](const POINT* q, POINT* o, int v) { CMathSub::LowerHemispherePoints(q, o, v); }},
        {"bridge", 16, [](const POINT* q, POINT* o, int v) { CMathSub::BridgePoints(q, o, v, v, v); }},
        {"balloon", 34,
         [](const POINT* q, POINT* o, int v) { CMathSub::BalloonBezier(v, q, o, 0, 0, v, v, v, v, v); }},
        {"cloud balloon", 37,
         [](const POINT* q, POINT* o, int v) { CMathSub::CloudBalloonBezier(q, o, 0, 0, v, v, v, v, v, v); }},
        {"face balloon", 19,
         [](const POINT* q, POINT* o, int v) { CMathSub::FaceBalloonBezier(q, o, 0, 0, v, v, v, v, v, v, v); }},
        {"scale", 25, [](const POINT* q, POINT* o, int v) { CMathSub::ScalePoints(o, q, v); }},
        {"cross", 8, [](const POINT* q, POINT* o, int v) { CMathSub::CrossPoints(q, o, v, v, v, v); }},
        {"rounded quadrilateral", 25,
         [](const POINT* q, POINT* o, int v) { CMathSub::RoundedQuadBezier(q, v, v, v, v, v, o); }},
    };
    // Half sizes at the largest zoom (any value) and at zoom 1 (the values
    // the reader lets through).
    const std::vector<int> any = {INT_MIN, -kMaxObjectReach, -1000, 1000, kMaxObjectReach, INT_MAX};
    const std::vector<int> read = {-kMaxObjectReach, -1000, 1000, kMaxObjectReach};
    for (const int R : {2 * kMaxObjectReach * 10, 2 * kMaxObjectReach}) {
        const POINT quad[4] = {{-R, -R}, {R, -R}, {R, R}, {-R, R}};
        const long long kNear = 16LL * R;
        for (const Generator& g : generators)
            for (int v : R == 2 * kMaxObjectReach ? read : any) {
                POINT out[40] = {};
                g.make(quad, out, v);
                for (int i = 0; i < g.count; ++i) {
                    EXPECT_LE(std::llabs(out[i].x), kNear) << g.name << " " << R << " " << v << " point " << i;
                    EXPECT_LE(std::llabs(out[i].y), kNear) << g.name << " " << R << " " << v << " point " << i;
                }
            }
    }
}

// Beads many times the slide's size at the largest zoom (a radius of 100,000
// pixels, a pen 1,000 wide, 301 of them): a surface shows the last one that
// covers it, and drawing it takes the time of one bead, not of 301 circles
// of that size.
TEST_F(HostileDocumentTest, BeadsFarLargerThanTheSurfaceDrawOnlyWhatItShows)
{
    Doc().header.zoom = 10.0f;
    for (int variant : {0, 1}) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = Connector(22, {2, 7}, {18, 8});
        r.params[10] = 10000;
        r.params[11] = 100;
        r.params[12] = variant;
        r.lineWidth = 100;
        Dib d(200, 150);
        testsupport::EndsWithin(kBound, "beads of 100,000 pixels", [&] { RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr)); });
        if (variant == 0)
            EXPECT_EQ(200 * 150, d.Count(RGB(255, 0, 0))) << "the last bead covers the surface";
        else
            EXPECT_GT(d.Count(RGB(255, 0, 0)), 200 * 150 / 4) << "half beads fill their side";
    }
}

// What a surface shows of beads larger than it, beads beyond its edge and
// beads on one spot is what a larger surface shows of them there.
TEST_F(HostileDocumentTest, BeadsShowOnASmallSurfaceAsOnALargeOne)
{
    struct Case {
        const char* what;
        POINT from, to;
        int radius, perSegment, variant, style;
    };
    const Case cases[] = {
        {"full beads past the right edge", {20, 75}, {900, 75}, 30, 5, 0, 0},
        {"full beads larger than the surface", {20, 75}, {180, 80}, 400, 3, 0, 0},
        {"half beads larger than the surface", {20, 75}, {180, 75}, 400, 3, 1, 0},
        {"turned half beads past the bottom", {40, 20}, {160, 700}, 120, 4, 3, 1},
        {"dashed beads on one spot", {100, 75}, {100, 75}, 60, 10, 0, 1},
        {"striped beads larger than the surface", {20, 75}, {180, 80}, 400, 3, 0, 25},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = Connector(22, c.from, c.to);
        r.params[10] = c.radius;
        r.params[11] = c.perSegment;
        r.params[12] = c.variant;
        r.lineWidth = 3;
        r.lineStyle = c.style;
        Dib small(200, 150), large(1200, 1200);
        RenderSlide(SlideContext(Doc(), 1, small.dc(), nullptr));
        RenderSlide(SlideContext(Doc(), 1, large.dc(), nullptr));
        EXPECT_EQ(large.Pixels(0, 0, 200, 150), small.Pixels(0, 0, 200, 150)) << c.what;
    }
}

namespace {

// A 16 x 12 picture whose every pixel has a colour of its own, so that a
// stretch reading from the wrong place shows.
IPicture* MakeCheckedPicture()
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -12;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    DWORD* pixel = static_cast<DWORD*>(bits);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            pixel[y * 16 + x] = RGB(x * 16, y * 20, (x * 7 + y * 13) % 256);
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    if (FAILED(OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(&picture)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return picture;
}

}  // namespace

// Picture nodes far larger than the surface (up to 65,534 pixels a side,
// the largest the reader lets through), stretched, turned, keyed or
// translucent, draw in the time of a small one, and what a surface shows
// of one is what a larger surface shows there.
TEST_F(HostileDocumentTest, PictureNodesFarLargerThanTheSurfaceShowAsOnALargerOne)
{
    CoInitialize(nullptr);
    IPicture* picture = MakeCheckedPicture();
    ASSERT_NE(nullptr, picture);
    struct Case {
        const char* what;
        int cx, cy, halfWidth, halfHeight;
        double rotation;
        int transparent, translucency;
    };
    const int R = kMaxObjectReach;
    const Case cases[] = {
        {"5,000 pixels a side past the left", -2000, 75, 2500, 2500, 0.0, -1, 0},
        {"keyed, 5,000 pixels a side", 2000, 2000, 2500, 2500, 0.0, (int)RGB(240, 220, 248), 0},
        {"65,534 pixels a side", 0, 0, R, R, 0.0, -1, 0},
        {"65,534 pixels a side, turned", 0, 0, R, R, 0.3, -1, 0},
        {"65,534 pixels a side, turned and keyed", 100, 75, R, R, -1.2, (int)RGB(240, 220, 248), 0},
        {"65,534 pixels a side, translucent", 100, 75, R, R, 0.0, -1, 30},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(c.cx, c.cy, c.halfWidth, c.halfHeight);
        r.nodeType = kNodeTypePicture;
        r.picture = picture;
        r.rotation = c.rotation;
        r.transparentColour = c.transparent;
        r.translucency = c.translucency;
        r.lineColour = -1;
        Dib small(200, 150), large(1200, 1200);
        testsupport::EndsWithin(kBound, c.what, [&] {
            RenderSlide(SlideContext(Doc(), 1, small.dc(), nullptr));
            RenderSlide(SlideContext(Doc(), 1, large.dc(), nullptr));
        });
        EXPECT_EQ(large.Pixels(0, 0, 200, 150), small.Pixels(0, 0, 200, 150)) << c.what;
        EXPECT_EQ(0, small.Count(RGB(255, 255, 255))) << c.what << ": the picture covers the surface";
        r.picture = nullptr;
    }
    picture->Release();
}

namespace {

// Pixels of the colour in column x, rows 0 to height - 1.
int InColumn(const Dib& d, int x, int height, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < height; ++y)
        n += d.At(x, y) == colour ? 1 : 0;
    return n;
}

}  // namespace

// Dashed lines reaching far beyond a small surface, whichever end lies far,
// show there as they do on a surface that holds them whole: in every dash
// pattern, one and three pixels wide, upright and level.
TEST_F(HostileDocumentTest, FarDashedLinesShowAsOnASurfaceHoldingThemWhole)
{
    const int kFar = 9000;
    struct Case {
        const char* what;
        POINT from, to;   // on the small surface
        bool upright;
    };
    const Case cases[] = {
        {"upright, from far above", {30, -kFar}, {30, 40}, true},
        {"upright, to far below", {20, 5}, {20, kFar}, true},
        {"upright, across, upwards", {41, kFar}, {41, -kFar}, true},
        {"level, from far left", {-kFar, 20}, {50, 20}, false},
        {"level, across, leftwards", {kFar, 25}, {-kFar, 25}, false},
    };
    const int W = 64, H = 48;
    for (const Case& c : cases)
        for (int style = kLineDash; style <= kLineDashDotDot; ++style)
            for (int width : {1, 3}) {
                // The whole line on the large surface, moved by (dx, dy).
                const int dx = c.upright ? 0 : kFar + 16, dy = c.upright ? kFar + 16 : 0;
                Dib small(W, H), large(c.upright ? W : 2 * dx + W, c.upright ? 2 * dy + H : H);
                POINT shownLine[2] = {c.from, c.to};
                POINT whole[2] = {{c.from.x + dx, c.from.y + dy}, {c.to.x + dx, c.to.y + dy}};
                DrawFigureAtZoom(1.0f, small.dc(), kFigureSegment, shownLine, -1, 0x0000FF, style, 0, 1, width);
                DrawFigureAtZoom(1.0f, large.dc(), kFigureSegment, whole, -1, 0x0000FF, style, 0, 1, width);
                const std::vector<COLORREF> shown = small.Pixels(0, 0, W, H);
                EXPECT_EQ(large.Pixels(dx, dy, W, H), shown) << c.what << ", style " << style << ", " << width;
                // (Dots three wide draw nothing under some systems, whole or not.)
                if (width == 1) {
                    EXPECT_NE(std::vector<COLORREF>(shown.size(), RGB(255, 255, 255)), shown)
                        << c.what << ", style " << style;
                }
            }
}

// Dashed hairlines across the whole reach a document can give (a table and
// a node 65,534 pixels a side) draw within the bound, their dashes showing
// where they cross the surface.
TEST_F(HostileDocumentTest, DashedHairlinesAcrossTheWholeReachDraw)
{
    const int R = kMaxObjectReach;
    struct Case {
        const char* what;
        void (*make)(HostileDocumentTest& t);
        int column;        // a column of the surface the dashed line runs down
        COLORREF colour;   // its colour
    };
    const Case cases[] = {
        {"table of dashed hairlines",
         [](HostileDocumentTest&) {
             TableRecord& tb = Doc().tables[0];
             std::memset(&tb, 0, sizeof tb);
             tb.left = tb.top = -R;
             tb.right = tb.bottom = R;
             tb.columnCount = tb.rowCount = 2;
             tb.columnShares[0] = tb.columnShares[1] = 500;
             tb.rowShares[0] = tb.rowShares[1] = 500;
             tb.outlineColour = 0;
             tb.outlineStyle = kLineDot;
             tb.outlineWidth = 1;
             for (auto& column : tb.cells)
                 for (TableCell& c : column) {
                     c.fillColour = -1;
                     c.diagonalColour = 0x00FF00;
                     c.diagonalStyle = kLineDashDot;
                     c.diagonalWidth = 0;
                     c.rightColour = c.bottomColour = 0xFF0000;
                     c.rightStyle = c.bottomStyle = kLineDash;
                     c.rightWidth = c.bottomWidth = 1;
                     std::strcpy(c.fontFace, "Meiryo UI");
                 }
             Doc().header.tableCount = 1;
         },
         0, RGB(0, 0, 255)},
        {"node of dashed hairlines",
         [](HostileDocumentTest& t) {
             ObjectRecord& r = t.Node(2, R, 75);
             r.halfWidth = R - 100;
             r.halfHeight = R;
             r.lineStyle = kLineDash;
             r.lineWidth = 1;
         },
         100, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        Doc().header.tableCount = 0;
        c.make(*this);
        SaveAndOpen();
        Dib d(200, 150);
        testsupport::EndsWithin(kBound, c.what, [&] {
            RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
            RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        });
        const int dashes = InColumn(d, c.column, 150, c.colour);
        EXPECT_GT(dashes, 20) << c.what;
        EXPECT_LT(dashes, 140) << c.what << ": dashed, not solid";
    }
}

