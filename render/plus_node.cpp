// Plus-object nodes (NodeType 1000 + n): the plus object mapped into the
// node's control quadrilateral, drawn once, tiled across and down the node,
// or tiled in perspective; and the block painter they share with previews.
#include <cstdlib>
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/bezier_blocks.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/render_hooks.h"

namespace {

// Slots 0 to 14 of params name further plus objects that are drawn along with the node's own one.
const int kOverlaySlots = 15;   // params[0..14]: further plus objects
// The node's own plus object plus up to 15 overlays gives at most 16 entries.
const int kMaxListed = 16;
const int kMaxCopies = 100;
// A random choice draws at most this many numbers per cell.
const int kMaxChoiceDraws = 1000;

int Hold(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

bool RowUsable(const DocumentPools& doc, int row)
{
    return doc.objects && doc.objectRuntimes && row >= 0 && row < kObjectPoolSlots;
}

// Returns null when the pool is missing or n lies outside either the header's plus object count or
// the pool size.
const PlusObjectRecord* PlusObject(const DocumentPools& doc, int n)
{
    if (!doc.plusObjects || n < 0 || n >= doc.header.plusObjectCount || n >= kPlusPoolSlots)
        return nullptr;
    return &doc.plusObjects[n];
}

// The point count of a stored plus object, held to the record.
int PointCountOf(const PlusObjectRecord& p)
{
    return Hold(p.pointCount, 0, kPlusMaxPoints);
}

// P + trunc(f (Q - P)) per coordinate, f in single precision.
POINT Frac(float f, const POINT& p, const POINT& q)
{
    POINT out;
    out.x = p.x + static_cast<int>(f * static_cast<float>(q.x - p.x));
    out.y = p.y + static_cast<int>(f * static_cast<float>(q.y - p.y));
    return out;
}

POINT Towards(int d, const POINT& p, const POINT& q)
{
    POINT out;
    CMathSub::PointTowards(out, d, p, q);
    return out;
}

POINT Crossing(const POINT& a, const POINT& b, const POINT& c, const POINT& d)
{
    POINT out{0, 0};
    // When the segments do not cross, the result is (0,0).
    if (!CMathSub::IntersectSegments(out, 1, a, b, c, d))
        out = POINT{0, 0};
    return out;
}

POINT Foot(const POINT& p, const POINT& a, const POINT& b)
{
    POINT out;
    CMathSub::PerpendicularFoot(out, p, a, b);
    return out;
}

POINT Turn(const POINT& centre, const POINT& p, double angle)
{
    POINT out;
    CMathSub::RotatePoint(0, centre, p, angle, out);
    return out;
}

// s drawn from the generator (mod range), negated when even; the colour
// shaded by it, grey for no colour.
int ShadeByDraw(int colour, int range)
{
    int s = std::rand() % range;
    if (s % 2 == 0)
        s = -s;
    return colour == kNoColour ? 0x808080 : ShadeColour(colour, s);
}

// The per-cell rules shared by tiles and perspective: the empty-cell draw,
// the cell colour and the object chosen. False when the cell stays empty.
struct CellChoice {
    int colour;
    int object;
};

// The order of draws is fixed: first the empty-cell draw (only when the chance is at least 1),
// then the shade draw, then the choice draws. Because of this, a seeded sequence repeats the same
// grid. A chance of 100 empties every cell.
bool ChooseCell(const ObjectRecord& r, const int* list, int listSize, int column, CellChoice& out)
{
    const int emptyChance = r.params[21];
    if (emptyChance >= 1 && std::rand() % 100 < emptyChance)
        return false;
    out.colour = r.fill.fillColour;
    if (r.params[kParamPlusTileExtra] != 0)
        out.colour = ShadeByDraw(r.fill.fillColour, r.params[kParamPlusTileExtra]);
    const int draws = Hold(r.params[24], 0, kMaxChoiceDraws);
    // With no draws, objects cycle by column: for a listSize of 3, column 4 takes list[1].
    if (draws == 0) {
        out.object = list[column % listSize];
    } else {
        int last = 0;
        // Only the last of the draws picks the object; the earlier draws just advance the
        // generator.
        for (int k = 0; k < draws; ++k)
            last = std::rand();
        out.object = list[last % listSize];
    }
    return true;
}

// Maps the plus object's stored points into quad and paints them with the node's line colour,
// shadow, style and width. It returns 0 for an invalid plus number.
int MapAndPaint(const RenderContext& rc, int plus, int row, CNodeSub* engine, HDC dc, int strokeWithFigure,
                int cellColour, const POINT quad[4], int renderMode)
{
    const PlusObjectRecord* p = PlusObject(rc.doc(), plus);
    if (!p)
        return 0;
    const int count = PointCountOf(*p);
    POINT mapped[kPlusMaxPoints];
    CMathSub::MapPathToQuad(count, quad, p->points, mapped);
    const ObjectRecord& r = rc.doc().objects[row];
    return CNodeSub::PaintPlusObject(rc, plus, row, engine, dc, strokeWithFigure, cellColour, r.lineColour,
                                     r.shadowColour, r.lineStyle, r.lineWidth, count, mapped, renderMode);
}

}  // namespace

// Writes the mapped points to out and returns how many there are, at most kPlusMaxPoints. It
// returns 0, writing nothing, for an invalid plus number or a null out.
int CNodeSub::BuildPlusOutline(const DocumentPools& doc, int plusNumber, const POINT quad[4], POINT* out)
{
    const PlusObjectRecord* p = PlusObject(doc, plusNumber);
    if (!p || !out)
        return 0;
    const int count = PointCountOf(*p);
    CMathSub::MapPathToQuad(count, quad, p->points, out);
    return count;
}

int CNodeSub::PaintPlusObject(const RenderContext& rc, int plusNumber, int row, CNodeSub* engine, HDC dc,
                              int strokeWithFigure, int cellColour, int lineColour, int shadowColour,
                              int lineStyle, int lineWidth, int count, const POINT* points, int renderMode)
{
    (void)cellColour;   // fill kinds 1 to 4 keep the record's own colours
    const PlusObjectRecord* plus = PlusObject(rc.doc(), plusNumber);
    if (!dc || !engine || !points || !plus)
        return 0;
    count = Hold(count, 0, kPlusMaxPoints);
    // A negative or unusable row means a preview: no shadow, a one-pixel black pen and palette
    // fills only.
    const bool node = row >= 0 && RowUsable(rc.doc(), row);
    // 1. Shadows of the blocks.
    if (node && shadowColour != kNoColour)
        ForEachBezierBlock(points, count, [&](const POINT* block, int n, int) {
            DrawNodeShadow(rc, dc, engine->workPairs, row, block, n, -n, renderMode);
        });
    // 2. A preview: black outlines, the palette's fills.
    if (!node) {
        FwPen pen(CreatePen(PS_SOLID, 1, 0));
        FwSelect penSelected(dc, pen);
        ForEachBezierBlock(points, count, [&](const POINT* block, int n, int index) {
            // blockFill entries from 1 to kPlusColours pick a 1-based palette colour. Other
            // entries, and blocks past kPlusMaxBlocks, are outlined only.
            const int entry = index < kPlusMaxBlocks ? plus->blockFill[index] : 0;
            if (entry >= 1 && entry <= kPlusColours) {
                FwBrush brush(CreateSolidBrush(plus->palette[entry - 1] & 0xFFFFFF));
                FwSelect brushSelected(dc, brush);
                BeginPath(dc);
                PolyBezier(dc, block, static_cast<DWORD>(n));
                EndPath(dc);
                FillPath(dc);
            }
            PolyBezier(dc, block, static_cast<DWORD>(n));
        });
        return 1;
    }
    // 3. A node's blocks.
    const ObjectRecord& r = rc.doc().objects[row];
    FwPen pen;
    FwSelection penSelection(dc);
    // With strokeWithFigure set and a line colour present, no pen is selected here and
    // DrawFigureAtZoom strokes the outline. Unfilled blocks are then traced with whatever pen the
    // DC already holds.
    if (lineColour == kNoColour) {
        penSelection.Select(GetStockObject(NULL_PEN));
    } else if (!strokeWithFigure) {
        pen.Reset(CreatePen(PS_SOLID, lineWidth < 0 ? 0 : lineWidth, lineColour & 0xFFFFFF));
        penSelection.Select(pen);
    }
    const int fillKind = r.fill.fillKind;
    const int shadeRange = r.params[kParamPlusTileExtra];
    int result = 1;
    ForEachBezierBlock(points, count, [&](const POINT* block, int n, int index) {
        FwBrush brush;
        if (fillKind == 5) {
            const int entry = index < kPlusMaxBlocks ? plus->blockFill[index] : 0;
            if (entry >= 1 && entry <= kPlusColours) {
                int colour = static_cast<int>(plus->palette[entry - 1]);
                // For fill kind 5, each block draws its own shade, so neighbouring blocks of the
                // same palette entry can differ.
                if (shadeRange > 0)
                    colour = ShadeByDraw(colour, shadeRange);
                brush.Reset(CreateSolidBrush(colour & 0xFFFFFF));
            }
        } else if (fillKind == kFillRandomBright || fillKind == kFillRandomDark) {
            brush.Reset(CreateSolidBrush(RandomLightColour(fillKind == kFillRandomBright ? 255 : 0)));
        } else if (fillKind != kFillNone) {
            RECT box;
            CMathSub::BoundingRect(box, block, n);
            brush.Reset(MakeFillBrush(engine, dc, r.fill, -1, ColourSeed(r), 0.0, box, 0));
            // Only a failed gradient brush makes the result 0, and the remaining blocks are still
            // drawn.
            if (!brush && fillKind == kFillGradient)
                result = 0;
        }
        if (brush) {
            FwSelect brushSelected(dc, brush);
            BeginPath(dc);
            PolyBezier(dc, block, static_cast<DWORD>(n));
            EndPath(dc);
            FillPath(dc);
        } else {
            PolyBezier(dc, block, static_cast<DWORD>(n));
        }
        // 4. The outline.
        if (lineColour != kNoColour) {
            // The figure stroke is used only for blocks of at least 4 points; shorter blocks get
            // no outline in this mode.
            if (strokeWithFigure && n >= 4)
                DrawFigureAtZoom(rc.zoom, dc, -n, block, kNoColour, lineColour, lineStyle, r.lineCap,
                                 r.lineJoin, lineWidth);
            else if (!strokeWithFigure)
                PolyBezier(dc, block, static_cast<DWORD>(n));
        }
    });
    return result;
}

// Builds the object list from the node's own plus object and every valid overlay slot; invalid
// slots are skipped and duplicates are kept. It then sends the node to the single, perspective or
// tiled drawer.
int CNodeSub::DrawPlusObjectNode(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode)
{
    const DocumentPools& doc = rc.doc();
    if (!dc || !engine || !RowUsable(doc, row) || renderMode < 0 || renderMode >= kRenderModes)
        return 0;
    const ObjectRecord& r = doc.objects[row];
    const int n = r.nodeType - kNodeTypePlusBase;
    if (!PlusObject(doc, n))
        return 0;
    int list[kMaxListed];
    int listSize = 0;
    list[listSize++] = n;
    for (int k = 0; k < kOverlaySlots && listSize < kMaxListed; ++k)
        if (PlusObject(doc, r.params[k]))
            list[listSize++] = r.params[k];
    const int C = Hold(r.params[kParamCopiesAcross], 1, kMaxCopies);
    const int R = Hold(r.params[kParamCopiesDown], 1, kMaxCopies);
    // The single path is taken only with no overlays and a 1 by 1 grid. Anything else goes to
    // tiles, or to perspective when params[22] is nonzero.
    if (listSize == 1 && C == 1 && R == 1)
        return DrawSinglePlusObject(rc, dc, row, engine, renderMode);
    if (r.params[22] != 0)
        return DrawPlusObjectPerspective(rc, dc, row, engine, renderMode, list, listSize);
    return DrawPlusObjectTiles(rc, dc, row, engine, renderMode, list, listSize);
}

int CNodeSub::DrawSinglePlusObject(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode)
{
    const ObjectRecord& r = rc.doc().objects[row];
    const int n = r.nodeType - kNodeTypePlusBase;
    const PlusObjectRecord* p = PlusObject(rc.doc(), n);
    if (!p)
        return 0;
    const int count = PointCountOf(*p);
    POINT mapped[kPlusMaxPoints];
    CMathSub::MapPathToQuad(count, rc.doc().objectRuntimes[row].controlPoints[renderMode], p->points, mapped);
    // Seeding from ColourSeed makes random fills and shades repeat on every redraw of the node. A
    // cut-out node always reports 1.
    std::srand(ColourSeed(r));
    if (r.cutOut) {
        DrawPlusCutOut(rc, row, dc, engine, mapped, count, renderMode);
        return 1;
    }
    return PaintPlusObject(rc, n, row, engine, dc, 1, r.fill.fillColour, r.lineColour, r.shadowColour,
                           r.lineStyle, r.lineWidth, count, mapped, renderMode);
}

int CNodeSub::DrawPlusObjectTiles(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode,
                                  const int* list, int listSize)
{
    const ObjectRecord& r = rc.doc().objects[row];
    const int C = Hold(r.params[kParamCopiesAcross], 1, kMaxCopies);
    const int R = Hold(r.params[kParamCopiesDown], 1, kMaxCopies);
    const POINT* quad = rc.doc().objectRuntimes[row].controlPoints[renderMode];
    // Seeding with C*R ties the empty cells and object choices to the grid size, so the same grid
    // redraws the same way.
    std::srand(static_cast<unsigned>(C * R));
    // The figure stroke is used only for a 1 by 1 grid, which reaches this function only when
    // overlays exist.
    const int single = (C == 1 && R == 1) ? 1 : 0;
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x) {
            CellChoice cell;
            if (!ChooseCell(r, list, listSize, x, cell))
                continue;
            POINT q[4];
            GetCellQuad(r.params[17], quad, q, C, R, x, y, r.params[18], r.params[19],
                        r.params[20]);
            MapAndPaint(rc, cell.object, row, engine, dc, single, cell.colour, q, renderMode);
        }
    return 1;
}

// Cells are drawn row by row from the near bottom edge towards a vanishing point, so nearer rows
// are painted first.
int CNodeSub::DrawPlusObjectPerspective(const RenderContext& rc, HDC dc, int row, CNodeSub* engine,
                                        int renderMode, const int* list, int listSize)
{
    const ObjectRecord& r = rc.doc().objects[row];
    const int C = Hold(r.params[kParamCopiesAcross], 1, kMaxCopies);
    const int R = Hold(r.params[kParamCopiesDown], 1, kMaxCopies);
    // A larger params[22] pulls the vanishing point closer. For example, Hl 200 and params[22] 50
    // give d 50, so the distance is 100 + 250 = 350 from the bottom midpoint.
    const int d = 100 - Hold(r.params[22], -1000, 1000);
    const int direction = Hold(r.params[23], -50, 50);
    const int overlapH = Hold(r.params[17], -1000, 1000);
    const int overlapV = Hold(r.params[18], -1000, 1000);
    const POINT* Q = rc.doc().objectRuntimes[row].controlPoints[renderMode];
    // 1. The vanishing point.
    POINT Bm;
    CMathSub::MidPoint(Bm, Q[3], Q[2]);
    // A direction of -50 puts T at Q[0], 50 puts it at Q[1], and 0 puts it at the top edge's
    // midpoint.
    const POINT T = Frac(static_cast<float>(direction + 50) / 100.0f, Q[0], Q[1]);
    const int Hl = CMathSub::Distance(Q[0], Q[3]);
    const POINT VP = Towards(Hl * d / 100 + 5 * Hl / 4, Bm, T);
    // 2. The near and far bottom corners and the side lines.
    const POINT K = direction < 0 ? Q[2] : Q[3];
    const POINT Kf = direction < 0 ? Q[3] : Q[2];
    const POINT X = Crossing(K, VP, Q[0], Q[1]);
    const int Wb = CMathSub::Distance(Q[3], Q[2]);
    const int Hr = CMathSub::Distance(Q[1], Q[2]);
    const POINT E = Towards(2 * Wb, K, Kf);
    const POINT Lf = Towards(2 * Hr, Q[0], Q[3]);
    const POINT Rf = Towards(2 * Hr, Q[1], Q[2]);
    const POINT Xf = Towards(2 * Wb, X, Kf);
    // 3. Cell base size and overlaps.
    const int cw = Wb / C, ch = Hr / R;
    const int ox = cw * overlapH * 10 / 100;
    const int oy = ch * overlapV * 10 / 100;
    std::srand(static_cast<unsigned>(C * R));
    // 4. Row by row from the near edge.
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x) {
            CellChoice cell;
            if (!ChooseCell(r, list, listSize, x, cell))
                continue;
            // With params[19] set to 1, odd columns shift by half a cell height; with params[20]
            // set to 1, odd rows shift by half a cell width.
            const int sc = (r.params[19] == 1 && x % 2 == 1) ? ch / 2 : 0;
            const int sr = (r.params[20] == 1 && y % 2 == 1) ? cw / 2 : 0;
            // Row fractions are cut to whole percents: R 3 and y 1 give 0.33 to 0.66, and the last
            // row ends at exactly 1.
            const POINT A0 = Frac(static_cast<float>(100 * y / R) / 100.0f, K, Kf);
            const POINT A1 = Frac(static_cast<float>((100 * y + 100) / R) / 100.0f, K, Kf);
            const POINT A0s = Towards(sc, A0, E);
            const POINT A1s = Towards(sc + oy, A1, E);
            const POINT N0 = Crossing(A0s, VP, X, Xf);
            const POINT N1 = Crossing(A1s, VP, X, Xf);
            const POINT F0 = Foot(N0, Q[0], Lf);
            const POINT F1 = Foot(N1, Q[0], Lf);
            const POINT G1 = Foot(N1, Q[1], Rf);
            const int depth = CMathSub::Distance(F0, F1);
            const POINT D = Towards(2 * Wb, F1, G1);
            const POINT L = Crossing(F1, G1, VP, Q[3]);
            const POINT Rr = Crossing(L, G1, VP, Q[2]);
            const POINT left = Frac(static_cast<float>(100 * x / C) / 100.0f, L, Rr);
            const POINT right = Frac(static_cast<float>((100 * x + 100) / C) / 100.0f, L, Rr);
            const POINT Bl = Towards(sr - ox, left, D);
            const POINT Br = Towards(sr, right, D);
            // h is the cell's base width plus the row's depth. The top corners come from turning
            // points h along the base line a quarter and a three-quarter turn about Bl and Br.
            const int h = CMathSub::Distance(Bl, Br) + depth;
            POINT q[4];
            q[0] = Turn(Bl, Towards(h, Br, Bl), CMathSub::kQuarterTurn);
            q[1] = Turn(Br, Towards(h, Bl, Br), CMathSub::kThreeQuarterTurn);
            q[2] = Br;
            q[3] = Bl;
            // Perspective cells never use the figure stroke, even when there is only one cell.
            MapAndPaint(rc, cell.object, row, engine, dc, 0, cell.colour, q, renderMode);
        }
    return 1;
}
