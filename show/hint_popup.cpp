/*
 * Shows the hint as a modal popup. On creation it can make itself translucent, measures the text
 * in its own font to size itself at the mouse, and starts a one-shot timer. The timer ends the
 * dialog with IDOK, and a left press or right release ends it with IDCANCEL. Painting fills the
 * whole client with the fill colour and then draws the text centred in the font made at creation.
 */
#include "show/hint_popup.h"
#include "core/app_helpers.h"
#include "fw/gdi.h"

const char kShowHintText[] = "カーソルを右下隅に合せるとメニューが表示されます";

namespace {

const UINT_PTR kHintTimer = 3;
// COLORREF is 0x00BBGGRR, so this value is full red and full green, which is yellow.
const COLORREF kHintText = 0x00FFFF;

typedef BOOL(WINAPI* LayeredAttributes)(HWND, COLORREF, BYTE, DWORD);

}  // namespace

CMesDlg::CMesDlg(HWND parent, UINT templateId, COLORREF fill, bool layered)
    : FwDialog(templateId, parent), fill_(fill), layered_(layered)
{
}

CMesDlg::~CMesDlg() = default;

BOOL CMesDlg::OnInitDialog()
{
    // Translucent where the system has layered windows (looked up at run time).
    if (HMODULE user = layered_ ? GetModuleHandleA("user32.dll") : nullptr) {
        auto set = reinterpret_cast<LayeredAttributes>(
            reinterpret_cast<void*>(GetProcAddress(user, "SetLayeredWindowAttributes")));
        if (set) {
            // The layered style must be on the window before the alpha of 170 can take effect; if
            // the function is missing, the popup stays opaque.
            SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, GetWindowLongPtrA(hwnd_, GWL_EXSTYLE) | WS_EX_LAYERED);
            set(hwnd_, 0, 170, LWA_ALPHA);
        }
    }
    // Sized to the text, placed at the mouse.
    SIZE size = {0, 0};
    {
        FwClientDC dc(hwnd_);
        // The font made replaces (and deletes) the one held before.
        HFONT made = font_.Release();
        FwPutBack oldFont(dc, SelectTextFont("ＭＳ Ｐゴシック", 11, 0, 0, 0, 0, 1, made, dc));
        font_.Reset(made);
        // sizeof counts the terminating zero, hence the -1. The window gets 24 by 12 pixels of
        // padding around this extent.
        GetTextExtentPoint32A(dc, kShowHintText, (int)sizeof(kShowHintText) - 1, &size);
    }
    POINT at = {0, 0};
    GetCursorPos(&at);
    SetWindowPos(hwnd_, HWND_TOPMOST, at.x, at.y, size.cx + 24, size.cy + 12, SWP_NOACTIVATE);
    SetTimer(hwnd_, kHintTimer, kShowHintMs, nullptr);
    return TRUE;
}

bool CMesDlg::OnTimer(UINT_PTR id)
{
    if (id != kHintTimer)
        return false;
    // The timer is killed before the dialog ends, so it acts only once.
    KillTimer(hwnd_, kHintTimer);
    EndDialog(IDOK);
    return true;
}

bool CMesDlg::OnMouse(const FwMouseEvent& e)
{
    if (e.message != WM_LBUTTONDOWN && e.message != WM_RBUTTONUP)
        return false;
    KillTimer(hwnd_, kHintTimer);
    EndDialog(IDCANCEL);
    return true;
}

LRESULT CMesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Erasing is skipped because WM_PAINT fills the whole client itself; a separate erase would
    // only add a flash of another colour.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return FwDialog::WindowProc(message, wParam, lParam);
    FwPaintDC dc(hwnd_);
    RECT client;
    GetClientRect(hwnd_, &client);
    {
        FwBrush brush(CreateSolidBrush(fill_));
        FillRect(dc, &client, brush);
    }
    FwSelect fontSelected(dc, font_);
    SetTextColor(dc, kHintText);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, kShowHintText, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return 0;
}
