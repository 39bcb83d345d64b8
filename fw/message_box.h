// The one place where the program shows a message box. A test can put a
// hook in front of it so that no box blocks an unattended run.
#pragma once
#include <windows.h>
#include <string>

using FwMessageBoxHook = int (*)(HWND owner, const std::string& text, const std::string& caption, UINT flags);

int FwMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
// Installs a hook (null removes it); returns the previous one.
FwMessageBoxHook FwSetMessageBoxHook(FwMessageBoxHook hook);
