/*
 * A help dialog hosts the system's ActiveX browser control to show a manual page, and keeps its
 * last position and size in the profile between showings. ShowManualWindow reuses the one window
 * held in theApp.HelpWindow when its title already names the requested manual. Otherwise it
 * destroys that window and makes a new one, and when no browser control can be made it hands the
 * file to the shell instead. The dialog deletes itself in PostNcDestroy while it is still the held
 * window, so destroying its handle ends both the window and the object.
 */
#include "editor/help_dlg.h"
#include "editor/app.h"
#include "core/app_helpers.h"
#include "editor/editor_services.h"
#include "fw/profile.h"
#include "res/tessaly_ids.h"
#include <shellapi.h>

namespace {

const char kSection[] = "HelpDlg";

// The browser control host of the system (an ActiveX host window class that
// shows the address in its window text); false where there is none.
bool BrowserHostReady()
{
    // Cached for the process: -1 until first asked, then 0 or 1, so a failed load or init is not
    // retried.
    static int ready = -1;
    if (ready < 0) {
        ready = 0;
        if (HMODULE atl = LoadLibraryA("atl.dll")) {
            using InitFn = BOOL(WINAPI*)();
            // AtlAxWinInit registers the AtlAxWin window class that ShowPage creates.
            InitFn init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
            ready = init && init() ? 1 : 0;
        }
    }
    return ready == 1;
}

std::string WindowTitle(HWND hwnd)
{
    // A title longer than 511 characters is cut, so it will not compare equal to the full name.
    char text[512] = "";
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

}   // namespace

// Clamps each saved coordinate to 0 .. desktop minus the initial size; e.g. x 1800 on a 1920
// desktop with a 400 wide template gives 1520, x -20 gives 0.
POINT HelpWindowPosition(int lastX, int lastY, SIZE initial, SIZE desktop)
{
    auto place = [](int v, int room) {
        v = v > 0 ? v : 0;
        return v < room ? v : room;
    };
    return POINT{place(lastX, desktop.cx - initial.cx), place(lastY, desktop.cy - initial.cy)};
}

CHelpDlg::CHelpDlg(HWND parent) : FwDialog(kIddHelpDlg, parent) {}

CHelpDlg::~CHelpDlg()
{
    if (theApp.HelpWindow == this)
        theApp.HelpWindow = nullptr;
}

CHelpDlg* CHelpDlg::CreateObject()
{
    return new CHelpDlg(nullptr);
}

BOOL CHelpDlg::OnInitDialog()
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrMainFrame));
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    RECT r;
    GetWindowRect(hwnd_, &r);
    const SIZE initial = {r.right - r.left, r.bottom - r.top};
    // The template size becomes the smallest size WindowProc lets the window be dragged to.
    minTrackSize = initial;
    const int x = FwProfile::GetInt(kSection, "LastPX", 0);
    const int y = FwProfile::GetInt(kSection, "LastPY", 0);
    const int w = FwProfile::GetInt(kSection, "LastSX", 0);
    const int h = FwProfile::GetInt(kSection, "LastSY", 0);
    // Both saved values at the default 0 means no size was stored, so the window is centred
    // instead.
    if (w != 0 || h != 0) {
        const SIZE desktop = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const POINT p = HelpWindowPosition(x, y, initial, desktop);
        // The saved size is applied only with a width; a height alone just moves the window.
        if (w != 0)
            SetWindowPos(hwnd_, nullptr, p.x, p.y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            SetWindowPos(hwnd_, nullptr, p.x, p.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
        SetWindowPos(hwnd_, nullptr, (cx - initial.cx) / 2, (cy - initial.cy) / 2, 0, 0,
                     SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return TRUE;
}

int CHelpDlg::ShowPage(const std::string& address, const std::string& title)
{
    if (!hwnd_ || !BrowserHostReady())
        return 0;
    // Each page replaces the previous browser child; the host window is made with the address as
    // its text.
    if (browser_)
        ::DestroyWindow(browser_);
    RECT client;
    GetClientRect(hwnd_, &client);
    browser_ = CreateWindowExA(0, "AtlAxWin", address.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                               client.bottom, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdcHelpBrowser)),
                               GetModuleHandleA(nullptr), nullptr);
    // Zero here or from a missing host makes ShowManualWindow fall back to the shell.
    if (!browser_)
        return 0;
    ::SetWindowTextA(hwnd_, title.c_str());
    return 1;
}

void CHelpDlg::OnSize(int width, int height)
{
    if (browser_)
        MoveWindow(browser_, 0, 0, width, height, TRUE);
}

LRESULT CHelpDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Until OnInitDialog has stored a positive size, such as during creation, the default handling
    // applies.
    if (message == WM_GETMINMAXINFO && minTrackSize.cx > 0 && minTrackSize.cy > 0) {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = minTrackSize.cx;
        info->ptMinTrackSize.y = minTrackSize.cy;
        return 0;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}

void CHelpDlg::OnDestroy()
{
    RECT r;
    // Runs on every destroy, also when ShowManualWindow switches manuals, so the next window opens
    // where this one was.
    if (GetWindowRect(hwnd_, &r)) {
        FwProfile::WriteInt(kSection, "LastPX", r.left);
        FwProfile::WriteInt(kSection, "LastPY", r.top);
        FwProfile::WriteInt(kSection, "LastSX", r.right - r.left);
        FwProfile::WriteInt(kSection, "LastSY", r.bottom - r.top);
    }
    // The browser child goes with its parent; only the handle is forgotten.
    browser_ = nullptr;
}

void CHelpDlg::OnCancel()
{
    ::DestroyWindow(hwnd_);
}

void CHelpDlg::PostNcDestroy()
{
    // The application forgets the window with it, so that the next manual makes a new one.
    if (theApp.HelpWindow == this) {
        theApp.HelpWindow = nullptr;
        // The object is gone after this, so callers must not touch it once they destroy its
        // window.
        delete this;
    }
}

bool ShowManualWindow(const std::string& path, const std::string& name)
{
    CHelpDlg* existing = theApp.HelpWindow;
    // ShowPage sets the title to the manual's name, so the same manual only reshows the window.
    if (existing && existing->Handle() && WindowTitle(existing->Handle()) == name) {
        if (!IsWindowVisible(existing->Handle()))
            ShowWindow(existing->Handle(), SW_SHOW);
        return true;
    }
    if (existing && existing->Handle())
        DestroyWindow(existing->Handle());   // deletes it
    CHelpDlg* help = CHelpDlg::CreateObject();
    theApp.HelpWindow = help;
    if (!help->Create()) {
        // Cleared before the delete so the destructor finds nothing to clear.
        theApp.HelpWindow = nullptr;
        delete help;
        return false;
    }
    SetActiveWindow(help->Handle());
    if (help->ShowPage(path, name)) {
        ShowWindow(help->Handle(), SW_SHOW);
        return true;
    }
    // No browser control here: the system's own viewer of the file, if any.
    DestroyWindow(help->Handle());
    INT_PTR started = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // The shell reports failure with values of 32 or less.
    return started > 32;
}

void HideManualWindow()
{
    CHelpDlg* help = theApp.HelpWindow;
    if (help && help->Handle() && IsWindowVisible(help->Handle()))
        ShowWindow(help->Handle(), SW_HIDE);
}
