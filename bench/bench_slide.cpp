/*
 * Builds the shared slide the renderer benchmarks draw in Doc(): a header for a plain white square
 * slide, a memory-DC surface to draw into, and n nodes placed by a fixed-seed generator, so every
 * call gives the same layout. Each node's text lives in a heap buffer kept in g_texts. MakeSlide
 * frees the previous slide's buffers before it builds, and ClearSlide calls it with no nodes to
 * free them and leave an empty slide. Doc()'s pools must be allocated before MakeSlide runs.
 */
#include "bench/bench_slide.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "editor/app.h"

namespace benchslide {

void PlainSlideHeader(DocumentHeader& h, int size, int n)
{
    h.objectCount = n;
    h.tableCount = 0;
    h.plusObjectCount = 0;
    h.mainSelection = -1;
    h.selectedHandle = -1;
    h.zoom = 1.0f;
    h.slideWidth = size;
    h.slideHeight = size;
    h.backgroundGradient = -1;
    h.backgroundFillKind = kFillSolid;
    h.backgroundColour = 0xFFFFFF;
    h.borderColour = -1;
    h.currentSlide = 0;
    h.gridKind = -1;
}

Surface::Surface(int size)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size;
    // A negative height makes the DIB top-down, with the first row first in memory.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The DC's original bitmap is kept so that the destructor can select it back before the
    // section is deleted.
    old = SelectObject(dc, bitmap);
}

Surface::~Surface()
{
    // The original bitmap goes back into the DC first, so the section is no longer selected when
    // it is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

namespace {

// Owns the text buffers; the records only hold pointers into them.
std::vector<char*> g_texts;

}  // namespace

void MakeSlide(int n, int (*typeOf)(int i))
{
    for (char* t : g_texts)
        delete[] t;
    g_texts.clear();
    // The whole object pool and all runtime slots are cleared, not only the first n, so nothing
    // from a larger earlier slide remains.
    std::memset(Doc().objects, 0, sizeof(ObjectRecord) * kMaxObjects);
    std::memset(Doc().objectRuntimes, 0, sizeof(ObjectRuntime) * kObjectPoolSlots);
    PlainSlideHeader(Doc().header, kSlide, n);
    // A fixed seed gives the same places on every call.
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        // A linear congruential step whose low 8 bits are dropped, giving 0 to range-1.
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < n; ++i) {
        ObjectRecord& r = Doc().objects[i];
        r.kind = kObjectKindNode;
        r.nodeType = typeOf ? typeOf(i) : 2;
        r.objectNumber = i + 1;
        // The centre x lies in 40..959, so with half-width 36 a node spans 4..995 at most, inside
        // the 1000-pixel side; y lies in 30..969, spanning 8..991.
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
        // The text is copied to the heap because the local buffer ends with this loop iteration.
        char* buffer = new char[std::strlen(text) + 1];
        std::strcpy(buffer, text);
        g_texts.push_back(buffer);
        r.text = buffer;
        // The length comes from strlen, so it counts bytes, not characters.
        r.textLength = static_cast<int>(std::strlen(text));
    }
}

void ClearSlide()
{
    MakeSlide(0);
}

}  // namespace benchslide
