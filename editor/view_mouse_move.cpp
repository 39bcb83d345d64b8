// The editing view's pointer moves: the panes of the pointer, the feedback
// of a running drag, and otherwise the cursor, tooltip and guidance of what
// lies under the pointer.
#include "editor/m30715view.h"
#include "editor/node_editing.h"
#include "editor/arc_editing.h"
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/connector_drag.h"
#include "editor/hover_highlight.h"
#include "editor/in_place_edit.h"
#include "editor/rotation_circles.h"
#include "editor/view_drags.h"
#include "editor/view_table_commands.h"
#include "editor/object_move.h"
#include "editor/object_resize.h"
#include "editor/view_feedback.h"
#include "editor/view_hit_test.h"
#include "editor/view_mouse.h"
#include "editor/view_zoom.h"
#include "core/undo.h"
#include "fw/sjis.h"
#include <cstdlib>
#include <functional>

namespace {

// Two guidance texts for the shape handles of a connector. HoverStep shows one of them when the
// pointer rests on a handle of the main selection, and a node's adjustment handle of odd cursor
// class reuses the second.
const char kArcHandleGuide[2][128] = {
    "可動ポイントをドラッグするか、方向キーを使用して、アーク形状を変更することができます",
    "Ctrlキーを押しながら方向キーを使用すると、可動ポイントを微移動させることができます"};
// The guidance HoverStep shows over a node's adjustment handle whose cursor class is even.
const char kNodeHandleGuide[] = "可動ポイントをドラッグするか、方向キーを使用して、ノード形状を変更することができます";

// Sets the tooltip's text and activates it; an empty text deactivates it.
void ShowViewTip(CM30715View* v, const std::string& text)
{
    // The tooltip is made for the first hint: a view never hinted at has none.
    if (!v->Handle() || (!v->toolTip && (text.empty() || !v->EnsureToolTip())))
        return;
    // The tool is identified by the view's own window (TTF_IDISHWND), so uId carries the HWND and
    // no rectangle is set. TTF_SUBCLASS lets the tooltip see the view's mouse messages without the
    // view relaying them.
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = v->Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(v->Handle());
    // The pointer into `text` is only used by the SendMessageA calls below, which run while `text`
    // is still alive.
    ti.lpszText = const_cast<char*>(text.c_str());
    // The view has a single tool: the first call adds it, and every later call only replaces its
    // text.
    if (!SendMessageA(v->toolTip, TTM_GETTOOLCOUNT, 0, 0))
        SendMessageA(v->toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    else
        SendMessageA(v->toolTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    // Activation follows the text, so an empty text hides whatever the previous hint showed.
    SendMessageA(v->toolTip, TTM_ACTIVATE, text.empty() ? FALSE : TRUE, 0);
}

void EditFrameCursor(CM30715View* v, int handle)
{
    // Handles 0-3 are corners with alternating diagonal cursors, and 4-7 are edges with
    // alternating vertical and horizontal cursors. For example, handle 5 gives kCursorSizeWE. Any
    // other value, including -1 for no handle, gives the arrow.
    static const int kCursor[8] = {kCursorSizeNWSE, kCursorSizeNESW, kCursorSizeNWSE, kCursorSizeNESW,
                                   kCursorSizeNS,   kCursorSizeWE,   kCursorSizeNS,   kCursorSizeWE};
    SetViewCursor(v, handle >= 0 && handle < 8 ? kCursor[handle] : kCursorArrow);
}

bool Inside(const RECT& r, POINT p)
{
    // The test is half-open: the right and bottom edges are outside. With a client rectangle from
    // GetClientRect of width 300, x == 300 is not inside.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}   // namespace

// The text is chosen by the connector's arcKind. Kinds 10, 11 and 12 each have their own text; 16
// and 17 take the wave text; 18 and 19 take it only when handle 1 is the selected one. Every other
// kind gets the free-shape text when it is kArcCurve1 or has control points, and an empty string
// otherwise, which DragMoveStep skips.
std::string ArcHandleDragGuidance(int index, int selectedHandle)
{
    // kWave is a local array, but each return builds the std::string from it before the function's
    // scope ends.
    const char kWave[] = "↑ ↓　山（波）の高さ　← →　山（波）の幅　を変更することができます";
    switch (Doc().objects[index].arcKind) {
    case 10:
        return "↑ ↓　始点・終点間の位置　← →　イナズマ線の長さ　を変更することができます";
    case 11:
        return "↑ ↓　始点・終点間の位置　← →　中略線の隙間　を変更することができます";
    case 12:
        return "↑ ↓　始点・終点間の位置　← →　マタギ線の隙間　を変更することができます";
    case 16:
    case 17:
        return kWave;
    case 18:
    case 19:
        return selectedHandle == 1 ? kWave : "← →　山（波）のない平らな状態の長さを変更することができます";
    default:
        break;
    }
    if (Doc().objects[index].arcKind == kArcCurve1 || theApp.arcSub.HasControlPoints(Doc(), index))
        return "方向キーで自由に形状変更ができます";
    return std::string();
}

// A connector gets one of two texts, chosen by whether it is selected. Other objects get one of
// two texts when selected; when not selected, the text depends on whether the object holds a
// picture.
const char* ObjectGuidance(int index, bool selected)
{
    const ObjectRecord& r = Doc().objects[index];
    if (r.kind == kObjectKindConnector)
        return selected ? "右クリックするとアークのメニューを表示します" : "クリックするとこのアークを選択します";
    if (selected)
        return index % 2 == 0 ? "ESCキーを押すと選択を解除できます"
                              : "方向キーで10ピクセルずつ移動します。Ctrlキーを押しながらのときは微移動します";
    return r.picture ? "イメージファイルをドラッグ＆ドロップしてイメージを変更できます"
                     : "Ｗクリックしてテキストを編集できます";
}

// Uses the same targets and order as SelectTableAt, so the cursor announces what a press would do.
// Returns 1 whenever the pointer is on a table, which stops the caller's further hover tests.
int CM30715View::SetTableHoverCursor(POINT p)
{
    // The table engine's drag state must hold the current window and scroll before its hit tests
    // run.
    SyncTableView(this);
    const DocumentHeader& h = Doc().header;
    bool anyTable = false;
    for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t)
        anyTable = anyTable || Doc().tableRuntimes[t].selected;
    // Frame handles are only tested while some table is selected. HitFrameHandle leaves the
    // handle's cursor class in tableView, which is read on the next line; & 7 keeps the index
    // within the eight resize cursors.
    if (anyTable && tableedit::HitFrameHandle(theApp.tableSub, p, tableView) >= 0) {
        SetViewCursor(this, kCursorResize0 + (tableView.cursorClass & 7));
        return 1;
    }
    int cb = -1, rb = -1, col = -1, row = -1, frame = 0;
    const int t = theApp.tableSub.HitTest(Doc(), p, &cb, &rb, &col, &row, &frame);
    if (t < 0)
        return 0;
    // These branches match SelectTableAt's: the frame moves the table, an unselected body starts a
    // cell selection, a selected table's borders resize it, and a selected cell is edited as text.
    if (frame)
        SetViewCursor(this, kCursorMove);
    else if (!Doc().tableRuntimes[t].selected)
        SetViewCursor(this, kCursorHand);
    else if (cb >= 0)
        SetViewCursor(this, kCursorResize0 + 6);
    else if (rb >= 0)
        SetViewCursor(this, kCursorResize0 + 2);
    else
        SetViewCursor(this, kCursorText);
    return 1;
}

void CM30715View::SetResizeFeedbackCursor(POINT p)
{
    const DocumentHeader& h = Doc().header;
    const int W = ZoomedLength(h.slideWidth, h.zoom), H = ZoomedLength(h.slideHeight, h.zoom);
    // The zoomed slide area is tested with both edges exclusive, so a point on x == 0 or x == W
    // shows the forbidden cursor.
    SetViewCursor(this, p.x > 0 && p.x < W && p.y > 0 && p.y < H ? kCursorMove : kCursorForbidden);
}

namespace {

// The panes of the pointer: its slide position and the colour under it.
void ShowPointerPanesAt(CM30715View& v, POINT client, POINT p)
{
    const DocumentHeader& h = Doc().header;
    const int W = ZoomedLength(h.slideWidth, h.zoom), H = ZoomedLength(h.slideHeight, h.zoom);
    std::string position;
    // The position is only shown over the slide, in unzoomed slide units. For example, p.x 300 at
    // zoom 1.5 shows 200. Outside the slide the pane gets an empty string.
    if (p.x >= 0 && p.x < W && p.y >= 0 && p.y < H)
        position = sjis::Format("%d, %d", static_cast<int>(p.x / h.zoom), static_cast<int>(p.y / h.zoom));
    POINT screen = client;
    if (v.Handle())
        ClientToScreen(v.Handle(), &screen);
    // The colour is read from the screen at the pointer's screen position, so it is what is
    // displayed there, including anything drawn over the slide.
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    ShowPointerPanes(position, sjis::Format("%d, %d, %d", GetRValue(c), GetGValue(c), GetBValue(c)));
}

// The cursor of an armed insertion or of the colour-pick mode; false when neither is on.
bool ModeCursorStep(CM30715View& v, POINT client, POINT p)
{
    // An armed insertion takes precedence over the colour-pick mode. Outside the client area the
    // arrow is shown even while the insertion is armed.
    if (theApp.InsertMode > 0) {
        RECT clientRect = {0, 0, 0, 0};
        if (v.Handle())
            GetClientRect(v.Handle(), &clientRect);
        SetViewCursor(&v, Inside(clientRect, client) ? kCursorInsert : kCursorArrow);
        return true;
    }
    if (!v.pickColourMode)
        return false;
    int index = -1;
    COLORREF colour = 0;
    // The cursor and the RGB guidance only appear while a picture's pixel lies under the point;
    // elsewhere the arrow shows.
    if (PickImageColourAt(&v, p.x, p.y, &index, &colour)) {
        SetViewCursor(&v, kCursorPick);
        ShowGuidance(
            sjis::Format("RGB(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    } else {
        SetViewCursor(&v, kCursorArrow);
    }
    return true;
}

// The pointer during the drags that are not a ViewDrag: the zoom console, a
// table border, a decorated text's dials and handles. False when none runs.
bool GestureMoveStep(CM30715View& v, POINT client, POINT p, const std::function<HDC()>& windowDC)
{
    // Only the first active state in this order is tracked on each move. These states are set by
    // the press handlers: the console flags by PressOnConsole, the borders by SelectTableAt, and
    // dialRotating by BeginCircleDrag.
    CDecoTextEditor& deco = v.decoEditor;
    if (v.consoleRingDragging) {
        ZoomByConsoleRing(&v, client.x, client.y);
        SetViewCursor(&v, v.consoleActive && IsOnConsoleRing(client) ? kCursorForbidden : kCursorMove);
    } else if (v.consoleDragging) {
        DrawConsoleMoveFeedback(&v, client.x, client.y);
    } else if (v.columnBorder >= 0 || v.rowBorder >= 0) {
        // This is one of the callers of windowDC, so the window DC is only fetched when a drag
        // draws with it.
        tableedit::TrackBorder(theApp.tableSub, v.columnBorder >= 0, p, v.tableView, windowDC());
    } else if (v.dialRadiusDragging >= 0) {
        deco.TrackDialRadius(&v, p.x);
    } else if (v.dialRotating >= 0) {
        deco.RotateByMouse(&v, false, p.x, p.y);
    } else if (deco.draggedHandleKind == kDecoHandleMargin) {
        deco.DragMarginHandle(&v, p.x, p.y);
    } else if (deco.draggedHandleKind == kDecoHandleTilt) {
        deco.DragTiltHandle(&v, p.x, p.y);
    } else if (deco.draggedHandleKind == kDecoHandleSpacing) {
        deco.DragSpacingHandle(&v, p.x, p.y);
    } else if (deco.draggedHandleKind == kDecoHandleArc) {
        deco.DragArcHandle(&v, p.x, p.y);
    } else {
        return false;
    }
    return true;
}

// The feedback of the running ViewDrag at the pointer. False when none runs
// (or a circle drag of a kind whose circles are hidden).
bool DragMoveStep(CM30715View& v, POINT client, POINT p, const std::function<HDC()>& windowDC)
{
    DocumentHeader& h = Doc().header;
    // With DspRound off, the text and node circle drags return false and the move falls through to
    // HoverStep. The connector circle drags run either way, as BeginCircleDrag starts them before
    // it checks DspRound.
    const bool round = theApp.SysSwitches.DspRound != 0;
    switch (v.drag) {
    case ViewDrag::None:
        return false;
    case ViewDrag::CellSelect:
        tableedit::TrackCellSelection(theApp.tableSub, p, v.tableView);
        break;
    case ViewDrag::TableResize:
        v.lastFeedbackFrame = RECT{0, 0, 0, 0};
        tableedit::TrackResize(theApp.tableSub, h.mainSelection, p, v.tableView, windowDC());
        v.SetResizeFeedbackCursor(p);
        break;
    case ViewDrag::TableMove:
        tableedit::TrackMove(theApp.tableSub, h.mainSelection, p, v.tableView, windowDC());
        break;
    case ViewDrag::ArcCircleRadius:
    case ViewDrag::TextCircleRadius:
    case ViewDrag::NodeCircleRadius:
        if (v.drag != ViewDrag::ArcCircleRadius && !round)
            return false;
        DrawCircleRadiusFeedback(&v, p.x);
        break;
    case ViewDrag::ArcCircleRotate:
    case ViewDrag::TextCircleRotate:
    case ViewDrag::NodeCircleRotate:
        if (v.drag != ViewDrag::ArcCircleRotate && !round)
            return false;
        RotateByCircleDrag(&v, p.x, p.y);
        break;
    case ViewDrag::TextFrameResize:
        DrawResizeFeedback(&v, false, p.x, p.y);
        v.SetResizeFeedbackCursor(p);
        break;
    case ViewDrag::TextFrameMove:
        DrawTextFrameMoveFeedback(&v, client.x, client.y);
        break;
    case ViewDrag::ArcEnd:
        DrawArcEndFeedback(&v, client.x, client.y);
        break;
    case ViewDrag::ArcMove:
        DrawArcMoveFeedback(&v, client.x, client.y);
        break;
    case ViewDrag::ArcMark:
        DrawArcMarkFeedback(&v, client.x, client.y);
        break;
    case ViewDrag::DecoTextMove:
        SetViewCursor(&v, kCursorMove);
        v.decoEditor.DrawMoveFeedback(&v, h.mainSelection, client.x, client.y);
        break;
    case ViewDrag::ShapeResize:
        DrawResizeFeedback(&v, true, p.x, p.y);
        v.SetResizeFeedbackCursor(p);
        break;
    case ViewDrag::NodeMove:
        DrawNodeMoveFeedback(&v, client.x, client.y);
        break;
    case ViewDrag::BalloonTail:
        nodeedit::DragBalloonTail(&v, p.x, p.y);
        break;
    case ViewDrag::AdjustHandle:
        SetViewCursor(&v, kCursorResize0 + (v.handleCursorClass & 7));
        // Guidance is only shown while the main selection is a connector and its kind has a text.
        if (h.mainSelection >= 0 && h.mainSelection < h.objectCount &&
            Doc().objects[h.mainSelection].kind == kObjectKindConnector) {
            const std::string guide = ArcHandleDragGuidance(h.mainSelection, h.selectedHandle);
            if (!guide.empty())
                ShowGuidance(guide);
        }
        break;
    case ViewDrag::SlideWidth:
        DrawSlideWidthFeedback(&v, p.x, p.y);
        break;
    case ViewDrag::SlideHeight:
        DrawSlideHeightFeedback(&v, p.x, p.y);
        break;
    }
    return true;
}

}   // namespace

void CM30715View::OnMouseMove(UINT keys, POINT client)
{
    // The keys are stored for the drag code, which reads modifier state from dragKeys.
    dragKeys = keys;
    const POINT p = ScrolledPoint(client);
    // While a text is edited in place, only the edit frame's resize and its handle cursors are
    // handled; the pointer panes and hover are not updated.
    if (editingIndex >= 0) {
        if (editFrameDragging)
            TrackEditFrameResize(this, p.x, p.y);
        else
            EditFrameCursor(this, HitEditFrameHandle(this, p.x, p.y));
        return;
    }
    ShowPointerPanesAt(*this, client, p);
    // A band drag, for selection or insertion, takes every move until release, before any mode
    // cursor or hover.
    if (bandActive) {
        DrawBandFeedback(this, p.x, p.y);
        return;
    }
    if (ModeCursorStep(*this, client, p))
        return;
    // The tooltip of the slide's borders.
    const std::string tip = SlideBorderTip(p);
    // A running drag; moving drags scroll the view near its edges first.
    HDC dc = nullptr;
    // The lambda fetches the window DC at most once per move and caches it in `dc`. The ReleaseDC
    // below runs only when a step actually asked for it.
    const std::function<HDC()> windowDC = [&] { return dc ? dc : (dc = GetDC(Handle())); };
    // Moving drags scroll the view near its edges before the step draws its feedback.
    if (ScrollsAtEdge(drag))
        AutoScrollAtEdge(this, client.x, client.y);
    // Through short-circuit evaluation, DragMoveStep only runs when no gesture is under way.
    const bool dragging =
        GestureMoveStep(*this, client, p, windowDC) || DragMoveStep(*this, client, p, windowDC);
    if (dc)
        ReleaseDC(Handle(), dc);
    // The border tip computed above only reaches the tooltip when nothing is being dragged.
    if (!dragging)
        HoverStep(client, p, tip);
}

// Tests targets in nearly the order PressOnSlide does, and stops at the first hit: links, tables
// in front, resize handles, circles, decorated-text handles, balloon tails, connector handles,
// node handles, arc marks, objects, then tables behind and the slide borders.
void CM30715View::HoverStep(POINT client, POINT p, const std::string& tip)
{
    DocumentHeader& h = Doc().header;
    RECT clientRect = {0, 0, 0, 0};
    if (Handle())
        GetClientRect(Handle(), &clientRect);
    // A pointer outside the client area ends any highlight and shows the arrow.
    if (!Inside(clientRect, client)) {
        if (hover.index >= 0)
            StopHoverAnimation(this);
        SetViewCursor(this, kCursorArrow);
        return;
    }
    if (consoleActive && IsOnConsoleRing(client)) {
        SetViewCursor(this, kCursorRotate);
        return;
    }
    const int mark = ConsoleHitTest(true, client.x, client.y);
    if (mark >= 0) {
        SetViewCursor(this, mark == 2 ? kCursorZoomIn : mark == 3 ? kCursorZoomOut
                                                     : consoleActive ? kCursorMove : kCursorHand);
        return;
    }
    // During a video preview a press toggles the pause, so the hand cursor is shown everywhere.
    if (videoPreview.active) {
        SetViewCursor(this, kCursorHand);
        return;
    }
    if (theApp.SysSwitches.DspLink) {
        const int link = HitLink(p);
        if (link >= 0) {
            // The link tooltip shows a fixed prompt followed by the object's link text.
            ShowViewTip(this, std::string("ここをクリックすると下記をリンク表示します\n") + static_cast<const char*>(Doc().objects[link].link));
            SetViewCursor(this, kCursorLink);
            return;
        }
    }
    // The tip is set even when it is empty, which removes a link tooltip left over from an earlier
    // move.
    ShowViewTip(this, tip);
    if (h.tablesInFront && SetTableHoverCursor(p))
        return;
    bool isShape = false;
    if (HitResizeHandle(this, p, &isShape) >= 0) {
        SetViewCursor(this, kCursorResize0 + (handleCursorClass & 7));
        return;
    }
    if (CircleHover(p) || DecoTextHover(p))
        return;
    if (CNodeSub::HitBalloonTail(Doc(), p.x, p.y) >= 0) {
        SetViewCursor(this, kCursorPoint);
        return;
    }
    const int main = h.mainSelection;
    if (main >= 0 && main < h.objectCount && Doc().objects[main].kind == kObjectKindConnector) {
        arcHandle.view = this;
        arcHandle.scroll = GetScrollPosition();
        if (arcedit::HitHandle(theApp.arcSub, arcHandle, p.x, p.y) >= 0) {
            const int kind = Doc().objects[main].arcKind;
            SetViewCursor(this, kind == kArcCurve1 || theApp.arcSub.HasShapeHandles(Doc(), main)
                                    ? kCursorPoint
                                    : kCursorResize0 + (arcHandle.cursorClass & 7));
            ShowGuidance(kArcHandleGuide[main % 2]);
            return;
        }
    }
    if (main >= 0 && main < h.objectCount && Doc().objects[main].kind == kObjectKindNode) {
        // The hit test may change the current adjustment handle, so its value is saved here and
        // restored on a hit.
        const int keep = h.currentAdjustHandle;
        int cls = 0;
        if (CNodeSub::HitAdjustHandle(Doc(), main, p, &cls)) {
            h.currentAdjustHandle = keep;   // hovering chooses no handle
            SetViewCursor(this, kCursorResize0 + (cls & 7));
            ShowGuidance(cls % 2 == 0 ? kNodeHandleGuide : kArcHandleGuide[1]);
            return;
        }
    }
    if (HitArcMark(p) >= 0) {
        SetViewCursor(this, kCursorHand);
        return;
    }
    ObjectHit hit;
    // Over no object, the highlight ends. Tables behind the objects and the slide borders are
    // tested next, and otherwise the guidance is cleared.
    if (HitTestObjects(this, false, false, p, hit) < 0) {
        if (hover.index >= 0)
            StopHoverAnimation(this);
        if (!h.tablesInFront && SetTableHoverCursor(p))
            return;
        if (OnSlideRightBorder(p)) {
            SetViewCursor(this, kCursorWidth);
            ShowGuidance("←左へドラッグするとビューの幅を狭く、→右へドラッグすると広くできます");
        } else if (OnSlideBottomBorder(p)) {
            SetViewCursor(this, kCursorHeight);
            ShowGuidance("↑上へドラッグするとビューの高さを狭く、↓下へドラッグすると広くできます");
        } else {
            ShowGuidance("");
            SetViewCursor(this, kCursorArrow);
        }
        return;
    }
    const ObjectRecord& r = Doc().objects[hit.index];
    const bool selected = Doc().objectRuntimes[hit.index].selected != 0;
    if (hit.textFrame) {
        SetViewCursor(this, selected ? kCursorMove : kCursorHand);
    } else if (hit.kind == kObjectKindDecoText) {
        SetViewCursor(this, hit.side >= 0 ? kCursorSide : selected ? kCursorMove : kCursorHand);
    } else if (hit.kind == kObjectKindConnector) {
        if (!r.locked) {
            SetViewCursor(this, hit.handle == 99 ? kCursorSide : kCursorPoint);
            ShowGuidance(ObjectGuidance(hit.index, selected));
        }
    } else if (r.locked) {
        SetViewCursor(this, kCursorArrow);
    } else {
        SetViewCursor(this, hit.side >= 0   ? kCursorSide
                            : selected      ? kCursorMove
                            : hit.point < -1 ? kCursorHand
                                             : kCursorPoint);
        ShowGuidance(ObjectGuidance(hit.index, selected));
    }
    // The highlight follows the object under the pointer.
    if (hover.index >= 0 && hover.index != hit.index)
        StopHoverAnimation(this);
    // A highlight starts only when none is running, the object is unselected and unlocked, and
    // PlayAnime is on. hover.index is only set when StartHoverAnimation succeeds.
    if (hover.index < 0 && !selected && theApp.SysSwitches.PlayAnime > 0 && !r.locked &&
        StartHoverAnimation(this, hit.index, p))
        hover.index = hit.index;
}

// Connector circles are tested whatever DspRound is, matching BeginCircleDrag. Text circles are
// tested before node circles.
int CM30715View::CircleHover(POINT p)
{
    static const char kRadiusGuide[] = "←左へドラッグすると回転円の半径が小さく、→右へドラッグすると大きくなります";
    static const char* const kRingGuide[3] = {
        "円周に沿ってドラッグ＆ドロップするとノードを回転させることができます",
        "マウスホィールを円周上で回転させて、ノードを10度ずつ回転させることができます",
        "Ctrlキーを押しながらマウスホィールを円周上で回転させて、ノードを1度ずつ回転させることができます"};
    if (!textFrameTargeted) {
        if (HitArcCircleHandle(this, p, false)) {
            SetViewCursor(this, kCursorRadius);
            ShowGuidance(kRadiusGuide);
            return 1;
        }
        if (HitArcCircle(this, p) >= 0) {
            SetViewCursor(this, kCursorRotate);
            return 1;
        }
    }
    if (!theApp.SysSwitches.DspRound)
        return 0;
    if (HitTextCircleHandle(this, p, false)) {
        SetViewCursor(this, kCursorRadius);
        return 1;
    }
    if (HitTextCircle(this, p) >= 0) {
        SetViewCursor(this, kCursorRotate);
        return 1;
    }
    if (HitNodeCircleHandle(this, p, false)) {
        SetViewCursor(this, kCursorRadius);
        ShowGuidance(kRadiusGuide);
        return 1;
    }
    const int node = HitNodeCircle(this, p);
    if (node >= 0) {
        SetViewCursor(this, kCursorRotate);
        ShowGuidance(kRingGuide[node % 3]);
        return 1;
    }
    return 0;
}

int CM30715View::DecoTextHover(POINT p)
{
    if (textFrameTargeted)
        return 0;
    // kind - kDecoHandleTilt indexes this table, so it covers the tilt kind and the two handle
    // kinds that follow it.
    static const int kBaselineCursors[3] = {kCursorTilt, kCursorSpacing, kCursorBend};
    // The handles of a selected decorated text are tested before its dials. Other handle kinds
    // take the resize cursor of handleCursorClass.
    if (decoEditor.HitHandle(this, p.x, p.y) >= 0) {
        const int kind = decoEditor.hitHandleKind;
        SetViewCursor(this, kind >= kDecoHandleTilt ? kBaselineCursors[kind - kDecoHandleTilt]
                                                    : kCursorResize0 + (handleCursorClass & 7));
        return 1;
    }
    if (!theApp.SysSwitches.DspRound)
        return 0;
    // The radius handles of all dial kinds are tested before any ring, in the same order as
    // BeginCircleDrag.
    for (int kind = kDecoDialObject; kind <= kDecoDialSymmetric; ++kind)
        if (decoEditor.HitDialHandle(this, kind, false, p.x, p.y)) {
            SetViewCursor(this, kCursorRadius);
            ShowGuidance("←左へドラッグすると回転円の半径が小さく、→右へドラッグすると大きくなります");
            return 1;
        }
    for (int kind = kDecoDialObject; kind <= kDecoDialSymmetric; ++kind)
        if (decoEditor.HitDialRing(this, kind, p.x, p.y) >= 0) {
            SetViewCursor(this, kCursorRotate);
            return 1;
        }
    return 0;
}
