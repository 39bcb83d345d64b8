// The editor's commands that print and export: the print dialog, printing
// without it, the slide and the picture of a picture node saved as files.
#pragma once
#include <windows.h>

class CM30715View;
struct FwCmdUI;

// The frame's print and export commands; false for any other command.
bool OnOutputCommand(HWND frame, UINT id);
bool OnUpdateOutputCommand(FwCmdUI& ui);
// The view's command 486: saves the main selection's picture when it is a
// node holding one.
void SavePictureOfMainSelection(CM30715View* view);
