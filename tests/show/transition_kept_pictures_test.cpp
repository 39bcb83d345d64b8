// The pixel transitions read the old and new pictures once per run of an
// engine and keep them while the counter falls. The frames must be those of
// pictures read afresh at every step, and a picture drawn anew must be seen:
// by the next run of the same engine, by another engine, after the caller
// says so, and after another pattern has used the same buffers.
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <vector>
#include "show/transition.h"
#include "tests/show/transition_b_support.h"

using transb_test::Frame;

namespace {

// Patterns whose families keep both pictures: a fade, a wipe, a ripple, the
// shuriken growing and shrinking, the spins, the expansion from double size,
// the twist and the swirl; and those that keep one or both on the frame
// layout: a mosaic, the cross-faded turn, a calendar page and the wind.
const int kPatterns[] = {7, 21, 26, 93, 96, 98, 106, 109, 157, 168, 207, 14, 101, 151, 214};

struct Pictures {
    Pictures(int w, int h, int bpp) : oldPicture(w, h, bpp), newPicture(w, h, bpp), out(w, h, bpp) {}
    Frame oldPicture, newPicture, out;
};

// One step at counter k into p.out; the frame's pixels.
std::vector<COLORREF> StepAt(ChangeSlide& engine, Pictures& p, int pattern, int k, bool withOld = true) {
    const int W = p.out.Width(), H = p.out.Height();
    const TransitionPicture old = p.oldPicture.Handle();
    int counter = k;
    ChangeSlide::Step(engine, 0, withOld ? &old : nullptr, p.newPicture.Handle(), p.out.Handle(), W, H,
                      pattern, 0, counter, {W / 3, H / 2}, {W / 2, H / 3});
    GdiFlush();
    std::vector<COLORREF> pixels;
    pixels.reserve((size_t)W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) pixels.push_back(p.out.Pixel(x, y));
    return pixels;
}

// The frame at k from an engine of its own, which reads the pictures afresh.
std::vector<COLORREF> FreshAt(Pictures& p, int pattern, int k, bool withOld = true) {
    ChangeSlide engine;
    return StepAt(engine, p, pattern, k, withOld);
}

}  // namespace

TEST(TransitionKeptPictures, AWholeRunGivesTheFramesOfPicturesReadAtEveryStep) {
    for (int bpp : {16, 24, 32})
        for (bool withOld : {true, false})
            for (int pattern : kPatterns) {
                Pictures p(36, 28, bpp);
                p.oldPicture.FillPattern(3);
                p.newPicture.FillPattern(4);
                std::vector<std::vector<COLORREF>> expected;
                for (int k = 30; k >= 1; --k) expected.push_back(FreshAt(p, pattern, k, withOld));
                ChangeSlide engine;
                for (int k = 30; k >= 1; --k)
                    ASSERT_EQ(expected[(size_t)(30 - k)], StepAt(engine, p, pattern, k, withOld))
                        << "pattern " << pattern << " k " << k << ", " << bpp << " bits"
                        << (withOld ? "" : ", no old picture");
            }
}

// The show window keeps one engine for every slide: each run starts again at
// the top of the counter with the pictures drawn for the new slide, under the
// same bitmaps.
TEST(TransitionKeptPictures, TheNextRunOfTheSameEngineSeesPicturesDrawnBetweenRuns) {
    for (int pattern : kPatterns) {
        Pictures p(40, 24, 32);
        p.oldPicture.FillPattern(1);
        p.newPicture.FillPattern(2);
        ChangeSlide engine;
        for (int k = 30; k >= 1; --k) StepAt(engine, p, pattern, k);
        p.oldPicture.FillPattern(5);
        p.newPicture.FillPattern(6);
        for (int k = 30; k >= 20; --k)
            ASSERT_EQ(FreshAt(p, pattern, k), StepAt(engine, p, pattern, k)) << "pattern " << pattern << " k " << k;
    }
}

TEST(TransitionKeptPictures, ACounterThatDoesNotFallReadsThePicturesAgain) {
    Pictures p(40, 24, 32);
    p.oldPicture.FillPattern(1);
    p.newPicture.FillPattern(2);
    ChangeSlide engine;
    StepAt(engine, p, 168, 20);
    p.newPicture.FillPattern(7);
    // A run started again below the top, at the same counter.
    EXPECT_EQ(FreshAt(p, 168, 20), StepAt(engine, p, 168, 20));
}

TEST(TransitionKeptPictures, PicturesChangedMidRunAreReadAtTheNextStep) {
    for (int pattern : kPatterns) {
        Pictures p(40, 24, 24);
        p.oldPicture.FillPattern(1);
        p.newPicture.FillPattern(2);
        ChangeSlide engine;
        for (int k = 30; k >= 16; --k) StepAt(engine, p, pattern, k);
        p.oldPicture.FillPattern(8);
        p.newPicture.FillPattern(9);
        ChangeSlide::PicturesChanged();
        for (int k = 15; k >= 12; --k)
            ASSERT_EQ(FreshAt(p, pattern, k), StepAt(engine, p, pattern, k)) << "pattern " << pattern << " k " << k;
    }
}

TEST(TransitionKeptPictures, AnEngineMadeWhereAnotherWasDoesNotTakeItsPictures) {
    Pictures p(40, 24, 32);
    p.oldPicture.FillPattern(1);
    p.newPicture.FillPattern(2);
    // Made again and again in one place, as a loop's engine is.
    alignas(ChangeSlide) unsigned char place[sizeof(ChangeSlide)];
    ChangeSlide* first = new (place) ChangeSlide;
    StepAt(*first, p, 207, 30);
    first->~ChangeSlide();
    p.oldPicture.FillPattern(3);
    p.newPicture.FillPattern(4);
    ChangeSlide* second = new (place) ChangeSlide;
    const std::vector<COLORREF> frame = StepAt(*second, p, 207, 25);
    second->~ChangeSlide();
    EXPECT_EQ(FreshAt(p, 207, 25), frame);
}

TEST(TransitionKeptPictures, TwoEnginesTakingTurnsEachSeeTheirOwnPictures) {
    Pictures a(40, 24, 32), b(40, 24, 32);
    a.oldPicture.FillPattern(1);
    a.newPicture.FillPattern(2);
    b.oldPicture.FillPattern(3);
    b.newPicture.FillPattern(4);
    std::vector<std::vector<COLORREF>> expectA, expectB;
    for (int k = 30; k >= 25; --k) {
        expectA.push_back(FreshAt(a, 106, k));
        expectB.push_back(FreshAt(b, 106, k));
    }
    ChangeSlide ea, eb;
    for (int k = 30; k >= 25; --k) {
        ASSERT_EQ(expectA[(size_t)(30 - k)], StepAt(ea, a, 106, k)) << "k " << k;
        ASSERT_EQ(expectB[(size_t)(30 - k)], StepAt(eb, b, 106, k)) << "k " << k;
    }
}

// The page turn reads the pictures into the same buffers in its own way
// (here without the old picture: black in its place); a run of another
// pattern on the same engine must not take them for its own.
TEST(TransitionKeptPictures, AnotherPatternUsingTheBuffersInBetweenIsNotTakenForThePictures) {
    for (int pattern : {106, 168, 207}) {
        Pictures p(40, 24, 32);
        p.oldPicture.FillPattern(1);
        p.newPicture.FillPattern(2);
        ChangeSlide engine;
        StepAt(engine, p, pattern, 30);
        StepAt(engine, p, 117, 29, false);
        EXPECT_EQ(FreshAt(p, pattern, 28), StepAt(engine, p, pattern, 28)) << "pattern " << pattern;
    }
}
