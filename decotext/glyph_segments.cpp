// Line and quadratic-spline records of a glyph outline as cubic Bezier points.
#include "decotext/glyph_segments.h"

int FixedToInt(FIXED value)
{
    LONG v = FixedToLong(value);
    return static_cast<int>((v >> 16) + ((v >> 15) & 1));
}

static POINT FixedPoint(const POINTFX& p)
{
    return POINT{FixedToInt(p.x), FixedToInt(p.y)};
}

void QuadraticToCubic(POINT start, POINT control, POINT end, POINT out[3])
{
    out[0].x = start.x + 2 * (control.x - start.x) / 3;
    out[0].y = start.y + 2 * (control.y - start.y) / 3;
    out[1].x = control.x + (end.x - control.x) / 3;
    out[1].y = control.y + (end.y - control.y) / 3;
    out[2] = end;
}

int GlyphLineToPoints(POINT* output, const TTPOLYCURVE* line, POINT previous)
{
    if (!output || !line)
        return 0;
    int written = 0;
    POINT q = previous;
    for (int i = 0; i < line->cpfx; ++i) {
        POINT p = FixedPoint(line->apfx[i]);
        // A straight piece as a Bezier: first control the end, second the start.
        output[written++] = p;
        output[written++] = q;
        output[written++] = p;
        q = p;
    }
    return written;
}

int GlyphCurveToPoints(POINT* output, const TTPOLYCURVE* spline, POINT previous)
{
    if (!output || !spline)
        return 0;
    int written = 0;
    POINT current = previous;
    const int count = spline->cpfx;
    // Control points 0 .. count - 2; the record's last point ends the last piece.
    for (int i = 0; i + 1 < count; ++i) {
        POINT control = FixedPoint(spline->apfx[i]);
        POINT end;
        if (i + 2 < count) {
            // The implied on-curve point halfway between two controls, taken
            // in fixed point before rounding.
            long long mx = (static_cast<long long>(FixedToLong(spline->apfx[i].x)) +
                            FixedToLong(spline->apfx[i + 1].x)) / 2;
            long long my = (static_cast<long long>(FixedToLong(spline->apfx[i].y)) +
                            FixedToLong(spline->apfx[i + 1].y)) / 2;
            end.x = static_cast<int>((mx >> 16) + ((mx >> 15) & 1));
            end.y = static_cast<int>((my >> 16) + ((my >> 15) & 1));
        } else {
            end = FixedPoint(spline->apfx[count - 1]);
        }
        QuadraticToCubic(current, control, end, output + written);
        written += 3;
        current = end;
    }
    return written;
}
