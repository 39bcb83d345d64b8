// Connector editing: the shape handles of a selected connector, their drag
// and arrow-key steps, and the straightening of curves. Every change goes
// into the shape parameters; the next render routes again.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include "core/undo.h"
#include "editor/arc_editing.h"
#include "editor/m30715view.h"
#include "editor/app.h"
#include "render/arc_support.h"
#include "render/object_geometry.h"

using arc::Clamp;
using arc::Pt;

namespace {

// The limit Ranged puts on relation offsets: a drag that puts the pointer 400 slide pixels from
// the start point stores 300, and one of -400 stores -300.
const int kRelationRange = 300;

// The document's zoom, or 1 when it is zero or negative, so ToSlide never divides by zero.
float SafeZoom()
{
    const float z = Doc().header.zoom;
    return z > 0.0f ? z : 1.0f;
}

// A view-pixel value as slide pixels.
int ToSlide(double v)
{
    // Divides by the zoom and truncates toward zero: at zoom 2, seven view pixels become 3 slide
    // pixels and -7 becomes -3.
    return static_cast<int>(static_cast<float>(v) / SafeZoom());
}

// An arrow-key step in slide pixels: a step of one pixel always moves.
int KeyStep(int d)
{
    // At zoom 2 a step of 1 gives 0.5, truncated to 0, so the raw 1 is returned instead; a step of
    // 3 gives 1 as usual, and larger steps are never raised.
    const int s = ToSlide(d);
    if (s == 0 && (d == 1 || d == -1))
        return d;
    return s;
}

// A relation offset held to the range a drag or a key step gives it.
int Ranged(int v)
{
    return Clamp(v, -kRelationRange, kRelationRange);
}

// The main selection when it is a connector, else -1.
int MainConnector()
{
    // ApplyHandleDrag, StepHandle and Straighten all return at once when this is -1.
    const int main = Doc().header.mainSelection;
    return arc::IsConnector(Doc(), main) ? main : -1;
}

// Redraws the view (the application's when none is named).
void RedrawView(CM30715View* view)
{
    if (CM30715View* v = view ? view : theApp.view)
        v->Redraw();
}

// Unlike RedrawView alone, this also marks the document modified, so it is only called after a
// parameter changed.
void Redraw(CM30715View* view)
{
    RedrawView(view);
    MarkDocumentModified();
}

// Truncates to whole degrees and lifts negatives by one turn: -30.7 radians-as-degrees becomes
// -30, then 330.
int DegreesOf(double radians)
{
    int d = static_cast<int>(CMathSub::RadiansToDegrees(radians));
    if (d < 0) d += 360;
    return d;
}

// The parameter pair of curve handle selectedHandle - 1; -1 for a handle
// number that is no shape handle (the end handles 0 and 9, or a value from a
// file).
int CurvePair(int selectedHandle)
{
    // Handle 1 uses params 0 and 1, handle 5 uses params 8 and 9.
    return selectedHandle >= 1 && selectedHandle <= 5 ? 2 * (selectedHandle - 1) : -1;
}

template <typename F>
void ForSelectedConnectors(F f)
{
    // Visits, in index order, every connector on the current slide whose runtime is selected,
    // handing the callback its index, record and runtime.
    const int slide = Doc().header.currentSlide;
    const int count = arc::ObjectCount(Doc());
    for (int i = 0; i < count; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        if (r.kind == kObjectKindConnector && r.slideIndex == slide && Doc().objectRuntimes[i].selected)
            f(i, Doc().objects[i], Doc().objectRuntimes[i]);
    }
}

// Exchanges the two ends of a connector whole: attached object, connection
// point and position.
void ExchangeEnds(ObjectRecord& r)
{
    std::swap(r.fromObject, r.toObject);
    std::swap(r.fromPoint, r.toPoint);
    std::swap(r.fromX, r.toX);
    std::swap(r.fromY, r.toY);
}

// The middle segment of a parallel line dragged to `pointer` (its x for kind
// 2, its y for kind 6).
void DragParallel(ObjectRecord& r, const POINT* route, bool vertical, int pointer)
{
    // params[0] becomes the pointer's offset from the route start on the chosen axis. A route
    // whose start, second and fourth points run monotonically counts one, a pointer on the far
    // side of the start from the second point counts one, and an odd total swaps the ends: e=100,
    // g=150, rr=200, pointer 120 gives 1, so the ends are exchanged.
    auto axis = [vertical](const POINT& p) { return vertical ? p.y : p.x; };
    const int e = axis(route[0]), g = axis(route[1]), rr = axis(route[3]);
    r.params[0] = Ranged(ToSlide(pointer - e));
    int exchanges = 0;
    if (e < g && g < rr) ++exchanges;
    if (e > g && g > rr) ++exchanges;
    if ((e < g && pointer < e) || (e >= g && pointer > e)) ++exchanges;
    if (exchanges % 2 == 1)
        ExchangeEnds(r);
}

void DragFigure(ObjectRecord& r, const ObjectRuntime& rt, int handle, const POINT& pointer)
{
    // Handle 0 stores the pointer's percentage along the route start-to-end chord, capped at 100;
    // other handles measure the pointer's distance from handle 0 in slide pixels and clamp it to a
    // range chosen by kind and handle.
    const POINT* route = rt.outline[0];
    const POINT* handles = arc::Handles(rt, 0);
    if (handle == 0) {
        const int p = CMathSub::PercentAlongPath(route[0], route[3], pointer);
        r.params[0] = p > 100 ? 100 : p;
        return;
    }
    const int d = ToSlide(CMathSub::Distance(pointer, handles[0]));
    if (r.arcKind == kArcLightning) {
        r.params[1] = Clamp(d, 10, 50);
    } else if (r.arcKind == kArcGap) {
        if (handle <= 2)
            r.params[1] = Clamp(d, 3, 50);
        else
            r.params[2] = Clamp(d, 10, 150);
    } else if (handle <= 2) {
        r.params[1] = Clamp(d, 10, 50);
    } else if (handle == 3) {
        // When the segment from handle 3 to the pointer crosses the chord, params[2] flips to its
        // neighbour (3 becomes 4, 4 becomes 3); INT_MAX and INT_MIN are skipped because adding or
        // subtracting one would overflow them.
        POINT x;
        if (CMathSub::IntersectSegments(x, 0, handles[3], pointer, route[0], route[3]) &&
            r.params[2] != INT_MIN && r.params[2] != INT_MAX)
            r.params[2] = r.params[2] % 2 == 1 ? r.params[2] + 1 : r.params[2] - 1;
    }
}

}  // namespace

namespace arcedit {

int HitHandle(CArcSub& arcs, ArcHandleState& state, int x, int y)
{
    // No pools yet means no hit.
    if (!DocumentAtZoom(Doc()).PoolsReady())
        return -1;
    const int slide = Doc().header.currentSlide;
    const int count = arc::ObjectCount(Doc());
    for (int i = 0; i < count; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        const ObjectRuntime& rt = Doc().objectRuntimes[i];
        if (r.slideIndex != slide || r.kind != kObjectKindConnector || !rt.selected)
            continue;
        // Only the first five handles are tested, stopping at the first marker; the hit box is
        // half-open, so for a handle at x = 100 the pointer x may run from 95 to 104.
        const POINT* handles = arc::Handles(rt, 0);
        for (int k = 0; k < 5 && !arc::IsMarker(handles[k]); ++k) {
            const POINT h = handles[k];
            if (!(h.x - 5 <= x && x < h.x + 5 && h.y - 5 <= y && y < h.y + 5))
                continue;
            // handleIndex is zero-based, while selectedHandle is one-based as CurvePair expects.
            state.handleIndex = k;
            Doc().header.selectedHandle = k + 1;
            int cls = 2;
            const int kind = r.arcKind;
            // Every kind at or after kArcCurve1 gets cursor class 2; for the others the class
            // comes from the handle number or from the chord's angle in degrees.
            if (kind >= kArcCurve1) {
                cls = 2;
            } else if (kind == kArcParallelV || kind == kArcHorizontal2) {
                cls = k == 0 ? 6 : GetDirectionClass(DegreesOf(arcs.ChordAngle(Doc(), i)));
            } else if (kind == kArcVertical2 || kind == kArcParallelH) {
                cls = k == 0 ? 2 : GetDirectionClass(DegreesOf(arcs.ChordAngle(Doc(), i)));
            } else if (kind == kArcVertical3) {
                cls = k == 0 ? 2 : 6;
            } else if (kind == kArcHorizontal3) {
                cls = k == 0 ? 6 : 2;
            } else if (kind == kArcBump) {
                // Handle 3 of a bump is turned a quarter turn: a chord at 300 degrees gives 390,
                // wrapped to 30.
                int d = DegreesOf(arcs.ChordAngle(Doc(), i));
                if (k == 3) {
                    d += 90;
                    if (d > 360) d -= 360;
                }
                cls = GetDirectionClass(d);
            } else if (kind == kArcGap && k >= 3) {
                // A rotation of -30 degrees gives -30 + 450 = 420, wrapped to 60; a rotation of
                // 200 gives 290.
                const int d = static_cast<int>(CMathSub::RadiansToDegrees(r.rotation));
                int v = d < 0 ? d + 450 : d + 90;
                if (v > 360) v -= 360;
                cls = GetDirectionClass(v);
            } else {
                cls = GetDirectionClass(DegreesOf(arcs.ChordAngle(Doc(), i)));
            }
            state.cursorClass = cls;
            return i;
        }
    }
    return -1;
}

int BeginHandleDrag(CArcSub& arcs, ArcHandleState& state, int x, int y)
{
    // The scroll offset is added so the hit test runs in document coordinates; a hit only selects
    // and redraws, so the document is not marked modified.
    const POINT p = Pt(x + state.scroll.x, y + state.scroll.y);
    const int hit = HitHandle(arcs, state, p.x, p.y);
    if (hit < 0)
        return 0;
    Doc().header.mainSelection = hit;
    RedrawView(state.view);
    state.dragStart = p;
    state.dragging = 1;
    return 1;
}

void ApplyHandleDrag(CArcSub& arcs, ArcHandleState& state, int x, int y)
{
    const int main = MainConnector();
    if (main < 0)
        return;
    // The pointer is held inside the zoomed slide, and a move under 3 pixels on both axes from the
    // drag start changes nothing; every later move takes its own undo snapshot.
    x = Clamp(x, 0, DocumentAtZoom(Doc()).Zoomed(Doc().header.slideWidth));
    y = Clamp(y, 0, DocumentAtZoom(Doc()).Zoomed(Doc().header.slideHeight));
    if (std::abs(x - state.dragStart.x) < 3 && std::abs(y - state.dragStart.y) < 3)
        return;
    TakeUndoSnapshot();
    ObjectRecord& r = Doc().objects[main];
    const ObjectRuntime& rt = Doc().objectRuntimes[main];
    const POINT pointer = Pt(x, y);
    const int selectedHandle = Doc().header.selectedHandle;
    // The pointer becomes the absolute slide position of the selected control point; a handle
    // number that is no shape handle leaves the parameters but still redraws.
    if (arc::IsCurveKind(r.arcKind)) {
        const int pair = CurvePair(selectedHandle);
        if (pair >= 0) {
            r.params[pair] = ToSlide(x);
            r.params[pair + 1] = ToSlide(y);
        }
        Redraw(state.view);
        return;
    }
    if (arc::IsWaveKind(r.arcKind)) {
        // F is the foot of the perpendicular from the pointer onto the first stroke A-B. For
        // handle 1, an along-distance of 20 slide pixels gives params[0] = 60 on the flat kinds
        // and 40 otherwise, and the pointer's distance from the line becomes params[1], held to
        // 5..100.
        const POINT A = rt.arcStrokeEnds[0][0], B = rt.arcStrokeEnds[0][1];
        POINT F;
        CMathSub::PerpendicularFoot(F, pointer, A, B);
        const double along = CMathSub::Distance(A, F);
        if (selectedHandle == 1) {
            const bool flat = r.arcKind == kArcFlatPeaks || r.arcKind == kArcFlatWave;
            r.params[0] = Clamp(ToSlide(along * (flat ? 3 : 2)), 5, 100);
            const int amplitude = ToSlide(CMathSub::Distance(pointer, F));
            r.params[1] = amplitude <= 4 ? 5 : (amplitude > 100 ? 100 : amplitude);
        } else {
            const POINT flatEnd = arc::Handles(rt, 0)[1];
            const int D = ToSlide(CMathSub::Distance(A, flatEnd) / 2);
            // A flat-run handle on the start stroke point has no run to count.
            r.params[2] = D == 0 ? 0 : Clamp(CMathSub::Distance(A, F) / D, 0, 20);
        }
        Redraw(state.view);
        return;
    }
    // All other kinds apply the drag to every selected connector on the slide, skipping those
    // whose route starts with a marker; then all routes are rebuilt before the redraw.
    const int handle = state.handleIndex;
    ForSelectedConnectors([&](int, ObjectRecord& c, const ObjectRuntime& crt) {
        const POINT* route = crt.outline[0];
        if (arc::IsMarker(route[0]))
            return;
        const POINT P0 = route[0];
        switch (c.arcKind) {
        case kArcParallelV:
            DragParallel(c, route, false, x);
            break;
        case kArcParallelH:
            DragParallel(c, route, true, y);
            break;
        case kArcVertical2: case kArcVertical3:
            if (handle == 0) c.params[0] = Ranged(ToSlide(y - P0.y));
            else if (handle == 1) c.params[1] = Ranged(ToSlide(x - P0.x));
            break;
        case kArcHorizontal2:
            if (handle == 0) c.params[0] = Ranged(ToSlide(x - P0.x));
            break;
        case kArcHorizontal3:
            if (handle == 0) c.params[1] = Ranged(ToSlide(x - P0.x));
            else if (handle == 1) c.params[0] = Ranged(ToSlide(y - P0.y));
            break;
        case kArcLightning: case kArcGap: case kArcBump:
            DragFigure(c, crt, handle, pointer);
            break;
        default:
            break;
        }
    });
    arcs.RerouteAll(Doc());
    Redraw(state.view);
}

// Unlike a drag, a key step takes no undo snapshot.
void StepHandle(ArcHandleState& state, int dx, int dy)
{
    const int main = MainConnector();
    if (main < 0)
        return;
    const int sx = KeyStep(dx), sy = KeyStep(dy);
    ObjectRecord& r = Doc().objects[main];
    const int selectedHandle = Doc().header.selectedHandle;
    if (arc::IsCurveKind(r.arcKind)) {
        const int pair = CurvePair(selectedHandle);
        if (pair >= 0) {
            r.params[pair] += sx;
            r.params[pair + 1] += sy;
        }
    } else if (arc::IsWaveKind(r.arcKind)) {
        if (selectedHandle == 1) {
            // When the connector runs right to left, a right step shortens params[0]; an up step,
            // with negative dy, raises params[1].
            r.params[0] = Clamp(r.fromX < r.toX ? r.params[0] + sx : r.params[0] - sx, 5, 100);
            r.params[1] = Clamp(r.params[1] - sy, 5, 100);
        } else {
            r.params[2] = Clamp(r.params[2] + sx, 0, 20);
        }
    } else {
        // For kArcVertical3 and kArcHorizontal3 the non-moving axis picks the other parameter, so
        // a purely horizontal step on kArcVertical3 changes params[1].
        ForSelectedConnectors([&](int, ObjectRecord& c, const ObjectRuntime& crt) {
            switch (c.arcKind) {
            case kArcParallelV: case kArcHorizontal2:
                if (dx != 0) c.params[0] = Ranged(c.params[0] + sx);
                break;
            case kArcVertical2: case kArcParallelH:
                if (dy != 0) c.params[0] = Ranged(c.params[0] + sy);
                break;
            case kArcVertical3:
                if (dy != 0) c.params[0] = Ranged(c.params[0] + sy);
                else c.params[1] = Ranged(c.params[1] + sx);
                break;
            case kArcHorizontal3:
                if (dx != 0) c.params[1] = Ranged(c.params[1] + sx);
                else c.params[0] = Ranged(c.params[0] + sy);
                break;
            case kArcLightning: case kArcGap: case kArcBump:
                if (dy != 0) {
                    // When the route end lies above its start, the vertical step is inverted
                    // before it is clamped to 0..100.
                    const bool upward = crt.outline[0][3].y < crt.outline[0][0].y;
                    c.params[0] = Clamp(upward ? c.params[0] - sy : c.params[0] + sy, 0, 100);
                } else {
                    c.params[1] = Clamp(c.params[1] + sx, c.arcKind == kArcGap ? 3 : 10, 50);
                }
                break;
            default:
                break;
            }
        });
    }
    Redraw(state.view);
}

// Takes the undo snapshot before the curve is straightened; nothing is redrawn or marked modified
// here.
void Straighten(CArcSub& arcs)
{
    const int main = MainConnector();
    if (main < 0)
        return;
    TakeUndoSnapshot();
    arcs.StraightenCurve(Doc(), main);
}

}  // namespace arcedit
