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
#include "editor/video_test.h"
#include "core/undo.h"
#include "core/app_helpers.h"
#include "fw/frame.h"
#include "render/object_geometry.h"
#include <cstdlib>

namespace {

int Z(int v)
{
    return static_cast<int>(static_cast<float>(v) * theApp.header.zoom);
}

// Selecting an object ends a cell selection.
void Select(int index)
{
    EndCellSelection(theApp.view);
    theApp.objectRuntimes[index].selected = 1;
    theApp.header.mainSelection = index;
}

bool AnySelected()
{
    const DocumentHeader& h = theApp.header;
    for (int i = 0; theApp.objectRuntimes && i < h.objectCount; ++i)
        if (theApp.objectRuntimes[i].selected)
            return true;
    for (int t = 0; theApp.tableRuntimes && t < h.tableCount; ++t)
        if (theApp.tableRuntimes[t].selected)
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

}   // namespace

void SyncTableView(CM30715View* v)
{
    v->tableView.window = v->Handle();
    v->tableView.scroll = v->GetScrollPosition();
    v->tableView.saveUnderDC = v->saveUnderSurface.dc;
}

void CM30715View::OnLButtonDown(UINT keys, POINT client)
{
    DocumentHeader& h = theApp.header;
    dragKeys = keys;
    const POINT p = ScrolledPoint(client);
    SyncTableView(this);
    // 1. A press while a text is edited in place.
    if (editingIndex >= 0) {
        const int handle = HitEditFrameHandle(this, p.x, p.y);
        if (handle >= 0) {
            editFrameDragging = 1;
            editFrameHandle = handle;
            lastFeedbackFrame = RECT{0, 0, 0, 0};
            return;
        }
        // The pane shows no object left unselected, nor the text as it was.
        if (editingIndex < kTableSelectionBase) {
            ClearSelection(this);
            EndInPlaceEdit();
            RefreshPropertyPane(0, this);
        } else {
            const bool offTable = theApp.tableSub.HitTest(p, nullptr, nullptr, nullptr, nullptr, nullptr) < 0;
            if (offTable)
                ClearSelection(this);
            tableedit::EndCellEdit(theApp.tableSub, tableView);
            editingIndex = -1;
            delete cellEditor;   // its window went with the cell editing
            cellEditor = nullptr;
            if (offTable)
                RefreshPropertyPane(0, this);
        }
        return;
    }
    // 2. Insertion: the band of the new object.
    if (theApp.InsertMode > 0) {
        StartBand(this, p);
        return;
    }
    if (videoTestActive) {
        ToggleTestPause(this);
        return;
    }
    previousSelection = h.mainSelection;
    if (hoverIndex >= 0)
        StopHoverAnimation(this);
    // The zoom console: its ring, then its marks and body.
    if (consoleActive && IsOnConsoleRing(this, client)) {
        consoleRingDragging = 1;
        dragStart = client;
        return;
    }
    const int mark = ConsoleHitTest(1, client.x, client.y);
    if (mark >= 0) {
        if (mark == 2)
            ZoomBy(1);
        else if (mark == 3)
            ZoomBy(-1);
        else if (!consoleActive) {
            consoleActive = 1;
            Redraw();
        }
        consoleDragging = 1;
        dragStart = p;
        grabOffset = POINT{client.x - h.consolePos.x, client.y - h.consolePos.y};
        UpdateStatusBar(1);
        return;
    }
    [&] {
        if (pickColourMode) {
            pickColourMode = 0;
            PickPictureColour(this, p);
            return;
        }
        if (theApp.SysSwitches.DspLink) {
            const int link = HitLink(p);
            if (link >= 0) {
                OpenObjectLink(link, this);
                return;
            }
        }
        if (h.tablesInFront && SelectTableAt(client, p, keys)) {
            if (FwFrameWnd* frame = dynamic_cast<FwFrameWnd*>(theApp.MainFrame()))
                frame->SetActiveView(this);
            return;
        }
        if (BeginCircleDrag(p))
            return;
        // Handles of the previous selection: a balloon tail, a connector's
        // shape handle, a node's adjustment handle.
        if (previousSelection >= 0 && previousSelection < h.objectCount) {
            const ObjectRecord& r = theApp.objects[previousSelection];
            if (r.kind == kObjectKindNode && CNodeSub::HitBalloonTail(p.x, p.y) >= 0) {
                dragStart = p;
                balloonTailDragging = 1;
                return;
            }
            arcHandle.view = this;
            arcHandle.scroll = GetScrollPosition();
            if (r.kind == kObjectKindConnector && arcedit::BeginHandleDrag(theApp.arcSub, arcHandle, p.x, p.y)) {
                adjustHandleDragging = 1;
                return;
            }
            if (r.kind == kObjectKindNode && h.mainSelection >= 0 &&
                CNodeSub::HitAdjustHandle(h.mainSelection, p)) {
                adjustHandleDragging = 1;
                return;
            }
        }
        if (HitResizeHandleAndBegin(client))
            return;
        if (!textFrameTargeted && decoEditor.BeginHandleDrag(this, client.x, client.y)) {
            if (Handle())
                SetCapture(Handle());
            if (decoEditor.draggedHandleKind == kDecoHandleFrame) {
                // The frame handles resize the object as a node's do.
                decoEditor.CancelDrag();
                dragStart = p;
                dragPoint = POINT{-1, -1};
                lastFeedbackFrame = RECT{0, 0, 0, 0};
                shapeResizing = 1;
            }
            return;
        }
        const int mark = HitArcMark(p);
        if (mark >= 0) {
            arcMarkDragging = 1;
            lastFeedbackFrame = RECT{0, 0, 0, 0};
            const RECT& box = theApp.objectRuntimes[mark].arcBox;
            const POINT c = ClientPoint(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
            grabOffset = POINT{client.x - c.x, client.y - c.y};
            arcMarkIndex = mark;
            Select(mark);
            Redraw();
            RefreshPropertyPane(1, this);
            return;
        }
        ObjectHit hit;
        if (HitTestObjects(this, 0, 0, p, hit) >= 0) {
            if (hit.kind == kObjectKindConnector) {
                h.selectedHandle = hit.handle;
            } else if (hit.side >= 0 && hit.side != selectedSide) {
                selectedSide = hit.side;
                if (hit.index != h.mainSelection) {
                    ClearSelection(this);
                    selectedSide = hit.side;
                    Select(hit.index);
                }
                Redraw();
                RefreshPropertyPane(1, this);
                return;
            }
            SelectAndBeginDrag(hit.index, keys, hit.textFrame, client);
            return;
        }
        if (!h.tablesInFront && SelectTableAt(client, p, keys)) {
            if (FwFrameWnd* frame = dynamic_cast<FwFrameWnd*>(theApp.MainFrame()))
                frame->SetActiveView(this);
            return;
        }
        if (OnSlideRightBorder(p)) {
            slideWidthDragging = 1;
            dragStart = p;
        } else if (OnSlideBottomBorder(p)) {
            slideHeightDragging = 1;
            dragStart = p;
        } else {
            StartBand(this, p);
        }
    }();
    // The console goes when it is not always shown, or goes idle.
    if (!h.consoleShown && consoleVisible) {
        consoleVisible = 0;
        consoleActive = 0;
        Redraw();
    } else if (h.consoleShown && consoleActive) {
        consoleActive = 0;
        Redraw();
    }
}

int CM30715View::SelectAndBeginDrag(int index, UINT keys, int textFrameHit, POINT client)
{
    DocumentHeader& h = theApp.header;
    if (Handle() && GetFocus() != Handle())
        SetFocus(Handle());
    const UINT buttons = keys & (MK_LBUTTON | MK_CONTROL | MK_SHIFT);
    const bool ctrl = buttons == (MK_LBUTTON | MK_CONTROL), shift = buttons == (MK_LBUTTON | MK_SHIFT);
    ObjectRecord& r = theApp.objects[index];
    ObjectRuntime& rt = theApp.objectRuntimes[index];
    if (h.mainSelection < 0) {
        Select(index);
        textFrameTargeted = textFrameHit;
        RefreshPropertyPane(1, this);
        if (theApp.pageView)
            UpdateStatusBar(0);
        Redraw();
    } else if (rt.selected) {
        if (shift) {
            rt.selected = 0;
            if (h.mainSelection == index) {
                h.mainSelection = -1;
                for (int i = 0; i < h.objectCount; ++i)
                    if (theApp.objectRuntimes[i].selected && theApp.objects[i].slideIndex == h.currentSlide) {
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
    const POINT s = GetScrollPosition();
    if (textFrameHit) {
        textFrameMoving = 1;
        const RECT& t = r.textRect;
        const POINT c = {Z(t.left) + Z(t.right - t.left) / 2 - s.x, Z(t.top) + Z(t.bottom - t.top) / 2 - s.y};
        grabOffset = POINT{client.x - c.x, client.y - c.y};
    } else if (r.locked) {
        return 1;
    } else if (r.kind == kObjectKindNode) {
        lastFeedbackFrame = RECT{0, 0, 0, 0};
        nodeMoving = 1;
        dragStart = ScrolledPoint(client);
        if (r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaVideo && theApp.ribbonBar)
            theApp.ribbonBar->ShowVideoContext(index);
        grabOffset = POINT{client.x - (Z(r.centreX) - s.x), client.y - (Z(r.centreY) - s.y)};
    } else if (r.kind == kObjectKindConnector) {
        if (h.selectedHandle != kArcStartHandle && h.selectedHandle != kArcEndHandle) {
            arcMoving = 1;
            const RECT b = GetOutlineBounds(index);
            grabOffset = POINT{client.x - (b.left - s.x), client.y - (b.top - s.y)};
        } else {
            arcEndDragging = 1;
            dragStart = ScrolledPoint(client);
        }
    } else if (r.kind == kObjectKindDecoText) {
        lastFeedbackFrame = RECT{0, 0, 0, 0};
        decoTextMoving = 1;
        dragStart = ScrolledPoint(client);
        if (theApp.ribbonBar)
            theApp.ribbonBar->ShowDecoColourContext(index);
        grabOffset = POINT{client.x - (Z(r.centreX) - s.x), client.y - (Z(r.centreY) - s.y)};
    }
    if (!r.locked)
        CaptureMouseWithCursor(Handle(), ViewCursors[kCursorMove]);
    return 1;
}

int CM30715View::BeginCircleDrag(POINT p)
{
    DocumentHeader& h = theApp.header;
    const int prev = previousSelection;
    // The radius handle and ring of a connector's circle.
    if (prev >= 0 && prev < h.objectCount && theApp.objects[prev].kind == kObjectKindConnector &&
        (theApp.objects[prev].arcKind == 10 || theApp.objects[prev].arcKind == 11) && !textFrameTargeted) {
        if (HitArcCircleHandle(this, p, 1)) {
            arcCircleRadiusDragging = 1;
            return 1;
        }
        if (HitArcCircle(this, p) >= 0) {
            dragStart = p;
            arcCircleRotating = 1;
            TakeUndoSnapshot(this);
            return 1;
        }
    }
    if (!theApp.SysSwitches.DspRound)
        return 0;
    // The dials of the selected decorated texts: a radius handle, then a ring.
    for (int kind = kDecoDialObject; !textFrameTargeted && kind <= kDecoDialSymmetric; ++kind)
        if (decoEditor.HitDialHandle(this, kind, 1, p.x, p.y)) {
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
        if (HitTextCircleHandle(this, p, 1)) {
            textCircleRadiusDragging = 1;
            return 1;
        }
        const int t = HitTextCircle(this, p);
        if (t >= 0) {
            h.mainSelection = t;
            dragStart = p;
            textCircleRotating = 1;
            TakeUndoSnapshot(this);
            return 1;
        }
    } else {
        if (HitNodeCircleHandle(this, p, 1)) {
            nodeCircleRadiusDragging = 1;
            return 1;
        }
        const int n = HitNodeCircle(this, p);
        if (n >= 0) {
            h.mainSelection = n;
            dragStart = p;
            nodeCircleRotating = 1;
            TakeUndoSnapshot(this);
            return 1;
        }
    }
    return 0;
}

int CM30715View::SelectTableAt(POINT client, POINT p, UINT keys)
{
    DocumentHeader& h = theApp.header;
    CTableSub& e = theApp.tableSub;
    SyncTableView(this);
    bool anyTable = false;
    for (int t = 0; theApp.tableRuntimes && t < h.tableCount; ++t)
        anyTable = anyTable || theApp.tableRuntimes[t].selected;
    if (anyTable) {
        const int t = tableedit::HitFrameHandle(e, p, tableView);
        if (t >= 0) {
            handleIndex = tableView.grabbedHandle;
            handleCursorClass = tableView.cursorClass;
            if (!theApp.tableRuntimes[t].selected)
                ClearSelection(this);
            EndCellSelection(this);
            theApp.tableRuntimes[t].selected = 1;
            h.mainSelection = kTableSelectionBase + t;
            Redraw();
            dragStart = p;
            dragPoint = POINT{-1, -1};
            tableView.dragStart = p;
            tableResizing = 1;
            return 1;
        }
    }
    int cb = -1, rb = -1, col = -1, row = -1, frame = 0;
    const int t = e.HitTest(p, &cb, &rb, &col, &row, &frame);
    if (t < 0)
        return 0;
    TableRuntime& rt = theApp.tableRuntimes[t];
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
        tableMoving = 1;
        CaptureMouseWithCursor(Handle(), ViewCursors[kCursorMove]);
        const RECT v = CTableSub::ViewRect(theApp.tables[t]);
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
        cellSelecting = 1;
        if (col >= 0 && row >= 0) {
            int c0, r0, c1, r1;
            CTableSub::GetMergedRange(col, c0, t, row, r0, c1, r1);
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
    int isShape = 0;
    const POINT p = ScrolledPoint(client);
    const int index = HitResizeHandle(this, p, &isShape);
    if (index < 0)
        return 0;
    theApp.header.mainSelection = index;
    dragStart = p;
    dragPoint = POINT{-1, -1};
    lastFeedbackFrame = RECT{0, 0, 0, 0};
    if (isShape)
        shapeResizing = 1;
    else
        textFrameResizing = 1;
    return 1;
}
