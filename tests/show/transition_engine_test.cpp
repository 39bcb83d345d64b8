// The transition engine: counter, step sizes, progress text, dispatch, and
// the exact arithmetic of the fades.
#include <gtest/gtest.h>
#include <string>
#include "show/transition.h"
#include "tests/show/transition_fixture.h"

using transition_test::Picture;

namespace {

// Runs Step on 8x6 pictures from counter 30 until it returns 0, counting the calls and gathering
// each call's progress text. It stops after 41 calls even if Step never reports the end.
int RunCount(int pattern, int fast, std::string* texts) {
    Picture oldP(8, 6, 32), newP(8, 6, 32), dst(8, 6, 32);
    oldP.FillPattern(1);
    newP.FillPattern(2);
    ChangeSlide engine;
    int counter = 30, calls = 0;
    TransitionPicture o = oldP.Handle();
    POINT c = {4, 3};
    for (;;) {
        ++calls;
        // The counter is taken by reference and lowered by Step itself; the old picture is passed
        // by address and both centres are the same point.
        int more = ChangeSlide::Step(engine, fast, &o, newP.Handle(), dst.Handle(), 8, 6, pattern, 0,
                                     counter, c, c);
        if (texts) *texts += std::string(ChangeSlide::LastProgressText()) + " ";
        if (!more) break;
        if (calls > 40) break;
    }
    return calls;
}

}  // namespace

// With fast 1 pattern 15 ends in five calls, each with its own progress text; with fast 0 it takes
// one call per counter value, thirty in all.
TEST(TransitionEngine, FastStepsOfPattern15DrawFiveFramesWithTheirProgressTexts) {
    std::string texts;
    EXPECT_EQ(5, RunCount(15, 1, &texts));
    EXPECT_EQ("23% 46% 70% 93% 100% ", texts);
    EXPECT_EQ(30, RunCount(15, 0, nullptr));
}

// Each count is 30 over a whole step: 15 frames for a step of 2, 10 for 3, 6 for 5, 5 for 6.
// Patterns 7 and 214, and 0 and 215 outside the range, take 30.
TEST(TransitionEngine, FrameCountsFollowTheStepSizes) {
    struct Case { int pattern; int frames; } cases[] = {
        {14, 15}, {16, 15}, {127, 15}, {130, 15}, {101, 10}, {102, 10}, {146, 10}, {149, 10},
        {150, 6}, {153, 6}, {15, 5}, {154, 5}, {157, 5}, {7, 30}, {214, 30}, {0, 30}, {215, 30},
    };
    for (const Case& c : cases) EXPECT_EQ(c.frames, RunCount(c.pattern, 1, nullptr)) << c.pattern;
}

// FamilyOf gives a non-null result for 1 to 214 and null outside. When its second argument is
// given it is set as well, to 3 for pattern 40.
TEST(TransitionEngine, EveryPatternHasAFamilyAndNothingOutsideTheRange) {
    for (int p = 1; p <= 214; ++p) EXPECT_NE(nullptr, ChangeSlide::FamilyOf(p, nullptr)) << p;
    for (int p : {0, -1, 215, 65535}) EXPECT_EQ(nullptr, ChangeSlide::FamilyOf(p, nullptr)) << p;
    int v = -1;
    ChangeSlide::FamilyOf(40, &v);
    EXPECT_EQ(3, v);
}

// An unknown pattern still counts: Step returns 1 and lowers the counter from 30 to 29, even with
// fast 1, but leaves the destination's bits as they were.
TEST(TransitionEngine, PatternOutsideTheRangeDrawsNothing) {
    Picture oldP(8, 6, 32), newP(8, 6, 32), dst(8, 6, 32);
    oldP.FillPattern(1);
    newP.FillPattern(2);
    dst.FillPattern(3);
    const auto before = dst.Bits();
    ChangeSlide engine;
    int counter = 30;
    TransitionPicture o = oldP.Handle();
    POINT c = {4, 3};
    for (int pattern : {0, 215, 30000, -5}) {
        counter = 30;
        EXPECT_EQ(1, ChangeSlide::Step(engine, 1, &o, newP.Handle(), dst.Handle(), 8, 6, pattern, 0,
                                       counter, c, c));
        EXPECT_EQ(29, counter);
        EXPECT_EQ(before, dst.Bits());
    }
}

// On 800x600, 5000,5000 gives the middle, 400,300. Out-of-range values stop at the edges: -70000
// gives 0, and 99999 gives 600, the height itself.
TEST(TransitionEngine, CentreFromTheDocumentIsClampedToThePicture) {
    POINT p = ChangeSlide::FamilyOf(1, nullptr) ? TransitionCentreToPixels({5000, 5000}, 800, 600)
                                                : POINT{0, 0};
    EXPECT_EQ(400, p.x);
    EXPECT_EQ(300, p.y);
    p = TransitionCentreToPixels({-70000, 99999}, 800, 600);
    EXPECT_EQ(0, p.x);
    EXPECT_EQ(600, p.y);
}

// Uniform pictures of one 24- or 32-bit channel value.
static void Uniform(Picture& p, int b, int g, int r) {
    // Only the first three bytes of each pixel are written, so the fourth byte and the row padding
    // keep what the picture had.
    auto bits = p.Bits();
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            uint8_t* q = &bits[(size_t)y * p.Stride() + x * p.BytesPerPixel()];
            q[0] = (uint8_t)b;
            q[1] = (uint8_t)g;
            q[2] = (uint8_t)r;
        }
    p.SetBits(bits);
}

// Each call uses a fresh engine and counter k, so one frame is drawn on its own. It returns the
// first three bytes of the top-left pixel.
static std::vector<int> FrameAt(int pattern, int k, Picture& oldP, Picture& newP, Picture& dst) {
    ChangeSlide engine;
    int counter = k;
    TransitionPicture o = oldP.Handle();
    POINT c = {oldP.Width() / 2, oldP.Height() / 2};
    ChangeSlide::Step(engine, 0, &o, newP.Handle(), dst.Handle(), oldP.Width(), oldP.Height(),
                      pattern, 0, counter, c, c);
    auto bits = dst.Bits();
    return {bits[0], bits[1], bits[2]};
}

// Above 14 the old picture is scaled by (k/2)/30: k 30 gives 100, k 15 gives 7/30 of 200,
// truncated to 46. Below, the new picture is scaled by 1 - k/15: k 14 gives 13, k 1 gives 186.
TEST(TransitionEngine, FadeOutInScalesTheOldThenTheNewPicture) {
    for (int bpp : {24, 32}) {
        Picture oldP(4, 4, bpp), newP(4, 4, bpp), dst(4, 4, bpp);
        Uniform(oldP, 200, 200, 200);
        Uniform(newP, 200, 200, 200);
        EXPECT_EQ(100, FrameAt(6, 30, oldP, newP, dst)[0]);
        EXPECT_EQ(46, FrameAt(6, 15, oldP, newP, dst)[0]);
        EXPECT_EQ(13, FrameAt(6, 14, oldP, newP, dst)[0]);
        EXPECT_EQ(186, FrameAt(6, 1, oldP, newP, dst)[0]);
    }
}

// The new picture is black, so the frame is the old one times k/30, truncated: at k 1, 200, 100
// and 50 become 6, 3 and 1.
TEST(TransitionEngine, CrossFadeWeighsTheOldPictureByTheCounter) {
    Picture oldP(4, 4, 32), newP(4, 4, 32), dst(4, 4, 32);
    Uniform(oldP, 200, 100, 50);
    Uniform(newP, 0, 0, 0);
    EXPECT_EQ((std::vector<int>{200, 100, 50}), FrameAt(7, 30, oldP, newP, dst));
    EXPECT_EQ((std::vector<int>{100, 50, 25}), FrameAt(7, 15, oldP, newP, dst));
    EXPECT_EQ((std::vector<int>{6, 3, 1}), FrameAt(7, 1, oldP, newP, dst));
}

// A factor of 1 or 2 leaves white as it is, because each channel is clamped to its top.
TEST(TransitionEngine, FadePixel565ScalesAndClampsEachChannel) {
    const unsigned short white = 0xFFFF;
    EXPECT_EQ(white, ChangeSlide::FadePixel565(white, 1.0));
    EXPECT_EQ(white, ChangeSlide::FadePixel565(white, 2.0));
    // half: 31 -> 15, 63 -> 31
    EXPECT_EQ((15 << 11) | (31 << 5) | 15, ChangeSlide::FadePixel565(white, 0.5));
}

TEST(TransitionEngine, PixelFamiliesLeaveAnEightBitPictureAlone) {
    Picture oldP(8, 8, 8), newP(8, 8, 8), dst(8, 8, 8);
    ASSERT_TRUE(dst.Ok());
    std::vector<uint8_t> marks(dst.Bits().size(), 77);
    dst.SetBits(marks);
    // Each pattern must leave the 8-bit destination's bytes all 77.
    for (int pattern : {6, 7, 8, 12, 17, 21, 23, 25, 29, 31, 97, 103, 109, 167, 207}) {
        FrameAt(pattern, 20, oldP, newP, dst);
        EXPECT_EQ(marks, dst.Bits()) << pattern;
    }
}
