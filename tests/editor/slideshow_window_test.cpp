// The editor's slideshow in its real window: the show command of the main
// frame shows the open deck full screen, the screen is read while the show
// runs (the slide's colours where the slide stands, black beside it), a key
// brings in the next slide through its transition (driven by the test's own
// timers), and Escape returns to the editor with the document unchanged.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "core/doc_buffers.h"
#include "core/document_defaults.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/slideshow.h"
#include "fw/document.h"
#include "fw/message_loop.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "show/show_window_ids.h"
#include "show/video_checks.h"
#include "show/video_inspection.h"
#include "tests/common/popup_menu_watch.h"
#include "tests/common/real_mouse.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"
#include "tests/editor/video_inspector_setup.h"
#include "tests/editor/view_test_objects.h"
#include "tests/show/test_videos.h"

namespace {

// Timers that only count: the test fires them.
class DrivenTimers : public ShowTimers {
public:
    UINT_PTR Start(HWND, UINT_PTR id, UINT ms) override
    {
        periods[id] = ms;
        return id;
    }
    void Stop(HWND, UINT_PTR id) override { periods.erase(id); }
    std::map<UINT_PTR, UINT> periods;
};

// Runs the steps one by one whenever the show's loop is idle; a step that
// returns false is tried again at the next idle moment. A step that has not
// held for a minute closes the show, so that a failing test cannot hang; a
// busy machine only makes the tries fewer.
class Script : public FwIdleHandler {
public:
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    DWORD stepStarted = 0;
    bool OnIdle(int) override
    {
        CShowDlg* show = RunningSlideShow();
        if (!show || !show->Handle())
            return false;
        if (next < steps.size()) {
            if (!stepStarted)
                stepStarted = GetTickCount();
            if (steps[next]())
                ++next, stepStarted = 0;
            else if (GetTickCount() - stepStarted > 60000) {
                ADD_FAILURE() << "step " << next << " never held";
                DestroyWindow(show->Handle());
                return false;
            }
        }
        return next < steps.size();
    }
};

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs((int)GetRValue(a) - (int)GetRValue(b)) < 24 &&
           std::abs((int)GetGValue(a) - (int)GetGValue(b)) < 24 &&
           std::abs((int)GetBValue(a) - (int)GetBValue(b)) < 24;
}

// The rehearsal clock's box at its default place (20, 20); its first cell
// holds a "0" whose top bar runs across rows 3 to 7 of the digit, and whose
// middle is empty.
const POINT kClockZeroTopBar = {20 + 2 + 16, 20 + 2 + 5};
const POINT kClockZeroMiddle = {20 + 2 + 16, 20 + 2 + 15};

// Real input, as the user's mouse and keyboard give it.
void ClickAt(int x, int y, int clicks = 1, bool right = false)
{
    ASSERT_TRUE(realmouse::Click({x, y}, clicks, right));
}

void PressKey(WORD key)
{
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = key;
        in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(2, in, sizeof(INPUT));
}

// A script step that waits for real input to arrive: false (after a pause,
// so that the tries last a while) until `held` holds.
bool Waited(bool held)
{
    if (!held)
        Sleep(10);
    return held;
}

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

class SlideShowWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        SetNewDocumentHeader(Doc().header);
        theApp.InsertMode = 0;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame));
        theApp.SetMainFrame(frame);
        window = frame->Handle();
        SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER | SWP_SHOWWINDOW);
        theApp.view->ResetForNewDocument();
        frame->OnDocumentReady(true);
        FwMessageLoop::Main().PumpPending();
        SetSlideShowTimers(&timers);
        FwMessageLoop::Main().AddIdleHandler(&script);
    }
    void TearDown() override
    {
        FwMessageLoop::Main().RemoveIdleHandler(&script);
        SetSlideShowTimers(nullptr);
        if (IsWindow(window))
            DestroyWindow(window);
        FwMessageLoop::Main().PumpPending();
        theApp.SetMainFrame(nullptr);
    }
    // Two slides, each with a large filled square of its own colour on the
    // white background; the second comes in by a transition.
    void MakeDeck()
    {
        DocumentHeader& h = Doc().header;
        h.slideCount = 2;
        const COLORREF colours[2] = {kRed, kBlue};
        for (int s = 0; s < 2; ++s) {
            h.currentSlide = s;
            const int i = viewtest::Node(500, 500, 300, 300);
            Doc().objects[i].slideIndex = s;
            Doc().objects[i].fill.fillKind = kFillSolid;
            Doc().objects[i].fill.gradientPattern = -1;
            Doc().objects[i].fill.fillColour = (int32_t)colours[s];
            Doc().objects[i].lineColour = (int32_t)colours[s];
        }
        h.slideTransitions[1] = 1;
        h.slideSpeeds[1] = 7;
        h.currentSlide = 0;
        InvalidateTextLayout(-1);
    }
    void RunCommand(UINT id) { SendMessageA(window, WM_COMMAND, id, 0); }
    // A script step: one second of the show's clock.
    static bool TickTheClock()
    {
        RunningSlideShow()->FireTimer(kClockTimer);
        return true;
    }

    static const COLORREF kRed = 0x0000E0;
    static const COLORREF kBlue = 0xE00000;
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    DrivenTimers timers;
    Script script;
    CMainFrame* frame = nullptr;
    HWND window = nullptr;
};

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

// A picture node of the slide holding `bytes` as a video of the type that
// plays again and again until the show ends; its index.
int AddShowVideo(const std::vector<unsigned char>& bytes, int cx, int slide = 0, int mediaType = kMediaTypeAvi)
{
    const int i = viewtest::Node(cx, 200, 60, 40, kNodeTypePicture);
    ObjectRecord& r = Doc().objects[i];
    r.slideIndex = slide;
    r.picture = MakeBitmapPicture(CreateBitmap(8, 8, 1, 32, nullptr));
    testvideo::MakeVideoNode(r, bytes, mediaType);
    return i;
}

// A script step that holds once frames of the show's video i are seen one
// after another in its place (at once where this system plays no video).
std::function<bool()> VideoSeenPlaying(int i)
{
    auto frames = std::make_shared<testvideo::FramesSeen>();
    return [i, frames] {
        CShowDlg* show = RunningSlideShow();
        if (!testvideo::SystemDecodesVideo())
            return true;
        if ((int)show->videos.size() <= i || !show->videos[(size_t)i]->IsOpen())
            return Waited(false);
        return Waited(frames->Look(show->Handle()) >= 2);
    };
}

// A video whose decoder crashes, or never lets its look end, is not played
// in the show: its still picture shows, the user is told once, and the show
// and the editor go on. Another video of the same slide, one the system
// plays, starts as soon as its own look has found it safe, and is seen
// playing in its place. The show does not wait for the looks to begin.
TEST_F(SlideShowWindow, AVideoWhoseDecoderCrashesOrHangsShowsItsStillAndTheShowGoesOn)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    for (const testvideo::FailureCase& failure : testvideo::kFailures) {
        SCOPED_TRACE(failure.name);
        const testvideo::Failure how = failure.how;
        ASSERT_TRUE(testsupport::NewEmptyDocument());
        messages.Clear();
        script.next = 0;
        if (how == testvideo::Failure::Hang)
            SetVideoInspector(BuiltProgram(L"Tessaly.exe"), 3000);
        MakeDeck();
        AddShowVideo(testvideo::UncompressedAvi(GetWorkFolder() + "\\show_video.avi", 64, 48, 25, 25), 300);
        const std::vector<unsigned char> failing = testvideo::FailingVideo(how);
        AddShowVideo(failing, 700);
        script.steps = {
            [&] {
                CShowDlg* show = RunningSlideShow();
                if (!show->showStarted)
                    return false;
                // Nothing was played before its look.
                EXPECT_EQ(2u, show->videos.size());
                EXPECT_TRUE(messages.Messages().empty());
                return true;
            },
            // The failing one's look has ended: it is told once, and not played.
            [&] {
                CShowDlg* show = RunningSlideShow();
                if (messages.Messages().empty())
                    return Waited(false);
                // Its look crashed or hung.
                EXPECT_EQ(VideoVerdict::MustNotPlay,
                          KnownVideoVerdict(failing.data(), failing.size(), kMediaTypeAvi));
                EXPECT_FALSE(show->videos[1]->IsOpen());
                EXPECT_EQ(0, show->videos[1]->placed);
                return true;
            },
            VideoSeenPlaying(0),
            [&] {
                PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
                return true;
            },
        };
        RunCommand(ID_HONBAN_MODE);
        UseTheProgramsInspector();
        EXPECT_EQ(script.steps.size(), script.next);
        EXPECT_TRUE(IsWindowEnabled(window));
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(FwLoadString(kMsgVideoCannotPlay), messages.Messages()[0].text);
    }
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
// keyboard, the paused clock still stands above it on the next slide.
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
    script.steps = {
        &TickTheClock,
        [&] {
            if (!Waited(GetRValue(ScreenPixel(kClockZeroTopBar.x, kClockZeroTopBar.y)) > 200))
                return false;
            ClickAt(20 + 130, 20 + 27, 2);
            return true;
        },
        [&] {
            if (!Waited(!RunningSlideShow()->ClockRunning()))
                return false;
            PressKey(VK_RIGHT);
            return true;
        },
        [&] { return Waited(RunningSlideShow()->currentSlide == 1); },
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
