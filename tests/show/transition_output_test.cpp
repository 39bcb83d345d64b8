// The transition outputs: the frame sequences of videos, GIFs and picture
// strips, the GIF encoder's bytes, the AVI file's layout and the files the
// writers leave (or do not leave) in the folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "core/picture_helpers.h"
#include "show/avi_writer.h"
#include "show/gif_encoder.h"
#include "show/transition_output.h"
#include "tests/common/test_support.h"
#include "tests/show/output_support.h"
#include "tests/show/transition_fixture.h"

using transition_test::Picture;

namespace {

// Records what a writer asks of the pictures: "old", "new", or the counter
// at which the engine draws. Pattern 1 has no interlude picture here: the
// engine ends it at once.
class RecordingSink : public TransitionFrameSink {
public:
    // The pattern decides how EngineStep answers: pattern 1 stands for an interlude without a
    // picture, whose engine ends at the first step.
    explicit RecordingSink(int pattern) : pattern_(pattern) {}
    void ShowOld() override { shown_ = "old"; }
    void ShowNew() override { shown_ = "new"; }
    // Labels the frame with the counter as it was on entry, then lowers it by one and answers 1
    // while it stays above zero. For pattern 1 it answers 0 at once, leaving both the counter and
    // the label as they were.
    int EngineStep(int& counter) override
    {
        if (pattern_ == 1)
            return 0;
        shown_ = std::to_string(counter);
        --counter;
        return counter > 0 ? 1 : 0;
    }
    // With failAt_ 3, three frames are kept and the fourth put is refused, so nothing after a
    // failure is recorded.
    bool PutFrame() override
    {
        if (failAt_ >= 0 && (int)frames.size() == failAt_)
            return false;
        frames.push_back(shown_);
        return true;
    }
    // The label current at each accepted put, in order: "old", "new" or a counter value.
    std::vector<std::string> frames;
    // At -1 (the default) no put ever fails.
    int failAt_ = -1;

private:
    int pattern_;
    // A frame put before anything was shown would read "nothing", which no expected sequence
    // contains.
    std::string shown_ = "nothing";
};

// Labels from `from` to `to` inclusive; a negative step counts down, so Counters(29, 3, -2) gives
// 29, 27, ..., 3, fourteen labels.
std::vector<std::string> Counters(int from, int to, int step)
{
    std::vector<std::string> v;
    for (int k = from; step > 0 ? k <= to : k >= to; k += step)
        v.push_back(std::to_string(k));
    return v;
}

// Concatenates the parts in the order given, to build an expected sequence.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One-label parts for the frames that show a whole picture.
const std::vector<std::string> kOld = {"old"}, kNew = {"new"};

}  // namespace

// Each case gives the pattern, whether the slide is the first, whether a whole deck is written,
// and the labels expected. failed starts true, so passing shows the function clears it on success;
// the count returned must equal the frames put.
TEST(TransitionFrames, SlideSequences)
{
    struct Case {
        const char* what;
        int pattern;
        bool first, deck;
        std::vector<std::string> frames;
    };
    // The expected labels fall by two, one frame for every two engine steps. A blended one-slide
    // run gives old, fourteen counters and new (16 frames), while an overlay ends on counter 2
    // with no new frame (also 16). A later deck slide drops the old frame: 14 counters and new, 15
    // frames.
    const Case cases[] = {
        {"one slide, blended pattern", 7, true, false, Join({kOld, Counters(29, 3, -2), kNew})},
        {"one slide, overlay pattern", 3, true, false, Join({kOld, Counters(30, 2, -2)})},
        {"interlude without a picture", 1, true, false, kOld},
        {"deck, later slide", 7, false, true, Join({Counters(30, 4, -2), kNew})},
        {"deck, later direct switch", 0, false, true, Join({Counters(30, 4, -2), kNew})},
        {"deck, first slide, overlay", 3, true, true, Join({kOld, Counters(30, 4, -2), kNew})},
        {"deck, first slide, blended", 7, true, true, Join({kOld, Counters(29, 3, -2), kNew})},
        {"deck, later interlude without a picture", 1, false, true, kNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink(c.pattern);
        int counter = TransitionFrameCount;
        bool failed = true;
        const int n = PutSlideTransitionFrames(sink, c.pattern, c.first, c.deck, counter, &failed);
        EXPECT_FALSE(failed);
        EXPECT_EQ(c.frames, sink.frames);
        EXPECT_EQ((int)c.frames.size(), n);
    }
}

TEST(TransitionFrames, AWriteFailureEndsTheFrames)
{
    RecordingSink sink(7);
    // The fourth put fails: three frames are written and the failure is reported.
    sink.failAt_ = 3;
    int counter = TransitionFrameCount;
    bool failed = false;
    EXPECT_EQ(3, PutSlideTransitionFrames(sink, 7, true, false, counter, &failed));
    EXPECT_TRUE(failed);
}

// n is the number of cells asked for. Five blended cells take counters 22, 15 and 7 between the
// two pictures. A direct switch splits nine cells four old and five new, and pattern 1 gives no
// cells at all.
TEST(TransitionFrames, StripSequences)
{
    struct Case {
        int pattern, n;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {7, 5, {"old", "22", "15", "7", "new"}},
        {7, 9, {"old", "26", "22", "18", "15", "11", "7", "3", "new"}},
        {7, 15, Join({kOld, Counters(27, 3, -2), kNew})},
        {7, 30, Join({kOld, Counters(30, 3, -1), kNew})},
        // The overlay's first step is made and then covered by the old picture.
        {3, 5, {"old", "22", "15", "7", "new"}},
        {0, 9, {"old", "old", "old", "old", "new", "new", "new", "new", "new"}},
        {1, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pattern " + std::to_string(c.pattern) + ", " + std::to_string(c.n) + " cells");
        RecordingSink sink(c.pattern);
        int counter = TransitionFrameCount;
        bool failed = true;
        EXPECT_EQ((int)c.cells.size(), PutStripFrames(sink, c.pattern, c.n, counter, &failed));
        EXPECT_FALSE(failed);
        EXPECT_EQ(c.cells, sink.frames);
    }
}

// The expected values for speeds 1, 4 and 7 fall on straight lines: the rate is 2 x speed + 1
// frames a second, the GIF delay 40 - 5 x speed, and the test period 80 - 10 x speed.
TEST(TransitionOutput, SizesRatesAndChoices)
{
    EXPECT_EQ(3, TransitionVideoRate(1));
    EXPECT_EQ(9, TransitionVideoRate(4));
    EXPECT_EQ(15, TransitionVideoRate(7));
    EXPECT_EQ(35, TransitionGifDelay(1));
    EXPECT_EQ(20, TransitionGifDelay(4));
    EXPECT_EQ(5, TransitionGifDelay(7));
    EXPECT_EQ(70, TransitionTestPeriod(1));
    EXPECT_EQ(40, TransitionTestPeriod(4));
    EXPECT_EQ(10, TransitionTestPeriod(7));
    struct Size { int index, w, h; };
    // Index 0, 1 and 2 give a quarter, a half and the whole of 544 x 272. Index 7 gives the whole
    // size and -3 the quarter, so out-of-range indices take the nearest end.
    for (const Size& s : {Size{0, 136, 68}, Size{1, 272, 136}, Size{2, 544, 272}, Size{7, 544, 272},
                          Size{-3, 136, 68}}) {
        const SIZE got = TransitionOutputSize(544, 272, s.index);
        EXPECT_EQ(s.w, got.cx) << s.index;
        EXPECT_EQ(s.h, got.cy) << s.index;
    }
    // Rounds up to a multiple of 40: 136 becomes 160 and 80 stays 80. The smallest result is 40.
    EXPECT_EQ(160, RoundUpTo40(136));
    EXPECT_EQ(80, RoundUpTo40(80));
    EXPECT_EQ(40, RoundUpTo40(1));
    // A stored choice out of range is the choice the dialog shows.
    EXPECT_EQ(30, StripFrameCount(3));
    EXPECT_EQ(30, StripFrameCount(7));
    // A negative stored choice falls to the first one, five cells.
    EXPECT_EQ(5, StripFrameCount(-1));
    EXPECT_EQ(3, ClampFrameCountIndex(7));
    EXPECT_EQ(2, ClampSizeIndex(9));
}

TEST(TransitionOutput, FileNames)
{
    // The file number is the zero-based pattern index plus one in three digits, so 7 gives "008"
    // and 214 gives "215".
    EXPECT_EQ("008 クロスフェード.gif", TransitionPatternFileName(7, ".gif"));
    EXPECT_EQ("001 直接切替え.avi", TransitionPatternFileName(0, ".avi"));
    EXPECT_EQ(0u, TransitionPatternFileName(214, ".jpeg").find("215 "));
    // Only the last extension is replaced by ".avi"; a name with none gets ".avi" added.
    EXPECT_EQ("発表.avi", DeckVideoFileName("発表.tly"));
    EXPECT_EQ("a.b.avi", DeckVideoFileName("a.b.c"));
    EXPECT_EQ("無題.avi", DeckVideoFileName("無題"));
}

// The expected values put stored centres on 0 .. 10000 across each side: 5000 is the middle (272,
// 136) and 10000 the right edge.
TEST(TransitionOutput, CentresThroughTheSlide)
{
    // A 2000 x 1000 slide in a 544 x 272 preview.
    const POINT c = PreviewCentreFromStored(POINT{5000, 5000}, 2000, 1000, 544, 272);
    EXPECT_EQ(272, c.x);
    EXPECT_EQ(136, c.y);
    const POINT s = StoredCentreFromPreview(POINT{136, 68}, 2000, 1000, 544, 272);
    // One preview pixel spans about 18 stored units across and 37 down, hence the wider tolerance
    // for y.
    EXPECT_NEAR(2500, s.x, 5);
    EXPECT_NEAR(2500, s.y, 10);
    const POINT corner = PreviewCentreFromStored(POINT{10000, 0}, 2000, 1000, 544, 272);
    EXPECT_EQ(544, corner.x);
    EXPECT_EQ(0, corner.y);
}

// The fixed palette has five levels per channel in 125 entries, with entry 25 r + 5 g + b. Three
// black entries pad it to 128. 0x202020 lies 31 from level 63 and 32 from 0, so it maps to level 1
// in each channel: 25 + 5 + 1 = 31.
TEST(GifEncoder, FixedPaletteAndNearestColours)
{
    std::vector<unsigned char> out;
    GifEncoder e(out);
    e.UseFixedPalette();
    ASSERT_EQ(128, e.gifPaletteSize);
    const int levels[5] = {0, 63, 127, 191, 255};
    for (int i = 0; i < 125; ++i) {
        EXPECT_EQ(levels[i / 25], e.gifPalette[i][0]) << i;
        EXPECT_EQ(levels[(i / 5) % 5], e.gifPalette[i][1]) << i;
        EXPECT_EQ(levels[i % 5], e.gifPalette[i][2]) << i;
    }
    for (int i = 125; i < 128; ++i)
        EXPECT_EQ(0, e.gifPalette[i][0] | e.gifPalette[i][1] | e.gifPalette[i][2]);
    struct Near { uint32_t colour; int index; };
    for (const Near& n : {Near{0x000000, 0}, Near{0x202020, 31}, Near{0xFF0000, 100}, Near{0xFFFFFF, 124},
                          Near{0x0000FF, 4}, Near{0x40BF7F, 25 * 1 + 5 * 3 + 2}})
        EXPECT_EQ(n.index, e.NearestPaletteIndex(n.colour)) << std::hex << n.colour;
}

TEST(GifEncoder, FixedPaletteLookupAgreesWithTheSearch)
{
    std::vector<unsigned char> out;
    GifEncoder e(out);
    e.UseFixedPalette();
    // Every level of each channel, the ties between two levels included,
    // and a spread of mixed colours.
    for (uint32_t v = 0; v < 256; ++v)
        for (uint32_t shift : {0u, 8u, 16u})
            ASSERT_EQ(e.NearestBySearch(v << shift), e.NearestPaletteIndex(v << shift)) << v << " " << shift;
    // A linear congruential sequence; its bits 4 .. 27 give a 24-bit colour.
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t c = (seed >> 4) & 0xFFFFFF;
        ASSERT_EQ(e.NearestBySearch(c), e.NearestPaletteIndex(c)) << std::hex << c;
    }
    // A copied table is searched.
    std::vector<unsigned char> table(384, 255);
    table[0] = table[1] = table[2] = 0;
    ASSERT_TRUE(e.UsePalette(table));
    EXPECT_EQ(0, e.NearestPaletteIndex(0x101010));
    EXPECT_EQ(1, e.NearestPaletteIndex(0xF0F0F0));
}

TEST(GifEncoder, PixelCodesClearCodesAndSubBlocks)
{
    // 20 x 10 pixels: 124 pixel codes, Clear, 76 pixel codes, End: 202 bytes.
    std::vector<unsigned char> out;
    GifEncoder e(out);
    e.UseFixedPalette();
    e.gifWidth = 20;
    e.gifHeight = 10;
    std::vector<uint32_t> pixels(200);
    for (int i = 0; i < 200; ++i)
        pixels[i] = i % 2 ? 0xFF0000 : 0x0000FF;
    e.WriteGifPixels(pixels);
    ASSERT_EQ(1u + 202u + 1u, out.size());
    EXPECT_EQ(202, out[0]);
    EXPECT_EQ(4, out[1]);
    EXPECT_EQ(100, out[2]);
    EXPECT_EQ(100, out[124]);
    EXPECT_EQ(128, out[125]);   // the first Clear after 124 pixel codes
    EXPECT_EQ(4, out[126]);
    EXPECT_EQ(129, out[202]);   // End
    EXPECT_EQ(0, out[203]);

    // With 256 colours the codes are 9 bits: Clear after 252 pixel codes.
    std::vector<unsigned char> wide;
    GifEncoder e9(wide);
    std::vector<unsigned char> table(768, 0);
    ASSERT_TRUE(e9.UsePalette(table));
    // A 64-entry table (192 bytes) is refused.
    EXPECT_FALSE(e9.UsePalette(std::vector<unsigned char>(64 * 3)));
    e9.gifWidth = 4;
    e9.gifHeight = 1;
    e9.WriteGifPixels(std::vector<uint32_t>(4, 0));
    // 4 codes 0 and End 257 in 9 bits, then 7 zero bits: 45 + 7 = 52 bits -> 6 bytes.
    ASSERT_EQ(1u + 6u + 1u, wide.size());
    EXPECT_EQ(6, wide[0]);
    EXPECT_EQ(0, wide[1]);
    EXPECT_EQ(0, wide[4]);
    // 257 << 36: bits 36 .. 44 -> byte 4 bit 4 and byte 5 bit 4.
    EXPECT_EQ(0x10, wide[5]);
    EXPECT_EQ(0x10, wide[6]);
    EXPECT_EQ(0, wide[7]);

    // Data that fills whole 255-byte sub-blocks is followed by the terminator.
    std::vector<unsigned char> full;
    GifEncoder f(full);
    f.UseFixedPalette();
    // n pixels give n + clears + 1 bytes: 505 pixels, 4 Clears, End = 510.
    f.gifWidth = 505;
    f.gifHeight = 1;
    f.WriteGifPixels(std::vector<uint32_t>(505, 0));
    ASSERT_EQ(2u * 256u + 1u, full.size());
    EXPECT_EQ(255, full[0]);
    EXPECT_EQ(255, full[256]);
    EXPECT_EQ(0, full[512]);
}

TEST(GifEncoder, HeaderLoopAndFrameBytes)
{
    std::vector<unsigned char> out;
    GifEncoder e(out);
    e.gifWidth = 136;
    e.gifHeight = 68;
    e.WriteGifHeader(true);
    e.WriteNetscapeLoop();
    // In the header's packed byte 0xF6, the low bits 6 give a global table of 2^(6+1) = 128
    // entries, 384 bytes. The NETSCAPE2.0 loop extension therefore starts at 13 + 384 = 397, with
    // loop count 0xFFFF.
    ASSERT_EQ(13u + 384u + 19u, out.size());
    const unsigned char head[13] = {'G', 'I', 'F', '8', '9', 'a', 136, 0, 68, 0, 0xF6, 0, 0};
    EXPECT_EQ(0, std::memcmp(out.data(), head, 13));
    const unsigned char loop[19] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                    'E',  '2',  '.',  '0', 3,    1,    0xFF, 0xFF, 0};
    EXPECT_EQ(0, std::memcmp(out.data() + 397, loop, 19));
    out.clear();
    e.WriteGifFrame(20, std::vector<uint32_t>(136 * 68, 0x7F7F7F));
    // A graphic control block with packed 8 (disposal 2) and delay 20, then an image descriptor at
    // 0, 0 of 136 x 68, then LZW minimum code size 7.
    const unsigned char frame[19] = {0x21, 0xF9, 4, 8, 20, 0, 0, 0, 0x2C, 0, 0, 0, 0, 136, 0, 68, 0, 0, 7};
    EXPECT_EQ(0, std::memcmp(out.data(), frame, 19));
    EXPECT_EQ(9379u, out.size());
}

TEST(GifEncoder, ColourTableOfAnotherGif)
{
    std::vector<unsigned char> file = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0xF6, 0, 0};
    std::vector<unsigned char> rgb;
    // -1 means no GIF or a truncated table, 1 a 128-entry table copied into rgb, and 0 a table
    // present that is not copied.
    EXPECT_EQ(-1, ReadGifColourTable(file, &rgb));   // the table is missing
    for (int i = 0; i < 384; ++i)
        file.push_back((unsigned char)i);
    EXPECT_EQ(1, ReadGifColourTable(file, &rgb));
    ASSERT_EQ(384u, rgb.size());
    EXPECT_EQ(383 & 0xFF, rgb[383]);
    file[10] = 0x77;   // a 256-colour table at 7 bits: not one to copy
    EXPECT_EQ(0, ReadGifColourTable(file, &rgb));
    file[10] = 0xF5;   // 64 entries
    EXPECT_EQ(0, ReadGifColourTable(file, &rgb));
    file[0] = 'X';
    EXPECT_EQ(-1, ReadGifColourTable(file, &rgb));
    EXPECT_EQ(-1, ReadGifColourTable(std::vector<unsigned char>(5, 'G'), &rgb));
}

namespace {

// Slides take these colours in turn; white is the fourth.
COLORREF kSlideColours[4] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 160, 0), RGB(255, 255, 255)};

// A job over slides of solid colours at 544 x 272, writing into a folder
// of its own.
class OutputJob {
public:
    // Every slide is a cross-fade (pattern 7) at speed 4, centred on its 544 x 272 preview. The
    // folder gets a trailing backslash, and the title yields the deck video name 発表.avi.
    OutputJob(int slides, const char* tag)
    {
        folder = testsupport::MakeTempFolder(tag);
        for (int i = 0; i < slides; ++i) {
            pictures.emplace_back(new Picture(544, 272, 0));
            Fill(*pictures.back(), kSlideColours[i % 4]);
            job.previews.push_back(pictures.back()->Handle());
            TransitionSlideSetting s;
            s.pattern = 7;
            s.speed = 4;
            s.centre = POINT{272, 136};
            job.slides.push_back(s);
        }
        work.reset(new Picture(544, 272, 0));
        job.work = work->Handle();
        job.width = 544;
        job.height = 272;
        job.folder = folder + "\\";
        job.title = "発表.tly";
    }
    // Removes the folder with whatever the writers left in it.
    ~OutputJob() { testsupport::RemoveTree(folder); }
    static void Fill(Picture& p, COLORREF colour)
    {
        HBRUSH b = CreateSolidBrush(colour);
        RECT r = {0, 0, p.Width(), p.Height()};
        FillRect(p.Handle().dc, &r, b);
        DeleteObject(b);
    }
    std::string folder;
    std::vector<std::unique_ptr<Picture>> pictures;
    std::unique_ptr<Picture> work;
    TransitionOutputJob job;
};

// The fields of the AVI file that players read.
struct AviFacts {
    // Zero in every field means the file failed the RIFF checks.
    uint32_t frames = 0, rate = 0, scale = 0, width = 0, height = 0, sample = 0, indexEntries = 0;
    uint32_t keyFrames = 0, bitCount = 0;
    std::string type, handler;
    std::vector<size_t> frameAt;   // where each frame's bytes begin
};

// Reads the standard AVI layout at fixed offsets: the avih frame count at 48 and size at 64, the
// strh type, handler, scale and rate from 108, and the BITMAPINFOHEADER at 172. The RIFF size plus
// its 8-byte header must equal the file length.
AviFacts ReadAvi(const std::vector<unsigned char>& b)
{
    using outtest::Le16;
    using outtest::Le32;
    AviFacts f;
    if (b.size() < (size_t)AviWriter::kHeaderBytes || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "AVI ", 4) != 0 || Le32(b, 4) + 8 != b.size())
        return f;
    f.frames = Le32(b, 48);
    f.width = Le32(b, 64);
    f.height = Le32(b, 68);
    f.type.assign((const char*)b.data() + 108, 4);
    f.handler.assign((const char*)b.data() + 112, 4);
    f.scale = Le32(b, 128);
    f.rate = Le32(b, 132);
    f.bitCount = Le16(b, 14 + 172);
    f.sample = Le32(b, 172 + 20);
    // The movi list size; idx1 follows right after that list, at 216 + 4 + its size.
    const uint32_t movi = Le32(b, 216);
    const size_t index = 216 + 4 + movi;
    if (index + 8 > b.size() || std::memcmp(b.data() + index, "idx1", 4) != 0)
        return f;
    f.indexEntries = Le32(b, index + 4) / 16;
    for (uint32_t i = 0; i < f.indexEntries; ++i) {
        const size_t e = index + 8 + 16 * i;
        // Flag 0x10 is the index's key-frame flag. Each offset counts from the "movi" tag at 220,
        // and 8 more skips the chunk header.
        if (Le32(b, e + 4) == 0x10)
            ++f.keyFrames;
        f.frameAt.push_back(220 + Le32(b, e + 8) + 8);
    }
    return f;
}

// The colour (0x00RRGGBB) of a frame's middle pixel.
uint32_t MiddleOf(const std::vector<unsigned char>& b, const AviFacts& f, size_t frame)
{
    // 24-bit rows are padded to four bytes and stored blue, green, red. 160 pixels make 480 bytes
    // a row.
    const size_t row = (3 * f.width + 3) / 4 * 4;
    const size_t at = f.frameAt[frame] + (f.height / 2) * row + (f.width / 2) * 3;
    return (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 1] << 8 | b[at];
}

bool Near(uint32_t got, COLORREF want)
{
    const int r = (int)(got >> 16 & 0xFF) - GetRValue(want), g = (int)(got >> 8 & 0xFF) - GetGValue(want),
              b = (int)(got & 0xFF) - GetBValue(want);
    // A squared distance under 300 allows about 17 levels on a single channel.
    return r * r + g * g + b * b < 300;
}

}  // namespace

TEST(TransitionWriters, OneSlideVideo)
{
    OutputJob o(3, "avi1");
    // Index 2 is the transition into the third slide: the first frame shows slide 2 and the last
    // slide 3.
    o.job.testSlide = 2;
    outtest::Answers answers({});
    const std::string path = WriteTransitionAvi(o.job);
    ASSERT_EQ(o.folder + "\\008 クロスフェード.avi", path);
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    const AviFacts f = ReadAvi(bytes);
    // Sixteen frames: old, fourteen counters and new, as in the one-slide blended sequence.
    EXPECT_EQ(16u, f.frames);
    EXPECT_EQ(16u, f.indexEntries);
    EXPECT_EQ(16u, f.keyFrames);
    // 160 x 80 is 136 x 68 with each side rounded up to a multiple of 40, and one frame is 160 x
    // 80 x 3 = 38400 bytes. The rate 9 is TransitionVideoRate(4).
    EXPECT_EQ(160u, f.width);
    EXPECT_EQ(80u, f.height);
    EXPECT_EQ(38400u, f.sample);
    EXPECT_EQ(24u, f.bitCount);
    EXPECT_EQ("vids", f.type);
    EXPECT_EQ("DIB ", f.handler);
    EXPECT_EQ(1u, f.scale);
    EXPECT_EQ(9u, f.rate);
    ASSERT_EQ(16u, f.frameAt.size());
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 0), kSlideColours[1]));    // slide 2
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 15), kSlideColours[2]));   // slide 3
    EXPECT_TRUE(answers.Texts().empty());
}

TEST(TransitionWriters, WholeDeckVideo)
{
    // Three slides, 2 seconds each at speed 4 on slide 1 (9 frames a
    // second), whatever the others' speeds: 16 + 18, 15 + 18, 15 + 18.
    OutputJob o(3, "avideck");
    o.job.timing = 2;
    o.job.slides[1].speed = 7;
    o.job.slides[2].speed = 1;
    o.job.slides[1].pattern = 0;   // a direct switch still shows slide 2
    outtest::Answers answers({});
    const std::string path = WriteTransitionAvi(o.job);
    ASSERT_EQ(o.folder + "\\発表.avi", path);
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    const AviFacts f = ReadAvi(bytes);
    // 16 + 18 + 15 + 18 + 15 + 18 = 100. Each slide is held for 18 frames, two seconds at slide
    // 1's 9 a second.
    EXPECT_EQ(100u, f.frames);
    EXPECT_EQ(9u, f.rate);
    ASSERT_EQ(100u, f.frameAt.size());
    // The first transition starts from black, and frame 15 ends it. Frames 16 .. 33 hold slide 1,
    // 34 .. 48 are the second transition, 49 .. 66 hold slide 2, 67 .. 81 the third transition and
    // 82 .. 99 hold slide 3.
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 0), RGB(0, 0, 0)));
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 15), kSlideColours[0]));
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 33), kSlideColours[0]));   // slide 1 held
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 48), kSlideColours[1]));   // the direct switch's end
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 66), kSlideColours[1]));
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 81), kSlideColours[2]));
    EXPECT_TRUE(Near(MiddleOf(bytes, f, 99), kSlideColours[2]));   // the last slide held too
}

TEST(TransitionWriters, AnimatedGif)
{
    OutputJob o(2, "gif");
    o.job.testSlide = 1;
    outtest::Answers answers({});
    const std::string path = WriteTransitionGif(o.job);
    ASSERT_EQ(o.folder + "\\008 クロスフェード.gif", path);
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    // The fixed palette (the platform's temp.gif has no table to copy here).
    ASSERT_EQ(150481u, bytes.size());
    EXPECT_EQ(0xF6, bytes[10]);
    EXPECT_EQ(0x3B, bytes.back());
    // Frame k starts at 416 + 9379 k with its delay for speed 4.
    for (int k = 0; k < 16; ++k) {
        const size_t at = 416 + 9379 * (size_t)k;
        EXPECT_EQ(0x21, bytes[at]) << k;
        EXPECT_EQ(0xF9, bytes[at + 1]) << k;
        EXPECT_EQ(20, bytes[at + 4]) << k;
        EXPECT_EQ(0x2C, bytes[at + 8]) << k;
    }
    EXPECT_TRUE(answers.Texts().empty());
}

TEST(TransitionWriters, PictureStrip)
{
    OutputJob o(2, "strip");
    o.job.testSlide = 1;
    // Choice 0 gives five cells of 136 x 68 side by side, 680 wide.
    o.job.frameCountIndex = 0;
    o.job.slides[1].pattern = 0;   // cells 0, 1 the old slide, 2 .. 4 the new
    outtest::Answers answers({});
    const std::string path = WriteTransitionStrip(o.job);
    ASSERT_EQ(o.folder + "\\001 直接切替え.jpeg", path);
    int w = 0, h = 0;
    IPicture* picture = LoadPictureFile(path, &w, &h);
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(680, w);
    EXPECT_EQ(68, h);
    HBITMAP bitmap = RenderPictureToBitmap(picture, 680, 68);
    picture->Release();
    ASSERT_NE(nullptr, bitmap);
    const std::vector<uint32_t> px = outtest::ReadPixels(bitmap, 680, 68);
    DeleteObject(bitmap);
    auto at = [&](int x, int y) { return px[(size_t)y * 680 + x]; };
    // JPEG keeps the brightness of every pixel: the yellow margins are bright
    // next to the dark red and blue cells.
    auto bright = [&](int x, int y) {
        const uint32_t p = at(x, y);
        return 0.299 * (p >> 16 & 0xFF) + 0.587 * (p >> 8 & 0xFF) + 0.114 * (p & 0xFF) > 150;
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const int left = i * 136;
        // A one-pixel margin runs round each cell: columns left and left + 135, rows 0 and 67.
        EXPECT_TRUE(Near(at(left + 68, 34), i < 2 ? kSlideColours[0] : kSlideColours[1]));
        EXPECT_TRUE(bright(left, 34));
        EXPECT_FALSE(bright(left + 1, 34));
        EXPECT_FALSE(bright(left + 134, 34));
        EXPECT_TRUE(bright(left + 135, 34));
        EXPECT_TRUE(bright(left + 68, 0));
        EXPECT_FALSE(bright(left + 68, 1));
        EXPECT_FALSE(bright(left + 68, 66));
        EXPECT_TRUE(bright(left + 68, 67));
        // Written at quality 100, the one-pixel margins keep their colour
        // beside the cells too.
        EXPECT_TRUE(Near(at(left, 34), RGB(255, 255, 0)));
        EXPECT_TRUE(Near(at(left + 135, 34), RGB(255, 255, 0)));
        EXPECT_TRUE(Near(at(left + 68, 0), RGB(255, 255, 0)));
        EXPECT_TRUE(Near(at(left + 68, 67), RGB(255, 255, 0)));
    }
}

TEST(TransitionWriters, FailuresLeaveNoFile)
{
    OutputJob o(2, "fail");
    o.job.testSlide = 1;
    // The writers must neither create this folder nor leave any file.
    o.job.folder = o.folder + "\\missing\\";
    struct Case {
        const char* what;
        std::string (*write)(const TransitionOutputJob&);
        UINT message;
    };
    const Case cases[] = {{"video", WriteTransitionAvi, 30026},
                          {"gif", WriteTransitionGif, 30026},
                          {"strip", WriteTransitionStrip, 30025}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outtest::Answers answers({});
        // Each writer returns an empty path and records exactly one message: 30026 for the video
        // and the GIF, 30025 for the strip.
        EXPECT_EQ("", c.write(o.job));
        ASSERT_EQ(1u, answers.Texts().size());
        EXPECT_EQ(outtest::Answers::Text(c.message), answers.Texts()[0]);
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((o.folder + "\\missing").c_str()));
}

TEST(TransitionWriters, ReadBackFiles)
{
    // Files for tests/show/transition_readback.sh, which reads them with
    // ffprobe and ImageMagick.
    const char* dir = std::getenv("TESSALY_TRANSITION_DIR");
    // Without the folder in the environment nothing is written and the test is skipped.
    if (!dir)
        GTEST_SKIP() << "run by tests/show/transition_readback.sh";
    OutputJob o(3, "readback");
    o.job.folder = std::string(dir) + "\\";
    outtest::Answers answers({});
    o.job.testSlide = 1;
    EXPECT_NE("", WriteTransitionGif(o.job));
    EXPECT_NE("", WriteTransitionAvi(o.job));
    EXPECT_NE("", WriteTransitionStrip(o.job));
    // The last file is the whole-deck video, as timing is no longer zero.
    o.job.timing = 2;
    EXPECT_NE("", WriteTransitionAvi(o.job));
}
