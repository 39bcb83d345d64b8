// Mouse input as the user's mouse gives it, taken by the program's own loop:
// the pointer moved to a point of the screen, then the buttons pressed and
// released there.
#pragma once
#include <windows.h>
#include <vector>

namespace realmouse {

// The button events (MOUSEEVENTF_LEFTDOWN and the like) in turn, after a
// move of the pointer to `screen` when one is given. Every event of one call
// carries the same time: clicks given together are one double-click however
// long the system takes to pass them on (stamped as they arrive, its two
// clicks could lie further apart than the double-click time on a busy
// machine). Whether the system took them all.
inline bool SendEvents(const POINT* screen, const std::vector<DWORD>& buttons)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const DWORD now = GetTickCount();
    std::vector<INPUT> in(buttons.size() + (screen ? 1 : 0));
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.time = now;
    }
    size_t k = 0;
    if (screen) {
        in[0].mi.dx = (screen->x * 65535 + w / 2) / (w - 1);
        in[0].mi.dy = (screen->y * 65535 + h / 2) / (h - 1);
        in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        k = 1;
    }
    for (DWORD b : buttons)
        in[k++].mi.dwFlags = b;
    return SendInput((UINT)in.size(), in.data(), sizeof(INPUT)) == in.size();
}

// Moves the pointer to `screen` and gives the button events there.
inline bool Send(POINT screen, const std::vector<DWORD>& buttons)
{
    return SendEvents(&screen, buttons);
}

// The button events of `clicks` clicks of the left button (the right one when `right`).
inline std::vector<DWORD> ClickButtons(int clicks, bool right)
{
    std::vector<DWORD> buttons;
    for (int k = 0; k < clicks; ++k) {
        buttons.push_back(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
        buttons.push_back(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    }
    return buttons;
}

// `clicks` clicks of the left button (the right one when `right`) at `screen`.
inline bool Click(POINT screen, int clicks = 1, bool right = false)
{
    return Send(screen, ClickButtons(clicks, right));
}

// The clicks alone, where the pointer is: no move comes before them, so a
// window that takes the mouse when the pointer moves over it has not taken
// it from the window under the pointer by the time they come.
inline bool ClickHere(int clicks = 1, bool right = false)
{
    return SendEvents(nullptr, ClickButtons(clicks, right));
}

}  // namespace realmouse
