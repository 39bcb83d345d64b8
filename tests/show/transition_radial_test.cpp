// The radial cross-fades keep each pixel's distance ratio from frame to
// frame: a frame drawn after one of another centre or size is the frame
// drawn afresh, and every pixel is the old and the new one mixed by the
// ratio's weight.
#include <gtest/gtest.h>
#include <cmath>
#include "show/transition.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

namespace {

// The frame of pattern 12 or 13 at counter k worked out pixel by pixel.
void ExpectRadialFrame(Show& show, int pattern, int k, POINT centre) {
    const int W = show.destination.Width(), H = show.destination.Height();
    const double corners[4][2] = {{0, 0}, {0, (double)H}, {(double)W, (double)H}, {(double)W, 0}};
    int maxD = 0;
    for (const auto& c : corners) {
        const int d = (int)std::sqrt((centre.x - c[0]) * (centre.x - c[0]) +
                                     (centre.y - c[1]) * (centre.y - c[1]));
        if (d > maxD) maxD = d;
    }
    const float g = k / 30.0f;
    int wrong = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = x - centre.x, dy = y - centre.y;
            const float r = (float)(int)std::sqrt(dx * dx + dy * dy) / maxD;
            float w = pattern == 12 ? g + r : g - r;
            w = w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
            const COLORREF a = show.oldPicture.Pixel(x, y), b = show.newPicture.Pixel(x, y);
            const COLORREF want = RGB((int)(w * GetRValue(a) + (1.0f - w) * GetRValue(b)),
                                      (int)(w * GetGValue(a) + (1.0f - w) * GetGValue(b)),
                                      (int)(w * GetBValue(a) + (1.0f - w) * GetBValue(b)));
            if (show.destination.Pixel(x, y) != want) ++wrong;
        }
    EXPECT_EQ(0, wrong) << pattern << " k " << k << " centre " << centre.x << "," << centre.y;
}

}  // namespace

TEST(TransitionRadialFade, KeptRatiosFollowTheCentreAndTheSize) {
    for (int pattern : {12, 13}) {
        Show a(120, 90, 32), b(120, 90, 32), small(60, 44, 32);
        for (Show* s : {&a, &b, &small}) {
            s->oldPicture.FillPattern(1);
            s->newPicture.FillPattern(2);
        }
        a.thisCentre = POINT{10, 15};
        b.thisCentre = POINT{110, 75};   // as far from its corner as a is
        small.thisCentre = POINT{30, 20};
        for (int k : {25, 15, 6}) {
            b.StepAt(pattern, k);
            ExpectRadialFrame(b, pattern, k, b.thisCentre);
            a.StepAt(pattern, k);
            ExpectRadialFrame(a, pattern, k, a.thisCentre);
            small.StepAt(pattern, k);
            ExpectRadialFrame(small, pattern, k, small.thisCentre);
            b.StepAt(pattern, k);
            ExpectRadialFrame(b, pattern, k, b.thisCentre);
        }
    }
}
