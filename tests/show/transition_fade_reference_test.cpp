// The fade out / fade in and the cross-fades against the blends worked out
// pixel by pixel, channel by channel, in this file: every frame, at 16, 24
// and 32 bits, with and without an old picture, on a picture whose rows at
// 24 bits are padded and whose 32-bit pixels carry a fourth byte.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "core/mathsub.h"
#include "show/transition.h"
#include "tests/show/transition_b_support.h"

using transb_test::Frame;
using transb_test::Show;

namespace {

std::vector<uint8_t> BitsOf(const Frame& f) {
    BITMAP bm;
    GetObject(f.Handle().bitmap, sizeof bm, &bm);
    std::vector<uint8_t> bits((size_t)ChangeSlide::BitmapRowBytes(bm) * bm.bmHeight);
    GdiFlush();
    GetBitmapBits(f.Handle().bitmap, (LONG)bits.size(), bits.data());
    return bits;
}

// At 32 bits the fourth byte of every pixel set, which the output never
// takes (it stays 0 as the output starts black).
void MarkFourthBytes(Frame& f) {
    if (f.Bits() != 32) return;
    std::vector<uint8_t> bits = BitsOf(f);
    for (size_t i = 3; i < bits.size(); i += 4) bits[i] = 0x5A;
    SetBitmapBits(f.Handle().bitmap, (DWORD)bits.size(), bits.data());
}

int Clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The channels of a pixel (blue, green, red; 5-6-5 levels at 16 bits) and
// their tops.
void Channels(const uint8_t* p, int bpp, int c[3]) {
    if (bpp == 16) {
        const int v = p[0] | (p[1] << 8);
        c[0] = v & 31;
        c[1] = (v >> 5) & 63;
        c[2] = v >> 11;
    } else {
        c[0] = p[0];
        c[1] = p[1];
        c[2] = p[2];
    }
}

// The expected output pixel of pattern at k, written at p (the fourth byte
// of a 32-bit pixel stays 0, as the output starts black).
void Expected(int pattern, int k, int bpp, int x, int y, int W, int H, POINT centre, const uint8_t* o,
              const uint8_t* n, uint8_t* p) {
    const int top[3] = {bpp == 16 ? 31 : 255, bpp == 16 ? 63 : 255, bpp == 16 ? 31 : 255};
    int a[3], b[3], r[3];
    Channels(o, bpp, a);
    Channels(n, bpp, b);
    if (pattern == 6) {
        const double factor = k >= 15 ? (k / 2) / 30.0 : 1.0 - k / 15.0;
        for (int i = 0; i < 3; ++i) r[i] = Clamp((int)((k >= 15 ? a[i] : b[i]) * factor), top[i]);
    } else {
        const float g = k / 30.0f;
        float w = g;
        if (pattern >= 8 && pattern <= 11) {
            const float s[4] = {(float)y / H, (float)(H - y) / H, (float)x / W, (float)(W - x) / W};
            w = Clamp01(g - 1.0f + s[pattern - 8]);
        } else if (pattern >= 12) {
            int maxD = 0;
            const int corners[4][2] = {{0, 0}, {0, H}, {W, H}, {W, 0}};
            for (const auto& c : corners) {
                const int d = CMathSub::Distance(centre.x, centre.y, c[0], c[1]);
                if (d > maxD) maxD = d;
            }
            const float ratio = (float)CMathSub::Distance(centre.x, centre.y, x, y) / maxD;
            w = Clamp01(pattern == 12 ? g + ratio : g - ratio);
        }
        const float v = 1.0f - w;
        for (int i = 0; i < 3; ++i) r[i] = Clamp((int)(w * a[i] + v * b[i]), top[i]);
    }
    if (bpp == 16) {
        const int v = r[0] | (r[1] << 5) | (r[2] << 11);
        p[0] = (uint8_t)v;
        p[1] = (uint8_t)(v >> 8);
    } else {
        p[0] = (uint8_t)r[0];
        p[1] = (uint8_t)r[1];
        p[2] = (uint8_t)r[2];
        if (bpp == 32) p[3] = 0;
    }
}

}  // namespace

TEST(TransitionFadeReference, FadesGiveTheBlendOfEveryPixel) {
    const int W = 75, H = 41;   // 225 bytes a row at 24 bits: one byte of padding
    // Inside, on the left edge, on the right edge (no pixel right of it).
    const POINT centres[] = {{30, 12}, {0, 41}, {75, 0}};
    for (int pattern = 6; pattern <= 13; ++pattern)
        for (int bpp : {16, 24, 32})
            for (bool withOld : {true, false})
                for (POINT centre : centres) {
                    if (pattern < 12 && centre.x != 30) continue;   // no centre
                    Show show(W, H, bpp);
                    show.oldPicture.FillPattern(3);
                    show.newPicture.FillPattern(4);
                    MarkFourthBytes(show.oldPicture);
                    MarkFourthBytes(show.newPicture);
                    show.withOld = withOld;
                    show.thisCentre = centre;
                    std::vector<uint8_t> oldBits = BitsOf(show.oldPicture);
                    if (!withOld) oldBits.assign(oldBits.size(), 0);
                    const std::vector<uint8_t> newBits = BitsOf(show.newPicture);
                    const int bytes = bpp / 8, stride = (int)(newBits.size() / H);
                    for (int k = 30; k >= 1; --k) {
                        show.StepAt(pattern, k);
                        const std::vector<uint8_t> frame = BitsOf(show.destination);
                        int wrong = 0, firstX = -1, firstY = -1;
                        for (int y = 0; y < H; ++y)
                            for (int x = 0; x < W; ++x) {
                                const size_t at = (size_t)y * stride + (size_t)x * bytes;
                                uint8_t want[4];
                                Expected(pattern, k, bpp, x, y, W, H, centre, &oldBits[at], &newBits[at],
                                         want);
                                bool same = true;
                                for (int i = 0; i < bytes; ++i) same = same && frame[at + i] == want[i];
                                if (!same && wrong++ == 0) {
                                    firstX = x;
                                    firstY = y;
                                }
                            }
                        EXPECT_EQ(0, wrong) << "pattern " << pattern << " k " << k << ", " << bpp
                                            << " bits" << (withOld ? "" : ", no old picture")
                                            << ", first at " << firstX << "," << firstY;
                    }
                }
}
