// The pieces both layouts share: font, measuring, the text surface and the
// drawing of one character cell.
#include <algorithm>
#include <climits>
#include "core/app_helpers.h"
#include "decotext/deco_layout_parts.h"
#include "render/nodesub.h"

// The face comes from DecoFaceName with the vertical flag, and the font is made at once at the
// given angle; layouts check ok() before measuring.
DecoFontScope::DecoFontScope(HDC dc, const ObjectRecord& record, int angle)
    : dc_(dc), record_(record), face_(DecoFaceName(record.faceName, record.verticalWriting)),
      font_(dc)
{
    Turn(angle);
}

bool DecoFontScope::Turn(int angle)
{
    // The first font made keeps the dc's own font to put back.
    font_.Keep(SelectTextFont(face_.c_str(), record_.fontSize, record_.fontItalic, 0, 0, angle,
                              record_.fontBold, font_.Slot(), dc_));
    // Success is judged by whether the selection now holds a font, so a failed remake returns
    // false and LayoutArc skips that character.
    return font_.Get() != nullptr;
}

DecoTextBox MeasureDecoText(C3DText& engine, HDC dc, ObjectRuntime& runtime)
{
    DecoTextBox box;
    // Marks whether the union has its first box yet; characters whose outline fails take no part,
    // so with none loaded the box stays all zero.
    bool any = false;
    int right = 0, bottom = 0;
    for (int i = 0; i < runtime.charCount; ++i) {
        // Cleared before the load so a character whose outline fails keeps no box from an earlier
        // measure.
        runtime.glyphWidths[i] = runtime.glyphHeights[i] = 0;
        runtime.glyphLefts[i] = runtime.glyphTops[i] = 0;
        if (!engine.LoadGlyphOutline(dc, runtime.charCodes[i]))
            continue;
        const RECT b = engine.GlyphBounds();
        runtime.glyphWidths[i] = b.right - b.left;
        runtime.glyphHeights[i] = b.bottom - b.top;
        runtime.glyphLefts[i] = b.left;
        runtime.glyphTops[i] = b.top;
        if (!any) {
            box.left = b.left;
            box.top = b.top;
            right = b.right;
            bottom = b.bottom;
            any = true;
        } else {
            box.left = std::min<int>(box.left, b.left);
            box.top = std::min<int>(box.top, b.top);
            right = std::max<int>(right, b.right);
            bottom = std::max<int>(bottom, b.bottom);
        }
    }
    // Boxes (left, top, right, bottom) of (2, -10, 12, 0) and (1, -12, 9, 2) give left 1, top -12,
    // width 11 and height 14.
    box.width = right - box.left;
    box.height = bottom - box.top;
    return box;
}

int MakeDecoTextSurface(C3DText& engine, HDC dc, const ObjectRecord& record,
                        const DecoRenderColours& colours, int width, int height)
{
    // The same bounds the layouts check, repeated so direct callers are held to them too.
    if (width <= 0 || height <= 0 || width > kDecoPictureMaxSide || height > kDecoPictureMaxSide)
        return 0;
    if (!CNodeSub::CreateWorkPair1(engine.pairs, dc, width, height))
        return 0;
    const int kind = record.fill.fillKind;
    // Solid and both random-colour frame fills start the surface in the frame colour; every other
    // kind starts in kDecoKeyWhite.
    const int colour = (kind == kFillSolid || kind == kFillRandomBright || kind == kFillRandomDark)
                           ? colours.frameColour
                           : kDecoKeyWhite;
    FwBrush brush(CreateSolidBrush(static_cast<COLORREF>(colour)));
    RECT all = {0, 0, width, height};
    FillRect(engine.pairs[0].dc, &all, brush);
    return 1;
}

bool DecoStyleReadsEdgeMask(int style)
{
    switch (style) {
    case 1: case 2: case 3: case 5: case 7: case 8: case 10: case 12: case 13: case 15:
        return true;
    default:
        return false;
    }
}

// Style 0 with a turning character pattern: the glyph in pair 2 takes the
// pattern turned by the font's angle.
static int FillOwnPattern(C3DText& engine, const ObjectRecord& r, HDC dc, int cellWidth,
                          int cellHeight, int fontAngle)
{
    // The turning is done in the node engine's work pairs.
    WorkSurfacePair* node = NodeEngine().workPairs;
    // The square is 1.5 times the cell's longer side, leaving room around the cell once turned: a
    // 40 x 60 cell gives a 90 x 90 square.
    const int side = static_cast<int>(1.5 * std::max(cellWidth, cellHeight));
    if (!CNodeSub::CreateWorkPair1(node, dc, side, side))
        return 0;
    // WHITENESS first, so any area the gradient or texture leaves unpainted stays at the white
    // key.
    PatBlt(node[0].dc, 0, 0, side, side, WHITENESS);
    if (r.patternFill.fillKind == kFillGradient) {
        CNodeSub::GradientFill(r.patternFill.colours, node[0].dc, r.patternFill.gradientPattern, 0,
                               0, side, side);
        if (!DecoKeySafeSurface(node[0]))
            return 0;
    } else {
        if (!engine.FillTextureSurface(r, 0, side, side))
            return 0;
        BitBlt(node[0].dc, 0, 0, side, side, engine.pairs[4].dc, 0, 0, SRCCOPY);
    }
    // The square's corners, clockwise from top left; the angle goes over in radians, 90 degrees
    // becoming about 1.5708.
    POINT corners[4] = {{0, 0}, {side - 1, 0}, {side - 1, side - 1}, {0, side - 1}};
    POINT offset = {0, 0};
    int outWidth = 0, outHeight = 0;
    if (!CNodeSub::RotateSurface(node, dc, side, side, outWidth, outHeight, corners, offset,
                                 kDecoKeyWhite, fontAngle * 3.1415926535 / 180.0))
        return 0;
    if (!C3DText::CreateWorkPair5(engine, dc, cellWidth, cellHeight))
        return 0;
    WorkSurfacePair& cell = engine.pairs[1];
    WorkSurfacePair& fill = engine.pairs[4];
    // Takes the centre of the turned picture: an output 128 wide with a 40-wide cell starts the
    // window at 44.
    BitBlt(fill.dc, 0, 0, cellWidth, cellHeight, node[0].dc, (outWidth - cellWidth) / 2,
           (outHeight - cellHeight) / 2, SRCCOPY);
    // Cell pixels that are kDecoKeyBlack are not copied and let the turned pattern through; all
    // other cell pixels cover it. The result then goes back to pair 1.
    TransparentBlt(fill.dc, 0, 0, cellWidth, cellHeight, cell.dc, 0, 0, cellWidth, cellHeight,
                   kDecoKeyBlack);
    BitBlt(cell.dc, 0, 0, cellWidth, cellHeight, fill.dc, 0, 0, SRCCOPY);
    return 1;
}

int C3DText::DrawCharacterCell(const ObjectRecord& r, HDC dc, const DecoRenderColours& colours,
                               const DecoTextParams& params, int x, int y, int cellWidth,
                               int cellHeight, int pad, int fontAngle)
{
    if (glyphPoints.empty())
        return 0;   // a space: its place is kept, nothing is drawn
    const int style = r.params[kParamDecoTextStyle];
    if (draftRender) {
        // A draft shows the character outlines only; the cell is not needed.
        if (r.frameLineColour != -1)
            DrawCharOutline(r, pairs[0].dc, x, y, pad);
        return 1;
    }
    // Every cell surface is filled or written whole before it is read, so
    // surfaces of the right size are used again rather than remade for each
    // character of a line.
    auto fits = [&](const WorkSurfacePair& pair) {
        return pair.Ready() && pair.width == cellWidth && pair.height == cellHeight;
    };
    // Pair 1 is remade alone and pairs 2 and 3 together; in the straight layout every cell of a
    // line has one size, so only the first character creates them.
    if (!fits(pairs[1]) && !CNodeSub::CreateWorkPair2(pairs, dc, cellWidth, cellHeight))
        return 0;
    if ((!fits(pairs[2]) || !fits(pairs[3])) &&
        !CNodeSub::CreateWorkPairs34(pairs, dc, cellWidth, cellHeight))
        return 0;
    const DecoCellColours cell = GetCellColours(style, r.patternFill.fillKind, colours);
    RECT all = {0, 0, cellWidth, cellHeight};
    // The whole cell is painted with the background before the glyph is filled, so no pixel of an
    // earlier character is left in a reused surface.
    FillRect(pairs[1].dc, &all, FwBrush(CreateSolidBrush(static_cast<COLORREF>(cell.background))));
    // The glyph is drawn at (pad, pad) because callers have shifted its outline to start at 0, 0.
    FillGlyphPath(pairs[1].dc, cell.shape, pad, pad);

    // Only style 0 with a pattern fill that turns with the object replaces the glyph's fill here;
    // the font angle from the layout sets the pattern's turn.
    if (style == 0 && DecoFillIsPattern(r.patternFill.fillKind) && r.patternFill.rotateWithObject) {
        if (!FillOwnPattern(*this, r, dc, cellWidth, cellHeight, fontAngle))
            return 0;
    }
    // The edge mask limits the blurs of a style; a style without one would
    // only pay for stroking it.
    if (DecoStyleReadsEdgeMask(style) && !DrawEdgeMask(r, cellWidth, cellHeight, pad))
        return 0;
    if (!ApplyStyle(*this, x, style, y, cellWidth, cellHeight, colours.glyphColour,
                    colours.backColourUsed, colours.edgeColourUsed, params))
        return 0;
    // The outline goes onto the text surface (pair 0) at the cell's place, after the style chain
    // has run.
    if (r.frameLineColour != -1)
        DrawCharOutline(r, pairs[0].dc, x, y, pad);
    return 1;
}
