// What the editing view's mouse handlers share.
#pragma once
#include <windows.h>

class CM30715View;

// Hands the view's window, scroll position and save-under surface to the
// table engine's drag state.
void SyncTableView(CM30715View* view);
// The click of the colour-pick mode at a scrolled point: the picture's
// transparent colour becomes the colour under the pointer.
void PickPictureColour(CM30715View* view, POINT scrolled);
// The guidance text of the status bar over a node or connector that the
// pointer rests on (index is the object, selected whether it is).
const char* ObjectGuidance(int index, bool selected);
