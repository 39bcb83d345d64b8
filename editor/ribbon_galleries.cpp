// The three gallery strips of the ribbon, made at start-up: the 27 flares
// (the flare pictures made small) drawn at once, the cells of the 18
// decorated-text presets and the 22 decorative frames left white for
// DrawGallerySamples.
#include "editor/ribbon_icons.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"

namespace {

// A strip of `count` cells of w x h filled with `background`; `draw` paints
// cell i at x = i * w.
template <typename Draw>
HBITMAP MakeStrip(int w, int h, int count, int background, Draw draw)
{
    uint32_t* bits = nullptr;
    HBITMAP strip = MakeDib32(w * count, h, &bits);
    if (!strip)
        return nullptr;
    FwMemoryDC dc;
    FwSelect keep(dc, strip);
    RECT all = {0, 0, w * count, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(background)));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < count; ++i)
        draw(dc.Get(), i);
    return strip;
}

}   // namespace

HBITMAP MakeDecoTextStrip()
{
    // White until DrawGallerySamples draws the presets into it.
    return MakeStrip(252, 48, 18, WHITE_BRUSH, [](HDC, int) {});
}

HBITMAP MakeFlareStrip()
{
    const int s = 48;
    // The flare pictures themselves, made small.
    return MakeStrip(s, s, 27, WHITE_BRUSH, [s](HDC dc, int i) {
        FwBitmap flare(static_cast<HBITMAP>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7001 + i), IMAGE_BITMAP, 0, 0, 0)));
        if (!flare)
            return;
        BITMAP info = {};
        GetObject(flare, sizeof info, &info);
        {
            FwMemoryDC source;
            FwSelect keep(source, flare);
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, i * s, 0, s, s, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        }
    });
}

HBITMAP MakeDecoFrameStrip()
{
    // White until DrawGallerySamples draws the frames into it.
    return MakeStrip(86, 48, 22, WHITE_BRUSH, [](HDC, int) {});
}
