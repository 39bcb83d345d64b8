// The figure painter: the one stroke-and-fill primitive of the program. Every
// node outline, connector, table line, text frame, selection mark, shadow
// polygon and object-editor preview is painted through DrawFigure.
#pragma once
#include <windows.h>
#include "fw/gdi.h"
#include "render/document_at_zoom.h"
#include "render/figure_fill.h"
#include "render/text_font_memo.h"

// FigureCode: how DrawFigure reads its point list.
//   n >= 3   n points, polygon
//   -1       25 points, closed Bezier (a start point and eight segments)
//   -2       4 points, polygon always filled with the fill brush
//   -3       13 points, closed Bezier (a start point and four segments)
//   n <= -4  -n points, open Bezier poly-curve
//   0        3 points, circular arc: point 0 the centre, counter-clockwise
//            from point 2 to point 1
//   1        2 points, straight segment
//   2        2 points, ellipse in the box of the two points
enum FigureCode {
    kFigureBezier25 = -1,
    kFigureQuad = -2,
    kFigureBezier13 = -3,
    kFigureArc = 0,
    kFigureSegment = 1,
    kFigureEllipse = 2,
};

// The 40 line styles (their display names are LineStyleNames).
const int kLineStyleCount = 40;
enum LineStyle {
    kLineSolid = 0, kLineDash = 1, kLineDot = 2, kLineDashDot = 3, kLineDashDotDot = 4,
    kLineDouble = 5,            // 5-9 double line, outer stroke in pen styles 0-4
    kLineDoubleInnerDash = 10,  // 10-13 double line, inner gap in pen styles 1-4
    kLineTriple = 14,           // 14-18 threefold to sevenfold
    kLineOuterLight = 19,
    kLineOuterDark = 20,
    kLineRainbow = 21,
    kLineLightRainbow = 22,
    kLineStripeFirst = 23,      // 23-37 stripes a b c b a
    kLineStripeLast = 37,
    kLineRandomDark = 38,
    kLineRandomBright = 39,
};

// Pen styles of one pass (the system's solid, dash, dot, dash-dot,
// dash-dot-dot).
const int kPenStyleCount = 5;

// The widest pen the figure painter draws with, in view pixels, whatever the
// width and zoom asked.
const int kMaxFigurePenWidth = 1000;
// Paints the figure into dc. Colours are COLORREF values, -1 = none (no fill,
// no line). lineWidth is in slide units; every pen width is multiplied by the
// zoom of the document given (its own, or the paint's) and truncated. arcRadius and arcReverse
// matter only for FigureCode 0: the arc's box is point 0 grown by arcRadius,
// and with arcReverse set the arc runs from points[1] to points[2] (the
// caller's array is never changed). A line style outside 0..39 paints as a
// solid line; a cap or join outside 0..2 as flat and miter.
void DrawFigure(const DocumentAtZoom& at, HDC dc, int figureCode, const POINT* points, int fillColour, int lineColour,
                int lineStyle, int lineCap, int lineJoin, int lineWidth,
                int arcRadius = 0, int arcReverse = 0);

// DrawFigure at an explicit zoom.
void DrawFigureAtZoom(float zoom, HDC dc, int figureCode, const POINT* points, int fillColour,
                      int lineColour, int lineStyle, int lineCap, int lineJoin, int lineWidth,
                      int arcRadius = 0, int arcReverse = 0);

// Filled figures other than ellipses are filled straight into the bits when
// the dc holds a DIB section and draws one to one (set, the default), or
// always through GDI (clear); both give the same pixels.
extern bool figureFillsOnBits;
// Of the filled paths (Bezier figures, arcs), only those whose points'
// bounding box covers at least this many pixels go on the bits: a path is
// read back first, and GDI fills the smaller ones as fast or faster.
extern long long figurePathFillOnBitsArea;
// Solid lines one pixel wide of closed figures and segments are drawn with
// the cosmetic pen on memory DCs that draw one to one (set, the default), or
// always with the geometric pen (clear); both give the same pixels.
extern bool figureThinLinesCosmetic;

// While one lives on a thread, the figure painter keeps the pens and solid
// brushes it makes for the figures that follow instead of deleting each one
// after its figure, and the fills on the bits remember the row order of the
// surfaces they met (as FigureTargetScope), and the object texts keep their
// fonts (as TextFontScope). The last one to close deletes what was kept.
// Open one around a whole render.
class FigurePaintScope {
public:
    FigurePaintScope();
    ~FigurePaintScope();
    FigurePaintScope(const FigurePaintScope&) = delete;
    FigurePaintScope& operator=(const FigurePaintScope&) = delete;

private:
    FigureTargetScope targets_;
    TextFontScope fonts_;
};

// A solid brush of the colour, kept by the open FigurePaintScope, or,
// without one, made and held by `owned` (left empty otherwise).
HBRUSH FigureSolidBrush(COLORREF colour, FwBrush& owned);

// One pass: a pen of penWidth pixels in pen style 0..4, the fill brush (or
// none), the figure drawn once. arcBox is the arc's box for FigureCode 0.
// Every GDI object made here is deleted before it returns, or, inside a
// FigurePaintScope, when the scope closes; none stays selected in dc.
void DrawFigurePass(int penWidth, HDC dc, const POINT* points, int figureCode, int fillColour,
                    int lineColour, int penStyle, int lineCap, int lineJoin, const RECT& arcBox);

// The colour of the spaces between the lines of a multi-line style: white,
// or, for a white line, the colour of the dc's pixel at `at` (white again
// when the dc cannot tell, as printers and metafiles cannot).
int FigureGapColour(HDC dc, int lineColour, POINT at);
