// The straight layout: characters side by side (or one below the other for
// vertical text), with letter spacing and tilt.
#include <algorithm>
#include <cstdlib>
#include "decotext/deco_layout_parts.h"

int C3DText::LayoutStraight(DocumentPools& doc, int objectIndex, HDC dc,
                            const DecoRenderColours& colours, int& width, int& height)
{
    const ObjectRecord& r = doc.objects[objectIndex];
    ObjectRuntime& rt = doc.objectRuntimes[objectIndex];
    const DecoTextParams params = GetStyleParams(doc, objectIndex);
    const int n = rt.charCount;
    if (n <= 0 || n > kMaxDecoChars)
        return 0;
    const long long fontSize = r.fontSize;
    // Spacing is a percentage of half the font size: size 100 with spacing -60 gives -30 pixels
    // between cells.
    const long long spacing = fontSize * params.letterSpacing / 200;
    const bool vertical = r.verticalWriting != 0;
    const int tilt = params.tilt;
    // Vertical text turns the font by 270 degrees before the character angle is added.
    const int baseAngle = (vertical ? 270 : 0) + params.characterAngle;

    DecoFontScope font(dc, r, baseAngle);
    if (!font.ok())
        return 0;
    const int pad = DecoCellPad(r.params[kParamDecoTextStyle], params);

    const DecoTextBox box = MeasureDecoText(*this, dc, rt);

    // Picture size.
    long long along = 0;
    for (int i = 0; i < n; ++i)
        along += (vertical ? rt.glyphHeights[i] : rt.glyphWidths[i]) + 2 * pad + spacing;
    // Spacing lies only between cells, so the last one's is taken back: three 20-wide glyphs with
    // pad 5 and spacing 4 give 3 x (20 + 10 + 4) - 4 = 98.
    along -= spacing;
    long long w = vertical ? box.width + 2 * pad : along;
    long long h = vertical ? along : box.height + 2 * pad;
    long long step = 0, startShift = 0;
    if (tilt != 0) {
        // The tilt's percentage of the run length, shared per character: w 300, tilt 50 and 5
        // characters give a step of 30 and an extra (5 - 1) x 30 = 120 across.
        step = (vertical ? h : w) * tilt / 100 / n;
        const long long extent = (n - 1) * std::llabs(step);
        // When the characters climb away from where drawing starts, the start is pushed by the
        // whole extent so the last character lands back at the margin.
        const bool shifted = (tilt < 0 && params.drawFromEnd == 0) ||
                             (tilt > 0 && params.drawFromEnd == 1);
        if (vertical)
            w += extent;
        else
            h += extent;
        if (shifted)
            startShift = extent;
    }
    w += static_cast<long long>(r.marginLeft) + r.marginRight;
    h += static_cast<long long>(r.marginTop) + r.marginBottom;
    if (w <= 0 || h <= 0 || w > kDecoPictureMaxSide || h > kDecoPictureMaxSide)
        return 0;
    long long cursorX = r.marginLeft + (vertical ? startShift : 0);
    long long cursorY = r.marginTop + (vertical ? 0 : startShift);
    // Drawing from the end starts the cursor at the far inner edge and moves it back before each
    // cell.
    if (params.drawFromEnd == 1) {
        if (vertical)
            cursorY = h - r.marginBottom;
        else
            cursorX = w - r.marginRight;
    }
    if (!MakeDecoTextSurface(*this, dc, r, colours, static_cast<int>(w), static_cast<int>(h)))
        return 0;

    const int cellWidth = box.width + 2 * pad;
    const int cellHeight = box.height + 2 * pad;
    DecoWaitCursor wait;
    for (int k = 0; k < n; ++k) {
        const int c = DecoDrawOrderIndex(k, n, params.reverseOrder, params.drawFromEnd);
        // Vertical glyphs are shifted by their own box; horizontal ones by the union's top left,
        // so all share one baseline.
        LoadGlyphOutline(dc, rt.charCodes[c]);
        if (vertical)
            ShiftGlyph(-rt.glyphLefts[c], -rt.glyphTops[c]);
        else
            ShiftGlyph(-box.left, -box.top);
        const long long size = vertical ? rt.glyphHeights[c] : rt.glyphWidths[c];
        if (params.drawFromEnd == 1) {
            // The first cell backs off only its own size and pads; later ones also skip the
            // spacing before them.
            const long long back = 2 * pad + size + (k > 0 ? spacing : 0);
            if (vertical)
                cursorY -= back;
            else
                cursorX -= back;
        }
        // Negated when drawing from the end, so the tilt runs the same way across the picture
        // whichever end drawing starts from.
        const long long rise = (params.drawFromEnd == 1 ? -k : k) * step;
        long long x, y;
        if (vertical) {
            // Centres the glyph in the column: a union 40 wide and a glyph 30 wide give an offset
            // of 5.
            x = (box.width - rt.glyphWidths[c]) / 2 + cursorX + rise;
            y = cursorY;
        } else {
            x = cursorX;
            y = cursorY + rise;
        }
        // Every cell has the union's size, so the cell surfaces are reused for the whole line,
        // while the advance below uses each glyph's own size.
        DrawCharacterCell(r, dc, colours, params, static_cast<int>(x),
                          static_cast<int>(y), cellWidth, cellHeight, pad, baseAngle);
        if (params.drawFromEnd == 0) {
            const long long advance = size + 2 * pad + spacing;
            if (vertical)
                cursorY += advance;
            else
                cursorX += advance;
        }
    }
    // The outputs are written only once every cell has been drawn.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return 1;
}
