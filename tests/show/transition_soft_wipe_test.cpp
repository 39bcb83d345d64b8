// The soft wipes drawn with block copies and mixed rectangles around the
// border give the frames of the pass over the whole pixel buffers, at 16, 24
// and 32 bits per pixel and on device bitmaps.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "show/transition.h"
#include "tests/show/transition_fixture.h"

using transition_test::Picture;

namespace {

typedef std::vector<uint8_t> Bytes;

struct SoftCase {
    int bpp;   // 0: a device bitmap compatible with the screen
    int w, h;
    POINT centre;
    bool withOld;
};

// Every frame of one transition; with `blocks` clear the work pairs are made
// anew, which takes the plain pass over the buffers.
std::vector<Bytes> Frames(const SoftCase& c, int pattern, bool blocks) {
    ChangeSlide::keepWorkPairs = blocks;
    Picture oldP(c.w, c.h, c.bpp), newP(c.w, c.h, c.bpp), dst(c.w, c.h, c.bpp);
    oldP.FillPattern(1);
    newP.FillPattern(2);
    dst.FillPattern(3);
    ChangeSlide engine;
    TransitionPicture o = oldP.Handle();
    std::vector<Bytes> frames;
    int counter = 30;
    while (counter > 0) {
        ChangeSlide::Step(engine, 0, c.withOld ? &o : nullptr, newP.Handle(), dst.Handle(), c.w, c.h,
                          pattern, 0, counter, c.centre, c.centre);
        frames.push_back(dst.Bits());
    }
    ChangeSlide::keepWorkPairs = true;
    return frames;
}

}  // namespace

TEST(TransitionSoftWipes, BlockCopiesAndMixedBorderGiveThePlainFrames) {
    const SoftCase cases[] = {
        {0, 64, 48, {40, 20}, true},
        {16, 120, 140, {50, 70}, true},    // taller than a strip of the ring
        {24, 120, 140, {50, 70}, true},
        {32, 120, 140, {50, 70}, true},
        {32, 100, 60, {0, 59}, true},      // the centre in a corner
        {24, 36, 30, {18, 15}, true},      // smaller than the border bands
        {16, 64, 48, {63, 0}, false},      // no old picture: black
        {0, 200, 120, {150, 100}, false},
    };
    for (const SoftCase& c : cases)
        for (int pattern = 25; pattern <= 32; ++pattern) {
            SCOPED_TRACE("bpp " + std::to_string(c.bpp) + " " + std::to_string(c.w) + "x" +
                         std::to_string(c.h) + " pattern " + std::to_string(pattern) +
                         (c.withOld ? "" : " without old"));
            const std::vector<Bytes> fast = Frames(c, pattern, true);
            const std::vector<Bytes> plain = Frames(c, pattern, false);
            ASSERT_EQ(plain.size(), fast.size());
            for (size_t i = 0; i < fast.size(); ++i)
                if (fast[i] != plain[i]) {
                    ADD_FAILURE() << "frame " << i;
                    break;
                }
        }
}
