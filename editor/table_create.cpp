// New tables and the limit message, and the undo step and refresh around
// every change the engine makes.
#include "editor/table_editing.h"
#include "editor/property_bridge.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include <cstring>
#include "core/document_context.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "fw/sjis.h"
#include "render/table_common.h"

namespace {


// Clears the selection of objects and tables, as any insertion does.
void ClearSelection()
{
    // Every runtime slot is cleared, not only those below the current counts.
    DocumentPools& d = Doc();
    if (d.objectRuntimes)
        for (int i = 0; i < kObjectRuntimeSlots; ++i)
            d.objectRuntimes[i].selected = 0;
    if (d.tableRuntimes)
        for (int i = 0; i < kTableRuntimeSlots; ++i)
            d.tableRuntimes[i].selected = 0;
    d.header.mainSelection = -1;
    d.header.selectedHandle = -1;
}

}  // namespace

namespace tableedit {

void BeforeChange()
{
    // Called before the engine changes the document, so undo returns to the state before the
    // change.
    TakeUndoSnapshot();
}

void AfterChange()
{
    RefreshView(theApp.view, true);
}

int ReportTableLimit(HWND owner)
{
    // Returns 0 so CreateTable can pass the result on as "no table made".
    ShowMessage(kMsgTableLimit, owner, sjis::Format("表の最大数 : %d個\n", kMaxTables));
    return 0;
}

int CreateTable(CTableSub& tables, HWND owner, int left, int top, int right, int bottom,
                           int insertKind)
{
    DocumentPools& d = Doc();
    // Without a table pool nothing is made and no message is shown.
    if (!d.tables)
        return 0;
    if (d.header.tableCount >= kMaxTables)
        return ReportTableLimit(owner);
    // A negative count is reset so the new table goes to index 0.
    if (d.header.tableCount < 0)
        d.header.tableCount = 0;
    // The selection is cleared before the snapshot, so the undo step holds the document with
    // nothing selected.
    ClearSelection();
    BeforeChange();

    int columns = 4, rows = 4;
    // When right and bottom are both -1, left and top are a click point: the table gets 100×80
    // around it with 4 columns and 4 rows, so a click at (200,150) gives 150,110 to 250,190.
    if (right == -1 && bottom == -1) {
        const int x = left, y = top;
        left = x - 50;
        top = y - 40;
        right = x + 50;
        bottom = y + 40;
    } else {
        // A dragged box gives one column per 40 units and one row per 20, each kept between 1 and
        // the maximum; for example, 170×65 gives 4 columns and 3 rows.
        columns = tablesub::Clamp((right - left) / 40, 1, kMaxTableColumns);
        rows = tablesub::Clamp((bottom - top) / 20, 1, kMaxTableRows);
    }

    const int index = d.header.tableCount;
    TableRecord& t = d.tables[index];
    CTableSub::DefaultTable(t, d.header.currentSlide, left, top, right, bottom, columns, rows);

    const bool headerRow = insertKind == kTableInsertHeaderRow || insertKind == kTableInsertHeaderBoth;
    const bool headerColumn =
        insertKind == kTableInsertHeaderColumn || insertKind == kTableInsertHeaderBoth;
    // The header styling is set in every column or row slot up to the maximum, not only in those
    // the table uses.
    if (headerRow)
        for (int c = 0; c < kMaxTableColumns; ++c) {
            t.cells[c][0].fillColour = kTableHeaderFill;
            t.cells[c][0].bottomWidth = 2;
        }
    if (headerColumn)
        for (int r = 0; r < kMaxTableRows; ++r) {
            t.cells[0][r].fillColour = kTableHeaderFill;
            t.cells[0][r].rightWidth = 2;
        }
    if (insertKind == kTableInsertHeaderBoth)
        t.cells[0][0].diagonalColour = 0;

    // The new table becomes the main selection, in the same kTableSelectionBase numbering the
    // status bar reads.
    d.header.mainSelection = kTableSelectionBase + index;
    if (d.tableRuntimes)
        d.tableRuntimes[index].selected = 1;
    // Runs while tableCount still excludes the new record, which was already filled in at this
    // index.
    CTableSub::KeepInsideSlide(Doc(), index);
    // The count grows only after the record is complete, so a reader never sees a half-made table.
    d.header.tableCount = index + 1;
    AfterChange();
    RefreshPropertyPane(kTableSelectionBase + index, theApp.view);
    // 1 tells the caller a table was made.
    return 1;
}

}  // namespace tableedit
