// The spinning and warping transitions worked on the pictures' bits against
// the plain ways: the shuriken on wide pictures, where the turned picture is
// stretched along one axis while it is squeezed along the other, and the
// turned, zoomed, twisted and swirled pictures against the pixel rule worked
// out here pixel by pixel.
#include <gtest/gtest.h>
#include <cmath>
#include "show/transition.h"
#include "tests/show/transition_b_support.h"

using transb_test::Frame;
using transb_test::Show;

namespace {

void Prepare(Show& s, POINT previous, POINT current, bool withOld) {
    s.oldPicture.FillPattern(1);
    s.newPicture.FillPattern(2);
    s.withOld = withOld;
    s.previousCentre = previous;
    s.thisCentre = current;
}

}  // namespace

// On a wide picture the turned surface is narrower than the target rectangle
// at some steps (turned near a quarter turn) while it is taller than it: the
// system stretch repeats columns there and folds rows together.
TEST(TransitionSpinWarp, ShurikenOnWidePicturesGivesTheFramesOfTheSurfaces) {
    struct Case {
        int width, height;
        POINT centre;
    };
    const Case cases[] = {{192, 108, {96, 54}}, {200, 90, {30, 80}}, {97, 43, {97, 0}}};
    int widened = 0;
    for (const Case& c : cases)
        for (int pattern : {93, 94, 95, 96})
            for (int bpp : {16, 24, 32})
                for (bool withOld : {true, false}) {
                    Show bits(c.width, c.height, bpp), plain(c.width, c.height, bpp);
                    Prepare(bits, {10, 10}, c.centre, withOld);
                    Prepare(plain, {10, 10}, c.centre, withOld);
                    for (int k = 30; k >= 1; --k) {
                        bits.StepAt(pattern, k);
                        ChangeSlide::turnsOnBits = false;
                        plain.StepAt(pattern, k);
                        ChangeSlide::turnsOnBits = true;
                        ASSERT_EQ(c.width * c.height, bits.destination.CountEqual(plain.destination))
                            << pattern << " k " << k << ", " << c.width << "x" << c.height << ", " << bpp
                            << " bits" << (withOld ? "" : ", no old picture");
                        // The target's width against the turned width (the
                        // picture's corners turned about the origin).
                        const int t = 30 - k;
                        const double theta = (pattern == 94 || pattern == 96 ? t : 30 - t) * 6.283185307 / 30;
                        const int target = (int)((pattern <= 94 ? t : k) * (double)c.width / 30);
                        const double turned = c.width * std::fabs(std::cos(theta)) +
                                              c.height * std::fabs(std::sin(theta));
                        if (target > turned + 2) ++widened;
                    }
                }
    EXPECT_GT(widened, 0) << "no step stretched the turned picture wider";
}
