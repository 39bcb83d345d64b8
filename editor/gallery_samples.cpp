#include "editor/gallery_samples.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "core/picture_helpers.h"
#include "decotext/deco_presets.h"
#include "editor/app.h"
#include "editor/deco_insert.h"
#include "editor/object_insertion.h"
#include "editor/ribbon_bar.h"
#include "fw/gdi.h"
#include "plus/deco_frame.h"
#include "render/renderer.h"
#include "res/editor_ids.h"

namespace {

// No slide of a document has this number: only the sample is on it.
const int kSampleSlide = -1;

// Draws object `index` alone, on white, into the w x h surface of dc at the
// zoom, its centre placed (dx, dy) away from the surface's middle, shifted
// against it.
void DrawAlone(HDC dc, ObjectRecord& r, int index, double zoom, int w, int h, double dx, double dy)
{
    Doc().header.zoom = static_cast<float>(zoom);
    r.centreX = static_cast<int32_t>(std::lround((w / 2.0 - dx) / zoom));
    r.centreY = static_cast<int32_t>(std::lround((h / 2.0 - dy) / zoom));
    InvalidateTextLayout(index);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawObjects(SlideContext(Doc(), kRenderModeOutput, dc, nullptr));
}

// The box of the pixels that are not white in a top-down 32-bit surface.
RECT InkBox(const uint32_t* bits, int w, int h)
{
    RECT box = {w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((bits[static_cast<size_t>(y) * w + x] & 0xFFFFFF) != 0xFFFFFF) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.right > box.left ? box : RECT{0, 0, 0, 0};
}

// Draws the document's last object, just made by `make` (its index, -1 for
// none), alone into the cell at x of the strip: at the zoom that fits all it
// draws (shadow, lines, patterns) into the cell, centred. The object is
// taken out again.
template <typename Make>
bool DrawSample(HDC strip, int x, int w, int h, Make make)
{
    DocumentHeader& header = Doc().header;
    const int count = header.objectCount;
    const int index = make();
    if (index < 0)
        return false;
    ObjectRecord& r = Doc().objects[index];
    const float zoomBefore = header.zoom;
    const int slideBefore = header.currentSlide;
    const int slideOfObject = r.slideIndex;
    const bool shadow = r.shadowColour != kNoColour;
    const double sx = shadow ? r.shadowX : 0, sy = shadow ? r.shadowY : 0;
    const double extentX = 2.0 * r.halfWidth + std::fabs(sx), extentY = 2.0 * r.halfHeight + std::fabs(sy);
    bool drawn = false;
    if (extentX > 0 && extentY > 0) {
        header.currentSlide = kSampleSlide;
        r.slideIndex = kSampleSlide;
        // A first drawing on a larger surface finds where the object's ink
        // lies (patterns and lines may reach beyond its box); the second
        // fits that into the cell.
        double zoom = std::min((w - 8) / extentX, (h - 6) / extentY);
        const int pw = 3 * w, ph = 3 * h;
        RECT ink = {0, 0, 0, 0};
        {
            uint32_t* bits = nullptr;
            FwBitmap probe(MakeDib32(pw, ph, &bits));
            if (probe && bits) {
                FwMemoryDC dc;
                FwSelect keep(dc, probe);
                DrawAlone(dc, r, index, zoom, pw, ph, 0.0, 0.0);
                GdiFlush();
                ink = InkBox(bits, pw, ph);
            }
        }
        uint32_t* bits = nullptr;
        FwBitmap cell(MakeDib32(w, h, &bits));
        if (cell && !IsRectEmpty(&ink)) {
            const double f = std::min((w - 14.0) / (ink.right - ink.left), (h - 8.0) / (ink.bottom - ink.top));
            // The ink's middle from the surface's middle, at the second zoom.
            const double dx = ((ink.left + ink.right) / 2.0 - pw / 2.0) * f;
            const double dy = ((ink.top + ink.bottom) / 2.0 - ph / 2.0) * f;
            zoom *= f;
            FwMemoryDC dc;
            FwSelect keep(dc, cell);
            DrawAlone(dc, r, index, zoom, w, h, dx, dy);
            BitBlt(strip, x, 0, w, h, dc, 0, 0, SRCCOPY);
            drawn = true;
        }
    }
    r.slideIndex = slideOfObject;
    header.zoom = zoomBefore;
    header.currentSlide = slideBefore;
    while (header.objectCount > count)
        DropLastObjectRecord();
    InvalidateTextLayout(index);
    return drawn;
}

}  // namespace

bool DrawDecoTextSample(HBITMAP decoTextStrip, int preset)
{
    if (!decoTextStrip || !Doc().objects || preset < 0 || preset >= kDecoTextPresetCount)
        return false;
    FwMemoryDC strip;
    FwSelect keep(strip, decoTextStrip);
    return DrawSample(strip, preset * kDecoTextSampleWidth, kDecoTextSampleWidth, kGallerySampleHeight,
                      [preset] { return MakeDecoTextRecord(nullptr, preset); });
}

bool DrawDecoFrameSample(HBITMAP decoFrameStrip, int preset)
{
    if (!decoFrameStrip || !Doc().objects || preset < 0 || preset >= kDecoFramePresets)
        return false;
    FwMemoryDC strip;
    FwSelect keep(strip, decoFrameStrip);
    // A frame dragged out twice as wide as it is high, as the cell nearly is.
    const int mode = kDecoFrameFirstMode + preset;
    return DrawSample(strip, preset * kDecoFrameSampleWidth, kDecoFrameSampleWidth, kGallerySampleHeight,
                      [mode] { return MakeDecoFrameRecord(nullptr, mode, 0, 0, 180, 90); });
}

// The ribbon has a gallery's samples drawn as their cells first show.
void CMyRibbonBar::PrepareGalleryItems(UINT id, int first, int last)
{
    std::vector<bool>* drawn = nullptr;
    int count = 0;
    if (id == ID_3D_TEXT_BTN) {
        drawn = &decoTextSampleDrawn;
        count = kDecoTextPresetCount;
    } else if (id == ID_DECO_FRAME_BTN) {
        drawn = &decoFrameSampleDrawn;
        count = kDecoFramePresets;
    } else if (id == ID_FLARE_BTN) {
        drawn = &flareSampleDrawn;
        count = kFlareSampleCount;
    } else {
        return;
    }
    drawn->resize(static_cast<size_t>(count), false);
    for (int i = std::max(first, 0); i <= last && i < count; ++i) {
        if ((*drawn)[static_cast<size_t>(i)])
            continue;
        bool made = false;
        if (id == ID_3D_TEXT_BTN)
            made = DrawDecoTextSample(images.decoTextStrip, i);
        else if (id == ID_DECO_FRAME_BTN)
            made = DrawDecoFrameSample(images.decoFrameStrip, i);
        else
            made = DrawFlareSample(images.flareStrip, i);
        (*drawn)[static_cast<size_t>(i)] = made;
    }
}
