// Plus-object nodes in the show: 1,000 nodes each showing built-in clip art
// (the largest entry, then every entry in turn) rendered in RenderMode 1,
// per object and as a multiple of the rectangle (goal: within 5 x).
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <cstdio>
#include "editor/app.h"
#include "plus/clip_art.h"
#include "render/renderer.h"

namespace {

const int kNodes = 1000;
int g_plus = 0;
int g_count = 1;   // the built-in objects, counted before the slides are made

int RectangleType(int)
{
    return 2;
}

int LargestPlus(int)
{
    return kNodeTypePlusBase + g_plus;
}

int EveryPlus(int i)
{
    return kNodeTypePlusBase + i % g_count;
}

double RenderTime(HDC dc)
{
    RenderSlide(SlideContext(Doc(), 1, dc, nullptr));
    return bench::Time([&] { RenderSlide(SlideContext(Doc(), 1, dc, nullptr)); }, 2, 3);
}

// The slide's plus objects are the built-in ones; their nodes fill from the
// objects' own colours.
void Dress()
{
    Doc().header.plusObjectCount = 0;
    ImportBuiltInPlusObjects(nullptr);
    for (int i = 0; i < Doc().header.objectCount; ++i)
        if (Doc().objects[i].nodeType >= kNodeTypePlusBase) {
            Doc().objects[i].fill.fillKind = 5;
            for (int k = 0; k < 15; ++k)
                Doc().objects[i].params[k] = -1;
        }
}

}  // namespace

TESSALY_BENCH(plus_nodes)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("plus_nodes pools", 0, "", "pools could not be made");
        return;
    }
    benchslide::Surface surface;
    benchslide::MakeSlide(kNodes, RectangleType);
    const double rectangle = RenderTime(surface.dc);
    bench::Report("rectangle, 1000 objects", rectangle * 1e6 / kNodes, "us/object");
    Doc().header.plusObjectCount = 0;
    ImportBuiltInPlusObjects(nullptr);
    for (int n = 0; n < Doc().header.plusObjectCount; ++n)
        if (Doc().plusObjects[n].pointCount > Doc().plusObjects[g_plus].pointCount)
            g_plus = n;
    const int points = Doc().plusObjects[g_plus].pointCount;
    g_count = Doc().header.plusObjectCount > 0 ? Doc().header.plusObjectCount : 1;
    struct Run {
        const char* name;
        int (*typeOf)(int);
    } runs[] = {{"largest clip art", LargestPlus}, {"every clip art in turn", EveryPlus}};
    for (const Run& run : runs) {
        benchslide::MakeSlide(kNodes, run.typeOf);
        Dress();
        const double t = RenderTime(surface.dc);
        char name[96], note[128];
        std::snprintf(name, sizeof(name), "plus objects, %s, %d objects", run.name, kNodes);
        std::snprintf(note, sizeof(note), "%.2f ms per slide, %.2f x the rectangle (goal 5 x; largest has %d points)",
                      t * 1e3, rectangle > 0 ? t / rectangle : 0.0, points);
        bench::Report(name, t * 1e6 / kNodes, "us/object", note);
    }
    Doc().header.plusObjectCount = 0;
    benchslide::ClearSlide();
}
