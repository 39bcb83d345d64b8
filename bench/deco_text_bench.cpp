// Decorated text: one render of a 20-character text at 100 points in each of
// the sixteen styles, the draft render a handle drag makes, and a slide of
// decorated texts drawn from their pictures.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include "core/document_context.h"
#include "decotext/deco3dtext.h"
#include "render/renderer.h"

namespace {

// The slot the measurements borrow: the last of the pool, never used by a slide.
const int kSlot = kObjectPoolSlots - 1;

// A non-const array because the record's text field takes a char pointer. Records only point into
// it; Release clears the pointer and never frees it.
char g_text[] = "Tessaly 装飾文字 2026 ok";   // 20 characters

// Zeroes the record, then fills in one decorated text; the style is written after the fixed
// parameter table, so it replaces that table's entry for the style.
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
    // Only the first fourteen entries are listed; the rest of the 28 are zero.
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
    // strlen counts bytes, not characters.
    r.textLength = static_cast<int32_t>(std::strlen(g_text));
}

void Release(ObjectRecord& r)
{
    // Releases the picture that a render attached to the record, then drops both pointers so the
    // slot holds neither.
    if (IPicture* p = r.picture)
        p->Release();
    r.picture = nullptr;
    r.text = nullptr;
}

}  // namespace

TESSALY_BENCH(deco_text)
{
    DocumentPools& doc = Doc();
    // The pools are made only when they are missing; later measurements share them.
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
        // ok is ANDed over all three rounds, so a single failed render marks the style as failed.
        const double seconds = bench::Time([&] { ok &= engine.Render(Doc(), kSlot); }, 1, 3);
        Release(r);
        // Tracks the largest best-of-three time over the sixteen styles.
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
        // Only styles 0 and 7 are measured as drafts, with the best of five rounds.
        const double seconds = bench::Time([&] { ok &= engine.RenderDraft(Doc(), kSlot); }, 1, 5);
        Release(r);
        char name[64];
        std::snprintf(name, sizeof(name), "deco_text draft style %d", style);
        bench::Report(name, seconds * 1e3, "ms", ok ? "goal 16 ms" : "render failed");
    }
    // The borrowed slot is zeroed so that later measurements find it empty.
    std::memset(&r, 0, sizeof(r));
}

namespace {

const int kSlideTexts = 100;

// Counts the pixels whose colour, ignoring the top byte, is not white; bmBits is set only for a
// DIB section, and when it is null the count is 0.
int DrawnPixels(const benchslide::Surface& surface)
{
    BITMAP info = {};
    GetObjectA(surface.bitmap, sizeof(info), &info);
    const auto* px = static_cast<const uint32_t*>(info.bmBits);
    int drawn = 0;
    for (int i = 0; px && i < info.bmWidth * info.bmHeight; ++i)
        drawn += (px[i] & 0xFFFFFF) != 0xFFFFFF;
    return drawn;
}

// 100 copies of one rendered decorated text on the bench slide's places,
// each holding the picture; as picture nodes when `asPictures`.
void DressSlide(const ObjectRecord& text, bool asPictures)
{
    for (int i = 0; i < kSlideTexts; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // The places MakeSlide gave are kept across the copy of the whole rendered record.
        const int x = r.centreX, y = r.centreY;
        // Any picture the slot already holds is released before the record is overwritten; right
        // after MakeSlide there is none.
        if (r.picture)
            r.picture->Release();
        r = text;
        r.objectNumber = i + 1;
        r.centreX = x;
        r.centreY = y;
        // The copies drop the text so that they are drawn from the shared picture alone.
        r.text = nullptr;
        r.textLength = 0;
        // As picture nodes they have no fill and no shadow, so only the picture is drawn.
        if (asPictures) {
            r.kind = kObjectKindNode;
            r.nodeType = kNodeTypePicture;
            r.fill.fillKind = kFillNone;
            r.shadowColour = -1;
        }
        // Each copy takes its own reference to the shared picture; ReleaseSlide gives each one
        // back.
        if (r.picture)
            r.picture->AddRef();
    }
}

void ReleaseSlide()
{
    for (int i = 0; i < kSlideTexts; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // Each copy's reference is released before ClearSlide frees MakeSlide's texts and zeroes
        // the records.
        if (r.picture)
            r.picture->Release();
        r.picture = nullptr;
    }
    benchslide::ClearSlide();
}

}  // namespace

// A slide of 100 decorated texts drawn from their pictures, beside the same
// pictures as 100 picture nodes.
TESSALY_BENCH(deco_slide)
{
    DocumentPools& doc = Doc();
    if (!doc.objects && !doc.AllocatePools()) {
        bench::Report("deco_slide pools", 0, "", "pools could not be made");
        return;
    }
    // Rendered once in the borrowed slot; all 100 copies share the picture this render attaches.
    ObjectRecord& text = doc.objects[kSlot];
    C3DText engine;
    MakeDecoText(text, 0);
    if (!engine.Render(Doc(), kSlot)) {
        bench::Report("deco_slide", 0, "", "render failed");
        return;
    }
    benchslide::Surface surface;
    double times[2] = {0, 0};
    int drawn[2] = {0, 0};
    // Pass 0 draws the slide as decorated texts, pass 1 as picture nodes; MakeSlide's fixed seed
    // gives both passes the same places.
    for (int pictures = 0; pictures < 2; ++pictures) {
        benchslide::MakeSlide(kSlideTexts);
        DressSlide(text, pictures != 0);
        // An untimed render first, whose result is the one the pixel count reads.
        RenderSlide(SlideContext(Doc(), 1, surface.dc, nullptr));
        drawn[pictures] = DrawnPixels(surface);
        // Two renders per round, best of three rounds.
        times[pictures] = bench::Time([&] { RenderSlide(SlideContext(Doc(), 1, surface.dc, nullptr)); }, 2, 3);
        ReleaseSlide();
    }
    // The slot's own reference is released last, after every copy has released its own.
    Release(text);
    std::memset(&text, 0, sizeof(text));
    char note[96];
    std::snprintf(note, sizeof(note), "%d pixels drawn", drawn[0]);
    bench::Report("deco_slide 100 decorated texts", times[0] * 1e3, "ms", note);
    std::snprintf(note, sizeof(note), "%d pixels drawn", drawn[1]);
    bench::Report("deco_slide 100 picture nodes", times[1] * 1e3, "ms", note);
    // The ratio is reported only when the picture-node time is above zero.
    if (times[1] > 0)
        bench::Report("deco_slide texts / pictures", times[0] / times[1], "x");
}
