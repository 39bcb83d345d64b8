// The program's one message box: a string-table text by id, an optional
// detail text in front of it, the application title as caption.
#pragma once
#include <windows.h>
#include <string>

// Returns the button pressed (IDOK, IDYES, IDNO, IDCANCEL ...), or 0 when the
// string table has no entry `id` (then nothing is shown). By convention a
// prefix ends with "\n" so that the detail stands on its own first line.
int ShowMessage(UINT id, HWND owner = nullptr, const std::string& prefix = std::string(),
                UINT flags = MB_OK);

// The caption of every message: the running application's title.
std::string AppTitleText();
