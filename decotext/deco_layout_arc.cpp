// The arc layout: character cells centred on a cubic curve over the text's
// baseline, each turned by the symmetric spread of its place.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "decotext/deco_layout_parts.h"

namespace {

// Repeated linear interpolation between the control points, every
// intermediate point truncated to whole pixels.
POINT BezierAt(const POINT control[4], double u)
{
    POINT p[4] = {control[0], control[1], control[2], control[3]};
    for (int level = 3; level > 0; --level)
        for (int i = 0; i < level; ++i) {
            p[i].x = static_cast<LONG>(p[i].x + (p[i + 1].x - p[i].x) * u);
            p[i].y = static_cast<LONG>(p[i].y + (p[i + 1].y - p[i].y) * u);
        }
    return p[0];
}

}  // namespace

// The control points of the curve, before the move to the cell centres.
// `along` is the baseline length L, `cell` the cell's extent along it.
void DecoArcCurve(int arc, int tilt, int vertical, long long along, int cellAlong, int bend,
                  int rise, int apex, POINT out[4])
{
    const long long chord = along - cellAlong;
    // Distance of each chord end from the picture's edge across the text.
    const int base = vertical ? (arc > 0 ? 0 : bend) : (arc > 0 ? bend : 0);
    const int acrossStart = base + (tilt < 0 ? rise : 0);
    const int acrossEnd = base + (tilt > 0 ? rise : 0);
    POINT s, e;
    if (vertical) {
        s = POINT{acrossStart, 0};
        e = POINT{acrossEnd, static_cast<LONG>(chord)};
    } else {
        s = POINT{0, acrossStart};
        e = POINT{static_cast<LONG>(chord), acrossEnd};
    }
    const POINT m = {(s.x + e.x) / 2, (s.y + e.y) / 2};
    double dx = e.x - m.x, dy = e.y - m.y;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) {
        // A chord of no length: the text runs along its own direction.
        dx = vertical ? 0.0 : 1.0;
        dy = vertical ? 1.0 : 0.0;
        length = 1.0;
    }
    // Turned by 3/2 pi (a positive arc) or pi/2 in screen coordinates.
    const double turn = arc > 0 ? 4.71238898025 : 1.5707963;
    const double c = std::cos(turn), sn = std::sin(turn);
    const double ux = (dx * c - dy * sn) / length;
    const double uy = (dx * sn + dy * c) / length;
    const POINT a = {static_cast<LONG>(m.x + ux * apex), static_cast<LONG>(m.y + uy * apex)};
    out[0] = s;
    out[1] = POINT{(s.x + a.x) / 2, (s.y + a.y) / 2};
    out[2] = POINT{(e.x + a.x) / 2, (e.y + a.y) / 2};
    out[3] = e;
}

int C3DText::LayoutArc(DocumentPools& doc, int objectIndex, HDC dc,
                       const DecoRenderColours& colours, int& width, int& height)
{
    const ObjectRecord& r = doc.objects[objectIndex];
    ObjectRuntime& rt = doc.objectRuntimes[objectIndex];
    const DecoTextParams params = GetStyleParams(doc, objectIndex);
    const int n = rt.charCount;
    if (n <= 0 || n > kMaxDecoChars)
        return 0;
    const long long spacing = static_cast<long long>(r.fontSize) * params.letterSpacing / 200;
    const bool vertical = r.verticalWriting != 0;
    const int baseAngle = (vertical ? 270 : 0) + params.characterAngle;
    const int pad = kDecoCellPad;

    DecoFontScope font(dc, r, baseAngle);
    if (!font.ok())
        return 0;
    const DecoTextBox box = MeasureDecoText(*this, dc, rt);

    long long along = 0;
    for (int i = 0; i < n; ++i)
        along += (vertical ? rt.glyphHeights[i] : rt.glyphWidths[i]) + 2 * pad + spacing;
    along -= spacing;
    const double arc = params.arc;
    const long long apex = static_cast<long long>(std::fabs(arc / 100.0 * along));
    const long long bend = static_cast<long long>(std::fabs(arc / 100.0 * along / 2.7));
    const long long rise =
        params.tilt ? static_cast<long long>(std::llabs(along * params.tilt / 100)) : 0;

    long long w, h;
    if (vertical) {
        h = along + r.marginTop + r.marginBottom;
        w = box.width + 2 * pad + bend + rise + r.marginLeft + r.marginRight;
    } else {
        w = along + r.marginLeft + r.marginRight;
        h = box.height + 2 * pad + bend + rise + r.marginTop + r.marginBottom;
    }
    if (w <= 0 || h <= 0 || w > kDecoPictureMaxSide || h > kDecoPictureMaxSide)
        return 0;

    POINT curve[4];
    DecoArcCurve(params.arc, params.tilt, vertical, along,
                 (vertical ? box.height : box.width) + 2 * pad, static_cast<int>(bend),
                 static_cast<int>(rise), static_cast<int>(apex), curve);
    const POINT move = {static_cast<LONG>(r.marginLeft + (box.width + 2 * pad) / 2),
                        static_cast<LONG>(r.marginTop + (box.height + 2 * pad) / 2)};
    for (POINT& p : curve) {
        p.x += move.x;
        p.y += move.y;
    }
    if (!MakeDecoTextSurface(*this, dc, r, colours, static_cast<int>(w), static_cast<int>(h)))
        return 0;

    DecoWaitCursor wait;
    for (int k = 0; k < n; ++k) {
        const int c = DecoDrawOrderIndex(k, n, params.reverseOrder, params.drawFromEnd);
        // A lone character sits at the start of the curve.
        double u = 0.0;
        if (n > 1)
            u = (params.reverseOrder == 1 ? (n - 1 - c) : c) / static_cast<double>(n - 1);
        const POINT centre = BezierAt(curve, u);
        const int angle = baseAngle + DecoSymmetricSpread(c, n, params.symmetricAngle);
        if (!font.Turn(angle))
            continue;
        if (!LoadGlyphOutline(dc, rt.charCodes[c]))
            continue;
        const RECT b = GlyphBounds();
        ShiftGlyph(-b.left, -b.top);
        const int cellWidth = (b.right - b.left) + 2 * pad;
        const int cellHeight = (b.bottom - b.top) + 2 * pad;
        DrawCharacterCell(r, dc, colours, params, centre.x - cellWidth / 2,
                          centre.y - cellHeight / 2, cellWidth, cellHeight, pad, angle);
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return 1;
}
