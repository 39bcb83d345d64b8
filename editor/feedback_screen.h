// The save-under steps of the drag feedbacks and the hover highlight of this
// folder: put back the screen saved last, save the area the next feedback
// covers (clipped to the client area) and remember it in feedbackRect.
#pragma once
#include <windows.h>

class CM30715View;

// Copies the saved screen of feedbackRect back onto the window; the rectangle stays.
void PutBackSavedScreen(CM30715View* view);
// Saves the window's `area` (client points, clipped to the client area) and
// makes it feedbackRect; false when nothing could be saved.
bool SaveScreenArea(CM30715View* view, RECT area);
