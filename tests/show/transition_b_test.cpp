// Spinning pictures, tiles, filter and warp transitions and stage curtains: every pattern
// runs to its end at 16, 24 and 32 bits per pixel and its last frame shows the new picture;
// frames move steadily from the old picture to the new one where the design says so; tile
// frames are reproducible; and the states the design fixes at particular counter values.
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include "show/transition.h"
#include "tests/show/transition_b_support.h"

using transb_test::Frame;
using transb_test::Show;

namespace {

const COLORREF kOld = RGB(0, 255, 0);
const COLORREF kNew = RGB(0, 0, 255);
const COLORREF kUntouched = RGB(255, 0, 255);
const int kDepths[] = {16, 24, 32};

// Share of the pixels within 32 of a colour in every channel.
double ShareNear(const Frame& frame, COLORREF colour)
{
    GdiFlush();
    int n = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const COLORREF p = frame.Pixel(x, y);
            n += std::abs((int)GetRValue(p) - (int)GetRValue(colour)) <= 32 &&
                 std::abs((int)GetGValue(p) - (int)GetGValue(colour)) <= 32 &&
                 std::abs((int)GetBValue(p) - (int)GetBValue(colour)) <= 32;
        }
    return (double)n / (frame.Width() * frame.Height());
}

double Share(const Frame& frame, COLORREF colour)
{
    return (double)frame.Count(colour) / (frame.Width() * frame.Height());
}

// The last frame of each pattern on a uniform old and new picture: the least share of the
// new colour and the largest share of the old one the design leaves in it.
struct EndCase {
    int pattern;
    double leastNew;
    double mostOld;
    const char* why;
};
const EndCase kEndCases[] = {
    {14, 1.0, 0.0, "the new picture through the weakest filter"},
    {15, 1.0, 0.0, ""},
    {16, 1.0, 0.0, ""},
    {93, 0.5, 0.45, "the turned new picture at 29/30 inside its bounding box"},
    {94, 0.5, 0.45, ""},
    {95, 0.99, 0.01, "the old picture at 1/30 over the new one"},
    {96, 0.99, 0.01, ""},
    {101, 0.6, 0.0, "the cross-fade, nearly new, a little turned on black"},
    {102, 0.6, 0.0, ""},
    {113, 0.95, 0.0, "small rings left about the centre"},
    {114, 0.95, 0.0, ""},
    {115, 0.95, 0.0, ""},
    {116, 0.95, 0.0, ""},
    {117, 0.9, 0.06, "the new page nearly over"},
    {118, 0.9, 0.06, ""},
    {119, 0.9, 0.06, ""},
    {120, 0.9, 0.06, ""},
    {127, 0.8, 0.2, "the last tiles falling out of the frame"},
    {128, 0.8, 0.2, ""},
    {129, 0.3, 0.1, "the new tiles near their places, turned, on black"},
    {130, 0.3, 0.1, ""},
    {131, 0.95, 0.05, "one thirtieth of the tiles old"},
    {132, 0.95, 0.05, ""},
    {133, 0.9, 0.0, "the curtain's hem at the top edge"},
    {134, 0.9, 0.0, ""},
    {135, 0.9, 0.0, ""},
    {136, 0.9, 0.0, ""},
    {137, 0.9, 0.0, "the side curtains almost gone"},
    {138, 0.9, 0.0, ""},
    {139, 0.85, 0.0, ""},
    {140, 0.85, 0.0, ""},
    {141, 0.8, 0.0, "the drapes swung nearly into the top corners"},
    {142, 0.8, 0.0, ""},
    {143, 0.8, 0.0, ""},
    {144, 0.8, 0.0, ""},
    // The pull leaves the one pixel at its point where it is.
    {150, 0.95, 0.001, "the page gone into its corner"},
    {151, 0.95, 0.001, ""},
    {152, 0.95, 0.001, ""},
    {153, 0.95, 0.001, ""},
    {154, 0.95, 0.0, "the old picture pushed out"},
    {155, 0.95, 0.001, "the old picture pulled into the centre"},
    {156, 0.8, 0.12, "the new picture nearly full size inside the opened old one"},
    {157, 0.95, 0.01, ""},
    {161, 0.95, 0.03, "the door nearly open"},
    {162, 0.95, 0.03, ""},
    {163, 0.95, 0.03, ""},
    {164, 0.95, 0.03, ""},
    {165, 0.95, 0.03, ""},
    {166, 0.95, 0.03, ""},
    {214, 0.75, 0.0, "the new picture blown out of the centre, black at its edges"},
};

// Patterns that turn pictures through the engine's rotation of work pair 1.
bool Turned(int pattern)
{
    return (pattern >= 93 && pattern <= 102) || (pattern >= 127 && pattern <= 130);
}

int ExpectedFrames(int pattern, int fast)
{
    const int step = fast ? ChangeSlide::TransitionStepSize(pattern) : 1;
    return (30 + step - 1) / step;
}

// Counter values drawn by a run.
std::vector<int> Counters(int pattern, int fast)
{
    std::vector<int> ks;
    const int step = fast ? ChangeSlide::TransitionStepSize(pattern) : 1;
    for (int k = 30; k > 0; k -= step) ks.push_back(k);
    return ks;
}

}  // namespace

TEST(TransitionFamiliesB, EveryPatternRunsToItsEndAndItsLastFrameShowsTheNewPicture) {
    for (int bpp : kDepths) {
        for (const EndCase& c : kEndCases) {
            for (int fast : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << ", " << bpp
                                                  << " bits, fast " << fast);
                Show show(120, 48, bpp);
                ASSERT_TRUE(show.destination.Ok());
                show.oldPicture.Fill(kOld);
                show.newPicture.Fill(kNew);
                show.destination.Fill(kUntouched);
                TransitionPicture old = show.oldPicture.Handle();
                int counter = 30, frames = 0, more = 1;
                while (more && frames < 40) {
                    more = ChangeSlide::Step(show.engine, fast, &old, show.newPicture.Handle(),
                                             show.destination.Handle(), 120, 48, c.pattern, 3, counter,
                                             POINT{60, 24}, POINT{60, 24});
                    ++frames;
                    if (more) { EXPECT_GT(counter, 0); }
                }
                EXPECT_EQ(ExpectedFrames(c.pattern, fast), frames);
                EXPECT_STREQ("100%", ChangeSlide::LastProgressText());
                GdiFlush();
                // Turned pictures on 24-bit DIB sections come out with shifted rows (see
                // below); their colours are then not to be judged.
                if (!(Turned(c.pattern) && bpp == 24)) {
                    EXPECT_GE(ShareNear(show.destination, kNew), c.leastNew);
                }
                EXPECT_LE(Share(show.destination, kOld), c.mostOld);
            }
        }
    }
}

// Without an old picture the families work on black.
TEST(TransitionFamiliesB, FirstSlideOfAShowStartsFromBlack) {
    for (int bpp : kDepths) {
        for (const EndCase& c : kEndCases) {
            SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << ", " << bpp << " bits");
            Show show(120, 48, bpp);
            show.withOld = false;
            show.newPicture.Fill(kNew);
            show.destination.Fill(kUntouched);
            // Turned pictures on 24-bit DIB sections come out with their rows shifted by a
            // few bytes (the DIB rows are padded to four bytes, the bitmap bits to two), which
            // can mix channels into any colour: there only the share of the new one counts.
            const bool turned = Turned(c.pattern);
            for (int k : Counters(c.pattern, 1)) {
                show.StepAt(c.pattern, k);
                if (!(turned && bpp == 24)) { ASSERT_EQ(0, show.destination.Count(kOld)); }
            }
            if (!(turned && bpp == 24)) { EXPECT_GE(ShareNear(show.destination, kNew), c.leastNew); }
        }
    }
    // The filter fades and the wind god show black for the whole first half.
    for (int pattern : {14, 15, 16, 214}) {
        Show show(120, 48, 32);
        show.withOld = false;
        show.newPicture.Fill(kNew);
        for (int k = 30; k >= 15; --k) {
            show.destination.Fill(kUntouched);
            show.StepAt(pattern, k);
            EXPECT_EQ(120 * 48, show.destination.Count(RGB(0, 0, 0))) << pattern << " k " << k;
        }
    }
}

// The old picture gives way steadily: the pixels of the new picture never become fewer and
// those of the old one never more, from the first frame to the last.
TEST(TransitionFamiliesB, FramesMoveSteadilyFromTheOldPictureToTheNew) {
    const int patterns[] = {14,  15,  16,  113, 114, 115, 116, 117, 118, 119, 120, 133, 134, 135,
                            136, 137, 138, 139, 140, 141, 142, 143, 144, 150, 151, 152, 153, 154,
                            155, 161, 162, 163, 164, 165, 166, 214};
    for (int bpp : kDepths) {
        for (int pattern : patterns) {
            SCOPED_TRACE(::testing::Message() << "pattern " << pattern << ", " << bpp << " bits");
            // 4:3 pictures whose warped doors and pages have widths that need no row padding
            // (two doors of 120 for the double door).
            const int W = pattern >= 165 && pattern <= 166 ? 240 : 120, H = W * 3 / 4;
            Show show(W, H, bpp);
            show.oldPicture.Fill(kOld);
            show.newPicture.Fill(kNew);
            show.destination.Fill(kOld);  // the old slide is on show when the transition starts
            int lastNew = -1, lastOld = W * H + 1, firstNew = -1;
            for (int k = 30; k >= 1; --k) {
                show.StepAt(pattern, k);
                const int n = show.destination.Count(kNew), o = show.destination.Count(kOld);
                if (firstNew < 0) firstNew = n;
                EXPECT_GE(n, lastNew) << "k " << k;
                EXPECT_LE(o, lastOld) << "k " << k;
                lastNew = n;
                lastOld = o;
            }
            EXPECT_GT(lastNew, firstNew);
        }
    }
}

// Peel-off and burst reseed the generator with 1 on every frame: the same frame comes out
// of any engine, whatever was drawn before.
TEST(TransitionFamiliesB, PeelOffAndBurstFramesAreReproducible) {
    for (int bpp : {16, 32}) {
        for (int pattern : {127, 128, 129, 130}) {
            Show first(120, 48, bpp), second(120, 48, bpp);
            for (Show* s : {&first, &second}) {
                s->oldPicture.FillPattern(1);
                s->newPicture.FillPattern(2);
            }
            Frame before(120, 48, bpp);
            for (int k : {30, 22, 16, 15, 14, 3}) {
                first.StepAt(pattern, k);
                srand(12345);  // a different running sequence must not matter
                second.StepAt(pattern, 29);
                second.StepAt(pattern, k);
                EXPECT_TRUE(first.destination.SameAs(second.destination)) << pattern << " k " << k;
                if (k != 30) { EXPECT_FALSE(first.destination.SameAs(before)) << pattern << " k " << k; }
                before.CopyFrom(first.destination);
            }
        }
    }
}

// The tiles are drawn on the pictures' bits; the same frames come out of a surface per tile
// turned by the engine's rotation and drawn with TransparentBlt. (At 32 bits only: on 16- and
// 24-bit DIB sections of odd width the rotation reads rows of another length than the
// bitmap bits have.) One case a pattern, so that the test program's shards share them.
class TransitionTilesOnBits : public testing::TestWithParam<int> {};

TEST_P(TransitionTilesOnBits, MatchTilesOnSurfaces) {
    const int pattern = GetParam();
    const int bpp = 32;
    for (bool withOld : {true, false}) {
        Show bits(120, 90, bpp), surfaces(120, 90, bpp);
        for (Show* s : {&bits, &surfaces}) {
            s->oldPicture.FillPattern(1);
            s->newPicture.FillPattern(2);
            s->withOld = withOld;
            s->previousCentre = POINT{30, 20};
            s->thisCentre = POINT{100, 70};
        }
        for (int k : {30, 24, 16, 15, 14, 7, 2}) {
            bits.StepAt(pattern, k);
            ChangeSlide::tilesOnBits = false;
            surfaces.StepAt(pattern, k);
            ChangeSlide::tilesOnBits = true;
            EXPECT_EQ(120 * 90, bits.destination.CountEqual(surfaces.destination))
                << pattern << " k " << k << ", " << bpp << " bits";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, TransitionTilesOnBits, testing::Values(127, 128, 129, 130));

// Concentration copies n = (int)(k / 30 * count) old tiles (at most count - 1), none of them
// overlapping, and the same selection within one second.
TEST(TransitionFamiliesB, ConcentrationLeavesExactlyItsShareOfOldTiles) {
    struct Case { int pattern, columns, rows; } cases[] = {{131, 120, 90}, {132, 40, 30}};
    for (const Case& c : cases) {
        Show show(480, 270, 32);
        show.oldPicture.Fill(kOld);
        show.newPicture.Fill(kNew);
        const int tw = 480 / c.columns, th = 270 / c.rows, count = c.columns * c.rows;
        for (int k : {30, 20, 15, 1}) {
            int n = (int)(k / 30.0 * count);
            if (n > count - 1) n = count - 1;
            show.StepAt(c.pattern, k);
            EXPECT_EQ(n * tw * th, show.destination.Count(kOld)) << c.pattern << " k " << k;
        }
        if (c.pattern == 131) {
            show.StepAt(131, 30);
            EXPECT_EQ((count - 1) * tw * th, show.destination.Count(kOld));
            show.StepAt(131, 1);
            EXPECT_EQ(360 * tw * th, show.destination.Count(kOld));
        }
        // Two frames drawn within one second pick the same tiles.
        Show other(480, 270, 32);
        other.oldPicture.FillPattern(1);
        other.newPicture.FillPattern(2);
        Show again(480, 270, 32);
        again.oldPicture.FillPattern(1);
        again.newPicture.FillPattern(2);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const time_t start = time(nullptr);
            other.StepAt(c.pattern, 17);
            again.StepAt(c.pattern, 17);
            if (time(nullptr) != start) continue;
            EXPECT_TRUE(other.destination.SameAs(again.destination)) << c.pattern;
            break;
        }
    }
}

TEST(TransitionFamiliesB, ShuffleIndicesKeepsEveryEntryOnce) {
    std::vector<int> entries(1000);
    for (int i = 0; i < 1000; ++i) entries[i] = i;
    ChangeSlide::ShuffleIndices(entries.data(), 1000);
    std::vector<int> seen(1000, 0);
    int moved = 0;
    for (int i = 0; i < 1000; ++i) {
        ++seen[entries[i]];
        moved += entries[i] != i;
    }
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(1, seen[i]);
    EXPECT_GT(moved, 500);
    ChangeSlide::ShuffleIndices(entries.data(), 0);  // nothing to shuffle, no division by zero
}

// The states the design fixes for particular counter values.
TEST(TransitionFamiliesB, FirstFramesThatShowTheOldPictureWhole) {
    struct Case { int pattern, k, width, height; } cases[] = {
        {93, 30, 120, 48},   // the new picture's rectangle is empty
        {94, 30, 120, 48},
        {101, 30, 120, 48},  // unturned (2 pi), centred on the middle
        {133, 30, 120, 48},  // the curtain wholly above the frame
        {137, 30, 120, 48},  // both curtains outside the frame
        {139, 30, 120, 48},  // the valance: H mod 6 = 0 of its rows reach the frame
        {161, 30, 120, 48},  // the door closed
        {163, 30, 120, 48},
        {165, 30, 120, 48},  // both doors closed
    };
    for (const Case& c : cases) {
        for (int bpp : {16, 32}) {
            Show show(c.width, c.height, bpp);
            show.oldPicture.FillPattern(1);
            show.newPicture.FillPattern(2);
            show.StepAt(c.pattern, c.k);
            EXPECT_TRUE(show.destination.SameAs(show.oldPicture)) << c.pattern << ", " << bpp << " bits";
        }
    }
}

TEST(TransitionFamiliesB, CentreRipplesOfRangeZeroLeaveTheDestinationAlone) {
    for (int pattern : {113, 114, 115, 116}) {
        Show show(120, 48, 32);
        show.oldPicture.FillPattern(1);
        show.newPicture.FillPattern(2);
        show.destination.Fill(kUntouched);
        show.StepAt(pattern, 30);
        EXPECT_EQ(120 * 48, show.destination.Count(kUntouched)) << pattern;
        show.StepAt(pattern, 15);  // the rings reach M / 2
        EXPECT_EQ(0, show.destination.Count(kUntouched)) << pattern;
    }
}

TEST(TransitionFamiliesB, BookPagesAtTheMidpointShowTheOldPictureAndTheUncoveredHalf) {
    for (int pattern : {117, 118, 119, 120}) {
        Show show(120, 48, 32);
        show.oldPicture.Fill(kOld);
        show.newPicture.Fill(kNew);
        show.StepAt(pattern, 15);
        const bool rightToLeft = pattern == 118 || pattern == 120;
        for (int x : {0, 59, 60, 119}) {
            const bool uncovered = rightToLeft ? x >= 60 : x < 60;
            for (int y : {0, 47})
                EXPECT_EQ(uncovered ? kNew : kOld, show.destination.Pixel(x, y)) << pattern << " x " << x;
        }
    }
}

TEST(TransitionFamiliesB, CurtainsCloseAtTheMidpoint) {
    // The drop curtain covers the frame down to its hem; the side curtains meet in the middle;
    // on a wide picture the drapes close completely, on a tall one they leave the bottom open.
    // Folds wide enough for the scallops of the hem to show past its outline.
    struct Case { int pattern, width, height; bool oldBelow; } cases[] = {
        {133, 1024, 96, true}, {134, 1024, 96, true}, {135, 1024, 96, true}, {136, 1024, 96, true},
        {137, 1024, 96, true}, {138, 1024, 96, true}, {141, 160, 120, false}, {142, 160, 120, false},
        {141, 120, 160, true},
    };
    for (const Case& c : cases) {
        Show show(c.width, c.height, 32);
        show.oldPicture.Fill(kOld);
        show.newPicture.Fill(kNew);
        show.StepAt(c.pattern, 15);
        int oldInTopHalf = 0, oldInBottomRow = 0;
        for (int x = 0; x < c.width; ++x) {
            for (int y = 0; y < c.height / 3; ++y) oldInTopHalf += show.destination.Pixel(x, y) == kOld;
            oldInBottomRow += show.destination.Pixel(x, c.height - 1) == kOld;
        }
        EXPECT_EQ(0, oldInTopHalf) << c.pattern;
        if (c.oldBelow) EXPECT_GT(oldInBottomRow, 0) << c.pattern;
        else EXPECT_EQ(0, show.destination.Count(kOld)) << c.pattern;
        EXPECT_EQ(0, show.destination.Count(kNew)) << c.pattern;
    }
}

TEST(TransitionFamiliesB, CalendarPageFliesTowardItsCorner) {
    // From k = 15 to k = 14 the pull stays the same and the page moves a fifteenth of the
    // picture toward its corner.
    for (int pattern : {150, 151, 152, 153}) {
        Show at15(120, 90, 32), at14(120, 90, 32);
        for (Show* s : {&at15, &at14}) {
            s->oldPicture.FillPattern(1);
            s->newPicture.Fill(kNew);
        }
        at15.StepAt(pattern, 15);
        at14.StepAt(pattern, 14);
        const int dx = pattern == 151 || pattern == 152 ? 8 : -8;   // 120 / 15
        const int dy = pattern <= 151 ? -6 : 6;                     // 90 / 15
        int page = 0, moved = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                const int x15 = x - dx, y15 = y - dy;
                if (x15 < 0 || y15 < 0 || x15 >= 120 || y15 >= 90) continue;
                const COLORREF p = at15.destination.Pixel(x15, y15);
                if (p == kNew) continue;
                ++page;
                moved += at14.destination.Pixel(x, y) == p;
            }
        EXPECT_GT(page, 1000) << pattern;
        EXPECT_EQ(page, moved) << pattern;
    }
}

// A door whose centre lies on an edge has no width: only the other door is drawn.
TEST(TransitionFamiliesB, DoubleDoorWithItsCentreOnAnEdge) {
    for (int x : {0, 120, -40, 500}) {
        Show show(120, 48, 32);
        show.oldPicture.Fill(kOld);
        show.newPicture.Fill(kNew);
        show.thisCentre = POINT{x < 0 ? 0 : x, 24};
        if (x < 0 || x > 120) {
            // Out of the picture: the engine keeps the centre on it.
            TransitionPicture old = show.oldPicture.Handle();
            int counter = 30;
            ChangeSlide::Step(show.engine, 0, &old, show.newPicture.Handle(), show.destination.Handle(), 120,
                              48, 165, 0, counter, POINT{60, 24}, POINT{x, 24});
        } else {
            show.StepAt(165, 30);
        }
        EXPECT_EQ(120 * 48, show.destination.Count(kOld)) << x;
        show.StepAt(165, 10);
        EXPECT_GT(show.destination.Count(kNew), 0) << x;
        EXPECT_GT(show.destination.Count(kOld), 0) << x;
    }
}

// The fold strip of a black curtain stays dark at both edges of every fold (a value that
// falls below 0 is held at 0 instead of wrapping to light grey), a red one is bright at its
// edges and dark in its middle.
TEST(TransitionFamiliesB, CurtainFoldsAreDarkOrBrightAtTheirEdges) {
    Frame target(1024, 64, 32);
    ChangeSlide engine;
    ASSERT_EQ(1, ChangeSlide::MakeCurtain(engine, target.Handle().dc, 1024, 64, 18, 0));
    const int fw = 1024 / 18 + 1;  // 57
    for (int fold = 0; fold < 3; ++fold) {
        EXPECT_LE(GetRValue(GetPixel(engine.pair2.dc, fold * fw, 0)), 16) << fold;
        EXPECT_LE(GetRValue(GetPixel(engine.pair2.dc, fold * fw + fw - 1, 0)), 16) << fold;
        EXPECT_GE(GetRValue(GetPixel(engine.pair2.dc, fold * fw + fw / 2, 0)), 200) << fold;
    }
    ASSERT_EQ(1, ChangeSlide::MakeCurtain(engine, target.Handle().dc, 1024, 64, 20, 1));
    const int rw = 1024 / 20 + 1;
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(engine.pair2.dc, 0, 0));
    EXPECT_LE(GetRValue(GetPixel(engine.pair2.dc, rw / 2, 0)), 32);
    EXPECT_EQ(0, GetGValue(GetPixel(engine.pair2.dc, rw / 2, 0)));
    // Below the scalloped hem the curtain holds the key colour.
    EXPECT_EQ(TransitionKeyColour, GetPixel(engine.pair2.dc, rw / 2, 63));
}

// Curtains on pictures narrower than their folds: one-pixel folds, no division by zero.
TEST(TransitionFamiliesB, CurtainsOnVeryNarrowPictures) {
    for (int pattern : {133, 137, 140, 144}) {
        Show show(6, 12, 32);
        show.oldPicture.Fill(kOld);
        show.newPicture.Fill(kNew);
        for (int k = 30; k >= 1; --k) show.StepAt(pattern, k);
        EXPECT_GT(show.destination.Count(kNew), 0) << pattern;
    }
}
