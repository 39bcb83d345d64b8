/*
 * Wraps the shared cut-out steps around work-pair, keyed-copy, geometry and figure helpers, so
 * each shape family calls Cover, paints in the key colour on pair 1, then calls Finish.
 */
#include "show/transition_cutout.h"
#include "core/mathsub.h"
#include "render/figure.h"

namespace transition_cutout {

int Cover(const TransitionStep& s, const TransitionPicture& top, const TransitionPicture& under) {
    // When pair 1 cannot be made nothing is copied, so the caller stops before painting.
    if (!ChangeSlide::MakeWorkPair(s.engine->pair1, s.destination.dc, s.width, s.height)) return 0;
    ChangeSlide::CopyOrBlack(s.engine->pair1.dc, top, s.width, s.height);
    ChangeSlide::CopyOrBlack(s.destination.dc, under, s.width, s.height);
    return 1;
}

void Finish(const TransitionStep& s, COLORREF key) {
    ChangeSlide::KeyedCopy(s.destination.dc, 0, 0, s.width, s.height, s.engine->pair1.dc, key);
}

POINT Turned(POINT c, POINT p, double angle) {
    POINT out;
    CMathSub::RotatePoint(false, c, p, angle, out);
    return out;
}

POINT Towards(int d, POINT a, POINT b) {
    POINT out;
    CMathSub::PointTowards(out, d, a, b);
    return out;
}

POINT AtAngle(POINT c, int r, double angle) {
    // The start point lies r straight above c, because screen y grows downwards.
    return Turned(c, POINT{c.x, c.y - r}, angle);
}

RECT Around(POINT c, int a, int b) {
    RECT r = {c.x, c.y, c.x, c.y};
    InflateRect(&r, a, b);
    return r;
}

void Figure(HDC dc, int code, const POINT* points, int fill, int line, int style, int width) {
    DrawFigureAtZoom(1.0f, dc, code, points, fill, line, style, 0, 0, width);
}

}  // namespace transition_cutout
