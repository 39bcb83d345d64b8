// The ripple and the bulge work with tables and the geometry written out;
// these tests compare them with the plain pixel-by-pixel passes below.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/mathsub.h"
#include "filters/filter.h"
#include "filters/filter_distort_k.h"
#include "filters/filter_px.h"

namespace {

using distortk::Layout;
using namespace filterpx;

// Byte address of pixel (x, y) in bits laid out as the given layout describes.
const uint8_t* At(const uint8_t* b, const Layout& l, int x, int y) {
    return b + static_cast<size_t>(y) * l.stride + static_cast<size_t>(x) * l.bytesPixel;
}
uint8_t* At(uint8_t* b, const Layout& l, int x, int y) {
    return b + static_cast<size_t>(y) * l.stride + static_cast<size_t>(x) * l.bytesPixel;
}

// The longest distance from the centre to a picture corner, plus a small margin. Any sample
// farther than this lies off the picture, so OnRay stops there and never hands PointTowards a
// longer distance.
double Reach(const Layout& l, int cx, int cy) {
    double best = 0;
    for (int corner = 0; corner < 4; ++corner) {
        double dx = static_cast<double>(corner & 1 ? l.width : 0) - cx;
        double dy = static_cast<double>(corner & 2 ? l.height : 0) - cy;
        best = std::max(best, std::sqrt(dx * dx + dy * dy));
    }
    return best * 1.00001 + 4;
}
// Centres beyond 2^28 on either axis are not measured: the ripple skips them and the bulge treats
// every pixel as infinitely far.
bool NearEnough(int cx, int cy) {
    const int kFar = 1 << 28;
    return cx > -kFar && cx < kFar && cy > -kFar && cy < kFar;
}
// Gives the point at distance d along the ray from the centre through (x, y), or false when d
// exceeds reach.
bool OnRay(long long d, int cx, int cy, int x, int y, double reach, int& ox, int& oy) {
    if (static_cast<double>(d) > reach) return false;
    POINT out;
    CMathSub::PointTowards(out, static_cast<int>(d), POINT{cx, cy}, POINT{x, y});
    ox = out.x;
    oy = out.y;
    return true;
}

void PlainRipple(const uint8_t* src, uint8_t* dst, const Layout& l, int range, int wavelength,
                 int shade, const POINT* centres, int count) {
    // Range 500 or more means no limit on distance.
    const bool unlimited = range >= 500;
    const int half = wavelength / 2;
    const int* mx = ChannelMax(l.bytesPixel);
    double f[3];
    // Darkening per step of phase away from the ring's middle: dist = |p - half| is 0 there and
    // largest at p = 0. For example, shade 10, wavelength 4 at 24 bits gives 10 * 255 / 100 / 2 =
    // 12.75.
    for (int k = 0; k < 3; ++k) f[k] = static_cast<double>(shade) * mx[k] / 100.0 / half;
    int ch[3];
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            long long sum[3] = {0, 0, 0};
            int n = 0;
            for (int i = 0; i < count; ++i) {
                const int cx = centres[i].x, cy = centres[i].y;
                if (!NearEnough(cx, cy)) continue;
                const int d = CMathSub::Distance(x, y, cx, cy);
                if (!unlimited && d > range) continue;
                const int p = d % wavelength;
                int sxp, syp;
                // On a whole wavelength only the centre pixel itself contributes; other phase-0
                // pixels get nothing from this centre.
                if (p == 0) {
                    if (d != 0) continue;
                    sxp = x;
                    syp = y;
                } else {
                    // The sample lies trunc(sin(pi / p) * wavelength) beyond the pixel along the
                    // ray: about 0 more for p = 1, a full wavelength more for p = 2.
                    long long r = static_cast<long long>(d) +
                                  TruncD(std::sin(3.1415926535 / p) * wavelength);
                    if (!OnRay(r, cx, cy, x, y, Reach(l, cx, cy), sxp, syp)) continue;
                }
                if (!Inside(sxp, syp, l.width, l.height)) continue;
                CFilter::GetChannels(At(src, l, sxp, syp), l.bytesPixel, ch);
                const double dist = std::fabs(static_cast<double>(p - half));
                for (int k = 0; k < 3; ++k) {
                    int v = ch[k] - TruncD(dist * f[k]);
                    sum[k] += v < 0 ? 0 : v;
                }
                ++n;
            }
            // When no centre contributes, the destination pixel is left as it was.
            if (n == 0) continue;
            for (int k = 0; k < 3; ++k) {
                // Integer division truncates the mean, which is then clamped to the channel's full
                // scale.
                long long v = sum[k] / n;
                ch[k] = static_cast<int>(v < 0 ? 0 : (v > mx[k] ? mx[k] : v));
            }
            CFilter::PutChannels(At(dst, l, x, y), l.bytesPixel, ch);
        }
}

void PlainBulgePinch(const uint8_t* src, uint8_t* dst, const Layout& l, int outward, int shift,
                     int keep, const uint8_t* fill, int cx, int cy) {
    const double reach = Reach(l, cx, cy);
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            uint8_t* out = At(dst, l, x, y);
            // A far centre counts as distance 0x7FFFFFFF, so the sample is beyond reach and the
            // pixel takes the fill or keeps its value.
            long long g = NearEnough(cx, cy) ? CMathSub::Distance(x, y, cx, cy) : 0x7FFFFFFFLL;
            // Outward adds the shift, so a pixel shows a point farther from the centre. Inward
            // subtracts it, and a negative result means there is no source.
            g += outward ? static_cast<long long>(shift) : -static_cast<long long>(shift);
            int sxp = 0, syp = 0;
            if (g >= 0 && OnRay(g, cx, cy, x, y, reach, sxp, syp) &&
                Inside(sxp, syp, l.width, l.height))
                std::memcpy(out, At(src, l, sxp, syp), l.bytesPixel);
            else if (!keep) {
                out[0] = fill[0];
                out[1] = fill[1];
                // At 16 bits a pixel is two bytes, so the third fill byte is not written.
                if (l.bytesPixel != 2) out[2] = fill[2];
            }
        }
}

Layout MakeLayout(int w, int h, int c) {
    Layout l;
    l.width = w;
    l.height = h;
    l.bytesPixel = c;
    l.bitsPixel = c * 8;
    // Rows are rounded up to an even byte count, e.g. 333 * 3 = 999 becomes 1000.
    l.stride = (w * c + 1) & ~1;
    return l;
}

std::vector<uint8_t> Noise(const Layout& l, unsigned seed) {
    // Padding bytes get noise too, so a byte that a pass writes where it should not shows up in
    // the comparison.
    std::vector<uint8_t> b(l.ByteCount());
    for (uint8_t& v : b) {
        seed = seed * 1103515245u + 12345u;
        v = static_cast<uint8_t>(seed >> 16);
    }
    return b;
}

struct RippleCase {
    int c, w, h, range, wavelength, shade, count;
};

class RippleRows : public ::testing::TestWithParam<RippleCase> {};
// Range -5 reaches no pixel, so that case leaves the picture unchanged; ranges 500 and 600 are
// unlimited; one case is a single row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RippleRows,
    ::testing::Values(RippleCase{4, 301, 257, 180, 30, 7, 5}, RippleCase{4, 400, 300, 500, 7, 7, 5},
                      RippleCase{3, 333, 201, 90, 2, 50, 1}, RippleCase{2, 350, 240, 600, 3, 100, 5},
                      RippleCase{4, 512, 384, -5, 20, 7, 5}, RippleCase{4, 640, 1, 200, 9, 7, 3}, RippleCase{4, 640, 480, 500, 25, 7, 5},
                      RippleCase{2, 700, 500, 300, 12, 20, 5}));

TEST_P(RippleRows, MatchesThePixelByPixelPass) {
    const RippleCase rc = GetParam();
    const Layout l = MakeLayout(rc.w, rc.h, rc.c);
    const std::vector<uint8_t> src = Noise(l, rc.w * 7 + rc.c);
    // One centre is inside, three sit on corners one past the last pixel and one is off the
    // picture; count takes a prefix of them.
    const POINT centres[5] = {{rc.w / 3, rc.h / 2}, {0, 0}, {rc.w, 0}, {rc.w, rc.h}, {-40, rc.h + 9}};
    std::vector<uint8_t> expect = src, got = src;
    PlainRipple(src.data(), expect.data(), l, rc.range, rc.wavelength, rc.shade, centres, rc.count);
    ASSERT_TRUE(distortk::Ripple(src.data(), got.data(), l, rc.range, rc.wavelength, rc.shade,
                                 centres, rc.count));
    EXPECT_TRUE(expect == got);
    if (rc.range > 0) { EXPECT_FALSE(got == src); }  // the case is not a trivial one
}

struct BulgeCase {
    int c, w, h, outward, shift, keep, cx, cy;
};

class BulgeRows : public ::testing::TestWithParam<BulgeCase> {};
// The cases include a centre off the picture, a zero shift, an inward shift larger than the
// picture and a centre beyond NearEnough's limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulgeRows,
    ::testing::Values(BulgeCase{4, 501, 377, 1, 120, 1, 160, 200},
                      BulgeCase{4, 501, 377, 0, 40, 0, 250, 188},
                      BulgeCase{3, 420, 300, 1, 0, 0, -30, 500},
                      BulgeCase{2, 430, 310, 0, 600, 0, 215, 155},
                      BulgeCase{4, 480, 400, 1, 70, 0, 1 << 29, 20}));

TEST_P(BulgeRows, MatchesThePixelByPixelPass) {
    const BulgeCase bc = GetParam();
    const Layout l = MakeLayout(bc.w, bc.h, bc.c);
    const std::vector<uint8_t> src = Noise(l, bc.h * 3 + bc.c);
    const uint8_t fill[4] = {11, 22, 33, 0};
    std::vector<uint8_t> expect = src, got = src;
    PlainBulgePinch(src.data(), expect.data(), l, bc.outward, bc.shift, bc.keep, fill, bc.cx,
                    bc.cy);
    distortk::BulgePinch(src.data(), got.data(), l, bc.outward, bc.shift, bc.keep, fill, bc.cx,
                         bc.cy);
    EXPECT_TRUE(expect == got);
}

}  // namespace
