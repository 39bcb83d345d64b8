// Table cells in the running editing view, driven by its messages: a cell
// selection ends when the user leaves it (a click elsewhere, Esc, another
// slide, another object), after which copy, cut, paste and Delete act on
// what is selected and the cells keep their texts; and Tab in a cell being
// edited goes on to the next cell.
#include <gtest/gtest.h>
#include "tests/common/test_support.h"
#include <string>
#include "core/app_helpers.h"
#include "editor/app.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "editor/object_clipboard.h"
#include "editor/table_editing.h"
#include "editor/view_table_commands.h"
#include "fw/message_loop.h"
#include "res/editor_ids.h"
#include "tests/editor/editing_fixture.h"

namespace {

const UINT kCopy = 32792, kCut = 694, kPaste = 32786;


class TableCells : public EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        messages.SetAnswer(IDYES);
        RECT client;
        GetClientRect(View()->Handle(), &client);
        // Everything below lies in the view's sight, right of the zoom console.
        ASSERT_GE(client.right, 540);
        ASSERT_GE(client.bottom, 300);
    }
    void TearDown() override
    {
        ReleaseHeldObjects(View()->clipboard);
        ReleaseHeldTables(View()->clipboard);
        HoldShift(false);
        EditingWindow::TearDown();
    }
    HWND ViewWindow() const { return View()->Handle(); }
    void Click(POINT p)
    {
        SendMessage(ViewWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessage(ViewWindow(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void Command(UINT id) { SendMessage(ViewWindow(), WM_COMMAND, id, 0); }
    // The middle of cell (column, row) of table t as the last paint laid it out.
    POINT CellPoint(int t, int column, int row) const
    {
        const TableRuntime& run = Doc().tableRuntimes[t];
        return POINT{(run.columnX[column] + run.columnX[column + 1]) / 2, (run.rowY[row] + run.rowY[row + 1]) / 2};
    }
    // On the left edge of table t: its frame.
    POINT FramePoint(int t) const
    {
        const TableRecord& r = Doc().tables[t];
        return POINT{r.left + 1, (r.top + r.bottom) / 2};
    }
    std::string Text(int t, int column, int row) const
    {
        return CTableSub::CellText(Doc().tables[t].cells[column][row]);
    }
    bool CellsSelected() const
    {
        const CTableSub& e = theApp.tableSub;
        return e.cellTable != -1 || e.firstColumn != -1 || e.lastColumn != -1 || e.firstRow != -1 ||
               e.lastRow != -1;
    }
    void HoldShift(bool down)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // Tab (or Shift+Tab) typed into the cell editor, as the message loop
    // hands it on, and the step it posts.
    void TypeTab(bool shift = false)
    {
        HWND edit = theApp.view->tableView.editControl;
        ASSERT_NE(nullptr, edit);
        HoldShift(shift);
        SendMessage(edit, WM_KEYDOWN, VK_TAB, 0);
        SendMessage(edit, WM_CHAR, '\t', 0);
        FwMessageLoop::Main().PumpPending();
        HoldShift(false);
    }
    std::string EditorText() const
    {
        char text[256] = {};
        GetWindowTextA(theApp.view->tableView.editControl, text, sizeof text);
        return text;
    }
};

// The user's way through: a cell is selected, left in one of four ways, and
// then copy, paste, cut and Delete go to the object or table selected now.
TEST_F(TableCells, LeavingACellSelectionHandsTheCommandsToWhatIsSelectedNow)
{
    enum Way { kClickElsewhere, kEscape, kNextSlide, kOtherObject };
    const struct {
        Way way;
        const char* name;
    } ways[] = {
        {kClickElsewhere, "a click on empty slide area"},
        {kEscape, "Esc"},
        {kNextSlide, "the next slide"},
        {kOtherObject, "a click on another object"},
    };
    DocumentHeader& h = Doc().header;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        h.objectCount = h.tableCount = 0;
        h.currentSlide = 0;
        ClearAll();
        const int table = AddTable(170, 20, 370, 100, 0);
        CTableSub::SetCellText(Doc().tables[table].cells[1][0], "Q2");
        const int other[2] = {AddTable(170, 180, 370, 260, 0), AddTable(170, 180, 370, 260, 1)};
        const int shape[2] = {AddNode(480, 60, 40, 40, 0), AddNode(480, 60, 40, 40, 1)};
        Layout();

        Click(CellPoint(table, 1, 0));
        ASSERT_TRUE(theApp.tableSub.HasCellSelection(Doc()));
        ASSERT_EQ(table, theApp.tableSub.cellTable);
        // While they are selected, the cells take the copy.
        Command(kCopy);
        EXPECT_EQ("Q2\t\r\n", testsupport::ClipboardText());

        switch (w.way) {
        case kClickElsewhere: Click(POINT{480, 250}); break;
        case kEscape: SendMessage(window, WM_COMMAND, ID_CANCEL_MODES, 0); break;
        case kNextSlide: Command(ID_SLIDE_NEXT); break;
        case kOtherObject: Click(POINT{480, 60}); break;
        }
        const int s = h.currentSlide;
        ASSERT_EQ(w.way == kNextSlide ? 1 : 0, s);
        EXPECT_FALSE(CellsSelected()) << "the cells lost their selection (and their tint)";

        // Copy and paste the shape of this slide.
        Layout();
        Click(POINT{480, 60});
        ASSERT_EQ(shape[s], h.mainSelection);
        Command(kCopy);
        EXPECT_EQ(kObjectMarker, testsupport::ClipboardText());
        const int objects = h.objectCount;
        Command(kPaste);
        EXPECT_EQ(objects + 1, h.objectCount);
        // Cut takes the selected copy away.
        ASSERT_EQ(objects, h.mainSelection);
        Command(kCut);
        EXPECT_EQ(objects, h.objectCount);
        // Delete takes the other table of the slide.
        Layout();
        Click(FramePoint(other[s]));
        ASSERT_EQ(kTableSelectionBase + other[s], h.mainSelection);
        const int tables = h.tableCount;
        Command(ID_DELETE_SELECTION);
        EXPECT_EQ(tables - 1, h.tableCount);

        EXPECT_EQ("Q2", Text(table, 1, 0));
    }
}

// Tab goes to the next cell in reading order, a merged block counting once,
// wrapping at the end; Shift+Tab goes back. The text typed is stored, without
// a tab, and the next cell's text is selected to be typed over.
TEST_F(TableCells, TabMovesTheEditingFromCellToCell)
{
    const int t = AddTable(170, 20, 470, 120, 0);
    TableRecord& r = Doc().tables[t];
    r.columnCount = 3;
    CTableSub::EvenOut(r.columnShares, 3);
    r.cells[1][1].rightColour = -1;   // (1, 1) and (2, 1) are one block
    CTableSub::SetCellText(r.cells[1][0], "old");
    Layout();
    Doc().tableRuntimes[t].selected = 1;
    Doc().header.mainSelection = kTableSelectionBase + t;
    Layout();
    Click(CellPoint(t, 0, 0));
    ASSERT_EQ(kTableSelectionBase + t, View()->editingIndex);
    ASSERT_EQ(0, theApp.tableSub.editColumn);

    HWND edit = theApp.view->tableView.editControl;
    SendMessage(edit, WM_CHAR, 'a', 0);
    SendMessage(edit, WM_KEYDOWN, VK_TAB, 0);
    SendMessage(edit, WM_CHAR, '\t', 0);
    EXPECT_EQ("a", EditorText()) << "no tab in the cell";
    FwMessageLoop::Main().PumpPending();
    EXPECT_EQ("a", Text(t, 0, 0));
    ASSERT_EQ(kTableSelectionBase + t, View()->editingIndex);
    EXPECT_EQ(1, theApp.tableSub.editColumn);
    EXPECT_EQ(0, theApp.tableSub.editRow);
    // The old text is selected: typing replaces it.
    SendMessage(theApp.view->tableView.editControl, WM_CHAR, 'b', 0);
    EXPECT_EQ("b", EditorText());

    const struct {
        bool shift;
        int column, row;
    } steps[] = {
        {false, 2, 0}, {false, 0, 1}, {false, 1, 1}, {false, 0, 0},   // past the merged block, then round
        {true, 1, 1},  {true, 0, 1},  {true, 2, 0},
    };
    for (const auto& s : steps) {
        TypeTab(s.shift);
        EXPECT_EQ(s.column, theApp.tableSub.editColumn) << s.shift << s.column << s.row;
        EXPECT_EQ(s.row, theApp.tableSub.editRow) << s.shift << s.column << s.row;
    }
    EXPECT_EQ("b", Text(t, 1, 0));
    EXPECT_EQ(2, UndoCount()) << "one step per changed cell";
    Click(POINT{480, 250});
    EXPECT_EQ(-1, View()->editingIndex);
}

}  // namespace
