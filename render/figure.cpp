// The figure painter: multi-pass strokes of the 40 line styles.
#include "render/figure.h"
#include <algorithm>
#include <cstdlib>
#include "core/app_helpers.h"
#include "render/dashed_outline.h"
#include "render/figure_fill.h"
#include "render/scoped_memo.h"

namespace {

// One GDI pass of a line style, widths still in slide units.
struct Pass {
    int width;        // slide units, before the zoom
    int colour;       // line colour of the pass
    int penStyle;     // 0..4
    bool fill;        // the pass fills with the figure's fill colour
};

const int kRainbow[7] = {0x0000FF, 0x0080FF, 0x80FFFF, 0x008000, 0xFF8000, 0x804000, 0xFF00FF};
const int kLightRainbow[7] = {0x90B0F5, 0xA1D7FC, 0xB1F9FF, 0xADD4A5, 0xE2BCA3, 0xCA9AA5, 0xCDA7CF};

// Outer line width a and centre line width c of the stripe styles 23-37
// (the name a b c b a in units u, 2a + 2b + c = 13).
const int kStripeOuter[15] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5};
const int kStripeCentre[15] = {9, 7, 5, 3, 1, 7, 5, 3, 1, 5, 3, 1, 3, 1, 1};

int PenStyleBits(int penStyle)
{
    switch (penStyle) {
    case 1: return PS_DASH;
    case 2: return PS_DOT;
    case 3: return PS_DASHDOT;
    case 4: return PS_DASHDOTDOT;
    default: return PS_SOLID;
    }
}

int CapBits(int cap)
{
    if (cap == 0) return PS_ENDCAP_ROUND;
    if (cap == 1) return PS_ENDCAP_SQUARE;
    return PS_ENDCAP_FLAT;
}

int JoinBits(int join)
{
    if (join == 0) return PS_JOIN_BEVEL;
    if (join == 1) return PS_JOIN_ROUND;
    return PS_JOIN_MITER;
}

// The widest pen a pass is drawn with, in view pixels: the widest line the
// pane offers at the largest zoom, with room to spare. Wider pens, whatever
// the width or zoom asked, are drawn this wide (the system's wide lines fail
// far beyond it).
const int kMaxPenWidth = kMaxFigurePenWidth;

int ZoomWidth(int width, float zoom)
{
    const float w = static_cast<float>(width) * zoom;
    if (!(w > 0.0f))
        return 0;
    return w < static_cast<float>(kMaxPenWidth) ? static_cast<int>(w) : kMaxPenWidth;
}

// The closed figures whose last pass of a double to sevenfold line leaves
// the inner halves of the earlier strokes visible.
bool LastPassUnfilled(int figureCode)
{
    return figureCode == kFigureBezier13 || figureCode == kFigureQuad || figureCode == kFigureEllipse;
}

// Builds the passes of a line style 0..39, widest first. `last` is set when
// the final pass is the style's "last pass", skipped when its zoomed width
// truncates to 0.
int StylePasses(int style, int width, int lineColour, int gapColour, int figureCode,
                Pass passes[7], bool& last)
{
    const int u = width / 4 > 1 ? width / 4 : 1;
    const int h = width / 2 > 1 ? width / 2 : 1;
    const bool lastFill = !LastPassUnfilled(figureCode);
    last = false;
    int n = 0;
    if (style >= kLineSolid && style <= kLineDashDotDot) {
        passes[n++] = {width, lineColour, style, true};
    } else if (style >= kLineDouble && style < kLineDoubleInnerDash) {
        passes[n++] = {u + 2 * h, lineColour, style - kLineDouble, true};
        passes[n++] = {u, gapColour, 0, lastFill};
        last = true;
    } else if (style >= kLineDoubleInnerDash && style < kLineTriple) {
        passes[n++] = {u + 2 * h, lineColour, 0, true};
        passes[n++] = {u, gapColour, style - kLineDoubleInnerDash + 1, lastFill};
        last = true;
    } else if (style >= kLineTriple && style < kLineOuterLight) {
        const int count = style - 11;
        for (int k = 0; k < count; ++k) {
            const bool isLast = k == count - 1;
            passes[n++] = {(2 * (count - k) - 1) * u, (k % 2 == 0) ? lineColour : gapColour, 0,
                           isLast ? lastFill : true};
        }
        last = true;
    } else if (style == kLineOuterLight || style == kLineOuterDark) {
        const int amount = style == kLineOuterLight ? 16 : -16;
        int colour = lineColour;
        for (int k = 0; k < 6; ++k) {
            colour = ShadeColour(colour, amount);
            passes[n++] = {(13 - 2 * k) * u, colour, 0, false};
        }
        colour = ShadeColour(colour, amount);
        passes[n++] = {u, colour, 0, true};
        last = true;
    } else if (style == kLineRainbow || style == kLineLightRainbow ||
               style == kLineRandomDark || style == kLineRandomBright) {
        for (int k = 0; k < 7; ++k) {
            int colour;
            if (style == kLineRainbow)
                colour = kRainbow[k];
            else if (style == kLineLightRainbow)
                colour = kLightRainbow[k];
            else
                colour = RandomLightColour(style == kLineRandomDark ? 0 : 255);
            passes[n++] = {k < 6 ? (13 - 2 * k) * u : u, colour, 0, true};
        }
        last = true;
    } else if (style >= kLineStripeFirst && style <= kLineStripeLast) {
        const int a = kStripeOuter[style - kLineStripeFirst];
        const int c = kStripeCentre[style - kLineStripeFirst];
        passes[n++] = {13 * u, lineColour, 0, false};
        passes[n++] = {(13 - 2 * a) * u, gapColour, 0, false};
        passes[n++] = {c * u, lineColour, 0, false};
    } else {
        // Not a line style of the program: a plain solid line.
        passes[n++] = {width, lineColour, 0, true};
    }
    return n;
}

// The figures whose outline the cosmetic pen draws as the geometric pen of
// width 1 does: closed figures (an open poly-curve that ends where it starts
// is closed as well), and segments longer than a few pixels (the ends of
// very short geometric lines fall otherwise). Not arcs.
bool CosmeticMatches(int figureCode, const POINT* points)
{
    if (figureCode == kFigureSegment)
        return std::abs(points[1].x - points[0].x) + std::abs(points[1].y - points[0].y) > 3;
    if (figureCode <= -4)
        return points[-figureCode - 1].x == points[0].x && points[-figureCode - 1].y == points[0].y;
    return figureCode >= 3 || figureCode == kFigureQuad || figureCode == kFigureEllipse ||
           figureCode == kFigureBezier13 || figureCode == kFigureBezier25;
}

long long BoxArea(const POINT* points, int count)
{
    if (count <= 0)
        return 0;
    long long left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min<long long>(left, points[i].x);
        right = std::max<long long>(right, points[i].x);
        top = std::min<long long>(top, points[i].y);
        bottom = std::max<long long>(bottom, points[i].y);
    }
    return (right - left) * (bottom - top);
}

// The pens and solid brushes kept while a FigurePaintScope lives on the
// thread: a slide draws most of its figures with a few of them.
struct KeptObject {
    int kind = 0;        // 1 solid brush, 2 cosmetic pen, 3 geometric pen
    DWORD style = 0;     // pen style bits
    int width = 0;
    COLORREF colour = 0;
    bool hollow = false; // the geometric pen's line brush is hollow
    FwGdiObject<HGDIOBJ> object;
};

thread_local ScopedMemo<KeptObject, 12> t_kept;

// The object of that description: a kept one, or one made now and held by
// `owned` (no scope open).
HGDIOBJ KeptOrMade(int kind, DWORD style, int width, COLORREF colour, bool hollow,
                   FwGdiObject<HGDIOBJ>& owned)
{
    auto& kept = t_kept;
    if (kept.Open()) {
        const KeptObject* found = kept.Find([&](const KeptObject& e) {
            return e.kind == kind && e.style == style && e.width == width &&
                   e.colour == colour && e.hollow == hollow;
        });
        if (found)
            return found->object;
    }
    FwGdiObject<HGDIOBJ> made;
    if (kind == 1) {
        made.Reset(CreateSolidBrush(colour));
    } else if (kind == 2) {
        made.Reset(CreatePen(PS_SOLID, 1, colour));
    } else {
        LOGBRUSH line = {};
        line.lbStyle = hollow ? BS_HOLLOW : BS_SOLID;
        line.lbColor = hollow ? 0 : colour;
        made.Reset(ExtCreatePen(style, width, &line, 0, nullptr));
    }
    if (!made || !kept.Open()) {
        owned = std::move(made);
        return owned;
    }
    // The oldest kept object gives its place up.
    return kept.Add({kind, style, width, colour, hollow, std::move(made)}).object;
}

}  // namespace

FigurePaintScope::FigurePaintScope()
{
    t_kept.OpenScope();
}

FigurePaintScope::~FigurePaintScope()
{
    t_kept.CloseScope();
}

HBRUSH FigureSolidBrush(COLORREF colour, FwBrush& owned)
{
    FwGdiObject<HGDIOBJ> made;
    HBRUSH brush = static_cast<HBRUSH>(KeptOrMade(1, 0, 0, colour, false, made));
    owned.Reset(static_cast<HBRUSH>(made.Release()));
    return brush;
}

bool figureFillsOnBits = true;
long long figurePathFillOnBitsArea = 1024LL * 1024;
bool figureThinLinesCosmetic = true;

int FigureGapColour(HDC dc, int lineColour, POINT at)
{
    if (lineColour != 0xFFFFFF)
        return 0xFFFFFF;
    const COLORREF pixel = GetPixel(dc, at.x, at.y);
    if (pixel == CLR_INVALID)
        return 0xFFFFFF;
    return static_cast<int>(pixel & 0xFFFFFF);
}

void DrawFigurePass(int penWidth, HDC dc, const POINT* points, int figureCode, int fillColour,
                    int lineColour, int penStyle, int lineCap, int lineJoin, const RECT& arcBox)
{
    FwGdiObject<HGDIOBJ> ownBrush;
    HBRUSH fillBrush =
        fillColour == -1
            ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
            : static_cast<HBRUSH>(KeptOrMade(1, 0, 0, static_cast<COLORREF>(fillColour), false,
                                             ownBrush));
    if (!fillBrush)
        fillBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    const bool filled = fillColour != -1;
    // Strokes alone (curves, arcs and segments without a fill) never paint
    // with the brush: the dc's brush is left as it is.
    const bool brushUsed = filled || !(figureCode == kFigureBezier25 ||
                                       figureCode == kFigureBezier13 || figureCode == kFigureArc ||
                                       figureCode == kFigureSegment || figureCode <= -4);
    FwSelection brushes(dc);
    if (brushUsed)
        brushes.Select(fillBrush);
    // The miter limit is left as the dc has it: a limit below 1 is refused
    // by the system on Windows, and some GDI implementations would instead
    // take 0 and bevel every mitered corner.
    if (penStyle < 0 || penStyle >= kPenStyleCount)
        penStyle = 0;
    // A solid line one pixel wide is drawn with the cosmetic pen where that
    // gives the pixels of the geometric one (closed figures and segments on
    // a memory DC drawing one to one): the geometric pen is stroked as an
    // outline polygon, many times slower.
    // Whether the dc draws one to one is asked once for the pass: the pen
    // and the fill on the bits both want it.
    int oneToOne = -1;
    auto drawsOneToOne = [&] {
        if (oneToOne < 0) oneToOne = FigureDrawsOneToOne(dc) ? 1 : 0;
        return oneToOne == 1;
    };
    const bool cosmetic = figureThinLinesCosmetic && penWidth <= 1 && penStyle == 0 &&
                          lineColour != -1 && (lineColour & 0xFF000000) == 0 &&
                          CosmeticMatches(figureCode, points) && drawsOneToOne();
    FwGdiObject<HGDIOBJ> ownPen;
    HPEN pen = static_cast<HPEN>(
        cosmetic ? KeptOrMade(2, 0, 1, static_cast<COLORREF>(lineColour), false, ownPen)
                 : KeptOrMade(3,
                              PS_GEOMETRIC | PenStyleBits(penStyle) | CapBits(lineCap) |
                                  JoinBits(lineJoin),
                              penWidth > 0 ? penWidth : 1,
                              lineColour == -1 ? 0 : static_cast<COLORREF>(lineColour),
                              lineColour == -1, ownPen));
    // A pen that cannot be made must not leave the dc's previous pen drawing.
    const FwSelect usePen(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
    // A dashed outline reaching far beyond the surface: the fill as ever,
    // then the outline in the pieces the surface shows.
    if (penStyle != 0 && pen && lineColour != -1 &&
        DashedOutlineReachesFar(dc, figureCode, points, arcBox)) {
        if (filled)
            DrawFigurePass(penWidth, dc, points, figureCode, fillColour, -1, 0, lineCap, lineJoin,
                           arcBox);
        StrokeDashedOutlineInPieces(dc, figureCode, points, arcBox, penWidth);
        return;
    }
    // Fills go straight into the bits of a DIB section where they can: the
    // outline is then drawn on its own with the hollow brush (and not at all
    // with the hollow pen).
    const bool onBits = filled && figureFillsOnBits && (fillColour & 0xFF000000) == 0 &&
                        fillBrush != GetStockObject(NULL_BRUSH);
    const COLORREF fill = static_cast<COLORREF>(fillColour);
    const bool outline = lineColour != -1;
    // A path is read back before it is filled on the bits, which only pays
    // for a large figure: smaller ones GDI fills as fast or faster.
    auto fillPath = [&](long long area) {
        if (!(onBits && area >= figurePathFillOnBitsArea && drawsOneToOne() &&
              FastFillPath(dc, fill, true)))
            FillPath(dc);
    };
    // The polygon filled on the bits, then its outline alone; false when it
    // must go through GDI.
    auto polygonOnBits = [&](int n) {
        if (!(onBits && drawsOneToOne() &&
              FastFillPolygon(dc, points, n, fill, GetPolyFillMode(dc), true)))
            return false;
        if (outline) {
            brushes.Select(GetStockObject(NULL_BRUSH));
            Polygon(dc, points, n);
        }
        return true;
    };

    switch (figureCode) {
    case kFigureBezier13:
    case kFigureBezier25: {
        const DWORD count = figureCode == kFigureBezier13 ? 13 : 25;
        // Without a fill the path would be filled with the hollow brush:
        // nothing to paint.
        if (filled) {
            BeginPath(dc);
            PolyBezier(dc, points, count);
            EndPath(dc);
            fillPath(BoxArea(points, static_cast<int>(count)));
        }
        PolyBezier(dc, points, count);
        break;
    }
    case kFigureQuad:
        if (!polygonOnBits(4))
            Polygon(dc, points, 4);
        break;
    case kFigureArc:
        if (filled) {
            BeginPath(dc);
            Arc(dc, arcBox.left, arcBox.top, arcBox.right, arcBox.bottom, points[2].x,
                points[2].y, points[1].x, points[1].y);
            EndPath(dc);
            fillPath(static_cast<long long>(arcBox.right - arcBox.left) *
                     (arcBox.bottom - arcBox.top));
        }
        Arc(dc, arcBox.left, arcBox.top, arcBox.right, arcBox.bottom, points[2].x, points[2].y,
            points[1].x, points[1].y);
        break;
    case kFigureSegment:
        MoveToEx(dc, points[0].x, points[0].y, nullptr);
        LineTo(dc, points[1].x, points[1].y);
        // The cosmetic line leaves out its last pixel, the geometric one not.
        if (cosmetic)
            SetPixelV(dc, points[1].x, points[1].y, static_cast<COLORREF>(lineColour));
        break;
    case kFigureEllipse:
        Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
        break;
    default:
        if (figureCode >= 3) {
            if (polygonOnBits(figureCode))
                break;
            if (filled) {
                BeginPath(dc);
                Polygon(dc, points, figureCode);
                EndPath(dc);
                FillPath(dc);
            }
            Polygon(dc, points, figureCode);
        } else {
            const DWORD count = static_cast<DWORD>(-figureCode);
            if (filled) {
                BeginPath(dc);
                PolyBezier(dc, points, count);
                EndPath(dc);
                fillPath(BoxArea(points, static_cast<int>(count)));
            }
            PolyBezier(dc, points, count);
        }
        break;
    }
}

void DrawFigureAtZoom(float zoom, HDC dc, int figureCode, const POINT* points, int fillColour,
                      int lineColour, int lineStyle, int lineCap, int lineJoin, int lineWidth,
                      int arcRadius, int arcReverse)
{
    if (!dc || !points)
        return;
    // The arc is painted from a copy, so that a reversed arc never changes
    // the caller's points.
    POINT arc[3];
    RECT box = {points[0].x, points[0].y, points[0].x, points[0].y};
    if (figureCode == kFigureArc) {
        arc[0] = points[0];
        arc[1] = points[1];
        arc[2] = points[2];
        if (arcReverse) {
            arc[1] = points[2];
            arc[2] = points[1];
        }
        points = arc;
        InflateRect(&box, arcRadius, arcRadius);
    }

    // The widest line drawn is kMaxPenWidth at this zoom: held here, before
    // the passes, so that the bands of a style keep their proportions.
    const float widest = static_cast<float>(kMaxPenWidth) / (zoom > 0.0f ? zoom : 1.0f);
    if (static_cast<float>(lineWidth) > widest)
        lineWidth = static_cast<int>(widest);

    if (lineColour == -1) {
        // Filled once, no outline whatever the style: a solid pen with the
        // hollow line brush draws nothing.
        int w = ZoomWidth(lineWidth, zoom);
        DrawFigurePass(w > 0 ? w : 1, dc, points, figureCode, fillColour, -1, 0, lineCap,
                       lineJoin, box);
        return;
    }

    const int gap = FigureGapColour(dc, lineColour, points[0]);
    Pass passes[7];
    bool hasLast = false;
    const int count = StylePasses(lineStyle, lineWidth, lineColour, gap, figureCode, passes, hasLast);
    for (int k = 0; k < count; ++k) {
        int w = ZoomWidth(passes[k].width, zoom);
        if (w <= 0) {
            if (hasLast && k == count - 1)
                break;
            w = 1;
        }
        DrawFigurePass(w, dc, points, figureCode, passes[k].fill ? fillColour : -1,
                       passes[k].colour, passes[k].penStyle, lineCap, lineJoin, box);
    }
}

void DrawFigure(const DocumentAtZoom& at, HDC dc, int figureCode, const POINT* points, int fillColour, int lineColour,
                int lineStyle, int lineCap, int lineJoin, int lineWidth, int arcRadius,
                int arcReverse)
{
    DrawFigureAtZoom(at.zoom, dc, figureCode, points, fillColour, lineColour, lineStyle,
                     lineCap, lineJoin, lineWidth, arcRadius, arcReverse);
}
