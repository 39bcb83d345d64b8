// The stage curtains and the rolls drawn over the frame on its bits give the
// frames of the plain way (curtains drawn afresh, surfaces made anew, every
// layer keyed through its own copy), on device bitmaps and on sections of
// 16, 24 and 32 bits per pixel.
#include <gtest/gtest.h>
#include <vector>
#include "show/transition.h"
#include "show/transition_curtain.h"
#include "show/transition_keyed_frame.h"
#include "show/transition_workers.h"
#include "tests/show/transition_fixture.h"

namespace {

using transition_test::Picture;

struct Size {
    int w, h;
};

// One transition's pictures (0 bits per pixel: device bitmaps compatible with
// the screen) and its engine.
struct Showing {
    Showing(Size size, int bpp)
        : size(size), oldPicture(size.w, size.h, bpp), newPicture(size.w, size.h, bpp),
          destination(size.w, size.h, bpp) {
        oldPicture.FillPattern(1);
        newPicture.FillPattern(2);
        destination.FillPattern(3);
        // The fourth byte of a 32-bit pixel is the picture's own: a layer drawn over it
        // leaves it as it is.
        if (bpp == 32)
            for (Picture* p : {&oldPicture, &newPicture}) {
                std::vector<uint8_t> bits = p->Bits();
                for (size_t i = 3; i < bits.size(); i += 4) bits[i] = (uint8_t)(0x40 + i % 131);
                p->SetBits(bits);
            }
    }
    // The frame at counter k.
    std::vector<uint8_t> FrameAt(int pattern, int k, bool withOld) {
        const TransitionPicture old = oldPicture.Handle();
        int counter = k;
        ChangeSlide::Step(engine, 0, withOld ? &old : nullptr, newPicture.Handle(),
                          destination.Handle(), size.w, size.h, pattern, 3, counter,
                          {size.w / 3, size.h / 3}, {size.w * 2 / 3, size.h / 2});
        GdiFlush();
        return destination.Bits();
    }
    Size size;
    Picture oldPicture, newPicture, destination;
    ChangeSlide engine;
};

// Switches every family to its plain way for the life of the object.
struct PlainWay {
    PlainWay() {
        transition_curtain::keepCurtains = false;
        ChangeSlide::keepWorkPairs = false;
    }
    ~PlainWay() {
        transition_curtain::keepCurtains = true;
        ChangeSlide::keepWorkPairs = true;
    }
};

}  // namespace

TEST(TransitionCurtainBits, FramesOnBitsAreThoseOfThePlainWay) {
    // Wide and tall pictures, odd widths (the curtains meet at W / 2), drops that keep
    // the drapes short of the bottom; the pausing families at one size each.
    const struct Case {
        int pattern;
        Size size;
    } cases[] = {
        {133, {131, 90}}, {136, {91, 124}},  {137, {131, 90}}, {138, {91, 124}},
        {139, {131, 90}}, {140, {91, 124}},  {141, {131, 90}}, {142, {91, 124}},
        {143, {131, 90}}, {144, {91, 124}},  {144, {64, 64}},  {145, {131, 90}},
        {146, {131, 90}}, {147, {131, 90}},  {148, {91, 124}}, {149, {91, 124}},
    };
    const int ks[] = {30, 27, 16, 15, 14, 5};
    for (const Case& c : cases)
        for (int bpp : {0, 16, 24, 32}) {
            transition_curtain::ForgetCurtains();
            Showing fast(c.size, bpp), plain(c.size, bpp);
            for (bool withOld : {true, false})
                for (int k : ks) {
                    if (!withOld && k < 15) continue;   // the old picture shows in the first half
                    const std::vector<uint8_t> onBits = fast.FrameAt(c.pattern, k, withOld);
                    std::vector<uint8_t> drawn;
                    {
                        PlainWay way;
                        drawn = plain.FrameAt(c.pattern, k, withOld);
                    }
                    EXPECT_TRUE(onBits == drawn)
                        << "pattern " << c.pattern << " k " << k << ", " << bpp
                        << " bits (0: device), " << c.size.w << "x" << c.size.h
                        << (withOld ? "" : ", no old picture");
                }
        }
    transition_curtain::ForgetCurtains();
}

// The frame must not depend on how many threads key the layers over it.
TEST(TransitionCurtainBits, OneWorkerAndFourGiveTheSameFrames) {
    const int workers = transition_workers::Count();
    for (int pattern : {140, 143, 145, 146, 149}) {
        std::vector<uint8_t> frames[2];
        for (int i = 0; i < 2; ++i) {
            transition_workers::SetCount(i == 0 ? 1 : 4);
            Showing run({160, 120}, 0);
            frames[i] = run.FrameAt(pattern, 20, true);
        }
        transition_workers::SetCount(workers);
        EXPECT_TRUE(frames[0] == frames[1]) << "pattern " << pattern;
    }
}

// Layers keyed over the frame on its bits, partly outside it, against the keyed
// copy of the same layers one after the other.
TEST(TransitionCurtainBits, KeyedLayersMatchKeyedCopies) {
    const int W = 48, H = 36;
    const POINT offsets[] = {{0, 0}, {7, -5}, {-30, 9}, {W - 1, H - 1}, {-W + 2, -H + 2}, {W, 0}};
    for (int bpp : {0, 16, 24, 32})
        for (const POINT& at : offsets) {
            Picture layer(W, H, bpp), onBits(W, H, bpp), copied(W, H, bpp);
            layer.FillPattern(4);
            onBits.FillPattern(5);
            copied.FillPattern(5);
            // Key out a block and a diagonal of the layer.
            HDC l = layer.Handle().dc;
            ChangeSlide::FillSolid(l, 5, 6, 30, 20, TransitionKeyColour);
            for (int i = 0; i < H; ++i) SetPixelV(l, i, i, TransitionKeyColour);
            GdiFlush();

            TransitionStep step;
            step.destination = onBits.Handle();
            step.width = W;
            step.height = H;
            transition_keyed::Frame frame;
            ASSERT_TRUE(frame.Open(step)) << bpp;
            const transition_keyed::Rows rows = frame.SurfaceRows(l, 0);
            ASSERT_FALSE(rows.Empty()) << bpp;
            frame.KeyOver(rows, at.x, at.y, TransitionKeyColour);
            frame.KeyOver(rows, at.x / 2, -at.y, TransitionKeyColour);
            frame.Store();

            {
                PlainWay way;
                ChangeSlide::KeyedCopy(copied.Handle().dc, at.x, at.y, W, H, l, TransitionKeyColour);
                ChangeSlide::KeyedCopy(copied.Handle().dc, at.x / 2, -at.y, W, H, l,
                                       TransitionKeyColour);
            }
            GdiFlush();
            EXPECT_TRUE(onBits.Bits() == copied.Bits())
                << bpp << " bits (0: device), at " << at.x << "," << at.y;
        }
}

// A frame of another size than the step's, or a layer of another depth, is refused:
// the families then take the plain way.
TEST(TransitionCurtainBits, FrameRefusesWhatItCannotKey) {
    Picture small(20, 10, 32), layer(40, 30, 16), frame32(40, 30, 32);
    TransitionStep step;
    step.destination = small.Handle();
    step.width = 40;
    step.height = 30;
    transition_keyed::Frame frame;
    EXPECT_FALSE(frame.Open(step));

    step.destination = frame32.Handle();
    ASSERT_TRUE(frame.Open(step));
    EXPECT_TRUE(frame.SurfaceRows(layer.Handle().dc, 0).Empty());
    EXPECT_TRUE(frame.SurfaceRows(small.Handle().dc, 0).Empty());   // smaller than the frame
}
