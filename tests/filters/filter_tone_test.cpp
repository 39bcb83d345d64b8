// Tone and colour adjustments: brightness, colour balance, gradient map, greyscale.
#include <gtest/gtest.h>

#include "filters/filter.h"
#include "tests/filters/frest_pics.h"

using frest::Pic;
using Rgb = std::array<int, 3>;

namespace {

// Each TEST_P of ToneDepth runs once for each of 16, 24 and 32 bits, so Pic::c is 2, 3 or 4 bytes
// per pixel, and the tests branch on c == 2 (16 bits) and c == 4 (32 bits).
class ToneDepth : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Depths, ToneDepth, ::testing::Values(16, 24, 32));

// Full scale in every channel: (31, 63, 31) at 16 bits and (255, 255, 255) at 24 and 32, so one
// comparison with white holds at every depth.
Rgb White(const Pic& p) { return {p.Max(0), p.Max(1), p.Max(2)}; }

// ---- brightness ----

TEST_P(ToneDepth, BrightnessZeroDarkensWhiteSlightly) {
    Pic src = Pic::Make(3, 1, GetParam());
    src.Set(0, 0, src.Max(0), src.Max(1), src.Max(2));
    src.Set(1, 0, src.Max(0), 0, 0);
    // Only a 32-bit pixel has a fourth byte; marking it lets the last check show that the filter
    // carries it over unchanged.
    if (src.c == 4) src.SetExtra(0, 0, 0x42);
    Pic out;
    // Run returns the filter's own result; these tests expect 1 when a filter works and 0 when it
    // refuses.
    ASSERT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Brightness(s, d, dc, 0); }), 1);
    // Lightness 252 maps to 249, which is 251 in each channel (levels 31, 62, 31
    // at 16 bits); pure red keeps its hue at lightness 124: (251, 0, 0).
    EXPECT_EQ(out.Get(0, 0), src.c == 2 ? (Rgb{31, 62, 31}) : (Rgb{251, 251, 251}));
    EXPECT_EQ(out.Get(1, 0), src.c == 2 ? (Rgb{31, 0, 0}) : (Rgb{251, 0, 0}));
    // The third pixel keeps Make's zero, so black must stay black.
    EXPECT_EQ(out.Get(2, 0), (Rgb{0, 0, 0}));
    if (src.c == 4) { EXPECT_EQ(out.Extra(0, 0), 0x42); }
}

// Amounts past 127 and past -127 must give exactly the results of 127 and -127, which the loops
// compare against.
TEST(Brightness, AmountsBeyondTheSliderAreClampedInsteadOfDividingByZero) {
    Pic src = Pic::Make(2, 1, 24);
    src.Set(0, 0, 100, 100, 100);
    src.Set(1, 0, 255, 255, 255);
    // Amount 127: lightness 99 becomes trunc(99 * 252 / 128) = 194, grey 196.
    for (int amount : {127, 255, 1000}) {
        Pic out;
        ASSERT_EQ(frest::Run(src, out, [amount](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Brightness(s, d, dc, amount); }), 1);
        EXPECT_EQ(out.Get(0, 0), (Rgb{196, 196, 196})) << amount;
        // At 127, 255 and 1000 alike, white stays full white.
        EXPECT_EQ(out.Get(1, 0), (Rgb{255, 255, 255})) << amount;
    }
    // Amount -127: lightness 99 becomes trunc(99 * 252 / 382) = 65, grey 65.
    for (int amount : {-127, -255}) {
        Pic out;
        ASSERT_EQ(frest::Run(src, out, [amount](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Brightness(s, d, dc, amount); }), 1);
        EXPECT_EQ(out.Get(0, 0), (Rgb{65, 65, 65})) << amount;
    }
}

// ---- colour balance ----

int Balance(const Pic& src, Pic& out, int r, int g, int b) {
    return frest::Run(src, out, [=](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::ColorBalance(s, d, dc, r, g, b); });
}

// Untouched means the destination still holds only Run's 0x5A marker, so a balance of zero writes
// no pixel; -127 in each channel must give the source's whole byte buffer back.
TEST_P(ToneDepth, ColorBalanceZeroDoesNothingAndMinus127CopiesTheSource) {
    Pic src = frest::Noise(5, 4, GetParam(), 8);
    Pic out;
    EXPECT_EQ(Balance(src, out, 0, 0, 0), 1);
    EXPECT_TRUE(frest::Untouched(out));
    EXPECT_EQ(Balance(src, out, -127, -127, -127), 1);
    EXPECT_EQ(out.bits, src.bits);
}

TEST(ColorBalance, GammaCurvePerChannelAndWhiteStays) {
    for (int bpp : {24, 32}) {
        Pic src = Pic::Make(4, 1, bpp);
        src.Set(0, 0, 128, 128, 128);
        src.Set(1, 0, 50, 50, 50);
        src.Set(2, 0, 255, 255, 255);
        // A pixel just short of white in blue keeps its 254 as well.
        src.Set(3, 0, 255, 255, 254);
        Pic out;
        // Red: 0.6 ^ 1; green (v = 227): 0.6 ^ 2.27; blue (v = 0): unchanged.
        ASSERT_EQ(Balance(src, out, 0, 127, -100), 1);
        // For grey 128, red is 255 * (128/255)^0.6 ≈ 168.6, truncated to 168; the green exponent
        // 0.6^2.27 ≈ 0.314 gives 255 * 0.806 ≈ 205.4, truncated to 205.
        EXPECT_EQ(out.Get(0, 0), (Rgb{168, 205, 128})) << bpp;
        EXPECT_EQ(out.Get(1, 0), (Rgb{95, 152, 50})) << bpp;
        EXPECT_EQ(out.Get(2, 0), (Rgb{255, 255, 255})) << bpp;
        EXPECT_EQ(out.Get(3, 0), (Rgb{255, 255, 254})) << bpp;
        // (0, 0, 1) brightens all three channels.
        ASSERT_EQ(Balance(src, out, 0, 0, 1), 1);
        EXPECT_EQ(out.Get(0, 0), (Rgb{168, 168, 168})) << bpp;
    }
    // At 16 bits v = 100 is level 13 (red, blue) and 24 (green): exponents
    // 0.6 ^ (13 / 12.156863) and 0.6 ^ (24 / 24.705883) on the levels.
    Pic s16 = Pic::Make(2, 1, 16);
    s16.Set(0, 0, 16, 32, 16);
    s16.Set(1, 0, 31, 63, 31);
    Pic out;
    ASSERT_EQ(Balance(s16, out, 0, 0, 1), 1);
    // Red level 16 with exponent ≈ 0.579 gives 31 * (16/31)^0.579 ≈ 21.1, so 21; green level 32
    // with exponent ≈ 0.609 gives 63 * 0.662 ≈ 41.7, so 41.
    EXPECT_EQ(out.Get(0, 0), (Rgb{21, 41, 21}));
    // Full-scale levels stay full scale, as white does at 24 and 32 bits.
    EXPECT_EQ(out.Get(1, 0), (Rgb{31, 63, 31}));
}

// ---- gradient map ----

int Gradient(const Pic& src, Pic& out, std::vector<COLORREF>& colours, std::vector<int> stops, int a) {
    // Colours are captured by reference, so whatever the filter writes back into the caller's
    // array shows in the vector afterwards.
    return frest::Run(src, out, [&](HBITMAP s, HBITMAP d, HDC dc) {
        return CFilter::GradientMap(s, d, dc, colours.data(), stops.data(), a);
    });
}

TEST_P(ToneDepth, GradientMapOneStop) {
    Pic src = Pic::Make(3, 1, GetParam());
    if (src.c == 2) {
        src.Set(0, 0, 16, 32, 16);  // expanded 132, 130, 132: just above the stop
    } else {
        src.Set(0, 0, 128, 128, 128);
    }
    src.Set(2, 0, src.Max(0), src.Max(1), src.Max(2));
    std::vector<COLORREF> colours = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)};
    Pic out;
    // One stop at 128 with three colours: black below, red at the stop, white at the top.
    ASSERT_EQ(Gradient(src, out, colours, {128}, 1), 1);
    if (src.c == 2) {
        // L = 132^2 + 130^2 + 132^2 = 51748 above s = 49152: red stays 255,
        // green and blue trunc(255 * 2596 / 145923) = 4, quantized to level 1.
        EXPECT_EQ(out.Get(0, 0), (Rgb{31, 1, 1}));
    } else {
        // At 24 and 32 bits grey 128 lies exactly on the stop and takes its colour, pure red.
        EXPECT_EQ(out.Get(0, 0), (Rgb{255, 0, 0}));
    }
    // The second pixel keeps Make's black and maps to the first colour.
    EXPECT_EQ(out.Get(1, 0), (Rgb{0, 0, 0}));
    // Full white maps to the last colour, white.
    EXPECT_EQ(out.Get(2, 0), White(src));
}

TEST(GradientMap, SegmentsInterpolateAndStopsTakeTheirColours) {
    Pic src = Pic::Make(4, 1, 24);
    src.Set(0, 0, 150, 150, 150);
    src.Set(1, 0, 100, 100, 100);
    src.Set(2, 0, 200, 200, 200);
    src.Set(3, 0, 50, 50, 50);
    std::vector<COLORREF> colours = {RGB(0, 0, 0), RGB(200, 0, 0), RGB(100, 0, 40), RGB(255, 255, 255)};
    Pic out;
    ASSERT_EQ(Gradient(src, out, colours, {100, 200}, 2), 1);
    // Grey 150: L = 67500 between s = 30000 and 120000; red falls from 200 to 100:
    // 100 + trunc(100 * 52500 / 90000) = 158; blue rises 0 to 40: trunc(40 * 37500 / 90000) = 16.
    EXPECT_EQ(out.Get(0, 0), (Rgb{158, 0, 16}));
    // Greys 100 and 200 sit exactly on the stops (L = 30000 and 120000) and take colours 1 and 2.
    EXPECT_EQ(out.Get(1, 0), (Rgb{200, 0, 0}));
    EXPECT_EQ(out.Get(2, 0), (Rgb{100, 0, 40}));
    // Grey 50: L = 7500 below s = 30000: red trunc(200 * 7500 / 30000) = 50.
    EXPECT_EQ(out.Get(3, 0), (Rgb{50, 0, 0}));
    // Equal stops: the first stop's colour.
    ASSERT_EQ(Gradient(src, out, colours, {100, 100}, 2), 1);
    EXPECT_EQ(out.Get(1, 0), (Rgb{200, 0, 0}));
}

TEST(GradientMap, RefusesStopCountsOutsideOneToSix) {
    Pic src = frest::Noise(4, 4, 24, 6);
    std::vector<COLORREF> colours(9, RGB(10, 20, 30));
    for (int a : {7, 0, -1}) {
        Pic out;
        // Seven stops and nine colours are passed, so the arrays are long enough for every count
        // tried and the refusal comes from a alone; the destination must be left unwritten.
        EXPECT_EQ(Gradient(src, out, colours, {10, 20, 30, 40, 50, 60, 70}, a), 0) << a;
        EXPECT_TRUE(frest::Untouched(out)) << a;
    }
}

TEST(GradientMap, At16BitsTheCallersColoursComeBackSnapped) {
    Pic src = frest::Noise(4, 4, 16, 6);
    std::vector<COLORREF> colours = {RGB(0, 0, 0), RGB(200, 0, 0), RGB(128, 128, 128)};
    Pic out;
    ASSERT_EQ(Gradient(src, out, colours, {128}, 1), 1);
    EXPECT_EQ(colours[0], RGB(0, 0, 0));
    // At 16 bits the filter writes the colours back as the depth can hold them: red 200 returns as
    // 206, grey 128 as 132, 130, 132, the expansion of levels 16, 32, 16 noted in
    // GradientMapOneStop; black stays black.
    EXPECT_EQ(colours[1], RGB(206, 0, 0));
    EXPECT_EQ(colours[2], RGB(132, 130, 132));
}

// ---- greyscale ----

TEST_P(ToneDepth, GrayscaleFollowsTheGreenChannelWithinItsBounds) {
    Pic src = Pic::Make(4, 1, GetParam());
    src.Set(0, 0, src.Max(0), 0, 0);
    src.Set(1, 0, 0, src.Max(1), 0);
    src.Set(2, 0, src.Max(0), src.Max(1), src.Max(2));
    if (src.c == 2)
        src.Set(3, 0, 0, 32, 0);  // green 130
    else
        src.Set(3, 0, 0, 100, 0);
    Pic out;
    ASSERT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Grayscale(s, d, dc, 0, 255); }), 1);
    // Pure red has no green and becomes black, since the grey follows green alone.
    EXPECT_EQ(out.Get(0, 0), (Rgb{0, 0, 0}));
    if (src.c == 2) {
        // At 16 bits full green comes back as level 62, not 63, and white likewise.
        EXPECT_EQ(out.Get(1, 0), (Rgb{31, 62, 31}));
        EXPECT_EQ(out.Get(2, 0), (Rgb{31, 62, 31}));
        EXPECT_EQ(out.Get(3, 0), (Rgb{15, 30, 15}));  // 130 is level 15
    } else {
        EXPECT_EQ(out.Get(1, 0), (Rgb{255, 255, 255}));
        EXPECT_EQ(out.Get(3, 0), (Rgb{100, 100, 100}));
    }
}

TEST(Grayscale, BoundsLimitTheGrey) {
    Pic src = Pic::Make(3, 1, 32);
    // Red and blue are set to 9 throughout to show that they play no part in the grey.
    src.Set(0, 0, 9, 100, 9);
    src.Set(1, 0, 9, 0, 9);
    src.Set(2, 0, 9, 255, 9);
    src.SetExtra(1, 0, 0x33);
    Pic out;
    ASSERT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Grayscale(s, d, dc, 50, 200); }), 1);
    // Green 0 comes out at the lower bound 50 and green 255 at the upper bound 200.
    EXPECT_EQ(out.Get(0, 0), (Rgb{78, 78, 78}));  // trunc(200 * 100 / 255)
    EXPECT_EQ(out.Get(1, 0), (Rgb{50, 50, 50}));
    EXPECT_EQ(out.Get(2, 0), (Rgb{200, 200, 200}));
    // The fourth byte of a 32-bit pixel passes through unchanged.
    EXPECT_EQ(out.Extra(1, 0), 0x33);
}

}  // namespace
