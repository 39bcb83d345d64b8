// Dashed outlines far larger than the surface they are drawn on.
// The system dashes a styled geometric line by joining each dash to what it
// has drawn of the line so far: its time grows with the square of the number
// of dashes. A dashed line one pixel wide and 65,000 long takes seconds, the
// outline of a figure the size of the largest slide object minutes, and
// clipping does not help (the dashes are all made first). An outline that
// reaches further beyond the surface than anything a zoomed slide holds is
// therefore stroked in straight pieces, each cut to what the surface shows
// grown by the pen; everything nearer is drawn by the system as it is.
#pragma once
#include <windows.h>

// The dashes of every line style repeat after this many pen widths (4, 2, 6
// and 8 widths for the dash, dot, dash-dot and dash-dot-dot patterns).
const int kDashPatternWidths = 24;

// How far beyond the surface's clip box an outline may reach and still be
// drawn whole: more than the largest zoomed slide (5,000 pixels a side).
const int kDashedOutlineReach = 8192;

// True when the figure (as DrawFigurePass takes it: its code, its points
// and an arc's box) reaches further than kDashedOutlineReach beyond the
// clip box of dc, and dc draws in pixels (a memory or window dc, the text
// mapping, no world transform); also when nothing of dc can show. Otherwise
// the caller draws the figure as usual.
bool DashedOutlineReachesFar(HDC dc, int figureCode, const POINT* points, const RECT& arcBox);

// Strokes the figure's outline with the dashed pen selected in dc, penWidth
// pixels wide, in straight pieces each cut to the clip box grown by the pen.
void StrokeDashedOutlineInPieces(HDC dc, int figureCode, const POINT* points, const RECT& arcBox,
                                 int penWidth);
