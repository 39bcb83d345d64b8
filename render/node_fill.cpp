// Shape fills: solid, gradient tiles, repeatable random colours, textures
// and the shaded-part brush.
#include "render/nodesub.h"
#include <cstdlib>
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "render/figure.h"
#include "render/texture_table.h"

namespace {

const int kWhite = 0xFFFFFF;

// The rectangle in the coordinates a pattern brush repeats in: the dc's
// device pixels from its brush origin. The editing view's paint DC has its
// window origin at the scroll position; the surfaces of thumbnails, exports,
// prints and the show have none: both come out right this way.
RECT ToBrushSpace(HDC dc, const RECT& rect)
{
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    LPtoDP(dc, corners, 2);
    POINT origin = {0, 0};
    GetBrushOrgEx(dc, &origin);
    RECT out = {corners[0].x - origin.x, corners[0].y - origin.y, corners[1].x - origin.x,
                corners[1].y - origin.y};
    return out;
}

// a mod n in 0 .. n - 1, also for a negative a.
int PositiveMod(int a, int n)
{
    const int m = a % n;
    return m < 0 ? m + n : m;
}

HBRUSH SolidBrush(int colour)
{
    return CreateSolidBrush(static_cast<COLORREF>(colour & 0xFFFFFF));
}

// Copies the w x h picture at (0, 0) of pair 2 to its three other quarters
// of a 2w x 2h surface, then brings the w x h area starting at (sx, sy) to
// pair 1.
int ShiftTile(WorkSurfacePair* engine, HDC dc, int w, int h, int sx, int sy)
{
    WorkSurfacePair& two = engine[1];
    BitBlt(two.dc, w, 0, w, h, two.dc, 0, 0, SRCCOPY);
    BitBlt(two.dc, 0, h, w, h, two.dc, 0, 0, SRCCOPY);
    BitBlt(two.dc, w, h, w, h, two.dc, 0, 0, SRCCOPY);
    BitBlt(two.dc, 0, 0, w, h, two.dc, sx, sy, SRCCOPY);
    if (!CNodeSub::CreateWorkPair1(engine, dc, w, h))
        return 0;
    BitBlt(engine[0].dc, 0, 0, w, h, two.dc, 0, 0, SRCCOPY);
    return 1;
}

}  // namespace

int CNodeSub::ShadedColour(int baseColour, int edgeColour)
{
    if (edgeColour != -1)
        return edgeColour;
    if (baseColour == -1 || baseColour == 0)
        return 0x808080;
    int r = (baseColour & 0xFF) - 64;
    int g = ((baseColour >> 8) & 0xFF) - 64;
    int b = ((baseColour >> 16) & 0xFF) - 64;
    if (r < 0) r = 0;
    if (g < 0) g = 0;
    if (b < 0) b = 0;
    return r | (g << 8) | (b << 16);
}

int CNodeSub::MakeGradientTile(CNodeSub* engine, HDC dc, const int colours[17], int pattern,
                               const RECT& rect)
{
    const RECT box = ToBrushSpace(dc, rect);
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    if (w <= 0 || h <= 0)
        return 0;
    WorkSurfacePair* pairs = engine->workPairs;
    const bool shifted = (box.left != 0 && box.left % w != 0) || (box.top != 0 && box.top % h != 0);
    if (!shifted) {
        if (!CreateWorkPair1(pairs, dc, w, h))
            return 0;
        GradientFill(colours, pairs[0].dc, pattern, 0, 0, w, h);
        return 1;
    }
    if (!CreateWorkPair2(pairs, dc, 2 * w, 2 * h))
        return 0;
    GradientFill(colours, pairs[1].dc, pattern, 0, 0, w, h);
    return ShiftTile(pairs, dc, w, h, w - PositiveMod(box.left, w), h - PositiveMod(box.top, h));
}

int CNodeSub::MakeRotatedGradientTile(int rotateWithObject, double angle, CNodeSub* engine,
                                      HDC dc, const int colours[17], int pattern,
                                      const RECT& rect)
{
    const RECT box = ToBrushSpace(dc, rect);
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    const int cx = box.left + w / 2;
    const int cy = box.top + h / 2;
    const int side = static_cast<int>(1.5 * (w > h ? w : h));
    if (side <= 0)
        return 0;
    WorkSurfacePair* pairs = engine->workPairs;
    if (rotateWithObject) {
        if (!CreateWorkPair1(pairs, dc, side, side))
            return 0;
        GradientFill(colours, pairs[0].dc, pattern, 0, 0, side, side);
        POINT corners[4] = {{0, 0}, {side - 1, 0}, {side - 1, side - 1}, {0, side - 1}};
        POINT offset;
        int tw = 0, th = 0;
        if (!RotateSurface(pairs, dc, side, side, tw, th, corners, offset, kRotateKeyColour, angle))
            return 0;
        if (!CreateWorkPair2(pairs, dc, 2 * tw, 2 * th))
            return 0;
        BitBlt(pairs[1].dc, 0, 0, tw, th, pairs[0].dc, 0, 0, SRCCOPY);
        return ShiftTile(pairs, dc, tw, th, tw - PositiveMod(cx - tw / 2, tw),
                         th - PositiveMod(cy - th / 2, th));
    }
    if (!CreateWorkPair2(pairs, dc, 2 * side, 2 * side))
        return 0;
    GradientFill(colours, pairs[1].dc, pattern, 0, 0, side, side);
    return ShiftTile(pairs, dc, side, side, side - PositiveMod(cx - side / 2, side),
                     side - PositiveMod(cy - side / 2, side));
}

HBRUSH CNodeSub::MakeFillBrush(CNodeSub* engine, HDC dc, const FillStyle& fill, int edgeColour,
                               int seed, double angle, const RECT& rect, int shadedPart)
{
    const int kind = fill.fillKind;
    switch (kind) {
    case kFillNone:
        return nullptr;
    case kFillSolid:
        if (shadedPart)
            return SolidBrush(ShadedColour(fill.fillColour, edgeColour));
        if (fill.fillColour == -1)
            return nullptr;
        return SolidBrush(fill.fillColour);
    case kFillGradient: {
        if (shadedPart)
            return SolidBrush(ShadedColour(fill.fillColour, edgeColour));
        // The record keeps its own value: "none" is painted as pattern 0.
        const int pattern = fill.gradientPattern == kGradientPatternNone ? 0 : fill.gradientPattern;
        const int made = angle == 0.0
                             ? MakeGradientTile(engine, dc, fill.colours, pattern, rect)
                             : MakeRotatedGradientTile(fill.rotateWithObject, angle, engine, dc,
                                                       fill.colours, pattern, rect);
        if (!made)
            return nullptr;
        return CreatePatternBrush(engine->workPairs[0].bitmap);
    }
    case kFillRandomBright:
    case kFillRandomDark: {
        std::srand(static_cast<unsigned>(seed));
        const int colour = RandomLightColour(kind == kFillRandomBright ? 255 : 0);
        return SolidBrush(shadedPart ? ShadedColour(colour, edgeColour) : colour);
    }
    default:
        break;
    }
    if (kind >= kTextureKindFirst) {
        HBITMAP texture = TextureBitmapForKind(kind);
        if (texture) {
            HBRUSH brush = CreatePatternBrush(texture);
            if (brush)
                return brush;
        }
    }
    // A texture whose bitmap is missing, or a kind no shape offers.
    return SolidBrush(kWhite);
}

int CNodeSub::FillShape(const DocumentPools& doc, CNodeSub* engine, HDC dc, int row, const POINT* points,
                        int count, int asBezier, int shadedPart)
{
    if (!engine || !dc || !points || count <= 0 || !doc.objects || row < 0 || row >= kObjectPoolSlots)
        return 0;
    const ObjectRecord& record = doc.objects[row];
    RECT box;
    CMathSub::BoundingRect(box, points, count);
    // A plain solid fill takes the brush the figure painter keeps for its
    // colour.
    FwBrush owned;
    HBRUSH brush;
    if (record.fill.fillKind == kFillSolid && !shadedPart && record.fill.fillColour != -1) {
        brush = FigureSolidBrush(static_cast<COLORREF>(record.fill.fillColour & 0xFFFFFF), owned);
    } else {
        owned.Reset(MakeFillBrush(engine, dc, record.fill, record.edgeColour,
                                  ColourSeed(record), record.rotation, box, shadedPart));
        brush = owned;
    }
    if (!brush)
        return 0;
    const FwSelect useBrush(dc, brush);
    if (asBezier) {
        // A path fill takes the brush alone.
        BeginPath(dc);
        PolyBezier(dc, points, static_cast<DWORD>(count));
        EndPath(dc);
        FillPath(dc);
    } else {
        const FwSelect noPen(dc, GetStockObject(NULL_PEN));
        const int oldMode = SetPolyFillMode(dc, WINDING);
        Polygon(dc, points, count);
        if (oldMode)
            SetPolyFillMode(dc, oldMode);
    }
    return 1;
}
