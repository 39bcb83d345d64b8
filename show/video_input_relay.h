// The video window takes the mouse input that falls on it, and the keys
// while it has the focus: a click on a playing video would reach neither the
// editing view nor the show. The system's video window hands what it takes
// to a window of the program's choosing; the relay is that window, and
// passes each message on to the window the video is placed on, a click at the
// point of that window where it fell.
#pragma once
#include <windows.h>
#include <dshow.h>

class VideoInputRelay {
public:
    VideoInputRelay() = default;
    ~VideoInputRelay();
    VideoInputRelay(const VideoInputRelay&) = delete;
    VideoInputRelay& operator=(const VideoInputRelay&) = delete;

    // The input of `video`, whose window lies at (left, top) of `target`'s
    // client area, reaches `target`. False when the relay could not be made
    // or the video window takes no such window.
    bool Attach(IVideoWindow* video, HWND target, int left, int top);
    // The video window keeps its input again; the relay goes.
    void Detach(IVideoWindow* video);

    // Where `message` with `lParam`, as the video window had it, reaches the
    // target: a mouse message's point moved by the video window's place,
    // anything else unchanged. False for messages that are not passed on.
    static bool Relayed(UINT message, LPARAM lParam, POINT place, LPARAM* relayed);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND relay_ = nullptr;
    HWND target_ = nullptr;
    POINT place_ = {0, 0};
};
