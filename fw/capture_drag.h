// A mouse drag that holds the capture: Begin takes the capture and lets Esc
// cancel (through the message loop's filters, so the window needs no
// keyboard focus); End lets go. A drag ended by Esc or by a lost capture
// calls the cancel function once.
#pragma once
#include <windows.h>
#include <functional>
#include "fw/escape_filter.h"

class FwCaptureDrag {
public:
    explicit FwCaptureDrag(std::function<void()> onCancel)
        : onCancel_(std::move(onCancel)), escape_([this] { Cancel(); })
    {}
    bool Active() const { return hwnd_ != nullptr; }
    void Begin(HWND hwnd)
    {
        hwnd_ = hwnd;
        SetCapture(hwnd);
        escape_.Start();
    }
    // Ends the drag; false when none was running.
    bool End()
    {
        if (!hwnd_)
            return false;
        HWND h = hwnd_;
        hwnd_ = nullptr;
        escape_.Stop();
        if (GetCapture() == h)
            ReleaseCapture();
        return true;
    }
    // Ends the drag as cancelled.
    void Cancel()
    {
        if (End() && onCancel_)
            onCancel_();
    }
    // The window's messages that end a drag: Esc typed to it, the capture
    // gone to another window. True when the message was one of them and a
    // drag ran.
    bool CancelOn(UINT message, WPARAM wParam, LPARAM lParam)
    {
        bool escape = message == WM_KEYDOWN && wParam == VK_ESCAPE;
        bool lost = message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd_;
        if (!hwnd_ || !(escape || lost))
            return false;
        Cancel();
        return true;
    }

private:
    std::function<void()> onCancel_;
    FwEscapeFilter escape_;
    HWND hwnd_ = nullptr;
};

// The cursor of a zone of a window (WM_SETCURSOR): sets `cursor` when the
// mouse is over `zone` (client coordinates) or `always`; true when it did.
inline bool FwSetZoneCursor(HWND hwnd, WPARAM wParam, const RECT& zone, LPCSTR cursor, bool always = false)
{
    if (reinterpret_cast<HWND>(wParam) != hwnd)
        return false;
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    if (!always && !PtInRect(&zone, p))
        return false;
    SetCursor(LoadCursor(nullptr, cursor));
    return true;
}
