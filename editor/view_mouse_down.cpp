// The editing view's left-button press: what it hits, in a fixed order, and
// which drag it starts; the selection a click makes.
#include "editor/m30715view.h"
#include "editor/arc_editing.h"
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/hover_highlight.h"
#include "editor/in_place_edit.h"
#include "editor/property_bridge.h"
#include "editor/ribbon_bar.h"
#include "editor/rotation_circles.h"
#include "editor/view_drags.h"
#include "editor/object_resize.h"
#include "editor/selection.h"
#include "editor/view_feedback.h"
#include "editor/view_hit_test.h"
#include "editor/view_mouse.h"
#include "editor/view_zoom.h"
#include "editor/video_preview.h"
#include "core/undo.h"
#include "core/app_helpers.h"
#include "fw/frame.h"
#include "render/object_geometry.h"
#include <cstdlib>

namespace {

int Z(int v)
{
    return static_cast<int>(static_cast<float>(v) * Doc().header.zoom);
}

// Selecting an object ends a cell selection.
void Select(int index)
{
    EndCellSelection(theApp.view);
    Doc().objectRuntimes[index].selected = 1;
    Doc().header.mainSelection = index;
}

bool AnySelected()
{
    const DocumentHeader& h = Doc().header;
    for (int i = 0; Doc().objectRuntimes && i < h.objectCount; ++i)
        if (Doc().objectRuntimes[i].selected)
            return true;
    for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t)
        if (Doc().tableRuntimes[t].selected)
            return true;
    return false;
}

void StartBand(CM30715View* v, POINT scrolled)
{
    v->bandActive = 1;
    v->bandStart = scrolled;
    SetCapture(v->Handle());
    ClearSelection(v);
    RefreshPropertyPane(0, v);   // an empty pane
}

// A press while something is edited in place gives the view the keyboard
// once it is handled, unless a control of its own holds it (the editor, still
// running after a press on its frame): keys then reach the view's commands,
// not the slide strip or the pane that had them, nor a window the press
// destroyed. With nothing edited the view took them before the press.
void TakeKeyboard(CM30715View& v)
{
    HWND focus = GetFocus();
    if (v.Handle() && focus != v.Handle() && !IsChild(v.Handle(), focus))
        SetFocus(v.Handle());
}

// 1. A press while a text is edited in place: a handle of the editing frame
// starts its resize; elsewhere the editing ends.
void PressWhileEditing(CM30715View& v, POINT p)
{
    const int handle = HitEditFrameHandle(&v, p.x, p.y);
    if (handle >= 0) {
        v.editFrameDragging = 1;
        v.editFrameHandle = handle;
        v.lastFeedbackFrame = RECT{0, 0, 0, 0};
        return;
    }
    // The pane shows no object left unselected, nor the text as it was.
    if (v.editingIndex < kTableSelectionBase) {
        ClearSelection(&v);
        v.EndInPlaceEdit();
        RefreshPropertyPane(0, &v);
        return;
    }
    const bool offTable = theApp.tableSub.HitTest(Doc(), p, nullptr, nullptr, nullptr, nullptr, nullptr) < 0;
    if (offTable)
        ClearSelection(&v);
    v.EndCellEditing();
    if (offTable)
        RefreshPropertyPane(0, &v);
}

// The zoom console: its ring, then its marks and body. True when the press was on it.
bool PressOnConsole(CM30715View& v, POINT client, POINT p)
{
    DocumentHeader& h = Doc().header;
    if (v.consoleActive && IsOnConsoleRing(client)) {
        v.consoleRingDragging = 1;
        v.dragStart = client;
        return true;
    }
    const int mark = v.ConsoleHitTest(true, client.x, client.y);
    if (mark < 0)
        return false;
    if (mark == 2)
        v.ZoomBy(1);
    else if (mark == 3)
        v.ZoomBy(-1);
    else if (!v.consoleActive) {
        v.consoleActive = 1;
        v.Redraw();
    }
    v.consoleDragging = 1;
    v.dragStart = p;
    v.grabOffset = POINT{client.x - h.consolePos.x, client.y - h.consolePos.y};
    UpdateStatusBar(true);
    return true;
}

// A table hit in front of or behind the objects makes the view the active one.
bool PressOnTable(CM30715View& v, POINT client, POINT p, UINT keys)
{
    if (!v.SelectTableAt(client, p, keys))
        return false;
    if (FwFrameWnd* frame = dynamic_cast<FwFrameWnd*>(theApp.MainFrame()))
        frame->SetActiveView(&v);
    return true;
}

// Handles of the previous selection: a balloon tail, a connector's shape
// handle, a node's adjustment handle.
bool PressOnSelectionHandles(CM30715View& v, POINT p)
{
    const DocumentHeader& h = Doc().header;
    if (v.previousSelection < 0 || v.previousSelection >= h.objectCount)
        return false;
    const ObjectRecord& r = Doc().objects[v.previousSelection];
    if (r.kind == kObjectKindNode && CNodeSub::HitBalloonTail(Doc(), p.x, p.y) >= 0) {
        v.dragStart = p;
        v.BeginDrag(ViewDrag::BalloonTail);
        return true;
    }
    v.arcHandle.view = &v;
    v.arcHandle.scroll = v.GetScrollPosition();
    if (r.kind == kObjectKindConnector && arcedit::BeginHandleDrag(theApp.arcSub, v.arcHandle, p.x, p.y)) {
        v.BeginDrag(ViewDrag::AdjustHandle);
        return true;
    }
    if (r.kind == kObjectKindNode && h.mainSelection >= 0 &&
        CNodeSub::HitAdjustHandle(Doc(), h.mainSelection, p)) {
        v.BeginDrag(ViewDrag::AdjustHandle);
        return true;
    }
    return false;
}

// A handle of a selected decorated text; its frame handles resize the
// object as a node's do.
bool PressOnDecoTextHandle(CM30715View& v, POINT client, POINT p)
{
    if (v.textFrameTargeted || !v.decoEditor.BeginHandleDrag(&v, client.x, client.y))
        return false;
    if (v.Handle())
        SetCapture(v.Handle());
    if (v.decoEditor.draggedHandleKind == kDecoHandleFrame) {
        v.decoEditor.CancelDrag();
        v.dragStart = p;
        v.dragPoint = POINT{-1, -1};
        v.lastFeedbackFrame = RECT{0, 0, 0, 0};
        v.BeginDrag(ViewDrag::ShapeResize);
    }
    return true;
}

// A connector's mark: it is selected and dragged.
bool PressOnArcMark(CM30715View& v, POINT client, POINT p)
{
    const int mark = HitArcMark(p);
    if (mark < 0)
        return false;
    v.BeginDrag(ViewDrag::ArcMark);
    v.lastFeedbackFrame = RECT{0, 0, 0, 0};
    const RECT& box = Doc().objectRuntimes[mark].arcBox;
    const POINT c = v.ClientPoint(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    v.grabOffset = POINT{client.x - c.x, client.y - c.y};
    v.arcMarkIndex = mark;
    Select(mark);
    v.Redraw();
    RefreshPropertyPane(1, &v);
    return true;
}

// An object: a side of a node chooses that side; anything else selects and
// starts the object's drag.
bool PressOnObject(CM30715View& v, UINT keys, POINT client, POINT p)
{
    DocumentHeader& h = Doc().header;
    ObjectHit hit;
    if (HitTestObjects(&v, false, false, p, hit) < 0)
        return false;
    if (hit.kind == kObjectKindConnector) {
        h.selectedHandle = hit.handle;
    } else if (hit.side >= 0 && hit.side != v.selectedSide) {
        v.selectedSide = hit.side;
        if (hit.index != h.mainSelection) {
            ClearSelection(&v);
            v.selectedSide = hit.side;
            Select(hit.index);
        }
        v.Redraw();
        RefreshPropertyPane(1, &v);
        return true;
    }
    v.SelectAndBeginDrag(hit.index, keys, hit.textFrame, client);
    return true;
}

// The press on the slide, each target in a fixed order; the first that takes it wins.
void PressOnSlide(CM30715View& v, UINT keys, POINT client, POINT p)
{
    const DocumentHeader& h = Doc().header;
    if (v.pickColourMode) {
        v.pickColourMode = 0;
        PickPictureColour(&v, p);
        return;
    }
    if (theApp.SysSwitches.DspLink) {
        const int link = HitLink(p);
        if (link >= 0) {
            OpenObjectLink(link);
            return;
        }
    }
    if (h.tablesInFront && PressOnTable(v, client, p, keys))
        return;
    if (v.BeginCircleDrag(p) || PressOnSelectionHandles(v, p) || v.HitResizeHandleAndBegin(client) ||
        PressOnDecoTextHandle(v, client, p) || PressOnArcMark(v, client, p) ||
        PressOnObject(v, keys, client, p))
        return;
    if (!h.tablesInFront && PressOnTable(v, client, p, keys))
        return;
    if (OnSlideRightBorder(p)) {
        v.BeginDrag(ViewDrag::SlideWidth);
        v.dragStart = p;
    } else if (OnSlideBottomBorder(p)) {
        v.BeginDrag(ViewDrag::SlideHeight);
        v.dragStart = p;
    } else {
        StartBand(&v, p);
    }
}

// The console goes when it is not always shown, or goes idle.
void SettleConsoleAfterPress(CM30715View& v)
{
    const DocumentHeader& h = Doc().header;
    if (!h.consoleShown && v.consoleVisible) {
        v.consoleVisible = 0;
        v.consoleActive = 0;
        v.Redraw();
    } else if (h.consoleShown && v.consoleActive) {
        v.consoleActive = 0;
        v.Redraw();
    }
}

}   // namespace

void CM30715View::OnLButtonDown(UINT keys, POINT client)
{
    dragKeys = keys;
    const POINT p = ScrolledPoint(client);
    SyncTableView(this);
    if (editingIndex >= 0) {
        PressWhileEditing(*this, p);
        TakeKeyboard(*this);
        return;
    }
    // Insertion: the band of the new object.
    if (theApp.InsertMode > 0) {
        StartBand(this, p);
        return;
    }
    if (videoPreview.active) {
        ToggleTestPause(this);
        return;
    }
    previousSelection = Doc().header.mainSelection;
    if (hover.index >= 0)
        StopHoverAnimation(this);
    if (PressOnConsole(*this, client, p))
        return;
    PressOnSlide(*this, keys, client, p);
    SettleConsoleAfterPress(*this);
}

namespace {

// The drag a press on object `index` starts: its text frame, or the object
// by its kind (a connector by its line or by the end point the press chose).
// A locked object starts none but the move of its text frame.
void BeginObjectDrag(CM30715View& v, int index, int textFrameHit, POINT client)
{
    const DocumentHeader& h = Doc().header;
    const ObjectRecord& r = Doc().objects[index];
    const POINT s = v.GetScrollPosition();
    if (textFrameHit) {
        v.BeginDrag(ViewDrag::TextFrameMove);
        const RECT& t = r.textRect;
        const POINT c = {Z(t.left) + Z(t.right - t.left) / 2 - s.x, Z(t.top) + Z(t.bottom - t.top) / 2 - s.y};
        v.grabOffset = POINT{client.x - c.x, client.y - c.y};
    } else if (r.locked) {
        return;
    } else if (r.kind == kObjectKindNode) {
        v.lastFeedbackFrame = RECT{0, 0, 0, 0};
        v.BeginDrag(ViewDrag::NodeMove);
        v.dragStart = v.ScrolledPoint(client);
        if (r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaVideo && theApp.ribbonBar)
            theApp.ribbonBar->ShowVideoContext(index);
        v.grabOffset = POINT{client.x - (Z(r.centreX) - s.x), client.y - (Z(r.centreY) - s.y)};
    } else if (r.kind == kObjectKindConnector) {
        if (h.selectedHandle != kArcStartHandle && h.selectedHandle != kArcEndHandle) {
            v.BeginDrag(ViewDrag::ArcMove);
            const RECT b = GetOutlineBounds(Doc(), index);
            v.grabOffset = POINT{client.x - (b.left - s.x), client.y - (b.top - s.y)};
        } else {
            v.BeginDrag(ViewDrag::ArcEnd);
            v.dragStart = v.ScrolledPoint(client);
        }
    } else if (r.kind == kObjectKindDecoText) {
        v.lastFeedbackFrame = RECT{0, 0, 0, 0};
        v.BeginDrag(ViewDrag::DecoTextMove);
        v.dragStart = v.ScrolledPoint(client);
        if (theApp.ribbonBar)
            theApp.ribbonBar->ShowDecoColourContext(index);
        v.grabOffset = POINT{client.x - (Z(r.centreX) - s.x), client.y - (Z(r.centreY) - s.y)};
    }
    if (!r.locked)
        CaptureMouseWithCursor(v.Handle(), v.ViewCursor(kCursorMove));
}

}   // namespace

int CM30715View::SelectAndBeginDrag(int index, UINT keys, int textFrameHit, POINT client)
{
    DocumentHeader& h = Doc().header;
    if (Handle() && GetFocus() != Handle())
        SetFocus(Handle());
    const UINT buttons = keys & (MK_LBUTTON | MK_CONTROL | MK_SHIFT);
    const bool ctrl = buttons == (MK_LBUTTON | MK_CONTROL), shift = buttons == (MK_LBUTTON | MK_SHIFT);
    ObjectRecord& r = Doc().objects[index];
    ObjectRuntime& rt = Doc().objectRuntimes[index];
    if (h.mainSelection < 0) {
        Select(index);
        textFrameTargeted = textFrameHit;
        RefreshPropertyPane(1, this);
        if (theApp.pageView)
            UpdateStatusBar(false);
        Redraw();
    } else if (rt.selected) {
        if (shift) {
            rt.selected = 0;
            if (h.mainSelection == index) {
                h.mainSelection = -1;
                for (int i = 0; i < h.objectCount; ++i)
                    if (Doc().objectRuntimes[i].selected && Doc().objects[i].slideIndex == h.currentSlide) {
                        h.mainSelection = i;
                        break;
                    }
            }
            RefreshPropertyPane(1, this);
            Redraw();
            return 1;
        }
        // Ctrl makes it the main selection, and the click goes on as one on the main selection.
        if (ctrl && h.mainSelection != index) {
            h.mainSelection = index;
            RefreshPropertyPane(1, this);
            Redraw();
        }
        if (h.mainSelection == index) {
            if (selectedSide >= 0) {
                selectedSide = -1;
                RefreshPropertyPane(1, this);
                Redraw();
            }
            if (textFrameHit != textFrameTargeted || r.kind == kObjectKindConnector) {
                textFrameTargeted = textFrameHit;
                RefreshPropertyPane(1, this);
                Redraw();
            }
        } else {
            h.mainSelection = index;
            RefreshPropertyPane(1, this);
            Redraw();
        }
    } else {
        if (!ctrl)
            ClearSelection(this);
        Select(index);
        textFrameTargeted = textFrameHit;
        RefreshPropertyPane(1, this);
        Redraw();
        if (ctrl)
            return 1;
    }
    BeginObjectDrag(*this, index, textFrameHit, client);
    return 1;
}

int CM30715View::BeginCircleDrag(POINT p)
{
    DocumentHeader& h = Doc().header;
    const int prev = previousSelection;
    // The radius handle and ring of a connector's circle.
    if (prev >= 0 && prev < h.objectCount && Doc().objects[prev].kind == kObjectKindConnector &&
        (Doc().objects[prev].arcKind == 10 || Doc().objects[prev].arcKind == 11) && !textFrameTargeted) {
        if (HitArcCircleHandle(this, p, true)) {
            BeginDrag(ViewDrag::ArcCircleRadius);
            return 1;
        }
        if (HitArcCircle(this, p) >= 0) {
            dragStart = p;
            BeginDrag(ViewDrag::ArcCircleRotate);
            TakeUndoSnapshot();
            return 1;
        }
    }
    if (!theApp.SysSwitches.DspRound)
        return 0;
    // The dials of the selected decorated texts: a radius handle, then a ring.
    for (int kind = kDecoDialObject; !textFrameTargeted && kind <= kDecoDialSymmetric; ++kind)
        if (decoEditor.HitDialHandle(this, kind, true, p.x, p.y)) {
            if (Handle())
                SetCapture(Handle());
            return 1;
        }
    for (int kind = kDecoDialObject; !textFrameTargeted && kind <= kDecoDialSymmetric; ++kind) {
        const int d = decoEditor.HitDialRing(this, kind, p.x, p.y);
        if (d < 0)
            continue;
        if (h.mainSelection != d) {
            h.mainSelection = d;
            Redraw();
        }
        dialRotating = kind;
        decoEditor.lastPointer = p;
        // The undo step is taken by the turn's first change.
        decoEditor.snapshotTaken = false;
        if (Handle())
            SetCapture(Handle());
        return 1;
    }
    if (textFrameTargeted) {
        if (HitTextCircleHandle(this, p, true)) {
            BeginDrag(ViewDrag::TextCircleRadius);
            return 1;
        }
        const int t = HitTextCircle(this, p);
        if (t >= 0) {
            h.mainSelection = t;
            dragStart = p;
            BeginDrag(ViewDrag::TextCircleRotate);
            TakeUndoSnapshot();
            return 1;
        }
    } else {
        if (HitNodeCircleHandle(this, p, true)) {
            BeginDrag(ViewDrag::NodeCircleRadius);
            return 1;
        }
        const int n = HitNodeCircle(this, p);
        if (n >= 0) {
            h.mainSelection = n;
            dragStart = p;
            BeginDrag(ViewDrag::NodeCircleRotate);
            TakeUndoSnapshot();
            return 1;
        }
    }
    return 0;
}

int CM30715View::SelectTableAt(POINT client, POINT p, UINT keys)
{
    DocumentHeader& h = Doc().header;
    CTableSub& e = theApp.tableSub;
    SyncTableView(this);
    bool anyTable = false;
    for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t)
        anyTable = anyTable || Doc().tableRuntimes[t].selected;
    if (anyTable) {
        const int t = tableedit::HitFrameHandle(e, p, tableView);
        if (t >= 0) {
            handleIndex = tableView.grabbedHandle;
            handleCursorClass = tableView.cursorClass;
            if (!Doc().tableRuntimes[t].selected)
                ClearSelection(this);
            EndCellSelection(this);
            Doc().tableRuntimes[t].selected = 1;
            h.mainSelection = kTableSelectionBase + t;
            Redraw();
            dragStart = p;
            dragPoint = POINT{-1, -1};
            tableView.dragStart = p;
            BeginDrag(ViewDrag::TableResize);
            return 1;
        }
    }
    int cb = -1, rb = -1, col = -1, row = -1, frame = 0;
    const int t = e.HitTest(Doc(), p, &cb, &rb, &col, &row, &frame);
    if (t < 0)
        return 0;
    TableRuntime& rt = Doc().tableRuntimes[t];
    if (frame) {
        if (!rt.selected) {
            if ((keys & MK_CONTROL) == 0)
                ClearSelection(this);
            rt.selected = 1;
        }
        EndCellSelection(this);
        h.mainSelection = kTableSelectionBase + t;
        Redraw();
        dragStart = p;
        tableView.dragStart = p;
        BeginDrag(ViewDrag::TableMove);
        CaptureMouseWithCursor(Handle(), ViewCursor(kCursorMove));
        const RECT v = CTableSub::ViewRect(Doc(), Doc().tables[t]);
        const POINT c = ClientPoint(POINT{(v.left + v.right) / 2, (v.top + v.bottom) / 2});
        grabOffset = POINT{client.x - c.x, client.y - c.y};
        tableView.grabOffset = POINT{p.x - v.left, p.y - v.top};
        return 1;
    }
    if (rt.selected) {
        dragPoint = POINT{-1, -1};
        if (cb >= 0) {
            columnBorder = cb;
            tableView.grabbedBorder = cb;
        } else if (rb >= 0) {
            rowBorder = rb;
            tableView.grabbedBorder = rb;
        } else if (col >= 0 && row >= 0) {
            tableedit::BeginCellEdit(e, col, t, tableView, row);
            editingIndex = tableView.dragTarget;
            AttachCellEditor();
        }
    } else {
        if (AnySelected()) {
            ClearSelection(this);
            Redraw();
        }
        BeginDrag(ViewDrag::CellSelect);
        if (col >= 0 && row >= 0) {
            int c0, r0, c1, r1;
            CTableSub::GetMergedRange(Doc(), col, c0, t, row, r0, c1, r1);
            e.cellTable = t;
            e.firstColumn = c0;
            e.lastColumn = c1;
            e.firstRow = r0;
            e.lastRow = r1;
        }
    }
    dragStart = p;
    tableView.dragStart = p;
    return 1;
}

int CM30715View::HitResizeHandleAndBegin(POINT client)
{
    bool isShape = false;
    const POINT p = ScrolledPoint(client);
    const int index = HitResizeHandle(this, p, &isShape);
    if (index < 0)
        return 0;
    Doc().header.mainSelection = index;
    dragStart = p;
    dragPoint = POINT{-1, -1};
    lastFeedbackFrame = RECT{0, 0, 0, 0};
    BeginDrag(isShape ? ViewDrag::ShapeResize : ViewDrag::TextFrameResize);
    return 1;
}
