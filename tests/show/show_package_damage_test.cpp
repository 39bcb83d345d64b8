// The package reader on hand-made packages: every count, length and range
// out of bounds, and the package cut at every byte, end in the message of a
// damaged package with nothing read outside the file; sound packages read
// whole, a picture that is none is reported and left null.
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <string>
#include <vector>
#include <ole2.h>
#include <olectl.h>
#include "show/show_package_reader.h"
#include "show/slide_decoder.h"
#include "tests/common/memory_limit.h"
#include "tests/common/picture_maker.h"
#include "tests/common/test_support.h"
#include "tests/show/show_package_support.h"

using namespace pkgtest;

namespace {

class DamagedPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string folder = testsupport::MakeTempFolder("pkgjpeg");
        jpeg_ = MakeJpeg(folder, 16, 12, RGB(0, 160, 0));
        testsupport::RemoveTree(folder);
    }
    void SetUp() override { ASSERT_GT(jpeg_.size(), 100u); }
    // Reads the bytes as a package on a 1920 x 1080 screen.
    int Read(const Bytes& bytes, PlayerShow& show, MemorySource** sourceOut = nullptr)
    {
        source_.reset(new MemorySource(bytes));
        if (sourceOut)
            *sourceOut = source_.get();
        return ReadShowPackage(*source_, 1920, 1080, show);
    }
    // A package of one slide (the JPEG) of width x height, led into by the
    // interlude picture.
    static PackageBuilder InterludePackage(int width, int height, const Bytes& interlude, int32_t fit)
    {
        PackageBuilder p;
        for (int32_t v : {width, height, 1, 0, 0, 0, 0})
            p.Int(v);
        p.Byte('0');
        p.Byte('0');
        const char closing[kShowClosingTextBytes] = {};
        p.Raw(closing, sizeof closing);
        p.Media(interlude, "interlude");
        p.Int(-1);
        p.Int(fit);
        for (int32_t v : {1, 0, 4, 5000, 5000})
            p.Int(v);
        p.Media(jpeg_, "slide0.length");
        p.Finish();
        return p;
    }
    static Bytes jpeg_;
    std::unique_ptr<MemorySource> source_;
};
Bytes DamagedPackage::jpeg_;

TEST_F(DamagedPackage, ASoundPackageReadsWhole)
{
    MessageRecorder messages;
    PackageBuilder p = SmallPackage(jpeg_);
    PlayerShow show;
    MemorySource* source = nullptr;
    ASSERT_EQ(kShowReadOk, Read(p.bytes, show, &source));
    EXPECT_FALSE(source->outOfBounds);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(800, show.slideWidth);
    EXPECT_EQ(600, show.slideHeight);
    EXPECT_EQ(2, show.startMenu);
    EXPECT_EQ(1, show.endMode);
    EXPECT_TRUE(show.noEnlarge);
    EXPECT_FALSE(show.autoAdvance);
    EXPECT_STREQ("おわり@です", show.closingText);
    EXPECT_EQ(nullptr, show.interludePicture);
    EXPECT_EQ(-1, show.interludeTransparentColour);
    EXPECT_EQ(1, show.interludeFitToSlide);
    ASSERT_EQ(2u, show.slides.size());
    EXPECT_EQ(5, show.slides[0].seconds);
    EXPECT_EQ(17, show.slides[0].pattern);
    EXPECT_EQ(4, show.slides[0].speed);
    EXPECT_EQ(7, show.slides[1].speed);
    EXPECT_EQ(10000, show.slides[1].centre[1]);
    EXPECT_EQ((int32_t)jpeg_.size(), show.slides[1].byteCount);
    EXPECT_NE(nullptr, show.slides[0].picture);
    EXPECT_NE(nullptr, show.slides[1].picture);
    // 800 x 600 kept at its size on the screen, centred.
    EXPECT_EQ(560, show.display.x);
    EXPECT_EQ(240, show.display.y);
    EXPECT_EQ(800, show.display.width);
    EXPECT_EQ(600, show.display.height);
    ASSERT_EQ(1u, show.gifs.size());
    const GifPlacement& gif = show.gifs[0];
    EXPECT_DOUBLE_EQ(1.57, gif.angle);
    EXPECT_EQ(1, gif.playStartMode);
    EXPECT_EQ(2, gif.playSlideCount);
    EXPECT_EQ(-500, gif.edges[0]);
    EXPECT_EQ(560 - 40, gif.corners[0].x);   // 0.08 pixels per unit
    EXPECT_EQ(240 + 630, gif.corners[2].y);
    EXPECT_EQ(10u, gif.bytes.size());
    ASSERT_EQ(1u, show.videos.size());
    const VideoPlacement& video = show.videos[0];
    EXPECT_EQ(2, video.mediaType);
    EXPECT_EQ(9000, video.endPosition);
    EXPECT_EQ(0, video.repeatCount);
    EXPECT_EQ(1000, video.startPosition);
    EXPECT_EQ(50, video.volume);
    EXPECT_EQ(Bytes(12, 0x5A), video.bytes);
    EXPECT_EQ(1360, video.corners[2].x);
}

struct FieldCase {
    const char* name;
    const char* field;
    long long value;   // kPastEnd: one more than the bytes left after the field
};
const long long kPastEnd = LLONG_MIN;

const FieldCase kFieldCases[] = {
    {"wrong magic", "magic", 0x054627C1},
    {"package before the file", "offset", -1},
    {"package after the file", "offset", 0x7FFFFFFF},
    {"width 0", "width", 0},
    {"height 0", "height", 0},
    {"negative width", "width", -800},
    {"width beyond any document", "width", 100000},
    {"no slide", "slides", 0},
    {"101 slides", "slides", 101},
    {"slide count -1", "slides", -1},
    {"slide count 0x7FFFFFFF", "slides", 0x7FFFFFFF},
    {"GIF count -1", "gifs", -1},
    {"video count -1", "videos", -1},
    {"GIF count 0x7FFFFFFF", "gifs", 0x7FFFFFFF},
    {"GIFs and videos above 10,000", "gifs", 10000},
    {"more records than bytes", "slides", 100},
    {"interlude length -1", "interlude", -1},
    {"interlude length 0x7FFFFFFF", "interlude", 0x7FFFFFFF},
    {"interlude past the end", "interlude", kPastEnd},
    {"pattern -1", "slide0.pattern", -1},
    {"pattern 215", "slide0.pattern", 215},
    {"speed 0", "slide0.speed", 0},
    {"speed 8", "slide0.speed", 8},
    {"slide length -1", "slide0.length", -1},
    {"slide length past the end", "slide0.length", kPastEnd},
    {"last slide length past the end", "slide1.length", kPastEnd},
    {"GIF length -1", "gif0.length", -1},
    {"GIF length past the end", "gif0.length", kPastEnd},
    {"video length 0x7FFFFFFF", "video0.length", 0x7FFFFFFF},
    {"video length past the end", "video0.length", kPastEnd},
};

TEST_F(DamagedPackage, EachCountLengthAndRangeOutOfBoundsIsRefused)
{
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        PackageBuilder p = SmallPackage(jpeg_);
        const size_t at = p.At(c.field);
        const long long left = (long long)p.bytes.size() - kShowPackageTrailerBytes - (long long)(at + 4);
        PutBe32(p.bytes, at, (int32_t)(c.value == kPastEnd ? left + 1 : c.value));
        PlayerShow show;
        MemorySource* source = nullptr;
        EXPECT_EQ(kShowReadNoPackage, Read(p.bytes, show, &source));
        EXPECT_FALSE(source->outOfBounds);
        EXPECT_LE(source->largestRead, (long long)jpeg_.size());
        // Nothing is kept of a damaged package.
        EXPECT_TRUE(show.slides.empty());
        EXPECT_TRUE(show.gifs.empty());
        EXPECT_TRUE(show.videos.empty());
        EXPECT_EQ(nullptr, show.interludePicture);
    }
}

TEST_F(DamagedPackage, CutAtEveryByteIsRefused)
{
    MessageRecorder messages;
    const PackageBuilder whole = SmallPackage(jpeg_);
    const size_t start = whole.PackageStart();
    const size_t end = whole.bytes.size() - kShowPackageTrailerBytes;
    for (size_t cut = start; cut < end; ++cut) {
        Bytes bytes(whole.bytes.begin(), whole.bytes.begin() + (long)cut);
        bytes.resize(cut + kShowPackageTrailerBytes);
        PutBe32(bytes, cut, (int32_t)kShowPackageMagic);
        PutBe32(bytes, cut + 4, (int32_t)start);
        PlayerShow show;
        MemorySource* source = nullptr;
        ASSERT_EQ(kShowReadNoPackage, Read(bytes, show, &source)) << "cut at " << cut - start;
        ASSERT_FALSE(source->outOfBounds) << "cut at " << cut - start;
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(DamagedPackage, FilesTooShortForATrailerHaveNoPackage)
{
    for (size_t n : {0u, 1u, 7u, 8u}) {
        Bytes bytes(n, 0);
        PlayerShow show;
        MemorySource* source = nullptr;
        EXPECT_EQ(kShowReadNoPackage, Read(bytes, show, &source)) << n;
        EXPECT_FALSE(source->outOfBounds);
    }
}

TEST_F(DamagedPackage, ClosingTextWithoutItsNulEndsInTheField)
{
    PackageBuilder p = SmallPackage(jpeg_);
    std::fill(p.bytes.begin() + (long)p.At("closing"), p.bytes.begin() + (long)p.At("interlude"), 'A');
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(p.bytes, show));
    EXPECT_EQ(std::string(96, 'A'), show.closingText);
}

TEST_F(DamagedPackage, ASlideThatIsNoPictureIsReportedAndTheNextStillLoads)
{
    MessageRecorder messages;
    PackageBuilder p = SmallPackage(jpeg_);
    const size_t bytesAt = p.At("slide0.length") + 4;
    for (size_t i = 0; i < jpeg_.size(); ++i)
        p.bytes[bytesAt + i] = (unsigned char)(i * 37 + 11);
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(p.bytes, show));
    ASSERT_EQ(2u, show.slides.size());
    EXPECT_EQ(nullptr, show.slides[0].picture);
    EXPECT_NE(nullptr, show.slides[1].picture);
    ASSERT_EQ(1u, messages.Texts().size());
    EXPECT_EQ(MessageRecorder::Text(kShowReadNotAPicture), messages.Texts()[0]);
    EXPECT_EQ(1u, show.gifs.size());
}

// Slides that are metafiles whose palette selection names slot 65,535 of
// their one slot (playback reads it past the object table; 56 bytes each):
// reading reports the first, decoded at reading, and leaves it null.
TEST_F(DamagedPackage, ASlideMetafileSelectingAPalettePastItsSlotsIsReported)
{
    const Bytes wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xA0, 0x05, 0xD0, 0x02, 0xA0, 0x05, 0, 0, 0, 0, 0xC1, 0x55,
                       1, 0, 9, 0, 0, 3, 17, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0,
                       5, 0, 0, 0, 0x34, 0x02, 0, 0, 0xFF, 0xFF,
                       3, 0, 0, 0, 0, 0};
    MessageRecorder messages;
    PackageBuilder p = SmallPackage(wmf);
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(p.bytes, show));
    ASSERT_EQ(2u, show.slides.size());
    EXPECT_EQ(nullptr, show.slides[0].picture);
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_EQ(MessageRecorder::Text(kShowReadNotAPicture), messages.Texts()[0]);
}

TEST_F(DamagedPackage, AnEmptySlidePictureIsReportedAndReadingGoesOn)
{
    MessageRecorder messages;
    PackageBuilder p;
    p.Int(800);
    p.Int(600);
    p.Int(1);
    p.Int(0);
    p.Int(0);
    p.Int(0);
    p.Int(0);
    p.Byte('0');
    p.Byte('1');
    const char closing[kShowClosingTextBytes] = {};
    p.Raw(closing, sizeof closing);
    p.Int(0);
    p.Int(0x123456);
    p.Int(0);
    for (int32_t v : {3, 0, 4, 5000, 5000, 0})
        p.Int(v);
    p.Finish();
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(p.bytes, show));
    EXPECT_TRUE(show.autoAdvance);
    EXPECT_FALSE(show.noEnlarge);
    EXPECT_EQ(0x123456, show.interludeTransparentColour);
    ASSERT_EQ(1u, show.slides.size());
    EXPECT_EQ(nullptr, show.slides[0].picture);
    EXPECT_EQ(1u, messages.Texts().size());
    // The package with nothing after its header reads as the smallest package.
    EXPECT_EQ(16u + kShowPackageHeaderBytes + kShowPackageSlideBytes + kShowPackageTrailerBytes, p.bytes.size());
}

// A slide picture or a GIF claiming more than the slide it is shown on (a
// few bytes that would become a huge bitmap or GIF canvas) is not made: the
// slide is reported as no picture, the GIF does not play.
TEST_F(DamagedPackage, PicturesAndGifsLargerThanTheirSlideAreNotMade)
{
    struct Case {
        const char* what;
        int jpegWidth, jpegHeight, gifWidth, gifHeight;
        bool slideMade, gifKept;
    };
    const Case cases[] = {
        {"both as large as the 800 x 600 slide", 800, 600, 800, 600, true, true},
        {"a slide picture one pixel wider", 801, 12, 16, 12, false, true},
        {"a slide picture one pixel taller", 16, 601, 16, 12, false, true},
        {"a GIF screen one pixel taller", 16, 12, 16, 601, true, false},
        {"a GIF screen of 5,000 x 5,000", 16, 12, 5000, 5000, true, false},
    };
    const std::string folder = testsupport::MakeTempFolder("pkgsizes");
    for (const Case& c : cases) {
        MessageRecorder messages;
        PackageBuilder p = SmallPackage(MakeJpeg(folder, c.jpegWidth, c.jpegHeight, RGB(0, 160, 0)));
        const size_t gif = p.At("gif0.length") + 4;
        p.bytes[gif + 6] = (unsigned char)c.gifWidth;
        p.bytes[gif + 7] = (unsigned char)(c.gifWidth >> 8);
        p.bytes[gif + 8] = (unsigned char)c.gifHeight;
        p.bytes[gif + 9] = (unsigned char)(c.gifHeight >> 8);
        for (SlideDecoding decoding : {SlideDecoding::All, SlideDecoding::FirstOnly, SlideDecoding::None}) {
            PlayerShow show;
            MemorySource source(p.bytes);
            ASSERT_EQ(kShowReadOk, ReadShowPackage(source, 1920, 1080, show, nullptr, decoding)) << c.what;
            ASSERT_EQ(2u, show.slides.size()) << c.what;
            // Both slides, decoded now, kept for later or left in the package, likewise.
            SlideDecoder decoder;
            decoder.Prepare(show, &source);
            EXPECT_EQ(c.slideMade, decoder.Picture(0) != nullptr) << c.what;
            EXPECT_EQ(c.slideMade, decoder.Picture(1) != nullptr) << c.what;
            ASSERT_EQ(1u, show.gifs.size()) << c.what;
            EXPECT_EQ(c.gifKept, !show.gifs[0].bytes.empty()) << c.what;
        }
    }
    testsupport::RemoveTree(folder);
}

// The player's rule for a slide picture larger than its slide is the same
// in every format: refused at once, before any decoder sees it, whether the
// slide is decoded at reading, kept for later or left in the package. One
// as large as its slide is shown. Before, TIFF and icon slides were decoded
// whole, whatever their size.
TEST_F(DamagedPackage, ASlideLargerThanItsSlideIsRefusedInEveryFormat)
{
    const int kWidth = 80, kHeight = 60;
    using testsupport::PlainRows;
    const std::string folder = testsupport::MakeTempFolder("pkgformats");
    const struct {
        const char* format;
        std::function<Bytes(int, int)> make;
    } formats[] = {
        {"JPEG", [&](int w, int h) { return MakeJpeg(folder, w, h, RGB(0, 160, 0)); }},
        {"PNG", [](int w, int h) { return testsupport::MakePng(w, h, 8, false, PlainRows); }},
        {"TIFF", [](int w, int h) { return testsupport::MakeTiff(w, h, PlainRows); }},
        {"icon of a PNG", [](int w, int h) { return testsupport::IconOfPng(testsupport::MakePng(w, h, 8, true, PlainRows), w, h); }},
        {"icon of a bitmap", [](int w, int h) { return testsupport::IconOfBitmap(w, h, PlainRows); }},
    };
    const struct {
        const char* what;
        int width, height;
        bool shown;
    } sizes[] = {
        {"as large as the slide", kWidth, kHeight, true},
        {"a pixel wider", kWidth + 1, 6, false},
        {"a pixel taller", 8, kHeight + 1, false},
    };
    for (const auto& f : formats) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(f.format) + ", " + size.what);
            const Bytes picture = f.make(size.width, size.height);
            ASSERT_FALSE(picture.empty());
            const Bytes package = SlidesPackage(kWidth, kHeight, {picture, picture});
            for (SlideDecoding decoding : {SlideDecoding::All, SlideDecoding::FirstOnly, SlideDecoding::None}) {
                MessageRecorder messages;
                PlayerShow show;
                MemorySource source(package);
                ASSERT_EQ(kShowReadOk, ReadShowPackage(source, 1920, 1080, show, nullptr, decoding));
                ASSERT_EQ(2u, show.slides.size());
                EXPECT_EQ(size.shown, SlideBytesPass(picture.data(), picture.size(), show));
                SlideDecoder decoder;
                decoder.Prepare(show, &source);
                EXPECT_EQ(size.shown, decoder.Picture(0) != nullptr);
                EXPECT_EQ(size.shown, decoder.Picture(1) != nullptr);
            }
        }
    }
    testsupport::RemoveTree(folder);
}

// An interlude picture that memory cannot decode at reading is told once
// with the memory message, not as a picture that cannot be set, and kept as
// a placeholder; the package reads on: a PNG the imaging components decode,
// and a JPEG the system's picture loader decodes, which says no more than
// that it ran out of memory (the picture kept for want of memory is what
// tells it). Before, nothing was told.
TEST_F(DamagedPackage, AnInterludeMemoryCannotDecodeIsToldWithTheMemoryMessage)
{
    // Small as files, 480 KB as pixels.
    const std::string folder = testsupport::MakeTempFolder("pkginterlude");
    const Bytes jpeg = MakeJpeg(folder, 400, 300, RGB(0, 160, 0));
    testsupport::RemoveTree(folder);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a PNG", testsupport::MakePng(400, 300, 8, true, testsupport::PlainRows)},
        {"a JPEG", jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.bytes.size(), 64u * 1024);
        const PackageBuilder p = InterludePackage(400, 300, c.bytes, 0);
        MessageRecorder messages;
        PlayerShow show;
        long refused = 0;
        {
            testsupport::MemoryLimit limit(256 * 1024);
            ASSERT_EQ(kShowReadOk, Read(p.bytes, show));
            refused = limit.Refused();
        }
        EXPECT_GT(refused, 0);
        EXPECT_EQ(std::vector<std::string>{MessageRecorder::Text(kShowReadNoMemory)}, messages.Texts());
        ASSERT_NE(nullptr, show.interludePicture);
        EXPECT_TRUE(testsupport::DrawsPlaceholder(show.interludePicture, 40, 30));
        ASSERT_EQ(1u, show.slides.size());
        EXPECT_NE(nullptr, show.slides[0].picture);
    }
}

struct DisplayCase {
    int designWidth, designHeight;
    bool noEnlarge;
    ShowDisplayRect expected;
};

TEST(ShowDisplay, SlidesStandCentredOrScaledToTheScreen)
{
    const DisplayCase cases[] = {
        {800, 600, true, {560, 240, 800, 600}},
        {800, 600, false, {240, 0, 1440, 1080}},
        {1000, 1000, false, {420, 0, 1080, 1080}},
        {1000, 1000, true, {460, 40, 1000, 1000}},
        {1000, 1200, true, {510, 0, 900, 1080}},    // taller than the screen: scaled
        {4000, 1000, true, {0, 300, 1920, 480}},
        {1920, 1080, false, {0, 0, 1920, 1080}},
    };
    for (const DisplayCase& c : cases) {
        const ShowDisplayRect r = FitDisplayRect(1920, 1080, c.designWidth, c.designHeight, c.noEnlarge);
        EXPECT_EQ(c.expected.x, r.x) << c.designWidth << "x" << c.designHeight;
        EXPECT_EQ(c.expected.y, r.y) << c.designWidth << "x" << c.designHeight;
        EXPECT_EQ(c.expected.width, r.width) << c.designWidth << "x" << c.designHeight;
        EXPECT_EQ(c.expected.height, r.height) << c.designWidth << "x" << c.designHeight;
    }
}

TEST(ShowDisplay, PlacementsFarOffTheSlideStayInRange)
{
    const ShowDisplayRect display = FitDisplayRect(1920, 1080, 1000, 1000, false);
    POINT corners[4];
    PlacementToScreen(display, INT_MIN, INT_MIN, INT_MAX, INT_MAX, corners);
    EXPECT_LT(corners[0].x, 0);
    EXPECT_GT(corners[2].x, 1920);
    EXPECT_GT(corners[2].y, 1080);
    // At most ten slides beyond the slide on each side.
    EXPECT_GE(corners[0].x, display.x - 10 * display.width - 1);
    EXPECT_GE(corners[0].y, display.y - 10 * display.height - 1);
    EXPECT_LE(corners[2].x, display.x + 11 * display.width + 1);
    EXPECT_LE(corners[2].y, display.y + 11 * display.height + 1);
    PlacementToScreen(display, 0, 0, 10000, 10000, corners);
    EXPECT_EQ(420, corners[0].x);
    EXPECT_EQ(1500, corners[1].x);
    EXPECT_EQ(1080, corners[2].y);
}

TEST(ShowDisplay, MediaPlayOnTheirSlidesWithoutOverflow)
{
    EXPECT_TRUE(PlaysOnSlide(2, 3, 4));
    EXPECT_FALSE(PlaysOnSlide(2, 3, 5));
    EXPECT_FALSE(PlaysOnSlide(2, 3, 1));
    EXPECT_FALSE(PlaysOnSlide(2, 0, 2));
    EXPECT_TRUE(PlaysOnSlide(0, INT_MAX, 99));
    EXPECT_FALSE(PlaysOnSlide(INT_MAX, INT_MAX, 0));
    EXPECT_FALSE(PlaysOnSlide(INT_MIN, INT_MIN, 0));
}

TEST(ShowVideo, StoredVolumeAndRepeatCountAsThePlayerTakesThem)
{
    EXPECT_EQ(0, VideoAudioVolume(100));
    EXPECT_EQ(-10000, VideoAudioVolume(0));
    EXPECT_EQ(-5000, VideoAudioVolume(50));
    EXPECT_EQ(-10000, VideoAudioVolume(-7));
    EXPECT_EQ(0, VideoAudioVolume(INT_MAX));
    EXPECT_EQ(1, VideoPlaysLeft(1));
    EXPECT_EQ(1000, VideoPlaysLeft(1000));
    EXPECT_EQ(INT_MAX, VideoPlaysLeft(0));
    EXPECT_EQ(INT_MAX, VideoPlaysLeft(5000));
    EXPECT_EQ(INT_MAX, VideoPlaysLeft(-1));
}

}  // namespace

// The interlude picture is held to the show's size as the slides are: a few
// bytes claiming 8,192 x 8,192 are decoded at most at the slide's 800 x 600,
// keeping their proportions, while the picture keeps its own size.
TEST_F(DamagedPackage, TheInterludePictureIsHeldToTheShowsSize)
{
    const Bytes claiming = testsupport::JpegClaiming(jpeg_, 8192, 8192);
    ASSERT_NE(claiming, jpeg_);
    const PackageBuilder p = InterludePackage(800, 600, claiming, 1);
    MessageRecorder messages;
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, Read(p.bytes, show));
    ASSERT_NE(nullptr, show.interludePicture);
    OLE_HANDLE handle = 0;
    ASSERT_TRUE(SUCCEEDED(show.interludePicture->get_Handle(&handle)));
    BITMAP held = {};
    ASSERT_NE(0, GetObject((HBITMAP)(UINT_PTR)handle, sizeof held, &held));
    EXPECT_EQ(600, held.bmWidth);
    EXPECT_EQ(600, held.bmHeight);
    OLE_XSIZE_HIMETRIC width = 0;
    ASSERT_TRUE(SUCCEEDED(show.interludePicture->get_Width(&width)));
    EXPECT_NEAR(8192, MulDiv(width, 96, 2540), 2);
    EXPECT_TRUE(messages.Texts().empty());
}
