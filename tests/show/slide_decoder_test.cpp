// Slides decoded ahead of need: the reader decodes only the first slide and
// keeps the others' checked bytes; the decoder's thread makes them while the
// show asks for any of them in any order; bytes that are no picture are
// still reported at reading, bytes that pass the check and still fail are
// told once to whoever shows the slide.
#include <gtest/gtest.h>
#include <ole2.h>
#include <olectl.h>
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "show/show_package_reader.h"
#include "show/slide_decoder.h"
#include "tests/common/test_support.h"
#include "tests/show/show_package_support.h"

using namespace pkgtest;

namespace {

const int kSlides = 12;

// A package of kSlides slides, slide i a JPEG of its own colour.
class SlidesAhead : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string folder = testsupport::MakeTempFolder("decahead");
        for (int i = 0; i < kSlides; ++i)
            jpegs_.push_back(MakeJpeg(folder, 64, 48, RGB(20 * i, 200 - 10 * i, 90)));
        testsupport::RemoveTree(folder);
    }
    static void TearDownTestSuite() { jpegs_.clear(); }
    static Bytes Package(const std::vector<Bytes>& slides) { return SlidesPackage(64, 48, slides); }
    int Read(const Bytes& bytes, PlayerShow& show, SlideDecoding decoding)
    {
        source_.reset(new MemorySource(bytes));
        return ReadShowPackage(*source_, 1920, 1080, show, nullptr, decoding);
    }
    // The colour in the middle of a decoded slide.
    static COLORREF Middle(IPicture* picture)
    {
        FwBitmap drawn(RenderPictureToBitmap(picture, 64, 48));
        if (!drawn)
            return CLR_INVALID;
        const uint32_t p = testsupport::ReadPixels(drawn, 64, 48)[24 * 64 + 32];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Reads the package of the fixture's slides, the first decoded, and
    // starts a decoder on it.
    void ReadAndStart(PlayerShow& show, SlideDecoder& decoder)
    {
        ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), show, SlideDecoding::FirstOnly));
        ASSERT_TRUE(decoder.Start(show));
    }
    static bool Near(COLORREF a, COLORREF b)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 12;
    }
    // Bytes that pass the check every picture passes but that no decoder
    // takes: a frame of 16-bit samples.
    static Bytes Undecodable(const Bytes& jpeg)
    {
        Bytes b = jpeg;
        for (size_t i = 2; i + 4 < b.size(); ++i)
            if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                b[i + 4] = 16;
                break;
            }
        return b;
    }
    static std::vector<Bytes> jpegs_;
    std::unique_ptr<MemorySource> source_;
};
std::vector<Bytes> SlidesAhead::jpegs_;

}  // namespace

TEST_F(SlidesAhead, OnlyTheFirstSlideIsDecodedAtReading)
{
    MessageRecorder messages;
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), show, SlideDecoding::FirstOnly));
    ASSERT_EQ((size_t)kSlides, show.slides.size());
    EXPECT_NE(nullptr, show.slides[0].picture);
    EXPECT_EQ(nullptr, show.slides[0].undecoded);
    for (int i = 1; i < kSlides; ++i) {
        EXPECT_EQ(nullptr, show.slides[(size_t)i].picture) << i;
        ASSERT_NE(nullptr, show.slides[(size_t)i].undecoded) << i;
        EXPECT_EQ(jpegs_[(size_t)i].size(), GlobalSize(show.slides[(size_t)i].undecoded));
    }
    EXPECT_TRUE(messages.Texts().empty());
    // Clearing frees the bytes never decoded.
    show.Clear();
    EXPECT_TRUE(show.slides.empty());
}

// The show asks for the slides from the last back while the thread goes
// forward: each slide comes out once, in its own colour, whoever made it.
TEST_F(SlidesAhead, EverySlideIsMadeOnceWhoeverAsksFirst)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PlayerShow show;
        SlideDecoder decoder;
        ASSERT_NO_FATAL_FAILURE(ReadAndStart(show, decoder));
        std::vector<IPicture*> seen;
        for (int i = kSlides - 1; i >= 0; --i)
            seen.push_back(decoder.Picture(i));
        decoder.WaitUntilIdle();
        for (int i = 0; i < kSlides; ++i) {
            IPicture* p = seen[(size_t)(kSlides - 1 - i)];
            ASSERT_NE(nullptr, p) << i;
            EXPECT_EQ(p, decoder.Picture(i)) << i;
            EXPECT_EQ(p, show.slides[(size_t)i].picture) << i;
            EXPECT_EQ(nullptr, show.slides[(size_t)i].undecoded) << i;
            EXPECT_TRUE(Near(RGB(20 * i, 200 - 10 * i, 90), Middle(p))) << i;
            EXPECT_TRUE(decoder.Decoded(i));
            EXPECT_FALSE(decoder.TakeFailure(i));
        }
        decoder.Stop();
    }
}

TEST_F(SlidesAhead, TheThreadMakesEverySlideWithoutBeingAsked)
{
    PlayerShow show;
    SlideDecoder decoder;
    ASSERT_NO_FATAL_FAILURE(ReadAndStart(show, decoder));
    decoder.WaitUntilIdle();
    decoder.Stop();
    for (int i = 0; i < kSlides; ++i) {
        EXPECT_NE(nullptr, show.slides[(size_t)i].picture) << i;
        EXPECT_EQ(nullptr, show.slides[(size_t)i].undecoded) << i;
    }
}

// Stopped at once, the decoder leaves what it did not reach as bytes, which
// the show frees; a slide asked for afterwards is still made.
TEST_F(SlidesAhead, AStoppedDecoderLeavesTheRestToTheAskerAndTheShow)
{
    PlayerShow show;
    SlideDecoder decoder;
    ASSERT_NO_FATAL_FAILURE(ReadAndStart(show, decoder));
    decoder.Stop();
    IPicture* last = decoder.Picture(kSlides - 1);
    ASSERT_NE(nullptr, last);
    EXPECT_TRUE(Near(RGB(20 * (kSlides - 1), 200 - 10 * (kSlides - 1), 90), Middle(last)));
    EXPECT_EQ(nullptr, decoder.Picture(kSlides));
    EXPECT_EQ(nullptr, decoder.Picture(-1));
    show.Clear();
}

// Bytes that are no picture are reported at reading whichever slides are
// decoded then; bytes that pass the check and still cannot be decoded are
// reported at reading when decoded there, and otherwise told once by the
// decoder for the slide that shows them.
TEST_F(SlidesAhead, ADamagedLaterSlideIsReportedAtReadingOrToldOnceWhenMade)
{
    std::vector<Bytes> slides(jpegs_.begin(), jpegs_.begin() + 4);
    Bytes noPicture = jpegs_[2];
    for (size_t i = 0; i < noPicture.size(); ++i)
        noPicture[i] = (unsigned char)(i * 37 + 11);
    slides[2] = noPicture;
    slides[3] = Undecodable(jpegs_[3]);
    const struct {
        SlideDecoding decoding;
        size_t messagesAtReading;
    } cases[] = {{SlideDecoding::All, 2}, {SlideDecoding::FirstOnly, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messagesAtReading);
        MessageRecorder messages;
        PlayerShow show;
        ASSERT_EQ(kShowReadOk, Read(Package(slides), show, c.decoding));
        ASSERT_EQ(c.messagesAtReading, messages.Texts().size());
        for (const std::string& text : messages.Texts())
            EXPECT_EQ(MessageRecorder::Text(kShowReadNotAPicture), text);
        EXPECT_EQ(nullptr, show.slides[2].picture);
        EXPECT_EQ(nullptr, show.slides[2].undecoded);
        SlideDecoder decoder;
        ASSERT_TRUE(decoder.Start(show));
        decoder.WaitUntilIdle();
        EXPECT_NE(nullptr, decoder.Picture(1));
        EXPECT_FALSE(decoder.TakeFailure(1));
        EXPECT_EQ(nullptr, decoder.Picture(2));
        EXPECT_FALSE(decoder.TakeFailure(2));   // reported at reading
        EXPECT_EQ(nullptr, decoder.Picture(3));
        EXPECT_EQ(c.decoding == SlideDecoding::FirstOnly, decoder.TakeFailure(3));
        EXPECT_FALSE(decoder.TakeFailure(3));
        // The decoder itself shows nothing.
        EXPECT_EQ(c.messagesAtReading, messages.Texts().size());
    }
}
