// Connector drawing: every kind at chosen pixels, arrow heads and end shapes,
// degenerate and hostile values, the editing marks, and a contact sheet of
// the 24 kinds kept beside the test program.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>
#include "render/object_geometry.h"
#include "tests/render/arc_fixture.h"
#include "tests/common/test_support.h"

using namespace arctest;
using rendtest::Dib;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// The colour within one pixel of (x, y), if any pixel there has it.
bool Near(const Dib& d, int x, int y, COLORREF colour, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (d.At(x + dx, y + dy) == colour)
                return true;
    return false;
}

struct DrawCase {
    int kind;
    POINT from, to;
    std::vector<POINT> black;
    std::vector<POINT> white;
    bool red;   // the second colour shows
};

}  // namespace

TEST_F(ArcTest, EveryKindDrawsItsForm)
{
    const POINT S = P(20, 30), E = P(160, 110);
    const POINT HS = P(20, 75), HE = P(180, 75);
    const DrawCase cases[] = {
        {1, S, E, {P(90, 70)}, {P(90, 30)}, false},
        {2, S, E, {P(70, 50), P(45, 30), P(115, 110)}, {P(90, 70)}, false},
        {3, S, E, {P(20, 70), P(90, 110)}, {P(90, 70)}, false},
        {4, S, E, {P(20, 55), P(90, 80), P(160, 95)}, {P(90, 50)}, false},
        {5, S, E, {P(20, 55), P(30, 80), P(41, 95), P(100, 110)}, {P(90, 70)}, false},
        {6, S, E, {P(20, 55), P(90, 80), P(160, 95)}, {P(90, 50)}, false},
        {7, S, E, {P(90, 30), P(160, 70)}, {P(90, 70)}, false},
        {8, S, E, {P(45, 30), P(70, 70), P(115, 110)}, {P(90, 70)}, false},
        {9, S, E, {P(30, 30), P(41, 55), P(100, 80), P(160, 95)}, {P(90, 30)}, false},
        {10, HS, HE, {P(40, 75), P(160, 75)}, {P(100, 40)}, false},
        {11, HS, HE, {P(40, 75), P(160, 75), P(95, 20), P(104, 130)}, {P(100, 75)}, false},
        {12, HS, HE, {P(40, 75), P(160, 75), P(100, 95)}, {P(100, 75), P(100, 55)}, false},
        {13, HS, HE, {P(21, 75)}, {}, false},
        {14, HS, HE, {P(21, 75)}, {}, false},
        {15, HS, HE, {P(21, 75)}, {}, false},
        {16, HS, HE, {P(20, 75)}, {}, false},
        {17, HS, HE, {P(20, 75)}, {}, false},
        {18, HS, HE, {P(20, 75)}, {}, false},
        {19, HS, HE, {P(20, 75)}, {}, false},
        {20, HS, HE, {P(21, 75)}, {}, false},
        {21, HS, HE, {}, {}, true},
        {22, HS, HE, {}, {}, true},
        {23, HS, HE, {}, {}, true},
    };
    for (const DrawCase& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddArc(c.kind, c.from, c.to);
        if (c.kind >= 20) {
            r.params[10] = 6;
            r.params[11] = 4;
        }
        Dib d(200, 150);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        for (const POINT& p : c.black)
            EXPECT_TRUE(Near(d, p.x, p.y, kBlack)) << c.kind << " " << Str(p);
        for (const POINT& p : c.white)
            EXPECT_EQ(RGB(255, 255, 255), d.At(p.x, p.y)) << c.kind << " " << Str(p);
        EXPECT_GT(d.Count(kBlack), 60) << c.kind;
        EXPECT_EQ(c.red, d.Count(kRed) > 0) << c.kind;
    }
    // Kind 0 draws nothing, whatever its ends.
    Doc().header.objectCount = 0;
    ObjectRecord& none = AddArc(0, S, E);
    none.startEnd.endKind = kEndArrow;
    none.endEnd.endKind = kEndCircle;
    none.endEnd.endFillColour = 0x0000FF;
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    const RECT drawn = d.BoxNot(RGB(255, 255, 255));
    EXPECT_TRUE(IsRectEmpty(&drawn));
}

TEST_F(ArcTest, ArrowStopsTheLineAndPutsItsTipOnTheEnd)
{
    ObjectRecord& r = AddArc(1, P(20, 75), P(180, 75));
    r.endEnd = ArcEndStyle{kEndArrow, 5, 5, 0x0000FF, -1, 1, 0};
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // The stroke stops (2 x 5 + 8) pixels before the end.
    EXPECT_EQ(Str(P(162, 75)), Str(Runtime(0).arcStrokeEnds[1][1]));
    EXPECT_EQ(kBlack, d.At(150, 75));
    EXPECT_EQ(kRed, d.At(170, 75));
    EXPECT_EQ(kRed, d.At(165, 73));
    EXPECT_EQ(kRed, d.At(178, 75));
    EXPECT_NE(kRed, d.At(182, 75));
    // At zoom 2 everything doubles.
    Doc().header.zoom = 2.0f;
    Dib big(400, 300);
    RenderSlide(SlideContext(Doc(), 1, big.dc(), nullptr));
    EXPECT_EQ(Str(P(324, 150)), Str(Runtime(0).arcStrokeEnds[1][1]));
}

TEST_F(ArcTest, EndShapesUseTheirOwnColours)
{
    ObjectRecord& r = AddArc(1, P(20, 75), P(180, 75));
    Dib plain(200, 150);
    RenderSlide(SlideContext(Doc(), 1, plain.dc(), nullptr));
    r.startEnd = ArcEndStyle{kEndCircle, 5, 5, -1, -1, 1, 0};
    Dib none(200, 150);
    RenderSlide(SlideContext(Doc(), 1, none.dc(), nullptr));
    EXPECT_EQ(plain.Count(kBlack), none.Count(kBlack));
    EXPECT_EQ(plain.Count(RGB(255, 255, 255)), none.Count(RGB(255, 255, 255)));
    // Fill without a line: the outline takes the fill colour.
    r.startEnd = ArcEndStyle{kEndCircle, 5, 5, 0x0000FF, -1, 1, 0};
    Dib circle(200, 150);
    RenderSlide(SlideContext(Doc(), 1, circle.dc(), nullptr));
    EXPECT_TRUE(Near(circle, 20, 67, kRed));
    EXPECT_EQ(kRed, circle.At(20, 70));
    EXPECT_EQ(RGB(255, 255, 255), circle.At(20, 62));
    // A square reaches its corners.
    r.endEnd = ArcEndStyle{kEndSquare, 2, 7, 0x00FF00, 0, 1, 0};
    Dib square(200, 150);
    RenderSlide(SlideContext(Doc(), 1, square.dc(), nullptr));
    EXPECT_EQ(RGB(0, 255, 0), square.At(180 - 8, 75 - 3));
    EXPECT_TRUE(Near(square, 180 - 10, 75 - 5, kBlack));
}

TEST_F(ArcTest, ZeroLengthEndsAndHeadsAreLeftOut)
{
    ObjectRecord& r = AddArc(1, P(100, 75), P(100, 75));
    r.startEnd = ArcEndStyle{kEndArrow, 5, 5, 0x0000FF, 0, 1, 0};
    r.endEnd = r.startEnd;
    const POINT B = P(100, 75);
    EXPECT_EQ(Str(B), Str(ArcEngine().ArrowStrokeEnd(Doc(), 0, 1, B, B)));
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    Dib blank(200, 150);
    EXPECT_EQ(1, ArcEngine().DrawArrowHead(Doc(), 0, 1, blank.dc(), B, B));
    const RECT drawn = blank.BoxNot(RGB(255, 255, 255));
    EXPECT_TRUE(IsRectEmpty(&drawn));
    // Curves too: a control point on the end.
    ObjectRecord& c = AddArc(13, P(50, 50), P(150, 50));
    c.params[0] = 150;
    c.params[1] = 50;
    c.endEnd = r.startEnd;
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(Str(P(150, 50)), Str(Runtime(1).arcStrokeEnds[1][1]));
}

// A zig-zag or wave whose end comes on the step right after a peak: its last
// piece starts at the step point before that peak, not at the peak. With a
// step of 20 pixels over 110, the fifth step (x 120) is a peak and the sixth
// lies past the end (x 130); the fourth (x 100) is the last step point.
TEST_F(ArcTest, TheLastPieceAfterAPeakStartsAtTheStepPoint)
{
    const POINT A = P(20, 75), B = P(130, 75);
    const struct {
        int kind;
        // Offsets across the line (times the side of the peaks) of a point
        // on the last piece and of one on a piece drawn from the last peak.
        POINT onLast, fromPeak;
    } cases[] = {
        // Zig-zag: the last piece runs along the line from x 100 to B; one
        // from the peak (120, 75 -/+ 20) would cross (125, 75 -/+ 10).
        {16, P(112, 0), P(125, 10)},
        // Wave: the last curve leaves (100, 75) and bends toward the side of
        // the peaks, its middle near (121, 75 +/- 7); one leaving the peak
        // passes (127, 75 +/- 14).
        {17, P(121, 7), P(127, 14)},
    };
    for (const auto& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddArc(c.kind, A, B);
        r.params[0] = 40;   // a step of 20 pixels
        r.params[1] = 20;   // the amplitude
        Dib d(200, 150);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        const std::vector<POINT> handles = Handles(Index(r));
        ASSERT_FALSE(handles.empty()) << c.kind;
        // The peaks of the even passes lie on the side of the first one.
        ASSERT_NE(75, handles[0].y) << c.kind;
        const int side = handles[0].y > 75 ? 1 : -1;
        EXPECT_TRUE(Near(d, c.onLast.x, 75 + side * c.onLast.y, kBlack)) << c.kind;
        EXPECT_TRUE(Near(d, 129, 75, kBlack)) << c.kind;   // the piece reaches B
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                EXPECT_EQ(RGB(255, 255, 255), d.At(c.fromPeak.x + dx, 75 + side * c.fromPeak.y + dy))
                    << c.kind << " " << dx << " " << dy;
    }
}

TEST_F(ArcTest, RailKindsZoomTheirStrokeOnce)
{
    Doc().header.zoom = 2.0f;
    auto strokeAt = [this](int kind) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddArc(kind, P(10, 40), P(190, 40));
        r.lineWidth = 3;
        r.params[10] = 5;
        r.params[11] = 2;
        Doc().header.mainSelection = 0;
        ArcEngine().StraightenCurve(Doc(), 0);
        Doc().header.mainSelection = -1;
        Dib d(400, 300);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        // A column between two ties.
        RECT column = {110, 40, 111, 120};
        return d.Count(kBlack, &column);
    };
    const int plain = strokeAt(15);
    EXPECT_GE(plain, 5);
    EXPECT_LE(plain, 7);
    EXPECT_EQ(plain, strokeAt(20));
}

TEST_F(ArcTest, HostileValuesRenderWithoutAHang)
{
    struct Case { int kind; int param; int value; } cases[] = {
        {20, 11, INT_MAX}, {21, 11, INT_MAX}, {22, 11, INT_MAX}, {21, 11, -5}, {22, 11, 0},
        {20, 10, INT_MAX}, {22, 12, INT_MIN}, {16, 0, 0}, {16, 0, INT_MIN}, {17, 0, -7},
        {18, 2, INT_MAX}, {19, 2, INT_MIN}, {17, 1, INT_MAX}, {16, 0, INT_MAX},
        {23, 10, INT_MAX}, {23, 15, INT_MIN}, {12, 2, INT_MIN}, {10, 0, INT_MAX},
        {11, 2, INT_MAX}, {4, 0, INT_MAX}, {2, 0, INT_MIN}, {14, 3, INT_MIN},
        {15, -1, INT_MAX}, {22, -1, INT_MIN},   // -1: the start point itself
        {1, -2, INT_MAX}, {13, -2, INT_MIN},    // -2: the sizes of the end shapes
    };
    // A hang is the fault: the whole table is drawn within a bound, and every
    // drawing still leaves its mark (the end shapes at least).
    std::vector<int> drawn;
    testsupport::EndsWithin(60000, "rendering hostile connector values", [&] {
        for (const Case& c : cases) {
            Doc().header.objectCount = 0;
            ObjectRecord& r = AddArc(c.kind, P(20, 30), P(160, 110));
            const int size = c.param == -2 ? c.value : 5;
            r.startEnd = ArcEndStyle{kEndArrow, size, size, 0x0000FF, 0, 1, 0};
            r.endEnd = ArcEndStyle{kEndSquare, size, size, 0x0000FF, 0, 1, 0};
            if (c.param >= 0)
                r.params[c.param] = c.value;
            else if (c.param == -1)
                r.fromX = r.fromY = c.value;
            r.dialRadius = INT_MAX;
            Runtime(0).selected = 1;
            Doc().header.mainSelection = 0;
            Doc().header.selectedHandle = 3;
            Dib d(200, 150);
            RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
            RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
            const RECT box = d.BoxNot(RGB(255, 255, 255));
            drawn.push_back(box.right > box.left);
        }
    });
    ASSERT_EQ(sizeof cases / sizeof cases[0], drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(drawn[i]) << "kind " << cases[i].kind << ", param " << cases[i].param << ", value " << cases[i].value;
    // A band without samples draws nothing; beads without samples keep their
    // line and the bead at the end.
    Doc().header.objectCount = 0;
    ObjectRecord& band = AddArc(21, P(20, 75), P(180, 75));
    band.params[11] = 0;
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(0, d.Count(kRed));
    EXPECT_EQ(0, d.Count(kBlack));
    band.arcKind = 22;
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_GT(d.Count(kRed), 0);
}

TEST_F(ArcTest, SelectedConnectorShowsItsHandles)
{
    AddNode(30, 75, 10, 10);
    ObjectRecord& r = AddArc(15, P(40, 75), P(180, 75));
    Attach(1, 0, 0, kConnectCentre);
    Runtime(1).selected = 1;
    Doc().header.mainSelection = 1;
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    const std::vector<POINT> handles = Handles(1, 0);
    ASSERT_EQ(5u, handles.size());
    EXPECT_EQ(RGB(255, 255, 0x7B), d.At(handles[1].x, handles[1].y));
    const POINT start = Route(1, 0).front();
    const POINT end = Route(1, 0).back();
    EXPECT_EQ(RGB(0, 0, 0x7B), d.At(end.x, end.y));
    // The attached start is a square, the free end a circle.
    EXPECT_EQ(RGB(0, 0, 0x7B), d.At(start.x - 3, start.y - 3));
    EXPECT_NE(RGB(0, 0, 0x7B), d.At(end.x - 4, end.y - 4));
    // The handle worked is green.
    Doc().header.selectedHandle = 2;
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    EXPECT_EQ(RGB(0, 0x7B, 0), d.At(handles[1].x, handles[1].y));
    (void)r;
    // Nothing of it in the other mode, nor with the handles hidden.
    Dib out(200, 150);
    RenderSlide(SlideContext(Doc(), 1, out.dc(), nullptr));
    EXPECT_NE(RGB(0, 0x7B, 0), out.At(handles[1].x, handles[1].y));
    RenderView view;
    view.suppressHandles = 1;
    RenderSlide(SlideContext(Doc(), 0, out.dc(), &view));
    EXPECT_NE(RGB(0, 0x7B, 0), out.At(handles[1].x, handles[1].y));
}

TEST_F(ArcTest, OrnamentBoxFollowsItsOffsets)
{
    ObjectRecord& r = AddArc(1, P(20, 75), P(180, 75));
    r.patternOn = 1;
    r.patternKind = 0;
    r.patternSizes[0] = 40;   // width
    r.patternSizes[4] = 20;   // height
    r.patternSizes[5] = 10;   // horizontal offset
    r.patternSizes[1] = -5;   // vertical offset
    Runtime(0).arcBox = RECT{1, 2, 3, 4};
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // No plus object in the document: nothing, the box untouched.
    EXPECT_EQ(1, Runtime(0).arcBox.left);
    Doc().header.plusObjectCount = 1;
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    const RECT& box = Runtime(0).arcBox;
    EXPECT_EQ(90, box.left);
    EXPECT_EQ(60, box.top);
    EXPECT_EQ(130, box.right);
    EXPECT_EQ(80, box.bottom);
    r.patternSizes[3] = 2;   // turned: corner 0 is the bottom right
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(130, Runtime(0).arcBox.left);
    EXPECT_EQ(80, Runtime(0).arcBox.top);
}

namespace {

void WriteBmp(const rtest::Surface& s, const std::string& path)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = s.width();
    info.biHeight = -s.height();
    info.biPlanes = 1;
    info.biBitCount = 32;
    const DWORD bytes = static_cast<DWORD>(s.stride() * s.height());
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + bytes;
    GdiFlush();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(&file, sizeof(file), 1, f);
    std::fwrite(&info, sizeof(info), 1, f);
    std::fwrite(s.bits(), 1, bytes, f);
    std::fclose(f);
}

}  // namespace

TEST_F(ArcTest, ContactSheetOfTheKinds)
{
    // Six columns of four rows, one kind a cell, with arrows, circles and
    // squares at the ends; kept as arc_kinds.bmp beside the test program.
    const int cellW = 160, cellH = 120;
    Doc().header.slideWidth = 6 * cellW;
    Doc().header.slideHeight = 4 * cellH;
    for (int kind = 0; kind < 24; ++kind) {
        const int x = (kind % 6) * cellW, y = (kind / 6) * cellH;
        ObjectRecord& r = AddArc(kind, P(x + 20, y + 30), P(x + 140, y + 95));
        r.lineColour = kind * 0x0A0A00;
        r.lineWidth = 2;
        r.fill.fillColour = 0x40C0FF;
        r.startEnd = ArcEndStyle{kind % 3 + 1, 4, 4, 0x2020C0, 0, 1, 0};
        r.endEnd = ArcEndStyle{kEndArrow, 5, 5, 0x208020, 0, 1, 0};
        if (kind >= 20) {
            r.params[10] = 6;
            r.params[11] = 5;
        }
    }
    Dib d(6 * cellW, 4 * cellH);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    for (int kind = 1; kind < 24; ++kind) {
        RECT cell = {(kind % 6) * cellW, (kind / 6) * cellH, (kind % 6 + 1) * cellW,
                     (kind / 6 + 1) * cellH};
        EXPECT_GT(cellW * cellH - d.Count(RGB(255, 255, 255), &cell), 50) << kind;
    }
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path(module);
    path = path.substr(0, path.find_last_of("\\/") + 1) + "arc_kinds.bmp";
    WriteBmp(d, path);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
}

TEST_F(ArcTest, ConnectionTargetsAreMarkedOnTheConnector)
{
    AddArc(3, P(20, 30), P(160, 110));
    RenderView view;
    view.targetObject[0] = 0;
    view.targetPoint[0] = 1;
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), &view));
    // Point 1 (the bend) highlighted, the ends marked plainly.
    EXPECT_TRUE(Near(d, 20 + 5, 110, kRed));
    EXPECT_FALSE(Near(d, 20 + 5, 30, kRed));
    EXPECT_TRUE(Near(d, 20 + 8, 30, RGB(255, 255, 255)));
    // Not in the other mode.
    Dib out(200, 150);
    RenderSlide(SlideContext(Doc(), 1, out.dc(), &view));
    EXPECT_FALSE(Near(out, 20 + 5, 110, kRed));
}

// Filled heads and ends, the handles, the dial and the target marks (drawn
// here or from the view's pictures) put back the DC's pen, brush and bitmap
// and delete what they made.
TEST_F(ArcTest, MarksHeadsAndEndsLeaveTheDcAsFound)
{
    AddNode(30, 75, 10, 10);
    ObjectRecord& r = AddArc(kArcLightning, P(40, 75), P(180, 75));
    Attach(1, 0, 0, kConnectCentre);
    r.startEnd = ArcEndStyle{kEndArrow, 8, 8, 0x0000FF, 0, 1, 0};
    r.endEnd = ArcEndStyle{kEndSquare, 5, 5, 0x00FF00, 0, 1, 0};
    Runtime(1).selected = 1;
    Doc().header.mainSelection = 1;
    Dib mark(16, 16, RGB(0, 0, 255));
    HBITMAP picture = CreateCompatibleBitmap(mark.dc(), 16, 16);
    {
        HDC m = CreateCompatibleDC(mark.dc());
        HGDIOBJ old = SelectObject(m, picture);
        BitBlt(m, 0, 0, 16, 16, mark.dc(), 0, 0, SRCCOPY);
        SelectObject(m, old);
        DeleteDC(m);
    }
    for (bool pictures : {false, true}) {
        RenderView view;
        view.targetObject[0] = 1;
        view.targetPoint[0] = 1;
        if (pictures)
            view.targetMark = view.targetMarkHighlighted = picture;
        Dib d(200, 150);
        rtest::ExpectPaintLeavesDcAsFound(d.dc(), pictures ? "view's marks" : "own marks", [&] {
            RenderSlide(SlideContext(Doc(), 0, d.dc(), &view));
        });
        const RECT end = {164, 59, 197, 92};
        EXPECT_EQ(pictures, d.Count(RGB(0, 0, 255), &end) > 0) << pictures;
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(picture)) << "the view's mark is only borrowed";
    DeleteObject(picture);
}
