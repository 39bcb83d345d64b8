// Table drawing at chosen pixels in both render modes: fills, shading of the
// selected cells, lines, merged blocks, texts, handles and the hit data of
// the editing view.
#include <climits>
#include <cstring>
#include <vector>
#include "render/arcsub.h"
#include "render/render_hooks.h"
#include "render/renderer.h"
#include "tests/render/table_support.h"

using rendtest::Dib;
using rendtest::TableTest;

namespace {

// A 2 x 2 table over (20, 20)-(220, 120): boundaries x 20, 120, 220 and y 20, 70, 120.
class TableDrawTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        t = AddTable(20, 20, 220, 120, 2, 2);
    }
    int t = 0;
};

}  // namespace

TEST_F(TableDrawTest, FillsLinesAndShadingInBothModes)
{
    Cell(t, 1, 0).fillColour = 0x00C000;
    Cell(t, 1, 1).fillColour = -1;
    struct Case {
        int mode; bool selectAll;
        COLORREF cell00, cell10, cell11, innerLine;
    } cases[] = {
        {0, false, 0xFFFFFF, 0x00C000, 0x123456, 0},
        {1, false, 0xFFFFFF, 0x00C000, 0x123456, 0},
        {0, true, 0xBFBFBF, 0x008000, 0x808080, 0},
        {1, true, 0xFFFFFF, 0x00C000, 0x123456, 0},   // no shading outside the editing view
    };
    for (const Case& c : cases) {
        if (c.selectAll)
            Select(t, 0, 1, 0, 1);
        else
            Select(t, -1, -1, -1, -1);
        Dib d(420, 320, 0x123456);
        engine.DrawTables(SlideContext(Doc(), c.mode, d.dc()));
        EXPECT_EQ(c.cell00, d.At(70, 45)) << c.mode << c.selectAll;
        EXPECT_EQ(c.cell10, d.At(170, 45)) << c.mode << c.selectAll;
        EXPECT_EQ(c.cell11, d.At(170, 95)) << c.mode << c.selectAll;
        EXPECT_EQ(c.innerLine, d.At(120, 45)) << c.mode;
        EXPECT_EQ(c.innerLine, d.At(70, 70)) << c.mode;
        EXPECT_EQ(0u, d.At(20, 45)) << c.mode;       // the frame
        EXPECT_EQ(0x123456u, d.At(10, 45)) << c.mode;
    }
}

TEST_F(TableDrawTest, AMergedBlockShowsOneFillNoInnerLinesAndOneDiagonal)
{
    Cell(t, 0, 0).rightColour = -1;
    Cell(t, 0, 0).bottomColour = -1;
    Cell(t, 1, 0).bottomColour = -1;
    Cell(t, 0, 1).rightColour = -1;
    Cell(t, 0, 0).fillColour = 0x00FFFF;
    Cell(t, 1, 1).fillColour = 0x0000FF;     // hidden under the block
    Cell(t, 0, 0).diagonalColour = 0xFF0000;
    Cell(t, 0, 0).diagonalWidth = 3;
    CTableSub::SetCellText(Cell(t, 1, 1), "hidden");
    for (int mode : {0, 1}) {
        Dib d(420, 320);
        engine.DrawTables(SlideContext(Doc(), mode, d.dc()));
        EXPECT_EQ(0x00FFFFu, d.At(170, 100)) << mode;
        EXPECT_EQ(0x00FFFFu, d.At(120, 40)) << mode;     // no inner line
        EXPECT_EQ(0x00FFFFu, d.At(60, 70)) << mode;
        EXPECT_EQ(0xFF0000u, d.At(120, 70)) << mode;     // the diagonal across the block
        EXPECT_EQ(0, d.Count(0x0000FF)) << mode;
        RECT inside = {25, 25, 215, 115};
        EXPECT_EQ(0, d.Count(0x000000, &inside)) << mode;   // no inner line, no hidden text
    }
    int c0, r0, c1, r1;
    CTableSub::GetMergedRange(Doc(), 1, c0, t, 1, r0, c1, r1);
    EXPECT_EQ(0, c0);
    EXPECT_EQ(0, r0);
    EXPECT_EQ(1, c1);
    EXPECT_EQ(1, r1);
}

TEST_F(TableDrawTest, TextsFollowTheirAlignment)
{
    for (int h : {0, 2}) {
        TableCell& cell = Cell(t, 0, 0);
        CTableSub::SetCellText(cell, "WW");
        cell.textColour = 0x0000FF;
        cell.horizontalAlign = h;
        for (int mode : {0, 1}) {
            Dib d(420, 320);
            engine.DrawTables(SlideContext(Doc(), mode, d.dc()));
            RECT left = {20, 20, 70, 70}, right = {70, 20, 120, 70};
            EXPECT_EQ(h == 0, d.Count(0x0000FF, &left) > 0) << h << mode;
            EXPECT_EQ(h == 2, d.Count(0x0000FF, &right) > 0) << h << mode;
        }
    }
    // A cell lower than one line shows "...".
    Table(t).bottom = 36;
    CTableSub::SetCellText(Cell(t, 0, 0), "ABCDEFGHIJ");
    Dib d(420, 320);
    engine.DrawTables(SlideContext(Doc(), 1, d.dc()));
    RECT rightPart = {60, 0, 120, 60};
    EXPECT_GT(d.Count(0x0000FF), 0);
    EXPECT_EQ(0, d.Count(0x0000FF, &rightPart));
}

TEST_F(TableDrawTest, OnlyTheEditingViewPaintWritesTheHitDataAndHandles)
{
    TableRuntime& run = Doc().tableRuntimes[t];
    run.selected = 1;
    run.columnX[1] = -77;
    Dib out(420, 320);
    engine.DrawTables(SlideContext(Doc(), 1, out.dc()));
    EXPECT_EQ(-77, run.columnX[1]);
    RECT corner = {12, 12, 28, 28};
    EXPECT_EQ(0, out.Count(0x0000FF, &corner));
    for (int main : {0, 1}) {
        Doc().header.mainSelection = main ? kTableSelectionBase + t : -1;
        Dib d(420, 320);
        engine.DrawTables(SlideContext(Doc(), 0, d.dc()));
        EXPECT_EQ(120, run.columnX[1]);
        EXPECT_EQ(220, run.columnX[2]);
        EXPECT_EQ(70, run.rowY[1]);
        EXPECT_EQ(220, run.frameHandles[2].x);
        EXPECT_EQ(120, run.frameHandles[2].y);
        EXPECT_EQ(120, run.frameHandles[4].x);   // middle of the top side
        EXPECT_GT(d.Count(main ? 0x7B0000 : 0x0000FF, &corner), 0) << main;
        EXPECT_EQ(0xFFFFFFu, d.At(20, 20));      // inside the white handle
    }
}

TEST_F(TableDrawTest, TheRendererRunsTheTablePassInItsOrder)
{
    ASSERT_EQ(nullptr, RendererHooks().drawTables);
    Cell(t, 0, 0).fillColour = 0x00C000;
    AddNode(70, 45, 10, 10, 0xFF00FF);
    for (int front : {0, 1}) {
        Doc().header.tablesInFront = front;
        Dib d(420, 320);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        EXPECT_EQ(front ? 0x00C000u : 0xFF00FFu, d.At(70, 45)) << front;
        EXPECT_EQ(0x00C000u, d.At(100, 60)) << front;
    }
    // A table of another slide is not drawn.
    Table(t).slideIndex = 1;
    Dib d(420, 320);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(0xFFFFFFu, d.At(100, 60));
}

// A context for another slide draws that slide's tables and objects, while
// the document's current slide stays where the editor left it.
TEST_F(TableDrawTest, AContextDrawsItsOwnSlideAndLeavesTheCurrentOne)
{
    Cell(t, 0, 0).fillColour = 0x00C000;
    Table(t).slideIndex = 1;
    AddNode(300, 200, 10, 10, 0xFF00FF).slideIndex = 1;
    AddNode(300, 100, 10, 10, 0x0000FF);
    Doc().header.currentSlide = 0;
    RenderContext second = SlideContext(Doc(), kRenderModeOutput, nullptr);
    second.slide = 1;
    Dib d(420, 320);
    second.surface = d.dc();
    RenderSlide(second);
    EXPECT_EQ(0x00C000u, d.At(100, 60));
    EXPECT_EQ(0xFF00FFu, d.At(300, 200));
    EXPECT_EQ(0xFFFFFFu, d.At(300, 100));
    EXPECT_EQ(0, Doc().header.currentSlide);
}

// Texts in fonts of several sizes and weights, the shading, the handles and
// the fitting of rows to their texts put back the DC's font, pen and brush
// and delete every font they made along the way.
TEST_F(TableDrawTest, TextsInManyFontsAndTheHandlesLeaveTheDcAsFound)
{
    SetTexts(t, {"Aa\tBbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "日本語\tC"});
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) {
            Cell(t, c, r).fontBold = (c + r) & 1;
            Cell(t, c, r).fontSize = 8 + 6 * c + 3 * r;
        }
    Select(t, 0, 1, 0, 1);
    Doc().tableRuntimes[t].selected = 1;
    Doc().header.mainSelection = kTableSelectionBase + t;
    Dib d(420, 320);
    rtest::ExpectPaintLeavesDcAsFound(d.dc(), "tables", [&] {
        engine.DrawTables(SlideContext(Doc(), 0, d.dc()));
        engine.DrawTables(SlideContext(Doc(), 1, d.dc()));
        engine.FitRowsToText(Doc(), d.dc(), t);
    });
}

// A cell's font is made no taller than a zoomed slide can be, whatever size a
// damaged document gives it; an ordinary size is made as asked.
TEST_F(TableDrawTest, ACellFontIsNoTallerThanAZoomedSlide)
{
    Dib d(200, 100);
    HFONT ordinary = nullptr;
    HFONT previous = CTableSub::SelectCellFont(Doc(), d.dc(), Cell(t, 0, 0), ordinary);
    TEXTMETRICA twelve = {};
    GetTextMetricsA(d.dc(), &twelve);
    SelectObject(d.dc(), previous);
    DeleteObject(ordinary);
    ASSERT_GT(twelve.tmHeight, 10);
    ASSERT_LT(twelve.tmHeight, 30);
    struct Case {
        int size;
        float zoom;
    };
    const Case cases[] = {{2139095040, 1.0f}, {INT_MAX, 4.0f}, {1048576, 1.0f}, {5000, 4.0f}, {-1073741824, 1.0f}};
    for (const Case& c : cases) {
        Cell(t, 0, 0).fontSize = c.size;
        Doc().header.zoom = c.zoom;
        HFONT font = nullptr;
        previous = CTableSub::SelectCellFont(Doc(), d.dc(), Cell(t, 0, 0), font);
        TEXTMETRICA tm = {};
        GetTextMetricsA(d.dc(), &tm);
        SelectObject(d.dc(), previous);
        DeleteObject(font);
        EXPECT_GT(tm.tmHeight, 0) << c.size;
        EXPECT_LE(tm.tmHeight, 5500) << c.size;
    }
    Doc().header.zoom = 1.0f;
}

// A text line wholly outside the surface is not given to the system, which
// makes a line's glyphs before it clips them (a good part of a second a line
// in the largest fonts); a line that shows, if only in part, is drawn. The
// glyph outlines a path takes in count what was given.
TEST_F(TableDrawTest, TextLinesWhollyOutsideTheSurfaceAreNotDrawn)
{
    Table(t).slideIndex = 1;   // only the table placed by each case is drawn
    struct Case {
        const char* what;
        int left, top;
        bool shows;
    };
    const Case cases[] = {
        {"inside the surface", 20, 20, true},
        {"over the bottom edge", 20, 290, true},
        {"far below", 20, 20000, false},
        {"far to the right", 20000, 20, false},
        {"far above", 20, -20000, false},
        {"just past the left edge", -260, 20, false},
    };
    for (const Case& c : cases) {
        const int placed = AddTable(c.left, c.top, c.left + 200, c.top + 100, 2, 2);
        auto pathPoints = [&](const std::vector<std::string>& texts) {
            SetTexts(placed, texts);
            Dib d(420, 320);
            BeginPath(d.dc());
            engine.DrawTables(SlideContext(Doc(), 1, d.dc()));
            EndPath(d.dc());
            return GetPath(d.dc(), nullptr, nullptr, 0);
        };
        const int without = pathPoints({"\t", "\t"}), with = pathPoints({"AB\tCD", "EF\tGH"});
        EXPECT_GT(without, 0) << c.what;   // the table's own lines
        EXPECT_EQ(c.shows, with > without) << c.what;
        Table(placed).slideIndex = 1;
    }
}

// A paint at a zoom of its own draws the tables, the connectors of several
// kinds, their end shapes and a connector's text just as the document at that
// zoom does, and leaves the document's zoom as it was.
TEST_F(TableDrawTest, AContextDrawsAtItsOwnZoomAsTheDocumentWouldAtIt)
{
    SetTexts(t, {"Aa\tB", "C\tDd"});
    Cell(t, 0, 0).fillColour = 0x00C000;
    struct ArcCase { int kind; POINT from, to; int endKind; } arcs[] = {
        {kArcStraight, {20, 150}, {180, 180}, kEndArrow},
        {kArcVertical3, {240, 20}, {380, 120}, kEndCircle},
        {kArcGap, {20, 200}, {180, 280}, kEndSquare},
        {kArcCurve2, {200, 150}, {380, 200}, kEndArrow},
        {kArcWave, {200, 220}, {380, 240}, kEndNone},
        {kArcRail, {200, 250}, {380, 290}, kEndNone},
    };
    for (const ArcCase& a : arcs) {
        ObjectRecord& r = AddNode(0, 0, 0, 0);
        r.kind = kObjectKindConnector;
        r.nodeType = 0;
        r.arcKind = a.kind;
        r.fromX = a.from.x;
        r.fromY = a.from.y;
        r.toX = a.to.x;
        r.toY = a.to.y;
        r.lineColour = 0x800000;
        r.lineWidth = 2;
        r.fill.fillColour = 0x0000FF;
        r.startEnd = ArcEndStyle{a.endKind, 6, 6, 0x00FF00, 0x000000, 1, 0};
        r.endEnd = r.startEnd;
        ArcEngine().SetKindDefaults(Doc(), static_cast<int>(&r - Doc().objects));
    }
    SetText(Doc().objects[0], "Zoom");
    Doc().objects[0].textColour = 0x0000FF;
    const float kZoom = 1.5f;
    auto paint = [&](float documentZoom) {
        Doc().header.zoom = documentZoom;
        InvalidateTextLayout(-1);
        RenderContext rc = SlideContext(Doc(), kRenderModeOutput, nullptr);
        rc.zoom = kZoom;
        Dib d(600, 450);
        rc.surface = d.dc();
        RenderSlide(rc);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x)
                pixels.push_back(d.At(x, y));
        return pixels;
    };
    const std::vector<COLORREF> atItsZoom = paint(kZoom);
    const std::vector<COLORREF> atAnother = paint(1.0f);
    EXPECT_EQ(1.0f, Doc().header.zoom);
    ASSERT_EQ(atItsZoom.size(), atAnother.size());
    int differing = 0;
    for (size_t i = 0; i < atItsZoom.size(); ++i)
        differing += atItsZoom[i] != atAnother[i] ? 1 : 0;
    EXPECT_EQ(0, differing);
    // Something of each was drawn: the table's fill, a connector's line.
    int filled = 0, lined = 0;
    for (COLORREF c : atItsZoom) {
        filled += c == 0x00C000 ? 1 : 0;
        lined += c == 0x800000 ? 1 : 0;
    }
    EXPECT_GT(filled, 100);
    EXPECT_GT(lined, 100);
}

// Two documents hold the same table and connectors in different colours and
// at different zooms; each paint, given its own document, shows that
// document's colour at that document's zoom and nothing of the other's.
TEST_F(TableDrawTest, EachPaintDrawsTheTablesAndConnectorsOfItsOwnDocument)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    Cell(t, 0, 0).fillColour = red;
    const int kinds[] = {kArcStraight, kArcVertical3, kArcCurve2};
    int y = 150;
    for (int kind : kinds) {
        ObjectRecord& r = AddNode(0, 0, 0, 0);
        r.kind = kObjectKindConnector;
        r.nodeType = 0;
        r.arcKind = kind;
        r.fromX = 20;
        r.fromY = y;
        r.toX = 380;
        r.toY = y + 30;
        r.lineColour = red;
        r.lineWidth = 3;
        r.startEnd = ArcEndStyle{kEndArrow, 6, 6, red, red, 1, 0};
        r.endEnd = r.startEnd;
        ArcEngine().SetKindDefaults(Doc(), static_cast<int>(&r - Doc().objects));
        y += 45;
    }
    Doc().header.zoom = 1.0f;
    DocumentPools other;
    ASSERT_EQ(1, other.AllocatePools());
    other.header = Doc().header;
    other.header.zoom = 1.5f;
    other.tables[t] = Doc().tables[t];
    other.tables[t].cells[0][0].fillColour = blue;
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        other.objects[i] = Doc().objects[i];
        other.objects[i].lineColour = blue;
        other.objects[i].startEnd.endFillColour = other.objects[i].startEnd.endLineColour = blue;
        other.objects[i].endEnd = other.objects[i].startEnd;
    }
    Dib mine(600, 450), theirs(600, 450);
    RenderSlide(SlideContext(Doc(), kRenderModeOutput, mine.dc()));
    RenderSlide(SlideContext(other, kRenderModeOutput, theirs.dc()));
    EXPECT_GT(mine.Count(red), 300);
    EXPECT_EQ(0, mine.Count(blue));
    EXPECT_GT(theirs.Count(blue), 300);
    EXPECT_EQ(0, theirs.Count(red));
    // Each at its own zoom: the first cell ends at (120, 70) at 1 and at
    // (180, 105) at 1.5; the connectors reach x 380 at 1 and 570 at 1.5.
    EXPECT_EQ(red, mine.At(100, 60));
    EXPECT_NE(red, mine.At(160, 95));
    EXPECT_EQ(blue, theirs.At(160, 95));
    RECT right = {420, 0, 600, 450};
    EXPECT_EQ(0, mine.Count(red, &right));
    EXPECT_GT(theirs.Count(blue, &right), 30);
    EXPECT_EQ(1.0f, Doc().header.zoom);
    EXPECT_EQ(1.5f, other.header.zoom);
}
