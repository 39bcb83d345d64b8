// Cell operations as (operation, before, after), with the undo step and the
// modified mark each change leaves, and the messages of refused ones.
#include <functional>
#include "tests/render/table_support.h"
#include "editor/table_editing.h"

using rendtest::Dib;
using rendtest::TableTest;

namespace {

// Writes the listed values into consecutive slots starting at shares[0], in list order; each call
// here gives exactly as many values as the table has columns.
void SetShares(int32_t* shares, std::initializer_list<int> values)
{
    int i = 0;
    for (int v : values)
        shares[i++] = v;
}

}  // namespace

// Each case builds a fresh table, sets its shares and texts, and selects columns c0..c1 and rows
// r0..r1. It then runs one edit on the engine and checks the edit's result, the cell texts, both
// share lists, the undo steps, the modified mark and any message shown.
TEST_F(TableTest, CellOperationsBeforeAndAfter)
{
    // texts holds one string per row with cells split by tabs. texts2 is the expected Texts(t),
    // where "/" ends a row and "|" separates cells, as the cases bear out. The share strings are
    // the shares joined by commas.
    struct Case {
        const char* name;
        int columns, rows;
        std::vector<int> columnShares, rowShares;
        std::vector<std::string> texts;
        int c0, c1, r0, r1;
        // Returns 1 when the table changed and 0 when the edit was refused or had nothing to do.
        // The loop also uses result as the expected number of undo steps and to decide whether the
        // modified mark is expected.
        std::function<int(CTableSub&)> op;
        int result;
        const char* texts2;
        const char* columnShares2;
        const char* rowShares2;
        const char* message;
    };
    // The second argument picks rows (1) or columns (0), and the third inserts after (1) or before
    // (0) the selection, as the expected texts of the insert cases bear out. DeleteRowColumn takes
    // the same rows-or-columns argument.
    auto insertRowAfter = [](CTableSub& e) { return tableedit::InsertRowColumn(e, 1, 1); };
    auto insertRowBefore = [](CTableSub& e) { return tableedit::InsertRowColumn(e, 1, 0); };
    auto insertColumnAfter = [](CTableSub& e) { return tableedit::InsertRowColumn(e, 0, 1); };
    auto deleteRows = [](CTableSub& e) { return tableedit::DeleteRowColumn(e, 1); };
    auto deleteColumns = [](CTableSub& e) { return tableedit::DeleteRowColumn(e, 0); };
    auto merge = [](CTableSub& e) { return tableedit::MergeCells(e); };
    auto clear = [](CTableSub& e) { return tableedit::ClearCellText(e); };
    // Shares total 1000 and are rescaled to keep that total. Deleting row 1 of 500,300,200 leaves
    // 500 and 200 out of 700, that is 714.3 and 285.7, stored as 715,285. An inserted row or
    // column halves the selected one: 500 gives 250,250 and 333 gives 167,166. A refused edit
    // leaves texts and shares as they were.
    const Case cases[] = {
        {"delete row 1", 1, 3, {1000}, {500, 300, 200}, {"a", "b", "c"}, 0, 0, 1, 1, deleteRows, 1,
         "a/c", "1000", "715,285", nullptr},
        {"delete rows 0-1", 1, 3, {1000}, {500, 300, 200}, {"a", "b", "c"}, 0, 0, 0, 1, deleteRows, 1,
         "c", "1000", "1000", nullptr},
        {"delete column 0", 2, 1, {500, 500}, {1000}, {"a\tb"}, 0, 0, 0, 0, deleteColumns, 1,
         "b", "1000", "1000", nullptr},
        {"delete every row", 1, 2, {1000}, {500, 500}, {"a", "b"}, 0, 0, 0, 1, deleteRows, 0,
         "a/b", "1000", "500,500", "すべての行または列を削除することはできません"},
        {"insert row after", 1, 2, {1000}, {500, 500}, {"x", "y"}, 0, 0, 0, 0, insertRowAfter, 1,
         "x//y", "1000", "250,250,500", nullptr},
        {"insert row before", 1, 2, {1000}, {500, 500}, {"x", "y"}, 0, 0, 0, 0, insertRowBefore, 1,
         "/x/y", "1000", "250,250,500", nullptr},
        {"insert column after", 3, 1, {334, 333, 333}, {1000}, {"a\tb\tc"}, 1, 1, 0, 0,
         insertColumnAfter, 1, "a|b||c", "334,167,166,333", "1000", nullptr},
        {"merge", 2, 1, {500, 500}, {1000}, {"x\ty"}, 0, 1, 0, 0, merge, 1, "^x^y|", "500,500",
         "1000", nullptr},
        {"clear", 2, 2, {500, 500}, {500, 500}, {"a\tb", "c\td"}, 1, 1, 0, 1, clear, 1, "a|/c|",
         "500,500", "500,500", nullptr},
        {"clear empty", 2, 1, {500, 500}, {1000}, {"a\t"}, 1, 1, 0, 0, clear, 0, "a|", "500,500",
         "1000", nullptr},
        {"no selection", 2, 1, {500, 500}, {1000}, {"a\tb"}, -1, -1, -1, -1, merge, 0, "a|b",
         "500,500", "1000", nullptr},
        {"range outside", 2, 1, {500, 500}, {1000}, {"a\tb"}, 0, 5, 0, 0, clear, 0, "a|b",
         "500,500", "1000", nullptr},
    };
    for (const Case& c : cases) {
        // Resetting the count makes AddTable start again from no tables, so each case gets a new
        // table instead of piling tables up.
        Doc().header.tableCount = 0;
        const int t = AddTable(10, 10, 210, 110, c.columns, c.rows);
        for (size_t i = 0; i < c.columnShares.size(); ++i)
            Table(t).columnShares[i] = c.columnShares[i];
        for (size_t i = 0; i < c.rowShares.size(); ++i)
            Table(t).rowShares[i] = c.rowShares[i];
        SetTexts(t, c.texts);
        Select(t, c.c0, c.c1, c.r0, c.r1);
        // Clearing snapshots, the modified mark and messages here means the checks after the edit
        // count only what the edit itself did.
        DiscardUndoSnapshots();
        ClearModified();
        Messages().clear();
        EXPECT_EQ(c.result, c.op(engine)) << c.name;
        EXPECT_EQ(c.texts2, Texts(t)) << c.name;
        EXPECT_EQ(c.columnShares2, Shares(Table(t).columnShares, Table(t).columnCount)) << c.name;
        EXPECT_EQ(c.rowShares2, Shares(Table(t).rowShares, Table(t).rowCount)) << c.name;
        // A successful edit leaves exactly one undo step and a refused one leaves none, so result
        // doubles as the expected step count.
        EXPECT_EQ(c.result, UndoSteps()) << c.name;
        EXPECT_EQ(c.result == 1, Modified()) << c.name;
        // Only the "delete every row" case expects a message. Every other case, including the
        // refused ones such as "range outside", must stay silent.
        if (c.message) {
            ASSERT_EQ(1u, Messages().size()) << c.name;
            EXPECT_EQ(c.message, Messages()[0]) << c.name;
        } else {
            EXPECT_TRUE(Messages().empty()) << c.name;
        }
    }
}

TEST_F(TableTest, AnInsertedRowCopiesTheLookOfItsRowWithoutTexts)
{
    const int t = AddTable(10, 10, 210, 110, 2, 2);
    SetTexts(t, {"h1\th2", "v1\tv2"});
    // Cell takes column then row. The fill colour of cell (0,0) and the bottom width of cell (1,0)
    // are expected to reappear on the new row 1 beneath them.
    Cell(t, 0, 0).fillColour = 0xF5EEE9;
    Cell(t, 1, 0).bottomWidth = 2;
    Select(t, 0, 0, 0, 0);
    // Inserting rows after row 0 puts the new row between row 0 and the old row 1, which the texts
    // show as an empty middle row.
    ASSERT_EQ(1, tableedit::InsertRowColumn(engine, 1, 1));
    EXPECT_EQ(3, Table(t).rowCount);
    EXPECT_EQ(0xF5EEE9, Cell(t, 0, 1).fillColour);
    EXPECT_EQ(2, Cell(t, 1, 1).bottomWidth);
    EXPECT_EQ("h1|h2/|/v1|v2", Texts(t));
    // The selection is the first cell again.
    EXPECT_EQ(0, engine.firstRow);
    EXPECT_EQ(0, engine.lastRow);
    // At 20 rows a single row cannot be added; a range is split instead.
    Table(t).rowCount = 20;
    ASSERT_EQ(0, tableedit::InsertRowColumn(engine, 1, 1));
    Cell(t, 0, 0).bottomColour = -1;   // a block over rows 0 and 1
    Select(t, 0, 0, 0, 1);
    // The split clears the -1 that joined row 0 to row 1, so bottomColour reads 0. rowCount stays
    // at 20 even though rows were selected.
    ASSERT_EQ(1, tableedit::InsertRowColumn(engine, 1, 0));
    EXPECT_EQ(20, Table(t).rowCount);
    EXPECT_EQ(0, Cell(t, 0, 0).bottomColour);
}

TEST_F(TableTest, DeletingRowsKeepsTheClosingLineOfTheRowAbove)
{
    const int t = AddTable(10, 10, 210, 110, 1, 4);
    Cell(t, 0, 2).bottomColour = 0x0000FF;
    Cell(t, 0, 2).bottomWidth = 4;
    // This selects rows 1 and 2 of the four. After they are deleted, row 0 sits above the former
    // row 3 and takes over row 2's bottom colour and width.
    Select(t, 0, 0, 1, 2);
    ASSERT_EQ(1, tableedit::DeleteRowColumn(engine, 1));
    EXPECT_EQ(2, Table(t).rowCount);
    EXPECT_EQ(0x0000FF, Cell(t, 0, 0).bottomColour);
    EXPECT_EQ(4, Cell(t, 0, 0).bottomWidth);
    EXPECT_EQ(-1, engine.firstRow);   // the selection is gone
}

TEST_F(TableTest, MergingFourHundredFullCellsKeepsAHundredBytes)
{
    const int t = AddTable(0, 0, 400, 300, 20, 20);
    std::string full;
    for (int i = 0; i < 50; ++i)
        full += "あ";
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r)
            CTableSub::SetCellText(Cell(t, c, r), full);
    // This selects all 20 x 20 cells, so the merge gathers 400 full cells into cell (0,0).
    Select(t, 0, 19, 0, 19);
    ASSERT_EQ(1, tableedit::MergeCells(engine));
    const std::string merged = CTableSub::CellText(Cell(t, 0, 0));
    // A line break plus 49 two-byte characters makes 99 bytes. A 50th character would reach 101
    // bytes and pass the hundred-byte bound, so the text stops one byte short rather than
    // splitting a character.
    EXPECT_EQ(99u, merged.size());                    // a line break and 49 whole characters
    EXPECT_EQ("\n" + full.substr(0, 98), merged);
    EXPECT_EQ(0, CTableSub::TextLength(Cell(t, 19, 19)));
    // A rightColour of -1 marks a right side inside the merged block. Cells on the block's last
    // column and last row keep their value of 0.
    EXPECT_EQ(-1, Cell(t, 0, 0).rightColour);
    EXPECT_EQ(0, Cell(t, 19, 0).rightColour);        // the range's last column keeps its line
    EXPECT_EQ(0, Cell(t, 0, 19).bottomColour);
}

TEST_F(TableTest, EvenWidthsGoesOnPastASingleColumnTable)
{
    const int a = AddTable(10, 10, 110, 60, 1, 1);
    const int b = AddTable(10, 100, 310, 160, 3, 7);
    const int c = AddTable(10, 200, 310, 260, 2, 2);
    SetShares(Table(a).columnShares, {700});
    SetShares(Table(b).columnShares, {100, 100, 800});
    SetShares(Table(c).columnShares, {100, 900});
    // Only tables a and b are marked selected, so table c shows that unselected tables keep their
    // shares.
    Doc().tableRuntimes[a].selected = 1;
    Doc().tableRuntimes[b].selected = 1;
    // For columns, the one-column table goes from 700 to 1000. Table b's 1000 splits into thirds
    // of 333, and the remainder of 1 is added to the first, giving 334,333,333.
    ASSERT_EQ(1, tableedit::EvenShares(engine, 0));
    EXPECT_EQ("1000", Shares(Table(a).columnShares, 1));
    EXPECT_EQ("334,333,333", Shares(Table(b).columnShares, 3));
    EXPECT_EQ("100,900", Shares(Table(c).columnShares, 2));   // not selected
    // For rows, 1000 over 7 rows is 142 with a remainder of 6. The whole remainder goes to the
    // first row, giving 148 followed by six rows of 142.
    ASSERT_EQ(1, tableedit::EvenShares(engine, 1));
    EXPECT_EQ("148,142,142,142,142,142,142", Shares(Table(b).rowShares, 7));
    // Two calls leave two steps: the first call changed two tables yet left only one step.
    EXPECT_EQ(2, UndoSteps());
    EXPECT_TRUE(Modified());
    // Nothing selected: no change, no step.
    Doc().tableRuntimes[a].selected = Doc().tableRuntimes[b].selected = 0;
    EXPECT_EQ(0, tableedit::EvenShares(engine, 0));
    EXPECT_EQ(2, UndoSteps());
}

TEST_F(TableTest, SelectingAllCellsLeavesTheTableItself)
{
    const int t = AddTable(10, 10, 210, 110, 3, 2);
    Doc().tableRuntimes[t].selected = 1;
    Doc().header.mainSelection = kTableSelectionBase + t;
    // Selecting every cell of table t moves the selection from the table as an object to its
    // cells. The engine's range runs to column 2 and row 1 of the 3 x 2 table, and both the
    // table's selected flag and the main selection are cleared.
    ASSERT_EQ(1, tableedit::SelectAllCells(engine, t));
    EXPECT_EQ(t, engine.cellTable);
    EXPECT_EQ(2, engine.lastColumn);
    EXPECT_EQ(1, engine.lastRow);
    EXPECT_EQ(0, Doc().tableRuntimes[t].selected);
    EXPECT_EQ(-1, Doc().header.mainSelection);
    // With table index 5, of which this test adds none, the call returns 0.
    EXPECT_EQ(0, tableedit::SelectAllCells(engine, 5));
}

TEST_F(TableTest, CellPageValuesAreClampedAndGoToTheSelectedTable)
{
    const int shown = AddTable(10, 10, 210, 110, 2, 2);
    const int t = AddTable(10, 150, 310, 250, 4, 2);
    // The main selection points at the other table, yet the cell values must go to table t, whose
    // cells are selected.
    Doc().header.mainSelection = kTableSelectionBase + shown;
    // A block merged across columns 1 and 2.
    Cell(t, 1, 0).rightColour = -1;
    Cell(t, 1, 1).rightColour = -1;
    // This selects columns 1 to 3 and rows 0 and 1 of table t. Column 1's right side lies inside
    // the merged block.
    Select(t, 1, 3, 0, 1);
    struct Case {
        int code, value; const char* text; int flag;
        std::function<int()> field; int expected;
    } cases[] = {
        {21, 3, "", 0, [&] { return Cell(t, 2, 0).rightWidth; }, 3},
        {21, 3, "", 0, [&] { return Cell(t, 1, 0).rightWidth; }, 1},
        {20, 150, "", 0, [&] { return Cell(t, 3, 1).diagonalWidth; }, 20},
        {40, -50, "", 0, [&] { return Cell(t, 1, 1).marginLeft; }, 0},
        {43, 100000, "", 0, [&] { return Cell(t, 3, 0).marginBottom; }, 100},
        {52, -99, "", 0, [&] { return Cell(t, 2, 1).lineSpacing; }, -20},
        {31, 77, "", 0, [&] { return Cell(t, 3, 0).rightStyle; }, 39},
        {51, 1, "", 0, [&] { return Cell(t, 1, 0).verticalAlign; }, 1},
        {80, 0, "", -1, [&] { return Cell(t, 3, 1).fontBold; }, -1},
        {70, 0, "ＭＳ ゴシック(4)", 0, [&] { return Cell(t, 1, 1).fontSize; }, 8},
        {21, 3, "", 0, [&] { return Cell(shown, 1, 0).rightWidth; }, 1},   // the shown table is untouched
    };
    for (const Case& c : cases) {
        // Each case applies one code and value to the selected cells and reads one cell's field
        // back. Out-of-range values come back clamped: 150 as 20, -50 as 0, 100000 as 100, -99 as
        // -20 and 77 as 39. A width sent to a right side inside the merged block leaves cell (1,0)
        // at 1, while cell (2,0) takes 3.
        engine.ApplyToSelectedCells(Doc(), c.code, c.value, 0xFFFFFF, c.text, c.flag);
        EXPECT_EQ(c.expected, c.field()) << c.code << " " << c.value;
    }
    // The font case splits "ＭＳ ゴシック(4)" into the face before the parenthesis and a size, which is
    // expected as 8. The face reaches every selected cell, here cell (3,1).
    EXPECT_STREQ("ＭＳ ゴシック", Cell(t, 3, 1).fontFace);
    // The same value again changes nothing.
    EXPECT_EQ(0, engine.ApplyToSelectedCells(Doc(), 21, 3, 0, "", 0));
    // A face longer than the field is cut at a whole character.
    std::string longFace = "A";
    for (int i = 0; i < 20; ++i)
        longFace += "字";
    EXPECT_EQ(1, engine.ApplyToSelectedCells(Doc(), 70, 0, 0, longFace + "(12)", 0));
    // "A" plus 20 two-byte characters makes 41 bytes before the size. The expected face keeps "A"
    // and the first 15 characters, 31 bytes in all, so the cut falls on a character boundary and
    // "(12)" is not part of the face.
    EXPECT_EQ(std::string("A") + longFace.substr(1, 30), Cell(t, 1, 0).fontFace);
    // A text without a size in parentheses is refused and changes nothing.
    EXPECT_EQ(0, engine.ApplyToSelectedCells(Doc(), 70, 0, 0, "no size", 0));
}
