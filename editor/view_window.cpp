// The editing view as a window: its creation with the drop target, the first
// update of a document, the document's updates, its timers and its destruction.
#include "editor/m30715view.h"
#include "editor/app.h"
#include "editor/startup_trace.h"
#include "editor/drop_target.h"
#include "editor/in_place_edit.h"
#include "editor/object_commands.h"
#include "editor/property_bridge.h"
#include "editor/video_preview.h"
#include "editor/hover_highlight.h"
#include "core/app_helpers.h"
#include "core/undo.h"
#include "core/view_hints.h"
#include "fw/document.h"
#include "render/texture_table.h"

namespace {

// Window class name that Create passes to CreateView.
const char kViewClass[] = "TessalyEditView";

}   // namespace

// Stops test playback and frees every held resource. theApp.view is cleared only while it still
// points at this view, so another view registered there stays.
CM30715View::~CM30715View()
{
    ReleaseTestPlayback(this);
    ReleaseAll();
    if (theApp.view == this)
        theApp.view = nullptr;
}

// Frees the texture sheet, both editors, every work surface pair, the pattern bitmap, the
// clipboard's held objects and tables, and the tooltip window. The editor and tooltip pointers are
// nulled afterwards, so a repeated call neither deletes nor destroys them twice.
void CM30715View::ReleaseAll()
{
    SetTextureSheet(nullptr, 0, 0, 0, 0);
    delete inPlaceEditor;
    inPlaceEditor = nullptr;
    delete cellEditor;
    cellEditor = nullptr;
    for (WorkSurfacePair* p :
         {&saveUnderSurface, &paintSurface, &consoleImage, &consoleSurface, &digitStrip, &ballImages[0],
          &ballImages[1], &linkMarker})
        p->Release();
    for (WorkSurfacePair& p : transitionImages)
        p.Release();
    patternBitmap.Reset();
    if (clipboard.objectCount < 0)
        clipboard.objectCount = 0;   // connector-end memory holds no records
    ReleaseHeldObjects(clipboard);
    ReleaseHeldTables(clipboard);
    if (toolTip)
        ::DestroyWindow(toolTip);
    toolTip = nullptr;
}

// False when PreCreateWindow or CreateView fails. The drop target is registered only once the
// window exists, and OnDestroy revokes it.
bool CM30715View::Create(HWND parent, UINT id, const RECT& rect)
{
    if (!PreCreateWindow())
        return false;
    if (!CreateView(parent, id, rect, kViewClass))
        return false;
    StartupMark("view: window");
    RegisterViewDropTarget(this);   // without it, drops of other programs are refused
    return true;
}

// Creates the balloon tooltip once, owned by the view's window, and returns whether one exists.
// Without a view window nothing is created and the result is false. The delays are in
// milliseconds: the tip appears after 100, hides after 3000 and reshows after 2000.
bool CM30715View::EnsureToolTip()
{
    if (toolTip || !Handle())
        return toolTip != nullptr;
    toolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX, 0, 0, 0,
                              0, Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!toolTip)
        return false;
    SendMessage(toolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 100);
    SendMessage(toolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 3000);
    SendMessage(toolTip, TTM_SETDELAYTIME, TTDT_RESHOW, 2000);
    RECT margin = {2, 1, 2, 1};
    SendMessage(toolTip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    SendMessage(toolTip, TTM_SETTIPBKCOLOR, 0xFFFFFF, 0);
    SendMessage(toolTip, TTM_SETTIPTEXTCOLOR, 0x663300, 0);
    SendMessage(toolTip, TTM_SETMAXTIPWIDTH, 0, 512);
    return true;
}

// The destructor calls ReleaseTestPlayback again after this.
void CM30715View::OnDestroy()
{
    ReleaseTestPlayback(this);
    RevokeViewDropTarget(this);
}

// Sets every transient view state to its idle value (-1 or 0) and empties undo and redo. The
// scroll sizes are applied before scrolling, so the header's saved position falls inside the new
// range.
void CM30715View::OnInitialUpdate()
{
    DocumentHeader& h = Doc().header;
    ApplyScrollSizes();
    ScrollToPosition(POINT{h.scrollX, h.scrollY});
    clipboard.objectCount = 0;
    clipboard.tableCount = 0;
    h.mainSelection = -1;
    h.selectedHandle = 99;
    hover.index = -1;
    editingIndex = -1;
    selectedSide = -1;
    arcMarkIndex = -1;
    dragPoint = POINT{-1, -1};
    attachCandidate[0] = attachCandidate[1] = -1;
    attachCandidatePoint[0] = attachCandidatePoint[1] = -2;
    columnBorder = rowBorder = dialRotating = dialRadiusDragging = -1;
    bandActive = pickColourMode = eraseBackground = editFrameDragging = textFrameTargeted = 0;
    connectorHandle = 0;
    consoleDragging = consoleActive = consoleRingDragging = consoleHiddenForScroll = 0;
    videoPreview.active = videoPreview.paused = 0;
    GetUndoStacks().undoCount = 0;
    GetUndoStacks().redoCount = 0;
    if (Handle()) {
        DragAcceptFiles(Handle(), TRUE);
    }
    FwDocument* doc = theApp.Document();
    // Only a document with a path name takes its saved console visibility and gets every object
    // and table deselected. Each loop stops at once when its runtime array is null.
    if (doc && !doc->GetPathName().empty()) {
        consoleVisible = h.consoleShown;
        for (int i = 0; i < h.objectCount && Doc().objectRuntimes; ++i) {
            Doc().objectRuntimes[i].selected = 0;
            InvalidateTextLayout(i);
        }
        for (int t = 0; t < h.tableCount && Doc().tableRuntimes; ++t)
            Doc().tableRuntimes[t].selected = 0;
    }
    DrawZoomConsole();
    Redraw();
}

// Runs the work for the hint; the sender is ignored and unknown hints do nothing.
void CM30715View::OnUpdate(FwView* sender, int hint, void* detail)
{
    (void)sender;
    switch (hint) {
    case kHintRedraw:
        Redraw();
        break;
    case kHintStatusBar:
        // The status bar is there once the frame has made the strip too.
        if (theApp.pageView)
            UpdateStatusBar(false);
        break;
    case kHintScrollSizes:
        ApplyScrollSizes();
        // Scroll sizes come first here too, so the saved position is kept within them.
        ScrollToPosition(POINT{Doc().header.scrollX, Doc().header.scrollY});
        break;
    case kHintZoom:
        DrawZoomConsole();
        break;
    case kHintUndoStep:
        // The cells of the replaced tables are no longer selected.
        theApp.tableSub.cellTable = -1;
        theApp.tableSub.ClearCellSelection();
        textFrameTargeted = 0;
        // An undo or redo empties the held copies, as Delete does: a paste
        // of "[OBJ]" afterwards does nothing.
        ReleaseHeldObjects(clipboard);
        RefreshPropertyPane(1, this);
        break;
    case kHintEditText:
        // The result goes into the int that detail points at; a null detail edits nothing.
        if (detail)
            *static_cast<int*>(detail) = EditObjectText(this);
        break;
    default:
        break;
    }
}

// True only for the two timers handled here; any other id returns false and is left to the caller.
bool CM30715View::OnTimer(UINT_PTR id)
{
    if (id == kVideoTestTimer) {
        OnVideoTestTimer(this);
        return true;
    }
    if (id != kHoverTimer)
        return false;
    DrawHoverFrame(this);
    return true;
}
