// The shaped gates keep the halves they cut on the first frame: every frame
// of a transition equals the frame drawn with the halves cut afresh, also
// when another pattern, another picture or another centre comes between.
#include <gtest/gtest.h>
#include "show/transition.h"
#include "show/transition_seam.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

namespace {

void StepBoth(Show& kept, Show& fresh, int pattern, int k, const char* what) {
    kept.StepAt(pattern, k);
    transition_seam::keepHalves = false;
    fresh.StepAt(pattern, k);
    transition_seam::keepHalves = true;
    EXPECT_TRUE(kept.destination.SameAs(fresh.destination))
        << what << ": pattern " << pattern << " k " << k << ", " << kept.destination.Bits()
        << " bits";
}

}  // namespace

TEST(TransitionShapedGates, KeptHalvesGiveTheFramesOfFreshHalves) {
    for (int bpp : {16, 32}) {
        for (int pattern : {67, 70, 72, 77, 80, 82}) {
            Show kept(120, 88, bpp), fresh(120, 88, bpp);
            for (Show* s : {&kept, &fresh}) {
                s->oldPicture.FillPattern(1);
                s->newPicture.FillPattern(2);
                s->thisCentre = POINT{50, 40};
            }
            for (int k : {30, 27, 20, 14, 8, 1}) StepBoth(kept, fresh, pattern, k, "run");
            // A new run: the pictures change under the same handles.
            for (Show* s : {&kept, &fresh}) {
                s->oldPicture.FillPattern(3);
                s->newPicture.FillPattern(4);
            }
            StepBoth(kept, fresh, pattern, 30, "new pictures");
            StepBoth(kept, fresh, pattern, 25, "new pictures");
            // Another centre in the middle of a run, then another pattern.
            for (Show* s : {&kept, &fresh}) s->thisCentre = POINT{70, 30};
            StepBoth(kept, fresh, pattern, 20, "new centre");
            StepBoth(kept, fresh, pattern == 67 ? 68 : 67, 18, "other pattern");
            StepBoth(kept, fresh, pattern, 16, "back");
            // Without the old picture.
            kept.withOld = fresh.withOld = false;
            StepBoth(kept, fresh, pattern, 12, "no old picture");
            StepBoth(kept, fresh, pattern, 6, "no old picture");
        }
    }
}
