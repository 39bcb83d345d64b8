// Moving the selected decorated texts: by dragging one (with its feedback
// frame), by the arrow keys, and along with a node or connector move.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "core/mathsub.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/connector_drag.h"
#include "editor/deco_edit.h"
#include "editor/hover_highlight.h"
#include "editor/m30715view.h"
#include "editor/object_move.h"
#include "editor/view_feedback.h"

namespace {

// The document's zoom, with 1 used when the header holds zero or a negative zoom, so products and
// quotients by it keep the slide's scale.
float Zoom()
{
    return Doc().header.zoom > 0 ? Doc().header.zoom : 1.0f;
}

// True for object i only when the runtime array exists and marks it selected; the caller keeps i
// inside the object count.
bool Selected(int i)
{
    return Doc().objectRuntimes && Doc().objectRuntimes[i].selected;
}

}  // namespace

// Pulls object i's centre back inside the slide, 0..slideWidth and 0..slideHeight inclusive. An
// index outside the document or a missing object array leaves everything as it was. Example: on a
// slide 960 wide, a centreX of -12 becomes 0 and one of 1000 becomes 960.
void CDecoTextEditor::ClampCentre(int i)
{
    const DocumentHeader& h = Doc().header;
    if (!Doc().objects || i < 0 || i >= h.objectCount)
        return;
    ObjectRecord& r = Doc().objects[i];
    r.centreX = r.centreX < 0 ? 0 : (r.centreX > h.slideWidth ? h.slideWidth : r.centreX);
    r.centreY = r.centreY < 0 ? 0 : (r.centreY > h.slideHeight ? h.slideHeight : r.centreY);
}

// Moves every selected object and returns 1 when anything moved, 0 otherwise. The reference
// decorated text is the main selection when it is one, else the first selected one; with none,
// nothing moves. dx and dy are client pixels; both zero means the offset is read from the pointer
// at (x, y).
int CDecoTextEditor::MoveSelected(CM30715View* view, bool secondary, int x, int y, int dx, int dy)
{
    DocumentHeader& h = Doc().header;
    if (!view || !Doc().objects || h.mainSelection < 0)
        return 0;
    // A running hover animation is stopped before the objects move.
    if (view->hover.index >= 0)
        StopHoverAnimation(view);
    int ref = -1;
    if (h.mainSelection < h.objectCount && Doc().objects[h.mainSelection].kind == kObjectKindDecoText)
        ref = h.mainSelection;
    for (int i = 0; ref < 0 && i < h.objectCount; ++i)
        if (Selected(i) && Doc().objects[i].kind == kObjectKindDecoText)
            ref = i;
    if (ref < 0)
        return 0;
    // Both deltas are zero here, so the offset is how far the pointer lies from the reference
    // centre in client pixels plus the grab offset. Example: if the centre maps to client (200,
    // 100), the grab is (5, 5) and the pointer is at (210, 104), then dx is 5 and dy is -1, which
    // moves. Under 2 pixels in both directions returns 0.
    if (dx == 0 && dy == 0) {
        const ObjectRecord& r = Doc().objects[ref];
        const POINT c = view->ClientPoint(
            POINT{static_cast<LONG>(r.centreX * Zoom()), static_cast<LONG>(r.centreY * Zoom())});
        dx = x - (c.x + view->grabOffset.x);
        dy = y - (c.y + view->grabOffset.y);
        if (std::abs(dx) < 2 && std::abs(dy) < 2)
            return 0;
    }
    // SlideDelta turns the client-pixel offsets into slide pixels at the current zoom.
    const int sdx = SlideDelta(dx, Zoom()), sdy = SlideDelta(dy, Zoom());
    // A primary move takes the undo step and first moves the selected connectors and nodes with
    // the same client offset. A secondary call moves only the decorated texts and takes no undo
    // step.
    if (!secondary) {
        TakeUndoSnapshot();
        bool arcs = false, nodes = false;
        for (int i = 0; i < h.objectCount; ++i) {
            if (!Selected(i))
                continue;
            arcs = arcs || Doc().objects[i].kind == kObjectKindConnector;
            nodes = nodes || Doc().objects[i].kind == kObjectKindNode;
        }
        if (arcs)
            MoveSelectedArcs(view, x, y, dx, dy, true);
        if (nodes)
            MoveSelection(view, x, y, dx, dy, true);
    }
    // Every slide an object left gets its thumbnail drawn again, once.
    std::vector<int> leftSlides;
    // Only decorated texts get the slide offset and the clamp; every selected object of any kind
    // is put on the current slide.
    for (int i = 0; i < h.objectCount; ++i) {
        if (!Selected(i))
            continue;
        ObjectRecord& r = Doc().objects[i];
        if (r.kind == kObjectKindDecoText) {
            r.centreX += sdx;
            r.centreY += sdy;
            ClampCentre(i);
        }
        if (r.slideIndex != h.currentSlide) {
            if (std::find(leftSlides.begin(), leftSlides.end(), r.slideIndex) == leftSlides.end())
                leftSlides.push_back(r.slideIndex);
            r.slideIndex = h.currentSlide;
        }
    }
    for (int slide : leftSlides)
        RefreshSlideThumbnail(slide);
    // Returns 1 after the redraw, even when the clamp left every centre where it was.
    RefreshView(view, true);
    return 1;
}

// Draws the frame that follows the pointer while object i is dragged. It uses the object's four
// control-point corners in client pixels, shifted so their bounding box's centre sits at the
// pointer less the grab offset. That target is kept inside the zoomed slide as the scroll places
// it.
void CDecoTextEditor::DrawMoveFeedback(CM30715View* view, int i, int clientX, int clientY)
{
    const DocumentHeader& h = Doc().header;
    if (!view || !view->Handle() || !Doc().objects || i < 0 || i >= h.objectCount)
        return;
    POINT corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = view->ClientPoint(Doc().objectRuntimes[i].controlPoints[0][k]);
    RECT box;
    CMathSub::BoundingRect(box, corners, 4);
    // The centre follows the pointer less the grab, held on the zoomed slide.
    const POINT s = view->GetScrollPosition();
    const int w = static_cast<int>(h.slideWidth * Zoom()), hh = static_cast<int>(h.slideHeight * Zoom());
    POINT target = {clientX - view->grabOffset.x, clientY - view->grabOffset.y};
    // Example: with scroll (100, 0) and a zoomed width of 800, target x is held in -100..700, the
    // slide's left and right edges in client pixels.
    target.x = target.x < -s.x ? -s.x : (target.x > w - s.x ? w - s.x : target.x);
    target.y = target.y < -s.y ? -s.y : (target.y > hh - s.y ? hh - s.y : target.y);
    const int ox = target.x - (box.left + box.right) / 2, oy = target.y - (box.top + box.bottom) / 2;
    // Five points, the last repeating the first, close the outline for DrawMovingFrame.
    POINT frame[5];
    for (int k = 0; k < 5; ++k)
        frame[k] = POINT{corners[k % 4].x + ox, corners[k % 4].y + oy};
    // The saved area is the moved box widened by 5 pixels on each side, handed to SaveFeedbackArea
    // before the frame is drawn over it.
    RECT area = {box.left + ox - 5, box.top + oy - 5, box.right + ox + 5, box.bottom + oy + 5};
    // The frame is drawn straight on a window DC, outside the paint cycle, and the DC is released
    // at once.
    HDC dc = GetDC(view->Handle());
    SaveFeedbackArea(view, dc, area);
    DrawMovingFrame(dc, frame, 5);
    ReleaseDC(view->Handle(), dc);
    // The guidance text is shown again with each drawn frame.
    ShowGuidance("Ctrlキーを押しながら方向キーで、微移動ができます");
}
