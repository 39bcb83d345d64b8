// The player's host of a package show: the first slide is decoded on the
// decoder's thread from the start, and the thread goes on with the others
// only once it has been drawn and the window's loop is idle, so that the way
// to the first slide, and the window's start, are not slowed.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/document_header.h"
#include "fw/gdi.h"
#include "fw/message_loop.h"
#include "player/package_host.h"
#include "show/show_package_reader.h"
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

}  // namespace
