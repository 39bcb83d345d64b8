// Table records made and changed through the editor's table editing: new
// tables from a drag or a click, their header styles and the table limit,
// damaged records read within their cells, and a row added below a text.
#include <climits>
#include <cstring>
#include "core/undo.h"
#include "editor/table_editing.h"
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

TEST_F(TableTest, NewTablesTakeTheirSizeFromTheDragOrTheClick)
{
    Doc().header.slideWidth = 2000;
    Doc().header.slideHeight = 1000;
    struct Case { int l, t, r, b; int columns, rows; RECT rect; } cases[] = {
        {300, 200, -1, -1, 4, 4, {250, 160, 350, 240}},        // a click
        {10, 10, 40, 20, 1, 1, {10, 10, 40, 20}},               // 30 x 10
        {0, 0, 1000, 500, 20, 20, {0, 0, 1000, 500}},           // clamped
        {100, 100, 220, 160, 3, 3, {100, 100, 220, 160}},
    };
    for (const Case& c : cases) {
        Doc().header.tableCount = 0;
        ASSERT_EQ(1, tableedit::CreateTable(engine, nullptr, c.l, c.t, c.r, c.b));
        const TableRecord& t = Table(0);
        EXPECT_EQ(c.columns, t.columnCount) << c.r;
        EXPECT_EQ(c.rows, t.rowCount) << c.r;
        EXPECT_EQ(c.rect.left, t.left);
        EXPECT_EQ(c.rect.top, t.top);
        EXPECT_EQ(c.rect.right, t.right);
        EXPECT_EQ(c.rect.bottom, t.bottom);
        EXPECT_EQ(kTableSelectionBase, Doc().header.mainSelection);
        EXPECT_EQ(1, Doc().tableRuntimes[0].selected);
    }
    EXPECT_EQ("334,333,333", Shares(Table(0).columnShares, 3));
    EXPECT_EQ(4, UndoSteps());
    EXPECT_TRUE(Modified());
    // Defaults of every cell, also beyond the counts.
    const TableCell& corner = Cell(0, 19, 19);
    EXPECT_EQ(0xFFFFFF, corner.fillColour);
    EXPECT_EQ(-1, corner.diagonalColour);
    EXPECT_EQ(5, corner.marginLeft);
    EXPECT_EQ(5, corner.lineSpacing);
    EXPECT_STREQ("Meiryo UI", corner.fontFace);
    EXPECT_EQ(12, corner.fontSize);
}

TEST_F(TableTest, HeaderStylesOfTheInsertionKinds)
{
    struct Case { int kind; int fill00, fill10, fill01; int bottom00, right00, diagonal00; } cases[] = {
        {66, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1, 1, -1},
        {67, 0xF5EEE9, 0xF5EEE9, 0xFFFFFF, 2, 1, -1},
        {68, 0xF5EEE9, 0xFFFFFF, 0xF5EEE9, 1, 2, -1},
        {69, 0xF5EEE9, 0xF5EEE9, 0xF5EEE9, 2, 2, 0},
    };
    for (const Case& c : cases) {
        Doc().header.tableCount = 0;
        ASSERT_EQ(1, tableedit::CreateTable(engine, nullptr, 200, 150, -1, -1, c.kind));
        EXPECT_EQ(c.fill00, Cell(0, 0, 0).fillColour) << c.kind;
        EXPECT_EQ(c.fill10, Cell(0, 1, 0).fillColour) << c.kind;
        EXPECT_EQ(c.fill01, Cell(0, 0, 1).fillColour) << c.kind;
        EXPECT_EQ(c.bottom00, Cell(0, 0, 0).bottomWidth) << c.kind;
        EXPECT_EQ(c.right00, Cell(0, 0, 0).rightWidth) << c.kind;
        EXPECT_EQ(c.diagonal00, Cell(0, 0, 0).diagonalColour) << c.kind;
    }
}

TEST_F(TableTest, TheHundredAndFirstTableIsRefused)
{
    Doc().header.tableCount = kMaxTables;
    EXPECT_EQ(0, tableedit::CreateTable(engine, nullptr, 100, 100, -1, -1));
    EXPECT_EQ(kMaxTables, Doc().header.tableCount);
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("表の最大数 : 100個\n表の数が制限を超えます\nこれ以上、セットできません", Messages()[0]);
    EXPECT_EQ(0, UndoSteps());
}

TEST_F(TableTest, DamagedCountsAndTextsStayWithinTheCells)
{
    const int t = AddTable(20, 20, 220, 120, 2, 2);
    struct Case { int columns, rows, usedColumns, usedRows; } cases[] = {
        {0, 0, 1, 1}, {-7, 3, 1, 3}, {25, 1000, 20, 20}, {INT_MAX, INT_MIN, 20, 1}, {20, 20, 20, 20},
    };
    // A text that fills its 100 bytes with no NUL, and more bytes after it.
    std::memset(Cell(t, 0, 0).text, 'A', sizeof Cell(t, 0, 0).text);
    Cell(t, 0, 0).unused140 = 0x42424242;
    EXPECT_EQ(100, CTableSub::TextLength(Cell(t, 0, 0)));
    EXPECT_EQ(std::string(100, 'A'), CTableSub::CellText(Cell(t, 0, 0)));
    for (const Case& c : cases) {
        Table(t).columnCount = c.columns;
        Table(t).rowCount = c.rows;
        EXPECT_EQ(c.usedColumns, CTableSub::Columns(Table(t)));
        EXPECT_EQ(c.usedRows, CTableSub::Rows(Table(t)));
        for (int mode : {0, 1}) {
            Dib d(420, 320);
            engine.DrawTables(SlideContext(Doc(), mode, d.dc()));
            EXPECT_EQ(0u, d.At(20, 70)) << c.columns << " " << mode;   // the frame
        }
        Select(t, 0, c.usedColumns - 1, 0, c.usedRows - 1);
        EXPECT_EQ(1, tableedit::CopyCellText(engine));
        int c0, r0, c1, r1;
        CTableSub::GetMergedRange(Doc(), c.usedColumns + 5, c0, t, 3, r0, c1, r1);
        EXPECT_EQ(c.usedColumns + 5, c0);   // outside the table: the cell itself, nothing read
    }
    EXPECT_EQ(0, engine.cellClipboard.find(std::string(100, 'A') + "\t"));
    EXPECT_EQ(std::string::npos, engine.cellClipboard.find("B"));
}

// A row added below a row with a text halves that row; the editing view's
// next paint gives the row room for its text again, so that nothing of it
// shows in the new row.
TEST_F(TableDrawTest, ARowAddedBelowLeavesTheTextInItsRow)
{
    Doc().header.tableCount = 0;
    t = AddTable(20, 20, 220, 60, 2, 2);   // rows of 20 pixels
    TableCell& cell = Cell(t, 0, 0);
    CTableSub::SetCellText(cell, "WW");
    cell.textColour = 0x0000FF;
    Select(t, 0, 0, 0, 0);
    ASSERT_EQ(1, tableedit::InsertRowColumn(engine, 1, 1));
    EXPECT_EQ(1, engine.fitRowsPending);
    int x[21], y[21];
    Dib d(420, 320);
    engine.DrawTables(SlideContext(Doc(), 0, d.dc()));
    EXPECT_EQ(0, engine.fitRowsPending);
    CTableSub::Boundaries(Doc(), Table(t), x, y);
    HFONT font = nullptr;
    HFONT old = CTableSub::SelectCellFont(Doc(), d.dc(), cell, font);
    TableTextLayout lay;
    const RECT block = {x[0], y[0], x[1], y[1]};
    CTableSub::LayoutCellText(Doc(), d.dc(), cell, block, lay);
    SelectObject(d.dc(), old);
    DeleteObject(font);
    EXPECT_FALSE(lay.ellipsis);
    EXPECT_EQ(1, lay.count);
    RECT row0 = {x[0], y[0], x[1], y[1]}, below = {x[0], y[1], x[1], 320};
    EXPECT_GT(d.Count(0x0000FF, &row0), 0);
    EXPECT_EQ(0, d.Count(0x0000FF, &below));
    EXPECT_EQ("WW|/|/|", Texts(t));
}
