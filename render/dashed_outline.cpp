// Dashed outlines stroked in pieces cut to the surface.
#include "render/dashed_outline.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "render/figure.h"

namespace {

// Positions and widths in the dc are pixels of the surface: a memory or
// window dc with the text mapping and no world transform.
bool DrawsInPixels(HDC dc)
{
    const DWORD kind = GetObjectType(dc);
    if ((kind != OBJ_MEMDC && kind != OBJ_DC) || GetMapMode(dc) != MM_TEXT)
        return false;
    if (GetGraphicsMode(dc) != GM_ADVANCED)
        return true;
    XFORM x;
    return GetWorldTransform(dc, &x) && x.eM11 == 1.0f && x.eM12 == 0.0f && x.eM21 == 0.0f &&
           x.eM22 == 1.0f && x.eDx == 0.0f && x.eDy == 0.0f;
}

struct Box {
    double left, top, right, bottom;
};

Box Grown(const RECT& r, double by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The box of the figure's points (an arc's box for an arc).
Box FigureBox(int figureCode, const POINT* points, const RECT& arcBox)
{
    if (figureCode == kFigureArc)
        return {double(arcBox.left), double(arcBox.top), double(arcBox.right), double(arcBox.bottom)};
    int count = 2;
    if (figureCode == kFigureBezier13) count = 13;
    else if (figureCode == kFigureBezier25) count = 25;
    else if (figureCode == kFigureQuad) count = 4;
    else if (figureCode >= 3) count = figureCode;
    else if (figureCode <= -4) count = -figureCode;
    Box b = {double(points[0].x), double(points[0].y), double(points[0].x), double(points[0].y)};
    for (int i = 1; i < count; ++i) {
        b.left = std::min(b.left, double(points[i].x));
        b.right = std::max(b.right, double(points[i].x));
        b.top = std::min(b.top, double(points[i].y));
        b.bottom = std::max(b.bottom, double(points[i].y));
    }
    return b;
}

bool Inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The line from a to b with the dc's pen, cut to `shown`. The start moves
// on by whole dash patterns only, so that the dashes fall where they would
// on the whole line (exactly on level and upright lines); the end is cut
// freely, the dashes running from the start.
void StrokePiece(HDC dc, POINT a, POINT b, const Box& shown, double pattern)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double t0 = 0.0, t1 = 1.0;
    // The part of the line inside the box (its parameter from t0 to t1).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - shown.left, shown.right - a.x, a.y - shown.top, shown.bottom - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0 && t0 > 0.0) {
        const double skipped = std::floor(t0 * length / pattern) * pattern;
        t0 = skipped / length;
    }
    const POINT from = {a.x + LONG(std::lround(dx * t0)), a.y + LONG(std::lround(dy * t0))};
    const POINT to = {a.x + LONG(std::lround(dx * t1)), a.y + LONG(std::lround(dy * t1))};
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

// The figure's outline as a path (the same calls DrawFigurePass strokes it
// with).
void TraceOutline(HDC dc, int figureCode, const POINT* points, const RECT& arcBox)
{
    switch (figureCode) {
    case kFigureBezier13: PolyBezier(dc, points, 13); break;
    case kFigureBezier25: PolyBezier(dc, points, 25); break;
    case kFigureQuad: Polygon(dc, points, 4); break;
    case kFigureArc:
        Arc(dc, arcBox.left, arcBox.top, arcBox.right, arcBox.bottom, points[2].x, points[2].y,
            points[1].x, points[1].y);
        break;
    case kFigureEllipse: Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y); break;
    default:
        if (figureCode >= 3)
            Polygon(dc, points, figureCode);
        else
            PolyBezier(dc, points, static_cast<DWORD>(-figureCode));
        break;
    }
}

}  // namespace

bool DashedOutlineReachesFar(HDC dc, int figureCode, const POINT* points, const RECT& arcBox)
{
    if (!dc || !points || !DrawsInPixels(dc))
        return false;
    RECT clip;
    const int region = GetClipBox(dc, &clip);
    if (region == ERROR)
        return false;
    return region == NULLREGION ||
           !Inside(FigureBox(figureCode, points, arcBox), Grown(clip, kDashedOutlineReach));
}

void StrokeDashedOutlineInPieces(HDC dc, int figureCode, const POINT* points, const RECT& arcBox,
                                 int penWidth)
{
    RECT clip;
    const int region = dc && points ? GetClipBox(dc, &clip) : ERROR;
    if (region == ERROR || region == NULLREGION)
        return;
    // Caps and joins reach a pen's width beyond the line at most.
    const int width = penWidth > 1 ? penWidth : 1;
    const Box shown = Grown(clip, width + 2.0);
    const double pattern = double(kDashPatternWidths) * width;
    if (figureCode == kFigureSegment) {
        StrokePiece(dc, points[0], points[1], shown, pattern);
        return;
    }
    // Other figures: their outline flattened to straight pieces.
    if (!BeginPath(dc))
        return;
    TraceOutline(dc, figureCode, points, arcBox);
    if (!EndPath(dc) || !FlattenPath(dc)) {
        AbortPath(dc);
        return;
    }
    const int n = GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> at(n > 0 ? n : 0);
    std::vector<BYTE> kinds(n > 0 ? n : 0);
    const bool read = n > 0 && GetPath(dc, at.data(), kinds.data(), n) == n;
    AbortPath(dc);
    if (!read)
        return;
    POINT start = at[0], last = at[0];
    for (int i = 0; i < n; ++i) {
        const BYTE kind = kinds[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            start = last = at[i];
            continue;
        }
        StrokePiece(dc, last, at[i], shown, pattern);
        last = at[i];
        if (kinds[i] & PT_CLOSEFIGURE) {
            StrokePiece(dc, last, start, shown, pattern);
            last = start;
        }
    }
}
