// The spinning and warping transitions worked on the pictures' bits against
// the plain ways: the shuriken on wide pictures, where the turned picture is
// stretched along one axis while it is squeezed along the other, and the
// turned, zoomed, twisted and swirled pictures against the pixel rule worked
// out here pixel by pixel.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "show/transition.h"
#include "show/transition_pixels.h"
#include "show/transition_workers.h"
#include "tests/show/transition_b_support.h"

using transb_test::Frame;
using transb_test::Show;

// On a wide picture the turned surface is narrower than the target rectangle
// at some steps (turned near a quarter turn) while it is taller than it: the
// system stretch repeats columns there and folds rows together.
TEST(TransitionSpinWarp, ShurikenOnWidePicturesGivesTheFramesOfTheSurfaces) {
    struct Case {
        int width, height;
        POINT centre;
    };
    const Case cases[] = {{192, 108, {96, 54}}, {200, 90, {30, 80}}, {97, 43, {97, 0}}};
    int widened = 0;
    for (const Case& c : cases)
        for (int pattern : {93, 94, 95, 96})
            for (int bpp : {16, 24, 32})
                for (bool withOld : {true, false}) {
                    Show bits(c.width, c.height, bpp), plain(c.width, c.height, bpp);
                    bits.Prepare({10, 10}, c.centre, withOld);
                    plain.Prepare({10, 10}, c.centre, withOld);
                    for (int k = 30; k >= 1; --k) {
                        bits.StepAt(pattern, k);
                        ChangeSlide::turnsOnBits = false;
                        plain.StepAt(pattern, k);
                        ChangeSlide::turnsOnBits = true;
                        ASSERT_EQ(c.width * c.height, bits.destination.CountEqual(plain.destination))
                            << pattern << " k " << k << ", " << c.width << "x" << c.height << ", " << bpp
                            << " bits" << (withOld ? "" : ", no old picture");
                        // The target's width against the turned width (the
                        // picture's corners turned about the origin).
                        const int t = 30 - k;
                        const double theta = (pattern == 94 || pattern == 96 ? t : 30 - t) * 6.283185307 / 30;
                        const int target = (int)((pattern <= 94 ? t : k) * (double)c.width / 30);
                        const double turned = c.width * std::fabs(std::cos(theta)) +
                                              c.height * std::fabs(std::sin(theta));
                        if (target > turned + 2) ++widened;
                    }
                }
    EXPECT_GT(widened, 0) << "no step stretched the turned picture wider";
}

namespace {

const double kFullTurn = 6.283185307;

// The pixels of a picture as the engine reads them (GetBitmapBits).
std::vector<uint8_t> BitsOf(const Frame& f) {
    BITMAP bm;
    GetObject(f.Handle().bitmap, sizeof bm, &bm);
    std::vector<uint8_t> bits((size_t)ChangeSlide::BitmapRowBytes(bm) * bm.bmHeight);
    GetBitmapBits(f.Handle().bitmap, (LONG)bits.size(), bits.data());
    return bits;
}

// Where an output pixel of a turning pattern takes its colour from, worked out
// in double precision pixel by pixel; false for a pixel without a source.
struct Warp {
    int pattern, k, W, H;
    POINT previous, own;

    // The point p turned about c by alpha: the offsets times the cosine and
    // sine, truncated; 0 and a full turn leave it where it is.
    static void Turn(POINT c, int px, int py, double alpha, int* sx, int* sy) {
        if (alpha == 0.0 || alpha == kFullTurn) {
            *sx = px;
            *sy = py;
            return;
        }
        const double dx = px - c.x, dy = py - c.y;
        *sx = c.x + (int)(dx * std::cos(alpha) - dy * std::sin(alpha));
        *sy = c.y + (int)(dx * std::sin(alpha) + dy * std::cos(alpha));
    }

    bool Source(int x, int y, int* sx, int* sy) const {
        const int t = 30 - k;
        if (pattern >= 97 && pattern <= 100) {
            const float z = pattern <= 98 ? 2.0f * (k / 30.0f) : 2.0f * t / 30.0f;
            double alpha = t * 12.566370614 / 30;
            if (pattern == 97 || pattern == 99) alpha = kFullTurn - alpha;
            Turn(own, own.x + (int)(z * (x - own.x)), own.y + (int)(z * (y - own.y)), alpha, sx, sy);
            return true;
        }
        if (pattern >= 103 && pattern <= 106) {
            double alpha = pattern <= 104 ? (k < 16 ? k : t) * 6.283185307 / 15
                                          : (k > 15 ? t : k) * 3.1415926535 / 15;
            if (pattern == 103 || pattern == 105) alpha = kFullTurn - alpha;
            Turn(own, x, y, alpha, sx, sy);
            return true;
        }
        if (pattern >= 167 && pattern <= 170) {
            const POINT c = k >= 16 ? own : previous;
            const double E = pattern <= 168 ? 3.1415926535 : 6.283185307;
            const double K = k >= 16 ? E * t / 15 : E * k / 15;
            const double dx = x - c.x, dy = y - c.y;
            const int I = (int)std::sqrt(dx * dx + dy * dy);
            if (I == 0) return false;
            double alpha = K / ((double)I / (2.0 * std::max(W, H)) * 50.0);
            if (pattern == 167 || pattern == 169) alpha = kFullTurn - alpha;
            Turn(c, x, y, alpha, sx, sy);
            return true;
        }
        // 207, 208: the swirl.
        const POINT c = k >= 16 ? previous : own;
        const int f = k >= 16 ? t : k;
        const double S = (pattern == 207 ? 20.0 : 100.0) * f / 15;
        const double dx = x - c.x, dy = y - c.y;
        const int d = (int)std::sqrt(dx * dx + dy * dy);
        Turn(c, x, y, (double)d / std::max(W, H) * S + f * 1.5707963 / 15, sx, sy);
        return true;
    }
};

// The channels of a pixel: blue, green, red (at 16 bits 5, 6 and 5 bits).
void Channels(const uint8_t* p, int bytes, int c[3]) {
    if (bytes == 2)
        transition_pixel::Px<2>::Get(p, c);
    else
        transition_pixel::Px<3>::Get(p, c);
}

// The frame of the rule: each channel (int)(w x OLD + (1 - w) x NEW) at the
// source with w = k / 30, black where the source is off the picture.
std::vector<uint8_t> ExpectedFrame(const Warp& warp, const std::vector<uint8_t>& oldBits,
                                   const std::vector<uint8_t>& newBits, int bytes) {
    const int stride = (int)oldBits.size() / warp.H;
    std::vector<uint8_t> out(oldBits.size(), 0);
    const float w = warp.k / 30.0f;
    for (int y = 0; y < warp.H; ++y)
        for (int x = 0; x < warp.W; ++x) {
            int sx, sy;
            if (!warp.Source(x, y, &sx, &sy) || sx < 0 || sy < 0 || sx >= warp.W || sy >= warp.H) continue;
            int a[3], b[3], r[3];
            Channels(&oldBits[(size_t)sy * stride + sx * bytes], bytes, a);
            Channels(&newBits[(size_t)sy * stride + sx * bytes], bytes, b);
            const int top[3] = {bytes == 2 ? 31 : 255, bytes == 2 ? 63 : 255, bytes == 2 ? 31 : 255};
            for (int i = 0; i < 3; ++i)
                r[i] = std::min(top[i], std::max(0, (int)(w * a[i] + (1.0f - w) * b[i])));
            uint8_t* o = &out[(size_t)y * stride + x * bytes];
            if (bytes == 2) {
                const unsigned v = r[0] | (r[1] << 5) | (r[2] << 11);
                o[0] = (uint8_t)v;
                o[1] = (uint8_t)(v >> 8);
            } else {
                o[0] = (uint8_t)r[0];
                o[1] = (uint8_t)r[1];
                o[2] = (uint8_t)r[2];
            }
        }
    return out;
}

}  // namespace

// The turned, zoomed, twisted and swirled pictures give, pixel for pixel, the
// frame of the rule above, at every depth, with and without an old picture,
// about centres in the middle, near a corner and on the edge.
TEST(TransitionSpinWarp, TurnedAndWarpedPicturesFollowThePixelRule) {
    const int W = 68, H = 44;
    const POINT centres[][2] = {{{34, 22}, {34, 22}}, {{5, 40}, {60, 3}}, {{0, 22}, {67, 43}}};
    for (int pattern : {97, 98, 99, 100, 103, 104, 105, 106, 167, 168, 169, 170, 207, 208})
        for (int bpp : {16, 24, 32})
            for (bool withOld : {true, false})
                for (const auto& c : centres) {
                    Show s(W, H, bpp);
                    s.Prepare(c[0], c[1], withOld);
                    const std::vector<uint8_t> oldBits =
                        withOld ? BitsOf(s.oldPicture) : std::vector<uint8_t>(BitsOf(s.newPicture).size(), 0);
                    const std::vector<uint8_t> newBits = BitsOf(s.newPicture);
                    for (int k : {30, 29, 24, 16, 15, 14, 8, 1}) {
                        s.StepAt(pattern, k);
                        const Warp warp{pattern, k, W, H, c[0], c[1]};
                        const std::vector<uint8_t> expected = ExpectedFrame(warp, oldBits, newBits, bpp / 8);
                        const std::vector<uint8_t> frame = BitsOf(s.destination);
                        int differ = 0;
                        for (int y = 0; y < H; ++y)
                            for (int x = 0; x < W; ++x) {
                                const size_t o = (size_t)y * (frame.size() / H) + x * (bpp / 8);
                                if (std::memcmp(&frame[o], &expected[o], bpp == 16 ? 2 : 3) != 0) ++differ;
                            }
                        EXPECT_EQ(0, differ) << pattern << " k " << k << ", " << bpp << " bits, centres "
                                             << c[0].x << "," << c[0].y << " / " << c[1].x << "," << c[1].y
                                             << (withOld ? "" : ", no old picture");
                    }
                }
}

// On a picture several tiles wide, with a column and a row past the last whole
// tile, the frames are the same whether the rows go to one thread in a single
// band (which then spans many tiles down) or to several in short bands: the
// shuriken and its cross-faded turn against the plain ways, the warps against
// the pixel rule.
TEST(TransitionSpinWarp, FramesDoNotDependOnHowTheRowsAreSplit) {
    struct WorkerCount {
        int saved = transition_workers::Count();
        ~WorkerCount() { transition_workers::SetCount(saved); }
    } restore;
    const int W = 203, H = 141;
    const POINT previous = {150, 20}, own = {60, 100};
    for (int workers : {1, 3}) {
        transition_workers::SetCount(workers);
        for (int pattern : {93, 94, 95, 96, 101, 102}) {
            Show bits(W, H, 32), plain(W, H, 32);
            bits.Prepare(previous, own, true);
            plain.Prepare(previous, own, true);
            for (int k : {29, 22, 15, 8, 2}) {
                bits.StepAt(pattern, k);
                ChangeSlide::turnsOnBits = false;
                plain.StepAt(pattern, k);
                ChangeSlide::turnsOnBits = true;
                EXPECT_EQ(W * H, bits.destination.CountEqual(plain.destination))
                    << pattern << " k " << k << ", " << workers << " workers";
            }
        }
        for (int pattern : {97, 100, 103, 106, 167, 170, 207, 208}) {
            Show s(W, H, 32);
            s.Prepare(previous, own, true);
            const std::vector<uint8_t> oldBits = BitsOf(s.oldPicture), newBits = BitsOf(s.newPicture);
            for (int k : {27, 16, 15, 4}) {
                s.StepAt(pattern, k);
                const std::vector<uint8_t> expected = ExpectedFrame({pattern, k, W, H, previous, own}, oldBits, newBits, 4);
                const std::vector<uint8_t> frame = BitsOf(s.destination);
                int differ = 0;
                for (size_t o = 0; o < frame.size(); o += 4)
                    if (std::memcmp(&frame[o], &expected[o], 3) != 0) ++differ;
                EXPECT_EQ(0, differ) << pattern << " k " << k << ", " << workers << " workers";
            }
        }
    }
}

// The twist and the swirl work out one source for the pixels that mirror each
// other about the centre: on a picture several tiles wide and tall, with the
// centre in the middle of an odd size, one pixel off it, on each edge and in
// the corners, every pixel (and at 24 bits each row's padding, left 0) is that
// of the pixel rule.
TEST(TransitionSpinWarp, TwistAndSwirlFollowThePixelRuleWhereverTheCentreLies) {
    struct WorkerCount {
        int saved = transition_workers::Count();
        ~WorkerCount() { transition_workers::SetCount(saved); }
    } restore;
    transition_workers::SetCount(2);
    const int W = 203, H = 141;
    const POINT centres[] = {{101, 70}, {102, 69}, {0, 70}, {202, 33}, {140, 0}, {7, 140}, {0, 0}, {202, 140}};
    for (const POINT& c : centres)
        for (int bpp : {24, 32})
            for (int pattern : {168, 169, 207, 208}) {
                Show s(W, H, bpp);
                // The same centre before and after the middle of the run.
                s.Prepare(c, c, true);
                const std::vector<uint8_t> oldBits = BitsOf(s.oldPicture), newBits = BitsOf(s.newPicture);
                for (int k : {25, 16, 9}) {
                    s.StepAt(pattern, k);
                    const std::vector<uint8_t> expected =
                        ExpectedFrame({pattern, k, W, H, c, c}, oldBits, newBits, bpp / 8);
                    const std::vector<uint8_t> frame = BitsOf(s.destination);
                    const size_t stride = frame.size() / H;
                    int differ = 0;
                    for (int y = 0; y < H; ++y)
                        for (size_t o = 0; o < stride; o += bpp / 8) {
                            const size_t at = (size_t)y * stride + o;
                            const size_t bytes = std::min<size_t>(3, stride - o);
                            if (std::memcmp(&frame[at], &expected[at], bytes) != 0) ++differ;
                        }
                    EXPECT_EQ(0, differ) << pattern << " k " << k << ", " << bpp << " bits, centre " << c.x
                                         << "," << c.y;
                }
            }
}
