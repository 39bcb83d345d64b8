// The object editor's canvas: what a paint draws (picture, grid, blocks,
// control polygons, markers, numbers, block frame and ring, the feedback of
// a drag), the hit tests and the mouse gestures.
#include "plus/obj_edit_dlg.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include "core/mathsub.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "res/view_ids.h"
#include "res/obj_edit_ids.h"

namespace {

// Largest model coordinate on either axis. Px maps 0..kTop onto 0..W or 0..H pixels, and HitBlock
// and SnapToGrid use the inverse, (pixel − canvas origin) × kTop / W.
const int kTop = kPlusGrid - 1;
// Pixel radius of the rotation ring drawn around the selected block's centre. HitRing counts a
// press as on the ring when its distance from the centre differs from this by less than 6.
const int kRingRadius = 80;
const COLORREF kGrey = 0x7B7B7B;
const COLORREF kDarkBlue = 0x7B0000;
const double kPi = 3.141592653589793;

// Maps a model point to a canvas pixel, multiplying before dividing so integer division truncates
// only once. A coordinate of kTop lands exactly on W or H, and 0 lands on 0. The result is
// relative to the canvas, not to the dialog's client area.
POINT Px(const POINT& p, int W, int H)
{
    return POINT{p.x * W / kTop, p.y * H / kTop};
}

// Draws a filled disc of radius r centred on c. Ellipse leaves out its right and bottom edge, so
// the +1 makes the box 2r+1 pixels wide with c in the middle: r = 6 gives a box from c−6 to c+7.
void Circle(HDC dc, POINT c, int r, COLORREF outline, COLORREF fill)
{
    FwPen pen(CreatePen(PS_SOLID, 1, outline));
    FwBrush brush(CreateSolidBrush(fill));
    FwSelect penSelected(dc, pen), brushSelected(dc, brush);
    Ellipse(dc, c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
}

// Draws an unfilled polygon. The stock null brush leaves the inside alone, and transparent
// background mode lets the gaps of dotted and dashed pens show what lies beneath. The previous
// mode is put back afterwards.
void Outline(HDC dc, const POINT* p, int n, COLORREF colour, int style)
{
    FwPen pen(CreatePen(style, 1, colour));
    FwSelect penSelected(dc, pen), brushSelected(dc, GetStockObject(NULL_BRUSH));
    const int mode = SetBkMode(dc, TRANSPARENT);
    Polygon(dc, p, n);
    SetBkMode(dc, mode);
}

// Draws a rectangle outline through Outline, so it can be dotted or dashed with a pen style, which
// a brush-based FrameRect cannot do.
void Box(HDC dc, const RECT& r, COLORREF colour, int style)
{
    const POINT p[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    Outline(dc, p, 4, colour, style);
}

// A negative height asks for the character height in pixels. Points become pixels through the
// device's vertical DPI, so 12 points at 96 DPI gives MulDiv(12, 96, 72) = 16 and a height of −16.
HFONT NumberFont(HDC dc, int points, bool bold)
{
    return CreateFontA(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0,
                       0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "Meiryo UI");
}

// Darkens one colour channel by 64 and stops at 0: 200 becomes 136, and 40 becomes 0.
int Less64(int channel)
{
    return channel < 64 ? 0 : channel - 64;
}

}  // namespace

// ---- painting

void CObjEditDlg::Compose(HDC dc)
{
    // Nothing is drawn while the canvas has no area.
    const int w = W(), h = H();
    if (w <= 0 || h <= 0)
        return;
    const RECT all = {0, 0, w, h};
    // The picture is stretched over the whole canvas whatever its own size, and HALFTONE
    // stretching needs the brush origin set after it. Outline-only mode paints white instead of
    // the picture, and inverted mode paints it negated.
    if (background_.Ready()) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, w, h, background_.dc, 0, 0, bkWidth_, bkHeight_,
                   outlineOnly ? WHITENESS : (inverted ? NOTSRCCOPY : SRCCOPY));
    } else {
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // Draws ten dotted grey divisions per axis. k runs 0..10 so both edges get a line: w = 500
    // puts vertical lines at 0, 50, … 500. Solid black centre axes are drawn over them.
    auto grid = [&]() {
        FwPen dotted(CreatePen(PS_DOT, 1, kGrey));
        FwSelect dottedSelected(dc, dotted);
        const int mode = SetBkMode(dc, TRANSPARENT);
        for (int k = 0; k <= 10; ++k) {
            MoveToEx(dc, k * w / 10, 0, nullptr);
            LineTo(dc, k * w / 10, h);
            MoveToEx(dc, 0, k * h / 10, nullptr);
            LineTo(dc, w, k * h / 10);
        }
        SetBkMode(dc, mode);
        FwSelect blackSelected(dc, GetStockObject(BLACK_PEN));
        MoveToEx(dc, w / 2, 0, nullptr);
        LineTo(dc, w / 2, h);
        MoveToEx(dc, 0, h / 2, nullptr);
        LineTo(dc, w, h / 2);
    };
    // The grid goes under the blocks unless gridInFront puts it over them. Outline-only mode
    // leaves it out.
    if (!gridInFront && !outlineOnly)
        grid();
    // Reset on every paint; only DrawFrameAndRing sets it again. This way HitHandle ignores handle
    // positions left from a paint that no longer shows them.
    handlesShown_ = false;
    // RepairBeforePaint runs before any drawing walks the spans. With outlineOnly, only the block
    // outlines are drawn, without markers, numbers, frame or ring.
    if (model.shape.pointCount > 0 && !imageViewOnly) {
        model.RepairBeforePaint();
        DrawBlocks(dc, w, h);
        if (!outlineOnly) {
            DrawMarks(dc, w, h);
            DrawFrameAndRing(dc, w, h);
        }
    }
    if (gridInFront && !outlineOnly)
        grid();
    // Drawn last, so the preview of a drag lies over everything else.
    DrawFeedback(dc, w, h);
}

void CObjEditDlg::DrawBlocks(HDC dc, int w, int h)
{
    // One span per block; points start..mark−1 are its curve points.
    const std::vector<CObjEditModel::Span> spans = model.Spans();
    FwPen pen(CreatePen(PS_SOLID, lineWidth, outlineColour));
    FwSelect penSelected(dc, pen);
    // One more than the point limit, for the repeated start point that closes the curve.
    POINT path[kPlusMaxPoints + 1];
    for (size_t n = 0; n < spans.size(); ++n) {
        const CObjEditModel::Span& s = spans[n];
        // PolyBezier takes a start point and then three points per segment. A block with 6 points
        // plus its repeated start gives 7 = 1 + 3 × 2, which is two segments ending where they
        // began.
        int k = 0;
        for (int i = s.start; i < s.mark; ++i)
            path[k++] = Px(model.shape.points[i], w, h);
        path[k++] = Px(model.shape.points[s.start], w, h);
        // Blocks past kPlusMaxBlocks have no fill entry and count as 0. Fill 1..kPlusColours picks
        // palette[fill − 1]; 0 or any value out of range gives an outline only.
        const int fill = n < static_cast<size_t>(kPlusMaxBlocks) ? model.shape.blockFill[n] : 0;
        // Building a path lets the block be stroked with the lineWidth pen and filled in one call.
        BeginPath(dc);
        PolyBezier(dc, path, k);
        CloseFigure(dc);
        EndPath(dc);
        if (fill >= 1 && fill <= kPlusColours) {
            FwBrush brush(CreateSolidBrush(record.palette[fill - 1]));
            FwSelect brushSelected(dc, brush);
            StrokeAndFillPath(dc);
        } else {
            StrokePath(dc);
        }
    }
}

void CObjEditDlg::DrawMarks(HDC dc, int w, int h)
{
    const std::vector<CObjEditModel::Span> spans = model.Spans();
    // Control polygons.
    POINT poly[kPlusMaxPoints + 1];
    // The red dotted polygon joins a block's points in order. Polygon closes it back to the first
    // point itself.
    for (const CObjEditModel::Span& s : spans) {
        int k = 0;
        for (int i = s.start; i < s.mark; ++i)
            poly[k++] = Px(model.shape.points[i], w, h);
        Outline(dc, poly, k, RGB(255, 0, 0), PS_DOT);
    }
    // Markers, the main point last.
    const int r = markerRadius;
    // The main point is skipped here and drawn after every other marker, so it stays on top.
    for (const CObjEditModel::Span& s : spans)
        for (int i = s.start; i < s.mark; ++i) {
            if (i == model.mainPoint)
                continue;
            // Selected points get one fill. Of the rest, those at offsets 0, 3, 6 … from the
            // block's start, where PolyBezier segments meet, get another fill, and the others are
            // white.
            const COLORREF fill = model.pointSelected[i] ? 0x0000FF : ((i - s.start) % 3 == 0 ? 0x00F2FF : 0xFFFFFF);
            Circle(dc, Px(model.shape.points[i], w, h), r, kGrey, fill);
        }
    const int m = model.mainPoint;
    // The main point is drawn only when it is a valid index and IsRegular accepts it.
    if (m >= 0 && m < model.shape.pointCount && model.IsRegular(m)) {
        Circle(dc, Px(model.shape.points[m], w, h), r, kGrey, kDarkBlue);
        // For an anchor, the two neighbouring points get their own colours: the next point, and
        // the previous one. The previous point wraps to the block's last point when the main point
        // is the block's start, so span start 12, mark 18 and main 12 give before = 17.
        if (model.IsAnchor(m)) {
            int before = m - 1;
            for (const CObjEditModel::Span& s : spans)
                if (s.start == m)
                    before = s.mark - 1;
            Circle(dc, Px(model.shape.points[m + 1], w, h), r, kGrey, 0x00FF00);
            Circle(dc, Px(model.shape.points[before], w, h), r, kGrey, 0xFFC0FF);
        }
    }
    // Point numbers.
    SetBkMode(dc, TRANSPARENT);
    char text[16];
    {
        // Point numbers use a font markerRadius + 4 points high. Each index is centred in a
        // 36-pixel square whose centre lies r pixels right of and below the point. With r = 6 the
        // text sits at (x + 6, y + 6), beside the marker.
        FwFont small(NumberFont(dc, markerRadius + 4, false));
        FwSelect smallSelected(dc, small);
        SetTextColor(dc, RGB(255, 0, 0));
        for (const CObjEditModel::Span& s : spans)
            for (int i = s.start; i < s.mark; ++i) {
                const POINT p = Px(model.shape.points[i], w, h);
                RECT box = {p.x + r - 18, p.y + r - 18, p.x + r + 18, p.y + r + 18};
                // Points are numbered by their 0-based index in the whole shape; blocks, below, by
                // their 1-based position.
                const int n = std::snprintf(text, sizeof text, "%d", i);
                DrawTextA(dc, text, n, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            }
    }
    // Block numbers.
    FwFont big(NumberFont(dc, 28, true));
    FwSelect bigSelected(dc, big);
    for (size_t n = 0; n < spans.size(); ++n) {
        RECT box;
        CMathSub::BoundingRect(box, nullptr, 0);
        POINT pts[kPlusMaxPoints];
        int k = 0;
        // The bounding box includes the three points after mark, the same range HitBlock selects.
        // The block number is centred in this box.
        for (int i = spans[n].start; i < spans[n].mark + 3; ++i)
            pts[k++] = Px(model.shape.points[i], w, h);
        CMathSub::BoundingRect(box, pts, k);
        // The number takes the block's fill colour darkened by 64 per channel, so RGB(200, 100,
        // 30) gives RGB(136, 36, 0). An unfilled block, or a palette entry of 0 or −1, gets mid
        // grey instead.
        const int fill = n < static_cast<size_t>(kPlusMaxBlocks) ? model.shape.blockFill[n] : 0;
        COLORREF c = fill >= 1 && fill <= kPlusColours ? record.palette[fill - 1] : 0;
        if (fill == 0 || c == 0 || c == static_cast<COLORREF>(-1))
            c = 0x808080;
        else
            c = RGB(Less64(GetRValue(c)), Less64(GetGValue(c)), Less64(GetBValue(c)));
        SetTextColor(dc, c);
        const int len = std::snprintf(text, sizeof text, "%d", static_cast<int>(n) + 1);
        DrawTextA(dc, text, len, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
}

void CObjEditDlg::DrawFrameAndRing(HDC dc, int w, int h)
{
    RECT box;
    // When BlockBoxPixels gives no box, nothing is drawn and handlesShown_ stays false.
    if (!model.BlockBoxPixels(w, h, &box))
        return;
    RECT frame = box;
    // The frame stands 9 pixels outside the block. DrawFeedback inflates the handle box by the
    // same 9, so the resize preview lines up with the frame.
    InflateRect(&frame, 9, 9);
    Box(dc, frame, kDarkBlue, PS_DASHDOT);
    POINT hp[8];
    CMathSub::RectHandlePoints(8, hp, frame.left, frame.top, frame.right, frame.bottom);
    // Handles 0–3 are drawn larger than handles 4–7. Drag moves two sides for the first four and
    // one side for the others.
    for (int k = 0; k < 8; ++k) {
        Circle(dc, hp[k], k < 4 ? 5 : 3, kDarkBlue, 0xC0F7FF);
        // Stored in dialog client coordinates, since HitHandle compares them with mouse positions;
        // the drawing itself is canvas-relative.
        handles_[k] = POINT{hp[k].x + canvas_.left, hp[k].y + canvas_.top};
    }
    handlesShown_ = true;
    // Draws eighty 5-pixel dots at 4.5° steps round the block centre. Dot k gets RGB(3k, 2k, 255),
    // from RGB(3, 2, 255) at k = 1 to RGB(240, 160, 255) at k = 80. A one-pixel LineTo with a wide
    // pen leaves a round dot.
    const POINT c = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    for (int k = 1; k <= 80; ++k) {
        const double a = 2 * kPi * (k - 1) / 80;
        const int x = c.x + static_cast<int>(kRingRadius * std::cos(a));
        const int y = c.y + static_cast<int>(kRingRadius * std::sin(a));
        FwPen pen(CreatePen(PS_SOLID, 5, RGB(3 * k, 2 * k, 255)));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + 1, y);
    }
}

void CObjEditDlg::DrawFeedback(HDC dc, int w, int h)
{
    // Press and pointer positions are held in client coordinates. Subtracting the canvas origin
    // puts them in the canvas space that Compose draws in.
    const POINT from = {pressAt_.x - canvas_.left, pressAt_.y - canvas_.top};
    const POINT to = {pointerAt_.x - canvas_.left, pointerAt_.y - canvas_.top};
    switch (gesture_) {
    case kBand:
        // No band shows until the pointer has moved 10 pixels from the press on at least one axis.
        if (std::abs(to.x - from.x) >= 10 || std::abs(to.y - from.y) >= 10) {
            const RECT band = {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                               std::max(from.y, to.y)};
            Box(dc, band, 0x464646, PS_DOT);
        }
        break;
    case kHandle: {
        // handleBox_ is in client coordinates. It is moved back into canvas space and inflated by
        // 9 to lie where the frame is drawn.
        RECT r = handleBox_;
        OffsetRect(&r, -canvas_.left, -canvas_.top);
        InflateRect(&r, 9, 9);
        FwBrush brush(CreateSolidBrush(0xB46464));
        FrameRect(dc, &r, brush);
        break;
    }
    case kPoints: {
        // The start values are inverted so that any selected regular point shrinks them. With no
        // such point, left stays above right and nothing is drawn.
        RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int i = 0; i < model.shape.pointCount; ++i)
            if (model.pointSelected[i] && model.IsRegular(i)) {
                const POINT p = Px(model.shape.points[i], w, h);
                r.left = std::min(r.left, p.x);
                r.top = std::min(r.top, p.y);
                r.right = std::max(r.right, p.x);
                r.bottom = std::max(r.bottom, p.y);
            }
        if (r.left > r.right)
            break;
        // The box is shifted by the whole drag offset, then pushed back onto the canvas. A box at
        // left 20 dragged 50 left reaches −30 and moves 30 right, back to 0.
        OffsetRect(&r, to.x - from.x, to.y - from.y);
        // Kept inside the canvas.
        if (r.left < 0)
            OffsetRect(&r, -r.left, 0);
        if (r.top < 0)
            OffsetRect(&r, 0, -r.top);
        if (r.right > w)
            OffsetRect(&r, w - r.right, 0);
        if (r.bottom > h)
            OffsetRect(&r, 0, h - r.bottom);
        Box(dc, r, kGrey, PS_SOLID);
        break;
    }
    case kRing: {
        RECT box;
        if (!model.BlockBoxPixels(w, h, &box))
            break;
        const POINT c = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        // The rotation is the change in the pointer's angle about the block centre between the
        // press and now. Release uses the same difference for the real rotation, so the grey
        // outline previews it.
        const double angle = std::atan2(static_cast<double>(to.y - c.y), static_cast<double>(to.x - c.x)) -
                             std::atan2(static_cast<double>(from.y - c.y), static_cast<double>(from.x - c.x));
        POINT corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
        for (POINT& p : corners)
            CMathSub::RotatePoint(0, c, POINT(p), angle, p);
        Outline(dc, corners, 4, 0x808080, PS_SOLID);
        break;
    }
    default:
        break;
    }
}

void CObjEditDlg::ComposeFramed(HDC dc)
{
    // The margin around the canvas is painted white. The viewport origin is then moved by the
    // margin so Compose can draw from (0, 0), and the old origin is restored afterwards.
    const int m = kCanvasMargin;
    const RECT all = {0, 0, W() + 2 * m, H() + 2 * m};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    POINT origin;
    SetViewportOrgEx(dc, m, m, &origin);
    Compose(dc);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

void CObjEditDlg::PaintCanvas()
{
    // Nothing happens before the window exists or when the work surface could not be made.
    if (!hwnd_ || !work_.Ready())
        return;
    // Drawn off-screen into the work surface and copied in one BitBlt, so the window never shows a
    // half-drawn canvas. The copy starts one margin up and left of canvas_, to match
    // ComposeFramed.
    ComposeFramed(work_.dc);
    const int m = kCanvasMargin;
    HDC dc = GetDC(hwnd_);
    BitBlt(dc, canvas_.left - m, canvas_.top - m, W() + 2 * m, H() + 2 * m, work_.dc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd_, dc);
    // Tells WM_ERASEBKGND it may leave the canvas area unerased.
    painted_ = true;
}

// ---- hit tests

int CObjEditDlg::HitHandle(int x, int y) const
{
    // Handles count only when the last paint drew them and a block is selected. The first handle
    // in index order that lies within 5 pixels wins.
    if (!handlesShown_ || model.selectedBlock < 0)
        return -1;
    for (int k = 0; k < 8; ++k)
        if (CMathSub::Distance(handles_[k], POINT{x, y}) <= 5)
            return k;
    return -1;
}

int CObjEditDlg::HitPoint(int x, int y, bool skipMain) const
{
    // Makes the mouse position canvas-relative. A hit is a square extending markerRadius pixels
    // each side of the marker, not its circle.
    const int px = x - canvas_.left, py = y - canvas_.top;
    auto hit = [&](int i) {
        const POINT p = Px(model.shape.points[i], W(), H());
        return std::abs(px - p.x) <= markerRadius && std::abs(py - p.y) <= markerRadius;
    };
    const int m = model.mainPoint;
    // The main point is tried first because it is drawn on top of the others. skipMain lets
    // Release find the point lying under the dropped main point.
    if (!skipMain && m >= 0 && m < model.shape.pointCount && model.IsRegular(m) && hit(m))
        return m;
    for (const CObjEditModel::Span& s : model.Spans())
        for (int i = s.start; i < s.mark; ++i)
            if (i != m && hit(i))
                return i;
    return -1;
}

bool CObjEditDlg::HitRing(int x, int y) const
{
    RECT box;
    if (!model.BlockBoxPixels(W(), H(), &box))
        return false;
    const POINT c = {(box.left + box.right) / 2 + canvas_.left, (box.top + box.bottom) / 2 + canvas_.top};
    // A hit when the distance from the block centre differs from the ring radius by less than 6, a
    // thin band around the ring.
    return std::abs(CMathSub::Distance(c, POINT{x, y}) - kRingRadius) < 6;
}

int CObjEditDlg::HitBlock(int x, int y, bool select, UINT keys)
{
    // Outside the canvas, or on a canvas with no area, nothing is hit.
    if (x < canvas_.left || x >= canvas_.right || y < canvas_.top || y >= canvas_.bottom || W() <= 0 || H() <= 0)
        return -1;
    // Turns the mouse position into model coordinates, the inverse of Px.
    const int tx = (x - canvas_.left) * kTop / W(), ty = (y - canvas_.top) * kTop / H();
    const std::vector<CObjEditModel::Span> spans = model.Spans();
    // Blocks are tried from last to first, since the last one drawn lies on top. The test treats
    // the control points as a polygon; it does not use the curve.
    for (int n = static_cast<int>(spans.size()) - 1; n >= 0; --n) {
        const CObjEditModel::Span& s = spans[n];
        if (!CMathSub::PointInPolygon(s.mark - s.start, model.shape.points + s.start, tx, ty))
            continue;
        // With select false, this only reports which block is under the mouse, which Drag needs to
        // choose a cursor.
        if (!select)
            return n;
        // Shift deselects the block's points, including the three after mark. If the main point
        // was among them, the first remaining selected regular point takes over, or −1 when there
        // is none.
        if (keys & MK_SHIFT) {
            for (int i = s.start; i < s.mark + 3; ++i)
                model.pointSelected[i] = 0;
            if (model.mainPoint >= s.start && model.mainPoint < s.mark + 3) {
                model.mainPoint = -1;
                for (int i = 0; i < model.shape.pointCount && model.mainPoint < 0; ++i)
                    if (model.pointSelected[i] && model.IsRegular(i))
                        model.mainPoint = i;
            }
            return n;
        }
        // Other selections are cleared unless Ctrl is held or the block is already selected, so
        // pressing an already-selected block keeps a multi-selection for dragging. Then all the
        // block's points are selected and its start becomes the main point.
        if (!(keys & MK_CONTROL) && !model.pointSelected[s.start])
            model.ClearPointSelection();
        for (int i = s.start; i < s.mark + 3; ++i)
            model.pointSelected[i] = 1;
        model.mainPoint = s.start;
        return n;
    }
    return -1;
}

// ---- gestures

bool CObjEditDlg::SnapToGrid(int* x, int* y) const
{
    // Snapping happens only while gridPause is on and the canvas has area.
    if (!gridPause || W() <= 0 || H() <= 0)
        return false;
    // In model coordinates, a value is on the grid when it lies within 4 of a multiple of 100;
    // negative values are rejected before the modulo test. A value on the grid is replaced by the
    // nearest multiple: 297 becomes (297 + 5) / 100 × 100 = 300, and 403 becomes 400. The result
    // is then mapped back to client pixels.
    const int tx = (*x - canvas_.left) * kTop / W(), ty = (*y - canvas_.top) * kTop / H();
    auto onGrid = [](int v) { return v % 100 <= 4 || v % 100 >= 96; };
    if (tx < 0 || ty < 0 || !onGrid(tx) || !onGrid(ty))
        return false;
    // The pixel the crossing is drawn at.
    const int gx = (tx + 5) / 100 * 100, gy = (ty + 5) / 100 * 100;
    *x = canvas_.left + gx * W() / kTop;
    *y = canvas_.top + gy * H() / kTop;
    return true;
}

void CObjEditDlg::Press(int x, int y, UINT keys)
{
    // The order of tests sets the priority: a handle beats a point, a point beats the ring, the
    // ring beats a block, and empty canvas starts a band.
    gesture_ = kNone;
    pressAt_ = pointerAt_ = POINT{x, y};
    const int handle = HitHandle(x, y);
    if (handle >= 0) {
        handle_ = handle;
        // The box is kept in client coordinates, like the mouse. handleStart_ keeps an untouched
        // copy that Drag measures every move from.
        model.BlockBoxPixels(W(), H(), &handleBox_);
        OffsetRect(&handleBox_, canvas_.left, canvas_.top);
        handleStart_ = handleBox_;
        gesture_ = kHandle;
        // Capture keeps mouse messages coming while the pointer is outside the window during the
        // drag.
        SetCapture(hwnd_);
        return;
    }
    const int point = HitPoint(x, y, false);
    if (point >= 0) {
        // Without Shift, the point is selected and made main. Other selections are cleared unless
        // Ctrl is held or the point is already selected, so dragging one point of a selected group
        // moves the whole group.
        if (!(keys & MK_SHIFT)) {
            if (!(keys & MK_CONTROL) && !model.pointSelected[point])
                model.ClearPointSelection();
            model.pointSelected[point] = 1;
            model.mainPoint = point;
            gesture_ = kPoints;
            SetCapture(hwnd_);
        } else if (model.pointSelected[point]) {
            model.pointSelected[point] = 0;
            if (model.mainPoint == point) {
                model.mainPoint = -1;
                for (int i = 0; i < model.shape.pointCount && model.mainPoint < 0; ++i)
                    if (model.pointSelected[i] && model.IsRegular(i))
                        model.mainPoint = i;
            }
        }
        Refresh();
        return;
    }
    if (HitRing(x, y)) {
        gesture_ = kRing;
        // The state before the rotation is pushed at press time, so one undo reverses the
        // rotation. The history buttons are updated now because the undo stack has grown.
        model.PushHistory();
        EnableHistoryButtons();
        SetCapture(hwnd_);
        return;
    }
    // HitBlock with select true has already selected the block's points. The drag that follows
    // moves them as a point drag.
    const int block = HitBlock(x, y, true, keys);
    if (block >= 0) {
        model.selectedBlock = block;
        gesture_ = kPoints;
        SetCapture(hwnd_);
        Refresh();
        return;
    }
    // A press on empty canvas clears the point selection and starts a rubber band.
    model.ClearPointSelection();
    EnablePointButtons(false);
    gesture_ = kBand;
    SetCapture(hwnd_);
    Refresh();
}

void CObjEditDlg::Drag(int x, int y, UINT keys)
{
    (void)keys;
    switch (gesture_) {
    case kBand:
        pointerAt_ = POINT{x, y};
        // While trimming is armed, the band shows the trim cursor.
        if (trimmingArmed)
            SetCursor(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdcObjEditTrimCursor)));
        PaintCanvas();
        return;
    case kHandle: {
        // The pointer is clamped to the canvas, so the box cannot be dragged off it.
        x = std::max<int>(canvas_.left, std::min<int>(x, canvas_.right));
        y = std::max<int>(canvas_.top, std::min<int>(y, canvas_.bottom));
        // The sides the handle moves follow the pointer from where it was pressed.
        const RECT& s0 = handleStart_;
        const int dx = x - pressAt_.x, dy = y - pressAt_.y;
        RECT& b = handleBox_;
        b = s0;
        // These tables say which sides each handle moves: −1 is the left or top side, 1 the right
        // or bottom side, 0 neither. Handles 0–3 move two sides and handles 4–7 move one. Each
        // moved side stays at least 20 pixels from the opposite side: handle 0 with left 100,
        // right 200 and dx = 150 gives left = min(250, 180) = 180.
        static const int kSideX[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
        static const int kSideY[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
        if (kSideX[handle_] < 0)
            b.left = std::min<int>(s0.left + dx, b.right - 20);
        else if (kSideX[handle_] > 0)
            b.right = std::max<int>(s0.right + dx, b.left + 20);
        if (kSideY[handle_] < 0)
            b.top = std::min<int>(s0.top + dy, b.bottom - 20);
        else if (kSideY[handle_] > 0)
            b.bottom = std::max<int>(s0.bottom + dy, b.top + 20);
        pointerAt_ = POINT{x, y};
        PaintCanvas();
        return;
    }
    case kPoints: {
        // When the pointer is snapped, the system cursor is moved to the snapped pixel, so the
        // cursor and the preview match.
        if (SnapToGrid(&x, &y)) {
            POINT screen = {x, y};
            ClientToScreen(hwnd_, &screen);
            SetCursorPos(screen.x, screen.y);
        }
        pointerAt_ = POINT{x, y};
        PaintCanvas();
        return;
    }
    case kRing:
        pointerAt_ = POINT{x, y};
        // The cursor shows whether the pointer is still on the ring.
        SetCursor(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(HitRing(x, y) ? 130 : 138)));
        PaintCanvas();
        return;
    default:
        break;
    }
    // What a press would do.
    const HINSTANCE module = GetModuleHandleA(nullptr);
    // With no gesture running, the same tests as Press, in the same order, choose a cursor that
    // shows what a press here would start.
    const int handle = HitHandle(x, y);
    HCURSOR cursor = nullptr;
    if (handle >= 0) {
        // Opposite handles share a cursor: corners 0 and 2, corners 1 and 3, sides 4 and 6, and
        // sides 5 and 7.
        static const int kHandleCursors[8] = {kIdcurResize0, kIdcurResize4, kIdcurResize0, kIdcurResize4,
                                               kIdcurResize2, kIdcurResize6, kIdcurResize2, kIdcurResize6};
        cursor = LoadCursorA(module, MAKEINTRESOURCEA(kHandleCursors[handle]));
    } else if (HitRing(x, y)) {
        cursor = LoadCursorA(module, MAKEINTRESOURCEA(kIdcurRotate));
    } else if (HitPoint(x, y, false) >= 0) {
        cursor = LoadCursorA(module, MAKEINTRESOURCEA(kIdcurPoint));
    } else if (HitBlock(x, y, false, 0) >= 0) {
        cursor = LoadCursor(nullptr, IDC_HAND);
    }
    // Capture is held while the pointer is over something. The window then still sees the move
    // that leaves it, and can put back the arrow and release capture.
    if (cursor) {
        if (GetCapture() != hwnd_)
            SetCapture(hwnd_);
        SetCursor(cursor);
    } else {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        if (GetCapture() == hwnd_)
            ReleaseCapture();
    }
}

void CObjEditDlg::Release(int x, int y)
{
    // The gesture is ended before acting on it; g keeps which gesture it was.
    const Gesture g = gesture_;
    gesture_ = kNone;
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    pointerAt_ = POINT{x, y};
    switch (g) {
    case kBand: {
        const int px = pressAt_.x, py = pressAt_.y;
        const RECT band = {std::min(px, x), std::min(py, y), std::max(px, x), std::max(py, y)};
        // A band narrower than 11 pixels both ways counts as a click and does nothing. Trimming
        // works once: the armed flag is cleared as the band crops the picture.
        if (band.right - band.left > 10 || band.bottom - band.top > 10) {
            if (trimmingArmed) {
                trimmingArmed = false;
                CropBackground(band);
            } else if (model.shape.pointCount > 0) {
                RECT inCanvas = band;
                OffsetRect(&inCanvas, -canvas_.left, -canvas_.top);
                // The band goes to the model in canvas coordinates. The point buttons are enabled
                // only if the model reports a selection.
                if (model.SelectPointsInRect(inCanvas, W(), H()))
                    EnablePointButtons(true);
            }
        }
        break;
    }
    case kHandle: {
        RECT box = handleBox_;
        OffsetRect(&box, -canvas_.left, -canvas_.top);
        // The model gets the handle index and the final box in canvas pixels.
        model.ResizeBlock(handle_, box, W(), H());
        break;
    }
    case kRing: {
        RECT box;
        if (model.BlockBoxPixels(W(), H(), &box)) {
            // Computes the centre and both angles in client coordinates, giving the same angle
            // difference that DrawFeedback previewed.
            const double cx = (box.left + box.right) / 2 + canvas_.left, cy = (box.top + box.bottom) / 2 + canvas_.top;
            const double angle = std::atan2(y - cy, x - cx) - std::atan2(pressAt_.y - cy, pressAt_.x - cx);
            model.RotateBlock(angle, W(), H());
        }
        break;
    }
    case kPoints:
        // The drop position is snapped, and the selected points move by the whole offset from the
        // press, not by the last step. HitPoint with skipMain passes the point under the dropped
        // main point, or −1.
        SnapToGrid(&x, &y);
        if (model.mainPoint >= 0) {
            // The point buttons follow whether the main point is an anchor.
            EnablePointButtons(model.IsAnchor(model.mainPoint));
            model.MoveSelectedPoints(x - pressAt_.x, y - pressAt_.y, W(), H(), HitPoint(x, y, true));
        }
        break;
    // A release with no gesture returns without a refresh.
    default:
        return;
    }
    Refresh();
}

int CObjEditDlg::RightClickMenu(int x, int y, UINT keys)
{
    // Stored for the colour-pick commands, which read the screen pixel at this spot.
    rightClick_ = POINT{x, y};
    // Returns 1 when a block is under the pointer and 0 otherwise; a block found here is selected
    // as a left press would select it. ShowContextMenu uses the value as the submenu index.
    const int block = HitBlock(x, y, true, keys);
    if (block < 0)
        return 0;
    model.selectedBlock = block;
    Refresh();
    return 1;
}
