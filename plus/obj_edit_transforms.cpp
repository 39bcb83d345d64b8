// The object editor's geometric operations: flips, turns, fitting, scaling,
// alignment, arranging on a circle, the moves that end the canvas drags,
// and a character's outline taken as the shape. Coordinates are thousandths
// of the canvas; the end mark of a block follows its anchor 0.
#include "plus/obj_edit_model.h"
#include <climits>
#include <cmath>
#include <cstring>
#include "core/mathsub.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/sjis.h"

namespace {

// The highest grid coordinate: whole-grid flips map v to 999 - v, and pixels convert as x * W /
// 999 and back as x * 999 / W.
const int kTop = kPlusGrid - 1;   // 999
const double kTwoPi = 6.283185307179586;

// Pins a coordinate to the grid: -3 becomes 0, 1005 becomes 999.
int Clamp(int v)
{
    return v < 0 ? 0 : (v > kTop ? kTop : v);
}

// A box that received no point keeps minX and minY at INT_MAX and maxX and maxY at 0.
struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = 0, maxY = 0;
    void Add(const POINT& p)
    {
        minX = p.x < minX ? p.x : minX;
        minY = p.y < minY ? p.y : minY;
        maxX = p.x > maxX ? p.x : maxX;
        maxY = p.y > maxY ? p.y : maxY;
    }
    // Rounds toward the low edge: 10..15 gives 12.
    int CentreX() const { return minX + (maxX - minX) / 2; }
    int CentreY() const { return minY + (maxY - minY) / 2; }
};

}  // namespace

namespace {

// The entries an operation offered for both works on: the selected block
// (end mark included) or the whole shape.
void Range(const CObjEditModel& m, int* first, int* end)
{
    *first = 0;
    *end = m.shape.pointCount;
    if (m.selectedBlock < 0)
        return;
    // A selected index past the last block leaves the whole list; otherwise mark + 3 takes in the
    // three end-mark entries.
    const std::vector<CObjEditModel::Span> spans = m.Spans();
    if (m.selectedBlock < static_cast<int>(spans.size())) {
        *first = spans[m.selectedBlock].start;
        *end = spans[m.selectedBlock].mark + 3;
    }
}

Box BoxOf(const CObjEditModel& m, int first, int end)
{
    Box b;
    for (int i = first; i < end; ++i)
        b.Add(m.shape.points[i]);
    return b;
}

// Every end mark takes its block's anchor 0 (blocks as they were found
// before the entries moved).
void KeepEndMarks(CObjEditModel& m, const std::vector<CObjEditModel::Span>& spans)
{
    // Puts back any end-mark entry an operation moved, and makes a moved anchor 0 take its mark
    // along; callers take the spans before moving entries, since the mark is known by matching
    // anchor 0.
    for (const CObjEditModel::Span& s : spans)
        for (int k = 0; k < 3; ++k)
            m.shape.points[s.mark + k] = m.shape.points[s.start];
}

bool HasBlock(const CObjEditModel& m)
{
    return m.selectedBlock >= 0 && m.selectedBlock < static_cast<int>(m.Spans().size());
}

}  // namespace

// A selected block mirrors about its box's middle, otherwise every entry mirrors over the whole
// grid; the end mark lies in the range and flips exactly like anchor 0.
bool CObjEditModel::FlipShape(bool horizontal)
{
    if (shape.pointCount <= 0)
        return false;
    int first, end;
    Range(*this, &first, &end);
    const bool block = selectedBlock >= 0 && HasBlock(*this);
    const Box b = BoxOf(*this, first, end);
    // Twice the rounded-down midpoint: box 100..301 gives c = 400, taking 100 to 300 and 301 to
    // 99.
    const int c = horizontal ? (b.minX + b.maxX) / 2 * 2 : (b.minY + b.maxY) / 2 * 2;
    PushHistory();
    for (int i = first; i < end; ++i) {
        LONG& v = horizontal ? shape.points[i].x : shape.points[i].y;
        v = block ? c - v : kTop - v;
    }
    return true;
}

// Whole-shape turns go about the grid, 90 degrees taking (0, 0) to (999, 0); a block turns about
// its box's middle, unclamped, so a wide block can leave the grid.
bool CObjEditModel::RotateShape(int degrees)
{
    if (shape.pointCount <= 0 || (degrees != 90 && degrees != 180 && degrees != 270))
        return false;
    int first, end;
    Range(*this, &first, &end);
    const bool block = selectedBlock >= 0 && HasBlock(*this);
    const Box b = BoxOf(*this, first, end);
    const int cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
    PushHistory();
    for (int i = first; i < end; ++i) {
        const POINT p = shape.points[i];
        POINT q;
        if (!block) {
            q = degrees == 90 ? POINT{kTop - p.y, p.x}
                              : (degrees == 180 ? POINT{kTop - p.x, kTop - p.y} : POINT{p.y, kTop - p.x});
        } else if (degrees == 90) {
            // About (500, 500), the entry (600, 500) goes to (500, 600): clockwise with y growing
            // downward.
            q = POINT{cx + cy - p.y, cy - cx + p.x};
        } else if (degrees == 180) {
            q = POINT{2 * cx - p.x, 2 * cy - p.y};
        } else {
            q = POINT{cx - cy + p.y, cx + cy - p.x};
        }
        shape.points[i] = q;
    }
    return true;
}

// Refused without a valid main point or with fewer than two selected entries; the main point
// counts only if it is itself selected, and it is skipped.
bool CObjEditModel::AlignToMainPoint(bool sameY)
{
    if (mainPoint < 0 || mainPoint >= shape.pointCount)
        return false;
    int selected = 0;
    for (int i = 0; i < shape.pointCount; ++i)
        selected += pointSelected[i] ? 1 : 0;
    if (selected < 2)
        return false;
    const std::vector<Span> spans = Spans();
    PushHistory();
    const POINT main = shape.points[mainPoint];
    for (int i = 0; i < shape.pointCount; ++i) {
        if (!pointSelected[i] || i == mainPoint)
            continue;
        if (sameY)
            shape.points[i].y = main.y;
        else
            shape.points[i].x = main.x;
    }
    KeepEndMarks(*this, spans);
    return true;
}

// Works on the whole list, whatever is selected: each chosen axis is shifted and stretched onto
// 0..999, truncating; x 200..533 gives sx = 3, taking 300 to 300.
bool CObjEditModel::FitToBox(int axes)
{
    if (shape.pointCount <= 0)
        return false;
    const Box b = BoxOf(*this, 0, shape.pointCount);
    // An axis on which every point lies on one line has nothing to stretch.
    const bool doX = axes != kHeight && b.maxX > b.minX;
    const bool doY = axes != kWidth && b.maxY > b.minY;
    const float sx = doX ? 999.0f / static_cast<float>(b.maxX - b.minX) : 1.0f;
    const float sy = doY ? 999.0f / static_cast<float>(b.maxY - b.minY) : 1.0f;
    // With coordinates in 0..999, a factor of exactly 1 means the box already spans the grid: no
    // change and no history.
    if ((!doX || sx == 1.0f) && (!doY || sy == 1.0f))
        return false;
    PushHistory();
    for (int i = 0; i < shape.pointCount; ++i) {
        POINT& p = shape.points[i];
        if (doX)
            p.x = static_cast<LONG>(sx * static_cast<float>(p.x - b.minX));
        if (doY)
            p.y = static_cast<LONG>(sy * static_cast<float>(p.y - b.minY));
    }
    return true;
}

// The range scales about its box's middle, each coordinate clamped: middle 500, x = 600 and factor
// 1.1 give 610.
bool CObjEditModel::ScaleStep(int axes, float factor)
{
    if (shape.pointCount <= 0)
        return false;
    int first, end;
    Range(*this, &first, &end);
    const Box b = BoxOf(*this, first, end);
    const int cx = b.CentreX(), cy = b.CentreY();
    PushHistory();
    for (int i = first; i < end; ++i) {
        POINT& p = shape.points[i];
        if (axes != kHeight)
            p.x = Clamp(static_cast<int>(static_cast<float>(cx) + static_cast<float>(p.x - cx) * factor));
        if (axes != kWidth)
            p.y = Clamp(static_cast<int>(static_cast<float>(cy) + static_cast<float>(p.y - cy) * factor));
    }
    return true;
}

// Always the whole list, about the box's middle, unclamped: ratioH 0.5 with middle 500 takes x =
// 100 to 300.
bool CObjEditModel::ScaleByRatio(float ratioH, float ratioV)
{
    if (shape.pointCount <= 0)
        return false;
    const Box b = BoxOf(*this, 0, shape.pointCount);
    const int cx = b.CentreX(), cy = b.CentreY();
    PushHistory();
    for (int i = 0; i < shape.pointCount; ++i) {
        POINT& p = shape.points[i];
        p.x = static_cast<LONG>(static_cast<float>(cx) + static_cast<float>(p.x - cx) * ratioH);
        p.y = static_cast<LONG>(static_cast<float>(cy) + static_cast<float>(p.y - cy) * ratioV);
    }
    return true;
}

// Needs three selected entries; the extremes along the longer side of their box stay put (the
// first found on a tie, y when the sides are equal), and the others move onto the segment between
// them.
bool CObjEditModel::AlignOnLine()
{
    Box b;
    int selected = 0;
    for (int i = 0; i < shape.pointCount; ++i)
        if (pointSelected[i]) {
            b.Add(shape.points[i]);
            ++selected;
        }
    if (selected < 3)
        return false;
    const bool alongX = b.maxX - b.minX > b.maxY - b.minY;
    int low = -1, high = -1;
    for (int i = 0; i < shape.pointCount; ++i) {
        if (!pointSelected[i])
            continue;
        const int v = alongX ? shape.points[i].x : shape.points[i].y;
        if (low < 0 || v < (alongX ? shape.points[low].x : shape.points[low].y))
            low = i;
        if (high < 0 || v > (alongX ? shape.points[high].x : shape.points[high].y))
            high = i;
    }
    const std::vector<Span> spans = Spans();
    PushHistory();
    const POINT L = shape.points[low], U = shape.points[high];
    for (int i = 0; i < shape.pointCount; ++i) {
        if (!pointSelected[i] || i == low || i == high)
            continue;
        POINT& p = shape.points[i];
        const int dL = CMathSub::Distance(p, L);
        const int dU = CMathSub::Distance(p, U);
        if (dL + dU == 0) {
            p = L;   // the point is both ends of the line
            continue;
        }
        // t = dL / (dL + dU): distances 30 and 70 from L (0, 0) and U (100, 0) put the entry at
        // (30, 0).
        float t = static_cast<float>(dL * 100) / static_cast<float>(dL + dU);
        t = t / 100.0f;
        p.x = static_cast<LONG>(static_cast<float>(L.x) + static_cast<float>(U.x - L.x) * t);
        p.y = static_cast<LONG>(static_cast<float>(L.y) + static_cast<float>(U.y - L.y) * t);
    }
    KeepEndMarks(*this, spans);
    return true;
}

// Works in canvas pixels: the centre is the middle of the block's pixel box and the radius is the
// farthest entry from it. The n = mark - start entries before the end mark are spread at equal
// angles 2π / n from the point straight above the centre, then converted back to grid units, and
// the end mark is reset.
bool CObjEditModel::ArrangeOnCircle(int W, int H)
{
    if (!HasBlock(*this) || W <= 0 || H <= 0)
        return false;
    const Span s = Spans()[selectedBlock];
    RECT box;
    BlockBoxPixels(W, H, &box);
    const POINT C = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    int r = 0;
    for (int i = s.start; i < s.mark + 3; ++i) {
        const POINT px = {shape.points[i].x * W / kTop, shape.points[i].y * H / kTop};
        const int d = CMathSub::Distance(C, px);
        r = d > r ? d : r;
    }
    const int n = s.mark - s.start;
    const float step = static_cast<float>(kTwoPi) / static_cast<float>(n);
    PushHistory();
    for (int k = 0; k < n; ++k) {
        POINT out;
        CMathSub::RotatePoint(0, C, POINT{C.x, C.y - r}, static_cast<double>(static_cast<float>(k) * step), out);
        shape.points[s.start + k] = POINT{out.x * kTop / W, out.y * kTop / H};
    }
    for (int k = 0; k < 3; ++k)
        shape.points[s.mark + k] = shape.points[s.start];
    return true;
}

// Selected regular entries move by (dx, dy) grid units, clamped; no history is pushed here, and
// true comes back whenever a main point exists, even with nothing selected.
bool CObjEditModel::NudgePoints(int dx, int dy)
{
    if (mainPoint < 0)
        return false;
    const std::vector<Span> spans = Spans();
    for (const Span& s : spans)
        for (int i = s.start; i < s.mark; ++i)
            if (pointSelected[i])
                shape.points[i] = POINT{Clamp(shape.points[i].x + dx), Clamp(shape.points[i].y + dy)};
    KeepEndMarks(*this, spans);
    return true;
}

// Pixels become grid units by truncation: 10 pixels on W = 500 give 19. An offset truncating to 0
// on both axes is refused before history; the drop target's position is read before anything
// moves.
bool CObjEditModel::MoveSelectedPoints(int dxPixels, int dyPixels, int W, int H, int onto)
{
    if (W <= 0 || H <= 0)
        return false;
    const int dx = dxPixels * kTop / W, dy = dyPixels * kTop / H;
    if (dx == 0 && dy == 0)
        return false;
    const std::vector<Span> spans = Spans();
    PushHistory();
    const POINT target = onto >= 0 && onto < shape.pointCount ? shape.points[onto] : POINT{0, 0};
    for (const Span& s : spans)
        for (int i = s.start; i < s.mark; ++i) {
            if (!pointSelected[i])
                continue;
            if (i == mainPoint && onto >= 0 && onto < shape.pointCount)
                shape.points[i] = target;
            else
                shape.points[i] = POINT{Clamp(shape.points[i].x + dx), Clamp(shape.points[i].y + dy)};
        }
    KeepEndMarks(*this, spans);
    return true;
}

// Each entry, end mark included, maps to pixels as x * W / 999; right and bottom are the largest
// pixel values, not one past them.
bool CObjEditModel::BlockBoxPixels(int W, int H, RECT* box) const
{
    if (!HasBlock(*this))
        return false;
    const Span s = Spans()[selectedBlock];
    RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = s.start; i < s.mark + 3; ++i) {
        const int x = shape.points[i].x * W / kTop, y = shape.points[i].y * H / kTop;
        r.left = x < r.left ? x : r.left;
        r.top = y < r.top ? y : r.top;
        r.right = x > r.right ? x : r.right;
        r.bottom = y > r.bottom ? y : r.bottom;
    }
    *box = r;
    return true;
}

// Only the new box's size matters: the block's grid box scales by the new-to-old pixel ratios away
// from the side opposite the handle, which stays. Refused for a bad handle, no selected block, or
// an empty or unchanged box.
bool CObjEditModel::ResizeBlock(int handle, const RECT& box, int W, int H)
{
    RECT old;
    if (handle < 0 || handle > 7 || !BlockBoxPixels(W, H, &old) || box.right <= box.left || box.bottom <= box.top)
        return false;
    // A block without width (or height) keeps that axis.
    const float fx = old.right > old.left ? static_cast<float>(box.right - box.left) / static_cast<float>(old.right - old.left) : 1.0f;
    const float fy = old.bottom > old.top ? static_cast<float>(box.bottom - box.top) / static_cast<float>(old.bottom - old.top) : 1.0f;
    if (box.left == old.left && box.top == old.top && box.right == old.right && box.bottom == old.bottom)
        return false;
    const Span s = Spans()[selectedBlock];
    const Box b = BoxOf(*this, s.start, s.mark + 3);
    // Which side each handle moves: -1 the low side (the high one stays), +1
    // the high side, 0 neither.
    static const int kSideX[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
    static const int kSideY[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    PushHistory();
    for (int i = s.start; i < s.mark + 3; ++i) {
        POINT& p = shape.points[i];
        // Low side: maxX stays, so box 100..300 with fx 1.5 takes 100 to 0 and 200 to 150.
        if (kSideX[handle] < 0)
            p.x = b.maxX - static_cast<int>(fx * static_cast<float>(b.maxX - p.x));
        else if (kSideX[handle] > 0)
            p.x = b.minX + static_cast<int>(fx * static_cast<float>(p.x - b.minX));
        if (kSideY[handle] < 0)
            p.y = b.maxY - static_cast<int>(fy * static_cast<float>(b.maxY - p.y));
        else if (kSideY[handle] > 0)
            p.y = b.minY + static_cast<int>(fy * static_cast<float>(p.y - b.minY));
    }
    for (int k = 0; k < 3; ++k)
        shape.points[s.mark + k] = shape.points[s.start];
    return true;
}

bool CObjEditModel::RotateBlock(double angle, int W, int H)
{
    RECT box;
    if (W <= 0 || H <= 0 || !BlockBoxPixels(W, H, &box))
        return false;
    if (angle < 0)
        angle += kTwoPi;
    else if (angle > kTwoPi)
        angle -= kTwoPi;
    if (angle > 6.28 || angle < 0.01)
        return false;
    // Pixel middle back to grid units: 200 on a 400-pixel canvas gives 499.
    const POINT c = {(box.left + box.right) / 2 * kTop / W, (box.top + box.bottom) / 2 * kTop / H};
    const Span s = Spans()[selectedBlock];
    for (int i = s.start; i < s.mark + 3; ++i) {
        POINT out;
        CMathSub::RotatePoint(0, c, shape.points[i], angle, out);
        shape.points[i] = out;
    }
    return true;
}

// All refusals come before any write. The outline's box is stretched onto 0..999 per axis: x
// 200..1200 gives w = 1000, and 700 becomes 499. No history is pushed.
bool CObjEditModel::SetGlyphOutline(const POINT* points, int count, int contours)
{
    if (!points || count <= 0 || contours <= 0)
        return false;   // no outline: the shape stays
    if (count >= kPlusMaxPoints) {
        ShowMessage(kMsgGlyphTooManyPoints, owner, sjis::Format("%d >= %d(max)\n", count, kPlusMaxPoints),
                    MB_OK | MB_ICONSTOP);
        return false;
    }
    if (contours > kPlusMaxBlocks) {
        ShowMessage(kMsgBlocksTooMany, owner, sjis::Format("%d >= %d(max)\n", contours, kPlusMaxBlocks),
                    MB_OK | MB_ICONSTOP);
        return false;
    }
    Box b;
    for (int i = 0; i < count; ++i)
        b.Add(points[i]);
    // The glyph is stretched onto the whole grid; an axis without extent stays at 0.
    const int w = b.maxX - b.minX, h = b.maxY - b.minY;
    for (int i = 0; i < count; ++i) {
        const int x = points[i].x - b.minX, y = points[i].y - b.minY;
        shape.points[i] = POINT{w > 0 ? x * kTop / w : x, h > 0 ? y * kTop / h : y};
    }
    for (int i = count; i < kPlusMaxPoints; ++i)
        pointSelected[i] = 0;
    shape.pointCount = count;
    pointSelected[0] = 1;
    mainPoint = 0;
    if (selectedBlock >= CountBlocks())
        selectedBlock = -1;
    return true;
}

// Steps one entry, skipping up to three entries that are not regular, within 0..pointCount - 4 so
// the final end mark is never chosen, and wraps: with 12 entries, main 8 forward reaches 9 and
// wraps to 0, and main 0 back wraps to 8. Without a main point, entry 0 becomes main; only the old
// main point is deselected.
bool CObjEditModel::StepMainPoint(bool next)
{
    // A list without a whole block has no point to step to.
    if (shape.pointCount < 6)
        return false;
    const int d = next ? 1 : -1;
    int c = 0;
    if (mainPoint >= 0) {
        pointSelected[mainPoint] = 0;
        c = mainPoint + d;
        for (int step = 0; step < 3 && c >= 0 && c < shape.pointCount - 3 && !IsRegular(c); ++step)
            c += d;
        if (c >= shape.pointCount - 3)
            c = 0;
        else if (c < 0)
            c = shape.pointCount - 4;
    }
    pointSelected[c] = 1;
    mainPoint = c;
    return true;
}

// Clears every selection, then tests in pixels only entries before each end mark, band edges
// inclusive; the first hit in list order becomes main.
bool CObjEditModel::SelectPointsInRect(const RECT& band, int W, int H)
{
    std::memset(pointSelected, 0, sizeof pointSelected);
    mainPoint = -1;
    for (const Span& s : Spans())
        for (int i = s.start; i < s.mark; ++i) {
            const POINT p = {shape.points[i].x * W / kTop, shape.points[i].y * H / kTop};
            if (p.x >= band.left && p.x <= band.right && p.y >= band.top && p.y <= band.bottom) {
                pointSelected[i] = 1;
                if (mainPoint < 0)
                    mainPoint = i;
            }
        }
    return mainPoint >= 0;
}
