// Keeps a top-level window's place from one run to the next: its normal
// (restored) rectangle and whether it was maximised, in a profile section.
#pragma once
#include <windows.h>

// Writes the window's normal rectangle and its maximised state.
void FwSaveWindowPlacement(HWND window, const char* section);
// Puts the window at its kept normal rectangle (a hidden window stays
// hidden) and returns the command that shows it as it was: `showCommand`
// turned into SW_SHOWMAXIMIZED when it was maximised and the command is an
// ordinary show. A rectangle that lies on no monitor, or none kept, leaves
// the window where it is.
int FwRestoreWindowPlacement(HWND window, const char* section, int showCommand);
