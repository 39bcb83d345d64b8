// The whole render with the styles: every style draws its letters where the
// glyph outline is, the order flags, letter spacing and tilt, and the
// composition of character and frame fills with their key colours.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "decotext/deco3dtext.h"
#include "tests/decotext/deco_fixture.h"

namespace {

using dtest::Pixels;

// Renders slot 0 of Doc() through engine_ and checks the record's picture against glyph masks,
// counts and sizes.
class DecoPipelineTest : public dtest::DecoTextTest {
protected:
    Pixels RenderPicture()
    {
        // EXPECT rather than ASSERT, so a failed render still returns whatever picture the record
        // holds.
        EXPECT_EQ(1, engine_.Render(Doc(), 0));
        return Picture();
    }
    // With no margins the picture lines up with a GlyphMask at the same pad, without a 20-pixel
    // offset.
    void NoMargins()
    {
        Record().marginLeft = Record().marginTop = 0;
        Record().marginRight = Record().marginBottom = 0;
    }
    // Alternates the 17 colours: even indices get 0xFF0000 (blue as a COLORREF) and odd ones
    // 0x0000FF (red). Some checks later look for exactly these two colours.
    void GradientColours(FillStyle& fill, int pattern)
    {
        fill.fillKind = kFillGradient;
        fill.gradientPattern = pattern;
        for (int i = 0; i < 17; ++i)
            fill.colours[i] = i % 2 ? 0x0000FF : 0xFF0000;
    }
    // The glyph of one character filled black on white at the cell's pad, in
    // a surface of the given size.
    std::vector<bool> GlyphMask(int code, int pad, int width, int height)
    {
        // The mask uses the record's font size and bold setting, so it matches the rendered
        // letter. If LoadGlyphOutline fails, the mask stays all false.
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = nullptr;
        HFONT previous = SelectTextFont("メイリオ", Record().fontSize, 0, 0, 0, 0,
                                        Record().fontBold, font, dc);
        std::vector<bool> mask(static_cast<size_t>(width) * height, false);
        if (engine_.LoadGlyphOutline(dc, code)) {
            RECT b = engine_.GlyphBounds();
            // Moves the glyph's bounding box to the origin, so the pad alone decides where it
            // lands.
            engine_.ShiftGlyph(-b.left, -b.top);
            rtest::Surface s(32, width, height);
            engine_.FillGlyphPath(s.dc(), 0, pad, pad);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    mask[static_cast<size_t>(y) * width + x] = s.At(x, y) == 0;
        }
        // Puts the previous font back before the created one is deleted.
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
        return mask;
    }
};

// Searches a square around (x, y) clipped to the image, for example 13 by 13 pixels when reach is
// 6. Returns true as soon as one glyph pixel is found.
bool Near(const std::vector<bool>& mask, int width, int height, int x, int y, int reach)
{
    for (int v = std::max(0, y - reach); v <= std::min(height - 1, y + reach); ++v)
        for (int u = std::max(0, x - reach); u <= std::min(width - 1, x + reach); ++u)
            if (mask[static_cast<size_t>(v) * width + u])
                return true;
    return false;
}

TEST_F(DecoPipelineTest, EveryStyleDrawsItsLetterWhereTheOutlineIs)
{
    for (int style = 0; style < 16; ++style) {
        ResetRecord();
        SetText("H");
        NoMargins();
        Record().params[kParamDecoTextStyle] = style;
        Record().textColour = 0x800000;
        Pixels p = RenderPicture();
        ASSERT_GT(p.width, 0) << style;
        // Style 11 shakes its letter, so its pad grows by the shake width held in the record.
        const int pad = style == 11 ? 5 + Record().params[kParamDecoShakeWidth] : 5;
        std::vector<bool> glyph = GlyphMask('H', pad, p.width, p.height);
        int glyphPixels = 0, covered = 0, letter = 0, stray = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const bool inGlyph = glyph[static_cast<size_t>(y) * p.width + x];
                const bool drawn = p.At(x, y) != 0xFFFFFF;
                // Deep inside the glyph (3 pixels from its edge) every style draws.
                bool deep = inGlyph;
                // Samples the nine points at offsets -3, 0 and 3 on each axis. The pixel counts as
                // deep only if all nine fall in the glyph and inside the picture.
                for (int d = -3; d <= 3 && deep; d += 3)
                    for (int e = -3; e <= 3 && deep; e += 3) {
                        int u = x + d, v = y + e;
                        deep = u >= 0 && v >= 0 && u < p.width && v < p.height &&
                               glyph[static_cast<size_t>(v) * p.width + u];
                    }
                if (deep) {
                    ++glyphPixels;
                    covered += drawn;
                }
                if (drawn) {
                    ++letter;
                    // Edges, blurs and smears reach a few pixels beyond the glyph.
                    stray += !Near(glyph, p.width, p.height, x, y, 6);
                }
            }
        ASSERT_GT(glyphPixels, 200) << style;
        // At least 95% of deep pixels must be drawn, more pixels must be drawn than there are deep
        // ones, and at most 3% of drawn pixels may be more than 6 pixels from the glyph. For
        // example, 1000 drawn pixels allow 30 strays.
        EXPECT_GE(covered * 100, glyphPixels * 95) << "style " << style;
        EXPECT_GT(letter, glyphPixels) << "style " << style;
        EXPECT_LE(stray * 100, letter * 3) << "style " << style;
    }
}

TEST_F(DecoPipelineTest, ReverseOrderMirrorsTheCharacterSequence)
{
    SetText("AB");
    // The tilt puts the two letters at different heights, so "AB" and "BA" give different
    // pictures.
    Record().params[kParamDecoTilt] = 30;
    Pixels ab = RenderPicture();
    SetText("BA");
    Pixels ba = RenderPicture();
    ASSERT_NE(ab.colours, ba.colours);
    // "AB" laid out in reverse: B first, at the start of the tilt.
    SetText("AB");
    Record().params[kParamDecoTilt] = 30;
    // Index 18: the params cell for record int 243, using the same minus-225 mapping as the
    // presets test.
    Record().params[243 - 225] = 1;   // reverse order
    Pixels reversed = RenderPicture();
    EXPECT_EQ(ba.colours, reversed.colours);
}

TEST_F(DecoPipelineTest, DrawingFromTheEndPutsTheFirstCharacterOnTop)
{
    // Without overlap both directions give the same picture.
    Record().params[kParamDecoTilt] = -20;
    Pixels forward = RenderPicture();
    Record().params[244 - 225] = 1;   // draw from the end
    Pixels backward = RenderPicture();
    EXPECT_EQ(forward.colours, backward.colours);

    // Overlapping characters with their own outline colour: where they
    // overlap, the one drawn last lies on top.
    ResetRecord();
    SetText("OO");
    NoMargins();
    // With -60 spacing the two O's overlap, so the draw order decides which outline lies on top.
    Record().params[230 - 225] = -60;   // letter spacing
    Record().frameLineColour = 0x00FF00;
    Record().frameLineWidth = 3;
    Pixels later = RenderPicture();
    Record().params[244 - 225] = 1;
    Pixels earlier = RenderPicture();
    ASSERT_EQ(later.width, earlier.width);
    EXPECT_NE(later.colours, earlier.colours);
}

TEST_F(DecoPipelineTest, LetterSpacingAndSpacesWiden)
{
    SetText("AA");
    const Pixels plain = RenderPicture();
    const int glyph = Runtime().glyphWidths[0];
    // Each character takes its glyph width plus a pad of 10, and the margins add 40. A glyph of
    // 60, for example, gives 2 * 70 + 40 = 180.
    EXPECT_EQ(2 * (glyph + 10) + 40, plain.width);
    Record().params[230 - 225] = -60;   // E = 100 * -60 / 200 = -30
    EXPECT_EQ(2 * (glyph + 10) - 30 + 40, RenderPicture().width);
    SetText("A A");
    // The space: its pad and the spacing only.
    EXPECT_EQ(2 * (glyph + 10) + 10 - 60 + 40, RenderPicture().width);
    EXPECT_EQ(0, Runtime().glyphWidths[1]);
}

TEST_F(DecoPipelineTest, TiltStepsEveryCharacter)
{
    SetText("ABC");
    const Pixels flat = RenderPicture();
    // w is the content width without the two 20-pixel margins.
    const int w = flat.width - 40;
    Record().params[kParamDecoTilt] = 100;
    const Pixels tilted = RenderPicture();
    EXPECT_EQ(flat.width, tilted.width);
    // Each character steps down by w * tilt / 100 / 3, and three characters make two steps. For
    // example, w = 210 gives 70 per step and 140 more height.
    EXPECT_EQ(flat.height + 2 * (w * 100 / 100 / 3), tilted.height);
}

TEST_F(DecoPipelineTest, CutOutTextLeavesLetterShapedHoles)
{
    SetText("H");
    Record().patternFill.fillKind = kFillNone;
    GradientColours(Record().fill, 0);
    Pixels p = RenderPicture();
    // The mask covers only the content area, so the lookups below shift by the 20-pixel margin.
    std::vector<bool> glyph = GlyphMask('H', 5, p.width - 40, p.height - 40);
    int holes = 0, inside = 0, frame = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int gx = x - 20, gy = y - 20;
            const bool inGlyph = gx >= 0 && gy >= 0 && gx < p.width - 40 && gy < p.height - 40 &&
                                 glyph[static_cast<size_t>(gy) * (p.width - 40) + gx];
            if (inGlyph) {
                ++inside;
                holes += p.At(x, y) == 0xFFFFFF;
            } else if (x < 10 || y < 10) {
                frame += p.At(x, y) != 0xFFFFFF;
            }
        }
    ASSERT_GT(inside, 200);
    EXPECT_GE(holes * 100, inside * 90);
    EXPECT_GT(frame, 0);
    // Every pixel of that band must be non-white, so the frame fill covers all of it.
    EXPECT_EQ(frame, [&] {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                n += (x < 10 || y < 10);
        return n;
    }());
}

TEST_F(DecoPipelineTest, UserWhiteAndBlackNeverBecomeKeys)
{
    struct Case { const char* name; int charKind, textColour, frameKind, frameColour; } cases[] = {
        {"black text", kFillSolid, 0x000000, kFillNone, 0},
        {"white text", kFillSolid, 0xFFFFFF, kFillNone, 0},
        {"white solid frame", kFillSolid, 0x800000, kFillSolid, 0xFFFFFF},
        {"black frame around a gradient text", kFillGradient, 0, kFillSolid, 0x000000},
    };
    for (const Case& c : cases) {
        ResetRecord();
        Record().patternFill.fillKind = c.charKind;
        if (c.charKind == kFillGradient) {
            GradientColours(Record().patternFill, 0);
            Record().patternFill.rotateWithObject = 0;
        }
        Record().textColour = c.textColour;
        Record().fill.fillKind = c.frameKind;
        Record().fill.fillColour = c.frameColour;
        Pixels p = RenderPicture();
        // The picture must hold no exact 0x000000, even when the user's text is black. With a
        // solid frame it must also hold no exact 0xFFFFFF, while without one the white background
        // shows.
        EXPECT_EQ(0, p.Count(0x000000)) << c.name;
        if (c.frameKind == kFillSolid) {
            EXPECT_EQ(0, p.Count(0xFFFFFF)) << c.name;
        } else {
            EXPECT_GT(p.Count(0xFFFFFF), 0) << c.name;   // the empty background
        }
    }
    // Gradients holding pure white and black: the frame stays whole and the
    // character pattern stays inside the characters.
    ResetRecord();
    SetText("H");
    GradientColours(Record().patternFill, 0);
    Record().patternFill.rotateWithObject = 0;
    Record().fill.fillKind = kFillGradient;
    Record().fill.gradientPattern = 0;
    for (int i = 0; i < 17; ++i)
        Record().fill.colours[i] = i % 2 ? 0xFFFFFF : 0x000000;
    Pixels p = RenderPicture();
    EXPECT_EQ(0, p.Count(0xFFFFFF));
    EXPECT_EQ(0, p.Count(0x000000));
    int patternOutside = 0;
    // The top 15 rows lie in the margin, so the character gradient's two colours must not appear
    // there.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < p.width; ++x)
            patternOutside += p.At(x, y) == 0x0000FF || p.At(x, y) == 0xFF0000;
    EXPECT_EQ(0, patternOutside);
}

TEST_F(DecoPipelineTest, FramePatternKeepsItsSlideOrientationWhenAsked)
{
    SetText("H");
    Record().fill.fillKind = kFillGradient;
    Record().fill.gradientPattern = 0;
    for (int i = 0; i < 17; ++i)
        Record().fill.colours[i] = RGB(i * 15, 0, 255 - i * 15);
    Record().fill.rotateWithObject = 1;
    const Pixels still = RenderPicture();
    // About pi/2 radians. With rotateWithObject set, turning the object must give the same
    // picture.
    Record().rotation = 1.5707963;
    const Pixels turnsAlong = RenderPicture();
    EXPECT_EQ(still.colours, turnsAlong.colours);
    Record().fill.rotateWithObject = 0;
    const Pixels upright = RenderPicture();
    ASSERT_EQ(still.width, upright.width);
    EXPECT_NE(still.colours, upright.colours);
    // The draft leaves the frame pattern out.
    ASSERT_EQ(1, engine_.RenderDraft(Doc(), 0));
    Pixels draft = Picture();
    // The draft must be made only of white and 0x808080 pixels.
    EXPECT_EQ(draft.Count(0xFFFFFF) + draft.Count(0x808080), static_cast<int>(draft.colours.size()));
}

}  // namespace
