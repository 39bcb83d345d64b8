// The player's host of a package show: the first slide is decoded on the
// decoder's thread from the start, and the thread goes on with the others
// only once it has been drawn and the window's loop is idle, so that the way
// to the first slide, and the window's start, are not slowed.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/document_header.h"
#include "core/picture_io.h"
#include "fw/gdi.h"
#include "fw/message_loop.h"
#include "player/package_host.h"
#include "show/show_package_reader.h"
#include "show/show_package_writer.h"
#include "tests/common/memory_limit.h"
#include "tests/common/picture_maker.h"
#include "tests/common/test_support.h"
#include "tests/show/show_package_support.h"

using namespace pkgtest;

namespace {

TEST(PackageShowHost, TheSlidesAreDecodedAheadOnlyOnceTheFirstIsDrawnAndTheLoopIsIdle)
{
    const int kSlides = 6;
    const std::string folder = testsupport::MakeTempFolder("hostahead");
    std::vector<Bytes> jpegs;
    for (int i = 0; i < kSlides; ++i)
        jpegs.push_back(MakeJpeg(folder, 64, 48, RGB(30 * i, 90, 200 - 20 * i)));
    testsupport::RemoveTree(folder);
    const Bytes package = SlidesPackage(64, 48, jpegs);
    MemorySource source(package);
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, ReadShowPackage(source, 1920, 1080, show, nullptr, SlideDecoding::None));
    DocumentHeader header = {};
    PackageShowHost host(header, true, &source);
    ASSERT_TRUE(host.LoadShow(show, nullptr));
    EXPECT_TRUE(host.Decoder().AheadPending());
    // The first slide is made without being asked for; nobody reads the others yet.
    host.Decoder().WaitUntilIdle();
    EXPECT_TRUE(host.Decoder().Decoded(0));
    Sleep(100);
    for (int i = 1; i < kSlides; ++i) {
        EXPECT_FALSE(host.Decoder().Decoded(i)) << i;
        EXPECT_GT(show.slides[(size_t)i].byteOffset, 0) << i;
    }
    HDC screen = GetDC(nullptr);
    FwBitmap surface(CreateCompatibleBitmap(screen, 64, 48));
    ReleaseDC(nullptr, screen);
    FwMemoryDC dc;
    FwSelect keep(dc, surface);
    host.DrawSlide(0, dc, 64, 48);
    // It goes on once the window's loop has nothing else to do.
    EXPECT_TRUE(host.Decoder().AheadPending());
    FwMessageLoop::Main().PumpPending();
    EXPECT_FALSE(host.Decoder().AheadPending());
    host.Decoder().WaitUntilIdle();
    for (int i = 1; i < kSlides; ++i) {
        EXPECT_TRUE(host.Decoder().Decoded(i)) << i;
        EXPECT_NE(nullptr, host.Decoder().Picture(i)) << i;
    }
    host.Closing();
}

// A document's picture the checks refuse is kept as a grey placeholder; the
// portable show writer draws it into its slide, and the player shows that
// slide with the placeholder in the picture's place. The interlude picture,
// carried as the document keeps it, is refused by the player's reader too:
// the player says so with its message and draws the same placeholder.
TEST(PackageShowHost, APictureThatCannotBeShownIsShownAsItsPlaceholder)
{
    ASSERT_EQ(1, Doc().AllocatePools());
    SetNewDocumentHeader(Doc().header);
    DocumentHeader& h = Doc().header;
    h.slideWidth = 400;
    h.slideHeight = 300;
    h.slideCount = 1;
    const Bytes wmf = testsupport::RefusedWmf();
    ObjectRecord& r = Doc().objects[h.objectCount++];
    FillObjectRecordDefaults(r, kObjectKindNode, false, 0, 250, 150);
    r.kind = kObjectKindNode;
    r.nodeType = kNodeTypePicture;
    r.objectNumber = 1;
    r.halfWidth = 100;
    r.halfHeight = 75;
    r.shadowColour = kNoColour;
    r.lineColour = kNoColour;
    r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
    r.picture = LoadPictureFromBytes(wmf.data(), wmf.size(), DocumentPictureHold());
    h.interludePicture = LoadPictureFromBytes(wmf.data(), wmf.size(), DocumentPictureHold());
    const std::string folder = testsupport::MakeTempFolder("hostrefused");
    const std::string path = folder + "\\Picture.tmp";
    ShowWriteError error;
    HDC screen = GetDC(nullptr);
    const bool written = WriteShowPackage(Doc(), path, screen, [](int) {}, error);
    ReleaseDC(nullptr, screen);
    Doc().ReleasePictures();
    Doc().FreeTexts();
    Doc().FreePools();
    std::memset(&Doc().header, 0, sizeof(Doc().header));
    Bytes package = ReadFileBytes(path);
    testsupport::RemoveTree(folder);
    ASSERT_TRUE(written) << error.message;
    // The package behind nothing else, with the trailer the player looks for.
    const size_t end = package.size();
    package.resize(end + kShowPackageTrailerBytes);
    PutBe32(package, end, (int32_t)kShowPackageMagic);
    PutBe32(package, end + 4, 0);

    MessageRecorder messages;
    MemorySource source(package);
    PlayerShow show;
    ASSERT_EQ(kShowReadOk, ReadShowPackage(source, 1920, 1080, show, nullptr, SlideDecoding::None));
    EXPECT_EQ(std::vector<std::string>{MessageRecorder::Text(kShowReadNotAPicture)}, messages.Texts());
    DocumentHeader header = {};
    PackageShowHost host(header, true, &source);
    ASSERT_TRUE(host.LoadShow(show, nullptr));
    EXPECT_TRUE(testsupport::DrawsPlaceholder(header.interludePicture, 40, 30));
    HDC screenDc = GetDC(nullptr);
    FwBitmap surface(CreateCompatibleBitmap(screenDc, 400, 300));
    ReleaseDC(nullptr, screenDc);
    {
        FwMemoryDC dc;
        FwSelect keep(dc, surface);
        host.DrawSlide(0, dc, 400, 300);
    }
    const std::vector<uint32_t> pixels = testsupport::ReadPixels(surface, 400, 300);
    auto alike = [](uint32_t c, uint32_t want) {
        for (int shift : {0, 8, 16})
            if (std::abs((int)((c >> shift) & 0xFF) - (int)((want >> shift) & 0xFF)) > 16)
                return false;
        return true;
    };
    // The placeholder stands where the picture does (150..350 x 75..225);
    // the slide's white is around it.
    for (POINT p : {POINT{250, 150}, POINT{160, 85}, POINT{340, 215}})
        EXPECT_TRUE(alike(pixels[(size_t)p.y * 400 + p.x], 0xC0C0C0))
            << p.x << "," << p.y << ": " << std::hex << pixels[(size_t)p.y * 400 + p.x];
    for (POINT p : {POINT{60, 150}, POINT{250, 30}, POINT{380, 280}})
        EXPECT_TRUE(alike(pixels[(size_t)p.y * 400 + p.x], 0xFFFFFF))
            << p.x << "," << p.y << ": " << std::hex << pixels[(size_t)p.y * 400 + p.x];
    EXPECT_EQ(1u, messages.Texts().size());
    host.Closing();
    if (header.interludePicture)
        header.interludePicture->Release();
    header.interludePicture = nullptr;
}

}  // namespace

// A slide the player cannot decode for want of memory is told with the
// memory message once it has been shown, not as a picture that cannot be
// set, and the show goes on without its pixels (a PNG as a placeholder);
// a slide decoded with memory to be had is told nothing. So is a JPEG, as
// the editor writes every slide, which the system's picture loader decodes.
// Before, a PNG slide was drawn as a placeholder without a word, and a JPEG
// slide was told as a picture that cannot be set.
TEST(PackageShowHost, ASlideMemoryCannotDecodeIsToldWithTheMemoryMessage)
{
    // Small as files, 480 KB as pixels.
    const std::string folder = testsupport::MakeTempFolder("hostmemory");
    const Bytes jpeg = MakeJpeg(folder, 400, 300, RGB(0, 90, 200));
    testsupport::RemoveTree(folder);
    const struct {
        const char* what;
        Bytes bytes;
        bool placeholder;   // drawn as one without its pixels
    } cases[] = {
        {"a PNG", testsupport::MakePng(400, 300, 8, true, testsupport::PlainRows), true},
        {"a JPEG", jpeg, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.bytes.size(), 64u * 1024);
        const Bytes package = SlidesPackage(400, 300, {c.bytes, c.bytes});
        MemorySource source(package);
        PlayerShow show;
        ASSERT_EQ(kShowReadOk, ReadShowPackage(source, 1920, 1080, show, nullptr, SlideDecoding::None));
        DocumentHeader header = {};
        PackageShowHost host(header, true, &source);
        HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(host.LoadShow(show, window));
        HDC screen = GetDC(nullptr);
        FwBitmap surface(CreateCompatibleBitmap(screen, 400, 300));
        ReleaseDC(nullptr, screen);
        MessageRecorder messages;
        // What the host posted to its window for the slide just shown, handed back.
        auto told = [&] {
            MSG msg;
            if (!PeekMessageA(&msg, window, kShowHostNotice, kShowHostNotice, PM_REMOVE))
                return false;
            host.Notice(msg.wParam, msg.lParam);
            return true;
        };
        long refused = 0;
        {
            FwMemoryDC dc;
            FwSelect keep(dc, surface);
            {
                testsupport::MemoryLimit limit(256 * 1024);
                host.DrawSlide(0, dc, 400, 300);
                refused = limit.Refused();
            }
            EXPECT_GT(refused, 0);
            EXPECT_TRUE(told());
            EXPECT_EQ(std::vector<std::string>{MessageRecorder::Text(kShowReadNoMemory)}, messages.Texts());
            IPicture* first = host.Decoder().Picture(0);
            if (c.placeholder) {
                EXPECT_TRUE(testsupport::DrawsPlaceholder(first, 40, 30));
            } else {
                EXPECT_EQ(nullptr, first);
            }
            messages.Texts().clear();
            host.DrawSlide(1, dc, 400, 300);
            EXPECT_FALSE(told());
            EXPECT_TRUE(messages.Texts().empty());
            IPicture* second = host.Decoder().Picture(1);
            ASSERT_NE(nullptr, second);
            EXPECT_FALSE(testsupport::DrawsPlaceholder(second, 40, 30));
        }
        host.Closing();
        DestroyWindow(window);
    }
}
