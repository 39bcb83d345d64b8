// Fills on the bits of a DIB section: the same pixels as the system's fill,
// edge pixels included, for polygons, poly-polygons and flattened paths at
// 16, 24 and 32 bits per pixel; GDI is kept where the dc does not draw one to
// one.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "render/figure.h"
#include "render/figure_fill.h"
#include "tests/render/render_support.h"

using rtest::Surface;

namespace {

const int kW = 96, kH = 72;
const int kDepths[] = {16, 24, 32};

// A small deterministic generator, so that a failure names a case that
// comes back.
struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed * 2654435761u + 1) {}
    int Next(int lo, int hi) {
        s = s * 1103515245u + 12345u;
        return lo + (int)((s >> 8) % (uint32_t)(hi - lo + 1));
    }
};

// Points spread over the surface and beyond it on every side (and, one case
// in four, far beyond it, where the system clips).
std::vector<POINT> RandomPoints(Lcg& r, int n) {
    const int reach = r.Next(0, 3) == 0 ? 4000 : 30;
    std::vector<POINT> p((size_t)n);
    for (POINT& q : p) q = {r.Next(-reach, kW + reach), r.Next(-reach, kH + reach)};
    return p;
}

int DifferentPixels(const Surface& a, const Surface& b) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (a.At(x, y) != b.At(x, y)) ++n;
    return n;
}

// The pixels the figure painter gives with its fills on the bits and through
// GDI.
struct Pair {
    Surface fast, plain;
    explicit Pair(int bpp) : fast(bpp, kW, kH, RGB(250, 250, 250)), plain(bpp, kW, kH, RGB(250, 250, 250)) {}
    template <class F>
    void Draw(F draw) {
        const long long pathArea = figurePathFillOnBitsArea;
        figureFillsOnBits = figureThinLinesCosmetic = true;
        figurePathFillOnBitsArea = 0;   // every path on the bits, however small
        draw(fast.dc());
        figurePathFillOnBitsArea = pathArea;
        figureFillsOnBits = figureThinLinesCosmetic = false;
        draw(plain.dc());
        figureFillsOnBits = figureThinLinesCosmetic = true;
    }
};

}  // namespace

TEST(FigureFill, SurfacesOfEveryDepthAreFilledOnTheirBits) {
    for (int bpp : kDepths) {
        Surface s(bpp, kW, kH);
        FigureFillTarget t;
        ASSERT_TRUE(FigureFillTargetOf(s.dc(), &t)) << bpp;
        EXPECT_EQ(bpp, t.bitsPerPixel);
        EXPECT_EQ(kW, t.width);
        EXPECT_EQ(kH, t.height);
    }
}

// The filler against the system's region of the same polygons: random
// simple, concave and self-crossing polygons and sets of two polygons, under
// both fill rules.
TEST(FigureFill, PolygonsGiveTheSystemsPixels) {
    for (int bpp : kDepths)
        for (int mode : {ALTERNATE, WINDING})
            for (uint32_t seed = 1; seed <= 60; ++seed) {
                Lcg r(seed + 1000 * bpp + 7 * mode);
                const int polygons = r.Next(1, 2);
                int counts[2] = {r.Next(3, 9), r.Next(3, 7)};
                std::vector<POINT> points;
                for (int i = 0; i < polygons; ++i) {
                    const std::vector<POINT> p = RandomPoints(r, counts[i]);
                    points.insert(points.end(), p.begin(), p.end());
                }
                const COLORREF colour = RGB(r.Next(0, 255), r.Next(0, 255), r.Next(0, 255));
                Surface fast(bpp, kW, kH), plain(bpp, kW, kH);
                FigureFillTarget t;
                ASSERT_TRUE(FigureFillTargetOf(fast.dc(), &t));
                FillPolygonsOnBits(t, points.data(), counts, polygons, colour, mode);
                HRGN rgn = CreatePolyPolygonRgn(points.data(), counts, polygons, mode);
                HBRUSH brush = CreateSolidBrush(colour);
                FillRgn(plain.dc(), rgn, brush);
                DeleteObject(brush);
                DeleteObject(rgn);
                GdiFlush();
                EXPECT_EQ(0, DifferentPixels(fast, plain))
                    << bpp << " bits, mode " << mode << ", seed " << seed;
            }
}

// Edges of every slope through pixel corners and between them, thin slivers
// and points on the surface's own edges.
TEST(FigureFill, EdgePixelsOfThinAndSteepShapesMatch) {
    const std::vector<std::vector<POINT>> shapes = {
        {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}},                 // the whole surface
        {{10, 10}, {11, 60}, {12, 10}},                       // a sliver
        {{5, 5}, {90, 6}, {5, 7}},                            // a flat sliver
        {{-5, 20}, {100, 21}, {100, 23}, {-5, 22}},
        {{20, 3}, {70, 68}, {21, 68}},                        // steep edges
        {{48, 0}, {95, 36}, {48, 71}, {0, 36}},               // a diamond
        {{30, 30}, {30, 30}, {60, 30}, {60, 31}},             // repeated points
        {{10, 10}, {80, 60}, {80, 10}, {10, 60}},             // a bow tie
        {{0, 71}, {95, 71}, {95, 72}, {0, 72}},               // the last row
        {{95, 0}, {96, 0}, {96, 72}, {95, 72}},               // the last column
    };
    for (int bpp : kDepths)
        for (size_t i = 0; i < shapes.size(); ++i) {
            Pair pair(bpp);
            const std::vector<POINT>& p = shapes[i];
            pair.Draw([&](HDC dc) {
                DrawFigureAtZoom(1.0f, dc, (int)p.size(), p.data(), 0x2060A0, -1, 0, 0, 0, 1);
            });
            EXPECT_EQ(0, DifferentPixels(pair.fast, pair.plain)) << bpp << " bits, shape " << i;
        }
}

// Through the figure painter: polygons with their outline, quads, closed and
// open Bezier figures and arcs (flattened paths), at several pen widths.
TEST(FigureFill, FiguresMatchTheGdiFiguresAtEveryDepth) {
    for (int bpp : kDepths)
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Lcg r(seed * 31 + bpp);
            const int kind = (int)(seed % 6);
            int code;
            std::vector<POINT> p;
            switch (kind) {
            case 0: code = r.Next(3, 12); p = RandomPoints(r, code); break;
            case 1: code = kFigureQuad; p = RandomPoints(r, 4); break;
            case 2: code = kFigureBezier13; p = RandomPoints(r, 13); p[12] = p[0]; break;
            case 3: code = kFigureBezier25; p = RandomPoints(r, 25); break;
            case 4: code = -10; p = RandomPoints(r, 10); break;
            default:
                code = kFigureArc;
                p = {{r.Next(10, 80), r.Next(10, 60)}, {r.Next(0, 95), r.Next(0, 71)},
                     {r.Next(0, 95), r.Next(0, 71)}};
                break;
            }
            const int line = seed % 3 == 0 ? -1 : 0x0000C0;
            const int style = seed % 4 == 1 ? 5 : 0;   // a double line fills on two passes
            const int width = r.Next(1, 12);
            const int radius = r.Next(5, 40);
            Pair pair(bpp);
            pair.Draw([&](HDC dc) {
                DrawFigureAtZoom(1.0f, dc, code, p.data(), 0x30B050, line, style, 0, 0, width,
                                 radius, 0);
            });
            EXPECT_EQ(0, DifferentPixels(pair.fast, pair.plain))
                << bpp << " bits, code " << code << ", seed " << seed;
        }
}

// A bottom-up 32-bit section of kW x kH, white.
struct BottomUp {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    BottomUp() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kW;
        info.bmiHeader.biHeight = kH;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, kW, kH, WHITENESS);
    }
    ~BottomUp() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// Figures of many colours, widths and styles painted inside one paint scope,
// on a top-down and a bottom-up surface in turn, give the pixels of the same
// figures painted one by one outside any scope: a kept pen or brush is only
// taken again for its own colour, width and style, and each surface's rows
// are where they are.
TEST(FigureFill, FiguresInsideAPaintScopeGiveThePixelsOfFiguresOutsideIt) {
    Surface topScoped(32, kW, kH), topPlain(32, kW, kH);
    BottomUp bottomScoped, bottomPlain;
    const long long pathArea = figurePathFillOnBitsArea;
    figurePathFillOnBitsArea = 0;   // the paths too on the bits
    auto paint = [](HDC top, HDC bottom, uint32_t seed) {
        Lcg r(seed);
        const int codes[] = {kFigureBezier25, kFigureQuad, 6, kFigureArc, kFigureSegment, -7};
        const int code = codes[seed % 6];
        std::vector<POINT> p(25);
        for (POINT& q : p) q = {r.Next(-20, kW + 20), r.Next(-20, kH + 20)};
        if (code == kFigureArc) p = {{r.Next(10, 80), r.Next(10, 60)}, p[1], p[2]};
        // Few colours, so that figures of other widths and styles meet a
        // pen or brush of their colour already kept.
        const int fills[] = {-1, 0x30B050, 0xA02060, 0x2040F0};
        const int lines[] = {0x0000C0, 0x00C000, 0x101010};
        const int fill = fills[r.Next(0, 3)];
        const int line = lines[r.Next(0, 2)];
        for (HDC dc : {top, bottom})
            DrawFigureAtZoom(1.0f, dc, code, p.data(), fill, line, (int)(seed % 7), 0, 0,
                             1 + (int)(seed % 4), r.Next(5, 30), 0);
    };
    {
        FigurePaintScope scope;
        for (uint32_t seed = 1; seed <= 40; ++seed) paint(topScoped.dc(), bottomScoped.dc, seed);
    }
    for (uint32_t seed = 1; seed <= 40; ++seed) paint(topPlain.dc(), bottomPlain.dc, seed);
    figurePathFillOnBitsArea = pathArea;
    GdiFlush();
    EXPECT_EQ(0, DifferentPixels(topScoped, topPlain));
    int different = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (GetPixel(bottomScoped.dc, x, y) != GetPixel(bottomPlain.dc, x, y)) ++different;
    EXPECT_EQ(0, different);
    EXPECT_NE(RGB(255, 255, 255), topScoped.At(kW / 2, kH / 2)) << "something was painted";
}

// Where the dc does not draw one to one the fill stays with GDI: the clip
// region, a moved origin and a mix mode are all kept.
TEST(FigureFill, ClippedMovedOrMixedDcsKeepTheSystemsFill) {
    const POINT square[4] = {{10, 10}, {80, 10}, {80, 60}, {10, 60}};
    struct Case {
        const char* name;
        void (*set)(HDC);
    };
    const Case cases[] = {
        {"clip", [](HDC dc) { HRGN c = CreateRectRgn(0, 0, 30, 30); SelectClipRgn(dc, c); DeleteObject(c); }},
        {"origin", [](HDC dc) { SetViewportOrgEx(dc, 7, 5, nullptr); }},
        {"window", [](HDC dc) { SetWindowOrgEx(dc, -3, 4, nullptr); }},
        {"mix", [](HDC dc) { SetROP2(dc, R2_MASKPEN); }},
        {"map", [](HDC dc) { SetMapMode(dc, MM_ISOTROPIC); SetWindowExtEx(dc, 2, 2, nullptr);
                             SetViewportExtEx(dc, 1, 1, nullptr); }},
    };
    for (int bpp : kDepths)
        for (const Case& c : cases) {
            Pair pair(bpp);
            c.set(pair.fast.dc());
            c.set(pair.plain.dc());
            FigureFillTarget t;
            EXPECT_FALSE(FigureFillTargetOf(pair.fast.dc(), &t)) << c.name;
            pair.Draw([&](HDC dc) { DrawFigureAtZoom(1.0f, dc, 4, square, 0x2060A0, -1, 0, 0, 0, 1); });
            EXPECT_EQ(0, DifferentPixels(pair.fast, pair.plain)) << bpp << " bits, " << c.name;
            // Something was drawn at all.
            EXPECT_NE(RGB(250, 250, 250), pair.fast.At(20, 20)) << c.name;
        }
}

// A device-dependent bitmap has no bits to write: GDI fills it.
TEST(FigureFill, DeviceBitmapsAreNoTarget) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    FigureFillTarget t;
    EXPECT_FALSE(FigureFillTargetOf(dc, &t));
    const POINT square[4] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}};
    EXPECT_FALSE(FastFillPolygon(dc, square, 4, RGB(1, 2, 3), ALTERNATE));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}

// A path filled on the bits is gone afterwards, as FillPath leaves it; the
// dc's fill mode is the one used.
TEST(FigureFill, PathFillDiscardsThePathAndFollowsTheFillMode) {
    const POINT star[5] = {{48, 2}, {76, 70}, {4, 26}, {92, 26}, {20, 70}};
    for (int mode : {ALTERNATE, WINDING}) {
        Surface fast(32, kW, kH), plain(32, kW, kH);
        for (Surface* s : {&fast, &plain}) {
            SetPolyFillMode(s->dc(), mode);
            BeginPath(s->dc());
            Polygon(s->dc(), star, 5);
            EndPath(s->dc());
        }
        ASSERT_TRUE(FastFillPath(fast.dc(), RGB(200, 0, 0)));
        HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
        HGDIOBJ old = SelectObject(plain.dc(), brush);
        FillPath(plain.dc());
        SelectObject(plain.dc(), old);
        DeleteObject(brush);
        GdiFlush();
        EXPECT_EQ(0, DifferentPixels(fast, plain)) << "mode " << mode;
        // The centre of the star is inside only with the winding rule.
        EXPECT_EQ(mode == WINDING, fast.At(48, 36) == RGB(200, 0, 0)) << mode;
        EXPECT_LE(GetPath(fast.dc(), nullptr, nullptr, 0), 0) << "the path is left";
    }
}

// Lines one pixel wide: every figure code, cap and join, with and without a
// fill, short and degenerate segments included, give the geometric pen's
// pixels.
TEST(FigureFill, ThinSolidLinesGiveTheGeometricPensPixels) {
    const int codes[] = {3, 7, kFigureQuad, kFigureEllipse, kFigureSegment, kFigureBezier13,
                         kFigureBezier25, kFigureArc, -7, -34};
    for (int bpp : kDepths)
        for (int code : codes)
            for (uint32_t seed = 1; seed <= 24; ++seed) {
                Lcg r(seed * 97 + code * 13 + bpp);
                const int n = code >= 3 ? code : code == kFigureQuad ? 4 : code == kFigureBezier13 ? 13
                              : code == kFigureBezier25 ? 25 : code == kFigureArc ? 3 : code < 0 ? -code : 2;
                std::vector<POINT> p = RandomPoints(r, n);
                if (code == kFigureSegment && seed % 4 == 0) p[1] = p[0];        // a dot
                if (code == kFigureSegment && seed % 4 == 1) p[1] = {p[0].x + 1, p[0].y};
                if (code == kFigureSegment && seed % 4 == 2) p[1] = {p[0].x + 3, p[0].y - 1};
                if (code == kFigureSegment && seed % 8 == 3) p[1] = {p[0].x - 2, p[0].y + 3};
                if (code == kFigureBezier13) p[12] = p[0];
                if (code == kFigureBezier25) p[24] = p[0];
                if (code < -3 && seed % 2 == 0) p[n - 1] = p[0];   // closed
                const int cap = (int)(seed % 3), join = (int)(seed / 3 % 3);
                const int fill = seed % 3 ? 0x30B050 : -1;
                const int radius = r.Next(3, 50);
                Pair pair(bpp);
                pair.Draw([&](HDC dc) {
                    DrawFigureAtZoom(1.0f, dc, code, p.data(), fill, 0xA02010, 0, cap, join, 1,
                                     radius, 0);
                });
                EXPECT_EQ(0, DifferentPixels(pair.fast, pair.plain))
                    << bpp << " bits, code " << code << ", seed " << seed;
            }
}
