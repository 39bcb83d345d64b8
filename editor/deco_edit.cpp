// The handles of a selected decorated text: their arithmetic, hit test and
// the margin, tilt, spacing and arc drags.
#include "editor/deco_edit.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include "core/app_helpers.h"
#include "core/deco_text_selection.h"
#include "core/undo.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/view_feedback.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "core/mathsub.h"
#include "render/object_geometry.h"

namespace {

const double kPi = 3.141592653589793;

// Record slots of a decorated text's parameters.
const int kSpacingSlot = 5;
const int kTiltSlot = 25;
const int kArcSlot = 26;

double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

double Distance(POINT a, POINT b)
{
    return Length(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
}

// The whole part of a value computed in floating point; a value a rounding
// error short of a whole number counts as that number.
int Whole(double v)
{
    // Truncates toward zero after nudging by 1e-7 away from zero, so 2.9999999 gives 3 and
    // -2.9999999 gives -3, while 2.5 still gives 2.
    return static_cast<int>(v + (v >= 0 ? 1e-7 : -1e-7));
}

bool Near(POINT p, POINT q, int d)
{
    return std::abs(p.x - q.x) <= d && std::abs(p.y - q.y) <= d;
}

// Whether the text is longer than one character (one byte, or one
// double-byte pair).
bool LongerThanOneCharacter(const ObjectRecord& r)
{
    const char* t = r.text;
    if (!t)
        return false;
    const size_t n = std::strlen(t);
    if (n <= 1)
        return false;
    // Two bytes whose first is a CP932 lead byte are one double-byte character, so the text counts
    // as one character.
    return !(n == 2 && IsLeadByteCp932(static_cast<unsigned char>(t[0])));
}

int32_t* PreviewField(ObjectRecord& r, int slot)
{
    // Gives a pointer to one params slot, which ApplyDragPreview compares and overwrites.
    return &r.params[slot];
}

// The value label beside the pointer of an arc drag.
void DrawValueLabelAt(CM30715View* view, const char* text, POINT client)
{
    // Without a window handle there is no device context, so nothing is drawn.
    if (!view->Handle())
        return;
    FwClientDC dc(view->Handle());
    {
        FwFont font(CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                DEFAULT_CHARSET, 0, 0, 0, 0, "Meiryo UI"));
        FwSelect fontSelected(dc, font);
        SetTextColor(dc, 0x448E4B);
        SetBkMode(dc, TRANSPARENT);
        // A box 200 px wide, centred on the pointer, whose bottom edge is 5 px above it, so the
        // label sits above the pointer.
        RECT box = {client.x - 100, client.y - 65, client.x + 100, client.y - 5};
        DrawTextA(dc, text, -1, &box, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    }
}

}  // namespace

// ---- the arithmetic ----

int DecoCursorCode(int kind, int index)
{
    static const int kFrame[8] = {7, 1, 3, 5, 8, 2, 4, 6};
    static const int kMargin[4] = {6, 8, 2, 4};
    switch (kind) {
    case kDecoHandleFrame:
        // An index outside the table gives 0, the code for no handle.
        return index >= 0 && index < 8 ? kFrame[index] : 0;
    case kDecoHandleMargin:
        return index >= 0 && index < 4 ? kMargin[index] : 0;
    case kDecoHandleTilt:
    case kDecoHandleSpacing:
    case kDecoHandleArc:
        return 8;
    default:
        return 0;
    }
}

int DecoCursorClass(int code, double rotation, bool flipH, bool flipV)
{
    double a = rotation;
    // Each flip maps the angle a to pi - a, so the two flips together leave the rotation as it
    // was.
    if (flipH)
        a = kPi - a;
    if (flipV)
        a = kPi - a;
    a = std::fmod(a, 2 * kPi);
    if (a < 0)
        a += 2 * kPi;
    // The handle's direction minus the object's turn, truncated to whole degrees. For example,
    // code 2 (90) on an object turned by pi (180) gives -90, which becomes 270.
    int degrees = code * 45 - static_cast<int>(a * 180.0 / kPi);
    if (degrees < 0)
        degrees += 360;
    return GetDirectionClass(degrees);
}

int WrapDecoDegrees(int degrees)
{
    // C++ % keeps the sign of the dividend, so -30 stays -30 here and is then moved up to 330.
    const int d = degrees % 360;
    return d < 0 ? d + 360 : d;
}

int DecoAngleAfterDelta(int degrees, double delta)
{
    // A positive delta turns the angle back. For example, 10 degrees less pi/18 radians comes back
    // as about 0, and Whole makes it exactly 0.
    const double radians = degrees * kPi / 180.0 - delta;
    return WrapDecoDegrees(Whole(radians * 180.0 / kPi));
}

int DecoMarginAt(const POINT frame[4], int side, POINT p, float zoom)
{
    // Sides: left 3-0, top 0-1, right 1-2, bottom 2-3.
    static const int kFrom[4] = {3, 0, 1, 2};
    static const int kTo[4] = {0, 1, 2, 3};
    // !(zoom > 0) also rejects a NaN zoom.
    if (side < 0 || side > 3 || !(zoom > 0))
        return 0;
    const POINT a = frame[kFrom[side]], b = frame[kTo[side]];
    const double len = Distance(a, b);
    if (len < 1e-9)
        return 0;
    // The cross product of the side and A->P, divided by the side's length, is P's perpendicular
    // distance from that side's line. For example, for side A=(0,0), B=(100,0), P=(50,30) and zoom
    // 2, the result is 3000/100/2 = 15.
    const double cross = static_cast<double>(b.x - a.x) * (p.y - a.y) - static_cast<double>(b.y - a.y) * (p.x - a.x);
    int m = static_cast<int>(std::fabs(cross) / len / zoom);
    return m < 0 ? 0 : (m > kDecoMarginMax ? kDecoMarginMax : m);
}

bool DecoTiltAt(POINT s, POINT e, POINT p, bool vertical, int* value)
{
    const double c = Distance(s, e);
    if (c < 1e-9)
        return false;
    const double ux = (e.x - s.x) / c, uy = (e.y - s.y) / c;
    // The line through E across the baseline: E and the point 5000 px beyond
    // E along SE turned by 3/2 pi about E.
    const double tx = 5000.0 * uy, ty = -5000.0 * ux;
    // S + t (P - S) meets E + u (T - E).
    const double dx = p.x - s.x, dy = p.y - s.y;
    // den is 0 when the line S->P runs parallel to the crossing line through E, so there is no
    // intersection.
    const double den = dx * ty - dy * tx;
    if (std::fabs(den) < 1e-9)
        return false;
    const double t = ((e.x - s.x) * ty - (e.y - s.y) * tx) / den;
    const double xx = s.x + t * dx, xy = s.y + t * dy;
    const double ex = xx - e.x, ey = xy - e.y;
    // The distance of the intersection X from E, as a percentage of the baseline length. The limit
    // is checked while v is still non-negative, so it bounds the magnitude.
    int v = static_cast<int>(Length(ex, ey) * 100.0 / c);
    if (v > kDecoRatioMax)
        return false;
    // X on T's side of the baseline gives a negative ratio. For example, with S=(0,0), E=(100,0)
    // and P=(200,-50), X=(100,-25) and v=-25.
    if (ex * tx + ey * ty > 0)
        v = -v;
    if (vertical)
        v = -v;
    // Values of -1..1 snap to 0, so a near-straight drag gives no tilt.
    if (std::abs(v) < 2)
        v = 0;
    *value = v;
    return true;
}

bool DecoSpacingAt(POINT s, POINT handle, POINT p, int spacing, int* value)
{
    const double d = Distance(s, handle);
    if (d < 1e-9)
        return false;
    // The handle's distance from S stands for spacing+200, and the pointer's distance is scaled by
    // the same factor. For example, a handle 100 px from S showing 0, with the pointer 150 px
    // away, gives 300 - 200 = 100.
    const int f = static_cast<int>(Distance(s, p) * ((spacing + 200) / d));
    int v = f - 200;
    *value = v < -kDecoSpacingMax ? -kDecoSpacingMax : (v > kDecoSpacingMax ? kDecoSpacingMax : v);
    return true;
}

bool DecoArcAt(POINT s, POINT m, POINT p, int length, int* value)
{
    const double sm = Distance(s, m);
    if (length <= 0 || sm < 1e-9)
        return false;
    const double ux = (m.x - s.x) / sm, uy = (m.y - s.y) / sm;
    // The perpendicular through M: M and the point 5000 px beyond M along SM
    // turned by pi/2 about M.
    const double qx = -5000.0 * uy, qy = 5000.0 * ux;
    // along is the projection of P-M onto Q, as a fraction of Q. xx, xy is the foot of P on the
    // perpendicular, measured from M.
    const double along = ((p.x - m.x) * qx + (p.y - m.y) * qy) / (5000.0 * 5000.0);
    const double xx = along * qx, xy = along * qy;   // the foot, from M
    // The foot's distance times 2.7, truncated and scaled by 100, is divided by the text length.
    // For example, a foot 50 px out with a length of 270 gives 13500/270 = 50.
    const int k = static_cast<int>(Length(xx, xy) * 2.7) * 100;
    int v = k / length;
    // The limit is checked before the sign is chosen, so it bounds the magnitude.
    if (v > kDecoRatioMax)
        return false;
    // Between M and the turned point (10 px of slack): the other sense.
    if (Length(xx, xy) + Length(qx - xx, qy - xy) <= 5000.0 + 10.0)
        v = -v;
    *value = v;
    return true;
}

int DecoDialRadiusAt(int centreX, int x)
{
    const int r = x - centreX;
    // A pointer left of the centre gives a negative distance, which is raised to the minimum
    // radius.
    return r < kDecoDialRadiusMin ? kDecoDialRadiusMin : (r > kDecoDialRadiusMax ? kDecoDialRadiusMax : r);
}

// ---- the editor: handles ----

void CDecoTextEditor::Snapshot()
{
    // Lets an edit write many times but take only one undo snapshot. BeginHandleDrag and
    // CancelDrag clear the flag.
    if (snapshotTaken)
        return;
    snapshotTaken = true;
    TakeUndoSnapshot();
}

void CDecoTextEditor::RedrawWithoutShadow(CM30715View* view, int i)
{
    // No shadow while dragging: the draft has none either.
    int32_t& shadow = Doc().objects[i].shadowColour;
    // The shadow colour is set to -1 only for this refresh and restored right after, so the record
    // keeps its shadow.
    const int32_t keep = shadow;
    shadow = -1;
    RefreshView(view, true);
    shadow = keep;
}

int CDecoTextEditor::HitHandle(CM30715View* view, int x, int y)
{
    const POINT p = {x, y};
    // Selected decorated texts are tried in index order, and the first one with a handle under p
    // wins. p is in scrolled view pixels.
    for (int i = 0; view && Doc().objects && i < Doc().header.objectCount; ++i) {
        if (!IsSelectedDecoText(Doc(), i))
            continue;
        const ObjectRecord& r = Doc().objects[i];
        const ObjectRuntime& rt = Doc().objectRuntimes[i];
        int kind = kDecoHandleNone, index = 0;
        // Tilt, spacing and arc handles count only for text longer than one character. The arc
        // handle has a wider 7 px tolerance.
        if (LongerThanOneCharacter(r)) {
            if (Near(p, rt.tiltHandle, 5))
                kind = kDecoHandleTilt;
            else if (Near(p, rt.spacingHandle, 5))
                kind = kDecoHandleSpacing;
            else if (Near(p, rt.arcHandle, 7))
                kind = kDecoHandleArc;
        }
        for (int k = 0; kind == kDecoHandleNone && k < 8; ++k)
            if (Near(p, rt.controlPoints[0][k], 5)) {
                kind = kDecoHandleFrame;
                index = k;
                // The frame handle's index is also handed to the view.
                view->handleIndex = k;
            }
        for (int k = 0; kind == kDecoHandleNone && k < 4; ++k)
            if (Near(p, rt.marginHandles[k], 5)) {
                kind = kDecoHandleMargin;
                index = k;
            }
        if (kind == kDecoHandleNone)
            continue;
        hitHandleKind = kind;
        // The side is updated only while no drag is running, so hovering over another margin
        // handle mid-drag cannot switch the dragged side.
        if (kind == kDecoHandleMargin && draggedHandleKind == kDecoHandleNone)
            draggedMarginSide = index;
        view->handleCursorClass = DecoCursorClass(DecoCursorCode(kind, index), r.rotation, r.flipH, r.flipV);
        return i;
    }
    return -1;
}

int CDecoTextEditor::BeginHandleDrag(CM30715View* view, int x, int y)
{
    const POINT s = view->GetScrollPosition();
    // Hit positions are recorded in scrolled pixels, so the scroll offset is added to the client
    // point.
    const int i = HitHandle(view, x + s.x, y + s.y);
    if (i < 0)
        return 0;
    // The hit object becomes the main selection, which every Drag* method then edits.
    Doc().header.mainSelection = i;
    view->dragStart = POINT{x, y};
    // Every preview starts unset: a click without a move commits nothing.
    marginPreview = tiltPreview = spacingPreview = arcPreview = kUnset;
    draggedHandleKind = hitHandleKind;
    // Keeps the spacing the handle was drawn for, because the spacing drag overwrites this slot as
    // it goes.
    spacingAtStart_ = Doc().objects[i].params[kSpacingSlot];
    snapshotTaken = false;
    return 1;
}

void CDecoTextEditor::DragMarginHandle(CM30715View* view, int x, int y)
{
    const int i = MainDecoText(Doc());
    if (i < 0 || draggedMarginSide < 0 || draggedMarginSide > 3)
        return;
    const DocumentHeader& h = Doc().header;
    const float zoom = h.zoom > 0 ? h.zoom : 1.0f;
    const int w = static_cast<int>(h.slideWidth * zoom), hh = static_cast<int>(h.slideHeight * zoom);
    // The pointer is clamped to the zoomed slide, so dragging off the slide gives the margin at
    // its edge.
    POINT p = {x < 0 ? 0 : (x > w ? w : x), y < 0 ? 0 : (y > hh ? hh : y)};
    const ObjectRuntime& rt = Doc().objectRuntimes[i];
    const POINT* frame = rt.controlPoints[0];
    marginPreview = DecoMarginAt(frame, draggedMarginSide, p, zoom);
    ShowGuidance(sjis::Format("余白 : %d", marginPreview));

    // The margin quadrilateral the new margin would give.
    const ObjectRecord& r = Doc().objects[i];
    int m[4] = {r.marginLeft, r.marginTop, r.marginRight, r.marginBottom};
    // When this profile setting is nonzero, all four sides preview the same margin; otherwise only
    // the dragged side does.
    if (theApp.GetProfileInt("Last", "WakuRendo", 0))
        m[0] = m[1] = m[2] = m[3] = marginPreview;
    else
        m[draggedMarginSide] = marginPreview;
    const double d01 = Distance(frame[0], frame[1]), d03 = Distance(frame[0], frame[3]);
    if (d01 < 1 || d03 < 1 || !view->Handle())
        return;
    auto lerp = [](POINT a, POINT b, double t) {
        return std::pair<double, double>(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    // Margins become fractions of the frame's sides. For example, with d01=200, zoom 1, a left
    // margin of 20 and a right margin of 30, l=0.1 and rr=0.85.
    const double l = m[0] * zoom / d01, rr = 1.0 - m[2] * zoom / d01;
    const double t = m[1] * zoom / d03, b = 1.0 - m[3] * zoom / d03;
    const auto top0 = lerp(frame[0], frame[1], l), top1 = lerp(frame[0], frame[1], rr);
    const auto bot0 = lerp(frame[3], frame[2], l), bot1 = lerp(frame[3], frame[2], rr);
    const POINT sc = view->GetScrollPosition();
    auto at = [&](std::pair<double, double> a, std::pair<double, double> c, double f) {
        return POINT{static_cast<LONG>(a.first + (c.first - a.first) * f) - sc.x,
                     static_cast<LONG>(a.second + (c.second - a.second) * f) - sc.y};
    };
    POINT quad[5] = {at(top0, bot0, t), at(top1, bot1, t), at(top1, bot1, b), at(top0, bot0, b), {0, 0}};
    // Repeating the first corner closes the outline, so five points are drawn.
    quad[4] = quad[0];
    RECT box;
    CMathSub::BoundingRect(box, quad, 4);
    InflateRect(&box, 5, 5);
    HDC dc = GetDC(view->Handle());
    // The area under the outline, with 5 px to spare, is saved before drawing so that EndFeedback
    // can put it back.
    SaveFeedbackArea(view, dc, box);
    DrawMovingFrame(dc, quad, 5);
    ReleaseDC(view->Handle(), dc);
}

void CDecoTextEditor::CommitMarginDrag(CM30715View* view)
{
    const int i = MainDecoText(Doc());
    const int side = draggedMarginSide;
    const int value = marginPreview;
    // The preview is cleared and the feedback removed before any early return, so both end even
    // when nothing is committed.
    marginPreview = kUnset;
    EndFeedback(view);
    if (i < 0 || side < 0 || side > 3 || value == kUnset)
        return;
    ObjectRecord& r = Doc().objects[i];
    int32_t* margins[4] = {&r.marginLeft, &r.marginTop, &r.marginRight, &r.marginBottom};
    // Only the dragged side is compared, so when it already holds the value nothing is written,
    // even with the all-sides setting.
    if (*margins[side] == value)
        return;
    Snapshot();
    if (theApp.GetProfileInt("Last", "WakuRendo", 0)) {
        for (int32_t* m : margins)
            *m = value;
    } else {
        *margins[side] = value;
    }
    DecoTextEngine().Render(Doc(), i);
    RefreshView(view, true);
}

void CDecoTextEditor::DragTiltHandle(CM30715View* view, int x, int y)
{
    const int i = MainDecoText(Doc());
    if (i < 0)
        return;
    const ObjectRuntime& rt = Doc().objectRuntimes[i];
    int v = 0;
    // A pointer that gives no value leaves the previous preview in place.
    if (!DecoTiltAt(rt.baselineStart, rt.baselineEnd[0], POINT{x, y}, Doc().objects[i].verticalWriting, &v))
        return;
    tiltPreview = v;
    ApplyDragPreview(view, i);
}

void CDecoTextEditor::DragSpacingHandle(CM30715View* view, int x, int y)
{
    const int i = MainDecoText(Doc());
    if (i < 0)
        return;
    const ObjectRuntime& rt = Doc().objectRuntimes[i];
    // The handle was drawn for the spacing the drag started from.
    const int shown = spacingAtStart_ == kUnset ? Doc().objects[i].params[kSpacingSlot] : spacingAtStart_;
    int v = 0;
    if (!DecoSpacingAt(rt.baselineStart, rt.spacingHandle, POINT{x, y}, shown, &v))
        return;
    spacingPreview = v;
    ApplyDragPreview(view, i);
}

void CDecoTextEditor::DragArcHandle(CM30715View* view, int x, int y)
{
    const int i = MainDecoText(Doc());
    if (i < 0)
        return;
    const ObjectRuntime& rt = Doc().objectRuntimes[i];
    const POINT s = rt.baselineStart, e = rt.baselineEnd[1];
    const POINT m = {(s.x + e.x) / 2, (s.y + e.y) / 2};
    const POINT* q = rt.marginQuad;
    // The text length is taken from the margin quad: its left side for vertical writing, its top
    // side otherwise.
    const int length = static_cast<int>(Doc().objects[i].verticalWriting ? Distance(q[0], q[3]) : Distance(q[0], q[1]));
    int v = 0;
    if (!DecoArcAt(s, m, POINT{x, y}, length, &v))
        return;
    arcPreview = v;
    ApplyDragPreview(view, i);
    // The value is drawn beside the pointer in client coordinates, after the draft redraw, so the
    // label stays on top.
    DrawValueLabelAt(view, sjis::Format("%d", v).c_str(), view->ClientPoint(POINT{x, y}));
}

void CDecoTextEditor::ApplyDragPreview(CM30715View* view, int i)
{
    if (!IsDecoTextOnSlide(Doc(), i))
        return;
    ObjectRecord& r = Doc().objects[i];
    const struct {
        int preview;
        int slot;
    } kPreviews[3] = {{spacingPreview, kSpacingSlot}, {tiltPreview, kTiltSlot}, {arcPreview, kArcSlot}};
    bool changed = false;
    for (const auto& p : kPreviews) {
        int32_t* field = PreviewField(r, p.slot);
        if (p.preview == kUnset || *field == p.preview)
            continue;
        Snapshot();
        *field = p.preview;
        changed = true;
    }
    if (!changed)
        return;
    // The draft render and the shadowless redraw run only when a slot was actually written.
    RenderDraft(i);
    RedrawWithoutShadow(view, i);
}

void CDecoTextEditor::RenderDraft(int i)
{
    if (!IsDecoTextOnSlide(Doc(), i))
        return;
    // A draft shows a plain grey outline instead of the styled one.
    ObjectRecord& r = Doc().objects[i];
    // The frame line's colour, width and style are swapped for a grey outline only during the
    // draft render, then restored.
    const int32_t colour = r.frameLineColour, width = r.frameLineWidth, style = r.frameLineStyle;
    r.frameLineColour = 0x808080;
    r.frameLineWidth = 2;
    r.frameLineStyle = 2;
    DecoTextEngine().RenderDraft(Doc(), i);
    r.frameLineColour = colour;
    r.frameLineWidth = width;
    r.frameLineStyle = style;
}

namespace {

// The end of a tilt, spacing or arc drag: a full render of the main selection.
void EndBaselineDrag(CM30715View* view, int& preview)
{
    // Clears the preview before rendering at full quality. The view is refreshed even when there
    // is no main selection.
    preview = CDecoTextEditor::kUnset;
    const int i = MainDecoText(Doc());
    if (i >= 0)
        DecoTextEngine().Render(Doc(), i);
    RefreshView(view, true);
}

}  // namespace

void CDecoTextEditor::EndTiltDrag(CM30715View* view)
{
    EndBaselineDrag(view, tiltPreview);
}

void CDecoTextEditor::EndSpacingDrag(CM30715View* view)
{
    EndBaselineDrag(view, spacingPreview);
}

void CDecoTextEditor::EndArcDrag(CM30715View* view)
{
    EndBaselineDrag(view, arcPreview);
}

void CDecoTextEditor::EndHandleDrag(CM30715View* view)
{
    switch (draggedHandleKind) {
    // CommitMarginDrag itself ignores an unset preview. The other drags render only when a preview
    // was set, so a click without a move renders nothing.
    case kDecoHandleMargin:
        CommitMarginDrag(view);
        break;
    case kDecoHandleTilt:
        if (tiltPreview != kUnset)
            EndTiltDrag(view);
        break;
    case kDecoHandleSpacing:
        if (spacingPreview != kUnset)
            EndSpacingDrag(view);
        break;
    case kDecoHandleArc:
        if (arcPreview != kUnset)
            EndArcDrag(view);
        break;
    default:
        break;
    }
    // Ends with all drag state reset and the guidance line cleared.
    CancelDrag();
    ShowGuidance("");
}

void CDecoTextEditor::CancelDrag()
{
    draggedHandleKind = kDecoHandleNone;
    draggedMarginSide = -1;
    // Every preview and the start spacing go back to kUnset, and the snapshot flag is cleared,
    // ready for the next drag.
    marginPreview = tiltPreview = spacingPreview = arcPreview = kUnset;
    spacingAtStart_ = kUnset;
    snapshotTaken = false;
}

void CDecoTextEditor::AbandonDrag()
{
    const bool wrote = snapshotTaken;
    CancelDrag();
    // Only a drag that wrote something has draft renders to replace, so only then are the selected
    // texts rendered again at full quality.
    if (!wrote)
        return;
    for (int i = 0; Doc().objects && i < Doc().header.objectCount; ++i)
        if (IsSelectedDecoText(Doc(), i))
            DecoTextEngine().Render(Doc(), i);
}
