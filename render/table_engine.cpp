// The table engine's records: the instance, keeping a table on its slide,
// and the bounded readers every pass uses. (Nothing here takes undo steps or
// reaches the editing view: the player draws tables through this file.)
#include "render/tablesub.h"
#include <cstring>
#include "fw/sjis.h"
#include "render/table_common.h"

namespace {

CTableSub* g_engine = nullptr;

}  // namespace

using tablesub::Clamp;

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

void DrawTablePass(const RenderContext& rc)
{
    TableEngine().DrawTables(rc);
}

CTableSub::CTableSub() = default;
CTableSub::~CTableSub() = default;

void CTableSub::EvenOut(int32_t* shares, int n)
{
    for (int i = 1; i < n; ++i)
        shares[i] = kTableShareTotal / n;
    shares[0] = kTableShareTotal - (n - 1) * (kTableShareTotal / n);
}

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

void CTableSub::DefaultTable(TableRecord& t, int slide, int left, int top, int right, int bottom,
                             int columns, int rows)
{
    std::memset(&t, 0, sizeof t);
    t.slideIndex = slide;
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
}

bool CTableSub::HasCellSelection(const DocumentPools& doc) const
{
    if (!tablesub::IsTable(doc, cellTable))
        return false;
    const TableRecord& t = doc.tables[cellTable];
    return firstColumn >= 0 && firstColumn <= lastColumn && lastColumn < Columns(t) &&
           firstRow >= 0 && firstRow <= lastRow && lastRow < Rows(t);
}

void CTableSub::ClearCellSelection()
{
    firstColumn = lastColumn = firstRow = lastRow = -1;
}

namespace {

// Keeps the span lo..hi inside 0..size: cut to size - 1 when longer, else
// shifted back by the part beyond either end.
void KeepSpanInside(int32_t& lo, int32_t& hi, int size)
{
    if (hi - lo > size) {
        lo = 0;
        hi = size - 1;
    }
    const int shift = hi > size ? size - hi : (lo < 0 ? -lo : 0);
    lo += shift;
    hi += shift;
}

}  // namespace

void CTableSub::KeepInsideSlide(const DocumentAtZoom& at, int index)
{
    DocumentPools& d = at.doc;
    if (!d.tables || index < 0 || index >= kTablePoolSlots)
        return;
    TableRecord& t = d.tables[index];
    KeepSpanInside(t.left, t.right, d.header.slideWidth);
    KeepSpanInside(t.top, t.bottom, d.header.slideHeight);
}
