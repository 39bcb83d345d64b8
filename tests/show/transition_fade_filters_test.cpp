// The mosaic, shake and frosted-glass fades worked on the bits in bands give
// the frames of the filter library, with one worker and with four: cells cut
// short by the picture's edges, rows of odd length, shake distances beyond
// half the picture, and the frosted glass's draws taken from the running
// generator, which is left where the filter leaves it.
#include <gtest/gtest.h>
#include <cstdlib>
#include "show/transition.h"
#include "show/transition_workers.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

namespace {

struct Restore {
    int workers = transition_workers::Count();
    ~Restore() {
        transition_workers::SetCount(workers);
        ChangeSlide::filtersOnBits = true;
    }
};

// One step of the pattern at k with the generator seeded; the generator's
// next draw after it.
int StepSeeded(Show& show, int pattern, int k) {
    std::srand(4242u + k);
    show.StepAt(pattern, k);
    return std::rand();
}

}  // namespace

TEST(TransitionFadeFilters, BandsGiveTheFilterLibrarysFrames) {
    Restore restore;
    // 163 x 97: mosaic cells cut on the right and at the bottom, 24-bit rows
    // padded; 41 x 29: the shake's corners beyond half the picture.
    const int sizes[][2] = {{163, 97}, {41, 29}};
    for (int pattern : {14, 15, 16})
        for (const auto& size : sizes)
            for (int bpp : {16, 24, 32})
                for (bool withOld : {true, false}) {
                    Show one(size[0], size[1], bpp), four(size[0], size[1], bpp),
                        plain(size[0], size[1], bpp);
                    for (Show* s : {&one, &four, &plain}) {
                        s->oldPicture.FillPattern(1);
                        s->newPicture.FillPattern(2);
                        s->withOld = withOld;
                    }
                    // Cells of 3, 8, 20, 18 and 4 pixels; shake and frost from 3 to 30.
                    for (int k : {30, 24, 16, 15, 14, 3, 1}) {
                        transition_workers::SetCount(1);
                        const int afterOne = StepSeeded(one, pattern, k);
                        transition_workers::SetCount(4);
                        const int afterFour = StepSeeded(four, pattern, k);
                        ChangeSlide::filtersOnBits = false;
                        const int afterPlain = StepSeeded(plain, pattern, k);
                        ChangeSlide::filtersOnBits = true;
                        const int n = size[0] * size[1];
                        EXPECT_EQ(n, one.destination.CountEqual(plain.destination))
                            << pattern << " k " << k << ", " << bpp << " bits, " << size[0] << " wide"
                            << (withOld ? "" : ", no old picture");
                        EXPECT_EQ(n, four.destination.CountEqual(plain.destination))
                            << pattern << " k " << k << ", " << bpp << " bits, four workers";
                        EXPECT_EQ(afterPlain, afterOne) << pattern << " k " << k;
                        EXPECT_EQ(afterPlain, afterFour) << pattern << " k " << k;
                    }
                }
}

// The frame is the filtered picture of the half, not the picture itself: the
// mosaic makes cells of one colour, the shake and the frost move pixels.
TEST(TransitionFadeFilters, FramesAreFilteredPictures) {
    for (int pattern : {14, 15, 16}) {
        Show show(120, 90, 32);
        show.oldPicture.FillPattern(1);
        show.newPicture.FillPattern(2);
        StepSeeded(show, pattern, 20);
        EXPECT_LT(show.destination.CountEqual(show.oldPicture), 120 * 90 * 9 / 10) << pattern;
        StepSeeded(show, pattern, 10);
        EXPECT_LT(show.destination.CountEqual(show.newPicture), 120 * 90 * 9 / 10) << pattern;
    }
    // A 20-pixel mosaic cell at k = 15 is one colour throughout.
    Show show(120, 90, 24);
    show.oldPicture.FillPattern(1);
    show.StepAt(14, 15);
    const COLORREF cell = show.destination.Pixel(20, 40);
    for (int y = 40; y < 60; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(cell, show.destination.Pixel(x, y)) << x << "," << y;
    EXPECT_NE(cell, show.destination.Pixel(40, 40));
}
