// Table engine: lays out, draws and hit-tests the tables of the document it
// is handed (its TableRecord pool), and holds the cell selection and the
// cell-text clipboard; the editor's table editing works through it. One
// instance lives in the application object; it never gets a window. Every loop over columns, rows and cells runs to the counts clamped
// to 1..20, and every cell text is read with a bounded length, so a damaged
// record never reads or writes outside its cells.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "core/table_record.h"
#include "render/document_at_zoom.h"
#include "render/render_context.h"

// Header styles of a new table, by the insertion kind that armed it.
enum TableInsertKind {
    kTableInsertPlain = 66,
    kTableInsertHeaderRow = 67,
    kTableInsertHeaderColumn = 68,
    kTableInsertHeaderBoth = 69,
};

// Colour of a header cell, and of nothing (no line, no fill; on a right or
// bottom line: joined with the neighbour).
const int kTableHeaderFill = 0xF5EEE9;
const int kTableNoColour = -1;
// The layout of one cell block's text: the wrapped lines and where they go.
struct TableTextLayout {
    std::vector<std::string> lines;   // every wrapped line (at most 101)
    int lineHeight = 0;               // lh
    int pitch = 0;                    // lh + spacing, at least 1
    int totalHeight = 0;              // T
    int first = 0;                    // first line drawn
    int count = 0;                    // lines drawn (0 with ellipsis)
    bool ellipsis = false;            // "..." in place of the text
    int top = 0;                      // y of the first line drawn
    RECT inner = {0, 0, 0, 0};        // the block less its margins
};

class CTableSub {
public:
    CTableSub();
    ~CTableSub();
    CTableSub(const CTableSub&) = delete;
    CTableSub& operator=(const CTableSub&) = delete;

    // The cell under in-place editing (-1 none).
    int editColumn = -1, editRow = -1;
    // The cell selection: table and range (-1 none).
    int cellTable = -1;
    int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
    // Set by "fit rows to text"; the next editing-view paint fits the rows of
    // the selection's table and clears it.
    int fitRowsPending = 0;
    // The cell-text clipboard: per row of the copied range each cell's text
    // and a tab, then "\n"; line breaks inside a cell as "|@".
    std::string cellClipboard;

    // ---- records (render/table_engine.cpp) ----

    // Keeps table `index` inside the slide (cut to the slide when larger).
    static void KeepInsideSlide(const DocumentAtZoom& at, int index);
    // Shares of n parts: each trunc(1000 / n), the first the rest.
    static void EvenOut(int32_t* shares, int n);
    // Column and row counts of a record, clamped to 1..20.
    static int Columns(const TableRecord& t);
    static int Rows(const TableRecord& t);
    // Bytes of a cell text before its NUL, at most 100.
    static int TextLength(const TableCell& cell);
    static std::string CellText(const TableCell& cell);
    // Stores text cut to 100 bytes at a character boundary.
    static void SetCellText(TableCell& cell, const std::string& text);
    // The defaults of a new cell.
    static void DefaultCell(TableCell& cell);
    // A new table of columns x rows (1..20) on a slide: black 3-px frame,
    // shares evened out, every one of the 400 cells with the defaults.
    static void DefaultTable(TableRecord& t, int slide, int left, int top, int right, int bottom,
                             int columns, int rows);
    // True when the cell selection names a table in the pool and a range
    // inside its counts.
    bool HasCellSelection(const DocumentPools& doc) const;
    void ClearCellSelection();

    // ---- drawing (render/table_draw.cpp) ----

    // The table pass: the tables of the context's slide in array order.
    void DrawTables(const RenderContext& rc);
    void DrawTable(const DocumentAtZoom& at, HDC dc, int index, int mode);
    // The 8 frame handles of table `index` from its runtime record.
    static void DrawTableHandles(const DocumentAtZoom& at, int index, HDC dc);
    // The merged block that holds cell (column, row) of the table.
    static void GetMergedRange(const DocumentPools& doc, int column, int& outFirstColumn, int table, int row,
                               int& outFirstRow, int& outLastColumn, int& outLastRow);
    // The table rectangle in view pixels at the zoom.
    static RECT ViewRect(const DocumentAtZoom& at, const TableRecord& t);
    // Column and row boundaries in view pixels (count + 1 entries used).
    static void Boundaries(const DocumentAtZoom& at, const TableRecord& t, int columnX[kMaxTableColumns + 1],
                           int rowY[kMaxTableRows + 1]);
    // Lays out the text of the block whose top-left cell is (column, row),
    // drawn into `block` (view pixels), with the cell's font selected in dc by
    // the caller (SelectCellFont).
    static void LayoutCellText(const DocumentAtZoom& at, HDC dc, const TableCell& cell, const RECT& block,
                               TableTextLayout& out);
    // Selects the cell's font at the zoom; returns the previous font.
    static HFONT SelectCellFont(const DocumentAtZoom& at, HDC dc, const TableCell& cell, HFONT& font);
    // Makes the rows of table `index` tall enough for their texts.
    void FitRowsToText(const DocumentAtZoom& at, HDC dc, int index);

    // ---- hit tests and cell ranges (render/table_hit.cpp) ----

    // The topmost table of the current slide at the point, -1 none; with the
    // column border, row border, column and row there (-1 none) and whether
    // the frame of an unselected table was hit.
    int HitTest(const DocumentAtZoom& at, POINT point, int* columnBorder, int* rowBorder, int* column, int* row,
                int* frameHit) const;
    // Widens a cell range of table `table` until it cuts no merged block.
    void WidenToMergedBlocks(const DocumentAtZoom& at, int table, int& c0, int& c1, int& r0, int& r1) const;

    // Writes one attribute into every cell of the cell selection (the cell
    // page of the property pane): see table_cells.cpp for the codes. 1 when
    // any cell changed.
    int ApplyToSelectedCells(DocumentPools& doc, int code, int value, int colour, const std::string& text, int flag);

    // The clipboard text of a range and the grid a clipboard text gives.
    static std::string CellRangeText(const TableRecord& t, int firstColumn, int lastColumn,
                                     int firstRow, int lastRow);
    struct PasteGrid {
        bool present[kMaxTableRows][kMaxTableColumns] = {};
        std::string text[kMaxTableRows][kMaxTableColumns];
    };
    static void ParseCellText(const std::string& text, PasteGrid& grid);
};

// The running program's table engine: the instance its application object
// owns, set once at start-up; until then one of the renderer's own.
CTableSub& TableEngine();
void SetTableEngine(CTableSub* engine);
// The renderer's table pass on the running program's engine.
void DrawTablePass(const RenderContext& rc);
