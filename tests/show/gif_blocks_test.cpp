// The GIF block walk: header, frames, standalone frames, damaged data.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "show/gif_blocks.h"
#include "tests/show/gif_maker.h"

using gif_test::Frame;
using gif_test::MakeAnimatedGif;
using gif_test::Solid;

namespace {

// Three solid frames with distinct placement, delay and disposal, so each value read back can be
// matched to its frame; the first covers the whole 16x12 screen.
std::vector<Frame> ThreeFrames()
{
    return {Solid(0, 0, 16, 12, 0xFF0000, 10, 1), Solid(4, 2, 8, 6, 0x00FF00, 20, 2),
            Solid(1, 3, 5, 7, 0x0000FF, 3, 3)};
}

// Walks a whole GIF from the header's first block, collecting one span per frame until
// GifNextFrame refuses; an unreadable header gives an empty list.
std::vector<GifFrameSpan> AllFrames(const std::vector<unsigned char>& gif)
{
    GifHeader header;
    std::vector<GifFrameSpan> spans;
    if (!GifReadHeader(gif.data(), gif.size(), header))
        return spans;
    size_t pos = header.firstBlock;
    GifFrameSpan span;
    // GifNextFrame moves pos past each frame it returns, so the loop needs no step of its own.
    while (GifNextFrame(gif.data(), gif.size(), pos, span))
        spans.push_back(span);
    return spans;
}

}  // namespace

TEST(GifBlocks, HeaderAcceptsOnlyTheTwoVersionsWithTheirWholeDescriptor)
{
    std::vector<unsigned char> still = gif_test::StillGif(Solid(0, 0, 3, 2, 0x123456));
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool ok;
    };
    // Each copy of the valid still GIF is damaged in one way below.
    std::vector<unsigned char> v87 = still, v88 = still, png = still, shortTable = still, wide = still;
    // The version takes bytes 3 to 5, right after the three signature bytes.
    std::memcpy(&v87[3], "87a", 3);
    std::memcpy(&v88[3], "88a", 3);
    const unsigned char pngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The eight-byte PNG signature overwrites both the GIF signature and its version.
    std::memcpy(&png[0], pngSignature, sizeof pngSignature);
    shortTable.resize(13 + 5);   // the descriptor promises a table of 6 bytes
    // Packed byte 0x87 sets the global table flag and size bits 7, and 3 << (7 + 1) gives the
    // table length.
    wide[10] = 0x87;             // a table of 768 bytes in a file far shorter
    // The 12-byte case is one byte short of the 13-byte signature and screen descriptor.
    const Case cases[] = {
        {"89a", still, true},
        {"87a", v87, true},
        {"88a", v88, false},
        {"png", png, false},
        {"12 bytes", std::vector<unsigned char>(still.begin(), still.begin() + 12), false},
        {"table cut", shortTable, false},
        {"table past the end", wide, false},
    };
    for (const Case& c : cases) {
        GifHeader header;
        EXPECT_EQ(c.ok, GifReadHeader(c.bytes.data(), c.bytes.size(), header)) << c.name;
    }
    GifHeader header;
    ASSERT_TRUE(GifReadHeader(still.data(), still.size(), header));
    EXPECT_EQ(3, header.screenWidth);
    EXPECT_EQ(2, header.screenHeight);
    EXPECT_EQ(6u, header.colourTableSize);   // two entries
    // 19 is the 13-byte header plus the 6-byte global table, where the first block begins.
    EXPECT_EQ(19u, header.firstBlock);
}

TEST(GifBlocks, FramesCarryDelayDisposalAndPlacePastOtherExtensions)
{
    // The comment flag adds a comment extension after the looping application extension, so the
    // walk must step over both before the first frame.
    const std::vector<unsigned char> gif = MakeAnimatedGif(16, 12, ThreeFrames(), true);
    const std::vector<GifFrameSpan> spans = AllFrames(gif);
    ASSERT_EQ(3u, spans.size());
    // Columns are delay, disposal, left, top, width and height, as set in ThreeFrames.
    const int expected[3][6] = {{10, 1, 0, 0, 16, 12}, {20, 2, 4, 2, 8, 6}, {3, 3, 1, 3, 5, 7}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(expected[k][0], spans[k].delay) << k;
        EXPECT_EQ(expected[k][1], spans[k].disposal) << k;
        EXPECT_EQ(expected[k][2], spans[k].left) << k;
        EXPECT_EQ(expected[k][3], spans[k].top) << k;
        EXPECT_EQ(expected[k][4], spans[k].width) << k;
        EXPECT_EQ(expected[k][5], spans[k].height) << k;
        // Each frame starts at its graphic control extension.
        EXPECT_EQ(0x21, gif[spans[k].start]) << k;
        EXPECT_EQ(0xF9, gif[spans[k].start + 1]) << k;
    }
    // The end is exclusive: the last frame ends at the index of the trailer byte.
    EXPECT_EQ(gif.size() - 1, spans[2].end);   // only the trailer follows
}

TEST(GifBlocks, FrameWithoutControlStartsAtItsImageAndHasNoDelay)
{
    std::vector<Frame> frames = ThreeFrames();
    // A negative delay makes MakeAnimatedGif leave out this frame's graphic control extension.
    frames[1].delay = -1;
    const std::vector<unsigned char> gif = MakeAnimatedGif(16, 12, frames);
    const std::vector<GifFrameSpan> spans = AllFrames(gif);
    ASSERT_EQ(3u, spans.size());
    EXPECT_EQ(-1, spans[1].delay);
    EXPECT_EQ(0, spans[1].disposal);
    // Without a control extension the span opens at the image descriptor's 0x2C separator.
    EXPECT_EQ(',', gif[spans[1].start]);
    EXPECT_EQ(4, spans[1].left);
}

TEST(GifBlocks, PlainTextExtensionCountsAsAFrame)
{
    // The last argument appends a plain text extension after the three images.
    const std::vector<unsigned char> gif = MakeAnimatedGif(16, 12, ThreeFrames(), false, true);
    GifHeader header;
    ASSERT_TRUE(GifReadHeader(gif.data(), gif.size(), header));
    // Four is the three images plus the plain text extension.
    EXPECT_EQ(4, GifCountFrames(gif.data(), gif.size(), header));
}

TEST(GifBlocks, StandaloneFrameIsHeaderTableFrameAndTrailer)
{
    // Two copies of one encoder image, with delays 7 and 9, both using the encoder's global colour
    // table.
    const std::vector<unsigned char> gif =
        gif_test::RepeatWithGlobalTable(Solid(0, 0, 6, 4, 0x336699), {7, 9});
    GifHeader header;
    ASSERT_TRUE(GifReadHeader(gif.data(), gif.size(), header));
    ASSERT_GT(header.colourTableSize, 0u);
    size_t pos = header.firstBlock;
    GifFrameSpan span;
    ASSERT_TRUE(GifNextFrame(gif.data(), gif.size(), pos, span));
    // The second call yields the frame with delay 9.
    ASSERT_TRUE(GifNextFrame(gif.data(), gif.size(), pos, span));
    EXPECT_EQ(9, span.delay);
    std::vector<unsigned char> standalone;
    GifStandaloneFrame(gif.data(), header, span, standalone);
    // The expected file is the signature, screen descriptor and global table, then the frame's own
    // bytes, then the trailer 0x3B.
    std::vector<unsigned char> expected(gif.begin(), gif.begin() + header.firstBlock);
    expected.insert(expected.end(), gif.begin() + span.start, gif.begin() + span.end);
    expected.push_back(0x3B);
    EXPECT_EQ(expected, standalone);
    EXPECT_FALSE(GifNextFrame(gif.data(), gif.size(), pos, span));   // the trailer ends the walk
}

// Cut anywhere, the walk counts exactly the frames that lie whole before the
// cut and reads nothing beyond it.
TEST(GifBlocks, TruncatedDataCountsOnlyWholeFrames)
{
    const std::vector<unsigned char> gif = MakeAnimatedGif(16, 12, ThreeFrames(), true);
    const std::vector<GifFrameSpan> spans = AllFrames(gif);
    ASSERT_EQ(3u, spans.size());
    // This file has no global table, so from 13 bytes on the header always reads and only the
    // frame walk meets the cut.
    for (size_t cut = 13; cut < gif.size(); ++cut) {
        std::vector<unsigned char> part(gif.begin(), gif.begin() + cut);
        // Asks the vector to drop spare capacity, so the allocation can end at the cut and a
        // memory checker can flag any read past it.
        part.shrink_to_fit();
        GifHeader header;
        ASSERT_TRUE(GifReadHeader(part.data(), part.size(), header)) << cut;
        int whole = 0;
        // A frame counts as whole when its exclusive end is at or before the cut.
        for (const GifFrameSpan& s : spans)
            if (s.end <= cut)
                ++whole;
        EXPECT_EQ(whole, GifCountFrames(part.data(), part.size(), header)) << cut;
    }
}

TEST(GifBlocks, BlockSizesAndInvalidBlocks)
{
    // A comment whose sub-block claims more bytes than there are.
    const unsigned char longSub[] = {0x21, 0xFE, 0x09, 'a', 'b', 0x00};
    // The length byte 0x09 claims nine bytes, but only two data bytes and a terminator follow, so
    // the size is 0.
    EXPECT_EQ(0u, GifBlockSize(longSub, sizeof longSub, 0));
    const unsigned char comment[] = {0x21, 0xFE, 0x02, 'a', 'b', 0x01, 'c', 0x00};
    // Two label bytes, then 1 + 2, then 1 + 1, then the terminator: 2 + 3 + 2 + 1 = 8.
    EXPECT_EQ(sizeof comment, GifBlockSize(comment, sizeof comment, 0));
    // A chain without its terminator.
    EXPECT_EQ(0u, GifBlockSize(comment, sizeof comment - 1, 0));
    const unsigned char control[] = {0x21, 0xF9, 0x04, 0x08, 0x05, 0x00, 0x00, 0x00};
    // Introducer and label, a length byte with four data bytes, and the terminator make 8 bytes;
    // one byte fewer gives 0.
    EXPECT_EQ(8u, GifBlockSize(control, 8, 0));
    EXPECT_EQ(0u, GifBlockSize(control, 7, 0));
    // Label 0x42 is no known extension, so it is classed as other and given size 0.
    const unsigned char other[] = {0x21, 0x42, 0x00};
    EXPECT_EQ(kGifBlockOther, GifBlockTypeAt(other, sizeof other, 0));
    EXPECT_EQ(0u, GifBlockSize(other, sizeof other, 0));
    // An introducer with no label byte after it is still classed as other.
    const unsigned char lone[] = {0x21};
    EXPECT_EQ(kGifBlockOther, GifBlockTypeAt(lone, 1, 0));
    EXPECT_EQ(kGifBlockTrailer, GifBlockTypeAt(reinterpret_cast<const unsigned char*>(";"), 1, 0));
}

TEST(GifBlocks, FrameWaitFollowsTheDelay)
{
    const struct {
        int delay;
        unsigned ms;
    } cases[] = {{-1, 100}, {0, 100}, {4, 100}, {5, 50}, {10, 100}, {20, 200}, {65535, 655350}};
    for (const auto& c : cases)
        EXPECT_EQ(c.ms, GifFrameWaitMs(c.delay)) << c.delay;
}
