// The show window on shows made here: what reaches the screen, moving
// between slides and to the closing screen, transitions, the auto-advance
// clock, the media at slide changes and clicks, the graph events, the slide
// chooser and the pointer stick's keys.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include "tests/common/test_support.h"
#include <cstdint>
#include <vector>
#include "show/show_rules.h"
#include "show/transition.h"
#include "res/player_ids.h"
#include "res/tessaly_ids.h"
#include "tests/player/show_window_support.h"
#include "tests/show/show_package_support.h"
#include <cstring>

using namespace showtest;

namespace {

const COLORREF kRed = RGB(200, 30, 40);
const COLORREF kBlue = RGB(20, 40, 210);
const COLORREF kGreen = RGB(30, 180, 60);

// Runs the transition timer's ticks until the slide is at rest (at most 40).
int FinishTransition(CShowDlg& w)
{
    int ticks = 0;
    while (w.transitionTimer && ticks < 40) {
        w.StepTransition();
        ++ticks;
    }
    return ticks;
}

// The pixels (0x00RRGGBB, top row first) of a surface.
std::vector<uint32_t> Pixels(const WorkSurfacePair& s, int width, int height)
{
    return testsupport::ReadPixels(s.bitmap, width, height);
}

}  // namespace

namespace {

// A slide's file bytes, kept for decoding when shown (as the reader leaves
// every slide after the first).
void KeepForLater(PlayerSlide& slide, const std::vector<unsigned char>& bytes)
{
    if (slide.picture)
        slide.picture->Release();
    slide.picture = nullptr;
    slide.byteCount = (int32_t)bytes.size();
    slide.undecoded = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* p = GlobalLock(slide.undecoded);
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(slide.undecoded);
}

void PumpMessages()
{
    MSG msg;
    for (int i = 0; i < 50; ++i)
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
}

}  // namespace

// Slides kept as bytes are decoded by the time they show; one whose bytes
// cannot be decoded shows black and its message comes once, after the move
// that showed it, however often it is shown again.
TEST_F(ShowWindowTest, SlidesDecodedAheadShowAndAnUndecodableOneIsReportedOnce)
{
    const std::string folder = testsupport::MakeTempFolder("ahead");
    const std::vector<unsigned char> blue = pkgtest::MakeJpeg(folder, 40, 30, kBlue);
    std::vector<unsigned char> damaged = pkgtest::MakeJpeg(folder, 40, 30, kGreen);
    testsupport::RemoveTree(folder);
    // A frame of 16-bit samples passes the check and no decoder takes it.
    for (size_t i = 2; i + 4 < damaged.size(); ++i)
        if (damaged[i] == 0xFF && damaged[i + 1] == 0xC0) {
            damaged[i + 4] = 16;
            break;
        }
    AddSlide(kRed);
    KeepForLater(AddSlide(kRed), damaged);
    KeepForLater(AddSlide(kRed), blue);
    pkgtest::MessageRecorder messages;
    Start();
    const ShowDisplayRect& d = window->displayRect;
    EXPECT_EQ(kRed, Shown(d.width / 2, d.height / 2));
    window->OnNextSlide();
    EXPECT_EQ(0u, Shown(d.width / 2, d.height / 2));
    EXPECT_TRUE(messages.Texts().empty());   // not inside the move
    PumpMessages();
    ASSERT_EQ(1u, messages.Texts().size());
    EXPECT_EQ(pkgtest::MessageRecorder::Text(kShowReadNotAPicture), messages.Texts()[0]);
    window->OnNextSlide();
    const COLORREF shown = Shown(d.width / 2, d.height / 2);
    EXPECT_LE(std::abs(GetBValue(shown) - GetBValue(kBlue)), 12);
    EXPECT_LE(std::abs(GetRValue(shown) - GetRValue(kBlue)), 12);
    window->OnPrevSlide();
    PumpMessages();
    EXPECT_EQ(0u, Shown(d.width / 2, d.height / 2));
    EXPECT_EQ(1u, messages.Texts().size());
}

TEST_F(ShowWindowTest, SlidesFillTheDisplayAndASlideWithoutPictureIsBlack)
{
    AddSlide(kRed);
    AddSlide(kNoPicture);
    AddSlide(kBlue);
    Start();
    const ShowDisplayRect& d = window->displayRect;
    EXPECT_EQ(0, window->currentSlide);
    EXPECT_EQ(kRed, Shown(d.width / 2, d.height / 2));
    EXPECT_EQ(kRed, Shown(d.width - 1, d.height - 1));
    window->OnNextSlide();
    EXPECT_EQ(1, window->currentSlide);
    EXPECT_EQ(0u, Shown(d.width / 2, d.height / 2));
    EXPECT_EQ(0u, Shown(0, 0));
    window->OnNextSlide();
    EXPECT_EQ(kBlue, Shown(d.width / 2, d.height / 2));

    // A paint puts the frame in the display rectangle on black.
    HDC screen = GetDC(nullptr);
    WorkSurfacePair painted;
    ASSERT_EQ(1, painted.Make(screen, window->screenWidth, window->screenHeight));
    ReleaseDC(nullptr, screen);
    window->Paint(painted.dc);
    EXPECT_EQ(kBlue, GetPixel(painted.dc, d.x + d.width / 2, d.y + d.height / 2));
    if (d.y > 0) {
        EXPECT_EQ(0u, GetPixel(painted.dc, d.x + d.width / 2, d.y - 1));
    }
    if (d.x > 0) {
        EXPECT_EQ(0u, GetPixel(painted.dc, d.x - 1, d.y + d.height / 2));
    }
}

TEST_F(ShowWindowTest, NextAndPreviousStopAtTheEndsAndTheClosingScreenComesAfterTheLastSlide)
{
    AddSlide(kRed);
    AddSlide(kGreen, 20);
    Start();
    window->OnPrevSlide();
    EXPECT_EQ(0, window->currentSlide);
    EXPECT_EQ(0u, window->transitionTimer);

    window->OnNextSlide();
    EXPECT_EQ(1, window->currentSlide);
    EXPECT_NE(0u, window->transitionTimer);
    // Leaving during the transition abandons it: the closing screen shows.
    window->OnNextSlide();
    EXPECT_EQ(2, window->currentSlide);
    EXPECT_EQ(0u, window->transitionTimer);
    window->OnNextSlide();
    EXPECT_EQ(2, window->currentSlide);
    // A stray tick of the stopped timer on the closing screen does nothing.
    window->StepTransition();
    EXPECT_EQ(2, window->currentSlide);

    window->OnPrevSlide();
    EXPECT_EQ(1, window->currentSlide);
    EXPECT_NE(0u, window->transitionTimer);
    const int ticks = FinishTransition(*window);
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(0u, window->transitionTimer);
    const ShowDisplayRect& d = window->displayRect;
    EXPECT_EQ(kGreen, Shown(d.width / 2, d.height / 2));
}

TEST_F(ShowWindowTest, TransitionIntoTheFirstSlideComesOutOfBlackAndEndsOnIt)
{
    AddSlide(kBlue, 20);
    Start();
    EXPECT_NE(0u, window->transitionTimer);
    EXPECT_GT(FinishTransition(*window), 0);
    const ShowDisplayRect& d = window->displayRect;
    EXPECT_EQ(kBlue, Shown(d.width / 2, d.height / 2));
    EXPECT_EQ(kBlue, Shown(1, 1));
}

// The transition into the first slide comes from the middle of the display
// (its pictures are display-sized), not of the screen. Shown unenlarged the
// display is smaller than the screen, so the two middles differ. The time
// tunnel draws the new picture about the previous centre in its first half;
// its frames follow the engine's about the display's middle, up to the first
// frame that tells the two middles apart.
TEST_F(ShowWindowTest, TheFirstTransitionComesFromTheMiddleOfTheDisplay)
{
    const int kTimeTunnel = 160;
    PlayerSlide& slide = AddSlide(kBlue, kTimeTunnel);
    slide.centre[0] = 9000;   // its own centre lies elsewhere
    slide.centre[1] = 1000;
    show.noEnlarge = true;
    Start();
    ASSERT_NE(0u, window->transitionTimer);
    const int w = window->displayRect.width, h = window->displayRect.height;
    const POINT display = {w / 2, h / 2};
    const POINT screen = {window->screenWidth / 2, window->screenHeight / 2};
    ASSERT_FALSE(display.x == screen.x && display.y == screen.y);
    const POINT second = TransitionCentreToPixels({9000, 1000}, w, h);
    // A slide with something to turn about: two blocks on the blue.
    HBRUSH red = CreateSolidBrush(kRed), green = CreateSolidBrush(kGreen);
    const RECT upperLeft = {0, 0, w / 3, h / 2}, lowerRight = {w / 2, h / 3, w, h};
    FillRect(window->currentPicture.dc, &upperLeft, red);
    FillRect(window->currentPicture.dc, &lowerRight, green);
    DeleteObject(red);
    DeleteObject(green);

    // The engine run beside the window, from the same pictures, about each middle.
    struct Reference {
        POINT first;
        ChangeSlide engine;
        WorkSurfacePair out;
        int counter = TransitionFrameCount;
    } byDisplay, byScreen;
    byDisplay.first = display;
    byScreen.first = screen;
    HDC screenDc = GetDC(nullptr);
    for (Reference* r : {&byDisplay, &byScreen}) {
        ASSERT_EQ(1, r->out.Make(screenDc, w, h));
        BitBlt(r->out.dc, 0, 0, w, h, window->outputSurface.dc, 0, 0, SRCCOPY);
    }
    ReleaseDC(nullptr, screenDc);
    const TransitionPicture to = {window->currentPicture.bitmap, window->currentPicture.dc};
    bool toldApart = false;
    for (int tick = 1; window->transitionTimer && !toldApart && tick < 40; ++tick) {
        window->StepTransition();
        for (Reference* r : {&byDisplay, &byScreen})
            ChangeSlide::Step(r->engine, 1, nullptr, to, {r->out.bitmap, r->out.dc}, w, h, kTimeTunnel, 0,
                              r->counter, r->first, second);
        const std::vector<uint32_t> expected = Pixels(byDisplay.out, w, h);
        ASSERT_TRUE(Pixels(window->outputSurface, w, h) == expected) << "tick " << tick;
        toldApart = expected != Pixels(byScreen.out, w, h);
    }
    EXPECT_TRUE(toldApart);
}

TEST_F(ShowWindowTest, GoToSlideTakesOnlySlidesThatExist)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddSlide(kBlue);
    Start();
    const struct {
        int index;
        int expected;
    } cases[] = {{2, 2}, {3, 2}, {-1, 2}, {0, 0}, {1, 1}, {1000, 1}};
    for (const auto& c : cases) {
        window->GoToSlide(c.index, 1);
        EXPECT_EQ(c.expected, window->currentSlide) << "index " << c.index;
    }
}

class ShowClockTest : public ShowWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShowClockTest, SlidesPassByTheirSecondsAndTheEndFollowsTheEndMode)
{
    const int endMode = GetParam();
    AddSlide(kRed, 0, 3);
    AddSlide(kGreen, 0, 0);
    AddSlide(kBlue, 20, 2);
    AddGif(0, 0, 3, 100, 100, 2000, 2000);
    show.endMode = endMode;
    show.autoAdvance = true;
    Start();
    ASSERT_NE(0u, window->clockTimer);
    CAnimeGIF& gif = *window->gifs[0];
    EXPECT_EQ(0, gif.paused);
    const int expected[] = {0, 0, 2};
    for (int second = 1; second <= 3; ++second) {
        window->TickClock();
        EXPECT_EQ(expected[second - 1], window->currentSlide) << "second " << second;
    }
    // The last slide's transition still runs when the show ends.
    ASSERT_NE(0u, window->transitionTimer);
    window->TickClock();
    window->TickClock();
    if (endMode == 1) {
        EXPECT_EQ(3, window->currentSlide);
        EXPECT_EQ(0u, window->transitionTimer);
        // Nothing plays over the closing screen.
        EXPECT_EQ(1, gif.paused);
        EXPECT_EQ(5, window->elapsedSeconds);
        // Stepping back after the end stays back while the clock goes on.
        window->OnPrevSlide();
        FinishTransition(*window);
        window->TickClock();
        window->TickClock();
        EXPECT_EQ(2, window->currentSlide);
    } else {
        EXPECT_EQ(0, window->currentSlide);
        EXPECT_EQ(0, window->elapsedSeconds);
        EXPECT_EQ(0, gif.paused);
    }
}

INSTANTIATE_TEST_SUITE_P(EndModes, ShowClockTest, ::testing::Values(0, 1));

TEST_F(ShowWindowTest, GifsStartByTheirModeAndAClickTogglesThem)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddGif(1, 0, 1, 500, 500, 2500, 2500);   // on click
    AddGif(0, 0, 1, 6000, 6000, 8000, 8000);   // with the slide
    Start();
    CAnimeGIF& onClick = *window->gifs[0];
    CAnimeGIF& withSlide = *window->gifs[1];
    EXPECT_EQ(1, onClick.paused);
    EXPECT_EQ(0, withSlide.paused);
    const POINT at = Middle(show.gifs[0].corners);
    window->OnLButtonDown(0, at.x, at.y);
    EXPECT_EQ(0, onClick.paused);
    EXPECT_EQ(0, window->currentSlide);
    window->OnLButtonDown(0, at.x, at.y);
    EXPECT_EQ(1, onClick.paused);
    // A click elsewhere goes on; the GIFs of slide 0 stop there.
    window->OnLButtonDown(0, 2, 2);
    EXPECT_EQ(1, window->currentSlide);
    EXPECT_EQ(1, onClick.paused);
    EXPECT_EQ(1, withSlide.paused);
    // Off its slides a GIF is no target: the click moves on to the closing screen.
    window->OnLButtonDown(0, at.x, at.y);
    EXPECT_EQ(2, window->currentSlide);
}

TEST_F(ShowWindowTest, AVideoPlaysOverItsSlidesAndLeavesAfterThem)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddSlide(kBlue);
    AddSlide(kRed);
    AddVideo(0, 1, 2, 1);
    Start();
    CVideo& video = *window->videos[0];
    EXPECT_EQ(0, video.placed);
    window->OnNextSlide();
    EXPECT_EQ(1, video.placed);
    EXPECT_EQ(0, video.paused);
    const POINT* c = show.videos[0].corners;
    EXPECT_EQ(c[0].x, fake->placedAt.left);
    EXPECT_EQ(c[0].y, fake->placedAt.top);
    EXPECT_EQ(c[2].x, fake->placedAt.right);
    EXPECT_EQ(c[2].y, fake->placedAt.bottom);
    EXPECT_EQ(1, window->captureMouse);
    fake->calls.clear();
    window->OnNextSlide();
    // Paused for the change, then on from where it stood.
    EXPECT_EQ((std::vector<std::string>{"pause", "run"}), fake->calls);
    EXPECT_EQ(1, video.placed);
    // Off its slides its window is hidden, still the show window's child:
    // never a window of its own.
    window->OnNextSlide();
    EXPECT_EQ(0, video.placed);
    EXPECT_EQ(1, video.paused);
    EXPECT_EQ(OAFALSE, fake->visible);
    EXPECT_EQ(reinterpret_cast<OAHWND>(window->Handle()), fake->owner);
}

TEST_F(ShowWindowTest, GraphEventsCountOnlyForAnIndexOfOurs)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddVideo(0, 1, 1, 3);
    Start();
    window->OnNextSlide();
    CVideo& video = *window->videos[0];
    ASSERT_EQ(3, video.repeatLeft);
    fake->pending.push_back(EC_COMPLETE);
    for (LPARAM index : {(LPARAM)-1, (LPARAM)1, (LPARAM)7, (LPARAM)0x7FFFFFFF}) {
        SendMessageA(window->Handle(), kVideoEventMessage, 0, index);
        EXPECT_EQ(1u, fake->pending.size()) << "index " << (long long)index;
    }
    EXPECT_EQ(3, video.repeatLeft);
    fake->calls.clear();
    SendMessageA(window->Handle(), kVideoEventMessage, 0, 0);
    EXPECT_TRUE(fake->pending.empty());
    EXPECT_EQ(2, video.repeatLeft);
    // Played again from its start position.
    EXPECT_EQ((std::vector<std::string>{"pause", "seek 2.000000", "run"}), fake->calls);
}

TEST_F(ShowWindowTest, VideoMenuCommandsActOnTheVideoOfTheMenu)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddVideo(1, 1, 1, 1);
    Start();
    window->OnNextSlide();
    CVideo& video = *window->videos[0];
    EXPECT_EQ(1, video.paused);   // on click: it waits
    // Without a menu video the commands do nothing.
    window->menuVideo = -1;
    fake->calls.clear();
    SendMessageA(window->Handle(), WM_COMMAND, ID_VIDEO_RATE120, 0);
    SendMessageA(window->Handle(), WM_COMMAND, ID_VIDEO_RESTART, 0);
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_EQ(100, video.rateMark);
    window->menuVideo = 0;
    SendMessageA(window->Handle(), WM_COMMAND, ID_VIDEO_RATE120, 0);
    EXPECT_EQ(120, video.rateMark);
    EXPECT_DOUBLE_EQ(1.2, fake->rate);
    fake->position = 3.0;
    SendMessageA(window->Handle(), WM_COMMAND, ID_VIDEO_BACK5, 0);
    EXPECT_DOUBLE_EQ(2.0, fake->position);   // held at the start position
    SendMessageA(window->Handle(), WM_COMMAND, ID_VIDEO_FORWARD15, 0);
    EXPECT_DOUBLE_EQ(9.0, fake->position);   // held at the end position
    EXPECT_EQ(0, video.paused);
}

TEST_F(ShowWindowTest, TheChooserOpensGroupsAboveTwentySlides)
{
    for (int i = 0; i < 25; ++i)
        AddSlide(i % 2 ? kRed : kBlue);
    Start();
    window->OpenSlideChooser();
    EXPECT_EQ(1, window->chooserOpen);
    EXPECT_EQ(1, window->groupListShown);
    EXPECT_EQ(3, window->chooserCells);
    EXPECT_EQ(window->barRect.top, window->chooserRect.bottom);
    // The second group from the top: slides 11 to 20.
    const int x = window->chooserX + 20;
    ASSERT_EQ(1, window->OnToolbarClick(x, window->chooserTop + 30 + 5));
    EXPECT_EQ(1, window->groupSlidesShown);
    EXPECT_EQ(10, window->chooserCells);
    EXPECT_EQ(10, window->groupFirstSlide);
    // Its third cell shows slide 13.
    ASSERT_EQ(1, window->OnToolbarClick(x, window->chooserTop + 2 * 30 + 5));
    EXPECT_EQ(12, window->currentSlide);
    EXPECT_EQ(0, window->chooserOpen);
    EXPECT_EQ(0, window->groupSlidesShown);
    // Nothing open and no button under the mouse: the click is not the bar's.
    EXPECT_EQ(0, window->OnToolbarClick(x, window->chooserTop + 5));
}

// While the chooser is open a click in a cell chooses; anywhere else the
// button whose mark is set acts, and with no mark the click moves on.
TEST_F(ShowWindowTest, AClickOutsideTheOpenChoosersCellsIsTheMarkedButtons)
{
    for (int i = 0; i < 25; ++i)
        AddSlide(i % 2 ? kRed : kBlue);
    Start();
    // The mark of a button is set on the second move: the first enters the bar.
    const auto onto = [this](int x, int y) {
        window->OnMouseMove(0, x, y);
        window->OnMouseMove(0, x, y);
    };
    const RECT& choose = window->buttonRects[kButtonChoose];
    const int bx = choose.left + 5, by = choose.top + 5;
    onto(bx, by);
    ASSERT_EQ(1, window->buttonHover[kButtonChoose]);
    window->OnLButtonDown(0, bx, by);
    ASSERT_EQ(1, window->groupListShown);
    // A second press of the button opens the chooser anew.
    window->OnLButtonDown(0, bx, by);
    EXPECT_EQ(0, window->currentSlide);
    EXPECT_EQ(1, window->chooserOpen);
    EXPECT_EQ(1, window->groupListShown);

    // Into the group 11-20 from its cell (leaving the bar clears the marks),
    // back onto the button, which lies in the chooser's hover area: its
    // press shows the group list again.
    const int cellX = window->chooserX + 20, cellY = window->chooserTop + 30 + 5;
    onto(cellX, cellY);
    EXPECT_EQ(0, window->buttonHover[kButtonChoose]);
    window->OnLButtonDown(0, cellX, cellY);
    ASSERT_EQ(1, window->groupSlidesShown);
    onto(bx, by);
    ASSERT_EQ(1, window->chooserOpen);
    ASSERT_EQ(1, window->buttonHover[kButtonChoose]);
    window->OnLButtonDown(0, bx, by);
    EXPECT_EQ(0, window->currentSlide);
    EXPECT_EQ(1, window->groupListShown);
    EXPECT_EQ(0, window->groupSlidesShown);
    EXPECT_EQ(3, window->chooserCells);

    // The pointer stick's button where it meets the chooser's hover area.
    const RECT& stick = window->buttonRects[kButtonStick];
    onto(stick.left + 2, by);
    ASSERT_EQ(1, window->chooserOpen);
    ASSERT_EQ(1, window->buttonHover[kButtonStick]);
    window->OnLButtonDown(0, stick.left + 2, by);
    EXPECT_EQ(1, window->pointerMode);
    EXPECT_EQ(0, window->currentSlide);
    window->OnLButtonDown(0, stick.left + 2, by);
    EXPECT_EQ(0, window->pointerMode);

    // No mark set: a click outside the cells is not the bar's; the window
    // moves to the next slide.
    for (int& mark : window->buttonHover)
        mark = 0;
    ASSERT_EQ(1, window->chooserOpen);
    EXPECT_EQ(0, window->OnToolbarClick(5, 5));
    window->OnLButtonDown(0, 5, 5);
    EXPECT_EQ(1, window->currentSlide);
}

TEST_F(ShowWindowTest, TheBarActsOnTheButtonUnderTheMouse)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    Start();
    const RECT& next = window->buttonRects[kButtonNext];
    window->OnMouseMove(0, next.left + 5, next.top + 5);   // onto the bar
    EXPECT_EQ(1, window->barHover);
    window->OnMouseMove(0, next.left + 5, next.top + 5);   // onto the button
    EXPECT_EQ(1, window->buttonHover[kButtonNext]);
    window->OnLButtonDown(0, next.left + 5, next.top + 5);
    EXPECT_EQ(1, window->currentSlide);
    // A right click on a button acts as a left one.
    const RECT& prev = window->buttonRects[kButtonPrev];
    window->OnMouseMove(0, prev.left + 5, prev.top + 5);
    EXPECT_EQ(1, window->buttonHover[kButtonPrev]);
    EXPECT_EQ(0, window->buttonHover[kButtonNext]);
    window->OnRButtonDown(0, prev.left + 5, prev.top + 5);
    EXPECT_EQ(0, window->currentSlide);
    window->OnMouseMove(0, 5, 5);
    EXPECT_EQ(0, window->barHover);
    EXPECT_EQ(0, window->buttonHover[kButtonPrev]);
}

// The buttons' hint is made when a button is first hovered over, not at the
// start of the show (its control library is loaded only then).
TEST_F(ShowWindowTest, TheButtonsHintIsMadeWhenAButtonIsFirstHoveredOver)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    Start();
    PumpMessages();
    EXPECT_EQ(nullptr, window->toolTip);
    const RECT& next = window->buttonRects[kButtonNext];
    window->OnMouseMove(0, next.left + 5, next.top + 5);   // onto the bar
    window->OnMouseMove(0, next.left + 5, next.top + 5);   // onto the button
    ASSERT_NE(nullptr, window->toolTip);
    EXPECT_EQ(window->Handle(), GetWindow(window->toolTip, GW_OWNER));
    EXPECT_EQ(1, (int)SendMessageA(window->toolTip, TTM_GETTOOLCOUNT, 0, 0));
    // Later buttons use the same hint.
    const HWND hint = window->toolTip;
    const RECT& prev = window->buttonRects[kButtonPrev];
    window->OnMouseMove(0, prev.left + 5, prev.top + 5);
    EXPECT_EQ(hint, window->toolTip);
    EXPECT_EQ(1, (int)SendMessageA(window->toolTip, TTM_GETTOOLCOUNT, 0, 0));
}

// A button's hint belongs to the bar: its tool is the button alone, so that
// the hint never shows over the slide (where, in pointer mode, it would follow
// the stick in front of the audience).
TEST_F(ShowWindowTest, AButtonsHintHasNoPlaceOverTheSlide)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    Start();
    RECT client;
    GetClientRect(window->Handle(), &client);
    for (int button : {kButtonStick, kButtonErase}) {
        const RECT& b = window->buttonRects[button];
        window->OnMouseMove(0, b.left + 5, b.top + 5);   // onto the bar
        window->OnMouseMove(0, b.left + 5, b.top + 5);   // onto the button
        ASSERT_NE(nullptr, window->toolTip);
        const auto toolAt = [&](int x, int y) {
            TTHITTESTINFOA hit = {};
            hit.hwnd = window->Handle();
            hit.pt = {x, y};
            hit.ti.cbSize = sizeof(hit.ti);
            return SendMessageA(window->toolTip, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)) != 0;
        };
        EXPECT_TRUE(toolAt(b.left + 5, b.top + 5)) << button;
        EXPECT_FALSE(toolAt(client.right / 2, client.bottom / 2)) << button;
        EXPECT_FALSE(toolAt(5, 5)) << button;
        window->OnMouseMove(0, client.right / 2, client.bottom / 2);   // off the bar
    }
}

// A button's hint that is up when the mouse leaves the bar goes with it,
// rather than stay over the slide until its time runs out.
TEST_F(ShowWindowTest, AHintUpWhenTheMouseLeavesTheBarGoes)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    Start();
    const HWND w = window->Handle();
    RECT client;
    GetClientRect(w, &client);
    const RECT& b = window->buttonRects[kButtonNext];
    POINT at = {b.left + 5, b.top + 5};
    window->OnMouseMove(0, at.x, at.y);   // onto the bar
    window->OnMouseMove(0, at.x, at.y);   // onto the button
    ASSERT_NE(nullptr, window->toolTip);
    // The pointer rests on the button until the hint is up.
    POINT screen = at, was = {};
    ClientToScreen(w, &screen);
    GetCursorPos(&was);
    SetCursorPos(screen.x, screen.y);
    MSG move = {w, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y), GetTickCount(), screen};
    window->PreTranslateMessage(move);
    const DWORD start = GetTickCount();
    while (!IsWindowVisible(window->toolTip) && GetTickCount() - start < 20000) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
    const bool shown = IsWindowVisible(window->toolTip) != FALSE;
    window->OnMouseMove(0, client.right / 2, client.bottom / 2);   // off the bar
    const bool shownOffTheBar = IsWindowVisible(window->toolTip) != FALSE;
    SetCursorPos(was.x, was.y);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shownOffTheBar);
}

// A click acts on the button under it even when the mouse reached the bar in
// one move, before the button was lit by hovering over it.
TEST_F(ShowWindowTest, AClickOnAButtonReachedInOneMoveActsAsThatButton)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddSlide(kBlue);
    Start();
    window->GoToSlide(2, 1);
    FinishTransition(*window);
    const struct {
        int button;
        int slide;
    } cases[] = {{kButtonPrev, 1}, {kButtonNext, 2}, {kButtonPrev, 1}};
    for (const auto& c : cases) {
        window->OnMouseMove(0, 5, 5);   // off the bar
        const RECT& b = window->buttonRects[c.button];
        window->OnMouseMove(0, b.left + 5, b.top + 5);
        ASSERT_EQ(0, window->buttonHover[c.button]);
        window->OnLButtonDown(0, b.left + 5, b.top + 5);
        FinishTransition(*window);
        EXPECT_EQ(c.slide, window->currentSlide) << "button " << c.button;
    }
}

// A right press in pointer mode shows the lens beside the stick, and starts
// no pen line.
TEST_F(ShowWindowTest, ARightPressInPointerModeShowsTheLens)
{
    AddSlide(kRed);
    Start();
    window->pointerMode = 1;
    const ShowDisplayRect& d = window->displayRect;
    const int x = d.x + d.width / 2, y = d.y + d.height / 2;
    window->OnMouseMove(0, x, y);
    HDC dc = GetDC(window->Handle());
    // Left of the stick, within the lens's rings.
    int changed = 0;
    for (int dx = -60; dx < -20; dx += 4)
        changed += GetPixel(dc, x + 13 + dx, y + 13) != kRed;
    EXPECT_EQ(0, changed) << "no lens before the press";
    window->OnRButtonDown(MK_RBUTTON, x, y);
    EXPECT_EQ(0, window->stroking);
    for (int dx = -60; dx < -20; dx += 4)
        changed += GetPixel(dc, x + 13 + dx, y + 13) != kRed;
    EXPECT_GT(changed, 0) << "the lens's rings";
    window->OnRButtonUp(0, x, y);
    changed = 0;
    for (int dx = -60; dx < -20; dx += 4)
        changed += GetPixel(dc, x + 13 + dx, y + 13) != kRed;
    EXPECT_EQ(0, changed) << "the lens goes with the release";
    ReleaseDC(window->Handle(), dc);
    window->pointerMode = 0;
}

// The stick over the bar leaves nothing behind when the chooser opens under
// it: the chooser's first cell keeps its colour as the stick moves on.
TEST_F(ShowWindowTest, TheStickLeavesNoGhostOnTheChooser)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    Start();
    window->pointerMode = 1;
    const RECT& choose = window->buttonRects[kButtonChoose];
    const int bx = choose.left + 5, by = choose.top + 5;
    window->OnMouseMove(0, bx, by);
    window->OnMouseMove(0, bx, by);
    window->OnLButtonDown(0, bx, by);
    ASSERT_EQ(1, window->chooserOpen);
    const RECT cell = {window->chooserX, window->chooserTop + 30, window->chooserX + 59, window->chooserTop + 60};
    window->OnMouseMove(0, cell.right - 8, cell.top + 15);
    HDC dc = GetDC(window->Handle());
    EXPECT_EQ(0x084ADEu, GetPixel(dc, cell.left + 5, cell.top + 5)) << "cell 1, the current slide";
    ReleaseDC(window->Handle(), dc);
}

TEST_F(ShowWindowTest, TheStickKeysWorkOnlyInPointerMode)
{
    AddSlide(kRed);
    Start();
    SendMessageA(window->Handle(), WM_COMMAND, ID_SHOW_STICK_LARGER, 0);
    EXPECT_EQ(1, window->pointerSize);
    window->pointerMode = 1;
    for (int i = 0; i < 3; ++i)
        SendMessageA(window->Handle(), WM_COMMAND, ID_SHOW_STICK_LARGER, 0);
    EXPECT_EQ(3, window->pointerSize);
    SendMessageA(window->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(2, window->pointerSize);
    // The stick stands at the mouse: its saved area starts 60 pixels up and left.
    window->DrawPointer(0, 300, 200);
    EXPECT_EQ(240, window->pointerArea.left);
    EXPECT_EQ(140, window->pointerArea.top);
    EXPECT_EQ(300 + 122 + 40, window->pointerArea.right);
    window->pointerMode = 0;
}

TEST_F(ShowWindowTest, TheClosingTextStandsInTwoLinesAroundTheMiddle)
{
    AddSlide(kRed);
    const char text[] = "AAAAAAAA@BBBBBBBB";
    std::memcpy(show.closingText, text, sizeof(text));
    Start();
    window->OnNextSlide();
    ASSERT_EQ(1, window->currentSlide);
    HDC screen = GetDC(nullptr);
    WorkSurfacePair painted;
    ASSERT_EQ(1, painted.Make(screen, window->screenWidth, window->screenHeight));
    ReleaseDC(nullptr, screen);
    window->Paint(painted.dc);
    // Rows holding text: some above the middle, some below, none far off.
    const int middle = window->screenHeight / 2;
    int above = 0, below = 0, elsewhere = 0;
    for (int y = 0; y < window->barRect.top; y += 2)
        for (int x = window->screenWidth / 4; x < 3 * window->screenWidth / 4; x += 2)
            if (GetPixel(painted.dc, x, y) != 0) {
                if (y < middle - 150 || y > middle + 150)
                    ++elsewhere;
                else if (y < middle)
                    ++above;
                else
                    ++below;
            }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    EXPECT_EQ(0, elsewhere);
    // The bar shows on the closing screen.
    EXPECT_NE(0u, GetPixel(painted.dc, window->barRect.left + 1, window->barRect.bottom - 2));
}

TEST_F(ShowWindowTest, TheShowKeysMoveEraseAndEscEnds)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddSlide(kBlue);
    Start();
    const struct {
        WPARAM key;
        int slide;
    } keys[] = {{'N', 1},      {VK_RIGHT, 2}, {'P', 1},     {VK_LEFT, 0},  {VK_RETURN, 1}, {'C', 1},
                {VK_DELETE, 1}, {VK_SPACE, 2}, {VK_BACK, 1},  {VK_NEXT, 2},  {VK_PRIOR, 1}};
    for (const auto& k : keys) {
        MSG msg = {window->Handle(), WM_KEYDOWN, k.key, 1, 0, {0, 0}};
        EXPECT_TRUE(window->PreTranslateMessage(msg)) << "key " << k.key;
        EXPECT_EQ(k.slide, window->currentSlide) << "key " << k.key;
    }
    HWND hwnd = window->Handle();
    MSG escape = {hwnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    window->PreTranslateMessage(escape);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ShowWindowTest, ADoubleClickEndsTheShowOnlyOnTheClosingScreen)
{
    AddSlide(kRed);
    Start();
    HWND hwnd = window->Handle();
    window->OnLButtonDblClk(0, 10, 10);
    EXPECT_TRUE(IsWindow(hwnd));
    window->OnNextSlide();
    window->OnLButtonDblClk(0, 10, 10);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ShowWindowTest, TheStartTimeShowsTheBarAndTheMenuTimerHidesIt)
{
    const struct {
        int startMenu;
        int shown;
        bool timer;
    } cases[] = {{0, 0, false}, {-2, 0, false}, {1, 1, false}, {2, 1, true}, {10, 1, true}, {11, 1, false}};
    for (const auto& c : cases) {
        show.slides.clear();
        AddSlide(kRed);
        show.startMenu = c.startMenu;
        Start();
        EXPECT_EQ(c.shown, window->barShown) << "start menu " << c.startMenu;
        EXPECT_EQ(c.timer, window->menuTimer != 0) << "start menu " << c.startMenu;
        if (c.timer) {
            SendMessageA(window->Handle(), WM_TIMER, kMenuTimer, 0);
            EXPECT_EQ(0, window->barShown);
            EXPECT_EQ(0u, window->menuTimer);
        }
        window.reset();
    }
}

TEST_F(ShowWindowTest, ThePenDrawsWhileTheRightButtonIsHeldAndEraseRemovesIt)
{
    AddSlide(kRed);
    Start();
    window->pointerMode = 1;
    window->DrawPointer(MK_RBUTTON, 100, 100);
    window->DrawPointer(MK_RBUTTON, 300, 100);
    EXPECT_EQ(1, window->stroking);
    HDC dc = GetDC(window->Handle());
    EXPECT_EQ(kDefaultPenColour, GetPixel(dc, 200, 100));
    EXPECT_EQ(kDefaultPenColour, GetPixel(dc, 200, 102));
    EXPECT_NE(kDefaultPenColour, GetPixel(dc, 200, 104));
    window->DrawPointer(0, 400, 400);
    EXPECT_EQ(0, window->stroking);
    SendMessageA(window->Handle(), WM_COMMAND, ID_SHOW_ERASE, 0);
    const ShowDisplayRect& d = window->displayRect;
    EXPECT_EQ(kRed, GetPixel(dc, 200, d.y + 100));
    ReleaseDC(window->Handle(), dc);
    window->pointerMode = 0;
}

TEST_F(ShowWindowTest, AVideoWithoutAGraphIsLeftOutOfEveryStep)
{
    AddSlide(kRed);
    AddSlide(kGreen);
    AddSlide(kBlue);
    AddVideo(0, 0, 3, 1, false);
    AddVideo(0, 1, 2, 1, false);
    Start();
    ASSERT_FALSE(window->videos[0]->IsOpen());
    // Told once for the show, however many videos cannot be played.
    ASSERT_EQ(1u, messages.Texts().size());
    EXPECT_EQ(pkgtest::MessageRecorder::Text(kMsgVideoCannotPlay), messages.Texts()[0]);
    const POINT at = Middle(show.videos[0].corners);
    EXPECT_EQ(-1, window->VideoAt(at.x, at.y));
    // A click there is no video's: the show moves on.
    window->OnLButtonDown(0, at.x, at.y);
    EXPECT_EQ(1, window->currentSlide);
    window->OnRButtonUp(0, at.x, at.y);
    EXPECT_EQ(-1, window->menuVideo);
    window->OnLButtonDblClk(0, at.x, at.y);
    SendMessageA(window->Handle(), kVideoEventMessage, 0, 0);
    window->OnNextSlide();
    EXPECT_EQ(2, window->currentSlide);
    EXPECT_EQ(0, window->videos[0]->placed);
    EXPECT_EQ(0, window->captureMouse);
}

namespace {

struct HintSearch {
    HWND show;
    bool found;
    volatile LONG clickEnded;
};

// Looks for the hint at least 40 times, a second's worth, and for as long as
// the click's handling lasts, however slowly a busy machine runs this thread.
DWORD WINAPI WatchForHint(void* param)
{
    auto* s = static_cast<HintSearch*>(param);
    for (int tries = 0; !s->found; ++tries) {
        const bool last = tries >= 40 && InterlockedCompareExchange(&s->clickEnded, 0, 0) != 0;
        s->found = FindDialogWindow(GetCurrentProcessId(), s->show, false) != nullptr;
        if (last)
            break;
        Sleep(25);
    }
    return 0;
}

}  // namespace

TEST_F(ShowWindowTest, ARightClickOnTheSlideShowsTheHintOnlyWithoutTheBar)
{
    const struct {
        const char* what;
        int startMenu;
        bool closing;
        bool hint;
    } cases[] = {{"bar hidden", 0, false, true}, {"bar shown", 1, false, false}, {"closing screen", 0, true, false}};
    for (const auto& c : cases) {
        show.slides.clear();
        AddSlide(kRed);
        show.startMenu = c.startMenu;
        Start();
        window->hintPopupEnabled = true;
        if (c.closing)
            window->OnNextSlide();
        HintSearch search = {window->Handle(), false, 0};
        HANDLE watcher = CreateThread(nullptr, 0, WatchForHint, &search, 0, nullptr);
        const DWORD start = GetTickCount();
        window->OnRButtonUp(0, 50, 50);
        const DWORD took = GetTickCount() - start;
        InterlockedExchange(&search.clickEnded, 1);
        WaitForSingleObject(watcher, INFINITE);
        CloseHandle(watcher);
        EXPECT_EQ(c.hint, search.found) << c.what;
        // The hint closes itself after two seconds.
        if (c.hint) {
            EXPECT_GE(took, 1800u) << c.what;
        }
        window.reset();
    }
}
