// The ribbon's pictures, each drawn when the ribbon first shows it: the
// image lists of the buttons (a shape button shows its shape as the renderer
// draws it, so the icon always matches what the button inserts) and the
// three gallery strips (decorated-text presets, flares, decorative frames).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <vector>
#include "fw/gdi.h"

struct RibbonImages {
    HIMAGELIST large = nullptr;         // 32 x 32
    HIMAGELIST small = nullptr;         // 16 x 16
    std::map<UINT, int> index;          // image of a command id (same index in both lists)
    std::vector<UINT> commands;         // command of each image
    FwBitmap decoTextStrip;    // 18 items of 252 x 48
    FwBitmap flareStrip;       // 27 items of 48 x 48
    FwBitmap decoFrameStrip;   // 22 items of 86 x 48
    ~RibbonImages();
    void Release();
};

// Builds every image of the ribbon's content. The document's pools must exist
// (the shapes are drawn in the spare record slot after the last usable one).
bool BuildRibbonImages(RibbonImages& images);
// Draws image `image` of both lists (BuildRibbonImages gave every image its place).
bool MakeRibbonImage(RibbonImages& images, int image);
// A 32-bit top-down picture of `size` x `size` showing insertion kind `mode`
// on white; null when the mode has no button.
HBITMAP RenderInsertionIcon(int mode, int size);
// The icon of any other command: a coloured tile with a symbol.
HBITMAP RenderCommandIcon(UINT id, int size);
// The gallery strips, their cells white until their samples are drawn: the
// flares by DrawFlareSample, the decorated-text presets and the decorative
// frames by editor/gallery_samples.h.
HBITMAP MakeDecoTextStrip();
HBITMAP MakeFlareStrip();
HBITMAP MakeDecoFrameStrip();
// The flare strip's cells: kFlareSampleCount squares of kFlareSampleSize.
const int kFlareSampleSize = 48;
const int kFlareSampleCount = 27;
// Draws flare `flare` (0..26, its picture made small) into its cell of
// `flareStrip`; false when the picture could not be had.
bool DrawFlareSample(HBITMAP flareStrip, int flare);
