#include "fw/message_loop.h"
#include <algorithm>

namespace {

// Characters that keyboards and input methods give under another code point
// than the one the code page holds them under: stored as typed they would
// become "?".
const struct {
    WCHAR typed, held;
} kCodePageForms[] = {
    {0x301C, 0xFF5E},   // WAVE DASH, the code page's 0x8160
    {0x2016, 0x2225},   // DOUBLE VERTICAL LINE, 0x8161
    {0x2212, 0xFF0D},   // MINUS SIGN, 0x817C
    {0x2014, 0x2015},   // EM DASH, 0x815C
};

}   // namespace

FwMessageLoop& FwMessageLoop::Main()
{
    static FwMessageLoop loop;
    return loop;
}

void FwMessageLoop::AsTheCodePageHoldsIt(MSG& msg)
{
    if (msg.message != WM_CHAR)
        return;
    for (const auto& form : kCodePageForms) {
        if (msg.wParam == form.typed) {
            msg.wParam = form.held;
            return;
        }
    }
}

template <typename T>
static void AddOnce(std::vector<T>& list, T item)
{
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <typename T>
static void RemoveFrom(std::vector<T>& list, T item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void FwMessageLoop::AddFilter(FwMessageFilter* filter)
{
    AddOnce(filters_, filter);
}
void FwMessageLoop::RemoveFilter(FwMessageFilter* filter)
{
    RemoveFrom(filters_, filter);
}
void FwMessageLoop::AddIdleHandler(FwIdleHandler* handler)
{
    AddOnce(idle_, handler);
}
void FwMessageLoop::RemoveIdleHandler(FwIdleHandler* handler)
{
    RemoveFrom(idle_, handler);
}
void FwMessageLoop::AddDialogWindow(HWND window)
{
    AddOnce(dialogs_, window);
}
void FwMessageLoop::RemoveDialogWindow(HWND window)
{
    RemoveFrom(dialogs_, window);
}

bool FwMessageLoop::HasDialogWindow(HWND window) const
{
    return std::find(dialogs_.begin(), dialogs_.end(), window) != dialogs_.end();
}

bool FwMessageLoop::PreTranslate(MSG& msg)
{
    // A filter may remove itself (or another) while it runs: walk a copy and
    // skip the ones gone meanwhile.
    std::vector<FwMessageFilter*> filters(filters_.rbegin(), filters_.rend());
    for (FwMessageFilter* f : filters) {
        if (std::find(filters_.begin(), filters_.end(), f) != filters_.end() && f->FilterMessage(msg))
            return true;
    }
    if (!msg.hwnd)
        return false;
    std::vector<HWND> dialogs(dialogs_.rbegin(), dialogs_.rend());
    for (HWND d : dialogs) {
        if (!IsWindow(d)) {
            RemoveDialogWindow(d);
            continue;
        }
        // Only the dialog's own keys: a message to another window is left alone.
        if ((msg.hwnd == d || IsChild(d, msg.hwnd)) && IsDialogMessageW(d, &msg))
            return true;
    }
    return false;
}

bool FwMessageLoop::RunIdle(int count)
{
    bool more = false;
    std::vector<FwIdleHandler*> handlers(idle_);
    for (FwIdleHandler* h : handlers) {
        if (std::find(idle_.begin(), idle_.end(), h) != idle_.end() && h->OnIdle(count))
            more = true;
    }
    return more;
}

bool FwMessageLoop::IsIdleMessage(const MSG& msg)
{
    const UINT kSysTimer = 0x0118;   // the caret's blink
    if (msg.message == WM_PAINT || msg.message == WM_TIMER || msg.message == kSysTimer)
        return false;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        bool same = msg.message == lastMouseMessage_ && msg.pt.x == lastMouse_.x && msg.pt.y == lastMouse_.y;
        lastMouse_ = msg.pt;
        lastMouseMessage_ = msg.message;
        return !same;
    }
    return true;
}

int FwMessageLoop::Run()
{
    int code = 0;
    RunLoop(nullptr, code);
    return code;
}

bool FwMessageLoop::RunWhile(HWND window)
{
    int code = 0;
    if (!RunLoop(window, code))
        return true;
    PostQuitMessage(code);
    return false;
}

bool FwMessageLoop::RunLoop(HWND window, int& code)
{
    MSG msg;
    bool idle = true;
    int idleCount = 0;
    // The window can go while a message is handled or an idle handler runs:
    // the loop looks before it waits.
    const auto gone = [window] { return window && !IsWindow(window); };
    for (;;) {
        if (gone())
            return false;
        while (idle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!RunIdle(idleCount++))
                idle = false;
            if (gone())
                return false;
        }
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            code = static_cast<int>(msg.wParam);
            return true;
        }
        if (got < 0) {
            code = -1;
            return true;
        }
        AsTheCodePageHoldsIt(msg);
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (IsIdleMessage(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
}

bool FwMessageLoop::PumpPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        AsTheCodePageHoldsIt(msg);
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    for (int count = 0; RunIdle(count) && count < 100; ++count) {
    }
    return true;
}
