// Moving connectors by the body: the dragged path while the mouse moves,
// the commit (stretching the free ends, or cutting every attachment on a
// long move), the connectors joined along a chain, and the clamp that keeps
// the ends on the slide.
#include "editor/connector_drag.h"
#include "editor/table_editing.h"
#include "editor/connector_drag_support.h"
#include "editor/m30715view.h"
#include "editor/arrange.h"
#include "editor/object_move.h"
#include "editor/view_feedback.h"
#include "editor/off_page_connectors.h"
#include "core/undo.h"
#include "fw/gdi.h"
#include "render/object_geometry.h"
#include "render/tablesub.h"
#include <vector>

using namespace arcdrag;

namespace {

const int kMoveThreshold = 2;        // view pixels
const long long kDetachLength = 100; // view pixels: longer moves cut loose

const char kTextMoving[] = "アーク移動中";
const char kTextDetaching[] = "アークが切り離されます";
const char kTextAttaching[] = "アークがオブジェクトに連結されます";

// GetOutlineBounds of a connector not routed yet. A level or upright line has
// bounds of no height or width: they still count.
bool NoOutline(const RECT& bounds)
{
    return bounds.left > bounds.right || bounds.top > bounds.bottom;
}

bool Attached(int objectNumber)
{
    return objectNumber != kNoObject && FindObjectByNumber(Doc(), objectNumber) >= 0;
}

// Another connector of the current slide is attached at point n of `index`.
bool ConnectorAt(int index, int n)
{
    return theApp.arcSub.FindAttachedArcs(Doc(), Doc().objects[index].objectNumber, n, nullptr, nullptr, 1) > 0;
}

// Every end (connector, end) moves at most once however the chains run.
struct Visited {
    std::vector<char> ends;
    Visited() : ends(2 * static_cast<size_t>(ObjectCount()) + 2, 0) {}
    bool Take(int index, int end)
    {
        const size_t k = 2 * static_cast<size_t>(index) + static_cast<size_t>(end);
        if (k >= ends.size() || ends[k])
            return false;
        ends[k] = 1;
        return true;
    }
};

// The end of a connector that joined at a point moves: its end when that end
// is the joined one and it has more than one point, else its start.
int JoinedEnd(const ObjectRecord& r, int end)
{
    return end == 1 && r.pointCount > 1 ? 1 : 0;
}

struct Joined {
    int index, end;
};

// Moves, by the delta, the joined end of every connector attached at point
// `point` of object `number` that has not moved yet, and lists them. Nothing
// when the first one found is `stopAt` (the chain came from there).
std::vector<Joined> MoveJoinedAt(Visited& seen, int number, int point, int dx, int dy, int stopAt)
{
    std::vector<Joined> moved;
    int found[kAttachedArcsRoom], ends[kAttachedArcsRoom];
    const int n = theApp.arcSub.FindAttachedArcs(Doc(), number, point, found, ends);
    if (n == 0 || found[0] == stopAt)
        return moved;
    for (int k = 0; k < n; ++k) {
        ObjectRecord& c = Doc().objects[found[k]];
        const int e = JoinedEnd(c, ends[k]);
        if (!seen.Take(found[k], e))
            continue;
        MoveEnd(c, e, dx, dy);
        moved.push_back(Joined{found[k], e});
    }
    return moved;
}

void Chain(Visited& seen, int from, int index, int end, int dx, int dy)
{
    // An explicit stack: a long chain cannot exhaust the call stack.
    struct Step {
        int from, index, end;
    };
    std::vector<Step> todo{{from, index, end}};
    while (!todo.empty()) {
        const Step s = todo.back();
        todo.pop_back();
        const ObjectRecord& r = Doc().objects[s.index];
        for (const Joined& j : MoveJoinedAt(seen, r.objectNumber, EndPointIndex(r, s.end), dx, dy, s.from))
            todo.push_back(Step{s.index, j.index, j.end});
    }
}

void MoveTextFrame(ObjectRecord& r, int dx, int dy)
{
    OffsetRect(&r.textRect, dx, dy);
}

// The reference connector of a body move: the main selection when it is a
// connector, else the first selected connector; -1 none.
int ReferenceConnector()
{
    const int main = Doc().header.mainSelection;
    if (IsConnector(main))
        return main;
    const int count = ObjectCount();
    for (int i = 0; i < count; ++i)
        if (Doc().objects[i].kind == kObjectKindConnector && Doc().objectRuntimes[i].selected)
            return i;
    return -1;
}

// Limits a view delta so that the centre of `bounds` (scrolled) stays on the
// zoomed slide.
void KeepCentreOnSlide(const RECT& bounds, int& dx, int& dy)
{
    const int cx = bounds.left + (bounds.right - bounds.left) / 2;
    const int cy = bounds.top + (bounds.bottom - bounds.top) / 2;
    const int W = Zoomed(Doc().header.slideWidth), H = Zoomed(Doc().header.slideHeight);
    if (cx + dx < 0) dx = -cx;
    if (cx + dx > W) dx = W - cx;
    if (cy + dy < 0) dy = -cy;
    if (cy + dy > H) dy = H - cy;
}

// After a mouse move a free end that lands on a connection point attaches.
void AttachLandedEnds(CM30715View* view, int index)
{
    for (int e = 0; e < 2; ++e) {
        ObjectRecord& r = Doc().objects[index];
        if (EndObject(r, e) != kNoObject)
            continue;
        const POINT p = {Zoomed(EndX(r, e)), Zoomed(EndY(r, e))};
        int object = -1, point = kConnectFree;
        if (FindArcAttachCandidate(view, index, p, &object, &point) && point != kConnectFree)
            AttachEnd(r, e, object, point);
    }
}

}  // namespace

bool ArcMoveDetaches(int index, int dx, int dy)
{
    if (!IsConnector(index) || theApp.arcSub.IsUnconnected(Doc(), index))
        return false;
    return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy > kDetachLength * kDetachLength;
}

std::string ArcMoveText(int index, int dx, int dy, bool attaching)
{
    if (attaching)
        return kTextAttaching;
    return ArcMoveDetaches(index, dx, dy) ? kTextDetaching : kTextMoving;
}

int ClampArcToSlide(int index, int midpointMode)
{
    if (!IsConnector(index))
        return 0;
    ObjectRecord& r = Doc().objects[index];
    const int W = Doc().header.slideWidth, H = Doc().header.slideHeight;
    auto shiftOf = [midpointMode](int a, int b, int limit) {
        if (midpointMode) {
            const int m = (a < b ? a : b) + std::abs(b - a) / 2;
            return m < 0 ? -m : (m > limit ? limit - m : 0);
        }
        const int lo = a < b ? a : b, hi = a < b ? b : a;
        int s = lo < 0 ? -lo : 0;
        if (hi + s > limit)
            s = limit - hi;
        return s;
    };
    const int sx = shiftOf(r.fromX, r.toX, W), sy = shiftOf(r.fromY, r.toY, H);
    if (sx == 0 && sy == 0)
        return 0;
    r.fromX += sx;
    r.toX += sx;
    r.fromY += sy;
    r.toY += sy;
    if (!midpointMode) {
        // A connector longer than the slide (from a damaged file) cannot be
        // shifted inside: its ends are held to the slide.
        auto hold = [](int& v, int limit) { v = v < 0 ? 0 : (v > limit ? limit : v); };
        hold(r.fromX, W);
        hold(r.toX, W);
        hold(r.fromY, H);
        hold(r.toY, H);
    }
    return 1;
}

void DetachArc(int index, int dx, int dy)
{
    if (!IsConnector(index))
        return;
    ObjectRecord& r = Doc().objects[index];
    for (int e = 0; e < 2; ++e) {
        FreeEnd(r, e);
        MoveEnd(r, e, dx, dy);
    }
    MoveTextFrame(r, dx, dy);
    theApp.arcSub.MoveControlPoints(Doc(), index, dx, dy);
    const int count = ObjectCount();
    for (int i = 0; i < count; ++i) {
        ObjectRecord& c = Doc().objects[i];
        if (i == index || c.kind != kObjectKindConnector)
            continue;
        for (int e = 0; e < 2; ++e)
            if (EndObject(c, e) == r.objectNumber)
                FreeEnd(c, e);
    }
}

void MoveJoinedArcs(int index, int dx, int dy)
{
    if (!IsConnector(index))
        return;
    Visited seen;
    seen.Take(index, 0);
    seen.Take(index, 1);
    const ObjectRecord& r = Doc().objects[index];
    const int points = r.pointCount < kOutlinePoints ? r.pointCount : kOutlinePoints;
    for (int p = 0; p < points; ++p)
        for (const Joined& j : MoveJoinedAt(seen, r.objectNumber, p, dx, dy, -1))
            Chain(seen, index, j.index, j.end, dx, dy);
}

int MoveSelectedArcs(CM30715View* view, int x, int y, int dx, int dy, bool continuing)
{
    const int ref = ReferenceConnector();
    if (!view || ref < 0)
        return 0;
    const bool fromMouse = dx == 0 && dy == 0;
    if (fromMouse) {
        // The pointer (client) less the grab, against the bounds' corner.
        const RECT bounds = GetOutlineBounds(Doc(), ref);
        const POINT scroll = view->GetScrollPosition();
        dx = x + scroll.x - view->grabOffset.x - bounds.left;
        dy = y + scroll.y - view->grabOffset.y - bounds.top;
        if (NoOutline(bounds) || (std::abs(dx) < kMoveThreshold && std::abs(dy) < kMoveThreshold)) {
            ResetAttachCandidates(view);
            view->Redraw();
            return 0;
        }
        KeepCentreOnSlide(bounds, dx, dy);
    }
    const int sdx = ToSlide(dx), sdy = ToSlide(dy);
    DocumentHeader& h = Doc().header;
    if (!continuing) {
        TakeUndoSnapshot();
        bool tables = false, nodes = false;
        for (int t = 0; Doc().tableRuntimes && t < h.tableCount && t < kMaxTables; ++t)
            tables = tables || Doc().tableRuntimes[t].selected;
        for (int i = 0; i < ObjectCount(); ++i)
            nodes = nodes || (Doc().objectRuntimes[i].selected && Doc().objects[i].kind == kObjectKindNode);
        if (tables && (dx != 0 || dy != 0)) {
            view->tableView.window = view->Handle();
            view->tableView.scroll = view->GetScrollPosition();
            tableedit::MoveSelected(theApp.tableSub, POINT{x, y}, dx, dy, true, view->tableView);
        }
        if (nodes && (dx != 0 || dy != 0))
            MoveSelection(view, x, y, dx, dy, true);
        if (dx != 0 || dy != 0)
            view->decoEditor.MoveSelected(view, true, x, y, dx, dy);
    }
    const int count = ObjectCount();
    bool others = false;
    for (int i = 0; i < count && !others; ++i)
        others = i != ref && Doc().objectRuntimes[i].selected;
    int leftSlide = -1;
    std::vector<int> moved;   // connectors moved by their ends alone
    if (others) {
        for (int i = 0; i < count; ++i) {
            ObjectRecord& c = Doc().objects[i];
            if (c.kind != kObjectKindConnector || !Doc().objectRuntimes[i].selected)
                continue;
            MoveEnd(c, 0, sdx, sdy);
            MoveEnd(c, 1, sdx, sdy);
            MoveTextFrame(c, sdx, sdy);
            // The wave kinds keep their wavelength and amplitude there.
            theApp.arcSub.MoveControlPoints(Doc(), i, sdx, sdy);
            if (c.slideIndex != h.currentSlide) {
                leftSlide = c.slideIndex;
                c.slideIndex = h.currentSlide;
            }
            ClampArcToSlide(i, 0);
            moved.push_back(i);
        }
    } else {
        ObjectRecord& r = Doc().objects[ref];
        if (r.slideIndex != h.currentSlide) {
            leftSlide = r.slideIndex;
            r.slideIndex = h.currentSlide;
            DetachArc(ref, sdx, sdy);
        } else {
            const int last = r.pointCount > 1 ? r.pointCount - 1 : 1;
            const bool startAnchored = Attached(r.fromObject) || ConnectorAt(ref, 0);
            const bool endAnchored = Attached(r.toObject) || ConnectorAt(ref, last);
            const bool bothFree = !startAnchored && !endAnchored;
            if (bothFree || !ArcMoveDetaches(ref, dx, dy)) {
                MoveJoinedArcs(ref, sdx, sdy);
                if (!startAnchored)
                    MoveEnd(r, 0, sdx, sdy);
                if (!endAnchored)
                    MoveEnd(r, 1, sdx, sdy);
                if (bothFree) {
                    MoveTextFrame(r, sdx, sdy);
                    theApp.arcSub.MoveControlPoints(Doc(), ref, sdx, sdy);
                }
            } else {
                DetachArc(ref, sdx, sdy);
            }
        }
    }
    if (fromMouse)
        AttachLandedEnds(view, ref);
    if (leftSlide >= 0) {
        DetachOffPageConnectors();
        RefreshSlideThumbnail(leftSlide);
    }
    theApp.arcSub.RerouteAll(Doc());
    // An end that stayed attached is drawn at its object: the record says so too.
    for (int i : moved)
        for (int e = 0; e < 2; ++e) {
            ObjectRecord& c = Doc().objects[i];
            const int other = EndObject(c, e) == kNoObject ? -1 : FindObjectByNumber(Doc(), EndObject(c, e));
            if (other >= 0 && other != i && Doc().objects[other].slideIndex == c.slideIndex)
                AttachEnd(c, e, other, EndPoint(c, e));
        }
    ResetAttachCandidates(view);
    if (!continuing)
        RefreshView(view, true);
    return 1;
}

void DrawArcMoveFeedback(CM30715View* view, int clientX, int clientY)
{
    const int main = Doc().header.mainSelection;
    if (!view || !view->Handle() || !IsConnector(main))
        return;
    const POINT scroll = view->GetScrollPosition();
    FwClientDC dc(view->Handle());
    RestoreFeedbackArea(view, dc);
    const RECT bounds = GetOutlineBounds(Doc(), main);
    if (NoOutline(bounds))
        return;
    int dx = clientX + scroll.x - view->grabOffset.x - bounds.left;
    int dy = clientY + scroll.y - view->grabOffset.y - bounds.top;
    KeepCentreOnSlide(bounds, dx, dy);

    ObjectRecord& r = Doc().objects[main];
    bool attaching = false;
    for (int e = 0; e < 2; ++e) {
        const POINT p = {Zoomed(EndX(r, e)) + dx, Zoomed(EndY(r, e)) + dy};
        int object = -1, point = kConnectFree;
        bool changed;
        if (FindArcAttachCandidate(view, main, p, &object, &point)) {
            changed = SetAttachCandidate(view, e, object, point);
            attaching = attaching || point != kConnectFree;
        } else {
            changed = SetAttachCandidate(view, e, -1, kConnectFree);
        }
        if (changed) {
            view->Redraw();
            view->feedbackRect = RECT{0, 0, 0, 0};
        }
    }
    const bool detaching = !attaching && ArcMoveDetaches(main, dx, dy);

    RECT area = bounds;
    OffsetRect(&area, dx - scroll.x, dy - scroll.y);
    InflateRect(&area, 5, 5);
    SaveFeedbackArea(view, dc, area);
    ShowGuidance(ArcMoveText(main, dx, dy, attaching));

    // The routed path, moved; an end on an object's centre starts there.
    const ObjectRuntime& rt = Doc().objectRuntimes[main];
    std::vector<POINT> path;
    for (int k = 0; k < kOutlinePoints - 1; ++k) {
        const POINT q = rt.outline[0][k];
        if (q.x == -1 && q.y == -1)
            break;
        path.push_back(POINT{q.x + dx - scroll.x, q.y + dy - scroll.y});
    }
    if (path.size() < 2)
        return;
    for (int e = 0; e < 2; ++e) {
        const int target = FindObjectByNumber(Doc(), EndObject(r, e));
        if (EndPoint(r, e) != kConnectCentre || target < 0)
            continue;
        POINT c;
        GetObjectCentre(Doc(), target, c, 0);
        path[e == 0 ? 0 : path.size() - 1] = POINT{c.x + dx - scroll.x, c.y + dy - scroll.y};
    }
    COLORREF colours[3];
    for (int k = 0; k < 3; ++k)
        colours[k] = attaching ? RGB(243 - 14 * k, 96, 48)
                     : detaching ? RGB(128, 128, 243 - 14 * k)
                                 : RGB(243 - 14 * k, 247 - 12 * k, 250 - 8 * k);
    const int kind = r.arcKind;
    const bool bezier = (kind >= 13 && kind <= 15) || (kind >= 20 && kind <= 23);
    DrawThreePasses(dc, path.data(), static_cast<int>(path.size()), bezier, colours);
    FwPen pen(CreatePen(PS_SOLID, 1, 0x7B7B7B));
    FwBrush brush(CreateSolidBrush(attaching ? RGB(200, 100, 0) : RGB(255, 255, 123)));
    FwSelect keepPen(dc, pen);
    FwSelect keepBrush(dc, brush);
    for (const POINT& q : {path.front(), path.back()})
        Ellipse(dc, q.x - 4, q.y - 4, q.x + 5, q.y + 5);
}
