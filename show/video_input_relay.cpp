/*
 * Passes the input the system's video window takes on to a window of the program. Attach makes a
 * hidden message-only window and has the video window drain its messages into it; the relay's own
 * pointer is handed over at creation and kept in that window's user data. Proc, through Relayed,
 * posts mouse and key messages to the target, moving mouse points by the video's place. Detach
 * stops the drain and destroys the window, and the destructor destroys it if it is still there.
 */
#include "show/video_input_relay.h"
#include <windowsx.h>

namespace {

const char kRelayClass[] = "TessalyVideoInput";

bool RegisterRelayClass(WNDPROC proc)
{
    WNDCLASSA cls = {};
    // Registered once per process: a later relay finds the class already there and shares it.
    if (GetClassInfoA(GetModuleHandleA(nullptr), kRelayClass, &cls))
        return true;
    cls.lpfnWndProc = proc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = kRelayClass;
    return RegisterClassA(&cls) != 0;
}

}  // namespace

VideoInputRelay::~VideoInputRelay()
{
    if (relay_)
        DestroyWindow(relay_);
}

bool VideoInputRelay::Relayed(UINT message, LPARAM lParam, POINT place, LPARAM* relayed)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        // A point of the video window's client area: where it lies on the target.
        *relayed = MAKELPARAM(GET_X_LPARAM(lParam) + place.x, GET_Y_LPARAM(lParam) + place.y);
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
        *relayed = lParam;
        return true;
    default:
        // The frame's messages: the video window has no frame of its own.
        return false;
    }
}

LRESULT CALLBACK VideoInputRelay::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The relay pointer arrives with WM_NCCREATE; messages that come before it find no pointer and
    // go to DefWindowProcA.
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    const VideoInputRelay* relay = reinterpret_cast<const VideoInputRelay*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    LPARAM relayed = 0;
    if (relay && relay->target_ && Relayed(message, lParam, relay->place_, &relayed)) {
        // Posted, as the input itself would have come: the target handles it
        // through its program's loop, key translation included.
        PostMessageA(relay->target_, message, wParam, relayed);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool VideoInputRelay::Attach(IVideoWindow* video, HWND target, int left, int top)
{
    if (!video || !target)
        return false;
    if (!relay_) {
        if (!RegisterRelayClass(Proc))
            return false;
        // Under HWND_MESSAGE the window is never shown and only receives what the video window
        // passes to it.
        relay_ = CreateWindowExA(0, kRelayClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                 this);
        if (!relay_)
            return false;
    }
    target_ = target;
    place_ = {left, top};
    return SUCCEEDED(video->put_MessageDrain(reinterpret_cast<OAHWND>(relay_)));
}

void VideoInputRelay::Detach(IVideoWindow* video)
{
    if (video)
        video->put_MessageDrain(0);
    target_ = nullptr;
    if (relay_)
        DestroyWindow(relay_);
    relay_ = nullptr;
}
