// The slide renderer: a 1000 x 1000 slide of text-bearing rectangles with
// shadows, rendered in both modes, next to a plain GDI loop that fills and
// strokes the same outlines, fills the same shadows and writes the same texts
// in the same font. 100, 1,000 and 10,000 objects: the time per object must
// stay flat.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "editor/app.h"
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "render/renderer.h"

namespace {

const int kSlide = 1000;

struct Surface : bench::SlideSurface {
    Surface() : SlideSurface(kSlide) {}
};

std::vector<char*> g_texts;

// n rectangles at fixed pseudo-random places, each with a text and a shadow.
void MakeSlide(int n)
{
    for (char* t : g_texts)
        delete[] t;
    g_texts.clear();
    std::memset(theApp.objects, 0, sizeof(ObjectRecord) * kMaxObjects);
    std::memset(theApp.objectRuntimes, 0, sizeof(ObjectRuntime) * kObjectPoolSlots);
    bench::PlainSlideHeader(theApp.header, kSlide, n);
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < n; ++i) {
        ObjectRecord& r = theApp.objects[i];
        r.kind = kObjectKindNode;
        r.nodeType = 2;
        r.objectNumber = i + 1;
        r.centreX = 40 + next(kSlide - 80);
        r.centreY = 30 + next(kSlide - 60);
        r.halfWidth = 36;
        r.halfHeight = 22;
        r.fromObject = r.toObject = -1;
        r.fromPoint = r.toPoint = -2;
        r.dialRadius = 50;
        r.fill.gradientPattern = -1;
        r.fill.fillKind = kFillSolid;
        r.fill.fillColour = 0xF0CAA6;
        r.edgeColour = -1;
        r.shadowColour = 0x808080;
        r.shadowX = 4;
        r.shadowY = 4;
        r.shadowSize = 100;
        r.lineColour = 0;
        r.lineWidth = 1;
        r.lineCap = kLineCapFlat;
        r.lineJoin = kLineJoinMiter;
        for (SideStyle& s : r.sides)
            s.drawSide = 1;
        r.params[kParamCopiesAcross] = 1;
        r.params[kParamCopiesDown] = 1;
        r.textBackColour = -1;
        r.lineSpacing = 5;
        r.fontSize = 9;
        r.alignH = kAlignCentre;
        r.alignV = kAlignMiddle;
        r.textRotates = 1;
        r.frameFillColour = r.frameLineColour = r.frameShadowColour = -1;
        std::strcpy(r.faceName, "Meiryo UI");
        char text[32];
        std::snprintf(text, sizeof(text), "ノード%d", i + 1);
        char* buffer = new char[std::strlen(text) + 1];
        std::strcpy(buffer, text);
        g_texts.push_back(buffer);
        r.text = buffer;
        r.textLength = static_cast<int>(std::strlen(text));
    }
}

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
        const ObjectRecord& r = theApp.objects[i];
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
    if (!theApp.objects && !theApp.AllocatePools()) {
        bench::Report("render_slide pools", 0, "", "pools could not be made");
        return;
    }
    Surface surface;
    for (int n : {100, 1000, 10000}) {
        MakeSlide(n);
        const int rounds = n >= 10000 ? 2 : (n >= 1000 ? 3 : 10);
        const double plain = bench::Time([&] { PlainLoop(surface.dc, n); }, rounds, 3);
        for (int mode : {0, 1}) {
            InvalidateTextLayout(-1);
            const double cold = bench::Time([&] { RenderSlide(mode, surface.dc, nullptr); }, 1, 1);
            const double warm =
                bench::Time([&] { RenderSlide(mode, surface.dc, nullptr); }, rounds, 3);
            char name[64];
            std::snprintf(name, sizeof(name), "render mode %d, %5d objects", mode, n);
            bench::Report(name, warm * 1e3, "ms", Note(n, warm, plain));
            std::snprintf(name, sizeof(name), "render mode %d, %5d objects, first", mode, n);
            bench::Report(name, cold * 1e3, "ms", "text laid out in this render");
        }
        char name[64];
        std::snprintf(name, sizeof(name), "plain GDI loop, %5d objects", n);
        bench::Report(name, plain * 1e3, "ms", "");
    }
    MakeSlide(0);
}
