// The table pass: fills, cell lines, the frame, the wrapped cell texts, and
// in the editing view the frame handles, the shading of the selected cells
// and the boundaries the hit tests read.
#include "render/tablesub.h"
#include <cstdlib>
#include <cstring>
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "render/surface_clip.h"
#include "render/table_common.h"

namespace {

// Caps the wrapped lines LayoutCellText keeps for one cell; both its outer and inner loops stop at
// this count, so a very long text costs at most this many FitCharacters calls.
const int kMaxCellLines = 101;
// Pen colour of the handles of the table that is the document's main selection; kHandlePen is used
// for every other selected table.
const int kMainHandlePen = 0x7B0000;
const int kHandlePen = 0x0000FF;

// The clamp comes first, so a running sum past the share total still yields the boundary at the
// far edge. Integer division then drops the last digit: a running sum of 355 gives 35.
int ShareToPercent(long long sum)
{
    // Whole percents of the running share; a damaged record cannot take a
    // boundary outside the table.
    if (sum < 0) sum = 0;
    if (sum > kTableShareTotal) sum = kTableShareTotal;
    return static_cast<int>(sum / 10);
}

// Draws one straight cell line as a two-point kFigureSegment through DrawFigureAtZoom. The colour,
// style and width are those of the cell side, and kTableNoColour goes in the first colour
// argument.
void Segment(const DocumentAtZoom& at, HDC dc, int x1, int y1, int x2, int y2, int colour, int style, int width)
{
    POINT p[2] = {{x1, y1}, {x2, y2}};
    DrawFigureAtZoom(at.zoom, dc, kFigureSegment, p, kTableNoColour, colour, style, 0, 1, width);
}

// When the brush cannot be created the block is left unpainted, not filled with some other brush.
void FillBlock(HDC dc, const RECT& r, int colour)
{
    FwBrush brush(CreateSolidBrush(static_cast<COLORREF>(colour)));
    if (!brush)
        return;
    FillRect(dc, &r, brush);
}

// The block of cell (c, r) in view pixels, from the boundaries.
RECT BlockRect(const int* x, const int* y, int c0, int r0, int c1, int r1)
{
    // A block spanning cells c0..c1 needs the boundary after its last column, so x must hold c1 +
    // 2 entries; Boundaries fills columns + 1.
    RECT b = {x[c0], y[r0], x[c1 + 1], y[r1 + 1]};
    return b;
}

}  // namespace

RECT CTableSub::ViewRect(const DocumentAtZoom& at, const TableRecord& t)
{
    // The right and bottom edges are the zoomed left and top plus the zoomed width and height. The
    // view size therefore follows the record's size alone, not the zoomed value of its right or
    // bottom edge.
    RECT r;
    r.left = at.Zoomed(t.left);
    r.top = at.Zoomed(t.top);
    r.right = r.left + at.Zoomed(t.right - t.left);
    r.bottom = r.top + at.Zoomed(t.bottom - t.top);
    return r;
}

void CTableSub::Boundaries(const DocumentAtZoom& at, const TableRecord& t, int columnX[kMaxTableColumns + 1],
                           int rowY[kMaxTableRows + 1])
{
    // Fills columns + 1 and rows + 1 boundaries. The first and last are pinned to the view edges;
    // an interior boundary k comes from the summed shares of columns 0..k-1. With a width of 400
    // and shares 250 and 250, boundary 1 is 25% → left + 100 and boundary 2 is 50% → left + 200.
    // The share of the last column is never read; it gets whatever is left.
    const RECT v = ViewRect(at, t);
    const int columns = Columns(t), rows = Rows(t);
    const long long width = v.right - v.left, height = v.bottom - v.top;
    long long sum = 0;
    columnX[0] = v.left;
    for (int k = 1; k < columns; ++k) {
        sum += t.columnShares[k - 1];
        // The product is taken in long long before the division by 100, so a wide view cannot
        // overflow it.
        columnX[k] = v.left + static_cast<int>(width * ShareToPercent(sum) / 100);
    }
    columnX[columns] = v.right;
    sum = 0;
    rowY[0] = v.top;
    for (int k = 1; k < rows; ++k) {
        sum += t.rowShares[k - 1];
        rowY[k] = v.top + static_cast<int>(height * ShareToPercent(sum) / 100);
    }
    rowY[rows] = v.bottom;
}

// A cell joins its right or lower neighbour when that side's colour is kTableNoColour. The range
// is grown from the given cell along its own row and its own column only. A bad table index, or a
// cell outside the table, leaves the range as that single cell.
void CTableSub::GetMergedRange(const DocumentPools& d, int column, int& outFirstColumn, int table, int row,
                               int& outFirstRow, int& outLastColumn, int& outLastRow)
{
    outFirstColumn = outLastColumn = column;
    outFirstRow = outLastRow = row;
    if (!d.tables || table < 0 || table >= kTablePoolSlots)
        return;
    const TableRecord& t = d.tables[table];
    const int columns = Columns(t), rows = Rows(t);
    if (column < 0 || column >= columns || row < 0 || row >= rows)
        return;
    // Walking left, the neighbour's right side is tested, because it is the line between that
    // neighbour and the cell already in the range.
    for (int c = column - 1; c >= 0 && t.cells[c][row].rightColour == kTableNoColour; --c)
        outFirstColumn = c;
    while (outLastColumn < columns - 1 && t.cells[outLastColumn][row].rightColour == kTableNoColour)
        ++outLastColumn;
    for (int r = row - 1; r >= 0 && t.cells[column][r].bottomColour == kTableNoColour; --r)
        outFirstRow = r;
    while (outLastRow < rows - 1 && t.cells[column][outLastRow].bottomColour == kTableNoColour)
        ++outLastRow;
}

HFONT CTableSub::SelectCellFont(const DocumentAtZoom& at, HDC dc, const TableCell& cell, HFONT& font)
{
    // Selects the cell's face at its zoomed point size, with its bold flag; the previous font is
    // handed back through `font` for the caller to restore.
    return SelectTextFont(tablesub::FontFace(cell).c_str(), ZoomedTextPoints(cell.fontSize, at.zoom), 0, 0, 0, 0,
                          cell.fontBold, font, dc);
}

void CTableSub::LayoutCellText(const DocumentAtZoom& at, HDC dc, const TableCell& cell, const RECT& block,
                               TableTextLayout& out)
{
    out = TableTextLayout();
    const float zoom = at.zoom;
    RECT& in = out.inner;
    // The margins are scaled by the zoom and truncated. A block narrower than its margins gives a
    // zero or negative W, and then no text is fitted.
    in.left = block.left + static_cast<int>(cell.marginLeft * zoom);
    in.top = block.top + static_cast<int>(cell.marginTop * zoom);
    in.right = block.right - static_cast<int>(cell.marginRight * zoom);
    in.bottom = block.bottom - static_cast<int>(cell.marginBottom * zoom);
    const int W = in.right - in.left, H = in.bottom - in.top;

    // Source lines at "\n", each wrapped at W by the longest fitting part.
    const std::string text = CellText(cell);
    size_t start = 0;
    // `<=` lets a text ending in "\n" add a final empty line, and an empty text gives one empty
    // line. With "ab\n" the lines are "ab" and "".
    while (start <= text.size() && static_cast<int>(out.lines.size()) < kMaxCellLines) {
        size_t end = text.find('\n', start);   // "\n" is never a trail byte
        if (end == std::string::npos)
            end = text.size();
        std::string rest = text.substr(start, end - start);
        if (rest.empty())
            out.lines.push_back(std::string());
        while (!rest.empty() && static_cast<int>(out.lines.size()) < kMaxCellLines) {
            const int fit = W > 0 ? CMathSub::FitCharacters(dc, W, rest) : 0;
            // When nothing fits, the rest of that source line is dropped, and the next source line
            // is taken.
            if (fit <= 0)
                break;
            out.lines.push_back(rest.substr(0, fit));
            rest.erase(0, fit);
        }
        start = end + 1;
    }

    TEXTMETRICA tm;
    std::memset(&tm, 0, sizeof tm);
    GetTextMetricsA(dc, &tm);
    // Clamped to at least 1 so later divisions by the pitch and the height sums stay positive.
    out.lineHeight = tm.tmHeight > 0 ? tm.tmHeight : 1;
    // A negative spacing may overlap the lines, but they never stand still.
    const int spacing = static_cast<int>(cell.lineSpacing * zoom);
    out.pitch = out.lineHeight + spacing;
    if (out.pitch < 1)
        out.pitch = 1;
    const int n = static_cast<int>(out.lines.size());
    // Only the last line lacks the gap: three lines at a pitch of 18 and a height of 16 take 2 ×
    // 18 + 16 = 52.
    out.totalHeight = n == 0 ? 0 : (n - 1) * out.pitch + out.lineHeight;
    const int vertical = cell.verticalAlign;
    if (out.totalHeight <= H) {
        out.first = 0;
        out.count = n;
        // Alignment 0 puts the text at the top and 2 at the bottom; any other value centres it in
        // the inner height.
        out.top = in.top + (vertical == 0 ? 0 : vertical == 2 ? H - out.totalHeight
                                                                : (H - out.totalHeight) / 2);
        return;
    }
    // The lines that fit are counted at full pitch, so with H 40 and pitch 18 two lines show.
    int v = H > 0 ? H / out.pitch : 0;
    if (v > n)
        v = n;
    out.top = in.top;
    // When not one line fits, only an ellipsis is drawn, at the inner top-left.
    if (v <= 0) {
        out.ellipsis = true;
        out.count = 0;
        return;
    }
    out.count = v;
    out.first = vertical == 0 ? 0 : vertical == 2 ? n - v : (n - v) / 2;
}

void CTableSub::DrawTables(const RenderContext& rc)
{
    HDC dc = rc.surface;
    const int mode = rc.mode;
    const DocumentAtZoom at(rc);
    const DocumentPools& d = rc.doc();
    if (!d.tables)
        return;
    // The count is the header's, held to kMaxTables; only tables on the slide being drawn are
    // passed on.
    const int count = tablesub::TableCount(d);
    for (int i = 0; i < count; ++i) {
        if (d.tables[i].slideIndex != rc.slide)
            continue;
        // A pending row fit is done only in the editing view, for the table with the cell
        // selection, before it is drawn. The flag is cleared so the fit happens once.
        if (mode == 0 && i == cellTable && fitRowsPending) {
            FitRowsToText(at, dc, i);
            fitRowsPending = 0;
        }
        DrawTable(at, dc, i, mode);
    }
}

void CTableSub::DrawTable(const DocumentAtZoom& at, HDC dc, int index, int mode)
{
    DocumentPools& d = at.doc;
    if (!d.tables || index < 0 || index >= kTablePoolSlots)
        return;
    const TableRecord& t = d.tables[index];
    const int columns = Columns(t), rows = Rows(t);
    const RECT v = ViewRect(at, t);
    POINT handles[8];
    CMathSub::RectHandlePoints(8, handles, v.left, v.top, v.right, v.bottom);
    // Seeding with the index plus one makes any later rand() calls in this pass repeat the same
    // sequence each time this table is drawn.
    srand(static_cast<unsigned>(index + 1));
    int x[kMaxTableColumns + 1], y[kMaxTableRows + 1];
    Boundaries(at, t, x, y);
    // The merged block of every cell, found once for the passes below.
    struct Block { int c0, r0, c1, r1; };
    // One GetMergedRange per cell here serves the fill, line and text passes below.
    Block blocks[kMaxTableColumns][kMaxTableRows];
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            Block& b = blocks[c][r];
            GetMergedRange(at.doc, c, b.c0, index, r, b.r0, b.c1, b.r1);
        }

    // The selected cells are shaded in the editing view only.
    const bool selection = mode == 0 && HasCellSelection(at.doc) && cellTable == index;
    auto inSelection = [&](int c, int r) {
        return selection && c >= firstColumn && c <= lastColumn && r >= firstRow && r <= lastRow;
    };

    // Fills of every block, seen from its top-left cell.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const Block& k = blocks[c][r];
            // Only the top-left cell of a block paints the whole block; the other cells of the
            // block are covered by it.
            if (k.c0 != c || k.r0 != r)
                continue;
            const int fill = t.cells[c][r].fillColour;
            const RECT b = BlockRect(x, y, k.c0, k.r0, k.c1, k.r1);
            // A selected block with no fill is painted 0x808080; one with a fill gets ShadeColour
            // of its fill with 64.
            if (inSelection(c, r))
                FillBlock(dc, b, fill == kTableNoColour ? 0x808080 : ShadeColour(fill, 64));
            else if (fill != kTableNoColour)
                FillBlock(dc, b, fill);
        }

    // Diagonals of the blocks, then the right and bottom lines of the cells.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const TableCell& cell = t.cells[c][r];
            const Block& k = blocks[c][r];
            // A diagonal runs across the whole merged block, from its top-left to its bottom-right
            // boundary.
            if (k.c0 == c && k.r0 == r && cell.diagonalColour != kTableNoColour)
                Segment(at, dc, x[k.c0], y[k.r0], x[k.c1 + 1], y[k.r1 + 1], cell.diagonalColour,
                        cell.diagonalStyle, cell.diagonalWidth);
            // The last column's right side and the last row's bottom are left to the frame. Sides
            // inside a merged block carry kTableNoColour, so no line is drawn through the block.
            if (c < columns - 1 && cell.rightColour != kTableNoColour)
                Segment(at, dc, x[c + 1], y[r], x[c + 1], y[r + 1], cell.rightColour, cell.rightStyle,
                        cell.rightWidth);
            if (r < rows - 1 && cell.bottomColour != kTableNoColour)
                Segment(at, dc, x[c], y[r + 1], x[c + 1], y[r + 1], cell.bottomColour,
                        cell.bottomStyle, cell.bottomWidth);
        }

    // The frame goes through the eight handle points with the table's outline colour, style and
    // width, after the cell lines.
    DrawFigureAtZoom(at.zoom, dc, 4, handles, kTableNoColour, t.outlineColour, t.outlineStyle, 0, 1,
               t.outlineWidth);

    // Texts of the blocks. A line wholly outside the surface is not drawn:
    // the system makes a line's glyphs before it clips them, a good part of a
    // second a line at the largest sizes.
    RECT clip = {};
    // On a metafile the clip box is ERROR, so clipKnown is false and every line is drawn.
    const bool clipKnown = SurfaceClipBox(dc, &clip) != ERROR;
    // The test box grows by one line height on three sides and reaches twice the height downward;
    // the sums are in long long so large coordinates cannot overflow.
    auto lineShows = [&](int left, int top, int width, int height) {
        const long long grow = height;   // overhangs, italics
        return !clipKnown || (left - grow < clip.right && left + (long long)width + grow > clip.left &&
                              top - grow < clip.bottom && top + 2LL * height > clip.top);
    };
    FwFontSelection font(dc);
    // A transparent background keeps the fills and shading under the text.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(dc);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const TableCell& cell = t.cells[c][r];
            if (TextLength(cell) == 0)
                continue;
            const Block& k = blocks[c][r];
            if (k.c0 != c || k.r0 != r)
                continue;
            // The font is selected per cell; Restore after the loop puts back the font the DC had
            // before.
            font.Keep(SelectCellFont(at, dc, cell, font.Slot()));
            SetTextColor(dc, static_cast<COLORREF>(cell.textColour));
            TableTextLayout lay;
            LayoutCellText(at, dc, cell, BlockRect(x, y, k.c0, k.r0, k.c1, k.r1), lay);
            if (lay.ellipsis) {
                // No width is measured for the ellipsis; twice the line height is taken as its
                // extent for the visibility test.
                if (lineShows(lay.inner.left, lay.top, 2 * lay.lineHeight, lay.lineHeight))
                    TextOutA(dc, lay.inner.left, lay.top, "...", 3);
                continue;
            }
            const int W = lay.inner.right - lay.inner.left;
            for (int i = 0; i < lay.count; ++i) {
                const std::string& line = lay.lines[lay.first + i];
                SIZE size = {0, 0};
                GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
                const int h = cell.horizontalAlign;
                const int lx = lay.inner.left + (h == 0 ? 0 : h == 2 ? W - size.cx : (W - size.cx) / 2);
                if (lineShows(lx, lay.top + i * lay.pitch, size.cx, lay.lineHeight))
                    TextOutA(dc, lx, lay.top + i * lay.pitch, line.c_str(), static_cast<int>(line.size()));
            }
        }
    font.Restore();
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);

    // The boundaries and handles are stored only in the editing view, for the hit tests, and the
    // handles are drawn from those stored points.
    if (mode != 0 || !d.tableRuntimes)
        return;
    TableRuntime& run = d.tableRuntimes[index];
    std::memcpy(run.columnX, x, sizeof(int) * (columns + 1));
    std::memcpy(run.rowY, y, sizeof(int) * (rows + 1));
    std::memcpy(run.frameHandles, handles, sizeof handles);
    if (run.selected)
        DrawTableHandles(at, index, dc);
}

void CTableSub::DrawTableHandles(const DocumentAtZoom& at, int index, HDC dc)
{
    const DocumentPools& d = at.doc;
    if (!d.tableRuntimes || index < 0 || index >= kTablePoolSlots)
        return;
    const TableRuntime& run = d.tableRuntimes[index];
    // Table selections are numbered from kTableSelectionBase; this table is the main one when the
    // header's main selection equals that base plus its index.
    const bool main = d.header.mainSelection == kTableSelectionBase + index;
    FwPen pen(CreatePen(PS_SOLID, 1, main ? kMainHandlePen : kHandlePen));
    FwSelect penSelected(dc, pen), brushSelected(dc, GetStockObject(WHITE_BRUSH));
    for (int i = 0; i < 8; ++i) {
        // Handles 0-3 are drawn with a radius of 5 and the other four with 3, as white-filled
        // circles.
        const int radius = i < 4 ? 5 : 3;
        const POINT& p = run.frameHandles[i];
        Ellipse(dc, p.x - radius, p.y - radius, p.x + radius, p.y + radius);
    }
}

void CTableSub::FitRowsToText(const DocumentAtZoom& at, HDC dc, int index)
{
    // Grows the rows until every block's text fits, then writes a new table height and new row
    // shares. Each round rebuilds the boundaries from the shares the previous round wrote.
    if (!tablesub::IsTable(at.doc, index))
        return;
    DocumentPools& d = at.doc;
    TableRecord& t = d.tables[index];
    const int columns = Columns(t), rows = Rows(t);
    const float zoom = tablesub::SafeZoom(at);
    FwFontSelection font(dc);
    // A few rounds: the boundaries fall on whole percents, so a row made just
    // tall enough may come out a pixel short after the shares are rounded.
    for (int round = 0; round < 4; ++round) {
        int x[kMaxTableColumns + 1], y[kMaxTableRows + 1];
        Boundaries(at, t, x, y);
        int height[kMaxTableRows];
        for (int r = 0; r < rows; ++r)
            height[r] = y[r + 1] - y[r];
        bool grown = false;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const TableCell& cell = t.cells[c][r];
                int c0, r0, c1, r1;
                GetMergedRange(at.doc, c, c0, index, r, r0, c1, r1);
                if (c0 != c || r0 != r || TextLength(cell) == 0)
                    continue;
                font.Keep(SelectCellFont(at, dc, cell, font.Slot()));
                int have = 0;
                for (int k = r0; k <= r1; ++k)
                    have += height[k];
                // Only the block's height matters to the layout here, so its top is 0 and its
                // bottom is the summed height of the block's rows.
                RECT block = {x[c0], 0, x[c1 + 1], have};
                TableTextLayout lay;
                LayoutCellText(at, dc, cell, block, lay);
                // The margins are zoomed and truncated as LayoutCellText does, so need and have
                // are measured alike.
                const int margins = static_cast<int>(cell.marginTop * zoom) +
                                    static_cast<int>(cell.marginBottom * zoom);
                const int need = lay.totalHeight + margins;
                if (need > have) {
                    // The missing part goes to the block's last row.
                    height[r1] += need - have + round;
                    grown = true;
                }
            }
        if (!grown)
            break;
        long long total = 0;
        int slideRows[kMaxTableRows];
        for (int r = 0; r < rows; ++r) {
            // View pixels are converted back to slide units and rounded up: 45 pixels at zoom 2
            // gives 22.5 + 0.999, which truncates to 23.
            slideRows[r] = static_cast<int>(height[r] / zoom + 0.999f);
            total += slideRows[r];
        }
        // At least 1, so the share division below never divides by zero.
        if (total < 1)
            total = 1;
        const long long rowsTotal = total;
        const int slideHeight = d.header.slideHeight;
        // A table taller than the slide is held to one unit less than the slide height. If it then
        // runs past the bottom, it is moved up, and kept at top 0.
        if (total > slideHeight)
            total = slideHeight > 1 ? slideHeight - 1 : 1;
        t.bottom = t.top + static_cast<int>(total);
        if (t.bottom > slideHeight) {
            t.top -= t.bottom - slideHeight;
            t.bottom = slideHeight;
            if (t.top < 0) {
                t.bottom -= t.top;
                t.top = 0;
            }
        }
        // Shares of the new row heights (of their sum: a table cut to the
        // slide keeps their proportions).
        int sum = 0;
        for (int r = 1; r < rows; ++r) {
            // Shares come from the uncapped row sum, so a table cut to the slide keeps the rows'
            // proportions. Row 0 takes the remainder, so the shares always add up to
            // kTableShareTotal exactly.
            t.rowShares[r] = static_cast<int>(slideRows[r] * kTableShareTotal / rowsTotal);
            sum += t.rowShares[r];
        }
        t.rowShares[0] = kTableShareTotal - sum;
    }
}
