// CShowDlg: the full-screen show window of both programs, a popup over the
// whole screen that plays a show: each slide's picture (drawn by the
// program's ShowHost: the editor renders the document's slide, the player
// decodes the package's picture) at the display rectangle, the transitions
// between slides, the one-second show clock with its advance by the stored
// times, bells and the closing screen (show_window.cpp); the control bar,
// keys, mouse, pointer stick, slide chooser and hint popup
// (show_window_controls.cpp, show_window_pointer.cpp); the animated GIFs and
// videos (show_window_media.cpp), each video played only once it has been
// looked into apart (show_video_looks.h). Each program gives its own
// resource and command numbers (ShowWindowIds).
//
// Everything runs on the UI thread except the GIF frame threads, which draw
// onto this window and are held at their pause gate while their slide is not
// at rest, and the videos' looks, which post their verdicts. The timers go through ShowTimers, which tests replace to drive
// the clock.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "fw/dialog.h"
#include "fw/message_loop.h"
#include "render/work_surface.h"
#include "show/anime_gif.h"
#include "show/show_package.h"
#include "show/show_rules.h"
#include "show/show_video_looks.h"
#include "show/transition.h"
#include "show/video_player.h"

// Timer ids of the show window.
const UINT_PTR kMenuTimer = 1;         // hides the control bar after the start time
const UINT_PTR kClockTimer = 2;        // the one-second show clock
const UINT_PTR kTransitionTimer = 101; // one transition frame per tick
const UINT_PTR kVideoFrameTimer = 3;   // the videos standing still drawn once more
const UINT kVideoFrameAgainMs = 250;
// GoToSlide's index for "the next (or previous) slide".
const int kNextSlide = 2147483647;
// Posted to the show window by its host, for ShowHost::Notice once the
// window has finished what it was doing.
const UINT kShowHostNotice = WM_APP + 0x0200;
// Posted to the show window as each of its videos has been looked into:
// the video's index, then 1 when it may play, 0 when it must not.
const UINT kVideoLookedMessage = WM_APP + 0x0201;
// The pen's colour until the colour button changes it.
const COLORREF kDefaultPenColour = 0x0082FF;

// The resource and command numbers of a program's show window (each program
// keeps its own) and the look of its hint popup.
struct ShowWindowIds {
    UINT window = 0;            // the dialog template: a popup without controls
    UINT keys = 0;              // the accelerator table
    UINT bar = 0;               // the control bar strip, 302 x 100
    UINT sticks[3] = {};        // the pointer stick, 61, 122 and 183 square
    UINT bell = 0;              // the bell picture, 95 x 74 on white (0: none)
    UINT preBellSound = 0;      // WAVE resources of the bells (0: none)
    UINT endSound = 0;
    UINT mediaCursor = 0;       // over an animated GIF or video (0: the hand)
    UINT videoMenu = 0;         // the video context menu (its first pop-up)
    UINT hint = 0;              // the hint popup's dialog template
    UINT icon = 0;              // the window icon (0: none)
    // Commands of the keys.
    UINT next = 0, prev = 0, erase = 0, stickLarger = 0, stickSmaller = 0;
    // Commands of the video menu: restart; back 1, 3, 5 and forward 5, 10,
    // 15 seconds; rates 0.6, 0.8, 1.0, 1.2 and 1.4.
    UINT videoRestart = 0;
    UINT videoSeek[6] = {};
    UINT videoRate[5] = {};
    COLORREF hintFill = 0x9C0000;
    bool hintLayered = false;   // translucent (170 of 255) where the system can
};

// The timers of the show window. The window starts and stops them through
// this; a test puts in its own and fires them itself.
class ShowTimers {
public:
    virtual ~ShowTimers() = default;
    virtual UINT_PTR Start(HWND window, UINT_PTR id, UINT ms) { return SetTimer(window, id, ms, nullptr); }
    virtual void Stop(HWND window, UINT_PTR id) { KillTimer(window, id); }
};

// What differs between the programs' shows.
class ShowHost {
public:
    virtual ~ShowHost() = default;
    // Fills the show before the window shows; false when the show cannot
    // start (the host has said why).
    virtual bool LoadShow(PlayerShow& show, HWND window)
    {
        (void)show;
        (void)window;
        return true;
    }
    // Draws slide `index` over the whole of dc, width x height pixels (the
    // display rectangle's size).
    virtual void DrawSlide(int index, HDC dc, int width, int height) = 0;
    // The window has opened (its surfaces made, the first slide shown).
    virtual void Opened() {}
    // One second of the show clock has passed: `elapsed` seconds since the
    // start, `slide` is shown (slideCount: the closing screen).
    virtual void ClockTicked(int elapsed, int slide)
    {
        (void)elapsed;
        (void)slide;
    }
    // A move forward has reached the closing screen; true when the host has
    // taken over (and ended the show).
    virtual bool ReachedEnd() { return false; }
    // What the host posted to the window as kShowHostNotice, handed back.
    virtual void Notice(WPARAM wParam, LPARAM lParam)
    {
        (void)wParam;
        (void)lParam;
    }
    // The window is going: the last moment the host sees it.
    virtual void Closing() {}
};

class CShowDlg : public FwDialog, public FwMessageFilter {
public:
    // Plays `show` with what `host` supplies and the program's `ids`.
    CShowDlg(PlayerShow& show, ShowHost& host, const ShowWindowIds& ids, HWND owner = nullptr);
    ~CShowDlg() override;

    // Makes the window and runs the program's message loop until the show
    // ends; the owner is disabled meanwhile. IDCANCEL, or -1 when the window
    // could not be made.
    INT_PTR RunShow();
    // The show keys (accelerators), the tooltip's relay of mouse moves and
    // the dialog keys (Enter: next slide, Esc: end); true when consumed.
    bool PreTranslateMessage(MSG& msg) override;
    bool FilterMessage(MSG& msg) override;

    // --- set by the caller before RunShow ----------------------------------------
    int startSlide = 0;         // the first slide shown
    bool advanceByTimes = false;// the clock moves the slides by their seconds
    bool clockAlways = false;   // the clock runs although nothing advances by it
    int bellMode = 0;           // 0 off, 1 sound, 2 picture, 3 both
    int bellTime = 0;           // seconds from the start
    int endNoticeMode = 0;
    int endNoticeTime = 0;
    bool closingBar = true;     // the closing screen shows the control bar
    int transitionUnitMs = 20;  // a transition frame every (8 - speed) x this
    ShowTimers* timers = nullptr;   // null: the system's timers

    // --- the show ------------------------------------------------------------
    int LoadShow();
    void ShowSlide();
    void RenderSlidePicture();
    void GoToSlide(int index, bool forward);
    void StepTransition();
    void TickClock();
    void ShowClosingScreen();
    int CreateWorkSurfaces(HDC dc);
    int CreateOutputSurface(HDC dc, int width, int height);
    void Paint(HDC dc);
    void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
    void Repaint();
    // Stops or restarts the one-second clock (the rehearsal clock's pause).
    void SetClockRunning(bool running);
    bool ClockRunning() const { return clockTimer != 0; }
    // Runs a timer's work as its tick would.
    void FireTimer(UINT_PTR id) { OnTimer(id); }
    // A popup of the host's, owned by the show, that stands above the show
    // whatever raises the show (the rehearsal clock): the show leaves the
    // top band of the window order and the popup takes its head, where the
    // system's rule of the bands keeps it above the show. Called once it is
    // shown.
    void KeepAbove(HWND popup);

    // --- the controls --------------------------------------------------------
    void OnNextSlide();
    void OnPrevSlide();
    int OnToolbarClick(int x, int y);
    void OpenSlideChooser();
    void ChooseSlideGroup(int group);
    void HighlightChooserCell(int x, int y);
    void DrawPointer(UINT flags, int x, int y);
    void RestorePointerArea(HDC dc);
    // Puts back what lay under the stick and forgets its area: done before the
    // bar or the chooser is drawn anew, so that the stick's saved picture never
    // brings back their old look.
    void ErasePointer();
    // Lights the bar's button under the point, as the mouse's hover does.
    void MarkButtonAt(int x, int y);
    void DrawLens(HDC dc, int cx, int cy);
    void SetPointerSize(int delta);
    void OnMouseMove(UINT flags, int x, int y);
    void OnLButtonDown(UINT flags, int x, int y);
    void OnRButtonDown(UINT flags, int x, int y);
    void OnRButtonUp(UINT flags, int x, int y);
    void OnLButtonDblClk(UINT flags, int x, int y);
    void OnRButtonDblClk();
    void OnWheel(int delta);
    void DrawBar(HDC dc);

    // --- the media -----------------------------------------------------------
    void SetUpMedia();
    // Opens video i's graph and cues it at its start; false when it cannot
    // be opened. Its bytes are let go either way.
    bool OpenVideo(int i);
    void OnVideoLooked(int i, bool mayPlay);
    // Once a show: the videos that are shown as their still pictures.
    void TellVideosCannotPlay();
    void PauseSlideMedia();
    void StartSlideMedia();
    // Places video i over its slide and starts it, when it starts with the
    // slide and has plays left; else it shows the frame where it stands.
    void StartVideo(int i);
    // Where video i lies on the window: the unrotated rectangle of its place.
    RECT VideoPlace(int i) const;
    // Draws, over the picture of the current slide (dc, display size), the
    // frames its videos that have ended stand at.
    void DrawEndedVideos(HDC dc) const;
    // The frames of the placed videos that stand still, drawn once more.
    void DrawStillVideosAgain();
    // The first GIF / video that plays on the current slide and holds the
    // point, or -1.
    int GifAt(int x, int y) const;
    int VideoAt(int x, int y) const;
    bool GifPlaysNow(int i) const;
    bool VideoPlaysNow(int i) const;
    void ToggleVideo(int i);
    void RestartVideo(int i);
    void OnVideoRestart();
    void OnVideoRate(double rate, int mark);
    void OnVideoSeek(int seconds);
    void OnGraphNotify(WPARAM wParam, LPARAM index);
    void OpenVideoMenu(int i, int x, int y);

    // --- members ---------------------------------------------------------------
    PlayerShow& show;
    ShowHost& host;
    ShowWindowIds ids;
    HACCEL accelerators = nullptr;
    int slideCount = 0;
    int startMenu = 0;
    int endMode = 0;
    char closingText[kShowClosingTextBytes] = {};
    int noEnlarge = 0;
    int autoAdvance = 0;
    WorkSurfacePair savedArea;        // what lies under the pointer stick
    WorkSurfacePair barStrip;         // the control bar strip
    WorkSurfacePair currentPicture;   // display size: the current slide
    WorkSurfacePair previousPicture;  // display size: the slide shown before
    WorkSurfacePair sticks[3];        // the pointer stick in its three sizes
    WorkSurfacePair lensSurface;      // the lens's own surface (no other user)
    WorkSurfacePair bellPicture;      // the bell (none when the program has none)
    HWND toolTip = nullptr;
    HCURSOR arrowCursor = nullptr;
    HCURSOR mediaCursor = nullptr;
    UINT_PTR menuTimer = 0;
    UINT_PTR clockTimer = 0;
    RECT pointerArea = {0, 0, 0, 0};
    int elapsedSeconds = 0;
    std::vector<uint16_t> slideSeconds;
    int currentSlide = 0;
    ShowDisplayRect displayRect;
    int screenWidth = 0;
    int screenHeight = 0;
    int chooserX = 0;
    int chooserTop = 0;
    int chooserCells = 0;
    RECT chooserRect = {0, 0, 0, 0};
    int chooserOpen = 0;
    int groupListShown = 0;
    int groupSlidesShown = 0;
    int groupFirstSlide = 0;
    int pointerMode = 0;
    int barShown = 0;
    int barHover = 0;
    RECT barRect = {0, 0, 0, 0};
    RECT buttonRects[7] = {};
    int buttonHover[7] = {};
    int stroking = 0;
    POINT lastStrokePoint = {0, 0};
    COLORREF penColour = kDefaultPenColour;
    int pointerSize = 1;
    int lensOn = 0;
    int eraseOnPaint = 1;
    // The bells: each blinks while its counter runs (ShowBell).
    ShowBell preBell;
    ShowBell endNotice;
    RECT bellRect = {0, 0, 0, 0};
    std::vector<std::unique_ptr<CAnimeGIF>> gifs;
    std::vector<std::unique_ptr<CVideo>> videos;
    UINT_PTR videoFrameTimer = 0;
    ShowVideoLooks videoLooks;
    bool toldVideosCannotPlay = false;
    int captureMouse = 0;
    int menuVideo = -1;
    WorkSurfacePair outputSurface;    // display size: the frame on the screen
    UINT_PTR transitionTimer = 0;
    int transitionStep = 0;
    // The transition engine: its work surfaces are kept from one frame to
    // the next and released when the transition stops.
    ChangeSlide transitionEngine;
    HICON icon = nullptr;
    // The show started (the show was loaded and the surfaces made).
    bool showStarted = false;
    // The hint popup's owner-side switch: tests turn it off (it is modal).
    bool hintPopupEnabled = true;
    // The sounds' switch: tests turn it off.
    bool soundsEnabled = true;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnTimer(UINT_PTR id) override;
    bool OnCommand(UINT id) override;
    bool OnMouse(const FwMouseEvent& e) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT_PTR StartTimer(UINT_PTR id, UINT ms);
    void StopTimer(UINT_PTR id);
    void StopTransition();
    void RingBells();
    void SetUpToolTip();
    void ShowToolTipFor(int button);
    void HideCursorFully();
    void ChooseColour();
    void ShowHint();
    void DrawChooser(const std::vector<struct ChooserCell>& cells);
    void InvalidateArea(const RECT& area);
    POINT MousePosition() const;
    void DrawKeptPopupAgain();
    HWND owner_ = nullptr;
    HWND keptAbove_ = nullptr;
};
