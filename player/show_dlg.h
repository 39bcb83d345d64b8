// CShowDlg: the player's one window, a popup over the whole screen that plays
// the show read from the program's own file: each slide's decoded picture
// fitted to the display rectangle, the transitions between slides, the
// auto-advance clock and the closing screen (show_dlg.cpp); the control bar,
// keys, mouse, pointer stick and slide chooser (show_controls.cpp,
// show_pointer.cpp); the animated GIFs and videos (show_media.cpp).
//
// Everything runs on the UI thread except the GIF frame threads, which draw
// onto this window and are held at their pause gate while their slide is not
// at rest.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "core/document_header.h"
#include "fw/dialog.h"
#include "render/work_surface.h"
#include "show/anime_gif.h"
#include "show/show_package.h"
#include "show/transition.h"
#include "show/video_player.h"

// Timer ids of the show window.
const UINT_PTR kMenuTimer = 1;         // hides the control bar after the start time
const UINT_PTR kClockTimer = 2;        // the one-second auto-advance clock
const UINT_PTR kTransitionTimer = 101; // one transition frame per tick
// GoToSlide's index for "the next (or previous) slide".
const int kNextSlide = 2147483647;
// The pen's colour until the colour button changes it.
const COLORREF kDefaultPenColour = 0x0082FF;

class CShowDlg : public FwDialog {
public:
    // Plays `show`, reading it from the program's own file when the window
    // starts unless `preloaded`; what the transition engine reads of the deck
    // (slide size, interlude picture) goes to `header`.
    CShowDlg(PlayerShow& show, DocumentHeader& header, bool preloaded = false);
    ~CShowDlg() override;

    // Makes the window and runs its message loop (keys, tooltip relay,
    // dialog keys) until the show ends. IDCANCEL, or -1 when the window could
    // not be made.
    INT_PTR RunShow();
    // The show keys (accelerators), the tooltip's relay of mouse moves and
    // the dialog keys (Enter: next slide, Esc: end); true when consumed.
    bool PreTranslateMessage(MSG& msg) override;

    // --- the show ------------------------------------------------------------
    int LoadShowPackage();
    void ShowSlide();
    void RenderSlidePicture();
    void GoToSlide(int index, int forward);
    void StepTransition();
    void TickClock();
    void ShowClosingScreen();
    int CreateWorkSurfaces(HDC dc);
    int CreateOutputSurface(HDC dc, int width, int height);
    void Paint(HDC dc);
    void Repaint();

    // --- the controls --------------------------------------------------------
    void OnNextSlide();
    void OnPrevSlide();
    int OnToolbarClick(int x, int y);
    void OpenSlideChooser();
    void ChooseSlideGroup(int group);
    void HighlightChooserCell(int x, int y);
    void DrawPointer(UINT flags, int x, int y);
    void RestorePointerArea(HDC dc);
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
    void PauseSlideMedia();
    void StartSlideMedia();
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
    DocumentHeader& header;
    bool preloaded;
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
    std::vector<std::unique_ptr<CAnimeGIF>> gifs;
    std::vector<std::unique_ptr<CVideo>> videos;
    int captureMouse = 0;
    int menuVideo = -1;
    WorkSurfacePair outputSurface;    // display size: the frame on the screen
    UINT_PTR transitionTimer = 0;
    int transitionStep = 0;
    // The transition engine: its work surfaces are kept from one frame to
    // the next and released when the transition stops.
    ChangeSlide transitionEngine;
    HICON icon = nullptr;
    // The show started (the package was read and the surfaces made).
    bool showStarted = false;
    // The hint popup's owner-side switch: tests turn it off (it is modal).
    bool hintPopupEnabled = true;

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
    void StopTransition();
    void SetUpToolTip();
    void ShowToolTipFor(int button);
    void HideCursorFully();
    void ChooseColour();
    void ShowHint();
    void DrawChooser(const std::vector<struct ChooserCell>& cells);
    void InvalidateArea(const RECT& area);
    POINT MousePosition() const;
};
