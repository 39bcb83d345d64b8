// What the editing view's mouse handlers share.
#pragma once
#include <windows.h>
#include <string>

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
// The corners an insertion band passes in slide points: the press and the
// release point as they are for InsertMode 3 and 11-14 (their direction
// matters), else the normalised band. out: x1, y1, x2, y2.
void BandCorners(int insertMode, POINT press, POINT release, float zoom, int out[4]);
// Creates what the armed InsertMode makes over the band (tables by the table engine).
void CreateAtBand(CM30715View* view, int insertMode, POINT press, POINT release);
// The guidance while a shape handle of connector `index` is dragged, by its
// kind (empty for kinds that have none).
std::string ArcHandleDragGuidance(int index, int selectedHandle);
