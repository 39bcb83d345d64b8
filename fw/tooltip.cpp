/*
 * Makes a tooltip popup owned by a window and adds a control of that window as a tool.
 */
#include "fw/tooltip.h"
#include <commctrl.h>

HWND FwCreateTooltip(HWND owner)
{
    return CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
}

void FwAddTooltip(HWND tooltip, HWND owner, HWND control, const char* text)
{
    if (!tooltip)
        return;
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    // The control's handle is the tool id, and TTF_SUBCLASS lets the tooltip watch that control's
    // mouse messages itself.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.lpszText = const_cast<char*>(text);
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}
