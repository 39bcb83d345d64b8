// Moving the pattern mark drawn on a connector: its frame while dragged,
// and the commit into the mark's offsets from the connector's midpoint.
#include "editor/connector_drag.h"
#include "editor/connector_drag_support.h"
#include "editor/m30715view.h"
#include "editor/view_feedback.h"
#include "core/undo.h"
#include "fw/gdi.h"
#include "render/object_geometry.h"

using namespace arcdrag;

namespace {

const int kMarkReach = 500;       // view pixels around the midpoint while dragging
const int kMarkOffsetLimit = 500; // slide units
const int kMarkThreshold = 4;     // view pixels

// The mark offsets: x in patternSizes[5], y in patternSizes[1].
const int kMarkOffsetX = 5;
const int kMarkOffsetY = 1;

// Integer halving rounds toward the left or top: left 10 and right 15 give 12.
POINT CentreOf(const RECT& r)
{
    return POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
}

// Takes a long long so that an offset plus a delta cannot overflow before it is clamped.
int Limit(long long v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

}  // namespace

// Aims the mark's box at the pointer less the grab offset, limited to kMarkReach of the connector
// centre. The centre and arcBox are scrolled coordinates, so they are compared with client points
// after subtracting scroll.
void DrawArcMarkFeedback(CM30715View* view, int clientX, int clientY)
{
    const int index = view ? view->arcMarkIndex : -1;
    if (!view || !view->Handle() || !IsConnector(index))
        return;
    const POINT scroll = view->GetScrollPosition();
    FwClientDC dc(view->Handle());
    RestoreFeedbackArea(view, dc);
    POINT mid;
    GetObjectCentre(Doc(), index, mid, 0);
    POINT target = {clientX - view->grabOffset.x, clientY - view->grabOffset.y};
    target.x = Limit(target.x, mid.x - scroll.x - kMarkReach, mid.x - scroll.x + kMarkReach);
    target.y = Limit(target.y, mid.y - scroll.y - kMarkReach, mid.y - scroll.y + kMarkReach);
    // The mark's box (scrolled) with its centre moved onto the target.
    RECT box = Doc().objectRuntimes[index].arcBox;
    const POINT c = CentreOf(box);
    OffsetRect(&box, target.x + scroll.x - c.x, target.y + scroll.y - c.y);
    // Keeps the frame in scrolled coordinates. On a mouse commit, MoveArcMark takes the delta from
    // this frame's centre to the arcBox centre.
    view->lastFeedbackFrame = box;

    RECT client = box;
    OffsetRect(&client, -scroll.x, -scroll.y);
    // Normalised so that the saved area is positive even when the box edges are reversed.
    RECT area = {client.left < client.right ? client.left : client.right,
                 client.top < client.bottom ? client.top : client.bottom,
                 client.left < client.right ? client.right : client.left,
                 client.top < client.bottom ? client.bottom : client.top};
    // The colour of the frame stands out from what lies under the pointer.
    const COLORREF under = GetPixel(dc, clientX, clientY);
    InflateRect(&area, 5, 5);
    SaveFeedbackArea(view, dc, area);
    const int R = GetRValue(under), G = GetGValue(under), B = GetBValue(under);
    COLORREF colours[3];
    // Subtracts from the pixel under the pointer, wrapping with & 0xFF. For white (R 255), pass 0
    // gives (156-255)&0xFF = 157 and pass 1 gives 143.
    for (int k = 0; k < 3; ++k)
        colours[k] = RGB((156 - R - 14 * k) & 0xFF, (152 - G - 12 * k) & 0xFF, (144 - B - 8 * k) & 0xFF);
    // A closed rectangle: the first corner is repeated to end the polyline.
    const POINT frame[5] = {{client.left, client.top},
                            {client.right, client.top},
                            {client.right, client.bottom},
                            {client.left, client.bottom},
                            {client.left, client.top}};
    DrawThreePasses(dc, frame, 5, false, colours);
}

int MoveArcMark(CM30715View* view, int x, int y, int dx, int dy)
{
    (void)x;
    (void)y;
    const int index = view ? view->arcMarkIndex : -1;
    if (!IsConnector(index))
        return 0;
    // Mouse commit: x and y are ignored, and the delta comes from lastFeedbackFrame instead.
    if (dx == 0 && dy == 0) {
        const RECT& frame = view->lastFeedbackFrame;
        // A frame with no width and no height gives no move and no undo snapshot.
        if (frame.left == frame.right && frame.top == frame.bottom)
            return 0;
        const POINT to = CentreOf(frame);
        const POINT from = CentreOf(Doc().objectRuntimes[index].arcBox);
        dx = to.x - from.x;
        dy = to.y - from.y;
        // Small drags are dropped: dx 3 and dy -2 stay under 4 in both axes, so nothing is
        // committed.
        if (std::abs(dx) < kMarkThreshold && std::abs(dy) < kMarkThreshold)
            return 0;
    }
    // At zoom 2, a delta of 7 becomes 3, and a key step of 1 stays 1 rather than truncating to 0.
    const int sdx = ToSlide(dx), sdy = ToSlide(dy);
    TakeUndoSnapshot();
    ObjectRecord& r = Doc().objects[index];
    // Offsets stay within ±500: 495 plus a step of 10 stores 500.
    r.patternSizes[kMarkOffsetX] = Limit(static_cast<long long>(r.patternSizes[kMarkOffsetX]) + sdx, -kMarkOffsetLimit, kMarkOffsetLimit);
    r.patternSizes[kMarkOffsetY] = Limit(static_cast<long long>(r.patternSizes[kMarkOffsetY]) + sdy, -kMarkOffsetLimit, kMarkOffsetLimit);
    RefreshView(view, true);
    return 1;
}
