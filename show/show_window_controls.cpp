// The show window's controls: the control bar with its tooltips, the keys,
// the mouse and the slide chooser.
#include <windows.h>
#include "fw/dialog_owner.h"
#include <commdlg.h>
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "show/hint_popup.h"
#include "show/show_rules.h"
#include "show/show_window.h"

namespace {

// The left and top edges count as inside and the right and bottom edges do not, as PtInRect rules;
// every hit test of the bar, its buttons and the chooser goes through this.
bool Inside(const RECT& r, int x, int y)
{
    const POINT p = {x, y};
    return PtInRect(&r, p) != 0;
}

const COLORREF kChooserPen = 0x5A2100;
const COLORREF kChooserCell = 0xBD824A;
const COLORREF kChooserCurrent = 0x084ADE;
const COLORREF kChooserText = 0xDEF7F7;
const COLORREF kChooserHover = 0x00FFFF;

}  // namespace

// Returns the cursor in client coordinates; without a window it stays in screen coordinates, and
// if GetCursorPos fails the point stays (0, 0).
POINT CShowDlg::MousePosition() const
{
    POINT p = {0, 0};
    GetCursorPos(&p);
    if (hwnd_)
        ScreenToClient(hwnd_, &p);
    return p;
}

// ---- keys and the tooltip -------------------------------------------------------

bool CShowDlg::PreTranslateMessage(MSG& msg)
{
    // Only key messages are offered to the accelerator table; a translated key is consumed and
    // never reaches the dialog handling below.
    if (accelerators && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST &&
        TranslateAcceleratorW(hwnd_, accelerators, &msg))
        return true;
    // Each mouse move is relayed so the tooltip can time its showing and hiding itself; the
    // 512-pixel width is set every time so long hints wrap.
    if (msg.message == WM_MOUSEMOVE && toolTip) {
        SendMessageA(toolTip, TTM_SETMAXTIPWIDTH, 0, 512);
        SendMessageA(toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    // The dialog keys go through IsDialogMessage, whose Enter and Esc reach OnOK and OnCancel; a
    // message it handles is consumed.
    return IsDialogMessageW(hwnd_, &msg) != 0;
}

void CShowDlg::SetUpToolTip()
{
    // The tooltip is made when a button's hint is first wanted. Its window
    // class comes with the control library, which the player loads only
    // then; it stays for the process.
    if (!GetModuleHandleA("comctl32.dll") && !LoadLibraryA("comctl32.dll"))
        return;
    // Owned by the show window so it goes with it; TTS_ALWAYSTIP shows tips even when the window
    // is not active, and TTS_NOPREFIX keeps ampersands in the text.
    toolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                              WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!toolTip)
        return;
    // Half a second before a tip shows, five seconds shown, half a second between one tip and the
    // next.
    SendMessageA(toolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
    SendMessageA(toolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 5000);
    SendMessageA(toolTip, TTM_SETDELAYTIME, TTDT_RESHOW, 500);
    SendMessageA(toolTip, TTM_SETTIPBKCOLOR, 0x7B0000, 0);
    SendMessageA(toolTip, TTM_SETTIPTEXTCOLOR, 0xE7D79C, 0);
}

// The tooltip holds a single tool with id 0: each call hides any shown tip, deletes that tool and
// adds it anew with the button's rectangle and text. Without the delete a second tool with the
// same id would be added. `button` must index buttonRects (0 to 6).
void CShowDlg::ShowToolTipFor(int button)
{
    if (!toolTip)
        SetUpToolTip();
    if (!toolTip)
        return;
    SendMessageA(toolTip, TTM_ACTIVATE, FALSE, 0);
    SendMessageA(toolTip, TTM_POP, 0, 0);
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = hwnd_;
    tool.uId = 0;
    SendMessageA(toolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // The hint has its place over its button only: a hint still due when the
    // mouse has left the bar does not come up over the slide (in pointer mode
    // beside the stick, in front of the audience).
    tool.rect = buttonRects[button];
    tool.lpszText = const_cast<char*>(ShowButtonTip(button));
    SendMessageA(toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(toolTip, TTM_ACTIVATE, TRUE, 0);
}

bool CShowDlg::OnCommand(UINT id)
{
    // Commands left unset in ShowWindowIds are 0, so command 0 goes straight to the base class
    // rather than matching the first unset id.
    if (id == 0)
        return FwDialog::OnCommand(id);
    if (id == ids.next) {
        OnNextSlide();
        return true;
    }
    if (id == ids.prev) {
        OnPrevSlide();
        return true;
    }
    if (id == ids.erase) {
        Repaint();
        return true;
    }
    // Outside pointer mode the size keys do nothing but are still consumed.
    if (id == ids.stickLarger || id == ids.stickSmaller) {
        if (pointerMode)
            SetPointerSize(id == ids.stickLarger ? 1 : -1);
        return true;
    }
    if (id == ids.videoRestart) {
        OnVideoRestart();
        return true;
    }
    // In the order of ids.videoSeek: back 1, 3 and 5 seconds as negatives, then forward 5, 10 and
    // 15.
    static const int kSeconds[6] = {-1, -3, -5, 5, 10, 15};
    for (int i = 0; i < 6; ++i)
        if (id == ids.videoSeek[i]) {
            OnVideoSeek(kSeconds[i]);
            return true;
        }
    for (int i = 0; i < 5; ++i)
        if (id == ids.videoRate[i]) {
            // The rate as a percentage: i = 0 gives 60, so rate 0.6; i = 4 gives 140, so rate 1.4.
            const int mark = 60 + 20 * i;
            OnVideoRate(mark / 100.0, mark);
            return true;
        }
    return FwDialog::OnCommand(id);
}

void CShowDlg::OnNextSlide()
{
    // With kNextSlide the direction alone picks the slide: true the next, false (OnPrevSlide) the
    // previous.
    GoToSlide(kNextSlide, true);
}

void CShowDlg::OnPrevSlide()
{
    GoToSlide(kNextSlide, false);
}

// ---- the bar ----------------------------------------------------------------------

void CShowDlg::DrawBar(HDC dc)
{
    // The strip's lower half (rows 50 to 99) is the bar at rest, copied 302 x 50 to barRect. Its
    // upper half holds each button lit, 42 square at x = 42 * i + 2; for button 3 that is x = 128,
    // copied to barRect.left + 128, barRect.top + 1.
    if (!barStrip.Ready())
        return;
    BitBlt(dc, barRect.left, barRect.top, 302, 50, barStrip.dc, 0, 50, SRCCOPY);
    for (int i = 0; i < kShowButtonCount; ++i)
        if (buttonHover[i])
            BitBlt(dc, barRect.left + 42 * i + 2, barRect.top + 1, 42, 42, barStrip.dc, 42 * i + 2, 0, SRCCOPY);
}

void CShowDlg::HideCursorFully()
{
    // ShowCursor keeps a display counter and the cursor is hidden once it is below zero; this
    // lowers it until it is, stopping after 1000 calls.
    for (int i = 0; i < 1000 && ShowCursor(FALSE) >= 0; ++i) {
    }
}

void CShowDlg::ChooseColour()
{
    // In pointer mode the cursor is hidden, so it is shown for the dialog and hidden fully again
    // afterwards; the bar's hover area is redrawn first.
    const RECT hover = ShowBarHoverArea(barRect);
    if (pointerMode) {
        InvalidateArea(hover);
        ShowCursor(TRUE);
    }
    // Static, so the dialog's custom colours stay for the rest of the process; on Cancel penColour
    // keeps its value.
    static COLORREF custom[16] = {};
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = FwDialogOwner(hwnd_);
    choose.rgbResult = penColour;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&choose))
        penColour = choose.rgbResult;
    if (pointerMode)
        HideCursorFully();
}

// Returns 1 when the click was used by the chooser or a bar button, 0 otherwise; OnLButtonDown
// then moves to the next slide.
int CShowDlg::OnToolbarClick(int x, int y)
{
    const auto closeChooser = [this]() {
        chooserOpen = groupListShown = groupSlidesShown = 0;
        ErasePointer();
        InvalidateArea(chooserRect);
    };
    // The row counted from the chooser's top, or -1 outside it: with chooserTop 500 and y = 500 +
    // 2 * kChooserCellHeight + 1 the cell is 2.
    const auto cellAt = [this, x, y]() -> int {
        if (!Inside(chooserRect, x, y))
            return -1;
        return (y - chooserTop) / kChooserCellHeight;
    };
    // A click outside the open chooser's cells goes on to the bar's buttons
    // (pressing "choose slide" again opens the chooser anew).
    const int cell = cellAt();
    // The group slides are tested before the group list and the plain chooser, since the chooser
    // flags stay set together.
    if (groupSlidesShown && cell >= 0) {
        closeChooser();
        // Group slides are listed top down: cell i is slide groupFirstSlide + i.
        GoToSlide(groupFirstSlide + cell, true);
        return 1;
    }
    // Only the list closes here: chooserOpen stays set, so the group's slides drawn next stay
    // open.
    if (groupListShown && cell >= 0) {
        groupListShown = 0;
        ErasePointer();
        InvalidateArea(chooserRect);
        ChooseSlideGroup(cell);
        return 1;
    }
    if (chooserOpen && cell >= 0) {
        closeChooser();
        // The plain chooser lists slides bottom up: with 5 cells the top cell (0) goes to index 4
        // and the bottom cell to 0.
        GoToSlide(chooserCells - 1 - cell, true);
        return 1;
    }
    // The click acts on the button under it, even when the mouse reached it
    // in one move and its mark is not set yet; a click beside every button
    // keeps the lit one.
    if (barShown || barHover || (currentSlide >= slideCount && closingBar))
        MarkButtonAt(x, y);
    // The first lit button is the one acted on; with none lit the click is not used.
    int button = -1;
    for (int i = 0; i < kShowButtonCount && button < 0; ++i)
        if (buttonHover[i])
            button = i;
    switch (button) {
    case kButtonNext:
        OnNextSlide();
        return 1;
    case kButtonPrev:
        OnPrevSlide();
        return 1;
    case kButtonChoose:
        if (toolTip)
            SendMessageA(toolTip, TTM_ACTIVATE, FALSE, 0);
        OpenSlideChooser();
        return 1;
    case kButtonStick:
        pointerMode = !pointerMode;
        if (pointerMode) {
            stroking = 0;
            HideCursorFully();
        } else {
            ShowCursor(TRUE);
        }
        // Switched off, the stick leaves nothing behind.
        ErasePointer();
        InvalidateArea(ShowBarHoverArea(barRect));
        return 1;
    case kButtonErase:
        Repaint();
        return 1;
    case kButtonColour:
        ChooseColour();
        return 1;
    case kButtonEnd:
        // RunShow returns IDCANCEL, as for Esc.
        EndDialog(IDCANCEL);
        return 1;
    default:
        return 0;
    }
}

// ---- the slide chooser ----------------------------------------------------------

void CShowDlg::DrawChooser(const std::vector<ChooserCell>& cells)
{
    // The column stands 81 pixels right of the bar's left edge and grows upward, its bottom on the
    // bar's top: with 4 cells chooserTop is barRect.top - 4 * kChooserCellHeight.
    chooserX = barRect.left + 81;
    chooserCells = (int)cells.size();
    chooserTop = barRect.top - kChooserCellHeight * chooserCells;
    chooserRect = {chooserX, chooserTop, chooserX + kChooserCellWidth, chooserTop + kChooserCellHeight * chooserCells};
    ErasePointer();
    // The geometry is kept even without a window, so cellAt and the mouse tests still work.
    if (!hwnd_)
        return;
    FwClientDC dc(hwnd_);
    HFONT made = nullptr;
    // Declared before oldFont so it is destroyed after it: the old font is put back before the
    // made one is deleted. The pen and its selection follow the same order.
    FwFont font;
    FwPutBack oldFont(dc, SelectTextFont("ＭＳ Ｐゴシック", 11, 0, 0, 0, 0, 1, made, dc));
    font.Reset(made);
    SetTextColor(dc, kChooserText);
    SetBkMode(dc, TRANSPARENT);
    FwPen pen(CreatePen(PS_SOLID, 1, kChooserPen));
    FwSelect penSelected(dc, pen);
    for (int i = 0; i < chooserCells; ++i) {
        RECT cell = {chooserX, chooserTop + kChooserCellHeight * i, chooserX + kChooserCellWidth,
                     chooserTop + kChooserCellHeight * (i + 1)};
        {
            FwBrush brush(CreateSolidBrush(cells[(size_t)i].current ? kChooserCurrent : kChooserCell));
            FwSelect brushSelected(dc, brush);
            Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
        }
        DrawTextA(dc, cells[(size_t)i].label.c_str(), -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CShowDlg::OpenSlideChooser()
{
    // An open group view is wiped before the chooser is drawn anew over the same column.
    if (groupListShown || groupSlidesShown) {
        ErasePointer();
        InvalidateArea(chooserRect);
        groupListShown = groupSlidesShown = 0;
    }
    bool groups = false;
    // ChooserCells says whether its cells stand for groups, and the click handling then reads them
    // as groups.
    const std::vector<ChooserCell> cells = ChooserCells(slideCount, currentSlide, &groups);
    groupListShown = groups ? 1 : 0;
    DrawChooser(cells);
    chooserOpen = 1;
}

void CShowDlg::ChooseSlideGroup(int group)
{
    // Groups hold ten slides each, so group 2 starts at slide 20; with no cells nothing is drawn
    // and the flags stay as they are.
    const std::vector<ChooserCell> cells = ChooserGroupCells(slideCount, group, currentSlide);
    if (cells.empty())
        return;
    groupFirstSlide = 10 * group;
    DrawChooser(cells);
    groupSlidesShown = 1;
}

void CShowDlg::HighlightChooserCell(int x, int y)
{
    if (!hwnd_)
        return;
    FwClientDC dc(hwnd_);
    for (int i = 0; i < chooserCells; ++i) {
        // Only a frame 2 pixels inside each cell is drawn, in the hover colour under the point and
        // the cell colour elsewhere, which wipes the old highlight without redrawing the labels.
        RECT frame = {chooserX + 2, chooserTop + kChooserCellHeight * i + 2, chooserX + kChooserCellWidth - 2,
                      chooserTop + kChooserCellHeight * (i + 1) - 2};
        const RECT cell = {chooserX, chooserTop + kChooserCellHeight * i, chooserX + kChooserCellWidth,
                           chooserTop + kChooserCellHeight * (i + 1)};
        FwBrush brush(CreateSolidBrush(Inside(cell, x, y) ? kChooserHover : kChooserCell));
        FrameRect(dc, &frame, brush);
    }
}

// ---- the mouse ------------------------------------------------------------------

bool CShowDlg::OnMouse(const FwMouseEvent& e)
{
    // These six messages are consumed here; any other goes back to the framework.
    switch (e.message) {
    case WM_MOUSEMOVE:
        OnMouseMove(e.keys, e.x, e.y);
        return true;
    case WM_LBUTTONDOWN:
        OnLButtonDown(e.keys, e.x, e.y);
        return true;
    case WM_RBUTTONDOWN:
        OnRButtonDown(e.keys, e.x, e.y);
        return true;
    case WM_RBUTTONUP:
        OnRButtonUp(e.keys, e.x, e.y);
        return true;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(e.keys, e.x, e.y);
        return true;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk();
        return true;
    default:
        return false;
    }
}

// A point on the lit button, or on no button, changes nothing, so the tooltip is not rebuilt on
// every move.
void CShowDlg::MarkButtonAt(int x, int y)
{
    for (int i = 0; i < kShowButtonCount; ++i) {
        if (!Inside(buttonRects[i], x, y) || buttonHover[i])
            continue;
        ShowToolTipFor(i);
        for (int& mark : buttonHover)
            mark = 0;
        buttonHover[i] = 1;
        ErasePointer();
        InvalidateArea(ShowBarHoverArea(barRect));
        return;
    }
}

void CShowDlg::OnMouseMove(UINT flags, int x, int y)
{
    if (chooserOpen) {
        // The chooser stays open within a margin, 10 pixels above and to the right and 50 below,
        // where the gap down to the bar lies; leaving it closes the chooser.
        const RECT area = {chooserRect.left, chooserRect.top - 10, chooserRect.right + 10, chooserRect.bottom + 50};
        if (Inside(area, x, y)) {
            ErasePointer();
            HighlightChooserCell(x, y);
        } else {
            chooserOpen = groupListShown = groupSlidesShown = 0;
            ErasePointer();
            InvalidateArea(chooserRect);
        }
    }
    const RECT hover = ShowBarHoverArea(barRect);
    // Leaving the hover area clears every mark, moving within it lights the button under the
    // point, and entering the bar starts the hover with no button lit yet.
    if (barHover && !Inside(hover, x, y)) {
        if (toolTip) {
            SendMessageA(toolTip, TTM_ACTIVATE, FALSE, 0);
            SendMessageA(toolTip, TTM_POP, 0, 0);
        }
        barHover = 0;
        for (int& mark : buttonHover)
            mark = 0;
        ErasePointer();
        InvalidateArea(hover);
    } else if (barHover) {
        MarkButtonAt(x, y);
    } else if (Inside(barRect, x, y)) {
        barHover = 1;
        for (int& mark : buttonHover)
            mark = 0;
        ErasePointer();
        InvalidateArea(barRect);
    }
    if (pointerMode)
        DrawPointer(flags, x, y);
    // Over a playing GIF or video the mouse is captured, so moves off it still arrive and the
    // cursor can change back.
    if (GifAt(x, y) >= 0 || VideoAt(x, y) >= 0) {
        if (hwnd_)
            SetCapture(hwnd_);
        SetCursor(mediaCursor);
        return;
    }
    SetCursor(arrowCursor);
    // Elsewhere the capture is kept only while captureMouse is set, and released otherwise.
    if (captureMouse && hwnd_)
        SetCapture(hwnd_);
    else if (GetCapture() == hwnd_ && hwnd_)
        ReleaseCapture();
}

void CShowDlg::OnLButtonDown(UINT, int x, int y)
{
    const int gif = GifAt(x, y);
    // A GIF wins over a video at the same point.
    const int video = gif < 0 ? VideoAt(x, y) : -1;
    if (gif >= 0 || video >= 0) {
        if (pointerMode)
            ErasePointer();
        if (gif >= 0)
            gifs[(size_t)gif]->TogglePause();
        else
            ToggleVideo(video);
        return;
    }
    captureMouse = 0;
    // A click used by neither the chooser nor the bar moves to the next slide.
    if (!OnToolbarClick(x, y))
        GoToSlide(kNextSlide, true);
}

void CShowDlg::OnRButtonDown(UINT, int x, int y)
{
    // The press also works the bar and the chooser; outside pointer mode the rest of a right click
    // happens on release.
    if (OnToolbarClick(x, y) || !pointerMode)
        return;
    // The lens shows while the button is held still: the press itself draws
    // no pen line.
    lensOn = 1;
    // The stick's old area is redrawn, so the stick is drawn anew with the lens.
    InvalidateArea(pointerArea);
    DrawPointer(0, x, y);
}

void CShowDlg::OnRButtonUp(UINT flags, int x, int y)
{
    // In pointer mode the release only puts the lens away and draws the stick again with the real
    // flags.
    if (pointerMode) {
        lensOn = 0;
        InvalidateArea(pointerArea);
        DrawPointer(flags, x, y);
        return;
    }
    const int video = VideoAt(x, y);
    if (video >= 0) {
        OpenVideoMenu(video, x, y);
        return;
    }
    menuVideo = -1;
    // The hint shows only over a slide, not the closing screen, and while the bar is neither shown
    // nor hovered.
    if (!barShown && !barHover && currentSlide < slideCount)
        ShowHint();
}

// The first click of the pair has already gone through OnLButtonDown; the double click restarts a
// video under the point or ends the show on the closing screen.
void CShowDlg::OnLButtonDblClk(UINT, int x, int y)
{
    const int video = VideoAt(x, y);
    if (video >= 0) {
        RestartVideo(video);
        return;
    }
    captureMouse = 0;
    if (currentSlide >= slideCount)
        EndDialog(IDCANCEL);
}

void CShowDlg::OnRButtonDblClk()
{
    // The same work as the erase key and button.
    Repaint();
}

void CShowDlg::OnWheel(int delta)
{
    // Wheel up (positive delta) makes the stick smaller, wheel down larger.
    if (pointerMode)
        SetPointerSize(delta > 0 ? -1 : 1);
}

void CShowDlg::ShowHint()
{
    if (!hintPopupEnabled)
        return;
    // Modal: the show waits until the hint is closed, which is why tests turn it off.
    CMesDlg hint(hwnd_, ids.hint, ids.hintFill, ids.hintLayered);
    hint.DoModal();
}
