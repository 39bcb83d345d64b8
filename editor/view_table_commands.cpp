// The view's table and cell commands, slide navigation and the automatic
// scrolling near the view's edges. The cell operations are the table
// engine's; each takes its own undo step and shows its own refusals.
#include "editor/view_table_commands.h"
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/page_view.h"
#include "editor/delete_and_cycle.h"
#include "editor/hover_highlight.h"
#include "editor/m30715view.h"
#include "editor/ribbon_bar.h"
#include "core/undo.h"
#include "res/editor_ids.h"

namespace {

// Width in client pixels of the strip along each edge that starts scrolling. kEdgeStep is the
// number of pixels moved per call.
const int kEdgeBand = 50;     // client pixels
const int kEdgeStep = 10;

// The main selection as a table index, -1 when it is none.
int MainTable()
{
    const DocumentHeader& h = Doc().header;
    const int t = h.mainSelection - kTableSelectionBase;
    // The offset from kTableSelectionBase is the table index. It must also be below both
    // tableCount and kMaxTables. Example: base+2 with tableCount 3 gives 2, and base+3 gives -1.
    return h.mainSelection >= kTableSelectionBase && t < h.tableCount && t < kMaxTables ? t : -1;
}

HWND Owner(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

}  // namespace

void DeleteTablesCommand(CM30715View* view)
{
    DocumentHeader& h = Doc().header;
    if (!Doc().tables || !Doc().tableRuntimes || h.tableCount <= 0)
        return;
    // The snapshot is taken before any change, so one undo restores the tables. The view's
    // clipboard also drops its tables.
    TakeUndoSnapshot();
    if (view)
        view->clipboard.tableCount = 0;
    // A single table goes by zeroing the count. With more tables, CompactTables does the removal.
    if (h.tableCount == 1)
        h.tableCount = 0;
    else
        CompactTables();
    // Nothing may go on naming a table that went or moved down.
    if (h.mainSelection >= kTableSelectionBase)
        h.mainSelection = -1;
    // The cell selection and the cell table index are cleared too, since either could name a table
    // that went or moved.
    theApp.tableSub.ClearCellSelection();
    theApp.tableSub.cellTable = -1;
    RefreshView(view, true);
}

// Returns true for every table and cell command it handles, even when the command finds nothing to
// act on. Returning false passes the id on.
bool OnTableCommand(CM30715View* view, UINT id)
{
    CTableSub& tables = theApp.tableSub;
    switch (id) {
    case ID_TABLE_DELETE:
        DeleteTablesCommand(view);
        return true;
    case ID_TABLE_EVEN_WIDTHS:
    case ID_TABLE_EVEN_HEIGHTS:
        // The flag chooses even heights over even widths.
        tableedit::EvenShares(tables, id == ID_TABLE_EVEN_HEIGHTS);
        return true;
    case ID_TABLE_SELECT_CELLS: {
        const int t = MainTable();
        if (t >= 0)
            tableedit::SelectAllCells(tables, t);
        return true;
    }
    case ID_TABLE_MERGE:
        tableedit::MergeCells(tables);
        return true;
    case ID_TABLE_COLUMN_LEFT:
    case ID_TABLE_COLUMN_RIGHT:
        tableedit::InsertRowColumn(tables, false, id == ID_TABLE_COLUMN_RIGHT, Owner(view));
        return true;
    case ID_TABLE_ROW_ABOVE:
    case ID_TABLE_ROW_BELOW:
        tableedit::InsertRowColumn(tables, true, id == ID_TABLE_ROW_BELOW, Owner(view));
        return true;
    case ID_TABLE_DELETE_COLUMN:
    case ID_TABLE_DELETE_ROW:
        tableedit::DeleteRowColumn(tables, id == ID_TABLE_DELETE_ROW, Owner(view));
        return true;
    case ID_TABLE_FIT_ROWS:
        // Fit rows only sets fitRowsPending after its own snapshot, so the fit that follows can be
        // undone.
        TakeUndoSnapshot();
        tables.fitRowsPending = 1;
        RefreshView(view, true);
        return true;
    case ID_CELL_TEXT_COPY:
        tableedit::CopyCellText(tables);
        return true;
    case ID_CELL_TEXT_CUT:
        // Cut clears the cell text only when the copy succeeded.
        if (tableedit::CopyCellText(tables))
            tableedit::ClearCellText(tables);
        return true;
    case ID_CELL_TEXT_PASTE:
        tableedit::PasteCellText(tables);
        return true;
    case ID_CELL_TEXT_DELETE:
        tableedit::ClearCellText(tables);
        return true;
    case ID_TABLES_IN_FRONT:
        Doc().header.tablesInFront = Doc().header.tablesInFront ? 0 : 1;
        RefreshView(view, true);
        return true;
    default:
        return false;
    }
}

// A move past either end keeps the current slide: with 5 slides, Previous from 0 stays 0 and Next
// from 4 stays 4. Unknown ids, a bad current or a count below 1 return current unchanged.
int SlideAfterCommand(UINT id, int current, int count)
{
    if (count < 1 || current < 0 || current >= count)
        return current;
    int next = current;
    switch (id) {
    case ID_SLIDE_FIRST: next = 0; break;
    case ID_SLIDE_PREVIOUS: next = current - 1; break;
    case ID_SLIDE_NEXT: next = current + 1; break;
    case ID_SLIDE_LAST: next = count - 1; break;
    default: break;
    }
    return next < 0 || next >= count ? current : next;
}

bool OnSlideCommand(CM30715View* view, UINT id)
{
    // Returns false only for ids that are not slide navigation. During a video preview, navigation
    // is swallowed as handled.
    if (id != ID_SLIDE_NEXT && id != ID_SLIDE_PREVIOUS && id != ID_SLIDE_FIRST && id != ID_SLIDE_LAST)
        return false;
    if (view && view->videoPreview.active)
        return true;
    if (theApp.ribbonBar)
        theApp.ribbonBar->ShowContextCategory(ID_CONTEXT2, false);
    if (view && view->hover.index >= 0)
        StopHoverAnimation(view);
    DocumentHeader& h = Doc().header;
    const int next = SlideAfterCommand(id, h.currentSlide, h.slideCount);
    // At the first or last slide there is no redraw and no modification mark.
    if (next == h.currentSlide)
        return true;
    h.currentSlide = next;
    // With a page view, that view shows the slide and the document is marked modified. Otherwise
    // only this view refreshes.
    if (theApp.pageView) {
        theApp.pageView->ShowCurrentSlide();
        MarkDocumentModified();
        return true;
    }
    RefreshView(view, true);
    return true;
}

// The left edge is tested first, then right, top and bottom, so a corner scrolls only
// horizontally. Points at 0 or exactly at width or height give no step. Example: width 800 and x
// 770 give a step of +10 across.
POINT AutoScrollStep(int width, int height, int x, int y)
{
    if (0 < x && x < kEdgeBand)
        return POINT{-kEdgeStep, 0};
    if (width - kEdgeBand < x && x < width)
        return POINT{kEdgeStep, 0};
    if (0 < y && y < kEdgeBand)
        return POINT{0, -kEdgeStep};
    if (height - kEdgeBand < y && y < height)
        return POINT{0, kEdgeStep};
    return POINT{0, 0};
}

bool AutoScrollAtEdge(CM30715View* view, int x, int y)
{
    if (!view || !view->Handle())
        return false;
    RECT client;
    GetClientRect(view->Handle(), &client);
    const POINT step = AutoScrollStep(client.right, client.bottom, x, y);
    if (step.x == 0 && step.y == 0)
        return false;
    // feedbackRect is zeroed before the content scrolls under it.
    view->feedbackRect = RECT{0, 0, 0, 0};
    view->ScrollBy(step.x, step.y);
    const POINT p = view->GetScrollPosition();
    // The header records the position the view reports after scrolling, rather than adding the
    // step itself.
    Doc().header.scrollX = p.x;
    Doc().header.scrollY = p.y;
    view->Redraw();
    return true;
}
