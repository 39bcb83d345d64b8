// Picture nodes: the picture stretched to the node, turned, drawn with its
// transparent colour or translucency, with shadow and frame.
#include <ocidl.h>
#include <olectl.h>
#include "filters/filter.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/polygon_shadow.h"
#include "render/render_hooks.h"
#include "render/renderer.h"

namespace {

const int kNoTransparentKey = 0xFFF7FF;

}  // namespace

int CNodeSub::DrawImageNode(const RenderContext& rc, int renderMode, HDC dc, CNodeSub* engine, int row)
{
    const DocumentPools& doc = rc.doc();
    if (!doc.objects || !doc.objectRuntimes || row < 0 || row >= kObjectPoolSlots || !engine ||
        renderMode < 0 || renderMode >= kRenderModes)
        return 0;
    const ObjectRecord& r = doc.objects[row];
    // 1. The picture's size in device pixels.
    IPicture* picture = r.picture;
    if (!picture)
        return 0;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    if (FAILED(picture->get_Width(&hw)) || FAILED(picture->get_Height(&hh)))
        return 0;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    const int pw = MulDiv(hw, dpi, 2540);
    const int ph = MulDiv(hh, dpi, 2540);
    WorkSurfacePair* pairs = engine->workPairs;
    // 2. The picture rendered into pair 2.
    if (!CreateWorkPair2(pairs, dc, pw, ph))
        return 0;
    if (FAILED(picture->Render(pairs[1].dc, 0, 0, pw, ph, 0, hh, hw, -hh, nullptr)))
        return 0;
    // 3. Stretched to the node into pair 1.
    RECT rect;
    GetObjectRect(rect, row, 0);
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    if (W < 2 || H < 2)
        return 0;
    POINT c;
    GetObjectCentre(row, c, 0);
    if (!CreateWorkPair1(pairs, dc, W, H))
        return 0;
    const int transparent = r.transparentColour;
    if (transparent == kNoColour || (transparent & 0xFFFFFF) == 0xFFFFFF) {
        SetStretchBltMode(pairs[0].dc, HALFTONE);
        SetBrushOrgEx(pairs[0].dc, 0, 0, nullptr);
    } else {
        SetStretchBltMode(pairs[0].dc, COLORONCOLOR);
    }
    StretchBlt(pairs[0].dc, 0, 0, W, H, pairs[1].dc, 0, 0, pw, ph, SRCCOPY);
    // 4. Key colour.
    const int key = transparent == kNoColour ? kNoTransparentKey : (transparent & 0xFFFFFF);
    // 5. Turned.
    int w = W - 1, h = H - 1;
    if (r.rotation != 0.0) {
        POINT corners[4] = {{0, 0}, {W - 2, 0}, {W - 2, H - 2}, {0, H - 2}};
        POINT offset = {0, 0};
        int ow = 0, oh = 0;
        if (RotateSurface(pairs, dc, W - 1, H - 1, ow, oh, corners, offset, key, r.rotation)) {
            w = ow;
            h = oh;
        }
    }
    const int x = c.x - w / 2;
    const int y = c.y - h / 2;
    // 6. The shadow: a filled 4-point polygon of the outline (the record
    // keeps its own fill kind).
    if (r.shadowColour != kNoColour) {
        const POINT* outline = doc.objectRuntimes[row].outline[renderMode];
        POINT quad[5] = {outline[0], outline[1], outline[2], outline[3], outline[0]};
        DrawPolygonShadow(rc, quad, dc, pairs, row, x, y, w, h, 4, 4, renderMode, 1);
    }
    // 7. The picture.
    if (r.translucency < 1) {
        if (r.rotation == 0.0 && transparent == kNoColour)
            BitBlt(dc, x, y, w, h, pairs[0].dc, 0, 0, SRCCOPY);
        else
            TransparentBlt(dc, x, y, w, h, pairs[0].dc, 0, 0, w, h, static_cast<UINT>(key));
    } else {
        if (!CreateWorkPairs34(pairs, dc, w, h))
            return 0;
        BitBlt(pairs[2].dc, 0, 0, w, h, pairs[0].dc, 0, 0, SRCCOPY);
        BitBlt(pairs[3].dc, 0, 0, w, h, dc, x, y, SRCCOPY);
        GdiFlush();
        CFilter::TransparencyRamp(pairs[2].bitmap, pairs[3].bitmap, pairs[3].bitmap, pairs[3].dc,
                                  static_cast<COLORREF>(key), r.translucency, r.blackTransparent);
        TransparentBlt(dc, x, y, w, h, pairs[3].dc, 0, 0, w, h, static_cast<UINT>(key));
    }
    // 8. The frame.
    if (r.lineColour != kNoColour) {
        const POINT* outline = doc.objectRuntimes[row].outline[renderMode];
        POINT quad[4] = {outline[0], outline[1], outline[2], outline[3]};
        DrawFigureAtZoom(rc.zoom, dc, 4, quad, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
                         r.lineWidth);
    }
    // 9. Side patterns.
    for (int k = 0; k < 4; ++k)
        if (r.sides[k].sidePatternOn && RendererHooks().drawSidePattern)
            RendererHooks().drawSidePattern(rc, dc, renderMode, row, k);
    return 1;
}
