// The book pages warped on the pictures' bits and the centre ripples' rings
// made ahead of their frames give the frames of the plain ways.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "show/transition.h"
#include "show/transition_workers.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

namespace {

// Both pictures in their patterns, with a black band in each (the page marks
// black pixels so that its key never lets the picture beneath through).
void Prepare(Show& s, bool withOld) {
    s.oldPicture.FillPattern(1);
    s.newPicture.FillPattern(2);
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    const int W = s.destination.Width(), H = s.destination.Height();
    RECT oldBand = {W / 8, 0, W / 8 + 12, H}, newBand = {W - W / 8 - 12, 0, W - W / 8, H};
    FillRect(s.oldPicture.Handle().dc, &oldBand, black);
    FillRect(s.newPicture.Handle().dc, &newBand, black);
    GdiFlush();
    s.withOld = withOld;
}

}  // namespace

// Every frame of the four pages, odd widths (an uneven split at the spine)
// and a first slide without an old picture included.
TEST(TransitionPagesOnBits, GiveTheFramesOfTheFilterWarpOnSurfaces) {
    const SIZE sizes[] = {{160, 120}, {151, 90}, {3, 40}};
    for (const SIZE& size : sizes)
        for (int pattern = 117; pattern <= 120; ++pattern)
            for (int bpp : {16, 24, 32})
                for (bool withOld : {true, false}) {
                    Show bits(size.cx, size.cy, bpp), surfaces(size.cx, size.cy, bpp);
                    Prepare(bits, withOld);
                    Prepare(surfaces, withOld);
                    for (int k = 30; k >= 1; --k) {
                        bits.StepAt(pattern, k);
                        ChangeSlide::pagesOnBits = false;
                        surfaces.StepAt(pattern, k);
                        ChangeSlide::pagesOnBits = true;
                        ASSERT_EQ(size.cx * size.cy, bits.destination.CountEqual(surfaces.destination))
                            << pattern << " k " << k << ", " << bpp << " bits, " << size.cx << " wide"
                            << (withOld ? "" : ", no old picture");
                    }
                }
}

namespace {

// A picture wide enough for the rings to reach the whole of it (from a range
// of 500 on) in frames 17 to 13, and low enough to stay quick.
const int kWideW = 1200, kWideH = 12;

// One transition on both ways from counter `from` down, the frames compared.
void CompareRipple(Show& bits, Show& plain, int pattern, int from, const char* what) {
    for (int k = from; k >= 1; --k) {
        bits.StepAt(pattern, k);
        ChangeSlide::filtersOnBits = false;
        plain.StepAt(pattern, k);
        ChangeSlide::filtersOnBits = true;
        ASSERT_EQ(kWideW * kWideH, bits.destination.CountEqual(plain.destination))
            << pattern << " k " << k << ", " << bits.destination.Bits() << " bits, " << what;
    }
}

void Paint(Show& s, int oldSeed, int newSeed) {
    s.oldPicture.FillPattern(oldSeed);
    s.newPicture.FillPattern(newSeed);
}

}  // namespace

// The frames the rings reach the whole picture in are made ahead in the frames
// before them; they are the filter's, with one centre or five, and without an
// old picture.
TEST(TransitionRingsAhead, WholePictureFramesAreTheFiltersOwn) {
    for (int pattern = 113; pattern <= 116; ++pattern)
        for (int bpp : {16, 24, 32})
            for (bool withOld : {true, false}) {
                Show bits(kWideW, kWideH, bpp), plain(kWideW, kWideH, bpp);
                for (Show* s : {&bits, &plain}) {
                    Paint(*s, 1, 2);
                    s->withOld = withOld;
                    s->previousCentre = {300, 2};
                    s->thisCentre = {1100, 9};
                }
                CompareRipple(bits, plain, pattern, 30, withOld ? "old picture" : "no old picture");
            }
}

// What was made ahead for other pictures is never shown: the next transition
// with the same centres but new pictures, one that starts part way without its
// first frame, and pictures that change during a transition (the caller then
// says so, as the pictures' bits are kept from step to step).
TEST(TransitionRingsAhead, FramesMadeForOtherPicturesAreNotShown) {
    Show bits(kWideW, kWideH, 32), plain(kWideW, kWideH, 32);
    auto both = [&](int oldSeed, int newSeed) {
        Paint(bits, oldSeed, newSeed);
        Paint(plain, oldSeed, newSeed);
    };
    both(1, 2);
    CompareRipple(bits, plain, 114, 30, "first transition");
    both(3, 4);
    CompareRipple(bits, plain, 114, 30, "next transition");
    both(5, 6);
    CompareRipple(bits, plain, 114, 20, "started at 20");
    both(7, 8);
    for (int k = 30; k >= 1; --k) {
        if (k == 16) {   // the old picture changes before its whole frames end
            both(9, 8);
            ChangeSlide::PicturesChanged();
        }
        if (k == 14) {   // the new one as its whole frames begin
            both(9, 10);
            ChangeSlide::PicturesChanged();
        }
        bits.StepAt(114, k);
        ChangeSlide::filtersOnBits = false;
        plain.StepAt(114, k);
        ChangeSlide::filtersOnBits = true;
        ASSERT_EQ(kWideW * kWideH, bits.destination.CountEqual(plain.destination)) << "changed, k " << k;
    }
}

// The rings made ahead and the pages, worked by one thread and by four: the
// same frames (each transition run whole with one count, so that no frame
// made ahead by the other is shown).
TEST(TransitionRingsAhead, OneAndFourWorkersGiveTheSameFrames) {
    const int saved = transition_workers::Count();
    for (int pattern : {114, 116, 117, 120})
        for (int bpp : {16, 32}) {
            std::vector<std::unique_ptr<transb_test::Frame>> frames;
            for (int workers : {1, 4}) {
                transition_workers::SetCount(workers);
                Show s(kWideW, kWideH, bpp);
                Paint(s, 1, 2);
                s.previousCentre = {300, 2};
                s.thisCentre = {1100, 9};
                for (int k = 30; k >= 1; --k) {
                    s.StepAt(pattern, k);
                    if (workers == 1) {
                        frames.push_back(std::make_unique<transb_test::Frame>(kWideW, kWideH, bpp));
                        frames.back()->CopyFrom(s.destination);
                    } else {
                        EXPECT_EQ(kWideW * kWideH, s.destination.CountEqual(*frames[30 - k]))
                            << pattern << " k " << k << ", " << bpp << " bits";
                    }
                }
            }
        }
    transition_workers::SetCount(saved);
}
