// Decorated text: one render of a 20-character text at 100 points in each of
// the sixteen styles, and the draft render a handle drag makes.
#include "bench/bench.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "core/document_context.h"
#include "decotext/deco3dtext.h"

namespace {

// The slot the measurements borrow: the last of the pool, never used by a slide.
const int kSlot = kObjectPoolSlots - 1;

char g_text[] = "Tessaly 装飾文字 2026 ok";   // 20 characters

void MakeDecoText(ObjectRecord& r, int style)
{
    std::memset(&r, 0, sizeof(r));
    r.kind = kObjectKindDecoText;
    r.objectNumber = 1;
    r.fill.gradientPattern = -1;
    r.fill.fillKind = kFillNone;
    r.patternFill.gradientPattern = -1;
    r.patternFill.rotateWithObject = 1;
    r.patternFill.fillKind = kFillSolid;
    r.edgeColour = -1;
    r.shadowColour = -1;
    r.lineJoin = kLineJoinRound;
    const int params[28] = {0, 0, 3, 3, 0, 0, 5, 0, 0, 0, 175, 181, 4, 0};
    std::memcpy(r.params, params, sizeof(params));
    r.params[kParamDecoTextStyle] = style;
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 20;
    r.textColour = 0x800000;
    r.textBackColour = -1;
    std::strcpy(r.faceName, "メイリオ");
    r.fontSize = 100;
    r.fontBold = 1;
    r.frameLineColour = -1;
    r.frameLineWidth = 1;
    r.transparentColour = -1;
    r.text = g_text;
    r.textLength = static_cast<int32_t>(std::strlen(g_text));
}

void Release(ObjectRecord& r)
{
    if (IPicture* p = r.picture)
        p->Release();
    r.picture = nullptr;
    r.text = nullptr;
}

}  // namespace

TESSALY_BENCH(deco_text)
{
    DocumentPools& doc = Doc();
    if (!doc.objects && !doc.AllocatePools()) {
        bench::Report("deco_text pools", 0, "", "pools could not be made");
        return;
    }
    ObjectRecord& r = doc.objects[kSlot];
    C3DText engine;
    double worst = 0;
    for (int style = 0; style < 16; ++style) {
        MakeDecoText(r, style);
        int ok = 1;
        const double seconds = bench::Time([&] { ok &= engine.Render(kSlot); }, 1, 3);
        Release(r);
        if (seconds > worst)
            worst = seconds;
        char name[64];
        std::snprintf(name, sizeof(name), "deco_text style %d", style);
        bench::Report(name, seconds * 1e3, "ms", ok ? "20 characters, 100 pt (goal 50 ms)"
                                                    : "render failed");
    }
    bench::Report("deco_text slowest style", worst * 1e3, "ms", "goal 50 ms");
    for (int style : {0, 7}) {
        MakeDecoText(r, style);
        int ok = 1;
        const double seconds = bench::Time([&] { ok &= engine.RenderDraft(kSlot); }, 1, 5);
        Release(r);
        char name[64];
        std::snprintf(name, sizeof(name), "deco_text draft style %d", style);
        bench::Report(name, seconds * 1e3, "ms", ok ? "goal 16 ms" : "render failed");
    }
    std::memset(&r, 0, sizeof(r));
}
