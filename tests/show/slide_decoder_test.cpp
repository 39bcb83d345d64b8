// Slides decoded ahead of need: the reader decodes only the first slide and
// keeps the others' checked bytes, or decodes none and leaves the bytes of
// all but the first in the package; the decoder's thread makes them while the
// show asks for any of them in any order; bytes kept that are no picture are
// still reported at reading, bytes that pass the check and still fail, and
// bytes left in the package that fail it, are told once to whoever shows the
// slide.
#include <gtest/gtest.h>
#include <algorithm>
#include <ole2.h>
#include <olectl.h>
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "show/show_package_reader.h"
#include "show/slide_decoder.h"
#include "show/slide_stretch.h"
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
    // The package stays in the fixture: slides left in it are read from it.
    int Read(const Bytes& bytes, PlayerShow& show, SlideDecoding decoding)
    {
        bytes_ = bytes;
        source_.reset(new MemorySource(bytes_));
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
    Bytes bytes_;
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

TEST_F(SlidesAhead, WithNoSlideDecodedOnlyTheFirstSlidesBytesAreReadAtReading)
{
    MessageRecorder messages;
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), show, SlideDecoding::None));
    ASSERT_EQ((size_t)kSlides, show.slides.size());
    EXPECT_EQ(nullptr, show.slides[0].picture);
    ASSERT_NE(nullptr, show.slides[0].undecoded);
    EXPECT_EQ(jpegs_[0].size(), GlobalSize(show.slides[0].undecoded));
    EXPECT_EQ(-1, show.slides[0].byteOffset);
    // The largest read is the first slide's bytes: the others were not read.
    EXPECT_EQ((long long)jpegs_[0].size(), source_->largestRead);
    for (int i = 1; i < kSlides; ++i) {
        const PlayerSlide& slide = show.slides[(size_t)i];
        EXPECT_EQ(nullptr, slide.picture) << i;
        EXPECT_EQ(nullptr, slide.undecoded) << i;
        ASSERT_GT(slide.byteOffset, 0) << i;
        ASSERT_LE(slide.byteOffset + (long long)jpegs_[(size_t)i].size(), (long long)bytes_.size()) << i;
        EXPECT_TRUE(std::equal(jpegs_[(size_t)i].begin(), jpegs_[(size_t)i].end(), bytes_.begin() + slide.byteOffset))
            << i;
    }
    EXPECT_TRUE(messages.Texts().empty());
    // The decoder reads them from the package and makes each in its colour.
    SlideDecoder decoder;
    ASSERT_TRUE(decoder.Start(show, source_.get()));
    decoder.WaitUntilIdle();
    for (int i = 0; i < kSlides; ++i) {
        IPicture* p = decoder.Picture(i);
        ASSERT_NE(nullptr, p) << i;
        EXPECT_TRUE(Near(RGB(20 * i, 200 - 10 * i, 90), Middle(p))) << i;
        EXPECT_EQ(-1, show.slides[(size_t)i].byteOffset) << i;
        EXPECT_FALSE(decoder.TakeFailure(i)) << i;
    }
    decoder.Stop();
    EXPECT_TRUE(messages.Texts().empty());
}

// Started with one slide, the thread makes that one alone and waits, its
// other slides' bytes unread, until it is let go on or stopped.
TEST_F(SlidesAhead, AThreadStartedWithOneSlideMakesItAloneTillLetGoOn)
{
    for (bool letGo : {true, false}) {
        SCOPED_TRACE(letGo);
        PlayerShow show;
        ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), show, SlideDecoding::None));
        SlideDecoder decoder;
        decoder.Prepare(show, source_.get());
        EXPECT_TRUE(decoder.AheadPending());
        ASSERT_TRUE(decoder.StartWith(0));
        decoder.WaitUntilIdle();
        EXPECT_TRUE(decoder.Decoded(0));
        EXPECT_NE(nullptr, show.slides[0].picture);
        Sleep(50);
        for (int i = 1; i < kSlides; ++i) {
            EXPECT_FALSE(decoder.Decoded(i)) << i;
            EXPECT_GT(show.slides[(size_t)i].byteOffset, 0) << i;
        }
        EXPECT_TRUE(decoder.AheadPending());
        if (letGo) {
            ASSERT_TRUE(decoder.StartAhead());
            EXPECT_FALSE(decoder.AheadPending());
            decoder.WaitUntilIdle();
            for (int i = 1; i < kSlides; ++i)
                EXPECT_TRUE(decoder.Decoded(i)) << i;
        }
        decoder.Stop();
        // What the thread did not reach is still made when asked for.
        EXPECT_NE(nullptr, decoder.Picture(kSlides - 1));
    }
}

// The slide the thread started with is drawn there at the size asked for,
// as it is drawn in place; it is handed out once, and only at that size.
TEST_F(SlidesAhead, TheSlideStartedWithIsDrawnAheadAsItIsDrawnInPlace)
{
    const int w = 100, h = 75;
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), show, SlideDecoding::None));
    SlideDecoder decoder;
    decoder.Prepare(show, source_.get());
    ASSERT_TRUE(decoder.StartWith(0, w, h));
    FwBitmap drawn(decoder.TakeDrawn(0, w, h));   // waits for the thread
    ASSERT_TRUE(drawn);
    EXPECT_EQ(nullptr, decoder.TakeDrawn(0, w, h));
    HDC screen = GetDC(nullptr);
    FwBitmap inPlace(CreateCompatibleBitmap(screen, w, h));
    ReleaseDC(nullptr, screen);
    {
        FwMemoryDC dc;
        FwSelect hold(dc, inPlace);
        PatBlt(dc, 0, 0, w, h, BLACKNESS);
        ASSERT_TRUE(DrawPictureStretched(decoder.Picture(0), dc, w, h));
    }
    const std::vector<uint32_t> ahead = testsupport::ReadPixels(drawn, w, h);
    EXPECT_EQ(testsupport::ReadPixels(inPlace, w, h), ahead);
    const uint32_t middle = ahead[(size_t)(h / 2 * w + w / 2)];
    EXPECT_TRUE(Near(RGB(0, 200, 90), RGB((middle >> 16) & 0xFF, (middle >> 8) & 0xFF, middle & 0xFF)));
    decoder.Stop();
    // Asked for at another size, or for another slide: none.
    SlideDecoder other;
    PlayerShow again;
    ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), again, SlideDecoding::None));
    other.Prepare(again, source_.get());
    ASSERT_TRUE(other.StartWith(0, w, h));
    EXPECT_EQ(nullptr, other.TakeDrawn(1, w, h));
    EXPECT_EQ(nullptr, other.TakeDrawn(0, w + 1, h));
    EXPECT_EQ(nullptr, other.TakeDrawn(0, w, h));
    EXPECT_NE(nullptr, other.Picture(0));
}

// A slide whose bytes are no longer in the package when it is made (a file
// cut short under the show) stays null and is told once; the slides before
// it are made.
TEST_F(SlidesAhead, ASlideWhoseBytesCannotBeReadWhenMadeIsToldOnce)
{
    MessageRecorder messages;
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), show, SlideDecoding::None));
    bytes_.resize((size_t)show.slides[kSlides - 1].byteOffset + 10);
    SlideDecoder decoder;
    ASSERT_TRUE(decoder.Start(show, source_.get()));
    decoder.WaitUntilIdle();
    EXPECT_NE(nullptr, decoder.Picture(kSlides - 2));
    EXPECT_EQ(nullptr, decoder.Picture(kSlides - 1));
    EXPECT_TRUE(decoder.TakeFailure(kSlides - 1));
    EXPECT_FALSE(decoder.TakeFailure(kSlides - 1));
    decoder.Stop();
    // Without the package to read from, such slides are told as well.
    PlayerShow again;
    ASSERT_EQ(kShowReadOk, Read(Package(jpegs_), again, SlideDecoding::None));
    SlideDecoder without;
    without.Prepare(again);
    EXPECT_NE(nullptr, without.Picture(0));
    EXPECT_EQ(nullptr, without.Picture(1));
    EXPECT_TRUE(without.TakeFailure(1));
    EXPECT_TRUE(messages.Texts().empty());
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

// Bytes that are no picture are reported at reading when they are read
// then, and otherwise told once by the decoder that reads them; bytes that
// pass the check and still cannot be decoded are reported at reading when
// decoded there, and otherwise told once by the decoder for the slide that
// shows them.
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
    } cases[] = {{SlideDecoding::All, 2}, {SlideDecoding::FirstOnly, 1}, {SlideDecoding::None, 0}};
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
        ASSERT_TRUE(decoder.Start(show, source_.get()));
        decoder.WaitUntilIdle();
        EXPECT_NE(nullptr, decoder.Picture(1));
        EXPECT_FALSE(decoder.TakeFailure(1));
        EXPECT_EQ(nullptr, decoder.Picture(2));
        // Reported at reading when read there.
        EXPECT_EQ(c.decoding == SlideDecoding::None, decoder.TakeFailure(2));
        EXPECT_FALSE(decoder.TakeFailure(2));
        EXPECT_EQ(nullptr, decoder.Picture(3));
        EXPECT_EQ(c.decoding != SlideDecoding::All, decoder.TakeFailure(3));
        EXPECT_FALSE(decoder.TakeFailure(3));
        // The decoder itself shows nothing.
        EXPECT_EQ(c.messagesAtReading, messages.Texts().size());
    }
}
