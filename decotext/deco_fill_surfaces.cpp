// Fill surfaces of the composition: a gradient or a texture over the whole
// of pair 5.
#include "decotext/deco3dtext.h"
#include "filters/filter.h"
#include "fw/gdi.h"
#include "render/nodesub.h"
#include "render/texture_table.h"

// Makes pair 5 compatible with pair 1's dc while that exists (it was made
// for the view), else with the screen's.
static int MakeFillSurface(C3DText& engine, int width, int height)
{
    if (engine.pairs[0].dc)
        return C3DText::CreateWorkPair5(engine, engine.pairs[0].dc, width, height);
    FwClientDC screen(nullptr);
    return screen ? C3DText::CreateWorkPair5(engine, screen, width, height) : 0;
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

int C3DText::FillGradientSurface(const ObjectRecord& r, int which, int width, int height)
{
    const FillStyle& fill = which ? r.fill : r.patternFill;
    if (!MakeFillSurface(*this, width, height))
        return 0;
    HDC dc = pairs[4].dc;
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    CNodeSub::GradientFill(fill.colours, dc, fill.gradientPattern, 0, 0, width, height);
    return DecoKeySafeSurface(pairs[4]);
}

int C3DText::FillTextureSurface(const ObjectRecord& r, int which, int width, int height)
{
    const FillStyle& fill = which ? r.fill : r.patternFill;
    if (!MakeFillSurface(*this, width, height))
        return 0;
    HDC dc = pairs[4].dc;
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    HBITMAP texture = TextureBitmapForKind(fill.fillKind);
    // The texture's brush is made here; the stock white one is only borrowed.
    FwBrush made(texture ? CreatePatternBrush(texture) : nullptr);
    HBRUSH brush = texture ? made.Get() : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (!brush)
        return 0;
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    return DecoKeySafeSurface(pairs[4]);
}
