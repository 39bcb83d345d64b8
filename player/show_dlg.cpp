/*
 * Plays the show in the player window: the start, each slide's picture, the transitions, the clock
 * and the painting. OnInitDialog takes the show's settings, makes the work surfaces and shows
 * slide 0. ShowSlide copies the current picture into previousPicture and renders the new one into
 * currentPicture. A slide with a pattern then runs the transition timer, whose ticks have
 * StepTransition compose frames into outputSurface; a slide without one is copied there at once.
 * Paint blits outputSurface onto the display rectangle, or draws the closing screen when
 * currentSlide equals slideCount. The module-level progressWindow is shared with the transition
 * engine's progress sink from OnInitDialog until OnDestroy.
 */
#include "player/show_dlg.h"
#include <ole2.h>
#include <olectl.h>
#include <cstring>
#include "core/app_helpers.h"
#include "core/show_message.h"
#include "player/show_logic.h"
#include "res/player_ids.h"
#include "res/tessaly_ids.h"
#include "show/show_package_reader.h"
#include "show/transition.h"

namespace {

// The transition engine's progress text goes to the caption of the window
// that shows the transition.
HWND progressWindow = nullptr;

void ShowProgress(const char* text)
{
    // IsWindow keeps a stale handle from being used if progress arrives after the window has gone
    // but before OnDestroy clears the sink.
    if (progressWindow && IsWindow(progressWindow))
        SetWindowTextA(progressWindow, text);
}

// A brush is made and deleted on each call; colour 0 is black.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Returns 1 with the resource bitmap selected into a new memory DC compatible with `dc`, or 0 with
// the pair left released; when no DC can be made, the loaded bitmap is deleted.
int MakeResourceBitmapPair(WorkSurfacePair& pair, HDC dc, UINT id)
{
    pair.Release();
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (!bitmap)
        return 0;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) {
        DeleteObject(bitmap);
        return 0;
    }
    BITMAP bm;
    GetObject(bitmap, sizeof(bm), &bm);
    pair.bitmap = bitmap;
    pair.dc = memory;
    // SelectObject returns the DC's original bitmap, which the pair keeps next to the loaded one.
    pair.dcFirstBitmap = SelectObject(memory, bitmap);
    pair.width = bm.bmWidth;
    pair.height = bm.bmHeight;
    return 1;
}

}  // namespace

CShowDlg::CShowDlg(PlayerShow& s, DocumentHeader& h, bool pre)
    : FwDialog(kIddShowWindow, nullptr), show(s), header(h), preloaded(pre)
{
    icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrMainFrame));
}

CShowDlg::~CShowDlg()
{
    if (hwnd_)
        ::DestroyWindow(hwnd_);
}

// The loop runs while the window exists and ends on WM_QUIT or a GetMessage error. Messages for
// the window or its children go to PreTranslateMessage first, and consumed ones are not
// dispatched. After a successful Create the result is always IDCANCEL.
INT_PTR CShowDlg::RunShow()
{
    if (!Create())
        return -1;
    MSG msg;
    while (hwnd_ && IsWindow(hwnd_)) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        if (msg.hwnd == hwnd_ || (hwnd_ && IsChild(hwnd_, msg.hwnd))) {
            if (PreTranslateMessage(msg))
                continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return IDCANCEL;
}

// ---- start ----------------------------------------------------------------------

BOOL CShowDlg::OnInitDialog()
{
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrShowKeys));
    SetUpToolTip();
    penColour = kDefaultPenColour;
    arrowCursor = LoadCursor(nullptr, IDC_ARROW);
    mediaCursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdcMediaCursor));
    RECT screen = {0, 0, 0, 0};
    // The desktop window's rectangle gives the screen size in pixels, which later sizes the
    // window, the bar layout and the display fit.
    GetWindowRect(GetDesktopWindow(), &screen);
    screenWidth = screen.right - screen.left;
    screenHeight = screen.bottom - screen.top;
    // From here on, transition progress text goes to this window's caption; OnDestroy undoes both
    // steps.
    progressWindow = hwnd_;
    ChangeSlide::SetProgressSink(&ShowProgress);
    // On failure showStarted stays false, which is how the caller tells a show that never started.
    if (!LoadShowPackage()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    HDC dc = GetDC(hwnd_);
    // The surfaces need displayRect, so they can only be made after LoadShowPackage. The && means
    // the output surface is made only when the work surfaces were.
    const int made = CreateWorkSurfaces(dc) && CreateOutputSurface(dc, displayRect.width, displayRect.height);
    ReleaseDC(hwnd_, dc);
    if (!made) {
        ShowMessage(kMsgNoMemory, hwnd_, std::string(), MB_ICONERROR);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    ShowBarLayout(screenWidth, screenHeight, barRect, buttonRects);
    for (int& mark : buttonHover)
        mark = 0;
    pointerMode = chooserOpen = groupListShown = groupSlidesShown = barHover = 0;
    // With startMenu 2 .. 10 the bar hides after that many seconds (5 gives a 5000 ms timer); 1 or
    // above 10 keeps it shown with no timer, and 0 starts with it hidden.
    barShown = startMenu > 0;
    lensOn = 0;
    eraseOnPaint = 1;
    slideSeconds.clear();
    for (const PlayerSlide& slide : show.slides)
        slideSeconds.push_back(slide.seconds);
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, screenWidth, screenHeight, SWP_SHOWWINDOW);
    currentSlide = 0;
    // Both pictures start black, so slide 0 comes out of black.
    ShowSlide();
    pointerSize = 1;
    if (startMenu >= 2 && startMenu <= 10)
        menuTimer = SetTimer(hwnd_, kMenuTimer, (UINT)startMenu * 1000, nullptr);
    if (autoAdvance) {
        // A one-second tick; TickClock counts elapsedSeconds from 0 against the slides' seconds.
        clockTimer = SetTimer(hwnd_, kClockTimer, 1000, nullptr);
        elapsedSeconds = 0;
    }
    showStarted = true;
    return TRUE;
}

int CShowDlg::LoadShowPackage()
{
    // A preloaded show is not read again; only its settings are taken.
    if (!preloaded && !::LoadShowPackage(show, hwnd_))
        return 0;
    // A package holds at least one slide (the reader refuses any other);
    // counts are taken only once their arrays exist.
    slideCount = (int)show.slides.size();
    startMenu = show.startMenu;
    endMode = show.endMode;
    noEnlarge = show.noEnlarge ? 1 : 0;
    autoAdvance = show.autoAdvance ? 1 : 0;
    // The last byte is forced to 0 so the text always ends within the array.
    std::memcpy(closingText, show.closingText, sizeof(closingText));
    closingText[sizeof(closingText) - 1] = '\0';
    displayRect = show.display;
    // A preloaded show without a display rectangle is fitted to the screen size, which
    // OnInitDialog has already measured.
    if (preloaded && displayRect.width <= 0)
        displayRect = FitDisplayRect(screenWidth, screenHeight, show.slideWidth, show.slideHeight, show.noEnlarge);
    // A display of zero width or height fails the start, since the surfaces could not be made.
    if (displayRect.width < 1 || displayRect.height < 1)
        return 0;
    // The transition engine's view of the deck is filled before the media are set up.
    TakeShowIntoHeader(show, header);
    SetUpMedia();
    return 1;
}

int CShowDlg::CreateWorkSurfaces(HDC dc)
{
    // The saved area is the device's full resolution, so it can hold whatever lies under the
    // pointer stick anywhere on screen. A failure part-way leaves the earlier pairs made;
    // OnDestroy releases them.
    if (!savedArea.Make(dc, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)))
        return 0;
    if (!MakeResourceBitmapPair(barStrip, dc, kIdbShowBar))
        return 0;
    if (!currentPicture.Make(dc, displayRect.width, displayRect.height) ||
        !previousPicture.Make(dc, displayRect.width, displayRect.height))
        return 0;
    // Both start black: the first slide comes out of black.
    Fill(currentPicture.dc, 0, 0, displayRect.width, displayRect.height, 0);
    Fill(previousPicture.dc, 0, 0, displayRect.width, displayRect.height, 0);
    const UINT ids[3] = {kIdbStick1, kIdbStick2, kIdbStick3};
    for (int i = 0; i < 3; ++i)
        if (!MakeResourceBitmapPair(sticks[i], dc, ids[i]))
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
    // A zero transitionTimer means no transition is running, and KillTimer is skipped.
    if (transitionTimer) {
        KillTimer(hwnd_, kTransitionTimer);
        transitionTimer = 0;
    }
    // The engine's work surfaces last for one transition only.
    for (WorkSurfacePair& pair : transitionEngine.workPairs)
        pair.Release();
}

void CShowDlg::Repaint()
{
    if (!hwnd_)
        return;
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void CShowDlg::ShowSlide()
{
    // Media pause before every change; StartSlideMedia runs again only once the new slide is at
    // rest.
    PauseSlideMedia();
    // currentSlide equal to slideCount is the closing screen, which Paint draws on its own, so no
    // picture is rendered.
    if (currentSlide >= slideCount) {
        Repaint();
        return;
    }
    BitBlt(previousPicture.dc, 0, 0, displayRect.width, displayRect.height, currentPicture.dc, 0, 0, SRCCOPY);
    RenderSlidePicture();
    // The frame count is handed to each Step call of the transition.
    transitionStep = TransitionFrameCount;
    const PlayerSlide& slide = show.slides[(size_t)currentSlide];
    // With a pattern, the output is left showing the old frame until the timer's steps replace it;
    // the media start when the last step is done.
    if (slide.pattern != 0) {
        transitionTimer = SetTimer(hwnd_, kTransitionTimer, (UINT)TransitionInterval(slide.speed), nullptr);
        return;
    }
    BitBlt(outputSurface.dc, 0, 0, displayRect.width, displayRect.height, currentPicture.dc, 0, 0, SRCCOPY);
    Repaint();
    StartSlideMedia();
}

void CShowDlg::RenderSlidePicture()
{
    const int w = displayRect.width, h = displayRect.height;
    // Cleared to black first, so a slide out of range, or a missing, unsized or unrenderable
    // picture, shows black.
    Fill(currentPicture.dc, 0, 0, w, h, 0);
    if (currentSlide < 0 || currentSlide >= slideCount)
        return;
    // A slide whose picture could not be made stays black.
    IPicture* picture = show.slides[(size_t)currentSlide].picture;
    if (!picture)
        return;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    if (FAILED(picture->get_Width(&hmWidth)) || FAILED(picture->get_Height(&hmHeight)))
        return;
    HDC screen = GetDC(hwnd_);
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch: 16933 wide at 96 dpi gives
    // MulDiv(16933, 96, 2540) = 640 pixels.
    const int pw = MulDiv(hmWidth, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    const int ph = MulDiv(hmHeight, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    ReleaseDC(hwnd_, screen);
    if (pw < 1 || ph < 1)
        return;
    WorkSurfacePair temporary;
    if (!temporary.Make(currentPicture.dc, pw, ph))
        return;
    // The source starts at hmHeight with a negative height because IPicture's HIMETRIC y axis runs
    // upward; without the flip the picture would come out upside down.
    if (SUCCEEDED(picture->Render(temporary.dc, 0, 0, pw, ph, 0, hmHeight, hmWidth, -hmHeight, nullptr))) {
        SetStretchBltMode(currentPicture.dc, HALFTONE);
        // The brush origin is reset after choosing HALFTONE, as that stretch mode requires.
        SetBrushOrgEx(currentPicture.dc, 0, 0, nullptr);
        StretchBlt(currentPicture.dc, 0, 0, w, h, temporary.dc, 0, 0, pw, ph, SRCCOPY);
    }
}

void CShowDlg::StepTransition()
{
    if (currentSlide < 0 || currentSlide >= slideCount) {
        StopTransition();
        return;
    }
    const int w = displayRect.width, h = displayRect.height;
    const PlayerSlide& slide = show.slides[(size_t)currentSlide];
    // The centres are pixels of the display-sized pictures: slide 0 comes
    // from the middle of the display.
    POINT first = {w / 2, h / 2};
    if (currentSlide > 0) {
        const PlayerSlide& before = show.slides[(size_t)currentSlide - 1];
        first = TransitionCentreToPixels({before.centre[0], before.centre[1]}, w, h);
    }
    const POINT second = TransitionCentreToPixels({slide.centre[0], slide.centre[1]}, w, h);
    const TransitionPicture from = {previousPicture.bitmap, previousPicture.dc};
    const TransitionPicture to = {currentPicture.bitmap, currentPicture.dc};
    const TransitionPicture out = {outputSurface.bitmap, outputSurface.dc};
    // Slide 0 gets no "from" picture.
    const int more = ChangeSlide::Step(transitionEngine, 1, currentSlide == 0 ? nullptr : &from, to, out, w, h,
                                       slide.pattern, currentSlide, transitionStep, first, second);
    if (more) {
        // The black fill is skipped during frames so the screen does not flash between them.
        eraseOnPaint = 0;
        Repaint();
        eraseOnPaint = 1;
        return;
    }
    // The last frame is the slide's own picture, whatever the engine's final step left.
    BitBlt(outputSurface.dc, 0, 0, w, h, currentPicture.dc, 0, 0, SRCCOPY);
    Repaint();
    StopTransition();
    StartSlideMedia();
}

void CShowDlg::GoToSlide(int index, int forward)
{
    StopTransition();
    // An explicit index outside 0 .. slideCount-1 is ignored, so the closing screen is reached
    // only by a step forward or ShowClosingScreen.
    if (index != kNextSlide) {
        if (index >= 0 && index < slideCount) {
            currentSlide = index;
            ShowSlide();
        }
        return;
    }
    if (forward) {
        // Forward goes as far as slideCount, the closing screen; backward stops at slide 0.
        if (currentSlide >= slideCount)
            return;
        ++currentSlide;
    } else {
        if (currentSlide <= 0)
            return;
        --currentSlide;
    }
    ShowSlide();
    // Only the step moves redraw the pointer stick, from a cleared saved area at the mouse's
    // position.
    if (pointerMode) {
        pointerArea = {0, 0, 0, 0};
        const POINT at = MousePosition();
        DrawPointer(0, at.x, at.y);
    }
}

void CShowDlg::ShowClosingScreen()
{
    // Media pause and a running transition stops here as on every other way
    // to the closing screen.
    StopTransition();
    // slideCount as the index makes ShowSlide repaint the closing screen.
    currentSlide = slideCount;
    ShowSlide();
}

void CShowDlg::TickClock()
{
    ++elapsedSeconds;
    const ShowClockStep step = AdvanceShowClock(slideSeconds, elapsedSeconds);
    if (step.atEnd) {
        // End mode 1 ends on the closing screen; any other value restarts at slide 0 with the
        // clock reset.
        if (endMode == 1) {
            ShowClosingScreen();
            return;
        }
        elapsedSeconds = 0;
        StopTransition();
        if (slideCount > 0) {
            currentSlide = 0;
            ShowSlide();
        }
        return;
    }
    for (int i = 0; i < step.moves; ++i)
        GoToSlide(currentSlide + 1, 1);
}

bool CShowDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kTransitionTimer:
        // A tick still queued after StopTransition is ignored.
        if (transitionTimer)
            StepTransition();
        return true;
    case kClockTimer:
        TickClock();
        return true;
    case kMenuTimer:
        // The menu timer fires once and hides the bar.
        KillTimer(hwnd_, kMenuTimer);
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
        InvalidateRect(hwnd_, &area, FALSE);
        UpdateWindow(hwnd_);
    }
}

void CShowDlg::Paint(HDC dc)
{
    // After OnDestroy the count is 0, and nothing is drawn.
    if (slideCount == 0)
        return;
    // Black fills the screen around the display rectangle; transition frames skip it.
    if (eraseOnPaint)
        Fill(dc, 0, 0, screenWidth, screenHeight, 0);
    const bool closing = currentSlide >= slideCount;
    if (!closing) {
        BitBlt(dc, displayRect.x, displayRect.y, displayRect.width, displayRect.height, outputSurface.dc, 0, 0,
               SRCCOPY);
    } else if (closingText[0]) {
        HFONT font = nullptr;
        HFONT old = SelectTextFont("ＭＳ Ｐゴシック", 38, 0, 0, 0, 0, 1, font, dc);
        SetTextColor(dc, 0xDEF7F7);
        SetBkMode(dc, TRANSPARENT);
        const std::vector<std::string> lines = ClosingTextLines(closingText);
        if (lines.size() == 1) {
            RECT all = {0, 0, screenWidth, screenHeight};
            DrawTextA(dc, closingText, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            SIZE size = {0, 0};
            // The line height comes from a sample string: 3 lines of 40 pixels on a 768 screen
            // start at 384 - 60 = 324.
            GetTextExtentPoint32A(dc, "dummy", 5, &size);
            const int h = size.cy;
            int top = screenHeight / 2 - (int)lines.size() * h / 2;
            for (const std::string& line : lines) {
                RECT band = {0, top, screenWidth, top + h};
                DrawTextA(dc, line.c_str(), -1, &band, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
                top += h;
            }
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // The bar is always drawn on the closing screen.
    if (barShown || barHover || closing)
        DrawBar(dc);
}

LRESULT CShowDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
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
    default:
        return FwDialog::WindowProc(message, wParam, lParam);
    }
}

// ---- end ------------------------------------------------------------------------

void CShowDlg::OnOK()
{
    // Enter advances rather than ending the dialog.
    OnNextSlide();
}

void CShowDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CShowDlg::OnDestroy()
{
    // Teardown order: transition and timers first, then the media, then the show's pictures, then
    // the surfaces.
    StopTransition();
    if (progressWindow == hwnd_) {
        ChangeSlide::SetProgressSink(nullptr);
        progressWindow = nullptr;
    }
    if (menuTimer)
        KillTimer(hwnd_, kMenuTimer);
    if (clockTimer)
        KillTimer(hwnd_, kClockTimer);
    menuTimer = clockTimer = 0;
    slideSeconds.clear();
    savedArea.Release();
    // The players first: every GIF thread is stopped (a stop passes its pause
    // gate) before the pictures and buffers it could touch go.
    for (auto& gif : gifs)
        gif->Reset();
    gifs.clear();
    videos.clear();
    show.Clear();
    slideCount = 0;
    for (WorkSurfacePair* pair : {&barStrip, &currentPicture, &previousPicture, &sticks[0], &sticks[1], &sticks[2],
                                  &lensSurface, &outputSurface})
        pair->Release();
    if (toolTip) {
        ::DestroyWindow(toolTip);
        toolTip = nullptr;
    }
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    // Raises the cursor's display count until it is shown, with at most 1000 attempts.
    for (int i = 0; i < 1000 && ShowCursor(TRUE) < 0; ++i) {
    }
}
