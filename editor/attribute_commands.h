// Context-menu commands of the editing view on the attributes of the main
// selection: defaults, transparent colours, the picture, and the attributes of
// connector ends (copied, applied, exchanged, straightened).
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// Runs command `id` when it is one of these; false for any other id.
bool OnAttributeCommand(CM30715View* view, UINT id);

// 481: every selected node of the current slide forgets its transparent colour.
void ClearTransparentColours(CM30715View* view);
// 540: asks for a picture file, then ReplaceImageFromFile.
void ChangeImage(CM30715View* view);
// Replaces the main selection's picture from the file (an undo step first);
// its link becomes "file:///" + path. 1 when replaced.
int ReplaceImageFromFile(CM30715View* view, const std::string& path);
// 350: the main selection's two end blocks go into the view's end memory;
// the object clipboard is emptied meanwhile (its count becomes -1).
void CopyEndAttributes(CM30715View* view);
// 351: every selected connector of the current slide takes both blocks.
void ApplyEndAttributes(CM30715View* view);
// 371, 372, 395: selects the start end (0), the end end (9) or the other one.
void SelectConnectorEnd(CM30715View* view, int handle);
// 396 (toOther 1: the selected end's block over the other's) and 397 (0: the
// other way) on the main selection.
void CopyEndBetweenEnds(CM30715View* view, int toOther);
// 399 (the main selection when it is a connector of the current
// slide) and 349 (allOnSlide: every connector of the current slide) exchange their ends.
void ExchangeEnds(CM30715View* view, bool allOnSlide);
