// The editing view's picture commands (a mask in front of a picture,
// translucent display) and the slide sizes of its menu.
#pragma once
#include <windows.h>

class CM30715View;

// Slide sizes are kept within these bounds.
const int kSlideSizeMin = 500;
const int kSlideSizeMax = 5000;

// Runs command `id` when it is one of these; false otherwise.
bool OnViewImageCommand(CM30715View* view, UINT id);

// 806: an ellipse in the background colour over the main selection's
// picture, in front of it, turned alike, without a line; it becomes the
// main selection.
void SetMaskInFront(CM30715View* view);
// 808: every selected picture node shown translucent, or plain again.
void ToggleTranslucent(CM30715View* view);
// 809-814: the slide becomes w x h (each kept within the bounds above), as
// one undo step. When the document's contents reach beyond a shrinking side
// the user is asked whether the objects shrink along (Yes), the slide only
// shrinks as far as they reach (No) or nothing happens (Cancel). 1 when the
// size was changed.
int SetSlideSize(CM30715View* view, int w, int h);
