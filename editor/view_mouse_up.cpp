// The editing view's release, double-click, erase and colour pick: what a
// drag commits when the button goes up.
#include "editor/m30715view.h"
#include "editor/node_editing.h"
#include "editor/arc_editing.h"
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/arrange.h"
#include "editor/connector_drag.h"
#include "editor/in_place_edit.h"
#include "editor/object_insertion.h"
#include "editor/property_bridge.h"
#include "editor/rotation_circles.h"
#include "editor/view_drags.h"
#include "editor/object_move.h"
#include "editor/object_resize.h"
#include "editor/selection.h"
#include "editor/view_feedback.h"
#include "editor/view_hit_test.h"
#include "editor/view_mouse.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "fw/document.h"
#include <cstdlib>

namespace {

// Moves the selected objects along with a table move (the engine has taken
// the undo snapshot).
void MoveObjectsWithTables(int dx, int dy)
{
    // The table engine calls this through tableView.moveObjects while it moves tables, so selected
    // objects follow the tables by the same dx, dy. With no view, the call does nothing.
    if (theApp.view)
        MoveSelection(theApp.view, 0, 0, dx, dy, true);
}

// True only for a picture node whose media kind is an animated GIF or a video. A double-click
// skips these instead of opening an in-place edit.
bool HoldsMedia(const ObjectRecord& r)
{
    return r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture &&
           (r.params[kParamMediaKind] == kMediaAnimatedGif || r.params[kParamMediaKind] == kMediaVideo);
}

void EndTableFeedback(CM30715View* v)
{
    const RECT& r = v->tableView.saveUnderRect;
    // An all-zero saveUnderRect means no feedback area is saved, so there is nothing to restore. A
    // view without a window handle cannot get a DC either.
    if (!v->Handle() || (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0))
        return;
    HDC dc = GetDC(v->Handle());
    tableedit::RestoreFeedbackArea(v->tableView, dc);
    ReleaseDC(v->Handle(), dc);
    // Zeroing the rect marks the saved area as used up, so a second call restores nothing.
    v->tableView.saveUnderRect = RECT{0, 0, 0, 0};
}

}   // namespace

// Turns a press and a release in scrolled client pixels into document coordinates. Directed modes
// (3 and 11 through 14) keep press as the first corner and release as the second. Every other mode
// is normalised to top-left and bottom-right. Example: press (300,100) and release (100,200) at
// zoom 2 give 50,50,150,100 undirected, and 150,50,50,100 directed.
void BandCorners(int insertMode, POINT press, POINT release, float zoom, int out[4])
{
    POINT a = press, b = release;
    const bool directed = insertMode == 3 || (insertMode >= 11 && insertMode <= 14);
    if (!directed) {
        a = POINT{std::min(press.x, release.x), std::min(press.y, release.y)};
        b = POINT{std::max(press.x, release.x), std::max(press.y, release.y)};
    }
    // Each coordinate is divided by zoom and truncated, so 101 at zoom 2 gives 50.
    out[0] = static_cast<int>(a.x / zoom);
    out[1] = static_cast<int>(a.y / zoom);
    out[2] = static_cast<int>(b.x / zoom);
    out[3] = static_cast<int>(b.y / zoom);
}

void CreateAtBand(CM30715View* v, int insertMode, POINT press, POINT release)
{
    int c[4];
    BandCorners(insertMode, press, release, Doc().header.zoom, c);
    // Insert modes in the table range go to the table engine, which takes the mode as its last
    // argument. Every other mode creates an ordinary object over the same corners.
    if (insertMode >= kTableInsertPlain && insertMode <= kTableInsertHeaderBoth)
        tableedit::CreateTable(theApp.tableSub, v->Handle(), c[0], c[1], c[2], c[3], insertMode);
    else
        CreateObjectAt(v, c[0], c[1], c[2], c[3]);
}

bool CM30715View::OnEraseBackground(HDC dc)
{
    (void)dc;
    // The view paints every pixel itself unless a zoom asks for one erase.
    return eraseBackground == 0;
}

namespace {

// The release of an insertion or selection band: the new object over it, or
// what it encloses selected. A band of 10 px or less does nothing.
void ReleaseBand(CM30715View& v, POINT p)
{
    DocumentHeader& h = Doc().header;
    // The flag is cleared first, so the band ends even when it turns out too small to act on.
    v.bandActive = 0;
    const POINT start = v.bandStart;
    // Only a release within 10 px on both axes counts as a click. A release 8 px right and 30 px
    // down still acts.
    if (std::abs(p.x - start.x) <= 10 && std::abs(p.y - start.y) <= 10)
        return;
    const RECT band = {std::min(p.x, start.x), std::min(p.y, start.y), std::max(p.x, start.x),
                       std::max(p.y, start.y)};
    // An insertion mode takes priority over selection and is reset to 0 after one object.
    // CreateAtBand gets the raw start and release rather than the normalised band, so directed
    // modes keep their order.
    if (theApp.InsertMode > 0) {
        CreateAtBand(&v, theApp.InsertMode, start, p);
        theApp.InsertMode = 0;
    } else if (h.objectCount > 0 || h.tableCount > 0) {
        BandSelect(&v, band);
        // A main selection at or above kTableSelectionBase names a table and is passed through as
        // it is. Any other selection refreshes the pane with 1.
        if (h.mainSelection >= 0)
            RefreshPropertyPane(h.mainSelection >= kTableSelectionBase ? h.mainSelection : 1, &v);
        v.Redraw();
        SetFocus(v.Handle());
    }
}

// What a release commits for the drags that are not a ViewDrag: the zoom
// console, a table border, a decorated text's dials and handles. `changed`
// tells whether the document changed; false when none runs.
bool GestureReleaseStep(CM30715View& v, POINT p, bool& changed)
{
    CDecoTextEditor& deco = v.decoEditor;
    // Only the first running gesture in this order is ended, so one release commits one gesture.
    // The ring drag only clears its flag and reports no change.
    if (v.consoleRingDragging) {
        v.consoleRingDragging = 0;
    } else if (v.consoleDragging) {
        v.consoleDragging = 0;
        EndConsoleDrag(&v, p.x, p.y, 0, 0);
    } else if (v.columnBorder >= 0 || v.rowBorder >= 0) {
        // The second argument tells whether a column border was dragged. Both border indices then
        // return to -1, the idle value.
        tableedit::ApplyBorderDrag(theApp.tableSub, v.columnBorder >= 0, v.tableView);
        v.columnBorder = v.rowBorder = -1;
        changed = true;
    } else if (v.dialRadiusDragging >= 0) {
        // The kind is copied before the flag goes back to -1, because SetDialRadius still needs
        // it.
        const int kind = v.dialRadiusDragging;
        v.dialRadiusDragging = -1;
        deco.SetDialRadius(&v, kind, p.x);
        changed = true;
    } else if (v.dialRotating >= 0) {
        // The final rotation is taken from the release point before the dial flag resets.
        // snapshotTaken is cleared for the next rotation.
        deco.RotateByMouse(&v, true, p.x, p.y);
        v.dialRotating = -1;
        deco.snapshotTaken = false;
        changed = true;
    } else if (deco.draggedHandleKind != kDecoHandleNone) {
        deco.EndHandleDrag(&v);
        changed = true;
    } else {
        // None of these gestures was running, so the caller goes on to the ViewDrag. In that case
        // `changed` is left as the caller set it.
        return false;
    }
    return true;
}

// What a release commits for the running ViewDrag, which ends. True when the
// document changed.
bool DragReleaseStep(CM30715View& v, POINT client, POINT p)
{
    DocumentHeader& h = Doc().header;
    // The drag is copied and ended before its commit runs, so every commit below sees a view with
    // no drag in progress.
    const ViewDrag drag = v.drag;
    v.EndDrag();
    switch (drag) {
    case ViewDrag::None:
        return false;
    // A cell-selection drag changes nothing in the document. It only gives the pane to the cell
    // table and clears the main selection, so no object stays primary.
    case ViewDrag::CellSelect:
        if (theApp.tableSub.HasCellSelection(Doc())) {
            RefreshPropertyPane(kTableSelectionBase + theApp.tableSub.cellTable, &v);
            h.mainSelection = -1;
            v.Redraw();
        }
        return false;
    case ViewDrag::TableResize:
        tableedit::ApplyFrameRect(theApp.tableSub, v.tableView);
        return true;
    // MoveObjectsWithTables is installed so the engine carries selected objects along. The pane is
    // refreshed here, and false is returned so the caller does not refresh it again.
    case ViewDrag::TableMove:
        ShowGuidance("");
        v.tableView.moveObjects = MoveObjectsWithTables;
        tableedit::MoveSelected(theApp.tableSub, p, 0, 0, false, v.tableView);
        RefreshPropertyPane(1, &v);
        return false;
    case ViewDrag::TextCircleRadius:
    case ViewDrag::ArcCircleRadius:
    case ViewDrag::NodeCircleRadius:
        SetCircleRadius(&v, p.x);
        return true;
    // A rotation commits nothing on release. It still returns true so the pane is refreshed with
    // the values left behind.
    case ViewDrag::TextCircleRotate:
    case ViewDrag::ArcCircleRotate:
    case ViewDrag::NodeCircleRotate:
        return true;
    case ViewDrag::TextFrameResize:
        EndResize(&v, false, p.x, p.y);
        return true;
    // The moves of text frames, arcs, nodes and decorated text take the unscrolled client point.
    // The other commits take the scrolled p.
    case ViewDrag::TextFrameMove:
        ShowGuidance("");
        MoveTextFrames(&v, client.x, client.y, 0, 0);
        return true;
    case ViewDrag::ArcEnd:
        EndArcEndDrag(&v, p.x, p.y, 0, 0);
        return true;
    case ViewDrag::ArcMove:
        MoveSelectedArcs(&v, client.x, client.y, 0, 0, false);
        return true;
    case ViewDrag::ArcMark:
        ShowGuidance("");
        MoveArcMark(&v, p.x, p.y, 0, 0);
        return true;
    case ViewDrag::ShapeResize:
        EndResize(&v, true, p.x, p.y);
        return true;
    case ViewDrag::NodeMove:
        MoveSelection(&v, client.x, client.y, 0, 0, false);
        ShowGuidance(
            "Ctrlキーを押しながらクリックで追加選択、Shiftキーを押しながらクリックで選択を解除できます");
        return true;
    case ViewDrag::DecoTextMove:
        ShowGuidance("");
        // A decorated-text move counts as a change only when MoveSelected returns nonzero.
        return v.decoEditor.MoveSelected(&v, false, client.x, client.y, 0, 0) != 0;
    case ViewDrag::BalloonTail:
        nodeedit::EndBalloonTailDrag(p.x, p.y);
        return true;
    case ViewDrag::AdjustHandle:
        // previousSelection decides whose handle was dragged. A valid index of a node goes to the
        // node engine. Anything else, including -1 or an index past objectCount, goes to the arc
        // engine with arcHandle.
        if (v.previousSelection >= 0 && v.previousSelection < h.objectCount &&
            Doc().objects[v.previousSelection].kind == kObjectKindNode) {
            nodeedit::DragAdjustHandle(p.x, p.y);
            RefreshPropertyPane(1, &v);
        } else {
            arcedit::ApplyHandleDrag(theApp.arcSub, v.arcHandle, p.x, p.y);
        }
        return true;
    // Ending a slide-border drag reports false, so no pane refresh follows.
    case ViewDrag::SlideWidth:
    case ViewDrag::SlideHeight:
        EndSlideBorderDrag(&v, drag == ViewDrag::SlideWidth, p.x, p.y);
        return false;
    }
    return false;
}

}   // namespace

void CM30715View::OnLButtonUp(UINT keys, POINT client)
{
    DocumentHeader& h = Doc().header;
    // dragKeys keeps the key state at release for the commit functions to read.
    dragKeys = keys;
    const POINT p = ScrolledPoint(client);
    // While a cell or in-place edit is open, a release only ends a drag of the edit frame. No
    // other gesture is committed.
    if (editingIndex >= 0) {
        if (editFrameDragging) {
            editFrameDragging = 0;
            EndFeedback(this);
            ApplyEditFrameRect(this);
        }
        return;
    }
    EndFeedback(this);
    // Object and table feedback is erased before any commit. The table view is synced before the
    // table engine calls below use it.
    EndTableFeedback(this);
    SyncTableView(this);
    bool changed = false;
    // The band comes first, then the non-ViewDrag gestures, then the ViewDrag. At most one of them
    // commits per release.
    if (bandActive)
        ReleaseBand(*this, p);
    else if (!GestureReleaseStep(*this, p, changed))
        changed = DragReleaseStep(*this, client, p);
    // The pane shows the values the drag left, not those it began with.
    if (changed && h.mainSelection >= 0)
        RefreshPropertyPane(h.mainSelection >= kTableSelectionBase ? h.mainSelection : 1, this);
    // Capture is released only when this window holds it, so another window's capture is left
    // alone.
    if (Handle() && GetCapture() == Handle())
        ReleaseCapture();
}

void CM30715View::OnLButtonDblClk(UINT keys, POINT client)
{
    DocumentHeader& h = Doc().header;
    dragKeys = keys;
    const POINT p = ScrolledPoint(client);
    // Selects the table under p and, when a cell was hit, starts editing it. Returns true whenever
    // a table was hit, even when no cell was under the point.
    auto tableHit = [&]() {
        int col = -1, row = -1;
        const int t = theApp.tableSub.HitTest(Doc(), p, nullptr, nullptr, &col, &row, nullptr);
        if (t < 0)
            return false;
        EndCellSelection(this);
        h.mainSelection = kTableSelectionBase + t;
        Doc().tableRuntimes[t].selected = 1;
        if (col >= 0 && row >= 0) {
            SyncTableView(this);
            tableedit::BeginCellEdit(theApp.tableSub, col, t, tableView, row);
            // Setting editingIndex makes OnLButtonUp ignore releases, except edit-frame drags,
            // while the cell is being edited.
            editingIndex = tableView.dragTarget;
            AttachCellEditor();
        }
        return true;
    };
    // With tables in front, a table takes the double-click before objects do. Otherwise tables are
    // tried only when no object is hit.
    if (h.tablesInFront && tableHit())
        return;
    ObjectHit hit;
    if (HitTestObjects(this, false, false, p, hit) >= 0) {
        const ObjectRecord& r = Doc().objects[hit.index];
        // Decorated text and pictures that hold a GIF or a video get no in-place edit, so the
        // double-click does nothing.
        if (hit.kind == kObjectKindDecoText || HoldsMedia(r))
            return;
        // The selection is replaced by the hit object alone before its edit begins.
        ClearSelection(this);
        Doc().objectRuntimes[hit.index].selected = 1;
        h.mainSelection = hit.index;
        textFrameTargeted = hit.textFrame;
        RefreshPropertyPane(1, this);
        BeginInPlaceEdit(hit.index);
        return;
    }
    // The pane is refreshed even when no object is hit.
    RefreshPropertyPane(1, this);
    if (!h.tablesInFront)
        tableHit();
}

// Adds index to the selection without clearing the others and makes it the main selection. Missing
// runtimes or an index outside 0 to objectCount-1 do nothing.
void CM30715View::SelectPicture(int index)
{
    DocumentHeader& h = Doc().header;
    if (!Doc().objectRuntimes || index < 0 || index >= h.objectCount)
        return;
    Doc().objectRuntimes[index].selected = 1;
    h.mainSelection = index;
    RefreshPropertyPane(1, this);
    Redraw();
}

void PickPictureColour(CM30715View* v, POINT p)
{
    int index = -1;
    COLORREF colour = 0;
    // Nothing happens unless a colour was picked on a picture with a valid index.
    if (!PickImageColourAt(v, p.x, p.y, &index, &colour) || index < 0)
        return;
    ObjectRecord& r = Doc().objects[index];
    // The colour under the pointer is the placeholder's grey, none of the
    // picture's own.
    if (RefuseKeptPictureEdit(r.picture, v->Handle()))
        return;
    // snap stays true unless the GIF conversion succeeds. In that case the converter's transparent
    // value is stored as it is.
    bool snap = true;
    // The question is asked only while no transparent colour is set (-1). It is also limited to a
    // picture whose colours overflow the 256-entry table and that is at least 391 px each way.
    if (r.transparentColour == -1 && r.picture) {
        COLORREF colours[256];
        int count = 0, overflow = 0;
        SIZE size = {0, 0};
        CollectPictureColours(colours, &count, &overflow, r.picture, &size);
        if (overflow && size.cx >= 391 && size.cy >= 391) {
            // Cancel drops the pick. Yes keeps the picture and snaps the colour. No converts the
            // picture to a GIF under a wait cursor.
            const int answer = ShowMessage(kMsgAskMemorySize, v->Handle(), std::string(), MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return;
            if (answer == IDNO) {
                HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
                IPicture* picture = r.picture;
                int transparent = static_cast<int>(colour);
                const int ok = theApp.gifSub.PictureToGif(v->Handle(), &picture, &transparent);
                SetCursor(old);
                // If the conversion fails, r.picture and colour stay as they were and the colour
                // is snapped as usual.
                if (ok) {
                    r.picture = picture;
                    colour = static_cast<COLORREF>(transparent);
                    snap = false;
                }
            }
        }
    }
    if (snap)
        SnapToPictureColour(r.picture, &colour);
    // Any stored value other than -1 means a transparent colour is set, so a later pick skips the
    // size question.
    r.transparentColour = static_cast<int32_t>(colour);
    ShowGuidance("");
    MarkDocumentModified();
    v->SelectPicture(index);
}
