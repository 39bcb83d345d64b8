// The time tunnel's rings with their dashes laid on the outline give the
// pixels of the figure painter's dashed pen, edge pixels included.
#include <gtest/gtest.h>
#include "render/figure.h"
#include "show/transition.h"
#include "show/transition_dashed_ring.h"
#include "tests/show/transition_b_support.h"
#include "tests/show/transition_fixture.h"

namespace {

const COLORREF kGrey = RGB(128, 128, 128);

}  // namespace

// Rings inside the picture, of odd and even sizes, cut by each edge, larger
// than the picture with the outline crossing it, around the whole picture,
// and three pixels thin, filled black, white and in the key colour, over a
// pattern: the same pixels as the dashed pen.
TEST(DashedRings, GiveThePixelsOfTheDashedPen) {
    ASSERT_TRUE(DashedRings::MatchesSystemPen());
    const int W = 96, H = 72;
    const RECT boxes[] = {
        {10, 8, 70, 50},    {11, 9, 74, 61},   {30, 30, 33, 41},   {40, 20, 52, 23},
        {-25, 10, 40, 60},  {60, -15, 130, 40}, {5, 40, 90, 110},  {-300, -100, 200, 65},
        {-60, -60, 160, 140}, {-900, -400, 1000, 470}, {47, 35, 50, 38}, {0, 0, 96, 72}};
    const COLORREF fills[] = {RGB(0, 0, 0), RGB(255, 255, 255), TransitionKeyColour};
    for (int bpp : {16, 24, 32})
        for (const RECT& r : boxes)
            for (COLORREF fill : fills) {
                transb_test::Frame pen(W, H, bpp), laid(W, H, bpp);
                pen.FillPattern(3);
                laid.FillPattern(3);
                const POINT box[2] = {{r.left, r.top}, {r.right, r.bottom}};
                DrawFigureAtZoom(1.0f, pen.Handle().dc, 2, box, (int)fill, (int)kGrey, 1, 0, 0, 1);
                DashedRings rings(laid.Handle().dc);
                EXPECT_TRUE(rings.Draw(box, fill, kGrey));
                GdiFlush();
                EXPECT_EQ(W * H, laid.CountEqual(pen))
                    << bpp << " bits, box " << r.left << "," << r.top << " " << r.right << "," << r.bottom
                    << ", fill " << std::hex << fill;
            }
    // On a device bitmap, whose bits are not at hand, the dash is drawn
    // through GDI.
    for (const RECT& r : boxes) {
        transition_test::Picture pen(W, H, 0), laid(W, H, 0);
        ASSERT_TRUE(pen.Ok() && laid.Ok());
        const POINT box[2] = {{r.left, r.top}, {r.right, r.bottom}};
        DrawFigureAtZoom(1.0f, pen.Handle().dc, 2, box, 0xFFFFFF, (int)kGrey, 1, 0, 0, 1);
        DashedRings rings(laid.Handle().dc);
        EXPECT_TRUE(rings.Draw(box, RGB(255, 255, 255), kGrey));
        EXPECT_TRUE(laid.Bits() == pen.Bits())
            << "device bitmap, box " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
}

// A box two pixels thin or less has no outline of its own: it is left to the
// figure painter, and nothing is drawn.
TEST(DashedRings, LeaveThinBoxesToTheFigurePainter) {
    const RECT boxes[] = {{10, 10, 12, 40}, {10, 10, 40, 12}, {10, 10, 10, 10}, {10, 10, 11, 30}};
    for (const RECT& r : boxes) {
        transb_test::Frame frame(32, 48, 32), untouched(32, 48, 32);
        frame.FillPattern(1);
        untouched.FillPattern(1);
        const POINT box[2] = {{r.left, r.top}, {r.right, r.bottom}};
        DashedRings rings(frame.Handle().dc);
        EXPECT_FALSE(rings.Draw(box, RGB(0, 0, 0), kGrey)) << r.right << "," << r.bottom;
        GdiFlush();
        EXPECT_TRUE(frame.SameAs(untouched));
    }
}

// Whole frames of the tunnel, centres in the middle, apart and at the
// corners, with and without an old picture, on sections of 16, 24 and 32
// bits: the same with the dashes laid as with the pen.
TEST(DashedRings, TunnelFramesMatchThoseOfThePen) {
    const int W = 320, H = 180;
    const POINT centres[][2] = {{{160, 90}, {160, 90}}, {{40, 30}, {280, 150}}, {{0, 0}, {319, 179}},
                                {{300, 20}, {15, 170}}};
    for (int bpp : {16, 24, 32})
        for (const auto& c : centres)
            for (bool withOld : {true, false}) {
                transb_test::Show laid(W, H, bpp), pen(W, H, bpp);
                for (transb_test::Show* s : {&laid, &pen}) {
                    s->oldPicture.FillPattern(1);
                    s->newPicture.FillPattern(2);
                    s->destination.FillPattern(3);
                    s->withOld = withOld;
                    s->previousCentre = c[0];
                    s->thisCentre = c[1];
                }
                for (int k = 30; k >= 1; --k) {
                    laid.StepAt(160, k);
                    ChangeSlide::tunnelLaysDashes = false;
                    pen.StepAt(160, k);
                    ChangeSlide::tunnelLaysDashes = true;
                    EXPECT_EQ(W * H, laid.destination.CountEqual(pen.destination))
                        << "k " << k << ", " << bpp << " bits, centres " << c[0].x << "," << c[0].y
                        << " " << c[1].x << "," << c[1].y << (withOld ? "" : ", no old picture");
                }
            }
}
