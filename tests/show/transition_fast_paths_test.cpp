// The quicker paths of the time tunnel and of the turned, twisted and
// swirled pictures give the frames of the plain ones.
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include "show/transition.h"
#include "show/transition_stretch.h"
#include "tests/show/transition_b_support.h"
#include "tests/show/transition_fixture.h"

using transb_test::PixelsOffByMoreThanALevel;
using transb_test::Show;

namespace {

const int kW = 160, kH = 120;

}  // namespace

// Rings under a ring that covers the whole picture are left out, and the
// picture under them too; the frame is the one of every ring drawn.
TEST(TransitionFastPaths, TimeTunnelWithoutHiddenRingsGivesTheSameFrames) {
    const POINT centres[][2] = {{{80, 60}, {80, 60}},    // rings cover the picture
                                {{40, 30}, {120, 90}},   // off the middle
                                {{0, 0}, {159, 119}},    // from corner to corner
                                {{80, 60}, {10, 110}}};
    for (int bpp : {16, 24, 32})
        for (const auto& c : centres) {
            Show quick(kW, kH, bpp), plain(kW, kH, bpp);
            quick.Prepare(c[0], c[1], true);
            plain.Prepare(c[0], c[1], true);
            for (int k = 30; k >= 1; --k) {
                quick.StepAt(160, k);
                ChangeSlide::tunnelSkipsHidden = false;
                plain.StepAt(160, k);
                ChangeSlide::tunnelSkipsHidden = true;
                EXPECT_EQ(kW * kH, quick.destination.CountEqual(plain.destination))
                    << "k " << k << ", " << bpp << " bits, centre " << c[1].x << "," << c[1].y;
            }
        }
}

// The doors warped and keyed on the pictures' bits give the frames of the
// filter's warp on work surfaces, black pixels of the old picture included.
TEST(TransitionFastPaths, DoorsOnBitsGiveTheFramesOfTheSurfaces) {
    const POINT centres[] = {{80, 60}, {0, 60}, {159, 60}, {-30, 10}, {200, 100}, {37, 5}};
    for (int pattern = 161; pattern <= 166; ++pattern)
        for (int bpp : {16, 24, 32})
            for (bool withOld : {true, false})
                for (const POINT& c : centres) {
                    if (pattern < 165 && c.x != 80) continue;
                    Show bits(kW, kH, bpp), surfaces(kW, kH, bpp);
                    for (Show* s : {&bits, &surfaces}) {
                        s->Prepare({20, 20}, c, withOld);
                        // A black band in the old picture: the door keeps it.
                        HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
                        RECT band = {30, 0, 50, kH};
                        FillRect(s->oldPicture.Handle().dc, &band, black);
                        GdiFlush();
                    }
                    for (int k = 30; k >= 1; k -= (k > 5 ? 3 : 1)) {
                        bits.StepAt(pattern, k);
                        ChangeSlide::doorsOnBits = false;
                        surfaces.StepAt(pattern, k);
                        ChangeSlide::doorsOnBits = true;
                        EXPECT_EQ(kW * kH, bits.destination.CountEqual(surfaces.destination))
                            << pattern << " k " << k << ", " << bpp << " bits, centre " << c.x;
                    }
                }
}

// The ripples, bulges and pulls worked on the pictures' bits give the frames of
// the filter library's passes on work surfaces, with centres in the middle, on
// the edges and in the corners, with and without an old picture. One case a
// pattern, so that the test program's shards share them.
class TransitionFiltersOnBits : public testing::TestWithParam<int> {};

TEST_P(TransitionFiltersOnBits, GiveTheFramesOfTheFilterLibrary) {
    const int pattern = GetParam();
    const POINT centres[][2] = {{{80, 60}, {80, 60}}, {{0, 0}, {159, 119}}, {{160, 120}, {0, 120}},
                                {{37, 90}, {121, 13}}};
    for (int bpp : {16, 24, 32})
        for (bool withOld : {true, false})
            for (const auto& c : centres) {
                Show bits(kW, kH, bpp), plain(kW, kH, bpp);
                bits.Prepare(c[0], c[1], withOld);
                plain.Prepare(c[0], c[1], withOld);
                for (int k = 30; k >= 1; --k) {
                    bits.StepAt(pattern, k);
                    ChangeSlide::filtersOnBits = false;
                    plain.StepAt(pattern, k);
                    ChangeSlide::filtersOnBits = true;
                    EXPECT_EQ(kW * kH, bits.destination.CountEqual(plain.destination))
                        << pattern << " k " << k << ", " << bpp << " bits, centre " << c[1].x << ","
                        << c[1].y << (withOld ? "" : ", no old picture");
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Patterns, TransitionFiltersOnBits,
                         testing::Values(113, 114, 115, 116, 150, 151, 152, 153, 154, 155, 156, 157, 214));

// The halftone stretches done on the bits stay within one level per channel of
// StretchBlt's: the revolving door and the blinds, the picture growing with
// the old one opening around it or shrinking from double size, the flights.
TEST(TransitionFastPaths, StretchOnBitsStaysWithinALevelOfTheSystemStretch) {
    const int patterns[] = {85, 86, 87, 88, 89, 92, 156, 157, 209, 211, 212};
    for (int pattern : patterns)
        for (int bpp : {16, 24, 32}) {
            Show bits(kW, kH, bpp), plain(kW, kH, bpp);
            bits.Prepare({30, 100}, {120, 30}, true);
            plain.Prepare({30, 100}, {120, 30}, true);
            for (int k = 30; k >= 1; k -= 2) {
                bits.StepAt(pattern, k);
                TransitionStretch::onBits = false;
                plain.StepAt(pattern, k);
                TransitionStretch::onBits = true;
                EXPECT_EQ(0, PixelsOffByMoreThanALevel(bits.destination, plain.destination))
                    << pattern << " k " << k << ", " << bpp << " bits";
            }
        }
}

// At 32 bits the stretch works the channels of a pixel side by side: every
// pattern gives the frames of the channels worked one after another, byte for
// byte, growing, shrinking and in masked spans, about centres inside and on
// the edge of the picture.
TEST(TransitionFastPaths, StretchWithChannelsSideBySideGivesTheSameFrames) {
    const POINT centres[][2] = {{{30, 100}, {120, 30}}, {{80, 60}, {3, 77}}};
    for (const auto& c : centres) {
        // One pair of shows for every pattern: both go through the same steps.
        Show together(kW, kH, 32), apart(kW, kH, 32);
        together.Prepare(c[0], c[1], true);
        apart.Prepare(c[0], c[1], true);
        for (int pattern = 1; pattern <= TransitionPatternCount; ++pattern)
            for (int k : {23, 15, 2}) {
                // The same draws for both, for the patterns that draw at random.
                ASSERT_TRUE(transition_test::WithinOneSecond(pattern, [&] {
                    std::srand((unsigned)(pattern * 31 + k));
                    together.StepAt(pattern, k);
                    TransitionStretch::sideBySide = false;
                    std::srand((unsigned)(pattern * 31 + k));
                    apart.StepAt(pattern, k);
                    TransitionStretch::sideBySide = true;
                })) << pattern << ": no two steps within one second";
                ASSERT_EQ(kW * kH, together.destination.CountEqual(apart.destination))
                    << pattern << " k " << k << ", centre " << c[1].x << "," << c[1].y;
            }
    }
}

// The shuriken turned and shrunk on the bits gives the frames of the turned
// work surface shrunk by TransparentBlt, and its turn those of the surface
// cross-faded by AlphaBlend (on the bits at 32 bits per pixel), centred and
// off centre, with and without an old picture. One case a pattern, so that
// the test program's shards share them.
class TransitionTurnsOnBits : public testing::TestWithParam<int> {};

TEST_P(TransitionTurnsOnBits, GiveTheFramesOfTheSurfaces) {
    const int pattern = GetParam();
    const POINT centres[] = {{80, 60}, {0, 0}, {159, 30}, {25, 110}};
    for (int bpp : {16, 24, 32})
        for (bool withOld : {true, false})
            for (const POINT& c : centres) {
                Show bits(kW, kH, bpp), plain(kW, kH, bpp);
                bits.Prepare({20, 20}, c, withOld);
                plain.Prepare({20, 20}, c, withOld);
                for (int k = 30; k >= 1; --k) {
                    bits.StepAt(pattern, k);
                    ChangeSlide::turnsOnBits = false;
                    plain.StepAt(pattern, k);
                    ChangeSlide::turnsOnBits = true;
                    EXPECT_EQ(kW * kH, bits.destination.CountEqual(plain.destination))
                        << pattern << " k " << k << ", " << bpp << " bits, centre " << c.x << ","
                        << c.y << (withOld ? "" : ", no old picture");
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Patterns, TransitionTurnsOnBits, testing::Values(93, 94, 95, 96, 101, 102));

// Concentration's tiles copied on the bits give the frames of the block copies.
// The selection follows the clock's second: a pair of frames that straddles a
// second is drawn again.
TEST(TransitionFastPaths, ConcentrationOnBitsGivesTheFramesOfTheBlockCopies) {
    for (int pattern : {131, 132})
        for (int bpp : {16, 24, 32})
            for (bool withOld : {true, false})
                for (int k : {30, 22, 15, 7, 1}) {
                    Show bits(kW, kH, bpp), plain(kW, kH, bpp);
                    bits.Prepare({20, 20}, {80, 60}, withOld);
                    plain.Prepare({20, 20}, {80, 60}, withOld);
                    for (int attempt = 0; attempt < 3; ++attempt) {
                        const time_t before = std::time(nullptr);
                        bits.StepAt(pattern, k);
                        ChangeSlide::tilesOnBits = false;
                        plain.StepAt(pattern, k);
                        ChangeSlide::tilesOnBits = true;
                        if (std::time(nullptr) == before) break;
                    }
                    EXPECT_EQ(kW * kH, bits.destination.CountEqual(plain.destination))
                        << pattern << " k " << k << ", " << bpp << " bits";
                }
}

// The motion blur's ghost and the frosted glass worked on the bits give the
// frames of the filter library; the frosted glass takes the same draws from
// the running generator and leaves it where the filter leaves it.
TEST(TransitionFastPaths, BlursOnBitsGiveTheFramesOfTheFilterLibrary) {
    for (int pattern : {15, 16})
        for (int bpp : {16, 24, 32})
            for (bool withOld : {true, false}) {
                Show bits(kW, kH, bpp), plain(kW, kH, bpp);
                bits.Prepare({20, 20}, {80, 60}, withOld);
                plain.Prepare({20, 20}, {80, 60}, withOld);
                for (int k : {30, 27, 23, 16, 15, 14, 9, 2, 1}) {
                    std::srand(1000u + k);
                    bits.StepAt(pattern, k);
                    const int nextAfterBits = std::rand();
                    std::srand(1000u + k);
                    ChangeSlide::filtersOnBits = false;
                    plain.StepAt(pattern, k);
                    ChangeSlide::filtersOnBits = true;
                    EXPECT_EQ(std::rand(), nextAfterBits) << pattern << " k " << k;
                    EXPECT_EQ(kW * kH, bits.destination.CountEqual(plain.destination))
                        << pattern << " k " << k << ", " << bpp << " bits";
                }
            }
}

// The halftone squares and dots stamped on the bits are the ones GDI draws
// one by one, those cut by the picture's edges included.
TEST(TransitionFastPaths, HalftoneStampsGiveTheDotsGdiDraws) {
    const int sizes[][2] = {{kW, kH}, {212, 97}};
    for (int pattern = 123; pattern <= 126; ++pattern)
        for (int bpp : {16, 24, 32})
            for (const auto& size : sizes) {
                Show stamped(size[0], size[1], bpp), drawn(size[0], size[1], bpp);
                stamped.Prepare({20, 20}, {40, 30}, true);
                drawn.Prepare({20, 20}, {40, 30}, true);
                for (int k = 30; k >= 1; --k) {
                    stamped.StepAt(pattern, k);
                    ChangeSlide::halftoneStamps = false;
                    drawn.StepAt(pattern, k);
                    ChangeSlide::halftoneStamps = true;
                    EXPECT_TRUE(stamped.destination.SameAs(drawn.destination))
                        << "pattern " << pattern << ", k " << k << ", " << bpp << " bits, "
                        << size[0] << " x " << size[1];
                }
            }
}
