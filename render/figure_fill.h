// Solid polygon fills written straight into the bits of a DIB section.
// GDI fills large polygons and paths slowly under some implementations; this
// filler follows the system's pixel rule for polygon regions: a pixel is
// inside when its integer point (x, y) is, an edge counting for the pixels
// at and right of it (left and top edges inside, right and bottom edges
// outside), with the alternate or the winding rule.
#pragma once
#include <windows.h>

// The bits of the DIB section selected in a DC that draws one to one: 16
// (with its channel masks), 24 or 32 bits per pixel, no clip region, no
// mapping, no transform, the copy mix mode. Anything else is not a target
// and the caller keeps to GDI.
struct FigureFillTarget {
    unsigned char* bits = nullptr;   // the top row
    int width = 0;
    int height = 0;
    int stride = 0;                  // bytes from one row to the next (negative bottom-up)
    int bitsPerPixel = 0;
    DWORD masks[3] = {0, 0, 0};      // red, green, blue of a 16-bit section
};

// True when dc is a memory DC that draws one to one: no clip region, no
// mapping, no transform, the copy mix mode.
bool FigureDrawsOneToOne(HDC dc);

// True, with the target filled in, when dc can be filled on its bits.
// drawsOneToOne: the caller has just found FigureDrawsOneToOne(dc) true.
bool FigureFillTargetOf(HDC dc, FigureFillTarget* target, bool drawsOneToOne = false);

// While one lives on a thread, the row order of the DIB sections the filler
// works on (which it finds by drawing a pixel) is worked out once per
// section rather than once per figure. Open one around a render or a frame
// that keeps its surfaces for its whole length.
class FigureTargetScope {
public:
    FigureTargetScope();
    ~FigureTargetScope();
    FigureTargetScope(const FigureTargetScope&) = delete;
    FigureTargetScope& operator=(const FigureTargetScope&) = delete;
};

// The pixel value of a colour on the target, as a solid brush paints it.
DWORD FigureFillPixel(const FigureFillTarget& target, COLORREF colour);

// Sets the pixels x0 .. x1 - 1 of row y (within the target) to the pixel value.
void FigureFillSpan(const FigureFillTarget& target, int y, int x0, int x1, DWORD pixel);

// Fills the polygons (counts[i] points each, one after the other in points)
// with the colour under the fill mode (ALTERNATE or WINDING), clipped to the
// target.
void FillPolygonsOnBits(const FigureFillTarget& target, const POINT* points, const int* counts,
                        int polygonCount, COLORREF colour, int fillMode);

// Fills the polygon on dc's bits when dc is a target; false (nothing drawn)
// otherwise.
bool FastFillPolygon(HDC dc, const POINT* points, int count, COLORREF colour, int fillMode,
                     bool drawsOneToOne = false);

// Flattens dc's current path and fills it on dc's bits with the dc's fill
// mode, then discards the path, as FillPath does. False, with the path left
// as it was, when dc is not a target or the path cannot be read.
bool FastFillPath(HDC dc, COLORREF colour, bool drawsOneToOne = false);
