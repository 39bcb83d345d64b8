// Mouse input as the user's mouse gives it, taken by the program's own loop:
// the pointer moved to a point of the screen, then the buttons pressed and
// released there.
#pragma once
#include <windows.h>
#include <vector>

namespace realmouse {

// Moves the pointer to `screen` and gives the button events (MOUSEEVENTF_
// LEFTDOWN and the like) in turn. Every event of one call carries the same
// time: clicks given together are one double-click however long the system
// takes to pass them on (stamped as they arrive, its two clicks could lie
// further apart than the double-click time on a busy machine). Whether the
// system took them all.
inline bool Send(POINT screen, const std::vector<DWORD>& buttons)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const DWORD now = GetTickCount();
    std::vector<INPUT> in(buttons.size() + 1);
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.time = now;
    }
    in[0].mi.dx = (screen.x * 65535 + w / 2) / (w - 1);
    in[0].mi.dy = (screen.y * 65535 + h / 2) / (h - 1);
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    for (size_t k = 0; k < buttons.size(); ++k)
        in[k + 1].mi.dwFlags = buttons[k];
    return SendInput((UINT)in.size(), in.data(), sizeof(INPUT)) == in.size();
}

// `clicks` clicks of the left button (the right one when `right`) at `screen`.
inline bool Click(POINT screen, int clicks = 1, bool right = false)
{
    std::vector<DWORD> buttons;
    for (int k = 0; k < clicks; ++k) {
        buttons.push_back(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
        buttons.push_back(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    }
    return Send(screen, buttons);
}

}  // namespace realmouse
