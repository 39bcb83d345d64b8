// Tooltip controls of our windows: made for an owner, tools added and
// changed as the mouse moves, the owner's mouse messages relayed to them.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>

inline HWND FwCreateTooltip(HWND owner, DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX)
{
    return CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Adds tool `id` of `hwnd` (an empty rectangle and text until FwShowTool).
inline void FwAddTool(HWND tooltip, HWND hwnd, UINT_PTR id, UINT flags = 0,
                      const RECT& rect = RECT{0, 0, 0, 0}, const char* text = "")
{
    if (!tooltip)
        return;
    TTTOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.uFlags = flags;
    ti.hwnd = hwnd;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = const_cast<char*>(text);
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

// Gives tool `id` of `hwnd` a new text (the tooltip keeps its own copy).
inline void FwSetToolText(HWND tooltip, HWND hwnd, UINT_PTR id, const std::string& text)
{
    if (!tooltip)
        return;
    TTTOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = hwnd;
    ti.uId = id;
    ti.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

// Gives tool `id` of `hwnd` a new rectangle.
inline void FwSetToolRect(HWND tooltip, HWND hwnd, UINT_PTR id, const RECT& rect)
{
    if (!tooltip)
        return;
    TTTOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = hwnd;
    ti.uId = id;
    ti.rect = rect;
    SendMessageA(tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

// Gives tool `id` its text and rectangle; the tooltip is active only with a text.
inline void FwShowTool(HWND tooltip, HWND hwnd, UINT_PTR id, const std::string& text, const RECT& rect)
{
    if (!tooltip)
        return;
    FwSetToolText(tooltip, hwnd, id, text);
    FwSetToolRect(tooltip, hwnd, id, rect);
    SendMessageA(tooltip, TTM_ACTIVATE, text.empty() ? FALSE : TRUE, 0);
}

// Shows `text` over `control` of dialog `owner` (the tooltip watches the
// control's mouse messages itself); nothing when tooltip is null.
inline void FwAddTooltip(HWND tooltip, HWND owner, HWND control, const char* text)
{
    FwAddTool(tooltip, owner, reinterpret_cast<UINT_PTR>(control), TTF_IDISHWND | TTF_SUBCLASS,
              RECT{0, 0, 0, 0}, text);
}

inline void FwRelayToTooltip(HWND tooltip, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!tooltip || message < WM_MOUSEFIRST || message > WM_MOUSELAST)
        return;
    MSG msg = {hwnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {0, 0}};
    GetCursorPos(&msg.pt);
    SendMessageA(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}
