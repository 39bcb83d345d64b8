// The marking bulge writes the whole frame: the bytes a keyed bulge gives
// over a frame cleared to 0 beforehand (the fourth byte of a 32-bit pixel and
// the rows' padding included), whatever the frame held, and marks the pixels
// that keyed pass leaves. A stretch into the marked pixels done band by band
// as the bulge marks them gives the bytes of the stretch done after it.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <vector>
#include "show/transition.h"
#include "show/transition_filter_bits.h"
#include "show/transition_stretch.h"
#include "show/transition_workers.h"
#include "tests/show/transition_b_support.h"

namespace tfb = transition_filter_bits;

namespace {

struct Picture {
    tfb::Bits bits;
    std::vector<uint8_t> bytes;
    Picture(int w, int h, int c, uint8_t fill) : bytes((size_t)(w * c + 6) * h, fill) {
        bits.width = w;
        bits.height = h;
        bits.bytesPerPixel = c;
        bits.stride = w * c + 6;   // padding
        bits.data = bytes.data();
    }
};

}  // namespace

TEST(TransitionBulgeBits, MarkedBulgeWritesTheFrameAKeyedBulgeGivesOverACleared) {
    const int workers = transition_workers::Count();
    const int sizes[][2] = {{37, 23}, {64, 48}, {5, 3}};
    for (const auto& size : sizes)
        for (int bpp : {16, 24, 32}) {
            const int W = size[0], H = size[1], c = bpp / 8;
            // Source bytes of no pattern, every seventh pixel in the key colour
            // (the fourth byte as it falls).
            Picture source(W, H, c, 0);
            for (size_t i = 0; i < source.bytes.size(); ++i)
                source.bytes[i] = (uint8_t)(i * 151 + (i >> 5) * 29 + 3);
            uint8_t key[4];
            tfb::KeyPixel(TransitionKeyColour, bpp, key);
            for (int y = 0; y < H; ++y)
                for (int x = (y * 3) % 7; x < W; x += 7)
                    std::memcpy(source.bits.data + source.bits.Offset(x, y), key, c == 2 ? 2 : 3);
            const POINT centres[] = {{W / 2, H / 2}, {0, 0}, {W, H}, {W, 0}, {1, H - 1}};
            for (const POINT& centre : centres)
                for (bool outward : {true, false})
                    for (int shift : {0, 3, 20, 1000})
                        for (int n : {1, 2, 4}) {
                            transition_workers::SetCount(n);
                            // The keyed pass over frames of 0 and of 0xFF: it left the
                            // pixels where the two differ.
                            Picture cleared(W, H, c, 0), full(W, H, c, 0xFF);
                            ASSERT_TRUE(tfb::Bulge(source.bits, cleared.bits, outward, shift, centre.x,
                                                   centre.y, 0, 0, true));
                            ASSERT_TRUE(tfb::Bulge(source.bits, full.bits, outward, shift, centre.x,
                                                   centre.y, 0, 0, true));
                            // The marking pass over a frame of other bytes.
                            Picture marked(W, H, c, 0xA7);
                            std::vector<uint8_t> left((size_t)W * H, 9);
                            ASSERT_TRUE(tfb::BulgeMarked(source.bits, marked.bits, outward, shift, centre.x,
                                                         centre.y, left.data()));
                            size_t firstOff = marked.bytes.size();
                            for (size_t i = 0; i < marked.bytes.size() && firstOff == marked.bytes.size(); ++i)
                                if (marked.bytes[i] != cleared.bytes[i]) firstOff = i;
                            EXPECT_EQ(marked.bytes.size(), firstOff)
                                << W << " x " << H << ", " << bpp << " bits, centre " << centre.x << ","
                                << centre.y << (outward ? " out" : " in") << " by " << shift << ", " << n
                                << " workers: row " << firstOff / marked.bits.stride << ", byte "
                                << firstOff % marked.bits.stride;
                            int wrongMarks = 0;
                            for (int y = 0; y < H; ++y)
                                for (int x = 0; x < W; ++x) {
                                    const size_t at = cleared.bits.Offset(x, y);
                                    const bool leftThere =
                                        std::memcmp(&cleared.bytes[at], &full.bytes[at], c == 2 ? 2 : 3) != 0;
                                    wrongMarks += left[(size_t)y * W + x] != (leftThere ? 1 : 0);
                                }
                            EXPECT_EQ(0, wrongMarks) << W << " x " << H << ", " << bpp << " bits, centre "
                                                     << centre.x << "," << centre.y << " by " << shift;
                        }
        }
    transition_workers::SetCount(workers);
}

// The picture growing out of the centre and the one shrinking from double
// size: the new picture stretched into the pixels the old one leaves, in the
// bulge's own bands and after the whole bulge, byte for byte. Rectangles
// inside the frame, over its edges and larger than it, sizes whose 24-bit
// rows are padded.
TEST(TransitionBulgeBits, StretchInTheBulgesBandsGivesTheBytesOfTheStretchAfterIt) {
    const int workers = transition_workers::Count();
    const int sizes[][2] = {{97, 61}, {40, 33}};
    for (const auto& size : sizes)
        for (int bpp : {16, 24, 32}) {
            const int W = size[0], H = size[1];
            transb_test::Frame oldPicture(W, H, bpp), newPicture(W, H, bpp), destination(W, H, bpp);
            oldPicture.FillPattern(1);
            newPicture.FillPattern(2);
            destination.FillPattern(3);
            // The old picture's bits in the stretch's layout.
            BITMAP b;
            GetObject(oldPicture.Handle().bitmap, sizeof b, &b);
            std::vector<uint8_t> oldBytes((size_t)ChangeSlide::BitmapRowBytes(b) * H);
            GdiFlush();
            GetBitmapBits(oldPicture.Handle().bitmap, (LONG)oldBytes.size(), oldBytes.data());
            struct Place {
                int x, y, w, h;
            };
            const Place places[] = {{W / 4, H / 3, W / 2, H / 2}, {-W / 3, -5, W, H / 2}, {-W / 2, -H / 2, 2 * W, 2 * H}};
            for (const Place& r : places)
                for (int shift : {2, W / 3})
                    for (int n : {1, 2, 4}) {
                        transition_workers::SetCount(n);
                        std::vector<uint8_t> results[2];
                        for (int inBands = 0; inBands < 2; ++inBands) {
                            TransitionStretch stretch;
                            ASSERT_TRUE(stretch.Open(destination.Handle().dc, newPicture.Handle().dc, false));
                            tfb::Bits source;
                            source.width = W;
                            source.height = H;
                            source.stride = stretch.Stride();
                            source.bytesPerPixel = stretch.BytesPerPixel();
                            source.data = oldBytes.data();
                            tfb::Bits frame = source;
                            frame.data = stretch.Bits();
                            std::vector<uint8_t> left((size_t)W * H);
                            if (inBands) {
                                ASSERT_TRUE(stretch.Plan(left.data(), r.x, r.y, r.w, r.h, 0, 0, W, H));
                                ASSERT_TRUE(tfb::BulgeMarked(
                                    source, frame, true, shift, W / 3, H / 2, left.data(),
                                    [](void* s, int y0, int y1) { static_cast<TransitionStretch*>(s)->PlannedRows(y0, y1); },
                                    &stretch));
                            } else {
                                ASSERT_TRUE(tfb::BulgeMarked(source, frame, true, shift, W / 3, H / 2, left.data()));
                                stretch.StretchWhere(left.data(), r.x, r.y, r.w, r.h, 0, 0, W, H);
                            }
                            results[inBands].assign(frame.data, frame.data + (size_t)frame.stride * H);
                        }
                        size_t firstOff = results[0].size();
                        for (size_t i = 0; i < results[0].size() && firstOff == results[0].size(); ++i)
                            if (results[0][i] != results[1][i]) firstOff = i;
                        EXPECT_EQ(results[0].size(), firstOff)
                            << W << " x " << H << ", " << bpp << " bits, rectangle at " << r.x << ","
                            << r.y << ", shift " << shift << ", " << n << " workers: first difference at byte "
                            << firstOff;
                    }
        }
    transition_workers::SetCount(workers);
}
