// The window a dialog or message box is owned by. A dialog owned by no window,
// or by a window hidden behind another, can come up behind the program's
// maximised window, where the user neither sees it nor types into it; owned by
// the top-level window the user works in, it comes up in front of it and takes
// the keyboard.
#pragma once
#include <windows.h>

// The top-level window of `requested` (a child gives its top-level window);
// with none, the thread's active window, else the application's main frame.
// When a modal dialog already runs over that window (it is disabled), the
// dialog: the new one comes up over it. Null only when the program has no window at all.
HWND FwDialogOwner(HWND requested);
