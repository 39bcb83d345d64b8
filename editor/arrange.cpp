// Aligning, centring, spacing, sizing and mirroring the selection, and the
// cut of connector ends left attached across slides.
#include "editor/arrange.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_move.h"
#include "editor/selection.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "render/object_geometry.h"

namespace {

// One item of an arranging command and its bounds in view units.
struct Item {
    // True when the item is a table, so index counts into the tables; false when it counts into
    // the objects.
    bool table;
    int index;
    // View units, which are slide units times the zoom; the commands divide by the zoom to get
    // back to slide units.
    RECT box;
};

float Zoom()
{
    return Doc().header.zoom;
}

// With a null view, text-frame mode never applies. Otherwise it needs the view's text frame
// targeted and the object to have a detached text.
bool UsesTextFrame(const CM30715View* view, const ObjectRecord& r)
{
    return view && view->textFrameTargeted && r.text && r.textDetached;
}

RECT CornerBox(const POINT* corners)
{
    RECT r;
    CMathSub::BoundingRect(r, corners, 4);
    return r;
}

// A table's rectangle scaled to view units, the size scaled on its own.
RECT TableViewBox(const TableRecord& t, float z)
{
    RECT r;
    r.left = static_cast<int>(t.left * z);
    r.top = static_cast<int>(t.top * z);
    // The size is scaled on its own and added to the scaled corner, so truncating the corner does
    // not change the size. For example, left 3 and width 5 at zoom 0.5 give left 1 and right 3,
    // not 4.
    r.right = r.left + static_cast<int>((t.right - t.left) * z);
    r.bottom = r.top + static_cast<int>((t.bottom - t.top) * z);
    return r;
}

RECT TableSlideRect(const TableRecord& t)
{
    return RECT{t.left, t.top, t.right, t.bottom};
}

RECT ToSlideUnits(const RECT& v, float z)
{
    RECT r;
    r.left = static_cast<int>(v.left / z);
    r.top = static_cast<int>(v.top / z);
    // This is the inverse of the view conversion, and it truncates. The size is divided on its
    // own, e.g. left 11 and width 9 at zoom 2 give left 5 and width 4.
    r.right = r.left + static_cast<int>((v.right - v.left) / z);
    r.bottom = r.top + static_cast<int>((v.bottom - v.top) / z);
    return r;
}

// The object's bounds in view units: its text frame, its shape or its route.
RECT ObjectViewBox(const CM30715View* view, int i)
{
    const ObjectRecord& r = Doc().objects[i];
    const ObjectRuntime& rt = Doc().objectRuntimes[i];
    if (UsesTextFrame(view, r))
        return CornerBox(rt.textPoints[0]);
    // A connector's bounds come from its outline rather than from its two ends.
    if (r.kind == kObjectKindConnector)
        return GetOutlineBounds(Doc(), i);
    return CornerBox(rt.controlPoints[0]);
}

bool TakesPart(int i)
{
    // Nodes and decoration texts always take part. A connector takes part only while IsUnconnected
    // holds, so a connector attached to anything is left out of the items.
    const ObjectRecord& r = Doc().objects[i];
    if (r.kind == kObjectKindNode || r.kind == kObjectKindDecoText)
        return true;
    return r.kind == kObjectKindConnector && theApp.arcSub.IsUnconnected(Doc(), i);
}

// The selected tables (first) and objects of the current slide that take part.
std::vector<Item> CollectItems(const CM30715View* view)
{
    // A null table or object array gives no items of that sort. Each view box is computed once
    // here, so later steps read positions from before any move.
    std::vector<Item> items;
    const DocumentHeader& h = Doc().header;
    const float z = Zoom();
    for (int t = 0; Doc().tables && t < h.tableCount; ++t)
        if (Doc().tableRuntimes[t].selected && Doc().tables[t].slideIndex == h.currentSlide)
            items.push_back(Item{true, t, TableViewBox(Doc().tables[t], z)});
    for (int i = 0; Doc().objects && i < h.objectCount; ++i)
        if (Doc().objectRuntimes[i].selected && Doc().objects[i].slideIndex == h.currentSlide &&
            TakesPart(i))
            items.push_back(Item{false, i, ObjectViewBox(view, i)});
    return items;
}

bool IsMain(const Item& item)
{
    // Tables are numbered in mainSelection from kTableSelectionBase up: table 2 matches
    // kTableSelectionBase + 2, and object 2 matches 2.
    return item.index + (item.table ? kTableSelectionBase : 0) == Doc().header.mainSelection;
}

void MoveObjectBy(const CM30715View* view, int i, int d, bool vertical)
{
    ObjectRecord& r = Doc().objects[i];
    const int dx = vertical ? 0 : d, dy = vertical ? d : 0;
    // In text-frame mode the shape stays where it is and only the text rectangle below moves.
    if (!UsesTextFrame(view, r)) {
        if (r.kind == kObjectKindConnector) {
            r.fromX += dx;
            r.toX += dx;
            r.fromY += dy;
            r.toY += dy;
            // A curve keeps its shape: its control points go with its ends.
            theApp.arcSub.MoveControlPoints(Doc(), i, dx, dy);
        } else {
            r.centreX += dx;
            r.centreY += dy;
        }
    }
    OffsetRect(&r.textRect, dx, dy);
    // A detached text frame is pulled back onto the slide after every move, whether or not
    // text-frame mode is on.
    if (UsesTextFrame(view, r) || (r.text && r.textDetached))
        ClampTextFrameToSlide(i);
}

void MoveItemBy(const CM30715View* view, const Item& item, int d, bool vertical)
{
    if (!item.table) {
        MoveObjectBy(view, item.index, d, vertical);
        return;
    }
    TableRecord& t = Doc().tables[item.index];
    if (vertical) {
        t.top += d;
        t.bottom += d;
    } else {
        t.left += d;
        t.right += d;
    }
}

int Lead(const RECT& r, bool vertical)
{
    return vertical ? r.top : r.left;
}

int Trail(const RECT& r, bool vertical)
{
    return vertical ? r.bottom : r.right;
}

// Edge codes are as in AlignSelection; any code other than 1, 2 or 3 reads the bottom.
int EdgeOf(const RECT& r, int edge)
{
    switch (edge) {
    case 1:
        return r.left;
    case 2:
        return r.right;
    case 3:
        return r.top;
    default:
        return r.bottom;
    }
}

void Finish(CM30715View* view)
{
    RefreshView(view, true);
}

// The reference rectangle of a same-size command in slide units (a
// connector's from its start to its end, so it may run backwards).
RECT SizeRect(const CM30715View* view, int i)
{
    const ObjectRecord& r = Doc().objects[i];
    if (UsesTextFrame(view, r))
        return r.textRect;
    if (r.kind == kObjectKindConnector)
        return RECT{r.fromX, r.fromY, r.toX, r.toY};
    // A shape's rectangle is rebuilt from its centre and half sizes, so its width and height are
    // always even.
    return RECT{r.centreX - r.halfWidth, r.centreY - r.halfHeight, r.centreX + r.halfWidth,
                r.centreY + r.halfHeight};
}

int WithSignOf(int magnitude, int sign)
{
    return sign < 0 ? -magnitude : magnitude;
}

}   // namespace

void AlignSelection(CM30715View* view, int edge)
{
    if (!HasMainSelection())
        return;
    const int m = Doc().header.mainSelection;
    const float z = Zoom();
    // The reference is in slide units: a table's stored rectangle, or an object's view box divided
    // by the zoom.
    const RECT ref = m >= kTableSelectionBase ? TableSlideRect(Doc().tables[m - kTableSelectionBase])
                                              : ToSlideUnits(ObjectViewBox(view, m), z);
    const int target = EdgeOf(ref, edge);
    const bool vertical = edge >= 3;
    for (const Item& item : CollectItems(view)) {
        if (IsMain(item))
            continue;
        const RECT own = item.table ? TableSlideRect(Doc().tables[item.index]) : ToSlideUnits(item.box, z);
        // Each item moves by the distance between its edge and the reference edge. For example,
        // edge 1 with the reference left at 100 and the item left at 140 moves the item by -40,
        // and its size is unchanged.
        MoveItemBy(view, item, target - EdgeOf(own, edge), vertical);
    }
    Finish(view);
}

void CentreSelection(CM30715View* view, bool vertical)
{
    if (!HasMainSelection())
        return;
    const std::vector<Item> items = CollectItems(view);
    if (!items.empty()) {
        int lo = INT_MAX, hi = 0;
        for (const Item& item : items) {
            lo = std::min(lo, Lead(item.box, vertical));
            hi = std::max(hi, Trail(item.box, vertical));
        }
        const DocumentHeader& h = Doc().header;
        const float z = Zoom();
        const int span = static_cast<int>((vertical ? h.slideHeight : h.slideWidth) * z);
        // The block's new lead is (span − block length) / 2, and the shift is converted back to
        // slide units. For example, zoom 0.5, slide width 1000, lo 50 and hi 150 give span 500,
        // new lead 200, and a shift of 150 view units, which is 300 slide units. Every item gets
        // the same shift.
        const int shift = static_cast<int>(((span + lo - hi) / 2 - lo) / z);
        for (const Item& item : items)
            MoveItemBy(view, item, shift, vertical);
    }
    Finish(view);
}

void DistributeSelection(CM30715View* view, bool vertical)
{
    if (!HasMainSelection())
        return;
    std::vector<Item> items;
    // An allocation failure while gathering the items shows the no-memory message and changes
    // nothing.
    try {
        items = CollectItems(view);
        items.reserve(items.size() + 1);
    } catch (const std::bad_alloc&) {
        ShowMessage(kMsgNoMemory, nullptr, std::string(), MB_OK | MB_ICONSTOP);
        return;
    }
    const int n = static_cast<int>(items.size());
    // With fewer than three items there is nothing between the outermost two, so the command
    // returns without a redraw.
    if (n < 3)
        return;
    // sum is the total length of all items. hi is the greatest lead, which after sorting belongs
    // to the last item.
    int sum = 0, lo = INT_MAX, hi = 0;
    for (const Item& item : items) {
        const int lead = Lead(item.box, vertical);
        sum += Trail(item.box, vertical) - lead;
        lo = std::min(lo, lead);
        hi = std::max(hi, lead);
    }
    // Equal leads keep the order they were found in: tables first, lower indexes first.
    std::stable_sort(items.begin(), items.end(), [vertical](const Item& a, const Item& b) {
        return Lead(a.box, vertical) < Lead(b.box, vertical);
    });
    const Item& last = items[n - 1];
    int nominal;
    // The last item's length comes from its record in slide units (a table's rectangle, or an
    // object's doubled half size) and is scaled below.
    if (last.table) {
        const TableRecord& t = Doc().tables[last.index];
        nominal = vertical ? t.bottom - t.top : t.right - t.left;
    } else {
        const ObjectRecord& r = Doc().objects[last.index];
        nominal = 2 * (vertical ? r.halfHeight : r.halfWidth);
    }
    const float z = Zoom();
    // The free room from lo to the last item's trail (hi plus nominal), minus all the lengths, is
    // split over n − 1 gaps. For example, zoom 1, leads 0, 100 and 300, and lengths of 50 each
    // give (50 + 300 − 150 − 0) / 2 = 100.
    const int gap = (static_cast<int>(nominal * z) + hi - sum - lo) / (n - 1);
    // Targets from the places before any move.
    std::vector<int> offsets(n, 0);
    // q walks the new leads onward from the first item's trail. In the example, the middle item
    // gets lead 150, an offset of 50, which leaves both gaps at 100.
    int q = Trail(items[0].box, vertical) + gap;
    for (int k = 1; k <= n - 2; ++k) {
        if (k > 1)
            q += Trail(items[k - 1].box, vertical) - Lead(items[k - 1].box, vertical) + gap;
        offsets[k] = static_cast<int>((q - Lead(items[k].box, vertical)) / z);
    }
    // The first and last items keep their places; only items 1 to n − 2 move.
    for (int k = 1; k <= n - 2; ++k)
        MoveItemBy(view, items[k], offsets[k], vertical);
    Finish(view);
}

void MakeSameSize(CM30715View* view, bool takeWidth, bool both)
{
    if (!HasMainSelection())
        return;
    const int m = Doc().header.mainSelection;
    const RECT ref = m >= kTableSelectionBase ? TableSlideRect(Doc().tables[m - kTableSelectionBase])
                                              : SizeRect(view, m);
    // A connector drawn right to left or bottom to top still gives a size.
    const int refW = std::abs(ref.right - ref.left), refH = std::abs(ref.bottom - ref.top);
    const bool takeW = both || takeWidth, takeH = both || !takeWidth;
    for (const Item& item : CollectItems(view)) {
        if (IsMain(item))
            continue;
        if (item.table) {
            TableRecord& t = Doc().tables[item.index];
            if (takeW)
                t.right = t.left + refW;
            if (takeH)
                t.bottom = t.top + refH;
            // A grown table may pass the slide's edge, so it is kept inside the slide after the
            // resize.
            CTableSub::KeepInsideSlide(Doc(), item.index);
            continue;
        }
        ObjectRecord& r = Doc().objects[item.index];
        const RECT own = SizeRect(view, item.index);
        const int ownW = own.right - own.left, ownH = own.bottom - own.top;
        if (UsesTextFrame(view, r)) {
            const int w = takeW ? refW : ownW, h = takeH ? refH : ownH;
            r.textRect = RECT{own.left, own.top, own.left + w, own.top + h};
            ClampTextFrameToSlide(item.index);
        } else if (r.kind == kObjectKindConnector) {
            // The start stays and the connector keeps its direction.
            r.toX = r.fromX + (takeW ? WithSignOf(refW, ownW) : ownW);
            r.toY = r.fromY + (takeH ? WithSignOf(refH, ownH) : ownH);
        } else {
            const int w = takeW ? refW : ownW, h = takeH ? refH : ownH;
            // The old left and top stay fixed, because the centre is recomputed from them. An odd
            // size loses one unit when halved, e.g. a reference width of 101 gives halfWidth 50.
            r.halfWidth = w / 2;
            r.halfHeight = h / 2;
            r.centreX = own.left + w / 2;
            r.centreY = own.top + h / 2;
        }
        if (r.text)
            InvalidateTextLayout(item.index);
    }
    Finish(view);
}

void MirrorConnector(int index, bool vertical)
{
    // A connector that is attached to anything is left unchanged.
    if (!theApp.arcSub.IsUnconnected(Doc(), index))
        return;
    ObjectRecord& r = Doc().objects[index];
    POINT c;
    CMathSub::MidPoint(c, r.fromX, r.fromY, r.toX, r.toY);
    if (vertical) {
        r.fromY = 2 * c.y - r.fromY;
        r.toY = 2 * c.y - r.toY;
    } else {
        r.fromX = 2 * c.x - r.fromX;
        r.toX = 2 * c.x - r.toX;
    }
    if (!CArcSub::MovesControlPoints(r.arcKind))
        return;
    // Every control point and junction the curve has.
    const int pairs = r.arcKind == kArcCurve1 ? 1 : (r.arcKind == kArcCurve2 ? 3 : 5);
    const int axis = vertical ? 1 : 0;
    const int middle = vertical ? c.y : c.x;
    for (int k = 0; k < pairs; ++k)
        r.params[2 * k + axis] = 2 * middle - r.params[2 * k + axis];
}

void MirrorAttachedEnds(int index, bool vertical)
{
    const ObjectRecord& o = Doc().objects[index];
    std::vector<int> arcs(kAttachedArcsRoom), ends(kAttachedArcsRoom);
    for (int j = 0; j < o.pointCount; ++j) {
        const int found = theApp.arcSub.FindAttachedArcs(Doc(), o.objectNumber, j, arcs.data(), ends.data(),
                                                         kAttachedArcsRoom);
        for (int k = 0; k < found; ++k) {
            ObjectRecord& a = Doc().objects[arcs[k]];
            // End 0 is the connector's from end; any other value selects its to end.
            int& x = ends[k] == 0 ? a.fromX : a.toX;
            int& y = ends[k] == 0 ? a.fromY : a.toY;
            if (vertical)
                y = 2 * o.centreY - y;
            else
                x = 2 * o.centreX - x;
        }
    }
}

void FlipSelection(CM30715View* view, bool vertical)
{
    const DocumentHeader& h = Doc().header;
    if (!HasMainSelection() || h.mainSelection >= kTableSelectionBase)
        return;
    // This command takes its own undo snapshot before any change.
    TakeUndoSnapshot();
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (!Doc().objectRuntimes[i].selected || r.slideIndex != h.currentSlide)
            continue;
        if (r.kind == kObjectKindConnector) {
            MirrorConnector(i, vertical);
            continue;
        }
        // Picture nodes are skipped, and so are the connector ends attached to them.
        if (r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture)
            continue;
        // The attached ends are mirrored first; then the flip flag toggles, the outline is rebuilt
        // and the attached ends are refitted to it.
        MirrorAttachedEnds(i, vertical);
        int& flip = vertical ? r.flipV : r.flipH;
        flip = flip ? 0 : 1;
        theApp.nodeSub.BuildOutline(Doc(), i, 0);
        theApp.arcSub.UpdateAttachedEnds(Doc(), i);
    }
    Finish(view);
}
