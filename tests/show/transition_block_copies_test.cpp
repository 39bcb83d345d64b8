// Frames made with block copies instead of passes over the pictures' bits:
// the hard wipes, the keyed copy of a work surface and the radar's trail give
// the pixels the rules give, at 16, 24 and 32 bits per pixel and on device
// bitmaps.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "show/transition.h"
#include "tests/show/transition_fixture.h"

using transition_test::Picture;

namespace {

typedef std::vector<uint8_t> Bytes;

int BytesPerPixel(const Picture& p) {
    BITMAP bm;
    GetObject(p.Handle().bitmap, sizeof bm, &bm);
    return bm.bmBitsPixel / 8;
}

// A picture with a pattern of the seed in every pixel (never the key colour).
void Paint(Picture& p, int seed) {
    const int bpp = BytesPerPixel(p), stride = p.Stride();
    Bytes bits((size_t)stride * p.Height(), 0);
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            uint8_t* q = &bits[(size_t)y * stride + x * bpp];
            const int v = (x * 13 + y * 7 + seed * 61) % 251;
            q[0] = (uint8_t)(v ^ (seed * 29));
            q[1] = (uint8_t)(y * 3 + seed * 17);
            if (bpp > 2) q[2] = (uint8_t)(x * 5 + seed);
        }
    p.SetBits(bits);
    GdiFlush();
}

// The colour bytes of pixel (x, y): two at 16 bits per pixel, three else.
std::string Colour(const Bytes& b, const Picture& format, int x, int y) {
    const int bpp = BytesPerPixel(format);
    const size_t o = (size_t)y * format.Stride() + (size_t)x * bpp;
    return std::string(b.begin() + o, b.begin() + o + (bpp == 2 ? 2 : 3));
}

// Which picture pixel (x, y) of a hard wipe shows, by the wipes' own rules.
bool WipeShowsNew(int pattern, int k, int W, int H, POINT c, int x, int y) {
    switch (pattern) {
    case 17: return y < (30 - k) * H / 30;
    case 18: return !(y < k * H / 30);
    case 19: return x < (30 - k) * W / 30;
    case 20: return !(x < k * W / 30);
    case 21:
    case 22: {
        const int d = (int)std::sqrt((double)(x - c.x) * (x - c.x) + (double)(y - c.y) * (y - c.y));
        if (pattern == 21) return d <= (30 - k) * H / 30;
        return !(d < H * k / 30);
    }
    default: {
        const int kk = pattern == 23 ? 30 - k : k;
        const bool inside = std::abs(c.x - x) < (W / 2) * kk / 30 && std::abs(c.y - y) < (H / 2) * kk / 30;
        return inside == (pattern == 23);
    }
    }
}

struct WipeCase {
    int bpp;      // 0: a device bitmap compatible with the screen
    int w, h;
    POINT centre;
    bool withOld;
};

}  // namespace

TEST(TransitionBlockCopies, HardWipesShowEachPixelFromThePictureTheRulesGive) {
    const WipeCase cases[] = {
        {0, 64, 48, {40, 20}, true},   {16, 64, 48, {40, 20}, true},
        {24, 64, 48, {40, 20}, true},  {32, 64, 48, {40, 20}, true},
        {32, 36, 60, {0, 59}, true},   // the centre in a corner of a tall picture
        {32, 64, 48, {63, 0}, false},  // no old picture: black
        {0, 44, 44, {22, 22}, false},
    };
    for (const WipeCase& c : cases) {
        Picture oldP(c.w, c.h, c.bpp), newP(c.w, c.h, c.bpp), dst(c.w, c.h, c.bpp);
        ASSERT_TRUE(dst.Ok());
        Paint(oldP, 1);
        Paint(newP, 2);
        Paint(dst, 3);
        const Bytes oldBits = c.withOld ? oldP.Bits() : Bytes(oldP.Bits().size(), 0);
        const Bytes newBits = newP.Bits();
        for (int pattern = 17; pattern <= 24; ++pattern) {
            ChangeSlide engine;
            TransitionPicture o = oldP.Handle();
            int counter = 30;
            while (counter > 0) {
                const int k = counter;
                ChangeSlide::Step(engine, 0, c.withOld ? &o : nullptr, newP.Handle(), dst.Handle(),
                                  c.w, c.h, pattern, 0, counter, c.centre, c.centre);
                const Bytes frame = dst.Bits();
                int wrong = 0;
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x) {
                        const Bytes& want =
                            WipeShowsNew(pattern, k, c.w, c.h, c.centre, x, y) ? newBits : oldBits;
                        if (Colour(frame, dst, x, y) != Colour(want, dst, x, y) && wrong++ < 3)
                            ADD_FAILURE() << "bpp " << c.bpp << " " << c.w << "x" << c.h
                                          << " pattern " << pattern << " k " << k << " at (" << x
                                          << ", " << y << ")";
                    }
            }
        }
    }
}

namespace {

// dst keyed over by src at (x, y): src's pixels that are not the key replace
// dst's, by the rule of the keyed copy.
Bytes KeyedByRule(const Bytes& dst, const Bytes& src, const Picture& format, const Picture& srcFormat,
                  const Bytes& key, int x, int y) {
    Bytes out = dst;
    const int bpp = BytesPerPixel(format), n = bpp == 2 ? 2 : 3;
    for (int sy = 0; sy < srcFormat.Height(); ++sy)
        for (int sx = 0; sx < srcFormat.Width(); ++sx) {
            const int dx = sx + x, dy = sy + y;
            if (dx < 0 || dy < 0 || dx >= format.Width() || dy >= format.Height()) continue;
            const size_t so = (size_t)sy * srcFormat.Stride() + (size_t)sx * bpp;
            if (std::equal(key.begin(), key.begin() + n, src.begin() + so)) continue;
            std::copy(src.begin() + so, src.begin() + so + n,
                      out.begin() + (size_t)dy * format.Stride() + (size_t)dx * bpp);
        }
    return out;
}

}  // namespace

TEST(TransitionBlockCopies, KeyedCopyLeavesTheDestinationOnlyUnderTheKey) {
    // Shapes of few runs (copied in blocks) and a key scattered in every
    // other pixel (too many runs: copied on the bits), placed inside the
    // destination and partly off its edges.
    struct Case {
        int bpp;
        bool scattered;
        int x, y;
    };
    const Case cases[] = {{0, false, 0, 0},  {16, false, 0, 0},  {24, false, 3, -5},
                          {32, false, -7, 4}, {0, true, 0, 0},   {16, true, 2, 1},
                          {24, true, 0, 0},  {32, true, -3, -2}};
    const int W = 400, H = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE("bpp " + std::to_string(c.bpp) + (c.scattered ? " scattered" : " shapes"));
        Picture dst(W, H, c.bpp), src(W, H, c.bpp), keyProbe(1, 1, c.bpp);
        ASSERT_TRUE(src.Ok());
        Paint(dst, 4);
        Paint(src, 5);
        ChangeSlide::FillSolid(keyProbe.Handle().dc, 0, 0, 1, 1, TransitionKeyColour);
        HDC s = src.Handle().dc;
        if (c.scattered) {
            for (int y = 0; y < H; ++y)
                for (int x = (y & 1); x < W; x += 2)
                    ChangeSlide::FillSolid(s, x, y, x + 1, y + 1, TransitionKeyColour);
        } else {
            ChangeSlide::FillSolid(s, 0, 0, W, 10, TransitionKeyColour);     // whole rows
            ChangeSlide::FillSolid(s, 50, 20, 90, 45, TransitionKeyColour);  // a hole
            ChangeSlide::FillSolid(s, 300, 15, 301, 59, TransitionKeyColour);
            ChangeSlide::FillSolid(s, W - 1, 0, W, H, TransitionKeyColour);  // the last column
        }
        GdiFlush();
        const Bytes before = dst.Bits(), source = src.Bits(), key = keyProbe.Bits();
        ChangeSlide::KeyedCopy(dst.Handle().dc, c.x, c.y, W, H, s, TransitionKeyColour);
        const Bytes want = KeyedByRule(before, source, dst, src, key, c.x, c.y);
        const Bytes got = dst.Bits();
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (Colour(got, dst, x, y) != Colour(want, dst, x, y) && wrong++ < 3)
                    ADD_FAILURE() << "at (" << x << ", " << y << ")";
    }
}

TEST(TransitionBlockCopies, RadarTrailIsTheSameDrawnAfterTheKeyedCopy) {
    // On a destination larger than the output the trail stays on the work
    // surface, before the keyed copy; on one of the output's size it is drawn
    // on the destination after it. The frames agree pixel for pixel.
    const int W = 64, H = 48;
    for (int bpp : {0, 16, 24, 32})
        for (int pattern : {37, 38, 39, 40}) {
            SCOPED_TRACE("bpp " + std::to_string(bpp) + " pattern " + std::to_string(pattern));
            Picture oldP(W, H, bpp), newP(W, H, bpp), exact(W, H, bpp), larger(W + 16, H + 8, bpp);
            Paint(oldP, 1);
            Paint(newP, 2);
            TransitionPicture o = oldP.Handle();
            ChangeSlide a, b;
            int ca = 30, cb = 30;
            const POINT centre = {W / 3, H * 2 / 3};
            for (int i = 0; i < 30; ++i) {
                ChangeSlide::Step(a, 0, &o, newP.Handle(), exact.Handle(), W, H, pattern, 0, ca,
                                  centre, centre);
                ChangeSlide::Step(b, 0, &o, newP.Handle(), larger.Handle(), W, H, pattern, 0, cb,
                                  centre, centre);
                const Bytes fa = exact.Bits(), fb = larger.Bits();
                int wrong = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        if (Colour(fa, exact, x, y) != Colour(fb, larger, x, y) && wrong++ < 3)
                            ADD_FAILURE() << "frame " << i << " at (" << x << ", " << y << ")";
            }
        }
}

TEST(TransitionBlockCopies, NextTransitionTakesUpTheSurfacesClearedAsNewOnes) {
    Picture target(64, 48, 0);
    ASSERT_TRUE(target.Ok());
    HBITMAP kept = nullptr;
    {
        ChangeSlide first;
        ASSERT_EQ(1, ChangeSlide::MakeWorkPair(first.pair1, target.Handle().dc, 64, 48));
        ChangeSlide::FillSolid(first.pair1.dc, 0, 0, 64, 48, RGB(200, 10, 90));
        SetViewportOrgEx(first.pair1.dc, 5, 5, nullptr);   // a state a family left behind
        kept = first.pair1.bitmap;
    }
    ChangeSlide second;
    ASSERT_EQ(1, ChangeSlide::MakeWorkPair(second.pair1, target.Handle().dc, 64, 48));
    EXPECT_EQ(kept, second.pair1.bitmap);   // the surface of the finished transition
    POINT origin;
    GetViewportOrgEx(second.pair1.dc, &origin);
    EXPECT_EQ(0, origin.x);
    EXPECT_EQ(0, origin.y);
    BITMAP bm;
    GetObject(second.pair1.bitmap, sizeof bm, &bm);
    std::vector<uint8_t> bits((size_t)ChangeSlide::BitmapRowBytes(bm) * bm.bmHeight, 0xEE);
    GdiFlush();
    GetBitmapBits(second.pair1.bitmap, (LONG)bits.size(), bits.data());
    EXPECT_EQ(std::vector<uint8_t>(bits.size(), 0), bits);
}
