// The drop shadow of a node outline: scaled about the object's centre,
// moved by the shadow offset, sharp or softened along its edge.
#include <vector>
#include "filters/filter.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "render/object_geometry.h"
#include "render/polygon_shadow.h"
#include "render/renderer.h"
#include "render/surface_clip.h"

namespace {

const int kMaxBlurRange = 10;
const int kWorkMargin = 20;
// How far past the surface's clip a soft shadow's work box reaches: further
// than the blur and its grid of up to 8 pixels read from a shown pixel.
const int kClipReach = 64;
const int kBlurGrid = 8;

// The work box's span [from, to) cut to [low, high) widened by the
// reach: the near edge moves by whole steps of the blur's grid, so that the
// grid (laid from the box's corner) stays where it was.
void CutSpan(long long& from, long long& to, long long low, long long high)
{
    if (low - kClipReach > from)
        from += (low - kClipReach - from) / kBlurGrid * kBlurGrid;
    if (high + kClipReach < to)
        to = high + kClipReach;
}

int ShadowKeyColour(int shadowColour)
{
    const int c = shadowColour & 0xFFFFFF;
    if (c == 0xFFFFFF || (c > 0xF0A190 && c < 0xF116C0))
        return 0;
    return 0xFFFFFF;
}

// The shadow of a shape with neither fill nor line: its text in the shadow
// colour at the shadow offset, laid out and drawn in the caller's mode.
void TextShadow(const RenderContext& rc, HDC dc, int index, int mode)
{
    const ObjectRecord& r = rc.doc().objects[index];
    if (ObjectTextBytes(r) <= 0)
        return;
    CheckTextLayoutScale(rc, mode, dc);
    if (rc.doc().objectRuntimes[index].lineCount[mode] <= 0 && !LayoutObjectText(rc, dc, index, mode))
        return;
    TextPaintOverride change = {r.shadowColour, r.shadowX, r.shadowY};
    DrawObjectTextWith(rc, mode, dc, nullptr, index, &change);
}

}  // namespace

int DrawPolygonShadow(const RenderContext& rc, const POINT* points, HDC dc, WorkSurfacePair* engine,
                      int index, int left, int top, int width, int height, int count, int figureCode,
                      int renderMode, int fillOverride)
{
    const DocumentPools& doc = rc.doc();
    if (!doc.objects || !doc.objectRuntimes || index < 0 || index >= kObjectPoolSlots || !points ||
        count <= 0 || !dc)
        return 0;
    if (renderMode < 0 || renderMode >= kRenderModes)
        renderMode = kRenderModeOutput;
    const ObjectRecord& r = doc.objects[index];
    const bool hasFill = fillOverride >= 0 ? fillOverride != 0 : r.fill.fillKind != kFillNone;
    const bool hasLine = r.lineColour != kNoColour;
    if (!hasFill && !hasLine) {
        TextShadow(rc, dc, index, renderMode);
        return 0;
    }
    const float zoom = rc.zoom;
    // 1. Offset and scale.
    const double ox = static_cast<double>(r.shadowX) * zoom;
    const double oy = static_cast<double>(r.shadowY) * zoom;
    const int iox = static_cast<int>(ox), ioy = static_cast<int>(oy);
    const double s = r.shadowSize / 100.0;
    const double w = static_cast<double>(width) * r.shadowSize / 100.0;
    const double h = static_cast<double>(height) * r.shadowSize / 100.0;
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);

    // 2. The scaled outline and box.
    POINT c;
    GetObjectCentre(rc, index, c, 0);
    // Most outlines fit the buffer on the stack; a longer one takes the heap.
    POINT small[64];
    std::vector<POINT> large;
    POINT* scaled = small;
    if (count + 1 > 64) {
        try {
            large.resize(static_cast<size_t>(count) + 1);
        } catch (...) {
            return 0;
        }
        scaled = large.data();
    }
    for (int i = 0; i < count; ++i) {
        scaled[i].x = c.x + static_cast<int>(s * (points[i].x - c.x));
        scaled[i].y = c.y + static_cast<int>(s * (points[i].y - c.y));
    }
    const int boxLeft = left + iox - (iw - width) / 2;
    const int boxTop = top + ioy - (ih - height) / 2;
    const int shadow = r.shadowColour;

    // 3. A sharp shadow.
    int J = r.params[kParamShadowBlur];
    if (J <= 0) {
        for (int i = 0; i < count; ++i) {
            scaled[i].x += iox;
            scaled[i].y += ioy;
        }
        scaled[count] = scaled[0];
        if (hasFill)
            DrawFigureAtZoom(zoom, dc, figureCode, scaled, shadow, shadow, 0, 1, 1, 1);
        else
            DrawFigureAtZoom(zoom, dc, figureCode, scaled, kNoColour, shadow, 0, 1, 1, r.lineWidth);
        return 1;
    }

    // 4. A blurred shadow in a work box around it.
    if (J > kMaxBlurRange) J = kMaxBlurRange;
    const int k = 2 * J + 1;
    long long x0 = (long long)boxLeft - kWorkMargin, y0 = (long long)boxTop - kWorkMargin;
    long long x1 = x0 + iw + 2 * kWorkMargin, y1 = y0 + ih + 2 * kWorkMargin;
    // Only what the surface can show is worked (a node may be far larger than
    // the surface), with the blur's reach around it.
    RECT clip;
    if (SurfaceClipBox(dc, &clip) != ERROR) {
        CutSpan(x0, x1, clip.left, clip.right);
        CutSpan(y0, y1, clip.top, clip.bottom);
    }
    if (x1 <= x0 || y1 <= y0)
        return 0;
    const int workLeft = (int)x0, workTop = (int)y0;
    const int workWidth = (int)(x1 - x0), workHeight = (int)(y1 - y0);
    for (int i = 0; i < count; ++i) {
        scaled[i].x += iox - workLeft;
        scaled[i].y += ioy - workTop;
    }
    scaled[count] = scaled[0];

    // 5. Key colour.
    const int key = ShadowKeyColour(shadow);

    // 6. Work surfaces: pair 2 the background, pair 3 the shadow, and the mask.
    WorkSurfacePair& back = engine[1];
    WorkSurfacePair& front = engine[2];
    WorkSurfacePair mask;
    if (!back.Make(dc, workWidth, workHeight) || !front.Make(dc, workWidth, workHeight) ||
        !mask.Make(dc, workWidth, workHeight))
        return 0;

    // 7. The shadow surface.
    RECT all = {0, 0, workWidth, workHeight};
    FillRect(front.dc, &all, FwBrush(CreateSolidBrush(static_cast<COLORREF>(key))));
    if (hasFill)
        DrawFigureAtZoom(zoom, front.dc, figureCode, scaled, shadow, shadow, 0, 1, 1, 1);
    else
        DrawFigureAtZoom(zoom, front.dc, figureCode, scaled, kNoColour, shadow, r.lineStyle, r.lineCap,
                         r.lineJoin, r.lineWidth);

    // 8. The background under the work box.
    BitBlt(back.dc, 0, 0, workWidth, workHeight, dc, workLeft, workTop, SRCCOPY);

    // 9. The mask: a band of 3k pixels along the outline.
    FillRect(mask.dc, &all, FwBrush(CreateSolidBrush(0)));
    DrawFigureAtZoom(1.0f, mask.dc, figureCode, scaled, kNoColour, 0x0000FF, 0, 1, 1,
                     3 * k);
    GdiFlush();

    // 10. Blur inside the band, composite over the background, copy back.
    if (CFilter::BoxBlur(front.bitmap, front.bitmap, front.dc, 1, mask.bitmap, k) &&
        CFilter::AlphaComposite(front.bitmap, back.bitmap, back.bitmap, back.dc,
                                static_cast<COLORREF>(shadow & 0xFFFFFF),
                                static_cast<COLORREF>(key))) {
        BitBlt(dc, workLeft, workTop, workWidth, workHeight, back.dc, 0, 0, SRCCOPY);
    }
    return 1;
}
