// The slide strip in a running editor window: its layout, thumbnails, hit
// tests and slide commands with their undo.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/undo.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/page_view.h"
#include "fw/message_loop.h"
#include "render/renderer.h"
#include "res/strip_ids.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "core/picture_io.h"
#include "tests/common/memory_limit.h"
#include "tests/common/picture_maker.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

// The arguments after the client width are a scroll bar height of 17, a 1600 by 900 slide and
// three slides. In every case the thumbnail height is the pane height less two margins, e.g. 140 -
// 2*5 = 130, or 123 - 2*4 = 115 once the bar takes its 17.
TEST(StripLayout, MarginAndThumbnailHeightFollowTheRow)
{
    struct Case {
        int row, clientWidth, margin, thumbHeight, paneHeight;
    } cases[] = {
        {140, 5000, 5, 130, 140},   // no scroll bar
        {120, 5000, 4, 112, 120},
        {200, 5000, 6, 188, 200},
        {60, 5000, 4, 52, 60},
        {30, 5000, 4, 22, 30},
        // Three 16:9 slides do not fit 300 pixels: the bar takes 17 of the row.
        {140, 300, 4, 115, 123},
    };
    for (const Case& c : cases) {
        const StripLayout l = ComputeStripLayout(c.row, c.clientWidth, 17, 1600, 900, 3);
        EXPECT_EQ(c.margin, l.thumbMargin) << c.row;
        EXPECT_EQ(c.thumbHeight, l.thumbHeight) << c.row;
        EXPECT_EQ(c.paneHeight, l.paneHeight) << c.row;
        // The thumbnail width is the zoom times the slide width, truncated, and the content is
        // three widths plus four gaps.
        EXPECT_EQ((int)(l.thumbZoom * 1600.0f), l.thumbWidth);
        EXPECT_EQ(kThumbGap + (l.thumbWidth + kThumbGap) * 3, l.contentWidth);
    }
}

// With a frame colour of -1 the result comes from the strip colour: each channel is lowered by 64
// and held at 0, so (40, 100, 200) gives (0, 36, 136) and white gives 191 grey. Black and -1 give
// 0x808080 instead, and a given frame colour is used as it is.
TEST(StripLayout, CurrentFrameColour)
{
    struct Case {
        int strip, frame;
        COLORREF expected;
    } cases[] = {
        {0xFFFFFF, -1, RGB(191, 191, 191)},
        {0, -1, 0x808080},
        {-1, -1, 0x808080},
        {RGB(40, 100, 200), -1, RGB(0, 36, 136)},
        {0xFFFFFF, 0x123456, 0x123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CurrentFrameColour(c.strip, c.frame)) << std::hex << c.strip;
}

// Runs in an open editor window. Each test begins with four slides, a white strip, no mark colour
// and the slide clipboard pointed at a fresh file in the work folder.
class SlideStrip : public EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        ASSERT_NE(nullptr, theApp.pageView);
        strip = theApp.pageView;
        auto* main = dynamic_cast<CMainFrame*>(frame);
        ASSERT_NE(nullptr, main);
        main->Splitter()->SetTopHeight(480);
        main->Splitter()->RecalcLayout();
        Doc().header.slideCount = 4;
        Doc().header.stripBackColour = 0xFFFFFF;
        Doc().header.stripMarkColour = -1;
        savedPath = theApp.slideClipboardPath;
        // The clipboard file is redirected and deleted so that no earlier file can feed a paste
        // here; TearDown deletes it again and puts the path back.
        theApp.slideClipboardPath = GetWorkFolder() + "\\SlideStripTest.tmp";
        DeleteFileA(theApp.slideClipboardPath.c_str());
        // Cleared so that a paste reads the file rather than making an empty slide, which the flag
        // makes happen further down.
        strip->emptySlideCopied = 0;
        Relayout();
    }
    void TearDown() override
    {
        DeleteFileA(theApp.slideClipboardPath.c_str());
        theApp.slideClipboardPath = savedPath;
        EditingWindow::TearDown();
    }
    void Relayout()
    {
        // Lays the thumbnails out, then paints and pumps pending messages, so the window shows the
        // new layout before a test reads it.
        strip->LayoutThumbnails();
        UpdateWindow(strip->Handle());
        FwMessageLoop::Main().PumpPending();
    }
    // Client point in the middle of thumbnail i.
    POINT ThumbCentre(int i) const
    {
        // thumbRects are in scrolled content coordinates; taking off the scroll position gives the
        // client point the hit tests expect.
        const POINT s = strip->GetScrollPosition();
        const RECT& r = strip->thumbRects[i];
        return POINT{(r.left + r.right) / 2 - s.x, (r.top + r.bottom) / 2 - s.y};
    }
    // A key pressed in the strip, through its accelerators.
    bool Press(UINT key, bool control)
    {
        MSG msg = {strip->Handle(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        // Control is set both as a key event and in the thread's keyboard state so the accelerator
        // check sees it held; both are cleared afterwards so no later test starts with Control
        // down.
        if (control)
            keybd_event(VK_CONTROL, 0, 0, 0);
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = control ? 0x80 : 0;
        SetKeyboardState(state);
        const bool taken = strip->PreTranslateMessage(msg);
        state[VK_CONTROL] = 0;
        SetKeyboardState(state);
        if (control)
            keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        return taken;
    }
    CPageView* strip = nullptr;
    std::string savedPath;
};

TEST_F(SlideStrip, LaysOutOneThumbnailPerSlideWithTheirButtons)
{
    ASSERT_GE(strip->paneHeight, 50);
    ASSERT_EQ(4u, strip->thumbRects.size());
    // Five add buttons for four slides: one before each thumbnail and one after the last.
    ASSERT_EQ(5u, strip->addButtonRects.size());
    const RECT& first = strip->thumbRects[0];
    EXPECT_EQ(kThumbGap, first.left);
    EXPECT_EQ(strip->thumbMargin, first.top);
    EXPECT_EQ(strip->thumbWidth, first.right - first.left);
    EXPECT_EQ(kThumbGap + strip->thumbWidth + kThumbGap, strip->thumbRects[1].left);
    // An add button sits 13 pixels left of a thumbnail's left edge and 4 right of its right edge;
    // a transition button starts 13 below the thumbnail's top.
    EXPECT_EQ(first.left - 13, strip->addButtonRects[0].left);
    EXPECT_EQ(first.right + 4, strip->addButtonRects[1].left);
    EXPECT_EQ(first.top + 13, strip->transitionButtonRects[1].top);
}

TEST_F(SlideStrip, HitTestsFindThumbnailsGapsAndButtons)
{
    const POINT c = ThumbCentre(2);
    EXPECT_EQ(2, strip->HitThumbnail(c.x, c.y));
    // The centre of thumbnail 2 gives fractions of about 0.5 across and down.
    EXPECT_NEAR(0.5f, strip->hitFraction[0], 0.02f);
    EXPECT_NEAR(0.5f, strip->hitFraction[1], 0.02f);
    const int w = strip->thumbWidth, step = w + kThumbGap;
    // Each case is an x and the gap expected there, with -1 for none. kThumbGap + 9 is still gap 0
    // but + 10 is none; kThumbGap + w - 9 is gap 1 but - 10 is none. The last two cases lie at the
    // right of thumbnail 3 and beyond the content.
    struct Case {
        int x, gap;
    } gaps[] = {{0, 0}, {kThumbGap + 9, 0}, {kThumbGap + 10, -1}, {kThumbGap + w - 9, 1},
                {kThumbGap + w - 10, -1}, {w + 2 * kThumbGap - 1, 1}, {w + 2 * kThumbGap, -1},
                {kThumbGap + w - 9 + 3 * step, 4}, {kThumbGap + w + 4 * step, -1}};
    for (const Case& g : gaps)
        EXPECT_EQ(g.gap, strip->HitGap(g.x)) << g.x;
    const RECT& add = strip->addButtonRects[3];
    // The button rects are in content coordinates too, so only x is shifted by the scroll
    // position.
    EXPECT_EQ(3, strip->HitAddButton(add.left + 1 - strip->GetScrollPosition().x, add.top + 1));
    const RECT& gear = strip->transitionButtonRects[0];
    EXPECT_EQ(0, strip->HitTransitionButton(gear.left + 1 - strip->GetScrollPosition().x, gear.top + 1));
    EXPECT_EQ(-1, strip->HitThumbnail(c.x, strip->paneHeight + 5));
}

// The strip's tooltip is made when the pointer first moves over the strip,
// and names what lies under the pointer from that first move on.
TEST_F(SlideStrip, TheTooltipIsMadeWhenThePointerFirstMovesOverTheStrip)
{
    ASSERT_EQ(nullptr, strip->toolTip);
    auto moveTo = [&](POINT p) { SendMessage(strip->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); };
    auto tipText = [&] {
        char text[256] = {};
        TTTOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.hwnd = strip->Handle();
        // The tool is looked up with the strip's handle as both its window and its id.
        ti.uId = reinterpret_cast<UINT_PTR>(strip->Handle());
        ti.lpszText = text;
        SendMessageA(strip->toolTip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&ti));
        return std::string(text);
    };
    moveTo(ThumbCentre(1));
    ASSERT_NE(nullptr, strip->toolTip);
    // Thumbnail index 1 is named as slide 2 of 4.
    EXPECT_EQ("2 / 4 page", tipText());
    const HWND made = strip->toolTip;
    const RECT& add = strip->addButtonRects[2];
    moveTo(POINT{add.left + 1 - strip->GetScrollPosition().x, add.top + 1});
    // The second move reuses the window that the first one made.
    EXPECT_EQ(made, strip->toolTip);
    EXPECT_EQ("スライド追加", tipText());
    // Drops any mouse capture left by the moves.
    ReleaseCapture();
}

TEST_F(SlideStrip, TheMenuDependsOnWhatLiesUnderThePoint)
{
    const POINT c = ThumbCentre(1);
    // Kind 1 is a thumbnail and 2 a gap. x = 3, and 12 past the last thumbnail's right edge, are
    // gaps; 25 past that edge is neither and gives 0.
    EXPECT_EQ(1, strip->MenuKindAt(c.x, c.y));
    EXPECT_EQ(2, strip->MenuKindAt(3, c.y));
    const POINT last = ThumbCentre(3);
    const int right = strip->thumbRects[3].right - strip->GetScrollPosition().x;
    EXPECT_EQ(2, strip->MenuKindAt(right + 12, last.y));   // the gap after the last slide
    EXPECT_EQ(0, strip->MenuKindAt(right + 25, last.y));
}

TEST_F(SlideStrip, AThumbnailIsTheRenderersPictureOfItsSlide)
{
    AddNode(300, 300, 200, 150, 1);
    AddTable(600, 600, 900, 900, 1);
    Layout();
    Relayout();
    // EnsureThumbnail makes the surface, and RenderThumbnail then draws slide 1 onto it.
    ASSERT_TRUE(strip->EnsureThumbnail(1));
    strip->RenderThumbnail(1);
    const WorkSurfacePair* s = strip->ThumbnailSurface(1);
    ASSERT_NE(nullptr, s);

    // The same slide at the same zoom, with no slide border, by the renderer.
    DocumentHeader& h = Doc().header;
    WorkSurfacePair expected;
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(expected.Make(screen, strip->thumbWidth, strip->thumbHeight));
    ReleaseDC(nullptr, screen);
    const float zoom = h.zoom;
    const int border = h.borderColour;
    // The header is set to what the thumbnail uses: slide 1, the strip's zoom, and the border in
    // the background colour so none shows. It is put back right after, so the window and the rest
    // of the test see it unchanged.
    h.currentSlide = 1;
    h.zoom = strip->thumbZoom;
    h.borderColour = h.backgroundColour;
    RenderSlide(SlideContext(Doc(), kRenderModeOutput, expected.dc, nullptr));
    h.currentSlide = 0;
    h.zoom = zoom;
    h.borderColour = border;

    auto bits = [](const WorkSurfacePair& p) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = p.width;
        // A negative height reads the rows top down; the mask then drops the fourth byte of each
        // pixel so that only colours are compared.
        bi.bmiHeader.biHeight = -p.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        std::vector<uint32_t> out((size_t)p.width * p.height);
        GetDIBits(p.dc, p.bitmap, 0, p.height, out.data(), &bi, DIB_RGB_COLORS);
        for (uint32_t& v : out)
            v &= 0xFFFFFF;
        return out;
    };
    const std::vector<uint32_t> a = bits(*s), b = bits(expected);
    EXPECT_EQ(b, a);
    // And the slide is not blank: the node shows.
    size_t differing = 0;
    for (uint32_t v : a)
        differing += v != a[0] ? 1 : 0;
    // More than 50 pixels unlike the first one guards against both pictures being blank and so
    // equal.
    EXPECT_GT(differing, 50u);
}

TEST_F(SlideStrip, ThumbnailMemoryIsBoundedOnAHundredSlides)
{
    auto* main = dynamic_cast<CMainFrame*>(frame);
    // A short pane and a 5000 by 500 slide make each thumbnail large enough that all of them
    // together exceed the budget, as the assert below checks.
    main->Splitter()->SetTopHeight(100);
    main->Splitter()->RecalcLayout();
    Doc().header.slideCount = kMaxSlides;
    Doc().header.slideWidth = 5000;
    Doc().header.slideHeight = 500;
    Relayout();
    const size_t each = (size_t)strip->thumbWidth * strip->thumbHeight * 4;
    ASSERT_GT(each * kMaxSlides, kThumbnailBudgetBytes) << "the fixture must not fit the budget";
    // The number of surfaces the budget can hold, at least one; each takes width x height x 4
    // bytes.
    const int keep = (int)std::max<size_t>(1, kThumbnailBudgetBytes / each);
    for (int i = 0; i < kMaxSlides; ++i)
        ASSERT_TRUE(strip->EnsureThumbnail(i)) << i;
    EXPECT_EQ(keep, strip->LiveSurfaceCount());
    // The most recent ones are kept; an older one is drawn again when needed.
    EXPECT_NE(nullptr, strip->ThumbnailSurface(kMaxSlides - 1));
    EXPECT_EQ(nullptr, strip->ThumbnailSurface(0));
    // Redrawing slide 0 leaves the count at keep, so another surface was given up for it.
    EXPECT_TRUE(strip->EnsureThumbnail(0));
    EXPECT_NE(nullptr, strip->ThumbnailSurface(0));
    EXPECT_EQ(keep, strip->LiveSurfaceCount());
}

TEST_F(SlideStrip, AddingBeforeTheCurrentSlideCopiesItsSettings)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 2;
    h.slideTimes[2] = 42;
    h.slideTransitions[2] = 17;
    AddNode(100, 100, 50, 50, 2);
    // The new slide takes index 2 and becomes current, with slide 2's time and transition copied
    // to it; the old slide, with its settings and its node, moves to index 3.
    ASSERT_EQ(1, strip->AddSlide(0));
    EXPECT_EQ(5, h.slideCount);
    EXPECT_EQ(2, h.currentSlide);
    EXPECT_EQ(42, h.slideTimes[2]);
    EXPECT_EQ(42, h.slideTimes[3]);
    EXPECT_EQ(17, h.slideTransitions[3]);
    EXPECT_EQ(3, Doc().objects[0].slideIndex);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    // At the maximum both ways of adding return 0 and the count stays as it was.
    h.slideCount = kMaxSlides;
    EXPECT_EQ(0, strip->AddSlide(9));
    EXPECT_EQ(0, strip->InsertSlideAt(0));
    EXPECT_EQ(kMaxSlides, h.slideCount);
}

TEST_F(SlideStrip, DeletingANonEmptySlideAsksFirst)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 1;
    AddNode(100, 100, 50, 50, 1);
    AddNode(100, 100, 50, 50, 2);
    // Slide 1 holds a node, so deleting it asks first; No keeps both nodes and all four slides.
    messages.SetAnswer(IDNO);
    EXPECT_EQ(0, strip->DeleteSlide());
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("このスライドを削除してもよろしいですか", messages.Messages()[0].text);
    EXPECT_EQ(4, h.slideCount);
    EXPECT_EQ(2, h.objectCount);

    messages.SetAnswer(IDYES);
    // The following slide takes index 1 and is current; its node moves from index 2 to 1.
    ASSERT_EQ(1, strip->DeleteSlide());
    EXPECT_EQ(3, h.slideCount);
    EXPECT_EQ(1, h.currentSlide);
    ASSERT_EQ(1, h.objectCount);
    EXPECT_EQ(1, Doc().objects[0].slideIndex) << "the following slide moved down";

    // A deck of one slide is never reduced: the call returns 0.
    h.slideCount = 1;
    h.currentSlide = 0;
    EXPECT_EQ(0, strip->DeleteSlide());
    EXPECT_EQ(1, h.slideCount);
}

TEST_F(SlideStrip, AShortDragOrADragOutsideTheGapsMovesNothing)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 0;
    const POINT c = ThumbCentre(0);
    strip->MouseDown(c);
    EXPECT_EQ(1, strip->dragging);
    // Released 3 pixels from where it went down, the drag ends without moving the slide or adding
    // an undo step.
    strip->MouseUp(POINT{c.x + 3, c.y});
    EXPECT_EQ(0, strip->dragging);
    EXPECT_EQ(0, h.currentSlide);
    EXPECT_EQ(0, UndoCount());

    // Into the gap after the third slide: slide 0 becomes slide 2.
    AddNode(100, 100, 50, 50, 0);
    strip->MouseDown(c);
    // Two pixels right of thumbnail 2, in the gap after it. Slide 0 and its node land at index 2,
    // and the move is one undo step.
    const int gapX = strip->thumbRects[2].right + 2 - strip->GetScrollPosition().x;
    strip->MouseMove(POINT{gapX, c.y});
    strip->MouseUp(POINT{gapX, c.y});
    EXPECT_EQ(2, h.currentSlide);
    EXPECT_EQ(2, Doc().objects[0].slideIndex);
    EXPECT_EQ(1, UndoCount());
}

// A drag in the strip leaves nothing behind: while it runs only the frame
// under the pointer (with the marker of its gap) differs from the strip's
// own picture, and a drop that moves nothing leaves the picture and the
// status text as they were.
TEST_F(SlideStrip, ADragLeavesNoMarkerFrameOrHintBehind)
{
    DocumentHeader& h = Doc().header;
    // Switched on for the status text checked during the drag.
    theApp.SysSwitches.DspGuide = 1;
    h.currentSlide = 0;
    auto* main = dynamic_cast<CMainFrame*>(frame);
    ASSERT_NE(nullptr, main->StatusBar());
    main->StatusBar()->SetInformation("");
    InvalidateRect(strip->Handle(), nullptr, TRUE);
    FwMessageLoop::Main().PumpPending();
    RECT client;
    GetClientRect(strip->Handle(), &client);
    // The strip as painted with no drag running; every later read is compared with this picture.
    const std::vector<uint32_t> clean = testsupport::ReadWindowPixels(strip->Handle(), client);
    ASSERT_FALSE(clean.empty());

    const POINT c = ThumbCentre(0);
    // The client x two pixels right of thumbnail k-1, in the gap before thumbnail k.
    auto gapX = [&](int k) { return (int)strip->thumbRects[k - 1].right + 2 - (int)strip->GetScrollPosition().x; };
    strip->MouseDown(c);
    // Over the gap after the third slide, then back over the gap after the first.
    strip->MouseMove(POINT{gapX(3), c.y});
    // Pumping after each move lets the strip paint before the next one, so a marker left at gap 3
    // would show in the read below.
    FwMessageLoop::Main().PumpPending();
    strip->MouseMove(POINT{gapX(1), c.y});
    FwMessageLoop::Main().PumpPending();
    const std::vector<uint32_t> during = testsupport::ReadWindowPixels(strip->Handle(), client);
    EXPECT_NE(clean, during);   // the frame shows
    EXPECT_NE(std::string::npos, main->StatusBar()->Information().find("ドラッグ中のスライドを"));
    // Everything left or right of the frame's columns is as the strip paints it.
    const int left = gapX(1) - strip->grabOffset.x;
    int differing = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (x < left - 3 || x > left + strip->thumbWidth + 3)
                differing += during[(size_t)y * client.right + x] != clean[(size_t)y * client.right + x] ? 1 : 0;
    EXPECT_EQ(0, differing);

    // Dropped where the slide already is: nothing moves, nothing stays.
    strip->MouseUp(POINT{gapX(1), c.y});
    FwMessageLoop::Main().PumpPending();
    EXPECT_EQ(0, h.currentSlide);
    EXPECT_EQ(0, UndoCount());
    // Gap 1 lies next to slide 0, so the drop moves nothing; the strip must repaint to exactly the
    // clean picture, and the hint must be cleared.
    EXPECT_TRUE(clean == testsupport::ReadWindowPixels(strip->Handle(), client));
    EXPECT_EQ("", main->StatusBar()->Information());
}

TEST_F(SlideStrip, CopyAndPasteASlideThenUndoRestoresTheDocument)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 1;
    const int a = AddNode(200, 200, 80, 60, 1);
    const int b = AddNode(600, 400, 80, 60, 1);
    AddConnector(200, 200, 600, 400, 1, 1);
    // The connector's ends are set to the two nodes' numbers, so the paste has to point them at
    // the pasted copies.
    Doc().objects[2].fromObject = Doc().objects[a].objectNumber;
    Doc().objects[2].toObject = Doc().objects[b].objectNumber;
    AddTable(100, 600, 400, 800, 1);
    // CopySlide returns 0 in every test here, while PasteSlide returns 1 when it pastes.
    ASSERT_EQ(0, strip->CopySlide());

    const DocumentHeader before = h;
    std::vector<ObjectRecord> objectsBefore(Doc().objects, Doc().objects + h.objectCount);
    std::vector<std::string> textsBefore;
    for (const ObjectRecord& r : objectsBefore)
        textsBefore.push_back((const char*)r.text ? (const char*)r.text : "");
    // The snapshots from setting up are dropped, so the one undo step counted below is the
    // paste's.
    DiscardUndoSnapshots();

    ASSERT_EQ(1, strip->PasteSlide(3));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(5, h.slideCount);
    EXPECT_EQ(3, h.currentSlide);
    EXPECT_EQ(6, h.objectCount);
    EXPECT_EQ(2, h.tableCount);
    const ObjectRecord& arc = Doc().objects[5];
    // The pasted connector refers to the pasted nodes 3 and 4, not to the originals 0 and 1.
    EXPECT_EQ(Doc().objects[3].objectNumber, arc.fromObject);
    EXPECT_EQ(Doc().objects[4].objectNumber, arc.toObject);
    EXPECT_EQ(1, UndoCount()) << "a paste can be undone";

    UndoRedo(View(), 1);
    EXPECT_EQ(before.slideCount, h.slideCount);
    EXPECT_EQ(before.objectCount, h.objectCount);
    EXPECT_EQ(before.tableCount, h.tableCount);
    EXPECT_EQ(0, std::memcmp(before.slideTimes, h.slideTimes, sizeof h.slideTimes));
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord x = objectsBefore[i], y = Doc().objects[i];
        // The text, link and picture handles are zeroed so that only the other fields are compared
        // byte for byte; the text is compared by its characters on the next line.
        x.text.setRaw(0), y.text.setRaw(0), x.link.setRaw(0), y.link.setRaw(0);
        x.picture.setRaw(0), y.picture.setRaw(0);
        EXPECT_EQ(0, std::memcmp(&x, &y, sizeof x)) << "object " << i;
        EXPECT_EQ(textsBefore[i], (const char*)Doc().objects[i].text ? (const char*)Doc().objects[i].text : "");
    }
}

// A slide holding pictures the checks refuse (a WMF and an EMF), copied and
// pasted through the clipboard file, keeps their bytes in the pasted slide,
// draws them as placeholders and says once that pictures cannot be shown.
TEST_F(SlideStrip, APastedSlideKeepsThePicturesThatCannotBeShown)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 1;
    const std::vector<unsigned char> wmf = testsupport::RefusedWmf(), emf = testsupport::RefusedEmf();
    const int a = AddNode(200, 200, 80, 60, 1);
    const int b = AddNode(600, 400, 80, 60, 1);
    Doc().objects[a].nodeType = Doc().objects[b].nodeType = kNodeTypePicture;
    Doc().objects[a].picture = doctest::PictureHoldingBytes(wmf, 8, 8);
    Doc().objects[b].picture = doctest::PictureHoldingBytes(emf, 8, 8);
    ASSERT_EQ(0, strip->CopySlide());
    ASSERT_EQ(1, strip->PasteSlide(3));
    ASSERT_EQ(4, h.objectCount);
    EXPECT_EQ(3, Doc().objects[2].slideIndex);
    // The pasted copies are objects 2 and 3, after the two originals.
    ASSERT_NE(nullptr, (IPicture*)Doc().objects[2].picture);
    ASSERT_NE(nullptr, (IPicture*)Doc().objects[3].picture);
    EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[2].picture) == wmf);
    EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[3].picture) == emf);
    EXPECT_TRUE(testsupport::DrawsPlaceholder(Doc().objects[3].picture, 30, 20));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(FwLoadString(kMsgPicturesNotShown), messages.Messages()[0].text);
    Doc().ReleasePictures();
}

TEST_F(SlideStrip, ADamagedClipboardFileIsRefusedAndChangesNothing)
{
    DocumentHeader& h = Doc().header;
    AddNode(200, 200, 80, 60, 0);
    ASSERT_EQ(0, strip->CopySlide());
    // Cut the file short.
    HANDLE f = CreateFileA(theApp.slideClipboardPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    // Cuts the file to its first 100 bytes, so the paste meets a file that ends early.
    SetFilePointer(f, 100, nullptr, FILE_BEGIN);
    SetEndOfFile(f);
    CloseHandle(f);
    EXPECT_EQ(0, strip->PasteSlide(1));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("ファイルの読込みに失敗しました", messages.Messages()[0].text);
    EXPECT_EQ(4, h.slideCount);
    EXPECT_EQ(1, h.objectCount);
    EXPECT_EQ(0, UndoCount());
}

// A slide that memory cannot hold at the paste (the clipboard file read, or
// the picture made from its bytes) is refused with the memory message and
// changes nothing: no slide, no object, no undo step. Before, the first
// ended the editor and the second pasted the node without its picture.
TEST_F(SlideStrip, APasteThatMemoryCannotHoldIsRefusedAndChangesNothing)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 1;
    // Noise keeps the PNG from compressing, so it exceeds 2 MiB and its reads need blocks of a
    // megabyte and more, which the limit governs.
    const std::vector<unsigned char> png = testsupport::MakePng(900, 800, 8, false, testsupport::Noise);
    ASSERT_GT(png.size(), (size_t)2 << 20);
    const int node = AddNode(200, 200, 80, 60, 1);
    Doc().objects[node].nodeType = kNodeTypePicture;
    Doc().objects[node].picture = LoadPictureFromBytes(png.data(), png.size(), DocumentPictureHold());
    ASSERT_NE(nullptr, (IPicture*)Doc().objects[node].picture);
    ASSERT_EQ(0, strip->CopySlide());
    const size_t kMegabyte = 1 << 20;
    const struct {
        const char* what;
        size_t room;   // for blocks of a megabyte and more
    } cases[] = {
        {"the clipboard file", 0},
        {"the picture, once the file and its parts are read", 2 * png.size() + kMegabyte},
    };
    // Room 0 refuses the file read itself. Twice the PNG plus a megabyte lets the file and its
    // parts be read, so the refusal falls on making the picture.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no undo steps and no messages, so the checks below see only this
        // paste.
        DiscardUndoSnapshots();
        messages.Clear();
        long refused = 0;
        {
            testsupport::MemoryLimit limit(kMegabyte, c.room);
            EXPECT_EQ(0, strip->PasteSlide(3));
            // Read before the limit ends with its scope, to show that a block was actually
            // refused.
            refused = limit.Refused();
        }
        EXPECT_GT(refused, 0);
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ("メモリの確保に失敗しました", messages.Messages()[0].text);
        EXPECT_EQ(4, h.slideCount);
        EXPECT_EQ(1, h.objectCount);
        EXPECT_EQ(0, UndoCount());
    }
    // With memory to be had, the same slide pastes whole.
    messages.Clear();
    // Without the limit the same file pastes; its node at index 1 holds the PNG bytes unchanged.
    ASSERT_EQ(1, strip->PasteSlide(3));
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(2, h.objectCount);
    EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[1].picture) == png);
    Doc().ReleasePictures();
}

TEST_F(SlideStrip, AnEmptySlideCopiedPastesAnEmptySlideEvenOverAnOlderFile)
{
    DocumentHeader& h = Doc().header;
    AddNode(200, 200, 80, 60, 0);
    ASSERT_EQ(0, strip->CopySlide());
    h.currentSlide = 2;
    // Slide 2 is empty, so this copy sets the flag, and the paste then ignores the older file that
    // holds the node.
    ASSERT_EQ(0, strip->CopySlide());
    EXPECT_EQ(1, strip->emptySlideCopied);
    // Pasting at 0 puts an empty slide first and makes it current; the node from slide 0 moves to
    // index 1.
    ASSERT_EQ(1, strip->PasteSlide(0));
    EXPECT_EQ(5, h.slideCount);
    EXPECT_EQ(0, h.currentSlide);
    EXPECT_EQ(1, h.objectCount);
    EXPECT_EQ(1, Doc().objects[0].slideIndex);
}

TEST_F(SlideStrip, PastingIntoAFullPoolLeavesAnEmptySlide)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 0;
    AddNode(200, 200, 80, 60, 0);
    AddNode(300, 200, 80, 60, 0);
    AddNode(400, 200, 80, 60, 0);
    ASSERT_EQ(0, strip->CopySlide());
    // With 9998 records, the three copied nodes would make 10001 against the limit of 10000 that
    // the message names.
    h.objectCount = 9998;
    EXPECT_EQ(0, strip->PasteSlide(4));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("10001 > 10000\nオブジェクトの最大セット件数を超えました", messages.Messages()[0].text);
    // The paste returns 0, yet the new slide stays, empty and current at index 4.
    EXPECT_EQ(9998, h.objectCount);
    EXPECT_EQ(5, h.slideCount);
    EXPECT_EQ(4, h.currentSlide);
    // Back to the three nodes actually made.
    h.objectCount = 3;
}

TEST_F(SlideStrip, TheStripKeysReachTheirCommands)
{
    DocumentHeader& h = Doc().header;
    h.currentSlide = 1;
    SetFocus(strip->Handle());
    auto press = [this](UINT key, bool control) { return Press(key, control); };
    // Control+End goes to the last slide, Control+P to the previous one and Control+Home to the
    // first; Delete removes the current slide.
    EXPECT_TRUE(press(VK_END, true));
    EXPECT_EQ(3, h.currentSlide);
    EXPECT_TRUE(press('P', true));
    EXPECT_EQ(2, h.currentSlide);
    EXPECT_TRUE(press(VK_HOME, true));
    EXPECT_EQ(0, h.currentSlide);
    EXPECT_TRUE(press(VK_DELETE, false));
    EXPECT_EQ(3, h.slideCount) << "an empty slide goes without a question";
}

TEST_F(SlideStrip, CtrlCCopiesAtAHundredSlidesWhereTheMenuIsGrey)
{
    DocumentHeader& h = Doc().header;
    h.slideCount = kMaxSlides;
    h.currentSlide = 99;
    Relayout();
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, ID_STRIP_COPY, "copy");
    // With kMaxSlides slides, the strip greys its copy command in the menu.
    strip->GreyMenu(menu);
    EXPECT_TRUE(GetMenuState(menu, ID_STRIP_COPY, MF_BYCOMMAND) & MF_GRAYED);
    DestroyMenu(menu);
    SetFocus(strip->Handle());
    // The key still copies: slide 99 is empty, so the flag is set and no message is shown.
    EXPECT_TRUE(Press('C', true));
    EXPECT_EQ(1, strip->emptySlideCopied) << "the empty slide 100 was copied";
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
