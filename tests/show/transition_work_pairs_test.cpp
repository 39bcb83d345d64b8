// Work surfaces kept from one frame to the next (and made as DIB sections
// for device bitmaps) give every pattern the frames of surfaces made anew on
// every frame.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "render/figure.h"
#include "show/transition.h"
#include "tests/show/transition_fixture.h"

namespace {

const int kW = 64, kH = 48;

// A picture as the program hands it over (0: a device bitmap compatible with
// the screen; 16: RGB565), painted with bands and a disc, never the key colour.
class Picture : public transition_test::Picture {
public:
    Picture(int bpp, int seed) : transition_test::Picture(kW, kH, bpp) {
        HDC dc = Handle().dc;
        for (int i = 0; i < 8; ++i) {
            RECT r = {i * kW / 8, 0, (i + 1) * kW / 8, kH};
            HBRUSH b = CreateSolidBrush(RGB((i * 37 + seed * 60) % 240, (i * 91 + seed * 7) % 240,
                                            (i * 13 + seed * 90) % 240));
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
        Ellipse(dc, 10 + seed * 5, 8, 40 + seed * 5, 38);
        GdiFlush();
    }
    std::vector<unsigned char> Bytes() const { return Bits(); }
};

// Every frame of one transition, one after the other.
std::vector<std::vector<unsigned char>> Frames(int bpp, int pattern, bool keep) {
    ChangeSlide::keepWorkPairs = keep;
    Picture oldPicture(bpp, 1), newPicture(bpp, 2), destination(bpp, 3);
    ChangeSlide engine;
    std::vector<std::vector<unsigned char>> frames;
    TransitionPicture old = oldPicture.Handle();
    int counter = TransitionFrameCount;
    for (int i = 0; i < 40; ++i) {
        const int more = ChangeSlide::Step(engine, 0, &old, newPicture.Handle(), destination.Handle(),
                                           kW, kH, pattern, 0, counter, {kW / 3, kH / 3},
                                           {kW * 2 / 3, kH / 2});
        frames.push_back(destination.Bytes());
        if (!more) break;
    }
    ChangeSlide::keepWorkPairs = true;
    return frames;
}

}  // namespace

// Every pattern at one depth a case (0: device bitmaps), so that the test
// program's shards share them.
class TransitionKeptWorkPairs : public testing::TestWithParam<int> {};

TEST_P(TransitionKeptWorkPairs, GiveTheFramesOfNewOnes) {
    const int bpp = GetParam();
    for (int pattern = 2; pattern <= TransitionPatternCount; ++pattern) {
        // The shuffles reseed with the clock; the curtains and rolls
        // pause on every frame: one of each, on device bitmaps only.
        if (pattern == 131 || pattern == 132) continue;
        const bool pauses = (pattern >= 133 && pattern <= 136) || (pattern >= 146 && pattern <= 149);
        if (pauses && (bpp != 0 || (pattern != 133 && pattern != 146))) continue;
        // The random line colours of the drawn styles start from one seed.
        std::srand(7);
        const auto kept = Frames(bpp, pattern, true);
        std::srand(7);
        const auto remade = Frames(bpp, pattern, false);
        ASSERT_EQ(remade.size(), kept.size()) << "pattern " << pattern;
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != remade[i]) {
                ADD_FAILURE() << "pattern " << pattern << ", " << bpp << " bits (0: device), frame " << i;
                break;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, TransitionKeptWorkPairs, testing::Values(0, 16, 24, 32));

// The keyed copy in place on DIB sections and through the bits of device
// bitmaps, at offsets that leave part of the source outside the destination.
TEST(TransitionWorkPairs, KeyedCopyOnSectionsAndDeviceBitmapsAgree) {
    const POINT offsets[] = {{0, 0}, {5, -3}, {-20, 7}, {kW - 1, kH - 1}, {-kW + 1, 0}};
    for (int bpp : {0, 16, 24, 32})
        for (const POINT& at : offsets) {
            std::vector<unsigned char> results[2];
            for (int inPlace = 0; inPlace < 2; ++inPlace) {
                ChangeSlide::keepWorkPairs = inPlace == 1;
                Picture source(bpp, 1), target(bpp, 2);
                // Key out a block and a diagonal of the source.
                HDC s = source.Handle().dc;
                ChangeSlide::FillSolid(s, 8, 8, 30, 20, TransitionKeyColour);
                for (int i = 0; i < kH; ++i) SetPixelV(s, i, i, TransitionKeyColour);
                ChangeSlide::KeyedCopy(target.Handle().dc, at.x, at.y, kW, kH, s, TransitionKeyColour);
                results[inPlace] = target.Bytes();
            }
            ChangeSlide::keepWorkPairs = true;
            EXPECT_TRUE(results[0] == results[1]) << bpp << " bits, at " << at.x << "," << at.y;
        }
}
