// The editor's slideshow in its real window: the show command of the main
// frame shows the open deck full screen, the screen is read while the show
// runs (the slide's colours where the slide stands, black beside it), a key
// brings in the next slide through its transition (driven by the test's own
// timers), and Escape returns to the editor with the document unchanged.
#include <gtest/gtest.h>
#include "tests/editor/slideshow_fixture.h"

namespace {

using namespace slideshowtest;

// The pointer stick is drawn 61, 122 and 183 pixels square from the top
// left of its picture: each picture is exactly that size, so that none is
// cut or left short.
TEST(SlideShowPictures, EachPointerStickIsItsDrawnSize)
{
    const UINT ids[3] = {kIdbSlideShowStick1, kIdbSlideShowStick2, kIdbSlideShowStick3};
    for (int k = 0; k < 3; ++k) {
        HBITMAP stick = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ids[k]));
        ASSERT_NE(nullptr, stick) << k;
        BITMAP bm;
        ASSERT_NE(0, GetObject(stick, sizeof(bm), &bm));
        EXPECT_EQ(61 * (k + 1), bm.bmWidth) << k;
        EXPECT_EQ(61 * (k + 1), bm.bmHeight) << k;
        DeleteObject(stick);
    }
}

TEST_F(SlideShowWindow, TheShowCommandShowsTheDeckFullScreenAndEscapeReturnsWithTheDocumentUnchanged)
{
    MakeDeck();
    // Enlarged to the screen whatever the screen's size: a new document keeps
    // a slide smaller than the screen at its own size.
    Doc().header.slideShow.noEnlarge = 0;
    const DocumentHeader before = Doc().header;
    std::vector<ObjectRecord> objectsBefore(Doc().objects, Doc().objects + Doc().header.objectCount);
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    const int W = screen.right, H = screen.bottom;
    // A 1000 x 1000 slide on a wider screen fills its height, centred.
    const ShowDisplayRect display = FitDisplayRect(W, H, 1000, 1000, Doc().header.slideShow.noEnlarge != 0);
    ASSERT_EQ(H, display.height);
    const int cx = W / 2, cy = H / 2;
    const POINT besideSlide = {display.x / 2, cy};
    const POINT slideCorner = {display.x + 40, display.y + 40};   // the white background
    COLORREF seen[4] = {};
    bool sawTransition = false;
    script.steps = {
        [&] {
            CShowDlg* show = RunningSlideShow();
            EXPECT_TRUE(show->showStarted);
            RECT r;
            GetWindowRect(show->Handle(), &r);
            EXPECT_EQ(0, r.left);
            EXPECT_EQ(0, r.top);
            EXPECT_EQ(W, r.right);
            EXPECT_EQ(H, r.bottom);
            EXPECT_FALSE(IsWindowEnabled(window)) << "the editor takes no input during the show";
            return true;
        },
        [&] {
            seen[0] = ScreenPixel(cx, cy);
            seen[1] = ScreenPixel(besideSlide.x, besideSlide.y);
            seen[2] = ScreenPixel(slideCorner.x, slideCorner.y);
            return Near(seen[0], kRed);
        },
        [&] {
            PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, 'N', 0);
            return true;
        },
        [&] {
            CShowDlg* show = RunningSlideShow();
            if (show->currentSlide != 1)
                return false;
            // The transition's frames come one per fired tick.
            if (show->transitionTimer) {
                sawTransition = true;
                EXPECT_EQ(10u, timers.periods[kTransitionTimer]) << "speed 7 steps every 10 ms";
                show->FireTimer(kTransitionTimer);
                return false;
            }
            seen[3] = ScreenPixel(cx, cy);
            return Near(seen[3], kBlue);
        },
        [&] {
            PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        },
    };
    RunCommand(ID_HONBAN_MODE);
    EXPECT_EQ(script.steps.size(), script.next);
    EXPECT_EQ(nullptr, RunningSlideShow());
    EXPECT_TRUE(Near(seen[0], kRed)) << std::hex << seen[0];
    EXPECT_EQ(0u, seen[1]) << "black beside the slide";
    EXPECT_TRUE(Near(seen[2], 0xFFFFFF)) << std::hex << seen[2];
    EXPECT_TRUE(sawTransition);
    EXPECT_TRUE(Near(seen[3], kBlue)) << std::hex << seen[3];
    // Back in the editor, enabled, and the document as it was.
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(0, std::memcmp(&before, &Doc().header, sizeof(before)));
    EXPECT_EQ(0, std::memcmp(objectsBefore.data(), Doc().objects, objectsBefore.size() * sizeof(ObjectRecord)));
    EXPECT_FALSE(theApp.Document() && theApp.Document()->IsModified());
    EXPECT_TRUE(messages.Messages().empty());
}

// A video of each format the insertion takes, in the codings users' files
// come in, plays in its place in the editor's show: one slide each, the show
// moved on once each is seen playing.
TEST_F(SlideShowWindow, TheVideosOfEveryFormatPlayInTheirPlaces)
{
    if (!testvideo::SystemDecodesVideo())
        GTEST_SKIP() << "this build's system decodes no video";
    const int count = (int)testvideo::kUsersVideoCount;
    Doc().header.slideCount = count;
    for (int k = 0; k < count; ++k) {
        const std::vector<unsigned char> bytes = testvideo::UsersVideoBytes(testvideo::kUsersVideos[k]);
        ASSERT_FALSE(bytes.empty()) << testvideo::kUsersVideos[k].file;
        AddShowVideo(bytes, 300, k, testvideo::kUsersVideos[k].mediaType);
    }
    int shown = 0;
    HWND before = nullptr;
    script.steps = {[] { return RunningSlideShow()->showStarted; }};
    for (int k = 0; k < count; ++k) {
        script.steps.push_back([&before] { return Waited(testvideo::PlacedVideoWindow(RunningSlideShow()->Handle()) != before); });
        script.steps.push_back(VideoSeenPlaying(k));
        script.steps.push_back([&, k] {
            CShowDlg* show = RunningSlideShow();
            EXPECT_EQ(k, show->currentSlide);
            EXPECT_TRUE(show->videos[(size_t)k]->IsOpen()) << testvideo::kUsersVideos[k].form;
            before = testvideo::PlacedVideoWindow(show->Handle());
            ++shown;
            PostMessageA(show->Handle(), WM_KEYDOWN, VK_NEXT, 0);
            return true;
        });
    }
    script.steps.push_back([] {
        PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
    });
    RunCommand(ID_HONBAN_MODE);
    EXPECT_EQ(script.steps.size(), script.next);
    EXPECT_EQ(count, shown);
    EXPECT_TRUE(messages.Messages().empty());
}

// Clicks on a playing video, as real input through the program's loop, are
// the show's whether or not the show holds the mouse: a click pauses the
// video and a second one runs it again; a right click opens the video's menu
// at its point.
TEST_F(SlideShowWindow, ClicksOnAPlayingVideoReachTheShowAtTheirPoint)
{
    if (!testvideo::SystemDecodesVideo())
        GTEST_SKIP() << "this build's system decodes no video";
    MakeDeck();
    AddShowVideo(testvideo::UncompressedAvi(GetWorkFolder() + "\\show_video.avi", 64, 48, 25, 25), 300);
    POINT at = {0, 0};
    std::unique_ptr<PopupMenuWatch> menu;
    int menuVideo = -1;
    // Where a click on the video falls: its window, the show letting go of
    // the mouse as it does when the pointer leaves a video.
    const auto onTheVideo = [&at] {
        CShowDlg* show = RunningSlideShow();
        ReleaseCapture();
        RECT placed = {0, 0, 0, 0};
        GetWindowRect(testvideo::PlacedVideoWindow(show->Handle()), &placed);
        at = {placed.left + 30, placed.top + 20};
        EXPECT_NE(show->Handle(), WindowFromPoint(at)) << "the video's own window is under the pointer";
        return true;
    };
    script.steps = {
        [] { return RunningSlideShow()->showStarted; },
        VideoSeenPlaying(0),
        onTheVideo,
        [&] {
            ClickAt(at.x, at.y);
            return true;
        },
        [] { return Waited(RunningSlideShow()->videos[0]->paused == 1); },
        onTheVideo,
        [&] {
            ClickAt(at.x, at.y);
            return true;
        },
        [] { return Waited(RunningSlideShow()->videos[0]->paused == 0); },
        onTheVideo,
        [&] {
            menu = std::make_unique<PopupMenuWatch>();
            menu->whileShown = [&menuVideo] { menuVideo = RunningSlideShow()->menuVideo; };
            ClickAt(at.x, at.y, 1, true);
            return true;
        },
        [&] { return Waited(menu->shown); },
        [&] {
            PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        },
    };
    RunCommand(ID_HONBAN_MODE);
    EXPECT_EQ(script.steps.size(), script.next);
    ASSERT_TRUE(menu && menu->shown);
    EXPECT_EQ(0, menuVideo);
    EXPECT_TRUE(menu->HasItem(ShowWindowIdsOf(ShowProgram::kEditor).videoRestart));
    EXPECT_GE(at.x, menu->where.left);
    EXPECT_LE(at.x, menu->where.right);
    EXPECT_NEAR(at.y, menu->where.top, 2);
}

TEST_F(SlideShowWindow, FromTheCurrentSlideStartsThereAndTheLastNextShowsTheClosingScreen)
{
    MakeDeck();
    Doc().header.currentSlide = 1;
    int shownFirst = -1;
    bool closing = false;
    script.steps = {
        [&] {
            CShowDlg* show = RunningSlideShow();
            shownFirst = show->currentSlide;
            while (show->transitionTimer)
                show->FireTimer(kTransitionTimer);
            PostMessageA(show->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
            return true;
        },
        [&] {
            CShowDlg* show = RunningSlideShow();
            if (show->currentSlide != show->slideCount)
                return false;
            closing = true;
            // A double-click on the closing screen ends the show.
            SendMessageA(show->Handle(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
            return true;
        },
    };
    RunCommand(ID_DURING_MODE);
    EXPECT_EQ(1, shownFirst);
    EXPECT_TRUE(closing);
    EXPECT_EQ(nullptr, RunningSlideShow());
    EXPECT_EQ(1, Doc().header.currentSlide);
    for (const auto& m : messages.Messages())
        ADD_FAILURE() << m.text;
}

TEST_F(SlideShowWindow, TheRehearsalByTimesAdvancesOnTheDrivenClockEvenWithAllTimesZero)
{
    MakeDeck();
    Doc().header.slideTransitions[1] = 0;
    const struct {
        uint16_t times[2];
        std::vector<int> slides;   // the slide shown after each tick
    } cases[] = {
        {{2, 1}, {0, 1, 2, 2}},    // EndMode 1: the closing screen stays
        {{0, 0}, {1, 2, 2}},       // all zero: a second each
    };
    for (const auto& c : cases) {
        Doc().header.slideTimes[0] = c.times[0];
        Doc().header.slideTimes[1] = c.times[1];
        Doc().header.slideShow.endMode = 1;
        std::vector<int> seen;
        script.next = 0;
        script.steps = {[&] {
            CShowDlg* show = RunningSlideShow();
            EXPECT_EQ(1000u, timers.periods[kClockTimer]);
            for (size_t i = 0; i < c.slides.size(); ++i) {
                show->FireTimer(kClockTimer);
                seen.push_back(show->currentSlide);
            }
            PostMessageA(show->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        }};
        RunCommand(ID_TIME_CHANGE_MODE);
        EXPECT_EQ(c.slides, seen) << c.times[0] << "," << c.times[1];
    }
}

// The rehearsal's clock stands above the full-screen show, red digits on
// its black box, where the screen shows it to the user.
TEST_F(SlideShowWindow, TheRehearsalClockIsSeenAboveTheShow)
{
    MakeDeck();
    Doc().header.slideTransitions[1] = 0;
    COLORREF bar = 0, middle = 0;
    script.steps = {
        &TickTheClock,
        [&] {
            bar = ScreenPixel(kClockZeroTopBar.x, kClockZeroTopBar.y);
            middle = ScreenPixel(kClockZeroMiddle.x, kClockZeroMiddle.y);
            return GetRValue(bar) > 200 && GetGValue(bar) < 80;
        },
        [&] {
            PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        },
    };
    RunCommand(ID_GET_TIME_MODE);
    EXPECT_GT(GetRValue(bar), 200) << std::hex << bar;
    EXPECT_LT(GetGValue(bar), 80) << std::hex << bar;
    EXPECT_EQ(0u, middle) << std::hex << middle;
}

// A double-click on the rehearsal clock pauses it and leaves the keys with
// the show; when the show is clicked again after another window had the
// keyboard, the paused clock still stands above it on the next slide. The
// system's own order has the clock above the show at every step: as it
// appears, after a slide change and after the show comes back.
TEST_F(SlideShowWindow, AClickOnTheRehearsalClockLeavesTheKeysWithTheShowAndTheClockInSight)
{
    MakeDeck();
    DocumentHeader& h = Doc().header;
    h.slideTransitions[1] = 0;
    h.slideCount = 3;   // the third slide is plain white
    // The empty middle of the clock's first "0" is dark green while the clock
    // is paused.
    const COLORREF kPausedGreen = 0x008000;
    HWND other = nullptr;
    COLORREF bar = 0, middle = 0;
    std::vector<std::string> clockUnder;
    // Notes where the show stood above the clock in the system's order.
    auto clockOnTop = [&](const char* when) {
        if (!ClockHitAtItsCentre())
            clockUnder.push_back(when);
        return true;
    };
    script.steps = {
        [&] { return clockOnTop("as the show started"); },
        &TickTheClock,
        [&] {
            if (!Waited(GetRValue(ScreenPixel(kClockZeroTopBar.x, kClockZeroTopBar.y)) > 200))
                return false;
            ClickAt(kClockCentre.x, kClockCentre.y, 2);
            return true;
        },
        [&] {
            if (!Waited(!RunningSlideShow()->ClockRunning()))
                return false;
            PressKey(VK_RIGHT);
            return true;
        },
        [&] { return Waited(RunningSlideShow()->currentSlide == 1); },
        [&] { return clockOnTop("after a slide change"); },
        [&] {
            // Another window takes the keyboard; a click on the slide brings
            // the show back and goes on to the third slide.
            other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
            SetForegroundWindow(other);
            SetActiveWindow(other);
            return true;
        },
        [&] {
            if (!Waited(GetActiveWindow() != RunningSlideShow()->Handle()))
                return false;
            RECT screen;
            GetWindowRect(GetDesktopWindow(), &screen);
            ClickAt(screen.right / 2, screen.bottom / 2);
            return true;
        },
        [&] { return Waited(RunningSlideShow()->currentSlide == 2); },
        [&] { return clockOnTop("after the show came back"); },
        [&] {
            bar = ScreenPixel(kClockZeroTopBar.x, kClockZeroTopBar.y);
            middle = ScreenPixel(kClockZeroMiddle.x, kClockZeroMiddle.y);
            return Waited(GetRValue(bar) > 200 && Near(middle, kPausedGreen));
        },
        [&] {
            PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        },
    };
    RunCommand(ID_GET_TIME_MODE);
    if (other)
        DestroyWindow(other);
    EXPECT_EQ(script.steps.size(), script.next);
    EXPECT_EQ(std::vector<std::string>(), clockUnder) << "the show stood above the clock";
    EXPECT_GT(GetRValue(bar), 200) << std::hex << bar;
    EXPECT_TRUE(Near(middle, kPausedGreen)) << std::hex << middle;
}

// Space and Page Down go on, Backspace and Page Up go back, as the arrows do.
TEST_F(SlideShowWindow, SpacePageDownBackspaceAndPageUpMoveBetweenSlides)
{
    MakeDeck();
    Doc().header.slideTransitions[1] = 0;
    const struct {
        WPARAM key;
        int slide;
    } keys[] = {{VK_SPACE, 1}, {VK_BACK, 0}, {VK_NEXT, 1}, {VK_PRIOR, 0}};
    std::vector<int> seen;
    for (const auto& k : keys) {
        script.steps.push_back([&] {
            PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, k.key, 0);
            return true;
        });
        script.steps.push_back([&] {
            if (RunningSlideShow()->currentSlide != k.slide)
                return false;
            seen.push_back(k.slide);
            return true;
        });
    }
    script.steps.push_back([&] {
        PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
    });
    RunCommand(ID_HONBAN_MODE);
    EXPECT_EQ(std::vector<int>({1, 0, 1, 0}), seen);
}

}  // namespace
