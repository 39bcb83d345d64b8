// Node types side by side: a 1000 x 1000 slide of 1,000 nodes of one type,
// each with its type's defaults, a text and a shadow, rendered for output;
// the time per object of every type next to the rectangle's. A last figure
// renders all types mixed on one slide. Types that draw nothing yet are
// listed as such.
#include "bench/bench.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "core/app.h"
#include "render/renderer.h"

namespace {

const int kSlide = 1000;
const int kNodes = 1000;

struct Dib {
    Dib()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kSlide;
        info.bmiHeader.biHeight = -kSlide;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~Dib()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

char g_text[] = "Node";

// kNodes nodes at fixed pseudo-random places; type < 0 mixes every type.
void MakeSlide(int type)
{
    std::memset(theApp.objects, 0, sizeof(ObjectRecord) * kNodes);
    std::memset(theApp.objectRuntimes, 0, sizeof(ObjectRuntime) * kObjectPoolSlots);
    DocumentHeader& h = theApp.header;
    h.objectCount = kNodes;
    h.tableCount = 0;
    h.plusObjectCount = 0;
    h.mainSelection = -1;
    h.zoom = 1.0f;
    h.slideWidth = kSlide;
    h.slideHeight = kSlide;
    h.backgroundGradient = -1;
    h.backgroundFillKind = kFillSolid;
    h.backgroundColour = 0xFFFFFF;
    h.borderColour = -1;
    h.currentSlide = 0;
    h.gridKind = -1;
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < kNodes; ++i) {
        ObjectRecord& r = theApp.objects[i];
        r.kind = kObjectKindNode;
        r.nodeType = type >= 0 ? type : 2 + i % (kNodeTypeCount - 1);
        r.objectNumber = i + 1;
        r.centreX = 40 + next(kSlide - 80);
        r.centreY = 30 + next(kSlide - 60);
        r.halfWidth = 36;
        r.halfHeight = 22;
        r.fromObject = r.toObject = -1;
        r.fromPoint = r.toPoint = -2;
        r.fill.gradientPattern = -1;
        r.fill.fillKind = kFillSolid;
        r.fill.fillColour = 0xF0CAA6;
        r.edgeColour = -1;
        r.shadowColour = 0x808080;
        r.shadowX = r.shadowY = 4;
        r.shadowSize = 100;
        r.lineColour = 0;
        r.lineWidth = 1;
        r.lineCap = kLineCapFlat;
        r.lineJoin = kLineJoinMiter;
        for (SideStyle& s : r.sides)
            s.drawSide = 1;
        CNodeSub::SetTypeDefaults(0, i, 0, 0);
        r.textBackColour = -1;
        r.lineSpacing = 5;
        r.fontSize = 9;
        r.alignH = kAlignCentre;
        r.alignV = kAlignMiddle;
        r.textRotates = 1;
        r.frameFillColour = r.frameLineColour = r.frameShadowColour = -1;
        std::strcpy(r.faceName, "Meiryo UI");
        r.text = g_text;
        r.textLength = 4;
    }
}

double PerObject(Dib& surface, int type)
{
    MakeSlide(type);
    RenderSlide(1, surface.dc, nullptr);   // lays the texts out once
    return bench::Time([&] { RenderSlide(1, surface.dc, nullptr); }, 1, 3) / kNodes;
}

bool TypeDraws(Dib& surface, int type)
{
    MakeSlide(type);
    theApp.nodeSub.BuildOutline(0, 1);
    return theApp.nodeSub.DrawNode(1, surface.dc, 0) != 0;
}

}  // namespace

TESSALY_BENCH(node_types)
{
    if (!theApp.objects && !theApp.AllocatePools()) {
        bench::Report("node_types pools", 0, "", "pools could not be made");
        return;
    }
    Dib surface;
    const double rectangle = PerObject(surface, 2);
    bench::Report("node_types type 2", rectangle * 1e6, "us/object", "the rectangle");
    for (int type = 1; type <= kNodeTypeCount; ++type) {
        if (type == 2)
            continue;
        char name[40];
        std::snprintf(name, sizeof name, "node_types type %d", type);
        if (!TypeDraws(surface, type)) {
            bench::Report(name, 0, "us/object", "draws nothing (no picture, or not built)");
            continue;
        }
        const double t = PerObject(surface, type);
        char note[64];
        std::snprintf(note, sizeof note, "%.2f x the rectangle", rectangle > 0 ? t / rectangle : 0);
        bench::Report(name, t * 1e6, "us/object", note);
    }
    const double mixed = PerObject(surface, -1);
    bench::Report("node_types mixed", mixed * 1e6, "us/object", "types 2 to 36 in turn");
    theApp.header.objectCount = 0;
}
