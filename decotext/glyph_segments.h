// Glyph outline segments to Bezier points: a line record of a TrueType glyph
// outline, or a quadratic spline record, becomes cubic Bezier points (three
// per point, resp. per quadratic piece) continuing from `previous`. Both
// return the number of points written. Shared by the decorated-text layouts
// and the object editor's one-character command.
#pragma once
#include <windows.h>

int GlyphLineToPoints(POINT* output, const TTPOLYCURVE* line, POINT previous);
int GlyphCurveToPoints(POINT* output, const TTPOLYCURVE* spline, POINT previous);
