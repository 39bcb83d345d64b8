// Kept curtains give the frames of curtains drawn afresh at every step.
#include <gtest/gtest.h>
#include "show/transition.h"
#include "show/transition_curtain.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

TEST(TransitionCurtains, KeptCurtainsGiveTheFramesOfCurtainsDrawnAfresh) {
    struct Size { int w, h; } sizes[] = {{130, 90}, {90, 124}};
    for (const Size& size : sizes) {
        for (int bpp : {16, 24, 32}) {
            // Forgotten once per size and depth, so the six patterns below share one store of kept
            // curtains while no size or depth starts with curtains kept at another.
            transition_curtain::ForgetCurtains();
            for (int pattern : {134, 135, 137, 140, 141, 144}) {
                Show kept(size.w, size.h, bpp), fresh(size.w, size.h, bpp);
                for (Show* s : {&kept, &fresh}) {
                    s->oldPicture.FillPattern(1);
                    s->newPicture.FillPattern(2);
                }
                // The counter runs downwards with gaps, so kept curtains are reused across steps
                // that are not neighbours.
                for (int k : {30, 29, 22, 16, 15, 14, 8, 1}) {
                    kept.StepAt(pattern, k);
                    // Only the fresh show draws with keeping off; it is set back at once so the
                    // next kept step, and later tests, run with it on.
                    transition_curtain::keepCurtains = false;
                    fresh.StepAt(pattern, k);
                    transition_curtain::keepCurtains = true;
                    // Every pixel must match, e.g. 130 x 90 = 11700 at the first size.
                    EXPECT_EQ(size.w * size.h, kept.destination.CountEqual(fresh.destination))
                        << pattern << " k " << k << ", " << bpp << " bits, " << size.w << "x"
                        << size.h;
                }
            }
        }
    }
    // Cleared again so that no test run after this one starts with its curtains.
    transition_curtain::ForgetCurtains();
}
