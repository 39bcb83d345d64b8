// The editing view's zoom, scrolling, console commands and context menus.
#include "editor/m30715view.h"
#include "editor/object_clipboard.h"
#include "editor/delete_and_cycle.h"
#include "editor/property_bridge.h"
#include "editor/app.h"
#include "editor/attribute_commands.h"
#include "editor/deco_text_commands.h"
#include "editor/view_image_commands.h"
#include "editor/fit_commands.h"
#include "editor/selection.h"
#include "editor/selection_commands.h"
#include "editor/view_menu_choice.h"
#include "editor/view_context_hit.h"
#include "editor/view_table_commands.h"
#include "editor/view_zoom.h"
#include "editor/video_preview.h"
#include "core/undo.h"
#include "core/app_helpers.h"
#include "fw/document.h"
#include "res/editor_ids.h"

namespace {

// Pairs a zoom command id with the zoom factor it sets.
struct ZoomCommand {
    UINT id;
    float zoom;
};
const ZoomCommand kZoomCommands[] = {
    {ID_ZOOM_10, 0.1f},  {ID_ZOOM_25, 0.25f}, {ID_ZOOM_50, 0.5f},  {ID_ZOOM_100, 1.0f},
    {ID_ZOOM_200, 2.0f}, {ID_ZOOM_300, 3.0f}, {ID_ZOOM_400, 4.0f},
};

}   // namespace

// A scroll that is still moving hides a visible console once and notes that it did. SB_ENDSCROLL
// shows it again only when the scroll itself hid it, so a console that was already off stays off.
void CM30715View::HideConsoleWhileScrolling(UINT code)
{
    if (code == SB_ENDSCROLL && consoleHiddenForScroll) {
        consoleHiddenForScroll = 0;
        consoleVisible = 1;
        Redraw();
    } else if (code != SB_ENDSCROLL && consoleVisible) {
        consoleVisible = 0;
        consoleHiddenForScroll = 1;
        Redraw();
    }
}

bool CM30715View::OnScroll(int bar, UINT code, int thumb)
{
    HideConsoleWhileScrolling(code);
    // The base class scrolls first, then the new position is stored in the document header.
    bool done = FwScrollView::OnScroll(bar, code, thumb);
    POINT p = GetScrollPosition();
    Doc().header.scrollX = p.x;
    Doc().header.scrollY = p.y;
    return done;
}

void CM30715View::ToggleConsoleShown()
{
    DocumentHeader& h = Doc().header;
    h.consoleShown = h.consoleShown ? 0 : 1;
    consoleVisible = h.consoleShown;
    Redraw();
    NoteViewSettingChanged();
}

void CM30715View::ResetConsolePosition()
{
    // A visible console is hidden and drawn away before its position changes. It always ends
    // visible at kConsoleHome, while the header's consoleShown flag is left as it was.
    if (consoleVisible) {
        consoleVisible = 0;
        Redraw();
    }
    Doc().header.consolePos = kConsoleHome;
    consoleVisible = 1;
    Redraw();
}

bool CM30715View::OnMouse(const FwMouseEvent& e)
{
    const POINT p = {e.x, e.y};
    switch (e.message) {
    case WM_RBUTTONUP:
        OnRButtonUp(e.keys, e.x, e.y);
        return true;
    case WM_LBUTTONDOWN:
        // A press anywhere in the view, the empty slide area included, gives
        // it the keys; one while something is edited in place gives them
        // once it is handled (OnLButtonDown).
        if (editingIndex < 0 && Handle() && GetFocus() != Handle())
            SetFocus(Handle());
        OnLButtonDown(e.keys, p);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(e.keys, p);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(e.keys, p);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(e.keys, p);
        break;
    default:
        break;
    }
    // Every mouse message, whether handled above or not, also goes on to the base scroll view.
    return FwScrollView::OnMouse(e);
}

void CM30715View::OnRButtonUp(UINT flags, int x, int y)
{
    (void)flags;
    DocumentHeader& h = Doc().header;
    const POINT scroll = GetScrollPosition();
    // Client coordinates plus the scroll give document coordinates. For example, a click at
    // (10,20) with scroll (100,0) gives (110,20).
    dropPoint = POINT{x + scroll.x, y + scroll.y};
    ContextHit hit;
    hit.videoTestActive = videoPreview.active != 0;
    hit.onConsole = ConsoleHitTest(false, x, y) >= 0;
    hit.outsideSlide =
        dropPoint.x > ZoomedLength(h.slideWidth, h.zoom) || dropPoint.y > ZoomedLength(h.slideHeight, h.zoom);
    // Objects are hit-tested only when no test is playing and the click is off the console.
    if (!hit.videoTestActive && !hit.onConsole)
        ContextHitAt(this, dropPoint, hit);
    ContextMenuChoice choice = ChooseContextMenu(hit, Doc());
    SelectForContextMenu(this, hit, choice);
    if (!choice.menu)
        return;
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(choice.menu));
    if (!menu)
        return;
    HMENU sub = GetSubMenu(menu, choice.subMenu);
    ContextMenuInputs in;
    in.dspRound = theApp.SysSwitches.DspRound;
    in.wakuRendo = theApp.GetProfileInt("Last", "WakuRendo", 0);
    in.videoTestActive = videoPreview.active != 0;
    in.videoTestPaused = videoPreview.paused != 0;
    // A main selection of -1 makes this true for a look into any object.
    in.videoLookUnderWay = TestLookUnderWay(this, h.mainSelection);
    in.clipboardObjectCount = clipboard.objectCount;
    in.selectedHandle = h.selectedHandle;
    in.consoleShown = h.consoleShown != 0;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    for (const MenuItemState& s : ContextMenuStates(choice.menu, choice.subMenu, in, Doc())) {
        EnableMenuItem(sub, s.id, MF_BYCOMMAND | (s.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(sub, s.id, MF_BYCOMMAND | (s.checked ? MF_CHECKED : MF_UNCHECKED));
    }
    // Paste here only when the clipboard offers something to paste.
    const bool pastable = !videoPreview.active && GetClipboardKind(this) != kClipboardNothing;
    // Set after the loop, so it overrides whatever state the loop gave this item.
    EnableMenuItem(sub, 434, MF_BYCOMMAND | (pastable ? MF_ENABLED : MF_GRAYED));
    POINT screen = {x, y};
    ClientToScreen(Handle(), &screen);
    if (choice.menu == kIdrDecoTextMenu) {
        // Two of this menu's commands share their numbers with ribbon
        // controls, so the choice is run here rather than routed.
        const UINT id = static_cast<UINT>(TrackPopupMenu(
            sub, TPM_CENTERALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, Handle(),
            nullptr));
        DestroyMenu(menu);
        // An id of 0 means the menu was dismissed. The menu is destroyed before the choice runs,
        // and commands the deco-text handler does not take are sent to the view as WM_COMMAND.
        if (id && !RunDecoTextMenuCommand(this, id))
            SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return;
    }
    // Without TPM_RETURNCMD the chosen command reaches the view as a WM_COMMAND message.
    TrackPopupMenu(sub, TPM_CENTERALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
}

bool CM30715View::OnCommand(UINT id)
{
    // Handlers are asked in order and the first to claim the id ends the search. Zoom, the switch
    // below and finally RunSelectionCommand only see ids that none of them took.
    if (OnTableCommand(this, id) || OnSlideCommand(this, id) || OnClipboardCommand(this, id))
        return true;
    if (OnAttributeCommand(this, id) || OnFitCommand(this, id) || OnVideoTestCommand(this, id) ||
        OnViewImageCommand(this, id))
        return true;
    // Linear search of the table. For example, ID_ZOOM_200 calls ZoomTo(2.0f).
    for (const ZoomCommand& z : kZoomCommands)
        if (z.id == id) {
            ZoomTo(z.zoom);
            return true;
        }
    switch (id) {
    case ID_ZOOM_FIT:
        ZoomToFit();
        return true;
    case ID_TOGGLE_CONSOLE:
        ToggleConsoleShown();
        return true;
    case ID_RESET_CONSOLE:
        ResetConsolePosition();
        return true;
    case ID_CANCEL_MODES:
        CancelModes(this);
        return true;
    case ID_DELETE_SELECTION:
        DeleteSelection(this);
        return true;
    case ID_DELETE_DETACHED_TEXT:
        DeleteDetachedTextCommand(this);
        return true;
    case ID_VIEW_PROPERTIES:
        RefreshPropertyPane(1, this);
        return true;
    default:
        return RunSelectionCommand(this, id);
    }
}

bool CM30715View::OnUpdateCommand(FwCmdUI& ui)
{
    if (ui.id == ID_TOGGLE_CONSOLE) {
        ui.SetCheck(Doc().header.consoleShown != 0);
        return true;
    }
    if (ui.id == ID_RESET_CONSOLE) {
        // Reset is offered only while the console is not visible.
        ui.Enable(!consoleVisible);
        return true;
    }
    return UpdateSelectionCommand(this, ui);
}
