// Hit tests and drags of tables on the boundaries of an editing-view paint:
// frames, borders, cells, handles, border drags, moves and cell ranges,
// and in-place editing in a real edit control.
#include "tests/render/table_support.h"
#include "editor/table_editing.h"
#include "tests/core/view_hint_log.h"

using rendtest::Dib;
using rendtest::TableTest;

namespace {

// A 2 x 2 table over (20, 20)-(220, 120), painted once in the editing view.
class TableDragTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        t = AddTable(20, 20, 220, 120, 2, 2);
        Paint();
    }
    void Paint()
    {
        Dib d(420, 320);
        engine.DrawTables(SlideContext(Doc(), 0, d.dc()));
    }
    int t = 0;
    TableViewState view;
};

}  // namespace

TEST_F(TableDragTest, HitTestsFindFramesBordersAndCells)
{
    struct Case {
        POINT p; int selected;
        int table, columnBorder, rowBorder, column, row, frame;
    } cases[] = {
        {{70, 45}, 0, 0, -1, -1, 0, 0, 0},
        {{170, 95}, 0, 0, -1, -1, 1, 1, 0},
        {{122, 45}, 1, 0, 0, -1, 1, 0, 0},     // on the inner column border
        {{70, 68}, 1, 0, -1, 0, 0, 0, 0},
        {{218, 45}, 1, 0, 1, -1, 1, 0, 0},     // the right edge is border 1
        {{22, 45}, 0, 0, -1, -1, -1, -1, 1},   // the frame of an unselected table
        {{22, 45}, 1, 0, -1, -1, 0, 0, 0},
        {{300, 200}, 0, -1, -1, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        Doc().tableRuntimes[t].selected = c.selected;
        int cb, rb, col, row, frame;
        EXPECT_EQ(c.table, engine.HitTest(Doc(), c.p, &cb, &rb, &col, &row, &frame)) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.columnBorder, cb) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.rowBorder, rb) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.column, col) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.row, row) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.frame, frame) << c.p.x << "," << c.p.y;
    }
    // Handles: corner 2 (bottom right) and the middle of the right side.
    EXPECT_EQ(t, tableedit::HitFrameHandle(engine, {218, 118}, view));
    EXPECT_EQ(2, view.grabbedHandle);
    EXPECT_EQ(0, view.cursorClass);
    EXPECT_EQ(t, tableedit::HitFrameHandle(engine, {221, 70}, view));
    EXPECT_EQ(5, view.grabbedHandle);
    EXPECT_EQ(6, view.cursorClass);
    EXPECT_EQ(-1, tableedit::HitFrameHandle(engine, {150, 150}, view));
}

TEST_F(TableDragTest, BorderDragsAreClampedToTenAndTwoHundredPixels)
{
    Doc().header.slideWidth = 2000;
    Doc().header.mainSelection = kTableSelectionBase + t;
    struct Case { int border; int moveBy; int result; const char* shares; int right; int undo; } cases[] = {
        {0, 500, 1, "667,333", 320, 1},    // column 0 ends 200 px wide
        {0, -500, 1, "91,909", 130, 1},    // and at least 10
        {0, 2, 0, "500,500", 220, 0},      // too short a drag
        {1, 60, 1, "384,616", 280, 1},     // the right edge
    };
    for (const Case& c : cases) {
        Table(t).left = 20;
        Table(t).right = 220;
        Table(t).columnShares[0] = Table(t).columnShares[1] = 500;
        Paint();
        DiscardUndoSnapshots();
        view.grabbedBorder = c.border;
        view.borderPosition = Doc().tableRuntimes[t].columnX[c.border + 1] + c.moveBy;
        EXPECT_EQ(c.result, tableedit::ApplyBorderDrag(engine, 1, view)) << c.moveBy;
        EXPECT_EQ(c.shares, Shares(Table(t).columnShares, 2)) << c.moveBy;
        EXPECT_EQ(c.right, Table(t).right) << c.moveBy;
        EXPECT_EQ(c.undo, UndoSteps()) << c.moveBy;
    }
    EXPECT_TRUE(Modified());
    // The live feedback keeps the border between its neighbours.
    Table(t).right = 220;
    Table(t).columnShares[0] = Table(t).columnShares[1] = 500;
    Paint();
    view.grabbedBorder = 0;
    tableedit::TrackBorder(engine, 1, {400, 50}, view, nullptr);
    EXPECT_EQ(210, view.borderPosition);
    tableedit::TrackBorder(engine, 1, {0, 50}, view, nullptr);
    EXPECT_EQ(30, view.borderPosition);
}

TEST_F(TableDragTest, MovesTakeTheSlideDeltaAndBringTablesToThisSlide)
{
    Doc().tableRuntimes[t].selected = 1;
    view.dragStart = {100, 100};
    EXPECT_EQ(0, tableedit::MoveSelected(engine, {103, 97}, 0, 0, 0, view));   // under 4 px
    EXPECT_EQ(0, UndoSteps());
    Doc().header.zoom = 2.0f;
    EXPECT_EQ(1, tableedit::MoveSelected(engine, {120, 100}, 0, 0, 0, view));
    EXPECT_EQ(30, Table(t).left);
    EXPECT_EQ(1, tableedit::MoveSelected(engine, {0, 0}, 1, -1, 1, view));      // a key step stays 1
    EXPECT_EQ(31, Table(t).left);
    EXPECT_EQ(19, Table(t).top);
    EXPECT_EQ(1, UndoSteps());
    // A table brought from slide 4: that slide's thumbnail is drawn again.
    apptest::HintLog views;
    Table(t).slideIndex = 4;
    EXPECT_EQ(1, tableedit::MoveSelected(engine, {0, 0}, -2000, 0, 0, view));
    EXPECT_EQ(0, Table(t).slideIndex);
    EXPECT_EQ(0, Table(t).left);                                     // kept on the slide
    ASSERT_EQ(1, views.Count(kHintSlideThumbnail));
    for (const apptest::HintLog::Heard& h : views.heard)
        if (h.hint == kHintSlideThumbnail) {
            EXPECT_EQ(4, h.detail);
        }
    EXPECT_EQ(0, Doc().header.currentSlide);
    EXPECT_TRUE(Modified());
}

TEST_F(TableDragTest, FrameDragsEndInTheSlideRectangle)
{
    Doc().header.mainSelection = kTableSelectionBase + t;
    view.grabbedHandle = 2;
    tableedit::TrackResize(engine, Doc().header.mainSelection, {300, 200}, view, nullptr);
    EXPECT_EQ(300, view.newRect.right);
    tableedit::TrackResize(engine, Doc().header.mainSelection, {30, 30}, view, nullptr);   // at least 100 x 80
    EXPECT_EQ(120, view.newRect.right);
    EXPECT_EQ(100, view.newRect.bottom);
    Doc().header.zoom = 2.0f;
    view.newRect = {40, 40, 441, 241};
    EXPECT_EQ(1, tableedit::ApplyFrameRect(engine, view));
    EXPECT_EQ(20, Table(t).left);
    EXPECT_EQ(220, Table(t).right);
    EXPECT_EQ(120, Table(t).bottom);
    EXPECT_EQ(0, tableedit::ApplyFrameRect(engine, view));   // the rectangle was used
}

TEST_F(TableDragTest, CellRangesGrowOverMergedBlocks)
{
    Cell(t, 1, 0).bottomColour = -1;   // column 1 merged over both rows
    view.dragStart = {70, 45};
    tableedit::TrackCellSelection(engine, {170, 45}, view);
    EXPECT_EQ(t, engine.cellTable);
    EXPECT_EQ(0, engine.firstColumn);
    EXPECT_EQ(1, engine.lastColumn);
    EXPECT_EQ(0, engine.firstRow);
    EXPECT_EQ(1, engine.lastRow);
    tableedit::TrackCellSelection(engine, {0, 0}, view);   // left of and above the table: the first cell
    EXPECT_EQ(0, engine.lastColumn);
    EXPECT_EQ(0, engine.lastRow);
}

TEST_F(TableDragTest, InPlaceEditingStoresTheTypedText)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    view.window = window;
    Cell(t, 0, 1).rightColour = -1;
    CTableSub::SetCellText(Cell(t, 0, 1), "old\nline");
    ASSERT_EQ(1, tableedit::BeginCellEdit(engine, 1, t, view, 1));
    ASSERT_NE(nullptr, view.editControl);
    EXPECT_EQ(kTableCellEditId, GetDlgCtrlID(view.editControl));
    EXPECT_EQ(0, engine.editColumn);   // the block's top-left cell
    EXPECT_EQ(kTableSelectionBase + t, view.dragTarget);
    char shown[64] = {};
    GetWindowTextA(view.editControl, shown, sizeof shown);
    EXPECT_STREQ("old\r\nline", shown);
    std::string typed = "新しい\r\n\tテキスト";
    for (int i = 0; i < 60; ++i)
        typed += "字";
    SetWindowTextA(view.editControl, typed.c_str());
    EXPECT_EQ(1, tableedit::EndCellEdit(engine, view));
    EXPECT_EQ(nullptr, view.editControl);
    EXPECT_EQ(-1, view.dragTarget);
    const std::string stored = CTableSub::CellText(Cell(t, 0, 1));
    EXPECT_EQ(0u, stored.find("新しい\nテキスト字"));
    EXPECT_EQ(99u, stored.size());     // cut before a character that would pass 100 bytes
    EXPECT_EQ(1, UndoSteps());
    EXPECT_TRUE(Modified());
    DestroyWindow(window);
}
