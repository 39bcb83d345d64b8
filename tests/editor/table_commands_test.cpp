// The view's table and cell commands, slide navigation and the automatic
// scrolling near the view's edges, through the view's command dispatch.
#include <gtest/gtest.h>
#include <cstring>
#include "editor/view_table_commands.h"
#include "tests/editor/editor_command_fixture.h"

namespace {

class TableCommands : public EditorCommandTest {
protected:
    void SetUp() override
    {
        EditorCommandTest::SetUp();
        // Starts the in-front flag at 1 so that FitRowsAndTablesInFront sees the first toggle give
        // 0 and the second give 1 again.
        Doc().header.tablesInFront = 1;
        // Zeroes the runtimes of all kMaxTables slots, so selected flags and column positions left
        // by an earlier test cannot count as a selection here.
        std::memset(Doc().tableRuntimes, 0, sizeof(TableRuntime) * kMaxTables);
        theApp.tableSub.ClearCellSelection();
        // -1 is the "no cell table" value that DeleteRemovesTheSelectedAndKeepsTheOrder and
        // SelectAllCellsOnlyWithATableAsMainSelection expect after their commands.
        theApp.tableSub.cellTable = -1;
        // The table engine takes its undo steps on the editing view.
        savedView = theApp.view;
        // The view swapped in here is put back in TearDown, so code running after this fixture
        // sees the application's own view again.
        theApp.view = &view;
    }
    void TearDown() override
    {
        theApp.view = savedView;
        // Drops every table added by the test, so the next test's AddTable starts again at index
        // 0.
        Doc().header.tableCount = 0;
        theApp.tableSub.ClearCellSelection();
        EditorCommandTest::TearDown();
    }
    // Appends a default table at index tableCount, spanning y 100 to 300 and x from left to left +
    // 200. For example, AddTable(300, 3, 2, false) gives left 300 and right 500. Returns the new
    // index, which the test uses for Doc().tables and tableRuntimes.
    int AddTable(int left, int columns, int rows, bool selected)
    {
        const int t = Doc().header.tableCount++;
        CTableSub::DefaultTable(Doc().tables[t], 0, left, 100, left + 200, 300, columns, rows);
        Doc().tableRuntimes[t].selected = selected ? 1 : 0;
        return t;
    }

    CM30715View* savedView = nullptr;
};

TEST_F(TableCommands, DeleteTheOnlyTableEvenWhenNotSelected)
{
    AddTable(100, 2, 2, false);
    // A non-zero copied-table count on the view, so the test can show that deleting the tables
    // also resets it to 0.
    view.clipboard.tableCount = 3;
    ASSERT_TRUE(Command(ID_TABLE_DELETE));
    EXPECT_EQ(0, Doc().header.tableCount);
    EXPECT_EQ(0, view.clipboard.tableCount);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(TableCommands, DeleteRemovesTheSelectedAndKeepsTheOrder)
{
    AddTable(100, 2, 2, true);
    AddTable(200, 3, 2, false);
    AddTable(300, 2, 2, true);
    AddTable(400, 4, 2, false);
    // The main selection names the third table, which is removed, so it must fall back to -1.
    Doc().header.mainSelection = kTableSelectionBase + 2;
    CTableSub& e = theApp.tableSub;
    e.cellTable = 1;   // a cell of the second table, which moves down
    e.firstColumn = e.lastColumn = e.firstRow = e.lastRow = 0;
    ASSERT_TRUE(Command(ID_TABLE_DELETE));
    ASSERT_EQ(2, Doc().header.tableCount);
    EXPECT_EQ(200, Doc().tables[0].left);
    EXPECT_EQ(3, Doc().tables[0].columnCount);
    EXPECT_EQ(400, Doc().tables[1].left);
    // Index 0 now holds the former second table (left 200, never selected), so its flag stays 0.
    EXPECT_EQ(0, Doc().tableRuntimes[0].selected);
    // Nothing names a table that went or moved.
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_FALSE(theApp.tableSub.HasCellSelection(Doc()));
    EXPECT_EQ(-1, theApp.tableSub.cellTable);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(TableCommands, EvenSharesOfEverySelectedTable)
{
    // A single-column table first: the tables after it are evened too.
    const int single = AddTable(100, 1, 7, true);
    const int three = AddTable(300, 3, 7, true);
    const int untouched = AddTable(500, 3, 2, false);
    // 400 and 900 are uneven on purpose: the selected single column must become 1000, while the
    // unselected table keeps its 900.
    Doc().tables[single].columnShares[0] = 400;
    Doc().tables[untouched].columnShares[0] = 900;
    ASSERT_TRUE(Command(ID_TABLE_EVEN_WIDTHS));
    EXPECT_EQ(1000, Doc().tables[single].columnShares[0]);
    // 1000 shared over 3 columns is 333 with 1 left over, and the leftover goes to the first
    // column: 334, 333, 333.
    EXPECT_EQ(334, Doc().tables[three].columnShares[0]);
    EXPECT_EQ(333, Doc().tables[three].columnShares[1]);
    EXPECT_EQ(333, Doc().tables[three].columnShares[2]);
    EXPECT_EQ(900, Doc().tables[untouched].columnShares[0]);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());

    ASSERT_TRUE(Command(ID_TABLE_EVEN_HEIGHTS));
    // 1000 over 7 rows is 142 with 6 left over, all of it on row 0: 142 + 6 = 148.
    EXPECT_EQ(148, Doc().tables[three].rowShares[0]);
    for (int r = 1; r < 7; ++r)
        EXPECT_EQ(142, Doc().tables[three].rowShares[r]) << r;
    EXPECT_EQ(2, UndoCount());
}

TEST_F(TableCommands, SelectAllCellsOnlyWithATableAsMainSelection)
{
    AddTable(100, 2, 2, true);
    const int t = AddTable(300, 4, 3, true);
    // Both tables are selected, but with no main selection the command leaves cellTable at -1.
    ASSERT_TRUE(Command(ID_TABLE_SELECT_CELLS));
    EXPECT_EQ(-1, theApp.tableSub.cellTable);   // no main selection: nothing

    Doc().header.mainSelection = kTableSelectionBase + t;
    ASSERT_TRUE(Command(ID_TABLE_SELECT_CELLS));
    const CTableSub& e = theApp.tableSub;
    EXPECT_EQ(t, e.cellTable);
    EXPECT_EQ(0, e.firstColumn);
    EXPECT_EQ(3, e.lastColumn);
    EXPECT_EQ(0, e.firstRow);
    EXPECT_EQ(2, e.lastRow);
    // Choosing cells drops the table's own selection and the main selection, and takes no undo
    // step.
    EXPECT_EQ(0, Doc().tableRuntimes[t].selected);
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_EQ(0, UndoCount());
}

TEST_F(TableCommands, FitRowsAndTablesInFront)
{
    AddTable(100, 2, 2, true);
    ASSERT_TRUE(Command(ID_TABLE_FIT_ROWS));
    EXPECT_EQ(1, theApp.tableSub.fitRowsPending);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());

    // Clearing the flag first shows that the in-front toggle by itself marks the document as
    // modified.
    theApp.Document()->SetModifiedFlag(false);
    ASSERT_TRUE(Command(ID_TABLES_IN_FRONT));
    EXPECT_EQ(0, Doc().header.tablesInFront);
    EXPECT_TRUE(Modified());
    ASSERT_TRUE(Command(ID_TABLES_IN_FRONT));
    EXPECT_EQ(1, Doc().header.tablesInFront);
}

TEST_F(TableCommands, CellTextCutCopiesThenClears)
{
    const int t = AddTable(100, 2, 2, false);
    CTableSub::SetCellText(Doc().tables[t].cells[0][0], "表");
    CTableSub::SetCellText(Doc().tables[t].cells[1][0], "cell");
    CTableSub& e = theApp.tableSub;
    e.cellTable = t;
    e.firstColumn = 0;
    e.lastColumn = 1;
    e.firstRow = e.lastRow = 0;
    ASSERT_TRUE(Command(ID_CELL_TEXT_CUT));
    // Each cell's text is followed by a tab and each row ends with "\n". The double-byte "表" is
    // copied unchanged.
    EXPECT_EQ("表\tcell\t\n", e.cellClipboard);
    EXPECT_EQ("", CTableSub::CellText(Doc().tables[t].cells[0][0]));
    EXPECT_EQ("", CTableSub::CellText(Doc().tables[t].cells[1][0]));
    EXPECT_TRUE(Modified());

    // Nothing selected: the cut copies nothing and clears nothing.
    CTableSub::SetCellText(Doc().tables[t].cells[0][1], "stay");
    // With no cell range selected, the cut must leave the text "stay" in place and add no undo
    // step.
    e.ClearCellSelection();
    const int undo = UndoCount();
    ASSERT_TRUE(Command(ID_CELL_TEXT_CUT));
    EXPECT_EQ("stay", CTableSub::CellText(Doc().tables[t].cells[0][1]));
    EXPECT_EQ(undo, UndoCount());
}

TEST_F(TableCommands, InsertAndDeleteColumnsThroughTheMenu)
{
    const int t = AddTable(100, 3, 2, false);
    CTableSub& e = theApp.tableSub;
    e.cellTable = t;
    e.firstColumn = e.lastColumn = 1;
    e.firstRow = e.lastRow = 0;
    // Starting from column 1 of a 3 x 2 table: adding a column to the right gives 4 columns,
    // adding a row below gives 3 rows, and deleting a column gives 3 columns again. That is one
    // undo step for each of the three commands.
    ASSERT_TRUE(Command(ID_TABLE_COLUMN_RIGHT));
    EXPECT_EQ(4, Doc().tables[t].columnCount);
    ASSERT_TRUE(Command(ID_TABLE_ROW_BELOW));
    EXPECT_EQ(3, Doc().tables[t].rowCount);
    ASSERT_TRUE(Command(ID_TABLE_DELETE_COLUMN));
    EXPECT_EQ(3, Doc().tables[t].columnCount);
    EXPECT_EQ(3, UndoCount());
}

// ---- navigation

TEST(SlideNavigation, TargetsAndEnds)
{
    struct Case {
        UINT id;
        int current, count, expected;
    };
    // Moves stop at the ends instead of wrapping. With a count of 1, "next" stays at 0, and a
    // current slide beyond the count (5 of 3) comes back unchanged.
    const Case cases[] = {
        {ID_SLIDE_NEXT, 0, 3, 1},     {ID_SLIDE_NEXT, 2, 3, 2},      // last: stays
        {ID_SLIDE_PREVIOUS, 2, 3, 1}, {ID_SLIDE_PREVIOUS, 0, 3, 0},  // first: stays
        {ID_SLIDE_FIRST, 2, 3, 0},    {ID_SLIDE_LAST, 0, 3, 2},
        {ID_SLIDE_NEXT, 0, 1, 0},     {ID_SLIDE_LAST, 5, 3, 5},      // a bad current slide stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, SlideAfterCommand(c.id, c.current, c.count))
            << c.id << " from " << c.current << " of " << c.count;
}

TEST_F(TableCommands, NavigationChangesTheSlideAndMarksTheDocument)
{
    Doc().header.slideCount = 4;
    // Slide 3 of 4 is the last one, so "next" has nowhere to go and must not mark the document.
    Doc().header.currentSlide = 3;
    ASSERT_TRUE(Command(ID_SLIDE_NEXT));
    EXPECT_EQ(3, Doc().header.currentSlide);
    EXPECT_FALSE(Modified());   // the last slide: nothing happened

    ASSERT_TRUE(Command(ID_SLIDE_FIRST));
    EXPECT_EQ(0, Doc().header.currentSlide);
    EXPECT_TRUE(Modified());
    ASSERT_TRUE(Command(ID_SLIDE_NEXT));
    EXPECT_EQ(1, Doc().header.currentSlide);

    view.videoPreview.active = 1;   // no navigation while a video is test-played
    ASSERT_TRUE(Command(ID_SLIDE_LAST));
    EXPECT_EQ(1, Doc().header.currentSlide);
    view.videoPreview.active = 0;
    ASSERT_TRUE(Command(ID_SLIDE_LAST));
    EXPECT_EQ(3, Doc().header.currentSlide);
}

// ---- auto-scroll

TEST(AutoScroll, StepsOfTheEdgeBands)
{
    struct Case {
        int x, y, dx, dy;
    };
    // With a 600 x 400 client, each band is 49 pixels wide inside an edge. Left: x 1..49 gives
    // -10, while x 0 and x 50 give nothing. Right: x 551..599 gives +10, while 550 and 600 give
    // nothing. Top and bottom work the same way on y. In a corner only the horizontal step is
    // taken.
    const Case cases[] = {
        {49, 200, -10, 0}, {50, 200, 0, 0},  {1, 200, -10, 0},  {0, 200, 0, 0},
        {551, 200, 10, 0}, {550, 200, 0, 0}, {600, 200, 0, 0},  {300, 49, 0, -10},
        {300, 351, 0, 10}, {300, 350, 0, 0}, {300, 400, 0, 0},  {10, 10, -10, 0},   // left before top
        {590, 390, 10, 0},                                                           // right before bottom
    };
    for (const Case& c : cases) {
        const POINT s = AutoScrollStep(600, 400, c.x, c.y);
        EXPECT_EQ(c.dx, s.x) << c.x << ", " << c.y;
        EXPECT_EQ(c.dy, s.y) << c.x << ", " << c.y;
    }
}

TEST(AutoScroll, ScrollsTheViewAndDropsTheFeedback)
{
    // Runs without the fixture, so it allocates the document's pools and zeroes the header itself
    // before setting the slide size.
    ASSERT_EQ(1, Doc().AllocatePools());
    std::memset(&Doc().header, 0, sizeof(Doc().header));
    Doc().header.slideWidth = 1000;
    Doc().header.slideHeight = 1000;
    // A 1000 x 1000 slide at zoom 2 is far larger than the 600 x 400 client, so there is room to
    // scroll both ways from (100, 100).
    Doc().header.zoom = 2.0f;
    Doc().header.slideCount = 1;
    apptest::MessageRecorder messages;
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent);
    CM30715View* view = new CM30715View;
    ASSERT_TRUE(view->Create(parent, 1, RECT{0, 0, 600, 400}));
    view->ApplyScrollSizes();
    view->ScrollToPosition(POINT{100, 100});
    // A non-empty feedback rectangle, so the test can tell whether a scroll step empties it.
    view->feedbackRect = RECT{10, 10, 50, 50};

    // x 50 is just outside the left band: the call returns false, nothing scrolls and the feedback
    // is kept.
    EXPECT_FALSE(AutoScrollAtEdge(view, 50, 200));
    EXPECT_EQ(100, view->GetScrollPosition().x);
    EXPECT_EQ(10, view->feedbackRect.left);

    // x 49 steps 10 left, from 100 to 90, and the document header's scrollX follows the view.
    EXPECT_TRUE(AutoScrollAtEdge(view, 49, 200));
    EXPECT_EQ(90, view->GetScrollPosition().x);
    EXPECT_EQ(90, Doc().header.scrollX);
    EXPECT_TRUE(IsRectEmpty(&view->feedbackRect));
    RECT client;
    GetClientRect(view->Handle(), &client);
    // Uses the real client height rather than 400, so that the point falls inside the bottom band.
    // It steps y from 100 to 110.
    EXPECT_TRUE(AutoScrollAtEdge(view, 300, client.bottom - 1));
    EXPECT_EQ(110, view->GetScrollPosition().y);
    EXPECT_EQ(110, Doc().header.scrollY);

    // The view's window is destroyed before its object is deleted, and the parent window last.
    DestroyWindow(view->Handle());
    delete view;
    DestroyWindow(parent);
}

}  // namespace
