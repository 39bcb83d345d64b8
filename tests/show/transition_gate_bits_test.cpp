// The gates, the blinds and the doors composed on the pictures' bits give the
// frames of the plain way through work surfaces, keyed copies and StretchBlt:
// odd sizes, centres on the edges, pictures holding the key colour and black,
// with and without an old picture, and new pictures under the same handles.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include "show/transition.h"
#include "show/transition_seam.h"
#include "show/transition_slide_turn.h"
#include "show/transition_stretch.h"
#include "tests/show/transition_b_support.h"

using transb_test::Frame;
using transb_test::Show;

namespace {

// Switches a family's quick way off for one Step of the plain show.
struct Family {
    const char* name;
    std::vector<int> patterns;
    void (*plain)(bool on);
};

const Family kFamilies[] = {
    {"shaped gates", {67, 68, 69, 70, 71, 72, 77, 78, 79, 80, 81, 82},
     [](bool on) { transition_seam::keepHalves = !on; }},
    {"turning gates", {73, 74, 83, 84}, [](bool on) { transition_turn::gatesOnBits = !on; }},
    {"doors", {161, 162, 163, 164, 165, 166}, [](bool on) { ChangeSlide::doorsOnBits = !on; }},
};

// The picture with a block in the key colour (it must show as the key, not
// let the picture beneath through where the plain way does not) and a black
// band (which the doors mark).
void Paint(Frame& f, int seed) {
    f.FillPattern(seed);
    HDC dc = f.Handle().dc;
    const int W = f.Width(), H = f.Height();
    HBRUSH key = CreateSolidBrush(TransitionKeyColour);
    RECT block = {W / 5, H / 4, W / 5 + 9, H / 4 + 7};
    FillRect(dc, &block, key);
    DeleteObject(key);
    RECT band = {W - 20, 0, W - 13, H};
    FillRect(dc, &band, (HBRUSH)GetStockObject(BLACK_BRUSH));
    GdiFlush();
}

void Prepare(Show& s, int seed, POINT centre, bool withOld) {
    Paint(s.oldPicture, seed);
    Paint(s.newPicture, seed + 1);
    s.thisCentre = centre;
    s.withOld = withOld;
}

// Steps both shows at k, the plain one with the family's quick way off, and
// checks that the frames agree.
void Compare(Show& quick, Show& plain, const Family& f, int pattern, int k, const char* what) {
    quick.StepAt(pattern, k);
    f.plain(true);
    plain.StepAt(pattern, k);
    f.plain(false);
    const int W = quick.destination.Width(), H = quick.destination.Height();
    EXPECT_EQ(W * H, quick.destination.CountEqual(plain.destination))
        << f.name << " " << pattern << " k " << k << ", " << quick.destination.Bits() << " bits, "
        << W << "x" << H << ", centre " << quick.thisCentre.x << "," << quick.thisCentre.y << ", "
        << what;
}

// The largest difference between two frames in levels of the depth's own
// channels (5, 6 and 5 bits at 16 bits per pixel).
int LevelsApart(const Frame& a, const Frame& b) {
    auto level = [&](int v, int bits) { return a.Bits() == 16 ? (v * ((1 << bits) - 1) + 127) / 255 : v; };
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const COLORREF p = a.Pixel(x, y), q = b.Pixel(x, y);
            worst = std::max({worst, std::abs(level(GetRValue(p), 5) - level(GetRValue(q), 5)),
                              std::abs(level(GetGValue(p), 6) - level(GetGValue(q), 6)),
                              std::abs(level(GetBValue(p), 5) - level(GetBValue(q), 5))});
        }
    return worst;
}

}  // namespace

TEST(TransitionGatesOnBits, GatesAndDoorsGiveThePlainFrames) {
    struct Size { int w, h; } sizes[] = {{123, 77}, {90, 131}};
    for (const Family& f : kFamilies)
        for (int pattern : f.patterns)
            for (const Size& size : sizes)
                for (int bpp : {16, 24, 32}) {
                    const POINT centres[] = {{size.w / 2, size.h / 2}, {0, 0}, {size.w - 1, size.h - 1},
                                             {size.w / 3, size.h * 2 / 3}};
                    // Only the shaped gates and the double doors use the centre.
                    const bool centred = pattern < 73 || (pattern > 76 && pattern < 83) || pattern > 164;
                    for (const POINT& c : centres) {
                        if (!centred && c.x != size.w / 2) continue;
                        for (bool withOld : {true, false}) {
                            Show quick(size.w, size.h, bpp), plain(size.w, size.h, bpp);
                            Prepare(quick, 1, c, withOld);
                            Prepare(plain, 1, c, withOld);
                            for (int k : {30, 29, 22, 15, 14, 7, 1})
                                Compare(quick, plain, f, pattern, k, withOld ? "old picture" : "no old picture");
                        }
                    }
                }
}

// A picture kept from the first frame is read again when a new transition
// starts with the same engine and the same handles but other pictures, when
// the old picture goes and when the pattern changes.
TEST(TransitionGatesOnBits, KeptPicturesAreReadAgainForANewTransition) {
    for (const Family& f : kFamilies)
        for (int pattern : {f.patterns.front(), f.patterns.back()})
            for (int bpp : {16, 32}) {
                Show quick(100, 70, bpp), plain(100, 70, bpp);
                Prepare(quick, 1, {40, 30}, true);
                Prepare(plain, 1, {40, 30}, true);
                for (int k : {30, 26, 21}) Compare(quick, plain, f, pattern, k, "first run");
                Prepare(quick, 5, {40, 30}, true);
                Prepare(plain, 5, {40, 30}, true);
                for (int k : {30, 26, 21}) Compare(quick, plain, f, pattern, k, "new pictures");
                quick.withOld = plain.withOld = false;
                Compare(quick, plain, f, pattern, 18, "old picture gone");
                const int other = f.patterns[1];
                Compare(quick, plain, f, other, 16, "other pattern");
                Compare(quick, plain, f, pattern, 12, "back to the pattern");
            }
}

// The blinds squeezed on the bits stay within one level per channel of
// StretchBlt's halftone stretch, with strips that do not divide the picture
// evenly and strips of a few pixels.
TEST(TransitionGatesOnBits, BlindsStayWithinALevelOfTheSystemStretch) {
    struct Size { int w, h; } sizes[] = {{150, 100}, {97, 61}};
    for (int pattern = 87; pattern <= 92; ++pattern)
        for (const Size& size : sizes)
            for (int bpp : {16, 24, 32})
                for (bool withOld : {true, false}) {
                    Show quick(size.w, size.h, bpp), plain(size.w, size.h, bpp);
                    Prepare(quick, 2, {-1, -1}, withOld);
                    Prepare(plain, 2, {-1, -1}, withOld);
                    for (int k = 30; k >= 1; k -= 3) {
                        quick.StepAt(pattern, k);
                        TransitionStretch::onBits = false;
                        plain.StepAt(pattern, k);
                        TransitionStretch::onBits = true;
                        EXPECT_GE(1, LevelsApart(quick.destination, plain.destination))
                            << pattern << " k " << k << ", " << bpp << " bits, " << size.w << "x"
                            << size.h << (withOld ? "" : ", no old picture");
                    }
                }
}
