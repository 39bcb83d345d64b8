// The geometry of printed sheets: cells, the slide pictures in them, the
// sheet count, the range check, the margins' bounds and where the sheet area
// lies on the preview paper and on the printer's page.
#include <gtest/gtest.h>
#include <string>
#include "res/tessaly_ids.h"
#include "show/print_layout.h"

TEST(SheetCells, SizesAndOriginsOfEachLayout)
{
    struct Case {
        int n, rowsFirst, width, height;
        SIZE cell;
        POINT origins[6];
    };
    const Case cases[] = {
        {1, 1, 900, 600, {900, 600}, {{10, 20}}},
        // 2 a sheet on an area 1700 high: cells 800 high, the second 900 below the first.
        {2, 1, 1000, 1700, {1000, 800}, {{10, 20}, {10, 920}}},
        // 6 a sheet, row by row: left, right, then the next row.
        {6, 1, 1700, 2600, {800, 800}, {{10, 20}, {910, 20}, {10, 920}, {910, 920}, {10, 1820}, {910, 1820}}},
        // column by column: down the left column first.
        {6, 0, 1700, 2600, {800, 800}, {{10, 20}, {10, 920}, {10, 1820}, {910, 20}, {910, 920}, {910, 1820}}},
        // odd sizes: every division truncates.
        {6, 1, 101, 77, {47, 23}, {{10, 20}, {64, 20}, {10, 47}, {64, 47}, {10, 74}, {64, 74}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " a sheet, rowsFirst " << c.rowsFirst << ", " << c.width << "x"
                                        << c.height);
        const SIZE cell = SheetCellSize(c.n, c.width, c.height);
        EXPECT_EQ(c.cell.cx, cell.cx);
        EXPECT_EQ(c.cell.cy, cell.cy);
        for (int k = 0; k < c.n; ++k) {
            const POINT p = SheetCellOrigin(c.n, c.rowsFirst, k, 10, 20, c.width, c.height);
            EXPECT_EQ(c.origins[k].x, p.x) << "cell " << k;
            EXPECT_EQ(c.origins[k].y, p.y) << "cell " << k;
        }
    }
}

TEST(SheetCells, SlidePictureKeepsTheSlidesProportions)
{
    struct Case {
        SIZE cell;
        int slideWidth, slideHeight;
        RECT image;
        float scale;
    };
    const Case cases[] = {
        // A 1000 x 1000 slide in a 400 x 300 cell: 300 x 300, 50 in from the left.
        {{400, 300}, 1000, 1000, {150, 200, 450, 500}, 0.3f},
        // A wide slide in a tall cell: as wide as the cell, centred in height.
        {{300, 400}, 1000, 500, {100, 325, 400, 475}, 0.3f},
        // Exactly the cell's proportions: the whole cell.
        {{400, 300}, 800, 600, {100, 200, 500, 500}, 0.5f},
    };
    for (const Case& c : cases) {
        float scale = 0;
        const RECT r = SlideImageRect(POINT{100, 200}, c.cell, c.slideWidth, c.slideHeight, &scale);
        EXPECT_EQ(c.image.left, r.left);
        EXPECT_EQ(c.image.top, r.top);
        EXPECT_EQ(c.image.right, r.right);
        EXPECT_EQ(c.image.bottom, r.bottom);
        EXPECT_FLOAT_EQ(c.scale, scale);
    }
}

TEST(SheetCount, SlidesOverSlidesASheet)
{
    const int cases[][3] = {{1, 1, 1}, {7, 6, 2}, {6, 6, 1}, {12, 6, 2}, {13, 6, 3}, {5, 2, 3}, {100, 1, 100}, {0, 6, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c[2], SheetCount(c[0], c[1])) << c[0] << " slides, " << c[1] << " a sheet";
}

TEST(SheetRange, MessagesForEveryBadRange)
{
    struct Case {
        int mode;
        const char *previewed, *from, *to;
        int message, first, last;
    };
    const Case cases[] = {
        {1, "", "", "", 0, 1, 5},
        {2, "3", "", "", 0, 3, 3},
        {2, "6", "", "", kMsgPreviewSheet, 0, 0},
        {2, "0", "", "", kMsgPreviewSheet, 0, 0},
        {2, "x", "", "", kMsgPreviewSheet, 0, 0},
        {3, "", "3", "3", 0, 3, 3},
        {3, "", "2", "5", 0, 2, 5},
        {3, "", "4", "2", kMsgSheetOrder, 0, 0},
        {3, "", "", "2", kMsgFirstSheet, 0, 0},
        {3, "", "9", "2", kMsgFirstSheet, 0, 0},
        {3, "", "1", "6", kMsgLastSheet, 0, 0},
        {3, "", "1", "2a", kMsgLastSheet, 0, 0},
    };
    for (const Case& c : cases) {
        int first = 0, last = 0;
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " '" << c.previewed << "' '" << c.from << "' '"
                                        << c.to << "'");
        EXPECT_EQ(c.message, CheckSheetRange(c.mode, 5, c.previewed, c.from, c.to, &first, &last));
        if (c.message == 0) {
            EXPECT_EQ(c.first, first);
            EXPECT_EQ(c.last, last);
        }
    }
}

TEST(Margins, LeastMarginsFromTheUnprintableOffsets)
{
    PrinterMetrics m;
    m.dpiX = m.dpiY = 300;
    m.offsetX = 50;   // 4.23 mm
    m.offsetY = 25;   // 2.11 mm
    int minX = 0, minY = 0;
    MinimumMargins(m, &minX, &minY);
    EXPECT_EQ(4, minX);
    EXPECT_EQ(2, minY);
    EXPECT_EQ(4, LeastMargin(kMarginLeft, minX, minY));
    EXPECT_EQ(4, LeastMargin(kMarginRight, minX, minY));
    EXPECT_EQ(6, LeastMargin(kMarginTop, minX, minY));
    EXPECT_EQ(14, LeastMargin(kMarginBottom, minX, minY));
}

TEST(Margins, LargeOffsetsStillLeaveEverySideARange)
{
    // A 12 mm vertical offset would ask for at least 84 mm at the bottom:
    // more than the 50 the margins may have.
    for (int side = 0; side < 4; ++side) {
        const int least = LeastMargin(side, 60, 12);
        EXPECT_LE(least, kMarginMostMm) << "side " << side;
    }
    EXPECT_EQ(36, LeastMargin(kMarginTop, 60, 12));
    EXPECT_EQ(50, LeastMargin(kMarginBottom, 60, 12));
    EXPECT_EQ(50, LeastMargin(kMarginLeft, 60, 12));
}

TEST(PreviewPaper, LargestPaperOfItsProportionsCentred)
{
    const RECT area = {10, 20, 338, 448};   // 328 x 428: the paper gets 300 x 400 at most
    // A4 portrait: as wide as it may be, 300 x 424 is too high, so 400 high.
    RECT p = PreviewPaperRect(area, 210.0, 297.0);
    EXPECT_EQ(282, p.right - p.left);
    EXPECT_EQ(400, p.bottom - p.top);
    EXPECT_EQ(10 + (328 - 282) / 2, p.left);
    EXPECT_EQ(20 + 14, p.top);
    // A4 landscape: 300 wide, 212 high.
    p = PreviewPaperRect(area, 297.0, 210.0);
    EXPECT_EQ(300, p.right - p.left);
    EXPECT_EQ(212, p.bottom - p.top);
    EXPECT_EQ(20 + (428 - 212) / 2, p.top);
}

TEST(PreviewPaper, MarginsAtThePapersScale)
{
    // A 210 mm paper drawn 105 pixels wide: 2 mm a pixel, whatever the screen's resolution.
    const RECT paper = {0, 0, 105, 148};
    const int margins[4] = {20, 30, 10, 40};
    const RECT area = SheetAreaOnPaper(paper, margins, 210.0, 297.0);
    EXPECT_EQ(10, area.left);
    EXPECT_EQ(14, area.top);   // 30 * 148 / 297 = 14.9
    EXPECT_EQ(100, area.right);
    EXPECT_EQ(148 - 19, area.bottom);   // 40 * 148 / 297 = 19.9
}

TEST(PrinterPage, SheetAreaMeasuredFromThePapersEdges)
{
    // 300 dpi A4 (2480 x 3508) whose printable corner lies 50 x 75 pixels in.
    PrinterMetrics m;
    m.dpiX = m.dpiY = 300;
    m.paperWidth = 2480;
    m.paperHeight = 3508;
    m.offsetX = 50;
    m.offsetY = 75;
    const int margins[4] = {25, 25, 10, 10};
    const RECT r = SheetAreaOnPrinter(m, margins);
    EXPECT_EQ(295 - 50, r.left);            // 25 mm = 295 px from the paper's left edge
    EXPECT_EQ(295 - 75, r.top);
    EXPECT_EQ(2480 - 118 - 50, r.right);    // 10 mm = 118 px from the right edge
    EXPECT_EQ(3508 - 118 - 75, r.bottom);
    EXPECT_NEAR(210.0, PaperWidthMm(m), 0.1);
    EXPECT_NEAR(297.0, PaperHeightMm(m), 0.1);
}

TEST(PaperNames, PublishedSizesAndTheRest)
{
    EXPECT_STREQ("Letter, 81/2x11inch", PaperSizeName(1));
    EXPECT_STREQ("A4Sheet, 210x297mm", PaperSizeName(9));
    EXPECT_STREQ("B5Sheet, 182x257mm", PaperSizeName(13));
    EXPECT_STREQ("C3Envelope, 324x458mm", PaperSizeName(29));
    EXPECT_STREQ("GermanLegalFanfold, 81/2x13inch", PaperSizeName(41));
    EXPECT_STREQ("etc.", PaperSizeName(0));
    EXPECT_STREQ("etc.", PaperSizeName(42));
    EXPECT_STREQ("etc.", PaperSizeName(256));
}
