// Tooltips of a dialog's controls: one tooltip window owned by the dialog,
// each control a tool of it with its text.
#pragma once
#include <windows.h>

// The tooltip window of `owner` (null when it cannot be made). It goes with
// its owner.
HWND FwCreateTooltip(HWND owner);
// Shows `text` over `control` of `owner`; nothing when tooltip is null.
void FwAddTooltip(HWND tooltip, HWND owner, HWND control, const char* text);
