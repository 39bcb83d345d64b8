// A portable show whose interlude picture is a placeable metafile its check
// refuses, with a box of 14,400 x 6,100 units at 4 an inch: the player keeps
// it as the grey placeholder of its header's size, held to 32,767 x 13,880
// pixels, and plays the transition into the first slide through it. The
// placeholder is drawn at no more than the display's size, never on a
// surface of the size its header claims.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/picture_io.h"
#include "show/show_package_reader.h"
#include "show/show_package_writer.h"
#include "show/show_window_ids.h"
#include "show/transition.h"
#include "tests/common/surface_spy.h"
#include "tests/common/test_support.h"
#include "tests/player/show_window_support.h"
#include "tests/show/show_package_support.h"

using namespace pkgtest;
using testsupport::SurfaceSpy;

namespace {

// The show as the editor writes it: one slide of the smallest size a
// document has, led into by the interlude picture, which is the refused
// metafile the document keeps as its bytes; with the trailer the player
// looks for behind it.
Bytes RefusedInterludeShow(const Bytes& interlude)
{
    if (!Doc().AllocatePools())
        return {};
    SetNewDocumentHeader(Doc().header);
    DocumentHeader& h = Doc().header;
    h.slideWidth = h.slideHeight = kMinSlideSize;
    h.slideCount = 1;
    h.slideTransitions[0] = 1;
    h.interludePicture = LoadPictureFromBytes(interlude.data(), interlude.size(), DocumentPictureHold());
    const std::string folder = testsupport::MakeTempFolder("refusedinterlude");
    const std::string path = folder + "\\show.package";
    ShowWriteError error;
    HDC screen = GetDC(nullptr);
    const bool written = h.interludePicture && WriteShowPackage(Doc(), path, screen, [](int) {}, error);
    ReleaseDC(nullptr, screen);
    Doc().ReleasePictures();
    Doc().FreeTexts();
    Doc().FreePools();
    std::memset(&Doc().header, 0, sizeof(Doc().header));
    Bytes package = written ? ReadFileBytes(path) : Bytes();
    testsupport::RemoveTree(folder);
    if (package.empty())
        return package;
    const size_t end = package.size();
    package.resize(end + kShowPackageTrailerBytes);
    PutBe32(package, end, (int32_t)kShowPackageMagic);
    PutBe32(package, end + 4, 0);
    return package;
}

}  // namespace

TEST(RefusedInterludeShow, ThePlayerDrawsItsPlaceholderAtNoMoreThanTheDisplay)
{
    const Bytes wmf = testsupport::WmfClaiming(testsupport::RefusedWmf(), 4, 14400, 6100);
    const Bytes package = RefusedInterludeShow(wmf);
    ASSERT_FALSE(package.empty());
    // The interlude travels as the bytes the document kept.
    ASSERT_NE(std::search(package.begin(), package.end(), wmf.begin(), wmf.end()), package.end());

    MessageRecorder messages;
    MemorySource source(package);
    PlayerShow show;
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    ASSERT_EQ(kShowReadOk, ReadShowPackage(source, screen.right, screen.bottom, show, nullptr, SlideDecoding::None));
    // Told once that it could not be read; kept as the placeholder of its
    // header's size.
    EXPECT_EQ(std::vector<std::string>{MessageRecorder::Text(kShowReadNotAPicture)}, messages.Texts());
    ASSERT_NE(nullptr, show.interludePicture);
    EXPECT_TRUE(testsupport::DrawsPlaceholder(show.interludePicture, 40, 30));
    int w = 0, h = 0;
    {
        OLE_XSIZE_HIMETRIC hw = 0;
        OLE_YSIZE_HIMETRIC hh = 0;
        show.interludePicture->get_Width(&hw);
        show.interludePicture->get_Height(&hh);
        w = MulDiv(hw, 96, 2540);
        h = MulDiv(hh, 96, 2540);
    }
    EXPECT_NEAR(32767, w, 1);
    EXPECT_NEAR(13880, h, 1);
    SurfaceSpy* spy = new SurfaceSpy(show.interludePicture);
    show.interludePicture = spy;
    spy->AddRef();

    // The player's host and show window, the transition into the first
    // slide played to its end; the engine reads the interlude picture from
    // the document's header, as the player program has it read.
    const TransitionDocumentSource previous =
        ChangeSlide::SetDocumentSource([] { return TransitionInfoOf(Doc().header); });
    PackageShowHost host(Doc().header, true, &source);
    auto window = std::make_unique<CShowDlg>(show, host, ShowWindowIdsOf(ShowProgram::kPlayer));
    window->hintPopupEnabled = false;
    ASSERT_TRUE(window->Create());
    ASSERT_TRUE(window->showStarted);
    EXPECT_NE(0u, window->transitionTimer);
    // The overlay at its fullest: the placeholder's grey fitted across the
    // middle of the display, on the overlay's black above it.
    bool shown = false;
    const int dw = window->displayRect.width, dh = window->displayRect.height;
    auto greyish = [](COLORREF c) {
        return std::abs((int)GetRValue(c) - 0xC0) <= 24 && GetGValue(c) == GetRValue(c) && GetBValue(c) == GetRValue(c);
    };
    for (int ticks = 0; window->transitionTimer && ticks < 40; ++ticks) {
        window->StepTransition();
        const COLORREF middle = GetPixel(window->outputSurface.dc, dw / 2, dh / 2);
        const COLORREF top = GetPixel(window->outputSurface.dc, dw / 2, 5);
        shown = shown || (greyish(middle) && GetRValue(top) < 0x30);
    }
    EXPECT_EQ(0u, window->transitionTimer);
    EXPECT_TRUE(shown) << "the placeholder shows in the transition";
    EXPECT_TRUE(spy->RenderedWithin(dw, dh))
        << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
    window.reset();
    host.Closing();
    ChangeSlide::SetDocumentSource(previous);
    ChangeSlide::ReleaseOverlaySurface();
    show.Clear();
    if (IPicture* p = Doc().header.interludePicture) {
        p->Release();
        Doc().header.interludePicture = nullptr;
    }
    spy->Release();
    EXPECT_EQ(1u, messages.Texts().size());
}
