// Zoom limits, fitting, the console's place and marks, and the scroll size.
#include <gtest/gtest.h>
#include "editor/view_zoom.h"

namespace {

// One request to ClampZoom: the zoom asked for, the slide's width and height, and the zoom it
// should come back as.
struct ClampCase {
    float requested;
    int width, height;
    float expected;
};

// Above the 400 % cap, the zoomed larger side may not pass 5000 pixels: 4.0 on a width of 2000
// gives 8000, so the zoom drops to 5000 / 2000 = 2.5, while a height of 3000 brings it to 5000 /
// 3000, below 2.5.
TEST(ClampZoom, KeepsEightToFourHundredPercentAndFiveThousandPixels)
{
    const ClampCase cases[] = {
        {1.0f, 1000, 1000, 1.0f},
        {4.0f, 1000, 1000, 4.0f},
        {5.0f, 1000, 1000, 4.0f},
        {0.05f, 1000, 1000, 0.08f},
        {4.0f, 2000, 1000, 2.5f},
        {4.0f, 1000, 2000, 2.5f},
        {4.0f, 2000, 3000, 5000.0f / 3000.0f},   // the height rule wins
        {0.08f, 1000, 1000, 0.08f},
        {2.5f, 2000, 1000, 2.5f},
    };
    for (const ClampCase& c : cases)
        EXPECT_FLOAT_EQ(c.expected, ClampZoom(c.requested, c.width, c.height))
            << c.requested << " on " << c.width << " x " << c.height;
}

TEST(FitZoom, TakesTheSmallerRatio)
{
    EXPECT_FLOAT_EQ(0.6f, FitZoom(900, 600, 1000, 1000));
    EXPECT_FLOAT_EQ(0.45f, FitZoom(900, 600, 2000, 1000));
    EXPECT_FLOAT_EQ(1.0f, FitZoom(900, 600, 0, 1000));   // no slide: stays at 100 %
}

TEST(ViewScrollSize, IsTheSlideAndFiftyPixelsZoomed)
{
    // The scroll size is (side + 50) × zoom: (1000 + 50) × 1.0 = 1050 here, then (1000 + 50) × 0.5
    // = 525 and (700 + 50) × 0.5 = 375.
    SIZE s = ViewScrollSize(1000, 1000, 1.0f);
    EXPECT_EQ(1050, s.cx);
    EXPECT_EQ(1050, s.cy);
    s = ViewScrollSize(1000, 700, 0.5f);
    EXPECT_EQ(525, s.cx);
    EXPECT_EQ(375, s.cy);
}

TEST(ZoomPercent, ShowsWholePercentInFloat)
{
    EXPECT_EQ(57, ZoomPercent(0.57f));
    EXPECT_EQ(8, ZoomPercent(0.08f));
    EXPECT_EQ(400, ZoomPercent(4.0f));
}

TEST(ConsoleDigits, StartByDigitCount)
{
    EXPECT_EQ(49, ConsoleDigitsLeft(8));
    EXPECT_EQ(31, ConsoleDigitsLeft(57));
    EXPECT_EQ(15, ConsoleDigitsLeft(100));
}

TEST(ClampConsolePosition, StaysSeventyPixelsFromTheEdges)
{
    // The largest place allowed is 400 − 70 = 330 across and 300 − 70 = 230 down.
    RECT client = {0, 0, 400, 300};
    POINT p = ClampConsolePosition(client, POINT{900, 900});
    EXPECT_EQ(330, p.x);
    EXPECT_EQ(230, p.y);
    p = ClampConsolePosition(client, POINT{0, 10});
    EXPECT_EQ(70, p.x);
    EXPECT_EQ(70, p.y);
    // A window too small for the console: the left and top bound win.
    RECT tiny = {0, 0, 100, 120};
    p = ClampConsolePosition(tiny, POINT{79, 79});
    EXPECT_EQ(70, p.x);
    EXPECT_EQ(70, p.y);
}

TEST(ConsoleMarks, PlusMinusAndFace)
{
    EXPECT_EQ(2, ConsoleMarkAt(65, 6));    // the plus mark's upright
    EXPECT_EQ(2, ConsoleMarkAt(50, 20));   // its bar
    EXPECT_EQ(1, ConsoleMarkAt(80, 20));   // right edge exclusive
    EXPECT_EQ(3, ConsoleMarkAt(60, 110));
    EXPECT_EQ(1, ConsoleMarkAt(65, 65));
    EXPECT_TRUE(IsOnConsole(POINT{100, 100}, 165, 100));
    EXPECT_FALSE(IsOnConsole(POINT{100, 100}, 147, 147));
}

TEST(ConsoleRing, DotsAndColours)
{
    POINT c = {100, 100};
    POINT d = ConsoleRingDot(c, 69);   // a whole turn: angle 0
    EXPECT_EQ(169, d.x);
    EXPECT_EQ(100, d.y);
    EXPECT_EQ(RGB(100, 100, 0), ConsoleRingColour(1));
    EXPECT_EQ(RGB(234, 234, 0), ConsoleRingColour(68));
}

}   // namespace
