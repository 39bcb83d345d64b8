// The show window's rules without a window: the transition interval, the
// auto-advance clock, the bar's geometry, the chooser's cells, the closing
// text's lines and the stick's size.
#include <gtest/gtest.h>
#include "show/show_rules.h"

TEST(ShowLogic, TransitionIntervalByTheSpeedHeldToTheStoredRange)
{
    const struct {
        int speed;
        int ms;
    } cases[] = {{1, 140}, {4, 80}, {6, 40}, {7, 20}, {0, 140}, {-3, 140}, {8, 20}, {65535, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(c.ms, TransitionInterval(c.speed)) << "speed " << c.speed;
}

TEST(ShowLogic, TheClockMovesAtEachSlidesEndAndEndsAtTheTotal)
{
    const std::vector<uint16_t> seconds = {3, 0, 2};
    const struct {
        int elapsed;
        bool atEnd;
        int moves;
    } cases[] = {{1, false, 0}, {2, false, 0}, {3, false, 2}, {4, false, 0}, {5, true, 0}, {6, true, 0}};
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
    } zeros[] = {{1, false, 1}, {2, false, 1}, {3, true, 0}, {4, true, 0}};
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
    ShowBarLayout(1920, 1080, bar, buttons);
    EXPECT_EQ(1608, bar.left);
    EXPECT_EQ(1020, bar.top);
    EXPECT_EQ(1910, bar.right);
    EXPECT_EQ(1070, bar.bottom);
    EXPECT_EQ(1615, buttons[0].left);
    EXPECT_EQ(1026, buttons[0].top);
    EXPECT_EQ(39, buttons[0].right - buttons[0].left);
    EXPECT_EQ(1615 + 6 * 42, buttons[6].left);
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
    std::vector<ChooserCell> cells = ChooserCells(25, 12, &groups);
    EXPECT_TRUE(groups);
    EXPECT_EQ((std::vector<std::string>{"1-10", "11-20", "21-25"}), Labels(cells));
    EXPECT_FALSE(cells[0].current);
    EXPECT_TRUE(cells[1].current);
    EXPECT_EQ((std::vector<std::string>{"21", "22", "23", "24", "25"}), Labels(ChooserGroupCells(25, 2, 0)));
    EXPECT_EQ(3u, ChooserCells(30, 0, &groups).size());
    EXPECT_EQ("21-30", ChooserCells(30, 0, &groups)[2].label);
    EXPECT_EQ(10u, ChooserGroupCells(30, 2, 0).size());
    EXPECT_TRUE(ChooserGroupCells(30, 3, 0).empty());
    EXPECT_TRUE(ChooserGroupCells(30, -1, 0).empty());
    const std::vector<ChooserCell> group = ChooserGroupCells(25, 1, 12);
    EXPECT_TRUE(group[2].current);
    EXPECT_EQ(12, group[2].target);
}

TEST(ShowLogic, ChooserOneCellPerSlideUpToTwenty)
{
    bool groups = true;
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
    for (const auto& c : cases) {
        EXPECT_EQ((int)c.lines.size(), CountTextLines(c.text)) << c.text;
        EXPECT_EQ(c.lines, ClosingTextLines(c.text)) << c.text;
    }
}

TEST(ShowLogic, StickSizeStaysBetweenOneAndThree)
{
    EXPECT_EQ(2, ClampPointerSize(1, 1));
    EXPECT_EQ(3, ClampPointerSize(3, 1));
    EXPECT_EQ(1, ClampPointerSize(1, -1));
    EXPECT_EQ(2, ClampPointerSize(3, -1));
}
