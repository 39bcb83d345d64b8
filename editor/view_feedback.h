// The drag feedback of the editing view is drawn straight onto its window:
// the screen area under it is kept in the save-under surface and put back
// before the next drawing and at the end of the drag. Also the view's
// cursors with their mouse capture, and the guidance texts of the status bar.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// Positions in the view's cursor table (CM30715View::ViewCursor).
enum ViewCursorIndex {
    kCursorArrow = 0,
    kCursorHand = 1,
    kCursorResize0 = 2,   // .. 9: the resize cursors of classes 0-7
    kCursorForbidden = 10,
    kCursorSide = 11,
    kCursorPoint = 12,
    kCursorWidth = 13,
    kCursorHeight = 14,
    kCursorMove = 15,
    kCursorRotate = 16,
    kCursorRadius = 17,
    kCursorZoomIn = 18,
    kCursorZoomOut = 19,
    kCursorPick = 20,
    kCursorSizeWE = 21,
    kCursorSizeNS = 22,
    kCursorSizeNESW = 23,
    kCursorSizeNWSE = 24,
    kCursorInsert = 25,
    kCursorLink = 26,
    kCursorText = 27,
    kCursorTilt = 28,
    kCursorSpacing = 29,
    kCursorBend = 30,
};

// Copies the saved area back onto dc at feedbackRect; nothing when that is
// empty. feedbackRect itself stays.
void RestoreFeedbackArea(CM30715View* view, HDC dc);
// Clips a client rectangle to the window's client area, in place.
void ClampRectToClient(RECT& rect, HWND window);
// The first half of every feedback drawing: puts the last saved area back,
// clips `area` (client) to the client area, saves what the screen shows
// there and remembers it in feedbackRect.
void SaveFeedbackArea(CM30715View* view, HDC dc, RECT area);
// The end of a feedback: the saved area goes back and feedbackRect is emptied.
void EndFeedback(CM30715View* view);
// A closed frame through `points` (the first point repeated at the end by
// the caller) with the three pens of a moving frame: widths 3, 2, 1.
void DrawMovingFrame(HDC dc, const POINT* points, int count);

// Shows the cursor and captures the mouse for the window.
void CaptureMouseWithCursor(HWND window, HCURSOR cursor);
// Shows cursor `index` of the view; the arrow releases the capture, any
// other cursor captures the mouse.
void SetViewCursor(CM30715View* view, int index);
// The status bar's information area, when "SYS" "DspGuide" is on (an empty
// text is always written).
void ShowGuidance(const std::string& text);
// The position and colour panes of the pointer.
void ShowPointerPanes(const std::string& position, const std::string& colour);
