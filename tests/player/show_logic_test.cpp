// The show window's rules without a window: the transition interval, the
// auto-advance clock, the bar's geometry, the chooser's cells, the closing
// text's lines and the stick's size.
#include <gtest/gtest.h>
#include "show/show_rules.h"

// Speeds below 1 get the interval of speed 1 (140 ms) and speeds above 7 get that of speed 7 (20
// ms), so stored values such as 0, -3 or 65535 still give one of the usual intervals.
TEST(ShowLogic, TransitionIntervalByTheSpeedHeldToTheStoredRange)
{
    const struct {
        int speed;
        int ms;
    } cases[] = {{1, 140}, {4, 80}, {6, 40}, {7, 20}, {0, 140}, {-3, 140}, {8, 20}, {65535, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(c.ms, TransitionInterval(c.speed)) << "speed " << c.speed;
}

TEST(ShowLogic, TheClockMovesAtEachSlidesEndAndEndsOnceAtTheTotal)
{
    const std::vector<uint16_t> seconds = {3, 0, 2};
    // With 3, 0 and 2 seconds the slides end at seconds 3, 3 and 5. At second 3 both the first
    // slide and the zero-second one end, so the clock moves twice. Second 5 is the total, so it is
    // the end, and second 6 is past it, so the end is reported only once.
    const struct {
        int elapsed;
        bool atEnd;
        int moves;
    } cases[] = {{1, false, 0}, {2, false, 0}, {3, false, 2}, {4, false, 0}, {5, true, 0}, {6, false, 0}};
    for (const auto& c : cases) {
        const ShowClockStep step = AdvanceShowClock(seconds, c.elapsed);
        EXPECT_EQ(c.atEnd, step.atEnd) << "second " << c.elapsed;
        EXPECT_EQ(c.moves, step.moves) << "second " << c.elapsed;
    }
    // Slides of 0 seconds only: a second each, so the show still moves and
    // ends (a total of 0 is never met by a clock that starts at 1).
    const struct {
        int elapsed;
        bool atEnd;
        int moves;
    } zeros[] = {{1, false, 1}, {2, false, 1}, {3, true, 0}, {4, false, 0}};
    for (const auto& c : zeros) {
        const ShowClockStep step = AdvanceShowClock({0, 0, 0}, c.elapsed);
        EXPECT_EQ(c.atEnd, step.atEnd) << "second " << c.elapsed;
        EXPECT_EQ(c.moves, step.moves) << "second " << c.elapsed;
    }
    // Long slides add up without overflow.
    const ShowClockStep end = AdvanceShowClock({65535, 65535}, 131070);
    EXPECT_TRUE(end.atEnd);
}

TEST(ShowLogic, TheBarStandsInTheLowerRightCorner)
{
    RECT bar, buttons[kShowButtonCount];
    // On a 1920 x 1080 screen the bar is 302 x 50 pixels, 10 pixels in from the right and bottom
    // edges. Buttons start 7 pixels in and 6 down, each 39 wide on a 42-pixel step, so button 6
    // starts at 1615 + 252 = 1867.
    ShowBarLayout(1920, 1080, bar, buttons);
    EXPECT_EQ(1608, bar.left);
    EXPECT_EQ(1020, bar.top);
    EXPECT_EQ(1910, bar.right);
    EXPECT_EQ(1070, bar.bottom);
    EXPECT_EQ(1615, buttons[0].left);
    EXPECT_EQ(1026, buttons[0].top);
    EXPECT_EQ(39, buttons[0].right - buttons[0].left);
    EXPECT_EQ(1615 + 6 * 42, buttons[6].left);
    // The hover area runs past the bar's 10-pixel margin to the screen's right and bottom edges.
    const RECT hover = ShowBarHoverArea(bar);
    EXPECT_EQ(1920, hover.right);
    EXPECT_EQ(1080, hover.bottom);
    EXPECT_STREQ("終了\n(ESC)", ShowButtonTip(kButtonEnd));
}

namespace {

std::vector<std::string> Labels(const std::vector<ChooserCell>& cells)
{
    std::vector<std::string> labels;
    for (const ChooserCell& c : cells)
        labels.push_back(c.label);
    return labels;
}

}  // namespace

TEST(ShowLogic, ChooserGroupsOfTenAboveTwentySlides)
{
    bool groups = false;
    // The current slide is zero-based: index 12 is slide 13, which lies in 11-20, so the second
    // group cell is the marked one.
    std::vector<ChooserCell> cells = ChooserCells(25, 12, &groups);
    EXPECT_TRUE(groups);
    EXPECT_EQ((std::vector<std::string>{"1-10", "11-20", "21-25"}), Labels(cells));
    EXPECT_FALSE(cells[0].current);
    EXPECT_TRUE(cells[1].current);
    EXPECT_EQ((std::vector<std::string>{"21", "22", "23", "24", "25"}), Labels(ChooserGroupCells(25, 2, 0)));
    EXPECT_EQ(3u, ChooserCells(30, 0, &groups).size());
    EXPECT_EQ("21-30", ChooserCells(30, 0, &groups)[2].label);
    EXPECT_EQ(10u, ChooserGroupCells(30, 2, 0).size());
    // For 30 slides only groups 0 to 2 exist; group 3 or -1 gives no cells instead of a range past
    // the ends.
    EXPECT_TRUE(ChooserGroupCells(30, 3, 0).empty());
    EXPECT_TRUE(ChooserGroupCells(30, -1, 0).empty());
    // 21 slides: the third group holds one slide; 100 slides: ten groups.
    EXPECT_EQ((std::vector<std::string>{"1-10", "11-20", "21-21"}), Labels(ChooserCells(21, 0, &groups)));
    const std::vector<ChooserCell> hundred = ChooserCells(100, 99, &groups);
    ASSERT_EQ(10u, hundred.size());
    EXPECT_EQ("91-100", hundred[9].label);
    EXPECT_TRUE(hundred[9].current);
    // Group 1 covers zero-based slides 10 to 19, so its third cell targets index 12, which is also
    // the current slide.
    const std::vector<ChooserCell> group = ChooserGroupCells(25, 1, 12);
    EXPECT_TRUE(group[2].current);
    EXPECT_EQ(12, group[2].target);
}

TEST(ShowLogic, ChooserOneCellPerSlideUpToTwenty)
{
    // Starting from true lets the expectation prove that ChooserCells clears the flag.
    bool groups = true;
    // Up to twenty slides the cells run from the last slide down. The first cell is labelled 20
    // and targets index 19; the last, slide 1, is current for index 0.
    const std::vector<ChooserCell> cells = ChooserCells(20, 0, &groups);
    EXPECT_FALSE(groups);
    ASSERT_EQ(20u, cells.size());
    EXPECT_EQ("20", cells.front().label);
    EXPECT_EQ(19, cells.front().target);
    EXPECT_EQ("1", cells.back().label);
    EXPECT_TRUE(cells.back().current);
    EXPECT_FALSE(cells.front().current);
}

TEST(ShowLogic, ClosingTextLinesSplitAtTheAtSign)
{
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"ご静聴ありがとうございました。", {"ご静聴ありがとうございました。"}},
        {"一行目@二行目", {"一行目", "二行目"}},
        {"@", {"", ""}},
        // The full-width space ends in the byte of "@": no separator there.
        {"a　b@c", {"a　b", "c"}},
    };
    // Each case also checks that CountTextLines agrees with the number of lines ClosingTextLines
    // returns: an empty text is one empty line, and a lone @ gives two.
    for (const auto& c : cases) {
        EXPECT_EQ((int)c.lines.size(), CountTextLines(c.text)) << c.text;
        EXPECT_EQ(c.lines, ClosingTextLines(c.text)) << c.text;
    }
}

TEST(ShowLogic, StickSizeStaysBetweenOneAndThree)
{
    // The second argument is the step. Up from 1 gives 2 and up from 3 stays at 3; down from 1
    // stays at 1 and down from 3 gives 2.
    EXPECT_EQ(2, ClampPointerSize(1, 1));
    EXPECT_EQ(3, ClampPointerSize(3, 1));
    EXPECT_EQ(1, ClampPointerSize(1, -1));
    EXPECT_EQ(2, ClampPointerSize(3, -1));
}

TEST(ShowLogic, TheClockTextInEachNotationIsPaddedToEightCellsWithoutAColon)
{
    const struct {
        int seconds;
        int notation;
        const char* text;
    } cases[] = {
        {3725, 1, "01:02:05"}, {3725, 2, "  02:05 "}, {3725, 3, "   62   "}, {75, 4, "   75   "},
        {5, 4, "    5   "},    {0, 3, "    0   "},    {1234567, 4, " 1234567"}, {12345678, 9, "12345678"},
        {75, 0, "   75   "},
    };
    // 3725 seconds is 1 h 2 min 5 s. Notation 1 shows all three parts, 2 the minutes and seconds
    // within the hour, and 3 the 62 whole minutes. Notations 4, 0 and 9 show plain seconds, set a
    // little right of centre in eight cells until eight digits fill them.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatClockText(c.seconds, c.notation)) << c.seconds << " in " << c.notation;
}

TEST(ShowLogic, ThePreBellShowsThreeTimesAndTheEndNoticeTenTimes)
{
    const struct {
        int blinks;
        int shownTicks;
        int ticksUntilQuiet;
    } cases[] = {{kPreBellBlinks, 3, 6}, {kEndNoticeBlinks, 10, 20}};
    for (const auto& c : cases) {
        ShowBell bell;
        bell.Start(c.blinks);
        int shown = 0, ticks = 0;
        while (bell.Tick()) {
            ++ticks;
            shown += bell.shown;
        }
        // Half the ticks show the bell, 3 of 6 and 10 of 20, and Tick turns false only once
        // blinking is back to 0.
        EXPECT_EQ(c.shownTicks, shown);
        EXPECT_EQ(c.ticksUntilQuiet, ticks);
        EXPECT_EQ(0, bell.blinking);
    }
}

TEST(ShowLogic, TheDisplayRectangleAndItsScale)
{
    const struct {
        int sw, sh, dw, dh;
        bool noEnlarge;
        int x, y, width, height;
        float scale;
    } cases[] = {
        {1920, 1080, 1000, 1000, false, 420, 0, 1080, 1080, 1.08f},
        {1920, 1080, 800, 600, true, 560, 240, 800, 600, 1.0f},
        {1920, 1080, 800, 600, false, 240, 0, 1440, 1080, 1.8f},
        {1280, 1024, 1600, 900, false, 0, 152, 1280, 720, 0.8f},
        {1920, 1080, 2000, 1000, true, 0, 60, 1920, 960, 0.96f},   // larger than the screen: fitted
    };
    // Each slide keeps its proportions at the largest size that fits the screen and is centred.
    // For example, 800 x 600 on 1920 x 1080 scales by 1080 / 600 = 1.8 to 1440 x 1080 at x = (1920
    // - 1440) / 2 = 240. With noEnlarge a smaller slide stays at scale 1, but one larger than the
    // screen is still shrunk.
    for (const auto& c : cases) {
        const ShowDisplayRect r = FitDisplayRect(c.sw, c.sh, c.dw, c.dh, c.noEnlarge);
        EXPECT_EQ(c.x, r.x);
        EXPECT_EQ(c.y, r.y);
        EXPECT_EQ(c.width, r.width);
        EXPECT_EQ(c.height, r.height);
        EXPECT_NEAR(c.scale, DisplayScale(r, c.dw, c.dh), 1e-4) << c.dw << "x" << c.dh;
    }
    // For a height of 1080 the bell is 95 x 74 pixels, 20 in from the left edge and 20 above the
    // bottom (1060 = 1080 - 20).
    const RECT bell = ShowBellRect(1080);
    EXPECT_EQ(20, bell.left);
    EXPECT_EQ(986, bell.top);
    EXPECT_EQ(115, bell.right);
    EXPECT_EQ(1060, bell.bottom);
}
