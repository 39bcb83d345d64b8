// The mosaic, shake and frosted-glass fades worked on the bits in bands give
// the frames of the filter library, with one worker and with four: cells cut
// short by the picture's edges, rows of odd length, shake distances beyond
// half the picture, and the frosted glass's draws taken from the running
// generator, which is left where the filter leaves it.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "show/transition.h"
#include "show/transition_fade_bits.h"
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

// The frost worked in strips of columns, two rows at a time, against the
// draws taken one by one and applied pixel by pixel, byte for byte: the
// fourth byte of a 32-bit pixel and the rows' padding included, and the
// generator left in the same place. Widths about the strips' edges (one
// strip, one past it, several with a short last one), odd and even numbers
// of rows in a band, and offsets reaching beyond the picture.
TEST(TransitionFadeFilters, FrostInStripsGivesTheBytesOfThePlainFrost) {
    Restore restore;
    namespace tfb = transition_filter_bits;
    const int sizes[][2] = {{300, 41}, {129, 3}, {128, 9}, {257, 64}, {3, 2}, {1, 13}, {13, 1}};
    for (const auto& size : sizes)
        for (int bpp : {16, 24, 32})
            for (int r : {1, 3, 17, 60})
                for (int workers : {1, 2, 4}) {
                    const int W = size[0], H = size[1], c = bpp / 8;
                    tfb::Bits source;
                    source.width = W;
                    source.height = H;
                    source.bytesPerPixel = c;
                    source.stride = W * c + 6;   // padding the pass must leave alone
                    std::vector<uint8_t> from((size_t)source.stride * H);
                    for (size_t i = 0; i < from.size(); ++i) from[i] = (uint8_t)(i * 131 + (i >> 7) * 17 + 5);
                    source.data = from.data();
                    std::vector<uint8_t> quickBytes(from.size(), 0xC3), plainBytes(from.size(), 0xC3);
                    tfb::Bits quick = source, plain = source;
                    quick.data = quickBytes.data();
                    plain.data = plainBytes.data();

                    transition_workers::SetCount(workers);
                    std::srand(977u + r);
                    transition_fade_bits::Frost(source, quick, r);
                    const int afterQuick = std::rand();

                    std::srand(977u + r);
                    std::vector<int> draws((size_t)W * H * 2);
                    tfb::DrawRandom(draws.data(), draws.size());
                    tfb::Frost(source, plain, r, draws.data());
                    const int afterPlain = std::rand();

                    size_t firstOff = quickBytes.size();
                    for (size_t i = 0; i < quickBytes.size() && firstOff == quickBytes.size(); ++i)
                        if (quickBytes[i] != plainBytes[i]) firstOff = i;
                    EXPECT_EQ(quickBytes.size(), firstOff)
                        << W << " x " << H << ", " << bpp << " bits, r " << r << ", " << workers
                        << " workers: first differing byte at row " << firstOff / source.stride
                        << ", byte " << firstOff % source.stride;
                    EXPECT_EQ(afterPlain, afterQuick) << W << " x " << H << ", r " << r;
                }
}
