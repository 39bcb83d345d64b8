/*
 * Moves selected objects and detached text frames of the editing view, keeps them on the slide,
 * draws drag feedback and performs rubber-band selection. Positions are stored in slide units; the
 * helpers here turn them into view pixels with the document zoom, and SlideDelta turns view deltas
 * back. MoveSelection picks a reference node and derives a delta from the pointer and grab offset.
 * It then shifts nodes with their text rectangles and centre-attached connector ends, reassigns
 * them to the current slide, and rebuilds outlines and attached ends. BandSelect clears the main
 * selection and tries text frames first; objects and tables are tried only when no frame was hit.
 */
#include "editor/object_move.h"
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/view_feedback.h"
#include "editor/connector_drag.h"
#include "editor/hover_highlight.h"
#include "editor/off_page_connectors.h"
#include "core/undo.h"
#include "core/app_helpers.h"
#include "render/object_geometry.h"
#include <cmath>
#include <cstdlib>

namespace {

// Guidance text shown after each move frame is drawn.
const char kFineMoveGuide[] = "Ctrlキーを押しながら方向キーで、ノードの微移動ができます";

float Zoom()
{
    return Doc().header.zoom;
}

int Z(double v)
{
    return static_cast<int>(v * Zoom());
}

// Slide width in view pixels, the right limit of the clamps here.
int SlideW()
{
    return static_cast<int>(static_cast<float>(Doc().header.slideWidth) * Zoom());
}

int SlideH()
{
    return static_cast<int>(static_cast<float>(Doc().header.slideHeight) * Zoom());
}

// False when there are no runtimes; i itself is not range-checked, so callers keep it below
// objectCount.
bool Selected(int i)
{
    return Doc().objectRuntimes && Doc().objectRuntimes[i].selected;
}

// The shift that brings [lo, hi] into [0, limit]; the right (bottom) edge wins.
int ShiftInto(int lo, int hi, int limit)
{
    int shift = 0;
    if (lo < 0)
        shift = -lo;
    // The checks run in order, so a span wider than the limit takes the second: lo -5, hi 120,
    // limit 100 gives -20, aligning the right edge.
    if (hi > limit)
        shift = limit - hi;
    return shift;
}

// The box of a w x h rectangle centred on (cx, cy) turned by angle, grown by g.
RECT TurnedBox(int cx, int cy, int w, int h, double angle, int g)
{
    // Axis-aligned extent of the turned rectangle, with the angle in radians: w 100, h 40 at a
    // quarter turn gives ew 40, eh 100; the + 0.5 rounds to nearest.
    const int ew = static_cast<int>(std::fabs(w * std::cos(angle)) + std::fabs(h * std::sin(angle)) + 0.5);
    const int eh = static_cast<int>(std::fabs(w * std::sin(angle)) + std::fabs(h * std::cos(angle)) + 0.5);
    // Right is left + ew rather than cx + ew / 2, so an odd extent keeps its width: cx 50, ew 41
    // gives 30..71 before growing by g.
    RECT r = {cx - ew / 2 - g, cy - eh / 2 - g, cx - ew / 2 + ew + g, cy - eh / 2 + eh + g};
    return r;
}

// Shifts the end of each connector attached at the object's centre by the slide delta; a nonzero
// ends[k] means the to end, zero the from end.
void MoveAttachedAtCentre(int index, int sdx, int sdy)
{
    int indexes[kAttachedArcsRoom], ends[kAttachedArcsRoom];
    const int n = theApp.arcSub.FindAttachedArcs(Doc(), Doc().objects[index].objectNumber, kConnectCentre, indexes, ends);
    for (int k = 0; k < n; ++k) {
        ObjectRecord& a = Doc().objects[indexes[k]];
        if (ends[k]) {
            a.toX += sdx;
            a.toY += sdy;
        } else {
            a.fromX += sdx;
            a.fromY += sdy;
        }
    }
}

// Draws the closed frame `corners` shifted so that the centre of their box
// lands on target; the saved area is that box grown by margin.
void DrawShiftedFrame(CM30715View* view, const POINT corners[4], POINT target, int margin)
{
    RECT box;
    CMathSub::BoundingRect(box, corners, 4);
    // Offset that moves the box centre onto target: a box from 10 to 50 with target 100 gives ox
    // 70.
    const int ox = target.x - (box.left + box.right) / 2, oy = target.y - (box.top + box.bottom) / 2;
    POINT frame[5];
    // k % 4 repeats the first corner as the fifth point so the drawn outline closes.
    for (int k = 0; k < 5; ++k)
        frame[k] = POINT{corners[k % 4].x + ox, corners[k % 4].y + oy};
    RECT area = {box.left + ox - margin, box.top + oy - margin, box.right + ox + margin, box.bottom + oy + margin};
    HDC dc = GetDC(view->Handle());
    SaveFeedbackArea(view, dc, area);
    DrawMovingFrame(dc, frame, 5);
    ReleaseDC(view->Handle(), dc);
    ShowGuidance(kFineMoveGuide);
}

bool Within(const POINT& p, const RECT& band)
{
    // PtInRect counts the left and top edges as inside but the right and bottom as outside, so a
    // point on the band's right edge fails.
    return PtInRect(&band, p) != 0;
}

bool AllWithin(const POINT* q, int n, const RECT& band)
{
    for (int k = 0; k < n; ++k)
        if (!Within(q[k], band))
            return false;
    return true;
}

// Points before the first (-1, -1) terminator of the outline, at most kOutlinePoints.
int OutlineCount(int i)
{
    int n = 0;
    const POINT* o = Doc().objectRuntimes[i].outline[0];
    while (n < kOutlinePoints && !(o[n].x == -1 && o[n].y == -1))
        ++n;
    return n;
}

}   // namespace

int SlideDelta(int d, float zoom)
{
    int s = static_cast<int>(static_cast<float>(d) / zoom);
    // Only a step of exactly one pixel is rescued: at zoom 2, d 1 stays 1 and d 3 gives 1; at zoom
    // 3, d 2 still gives 0.
    if (s == 0 && (d == 1 || d == -1))
        s = d;
    return s;
}

int ClampObjectToSlide(int index, int centreMode)
{
    if (!Doc().objects || index < 0 || index >= Doc().header.objectCount)
        return 0;
    ObjectRecord& r = Doc().objects[index];
    RECT rc;
    // The rect is compared with the zoomed slide size, so the shifts below are in view pixels.
    GetObjectRect(Doc(), rc, index, 0);
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    int sx, sy;
    // Centre mode uses a zero-width span, keeping only the centre point within 0..limit.
    if (centreMode) {
        sx = ShiftInto(cx, cx, SlideW());
        sy = ShiftInto(cy, cy, SlideH());
    } else {
        // The whole turned box, grown by the zoomed line width, must fit.
        const RECT b = TurnedBox(cx, cy, rc.right - rc.left, rc.bottom - rc.top, r.rotation, Z(r.lineWidth));
        sx = ShiftInto(b.left, b.right, SlideW());
        sy = ShiftInto(b.top, b.bottom, SlideH());
    }
    if (sx == 0 && sy == 0)
        return 0;
    // Pixel shifts go back to slide units, truncated: 7 px at zoom 2 moves the centre by 3.
    r.centreX += static_cast<int>(sx / Zoom());
    r.centreY += static_cast<int>(sy / Zoom());
    return 1;
}

void ClampTextFrameToSlide(int index)
{
    if (!Doc().objects || index < 0 || index >= Doc().header.objectCount)
        return;
    ObjectRecord& r = Doc().objects[index];
    const RECT& t = r.textRect;
    // Each edge and size is zoomed separately to rebuild the frame in view pixels before it is
    // turned by textAngle.
    const int l = Z(t.left), tp = Z(t.top), w = Z(t.right - t.left), h = Z(t.bottom - t.top);
    const RECT b = TurnedBox(l + w / 2, tp + h / 2, w, h, r.textAngle, Z(r.frameLineWidth));
    const int sx = ShiftInto(b.left, b.right, SlideW()), sy = ShiftInto(b.top, b.bottom, SlideH());
    // Offsets even when both shifts are zero, which leaves the rect unchanged.
    OffsetRect(&r.textRect, static_cast<int>(sx / Zoom()), static_cast<int>(sy / Zoom()));
}

int MoveSelection(CM30715View* view, int x, int y, int dx, int dy, bool continuing)
{
    DocumentHeader& h = Doc().header;
    if (!view || h.mainSelection < 0 || !Doc().objects)
        return 0;
    if (view->hover.index >= 0)
        StopHoverAnimation(view);
    // The reference is the main selection when it is a node, else the first selected node; without
    // any selected node nothing moves, even with connectors or tables selected.
    int ref = -1;
    if (h.mainSelection < h.objectCount && Doc().objects[h.mainSelection].kind == kObjectKindNode)
        ref = h.mainSelection;
    for (int i = 0; ref < 0 && i < h.objectCount; ++i)
        if (Selected(i) && Doc().objects[i].kind == kObjectKindNode)
            ref = i;
    if (ref < 0)
        return 0;
    // With no delta given, it is the pointer minus the grab offset minus the reference centre in
    // client coordinates: pointer x 120, grab 15, centre 100 gives dx 5.
    if (dx == 0 && dy == 0) {
        const ObjectRecord& r = Doc().objects[ref];
        const POINT c = view->ClientPoint(POINT{Z(r.centreX), Z(r.centreY)});
        dx = x - view->grabOffset.x - c.x;
        dy = y - view->grabOffset.y - c.y;
        // Under 2 px on both axes is ignored as jitter.
        if (std::abs(dx) < 2 && std::abs(dy) < 2)
            return 0;
    }
    const int sdx = SlideDelta(dx, Zoom()), sdy = SlideDelta(dy, Zoom());
    // A fresh move takes one undo snapshot and moves selected tables, connectors and decorated
    // items with the view delta; a continuing call skips all of this.
    if (!continuing) {
        TakeUndoSnapshot();
        bool tables = false;
        for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t)
            tables = tables || Doc().tableRuntimes[t].selected;
        if (tables) {
            // The table move works through tableView, so its window and scroll are set first.
            view->tableView.window = view->Handle();
            view->tableView.scroll = view->GetScrollPosition();
            tableedit::MoveSelected(theApp.tableSub, POINT{x, y}, dx, dy, true, view->tableView);
        }
        bool arcs = false;
        for (int i = 0; i < h.objectCount; ++i)
            arcs = arcs || (Selected(i) && Doc().objects[i].kind == kObjectKindConnector);
        if (arcs)
            MoveSelectedArcs(view, x, y, dx, dy, true);
        view->decoEditor.MoveSelected(view, true, x, y, dx, dy);
    }
    // Slide an object was taken from; with several, the last one met wins.
    int leftSlide = -1;
    for (int i = 0; i < h.objectCount; ++i) {
        if (!Selected(i))
            continue;
        ObjectRecord& r = Doc().objects[i];
        if (r.kind == kObjectKindNode) {
            r.centreX += sdx;
            r.centreY += sdy;
            // Nodes are clamped by centre only, so part of a node may still lie past the slide
            // edge.
            ClampObjectToSlide(i, 1);
            // The text rect follows by the unclamped delta; a detached frame is then clamped on
            // its own.
            OffsetRect(&r.textRect, sdx, sdy);
            if (r.text && r.textDetached)
                ClampTextFrameToSlide(i);
            MoveAttachedAtCentre(i, sdx, sdy);
        }
        // Objects selected on another slide are moved onto the current one.
        if (r.slideIndex != h.currentSlide) {
            leftSlide = r.slideIndex;
            r.slideIndex = h.currentSlide;
        }
        if (r.kind == kObjectKindNode) {
            // Outline and attached ends are rebuilt after both the move and any slide change.
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
            theApp.arcSub.UpdateAttachedEnds(Doc(), i);
        }
    }
    // Off-page connectors are detached and the source slide's thumbnail refreshed only when an
    // object changed slide.
    if (leftSlide >= 0) {
        DetachOffPageConnectors();
        RefreshSlideThumbnail(leftSlide);
    }
    // Only a fresh move refreshes the view here.
    if (!continuing)
        RefreshView(view, true);
    return 1;
}

int MoveTextFrames(CM30715View* view, int x, int y, int dx, int dy)
{
    DocumentHeader& h = Doc().header;
    if (!view || !Doc().objects || h.mainSelection < 0 || h.mainSelection >= h.objectCount)
        return 0;
    if (view->hover.index >= 0)
        StopHoverAnimation(view);
    // Same delta rule as MoveSelection, measured from the centre of the main selection's text
    // rect.
    if (dx == 0 && dy == 0) {
        const RECT& t = Doc().objects[h.mainSelection].textRect;
        const POINT c = view->ClientPoint(POINT{Z(t.left) + Z(t.right - t.left) / 2, Z(t.top) + Z(t.bottom - t.top) / 2});
        dx = x - view->grabOffset.x - c.x;
        dy = y - view->grabOffset.y - c.y;
        if (std::abs(dx) < 2 && std::abs(dy) < 2)
            return 0;
    }
    const int sdx = SlideDelta(dx, Zoom()), sdy = SlideDelta(dy, Zoom());
    // One undo snapshot per call, so each call is its own undo entry.
    TakeUndoSnapshot();
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // Only selected objects of the current slide with detached text move.
        if (!Selected(i) || r.slideIndex != h.currentSlide || !r.text || !r.textDetached)
            continue;
        OffsetRect(&r.textRect, sdx, sdy);
        ClampTextFrameToSlide(i);
        InvalidateTextLayout(i);
    }
    RefreshView(view, true);
    return 1;
}

void DrawNodeMoveFeedback(CM30715View* view, int clientX, int clientY)
{
    const DocumentHeader& h = Doc().header;
    if (!view || !view->Handle() || h.mainSelection < 0 || h.mainSelection >= h.objectCount)
        return;
    const POINT s = view->GetScrollPosition();
    // The node's centre follows the pointer less the grab offset.
    POINT target = {clientX - view->grabOffset.x, clientY - view->grabOffset.y};
    // Held inside the slide's client rectangle.
    target.x = target.x < -s.x ? -s.x : (target.x > SlideW() - s.x ? SlideW() - s.x : target.x);
    // With scroll 40 and slide width 800 the centre x is held within -40..760; y works the same
    // way.
    target.y = target.y < -s.y ? -s.y : (target.y > SlideH() - s.y ? SlideH() - s.y : target.y);
    POINT corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = view->ClientPoint(Doc().objectRuntimes[h.mainSelection].controlPoints[0][k]);
    // Margin of the saved area: the zoomed line width plus 10 px.
    DrawShiftedFrame(view, corners, target, Z(Doc().objects[h.mainSelection].lineWidth) + 10);
}

void DrawTextFrameMoveFeedback(CM30715View* view, int clientX, int clientY)
{
    const DocumentHeader& h = Doc().header;
    if (!view || !view->Handle() || h.mainSelection < 0 || h.mainSelection >= h.objectCount)
        return;
    const POINT s = view->GetScrollPosition();
    POINT corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = view->ClientPoint(Doc().objectRuntimes[h.mainSelection].textPoints[0][k]);
    RECT box;
    CMathSub::BoundingRect(box, corners, 4);
    const int halfW = (box.right - box.left) / 2, halfH = (box.bottom - box.top) / 2;
    POINT target = {clientX - view->grabOffset.x, clientY - view->grabOffset.y};
    // The upper bound is pulled in by half the frame: slide width 800, scroll 0 and a box 200 wide
    // cap x at 700, while the lower bound stays -s.x.
    target.x = target.x < -s.x ? -s.x : (target.x > SlideW() - s.x - halfW ? SlideW() - s.x - halfW : target.x);
    target.y = target.y < -s.y ? -s.y : (target.y > SlideH() - s.y - halfH ? SlideH() - s.y - halfH : target.y);
    DrawShiftedFrame(view, corners, target, 5);
}

// Selects detached text frames lying wholly inside the band while their node or connector does
// not; the last hit becomes the main selection.
int BandSelectTextFrames(CM30715View* view, RECT band)
{
    DocumentHeader& h = Doc().header;
    int last = -1;
    for (int i = 0; Doc().objectRuntimes && i < h.objectCount; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        const ObjectRuntime& rt = Doc().objectRuntimes[i];
        if (r.slideIndex != h.currentSlide || !r.text || !r.textDetached || !AllWithin(rt.textPoints[0], 4, band))
            continue;
        bool bodyInside = false;
        if (r.kind == kObjectKindNode)
            bodyInside = AllWithin(rt.controlPoints[0], 4, band);
        else if (r.kind == kObjectKindConnector)
            bodyInside = AllWithin(rt.outline[0], OutlineCount(i), band);
        if (bodyInside)
            continue;
        // Earlier selection flags are not cleared; hits are added.
        Doc().objectRuntimes[i].selected = 1;
        last = i;
    }
    if (last < 0)
        return 0;
    // textFrameTargeted makes HitResizeHandle offer the text frames' handles instead of shapes.
    view->textFrameTargeted = 1;
    h.mainSelection = last;
    return 1;
}

void BandSelectObjects(CM30715View* view, RECT band)
{
    DocumentHeader& h = Doc().header;
    int lastBody = -1, lastArc = -1;
    for (int i = 0; Doc().objectRuntimes && i < h.objectCount; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        const ObjectRuntime& rt = Doc().objectRuntimes[i];
        if (r.slideIndex != h.currentSlide)
            continue;
        // Nodes and decorated texts are tested by their four control points, connectors by their
        // outline, which must have at least one point.
        if ((r.kind == kObjectKindNode || r.kind == kObjectKindDecoText) && AllWithin(rt.controlPoints[0], 4, band)) {
            Doc().objectRuntimes[i].selected = 1;
            lastBody = i;
        } else if (r.kind == kObjectKindConnector && OutlineCount(i) > 0 &&
                   AllWithin(rt.outline[0], OutlineCount(i), band)) {
            Doc().objectRuntimes[i].selected = 1;
            lastArc = i;
        }
    }
    // A body hit is preferred over a connector for the main selection; with no hit it stays -1
    // from BandSelect.
    if (lastBody >= 0 || lastArc >= 0) {
        view->textFrameTargeted = 0;
        h.mainSelection = lastBody >= 0 ? lastBody : lastArc;
    }
}

void BandSelectTables(RECT band)
{
    DocumentHeader& h = Doc().header;
    for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t) {
        const TableRecord& tr = Doc().tables[t];
        if (tr.slideIndex != h.currentSlide)
            continue;
        // Tables are tested by the four corners of their view rect.
        const RECT v = CTableSub::ViewRect(Doc(), tr);
        const POINT q[4] = {{v.left, v.top}, {v.right, v.top}, {v.right, v.bottom}, {v.left, v.bottom}};
        if (!AllWithin(q, 4, band))
            continue;
        Doc().tableRuntimes[t].selected = 1;
        // A table is encoded as kTableSelectionBase + index; the last table hit overrides an
        // object chosen by BandSelectObjects.
        h.mainSelection = kTableSelectionBase + t;
    }
}

void BandSelect(CM30715View* view, RECT band)
{
    // Cleared first so that a band hitting nothing leaves no main selection.
    Doc().header.mainSelection = -1;
    // Any text frame hit ends here; objects and tables are not tried then.
    if (BandSelectTextFrames(view, band))
        return;
    BandSelectObjects(view, band);
    BandSelectTables(band);
}
