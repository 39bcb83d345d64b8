// Closed Bezier blocks of mapped plus objects (filled, stroked, or laid into
// a path) and cut-out drawing: the area between a shape and a frame around
// it is filled, so that the shape shows as a hole.
#include <cstdlib>
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/bezier_blocks.h"
#include "render/figure.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"

namespace {

// True only when the object pool exists and row lies inside its slots. Every entry point below
// checks this before it indexes doc.objects[row].
bool RowUsable(const DocumentPools& doc, int row)
{
    return doc.objects && row >= 0 && row < kObjectPoolSlots;
}

// Fills one Bezier block as a closed path with the given brush. brushSelected holds the brush
// selected while the path is built and filled. n goes to PolyBezier unchanged, so callers hand
// over 1 + 3k points.
void FillBlock(HDC dc, HBRUSH brush, const POINT* block, int n)
{
    FwSelect brushSelected(dc, brush);
    BeginPath(dc);
    PolyBezier(dc, block, static_cast<DWORD>(n));
    EndPath(dc);
    FillPath(dc);
}

// The record's line colour is drawn when it is set.
void StrokeRecordLine(const RenderContext& rc, HDC dc, const ObjectRecord& r, int code, const POINT* points)
{
    // kNoColour is passed as the fill colour, so only the line is drawn, in the record's colour,
    // style, cap, join and width at rc.zoom. Callers pass a negative code for Bezier point lists
    // and a positive one for polylines.
    DrawFigureAtZoom(rc.zoom, dc, code, points, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
                     r.lineWidth);
}

// The frame and the shape as one path, filled with alternate filling.
void FillFrameAndPath(HDC dc, HBRUSH brush)
{
    // The shape and the frame lie in one path. Under alternate filling, the area inside both is
    // crossed twice and stays empty. Only the ring between them is painted, and that is what
    // leaves the shape as a hole.
    const int oldMode = SetPolyFillMode(dc, ALTERNATE);
    {
        // Without a brush, the stock null brush is selected. FillPath still runs and ends the
        // path, but it paints nothing.
        FwSelect brushSelected(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
        FillPath(dc);
    }
    // SetPolyFillMode returns 0 when it fails, so the earlier mode is put back only when one was
    // read.
    if (oldMode)
        SetPolyFillMode(dc, oldMode);
}

void AddShapeToPath(HDC dc, const POINT* points, int count, int asBezier)
{
    // A single point, or none, adds nothing to the path.
    if (!points || count <= 1)
        return;
    if (asBezier) {
        // A Bezier path needs 1 + 3k points.
        const int usable = count - (count - 1) % 3;
        if (usable >= 4)
            PolyBezier(dc, points, static_cast<DWORD>(usable));
    } else {
        // A polyline piece is added as it stands, with two or more points.
        Polyline(dc, points, count);
    }
}

// Fills the path made by addShape together with the frame, then strokes the
// outer frame when the record asks for it.
template <class AddShape>
void PaintCutOut(const RenderContext& rc, int row, HDC dc, CNodeSub* engine, int renderMode,
                 AddShape addShape)
{
    // The shape is added to the path before the frame, and both go into the same path. This is why
    // FillFrameAndPath can paint just the area between them.
    POINT frame[5];
    CNodeSub::CutOutFrame(rc, renderMode, frame, row);
    HBRUSH made = nullptr;
    // MakeCutOutBrush sets made to null before any check. An unusable row or engine therefore ends
    // in the null-brush branch of FillFrameAndPath.
    CNodeSub::MakeCutOutBrush(rc, engine, dc, row, frame, made, 1);
    FwBrush brush(made);
    BeginPath(dc);
    addShape();
    Polyline(dc, frame, 5);
    EndPath(dc);
    FillFrameAndPath(dc, brush);
}

void StrokeFrame(const RenderContext& rc, int row, HDC dc, int renderMode)
{
    const ObjectRecord& r = rc.doc().objects[row];
    // The frame is stroked only when the record asks for an outline and has a line colour. The
    // five frame points are drawn with figure code 4.
    if (!r.cutOutOutline || r.lineColour == kNoColour)
        return;
    POINT frame[5];
    CNodeSub::CutOutFrame(rc, renderMode, frame, row);
    StrokeRecordLine(rc, dc, r, 4, frame);
}

// The outline of a shape whose hidden sides are left out: type 2 by its
// 10-point side pieces, the stepped shapes by their 7-point pieces.
void StrokeShape(const RenderContext& rc, HDC dc, const ObjectRecord& r, const POINT* points, int count,
                 int asBezier)
{
    // When every side is drawn, both special branches are skipped and the whole outline is stroked
    // at the end.
    const bool all = r.sides[0].drawSide && r.sides[1].drawSide && r.sides[2].drawSide &&
                     r.sides[3].drawSide;
    // Side k takes the 10 points starting at 6k, wrapping modulo 24. For k = 3 these are points
    // 18..23 and then 0..3, so the last side ends on the first corner. Ten points make a 1 + 3·3
    // Bezier.
    if (r.nodeType == kNodeTypeRectangle && count == 25 && !all) {
        for (int k = 0; k < 4; ++k) {
            if (!r.sides[k].drawSide)
                continue;
            POINT piece[10];
            for (int i = 0; i < 10; ++i)
                piece[i] = points[(6 * k + i) % 24];
            // Seeding std::srand from ColourSeed(r) before each piece starts every piece on the
            // same std::rand sequence.
            std::srand(ColourSeed(r));
            StrokeRecordLine(rc, dc, r, -10, piece);
        }
        return;
    }
    if (IsSteppedNodeType(r.nodeType) && count == 49 && !all) {
        // The row is picked by r.nodeType - kNodeTypeCrank. Side k hides the 7-point piece
        // pieceOf[k], which starts at point 6q. Pieces missing from a row, such as 1, 2, 5 and 6
        // in row 0, are always stroked. q = 7 uses points 42..48, the last of the 49.
        static const int kPieceOfSide[3][4] = {{0, 3, 4, 7}, {0, 3, 4, 5}, {0, 5, 6, 7}};
        const int* pieceOf = kPieceOfSide[r.nodeType - kNodeTypeCrank];
        for (int q = 0; q < 8; ++q) {
            bool hidden = false;
            for (int k = 0; k < 4; ++k)
                if (pieceOf[k] == q && !r.sides[k].drawSide)
                    hidden = true;
            if (!hidden)
                StrokeRecordLine(rc, dc, r, -7, points + 6 * q);
        }
        return;
    }
    // Otherwise the whole outline is stroked if it is long enough: 4 points for a Bezier, 3 for a
    // polyline.
    if (asBezier && count >= 4)
        StrokeRecordLine(rc, dc, r, -count, points);
    else if (!asBezier && count >= 3)
        StrokeRecordLine(rc, dc, r, count, points);
}

}  // namespace

// A separator is three points that step (1, 1) from points[0]. With points[0] = (10, 20), points
// i..i+2 must be (10, 20), (11, 21) and (12, 22). The caller keeps i + 2 inside the array.
int CNodeSub::IsBlockSeparator(const POINT* points, int i)
{
    if (!points || i < 0)
        return 0;
    const POINT f = points[0];
    for (int k = 0; k < 3; ++k)
        if (points[i + k].x != f.x + k || points[i + k].y != f.y + k)
            return 0;
    return 1;
}

int CNodeSub::DrawBezierBlocks(const RenderContext& rc, HDC dc, int plusNumber, CNodeSub* engine, int row,
                               int fillKind, int lineWidth, int gradientPattern, const int colours17[17],
                               int fillColour, int count, const POINT* points)
{
    if (!dc || !engine || !points)
        return 0;
    const DocumentPools& doc = rc.doc();
    // plus stays null unless plusNumber lies inside both the document's plus count and the pool.
    // In that case own-colour fills find no entry.
    const PlusObjectRecord* plus = (doc.plusObjects && plusNumber >= 0 &&
                                    plusNumber < doc.header.plusObjectCount && plusNumber < kPlusPoolSlots)
                                       ? &doc.plusObjects[plusNumber]
                                       : nullptr;
    // With an unusable row, the block outlines use cap and join 0.
    const int cap = RowUsable(doc, row) ? doc.objects[row].lineCap : 0;
    const int join = RowUsable(doc, row) ? doc.objects[row].lineJoin : 0;
    int result = 1;
    ForEachBezierBlock(points, count, [&](const POINT* block, int n, int blockIndex) {
        FwBrush brush;
        if (fillKind == kFillOwnColours) {
            // blockFill holds a 1-based palette entry for each block. For example, entry 3 selects
            // palette[2]. An entry of 0, or one out of range, leaves the block unfilled. The &
            // 0xFFFFFF keeps the low 24 bits.
            const int entry = (plus && blockIndex < kPlusMaxBlocks) ? plus->blockFill[blockIndex] : 0;
            if (entry >= 1 && entry <= kPlusColours)
                brush.Reset(CreateSolidBrush(plus->palette[entry - 1] & 0xFFFFFF));
        } else if (fillKind == kFillRandomBright || fillKind == kFillRandomDark) {
            brush.Reset(CreateSolidBrush(RandomLightColour(fillKind == kFillRandomBright ? 255 : 0)));
        } else if (fillKind != kFillNone) {
            // Every other fill kind builds a FillStyle from the arguments. A null colours17 gives
            // zero colours. The brush is sized to this block's bounding rectangle.
            FillStyle style = {};
            style.fillKind = fillKind;
            style.fillColour = fillColour;
            style.gradientPattern = gradientPattern;
            for (int k = 0; k < kGradientColours; ++k)
                style.colours[k] = colours17 ? colours17[k] : 0;
            RECT box;
            CMathSub::BoundingRect(box, block, n);
            brush.Reset(MakeFillBrush(engine, dc, style, -1, 0, 0.0, box, 0));
            // Only a failed gradient brush makes the function return 0. The remaining blocks are
            // still drawn.
            if (!brush && fillKind == kFillGradient)
                result = 0;
        }
        if (brush) {
            FillBlock(dc, brush, block, n);
        } else {
            // Without a brush, PolyBezier draws the block with the DC's current pen, or adds it to
            // a path when one is open.
            PolyBezier(dc, block, static_cast<DWORD>(n));
        }
        // A block outline needs a positive width and at least 4 points. Its colour comes from
        // ShadedColour(fillColour, -1).
        if (lineWidth > 0 && n >= 4)
            DrawFigureAtZoom(rc.zoom, dc, -n, block, kNoColour, ShadedColour(fillColour, -1), 0, cap, join,
                             lineWidth);
    });
    return result;
}

void CNodeSub::StrokeBlocks(const RenderContext& rc, const POINT* points, HDC dc, int row, int count,
                            int asPath)
{
    if (!dc || !RowUsable(rc.doc(), row))
        return;
    const ObjectRecord& r = rc.doc().objects[row];
    // With asPath set, each block is only added with PolyBezier, as DrawPlusCutOut does inside its
    // path. Otherwise the blocks are stroked in the record's line attributes.
    ForEachBezierBlock(points, count, [&](const POINT* block, int n, int) {
        if (asPath)
            PolyBezier(dc, block, static_cast<DWORD>(n));
        else if (n >= 4)
            StrokeRecordLine(rc, dc, r, -n, block);
    });
}

void CNodeSub::CutOutFrame(const RenderContext& rc, int renderMode, POINT frame5[5], int row)
{
    // On any failed check, frame5 is left as the caller gave it.
    if (!rc.doc().objectRuntimes || !RowUsable(rc.doc(), row) || renderMode < 0 || renderMode >= kRenderModes)
        return;
    const ObjectRecord& r = rc.doc().objects[row];
    POINT q[4];
    for (int k = 0; k < 4; ++k)
        q[k] = rc.doc().objectRuntimes[row].controlPoints[renderMode][k];
    // The grown frame is held to 99 pixels anyway; the margins are held
    // first so that no product leaves the integer range.
    const float zoom = rc.zoom;
    auto margin = [zoom](int m) {
        // For example, a margin of 20000 at zoom 1.5 is held to 9999 and truncated to 14998.
        m = m < -9999 ? -9999 : (m > 9999 ? 9999 : m);
        return static_cast<int>(static_cast<float>(m) * zoom);
    };
    CMathSub::ExpandQuad(q, margin(r.cutOutMarginH), margin(r.cutOutMarginV));
    // The frame runs q0, q3, q2, q1 and back to q0: the quadrilateral's corners in reverse order,
    // closed.
    frame5[0] = q[0];
    frame5[1] = q[3];
    frame5[2] = q[2];
    frame5[3] = q[1];
    frame5[4] = q[0];
}

void CNodeSub::MakeCutOutBrush(const RenderContext& rc, CNodeSub* engine, HDC dc, int row,
                               const POINT frame[5], HBRUSH& brush, int mainFill)
{
    brush = nullptr;
    if (!engine || !dc || !RowUsable(rc.doc(), row))
        return;
    const ObjectRecord& r = rc.doc().objects[row];
    // std::rand is reseeded before the brush is made, so a fill that draws random numbers repeats
    // on every paint of the row. mainFill picks r.fill rather than r.patternFill.
    std::srand(ColourSeed(r));
    RECT box;
    CMathSub::BoundingRect(box, frame, 5);
    brush = MakeFillBrush(engine, dc, mainFill ? r.fill : r.patternFill, r.edgeColour,
                          ColourSeed(r), r.rotation, box, 0);
}

void CNodeSub::DrawCutOut(const RenderContext& rc, int row, HDC dc, const POINT* points, CNodeSub* engine,
                          int count, int asBezier, int renderMode)
{
    if (!dc || !engine || !points || count <= 0 || !rc.doc().objectRuntimes || !RowUsable(rc.doc(), row))
        return;
    // The fill comes first, then the shape's outline, and the frame's stroke last, so the frame
    // lies on top.
    PaintCutOut(rc, row, dc, engine, renderMode, [&] { AddShapeToPath(dc, points, count, asBezier); });
    const ObjectRecord& r = rc.doc().objects[row];
    if (r.lineColour != kNoColour)
        StrokeShape(rc, dc, r, points, count, asBezier);
    StrokeFrame(rc, row, dc, renderMode);
}

void CNodeSub::DrawCutOutPieces(const RenderContext& rc, int row, const int counts6[6], CNodeSub* engine,
                                HDC dc, const POINT* const pieces[6], int asBezier, int renderMode)
{
    if (!dc || !engine || !counts6 || !pieces || !rc.doc().objectRuntimes || !RowUsable(rc.doc(), row))
        return;
    // All six pieces and the frame share one path. Empty or null pieces are skipped, both here and
    // in the outline pass.
    PaintCutOut(rc, row, dc, engine, renderMode, [&] {
        for (int k = 0; k < 6; ++k)
            if (counts6[k] > 0 && pieces[k])
                AddShapeToPath(dc, pieces[k], counts6[k], asBezier);
    });
    const ObjectRecord& r = rc.doc().objects[row];
    if (r.lineColour != kNoColour)
        for (int k = 0; k < 6; ++k)
            if (counts6[k] > 0 && pieces[k])
                StrokeShape(rc, dc, r, pieces[k], counts6[k], asBezier);
    StrokeFrame(rc, row, dc, renderMode);
}

void CNodeSub::DrawPlusCutOut(const RenderContext& rc, int row, HDC dc, CNodeSub* engine, const POINT* points,
                              int count, int renderMode)
{
    if (!dc || !engine || !points || !rc.doc().objectRuntimes || !RowUsable(rc.doc(), row))
        return;
    // The plus blocks are added to the path here (asPath 1) and stroked in a separate pass below
    // (asPath 0).
    PaintCutOut(rc, row, dc, engine, renderMode, [&] { StrokeBlocks(rc, points, dc, row, count, 1); });
    if (rc.doc().objects[row].lineColour != kNoColour)
        StrokeBlocks(rc, points, dc, row, count, 0);
    StrokeFrame(rc, row, dc, renderMode);
}
