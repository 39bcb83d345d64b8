// What the drawing engine takes from this layer: the drop shadow of outlines
// and the filters nodes are painted through.
#include "decotext/deco3dtext.h"
#include "decotext/filter.h"
#include "render/render_hooks.h"

void InstallDecoTextHooks()
{
    RenderHooks& hooks = RendererHooks();
    hooks.drawPolygonShadow = &C3DText::DrawPolygonShadow;
    hooks.transparencyRamp = &CFilter::TransparencyRamp;
    hooks.snapTo16BitColor = &CFilter::SnapTo16BitColor;
}
