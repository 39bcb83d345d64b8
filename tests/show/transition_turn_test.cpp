// The turning gates drawn on the bits give the same frames as the halves
// turned on a work surface and copied keyed over the destination.
#include <gtest/gtest.h>
#include "show/transition.h"
#include "show/transition_slide_turn.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

// Each gate runs on two shows in step: bits draws on the pixel bits, and surfaces, with
// gatesOnBits cleared, turns halves on a work surface; the flag is set again right after, so the
// next bits step takes the bits path.
TEST(TransitionTurningGates, OnBitsMatchTurnedSurfaces) {
    // One wide and one tall size, so both orientations are covered.
    struct Size { int w, h; } sizes[] = {{120, 90}, {100, 124}};
    for (const Size& size : sizes) {
        for (int bpp : {16, 24, 32}) {
            for (int pattern : {73, 74, 83, 84}) {
                for (bool withOld : {true, false}) {
                    Show bits(size.w, size.h, bpp), surfaces(size.w, size.h, bpp);
                    for (Show* s : {&bits, &surfaces}) {
                        s->oldPicture.FillPattern(1);
                        s->newPicture.FillPattern(2);
                        s->withOld = withOld;
                    }
                    // Counters from the first frame to the last, with 16 and 15 on both sides of
                    // the middle of the run.
                    for (int k : {30, 29, 24, 16, 15, 9, 2, 1}) {
                        bits.StepAt(pattern, k);
                        transition_turn::gatesOnBits = false;
                        surfaces.StepAt(pattern, k);
                        transition_turn::gatesOnBits = true;
                        // Every pixel of the two destinations must match.
                        EXPECT_EQ(size.w * size.h, bits.destination.CountEqual(surfaces.destination))
                            << pattern << " k " << k << ", " << bpp << " bits, " << size.w << "x"
                            << size.h << (withOld ? "" : ", no old picture");
                    }
                }
            }
        }
    }
}
