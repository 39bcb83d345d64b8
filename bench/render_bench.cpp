// The slide renderer: a 1000 x 1000 slide of text-bearing rectangles with
// shadows, rendered in both modes, next to a plain GDI loop that fills and
// strokes the same outlines, fills the same shadows and writes the same texts
// in the same font. 100, 1,000 and 10,000 objects: the time per object must
// stay flat.
//
// What the two sides pay for fonts differs: the plain loop makes, selects and
// deletes one font per object; the renderer keeps the fonts of a render and
// selects each once. Under Wine a font selection asks the X display for its
// text settings, and where the display holds no resources and no resource
// file is found that request reads the files anew every time: the plain loop
// then pays tens of microseconds a font and the renderer comes out well below
// it, where a display with resources makes the loop two to three times
// quicker. The bench reports that price beside the ratios ("font made,
// selected and deleted"), and each paired ratio the share of the loop it
// makes: only ratios taken at a like price compare. Neither side starts
// threads, so the number of cores enters the ratios only through the load.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "editor/app.h"
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "render/renderer.h"

namespace {

using benchslide::kSlide;
using benchslide::MakeSlide;
using benchslide::Surface;

// The floor: the same outlines filled and stroked, the same shadows filled
// and the same texts written with plain GDI, one font made per object as the
// renderer does.
void PlainLoop(HDC dc, int n)
{
    HBRUSH background = CreateSolidBrush(0xFFFFFF);
    RECT all = {0, 0, kSlide, kSlide};
    FillRect(dc, &all, background);
    DeleteObject(background);
    HBRUSH shadow = CreateSolidBrush(0x808080);
    HBRUSH fill = CreateSolidBrush(0xF0CAA6);
    HPEN shadowPen = CreatePen(PS_SOLID, 1, 0x808080);
    HPEN line = CreatePen(PS_SOLID, 1, 0);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < n; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        POINT quad[4] = {{r.centreX - 36, r.centreY - 22},
                         {r.centreX + 36, r.centreY - 22},
                         {r.centreX + 36, r.centreY + 22},
                         {r.centreX - 36, r.centreY + 22}};
        POINT bezier[25];
        CMathSub::RoundedQuadBezier(quad, 0, 0, 0, 0, 0, bezier);
        POINT moved[25];
        for (int k = 0; k < 25; ++k) {
            moved[k].x = bezier[k].x + 4;
            moved[k].y = bezier[k].y + 4;
        }
        SelectObject(dc, shadow);
        SelectObject(dc, shadowPen);
        BeginPath(dc);
        PolyBezier(dc, moved, 25);
        EndPath(dc);
        StrokeAndFillPath(dc);
        SelectObject(dc, fill);
        SelectObject(dc, line);
        BeginPath(dc);
        PolyBezier(dc, bezier, 25);
        EndPath(dc);
        StrokeAndFillPath(dc);
        HFONT font = nullptr;
        HFONT old = SelectTextFont(r.faceName, r.fontSize, 0, 0, 0, 0, 0, font, dc);
        SIZE size;
        GetTextExtentPoint32A(dc, r.text, r.textLength, &size);
        TextOutA(dc, r.centreX - size.cx / 2, r.centreY - size.cy / 2, r.text, r.textLength);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteObject(shadow);
    DeleteObject(fill);
    DeleteObject(shadowPen);
    DeleteObject(line);
}

// The price of one font made, selected into dc and deleted, as the plain loop
// pays it per object, in microseconds.
double FontSelectionPrice(HDC dc)
{
    const int count = 2000;
    const double seconds = bench::Time(
        [&] {
            for (int i = 0; i < count; ++i) {
                HFONT font = nullptr;
                HFONT old = SelectTextFont("Meiryo UI", 9, 0, 0, 0, 0, 0, font, dc);
                SelectObject(dc, old);
                DeleteObject(font);
            }
        },
        3, 3);
    return seconds * 1e6 / count;
}

std::string Note(int n, double seconds, double plain)
{
    char text[160];
    std::snprintf(text, sizeof(text), "%d objects, %.2f us/object, plain GDI %.2f ms (%.2f x)", n,
                  seconds * 1e6 / n, plain * 1e3, plain > 0 ? seconds / plain : 0.0);
    return text;
}

}  // namespace

TESSALY_BENCH(render_slide)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("render_slide pools", 0, "", "pools could not be made");
        return;
    }
    Surface surface;
    const double fontPrice = FontSelectionPrice(surface.dc);
    bench::Report("render font made, selected and deleted", fontPrice, "us",
                  "what the plain loop pays per object for its font, the renderer once a render");
    for (int n : {100, 1000, 10000}) {
        MakeSlide(n);
        const int rounds = n >= 10000 ? 2 : (n >= 1000 ? 3 : 10);
        const double plain = bench::Time([&] { PlainLoop(surface.dc, n); }, rounds, 3);
        for (int mode : {0, 1}) {
            InvalidateTextLayout(-1);
            const double cold = bench::Time([&] { RenderSlide(SlideContext(Doc(), mode, surface.dc, nullptr)); }, 1, 1);
            const double warm =
                bench::Time([&] { RenderSlide(SlideContext(Doc(), mode, surface.dc, nullptr)); }, rounds, 3);
            char name[64];
            std::snprintf(name, sizeof(name), "render mode %d, %5d objects", mode, n);
            bench::Report(name, warm * 1e3, "ms", Note(n, warm, plain));
            std::snprintf(name, sizeof(name), "render mode %d, %5d objects, first", mode, n);
            bench::Report(name, cold * 1e3, "ms", "text laid out in this render");
        }
        char name[64];
        std::snprintf(name, sizeof(name), "plain GDI loop, %5d objects", n);
        bench::Report(name, plain * 1e3, "ms", "");
        // On a busy machine the two best times above may come from unlike
        // moments: here each render is followed at once by the plain loop,
        // and the middle one of the ratios is given.
        for (int mode : {0, 1}) {
            std::vector<double> ratios;
            for (int round = 0; round < 3 * rounds + 1; ++round) {
                const double r = bench::Time([&] { RenderSlide(SlideContext(Doc(), mode, surface.dc, nullptr)); }, 1, 1);
                const double p = bench::Time([&] { PlainLoop(surface.dc, n); }, 1, 1);
                ratios.push_back(p > 0 ? r / p : 0.0);
            }
            std::sort(ratios.begin(), ratios.end());
            std::snprintf(name, sizeof(name), "render mode %d, %5d objects, paired", mode, n);
            // What the ratio compares: the loop's fonts are its share at the
            // price measured above, which the display sets (see the top).
            char fonts[96];
            std::snprintf(fonts, sizeof(fonts), "; the loop's fonts at %.1f us are %.0f%% of it", fontPrice,
                          plain > 0 ? std::min(100.0, n * fontPrice * 1e-4 / plain) : 0.0);
            bench::Report(name, ratios[ratios.size() / 2], "x",
                          "middle ratio of " + std::to_string(ratios.size()) +
                              " renders each beside a plain loop" + fonts);
        }
    }
    benchslide::ClearSlide();
}
