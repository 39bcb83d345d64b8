// Fill surfaces of the composition: a gradient or a texture over the whole
// of pair 5.
#include "core/document_context.h"
#include "decotext/deco3dtext.h"
#include "filters/filter.h"
#include "render/nodesub.h"
#include "render/texture_table.h"

// The dc the engine's surfaces are made compatible with: pair 1's while it
// exists (it was made for the view), else the screen's.
static HDC SurfaceTarget(C3DText& engine, HDC& screen)
{
    screen = nullptr;
    if (engine.pairs[0].dc)
        return engine.pairs[0].dc;
    screen = GetDC(nullptr);
    return screen;
}

// Pure white and pure black of a user's pattern would read as the picture's
// keys; they are drawn as the nearest safe colours.
int DecoKeySafeSurface(WorkSurfacePair& pair)
{
    if (!pair.Ready())
        return 0;
    if (!CFilter::ReplaceColor(pair.bitmap, pair.bitmap, pair.dc, kDecoKeyWhite, kDecoSafeWhite))
        return 0;
    return CFilter::ReplaceColor(pair.bitmap, pair.bitmap, pair.dc, kDecoKeyBlack, kDecoSafeBlack);
}

int C3DText::FillGradientSurface(int objectIndex, int which, int width, int height)
{
    const ObjectRecord& r = Doc().objects[objectIndex];
    const FillStyle& fill = which ? r.fill : r.patternFill;
    HDC screen;
    HDC target = SurfaceTarget(*this, screen);
    int ok = target ? CreateWorkPair5(*this, target, width, height) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (!ok)
        return 0;
    HDC dc = pairs[4].dc;
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    CNodeSub::GradientFill(fill.colours, dc, fill.gradientPattern, 0, 0, width, height);
    return DecoKeySafeSurface(pairs[4]);
}

int C3DText::FillTextureSurface(int objectIndex, int which, int width, int height)
{
    const ObjectRecord& r = Doc().objects[objectIndex];
    const FillStyle& fill = which ? r.fill : r.patternFill;
    HDC screen;
    HDC target = SurfaceTarget(*this, screen);
    int ok = target ? CreateWorkPair5(*this, target, width, height) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (!ok)
        return 0;
    HDC dc = pairs[4].dc;
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    HBITMAP texture = TextureBitmapForKind(fill.fillKind);
    HBRUSH brush = texture ? CreatePatternBrush(texture)
                           : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (!brush)
        return 0;
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    if (texture)
        DeleteObject(brush);
    return DecoKeySafeSurface(pairs[4]);
}
