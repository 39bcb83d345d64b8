// The marking bulge writes the whole frame: the bytes a keyed bulge gives
// over a frame cleared to 0 beforehand (the fourth byte of a 32-bit pixel and
// the rows' padding included), whatever the frame held, and marks the pixels
// that keyed pass leaves.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <vector>
#include "show/transition.h"
#include "show/transition_filter_bits.h"
#include "show/transition_workers.h"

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
