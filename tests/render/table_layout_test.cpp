// Table records and layout: new tables, boundaries on whole percents, the
// wrapped cell text and its placement, fitting rows to their texts, and
// records whose counts, shares and texts are damaged.
#include <climits>
#include <cstring>
#include "core/undo.h"
#include "tests/render/table_support.h"

using rendtest::Dib;
using rendtest::TableTest;

// Each case starts from table slot 0 on the 400 x 300 slide set up by TableTest. A table that
// sticks out is moved back and keeps its size, so left -30 shifts it by 30 to 0..100. One larger
// than the slide is cut down to 0..399 by 0..299, and one already inside is left where it is.
TEST_F(TableTest, TablesAreKeptOnTheSlide)
{
    struct Case { RECT in, out; } cases[] = {
        {{-30, 20, 70, 60}, {0, 20, 100, 60}},
        {{350, 280, 450, 320}, {300, 260, 400, 300}},
        {{-10, -10, 900, 700}, {0, 0, 399, 299}},           // cut to the slide
        {{50, 50, 150, 150}, {50, 50, 150, 150}},
    };
    for (const Case& c : cases) {
        // Resetting the count makes AddTable reuse slot 0 in every case.
        Doc().header.tableCount = 0;
        const int t = AddTable(c.in.left, c.in.top, c.in.right, c.in.bottom, 2, 2);
        CTableSub::KeepInsideSlide(Doc(), t);
        EXPECT_EQ(c.out.left, Table(t).left) << c.in.left;
        EXPECT_EQ(c.out.top, Table(t).top);
        EXPECT_EQ(c.out.right, Table(t).right);
        EXPECT_EQ(c.out.bottom, Table(t).bottom);
    }
}

// Shares are thousandths of the table's width, and each boundary falls on the whole percent below
// its running total. 334 gives 33 %, so 10 + 33 = 43; 667 gives 66 %, so 76. At zoom 2 these
// points are doubled: 86 and 152. Damaged shares, whether huge or negative, still give boundaries
// between the table's two edges.
TEST_F(TableTest, BoundariesFallOnWholePercents)
{
    struct Case { float zoom; int columns; int32_t shares[3]; int x[4]; } cases[] = {
        {1.0f, 3, {334, 333, 333}, {10, 43, 76, 110}},
        {2.0f, 3, {334, 333, 333}, {20, 86, 152, 220}},
        {1.0f, 2, {999, 1, 0}, {10, 109, 110, 0}},
        {1.0f, 2, {INT_MAX, INT_MAX, 0}, {10, 110, 110, 0}},  // damaged shares stay inside
        {1.0f, 2, {-500, 1500, 0}, {10, 10, 110, 0}},
    };
    for (const Case& c : cases) {
        Doc().header.zoom = c.zoom;
        Doc().header.tableCount = 0;
        const int t = AddTable(10, 5, 110, 65, c.columns, 1);
        std::memcpy(Table(t).columnShares, c.shares, sizeof c.shares);
        // A table of n columns has n + 1 boundaries, so each array needs room for one more than
        // the maximum.
        int x[kMaxTableColumns + 1], y[kMaxTableRows + 1];
        CTableSub::Boundaries(Doc(), Table(t), x, y);
        for (int k = 0; k <= c.columns; ++k)
            EXPECT_EQ(c.x[k], x[k]) << c.zoom << " " << c.shares[0] << " k" << k;
    }
}

namespace {

// The measured line height of a cell's font, as the layout sees it.
int LineHeightOf(HDC dc, const TableCell& cell)
{
    // The previous font goes back into the DC before DeleteObject, because GDI does not delete a
    // font that is still selected into a DC.
    HFONT font = nullptr;
    HFONT old = CTableSub::SelectCellFont(Doc(), dc, cell, font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    return tm.tmHeight;
}

}  // namespace

// Heights of 10 + 3 * (lh + 5) leave room for three lines at a pitch of lh + 5. The first line
// shown is then 0 for top alignment, 3 for middle ((10 - 3) / 2 rounded down) and 7 for bottom. A
// block too low for one line shows none and sets the ellipsis. A spacing of -1000 still keeps the
// pitch at 1 or more.
TEST_F(TableTest, CellTextLinesAndTheirPlacement)
{
    const int t = AddTable(0, 0, 100, 100, 1, 1);
    TableCell& cell = Cell(t, 0, 0);
    Dib d(200, 200);
    const int lh = LineHeightOf(d.dc(), cell);
    ASSERT_GT(lh, 5);
    struct Case {
        const char* text; int spacing; int vertical; int blockHeight;
        int lines, first, count; bool ellipsis;
    } cases[] = {
        {"a", 5, 1, 100, 1, 0, 1, false},
        {"a\nb\nc", 5, 0, 100, 3, 0, 3, false},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 5, 1, 10 + 3 * (lh + 5), 10, 3, 3, false},  // the middle lines
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 5, 0, 10 + 3 * (lh + 5), 10, 0, 3, false},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 5, 2, 10 + 3 * (lh + 5), 10, 7, 3, false},
        {"low", 5, 1, 10 + lh / 2, 1, 0, 0, true},                                 // "..."
        {"a\nb", -1000, 1, 100, 2, 0, 2, false},                                 // overlapping lines
        {"1\n2\n3\n4\n5", -1000, 1, 10 + lh - 1, 5, 0, 5, false},   // all fit at a pitch of 1
        {"1\n2\n3\n4\n5", -1000, 1, 10, 5, 0, 0, true},
    };
    for (const Case& c : cases) {
        CTableSub::SetCellText(cell, c.text);
        cell.lineSpacing = c.spacing;
        cell.verticalAlign = c.vertical;
        HFONT font = nullptr;
        HFONT old = CTableSub::SelectCellFont(Doc(), d.dc(), cell, font);
        TableTextLayout lay;
        RECT block = {0, 0, 100, c.blockHeight};
        CTableSub::LayoutCellText(Doc(), d.dc(), cell, block, lay);
        SelectObject(d.dc(), old);
        DeleteObject(font);
        EXPECT_EQ(c.lines, static_cast<int>(lay.lines.size())) << c.text;
        EXPECT_EQ(c.first, lay.first) << c.text << " " << c.vertical;
        EXPECT_EQ(c.count, lay.count) << c.text;
        EXPECT_EQ(c.ellipsis, lay.ellipsis) << c.text;
        EXPECT_GE(lay.pitch, 1);
        EXPECT_EQ(lh, lay.lineHeight);
        // The total covers every line, not only the shown ones. For example, ten lines give 9 *
        // pitch + lh, and a single line is just lh.
        const int T = c.lines == 1 ? lh : (c.lines - 1) * lay.pitch + lh;
        EXPECT_EQ(T, lay.totalHeight) << c.text;
    }
}

// The fifteen double-byte characters wrap two to a line, giving seven full lines and a last one
// holding only "す".
TEST_F(TableTest, LongLinesWrapAtTheInnerWidth)
{
    const int t = AddTable(0, 0, 100, 100, 1, 1);
    TableCell& cell = Cell(t, 0, 0);
    CTableSub::SetCellText(cell, "日本語の長いテキストを折り返す");
    Dib d(200, 200);
    HFONT font = nullptr;
    HFONT old = CTableSub::SelectCellFont(Doc(), d.dc(), cell, font);
    SIZE one;
    // The four bytes passed to the A call are the two double-byte characters "日本".
    GetTextExtentPoint32A(d.dc(), "日本", 4, &one);
    TableTextLayout lay;
    RECT block = {0, 0, one.cx + 10, 400};   // two characters a line inside the margins
    CTableSub::LayoutCellText(Doc(), d.dc(), cell, block, lay);
    // Too narrow for any character: no line at all.
    TableTextLayout none;
    RECT thin = {0, 0, 12, 400};
    // Twelve pixels are narrower than any character, and the layout then returns no lines at all.
    CTableSub::LayoutCellText(Doc(), d.dc(), cell, thin, none);
    SelectObject(d.dc(), old);
    DeleteObject(font);
    ASSERT_EQ(8u, lay.lines.size());
    EXPECT_EQ("日本", lay.lines[0]);
    EXPECT_EQ("す", lay.lines[7]);
    EXPECT_EQ(0u, none.lines.size());
}

// The four lines in row 1 and the five in the block over rows 1 and 2 of column 1 do not fit in
// the rows as made.
TEST_F(TableTest, FittingRowsShowsEveryText)
{
    const int t = AddTable(10, 10, 210, 70, 2, 3);
    SetTexts(t, {"one\ttwo", "1\n2\n3\n4", "x"});
    // A block over rows 1 and 2 of column 1.
    Cell(t, 1, 1).bottomColour = -1;
    CTableSub::SetCellText(Cell(t, 1, 1), "a\nb\nc\nd\ne");
    Dib d(420, 320);
    // With fitRowsPending set and this table as the cell table, a paint in mode 0 fits the rows
    // and clears the flag.
    engine.cellTable = t;
    engine.fitRowsPending = 1;
    engine.DrawTables(SlideContext(Doc(), 0, d.dc()));
    EXPECT_EQ(0, engine.fitRowsPending);
    const TableRecord& r = Table(t);
    EXPECT_GT(r.bottom, 70);
    EXPECT_EQ(1000, r.rowShares[0] + r.rowShares[1] + r.rowShares[2]);
    int x[21], y[21];
    CTableSub::Boundaries(Doc(), r, x, y);
    for (int c = 0; c < 2; ++c)
        for (int row = 0; row < 3; ++row) {
            int c0, r0, c1, r1;
            CTableSub::GetMergedRange(Doc(), c, c0, t, row, r0, c1, r1);
            // Only a block's top-left cell carries text that is laid out, so covered cells are
            // skipped.
            if (c0 != c || r0 != row)
                continue;
            HFONT font = nullptr;
            HFONT old = CTableSub::SelectCellFont(Doc(), d.dc(), Cell(t, c, row), font);
            TableTextLayout lay;
            RECT block = {x[c0], y[r0], x[c1 + 1], y[r1 + 1]};
            CTableSub::LayoutCellText(Doc(), d.dc(), Cell(t, c, row), block, lay);
            SelectObject(d.dc(), old);
            DeleteObject(font);
            EXPECT_FALSE(lay.ellipsis) << c << row;
            EXPECT_EQ(static_cast<int>(lay.lines.size()), lay.count) << c << row;
        }
    // Too tall for the slide: cut to it.
    CTableSub::SetCellText(Cell(t, 0, 0), std::string(60, '\n') + "end");
    engine.fitRowsPending = 1;
    engine.DrawTables(SlideContext(Doc(), 0, d.dc()));
    EXPECT_GE(Table(t).top, 0);
    EXPECT_LE(Table(t).bottom, 300);
}
