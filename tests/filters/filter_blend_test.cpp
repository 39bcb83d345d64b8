// Layer blend modes.
#include <gtest/gtest.h>

#include "filters/filter.h"
#include "tests/filters/frest_pics.h"

using frest::Pic;

namespace {

// Runs CFilter::BlendLayers with the given picture as the layer and base turned into a bitmap of
// its own. frest::Run supplies the layer bitmap, the destination and the DC, and fills result. The
// base bitmap is deleted after the call and the filter's return code is passed back.
int Blend(const Pic& layer, const Pic& base, int mode, Pic& result) {
    HBITMAP b = frest::ToBitmap(base);
    int rc = frest::Run(layer, result, [&](HBITMAP l, HBITMAP d, HDC dc) {
        return CFilter::BlendLayers(l, b, d, dc, mode);
    });
    DeleteObject(b);
    return rc;
}

// Results of modes 0..14.
const int kL128B100[15] = {100, 255, 255, 228, 0, 50, 198, 178, 200, 0, 100, 100, 28, 100, 128};
const int kL200B50[15] = {72, 78, 255, 250, 0, 39, 63, 211, 228, 0, 0, 122, 150, 50, 200};
// Red and blue levels at 16 bits for layer 16 over base 10 (full scale 31), indexed by mode.
const int kLevel16B10[15] = {10, 10, 31, 26, 0, 5, 18, 21, 20, 0, 9, 11, 6, 10, 16};
// Green level: layer 32, base 20 (full scale 63, middle 31, divisor 64).
const int kGreen32B20[15] = {20, 20, 63, 52, 0, 10, 38, 42, 40, 0, 19, 21, 12, 20, 32};

class BlendBytes : public ::testing::TestWithParam<int> {};

TEST_P(BlendBytes, EveryModeGivesTheWorkedValues) {
    const int bpp = GetParam();
    Pic layer = Pic::Make(2, 1, bpp), base = Pic::Make(2, 1, bpp);
    layer.Set(0, 0, 128, 128, 128);
    base.Set(0, 0, 100, 100, 100);
    layer.Set(1, 0, 200, 200, 200);
    base.Set(1, 0, 50, 50, 50);
    // The layer and base get different fourth bytes, so the result shows which of the two its
    // fourth byte comes from.
    if (bpp == 32) {
        layer.SetExtra(0, 0, 0x77);
        base.SetExtra(0, 0, 0x11);
    }
    for (int mode = 0; mode < 15; ++mode) {
        Pic out;
        ASSERT_EQ(Blend(layer, base, mode, out), 1) << mode;
        auto a = out.Get(0, 0), b = out.Get(1, 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(a[k], kL128B100[mode]) << "mode " << mode;
            EXPECT_EQ(b[k], kL200B50[mode]) << "mode " << mode;
        }
        if (bpp == 32) { EXPECT_EQ(out.Extra(0, 0), 0x77) << "fourth byte comes from the layer"; }
    }
}

// 16 bits works on levels rather than bytes and has its own test below.
INSTANTIATE_TEST_SUITE_P(Depths, BlendBytes, ::testing::Values(24, 32));

TEST(Blend16, EveryModeWorksOnLevels) {
    Pic layer = Pic::Make(3, 1, 16), base = Pic::Make(3, 1, 16);
    layer.Set(1, 0, 16, 32, 16);
    base.Set(1, 0, 10, 20, 10);
    for (int mode = 0; mode < 15; ++mode) {
        Pic out;
        ASSERT_EQ(Blend(layer, base, mode, out), 1);
        auto v = out.Get(1, 0);
        EXPECT_EQ(v[0], kLevel16B10[mode]) << "red, mode " << mode;
        EXPECT_EQ(v[1], kGreen32B20[mode]) << "green, mode " << mode;
        EXPECT_EQ(v[2], kLevel16B10[mode]) << "blue, mode " << mode;
    }
}

TEST(Blend, FullScaleBaseStaysFullUnderOverlayAndDivisorsNeverReachZero) {
    for (int bpp : {16, 24, 32}) {
        Pic layer = Pic::Make(3, 1, bpp), base = Pic::Make(3, 1, bpp);
        // m0 is taken as the full scale of red and blue, m1 as that of green: 255 and 255 at 24
        // and 32 bits, 31 and 63 at 16.
        const int m0 = layer.Max(0), m1 = layer.Max(1);
        layer.Set(0, 0, 0, 0, 0);
        base.Set(0, 0, m0, m1, m0);
        layer.Set(1, 0, m0, m1, m0);
        base.Set(1, 0, m0, m1, m0);
        layer.Set(2, 0, 0, 0, 0);
        base.Set(2, 0, 5, 5, 5);
        Pic out;
        ASSERT_EQ(Blend(layer, base, 0, out), 1);
        EXPECT_EQ(out.Get(0, 0), (std::array<int, 3>{m0, m1, m0})) << bpp;
        EXPECT_EQ(out.Get(1, 0), (std::array<int, 3>{m0, m1, m0})) << bpp;
        ASSERT_EQ(Blend(layer, base, 8, out), 1);  // dodge: layer at full scale
        EXPECT_EQ(out.Get(1, 0), (std::array<int, 3>{m0, m1, m0})) << bpp;
        ASSERT_EQ(Blend(layer, base, 6, out), 1);  // divide by layer 0 + 1
        // With base 5 the expected quotient saturates at every depth. For example, 5 * 256 = 1280
        // clips to 255 at 24 bits, and 5 * 32 = 160 clips to 31 for red at 16 bits.
        const int d0 = m0 + 1, d1 = m1 + 1;
        EXPECT_EQ(out.Get(2, 0), (std::array<int, 3>{std::min(m0, 5 * d0), std::min(m1, 5 * d1),
                                                     std::min(m0, 5 * d0)}))
            << bpp;
        ASSERT_EQ(Blend(layer, base, 9, out), 1);  // burn with layer 0
        EXPECT_EQ(out.Get(2, 0), (std::array<int, 3>{0, 0, 0})) << bpp;
    }
}

TEST(Blend, RefusesUnknownModesAndMismatchedBases) {
    Pic layer = frest::Noise(4, 3, 24, 1), base = frest::Noise(4, 3, 24, 2);
    for (int mode : {-1, 15, 100}) {
        Pic out;
        // Modes outside 0..14 return 0 and leave the destination as frest::Run prepared it.
        EXPECT_EQ(Blend(layer, base, mode, out), 0) << mode;
        EXPECT_TRUE(frest::Untouched(out)) << mode;
    }
    // Each base differs from the 4 x 3 24-bit layer in exactly one of width, height or depth.
    for (const Pic& other : {frest::Noise(3, 3, 24, 3), frest::Noise(4, 2, 24, 3),
                             frest::Noise(4, 3, 32, 3), frest::Noise(4, 3, 16, 3)}) {
        Pic out;
        EXPECT_EQ(Blend(layer, other, 3, out), 0);
        EXPECT_TRUE(frest::Untouched(out));
    }
}

}  // namespace
