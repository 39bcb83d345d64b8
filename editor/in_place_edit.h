// The in-place text editor: a multi-line edit control laid over the text
// frame of an object (or a table cell) in the editing view, in the object's
// font, zoomed, and its text and fill colours; and the eight handles of its
// frame with which the text frame is resized while editing. Handles: 0
// top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right,
// 6 bottom, 7 left.
#pragma once
#include <windows.h>
#include <string>
#include "fw/gdi.h"
#include "fw/wnd.h"

class CM30715View;

// Control id of the editor.
const UINT kInPlaceEditId = 8900;
// What the editor's frame grows below the text frame while editing.
const int kEditFrameGrowth = 5;

class CMyEdit : public FwWnd {
public:
    CMyEdit();
    ~CMyEdit() override;
    // Fills the editor for editingIndex `index` (an object, or 10000 + t for
    // the edited cell of table t): font, colours, text and the caret under
    // the pointer, and focuses it. 0 when index is -1, no cell is edited or
    // the font cannot be made.
    int BeginEdit(int index, HWND editor);
    // The colour request of the control: the brush, or null for the parent's colours.
    HBRUSH CtlColor(HDC dc, UINT type);

    FwFont editFont;
    FwBrush editBrush;
    LOGFONTA editLogFont = {};

protected:
    bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Posted to the editing view by a table cell's editor for Tab (wParam 0)
// and Shift+Tab (wParam 1): the view moves the editing on when the key's
// own message is done with.
const UINT kCellStepMessage = WM_APP + 0x01F0;
// Ends the editing of the cell (its text stored) and edits the next block of
// the table in reading order, the one before with `backwards`; the text of
// the new cell is selected, so that typing replaces it.
void StepCellEdit(CM30715View* view, bool backwards);

// The font height of the editor: -(fontSize x zoom, truncated) x dpi / 72, rounded.
int EditFontHeight(int fontSize, float zoom, int dpi);
// Stored texts break lines with "\n", the edit control with "\r\n".
std::string ToEditText(const std::string& stored);
std::string FromEditText(const std::string& edited);

// The handle 0-7 of the editor frame (grown by 2 px) whose 10 x 10 square
// holds the scrolled point; -1 none or when no editing runs.
int HitEditFrameHandle(CM30715View* view, int x, int y);
// Feedback of the frame while handle editFrameHandle is dragged to (x, y).
void TrackEditFrameResize(CM30715View* view, int x, int y);
// Moves the editor onto the frame last drawn; 0 when none was drawn.
int ApplyEditFrameRect(CM30715View* view);
// The rectangle the dragged handle makes of `frame` (scrolled), held to at
// least 10 x 10 and inside the zoomed slide of width W and height H.
RECT EditFrameAfterDrag(RECT frame, int handle, int x, int y, int W, int H);
