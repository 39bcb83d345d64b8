// Glyph outline segments to Bezier points: a line record of a TrueType glyph
// outline, or a quadratic spline record, becomes cubic Bezier points (three
// per point, resp. per quadratic piece) continuing from `previous`. Both
// return the number of points written. Shared by the decorated-text layouts
// and the object editor's one-character command.
//
// The output must have room for 3 * record->cpfx points. Coordinates stay in
// outline orientation (y up); the callers negate y.
#pragma once
#include <windows.h>
#include <cstring>

// A 16.16 fixed-point value to a whole number, rounded half up.
int FixedToInt(FIXED value);
// A 16.16 value as one 32-bit number (for midpoints taken in fixed point).
inline LONG FixedToLong(FIXED value)
{
    LONG v;
    std::memcpy(&v, &value, sizeof(v));
    return v;
}

// The cubic (S + 2(C - S)/3, C + (E - C)/3, E) of the quadratic (S, C, E),
// in whole numbers with integer division; writes 3 points.
void QuadraticToCubic(POINT start, POINT control, POINT end, POINT out[3]);

int GlyphLineToPoints(POINT* output, const TTPOLYCURVE* line, POINT previous);
int GlyphCurveToPoints(POINT* output, const TTPOLYCURVE* spline, POINT previous);
