// Picture nodes: the picture stretched to the node, turned, drawn with its
// transparent colour or translucency, with shadow and frame.
#include <ocidl.h>
#include <olectl.h>
#include "filters/bilinear_stretch.h"
#include "filters/filter.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "core/mathsub.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "core/picture_io.h"
#include "render/object_geometry.h"
#include "render/polygon_shadow.h"
#include "render/render_hooks.h"
#include "render/renderer.h"
#include "render/surface_clip.h"
#include <algorithm>
#include <cmath>

namespace {

const int kNoTransparentKey = 0xFFF7FF;

// The part of a w x h picture drawn at (x, y) that the surface can show (the
// whole picture on a metafile, whose surface has no bounds).
RECT ShownPart(HDC dc, int x, int y, int w, int h)
{
    RECT part = {0, 0, w, h};
    RECT clip;
    if (SurfaceClipBox(dc, &clip) == ERROR)
        return part;
    auto within = [](long long v, int high) { return static_cast<LONG>(v < 0 ? 0 : v > high ? high : v); };
    part.left = within(static_cast<long long>(clip.left) - x, w);
    part.top = within(static_cast<long long>(clip.top) - y, h);
    part.right = within(static_cast<long long>(clip.right) - x, w);
    part.bottom = within(static_cast<long long>(clip.bottom) - y, h);
    return part;
}

bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

bool Whole(const RECT& r, int w, int h)
{
    return r.left == 0 && r.top == 0 && r.right == w && r.bottom == h;
}

// The part `from` of the W x H smoothed stretch of the pw x ph picture on
// `picture`, made alone at the origin of `out`: the picture's pixels that
// part samples are read and stretched on the bits, to the pixels the whole
// stretch has there.
bool StretchSmoothly(HDC picture, int pw, int ph, int W, int H, const RECT& from, HDC out)
{
    const int width = from.right - from.left, height = from.bottom - from.top;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bilinear::SampledSpan(from.left, width, W, pw, x0, x1);
    bilinear::SampledSpan(from.top, height, H, ph, y0, y1);
    uint32_t* sourceBits = nullptr;
    uint32_t* partBits = nullptr;
    FwBitmapDC source, part;
    if (x1 <= x0 || y1 <= y0 || !source.Make(out, MakeDib32(x1 - x0, y1 - y0, &sourceBits)) ||
        !part.Make(out, MakeDib32(width, height, &partBits)))
        return false;
    if (!BitBlt(source.Dc(), 0, 0, x1 - x0, y1 - y0, picture, x0, y0, SRCCOPY))
        return false;
    GdiFlush();
    bilinear::StretchWindow(sourceBits, x1 - x0, x0, y0, pw, ph, W, H, from.left, from.top, width, height, partBits,
                            width);
    return BitBlt(out, 0, 0, width, height, part.Dc(), 0, 0, SRCCOPY) != 0;
}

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
    int pw = MulDiv(hw, dpi, 2540);
    int ph = MulDiv(hh, dpi, 2540);
    // The node's size here.
    RECT rect;
    GetObjectRect(rc, rect, row, 0);
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    // A picture held smaller than its own size (one larger than a slide
    // shows, or kept as its bytes alone) is rendered at the size of what it
    // holds.
    HeldPictureSize(picture, pw, ph);
    WorkSurfacePair* pairs = engine->workPairs;
    // 2. The picture rendered into pair 2.
    if (!CreateWorkPair2(pairs, dc, pw, ph))
        return 0;
    if (FAILED(picture->Render(pairs[1].dc, 0, 0, pw, ph, 0, hh, hw, -hh, nullptr)))
        return 0;
    // 3. Stretched to the node into pair 1: the part `from` of the W x H
    // stretch (pair 1's origin at from's top left).
    if (W < 2 || H < 2)
        return 0;
    POINT c;
    GetObjectCentre(rc, row, c, 0);
    const int transparent = r.transparentColour;
    // Smoothed, unless a key colour other than white must keep its pixels.
    const bool smooth = transparent == kNoColour || (transparent & 0xFFFFFF) == 0xFFFFFF;
    // The whole stretch is made by the system when the surface shows all
    // of it. A node the surface shows in part (a document may make it
    // 65,534 pixels a side at any zoom) is stretched there alone, at the
    // surface's pixels: the nearest-pixel stretch clipped by the system, or
    // the smoothed one on the bits, each to the whole stretch's pixels.
    auto stretch = [&](const RECT& from) {
        if (Empty(from))
            return true;
        if (!CreateWorkPair1(pairs, dc, from.right - from.left, from.bottom - from.top))
            return false;
        if (smooth && Whole(from, W, H)) {
            SetStretchBltMode(pairs[0].dc, HALFTONE);
            SetBrushOrgEx(pairs[0].dc, 0, 0, nullptr);
        } else if (smooth) {
            return StretchSmoothly(pairs[1].dc, pw, ph, W, H, from, pairs[0].dc);
        } else {
            SetStretchBltMode(pairs[0].dc, COLORONCOLOR);
        }
        StretchBlt(pairs[0].dc, -from.left, -from.top, W, H, pairs[1].dc, 0, 0, pw, ph, SRCCOPY);
        return true;
    };
    // 4. Key colour.
    const int key = transparent == kNoColour ? kNoTransparentKey : (transparent & 0xFFFFFF);
    // 5. Turned. `part` is what shows of the w x h picture drawn at (x, y).
    int w = W - 1, h = H - 1;
    int x = c.x - w / 2, y = c.y - h / 2;
    RECT part = {};
    bool turned = false;
    if (r.rotation != 0.0) {
        POINT corners[4] = {{0, 0}, {W - 2, 0}, {W - 2, H - 2}, {0, H - 2}};
        POINT offset = {0, 0};
        int ow = 0, oh = 0;
        POINT box[4] = {corners[0], corners[1], corners[2], corners[3]};
        CMathSub::RotatedCornersBounds(box, offset, r.rotation, ow, oh);
        part = ShownPart(dc, c.x - ow / 2, c.y - oh / 2, ow, oh);
        // The source pixels the part's corners come from, and a pixel more.
        const double sn = std::sin(r.rotation), cs = std::cos(r.rotation);
        double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
        for (const POINT& q : {POINT{part.left, part.top}, POINT{part.right, part.top},
                               POINT{part.right, part.bottom}, POINT{part.left, part.bottom}}) {
            const double dx = static_cast<double>(q.x) - offset.x, dy = static_cast<double>(q.y) - offset.y;
            const double u = 0.5 + cs * dx - sn * dy, v = 0.5 + cs * dy + sn * dx;
            u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
        auto within = [](double v, int high) { return static_cast<LONG>(v < 0 ? 0 : v > high ? high : v); };
        const RECT from = Whole(part, ow, oh)
                              ? RECT{0, 0, W, H}
                              : RECT{within(u0 - 2, W), within(v0 - 2, H), within(u1 + 2, W), within(v1 + 2, H)};
        if (Empty(part) || Empty(from)) {
            part = {};
            turned = true;
        } else if (stretch(from)) {
            const TurnWindow window = {{from.left, from.top}, part};
            turned = RotateSurface(pairs, dc, W - 1, H - 1, ow, oh, corners, offset, key, r.rotation, &window) != 0;
        }
        if (turned) {
            w = ow;
            h = oh;
            x = c.x - w / 2;
            y = c.y - h / 2;
        }
    }
    if (!turned) {
        part = ShownPart(dc, x, y, w, h);
        if (!stretch(Whole(part, w, h) ? RECT{0, 0, W, H} : part))
            return 0;
    }
    // 6. The shadow: a filled 4-point polygon of the outline (the record
    // keeps its own fill kind).
    if (r.shadowColour != kNoColour) {
        const POINT* outline = doc.objectRuntimes[row].outline[renderMode];
        POINT quad[5] = {outline[0], outline[1], outline[2], outline[3], outline[0]};
        DrawPolygonShadow(rc, quad, dc, pairs, row, x, y, w, h, 4, 4, renderMode, 1);
    }
    // 7. The picture: the part that shows.
    const int px = x + part.left, py = y + part.top;
    const int sw = part.right - part.left, sh = part.bottom - part.top;
    if (!Empty(part) && r.translucency < 1) {
        if (r.rotation == 0.0 && transparent == kNoColour)
            BitBlt(dc, px, py, sw, sh, pairs[0].dc, 0, 0, SRCCOPY);
        else
            TransparentBlt(dc, px, py, sw, sh, pairs[0].dc, 0, 0, sw, sh, static_cast<UINT>(key));
    } else if (!Empty(part)) {
        if (!CreateWorkPairs34(pairs, dc, sw, sh))
            return 0;
        BitBlt(pairs[2].dc, 0, 0, sw, sh, pairs[0].dc, 0, 0, SRCCOPY);
        BitBlt(pairs[3].dc, 0, 0, sw, sh, dc, px, py, SRCCOPY);
        GdiFlush();
        CFilter::TransparencyRamp(pairs[2].bitmap, pairs[3].bitmap, pairs[3].bitmap, pairs[3].dc,
                                  static_cast<COLORREF>(key), r.translucency, r.blackTransparent);
        TransparentBlt(dc, px, py, sw, sh, pairs[3].dc, 0, 0, sw, sh, static_cast<UINT>(key));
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
