// The figure painter: fill inside, line on the edge, nothing outside, for
// every FigureCode and depth; the passes of the 40 line styles; widths at
// other zooms; the gap colour; the caller's points left alone.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "render/figure.h"
#include "tests/render/render_support.h"

using rtest::Surface;

namespace {

const COLORREF kCanvas = RGB(255, 255, 255);
const int kFill = 0x00C000;   // green
const int kLine = 0xC00000;   // dark blue

struct Probe {
    int x, y;
    char expect;  // 'F' fill, 'L' line, 'C' canvas
};

struct FigureCase {
    const char* name;
    int code;
    std::vector<POINT> points;
    std::vector<Probe> probes;
};

std::vector<FigureCase> FigureCases()
{
    const std::vector<Probe> square = {{30, 30, 'F'}, {20, 40, 'F'}, {10, 30, 'L'}, {50, 30, 'L'},
                                       {30, 10, 'L'}, {30, 50, 'L'}, {5, 30, 'C'},  {56, 30, 'C'},
                                       {30, 5, 'C'},  {30, 56, 'C'}, {60, 60, 'C'}};
    return {
        {"polygon", 4, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, square},
        {"quad", kFigureQuad, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, square},
        {"bezier13", kFigureBezier13,
         {{10, 10}, {20, 10}, {40, 10}, {50, 10}, {50, 20}, {50, 40}, {50, 50}, {40, 50}, {20, 50},
          {10, 50}, {10, 40}, {10, 20}, {10, 10}},
         square},
        {"bezier25", kFigureBezier25,
         {{10, 10}, {15, 10}, {25, 10}, {30, 10}, {35, 10}, {45, 10}, {50, 10}, {50, 15}, {50, 25},
          {50, 30}, {50, 35}, {50, 45}, {50, 50}, {45, 50}, {35, 50}, {30, 50}, {25, 50}, {15, 50},
          {10, 50}, {10, 45}, {10, 35}, {10, 30}, {10, 25}, {10, 15}, {10, 10}},
         square},
        {"open bezier", -7, {{10, 10}, {20, 10}, {40, 10}, {50, 10}, {50, 20}, {50, 40}, {50, 50}},
         {{44, 20}, {30, 10, 'L'}, {50, 30, 'L'}, {16, 44, 'C'}, {30, 5, 'C'}, {56, 30, 'C'}}},
        {"ellipse", kFigureEllipse, {{10, 10}, {51, 51}},
         {{30, 30, 'F'}, {30, 10, 'L'}, {10, 30, 'L'}, {13, 13, 'C'}, {48, 48, 'C'}, {30, 56, 'C'}}},
        {"segment", kFigureSegment, {{10, 30}, {50, 30}},
         {{30, 30, 'L'}, {12, 30, 'L'}, {30, 35, 'C'}, {30, 25, 'C'}, {55, 30, 'C'}}},
    };
}

COLORREF Expected(Surface& s, char tag)
{
    switch (tag) {
    case 'F': return s.Stored(kFill);
    case 'L': return s.Stored(kLine);
    default: return s.Stored(kCanvas);
    }
}

}  // namespace

// The open Bezier's first probe is inside the filled part of its closed path.
TEST(FigurePainter, FillInsideLineOnEdgeNothingOutsideAtEveryDepth)
{
    for (int bpp : {16, 24, 32}) {
        for (FigureCase& c : FigureCases()) {
            if (c.probes[0].expect == 0) c.probes[0].expect = 'F';
            Surface s(bpp, 64, 64, kCanvas);
            DrawFigureAtZoom(1.0f, s.dc(), c.code, c.points.data(), kFill, kLine, kLineSolid, 0, 2, 3);
            for (const Probe& p : c.probes)
                EXPECT_EQ(Expected(s, p.expect), s.At(p.x, p.y))
                    << c.name << " at " << bpp << " bpp, pixel (" << p.x << ", " << p.y << ") should be "
                    << p.expect;
        }
    }
}

TEST(FigurePainter, NoLineFillsOnlyAndNeverStrokesWithTheDcsPen)
{
    // A thick red pen left in the dc must not draw, whatever the style:
    // styles 5 to 39 are no pen styles of the system.
    for (int style : {0, 5, 7, 8, 9, 19, 27, 39, 45, -2}) {
        Surface s(32, 64, 64, kCanvas);
        HPEN red = CreatePen(PS_SOLID, 9, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(s.dc(), red);
        POINT square[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
        DrawFigureAtZoom(1.0f, s.dc(), 4, square, kFill, -1, style, 0, 1, 5);
        SelectObject(s.dc(), old);
        DeleteObject(red);
        EXPECT_EQ(0, s.Count(RGB(255, 0, 0))) << "style " << style;
        EXPECT_EQ(s.Stored(kFill), s.At(30, 30)) << "style " << style;
        EXPECT_EQ(s.Stored(kFill), s.At(12, 30)) << "style " << style;
        EXPECT_EQ(s.Stored(kCanvas), s.At(7, 30)) << "style " << style;
        EXPECT_EQ(s.Stored(kCanvas), s.At(52, 30)) << "style " << style;
    }
}

TEST(FigurePainter, StyleOutsideTheFortyPaintsASolidLine)
{
    for (int style : {40, 45, 1000, -1}) {
        Surface s(32, 64, 64, kCanvas);
        HPEN red = CreatePen(PS_SOLID, 9, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(s.dc(), red);
        POINT seg[2] = {{10, 30}, {50, 30}};
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, kLine, style, 2, 1, 3);
        SelectObject(s.dc(), old);
        DeleteObject(red);
        EXPECT_EQ(0, s.Count(RGB(255, 0, 0))) << "style " << style;
        // Solid: every pixel along the middle of the segment is drawn.
        for (int x = 12; x < 48; ++x)
            ASSERT_EQ(s.Stored(kLine), s.At(x, 30)) << "style " << style << " x " << x;
    }
}

namespace {

// The passes of a style as the line-style table gives them: width in units u
// and the colour of the pass ('L' line, 'G' gap, or a colour), dashed passes
// marked. Widest first.
struct Band {
    int units;
    int colour;   // -2 line colour, -3 gap colour, else the colour
    bool dashed;
};
const int L = -2, G = -3;

std::vector<Band> BandsOf(int style, int lineColour)
{
    static const int rainbow[7] = {0x0000FF, 0x0080FF, 0x80FFFF, 0x008000, 0xFF8000, 0x804000, 0xFF00FF};
    static const int light[7] = {0x90B0F5, 0xA1D7FC, 0xB1F9FF, 0xADD4A5, 0xE2BCA3, 0xCA9AA5, 0xCDA7CF};
    // a, c of "a b c b a" for styles 23..37
    static const int stripes[15][2] = {{1, 9}, {1, 7}, {1, 5}, {1, 3}, {1, 1}, {2, 7}, {2, 5}, {2, 3},
                                       {2, 1}, {3, 5}, {3, 3}, {3, 1}, {4, 3}, {4, 1}, {5, 1}};
    std::vector<Band> b;
    if (style >= 5 && style <= 9) {
        return {{5, L, style != 5}, {1, G, false}};   // u + 2h = 5u when width = 4u
    } else if (style >= 10 && style <= 13) {
        return {{5, L, false}, {1, G, true}};
    } else if (style >= 14 && style <= 18) {
        const int n = style - 11;
        for (int k = 0; k < n; ++k)
            b.push_back({2 * (n - k) - 1, k % 2 ? G : L, false});
    } else if (style == 19 || style == 20) {
        int ch[3] = {lineColour & 0xFF, (lineColour >> 8) & 0xFF, (lineColour >> 16) & 0xFF};
        for (int k = 0; k < 7; ++k) {
            for (int& c : ch) {
                c += style == 19 ? -16 : 16;
                c = c < 0 ? 0 : (c > 255 ? 255 : c);
            }
            b.push_back({k < 6 ? 13 - 2 * k : 1, ch[0] | (ch[1] << 8) | (ch[2] << 16), false});
        }
    } else if (style == 21 || style == 22) {
        for (int k = 0; k < 7; ++k)
            b.push_back({k < 6 ? 13 - 2 * k : 1, style == 21 ? rainbow[k] : light[k], false});
    } else if (style >= 23 && style <= 37) {
        const int a = stripes[style - 23][0], c = stripes[style - 23][1];
        return {{13, L, false}, {13 - 2 * a, G, false}, {c, L, false}};
    }
    return b;
}

int Resolve(int colour, int lineColour, int gapColour)
{
    return colour == L ? lineColour : colour == G ? gapColour : colour;
}

// Checks the colour across a horizontal 40-wide (u = 10) stroke at y = 100:
// between two band edges the narrower band's colour... the innermost band
// at the centre, the canvas beyond the widest.
void CheckBands(Surface& s, int style, const std::vector<Band>& bands, int lineColour, int gapColour,
                COLORREF canvas)
{
    const int u = 10;
    for (size_t k = 0; k < bands.size(); ++k) {
        const int outer = bands[k].units * u / 2;
        const int inner = k + 1 < bands.size() ? bands[k + 1].units * u / 2 : 0;
        if (bands[k].dashed)
            continue;
        const int d = (outer + inner) / 2;
        const COLORREF want = s.Stored(Resolve(bands[k].colour, lineColour, gapColour));
        EXPECT_EQ(want, s.At(100, 100 - d)) << "style " << style << " band " << k << " above";
        EXPECT_EQ(want, s.At(100, 100 + d)) << "style " << style << " band " << k << " below";
    }
    const int beyond = bands[0].units * u / 2 + 4;
    EXPECT_EQ(s.Stored(canvas), s.At(100, 100 - beyond)) << "style " << style << " outside";
    EXPECT_EQ(s.Stored(canvas), s.At(100, 100 + beyond)) << "style " << style << " outside";
}

}  // namespace

TEST(FigurePainter, MultiLineStylesPaintTheirPassesWidestFirst)
{
    const COLORREF canvas = RGB(128, 128, 128);
    const int line = 0x4080C0;
    for (int bpp : {16, 24, 32})
    for (int style = 5; style <= 37; ++style) {
        Surface s(bpp, 200, 200, canvas);
        POINT seg[2] = {{20, 100}, {180, 100}};
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, line, style, 2, 1, 40);
        CheckBands(s, style, BandsOf(style, line), line, 0xFFFFFF, canvas);
    }
}

TEST(FigurePainter, WhiteLineTakesItsGapColourFromTheCanvasAtPointZero)
{
    const COLORREF canvas = RGB(0, 160, 0);
    for (int bpp : {16, 24, 32})
    for (int style : {5, 14, 23}) {
        Surface s(bpp, 200, 200, canvas);
        POINT seg[2] = {{20, 100}, {180, 100}};
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, 0xFFFFFF, style, 2, 1, 40);
        CheckBands(s, style, BandsOf(style, 0xFFFFFF), 0xFFFFFF, s.Stored(canvas), canvas);
    }
}

TEST(FigurePainter, GapColourFallsBackToWhiteWhereTheDcCannotBeRead)
{
    Surface s(32, 20, 20, RGB(10, 20, 30));
    // Inside the surface: the pixel; outside it: no colour, so white.
    EXPECT_EQ(0x1E140A, FigureGapColour(s.dc(), 0xFFFFFF, POINT{5, 5}));
    EXPECT_EQ(0xFFFFFF, FigureGapColour(s.dc(), 0xFFFFFF, POINT{500, 5}));
    EXPECT_EQ(0xFFFFFF, FigureGapColour(s.dc(), 0x123456, POINT{5, 5}));
    // A metafile has no pixels to read.
    HDC metafile = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, metafile);
    EXPECT_EQ(0xFFFFFF, FigureGapColour(metafile, 0xFFFFFF, POINT{5, 5}));
    POINT seg[2] = {{5, 5}, {60, 5}};
    DrawFigureAtZoom(1.0f, metafile, kFigureSegment, seg, -1, 0xFFFFFF, 5, 2, 1, 8);
    DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
}

TEST(FigurePainter, RainbowShadedAndRandomStylesUseTheirColours)
{
    const COLORREF canvas = RGB(128, 128, 128);
    const int line = 0x4080C0;
    for (int bpp : {16, 32})
    for (int style : {19, 20, 21, 22}) {
        Surface s(bpp, 200, 200, canvas);
        POINT seg[2] = {{20, 100}, {180, 100}};
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, line, style, 2, 1, 40);
        CheckBands(s, style, BandsOf(style, line), line, 0xFFFFFF, canvas);
    }
    // The random styles: seven fresh light colours, outermost first, each
    // with one channel 0 (style 38) or 255 (style 39).
    for (int style : {38, 39}) {
        Surface s(32, 200, 200, canvas);
        POINT seg[2] = {{20, 100}, {180, 100}};
        std::srand(77);
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, line, style, 2, 1, 40);
        std::srand(77);
        std::vector<Band> bands;
        for (int k = 0; k < 7; ++k)
            bands.push_back({k < 6 ? 13 - 2 * k : 1, RandomLightColour(style == 38 ? 0 : 255), false});
        CheckBands(s, style, bands, line, 0xFFFFFF, canvas);
        for (const Band& b : bands) {
            int ch[3] = {b.colour & 0xFF, (b.colour >> 8) & 0xFF, (b.colour >> 16) & 0xFF};
            int special = 0;
            for (int c : ch) {
                if (c == (style == 38 ? 0 : 255)) ++special;
                else EXPECT_TRUE(c >= 192 && c <= 248 && c % 8 == 0) << c;
            }
            EXPECT_GE(special, 1);
        }
    }
}

TEST(FigurePainter, DashedStylesLeaveGapsAlongTheLine)
{
    // Styles 1-4 dash the line; 6-9 dash the outer stroke of a double line;
    // 10-13 dash its inner gap line. Count both colours along a row.
    struct Case { int style; int row; };
    const Case cases[] = {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {6, 99}, {9, 99},
                          {10, 100}, {13, 100}};
    for (const Case& c : cases) {
        Surface s(32, 200, 200, RGB(128, 128, 128));
        POINT seg[2] = {{10, 100}, {190, 100}};
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, 0x0000FF, c.style, 2, 1, 4);
        int line = 0, other = 0;
        for (int x = 20; x < 180; ++x)
            (s.At(x, c.row) == RGB(255, 0, 0) ? line : other)++;
        EXPECT_GT(line, 10) << "style " << c.style;
        EXPECT_GT(other, 10) << "style " << c.style;
    }
    // Solid (0) and double solid (5) have no gaps along their middle rows.
    for (int style : {0, 5}) {
        Surface s(32, 200, 200, RGB(128, 128, 128));
        POINT seg[2] = {{10, 100}, {190, 100}};
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, 0x0000FF, style, 2, 1, 4);
        for (int x = 20; x < 180; ++x)
            ASSERT_EQ(RGB(255, 0, 0), s.At(x, style == 0 ? 100 : 98)) << style << " x " << x;
    }
}

TEST(FigurePainter, DoubleLineAtWidthOneIsThreePixelsWithAOnePixelGap)
{
    Surface s(32, 60, 60, RGB(128, 128, 128));
    POINT seg[2] = {{5, 30}, {55, 30}};
    DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, 0x0000FF, 5, 2, 1, 1);
    EXPECT_EQ(RGB(255, 0, 0), s.At(30, 29));
    EXPECT_EQ(RGB(255, 255, 255), s.At(30, 30));
    EXPECT_EQ(RGB(255, 0, 0), s.At(30, 31));
    EXPECT_EQ(RGB(128, 128, 128), s.At(30, 28));
    EXPECT_EQ(RGB(128, 128, 128), s.At(30, 32));
}

TEST(FigurePainter, AtQuarterZoomWidthsRiseToOneAndTheLastPassIsSkipped)
{
    for (int style : {5, 14, 21}) {
        Surface s(32, 60, 60, RGB(128, 128, 128));
        POINT seg[2] = {{5, 30}, {55, 30}};
        DrawFigureAtZoom(0.25f, s.dc(), kFigureSegment, seg, -1, 0x0000FF, style, 2, 1, 2);
        // One-pixel passes on top of each other; the centre ends in the
        // colour of the last pass drawn, never the skipped last pass:
        // double line: the line; threefold: the gap; rainbow: its sixth colour.
        const COLORREF expect = style == 5 ? RGB(255, 0, 0) : style == 14 ? RGB(255, 255, 255) : 0x804000;
        EXPECT_EQ(expect, s.At(30, 30)) << style;
        EXPECT_EQ(RGB(128, 128, 128), s.At(30, 28)) << style;
        EXPECT_EQ(RGB(128, 128, 128), s.At(30, 32)) << style;
    }
}

TEST(FigurePainter, ZoomScalesThePenWidth)
{
    Surface s(32, 100, 100, kCanvas);
    POINT seg[2] = {{10, 50}, {90, 50}};
    DrawFigureAtZoom(2.0f, s.dc(), kFigureSegment, seg, -1, kLine, 0, 2, 1, 10);
    EXPECT_EQ(s.Stored(kLine), s.At(50, 50 - 9));
    EXPECT_EQ(s.Stored(kLine), s.At(50, 50 + 8));
    EXPECT_EQ(s.Stored(kCanvas), s.At(50, 50 - 12));
    EXPECT_EQ(s.Stored(kCanvas), s.At(50, 50 + 12));
    rtest::ZoomScope zoom(2.0f);
    Surface t(32, 100, 100, kCanvas);
    DrawFigure(Doc(), t.dc(), kFigureSegment, seg, -1, kLine, 0, 2, 1, 10);
    EXPECT_EQ(s.Bytes(), t.Bytes()) << "DrawFigure paints at the document zoom";
}

TEST(FigurePainter, ClosedFiguresKeepTheInnerStrokesOfALastGapPassUnfilled)
{
    // Triple line on a filled ellipse: the last (line) pass has no fill,
    // so the gap stroke inside stays; a polygon's last pass fills.
    Surface s(32, 200, 200, RGB(128, 128, 128));
    POINT box[2] = {{20, 20}, {181, 181}};
    DrawFigureAtZoom(1.0f, s.dc(), kFigureEllipse, box, kFill, 0x0000FF, 14, 0, 1, 8);
    // u = 2: bands 10, 6, 2 px on the outline; at x = 100 the top edge is
    // y = 20: rows 15-16 line, 17-18 gap, 19-20 line, 21-22 gap, then fill.
    EXPECT_EQ(RGB(255, 0, 0), s.At(100, 16));
    EXPECT_EQ(RGB(255, 255, 255), s.At(100, 18));
    EXPECT_EQ(RGB(255, 0, 0), s.At(100, 20));
    EXPECT_EQ(RGB(255, 255, 255), s.At(100, 21)) << "gap stroke inside the outline kept";
    EXPECT_EQ(RGB(0, 0xC0, 0), s.At(100, 100));
    Surface t(32, 200, 200, RGB(128, 128, 128));
    POINT square[4] = {{20, 20}, {180, 20}, {180, 180}, {20, 180}};
    DrawFigureAtZoom(1.0f, t.dc(), 4, square, kFill, 0x0000FF, 14, 2, 2, 8);
    EXPECT_EQ(RGB(0, 0xC0, 0), t.At(100, 20 + 2)) << "last pass fills over the inner half";
    EXPECT_EQ(RGB(0, 0xC0, 0), t.At(100, 100));
}

TEST(FigurePainter, MiterJoinsKeepTheirPointedCorners)
{
    Surface s(32, 100, 100, kCanvas);
    POINT square[4] = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    DrawFigureAtZoom(1.0f, s.dc(), 4, square, -1, kLine, 0, 2, 2, 10);
    EXPECT_EQ(s.Stored(kLine), s.At(16, 16)) << "mitered";
    Surface b(32, 100, 100, kCanvas);
    DrawFigureAtZoom(1.0f, b.dc(), 4, square, -1, kLine, 0, 2, 0, 10);
    EXPECT_EQ(b.Stored(kCanvas), b.At(16, 16)) << "bevelled";
}

TEST(FigurePainter, StripeStylesNeverFill)
{
    Surface s(32, 120, 120, kCanvas);
    POINT square[4] = {{20, 20}, {100, 20}, {100, 100}, {20, 100}};
    DrawFigureAtZoom(1.0f, s.dc(), 4, square, kFill, kLine, 27, 2, 2, 4);
    EXPECT_EQ(s.Stored(kCanvas), s.At(60, 60));
    EXPECT_EQ(s.Stored(kLine), s.At(60, 20));
    EXPECT_EQ(0, s.Count(kFill));
}

TEST(FigurePainter, ArcRunsCounterClockwiseAndReverseLeavesTheCallersPoints)
{
    POINT arc[3] = {{50, 50}, {80, 50}, {20, 50}};   // centre, point 1 (right), point 2 (left)
    const POINT copy[3] = {arc[0], arc[1], arc[2]};
    for (int pass = 0; pass < 2; ++pass) {
        Surface s(32, 100, 100, kCanvas);
        DrawFigureAtZoom(1.0f, s.dc(), kFigureArc, arc, -1, kLine, 0, 0, 1, 3, 30, 0);
        EXPECT_EQ(s.Stored(kLine), s.At(50, 80)) << "from the left point down to the right";
        EXPECT_EQ(s.Stored(kCanvas), s.At(50, 20));
        Surface r(32, 100, 100, kCanvas);
        DrawFigureAtZoom(1.0f, r.dc(), kFigureArc, arc, -1, kLine, 0, 0, 1, 3, 30, 1);
        EXPECT_EQ(s.Stored(kLine), r.At(50, 20)) << "reversed: from the right point over the top";
        EXPECT_EQ(s.Stored(kCanvas), r.At(50, 80));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(copy[i].x, arc[i].x);
            EXPECT_EQ(copy[i].y, arc[i].y);
        }
    }
    // A filled arc fills its chord.
    Surface f(32, 100, 100, kCanvas);
    DrawFigureAtZoom(1.0f, f.dc(), kFigureArc, arc, kFill, kLine, 0, 0, 1, 1, 30, 0);
    EXPECT_EQ(f.Stored(kFill), f.At(50, 65));
    EXPECT_EQ(f.Stored(kCanvas), f.At(50, 35));
}

TEST(FigurePainter, RestoresTheDcsPenAndBrush)
{
    Surface s(32, 64, 64, kCanvas);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ oldPen = SelectObject(s.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(s.dc(), brush);
    POINT square[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    DrawFigureAtZoom(1.0f, s.dc(), 4, square, kFill, kLine, 21, 0, 1, 4);
    EXPECT_EQ(static_cast<HGDIOBJ>(pen), GetCurrentObject(s.dc(), OBJ_PEN));
    EXPECT_EQ(static_cast<HGDIOBJ>(brush), GetCurrentObject(s.dc(), OBJ_BRUSH));
    SelectObject(s.dc(), oldPen);
    SelectObject(s.dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(FigurePainter, CapsAndJoinsFollowTheirNumbers)
{
    // A 40 px segment ending at x = 160: a flat cap stops there, a square cap
    // runs 20 px on with its corners, a round cap runs on without them.
    // Numbers outside 0..2 are flat.
    struct CapCase { int cap; bool pastEnd; bool corner; };
    const CapCase caps[] = {{0, true, false}, {1, true, true}, {2, false, false},
                            {3, false, false}, {-1, false, false}};
    for (const CapCase& c : caps) {
        Surface s(32, 240, 200, kCanvas);
        POINT seg[2] = {{40, 100}, {160, 100}};
        DrawFigureAtZoom(1.0f, s.dc(), kFigureSegment, seg, -1, kLine, kLineSolid, c.cap, 2, 40);
        EXPECT_EQ(s.Stored(kLine), s.At(150, 100)) << "cap " << c.cap;
        EXPECT_EQ(s.Stored(c.pastEnd ? kLine : kCanvas), s.At(170, 100)) << "cap " << c.cap;
        EXPECT_EQ(s.Stored(c.corner ? kLine : kCanvas), s.At(176, 84)) << "cap " << c.cap;
        EXPECT_EQ(s.Stored(kCanvas), s.At(185, 100)) << "cap " << c.cap;
    }
    // A 40 px outline of a square with its corner at (50, 50): a miter
    // reaches (30, 30), a round join only 20 px from the corner, a bevel cuts
    // the corner along x + y = 80. Numbers outside 0..2 are miters.
    struct JoinCase { int join; bool nearCorner; bool farCorner; };
    const JoinCase joins[] = {{0, false, false}, {1, true, false}, {2, true, true},
                              {3, true, true}, {-1, true, true}};
    for (const JoinCase& j : joins) {
        Surface s(32, 200, 200, kCanvas);
        POINT square[4] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
        DrawFigureAtZoom(1.0f, s.dc(), 4, square, -1, kLine, kLineSolid, 2, j.join, 40);
        EXPECT_EQ(s.Stored(kLine), s.At(45, 100)) << "join " << j.join;
        EXPECT_EQ(s.Stored(j.nearCorner ? kLine : kCanvas), s.At(38, 38)) << "join " << j.join;
        EXPECT_EQ(s.Stored(j.farCorner ? kLine : kCanvas), s.At(33, 33)) << "join " << j.join;
    }
}

TEST(FigurePainter, OpenBezierWithoutFillIsOnlyItsStroke)
{
    const POINT curve[7] = {{10, 10}, {20, 10}, {40, 10}, {50, 10}, {50, 20}, {50, 40}, {50, 50}};
    Surface s(32, 64, 64, kCanvas);
    DrawFigureAtZoom(1.0f, s.dc(), -7, curve, -1, kLine, kLineSolid, 0, 2, 3);
    EXPECT_EQ(s.Stored(kLine), s.At(30, 10));
    EXPECT_EQ(s.Stored(kLine), s.At(50, 30));
    EXPECT_EQ(s.Stored(kCanvas), s.At(44, 20)) << "no fill without a fill colour";
    // Polygon without a fill colour: outline only.
    const POINT square[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    Surface p(32, 64, 64, kCanvas);
    DrawFigureAtZoom(1.0f, p.dc(), 4, square, -1, kLine, kLineSolid, 0, 2, 3);
    EXPECT_EQ(p.Stored(kLine), p.At(30, 10));
    EXPECT_EQ(p.Stored(kCanvas), p.At(30, 30));
}
