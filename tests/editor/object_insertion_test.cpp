// Object insertion without a window: what each insertion kind makes from a
// click or a drag, the comment, bracket and family-line creators, pictures
// and animated GIFs from files, media bytes, figures and the object tests.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/object_insertion.h"
#include "editor/media_nodes.h"
#include "render/object_geometry.h"
#include "core/mathsub.h"
#include "core/undo.h"
#include "props/selection_apply.h"
#include "core/work_folder.h"
#include "core/picture_helpers.h"
#include "tests/common/memory_limit.h"
#include "tests/common/picture_maker.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"
#include "tests/core/doc_test_support.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"

namespace {

// Tests object insertion with no window: CreateObjectAt with theApp.InsertMode chosen per case,
// then the picture, GIF, video and figure inserters. Each checks the records made, their links and
// media fields, the main selection, the undo snapshots and any message. Bmp and Gif build small
// files in the temp folder to feed the file inserters, and RouteEntersNode checks a connector's
// traced route against node outlines. The fixture allocates the pools, zeroes the header, sets a
// 1000 x 1000 slide at zoom 1 with no main selection, and drops undo snapshots. TearDown releases
// pictures and texts and resets the insert mode and file chooser, since theApp and the document
// are shared by all tests.
std::string TempFile(const std::string& name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    return std::string(folder) + name;
}

// A 24-bit BMP of w x h in one colour.
std::vector<unsigned char> Bmp(int w, int h)
{
    // Each BMP row is padded to a multiple of 4 bytes: w = 20 gives 60, and w = 1 gives 3, rounded
    // up to 4. Pixels start after the 54-byte header, and every byte begins as 0x80 before the
    // header is written over it.
    const int row = (w * 3 + 3) & ~3;
    std::vector<unsigned char> b(54 + row * h, 0x80);
    // Writes a little-endian 32-bit value, as the BMP header fields require.
    auto put32 = [&](int at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<unsigned char>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    // The width is followed by a positive height, which means bottom-up rows. The 2835 pixels per
    // metre written below is about 72 dpi.
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[27] = 0;
    b[28] = 24;
    b[29] = 0;
    put32(30, 0);
    put32(34, row * h);
    put32(38, 2835);
    put32(42, 2835);
    put32(46, 0);
    put32(50, 0);
    return b;
}

// A 1 x 1 GIF of `frames` frames, each shown 100 ms.
std::vector<unsigned char> Gif(int frames)
{
    std::vector<unsigned char> g = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    // Each frame block is appended in turn between the header and the 0x3B trailer, so the file
    // holds exactly `frames` frames.
    for (int f = 0; f < frames; ++f) {
        const unsigned char frame[] = {0x21, 0xF9, 0x04, 0x00, 10, 0, 0, 0,   0x2C, 0, 0,
                                       0,    0,    1,    0,    1,  0, 0, 0x02, 0x02, 0x44, 0x01, 0x00};
        g.insert(g.end(), frame, frame + sizeof(frame));
    }
    g.push_back(0x3B);
    return g;
}

class InsertionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pools must exist before the header is zeroed and filled in. Zoom 1 makes view pixels
        // equal to document units, which RouteEntersNode relies on.
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 1000;
        Doc().header.zoom = 1.0f;
        Doc().header.currentSlide = 1;
        Doc().header.mainSelection = -1;
        theApp.InsertMode = 0;
        DiscardUndoSnapshots();
    }
    void TearDown() override
    {
        theApp.InsertMode = 0;
        SetInsertFileChooser(nullptr);
        DiscardUndoSnapshots();
        Doc().ReleasePictures();
        Doc().FreeTexts();
    }
    // The depth of the undo stack, used to count snapshots taken by one insertion.
    int Snapshots() { return GetUndoStacks().undoCount; }
    int Count() { return Doc().header.objectCount; }
    ObjectRecord& Rec(int i) { return Doc().objects[i]; }
    // x2 and y2 default to -1, which the cases below treat as a click rather than a drag. The view
    // is null.
    int Create(int mode, int x1, int y1, int x2 = -1, int y2 = -1)
    {
        theApp.InsertMode = mode;
        return CreateObjectAt(nullptr, x1, y1, x2, y2);
    }
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages{IDYES};
};

TEST_F(InsertionTest, ShapesFromAClickAndADrag)
{
    struct Case {
        int mode, x1, y1, x2, y2;
        int kind, type, cx, cy, hw, hh;
        const char* text;
    } cases[] = {
        {31, 300, 200, -1, -1, kObjectKindNode, 2, 300, 200, 50, 40, nullptr},     // 100 x 80 on the click
        {31, 100, 120, 300, 200, kObjectKindNode, 2, 200, 160, 100, 40, nullptr},   // exactly the band
        {2, 300, 200, -1, -1, kObjectKindNode, 2, 300, 200, 50, 40, "新しい\nテキスト"},
        {4, 300, 200, -1, -1, kObjectKindNode, 2, 250, 160, 50, 40, "新しい\nテキスト"},   // lower right
        {204, 300, 200, -1, -1, kObjectKindNode, 32, 300, 200, 50, 5, "100Km"},
        {206, 300, 200, -1, -1, kObjectKindNode, 33, 300, 200, 25, 40, "N"},
        {36, 300, 200, -1, -1, kObjectKindNode, 5, 300, 200, 50, 40, nullptr},
        {140, 300, 200, -1, -1, kObjectKindNode, 17, 300, 200, 50, 40, nullptr},
        {1003, 300, 200, 500, 500, kObjectKindNode, 1003, 300, 200, 100, 80, nullptr},   // plus: default size
        {99, 300, 200, -1, -1, kObjectKindNode, 0, 300, 200, 50, 40, nullptr},           // no button: type 0
    };
    // Every case appends one object, so the case index is also its slot.
    int i = 0;
    for (const Case& c : cases) {
        const int before = Snapshots();
        ASSERT_EQ(1, Create(c.mode, c.x1, c.y1, c.x2, c.y2)) << c.mode;
        const ObjectRecord& r = Rec(i);
        EXPECT_EQ(c.kind, r.kind) << c.mode;
        EXPECT_EQ(c.type, r.nodeType) << c.mode;
        EXPECT_EQ(c.cx, r.centreX) << c.mode;
        EXPECT_EQ(c.cy, r.centreY) << c.mode;
        EXPECT_EQ(c.hw, r.halfWidth) << c.mode;
        EXPECT_EQ(c.hh, r.halfHeight) << c.mode;
        if (c.text)
            EXPECT_STREQ(c.text, r.text) << c.mode;
        else
            EXPECT_EQ(nullptr, static_cast<const char*>(r.text)) << c.mode;
        EXPECT_EQ(i, Doc().header.mainSelection) << c.mode;
        // The snapshot count is expected to stop at 9, so each case adds one until that cap is
        // reached.
        EXPECT_EQ(before + 1 > 9 ? 9 : before + 1, Snapshots()) << c.mode;   // one snapshot each
        // The new object is the only selected one.
        for (int k = 0; k < i; ++k)
            EXPECT_EQ(0, Doc().objectRuntimes[k].selected) << c.mode;
        ++i;
    }
}

// A drag in mode 12 gives arc kind 1 from (100, 100) to (300, 200), with an arrow at the end only.
// A click in mode 13 spans 100 x 80 about (400, 300), from (350, 260) to (450, 340).
TEST_F(InsertionTest, ConnectorsTakeTheirEnds)
{
    ASSERT_EQ(1, Create(12, 100, 100, 300, 200));
    EXPECT_EQ(kObjectKindConnector, Rec(0).kind);
    EXPECT_EQ(1, Rec(0).arcKind);
    EXPECT_EQ(100, Rec(0).fromX);
    EXPECT_EQ(200, Rec(0).toY);
    EXPECT_EQ(kEndNone, Rec(0).startEnd.endKind);
    EXPECT_EQ(kEndArrow, Rec(0).endEnd.endKind);
    ASSERT_EQ(1, Create(13, 400, 300));   // a click spans 100 x 80 about it
    EXPECT_EQ(5, Rec(1).arcKind);
    EXPECT_EQ(350, Rec(1).fromX);
    EXPECT_EQ(260, Rec(1).fromY);
    EXPECT_EQ(450, Rec(1).toX);
    EXPECT_EQ(340, Rec(1).toY);
}

TEST_F(InsertionTest, ClipArtKeepsItsOwnColours)
{
    // Plus object 0 has a block in its own red, plus object 1 only outlines.
    Doc().header.plusObjectCount = 2;
    // Only the plus-object records in use are zeroed. Object 0 gets a fill block and a palette
    // colour.
    std::memset(&Doc().plusObjects[0], 0, 2 * sizeof(PlusObjectRecord));
    Doc().plusObjects[0].blockFill[0] = 2;
    Doc().plusObjects[0].palette[1] = RGB(255, 0, 0);
    ASSERT_EQ(1, Create(kNodeTypePlusBase, 300, 200));
    EXPECT_EQ(kFillOwnColours, Rec(0).fill.fillKind);
    EXPECT_EQ(0, Doc().header.mainSelection);
    ASSERT_EQ(1, Create(kNodeTypePlusBase + 1, 500, 200));
    EXPECT_EQ(kFillRandomBright, Rec(1).fill.fillKind) << "no colours of its own: the default fill";
    EXPECT_EQ(1, Doc().header.mainSelection);
    Doc().header.plusObjectCount = 0;
}

// Whether any point of the connector's route, away from its two ends, lies
// inside node `node`'s outline (view pixels, zoom 1).
bool RouteEntersNode(int arc, int node)
{
    // Both arrays end at the first (-1, -1) or at kOutlinePoints.
    const POINT* route = Doc().objectRuntimes[arc].outline[0];
    const POINT* outline = Doc().objectRuntimes[node].outline[0];
    int n = 0, m = 0;
    while (n < kOutlinePoints && !(route[n].x == -1 && route[n].y == -1))
        ++n;
    while (m < kOutlinePoints && !(outline[m].x == -1 && outline[m].y == -1))
        ++m;
    for (int k = 0; k + 1 < n; ++k) {
        const POINT a = route[k], b = route[k + 1];
        // Walks each segment one pixel at a time along its longer axis. For (0,0)-(10,3) there are
        // 10 steps, and t = 5 gives (5, 1) by integer division.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int t = 0; t <= steps; ++t) {
            const int x = a.x + (steps ? (b.x - a.x) * t / steps : 0);
            const int y = a.y + (steps ? (b.y - a.y) * t / steps : 0);
            // Points within a Manhattan distance of 4 of either end are skipped, since the ends
            // lie on or inside the joined outlines.
            const bool nearEnd = std::abs(x - route[0].x) + std::abs(y - route[0].y) < 4 ||
                                 std::abs(x - route[n - 1].x) + std::abs(y - route[n - 1].y) < 4;
            if (!nearEnd && CMathSub::PointInPolygon(m, outline, x, y))
                return true;
        }
    }
    return false;
}

TEST_F(InsertionTest, ADrawnLineJoinsTheShapesItsEndsAreReleasedOn)
{
    // Rectangle 0 spans 100..300 x 100..200 with its centre at (200, 150). Ellipse 1 has its
    // centre at (600, 350).
    ASSERT_EQ(1, Create(31, 100, 100, 300, 200));   // rectangle, centre (200, 150)
    ASSERT_EQ(1, Create(32, 500, 300, 700, 400));   // ellipse, centre (600, 350)
    theApp.nodeSub.BuildOutline(Doc(), 0, 0);
    POINT corner;
    // Builds the rectangle's outline so that connection point 2 can be read and the second case
    // can aim just beside it.
    ASSERT_EQ(1, GetConnectionPoint(Doc(), 0, 0, corner, 2, 1));
    const int a = Rec(0).objectNumber, b = Rec(1).objectNumber;
    // An end released inside a shape binds to that shape's centre. An end released near point 2
    // binds to that point with its exact coordinates. An end released on empty space stays free at
    // the release point. Two ends in the same shape bind to nothing, and a click makes a free 100
    // x 80 line about (200, 150).
    const int none = kNoObject, loose = kConnectFree, centre = kConnectCentre;
    struct Case {
        const char* what;
        int mode, x1, y1, x2, y2;
        int fromObject, fromPoint, fromX, fromY, toObject, toPoint, toX, toY;
    } cases[] = {
        {"inside to inside", 12, 230, 170, 560, 340, a, centre, 200, 150, b, centre, 600, 350},
        {"a point to the centre", 11, corner.x + 3, corner.y - 2, 603, 352, a, 2, corner.x, corner.y, b, centre,
         600, 350},
        {"inside to nothing", 14, 560, 330, 900, 700, b, centre, 600, 350, none, loose, 900, 700},
        {"nothing to inside", 13, 900, 900, 150, 130, none, loose, 900, 900, a, centre, 200, 150},
        {"within one shape", 12, 150, 130, 260, 180, none, loose, 150, 130, none, loose, 260, 180},
        {"a click", 12, 200, 150, -1, -1, none, loose, 150, 110, none, loose, 250, 190},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(1, Create(c.mode, c.x1, c.y1, c.x2, c.y2)) << c.what;
        const int i = Count() - 1;
        const ObjectRecord& r = Rec(i);
        EXPECT_EQ(kObjectKindConnector, r.kind) << c.what;
        EXPECT_EQ(c.fromObject, r.fromObject) << c.what;
        EXPECT_EQ(c.fromPoint, r.fromPoint) << c.what;
        EXPECT_EQ(c.toObject, r.toObject) << c.what;
        EXPECT_EQ(c.toPoint, r.toPoint) << c.what;
        EXPECT_EQ(c.fromX, r.fromX) << c.what;
        EXPECT_EQ(c.fromY, r.fromY) << c.what;
        EXPECT_EQ(c.toX, r.toX) << c.what;
        EXPECT_EQ(c.toY, r.toY) << c.what;
        EXPECT_EQ(i, Doc().header.mainSelection) << c.what;
        EXPECT_EQ(1, Doc().objectRuntimes[i].selected) << c.what;
    }
    // The first line follows the rectangle when it moves and starts on its outline.
    const int line = 2;
    // After moving the rectangle by (40, 30), the line's start follows it to the new centre (240,
    // 180). The rerouted path must still keep out of both shapes between its ends.
    Rec(0).centreX += 40;
    Rec(0).centreY += 30;
    theApp.nodeSub.BuildOutline(Doc(), 0, 0);
    theApp.arcSub.UpdateAttachedEnds(Doc(), 0);   // as a move of the node does
    theApp.arcSub.RerouteAll(Doc());
    EXPECT_EQ(240, Rec(line).fromX);
    EXPECT_EQ(180, Rec(line).fromY);
    EXPECT_FALSE(RouteEntersNode(line, 0));
    EXPECT_FALSE(RouteEntersNode(line, 1));
}

// Mode 13 makes an elbow line (kind 5) whose ends are released 10 px inside each ellipse, so both
// ends bind. Each layout then checks that the rerouted path stays outside both ellipses.
TEST_F(InsertionTest, AnElbowLineBetweenShapesStaysOutOfThem)
{
    struct Case {
        const char* what;
        int ax, ay, bx, by;   // the two ellipses' centres, each 160 x 100
    } cases[] = {
        {"side by side", 200, 300, 600, 300},
        {"lower right", 200, 200, 600, 500},
        {"upper left", 600, 500, 200, 200},
        {"straight below", 300, 150, 320, 500},
        {"close together", 200, 300, 390, 320},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ASSERT_EQ(1, Create(32, c.ax - 80, c.ay - 50, c.ax + 80, c.ay + 50));
        ASSERT_EQ(1, Create(32, c.bx - 80, c.by - 50, c.bx + 80, c.by + 50));
        ASSERT_EQ(1, Create(13, c.ax + 10, c.ay + 5, c.bx - 10, c.by + 5)) << c.what;
        const ObjectRecord& r = Rec(2);
        EXPECT_EQ(5, r.arcKind);
        EXPECT_EQ(Rec(0).objectNumber, r.fromObject) << c.what;
        EXPECT_EQ(Rec(1).objectNumber, r.toObject) << c.what;
        theApp.arcSub.RerouteAll(Doc());
        EXPECT_FALSE(RouteEntersNode(2, 0)) << c.what;
        EXPECT_FALSE(RouteEntersNode(2, 1)) << c.what;
    }
}

TEST_F(InsertionTest, TablesAndFramesAreNotMadeHere)
{
    // Mode 67 creates nothing here: the call returns 0 with no object and no snapshot.
    EXPECT_EQ(0, Create(67, 100, 100));
    EXPECT_EQ(0, Count());
    EXPECT_EQ(0, Snapshots());
}

TEST_F(InsertionTest, CommentJoinsALineAndANote)
{
    // One comment insertion makes a connector in slot 0 and a note in slot 1. The line starts at
    // the click plus (100, -80), that is (400, 120), and ends bound to the note's centre at the
    // click, (300, 200). Each record points at the other, and one snapshot covers both.
    ASSERT_EQ(1, Create(3, 300, 200));
    ASSERT_EQ(2, Count());
    const ObjectRecord& line = Rec(0);
    const ObjectRecord& note = Rec(1);
    EXPECT_EQ(kObjectKindConnector, line.kind);
    EXPECT_EQ(400, line.fromX);   // the click is the note; the line comes from its upper right
    EXPECT_EQ(120, line.fromY);
    EXPECT_EQ(300, line.toX);
    EXPECT_EQ(200, line.toY);
    EXPECT_EQ(kEndCircle, line.startEnd.endKind);
    EXPECT_EQ(1, line.startEnd.endLength);
    EXPECT_EQ(note.objectNumber, line.toObject);
    EXPECT_EQ(kConnectCentre, line.toPoint);
    EXPECT_EQ(line.objectNumber, note.fromObject);
    EXPECT_EQ(0xFFFFFF, note.fill.fillColour);
    EXPECT_EQ(0, note.lineColour);
    EXPECT_STREQ("新しい\nテキスト", note.text);
    EXPECT_EQ(1, Doc().header.mainSelection);
    EXPECT_EQ(1, Doc().objectRuntimes[0].selected);
    EXPECT_EQ(1, Snapshots());
}

TEST_F(InsertionTest, BracketHalvesMeetAtTheTip)
{
    // The drag from (100, 100) to (300, 150) gives two kind-14 halves that meet at x 200. Half 1
    // runs to (100, 150) and half 2 to (300, 150). Their parameter points sit on the middle row y
    // 125 = (100+150)/2, stepping out by 50 to each side. Half 2 hangs from half 1 at point 0.
    ASSERT_EQ(1, Create(15, 100, 100, 300, 150));   // a = 200, b = 100, c = 200, d = 100
    ASSERT_EQ(2, Count());
    const ObjectRecord &h1 = Rec(0), &h2 = Rec(1);
    EXPECT_EQ(14, h1.arcKind);
    EXPECT_EQ(200, h1.fromX);
    EXPECT_EQ(100, h1.fromY);
    EXPECT_EQ(100, h1.toX);
    EXPECT_EQ(150, h1.toY);
    EXPECT_EQ(300, h2.toX);
    EXPECT_EQ(150, h2.toY);
    const int p1[6] = {200, 125, 150, 125, 100, 125};
    const int p2[6] = {200, 125, 250, 125, 300, 125};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(p1[k], h1.params[k]) << k;
        EXPECT_EQ(p2[k], h2.params[k]) << k;
    }
    EXPECT_EQ(h1.objectNumber, h2.fromObject);
    EXPECT_EQ(0, h2.fromPoint);
    EXPECT_EQ(1, Doc().header.mainSelection);

    // A click gives 100 x 80 about (500, 500), so the second half ends at (550, 540) and the first
    // parameter is 100 / 4 = 25.
    ASSERT_EQ(1, Create(18, 500, 500));   // a click: c = 100, d = 80; kind 8, first parameter c / 4
    EXPECT_EQ(8, Rec(2).arcKind);
    EXPECT_EQ(25, Rec(2).params[0]);
    EXPECT_EQ(550, Rec(3).toX);
    EXPECT_EQ(540, Rec(3).toY);
}

TEST_F(InsertionTest, FamilyLinesHangFromTheParentsLine)
{
    // The parents' line plus four children make five connectors. The first child (kind 4) hangs
    // from the middle of the parents' line, x 100. Each later child (kind 7) hangs from the child
    // before it at y 80 = H / 2, with every from x 25 further right.
    ASSERT_EQ(1, Create(25, 0, 0, 200, 160));   // W 200, H 160
    ASSERT_EQ(5, Count());
    const ObjectRecord& parents = Rec(0);
    EXPECT_EQ(5, parents.lineStyle);
    EXPECT_EQ(200, parents.toX);
    EXPECT_EQ(0, Doc().header.mainSelection);
    struct Child {
        int kind, fx, fy, tx, ty, on, point;
    } expect[] = {
        {4, 100, 0, 125, 160, 0, 1},    // TM -> E
        {7, 125, 80, 150, 160, 1, 2},   // Cm -> Bm
        {7, 150, 80, 175, 160, 2, 1},   // A -> F
        {7, 175, 80, 200, 160, 3, 1},   // D -> BR
    };
    for (int k = 0; k < 4; ++k) {
        const ObjectRecord& c = Rec(k + 1);
        EXPECT_EQ(expect[k].kind, c.arcKind) << k;
        EXPECT_EQ(expect[k].fx, c.fromX) << k;
        EXPECT_EQ(expect[k].fy, c.fromY) << k;
        EXPECT_EQ(expect[k].tx, c.toX) << k;
        EXPECT_EQ(expect[k].ty, c.toY) << k;
        EXPECT_EQ(Rec(expect[k].on).objectNumber, c.fromObject) << k;
        EXPECT_EQ(expect[k].point, c.fromPoint) << k;
    }
    EXPECT_EQ(80, Rec(1).params[0]);   // H / 2
}

TEST_F(InsertionTest, AFullDocumentKeepsWhatWasMade)
{
    // Only two slots are free. The objects that fit are kept, the call returns 0, and the message
    // is expected to name the limit.
    Doc().header.objectCount = kMaxObjects - 2;
    EXPECT_EQ(0, Create(22, 0, 0));   // parents' line and one child fit, the second child not
    EXPECT_EQ(kMaxObjects, Count());
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_NE(std::string::npos, messages.Messages().back().text.find("10,000"));
}

TEST_F(InsertionTest, AReusedSlotStartsClean)
{
    // Leftover values in a slot's cap, join, reserved bytes and parameters must all be zeroed when
    // a new object takes the slot.
    ObjectRecord& slot = Rec(0);
    slot.lineCap = kLineCapFlat;
    slot.lineJoin = kLineJoinMiter;
    slot.reserved322[0] = 77;
    slot.params[20] = 9;
    ASSERT_EQ(1, Create(31, 300, 200));
    EXPECT_EQ(0, Rec(0).lineCap);
    EXPECT_EQ(0, Rec(0).lineJoin);
    EXPECT_EQ(0, Rec(0).reserved322[0]);
    EXPECT_EQ(0, Rec(0).params[20]);
}

TEST_F(InsertionTest, PictureFileBecomesANodeWithItsLink)
{
    // The 120 x 60 picture gives half sizes 60 and 30. With no drop point it is centred on the
    // 1000-wide slide, at x 500.
    const std::string path = TempFile("ins_pict.bmp");
    ASSERT_TRUE(doctest::WriteFileBytes(path, Bmp(120, 60)));
    Doc().header.mainSelection = -1;
    ASSERT_EQ(1, InsertPictureFile(nullptr, path, "BMP", "file:///" + path));
    ASSERT_EQ(1, Count());
    const ObjectRecord& r = Rec(0);
    EXPECT_EQ(kNodeTypePicture, r.nodeType);
    EXPECT_NE(nullptr, static_cast<IPicture*>(r.picture));
    EXPECT_EQ(60, r.halfWidth);
    EXPECT_EQ(30, r.halfHeight);
    EXPECT_EQ(500, r.centreX);   // no drop point, no view: the middle of the slide
    EXPECT_STREQ(("file:///" + path).c_str(), r.link);
    EXPECT_EQ(kMediaStill, r.params[kParamMediaKind]);
    EXPECT_EQ(0, Doc().header.mainSelection);
    EXPECT_EQ(1, Snapshots());
    DeleteFileA(path.c_str());
}

// A JPEG file keeps its own bytes whether its type is given as "jpeg" or as
// its extension "jpg" (the insertion dialog gives the extension), in any case,
// inserted or put in place of a picture.
TEST_F(InsertionTest, AJpegFileKeepsItsOwnBytesUnderEitherSpelling)
{
    HBITMAP bitmap = testsupport::MakeBusyBitmap(96, 64);
    const std::string path = TempFile("ins_photo.jpg");
    ASSERT_EQ(1, SaveBitmapAsImageFile(96, bitmap, path, 64, "jpeg", 92, 0));
    DeleteObject(bitmap);
    const std::vector<unsigned char> file = testsupport::ReadFileBytes(path);
    ASSERT_GT(file.size(), 100u);
    for (const char* type : {"jpg", "JPG", "jpeg", "JPEG"}) {
        SCOPED_TRACE(type);
        const int before = Count();
        ASSERT_EQ(1, InsertPictureFile(nullptr, path, type, std::string()));
        ASSERT_EQ(before + 1, Count());
        // The bytes are compared with the file, so every spelling must keep the JPEG as written
        // rather than re-encode it. Its width of 96 gives a halfWidth of 48.
        EXPECT_TRUE(file == testsupport::PictureFileBytes(Rec(before).picture));
        EXPECT_EQ(48, Rec(before).halfWidth);
    }
    // In place of another picture.
    const std::string other = TempFile("ins_other.bmp");
    ASSERT_TRUE(doctest::WriteFileBytes(other, Bmp(20, 10)));
    ASSERT_EQ(1, InsertPictureFile(nullptr, other, "bmp", std::string()));
    Doc().header.mainSelection = Count() - 1;
    // Replacement works on the main selection, which is set to the BMP just inserted.
    ASSERT_EQ(1, ReplaceObjectPicture(nullptr, path, "jpg"));
    EXPECT_TRUE(file == testsupport::PictureFileBytes(Rec(Count() - 1).picture));
    DeleteFileA(path.c_str());
    DeleteFileA(other.c_str());
}

TEST_F(InsertionTest, MediaSettingsLieAtTheirBytesOfTheRecord)
{
    const std::string two = TempFile("ins_bytes.gif");
    ASSERT_TRUE(doctest::WriteFileBytes(two, Gif(2)));
    ASSERT_EQ(1, InsertPictureFile(nullptr, two, "gif", std::string()));
    ObjectRecord& r = Rec(0);
    // Sets the remaining media fields so that every int32 from offset 904 on can be checked, 4
    // bytes apart. The order is kind, length 200, end 200, start mode, slides, repeat, start ms,
    // frames 2 and volume, which fixes where a document keeps them.
    r.params[kParamMediaStartMode] = 1;
    r.params[kParamMediaSlides] = 3;
    r.params[kParamMediaRepeat] = 7;
    r.params[kParamMediaStartMs] = 40;
    r.params[kParamMediaVolume] = 65;
    // What a document keeps: two frames of 100 ms each.
    const struct {
        int offset;
        int32_t value;
    } cells[] = {{904, kMediaAnimatedGif}, {908, 200}, {912, 200}, {916, 1}, {920, 3},
                 {924, 7},                 {928, 40},  {932, 2},   {936, 65}};
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&r);
    for (const auto& c : cells) {
        int32_t v = 0;
        // memcpy reads each field without an aligned or typed access into the record.
        std::memcpy(&v, bytes + c.offset, sizeof v);
        EXPECT_EQ(c.value, v) << c.offset;
    }
    DeleteFileA(two.c_str());
}

TEST_F(InsertionTest, RefusedPictureLeavesNoUndoStep)
{
    const std::string path = TempFile("ins_bad.png");
    ASSERT_TRUE(doctest::WriteFileBytes(path, std::vector<unsigned char>(64, 'x')));
    // 64 bytes of 'x' named as a PNG are refused with one message, leaving no object and no
    // snapshot.
    EXPECT_EQ(0, InsertPictureFile(nullptr, path, "png", std::string()));
    EXPECT_EQ(0, Count());
    EXPECT_EQ(0, Snapshots());
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("このイメージタイプはセットできません", messages.Messages()[0].text);
    DeleteFileA(path.c_str());
}

// A picture file whose decoding memory cannot hold is refused with the
// memory message, not as a kind of picture that cannot be set, and nothing
// is inserted: no node, no undo step.
TEST_F(InsertionTest, APictureMemoryCannotHoldIsRefusedWithTheMemoryMessage)
{
    const std::string path = TempFile("ins_memory.png");
    // Small as a file, 4.8 MB as pixels.
    const std::vector<unsigned char> png = testsupport::MakePng(1200, 1000, 8, true, testsupport::PlainRows);
    ASSERT_LT(png.size(), 256u * 1024);
    ASSERT_TRUE(doctest::WriteFileBytes(path, png));
    // COM started, as the editor has it.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    int inserted = -1;
    long refused = 0;
    {
        // The limit holds only inside this scope at 1 MiB. Refused counts the allocations it
        // denied, and the test expects at least one.
        testsupport::MemoryLimit limit(1 << 20);
        inserted = InsertPictureFile(nullptr, path, "png", std::string());
        refused = limit.Refused();
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(0, inserted);
    EXPECT_EQ(0, Count());
    EXPECT_EQ(0, Snapshots());
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("メモリの確保に失敗しました", messages.Messages()[0].text);
    // With memory to be had, the same file is inserted.
    messages.Clear();
    // Once the limit is gone, the same file inserts without any message. OleUninitialize pairs
    // with the OleInitialize above.
    EXPECT_EQ(1, InsertPictureFile(nullptr, path, "png", std::string()));
    EXPECT_EQ(1, Count());
    EXPECT_TRUE(messages.Messages().empty());
    OleUninitialize();
    DeleteFileA(path.c_str());
}

TEST_F(InsertionTest, GifFramesDecideTheMedia)
{
    const std::string one = TempFile("ins_one.gif"), two = TempFile("ins_two.gif");
    ASSERT_TRUE(doctest::WriteFileBytes(one, Gif(1)));
    ASSERT_TRUE(doctest::WriteFileBytes(two, Gif(2)));
    // A one-frame GIF is a still picture and keeps no bytes as text. A two-frame GIF is animated:
    // 2 frames of 100 ms give a length and end of 200, the volume starts at 50, and the whole file
    // is stored as the object's text.
    ASSERT_EQ(1, InsertPictureFile(nullptr, one, "gif", std::string()));
    EXPECT_EQ(kMediaStill, Rec(0).params[kParamMediaKind]);
    EXPECT_EQ(nullptr, static_cast<const char*>(Rec(0).text));
    ASSERT_EQ(1, InsertPictureFile(nullptr, two, "gif", std::string()));
    const ObjectRecord& r = Rec(1);
    EXPECT_EQ(kMediaAnimatedGif, r.params[kParamMediaKind]);
    EXPECT_EQ(2, r.params[kParamMediaFrames]);
    EXPECT_EQ(200, r.params[kParamMediaLengthMs]);
    EXPECT_EQ(200, r.params[kParamMediaEndMs]);
    EXPECT_EQ(50, r.params[kParamMediaVolume]);
    ASSERT_EQ(static_cast<int>(Gif(2).size()), r.textLength);
    EXPECT_EQ(0, std::memcmp(Gif(2).data(), r.text, Gif(2).size()));
    DeleteFileA(one.c_str());
    DeleteFileA(two.c_str());
}

TEST_F(InsertionTest, ReplacedAnimationLeavesNoBytesBehind)
{
    // A still picture put in place of an animated GIF drops the GIF's bytes,
    // which would otherwise be read as the object's text.
    const std::string gif = TempFile("ins_anim.gif"), still = TempFile("ins_still.bmp");
    ASSERT_TRUE(doctest::WriteFileBytes(gif, Gif(3)));
    ASSERT_TRUE(doctest::WriteFileBytes(still, Bmp(20, 20)));
    // Replacing the animation with a still drops the stored bytes, and putting the GIF back
    // restores its 3 frames. With no main selection, a replacement returns 0.
    ASSERT_EQ(1, InsertPictureFile(nullptr, gif, "gif", std::string()));
    ASSERT_EQ(kMediaAnimatedGif, Rec(0).params[kParamMediaKind]);
    ASSERT_EQ(1, ReplaceObjectPicture(nullptr, still, "bmp"));
    EXPECT_EQ(kMediaStill, Rec(0).params[kParamMediaKind]);
    EXPECT_EQ(nullptr, static_cast<const char*>(Rec(0).text));
    EXPECT_EQ(0, Rec(0).textLength);
    ASSERT_EQ(1, ReplaceObjectPicture(nullptr, gif, "GIF"));   // and back: animated again
    EXPECT_EQ(kMediaAnimatedGif, Rec(0).params[kParamMediaKind]);
    EXPECT_EQ(3, Rec(0).params[kParamMediaFrames]);
    Doc().header.mainSelection = -1;
    EXPECT_EQ(0, ReplaceObjectPicture(nullptr, still, "bmp"));   // no main selection
    DeleteFileA(gif.c_str());
    DeleteFileA(still.c_str());
}

TEST_F(InsertionTest, AnUnreadablePictureKeepsTheOldOne)
{
    const std::string still = TempFile("ins_keep.bmp"), broken = TempFile("ins_broken.bmp");
    ASSERT_TRUE(doctest::WriteFileBytes(still, Bmp(20, 20)));
    std::vector<unsigned char> bad = Bmp(20, 20);
    // Cut to 30 bytes, the file is shorter than the 54-byte BMP header.
    bad.resize(30);   // the header cut short
    ASSERT_TRUE(doctest::WriteFileBytes(broken, bad));
    ASSERT_EQ(1, InsertPictureFile(nullptr, still, "bmp", std::string()));
    IPicture* old = Rec(0).picture;
    ASSERT_NE(nullptr, old);
    // The failed replacement leaves the same IPicture on the record, and that picture still
    // answers calls.
    EXPECT_EQ(0, ReplaceObjectPicture(nullptr, broken, "bmp"));
    EXPECT_EQ(old, static_cast<IPicture*>(Rec(0).picture));
    OLE_XSIZE_HIMETRIC w = 0;
    EXPECT_EQ(S_OK, old->get_Width(&w));   // still a live picture
    EXPECT_GT(w, 0);
    DeleteFileA(still.c_str());
    DeleteFileA(broken.c_str());
}

TEST_F(InsertionTest, MediaReadFailuresLeaveNoText)
{
    NewObjectParams p;
    p.kind = kObjectKindNode;
    p.type = kNodeTypePicture;
    // AddObject puts a picture node in slot 0, and the media calls below fill in that slot.
    ASSERT_EQ(1, AddObject(p));
    // A missing file: the message, nothing stored.
    EXPECT_EQ(0, SetObjectMedia(nullptr, 0, TempFile("ins_none.avi"), "avi", kMediaVideo, 10, 1));
    EXPECT_EQ("ファイルのオープンに失敗しました", messages.Messages().back().text);
    // A file that ends before its announced length: the old text goes, no
    // bytes of the file are kept, and the reader is told.
    Rec(0).text = doctest::MakeText("old");
    Rec(0).textLength = 3;
    const std::string path = TempFile("ins_short.avi");
    ASSERT_TRUE(doctest::WriteFileBytes(path, std::vector<unsigned char>(4096, 'v')));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    // Asking for 8192 bytes from a 4096-byte file fails. It frees the old text, keeps none of the
    // file, and shows the read message.
    EXPECT_EQ(0, ReadMediaBytes(nullptr, 0, f, 8192));
    std::fclose(f);
    EXPECT_EQ("ファイルの読込みに失敗しました", messages.Messages().back().text);
    EXPECT_EQ(nullptr, static_cast<const char*>(Rec(0).text));
    EXPECT_EQ(0, Rec(0).textLength);
    // The whole file is kept, with its media fields.
    ASSERT_EQ(1, SetObjectMedia(nullptr, 0, path, "mpg", kMediaVideo, 1500, 45));
    EXPECT_EQ(4096, Rec(0).textLength);
    EXPECT_EQ(kMediaTypeMpeg, Rec(0).params[kParamMediaType]);
    EXPECT_EQ(45, Rec(0).params[kParamMediaFrames]);
    EXPECT_EQ(1, Rec(0).params[kParamMediaSlides]);
    DeleteFileA(path.c_str());
}

// A file no decoder of this system takes inserts nothing, and the user is
// told why, once.
TEST_F(InsertionTest, AFileThatIsNoVideoInsertsNothingAndSaysSo)
{
    const std::string path = TempFile("ins_junk.avi");
    ASSERT_TRUE(doctest::WriteFileBytes(path, std::vector<unsigned char>(4096, 0x5A)));
    // Bytes no decoder accepts give one message loaded from the resource string. There is no
    // object and no snapshot.
    EXPECT_EQ(0, InsertVideoFile(nullptr, path, "avi"));
    EXPECT_EQ(0, Count());
    EXPECT_EQ(0, Snapshots());
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(FwLoadString(kMsgVideoCannotPlay), messages.Messages()[0].text);
    DeleteFileA(path.c_str());
}

TEST(VideoMediaType, ByTypeInAnyCase)
{
    struct {
        const char* type;
        int media;
    } cases[] = {{"avi", 0}, {"AVI", 0}, {"mpeg", 1}, {"mpg", 1}, {"MPG", 1}, {"wmv", 2},
                 {"wmx", 3}, {"Asf", 4}, {"mov", 99}, {"", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(c.media, VideoMediaType(c.type)) << c.type;
}

TEST_F(InsertionTest, FigureOfTheArmedKindAndSize)
{
    // With size choice 2, the 90 x 145 figure is scaled by 3/5 to 54 x 87, giving half sizes 27
    // and 43. The detached label starts at the figure's bottom, 400 + 43 = 443, runs 30 down to
    // 473, and starts at 300 - 50 = 250 on the left. Making the figure also writes tmp.PNG in the
    // work folder.
    theApp.SysSwitches.IconCol = 1;
    theApp.SysSwitches.IconOpt = 0;
    theApp.SysSwitches.ManSize = 2;
    ASSERT_EQ(1, Create(2000, 300, 400));
    const ObjectRecord& r = Rec(0);
    EXPECT_EQ(kNodeTypePicture, r.nodeType);
    EXPECT_EQ(27, r.halfWidth);   // 90 / 5 x 3 = 54
    EXPECT_EQ(43, r.halfHeight);  // 145 / 5 x 3 = 87
    EXPECT_EQ(0xFFFFFF, r.transparentColour);
    EXPECT_STREQ("名前", r.text);
    EXPECT_EQ(4, r.textLength);
    EXPECT_EQ(1, r.textDetached);
    EXPECT_EQ(250, r.textRect.left);
    EXPECT_EQ(443, r.textRect.top);
    EXPECT_EQ(473, r.textRect.bottom);
    EXPECT_TRUE(doctest::FileExists(GetWorkFolder() + "\\tmp.PNG"));
    EXPECT_EQ(1, Snapshots());
    // The colour choice tints the figure; 0 leaves it as drawn.
    std::string path, type;
    int w = 0, h = 0;
    theApp.SysSwitches.IconCol = 0;
    // The same figure is made with colour choice 0 and then with 1. The files must differ, and
    // both report the source size 90 x 145.
    ASSERT_EQ(1, MakeFigurePicture(nullptr, path, type, w, h));
    const std::vector<unsigned char> plain = doctest::ReadFileBytes(path);
    theApp.SysSwitches.IconCol = 1;
    ASSERT_EQ(1, MakeFigurePicture(nullptr, path, type, w, h));
    EXPECT_NE(plain, doctest::ReadFileBytes(path));
    EXPECT_EQ(90, w);
    EXPECT_EQ(145, h);
    // Every option of every figure has its picture.
    for (int mode : {2000, 2100, 2200})
        for (int option : {0, 27, 55}) {
            int w = 0, h = 0;
            // Every mode and option pair must name a bitmap resource in the test executable's own
            // module.
            const int id = FigureSource(mode, option, w, h);
            EXPECT_NE(nullptr, LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0))
                << mode << " " << option;
        }
}

TEST(FigureTint, AmountsPerColour)
{
    int r, g, b;
    // Colour 0 returns 0 for no tint. Colours 6 and 13 return amounts, such as (0, 17, 100) for 6,
    // and 14 returns 0.
    EXPECT_EQ(0, FigureTint(0, r, g, b));
    ASSERT_EQ(1, FigureTint(6, r, g, b));
    EXPECT_EQ(0, r);
    EXPECT_EQ(17, g);
    EXPECT_EQ(100, b);
    ASSERT_EQ(1, FigureTint(13, r, g, b));
    EXPECT_EQ(128, b);
    EXPECT_EQ(0, FigureTint(14, r, g, b));
}

TEST_F(InsertionTest, ObjectTests)
{
    struct {
        int kind, nodeType, media;
        int cornerSkipped, sides, nonVideo, gif, video;
    } cases[] = {
        {1, 2, 0, 0, 1, 1, 0, 0},  {1, 3, 0, 1, 0, 1, 0, 0}, {1, 36, 0, 1, 1, 1, 0, 0},
        {1, 1, 1, 0, 1, 1, 1, 0},  {1, 1, 2, 0, 1, 0, 0, 1}, {6, 0, 0, 0, 1, 0, 0, 0},
        {2, 4, 0, 1, 0, 0, 0, 0},
    };
    // A single object in slot 0 is rewritten for each row of the table: kind, node type and media
    // kind, then the five tests are read off it. Media 1 alone counts as an animated GIF and media
    // 2 as video. Index 5 lies beyond the one counted object, so IsVideoObject returns 0 for it.
    Doc().header.objectCount = 1;
    for (const auto& c : cases) {
        Rec(0).kind = c.kind;
        Rec(0).nodeType = c.nodeType;
        Rec(0).params[kParamMediaKind] = c.media;
        EXPECT_EQ(c.cornerSkipped, IsCornerPatternSkipped(0)) << c.kind << "/" << c.nodeType;
        EXPECT_EQ(c.sides, HasEditableSides(Doc(), 0)) << c.kind << "/" << c.nodeType;
        EXPECT_EQ(c.nonVideo, IsNonVideoNode(0)) << c.kind << "/" << c.nodeType;
        EXPECT_EQ(c.gif, IsAnimeGifObject(0)) << c.kind << "/" << c.nodeType;
        EXPECT_EQ(c.video, IsVideoObject(0)) << c.kind << "/" << c.nodeType;
    }
    EXPECT_EQ(0, IsVideoObject(5));   // past the document's objects
}

}   // namespace
