// The sixteen styles run on a synthetic character cell: each draws where the
// cell goes and nowhere else, survives hostile parameters, and does not
// depend on what the scratch surfaces held before.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "decotext/deco3dtext.h"
#include "decotext/deco_params.h"
#include "decotext/deco_style_tones.h"
#include "filters/filter.h"
#include "tests/decotext/deco_style_cell.h"

namespace {

using dtest::StyleCell;

// kBack is the back colour passed to every ApplyStyle call here, and it is also style 11's cell
// background.
const COLORREF kWhite = 0xFFFFFF;
const COLORREF kBack = 0xC0C0C0;

// One style as the layouts call it: the cell's background and shape colours,
// the render colours, and the record cells its defaults set.
struct StyleSetup {
    // Setups lists styles 0 to 15 in order, so Setups()[n].style is n. The tests that pick a style
    // by index rely on that.
    int style;
    // background and shape are what cell.Prepare paints into the cell before the style runs.
    COLORREF background;
    COLORREF shape;
    // glyph and edge are passed straight to ApplyStyle as the render colours.
    COLORREF glyph;
    COLORREF edge;
    // Each record int number maps to cells[number - 226] in ParamsOf, so {228, 5} sets cells[2] to
    // 5.
    std::vector<std::pair<int, int>> cells;  // record int, value
};

// The table is built once, on the first call, as a function-local static and handed out by
// reference, so every test sees the same table.
const std::vector<StyleSetup>& Setups() {
    static const std::vector<StyleSetup> setups = {
        {0, kWhite, 0x800000, 0x800000, 0x400000, {}},
        {1, kWhite, 0x800000, 0x800000, 0x400000, {{226, 0}, {227, 3}, {228, 5}}},
        {2, kWhite, 0x800000, 0x800000, 0x400000,
         {{226, 1}, {227, 3}, {228, 3}, {231, 8}, {232, 0}, {233, 1}}},
        {3, 0, kWhite, 0x800000, 0x400000,
         {{228, 4}, {231, 15}, {232, 0}, {233, 0}, {235, 30}, {236, 60}}},
        {4, 0, 0xF0FBFF, 0xF0FBFF, 0x787D80,
         {{231, 7}, {232, 0}, {233, 1}, {235, 130}, {236, 230}, {237, 2}, {238, 0}}},
        {5, 0, kWhite, 0xA4A0A0, 0x525050, {{226, 1}, {227, 2}, {228, 10}, {235, 85}, {236, 170}}},
        {6, 0, kWhite, 0xFFFFA0, 0x808050, {{235, 0}, {236, 100}, {237, 14}, {238, 0}}},
        {7, 0, kWhite, 0x008080, 0x004040, {{228, 6}, {235, 110}, {236, 160}, {240, 8}, {241, 8}}},
        {8, 0, kWhite, 0xF0CAA6, 0x786553,
         {{226, 1}, {227, 6}, {228, 6}, {231, 15}, {232, 0}, {233, 0}, {235, 120}, {236, 200}}},
        {9, 0, 0x808080, 0xC0DCC0, 0x606E60,
         {{231, 14}, {232, 0}, {233, 0}, {235, 50}, {236, 130}}},
        {10, 0, kWhite, 0x800000, 0x400000,
         {{226, 0}, {227, 2}, {228, 5}, {231, 4}, {232, 0}, {233, 0}, {235, 80}, {236, 180}}},
        {11, kBack, 0x0000FF, 0x0000FF, 0x000080, {{237, 16}, {238, 6}}},
        {12, 0, 0x800000, 0x800000, 0x400000, {{227, 4}, {228, 5}, {240, -7}, {241, -7}}},
        {13, kWhite, 0, 0x800000, 0x400000,
         {{228, 5}, {231, 2}, {235, 150}, {236, 200}, {242, 25}}},
        {14, kWhite, 0xFFF7FF, 0x800000, 0xFFF7FF, {{228, 3}}},
        {15, 0, kWhite, 0x800000, 0x400000,
         {{226, 0}, {227, 2}, {228, 8}, {235, 72}, {236, 183}}},
    };
    return setups;
}

// The parameters of a new decorated text with the style's defaults.
DecoTextParams ParamsOf(const StyleSetup& s, std::initializer_list<std::pair<int, int>> more = {}) {
    // These are the baseline values for the kDecoParamCells cells, which cover record ints 226
    // onward; each setup's cells then overwrite them.
    int32_t cells[kDecoParamCells] = {0, 3, 3, 0, 0, 5, 0, 0, 0, 175, 181, 4, 0};
    // The style's cells go first and the extra pairs after, so an extra pair wins:
    // ParamsOf(Setups()[1], {{227, 0}}) ends with cell 227 at 0, not 3. Numbers are used as
    // unchecked offsets from 226, so every pair must fall inside the array.
    for (const auto& c : s.cells) cells[c.first - 226] = c.second;
    for (const auto& c : more) cells[c.first - 226] = c.second;
    return DecoParamsFromCells(cells);
}

// ApplyStyle takes x before the style number and y after it. Style keeps that order, fills in the
// test cell's size and kBack, and returns ApplyStyle's result.
int Style(StyleCell& cell, const StyleSetup& s, const DecoTextParams& p, int x = dtest::kCellX,
        int y = dtest::kCellY) {
    return C3DText::ApplyStyle(cell.engine, x, s.style, y, dtest::kCellWidth, dtest::kCellHeight,
                               s.glyph, kBack, s.edge, p);
}

// Every test gets a fresh StyleCell, and the assertion in SetUp stops a test at once when the
// cell's surfaces could not be made.
class DecoStyles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cell.ready); }
    StyleCell cell;
};

TEST_F(DecoStyles, EveryStyleDrawsTheCellAndNothingOutsideIt) {
    // Prepare repaints the cell before each style, so no style starts from the previous one's
    // output.
    for (const StyleSetup& s : Setups()) {
        cell.Prepare(s.background, s.shape);
        ASSERT_EQ(1, Style(cell, s, ParamsOf(s))) << "style " << s.style;
        EXPECT_GT(cell.MarksInsideCell(), 0) << "style " << s.style;
        EXPECT_EQ(0, cell.MarksOutsideCell()) << "style " << s.style;
    }
}

// A window or smear that does nothing, a relief of strength 0 and a shifted
// copy must still give the later steps the cell, not whatever the scratch
// surfaces held before.
TEST_F(DecoStyles, ScratchSurfacesLeaveNoTrace) {
    for (const StyleSetup& s : Setups()) {
        // Zeroing 227, 228, 231 and 237 turns windows, smears and relief into no-ops, while 240
        // and 241 at 9 and -6 shift the copy.
        const DecoTextParams p =
            ParamsOf(s, {{227, 0}, {228, 0}, {231, 0}, {237, 0}, {240, 9}, {241, -6}});
        cell.Prepare(s.background, s.shape, 0x000000);
        ASSERT_EQ(1, Style(cell, s, p)) << "style " << s.style;
        const std::vector<COLORREF> clean = cell.Pixels(1);
        // Only Prepare's third argument changes between the two runs, so any difference in surface
        // 1 can only come from it.
        cell.Prepare(s.background, s.shape, 0x3366CC);
        ASSERT_EQ(1, Style(cell, s, p)) << "style " << s.style;
        EXPECT_TRUE(clean == cell.Pixels(1)) << "style " << s.style;
    }
}

TEST_F(DecoStyles, HostileParametersNeitherFaultNorDrawOutsideTheCell) {
    DecoTextParams huge, tiny;
    int32_t* h = &huge.emphasisBasis;
    int32_t* t = &tiny.emphasisBasis;
    // The loop walks DecoTextParams as an array of int32_t starting at emphasisBasis, which
    // requires the struct to hold only int32_t fields with emphasisBasis first.
    for (size_t i = 0; i < sizeof(DecoTextParams) / sizeof(int32_t); ++i) {
        h[i] = INT_MAX;
        t[i] = INT_MIN;
    }
    for (const StyleSetup& s : Setups())
        for (const DecoTextParams* p : {&huge, &tiny}) {
            cell.Prepare(s.background, s.shape);
            const int result = Style(cell, s, *p);
            // A result of 0 is allowed for these values; the test demands only a 0 or 1 result and
            // no marks outside the cell.
            EXPECT_TRUE(result == 0 || result == 1) << "style " << s.style;
            EXPECT_EQ(0, cell.MarksOutsideCell()) << "style " << s.style;
        }
}

TEST_F(DecoStyles, ACellPartlyOrWhollyOffThePictureIsClipped) {
    // Style 1 is placed at six origins. The first two overlap the picture and must draw; the rest
    // lie wholly off it. These include INT_MAX and INT_MIN coordinates, where adding the cell size
    // must not bring the cell back into view, and one a full cell width to the left, whose right
    // edge ends at x 0.
    const StyleSetup& s = Setups()[1];
    const struct {
        int x, y;
        bool draws;
    } places[] = {{-20, 10, true}, {80, 60, true}, {INT_MAX, 0, false}, {INT_MIN, INT_MIN, false},
                  {0, INT_MAX - 5, false}, {-dtest::kCellWidth, 0, false}};
    for (const auto& at : places) {
        cell.Prepare(s.background, s.shape);
        // Clipping is not a failure: ApplyStyle returns 1 even when nothing lands on the picture.
        EXPECT_EQ(1, Style(cell, s, ParamsOf(s), at.x, at.y)) << at.x << "," << at.y;
        const int marks = cell.MarksInsideCell() + cell.MarksOutsideCell();
        EXPECT_EQ(at.draws, marks > 0) << at.x << "," << at.y;
    }
}

TEST_F(DecoStyles, StylesOutsideTheRangeDoNothing) {
    const StyleSetup& s = Setups()[0];
    // -1 and 16 sit just outside 0..15, and the extremes test the bounds. ApplyStyle returns 1 for
    // all of them yet marks nothing.
    for (int style : {-1, 16, INT_MAX, INT_MIN}) {
        cell.Prepare(s.background, s.shape);
        EXPECT_EQ(1, C3DText::ApplyStyle(cell.engine, dtest::kCellX, style, dtest::kCellY,
                                         dtest::kCellWidth, dtest::kCellHeight, s.glyph, kBack,
                                         s.edge, ParamsOf(s)));
        EXPECT_EQ(0, cell.MarksInsideCell() + cell.MarksOutsideCell()) << style;
    }
}

TEST_F(DecoStyles, MissingOrMismatchedSurfacesFailWithoutDrawing) {
    const StyleSetup& s = Setups()[1];
    cell.Prepare(s.background, s.shape);
    // A cell size other than the surfaces'.
    EXPECT_EQ(0, C3DText::ApplyStyle(cell.engine, 0, 1, 0, dtest::kCellWidth + 5, dtest::kCellHeight,
                                     s.glyph, kBack, s.edge, ParamsOf(s)));
    // A zero width with a negative height also fails with 0.
    EXPECT_EQ(0, C3DText::ApplyStyle(cell.engine, 0, 1, 0, 0, -3, s.glyph, kBack, s.edge,
                                     ParamsOf(s)));
    // An edge mask of another size makes the masked blur fail.
    HDC screen = GetDC(nullptr);
    // Remaking pair 4 at 7 by 7 against the screen DC leaves it a different size from the cell.
    // The DC is released once the surface is made.
    ASSERT_EQ(1, cell.engine.pairs[4].Make(screen, 7, 7));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(0, Style(cell, s, ParamsOf(s)));
    // A failed style leaves the picture unmarked.
    EXPECT_EQ(0, cell.MarksInsideCell() + cell.MarksOutsideCell());
    // Without scratch surfaces nothing but the plain style can run.
    cell.engine.pairs[3].Release();
    // With pair 3 released, style 3 returns 0, while style 0 on a freshly prepared cell still
    // draws.
    EXPECT_EQ(0, Style(cell, Setups()[3], ParamsOf(Setups()[3])));
    cell.Prepare(kWhite, 0x800000);
    EXPECT_EQ(1, Style(cell, Setups()[0], ParamsOf(Setups()[0])));
    EXPECT_GT(cell.MarksInsideCell(), 0);
}

TEST_F(DecoStyles, AngularStyleSmearsDownwardForDirectionsBelowTwo) {
    const StyleSetup& s = Setups()[11];
    std::vector<COLORREF> pictures[4];
    // Directions 8, 0 and 1 must give the same picture as each other, and 6 must give a different
    // one.
    const int directions[4] = {8, 0, 1, 6};
    for (int i = 0; i < 4; ++i) {
        cell.Prepare(s.background, s.shape);
        ASSERT_EQ(1, Style(cell, s, ParamsOf(s, {{237, 5}, {238, directions[i]}})));
        pictures[i] = cell.Pixels(1);
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
    EXPECT_TRUE(pictures[0] == pictures[2]);
    EXPECT_FALSE(pictures[0] == pictures[3]);
}

TEST_F(DecoStyles, EdgedStyleWithoutEdgeWidthLeavesNoEdge) {
    const StyleSetup& s = Setups()[14];
    cell.Prepare(s.background, s.shape);
    // Cell 228 at 0 leaves no pixel in the edge colour 0xFFF7FF, while 3 gives some; the glyph is
    // drawn in both cases.
    ASSERT_EQ(1, Style(cell, s, ParamsOf(s, {{228, 0}})));
    EXPECT_EQ(0, cell.PictureCount(s.edge));
    EXPECT_GT(cell.PictureCount(s.glyph), 0);

    cell.Prepare(s.background, s.shape);
    ASSERT_EQ(1, Style(cell, s, ParamsOf(s, {{228, 3}})));
    EXPECT_GT(cell.PictureCount(s.edge), 0);
    EXPECT_GT(cell.PictureCount(s.glyph), 0);
}

TEST_F(DecoStyles, PlainStyleCopiesTheGlyphOnly) {
    const StyleSetup& s = Setups()[0];
    cell.Prepare(s.background, s.shape);
    ASSERT_EQ(1, Style(cell, s, ParamsOf(s)));
    // Style 0's glyph and shape colours are equal, so the shape-coloured pixels counted after
    // drawing must match the marks inside the cell one for one.
    const int shapePixels = cell.PictureCount(s.shape);
    EXPECT_GT(shapePixels, 0);
    EXPECT_EQ(shapePixels, cell.MarksInsideCell());
}

// ---- colour adjustment --------------------------------------------------------

class DecoColourAdjust : public DecoStyles {
protected:
    // Surface 3 holds a few colours.
    void Paint() {
        // Paint leaves a 0x336699 fill with a 0x20C040 square from (4,4) to (20,20), which gives
        // the filters two colours to change.
        cell.Fill(3, 0x336699);
        HBRUSH b = CreateSolidBrush(0x20C040);
        RECT r = {4, 4, 20, 20};
        FillRect(cell.engine.pairs[2].dc, &r, b);
        DeleteObject(b);
    }
    // What the filter itself makes of the painted surface.
    template <class F>
    std::vector<COLORREF> Expected(F filter) {
        // Expected paints, runs the filter in place on pairs[2] with the bitmap as both source and
        // destination, and returns the result. Each test then paints again so that
        // ApplyColorAdjust starts from the same picture.
        Paint();
        WorkSurfacePair& s = cell.engine.pairs[2];
        EXPECT_EQ(1, filter(s));
        return cell.Pixels(3);
    }
};

TEST_F(DecoColourAdjust, AnyBalanceValueRunsTheBalanceWithAllThree) {
    const std::vector<COLORREF> expected = Expected([](WorkSurfacePair& s) {
        // Only green and blue are non-zero, yet the reference passes all three values in one
        // ColorBalance call, with red as 0.
        return CFilter::ColorBalance(s.bitmap, s.bitmap, s.dc, 0, 40, -20);
    });
    DecoTextParams p;
    p.balanceGreen = 40;
    p.balanceBlue = -20;
    Paint();
    ASSERT_EQ(1, C3DText::ApplyColorAdjust(p, cell.engine));
    EXPECT_TRUE(expected == cell.Pixels(3));
}

TEST_F(DecoColourAdjust, BalanceThenBrightness) {
    const std::vector<COLORREF> expected = Expected([](WorkSurfacePair& s) {
        // The && skips the brightness step when the balance fails, so the reference runs
        // brightness only after a successful balance, the order ApplyColorAdjust must match.
        return CFilter::ColorBalance(s.bitmap, s.bitmap, s.dc, 30, 0, 0) &&
               CFilter::Brightness(s.bitmap, s.bitmap, s.dc, -50);
    });
    DecoTextParams p;
    p.balanceRed = 30;
    p.brightness = -50;
    Paint();
    ASSERT_EQ(1, C3DText::ApplyColorAdjust(p, cell.engine));
    EXPECT_TRUE(expected == cell.Pixels(3));
}

TEST_F(DecoColourAdjust, NothingToAdjustLeavesTheSurface) {
    Paint();
    const std::vector<COLORREF> before = cell.Pixels(3);
    // A default DecoTextParams asks for no change, and the surface must come back pixel for pixel.
    ASSERT_EQ(1, C3DText::ApplyColorAdjust(DecoTextParams(), cell.engine));
    EXPECT_TRUE(before == cell.Pixels(3));
}

TEST_F(DecoColourAdjust, HostileValuesAndAMissingSurface) {
    DecoTextParams p;
    p.brightness = 255;  // 255 - amount would be a zero divisor
    p.balanceRed = INT_MAX;
    p.balanceBlue = INT_MIN;
    Paint();
    // Extreme values still return 1; only releasing pair 2 makes ApplyColorAdjust return 0.
    EXPECT_EQ(1, C3DText::ApplyColorAdjust(p, cell.engine));
    cell.engine.pairs[2].Release();
    EXPECT_EQ(0, C3DText::ApplyColorAdjust(p, cell.engine));
}

// ---- tone colours and the thermography stops ---------------------------------

TEST(DecoStyleTones, ToneColoursOfABaseColour) {
    const struct {
        int g;
        COLORREF toneDark, toneLight, shadeDark, shadeLight;
    } cases[] = {
        {0x800000, 0x000000, 0xFF8080, 0x600000, 0xDC5C5C},
        {-1, 0x808080, 0x808080, 0x808080, 0x808080},
        {0, 0x000000, 0xA48080, 0x808080, 0x5C5C5C},
        {0xFFFFFF, 0x7F7F7F, 0x808080, 0xDFDFDF, 0x808080},
        {0x10A0F0, 0x002070, 0x90FFFF, 0x0080D0, 0x6CFCFF},
    };
    for (const auto& c : cases) {
        // For the base colour -1, all four colours come out 0x808080.
        const DecoToneColours t = DecoToneColoursOf(c.g);
        EXPECT_EQ(c.toneDark, t.toneDark) << std::hex << c.g;
        EXPECT_EQ(c.toneLight, t.toneLight) << std::hex << c.g;
        EXPECT_EQ(c.shadeDark, t.shadeDark) << std::hex << c.g;
        EXPECT_EQ(c.shadeLight, t.shadeLight) << std::hex << c.g;
    }
}

TEST(DecoStyleTones, ThermographyStopsAreClampedAroundTheTonePoints) {
    const struct {
        int p1, p2;
        int stops[kDecoThermoStopCount];
    } cases[] = {
        {10, 183, {0, 10, 46, 147, 183, 219}},
        {72, 183, {36, 72, 108, 147, 183, 219}},
        {0, 255, {0, 0, 36, 219, 255, 255}},
        {250, 5, {214, 250, 255, 0, 5, 41}},
    };
    for (const auto& c : cases) {
        int stops[kDecoThermoStopCount];
        // The stops are p1-36, p1, p1+36, p2-36, p2 and p2+36, each clamped to 0..255. For 10 and
        // 183 that gives 0 (clamped from -26), 10, 46, 147, 183 and 219. With p1 above p2, as in
        // 250 and 5, the stops are not sorted.
        DecoThermoStops(c.p1, c.p2, stops);
        for (int i = 0; i < kDecoThermoStopCount; ++i)
            EXPECT_EQ(c.stops[i], stops[i]) << c.p1 << "," << c.p2 << " stop " << i;
    }
    // The first thermography colour is black and the last is 0xFFE7FF, which the test below
    // expects at the glyph's centre.
    EXPECT_EQ(0x000000u, kDecoThermoColours[0]);
    EXPECT_EQ(0xFFE7FFu, kDecoThermoColours[kDecoThermoColourCount - 1]);
}

// The thermography map takes eight colours and six stops: the most the
// gradient map accepts. The glyph's hot middle comes out in the hottest
// colours, its cold surroundings stay the black key.
TEST_F(DecoStyles, ThermographyMapsTheGlyphThroughItsEightColours) {
    const StyleSetup& s = Setups()[15];
    cell.Prepare(s.background, s.shape);
    ASSERT_EQ(1, Style(cell, s, ParamsOf(s)));
    const std::vector<COLORREF> p = cell.Pixels(1);
    // cx, cy is the centre of kShape in picture coordinates. Pixels is read row by row, with
    // kPictureWidth pixels per row.
    const int cx = dtest::kCellX + (dtest::kShape.left + dtest::kShape.right) / 2;
    const int cy = dtest::kCellY + (dtest::kShape.top + dtest::kShape.bottom) / 2;
    EXPECT_EQ(0xFFE7FFu, p[cy * dtest::kPictureWidth + cx]);
    // The corner of the cell is far from the glyph: black, hence not drawn.
    EXPECT_EQ(0xFFFFFFu, p[dtest::kCellY * dtest::kPictureWidth + dtest::kCellX]);
}

}  // namespace
