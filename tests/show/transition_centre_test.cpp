// Transition centres come from the document and may lie outside the
// picture: every pattern gets them on the picture.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "show/transition.h"
#include "tests/show/transition_fixture.h"

using transition_test::Picture;

namespace {

typedef std::vector<uint8_t> Bits;

const int kW = 60, kH = 40;   // not square: a centre kept on the wrong side shows

struct Frames {
    std::vector<Bits> frames;
    std::vector<int> results;
};

// Every step of a pattern from the first frame, at most 40 steps.
Frames Play(int pattern, POINT previous, POINT current) {
    Picture oldP(kW, kH, 32), newP(kW, kH, 32), dst(kW, kH, 32);
    oldP.FillPattern(1);
    newP.FillPattern(2);
    dst.SetBits(oldP.Bits());
    ChangeSlide engine;
    TransitionPicture o = oldP.Handle();
    int counter = 30;
    Frames run;
    srand(7);
    for (int i = 0; i < 40; ++i) {
        const int more = ChangeSlide::Step(engine, 0, &o, newP.Handle(), dst.Handle(), kW, kH, pattern, 2,
                                           counter, previous, current);
        run.frames.push_back(dst.Bits());
        run.results.push_back(more);
        if (!more) break;
    }
    return run;
}

}  // namespace

TEST(TransitionCentres, CentresOutsideThePictureGiveTheFramesOfTheClampedCentres) {
    struct Case {
        POINT previous, current;   // as handed to Step
        POINT previousOn, currentOn;   // kept on the picture
    };
    const Case cases[] = {
        {{100000, -100000}, {-45, 70}, {kW, 0}, {0, kH}},
    };
    for (int pattern = 2; pattern <= 214; ++pattern) {
        if (!ChangeSlide::FamilyOf(pattern, nullptr)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE("pattern " + std::to_string(pattern));
            Frames outside, on;
            ASSERT_TRUE(transition_test::WithinOneSecond(pattern, [&] {
                outside = Play(pattern, c.previous, c.current);
                on = Play(pattern, c.previousOn, c.currentOn);
            })) << "no two plays within one second";
            ASSERT_EQ(30u, outside.frames.size());
            EXPECT_EQ(0, outside.results.back());
            EXPECT_EQ(on.results, outside.results);
            for (size_t i = 0; i < on.frames.size() && i < outside.frames.size(); ++i)
                ASSERT_EQ(on.frames[i], outside.frames[i]) << "frame " << i;
        }
    }
}
