// Editing of the tables in the editing view: new tables, the frame, border
// and move drags with their feedback on the view's window, cell ranges,
// cell operations, the cell-text clipboard and in-place cell editing. Each
// change takes an undo step first and redraws the view after it; the table
// engine (render/tablesub.h) lays out, draws and hit-tests.
#pragma once
#include <windows.h>
#include <string>
#include "render/tablesub.h"

// Control id of the in-place cell editor.
const int kTableCellEditId = 8900;

// What the editing view keeps for the table drags and hands to the engine:
// the view fills it, the engine reads and updates it. Points are view pixels
// with the scroll position included unless named client points.
struct TableViewState {
    HWND window = nullptr;          // the editing view's window
    POINT scroll = {0, 0};          // scroll position
    POINT dragStart = {0, 0};       // where the drag started
    int grabbedHandle = -1;         // frame handle 0-7 being dragged
    int cursorClass = 0;            // resize cursor class of that handle
    int grabbedBorder = -1;         // column or row border being dragged
    int borderPosition = 0;         // its present position (view pixels)
    POINT grabOffset = {0, 0};      // pointer less the table's top-left at a move
    RECT newRect = {0, 0, 0, 0};    // the table rectangle a frame drag ends with (client)
    // The save-under surface: what lies under the drag feedback on the
    // window, and where (client pixels; all 0 = nothing saved).
    HDC saveUnderDC = nullptr;
    RECT saveUnderRect = {0, 0, 0, 0};
    int dragTarget = -1;            // 10000 + table while a cell is edited, else -1
    HWND editControl = nullptr;     // the in-place cell editor
    // Moves the selected nodes and connectors by a view-pixel delta without
    // an undo step of their own (null: there are none to move).
    void (*moveObjects)(int dx, int dy) = nullptr;
};

namespace tableedit {

// The undo step before a change, and the redraw and modified mark after it.
void BeforeChange();
void AfterChange();

// ---- new tables (editor/table_create.cpp) ----

// Adds a table: a dragged rectangle in slide pixels, or right = bottom =
// -1 for a click at (left, top). 1 when added, 0 when refused.
int CreateTable(CTableSub& tables, HWND owner, int left, int top, int right, int bottom,
                int insertKind = kTableInsertPlain);
// Message 30052 with the limit in front; returns 0.
int ReportTableLimit(HWND owner);

// ---- drags (editor/table_drag.cpp) ----

// The table whose frame handle lies within 5 px, -1 none; sets the
// grabbed handle and its cursor class in the view state.
int HitFrameHandle(const CTableSub& tables, POINT point, TableViewState& view);
void TrackResize(CTableSub& tables, int mainSelection, POINT point, TableViewState& view, HDC windowDC);
void TrackMove(CTableSub& tables, int mainSelection, POINT point, TableViewState& view, HDC windowDC);
int ApplyFrameRect(CTableSub& tables, TableViewState& view);
void TrackBorder(CTableSub& tables, bool isColumn, POINT point, TableViewState& view, HDC windowDC);
int ApplyBorderDrag(CTableSub& tables, bool isColumn, TableViewState& view);
int MoveSelected(CTableSub& tables, POINT point, int dx, int dy, bool tablesOnly, TableViewState& view);
void TrackCellSelection(CTableSub& tables, POINT point, const TableViewState& view);
// Copies the saved area back onto the window (the last feedback goes).
void RestoreFeedbackArea(TableViewState& view, HDC windowDC);

// ---- cell editing (editor/table_edit.cpp) ----

int MergeCells(CTableSub& tables);
// Inserts a row (isRow) or column before or after the selected one; a
// range of several rows (columns) is split into single rows (columns).
int InsertRowColumn(CTableSub& tables, bool isRow, bool after, HWND owner = nullptr);
int DeleteRowColumn(CTableSub& tables, bool isRow, HWND owner = nullptr);
int CopyCellText(CTableSub& tables);
int ClearCellText(CTableSub& tables);
int PasteCellText(CTableSub& tables);
// Evens the column widths (with isRow the row heights) of every selected table.
int EvenShares(CTableSub& tables, bool isRow);
// Selects every cell of table t; the table itself is deselected.
int SelectAllCells(CTableSub& tables, int table);
// In-place editing of the block that holds (column, row).
int BeginCellEdit(CTableSub& tables, int column, int table, TableViewState& view, int row);
int EndCellEdit(CTableSub& tables, TableViewState& view);
// The block after the one whose top-left cell is (column, row), in reading
// order (left to right, then down), wrapping from the last block to the
// first; the one before it with `backwards`. A merged block counts once,
// by its top-left cell. Leaves column and row as they are when the table has
// no other block.
void StepToNextBlock(int table, int& column, int& row, bool backwards);

}  // namespace tableedit
