// Drawing of an object's text from the layout cache: lines or vertical
// columns in the turned text box, the detached text's frame and shadows.
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "render/object_geometry.h"
#include "render/renderer.h"
#include "render/text_font_memo.h"

namespace {

bool PoolsUsable(const DocumentAtZoom& at, int index)
{
    return at.doc.objects && at.doc.objectRuntimes && index >= 0 && index < kObjectPoolSlots;
}

// The working text with the line breaks removed: what the painters walk
// with the cached source lengths.
std::string PaintText(const ObjectRecord& r)
{
    std::string text = WorkingText(r.text, ObjectTextBytes(r));
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n')
            out.push_back(c);
    return out;
}

void AddToBounds(RECT& bounds, bool& any, int x, int y, int cx, int cy)
{
    RECT box = {x, y, x + cx, y + cy};
    if (!any) {
        bounds = box;
        any = true;
    } else {
        UnionRect(&bounds, &bounds, &box);
    }
}

void Circle(HDC dc, int x, int y, int radius)
{
    Ellipse(dc, x - radius, y - radius, x + radius, y + radius);
}

// Lines (or columns) of pitch p that fit in an extent; one when the extent
// holds more than half a line.
int VisibleLines(int extent, int pitch, int lineHeight)
{
    int v = extent / pitch;
    if (v == 0 && extent > lineHeight / 2)
        v = 1;
    return v;
}

// Places n laid-out lines in v visible slots: centred, or at the end for
// endAlign; the spare slots before the first line (pad) or the lines skipped
// from the start (first).
void PlaceLines(int align, int endAlign, int v, int n, int& pad, int& first)
{
    pad = first = 0;
    if (align == kAlignCentre) {
        if (v >= n) pad = (v - n) / 2; else first = (n - v) / 2;
    } else if (align == endAlign) {
        if (v >= n) pad = v - n; else first = n - v;
    }
}

// Where line `first` starts in the painted text.
long long LineOffset(const ObjectRuntime& rt, int mode, int first, int n)
{
    long long offset = 0;
    for (int k = 0; k < first && k < n; ++k)
        offset += rt.sourceLength[mode][k];
    return offset;
}

// Bytes of line k to draw from offset, kept inside a text of `size` bytes.
int DrawnBytes(const ObjectRuntime& rt, int mode, int k, long long offset, long long size)
{
    if (offset < 0 || offset >= size)
        return 0;
    long long drawn = rt.drawnLength[mode][k];
    if (drawn > size - offset) drawn = size - offset;
    return drawn > 0 ? static_cast<int>(drawn) : 0;
}

// Where both ways of setting out an object's text start: its record and
// runtime, the line height, the pitch, the lines laid out (at most
// kMaxTextLines) and how many of them an extent across them shows. False
// when the object or the mode is none to draw.
struct TextSetting {
    const ObjectRecord* r = nullptr;
    ObjectRuntime* rt = nullptr;
    int lh = 0, p = 0, n = 0, shown = 0;

    bool Start(const DocumentAtZoom& at, int index, int mode, int across)
    {
        if (!PoolsUsable(at, index) || mode < 0 || mode >= kRenderModes)
            return false;
        r = &at.doc.objects[index];
        rt = &at.doc.objectRuntimes[index];
        lh = rt->lineHeight[mode];
        p = TextLinePitch(lh, r->lineSpacing, at.zoom);
        n = rt->lineCount[mode];
        if (n > kMaxTextLines) n = kMaxTextLines;
        shown = VisibleLines(across, p, lh);
        return true;
    }
};

}  // namespace

int RotatedRectCorners(POINT corners[4], RECT& bounds, double angle, const RECT& rect)
{
    if (rect.right < rect.left || rect.bottom < rect.top)
        return 0;
    const POINT raw[4] = {{rect.left, rect.top},
                          {rect.right, rect.top},
                          {rect.right, rect.bottom},
                          {rect.left, rect.bottom}};
    POINT c;
    CMathSub::MidPoint(c, rect.left, rect.top, rect.right, rect.bottom);
    const bool turn = std::fabs(angle) >= 0.015;
    const double cs = std::cos(angle), sn = std::sin(angle);
    for (int k = 0; k < 4; ++k) {
        if (!turn) {
            corners[k] = raw[k];
            continue;
        }
        const double dx = raw[k].x - c.x, dy = raw[k].y - c.y;
        corners[k].x = c.x + static_cast<int>(dx * cs + dy * sn);
        corners[k].y = c.y + static_cast<int>(dy * cs - dx * sn);
    }
    CMathSub::BoundingRect(bounds, corners, 4);
    return 1;
}

void OffsetTextShadow(const DocumentAtZoom& at, int index, int count, const POINT* in, POINT* out)
{
    if (!PoolsUsable(at, index) || count <= 0)
        return;
    const ObjectRecord& r = at.doc.objects[index];
    const int x = at.Zoomed(r.frameShadowX);
    const int y = at.Zoomed(r.frameShadowY);
    int dx = -x, dy = -y;
    switch (r.frameShadowDirection) {
    case 0: dx = x; dy = y; break;
    case 1: dx = 0; dy = y; break;
    case 2: dx = -x; dy = y; break;
    case 3: dx = x; dy = 0; break;
    case 5: dx = -x; dy = 0; break;
    case 6: dx = x; dy = -y; break;
    case 7: dx = 0; dy = -y; break;
    default: break;
    }
    if (r.frameShadowDirection == 4) {
        RECT box;
        ObjectTextRect(at, index, box, 0, 0);
        POINT c;
        CMathSub::MidPoint(c, box.left, box.top, box.right, box.bottom);
        for (int i = 0; i < count; ++i) {
            out[i].x = in[i].x + (in[i].x > c.x ? x : -x);
            out[i].y = in[i].y + (in[i].y > c.y ? y : -y);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        out[i].x = in[i].x + dx;
        out[i].y = in[i].y + dy;
    }
}

void DrawTextRun(const DocumentAtZoom& at, const char* text, int length, int x, int y, int index, HDC dc)
{
    if (!text || length <= 0 || !PoolsUsable(at, index))
        return;
    const int back = at.doc.objects[index].textBackColour;
    if (back == kNoColour) {
        SetBkMode(dc, TRANSPARENT);
    } else {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, static_cast<COLORREF>(back & 0xFFFFFF));
    }
    TextOutA(dc, x, y, text, length);
}

namespace {

// An object's text drawn line by line from the first line shown: where each
// line starts in the text, and the box the drawn lines cover.
class TextLineRun {
public:
    TextLineRun(const ObjectRecord& r, ObjectRuntime& rt, int mode, int first, int n)
        : rt_(rt), mode_(mode), text_(PaintText(r)), size_(static_cast<long long>(text_.size())),
          offset_(LineOffset(rt, mode, first, n))
    {
    }
    // Line k drawn from start; the bytes drawn, 0 when none.
    int Draw(const DocumentAtZoom& at, HDC dc, int index, int k, const POINT& start)
    {
        const int drawn = DrawnBytes(rt_, mode_, k, offset_, size_);
        if (drawn > 0)
            DrawTextRun(at, text_.data() + offset_, drawn, start.x, start.y, index, dc);
        drawnAt_ = offset_;
        offset_ += rt_.sourceLength[mode_][k];
        return drawn;
    }
    const char* Drawn() const { return text_.data() + drawnAt_; }
    void Cover(int x, int y, int cx, int cy) { AddToBounds(bounds_, any_, x, y, cx, cy); }
    // The box kept for the mode, the background left transparent.
    void Finish(HDC dc)
    {
        rt_.textBounds[mode_] = bounds_;
        SetBkMode(dc, TRANSPARENT);
    }

private:
    ObjectRuntime& rt_;
    const int mode_;
    const std::string text_;
    const long long size_;
    long long offset_, drawnAt_ = 0;
    RECT bounds_ = {0, 0, 0, 0};
    bool any_ = false;
};

}  // namespace

void DrawTextLines(const DocumentAtZoom& at, HDC dc, int index, int mode, const POINT quad[4], int width, int height)
{
    TextSetting set;
    if (!set.Start(at, index, mode, height)) return;
    const ObjectRecord& r = *set.r;
    ObjectRuntime& rt = *set.rt;
    const int lh = set.lh, p = set.p, n = set.n, v = set.shown;
    int pad, first;
    PlaceLines(r.alignV, kAlignBottom, v, n, pad, first);
    TextLineRun run(r, rt, mode, first, n);
    for (int j = 0; j < v && first + j < n; ++j) {
        const int k = first + j;
        int t = (pad + j) * p;
        if (n == 1 && r.alignV == kAlignMiddle) t = (height - lh) / 2;
        if (n == 1 && r.alignV == kAlignBottom) t = height - lh;
        if (n == 2 && r.alignV == kAlignMiddle) t = (height - 2 * p) / 2 + j * p;
        if (n == 2 && r.alignV == kAlignBottom) t = height - 2 * p + j * p;
        POINT left, right, start;
        CMathSub::PointTowards(left, t, quad[0], quad[3]);
        CMathSub::PointTowards(right, t, quad[1], quad[2]);
        start = left;
        const int lineWidth = rt.displayLineWidth[mode][k];
        if (r.alignH == kAlignCentre)
            CMathSub::PointTowards(start, (width - lineWidth) / 2, left, right);
        else if (r.alignH == kAlignRight)
            CMathSub::PointTowards(start, width - lineWidth, left, right);
        const int drawn = run.Draw(at, dc, index, k, start);
        if (drawn > 0) {
            SIZE extent = {0, 0};
            GetTextExtentPoint32A(dc, run.Drawn(), drawn, &extent);
            run.Cover(start.x, start.y, extent.cx, extent.cy);
        }
    }
    run.Finish(dc);
}

void DrawTextColumns(const DocumentAtZoom& at, HDC dc, int index, int mode, const POINT quad[4], int width, int height)
{
    // `height` is the extent across the columns, `width` their length.
    TextSetting set;
    if (!set.Start(at, index, mode, height)) return;
    const ObjectRecord& r = *set.r;
    ObjectRuntime& rt = *set.rt;
    const int p = set.p, n = set.n, c = set.shown;
    const bool rightToLeft = r.verticalWriting != kWriteVerticalLtr;
    // The alignment that puts the spare columns before the first column.
    const int endAlign = rightToLeft ? kAlignLeft : kAlignRight;
    int gap, first;
    PlaceLines(r.alignH, endAlign, c, n, gap, first);
    TextLineRun run(r, rt, mode, first, n);
    for (int j = 0; j < c && first + j < n; ++j) {
        const int k = first + j;
        POINT top, bottom, start;
        if (rightToLeft) {
            // The turned font hangs its glyphs left of the reference point.
            const int d = (gap + j) * p;
            CMathSub::PointTowards(top, d, quad[1], quad[0]);
            CMathSub::PointTowards(bottom, d, quad[2], quad[3]);
        } else {
            const int d = (gap + j + 1) * p;
            CMathSub::PointTowards(top, d, quad[0], quad[1]);
            CMathSub::PointTowards(bottom, d, quad[3], quad[2]);
        }
        start = top;
        const int lineWidth = rt.displayLineWidth[mode][k];
        if (r.alignV == kAlignMiddle)
            CMathSub::PointTowards(start, (width - lineWidth) / 2, top, bottom);
        else if (r.alignV == kAlignBottom)
            CMathSub::PointTowards(start, width - lineWidth, top, bottom);
        if (run.Draw(at, dc, index, k, start) > 0)
            run.Cover(start.x - p, start.y, p, lineWidth);
    }
    run.Finish(dc);
}

void DrawTextDragFrame(const DocumentAtZoom& at, HDC dc, const RenderView* view)
{
    if (!view || view->dragTarget < 0)
        return;
    RECT f = view->dragRect;
    InflateRect(&f, 3, 3);
    POINT quad[4] = {{f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}};
    DrawFigureAtZoom(at.zoom, dc, 4, quad, kNoColour, 0x7B0000, kLineDot, 0, 1, 1);
    FwPen pen(CreatePen(PS_SOLID, 1, 0x7B7B7B));
    FwBrush brush(CreateSolidBrush(0x7B0000));
    FwSelect penSelected(dc, pen), brushSelected(dc, brush);
    for (int k = 0; k < 4; ++k) {
        Circle(dc, quad[k].x, quad[k].y, 5);
        POINT m;
        CMathSub::MidPoint(m, quad[k], quad[(k + 1) % 4]);
        Circle(dc, m.x, m.y, 4);
    }
}

int DrawObjectText(const DocumentAtZoom& at, int mode, HDC dc, const RenderView* view, int index)
{
    return DrawObjectTextWith(at, mode, dc, view, index, nullptr);
}

int DrawObjectTextWith(const DocumentAtZoom& at, int mode, HDC dc, const RenderView* view, int index,
                       const TextPaintOverride* change)
{
    if (!PoolsUsable(at, index) || mode < 0 || mode >= kRenderModes || !dc)
        return 0;
    const ObjectRecord& r = at.doc.objects[index];
    ObjectRuntime& rt = at.doc.objectRuntimes[index];
    if (rt.lineCount[mode] <= 0)
        return 0;
    // 1. The text rectangle being dragged shows only its feedback frame.
    if (mode == kRenderModeEditing && view && view->dragTarget == index) {
        DrawTextDragFrame(at, dc, view);
        return 0;
    }
    const float zoom = at.zoom;
    const bool vertical = r.verticalWriting == kWriteVerticalRtl ||
                          r.verticalWriting == kWriteVerticalLtr;
    const int dx = change ? change->centreDx : 0;
    const int dy = change ? change->centreDy : 0;

    // 2. The text angle.
    double a = 0.0;
    if (r.textDetached) {
        a = r.textAngle;
    } else if (r.textRotates) {
        a = r.rotation;
        if (r.flipH) a = CMathSub::kHalfTurn - a;
        if (r.flipV) a = CMathSub::kHalfTurn - a;
        if (a < 0.0) a += CMathSub::kFullTurn;
        else if (a >= CMathSub::kFullTurn) a -= CMathSub::kFullTurn;
    }
    const int degrees = static_cast<int>(a * 180.0 / CMathSub::kHalfTurn);

    // 3. The font.
    LOGFONTA description;
    ObjectFontDescription(description, dc, r, zoom, vertical, degrees);
    std::optional<ObjectTextFont> font;
    font.emplace(dc, description);
    if (!font->Valid())
        return 0;
    auto restoreFont = [&]() { font.reset(); };

    // 4. Sizes and the text box. Margins wider than the box leave no room.
    RECT R;
    ObjectTextRect(at, index, R, dx, dy);
    const int ml = static_cast<int>(static_cast<float>(r.marginLeft) * zoom);
    const int mt = static_cast<int>(static_cast<float>(r.marginTop) * zoom);
    const int mr = static_cast<int>(static_cast<float>(r.marginRight) * zoom);
    const int mb = static_cast<int>(static_cast<float>(r.marginBottom) * zoom);
    const int rw = R.right - R.left, rh = R.bottom - R.top;
    int W = rw - ml - mr, H = rh - mt - mb;
    if (vertical) {
        W = rh - mt - mb;
        H = rw - ml - mr;
    }
    if (W < 0) W = 0;
    if (H < 0) H = 0;
    POINT C;
    if (r.textDetached) {
        CMathSub::MidPoint(C, R.left, R.top, R.right, R.bottom);
    } else {
        C.x = at.Zoomed(r.centreX + dx);
        C.y = at.Zoomed(r.centreY + dy);
        if (r.kind == kObjectKindConnector) {
            POINT mid;
            CMathSub::MidPoint(mid, r.fromX, r.fromY, r.toX, r.toY);
            C.x = at.Zoomed(mid.x + dx);
            C.y = at.Zoomed(mid.y + dy);
        }
    }
    // W' and H' go below 0 when one margin is over half the box; the box is
    // still the box less its margins. Only margins wider than the whole box
    // would turn it inside out: it then keeps no width or height.
    const int Wp = rw - 2 * (r.verticalWriting == kWriteVerticalRtl ? mr : ml);
    const int Hp = rh - 2 * mt;
    RECT box;
    if (r.verticalWriting == kWriteVerticalRtl) {
        box.left = C.x + Wp / 2 - Wp - mr;
        box.right = C.x + Wp / 2;
    } else {
        box.left = C.x - Wp / 2;
        box.right = C.x - Wp / 2 + Wp + ml;
    }
    box.top = C.y - Hp / 2;
    box.bottom = C.y - Hp / 2 + Hp + mt;
    if (box.right < box.left) box.right = box.left;
    if (box.bottom < box.top) box.bottom = box.top;

    // 5. The two quadrilaterals.
    POINT boxQuad[4], textQuad[4];
    RECT bounds;
    if (!RotatedRectCorners(boxQuad, bounds, a, box))
        return 0;
    RotatedRectCorners(textQuad, bounds, a, R);
    for (int k = 0; k < 4; ++k)
        rt.textPoints[mode][k] = textQuad[k];

    // 6. The frame outline.
    POINT frame[25];
    CMathSub::RoundedQuadBezier(textQuad, r.frameRounding, 0, 0, 0, 0, frame);

    auto paintText = [&](const POINT* quad, int colour) {
        SetTextColor(dc, static_cast<COLORREF>(colour & 0xFFFFFF));
        if (vertical)
            DrawTextColumns(at, dc, index, mode, quad, W, H);
        else
            DrawTextLines(at, dc, index, mode, quad, W, H);
    };

    // 7. The text shadow.
    if (r.frameShadowColour != kNoColour && r.frameFillColour == kNoColour &&
        r.frameShadowDirection != 4) {
        POINT shifted[4];
        OffsetTextShadow(at, index, 4, boxQuad, shifted);
        paintText(shifted, r.frameShadowColour);
    }

    // 8. The frame of a detached text.
    if (r.textDetached) {
        if (r.frameShadowColour != kNoColour && r.frameFillColour != kNoColour) {
            POINT shifted[25];
            OffsetTextShadow(at, index, 25, frame, shifted);
            DrawFigureAtZoom(at.zoom, dc, kFigureBezier25, shifted, r.frameShadowColour, r.frameShadowColour,
                       0, r.lineCap, r.lineJoin, 1);
        }
        if (r.frameFillColour != kNoColour)
            DrawFigureAtZoom(at.zoom, dc, kFigureBezier25, frame, r.frameFillColour, r.frameFillColour, 0,
                       r.lineCap, r.lineJoin, 1);
        if (r.frameLineColour != kNoColour)
            DrawFigureAtZoom(at.zoom, dc, kFigureBezier25, frame, r.frameFillColour, r.frameLineColour,
                       r.frameLineStyle, r.lineCap, r.lineJoin, r.frameLineWidth);
    }

    // 9. The text.
    const int colour = change ? change->textColour : r.textColour;
    paintText(boxQuad, DrawnTextColour(colour));

    // 10. The marks of a detached text being worked on.
    restoreFont();
    if (mode == kRenderModeEditing && view && view->textFrameMode && r.textDetached &&
        rt.selected) {
        RenderContext rc = SlideContext(at.doc, mode, dc, view);
        rc.zoom = at.zoom;
        DrawSelectionMarks(rc, dc, view, index, 0);
        if (Switches().DspRound)
            DrawRotationCircle(rc, index, dc, 0);
    }
    return 1;
}
