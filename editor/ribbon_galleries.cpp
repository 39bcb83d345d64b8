// The three gallery strips of the ribbon, made at start-up with their cells
// white: the 27 flares (the flare pictures made small, DrawFlareSample), the
// 18 decorated-text presets and the 22 decorative frames (editor/gallery_samples.h)
// are drawn into them when the ribbon first shows their cells.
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
    // White until DrawFlareSample draws the flares into it.
    return MakeStrip(kFlareSampleSize, kFlareSampleSize, kFlareSampleCount, WHITE_BRUSH, [](HDC, int) {});
}

bool DrawFlareSample(HBITMAP flareStrip, int flare)
{
    if (!flareStrip || flare < 0 || flare >= kFlareSampleCount)
        return false;
    // The flare picture itself, made small.
    FwBitmap picture(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7001 + flare), IMAGE_BITMAP, 0, 0, 0)));
    if (!picture)
        return false;
    BITMAP info = {};
    GetObject(picture, sizeof info, &info);
    FwMemoryDC strip;
    FwSelect keepStrip(strip, flareStrip);
    FwMemoryDC source;
    FwSelect keep(source, picture);
    const int s = kFlareSampleSize;
    SetStretchBltMode(strip, HALFTONE);
    SetBrushOrgEx(strip, 0, 0, nullptr);
    return StretchBlt(strip, flare * s, 0, s, s, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY) != FALSE;
}

HBITMAP MakeDecoFrameStrip()
{
    // White until DrawGallerySamples draws the frames into it.
    return MakeStrip(86, 48, 22, WHITE_BRUSH, [](HDC, int) {});
}
