// The table engine's records: the instance, new tables, the limit message,
// keeping a table on its slide, and the bounded readers every pass uses.
#include "render/tablesub.h"
#include <cstring>
#include "core/document_context.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "fw/sjis.h"

namespace {

CTableSub* g_engine = nullptr;

const int kMsgTableLimit = 30052;   // "表の数が制限を超えます\nこれ以上、セットできません"

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Shares of n parts: each trunc(1000 / n), the first the rest.
void EvenOut(int32_t* shares, int n)
{
    for (int i = 1; i < n; ++i)
        shares[i] = kTableShareTotal / n;
    shares[0] = kTableShareTotal - (n - 1) * (kTableShareTotal / n);
}

// Clears the selection of objects and tables, as any insertion does.
void ClearSelection()
{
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

CTableSub& TableEngine()
{
    if (g_engine)
        return *g_engine;
    static CTableSub* standIn = new CTableSub;   // lives to the end
    return *standIn;
}

void SetTableEngine(CTableSub* engine)
{
    g_engine = engine;
}

void DrawTablePass(int mode, HDC dc)
{
    TableEngine().DrawTables(dc, mode);
}

CTableSub::CTableSub() = default;
CTableSub::~CTableSub() = default;

int CTableSub::Columns(const TableRecord& t)
{
    return Clamp(t.columnCount, 1, kMaxTableColumns);
}

int CTableSub::Rows(const TableRecord& t)
{
    return Clamp(t.rowCount, 1, kMaxTableRows);
}

int CTableSub::TextLength(const TableCell& cell)
{
    return static_cast<int>(strnlen(cell.text, sizeof cell.text));
}

std::string CTableSub::CellText(const TableCell& cell)
{
    return std::string(cell.text, TextLength(cell));
}

void CTableSub::SetCellText(TableCell& cell, const std::string& text)
{
    // 100 bytes of text and the NUL: the NUL of a full text lies in the
    // 4 bytes after the text, as the stored records have it.
    std::string cut = sjis::CutToBytes(text, kTableCellTextBytes);
    std::memset(cell.text, 0, sizeof cell.text);
    std::memcpy(cell.text, cut.data(), cut.size());
    if (cut.size() == sizeof cell.text)
        cell.unused140 &= ~0xFF;   // the terminator's byte
}

void CTableSub::DefaultCell(TableCell& c)
{
    std::memset(&c, 0, sizeof c);
    c.fillColour = 0xFFFFFF;
    c.diagonalColour = kTableNoColour;
    c.rightColour = 0;
    c.bottomColour = 0;
    c.diagonalWidth = c.rightWidth = c.bottomWidth = 1;
    c.marginLeft = c.marginTop = c.marginRight = c.marginBottom = 5;
    c.horizontalAlign = 1;
    c.verticalAlign = 1;
    c.lineSpacing = 5;
    c.textColour = 0;
    std::strcpy(c.fontFace, "Meiryo UI");
    c.fontSize = 12;
}

bool CTableSub::HasCellSelection() const
{
    const DocumentPools& d = Doc();
    if (!d.tables || cellTable < 0 || cellTable >= d.header.tableCount ||
        cellTable >= kTablePoolSlots)
        return false;
    const TableRecord& t = d.tables[cellTable];
    return firstColumn >= 0 && firstColumn <= lastColumn && lastColumn < Columns(t) &&
           firstRow >= 0 && firstRow <= lastRow && lastRow < Rows(t);
}

void CTableSub::ClearCellSelection()
{
    firstColumn = lastColumn = firstRow = lastRow = -1;
}

void CTableSub::BeforeChange()
{
    TakeUndoSnapshot(EditingView());
}

void CTableSub::AfterChange()
{
    RefreshView(EditingView(), 1);
}

int CTableSub::ReportTableLimit(HWND owner)
{
    ShowMessage(kMsgTableLimit, owner, sjis::Format("表の最大数 : %d個\n", kMaxTables));
    return 0;
}

int CTableSub::CreateTable(HWND owner, int left, int top, int right, int bottom,
                           int insertKind)
{
    DocumentPools& d = Doc();
    if (!d.tables)
        return 0;
    if (d.header.tableCount >= kMaxTables)
        return ReportTableLimit(owner);
    if (d.header.tableCount < 0)
        d.header.tableCount = 0;
    ClearSelection();
    TakeUndoSnapshot(EditingView());

    int columns = 4, rows = 4;
    if (right == -1 && bottom == -1) {
        const int x = left, y = top;
        left = x - 50;
        top = y - 40;
        right = x + 50;
        bottom = y + 40;
    } else {
        columns = Clamp((right - left) / 40, 1, kMaxTableColumns);
        rows = Clamp((bottom - top) / 20, 1, kMaxTableRows);
    }

    const int index = d.header.tableCount;
    TableRecord& t = d.tables[index];
    std::memset(&t, 0, sizeof t);
    t.slideIndex = d.header.currentSlide;
    t.left = left;
    t.top = top;
    t.right = right;
    t.bottom = bottom;
    t.columnCount = columns;
    t.rowCount = rows;
    EvenOut(t.columnShares, columns);
    EvenOut(t.rowShares, rows);
    t.outlineColour = 0;
    t.outlineWidth = 3;
    t.outlineStyle = 0;
    for (auto& column : t.cells)
        for (TableCell& c : column)
            DefaultCell(c);

    const bool headerRow = insertKind == kTableInsertHeaderRow || insertKind == kTableInsertHeaderBoth;
    const bool headerColumn =
        insertKind == kTableInsertHeaderColumn || insertKind == kTableInsertHeaderBoth;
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

    d.header.mainSelection = kTableSelectionBase + index;
    if (d.tableRuntimes)
        d.tableRuntimes[index].selected = 1;
    KeepInsideSlide(index);
    d.header.tableCount = index + 1;
    RefreshView(EditingView(), 1);
    if (GetDocViewLink().refreshPropertyPane)
        GetDocViewLink().refreshPropertyPane(kTableSelectionBase + index, EditingView());
    return 1;
}

void CTableSub::KeepInsideSlide(int index)
{
    DocumentPools& d = Doc();
    if (!d.tables || index < 0 || index >= kTablePoolSlots)
        return;
    TableRecord& t = d.tables[index];
    const int w = d.header.slideWidth, h = d.header.slideHeight;
    if (t.right - t.left > w) {
        t.left = 0;
        t.right = w - 1;
    }
    if (t.bottom - t.top > h) {
        t.top = 0;
        t.bottom = h - 1;
    }
    if (t.right > w) {
        const int dx = t.right - w;
        t.left -= dx;
        t.right -= dx;
    } else if (t.left < 0) {
        const int dx = -t.left;
        t.left += dx;
        t.right += dx;
    }
    if (t.bottom > h) {
        const int dy = t.bottom - h;
        t.top -= dy;
        t.bottom -= dy;
    } else if (t.top < 0) {
        const int dy = -t.top;
        t.top += dy;
        t.bottom += dy;
    }
}
