// Node types next to the rectangle: 1,000 text-bearing nodes with shadows
// of one type at a time, rendered for the show (RenderMode 1), as time per
// object and as a multiple of the rectangle's; then one slide with every
// built-in type mixed, in both modes.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <cstdio>
#include <string>
#include "editor/app.h"
#include "render/node_family_a.h"
#include "render/node_type_table.h"
#include "render/renderer.h"
#include "render/nodesub.h"

namespace {

const int kNodes = 1000;
int g_type = 2;

int OneType(int)
{
    return g_type;
}

// Types 1 to 36 in turn; a picture node without a picture would paint
// nothing, so the rectangle stands in for it.
int MixedType(int i)
{
    const int type = 1 + i % 36;
    return type == 1 ? 2 : type;
}

// Every node gets its type's defaults and shading, as a new node does.
void ApplyDefaults()
{
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        CNodeSub::SetTypeDefaults(Doc(), 0, i, 0, 0);
        r.params[family_a::kParamShading] = 1;
    }
}

double RenderTime(HDC dc, int mode)
{
    RenderSlide(SlideContext(Doc(), mode, dc, nullptr));   // lays the texts out
    return bench::Time([&] { RenderSlide(SlideContext(Doc(), mode, dc, nullptr)); }, 2, 3);
}

}  // namespace

TESSALY_BENCH(node_types)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("node_types pools", 0, "", "pools could not be made");
        return;
    }
    benchslide::Surface surface;
    double rectangle = 0;
    for (int type = 2; type < kNodeTypeTableSize; ++type) {
        g_type = type;
        benchslide::MakeSlide(kNodes, OneType);
        ApplyDefaults();
        const double t = RenderTime(surface.dc, 1);
        if (type == 2)
            rectangle = t;
        char name[64], note[96];
        std::snprintf(name, sizeof(name), "node type %2d, %d objects", type, kNodes);
        std::snprintf(note, sizeof(note), "%.2f ms per slide, %.2f x the rectangle%s", t * 1e3,
                      rectangle > 0 ? t / rectangle : 0.0,
                      NodeTypeRow(type).paint == DeclinePaint ? " (not drawn yet)" : "");
        bench::Report(name, t * 1e6 / kNodes, "us/object", note);
    }
    // The balloons again with their tails kept near the node (tip 20 left
    // and 20 below instead of 100 and 100): what the default tail's reach
    // costs.
    for (int type = 28; type <= 30; ++type) {
        g_type = type;
        benchslide::MakeSlide(kNodes, OneType);
        ApplyDefaults();
        for (int i = 0; i < kNodes; ++i) {
            Doc().objects[i].params[13] = -20;
            Doc().objects[i].params[14] = 20;
        }
        const double t = RenderTime(surface.dc, 1);
        char name[64], note[96];
        std::snprintf(name, sizeof(name), "node type %2d, short tail, %d objects", type, kNodes);
        std::snprintf(note, sizeof(note), "%.2f ms per slide, %.2f x the rectangle", t * 1e3,
                      rectangle > 0 ? t / rectangle : 0.0);
        bench::Report(name, t * 1e6 / kNodes, "us/object", note);
    }
    benchslide::MakeSlide(kNodes, MixedType);
    ApplyDefaults();
    for (int mode : {0, 1}) {
        const double t = RenderTime(surface.dc, mode);
        char name[64], note[96];
        std::snprintf(name, sizeof(name), "every type mixed, mode %d, %d objects", mode, kNodes);
        std::snprintf(note, sizeof(note), "%.2f ms per slide", t * 1e3);
        bench::Report(name, t * 1e6 / kNodes, "us/object", note);
    }
    benchslide::ClearSlide();
}
