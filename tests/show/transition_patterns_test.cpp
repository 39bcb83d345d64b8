// Every pattern of the pixel, sliding and cut-out families, the fades and
// the overlays, run from the first step to the last at 16, 24 and 32 bits
// per pixel.
#include <gtest/gtest.h>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "show/transition.h"
#include "tests/show/transition_fixture.h"

using transition_test::MeanDifference;
using transition_test::Picture;
using transition_test::ShareEqual;

namespace {

typedef std::vector<uint8_t> Bits;

// How the frames of a pattern may be checked.
enum Check {
    kPlain = 0,
    kGrowsNew = 1,        // the share of pixels showing the new picture never falls
    kApproachesNew = 2,   // the distance to the new picture never grows
    kQuietFirst = 4,      // the first call leaves the destination as it was
    kEndsNearNew = 8,     // the last frame is nearer the new picture than the old
};

struct PatternCase {
    int first;
    int last;
    int checks;
};

const PatternCase kCases[] = {
    {2, 5, kQuietFirst | kEndsNearNew},
    {6, 6, kEndsNearNew},
    {7, 11, kApproachesNew | kEndsNearNew},
    {12, 12, kApproachesNew},  // the far corners stay old until the final copy
    {13, 13, kApproachesNew | kEndsNearNew},
    {17, 24, kGrowsNew | kEndsNearNew},
    {25, 32, kApproachesNew | kEndsNearNew},
    {33, 36, kGrowsNew | kEndsNearNew},
    {37, 46, kGrowsNew | kQuietFirst | kEndsNearNew},
    {47, 63, kEndsNearNew},
    {64, 64, kPlain},         // quarters move by whole thirtieths of the centre
    {65, 90, kEndsNearNew},
    {91, 92, kPlain},         // strips of a row or two squeeze to nothing
    {97, 100, kPlain},
    {103, 106, kEndsNearNew},
    {107, 108, kPlain},
    {109, 109, kEndsNearNew},
    {110, 110, kPlain},       // the train is longer than the picture is high
    {111, 111, kEndsNearNew},
    {112, 112, kPlain},
    {121, 122, kEndsNearNew},
    {123, 126, kEndsNearNew},
    {145, 145, kEndsNearNew},
    {146, 149, kGrowsNew | kEndsNearNew},
    {158, 159, kQuietFirst | kEndsNearNew},
    {160, 160, kEndsNearNew},
    {167, 170, kEndsNearNew},
    {171, 178, kEndsNearNew},
    {179, 182, kEndsNearNew},
    {183, 191, kGrowsNew | kEndsNearNew},
    {192, 200, kPlain},
    {201, 206, kGrowsNew | kEndsNearNew},
    {207, 208, kEndsNearNew},
    {209, 210, kEndsNearNew},
    {211, 211, kPlain},       // the last frame sits near a corner
    {212, 212, kEndsNearNew},
    {213, 213, kEndsNearNew},
};

const int kW = 60, kH = 60;

struct PlayResult {
    std::vector<Bits> frames;
    std::vector<int> results;
    std::string lastText;
    int counterAfter = 0;
};

struct Scene {
    explicit Scene(int bpp, bool withOld = true, int w = kW, int h = kH)
        : oldP(w, h, bpp), newP(w, h, bpp), dst(w, h, bpp), hasOld(withOld) {
        oldP.FillPattern(1);
        newP.FillPattern(2);
        if (withOld) dst.SetBits(oldP.Bits());
        else dst.FillPattern(5);
    }
    PlayResult Play(int pattern, int slide = 3, int fast = 0) {
        PlayResult run;
        ChangeSlide engine;
        int counter = 30;
        TransitionPicture o = oldP.Handle();
        const POINT prev = {oldP.Width() / 3, oldP.Height() / 3};
        const POINT cur = {oldP.Width() * 2 / 3, oldP.Height() * 2 / 3};
        srand(7);
        for (int i = 0; i < 40; ++i) {
            const int more = ChangeSlide::Step(engine, fast, hasOld ? &o : nullptr, newP.Handle(),
                                               dst.Handle(), oldP.Width(), oldP.Height(), pattern,
                                               slide, counter, prev, cur);
            run.frames.push_back(dst.Bits());
            run.results.push_back(more);
            if (!more) break;
        }
        run.lastText = ChangeSlide::LastProgressText();
        run.counterAfter = counter;
        return run;
    }
    Picture oldP, newP, dst;
    bool hasOld;
};

class TransitionPatterns : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(TransitionPatterns, EveryPatternRunsToTheEndAndHandsOverToTheNewPicture) {
    const int bpp = GetParam();
    for (const PatternCase& c : kCases)
        for (int pattern = c.first; pattern <= c.last; ++pattern) {
            SCOPED_TRACE("pattern " + std::to_string(pattern) + " at " + std::to_string(bpp));
            Scene scene(bpp);
            ASSERT_TRUE(scene.dst.Ok());
            const Bits oldBits = scene.oldP.Bits(), newBits = scene.newP.Bits();
            const PlayResult run = scene.Play(pattern);
            ASSERT_EQ(30u, run.frames.size());
            for (size_t i = 0; i + 1 < run.results.size(); ++i) EXPECT_EQ(1, run.results[i]);
            EXPECT_EQ(0, run.results.back());
            EXPECT_EQ(0, run.counterAfter);
            EXPECT_EQ("100%", run.lastText);

            if (c.checks & kQuietFirst) { EXPECT_EQ(oldBits, run.frames.front()); }
            if (c.checks & kEndsNearNew) {
                EXPECT_LT(MeanDifference(run.frames.back(), newBits, scene.dst),
                          MeanDifference(run.frames.back(), oldBits, scene.dst));
            }
            for (size_t i = 1; i < run.frames.size(); ++i) {
                // Shapes are rasterised anew on each frame: allow a pixel's
                // jitter along their outline.
                if (c.checks & kGrowsNew) {
                    EXPECT_GE(ShareEqual(run.frames[i], newBits, scene.dst) + 0.01,
                              ShareEqual(run.frames[i - 1], newBits, scene.dst))
                        << "frame " << i;
                }
                if (c.checks & kApproachesNew) {
                    EXPECT_LE(MeanDifference(run.frames[i], newBits, scene.dst),
                              MeanDifference(run.frames[i - 1], newBits, scene.dst) + 1e-9)
                        << "frame " << i;
                }
            }
            // The frames are the same on every run.
            Scene again(bpp);
            const PlayResult second = again.Play(pattern);
            EXPECT_TRUE(run.frames == second.frames);

            // The caller shows the new picture itself at the end.
            BitBlt(scene.dst.Handle().dc, 0, 0, kW, kH, scene.newP.Handle().dc, 0, 0, SRCCOPY);
            EXPECT_EQ(newBits, scene.dst.Bits());
        }
}

INSTANTIATE_TEST_SUITE_P(Depths, TransitionPatterns, ::testing::Values(16, 24, 32));

TEST(TransitionPatternEdges, WithoutAnOldPictureTheFirstHalfIsBlack) {
    for (int pattern : {85, 86, 87, 90, 92, 107, 108}) {
        Scene scene(32, false);
        const PlayResult run = scene.Play(pattern);
        const Bits black(run.frames[0].size(), 0);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(0.0, MeanDifference(run.frames[i], black, scene.dst)) << pattern << " frame " << i;
    }
}

TEST(TransitionPatternEdges, FirstFramesStartFromTheOldPicture) {
    // Push, gates, rolls, flights and fans whose first frame is the old
    // picture untouched (no flash of the new one).
    for (int pattern : {47, 65, 66, 146, 147, 148, 149, 183, 184, 187, 191, 209, 210, 211,
                        212, 213, 201, 171, 160}) {
        Scene scene(32);
        const PlayResult run = scene.Play(pattern);
        EXPECT_EQ(1.0, ShareEqual(run.frames[0], scene.oldP.Bits(), scene.dst)) << pattern;
    }
}

TEST(TransitionPatternEdges, SpiralOpensTheCentreOrTheOuterCornerFirst) {
    Scene out(32), in(32);
    const PlayResult a = out.Play(33), b = in.Play(35);
    const Bits newBits = out.newP.Bits();
    // Frame at k = 29: the centre cell (at 2/3, 2/3) is new for 33; for 35
    // a cell far from the centre is new and the centre is still old.
    auto isNew = [&](const Bits& f, int x, int y) {
        const size_t o = (size_t)y * out.dst.Stride() + x * 4;
        return f[o] == newBits[o] && f[o + 1] == newBits[o + 1] && f[o + 2] == newBits[o + 2];
    };
    EXPECT_TRUE(isNew(a.frames[1], 40, 40));
    EXPECT_FALSE(isNew(b.frames[1], 40, 40));
    EXPECT_GT(ShareEqual(b.frames[1], newBits, out.dst), 0.0);
}

TEST(TransitionPatternEdges, HalftoneShowsTheOldPictureWholeThenBlackAtTheMiddle) {
    for (int pattern = 123; pattern <= 126; ++pattern) {
        Scene scene(32, true, 60, 60);   // whole cells in both grids
        const PlayResult run = scene.Play(pattern);
        EXPECT_EQ(scene.oldP.Bits(), run.frames[0]) << pattern;
        const Bits black(run.frames[15].size(), 0);
        EXPECT_EQ(0.0, MeanDifference(run.frames[15], black, scene.dst)) << pattern;
    }
}

TEST(TransitionPatternEdges, RollFromCentreKeepsItsOctagonPerSlide) {
    Scene a(32), b(32), c(32);
    const PlayResult one = a.Play(145, 3), same = b.Play(145, 3), other = c.Play(145, 11);
    EXPECT_TRUE(one.frames == same.frames);
    EXPECT_FALSE(one.frames == other.frames);
}

TEST(TransitionPatternEdges, NarrowRollBandsDoNotBreakTheFirstFrames) {
    // 8 pixels wide: the shaded band stays under 2 pixels on every frame.
    for (int pattern = 146; pattern <= 149; ++pattern) {
        Scene scene(32, true, 8, 8);
        const PlayResult run = scene.Play(pattern, 0, 1);
        EXPECT_EQ(10u, run.frames.size());
        EXPECT_EQ(scene.oldP.Bits(), run.frames[0]);
    }
}

// The twist divides each pixel's angle by its distance from the centre; at
// the centre that distance is 0. Its pixel has no source and stays black, and
// no step divides by zero or turns by an angle that is not a number: the
// floating-point status shows both, where the pixels alone would not.
TEST(TransitionPatternEdges, TwistLeavesItsCentrePixelBlack) {
    for (int pattern = 167; pattern <= 170; ++pattern)
        for (int k : {30, 20, 16, 15, 1}) {
            Scene scene(32);
            ChangeSlide engine;
            int counter = k;
            TransitionPicture o = scene.oldP.Handle();
            const POINT c = {30, 20};
            std::feclearexcept(FE_ALL_EXCEPT);
            ChangeSlide::Step(engine, 0, &o, scene.newP.Handle(), scene.dst.Handle(), kW, kH, pattern, 0,
                              counter, c, c);
            EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO)) << pattern << " k " << k;
            EXPECT_FALSE(std::fetestexcept(FE_INVALID)) << pattern << " k " << k;
            const Bits f = scene.dst.Bits();
            const size_t at = (size_t)20 * scene.dst.Stride() + 30 * 4;
            EXPECT_EQ(0, f[at] | f[at + 1] | f[at + 2]) << pattern << " k " << k;
            if (k == 20) {
                const size_t beside = (size_t)20 * scene.dst.Stride() + 31 * 4;
                EXPECT_NE(0, f[beside] | f[beside + 1] | f[beside + 2]) << pattern;
            }
        }
}

TEST(TransitionPatternEdges, WipeFromTheTopMeetsHalfWayAtTheMiddleFrame) {
    Scene scene(32, true, 10, 60);
    ChangeSlide engine;
    int counter = 15;
    TransitionPicture o = scene.oldP.Handle();
    const POINT c = {5, 30};
    ChangeSlide::Step(engine, 0, &o, scene.newP.Handle(), scene.dst.Handle(), 10, 60, 17, 0, counter,
                      c, c);
    const Bits f = scene.dst.Bits(), n = scene.newP.Bits(), old = scene.oldP.Bits();
    const int stride = scene.dst.Stride();
    for (int y = 0; y < 60; ++y) {
        const size_t at = (size_t)y * stride + 4 * 4;
        const Bits& want = y < 30 ? n : old;
        EXPECT_EQ(want[at], f[at]) << y;
        EXPECT_EQ(want[at + 2], f[at + 2]) << y;
    }
}

TEST(TransitionPatternEdges, SideRippleLiesAboveATallPictureAtTheFirstFrame) {
    Scene scene(32, true, 6, 300);
    ChangeSlide engine;
    int counter = 30;
    TransitionPicture o = scene.oldP.Handle();
    const POINT c = {3, 150};
    ChangeSlide::Step(engine, 0, &o, scene.newP.Handle(), scene.dst.Handle(), 6, 300, 109, 0, counter,
                      c, c);
    EXPECT_EQ(scene.oldP.Bits(), scene.dst.Bits());
}

TEST(TransitionPatternEdges, InterludePictureBlendsOverBothHalves) {
    // An interlude picture made from a small red bitmap.
    HDC screen = GetDC(nullptr);
    HBITMAP red = CreateCompatibleBitmap(screen, 20, 10);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ first = SelectObject(mem, red);
    ChangeSlide::FillSolid(mem, 0, 0, 20, 10, RGB(255, 0, 0));
    SelectObject(mem, first);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    PICTDESC desc = {sizeof desc, PICTYPE_BITMAP};
    desc.bmp.hbitmap = red;
    IPicture* picture = nullptr;
    ASSERT_EQ(S_OK, OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, (void**)&picture));
    static IPicture* s_picture;
    s_picture = picture;
    ChangeSlide::SetDocumentSource([] {
        TransitionDocumentInfo info;
        info.interludePicture = s_picture;
        info.slideWidth = 60;
        info.slideHeight = 60;
        return info;
    });
    Scene scene(32);
    const PlayResult run = scene.Play(1);
    ChangeSlide::SetDocumentSource([] {
        TransitionDocumentInfo info;
        return info;
    });
    Scene direct(32);
    const PlayResult none = direct.Play(1);
    ChangeSlide::SetDocumentSource(nullptr);
    picture->Release();

    ASSERT_EQ(30u, run.frames.size());
    EXPECT_EQ(scene.oldP.Bits(), run.frames[0]);       // untouched at 30
    // At 15 the overlay is opaque: black round a red picture.
    const Bits& mid = run.frames[15];
    const int stride = scene.dst.Stride();
    const size_t corner = 0, inside = (size_t)40 * stride + 40 * 4;
    EXPECT_EQ(0, mid[corner] | mid[corner + 1] | mid[corner + 2]);
    EXPECT_GT(mid[inside + 2], 200);
    EXPECT_LT(mid[inside + 0], 40);
    // Without an interlude picture the first call ends the transition.
    ASSERT_EQ(1u, none.frames.size());
    EXPECT_EQ(0, none.results[0]);
    EXPECT_EQ(30, none.counterAfter);
}

TEST(TransitionPatternEdges, SwingingGateHalvesKeepTheirOuterCorners) {
    // 73 and 83 turn about the outer bottom corners, 74 and 84 about the
    // outer top corners: while a half turns, the picture's corner pixel
    // still shows the half's own corner. The swinging picture carries its
    // pixels' coordinates (blue x, green y, red 100); the other is white.
    for (int pattern : {73, 74, 83, 84})
        for (int step : {2, 4, 6, 8}) {
            const bool opening = pattern < 80, bottom = pattern % 2 == 1;
            const int k = opening ? 30 - step : step;   // small turns
            Scene scene(32);
            Picture& turning = opening ? scene.oldP : scene.newP;
            Picture& other = opening ? scene.newP : scene.oldP;
            Bits bits = turning.Bits();
            const int stride = turning.Stride();
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    uint8_t* q = &bits[(size_t)y * stride + x * 4];
                    q[0] = (uint8_t)x;
                    q[1] = (uint8_t)y;
                    q[2] = 100;
                }
            turning.SetBits(bits);
            other.SetBits(Bits(bits.size(), 255));
            ChangeSlide engine;
            int counter = k;
            TransitionPicture o = scene.oldP.Handle();
            const POINT mid = {30, 30};
            ChangeSlide::Step(engine, 0, &o, scene.newP.Handle(), scene.dst.Handle(), kW, kH,
                              pattern, 0, counter, mid, mid);
            const Bits f = scene.dst.Bits();
            const int y = bottom ? kH - 1 : 0;
            for (int x : {0, kW - 1}) {
                // The corner pixel, or one beside it towards the inside,
                // shows the turning picture's own corner.
                bool held = false;
                const int inX = x == 0 ? 1 : -1, inY = bottom ? -1 : 1;
                for (int dy = 0; dy <= 1 && !held; ++dy)
                    for (int dx = 0; dx <= 1 && !held; ++dx) {
                        const int px = x + dx * inX, py = y + dy * inY;
                        const uint8_t* q = &f[(size_t)py * stride + px * 4];
                        held = q[2] == 100 && std::abs(q[0] - x) <= 2 && std::abs(q[1] - y) <= 2;
                    }
                EXPECT_TRUE(held) << pattern << " k " << k << " x " << x;
            }
        }
}
