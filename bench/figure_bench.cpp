// Figure painting of 10,000 polygons next to raw Polygon calls on the same
// 1000 x 1000 32-bit surface.
#include "bench/bench.h"
#include <windows.h>
#include <cmath>
#include <cstdio>
#include <vector>
#include "core/picture_helpers.h"
#include "render/figure.h"

namespace {

// Side of the square surface in pixels; MakePolygons also keeps every centre 40 pixels in from
// each edge by using it.
const int kSize = 1000;
const int kPolygons = 10000;
const int kCorners = 6;

// A memory DC holding a 32-bit DIB section of kSize x kSize, painted white before any timing;
// every run of the benchmark draws into this one surface.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Canvas()
    {
        const BITMAPINFO info = TopDownBitmapInfo(kSize, kSize, 32);
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, kSize, kSize, WHITENESS);
    }
    ~Canvas()
    {
        // The old bitmap goes back into the DC first, because GDI will not delete a bitmap that is
        // still selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// 10,000 hexagons of radius 10 to 40 spread over the surface (a fixed
// sequence, so every run draws the same).
std::vector<POINT> MakePolygons()
{
    std::vector<POINT> points;
    points.reserve(kPolygons * kCorners);
    // A fixed seed for this linear congruential step makes the 10,000 hexagons the same on every
    // run, so timings compare across builds.
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 30 of the seed, so each value lies in 0..32767.
        return static_cast<int>((seed >> 16) & 0x7FFF);
    };
    for (int i = 0; i < kPolygons; ++i) {
        // next() % 920 gives 0..919, so centres fall in 40..959; with a radius of at most 40,
        // every corner stays inside 0..999.
        const int cx = 40 + next() % (kSize - 80);
        const int cy = 40 + next() % (kSize - 80);
        // Radius 10 to 40: next() % 31 gives 0..30.
        const int r = 10 + next() % 31;
        for (int k = 0; k < kCorners; ++k) {
            // Corner k sits at k x 60 degrees; for k = 1, r = 20, cos gives 10 and sin 17.32,
            // truncated to 17.
            const double a = k * 6.283185307 / kCorners;
            points.push_back({cx + static_cast<LONG>(r * std::cos(a)), cy + static_cast<LONG>(r * std::sin(a))});
        }
    }
    return points;
}

}  // namespace

TESSALY_BENCH(figure_polygons)
{
    Canvas canvas;
    const std::vector<POINT> points = MakePolygons();
    const int fill = 0xA6CAF0;
    const int line = 0x400000;

    // Each polygon goes through the figure painter with its own six corners; GdiFlush sits inside
    // the timing so GDI's batched calls are counted too.
    const double figure = bench::Time([&]() {
        for (int i = 0; i < kPolygons; ++i)
            DrawFigureAtZoom(1.0f, canvas.dc, kCorners, &points[i * kCorners], fill, line, 0, 0, 2, 1);
        GdiFlush();
    }, 1, 3);

    // The cheapest raw baseline: one brush and one geometric pen, made once and selected once for
    // all 10,000 Polygon calls.
    const double rawOnce = bench::Time([&]() {
        HBRUSH brush = CreateSolidBrush(fill);
        LOGBRUSH lb = {BS_SOLID, static_cast<COLORREF>(line), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_MITER, 1, &lb, 0, nullptr);
        HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
        for (int i = 0; i < kPolygons; ++i)
            Polygon(canvas.dc, &points[i * kCorners], kCorners);
        SelectObject(canvas.dc, oldBrush);
        SelectObject(canvas.dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
        GdiFlush();
    }, 1, 3);

    // The dearest raw baseline: a brush and a pen made, selected, used and deleted for each
    // polygon, so the painter's overhead lies between the two baselines.
    const double rawPerCall = bench::Time([&]() {
        for (int i = 0; i < kPolygons; ++i) {
            HBRUSH brush = CreateSolidBrush(fill);
            LOGBRUSH lb = {BS_SOLID, static_cast<COLORREF>(line), 0};
            HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_MITER, 1, &lb, 0, nullptr);
            HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
            HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
            Polygon(canvas.dc, &points[i * kCorners], kCorners);
            SelectObject(canvas.dc, oldBrush);
            SelectObject(canvas.dc, oldPen);
            DeleteObject(brush);
            DeleteObject(pen);
        }
        GdiFlush();
    }, 1, 3);

    // The same polygons with the arguments that the report below calls rainbow style.
    const double rainbow = bench::Time([&]() {
        for (int i = 0; i < kPolygons; ++i)
            DrawFigureAtZoom(1.0f, canvas.dc, kCorners, &points[i * kCorners], fill, line, 21, 0, 2, 4);
        GdiFlush();
    }, 1, 3);

    char note[128];
    bench::Report("figure: 10,000 filled hexagons, style 0", figure * 1000, "ms");
    bench::Report("raw Polygon, pen and brush made once", rawOnce * 1000, "ms");
    bench::Report("raw Polygon, pen and brush made per call", rawPerCall * 1000, "ms");
    std::snprintf(note, sizeof note, "figure / raw once = %.2f, figure / raw per call = %.2f",
                  figure / rawOnce, figure / rawPerCall);
    // A ratio rather than a time; for example, 30 ms against 12 ms gives 2.50 x.
    bench::Report("figure painter overhead", figure / rawOnce, "x", note);
    // Per-polygon time is seconds x 1e6 / 10,000; for example, 0.05 s gives 5 us.
    bench::Report("figure: 10,000 hexagons, rainbow style (7 passes)", rainbow * 1000, "ms",
                  "per polygon " + std::to_string(rainbow * 1e6 / kPolygons) + " us");
}
