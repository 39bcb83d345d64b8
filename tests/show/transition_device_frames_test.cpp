// The quicker ways of the cut-out and tile transitions give, on device
// bitmaps as the program hands them over, the frames of the plain ways:
// the cover made on the bits, the halftone made on the bits, the tiles turned
// on the bits and the tunnel's dashes laid on its rings.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "show/transition.h"
#include "show/transition_cover_bits.h"
#include "tests/show/transition_fixture.h"

namespace {

using transition_test::Picture;

// Bands of colour, and in the old picture a band in the key colour, which a
// keyed copy shows the picture beneath through. 32 bits per pixel.
void Paint(Picture& p, int seed, bool keyBand) {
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
    // The fourth byte of each pixel, which the frames leave as the pictures
    // have it, set apart from 0.
    std::vector<uint8_t> bits = p.Bits();
    for (size_t i = 3; i < bits.size(); i += 4) bits[i] = (uint8_t)(0x40 + seed + i / 4 % 7);
    p.SetBits(bits);
    GdiFlush();
}

struct Case {
    int pattern;
    bool* quick;     // set: the quicker way
    bool centred;    // the pattern takes the centres
    int stride;      // frames compared: every stride-th counter, and the last ones
};

void PrintTo(const Case& c, std::ostream* os) { *os << "pattern " << c.pattern; }

// The colours of a picture: its bits with the fourth byte of each pixel left out.
std::vector<uint8_t> ColoursOf(const Picture& p) {
    std::vector<uint8_t> bits = p.Bits();
    for (size_t i = 3; i < bits.size(); i += 4) bits[i] = 0;
    return bits;
}

}  // namespace

// Every frame of each pattern, with and without an old picture, with the
// centres together in the middle and apart towards the corners. One case a
// pattern, so that the test program's shards share them.
class TransitionDeviceFrames : public testing::TestWithParam<Case> {};

TEST_P(TransitionDeviceFrames, QuickerWaysGiveThePlainFrames) {
    const Case& c = GetParam();
    const int W = 240, H = 160;
    const POINT centres[][2] = {{{120, 80}, {120, 80}}, {{20, 150}, {230, 5}}};
    for (bool withOld : {true, false})
        for (const auto& centre : centres) {
            if (!c.centred && centre[0].x != centre[1].x) continue;
            Picture oldPicture(W, H, 0), newPicture(W, H, 0), quick(W, H, 0), plain(W, H, 0);
            ASSERT_TRUE(oldPicture.Ok() && newPicture.Ok() && quick.Ok() && plain.Ok());
            Paint(oldPicture, 1, true);
            Paint(newPicture, 2, false);
            Paint(quick, 3, false);
            Paint(plain, 3, false);
            ChangeSlide quickEngine, plainEngine;
            const TransitionPicture old = oldPicture.Handle();
            for (int k = 30; k >= 1; --k) {
                if (k % c.stride != 0 && k > 3) continue;
                int counter = k;
                ChangeSlide::Step(quickEngine, 0, withOld ? &old : nullptr, newPicture.Handle(),
                                  quick.Handle(), W, H, c.pattern, 0, counter, centre[0], centre[1]);
                *c.quick = false;
                counter = k;
                ChangeSlide::Step(plainEngine, 0, withOld ? &old : nullptr, newPicture.Handle(),
                                  plain.Handle(), W, H, c.pattern, 0, counter, centre[0], centre[1]);
                *c.quick = true;
                // The fourth byte of a pixel is never shown, and the ways differ
                // in it (TransparentBlt writes its own, the keyed copy's block
                // copies carry the picture's): the colours are compared.
                EXPECT_TRUE(ColoursOf(quick) == ColoursOf(plain))
                    << c.pattern << " k " << k << ", centres " << centre[0].x << "," << centre[0].y << " "
                    << centre[1].x << "," << centre[1].y << (withOld ? "" : ", no old picture");
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TransitionDeviceFrames,
    testing::Values(Case{121, &transition_cutout::CoverOnBits::enabled, false, 1},
                    Case{122, &transition_cutout::CoverOnBits::enabled, false, 1},
                    Case{158, &transition_cutout::CoverOnBits::enabled, true, 1},
                    Case{159, &transition_cutout::CoverOnBits::enabled, true, 1},
                    Case{123, &ChangeSlide::halftoneStamps, false, 1},
                    Case{124, &ChangeSlide::halftoneStamps, false, 1},
                    Case{125, &ChangeSlide::halftoneStamps, false, 1},
                    Case{126, &ChangeSlide::halftoneStamps, false, 1},
                    Case{127, &ChangeSlide::tilesOnBits, false, 4},
                    Case{128, &ChangeSlide::tilesOnBits, false, 4},
                    Case{129, &ChangeSlide::tilesOnBits, true, 4},
                    Case{130, &ChangeSlide::tilesOnBits, true, 4},
                    Case{160, &ChangeSlide::tunnelLaysDashes, true, 1},
                    Case{209, &ChangeSlide::flightsReadOld, true, 1},
                    Case{210, &ChangeSlide::flightsReadOld, true, 1},
                    Case{211, &ChangeSlide::flightsReadOld, true, 1},
                    Case{212, &ChangeSlide::flightsReadOld, true, 1}),
    [](const testing::TestParamInfo<Case>& info) { return std::to_string(info.param.pattern); });
