// Cell operations of the table engine: merge, insert and delete rows and
// columns, even widths and heights, the cell-text clipboard (copy, cut,
// clear, paste) and in-place editing. Each change takes an undo step first
// and marks the document modified after it.
#include "editor/table_editing.h"
#include "editor/property_bridge.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include <cstring>
#include <memory>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/mathsub.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "fw/sjis.h"
#include "render/table_common.h"

namespace {

// Rows and columns seen alike: line k across position a is cells[a][k] for
// rows and cells[k][a] for columns; the separating line of a cell is its
// bottom line for rows and its right line for columns.
struct Lines {
    TableRecord& t;
    bool rows;
    // Cells are indexed [column][row], so the line index is the second index for rows and the
    // first for columns.
    TableCell& Cell(int line, int across) { return rows ? t.cells[across][line] : t.cells[line][across]; }
    int32_t* Shares() { return rows ? t.rowShares : t.columnShares; }
    int32_t& Count() { return rows ? t.rowCount : t.columnCount; }
    int Used() const { return rows ? CTableSub::Rows(t) : CTableSub::Columns(t); }
    int Across() const { return rows ? CTableSub::Columns(t) : CTableSub::Rows(t); }
    // Static so that callers pick the separating line's colour, width or style of any cell without
    // a Lines instance.
    static int32_t& Colour(TableCell& c, bool rows) { return rows ? c.bottomColour : c.rightColour; }
    static int32_t& Width(TableCell& c, bool rows) { return rows ? c.bottomWidth : c.rightWidth; }
    static int32_t& Style(TableCell& c, bool rows) { return rows ? c.bottomStyle : c.rightStyle; }
    // Copies line `from` (every one of the 20 cells and the share) to `to`.
    void CopyLine(int from, int to)
    {
        // Copies kMaxTableColumns across positions whether the lines are rows or columns, unused
        // cells included.
        for (int a = 0; a < kMaxTableColumns; ++a)
            Cell(to, a) = Cell(from, a);
        Shares()[to] = Shares()[from];
    }
};

}  // namespace

namespace tableedit {

int MergeCells(CTableSub& tables)
{
    if (!tables.HasCellSelection(Doc()))
        return 0;
    // The undo step is taken once the range is known to be valid, before any cell changes.
    BeforeChange();
    TableRecord& t = Doc().tables[tables.cellTable];
    // Up to 400 texts of 100 bytes and their line breaks: a string holds them.
    std::string collected;
    for (int r = tables.firstRow; r <= tables.lastRow; ++r)
        for (int c = tables.firstColumn; c <= tables.lastColumn; ++c) {
            TableCell& cell = t.cells[c][r];
            // Inner right and bottom lines of the range get kTableNoColour, while the last
            // column's right and the last row's bottom lines, the block's outer edge, keep theirs;
            // the split in InsertRowColumn sets inner lines to colour 0 again.
            cell.diagonalColour = kTableNoColour;
            if (c != tables.lastColumn)
                cell.rightColour = kTableNoColour;
            if (r != tables.lastRow)
                cell.bottomColour = kTableNoColour;
            // Texts are gathered row by row, left to right, each after a line break, so "A" then
            // "B" collect as "\nA\nB", and every source cell is emptied.
            if (CTableSub::TextLength(cell) > 0) {
                collected += "\n";
                collected += CTableSub::CellText(cell);
                CTableSub::SetCellText(cell, std::string());
            }
        }
    // All gathered text, wrapped to kTableCellTextBytes, goes to the top-left cell; when no cell
    // had text, that cell is left as it was.
    if (!collected.empty())
        CTableSub::SetCellText(t.cells[tables.firstColumn][tables.firstRow], CMathSub::WrapText(collected, kTableCellTextBytes));
    AfterChange();
    return 1;
}

int InsertRowColumn(CTableSub& tables, bool isRow, bool after, HWND owner)
{
    if (!tables.HasCellSelection(Doc()))
        return 0;
    // Lines lets the rest of the function treat rows and columns alike: first and last run along
    // the lines, the across pair over the other direction.
    Lines L{Doc().tables[tables.cellTable], isRow != 0};
    const int first = isRow ? tables.firstRow : tables.firstColumn;
    const int last = isRow ? tables.lastRow : tables.lastColumn;
    const int acrossFirst = isRow ? tables.firstColumn : tables.firstRow;
    const int acrossLast = isRow ? tables.lastColumn : tables.lastRow;
    const int used = L.Used();
    // Only a single-line insert adds a line, so only that is refused at the limit; splitting
    // several lines is allowed on a full table.
    if (first == last && used >= (isRow ? kMaxTableRows : kMaxTableColumns)) {
        ShowMessage(kMsgNoMoreLines, owner);
        return 0;
    }
    BeforeChange();
    if (first != last) {
        // Several lines selected: split the merged blocks into single lines.
        for (int k = first; k < last; ++k)
            for (int a = acrossFirst; a <= acrossLast; ++a)
                Lines::Colour(L.Cell(k, a), L.rows) = 0;
    } else {
        const int r = first;
        // Lines after r move one on, starting at the end so none is overwritten before it is
        // copied; then r is copied into r+1, so the new line takes r's borders and format.
        for (int k = used - 1; k >= r + 1; --k)
            L.CopyLine(k, k + 1);
        L.CopyLine(r, r + 1);
        // The copy that is blanked is the new line: r+1 when inserting after, r when before, since
        // r's texts were also copied into r+1.
        const int blank = after ? r + 1 : r;
        for (int a = 0; a < kMaxTableColumns; ++a)
            CTableSub::SetCellText(L.Cell(blank, a), std::string());
        int32_t* shares = L.Shares();
        // Line r's share is halved with the new line; r then takes kTableShareTotal less all
        // others, so an odd remainder stays with r and the total stays exact. The loop runs to
        // used because there is now one more line.
        shares[r + 1] = shares[r] / 2;
        int others = 0;
        for (int k = 0; k <= used; ++k)
            if (k != r)
                others += shares[k];
        shares[r] = kTableShareTotal - others;
        L.Count() = used + 1;
        // The line split off may leave the texts of line r too little room:
        // the editing view fits the rows to their texts at its next paint.
        tables.fitRowsPending = 1;
    }
    // Afterwards the cell selection is the block at the old top-left cell alone.
    int c0 = tables.firstColumn, c1 = tables.firstColumn, r0 = tables.firstRow, r1 = tables.firstRow;
    tables.WidenToMergedBlocks(Doc(), tables.cellTable, c0, c1, r0, r1);
    tables.firstColumn = c0;
    tables.lastColumn = c1;
    tables.firstRow = r0;
    tables.lastRow = r1;
    AfterChange();
    return 1;
}

int DeleteRowColumn(CTableSub& tables, bool isRow, HWND owner)
{
    if (!tables.HasCellSelection(Doc()))
        return 0;
    Lines L{Doc().tables[tables.cellTable], isRow != 0};
    const int first = isRow ? tables.firstRow : tables.firstColumn;
    const int last = isRow ? tables.lastRow : tables.lastColumn;
    const int used = L.Used();
    // Deleting every line is refused with a message, so a table keeps at least one row and one
    // column.
    if (first == 0 && last == used - 1) {
        ShowMessage(kMsgCannotDeleteAll, owner);
        return 0;
    }
    BeforeChange();
    // When a line stays before the range, it takes over the separating line of the last removed
    // one, so the range's closing border stays in place.
    if (first >= 1)
        for (int a = 0; a < kMaxTableColumns; ++a) {
            TableCell& above = L.Cell(first - 1, a);
            TableCell& closing = L.Cell(last, a);
            Lines::Colour(above, L.rows) = Lines::Colour(closing, L.rows);
            Lines::Width(above, L.rows) = Lines::Width(closing, L.rows);
            Lines::Style(above, L.rows) = Lines::Style(closing, L.rows);
        }
    const int removed = last - first + 1;
    for (int k = last + 1; k < used; ++k)
        L.CopyLine(k, k - removed);
    const int left = used - removed;
    int32_t* shares = L.Shares();
    if (left == 1) {
        shares[0] = kTableShareTotal;
    } else {
        long long sum = 0;
        for (int k = 0; k < left; ++k)
            sum += shares[k];
        int others = 0;
        for (int k = 1; k < left; ++k) {
            if (sum > 0) {
                const float factor = static_cast<float>(kTableShareTotal) / static_cast<float>(sum);
                shares[k] = static_cast<int>(shares[k] * factor);
            } else {
                shares[k] = kTableShareTotal / left;   // shares that were all 0
            }
            others += shares[k];
        }
        shares[0] = kTableShareTotal - others;
    }
    L.Count() = left;
    // The selected lines are gone, so the cell range is dropped.
    tables.ClearCellSelection();
    AfterChange();
    return 1;
}

int EvenShares(CTableSub& tables, bool isRow)
{
    DocumentPools& d = Doc();
    if (!d.tables || !d.tableRuntimes)
        return 0;
    const int count = tablesub::TableCount(Doc());
    bool snapshot = false;
    for (int i = 0; i < count; ++i) {
        if (!d.tableRuntimes[i].selected)
            continue;
        // The undo step is taken at the first selected table only, so one undo reverses the whole
        // command; with no table selected nothing is recorded and 0 is returned.
        if (!snapshot) {
            BeforeChange();
            snapshot = true;
        }
        // A table of one column (row) gets the whole and the next table goes on.
        Lines L{d.tables[i], isRow != 0};
        CTableSub::EvenOut(L.Shares(), L.Used());
    }
    if (!snapshot)
        return 0;
    AfterChange();
    return 1;
}

int SelectAllCells(CTableSub& tables, int table)
{
    if (!tablesub::IsTable(Doc(), table))
        return 0;
    DocumentPools& d = Doc();
    tables.cellTable = table;
    tables.firstColumn = tables.firstRow = 0;
    tables.lastColumn = CTableSub::Columns(d.tables[table]) - 1;
    tables.lastRow = CTableSub::Rows(d.tables[table]) - 1;
    // Choosing cells and choosing the table are kept apart: the table's selected flag and the main
    // selection are cleared, and the property pane is refreshed for the table's selection id.
    if (d.tableRuntimes)
        d.tableRuntimes[table].selected = 0;
    d.header.mainSelection = -1;
    RefreshPropertyPane(kTableSelectionBase + table, theApp.view);
    RefreshView(theApp.view, false);
    return 1;
}

// ---- the cell-text clipboard ------------------------------------------------

int CopyCellText(CTableSub& tables)
{
    if (!tables.HasCellSelection(Doc()))
        return 0;
    // The engine's copy keeps "\n" line ends; PasteCellText falls back to it when the system
    // clipboard holds no usable text.
    tables.cellClipboard = CTableSub::CellRangeText(Doc().tables[tables.cellTable], tables.firstColumn, tables.lastColumn, tables.firstRow, tables.lastRow);
    // Other programs read the same text with their own line ends.
    SetClipboardText(sjis::ReplaceAll(tables.cellClipboard, "\n", "\r\n"), false);
    // The wait cursor shows for 100 ms before the former cursor returns.
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    Sleep(100);
    SetCursor(old);
    return 1;
}

int ClearCellText(CTableSub& tables)
{
    if (!tables.HasCellSelection(Doc()))
        return 0;
    TableRecord& t = Doc().tables[tables.cellTable];
    bool any = false;
    // A first pass looks for any text and stops at the first found; a range without text takes no
    // undo step and returns 0.
    for (int c = tables.firstColumn; c <= tables.lastColumn && !any; ++c)
        for (int r = tables.firstRow; r <= tables.lastRow && !any; ++r)
            any = CTableSub::TextLength(t.cells[c][r]) > 0;
    if (!any)
        return 0;
    BeforeChange();
    for (int c = tables.firstColumn; c <= tables.lastColumn; ++c)
        for (int r = tables.firstRow; r <= tables.lastRow; ++r)
            CTableSub::SetCellText(t.cells[c][r], std::string());
    AfterChange();
    return 1;
}

namespace {
// The text on the system clipboard, or nothing when it holds none.
bool ReadClipboardText(std::string& out)
{
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr))
        return false;
    bool ok = false;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        // strnlen stops at the block's size, so text with no terminating zero is read only as far
        // as the block goes. Without text, or when the clipboard cannot be opened, out is left
        // untouched and false returned.
        const SIZE_T size = GlobalSize(h);
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            out.assign(p, strnlen(p, size));
            ok = true;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return ok;
}

}  // namespace

int PasteCellText(CTableSub& tables)
{
    DocumentPools& d = Doc();
    // Only the anchor cell (firstColumn, firstRow) has to be valid; the pasted grid runs from it
    // to the right and down.
    if (!tablesub::IsTable(Doc(), tables.cellTable) || tables.firstColumn < 0 || tables.firstRow < 0)
        return 0;
    TableRecord& t = d.tables[tables.cellTable];
    const int columns = CTableSub::Columns(t), rows = CTableSub::Rows(t);
    if (tables.firstColumn >= columns || tables.firstRow >= rows)
        return 0;
    // What is on the system clipboard (the cells' own copy, or text of
    // another program); the engine's own copy when it holds no text.
    // The editor's marker of copied objects or tables is no cell text.
    std::string text;
    if (!ReadClipboardText(text) || text == "[OBJ]" || text == "[TABLE]")
        text = tables.cellClipboard;
    // The grid is allocated on the heap and freed by unique_ptr on every return.
    std::unique_ptr<CTableSub::PasteGrid> grid(new CTableSub::PasteGrid);
    CTableSub::ParseCellText(text, *grid);
    bool any = false;
    // Grid entries are [row][column] from the anchor; entries past the table's last column or row
    // are dropped, and cells with no entry keep their text. This first pass decides whether an
    // undo step is needed at all.
    for (int c = tables.firstColumn; c < columns && !any; ++c)
        for (int r = tables.firstRow; r < rows && !any; ++r)
            any = grid->present[r - tables.firstRow][c - tables.firstColumn];
    if (any) {
        BeforeChange();
        for (int c = tables.firstColumn; c < columns; ++c)
            for (int r = tables.firstRow; r < rows; ++r)
                if (grid->present[r - tables.firstRow][c - tables.firstColumn])
                    CTableSub::SetCellText(t.cells[c][r], grid->text[r - tables.firstRow][c - tables.firstColumn]);
        AfterChange();
    }
    return any ? 1 : 0;
}

// ---- in-place editing -------------------------------------------------------

int BeginCellEdit(CTableSub& tables, int column, int table, TableViewState& view, int row)
{
    DocumentPools& d = Doc();
    if (!tablesub::IsTable(Doc(), table) || !d.tableRuntimes)
        return 0;
    const TableRecord& t = d.tables[table];
    if (column < 0 || column >= CTableSub::Columns(t) || row < 0 || row >= CTableSub::Rows(t))
        return 0;
    // A running editor is destroyed before another opens; its text is not written back here.
    if (view.editControl) {
        DestroyWindow(view.editControl);
        view.editControl = nullptr;
    }
    int c0, r0, c1, r1;
    // Editing works on the whole merged block through its top-left cell, whose text is shown and
    // later replaced.
    CTableSub::GetMergedRange(Doc(), column, c0, table, row, r0, c1, r1);
    tables.editColumn = c0;
    tables.editRow = r0;
    const TableRuntime& run = d.tableRuntimes[table];
    // The editor covers the block inset by 2 px, moved from view to client pixels.
    RECT r = {run.columnX[c0] + 2, run.rowY[r0] + 2, run.columnX[c1 + 1] - 2, run.rowY[r1 + 1] - 2};
    OffsetRect(&r, -view.scroll.x, -view.scroll.y);
    // dragTarget marks the table while the editor is open; EndCellEdit takes the table from it.
    view.dragTarget = kTableSelectionBase + table;
    RefreshView(theApp.view, false);
    const TableCell& cell = t.cells[c0][r0];
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL |
                  ES_AUTOVSCROLL | ES_WANTRETURN;
    // horizontalAlign 0 gives left-aligned text, 2 right-aligned, any other value centred.
    style |= cell.horizontalAlign == 0 ? ES_LEFT : cell.horizontalAlign == 2 ? ES_RIGHT : ES_CENTER;
    view.editControl = CreateWindowExA(0, "EDIT", "", style, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, view.window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTableCellEditId)),
                                       GetModuleHandleA(nullptr), nullptr);
    if (view.editControl) {
        // The control breaks its lines with "\r\n".
        SetWindowTextA(view.editControl, sjis::ReplaceAll(CTableSub::CellText(cell), "\n", "\r\n").c_str());
        SetFocus(view.editControl);
    }
    // Capture is released and 1 returned whether or not the control was created.
    ReleaseCapture();
    return 1;
}

int EndCellEdit(CTableSub& tables, TableViewState& view)
{
    DocumentPools& d = Doc();
    const int table = view.dragTarget - kTableSelectionBase;
    bool changed = false;
    // The remembered cell is checked against the table's present size before anything is read or
    // written; when the check fails the editor's text is not read.
    if (view.editControl && tablesub::IsTable(Doc(), table) && tables.editColumn >= 0 && tables.editRow >= 0 &&
        tables.editColumn < CTableSub::Columns(d.tables[table]) && tables.editRow < CTableSub::Rows(d.tables[table])) {
        const int length = GetWindowTextLengthA(view.editControl);
        // The buffer has room for the terminating zero; the count actually read then trims the
        // string.
        std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
        const int got = GetWindowTextA(view.editControl, &text[0], length + 1);
        text.resize(got > 0 ? got : 0);
        DestroyWindow(view.editControl);
        view.editControl = nullptr;
        // Tabs are dropped and the control's "\r\n" turned back into "\n", then the text is
        // wrapped as in MergeCells; an undo step is taken only when the result differs from the
        // stored text.
        text = sjis::ReplaceAll(sjis::ReplaceAll(text, "\t", ""), "\r\n", "\n");
        TableCell& cell = d.tables[table].cells[tables.editColumn][tables.editRow];
        text = CMathSub::WrapText(text, kTableCellTextBytes);
        if (text != CTableSub::CellText(cell)) {
            BeforeChange();
            CTableSub::SetCellText(cell, text);
            changed = true;
        }
    }
    // The saved feedback area and the edit state are cleared and the view redrawn whether or not
    // anything was edited.
    SetRectEmpty(&view.saveUnderRect);
    tables.editColumn = tables.editRow = -1;
    view.dragTarget = -1;
    RefreshView(theApp.view, true);
    return changed ? 1 : 0;
}

void StepToNextBlock(int table, int& column, int& row, bool backwards)
{
    if (!tablesub::IsTable(Doc(), table))
        return;
    const TableRecord& t = Doc().tables[table];
    const int columns = CTableSub::Columns(t), cells = columns * CTableSub::Rows(t);
    // Cells are numbered in reading order, row * columns + column.
    const int start = row * columns + column;
    if (column < 0 || column >= columns || start < 0 || start >= cells)
        return;
    // k visits every other cell once; adding cells before the second modulo keeps a backwards step
    // positive: with 3 columns and 2 rows, forward from (2, 1), number 5, comes 0, and backwards
    // from 0 comes 5.
    for (int k = 1; k < cells; ++k) {
        const int at = ((start + (backwards ? -k : k)) % cells + cells) % cells;
        const int c = at % columns, r = at / columns;
        int c0, r0, c1, r1;
        CTableSub::GetMergedRange(Doc(), c, c0, table, r, r0, c1, r1);
        // A block is stopped at only by its top-left cell, and never by the starting cell itself.
        if (c0 == c && r0 == r && !(c == column && r == row)) {
            column = c;
            row = r;
            return;
        }
    }
}

}  // namespace tableedit
