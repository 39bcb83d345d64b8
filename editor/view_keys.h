// The editing view's keyboard and mouse wheel: the arrow keys that move
// what is selected (10 view pixels, 1 with Ctrl), Tab, and the wheel, which turns a rotation circle, zooms on the console's ring,
// steps the font size with Ctrl over a node, or scrolls.
#pragma once
#include <windows.h>

class CM30715View;

// The steps of one wheel message: the rotation in radians and the pixel step
// (scroll or zoom), by the key state and the sign of the delta.
struct WheelSteps {
    double rotation;
    int pixels;
};
WheelSteps WheelStepsFor(UINT keys, int delta);

// WM_KEYDOWN before the framework's own processing (which follows in any case).
void OnViewKeyDown(CM30715View* view, UINT key);
// WM_MOUSEWHEEL; true when the view used it.
bool OnViewMouseWheel(CM30715View* view, WPARAM wParam, LPARAM lParam);
// The font size of the selected objects' texts by step (+1 or -1), held to
// the property pane's range 8..500, under an undo snapshot.
void StepFontSize(CM30715View* view, int step);

// The font sizes the editor lets a text have.
const int kMinFontSize = 8;
const int kMaxFontSize = 500;
