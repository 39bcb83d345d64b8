// The portable slideshow writer on small decks made here: the package's
// first bytes as a new document gives them, the trailer and the package's
// place in the file, the round trip through the reader, and the failures
// that leave the document as it was and no partial file.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/doc_buffers.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "fw/gdi.h"
#include "show/out_dlg.h"
#include "show/show_package_reader.h"
#include "show/show_package_writer.h"
#include "show/slide_jpeg_batch.h"
#include "show/transition_workers.h"
#include "render/arcsub.h"
#include "render/renderer.h"
#include "core/app_helpers.h"
#include "tests/common/test_support.h"
#include "tests/show/show_package_support.h"

using namespace pkgtest;

namespace {

// Copies each char into one wchar_t with no code-page conversion, so the narrow test paths can be
// handed to the writer and reader calls that take wide paths.
std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// True for any path with attributes, a folder as well as a file; the tests use it to check that a
// package or output file was or was not left behind.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class ShowPackageWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pools must be allocated before any object is added; AddNode writes into
        // Doc().objects without any bounds check of its own.
        ASSERT_EQ(1, Doc().AllocatePools());
        SetNewDocumentHeader(Doc().header);
        folder_ = testsupport::MakeTempFolder("pkgw");
        package_ = folder_ + "\\Picture.tmp";
    }
    void TearDown() override
    {
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().FreePools();
        // Zeroing the header after freeing leaves no object count, slide settings or picture
        // pointer behind for the next test.
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        testsupport::RemoveTree(folder_);
    }
    // Appends one node at index objectCount and then numbers it with the new count, so object
    // numbers are 1-based: the first node gets index 0 and number 1.
    ObjectRecord& AddNode(int slide, int type, int cx, int cy, int halfWidth, int halfHeight)
    {
        ObjectRecord& r = Doc().objects[Doc().header.objectCount++];
        FillObjectRecordDefaults(r, kObjectKindNode, false, slide, cx, cy);
        r.kind = kObjectKindNode;
        r.nodeType = type;
        r.objectNumber = Doc().header.objectCount;
        r.halfWidth = halfWidth;
        r.halfHeight = halfHeight;
        r.shadowColour = kNoColour;
        // One copy across and down, so the node is drawn once.
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        return r;
    }
    // A solid box of half size 60 centred at (100, 100), so it covers 40..160 on both axes, with
    // no outline so only the fill colour shows in the slide's JPEG.
    ObjectRecord& AddBox(int slide, COLORREF colour)
    {
        ObjectRecord& r = AddNode(slide, 2, 100, 100, 60, 60);
        r.fill.fillKind = kFillSolid;
        r.fill.fillColour = colour;
        r.lineColour = kNoColour;
        return r;
    }
    // Media bytes are carried in the node's text buffer; with empty bytes the text is left unset,
    // which gives the "GIF without bytes" case that the reader must still return as a placement
    // with empty bytes.
    ObjectRecord& AddMedia(int kind, int slide, int cx, int cy, int hw, int hh, const Bytes& bytes)
    {
        ObjectRecord& r = AddNode(slide, kNodeTypePicture, cx, cy, hw, hh);
        r.params[kParamMediaKind] = kind;
        if (!bytes.empty()) {
            char* text = NewTextBuffer(bytes.size());
            std::memcpy(text, bytes.data(), bytes.size());
            r.text = text;
            r.textLength = (int32_t)bytes.size();
        }
        return r;
    }
    // Writes the package of Doc() to package_ with a screen DC that is released after the call;
    // the lambda skips reporting when no progress vector is given, so callers can pass nullptr.
    bool Write(ShowWriteError& error, std::vector<int>* progress = nullptr)
    {
        HDC screen = GetDC(nullptr);
        const bool ok = WriteShowPackage(Doc(), package_, screen,
                                         [progress](int p) { if (progress) progress->push_back(p); }, error);
        ReleaseDC(nullptr, screen);
        return ok;
    }
    // The file slide n (1-based) would have beside the package.
    std::string SlideFile(int n) const
    {
        // 32 bytes hold the separator, "Slide", the number and ".jpeg"; for example, n = 3 gives
        // "\Slide03.jpeg".
        char name[32];
        std::snprintf(name, sizeof name, "\\Slide%02d.jpeg", n);
        return folder_ + name;
    }
    // No slide file of slides 1..count is left.
    void ExpectNoSlideFiles(int count) const
    {
        for (int n = 1; n <= count; ++n)
            EXPECT_FALSE(Exists(SlideFile(n))) << SlideFile(n);
    }

    std::string folder_;
    std::string package_;
};

// The slide's JPEG drawn back: the colour at a point.
COLORREF PixelOf(IPicture* picture, int width, int height, int x, int y)
{
    // Draws the picture into a new bitmap of the given size; when that fails, CLR_INVALID is
    // returned in place of a pixel.
    HBITMAP bitmap = RenderPictureToBitmap(picture, width, height);
    if (!bitmap)
        return CLR_INVALID;
    HDC dc = CreateCompatibleDC(nullptr);
    // The bitmap is selected out again before the DC and the bitmap are deleted, because a bitmap
    // still selected into a DC cannot be deleted.
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return c;
}

// Each of the three channels may differ by at most `tolerance`; for example, (220, 0, 0) is near
// (230, 5, 0) at 12 but not near (240, 0, 0).
bool Near(COLORREF a, COLORREF b, int tolerance = 12)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST_F(ShowPackageWriter, ANewOneSlideDocumentWritesItsHeaderAndSlideAsStored)
{
    DocumentHeader& h = Doc().header;
    // A zoom other than 1 is set so that the test can show that the package is drawn at zoom 1 and
    // that the document's zoom comes back unchanged.
    h.zoom = 0.5f;
    ShowWriteError error;
    std::vector<int> progress;
    ASSERT_TRUE(Write(error, &progress)) << error.message;
    const Bytes b = ReadFileBytes(package_);
    ASSERT_GT(b.size(), 200u);

    Bytes expected;
    // Builds the expected header with no player in front (player size 0), so the builder's bytes
    // line up with the start of the package file.
    PackageBuilder head(0);
    for (int32_t v : {1000, 1000, 1, 0, 0, 1, 1})
        head.Int(v);
    head.Byte('1');
    head.Byte('0');
    // The closing-text field begins at offset 30, after seven 4-byte integers and two single
    // bytes.
    char closing[kShowClosingTextBytes] = "ご静聴ありがとうございました。";
    head.Raw(closing, sizeof closing);
    for (int32_t v : {0, -1, 1})
        head.Int(v);
    // The built header must match the header size exactly, or the byte comparison below would
    // compare misaligned fields.
    ASSERT_EQ((size_t)kShowPackageHeaderBytes, head.bytes.size());
    EXPECT_EQ(head.bytes, Bytes(b.begin(), b.begin() + kShowPackageHeaderBytes));
    const Bytes sjis = {0x82, 0xB2, 0x90, 0xC3, 0x92, 0xAE};
    // These checks read the encoded closing text and the NUL after it directly from the file,
    // independent of the builder's copy.
    EXPECT_EQ(sjis, Bytes(b.begin() + 30, b.begin() + 36));
    EXPECT_EQ(0x81, b[30 + 28]);
    EXPECT_EQ(0x42, b[30 + 29]);
    EXPECT_EQ(0, b[30 + 30]);

    // The slide record: 3 seconds, direct switch, speed 4, centre in the middle.
    EXPECT_EQ(3, Be32(b, 139));
    // The slide record starts right after the header at 139: seconds, switch pattern, speed,
    // centre x, centre y and JPEG length, one big-endian integer each, with the JPEG itself at
    // 163.
    EXPECT_EQ(0, Be32(b, 143));
    EXPECT_EQ(4, Be32(b, 147));
    EXPECT_EQ(5000, Be32(b, 151));
    EXPECT_EQ(5000, Be32(b, 155));
    const int32_t j = Be32(b, 159);
    // The file must hold nothing but the header, the one slide record and the JPEG; any extra or
    // missing byte fails this.
    ASSERT_EQ((size_t)kShowPackageHeaderBytes + kShowPackageSlideBytes + (size_t)j, b.size());
    EXPECT_EQ(0xFF, b[163]);
    EXPECT_EQ(0xD8, b[164]);
    EXPECT_EQ(0xFF, b[165]);
    EXPECT_EQ(0xD9, b.back());
    EXPECT_EQ(1, testsupport::JpegLargestQuantiser(Bytes(b.begin() + 163, b.end())));   // quality 100
    // One slide gives one progress step, numbered 1.
    EXPECT_EQ(std::vector<int>{1}, progress);

    // Rendered at zoom 1 with a white border line; the document keeps its own.
    IPicture* picture = LoadPictureFromBytes(&b[163], (size_t)j);
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(Near(RGB(255, 255, 255), PixelOf(picture, 1000, 1000, 0, 500)));
    EXPECT_TRUE(Near(RGB(255, 255, 255), PixelOf(picture, 1000, 1000, 999, 999)));
    picture->Release();
    // The writer draws with its own zoom and border, but the document's zoom stays 0.5 and its
    // border colour is still the value it had before the write.
    EXPECT_EQ(0.5f, h.zoom);
    EXPECT_EQ(0x7B5A48, h.borderColour);
    // The JPEG lives only inside the package, so no slide file is written beside it.
    EXPECT_FALSE(Exists(folder_ + "\\Slide01.jpeg"));
}

TEST_F(ShowPackageWriter, APortableFileReadsBackFieldForField)
{
    DocumentHeader& h = Doc().header;
    h.slideWidth = 400;
    h.slideHeight = 300;
    h.slideCount = 3;
    h.currentSlide = 1;
    // Each array holds an ordinary value, a zero and an extreme one, so that clamping shows in the
    // read-back: 65535 seconds, pattern 214 and speed 9.
    const uint16_t times[3] = {5, 0, 65535}, patterns[3] = {17, 0, 214}, speeds[3] = {1, 0, 9};
    for (int i = 0; i < 3; ++i) {
        h.slideTimes[i] = times[i];
        h.slideTransitions[i] = patterns[i];
        h.slideSpeeds[i] = speeds[i];
        h.slideCentres[i] = {1000 * i, 10000 - 1000 * i};
    }
    SlideShowSettings& s = h.slideShow;
    s.startMenu = 5;
    s.endMode = 0;
    s.noEnlarge = 0;
    s.autoAdvance = 1;
    // Filling every byte of the closing text with 'Z' leaves no NUL in the document's copy, so the
    // writer must add the end itself.
    std::memset(s.ClosingText, 'Z', sizeof s.ClosingText);
    HDC screen = GetDC(nullptr);
    HBITMAP interlude = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    h.interludePicture = MakeBitmapPicture(interlude);
    ASSERT_TRUE(h.interludePicture);
    h.interludeTransparentColour = 0x00FF00;
    h.interludeFitToSlide = 0;

    AddBox(0, RGB(220, 0, 0));
    AddBox(2, RGB(0, 0, 220));
    const Bytes gifBytes = {'G', 'I', 'F', '8', '9', 'a', 7, 9};
    ObjectRecord& gif = AddMedia(kMediaAnimatedGif, 1, 0, 150, 50, 40, gifBytes);
    gif.rotation = 1.5708;
    gif.params[kParamMediaStartMode] = 1;
    gif.params[kParamMediaSlides] = 2;
    // A picture node of still kind is not counted as media, and neither is the node below, which
    // has the video kind but is not a picture node; CountShowMedia confirms 2 GIFs and 1 video.
    AddMedia(kMediaStill, 0, 10, 10, 5, 5, Bytes{1, 2, 3});          // a still picture stays on its slide
    AddNode(0, 2, 10, 10, 5, 5).params[kParamMediaKind] = kMediaVideo; // not a picture node
    const Bytes videoBytes(20, 0xA5);
    ObjectRecord& video = AddMedia(kMediaVideo, 2, 400, 300, 100, 100, videoBytes);
    video.params[kParamMediaType] = kMediaTypeWmv;
    video.params[kParamMediaEndMs] = 9000;
    video.params[kParamMediaRepeat] = 5000;
    video.params[kParamMediaStartMs] = 1500;
    video.params[kParamMediaVolume] = 30;
    video.params[kParamMediaStartMode] = 1;
    video.params[kParamMediaSlides] = 1;
    AddMedia(kMediaAnimatedGif, 2, 200, 150, 10, 10, Bytes());       // a GIF without bytes
    // The GIF without bytes is still counted, so the package carries two GIF placements.
    ASSERT_EQ(2, CountShowMedia(Doc(), kMediaAnimatedGif));
    ASSERT_EQ(1, CountShowMedia(Doc(), kMediaVideo));

    ShowWriteError error;
    std::vector<int> progress;
    ASSERT_TRUE(Write(error, &progress)) << error.message;
    const Bytes package = ReadFileBytes(package_);
    // The closing text fills its field and ends in NUL in the written bytes.
    ASSERT_GT(package.size(), (size_t)kShowPackageHeaderBytes);
    EXPECT_EQ('Z', package[30]);
    EXPECT_EQ('Z', package[30 + kShowClosingTextBytes - 2]);
    EXPECT_EQ(0, package[30 + kShowClosingTextBytes - 1]);
    const std::string player = folder_ + "\\TessalyCtrl.dll";
    ASSERT_TRUE(WriteFileBytes(player, Bytes(3000, 'P')));
    const std::string output = folder_ + "\\show.exe";
    // The player is 3000 'P' bytes under the fixed name the program ships; the call goes on from
    // progress step 3 with two steps of its own, 4 and 5.
    ASSERT_TRUE(WritePortableShowFile(output, Wide(player), package_, 3,
                                      [&progress](int p) { progress.push_back(p); }, error))
        << error.message;
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), progress);
    EXPECT_EQ(1, h.currentSlide);

    const Bytes file = ReadFileBytes(output);
    // The output is the player, then the package unchanged, then an 8-byte trailer.
    ASSERT_EQ(3000 + package.size() + 8, file.size());
    EXPECT_EQ(Bytes(3000, 'P'), Bytes(file.begin(), file.begin() + 3000));
    EXPECT_EQ(package, Bytes(file.begin() + 3000, file.end() - 8));
    const Bytes trailer = {0x05, 0x46, 0x27, 0xC0, 0x00, 0x00, 0x0B, 0xB8};
    // The trailer is compared with fixed bytes, so any change in how it is written breaks this
    // test.
    EXPECT_EQ(trailer, Bytes(file.end() - 8, file.end()));

    ShowPackageFile source;
    ASSERT_TRUE(source.Open(Wide(output)));
    PlayerShow show;
    MessageRecorder messages;
    // A 1920 x 1080 screen is given; the MessageRecorder above makes sure the read shows no
    // message box.
    ASSERT_EQ(kShowReadOk, ReadShowPackage(source, 1920, 1080, show));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(400, show.slideWidth);
    EXPECT_EQ(300, show.slideHeight);
    EXPECT_EQ(5, show.startMenu);
    EXPECT_EQ(0, show.endMode);
    EXPECT_FALSE(show.noEnlarge);
    EXPECT_TRUE(show.autoAdvance);
    // The 'Z' field comes back as 96 characters, one short of the written field, whose last byte
    // is the NUL.
    EXPECT_EQ(std::string(96, 'Z'), show.closingText);
    EXPECT_NE(nullptr, show.interludePicture);
    EXPECT_EQ(0x00FF00, show.interludeTransparentColour);
    EXPECT_EQ(0, show.interludeFitToSlide);
    // A 400 x 300 slide fitted to 1080 rows is 1440 wide and is centred at (1920 - 1440) / 2 =
    // 240.
    EXPECT_EQ(240, show.display.x);
    EXPECT_EQ(1440, show.display.width);
    ASSERT_EQ(3u, show.slides.size());
    // Speeds are clamped into 1..7 when written: 1 stays 1, 0 becomes 1 and 9 becomes 7.
    const int expectedSpeeds[3] = {1, 1, 7};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(times[i], show.slides[i].seconds);
        EXPECT_EQ(patterns[i], show.slides[i].pattern);
        EXPECT_EQ(expectedSpeeds[i], show.slides[i].speed);
        EXPECT_EQ(1000 * i, show.slides[i].centre[0]);
        EXPECT_EQ(10000 - 1000 * i, show.slides[i].centre[1]);
        ASSERT_NE(nullptr, show.slides[i].picture);
    }
    // The solid slides are allowed a wider tolerance of 24, while slide 1 has no object at that
    // point and must read white.
    EXPECT_TRUE(Near(RGB(220, 0, 0), PixelOf(show.slides[0].picture, 400, 300, 100, 100), 24));
    EXPECT_TRUE(Near(RGB(255, 255, 255), PixelOf(show.slides[1].picture, 400, 300, 100, 100)));
    EXPECT_TRUE(Near(RGB(0, 0, 220), PixelOf(show.slides[2].picture, 400, 300, 100, 100), 24));

    ASSERT_EQ(2u, show.gifs.size());
    const GifPlacement& g = show.gifs[0];
    // Edges are in ten-thousandths of the slide: the GIF at centre (0, 150), half (50, 40) on 400
    // x 300 gives left -50*10000/400 = -1250, top 110*10000/300 = 3666, right 1250 and bottom
    // 190*10000/300 = 6333, each cut toward zero.
    EXPECT_EQ((std::vector<int32_t>{-1250, 3666, 1250, 6333}), std::vector<int32_t>(g.edges, g.edges + 4));
    // The written angle of 1.5708 comes back as exactly 1.57, so the package keeps fewer digits
    // than the document.
    EXPECT_DOUBLE_EQ(1.57, g.angle);
    EXPECT_EQ(1, g.playStartMode);
    // The GIF sits on slide 1, the slide its object was placed on, and plays over 2 slides.
    EXPECT_EQ(1, g.firstSlide);
    EXPECT_EQ(2, g.playSlideCount);
    EXPECT_EQ(gifBytes, g.bytes);
    EXPECT_TRUE(show.gifs[1].bytes.empty());
    ASSERT_EQ(1u, show.videos.size());
    const VideoPlacement& v = show.videos[0];
    // The video at (400, 300) with half size 100 gives 300*25 = 7500, 200*10000/300 = 6666, 500*25
    // = 12500 and 400*10000/300 = 13333.
    EXPECT_EQ((std::vector<int32_t>{7500, 6666, 12500, 13333}), std::vector<int32_t>(v.edges, v.edges + 4));
    EXPECT_EQ(1, v.playStartMode);
    EXPECT_EQ(2, v.firstSlide);
    EXPECT_EQ(1, v.playSlideCount);
    EXPECT_EQ(kMediaTypeWmv, v.mediaType);
    EXPECT_EQ(9000, v.endPosition);
    EXPECT_EQ(5000, v.repeatCount);
    EXPECT_EQ(1500, v.startPosition);
    EXPECT_EQ(30, v.volume);
    EXPECT_EQ(videoBytes, v.bytes);

    // The player's document takes the show's values and its interlude picture.
    DocumentHeader playerHeader;
    std::memset(&playerHeader, 0, sizeof playerHeader);
    IPicture* interludeRead = show.interludePicture;
    // Moves the interlude picture into the header: the header holds the same pointer, the show's
    // pointer is nulled, and the test releases it once.
    TakeShowIntoHeader(show, playerHeader);
    EXPECT_EQ(interludeRead, (IPicture*)playerHeader.interludePicture);
    EXPECT_EQ(nullptr, show.interludePicture);
    EXPECT_EQ(3, playerHeader.slideCount);
    EXPECT_EQ(214, playerHeader.slideTransitions[2]);
    EXPECT_EQ(400, playerHeader.slideWidth);
    EXPECT_EQ(1, playerHeader.slideShow.autoAdvance);
    // Byte 96 of the closing text holds the NUL after the 96 'Z's.
    EXPECT_EQ(0, playerHeader.slideShow.ClosingText[96]);
    interludeRead->Release();
}

TEST_F(ShowPackageWriter, AFailurePartWayRestoresTheDocumentAndLeavesNoPackage)
{
    DocumentHeader& h = Doc().header;
    h.slideCount = 2;
    h.currentSlide = 1;
    h.zoom = 0.75f;
    h.borderColour = 0x123456;
    struct Case {
        const char* name;
        std::string package;
        UINT message;
    } cases[] = {
        {"package cannot be made", folder_ + "\\missing\\Picture.tmp", kShowWriteTempCreate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWriteError error;
        HDC screen = GetDC(nullptr);
        EXPECT_FALSE(WriteShowPackage(Doc(), c.package, screen, nullptr, error));
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(c.message, error.message);
        // Zoom, current slide and border colour are each set away from what the writer uses for
        // drawing, so a failed write that skipped restoring them would show here.
        EXPECT_EQ(0.75f, h.zoom);
        EXPECT_EQ(1, h.currentSlide);
        EXPECT_EQ(0x123456, h.borderColour);
        EXPECT_FALSE(Exists(c.package));
    }
}

// Each slide is drawn through a context of its own: while the package is
// written, the editor's current slide and border colour stay as they are (a
// progress step is where the editor can look in).
TEST_F(ShowPackageWriter, TheSlidesAreDrawnWithoutMovingTheEditorsSlideOrBorder)
{
    DocumentHeader& h = Doc().header;
    h.slideCount = 3;
    h.currentSlide = 1;
    h.borderColour = 0x123456;
    for (int slide = 0; slide < 3; ++slide)
        AddBox(slide, RGB(0, 0, 255));
    std::vector<int> seenSlides, seenBorders;
    HDC screen = GetDC(nullptr);
    ShowWriteError error;
    const bool ok = WriteShowPackage(Doc(), package_, screen,
                                     [&](int) {
                                         seenSlides.push_back(h.currentSlide);
                                         seenBorders.push_back(h.borderColour);
                                     },
                                     error);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(ok) << error.message;
    EXPECT_EQ(std::vector<int>(3, 1), seenSlides);
    EXPECT_EQ(std::vector<int>(3, 0x123456), seenBorders);
}

// The package is written first; then each case feeds the portable writer one bad input and checks
// the message, the prefix shown before it, and what happens to an older output file.
TEST_F(ShowPackageWriter, APortableFileThatCannotBeWhollyWrittenIsNotLeft)
{
    ShowWriteError error;
    ASSERT_TRUE(Write(error));
    const std::string empty = folder_ + "\\empty.dll";
    ASSERT_TRUE(WriteFileBytes(empty, Bytes()));
    const std::string good = folder_ + "\\player.dll";
    ASSERT_TRUE(WriteFileBytes(good, Bytes(100, 'P')));
    const std::string output = folder_ + "\\out.exe";
    struct Case {
        const char* name;
        std::string player, package, output;
        UINT message;
        std::string prefix;
        // Only when the player reads as empty has the output already been opened; that case
        // removes the output, while the others fail before the old file is touched.
        bool outputTouched;   // else the older file stays as it was
    } cases[] = {
        {"player of no bytes", empty, package_, output, kShowWriteReadFailed, "TessalyCtrl.dll\n", true},
        {"player missing", folder_ + "\\none.dll", package_, output, kShowWriteOpenFailed, "TessalyCtrl.dll\n",
         false},
        {"package missing", good, folder_ + "\\none.tmp", output, kShowWriteOpenFailed, folder_ + "\\none.tmp\n",
         false},
        {"output folder missing", good, package_, folder_ + "\\no\\out.exe", kShowWriteOpenFailed, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The older file is rewritten before every case, because a case that removes it would
        // otherwise leave the next case with no file to check.
        ASSERT_TRUE(WriteFileBytes(output, Bytes(10, 'X')));   // an older file the user agreed to replace
        ShowWriteError e;
        EXPECT_FALSE(WritePortableShowFile(c.output, Wide(c.player), c.package, 0, nullptr, e));
        EXPECT_EQ(c.message, e.message);
        EXPECT_EQ(c.prefix, e.prefix);
        if (c.outputTouched)
            EXPECT_FALSE(Exists(output));
        else
            EXPECT_EQ(Bytes(10, 'X'), ReadFileBytes(output));
    }
}

// A full disk at any point of the output, the trailer included, fails the
// write and takes the partial file away; so does one under the package.
TEST_F(ShowPackageWriter, AFullDiskAnywhereFailsAndLeavesNothing)
{
    ShowWriteError error;
    ASSERT_TRUE(Write(error));
    const long long packageBytes = (long long)ReadFileBytes(package_).size();
    const std::string player = folder_ + "\\player.dll";
    ASSERT_TRUE(WriteFileBytes(player, Bytes(100, 'P')));
    const std::string output = folder_ + "\\out.exe";
    // The complete output is the 100-byte player, the package and the 8-byte trailer.
    const long long whole = 100 + packageBytes + 8;
    // The limits fall at no room, inside the player, at the player's end, mid package, at the
    // package's end and inside the trailer; each must fail with the output message and leave no
    // file.
    for (long long room : {0LL, 50LL, 100LL, 100 + packageBytes / 2, 100 + packageBytes, whole - 5, whole - 1}) {
        SCOPED_TRACE(room);
        SetShowWriteFileLimit(room);
        ShowWriteError e;
        const bool ok = WritePortableShowFile(output, Wide(player), package_, 0, nullptr, e);
        // The limit is cleared right after the call and before any check, so later writes and
        // tests run without a cap.
        SetShowWriteFileLimit(-1);
        EXPECT_FALSE(ok);
        EXPECT_EQ((UINT)kShowWriteOutputWrite, e.message);
        EXPECT_EQ(output + "\n", e.prefix);
        EXPECT_FALSE(Exists(output));
    }
    // A limit of exactly the whole size is enough, which shows the limit counts bytes written.
    SetShowWriteFileLimit(whole);
    EXPECT_TRUE(WritePortableShowFile(output, Wide(player), package_, 0, nullptr, error));
    SetShowWriteFileLimit(-1);
    EXPECT_EQ((size_t)whole, ReadFileBytes(output).size());

    // Slides are drawn at zoom 1 whatever the header says, so this package has the same
    // packageBytes, and every room below that size must fail; zoom 2 is also checked to come back
    // unchanged.
    Doc().header.zoom = 2.0f;
    for (long long room : {0LL, 100LL, packageBytes / 2, packageBytes - 1}) {
        SCOPED_TRACE(room);
        SetShowWriteFileLimit(room);
        ShowWriteError e;
        const bool ok = Write(e);
        SetShowWriteFileLimit(-1);
        EXPECT_FALSE(ok);
        EXPECT_EQ((UINT)kShowWriteTempWrite, e.message);
        EXPECT_FALSE(Exists(package_));
        EXPECT_EQ(2.0f, Doc().header.zoom);
    }
}

namespace {

// Restores the number of worker threads when a test ends.
struct WorkerCount {
    // The count is taken when the guard is made and set back when it is destroyed, so a test's
    // SetTaskCount cannot leak into later tests.
    int saved = transition_workers::TaskCount();
    ~WorkerCount() { transition_workers::SetTaskCount(saved); }
};

// Where each slide's JPEG lies in a package without interlude picture.
std::vector<Bytes> SlideJpegs(const Bytes& package, int slides)
{
    // Walks the slide records from the end of the header, reading each JPEG length from offset 20
    // of its record; a record or JPEG that runs past the end stops the walk, so a short package
    // yields fewer entries and the caller's size check fails.
    std::vector<Bytes> jpegs;
    size_t at = kShowPackageHeaderBytes;
    for (int i = 0; i < slides && at + kShowPackageSlideBytes <= package.size(); ++i) {
        const size_t n = (size_t)Be32(package, at + 20);
        at += kShowPackageSlideBytes;
        if (at + n > package.size())
            break;
        jpegs.emplace_back(package.begin() + (long)at, package.begin() + (long)(at + n));
        at += n;
    }
    return jpegs;
}

}  // namespace

// A deck of more slides than one batch holds, each slide different: one
// worker and several write the same package, and each slide's JPEG is the
// file the one-slide-at-a-time save makes of that slide.
TEST_F(ShowPackageWriter, ThePackageIsTheSameWhateverTheNumberOfWorkers)
{
    WorkerCount keep;
    DocumentHeader& h = Doc().header;
    h.slideWidth = 320;
    h.slideHeight = 240;
    const int kSlides = 11;
    h.slideCount = kSlides;
    for (int i = 0; i < kSlides; ++i) {
        // Node type, centre, size and colour vary with i, so every slide's JPEG differs; for
        // example, at i = 10 the blue channel is 700 & 0xFF = 188.
        ObjectRecord& r = AddNode(i, 2 + i % 3, 40 + 20 * i, 60 + 10 * i, 30 + 3 * i, 20 + 2 * i);
        r.fill.fillKind = kFillSolid;
        r.fill.fillColour = RGB(20 * i, 255 - 20 * i, (70 * i) & 0xFF);
        h.slideTransitions[i] = (uint16_t)(i * 19);
        h.slideTimes[i] = (uint16_t)i;
    }
    std::vector<Bytes> packages;
    for (int workers : {1, 2, 4}) {
        SCOPED_TRACE(workers);
        transition_workers::SetTaskCount(workers);
        ShowWriteError error;
        std::vector<int> progress;
        ASSERT_TRUE(Write(error, &progress)) << error.message;
        std::vector<int> expected;
        for (int i = 1; i <= kSlides; ++i)
            expected.push_back(i);
        // Progress comes in slide order 1..11 with any number of workers.
        EXPECT_EQ(expected, progress);
        packages.push_back(ReadFileBytes(package_));
        ExpectNoSlideFiles(kSlides);
    }
    ASSERT_GT(packages[0].size(), (size_t)kShowPackageHeaderBytes);
    // Byte-equal packages show that splitting the slides among workers changes nothing in the
    // output.
    EXPECT_TRUE(packages[0] == packages[1]);
    EXPECT_TRUE(packages[0] == packages[2]);

    const std::vector<Bytes> jpegs = SlideJpegs(packages[2], kSlides);
    ASSERT_EQ((size_t)kSlides, jpegs.size());
    FwClientDC screen(nullptr);
    FwBitmap bitmap(CreateCompatibleBitmap(screen, h.slideWidth, h.slideHeight));
    FwMemoryDC dc(screen);
    const float zoom = h.zoom;
    const int32_t border = h.borderColour;
    // The one-at-a-time save is done at zoom 1 with a white border to match the writer's drawing;
    // the header's own values are saved first and put back at the end.
    h.zoom = 1.0f;
    h.borderColour = 0xFFFFFF;
    const std::string one = folder_ + "\\one.jpeg";
    for (int i = 0; i < kSlides; ++i) {
        SCOPED_TRACE(i);
        h.currentSlide = i;
        InvalidateTextLayout(-1);
        {
            FwSelect selected(dc, bitmap);
            RenderSlide(SlideContext(Doc(), kRenderModeOutput, dc, nullptr));
            // GdiFlush makes sure all drawing has reached the bitmap before it is saved.
            GdiFlush();
        }
        // Saves at quality 100, the quality the package's JPEGs carry, so each file must match its
        // slide's bytes in the package exactly.
        ASSERT_EQ(1, SaveBitmapAsImageFile(h.slideWidth, bitmap, one, h.slideHeight, "jpeg", 100, 0));
        EXPECT_TRUE(ReadFileBytes(one) == jpegs[(size_t)i]);
    }
    h.zoom = zoom;
    h.borderColour = border;
}

// A slide whose JPEG cannot be made, first, inside a batch or last, with one
// worker or several: the write fails with the message and the slide's
// picture name, and leaves no package behind.
TEST_F(ShowPackageWriter, ASlideThatCannotBeSavedFailsTheWholeWrite)
{
    WorkerCount keep;
    DocumentHeader& h = Doc().header;
    h.slideWidth = 160;
    h.slideHeight = 120;
    const int kSlides = 9;
    h.slideCount = kSlides;
    h.currentSlide = 2;
    h.zoom = 0.75f;
    for (int i = 0; i < kSlides; ++i)
        AddBox(i, RGB(25 * i, 0, 200));
    // The failing slide is the first, one inside the deck, or the last of the nine, each tried
    // with one worker and with four.
    for (int blocked : {1, 3, 9})
        for (int workers : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "slide " << blocked << ", " << workers << " workers");
            transition_workers::SetTaskCount(workers);
            // The slide index given here is 0-based; -1 clears it right after the write so the
            // next run is not affected.
            SlideJpegBatch::FailSlideForTest(blocked - 1);
            ShowWriteError error;
            std::vector<int> progress;
            EXPECT_FALSE(Write(error, &progress));
            SlideJpegBatch::FailSlideForTest(-1);
            EXPECT_EQ((UINT)kShowWriteBitmapSave, error.message);
            char name[32];
            // For blocked = 3 the prefix is "Slide03.jpeg\n", the 1-based slide name.
            std::snprintf(name, sizeof name, "Slide%02d.jpeg\n", blocked);
            EXPECT_EQ(name, error.prefix);
            // Only the slides before the failing one are reported, even when several workers run
            // ahead.
            EXPECT_EQ((size_t)blocked - 1, progress.size());
            EXPECT_FALSE(Exists(package_));
            ExpectNoSlideFiles(kSlides);
            EXPECT_EQ(2, h.currentSlide);
            EXPECT_EQ(0.75f, h.zoom);
        }
}

// The slides' pictures go from memory into the package: no file of a slide
// is written, so a file of that name beside the package is left as it was.
TEST_F(ShowPackageWriter, NoSlideFileIsWrittenBesideThePackage)
{
    WorkerCount keep;
    DocumentHeader& h = Doc().header;
    h.slideWidth = 160;
    h.slideHeight = 120;
    h.slideCount = 3;
    for (int i = 0; i < 3; ++i)
        AddBox(i, RGB(0, 60 * i, 200));
    // A known content put in each slide file's place; unchanged bytes after the write show that
    // the writer never wrote those files.
    const Bytes mine = {'m', 'i', 'n', 'e'};
    for (int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        transition_workers::SetTaskCount(workers);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(WriteFileBytes(SlideFile(n), mine));
        ShowWriteError error;
        ASSERT_TRUE(Write(error)) << error.message;
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(ReadFileBytes(SlideFile(n)) == mine) << SlideFile(n);
    }
}

// The writer is handed a deck at half zoom with its second slide current,
// while the program's own document holds a red box at another zoom: the
// deck's slides are drawn at the package's scale, nothing of the program's
// document shows, and the deck's zoom and slide stay as they are while the
// slides are drawn.
TEST_F(ShowPackageWriter, TheHandedDeckIsDrawnAtThePackagesScaleLeavingItsHeaderAlone)
{
    Doc().header.zoom = 2.0f;
    // The program's own document gets a red box at (100, 100) and zoom 2; neither may show in, or
    // be changed by, the writing of the deck.
    AddBox(0, RGB(255, 0, 0));
    DocumentPools deck;
    ASSERT_EQ(1, deck.AllocatePools());
    SetNewDocumentHeader(deck.header);
    DocumentHeader& h = deck.header;
    h.slideCount = 2;
    h.currentSlide = 1;
    h.zoom = 0.5f;
    // The deck's box spans 200..400 across and 600..800 down at slide scale, so (380, 780) lies
    // inside it.
    ObjectRecord& box = deck.objects[h.objectCount++];
    FillObjectRecordDefaults(box, kObjectKindNode, false, 0, 300, 700);
    box.nodeType = kNodeTypeRectangle;
    box.objectNumber = h.objectCount;
    box.halfWidth = box.halfHeight = 100;
    box.fill.fillKind = kFillSolid;
    box.fill.fillColour = RGB(0, 160, 0);
    box.lineColour = kNoColour;
    box.shadowColour = kNoColour;
    box.params[kParamCopiesAcross] = box.params[kParamCopiesDown] = 1;
    ObjectRecord& line = deck.objects[h.objectCount++];
    FillObjectRecordDefaults(line, kObjectKindConnector, false, 0, 0, 0);
    line.arcKind = kArcStraight;
    line.objectNumber = h.objectCount;
    line.fromX = 300;
    line.fromY = 400;
    line.toX = 950;
    line.toY = 400;
    line.lineColour = RGB(0, 0, 255);
    line.lineWidth = 12;
    line.shadowColour = kNoColour;
    ArcEngine().SetKindDefaults(deck, 1);
    std::vector<float> seenZooms;
    std::vector<int> seenSlides;
    HDC screen = GetDC(nullptr);
    ShowWriteError error;
    const bool ok = WriteShowPackage(deck, package_, screen,
                                     [&](int) {
                                         seenZooms.push_back(h.zoom);
                                         seenSlides.push_back(h.currentSlide);
                                     },
                                     error);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(ok) << error.message;
    // Both progress steps see the deck at its own zoom 0.5 and slide 1, so drawing uses a context
    // of its own rather than changing the deck's header.
    EXPECT_EQ(std::vector<float>(2, 0.5f), seenZooms);
    EXPECT_EQ(std::vector<int>(2, 1), seenSlides);
    EXPECT_EQ(0.5f, h.zoom);
    EXPECT_EQ(2.0f, Doc().header.zoom);

    const std::vector<Bytes> jpegs = SlideJpegs(ReadFileBytes(package_), 2);
    ASSERT_EQ(2u, jpegs.size());
    IPicture* picture = LoadPictureFromBytes(jpegs[0].data(), jpegs[0].size());
    ASSERT_NE(nullptr, picture);
    // The box and the line at slide scale (at half zoom they would end at
    // x 200 and 475); the program's red box at (100, 100) is not there.
    EXPECT_TRUE(Near(RGB(0, 160, 0), PixelOf(picture, 1000, 1000, 380, 780)));
    EXPECT_TRUE(Near(RGB(0, 0, 255), PixelOf(picture, 1000, 1000, 900, 400)));
    // (100, 100) is the centre of the program document's red box; white there shows that only the
    // handed deck was drawn.
    EXPECT_TRUE(Near(RGB(255, 255, 255), PixelOf(picture, 1000, 1000, 100, 100)));
    picture->Release();
}

TEST(OutDlgPath, OnlyAnExePathIsWritten)
{
    // Message 0 means the path is accepted: the ending ".exe" is matched in any case, and even
    // ".exe" alone passes, while "exe" and ".exe.bak" do not.
    const struct {
        const char* path;
        int message;
    } cases[] = {
        {"", kShowWriteNoPath},      {"C:\\a\\show.exe", 0},     {"show.Exe", 0},
        {"show.EXE", 0},             {"show.exe.bak", kShowWriteNotExe}, {"show", kShowWriteNotExe},
        {"exe", kShowWriteNotExe},   {".exe", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, CheckOutputPath(c.path)) << c.path;
}

TEST(OutDlgPath, TheProposedNameEndsInExe)
{
    // A previous path with a file name keeps that name; an empty one, or one ending in a
    // separator, takes the title's stem with ".exe".
    EXPECT_EQ("show.exe", ProposedOutputName("C:\\work\\show.exe", "Deck.tly"));
    EXPECT_EQ("Deck.exe", ProposedOutputName("", "Deck.tly"));
    EXPECT_EQ("Deck.exe", ProposedOutputName("C:\\work\\", "Deck.tly"));
    EXPECT_EQ("Deck.exe", ProposedOutputName("show.exe", "Deck"));   // no folder: the title
    // Only the last extension is replaced: "a.b.c" becomes "a.b.exe", and a name with no extension
    // just gets ".exe" added.
    EXPECT_EQ("a.b.exe", ProposedOutputName("C:\\w\\a.b.c", "x"));
    EXPECT_EQ("表示.exe", ProposedOutputName("C:\\w\\表示", "x"));
}

TEST(ShowPackagePlacement, EdgesAreTakenTowardZeroAndMayLieOffTheSlide)
{
    ObjectRecord r = {};
    r.centreX = 10;
    r.centreY = 5;
    r.halfWidth = 30;
    r.halfHeight = 5;
    int32_t e[4];
    // Centre (10, 5), half (30, 5) on 1000 x 300: left -20*10000/1000 = -200, top 0, right 40*10 =
    // 400, bottom 10*10000/300 = 333, cut toward zero; the left edge lies off the slide.
    PlacementEdges(r, 1000, 300, e);
    EXPECT_EQ((std::vector<int32_t>{-200, 0, 400, 333}), std::vector<int32_t>(e, e + 4));
    // A centre and half width of 2e9 each would pass the int32 range; the right edge saturates at
    // INT32_MAX and the left edge is 0.
    r.centreX = 2000000000;
    r.halfWidth = 2000000000;
    PlacementEdges(r, 500, 500, e);
    EXPECT_EQ(INT32_MAX, e[2]);
    EXPECT_EQ(0, e[0]);
    // Patterns above 214 become 0, and speeds are clamped into 1..7.
    EXPECT_EQ(0, PackagePattern(215));
    EXPECT_EQ(214, PackagePattern(214));
    EXPECT_EQ(1, PackageSpeed(0));
    EXPECT_EQ(7, PackageSpeed(9));
    EXPECT_EQ(4, PackageSpeed(4));
}

}  // namespace
