// Keys and wheel of the editing view.
#include "editor/view_keys.h"
#include "editor/node_editing.h"
#include "editor/arc_editing.h"
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/connector_drag.h"
#include "editor/delete_and_cycle.h"
#include "editor/hover_highlight.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "editor/object_commands.h"
#include "editor/object_move.h"
#include "editor/property_bridge.h"
#include "editor/rotation_circles.h"
#include "editor/selection.h"
#include "editor/view_drags.h"
#include "editor/view_feedback.h"
#include "editor/view_hit_test.h"
#include "editor/video_preview.h"
#include "show/video_player.h"
#include "core/undo.h"

namespace {

// Ten degrees and one degree in radians, the rotation steps of a wheel message.
const double kTenDegrees = 0.1745329238474369;
const double kOneDegree = 0.01745329238474369;

// GetKeyState sets the high-order bit while the key is down, which makes the result negative.
bool CtrlHeld()
{
    return GetKeyState(VK_CONTROL) < 0;
}

// The step of an arrow key in view pixels; false for any other key.
bool ArrowStep(UINT key, int magnitude, int& dx, int& dy)
{
    // Both steps are zeroed first, so a caller gets 0, 0 for any key that is not an arrow.
    dx = dy = 0;
    switch (key) {
    case VK_LEFT:
        dx = -magnitude;
        return true;
    case VK_RIGHT:
        dx = magnitude;
        return true;
    case VK_UP:
        dy = -magnitude;
        return true;
    case VK_DOWN:
        dy = magnitude;
        return true;
    default:
        return false;
    }
}

// Moves what the arrow keys work on by (dx, dy) view pixels: the first case
// that applies.
void MoveByKey(CM30715View* view, int dx, int dy)
{
    DocumentHeader& h = Doc().header;
    // The console, when shown and active, takes the arrow step before any selection does.
    if (view->consoleVisible && view->consoleActive) {
        EndConsoleDrag(view, 0, 0, dx, dy);
        return;
    }
    const int m = h.mainSelection;
    // A main selection from kTableSelectionBase up stands for a table selection, not an object
    // index. It must be tested before the range check below, which would reject it.
    if (m >= kTableSelectionBase) {
        TableViewState& state = view->tableView;
        state.window = view->Handle();
        state.scroll = view->GetScrollPosition();
        // The table code gets the view window and current scroll position, a zero point, and the
        // step as the offset.
        tableedit::MoveSelected(theApp.tableSub, POINT{0, 0}, dx, dy, false, state);
        return;
    }
    if (m < 0 || m >= h.objectCount)
        return;
    // An arc mark being worked on takes the step ahead of the connector itself.
    if (view->arcMarkIndex >= 0) {
        MoveArcMark(view, 0, 0, dx, dy);
        return;
    }
    const ObjectRecord& r = Doc().objects[m];
    // On a node with an adjust handle chosen, the step moves that handle instead of the node.
    if (r.kind == kObjectKindNode && h.currentAdjustHandle >= 0) {
        nodeedit::StepAdjustHandle(dx, dy);
        return;
    }
    if (r.kind == kObjectKindConnector && h.selectedHandle >= kArcStartHandle &&
        h.selectedHandle <= kArcEndHandle) {
        // The two end handles go through the end-drag path, as a mouse drag of an end would.
        // Handles between them step through arcedit.
        if (h.selectedHandle == kArcStartHandle || h.selectedHandle == kArcEndHandle) {
            EndArcEndDrag(view, 0, 0, dx, dy);
        } else {
            ArcHandleState& state = view->arcHandle;
            state.view = view;
            state.scroll = view->GetScrollPosition();
            arcedit::StepHandle(state, dx, dy);
        }
        return;
    }
    // Targeted text frames move in preference to their objects. Otherwise the main object's kind
    // decides how the selection moves.
    if (view->textFrameTargeted)
        MoveTextFrames(view, 0, 0, dx, dy);
    else if (r.kind == kObjectKindConnector)
        MoveSelectedArcs(view, 0, 0, dx, dy, false);
    else if (r.kind == kObjectKindNode)
        MoveSelection(view, 0, 0, dx, dy, false);
    else if (r.kind == kObjectKindDecoText)
        view->decoEditor.MoveSelected(view, false, 0, 0, dx, dy);
    // The pane follows the step.
    if (h.mainSelection >= 0)
        RefreshPropertyPane(1, view);
}

// Scrolls by the wheel's pixel step, the console hidden meanwhile.
void ScrollByWheel(CM30715View* view, UINT keys, int pixels)
{
    // If the window has no vertical scroll bar style, the wheel does nothing here.
    if (!(GetWindowLongPtrA(view->Handle(), GWL_STYLE) & WS_VSCROLL))
        return;
    // Key states are compared as exact combinations. Shift, Ctrl+Shift or the right button alone
    // scroll sideways, while Shift with the left button also held scrolls vertically.
    const bool sideways = keys == MK_SHIFT || keys == (MK_CONTROL | MK_SHIFT) || keys == MK_RBUTTON;
    const int shown = view->consoleVisible;
    if (shown) {
        view->consoleVisible = 0;
        view->Redraw();
    }
    view->ScrollBy(sideways ? pixels : 0, sideways ? 0 : pixels);
    const POINT p = view->GetScrollPosition();
    // The position after scrolling is stored in the document header.
    Doc().header.scrollX = p.x;
    Doc().header.scrollY = p.y;
    if (shown) {
        view->consoleVisible = 1;
        view->Redraw();
    }
}

}   // namespace

WheelSteps WheelStepsFor(UINT keys, int delta)
{
    // Keys alone or any other combination give ten degrees and 10 pixels. A negative delta keeps
    // the signs and a positive one flips them. For example, plain delta 120 gives -10 degrees and
    // -10 pixels, while Ctrl+Shift with 120 gives +1 degree and +1 pixel.
    WheelSteps s = {kTenDegrees, 10};
    if (keys == MK_CONTROL) {
        s = WheelSteps{kOneDegree, 1};
    } else if (keys == (MK_CONTROL | MK_SHIFT)) {
        s = WheelSteps{-kOneDegree, -1};
    } else if (keys == MK_RBUTTON) {
        s = WheelSteps{-kTenDegrees, -10};
    }
    if (delta > 0) {
        s.rotation = -s.rotation;
        s.pixels = -s.pixels;
    }
    return s;
}

void OnViewKeyDown(CM30715View* view, UINT key)
{
    // While a video preview runs, keys do nothing here, though the framework still sees them.
    if (view->videoPreview.active)
        return;
    int dx, dy;
    if (key == VK_TAB) {
        const bool backwards = GetKeyState(VK_SHIFT) < 0;
        // Tab cycles the main selection's sides when one of its sides is selected, and otherwise
        // cycles the selection itself. Shift reverses the direction.
        if (Doc().header.mainSelection >= 0 && view->selectedSide >= 0)
            CycleSelectedSide(view, backwards);
        else
            CycleSelection(view, backwards);
        return;
    }
    // Ctrl makes the step 1 view pixel instead of 10. Keys other than arrows stop here.
    if (!ArrowStep(key, CtrlHeld() ? 1 : 10, dx, dy))
        return;
    StopHoverAnimation(view);
    MoveByKey(view, dx, dy);
}

bool OnViewMouseWheel(CM30715View* view, WPARAM wParam, LPARAM lParam)
{
    // The wheel message carries screen coordinates. The short casts keep negative values on
    // monitors left of or above the primary one.
    POINT client = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(view->Handle(), &client);
    const POINT scroll = view->GetScrollPosition();
    const POINT p = {client.x + scroll.x, client.y + scroll.y};
    // Feedback drawing is restored on screen and its rectangle emptied before any of the actions
    // below.
    if (!IsRectEmpty(&view->feedbackRect)) {
        HDC dc = GetDC(view->Handle());
        RestoreFeedbackArea(view, dc);
        ReleaseDC(view->Handle(), dc);
        view->feedbackRect = RECT{0, 0, 0, 0};
    }
    const UINT keys = GET_KEYSTATE_WPARAM(wParam);
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    const WheelSteps steps = WheelStepsFor(keys, delta);
    // The actions are tried in order and the first that applies wins. They are a decorated text's
    // dial and then a rotation circle (both only with DspRound on), the console ring's zoom, a
    // Ctrl font step over a picture quadrilateral, and finally scrolling.
    if (theApp.SysSwitches.DspRound && !view->textFrameTargeted &&
        view->decoEditor.TurnDialByWheel(view, p.x, p.y, steps.rotation))
        return true;
    if (theApp.SysSwitches.DspRound &&
        (HitArcCircle(view, p) >= 0 || HitNodeCircle(view, p) >= 0 || HitTextCircle(view, p) >= 0)) {
        RotateSelectionBy(view, steps.rotation);
        return true;
    }
    // The ring test takes client coordinates, unlike the scrolled point the hit tests use.
    if (view->consoleActive && IsOnConsoleRing(client)) {
        view->ZoomBy(steps.pixels);
        return true;
    }
    if ((keys & MK_CONTROL) && HitPictureQuad(p) >= 0) {
        // Only the delta's sign matters here: one font point per message, whatever the notch size.
        StepFontSize(view, delta > 0 ? 1 : -1);
        return true;
    }
    ScrollByWheel(view, keys, steps.pixels);
    // Every path reports the wheel as used, so WindowProc never passes it to the framework.
    return true;
}

void StepFontSize(CM30715View* view, int step)
{
    const DocumentHeader& h = Doc().header;
    if (h.mainSelection < 0 || !Doc().objects)
        return;
    bool snapshot = false;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // Only selected objects of the current slide that carry text are changed.
        if (!SelectedOnSlide(i) || !HasObjectText(r))
            continue;
        int size = r.fontSize + step;
        // Size 500 with step +1 clamps back to 500, equals the old size, and is skipped.
        size = size < kMinFontSize ? kMinFontSize : (size > kMaxFontSize ? kMaxFontSize : size);
        if (size == r.fontSize)
            continue;
        // The snapshot is taken once, before the first real change. When no size changes there is
        // no undo step and no refresh.
        if (!snapshot)
            TakeUndoSnapshot();
        snapshot = true;
        r.fontSize = size;
        InvalidateTextLayout(i);
    }
    if (snapshot)
        RefreshView(view, true);
}

LRESULT CM30715View::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view's own messages are answered here with 0 and never reach the framework.
    if (message == kVideoEventMessage) {
        OnVideoTestGraphNotify(this);
        return 0;
    }
    if (message == kVideoTestLookedMessage) {
        OnVideoTestLooked(this, static_cast<int>(wParam), lParam != 0);
        return 0;
    }
    if (message == kCellStepMessage) {
        StepCellEdit(this, static_cast<int>(wParam));
        return 0;
    }
    // A key press goes on to the framework after OnViewKeyDown; a wheel message stops here once
    // the view has used it.
    if (message == WM_KEYDOWN)
        OnViewKeyDown(this, static_cast<UINT>(wParam));
    else if (message == WM_MOUSEWHEEL && OnViewMouseWheel(this, wParam, lParam))
        return 0;
    return FwScrollView::WindowProc(message, wParam, lParam);
}
