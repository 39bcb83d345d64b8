// The cut-out shapes covered on the bits give the frames of the top picture
// copied onto the work surface and keyed over the picture beneath.
#include <gtest/gtest.h>
#include "show/transition.h"
#include "show/transition_cover_bits.h"
#include "tests/show/transition_fixture.h"

namespace {

using transition_test::Picture;

// Bands of colour, and in the old picture a band in the key colour, which the
// keyed copy shows the picture beneath through.
void Paint(const Picture& p, int seed, bool keyBand) {
    HDC dc = p.Handle().dc;
    for (int i = 0; i < 24; ++i) {
        RECT r = {i * p.Width() / 24, 0, (i + 1) * p.Width() / 24, p.Height()};
        HBRUSH b = CreateSolidBrush(RGB((i * 37 + seed * 50) % 250, (i * 91 + seed) % 250, (i * 13 + seed * 90) % 250));
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    if (keyBand) {
        RECT r = {0, p.Height() / 3, p.Width(), p.Height() / 3 + 9};
        HBRUSH b = CreateSolidBrush(TransitionKeyColour);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    GdiFlush();
}

}  // namespace

// The drawing paper and the clock hands on device bitmaps as the program
// hands them over, with and without an old picture, centred and off centre.
TEST(CoverOnBits, GivesTheFramesOfTheKeyedCopy) {
    const int W = 240, H = 150;
    const POINT centres[] = {{120, 75}, {30, 140}, {239, 0}};
    for (int pattern : {121, 122, 158, 159})
        for (bool withOld : {true, false})
            for (const POINT& c : centres) {
                if (pattern < 158 && c.x != 120) continue;   // the paper takes no centre
                Picture oldPicture(W, H, 0), newPicture(W, H, 0), bits(W, H, 0), plain(W, H, 0);
                ASSERT_TRUE(oldPicture.Ok() && newPicture.Ok() && bits.Ok() && plain.Ok());
                Paint(oldPicture, 1, true);
                Paint(newPicture, 2, false);
                Paint(bits, 3, false);
                Paint(plain, 3, false);
                ChangeSlide bitsEngine, plainEngine;
                const TransitionPicture old = oldPicture.Handle();
                for (int k = 30; k >= 1; --k) {
                    int counter = k;
                    ChangeSlide::Step(bitsEngine, 0, withOld ? &old : nullptr, newPicture.Handle(), bits.Handle(),
                                      W, H, pattern, 0, counter, c, c);
                    transition_cutout::CoverOnBits::enabled = false;
                    counter = k;
                    ChangeSlide::Step(plainEngine, 0, withOld ? &old : nullptr, newPicture.Handle(),
                                      plain.Handle(), W, H, pattern, 0, counter, c, c);
                    transition_cutout::CoverOnBits::enabled = true;
                    EXPECT_TRUE(bits.Bits() == plain.Bits())
                        << pattern << " k " << k << ", centre " << c.x << "," << c.y
                        << (withOld ? "" : ", no old picture");
                }
            }
}
