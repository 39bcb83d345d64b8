/*
 * Runs a full-screen slide show over its owner. RunShow disables the owner, creates the window and
 * pumps messages until it closes. OnInitDialog loads the show through the host, builds the
 * off-screen pictures, lays out the bar and bell, and shows the first slide. ShowSlide renders
 * into currentPicture, then either copies it to outputSurface at once or starts a timer whose
 * StepTransition blends previousPicture into it. Paint copies outputSurface or the closing text to
 * the screen, with the bar and bell on top. A one-second clock drives automatic advance, repeat
 * and bells, and OnDestroy stops timers, looks and players before releasing the pictures.
 */
#include "show/show_window.h"
#include <mmsystem.h>
#include <cstring>
#include "core/app_helpers.h"
#include "core/show_message.h"
#include "fw/gdi.h"
#include "res/tessaly_ids.h"
#include "show/show_rules.h"
#include "show/transition.h"

namespace {

// The transition engine's progress text goes to the caption of the window
// that shows the transition.
HWND progressWindow = nullptr;

void ShowProgress(const char* text)
{
    // The caption is written only while the recorded window still exists.
    if (progressWindow && IsWindow(progressWindow))
        SetWindowTextA(progressWindow, text);
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r = {left, top, right, bottom};
    // Colour 0 fills black.
    FwBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush);
}

// The real timers, for every window not given others.
ShowTimers systemTimers;

int MakeResourceBitmapPair(WorkSurfacePair& pair, HDC dc, UINT id)
{
    // Any earlier bitmap is released first, and resource id 0 returns failure (0).
    pair.Release();
    if (!id)
        return 0;
    // The pair owns the bitmap from here, and deletes it when it cannot take it.
    return pair.Adopt(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)), dc);
}

}  // namespace

CShowDlg::CShowDlg(PlayerShow& s, ShowHost& h, const ShowWindowIds& i, HWND owner)
    : FwDialog(i.window, owner), show(s), host(h), ids(i), owner_(owner)
{
    // The icon is loaded only when the ids name one.
    if (ids.icon)
        icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ids.icon));
}

CShowDlg::~CShowDlg()
{
    // A window still open when the object goes is destroyed, so OnDestroy runs while the members
    // still exist.
    if (hwnd_)
        ::DestroyWindow(hwnd_);
}

INT_PTR CShowDlg::RunShow()
{
    // The owner takes no input while the show runs, as under a modal dialog.
    const bool ownerWasEnabled = owner_ && IsWindowEnabled(owner_);
    if (ownerWasEnabled)
        EnableWindow(owner_, FALSE);
    FwMessageLoop& loop = FwMessageLoop::Main();
    loop.AddFilter(this);
    // With the filter added, this window's messages pass through PreTranslateMessage before
    // dispatch.
    if (Create() && hwnd_)
        loop.RunWhile(hwnd_);
    loop.RemoveFilter(this);
    if (ownerWasEnabled) {
        EnableWindow(owner_, TRUE);
        SetActiveWindow(owner_);
    }
    // This returns IDCANCEL once OnInitDialog has finished, and -1 when the show never started
    // because loading or surfaces failed.
    return showStarted ? IDCANCEL : -1;
}

bool CShowDlg::FilterMessage(MSG& msg)
{
    // Only messages for this window or its children are filtered.
    if (!hwnd_ || !(msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd)))
        return false;
    return PreTranslateMessage(msg);
}

UINT_PTR CShowDlg::StartTimer(UINT_PTR id, UINT ms)
{
    // Timers go through the given ShowTimers when one is set, otherwise through the system's.
    return (timers ? timers : &systemTimers)->Start(hwnd_, id, ms);
}

void CShowDlg::StopTimer(UINT_PTR id)
{
    (timers ? timers : &systemTimers)->Stop(hwnd_, id);
}

void CShowDlg::SetClockRunning(bool running)
{
    // clockTimer records whether the clock runs, so repeated calls neither start a second timer
    // nor stop one that is not running.
    if (running && !clockTimer)
        clockTimer = StartTimer(kClockTimer, 1000);
    else if (!running && clockTimer) {
        StopTimer(kClockTimer);
        clockTimer = 0;
    }
}

// ---- start ----------------------------------------------------------------------

BOOL CShowDlg::OnInitDialog()
{
    if (icon) {
        SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ids.keys));
    arrowCursor = LoadCursor(nullptr, IDC_ARROW);
    mediaCursor = ids.mediaCursor ? LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ids.mediaCursor))
                                  : LoadCursor(nullptr, IDC_HAND);
    RECT screen = {0, 0, 0, 0};
    // The desktop window's size is the area the show covers.
    GetWindowRect(GetDesktopWindow(), &screen);
    screenWidth = screen.right - screen.left;
    screenHeight = screen.bottom - screen.top;
    progressWindow = hwnd_;
    ChangeSlide::SetProgressSink(&ShowProgress);
    // LoadShow may fit the display rectangle to the screen, so the screen size must already be
    // known.
    if (!LoadShow()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    int made;
    {
        FwClientDC dc(hwnd_);
        // The output surface takes the display size that LoadShow found, so the surfaces are made
        // after it.
        made = CreateWorkSurfaces(dc) && CreateOutputSurface(dc, displayRect.width, displayRect.height);
    }
    if (!made) {
        ShowMessage(kMsgNoMemory, hwnd_, std::string(), MB_ICONERROR);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    ShowBarLayout(screenWidth, screenHeight, barRect, buttonRects);
    bellRect = ShowBellRect(screenHeight);
    preBell.Reset();
    endNotice.Reset();
    for (int& mark : buttonHover)
        mark = 0;
    pointerMode = chooserOpen = groupListShown = groupSlidesShown = barHover = 0;
    // The bar starts shown only when a start menu is set.
    barShown = startMenu > 0;
    lensOn = 0;
    eraseOnPaint = 1;
    slideSeconds.clear();
    for (const PlayerSlide& slide : show.slides)
        slideSeconds.push_back(slide.seconds);
    // The window is topmost only when it has an owner, and it covers the whole screen.
    SetWindowPos(hwnd_, owner_ ? HWND_TOPMOST : HWND_TOP, 0, 0, screenWidth, screenHeight, SWP_SHOWWINDOW);
    Repaint();
    // A startSlide out of range starts the show at slide 0.
    currentSlide = startSlide >= 0 && startSlide < slideCount ? startSlide : 0;
    ShowSlide();
    pointerSize = 1;
    // Values 2..10 hide the bar after that many seconds. Value 1 keeps it until hidden otherwise.
    if (startMenu >= 2 && startMenu <= 10)
        menuTimer = StartTimer(kMenuTimer, (UINT)startMenu * 1000);
    elapsedSeconds = 0;
    if (advanceByTimes || clockAlways)
        clockTimer = StartTimer(kClockTimer, 1000);
    // showStarted makes RunShow report IDCANCEL rather than -1.
    showStarted = true;
    host.Opened();
    return TRUE;
}

void CShowDlg::KeepAbove(HWND popup)
{
    keptAbove_ = popup;
    // The show leaves the topmost band while the popup enters it, so the popup stays above.
    // SWP_NOACTIVATE leaves the focus where it is.
    SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// An X server without a window manager is told to raise a window that takes
// the keyboard over every other on the screen, while the system's own order
// stays as it was: the show would be drawn over the popup that its order
// keeps above it. Shown again, the popup is drawn on top again.
void CShowDlg::DrawKeptPopupAgain()
{
    if (!keptAbove_ || !IsWindowVisible(keptAbove_))
        return;
    // Hiding the popup and showing it without activation redraws it over the show without taking
    // the keyboard.
    ShowWindow(keptAbove_, SW_HIDE);
    ShowWindow(keptAbove_, SW_SHOWNOACTIVATE);
}

int CShowDlg::LoadShow()
{
    if (!host.LoadShow(show, hwnd_))
        return 0;
    // A package holds at least one slide (the reader refuses any other);
    // counts are taken only once their arrays exist.
    slideCount = (int)show.slides.size();
    startMenu = show.startMenu;
    endMode = show.endMode;
    noEnlarge = show.noEnlarge ? 1 : 0;
    autoAdvance = show.autoAdvance ? 1 : 0;
    // Auto-advance turns advancing by times on, and nothing here turns it off.
    if (autoAdvance)
        advanceByTimes = true;
    std::memcpy(closingText, show.closingText, sizeof(closingText));
    // The buffer is copied whole and then terminated, so Paint's string calls stop inside it even
    // when the package's text filled it.
    closingText[sizeof(closingText) - 1] = '\0';
    displayRect = show.display;
    if (displayRect.width <= 0) {
        // Not placed by the host: on this screen, and the media with it.
        displayRect = FitDisplayRect(screenWidth, screenHeight, show.slideWidth, show.slideHeight, show.noEnlarge);
        show.display = displayRect;
        for (GifPlacement& p : show.gifs)
            PlacementToScreen(displayRect, p.edges[0], p.edges[1], p.edges[2], p.edges[3], p.corners);
        for (VideoPlacement& p : show.videos)
            PlacementToScreen(displayRect, p.edges[0], p.edges[1], p.edges[2], p.edges[3], p.corners);
    }
    // A display with no size or a show with no slides fails the load, and OnInitDialog then ends
    // the dialog.
    if (displayRect.width < 1 || displayRect.height < 1 || slideCount < 1)
        return 0;
    SetUpMedia();
    return 1;
}

int CShowDlg::CreateWorkSurfaces(HDC dc)
{
    // savedArea covers the whole device, HORZRES by VERTRES, not just the display rectangle.
    if (!savedArea.Make(dc, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)))
        return 0;
    // Any surface that cannot be made returns 0, and OnInitDialog reports no memory.
    if (!MakeResourceBitmapPair(barStrip, dc, ids.bar))
        return 0;
    if (!currentPicture.Make(dc, displayRect.width, displayRect.height) ||
        !previousPicture.Make(dc, displayRect.width, displayRect.height))
        return 0;
    // Both start black: the first slide comes out of black.
    Fill(currentPicture.dc, 0, 0, displayRect.width, displayRect.height, 0);
    Fill(previousPicture.dc, 0, 0, displayRect.width, displayRect.height, 0);
    for (int i = 0; i < 3; ++i)
        if (!MakeResourceBitmapPair(sticks[i], dc, ids.sticks[i]))
            return 0;
    // The bell picture is optional. Without an id there is none, and Paint checks Ready before
    // drawing it.
    if (ids.bell && !MakeResourceBitmapPair(bellPicture, dc, ids.bell))
        return 0;
    return 1;
}

int CShowDlg::CreateOutputSurface(HDC dc, int width, int height)
{
    // Make releases the old pair first, the DC before the bitmap it holds.
    if (!outputSurface.Make(dc, width, height))
        return 0;
    Fill(outputSurface.dc, 0, 0, width, height, 0);
    return 1;
}

// ---- slides ---------------------------------------------------------------------

void CShowDlg::StopTransition()
{
    // The timer is stopped only if it runs, but the engine's work pairs are released either way.
    if (transitionTimer) {
        StopTimer(kTransitionTimer);
        transitionTimer = 0;
    }
    for (WorkSurfacePair& pair : transitionEngine.workPairs)
        pair.Release();
}

void CShowDlg::Repaint()
{
    if (!hwnd_)
        return;
    // FALSE skips the background erase, since Paint fills what it needs. UpdateWindow paints at
    // once instead of waiting in the queue.
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void CShowDlg::ShowSlide()
{
    // The old slide's media pause before anything else changes.
    PauseSlideMedia();
    // The videos of this slide are looked into first.
    videoLooks.SlideShown(currentSlide);
    // Index slideCount is the closing screen. Nothing is rendered, and Paint draws the closing
    // text.
    if (currentSlide >= slideCount) {
        Repaint();
        return;
    }
    // The picture shown so far becomes the transition's source before the new one is drawn into
    // currentPicture.
    BitBlt(previousPicture.dc, 0, 0, displayRect.width, displayRect.height, currentPicture.dc, 0, 0, SRCCOPY);
    RenderSlidePicture();
    transitionStep = TransitionFrameCount;
    const PlayerSlide& slide = show.slides[(size_t)currentSlide];
    // Pattern 0 means no transition: the picture goes straight to the output and media start now.
    // Otherwise media wait for the transition's last frame.
    if (slide.pattern != 0) {
        transitionTimer = StartTimer(kTransitionTimer, (UINT)TransitionInterval(slide.speed, transitionUnitMs));
        return;
    }
    BitBlt(outputSurface.dc, 0, 0, displayRect.width, displayRect.height, currentPicture.dc, 0, 0, SRCCOPY);
    Repaint();
    StartSlideMedia();
}

void CShowDlg::RenderSlidePicture()
{
    const int w = displayRect.width, h = displayRect.height;
    Fill(currentPicture.dc, 0, 0, w, h, 0);
    // Outside 0..slideCount - 1 the picture stays black.
    if (currentSlide < 0 || currentSlide >= slideCount)
        return;
    host.DrawSlide(currentSlide, currentPicture.dc, w, h);
    DrawEndedVideos(currentPicture.dc);
    // GdiFlush finishes the queued drawing before the picture is copied from.
    GdiFlush();
}

void CShowDlg::StepTransition()
{
    // A tick arriving while no slide is in range stops the transition.
    if (currentSlide < 0 || currentSlide >= slideCount) {
        StopTransition();
        return;
    }
    const int w = displayRect.width, h = displayRect.height;
    const PlayerSlide& slide = show.slides[(size_t)currentSlide];
    // The centres are pixels of the display-sized pictures: slide 0 comes
    // from the middle of the display.
    POINT first = {w / 2, h / 2};
    // The transition runs from the previous slide's centre to this slide's centre.
    if (currentSlide > 0) {
        const PlayerSlide& before = show.slides[(size_t)currentSlide - 1];
        first = TransitionCentreToPixels({before.centre[0], before.centre[1]}, w, h);
    }
    const POINT second = TransitionCentreToPixels({slide.centre[0], slide.centre[1]}, w, h);
    const TransitionPicture from = {previousPicture.bitmap, previousPicture.dc};
    const TransitionPicture to = {currentPicture.bitmap, currentPicture.dc};
    const TransitionPicture out = {outputSurface.bitmap, outputSurface.dc};
    // Slide 0 passes no source picture, even when the show repeats.
    const int more = ChangeSlide::Step(transitionEngine, 1, currentSlide == 0 ? nullptr : &from, to, out, w, h,
                                       slide.pattern, currentSlide, transitionStep, first, second);
    if (more) {
        // The black fill is turned off for each frame so it does not show under the frame, and
        // then turned back on.
        eraseOnPaint = 0;
        Repaint();
        eraseOnPaint = 1;
        return;
    }
    // On the last frame the output is set to the new picture exactly, the timer stops and media
    // start.
    BitBlt(outputSurface.dc, 0, 0, w, h, currentPicture.dc, 0, 0, SRCCOPY);
    Repaint();
    StopTransition();
    StartSlideMedia();
}

void CShowDlg::GoToSlide(int index, bool forward)
{
    StopTransition();
    // An explicit index must be a slide. Anything else, including slideCount, is ignored without
    // moving.
    if (index != kNextSlide) {
        if (index >= 0 && index < slideCount) {
            currentSlide = index;
            ShowSlide();
        }
        return;
    }
    if (forward) {
        // Moving forward stops at the closing screen (slideCount), and moving back stops at slide
        // 0.
        if (currentSlide >= slideCount)
            return;
        ++currentSlide;
    } else {
        if (currentSlide <= 0)
            return;
        --currentSlide;
    }
    ShowSlide();
    // In pointer mode the old pointer area is forgotten and the pointer drawn again at the mouse
    // over the new slide.
    if (pointerMode) {
        pointerArea = {0, 0, 0, 0};
        const POINT at = MousePosition();
        DrawPointer(0, at.x, at.y);
    }
    // The host hears of the end only when a forward step lands on the closing screen.
    if (forward && currentSlide == slideCount)
        host.ReachedEnd();
}

void CShowDlg::ShowClosingScreen()
{
    // Media pause and a running transition stops here as on every other way
    // to the closing screen.
    StopTransition();
    currentSlide = slideCount;
    ShowSlide();
}

void CShowDlg::TickClock()
{
    ++elapsedSeconds;
    // The host gets every tick with the slide shown, even when slides do not advance by time.
    host.ClockTicked(elapsedSeconds, currentSlide);
    if (!hwnd_ || !advanceByTimes)
        return;
    // With seconds {5, 5}, tick 5 gives one move and tick 10 gives atEnd.
    const ShowClockStep step = AdvanceShowClock(slideSeconds, elapsedSeconds);
    if (step.atEnd) {
        if (endMode == 1) {
            // Once: the closing screen stays while the clock goes on.
            if (currentSlide < slideCount)
                ShowClosingScreen();
        } else {
            // On repeat, the clock, both bells and their picture are reset, and the show starts
            // again from slide 0.
            elapsedSeconds = 0;
            preBell.Reset();
            endNotice.Reset();
            InvalidateArea(bellRect);
            StopTransition();
            currentSlide = 0;
            ShowSlide();
        }
    } else {
        // Each move is an explicit index one slide ahead. A move onto slideCount is ignored by
        // GoToSlide, so reaching the end is left to atEnd.
        for (int i = 0; i < step.moves; ++i)
            GoToSlide(currentSlide + 1, true);
    }
    // Bells are checked after the slide change, on the same elapsed second.
    RingBells();
}

void CShowDlg::RingBells()
{
    const auto ring = [this](int mode, int time, UINT sound, ShowBell& bell, int blinks) {
        // A bell fires only on the exact second of its time. Mode 1 plays the sound, 2 blinks, and
        // 3 does both. Sound also needs a resource id and soundsEnabled.
        if (mode <= 0 || elapsedSeconds != time)
            return;
        if ((mode == 1 || mode == 3) && sound && soundsEnabled)
            PlaySoundA(MAKEINTRESOURCEA(sound), GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC);
        if (mode == 2 || mode == 3)
            bell.Start(blinks);
    };
    ring(bellMode, bellTime, ids.preBellSound, preBell, kPreBellBlinks);
    ring(endNoticeMode, endNoticeTime, ids.endSound, endNotice, kEndNoticeBlinks);
    // Both bells tick every second, including one that Start has just set. After Start(6), this
    // tick already counts down to 5 and shows the picture.
    const bool preBellTicked = preBell.Tick();
    const bool endNoticeTicked = endNotice.Tick();
    // Only the bell's rectangle is repainted, and only when a bell was blinking.
    if (preBellTicked || endNoticeTicked)
        InvalidateArea(bellRect);
}

bool CShowDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kTransitionTimer:
        // A tick still queued after StopTransition is ignored once transitionTimer is 0.
        if (transitionTimer)
            StepTransition();
        return true;
    case kClockTimer:
        TickClock();
        return true;
    case kVideoFrameTimer:
        DrawStillVideosAgain();
        return true;
    case kMenuTimer:
        // The menu timer fires once, hiding the bar and stopping itself.
        StopTimer(kMenuTimer);
        menuTimer = 0;
        barShown = 0;
        InvalidateArea(barRect);
        return true;
    default:
        return false;
    }
}

// ---- painting -------------------------------------------------------------------

void CShowDlg::InvalidateArea(const RECT& area)
{
    if (hwnd_) {
        // The area is painted at once, without erasing the background.
        InvalidateRect(hwnd_, &area, FALSE);
        UpdateWindow(hwnd_);
    }
}

void CShowDlg::Paint(HDC dc)
{
    // Once OnDestroy has set slideCount to 0, a paint draws nothing.
    if (slideCount == 0)
        return;
    if (eraseOnPaint)
        Fill(dc, 0, 0, screenWidth, screenHeight, 0);
    const bool closing = currentSlide >= slideCount;
    if (!closing) {
        BitBlt(dc, displayRect.x, displayRect.y, displayRect.width, displayRect.height, outputSurface.dc, 0, 0,
               SRCCOPY);
    } else if (closingText[0]) {
        HFONT made = nullptr;
        FwFont font;
        FwPutBack oldFont(dc, SelectTextFont("ＭＳ Ｐゴシック", 38, 0, 0, 0, 0, 1, made, dc));
        font.Reset(made);
        SetTextColor(dc, 0xDEF7F7);
        SetBkMode(dc, TRANSPARENT);
        const std::vector<std::string> lines = ClosingTextLines(closingText);
        // A single line is centred in the whole screen. Several lines are stacked by a height
        // measured on a sample string, with the block centred: three lines of 40 pixels on a
        // 768-pixel screen start at 384 - 60 = 324.
        if (lines.size() == 1) {
            RECT all = {0, 0, screenWidth, screenHeight};
            DrawTextA(dc, closingText, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            SIZE size = {0, 0};
            GetTextExtentPoint32A(dc, "dummy", 5, &size);
            const int h = size.cy;
            int top = screenHeight / 2 - (int)lines.size() * h / 2;
            for (const std::string& line : lines) {
                RECT band = {0, top, screenWidth, top + h};
                DrawTextA(dc, line.c_str(), -1, &band, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
                top += h;
            }
        }
    }
    // The bar is drawn when the start menu or hovering keeps it, or on the closing screen when
    // closingBar is set.
    if (barShown || barHover || (closing && closingBar))
        DrawBar(dc);
    // Pixels of the bell picture coloured 0xFFFFFF (white) are left transparent.
    if ((preBell.shown || endNotice.shown) && bellPicture.Ready())
        TransparentBlt(dc, bellRect.left, bellRect.top, bellRect.right - bellRect.left, bellRect.bottom - bellRect.top,
                       bellPicture.dc, 0, 0, bellPicture.width, bellPicture.height, 0xFFFFFF);
}

LRESULT CShowDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;   // the paint fills what it needs
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(icon);
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case kVideoEventMessage:
        OnGraphNotify(wParam, lParam);
        return 0;
    case kShowHostNotice:
        host.Notice(wParam, lParam);
        return 0;
    case kVideoLookedMessage:
        // wParam carries the video index posted by the looks and goes through VideoEventIndex with
        // the video count. A nonzero lParam means the video may play.
        OnVideoLooked(VideoEventIndex((LPARAM)wParam, (int)videos.size()), lParam != 0);
        return 0;
    case WM_SETFOCUS:
        // When the show takes focus, a kept popup is redrawn over it.
        DrawKeptPopupAgain();
        return FwDialog::WindowProc(message, wParam, lParam);
    default:
        return FwDialog::WindowProc(message, wParam, lParam);
    }
}

// ---- end ------------------------------------------------------------------------

void CShowDlg::OnOK()
{
    // OK (Enter) moves to the next slide instead of closing the show.
    OnNextSlide();
}

void CShowDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CShowDlg::OnDestroy()
{
    StopTransition();
    // The progress sink is cleared only if this window still owns it.
    if (progressWindow == hwnd_) {
        ChangeSlide::SetProgressSink(nullptr);
        progressWindow = nullptr;
    }
    // The host is told before timers, players and pictures go.
    host.Closing();
    keptAbove_ = nullptr;
    if (menuTimer)
        StopTimer(kMenuTimer);
    if (clockTimer)
        StopTimer(kClockTimer);
    if (videoFrameTimer)
        StopTimer(kVideoFrameTimer);
    // All three timer records are cleared, so no later call stops a timer twice.
    menuTimer = clockTimer = videoFrameTimer = 0;
    slideSeconds.clear();
    savedArea.Release();
    // The players first: every GIF thread is stopped (a stop passes its pause
    // gate) and the videos' looks called off before the pictures and buffers
    // they could touch go.
    videoLooks.Stop();
    for (auto& gif : gifs)
        gif->Reset();
    gifs.clear();
    videos.clear();
    show.Clear();
    slideCount = 0;
    // Every picture pair is released after the players that could draw into them have stopped.
    for (WorkSurfacePair* pair : {&barStrip, &currentPicture, &previousPicture, &sticks[0], &sticks[1], &sticks[2],
                                  &lensSurface, &outputSurface, &bellPicture})
        pair->Release();
    if (toolTip) {
        ::DestroyWindow(toolTip);
        toolTip = nullptr;
    }
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    // ShowCursor keeps a display count, so it is called until the count is 0 or more, at most 1000
    // times, to make the cursor visible again however often it was hidden.
    for (int i = 0; i < 1000 && ShowCursor(TRUE) < 0; ++i) {
    }
}
