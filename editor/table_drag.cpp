// Hit tests and drags of tables: frames, handles, column and row borders,
// moves and cell ranges, with the live feedback on the view's window.
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include <cstdlib>
#include "core/document_context.h"
#include "core/undo.h"
#include "render/table_common.h"
#include "fw/gdi.h"

using tablesub::Clamp;
using tablesub::SafeZoom;

namespace {

// A point hits a frame handle when it lies less than 5 px from it on both axes, so at most 4 px
// off in x and in y.
const int kHitSlack = 5;
const int kResizeFrameColour = 0xB46464;
// Pen colours of the three feedback passes, widest pen first; each narrower pass is drawn over the
// one before it.
const int kFeedbackColours[3] = {0xFAF7F3, 0xF2EBE5, 0xEADFD7};

// True when index names a table of the document and the runtime array exists, so a caller may
// index both tables and tableRuntimes with it.
bool TableIndexOk(int index)
{
    return tablesub::IsTable(Doc(), index) && Doc().tableRuntimes;
}

// Maps a main-selection id to its table index: ids from kTableSelectionBase up stand for tables,
// and any other id, or one whose table fails TableIndexOk, gives -1.
int TableOfSelection(int mainSelection)
{
    const int t = mainSelection - kTableSelectionBase;
    return mainSelection >= kTableSelectionBase && TableIndexOk(t) ? t : -1;
}

// The zoomed slide in client pixels.
RECT ClientSlide(const TableViewState& view)
{
    // The slide size in document units times the zoom, shifted back by the scroll, places the
    // slide in client pixels: at zoom 0.5 and scroll (40, 0) a slide 1000 wide spans x -40 to 460.
    const float z = SafeZoom(Doc());
    RECT r = {0, 0, static_cast<int>(Doc().header.slideWidth * z),
              static_cast<int>(Doc().header.slideHeight * z)};
    OffsetRect(&r, -view.scroll.x, -view.scroll.y);
    return r;
}

// Records where feedback is about to go and copies the window pixels there to the save-under DC's
// origin, so RestoreFeedbackArea can put them back; the rectangle is recorded even when no copy
// can be made.
void SaveUnder(TableViewState& view, HDC windowDC, const RECT& r)
{
    view.saveUnderRect = r;
    if (view.saveUnderDC && windowDC)
        BitBlt(view.saveUnderDC, 0, 0, r.right - r.left, r.bottom - r.top, windowDC, r.left, r.top,
               SRCCOPY);
}

// The three-pass feedback outline (widths 3, 2, 1) of a closed point list.
void DrawFeedbackOutline(HDC dc, const POINT* points, int count, int shiftX, int shiftY)
{
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 0 draws with a 3-px pen, pass 1 with 2 px, pass 2 with 1 px; the passes are offset
        // by minus one, zero and plus one times the shift, so a line drawn with shiftX 1 lies at
        // x-1, x and x+1.
        FwPen pen(CreatePen(PS_SOLID, 3 - pass, kFeedbackColours[pass]));
        FwSelect penSelected(dc, pen);
        POINT p[5];
        // The local array takes at most five points.
        for (int i = 0; i < count && i < 5; ++i)
            p[i] = {points[i].x + (pass - 1) * shiftX, points[i].y + (pass - 1) * shiftY};
        Polyline(dc, p, count);
    }
}

}  // namespace

namespace tableedit {

void RestoreFeedbackArea(TableViewState& view, HDC windowDC)
{
    const RECT& r = view.saveUnderRect;
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
        return;
    if (view.saveUnderDC && windowDC)
        BitBlt(windowDC, r.left, r.top, r.right - r.left, r.bottom - r.top, view.saveUnderDC, 0, 0,
               SRCCOPY);
}

int HitFrameHandle(const CTableSub& tables, POINT p, TableViewState& view)
{
    // Opposite handles share a class: handles 0 (top-left) and 2 (bottom-right) give 0, 1 and 3
    // give 4, top 4 and bottom 6 give 2, right 5 and left 7 give 6, matching the edges TrackResize
    // moves for each handle.
    static const int kCursorClass[8] = {0, 4, 0, 4, 2, 6, 2, 6};
    const DocumentPools& d = Doc();
    int found = -1;
    const int count = d.tables && d.tableRuntimes ? tablesub::TableCount(Doc()) : 0;
    // Every table is searched without stopping at the first hit, so where handles of two tables
    // overlap the table with the higher index wins, and grabbedHandle and cursorClass are those of
    // that last hit.
    for (int i = 0; i < count; ++i) {
        // The handles of tables on other slides are from an earlier paint.
        if (d.tables[i].slideIndex != d.header.currentSlide)
            continue;
        for (int h = 0; h < 8; ++h) {
            const POINT& q = d.tableRuntimes[i].frameHandles[h];
            if (std::abs(q.x - p.x) < kHitSlack && std::abs(q.y - p.y) < kHitSlack) {
                found = i;
                view.grabbedHandle = h;
                view.cursorClass = kCursorClass[h];
                break;
            }
        }
    }
    return found;
}

void TrackResize(CTableSub& tables, int mainSelection, POINT p, TableViewState& view, HDC windowDC)
{
    const int index = TableOfSelection(mainSelection);
    // The handle number picks the edges to move, so a handle outside 0-7 ends the call without any
    // feedback.
    if (index < 0 || view.grabbedHandle < 0 || view.grabbedHandle > 7)
        return;
    // The old outline is removed before the new area is saved; otherwise the saved pixels would
    // hold it and a later restore would paint it back.
    RestoreFeedbackArea(view, windowDC);
    const RECT slide = ClientSlide(view);
    // The pointer is in view pixels with the scroll included; taking the scroll off and clamping
    // to the slide keeps the rectangle on the slide, in client pixels.
    p.x = Clamp(p.x - view.scroll.x, slide.left, slide.right);
    p.y = Clamp(p.y - view.scroll.y, slide.top, slide.bottom);
    RECT r = CTableSub::ViewRect(Doc(), Doc().tables[index]);
    OffsetRect(&r, -view.scroll.x, -view.scroll.y);
    // The smallest frame is 100 by 80 document units at the present zoom, so 50 by 40 px at zoom
    // 0.5.
    const int minW = static_cast<int>(100 * SafeZoom(Doc())), minH = static_cast<int>(80 * SafeZoom(Doc()));
    const int h = view.grabbedHandle;
    const bool leftEdge = h == 0 || h == 3 || h == 7, rightEdge = h == 1 || h == 2 || h == 5;
    const bool topEdge = h == 0 || h == 1 || h == 4, bottomEdge = h == 2 || h == 3 || h == 6;
    // A moved edge stops minW short of the opposite one: with r.right 400, minW 50 and the pointer
    // at 380, left becomes 350.
    if (leftEdge) r.left = p.x < r.right - minW ? p.x : r.right - minW;
    if (rightEdge) r.right = p.x > r.left + minW ? p.x : r.left + minW;
    if (topEdge) r.top = p.y < r.bottom - minH ? p.y : r.bottom - minH;
    if (bottomEdge) r.bottom = p.y > r.top + minH ? p.y : r.top + minH;
    SaveUnder(view, windowDC, r);
    if (windowDC) {
        FrameRect(windowDC, &r, FwBrush(CreateSolidBrush(kResizeFrameColour)));
    }
    view.newRect = r;
}

void TrackMove(CTableSub& tables, int mainSelection, POINT p, TableViewState& view, HDC windowDC)
{
    const int index = TableOfSelection(mainSelection);
    if (index < 0)
        return;
    RestoreFeedbackArea(view, windowDC);
    const TableRecord& t = Doc().tables[index];
    const RECT v = CTableSub::ViewRect(Doc(), t);
    const int w = v.right - v.left, h = v.bottom - v.top;
    // The outline width in pixels; the clamps below keep the whole outline on the slide: with the
    // slide from 0 to 800, w 200 and grow 3, left stays between 3 and 597.
    const int grow = static_cast<int>(t.outlineWidth * SafeZoom(Doc()));
    const RECT slide = ClientSlide(view);
    // Subtracting grabOffset keeps the grabbed point of the table under the pointer, so the table
    // does not jump to it.
    int left = p.x - view.scroll.x - view.grabOffset.x;
    int top = p.y - view.scroll.y - view.grabOffset.y;
    left = Clamp(left, slide.left + grow, slide.right - grow - w);
    top = Clamp(top, slide.top + grow, slide.bottom - grow - h);
    RECT r = {left, top, left + w, top + h};
    RECT outer = r;
    // The saved area reaches 2 px past the outline, so the 3-px first pass is covered as well.
    InflateRect(&outer, grow + 2, grow + 2);
    SaveUnder(view, windowDC, outer);
    if (windowDC) {
        RECT g = r;
        InflateRect(&g, grow, grow);
        POINT box[5] = {{g.left, g.top}, {g.right, g.top}, {g.right, g.bottom}, {g.left, g.bottom},
                        {g.left, g.top}};
        DrawFeedbackOutline(windowDC, box, 5, 0, 0);
    }
    view.newRect = r;
}

int ApplyFrameRect(CTableSub& tables, TableViewState& view)
{
    RECT r = view.newRect;
    const int index = TableOfSelection(Doc().header.mainSelection);
    // An empty newRect means no frame drag has ended since the last apply, and 0 is returned
    // without an undo step.
    if (IsRectEmpty(&r) || index < 0)
        return 0;
    TakeUndoSnapshot();
    // Client pixels go back to view pixels and are divided by the zoom into document units; right
    // and bottom come from the scaled size, so with no scroll at zoom 2 a rectangle from x 101 to
    // 301 becomes left 50, right 150.
    OffsetRect(&r, view.scroll.x, view.scroll.y);
    const float z = SafeZoom(Doc());
    TableRecord& t = Doc().tables[index];
    t.left = static_cast<int>(r.left / z);
    t.top = static_cast<int>(r.top / z);
    t.right = t.left + static_cast<int>((r.right - r.left) / z);
    t.bottom = t.top + static_cast<int>((r.bottom - r.top) / z);
    // After the table is kept inside the slide, newRect is cleared, so a repeated call returns 0
    // and changes nothing.
    CTableSub::KeepInsideSlide(Doc(), index);
    SetRectEmpty(&view.newRect);
    RefreshView(theApp.view, true);
    return 1;
}

void TrackBorder(CTableSub& tables, bool isColumn, POINT p, TableViewState& view, HDC windowDC)
{
    const int index = TableOfSelection(Doc().header.mainSelection);
    // Border b is the line after column (row) b, at edges[b+1] in view pixels; the edge array
    // holds count+1 positions.
    const int b = view.grabbedBorder;
    if (index < 0 || b < 0)
        return;
    const TableRecord& t = Doc().tables[index];
    const TableRuntime& run = Doc().tableRuntimes[index];
    const int count = isColumn ? CTableSub::Columns(t) : CTableSub::Rows(t);
    if (b >= count)
        return;
    const int* edges = isColumn ? run.columnX : run.rowY;
    // Each neighbour keeps at least 10 px: with edges 100, 180 and 300 and b 0, the border may go
    // from 110 to 290. The border after the last line may go as far as the zoomed slide size
    // instead, and when hi is not above lo the border stays at lo.
    const int lo = edges[b] + 10;
    const int hi = b + 1 == count
                       ? static_cast<int>((isColumn ? Doc().header.slideWidth : Doc().header.slideHeight) * SafeZoom(Doc()))
                       : edges[b + 2] - 10;
    const int position = Clamp(isColumn ? p.x : p.y, lo, hi > lo ? hi : lo);
    RestoreFeedbackArea(view, windowDC);
    view.borderPosition = position;
    // The feedback line across the table, in client pixels.
    const int* across = isColumn ? run.rowY : run.columnX;
    const int acrossCount = isColumn ? CTableSub::Rows(t) : CTableSub::Columns(t);
    POINT line[2];
    if (isColumn) {
        line[0] = {position - view.scroll.x, across[0] - view.scroll.y};
        line[1] = {position - view.scroll.x, across[acrossCount] - view.scroll.y};
    } else {
        line[0] = {across[0] - view.scroll.x, position - view.scroll.y};
        line[1] = {across[acrossCount] - view.scroll.x, position - view.scroll.y};
    }
    // The saved area reaches 3 px before and 4 px past the line, room for the 3-px pen and the
    // one-pixel offsets of the passes.
    RECT r = {line[0].x - 3, line[0].y - 3, line[1].x + 4, line[1].y + 4};
    SaveUnder(view, windowDC, r);
    if (windowDC)
        DrawFeedbackOutline(windowDC, line, 2, isColumn ? 1 : 0, isColumn ? 0 : 1);
}

int ApplyBorderDrag(CTableSub& tables, bool isColumn, TableViewState& view)
{
    const int index = TableOfSelection(Doc().header.mainSelection);
    const int b = view.grabbedBorder;
    if (index < 0 || b < 0)
        return 0;
    TableRecord& t = Doc().tables[index];
    const TableRuntime& run = Doc().tableRuntimes[index];
    const int count = isColumn ? CTableSub::Columns(t) : CTableSub::Rows(t);
    if (b >= count)
        return 0;
    const int* edges = isColumn ? run.columnX : run.rowY;
    // d is how far the border moved in view pixels; a move of 2 px or less counts as a click and
    // leaves the table and the undo history untouched.
    int d = view.borderPosition - edges[b + 1];
    if (std::abs(d) <= 2)
        return 0;
    TakeUndoSnapshot();
    const float z = SafeZoom(Doc());
    // The drag itself is clamped, so that the grabbed line ends 10 to 200 px
    // wide (at zoom 1); one wider than that may still be made narrower.
    const int width = edges[b + 1] - edges[b];
    const int minWidth = static_cast<int>(10 * z);
    int maxWidth = static_cast<int>(200 * z);
    if (maxWidth < width)
        maxWidth = width;
    // At zoom 1, a width of 80 and d 150, the line would be 230 wide; the clamp gives 200 and d
    // becomes 120.
    d = Clamp(width + d, minWidth, maxWidth) - width;
    const int zoomedSize = isColumn ? static_cast<int>((t.right - t.left) * z)
                                    : static_cast<int>((t.bottom - t.top) * z);
    // The table's new width (height) in pixels, at least 1 so the division below never sees zero.
    const int newSize = zoomedSize + d > 0 ? zoomedSize + d : 1;
    int32_t* shares = isColumn ? t.columnShares : t.rowShares;
    int others = 0;
    // Each other line keeps its pixel size by taking its share of the new total: in a table grown
    // to 440 px, a 110 px column gets a quarter of kTableShareTotal. The grabbed line takes what
    // is left, so the shares add up to kTableShareTotal exactly.
    for (int k = 0; k < count; ++k) {
        if (k == b)
            continue;
        shares[k] = static_cast<int>(static_cast<long long>(edges[k + 1] - edges[k]) *
                                     kTableShareTotal / newSize);
        others += shares[k];
    }
    shares[b] = kTableShareTotal - others;
    // The table's right (bottom) edge moves by d in document units, as much as the grabbed line
    // grew.
    if (isColumn)
        t.right += static_cast<int>(d / z);
    else
        t.bottom += static_cast<int>(d / z);
    CTableSub::KeepInsideSlide(Doc(), index);
    // Clearing grabbedBorder ends the drag, so a second call returns 0.
    view.grabbedBorder = -1;
    RefreshView(theApp.view, true);
    return 1;
}

int MoveSelected(CTableSub& tables, POINT p, int dx, int dy, bool tablesOnly, TableViewState& view)
{
    DocumentPools& d = Doc();
    // A zero delta means a mouse drag: the delta is then the pointer's way from dragStart, and
    // less than 4 px on both axes is ignored with 0 returned.
    if (dx == 0 && dy == 0) {
        dx = p.x - view.dragStart.x;
        dy = p.y - view.dragStart.y;
        if (std::abs(dx) < 4 && std::abs(dy) < 4)
            return 0;
    }
    const float z = SafeZoom(Doc());
    // Pixels become document units; a one-pixel nudge would truncate to nothing above zoom 1 (at
    // zoom 2, dx 1 gives 0), so it moves one unit instead.
    int sdx = static_cast<int>(dx / z), sdy = static_cast<int>(dy / z);
    if (sdx == 0 && (dx == 1 || dx == -1)) sdx = dx;
    if (sdy == 0 && (dy == 1 || dy == -1)) sdy = dy;
    // With tablesOnly there is no undo step, no move of other objects and no redraw here.
    // moveObjects gets the pixel delta, the tables get the unit delta.
    if (!tablesOnly) {
        TakeUndoSnapshot();
        if (view.moveObjects)
            view.moveObjects(dx, dy);
    }
    int leftSlide = -1;
    const int count = d.tables && d.tableRuntimes ? tablesub::TableCount(Doc()) : 0;
    for (int i = 0; i < count; ++i) {
        if (!d.tableRuntimes[i].selected)
            continue;
        TableRecord& t = d.tables[i];
        t.left += sdx;
        t.right += sdx;
        t.top += sdy;
        t.bottom += sdy;
        CTableSub::KeepInsideSlide(Doc(), i);
        // A selected table of another slide is brought onto the current slide, and leftSlide
        // records the slide it came from.
        if (t.slideIndex != d.header.currentSlide) {
            leftSlide = t.slideIndex;
            t.slideIndex = d.header.currentSlide;
        }
    }
    // The thumbnail of the slide a table left.
    if (leftSlide >= 0)
        RefreshSlideThumbnail(leftSlide);
    if (!tablesOnly)
        RefreshView(theApp.view, true);
    return 1;
}

void TrackCellSelection(CTableSub& tables, POINT p, const TableViewState& view)
{
    int column = -1, row = -1;
    // The anchor is the cell under dragStart; without a table cell there, the selection stays as
    // it is.
    const int table = tables.HitTest(Doc(), view.dragStart, nullptr, nullptr, &column, &row, nullptr);
    if (table < 0 || column < 0 || row < 0)
        return;
    const TableRecord& t = Doc().tables[table];
    const TableRuntime& run = Doc().tableRuntimes[table];
    const int columns = CTableSub::Columns(t), rows = CTableSub::Rows(t);
    // A point outside the table snaps to the first column when before it and to the last when past
    // it; on an edge two cells share, the lower index wins because the loop stops at the first
    // match.
    int c = p.x < run.columnX[0] ? 0 : columns - 1;
    for (int k = 0; k < columns; ++k)
        if (run.columnX[k] <= p.x && p.x <= run.columnX[k + 1]) {
            c = k;
            break;
        }
    int r = p.y < run.rowY[0] ? 0 : rows - 1;
    for (int k = 0; k < rows; ++k)
        if (run.rowY[k] <= p.y && p.y <= run.rowY[k + 1]) {
            r = k;
            break;
        }
    // The range is put in order and then grown so that it cuts no merged block.
    int c0 = column < c ? column : c, c1 = column < c ? c : column;
    int r0 = row < r ? row : r, r1 = row < r ? r : row;
    tables.WidenToMergedBlocks(Doc(), table, c0, c1, r0, r1);
    // An unchanged range returns before the redraw, so moving within one cell repaints nothing.
    if (table == tables.cellTable && c0 == tables.firstColumn && c1 == tables.lastColumn && r0 == tables.firstRow && r1 == tables.lastRow)
        return;
    tables.cellTable = table;
    tables.firstColumn = c0;
    tables.lastColumn = c1;
    tables.firstRow = r0;
    tables.lastRow = r1;
    RefreshView(theApp.view, false);
}

}  // namespace tableedit
