// Hit tests and cell ranges of the table engine: which table, border, column
// and row lie under a point of the editing view's last paint, the ranges
// that cut no merged block, and the cell-text clipboard's text form.
#include "render/tablesub.h"
#include <cstdlib>
#include "fw/sjis.h"
#include "render/table_common.h"

namespace {

const int kHitSlack = 5;
const char kCellBreak[] = "|@";         // a line break inside a copied cell

// Along one axis: the first border within the slack of v (as k - 1 for
// edges[k], k from 1) and the first line whose edges hold v; -1 none.
void FindLine(const int32_t* edges, int count, int v, int& border, int& line)
{
    border = line = -1;
    for (int k = 1; k <= count && border < 0; ++k)
        if (std::abs(edges[k] - v) < kHitSlack)
            border = k - 1;
    for (int k = 0; k < count && line < 0; ++k)
        if (edges[k] <= v && v <= edges[k + 1])
            line = k;
}

}  // namespace

int CTableSub::HitTest(const DocumentAtZoom& at, POINT p, int* columnBorder, int* rowBorder, int* column, int* row,
                       int* frameHit) const
{
    int cb = -1, rb = -1, col = -1, rw = -1, frame = 0;
    const DocumentPools& d = at.doc;
    int found = -1;
    const int count = d.tables && d.tableRuntimes ? tablesub::TableCount(d) : 0;
    for (int i = count - 1; i >= 0 && found < 0; --i) {
        const TableRecord& t = d.tables[i];
        if (t.slideIndex != d.header.currentSlide)
            continue;
        const TableRuntime& run = d.tableRuntimes[i];
        if (!run.selected) {
            const RECT v = ViewRect(at, t);
            const bool inY = p.y >= v.top && p.y <= v.bottom, inX = p.x >= v.left && p.x <= v.right;
            if ((inY && (std::abs(p.x - v.left) < kHitSlack || std::abs(p.x - v.right) < kHitSlack)) ||
                (inX && (std::abs(p.y - v.top) < kHitSlack || std::abs(p.y - v.bottom) < kHitSlack))) {
                found = i;
                frame = 1;
                break;
            }
        }
        FindLine(run.columnX, Columns(t), p.x, cb, col);
        FindLine(run.rowY, Rows(t), p.y, rb, rw);
        if ((cb >= 0 && rw >= 0) || (rb >= 0 && col >= 0) || (col >= 0 && rw >= 0))
            found = i;
    }
    if (found < 0 || frame)
        cb = rb = col = rw = -1;
    if (columnBorder) *columnBorder = cb;
    if (rowBorder) *rowBorder = rb;
    if (column) *column = col;
    if (row) *row = rw;
    if (frameHit) *frameHit = frame;
    return found;
}

void CTableSub::WidenToMergedBlocks(const DocumentAtZoom& at, int table, int& c0, int& c1, int& r0, int& r1) const
{
    for (int pass = 0; pass < 2; ++pass)
        for (int c = c0, lc = c1; c <= lc; ++c)
            for (int r = r0, lr = r1; r <= lr; ++r) {
                int fc, fr, ec, er;
                GetMergedRange(at.doc, c, fc, table, r, fr, ec, er);
                if (fc < c0) c0 = fc;
                if (ec > c1) c1 = ec;
                if (fr < r0) r0 = fr;
                if (er > r1) r1 = er;
            }
}

std::string CTableSub::CellRangeText(const TableRecord& t, int c0, int c1, int r0, int r1)
{
    std::string out;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            // A tab inside a cell would start another field: it goes, as the
            // in-place editor drops it too.
            std::string text = sjis::ReplaceAll(CellText(t.cells[c][r]), "\t", "");
            out += sjis::ReplaceAll(text, "\n", kCellBreak);
            out += "\t";
        }
        out += "\n";
    }
    return out;
}

void CTableSub::ParseCellText(const std::string& source, PasteGrid& grid)
{
    for (auto& row : grid.present)
        for (bool& p : row)
            p = false;
    // Text from other programs ends its lines with "\r\n" and may leave out
    // the tab after the last field and the line break after the last line.
    const std::string text = sjis::ReplaceAll(source, "\r\n", "\n");
    size_t start = 0;
    for (int r = 0; start < text.size() && r < kMaxTableRows; ++r) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t at = 0;
        for (int f = 0; at < line.size() && f < kMaxTableColumns; ++f) {
            size_t tab = line.find('\t', at);
            if (tab == std::string::npos)
                tab = line.size();
            std::string field = sjis::ReplaceAll(line.substr(at, tab - at), kCellBreak, "\n");
            grid.text[r][f] = sjis::CutToBytes(field, kTableCellTextBytes);
            grid.present[r][f] = true;
            at = tab + 1;
        }
    }
}
