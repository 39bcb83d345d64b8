/*
 * Animates a highlight around one document object in the editing view. StartHoverAnimation
 * measures the object in scrolled client coordinates, fills the view's HoverState with up to
 * kHoverMaxRings tilted rings through BuildHoverRing, records their bounding box and starts the
 * view's timer. DrawHoverFrame saves the feedback area over that box, draws an eight-point trail
 * on each ring and moves every ring's phase on by one point. StopHoverAnimation ends the feedback,
 * clears index and ringCount and kills the timer. Until a start succeeds ringCount stays 0, so
 * DrawHoverFrame returns at once.
 */
#include "editor/hover_highlight.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/view_feedback.h"
#include <algorithm>
#include "render/object_geometry.h"
#include "fw/gdi.h"
#include <cmath>
#include <cstdlib>
#include <ctime>

const COLORREF kHoverColours[10] = {0xC0C0FF, 0xFFC0F7, 0xF7C07B, 0xA5A5FF, 0xC0C0F7,
                                    0xF7A580, 0x7B7BFF, 0x7BC0F7, 0xF7F380, 0xF3ADFF};

namespace {

const double kPi = 3.14159265358979323846;

// Swaps edges so that left <= right and top <= bottom; e.g. {10, 0, 2, 5} becomes {2, 0, 10, 5},
// which the later size checks rely on.
RECT NormalisedRect(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// The object's rectangle in view units: a connector's outline box, a node's
// turned shape corners, or (a shape not laid out yet) its own box.
RECT ObjectViewRect(int index)
{
    const ObjectRecord& r = Doc().objects[index];
    // A connector whose outline box is empty falls through to GetObjectRect below.
    if (r.kind == kObjectKindConnector) {
        RECT box = GetOutlineBounds(Doc(), index);
        if (!IsRectEmpty(&box))
            return NormalisedRect(box);
    } else if (Doc().objectRuntimes) {
        // Only the first set of control points is read, as four corners.
        const POINT* c = Doc().objectRuntimes[index].controlPoints[0];
        bool built = false;
        RECT box = {c[0].x, c[0].y, c[0].x, c[0].y};
        for (int k = 0; k < 4; ++k) {
            // built turns true once any corner is non-zero. All-zero corners, or a first corner of
            // (-1, -1), fall through to the object's own box.
            built = built || c[k].x != 0 || c[k].y != 0;
            box.left = std::min(box.left, c[k].x);
            box.top = std::min(box.top, c[k].y);
            box.right = std::max(box.right, c[k].x);
            box.bottom = std::max(box.bottom, c[k].y);
        }
        if (built && !(c[0].x == -1 && c[0].y == -1))
            return box;
    }
    RECT box;
    GetObjectRect(Doc(), box, index, 0);
    return NormalisedRect(box);
}

}   // namespace

int HoverTimerPeriod(int speedAnime)
{
    // E.g. SpeedAnime 3 gives 35 ms; 0 gives 5 ms.
    return speedAnime * 10 + 5;
}

COLORREF HoverTrailColour(COLORREF base, int k)
{
    int r = GetRValue(base), g = GetGValue(base), b = GetBValue(base);
    for (int step = 0; step < k; ++step) {
        // Each step takes 8 from every channel, clamped at 0 so nothing wraps; e.g. a channel of
        // 192 at k = 3 becomes 168.
        r = r <= 7 ? 0 : r - 8;
        g = g <= 7 ? 0 : g - 8;
        b = b <= 7 ? 0 : b - 8;
    }
    const COLORREF c = RGB(r, g, b);
    // A base such as 0x101010 reaches black at k = 2, so its later trail steps come out grey as
    // well.
    return c == 0 || base == static_cast<COLORREF>(-1) ? 0x808080 : c;
}

int BuildHoverRing(HoverState& hover, int ring, const RECT& orbit, const RECT& object, int tiltDegrees)
{
    // The half axes come from the orbit. When either is 1 or less, or ring is out of range,
    // nothing is written.
    const double ax = (orbit.right - orbit.left) / 2.0, ay = (orbit.bottom - orbit.top) / 2.0;
    if (!(ax > 1.0 && ay > 1.0) || ring < 0 || ring >= kHoverMaxRings)
        return 0;
    const double cx = (orbit.left + orbit.right) / 2.0, cy = (orbit.top + orbit.bottom) / 2.0;
    const double tilt = tiltDegrees * kPi / 180.0;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    for (int k = 0; k < kHoverRingPoints; ++k) {
        const double t = 2.0 * kPi * k / kHoverRingPoints;
        const double ex = ax * std::cos(t), ey = ay * std::sin(t);
        // The point on the untilted ellipse is turned by the tilt about the centre and truncated
        // by the cast. With 60 points, t steps by 6 degrees.
        POINT p = {static_cast<LONG>(cx + ex * ct - ey * st), static_cast<LONG>(cy + ex * st + ey * ct)};
        // Only the half right of the centre is tested, so that half is hidden inside the object
        // while the left half always shows.
        const bool behind = p.x > cx && PtInRect(&object, p);
        hover.rings[ring][k] = p;
        hover.drawn[ring][k] = behind ? 0 : 1;
    }
    return 1;
}

int StartHoverAnimation(CM30715View* view, int index, POINT point)
{
    const DocumentHeader& h = Doc().header;
    if (!view || !Doc().objects || index < 0 || index >= h.objectCount)
        return 0;
    // PlayAnime is the ring count, capped at kHoverMaxRings below; 0 or less turns the highlight
    // off.
    const int rings = theApp.SysSwitches.PlayAnime;
    // a and b bound the random growth of the horizontal and vertical radii. At zoom 0.05, a
    // truncates to 0 and the start is refused, which also keeps rand() % a from dividing by zero.
    const int a = static_cast<int>(10 * h.zoom), b = static_cast<int>(50 * h.zoom);
    if (rings <= 0 || a == 0 || b == 0)
        return 0;
    const POINT scroll = view->GetScrollPosition();
    RECT object = ObjectViewRect(index);
    OffsetRect(&object, -scroll.x, -scroll.y);
    const int w = object.right - object.left, hgt = object.bottom - object.top;
    // Both sides must exceed 100 for this to apply: a 300 x 40 object keeps its own rectangle.
    if (w > 100 && hgt > 100) {
        const int mx = (object.left + object.right) / 2, my = (object.top + object.bottom) / 2;
        object = RECT{mx - 50, my - 50, mx + 50, my + 50};
    }
    POINT centre = {point.x - scroll.x, point.y - scroll.y};
    const ObjectRecord& r = Doc().objects[index];
    // For anything but a connector, the ring centre takes the object's zoomed centreY; x stays at
    // the pointer.
    if (r.kind != kObjectKindConnector)
        centre.y = static_cast<int>(r.centreY * h.zoom) - scroll.y;
    // Seeded from the clock, so two starts within the same second draw the same rings.
    srand(static_cast<unsigned>(time(nullptr)));
    // The radii start at half the shorter side. E.g. a 100 x 100 square at zoom 1 gives rx from 50
    // to 59 and ry from 50 to 99.
    const int e = std::min(object.right - object.left, object.bottom - object.top) / 2;
    const int tilt = rand() % 359;
    const int count = std::min(rings, kHoverMaxRings);
    for (int i = 0; i < count; ++i) {
        const int rx = e + rand() % a, ry = e + rand() % b;
        const RECT orbit = {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
        // Ring tilts are offset by 60 i (i + 1): 0, 120 and 360 degrees for rings 0 to 2. If a
        // ring fails, the function returns before ringCount or the timer is set.
        if (!BuildHoverRing(view->hover, i, orbit, object, tilt + 60 * i * (i + 1)))
            return 0;
    }
    // The bounding box of every ring point, seeded with the first point of ring 0.
    RECT all = {view->hover.rings[0][0].x, view->hover.rings[0][0].y, view->hover.rings[0][0].x,
                view->hover.rings[0][0].y};
    for (int i = 0; i < count; ++i)
        for (const POINT& p : view->hover.rings[i]) {
            all.left = std::min(all.left, p.x);
            all.top = std::min(all.top, p.y);
            all.right = std::max(all.right, p.x);
            all.bottom = std::max(all.bottom, p.y);
        }
    // Widened by 4 x zoom, the same figure DrawHoverFrame uses for its pen width.
    const int grow = static_cast<int>(4 * h.zoom);
    InflateRect(&all, grow, grow);
    view->hover.rect = all;
    view->hover.ringCount = count;
    // Every trail starts again at point 0.
    for (int& phase : view->hover.phase)
        phase = 0;
    view->hover.index = index;
    // The timer is set only when the window exists; otherwise timerId is 0.
    view->hover.timerId = view->Handle() ? SetTimer(view->Handle(), kHoverTimer,
                                                    HoverTimerPeriod(theApp.SysSwitches.SpeedAnime), nullptr)
                                         : 0;
    return 1;
}

void DrawHoverFrame(CM30715View* view)
{
    if (!view || !view->Handle() || view->hover.ringCount <= 0)
        return;
    HDC dc = GetDC(view->Handle());
    SaveFeedbackArea(view, dc, view->hover.rect);
    // The pen width, at least 2 px.
    const int width = std::max(2, static_cast<int>(4 * Doc().header.zoom));
    for (int i = 0; i < view->hover.ringCount; ++i) {
        // pens[k] is the ring colour darkened k steps, so pens[7] is the darkest.
        FwPen pens[8];
        for (int k = 0; k < 8; ++k)
            pens[k].Reset(CreatePen(PS_SOLID, width, HoverTrailColour(kHoverColours[i], k)));
        FwSelection selection(dc);
        for (int k = 0; k < 8; ++k) {
            // The trail covers points phase - 7 to phase, and the newest point gets the darkest
            // pen. The second modulo handles negative remainders: phase 3 with k 0 gives n = 56.
            const int n =
                ((view->hover.phase[i] + k - 7) % kHoverRingPoints + kHoverRingPoints) % kHoverRingPoints;
            // Points marked behind the object are skipped, which leaves gaps in the trail.
            if (!view->hover.drawn[i][n])
                continue;
            const POINT p = view->hover.rings[i][n];
            selection.Select(pens[k]);
            // Equal start and end points make Arc draw a whole ellipse, a small 3 x 3 dot at p.
            Arc(dc, p.x - 1, p.y - 1, p.x + 2, p.y + 2, p.x + 1, p.y, p.x + 1, p.y);
        }
        // The DC's earlier pen goes back before this ring's pens are replaced.
        selection.Restore();
        // Even rings advance and odd rings go back, wrapping between 0 and kHoverRingPoints - 1,
        // so neighbouring rings turn in opposite directions.
        if (i % 2 == 0)
            view->hover.phase[i] =
                view->hover.phase[i] == kHoverRingPoints - 1 ? 0 : view->hover.phase[i] + 1;
        else
            view->hover.phase[i] =
                view->hover.phase[i] == 0 ? kHoverRingPoints - 1 : view->hover.phase[i] - 1;
    }
    ReleaseDC(view->Handle(), dc);
}

void StopHoverAnimation(CM30715View* view)
{
    if (!view)
        return;
    // Once index and ringCount are cleared, DrawHoverFrame does nothing until the next start.
    // KillTimer runs only while the window exists.
    EndFeedback(view);
    view->hover.index = -1;
    view->hover.ringCount = 0;
    if (view->Handle())
        KillTimer(view->Handle(), kHoverTimer);
    view->hover.timerId = 0;
}
