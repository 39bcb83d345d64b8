// CM30715View: the editing view of the current slide, the upper row of the
// main frame's splitter. It paints the slide off screen through the slide
// renderer, fills the margins, puts the zoom console on top, zooms and fits,
// and opens the context menus. Every window and engine reaches it through
// the application object's view pointer.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "core/object_record.h"
#include "fw/gdi.h"
#include "fw/scroll_view.h"
#include "editor/arc_editing.h"
#include "editor/deco_text_editor.h"
#include "editor/held_copies.h"
#include "editor/hover_state.h"
#include "editor/table_editing.h"
#include "editor/video_preview_state.h"
#include "editor/view_drag.h"
#include "render/arcsub.h"
#include "render/render_view.h"
#include "render/tablesub.h"
#include "render/work_surface.h"

class CMyEdit;
struct ObjectRecord;
struct ObjectRuntime;
struct TableRecord;
struct TableRuntime;

const int kViewCursorCount = 31;
const int kTextureTileCount = 400;

class CM30715View : public FwScrollView {
public:
    CM30715View();
    ~CM30715View() override;
    static CM30715View* CreateObject();

    // Stores the view in the application object, loads the cursors and makes
    // the surfaces; false (after message 30001) when a surface cannot be made.
    bool PreCreateWindow();
    // PreCreateWindow, then the window as child `id` of `parent`.
    bool Create(HWND parent, UINT id, const RECT& rect);
    // After a new document and after an open.
    void OnInitialUpdate();
    // The view's part of a new document's reset: console shown, scroll sizes at 100 %.
    void ResetForNewDocument();
    // What a change of the document asks of the editing view (the hints of
    // core/view_hints.h): a redraw, the status bar, the scroll sizes, the
    // zoom console, the end of the text-frame mode and the property pane
    // after an undo step.
    void OnUpdate(FwView* sender, int hint, void* detail) override;

    // Zoom.
    void ZoomTo(float zoom);
    void ZoomBy(int percentagePoints);
    void ZoomToFit();
    // A change of how the document is viewed (zoom, console): the document
    // is marked modified and the status bar, once the strip is there, written again.
    void NoteViewSettingChanged();
    void ApplyScrollSizes();
    // The zoom console.
    void DrawZoomConsole();
    void DrawConsoleRing(HDC dc);
    // -1 off the console; on it, 1, or with markAt the mark under the point.
    int ConsoleHitTest(bool markAt, int x, int y);
    void HideConsoleWhileScrolling(UINT scrollCode);
    void ToggleConsoleShown();
    void ResetConsolePosition();
    // Redraws the view at once (invalidate, erase, update).
    void Redraw();
    // Renders the visible part into `dc` (prepared: area coordinates) as a paint does.
    void PaintInto(HDC dc, int clientWidth, int clientHeight);
    // The right button's menu at client point (x, y).
    void OnRButtonUp(UINT flags, int x, int y);
    // A client point in the scrolled coordinates of the whole view, and back.
    POINT ScrolledPoint(POINT client) const
    {
        const POINT s = GetScrollPosition();
        return POINT{client.x + s.x, client.y + s.y};
    }
    POINT ClientPoint(POINT scrolled) const
    {
        const POINT s = GetScrollPosition();
        return POINT{scrolled.x - s.x, scrolled.y - s.y};
    }
    // Size of the paint surface (it grows with the client area).
    SIZE PaintSurfaceSize() const { return SIZE{paintSurface.width, paintSurface.height}; }

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(FwCmdUI& ui) override;
    // The view's accelerators (table 482) while no text is edited in place.
    bool PreTranslateMessage(MSG& msg) override;

    // Mouse editing (client points; keys are the MK_* flags of the message).
    void OnLButtonDown(UINT keys, POINT client);
    void OnMouseMove(UINT keys, POINT client);
    void OnLButtonUp(UINT keys, POINT client);
    void OnLButtonDblClk(UINT keys, POINT client);
    int SelectAndBeginDrag(int index, UINT keys, int textFrameHit, POINT client);
    int SelectTableAt(POINT client, POINT scrolled, UINT keys);
    int HitResizeHandleAndBegin(POINT client);
    // The rotation circles' radius handles and rings at a press; 1 when a drag began.
    int BeginCircleDrag(POINT scrolled);
    // The cursor and guidance over a rotation circle; 1 when the pointer is on one.
    int CircleHover(POINT scrolled);
    // The cursor over a handle or dial of a selected decorated text; 1 when on one.
    int DecoTextHover(POINT scrolled);
    int SetTableHoverCursor(POINT scrolled);
    void SetResizeFeedbackCursor(POINT scrolled);
    // The cursor, tooltip and guidance of what lies under the pointer when no drag runs.
    void HoverStep(POINT client, POINT scrolled, const std::string& borderTip);
    // Makes the view's tooltip if it is not made yet; false when it cannot be.
    bool EnsureToolTip();
    void SelectPicture(int index);
    // In-place text editing of an object.
    void BeginInPlaceEdit(int index);
    void EndInPlaceEdit();
    // Gives the table engine's cell editor the cell's font and colours.
    void AttachCellEditor();
    // Ends the editing of a table cell: the cell keeps the typed text, the
    // editor goes and the view edits nothing any more.
    void EndCellEditing();

    // ---- members, in the order of their roles ----
    HACCEL viewAccelerators = nullptr;
    HWND toolTip = nullptr;   // the hints over the view, made when first wanted (EnsureToolTip)
    WorkSurfacePair saveUnderSurface;   // the window area under the drag feedback
    WorkSurfacePair paintSurface;       // off-screen buffer of a paint
    WorkSurfacePair consoleImage;       // bitmap 318
    WorkSurfacePair consoleSurface;     // the console composed with its digits
    WorkSurfacePair digitStrip;         // bitmap 317
    WorkSurfacePair ballImages[2];   // bitmaps 329, 330
    WorkSurfacePair linkMarker;      // bitmap 459
    WorkSurfacePair transitionImages[4];
    FwBitmap patternBitmap;
    HeldCopies clipboard;   // the copied objects and tables, and the connector-end memory
    CMyEdit* inPlaceEditor = nullptr;
    CMyEdit* cellEditor = nullptr;   // the table engine's cell editor, in the cell's font and colours
    int editFrameDragging = 0;
    RECT editFrameRect = {0, 0, 0, 0};
    RECT editFrameStart = {0, 0, 0, 0};   // the frame the editing began with
    int editFrameGrowth = 0;              // px the editor's frame was grown below it
    int editingIndex = -1;
    int editFrameHandle = 0;
    RECT feedbackRect = {0, 0, 0, 0};
    POINT dropPoint = {0, 0};
    POINT dragStart = {0, 0}, dragPoint = {0, 0}, bandStart = {0, 0};
    int pickColourMode = 0, eraseBackground = 0;
    int attachCandidate[2] = {-1, -1};
    int attachCandidatePoint[2] = {-2, -2};
    int handleIndex = 0, handleCursorClass = 0, selectedSide = -1;
    int consoleVisible = 0, consoleDragging = 0, consoleActive = 0, consoleRingDragging = 0,
        consoleHiddenForScroll = 0;
    int bandActive = 0, arcMarkIndex = -1, columnBorder = -1, rowBorder = -1, dialRotating = -1,
        dialRadiusDragging = -1, connectorHandle = 0;
    int textFrameTargeted = 0;
    // The drag of the mouse editing that runs (one at a time).
    ViewDrag drag = ViewDrag::None;
    // Starts drag `d`, ending any other; ends the running one.
    void BeginDrag(ViewDrag d) { drag = d; }
    void EndDrag() { drag = ViewDrag::None; }
    bool Dragging(ViewDrag d) const { return drag == d; }
    RECT lastFeedbackFrame = {0, 0, 0, 0};
    double aspectScale = 1.0;
    int previousSelection = -1;   // the main selection when the button went down
    UINT dragKeys = 0;            // MK_* flags of the last mouse message
    TableViewState tableView;     // what the table engine's drags keep
    ArcHandleState arcHandle;     // connector shape-handle drag
    CDecoTextEditor decoEditor;   // handle, dial and move drags of decorated texts
    std::string dropFileGuard;
    // The cursor at `index` of the view's table (kCursor* positions), loaded
    // when first asked for: most are wanted only over handles and tools, if
    // ever; null when `index` is outside the table. While the look into a
    // video asked to play is under way, the pointer of work under way.
    HCURSOR ViewCursor(int index);
    HoverState hover;   // the highlight of the object under the pointer
    // Rotation circles and the console: the circle being dragged (its centre
    // in view units and 0 connector, 1 node, 2 text frame); the grab offset
    // of a move: the pointer less the grabbed thing's reference point (client).
    POINT circleCentre = {0, 0};
    int circleKind = 0;
    POINT grabOffset = {0, 0};
    VideoPreviewState videoPreview;   // a video played in place over its object

protected:
    // Keys and the wheel before the framework's processing (editor/view_keys.cpp).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDraw(HDC dc) override;
    bool OnScroll(int bar, UINT code, int thumb) override;
    bool OnMouse(const FwMouseEvent& e) override;
    bool OnContextMenu(HWND, int, int) override { return true; }
    bool OnEraseBackground(HDC dc) override;
    bool OnDropFiles(HDROP drop) override;
    void OnDestroy() override;
    bool OnTimer(UINT_PTR id) override;

private:
    bool CreateUiSurfaces(HDC screen);
    bool CreateConsoleSurfaces(HDC screen);
    bool CreateTransitionImages(HDC screen);
    // Grows the paint and save-under surfaces to hold a client area.
    bool EnsureSurfaces(int width, int height);
    HCURSOR cursors_[kViewCursorCount] = {};
    RenderView MakeRenderView() const;
    void ReleaseAll();
};

