// CPageView: the slide strip, the lower row of the main frame's splitter. A
// horizontally scrolling row of one thumbnail per slide where the user picks
// the current slide, adds, deletes, moves (by dragging), copies and pastes
// slides, sets the strip's colours and centres the editing view on a point
// of a slide. It holds no slide data of its own: every operation rewrites
// the document's slide count, the records' slide indexes and the per-slide
// arrays (editor/slide_operations.h).
#pragma once
#include <windows.h>
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "fw/scroll_view.h"
#include "render/work_surface.h"

class CM30715View;

const int kThumbGap = 18;
const int kThumbMarginFull = 6;
const int kThumbMarginLeast = 4;
const int kStripMinPaintHeight = 50;
// Thumbnail surfaces kept at once: as many as fit this many bytes (at 4
// bytes a pixel), at least one. Slides past that are drawn when they come
// into sight, in place of the ones seen longest ago.
const size_t kThumbnailBudgetBytes = 48u << 20;

// The geometry of the strip, computed from the row height, the client width
// and the slide size alone (CPageView::LayoutThumbnails applies it).
struct StripLayout {
    int paneHeight = 0;
    int thumbMargin = kThumbMarginFull;
    int thumbWidth = 0;
    int thumbHeight = 0;
    float thumbZoom = 0.0f;
    int contentWidth = 0;
    bool horizontalBar = false;
};
// rowHeight: the splitter row; clientWidth: the strip's client width;
// scrollBarHeight: the system's horizontal scroll bar height.
StripLayout ComputeStripLayout(int rowHeight, int clientWidth, int scrollBarHeight, int slideWidth,
                               int slideHeight, int slideCount);

// The colour of the current slide's frame: the frame colour, or the strip
// colour darkened by 64 in each channel, grey 0x808080 for a strip colour of
// -1 or 0.
COLORREF CurrentFrameColour(int stripColour, int frameColour);

class CPageView : public FwScrollView {
public:
    CPageView();
    ~CPageView() override;

    // Makes the strip as child `id` of `parent` and registers it with the
    // application object.
    bool Create(HWND parent, UINT id, const RECT& rect);

    void LayoutThumbnails();
    void RefreshThumbnail(int index);
    void ShowCurrentSlide();
    int HitThumbnail(int x, int y);
    int HitAddButton(int x, int y) const;
    int HitTransitionButton(int x, int y) const;
    int HitGap(int scrolledX) const;

    // Slide operations (each refused without a message where the strip says so).
    int AddSlide(int mode);
    int InsertSlideAt(int a);
    int DeleteSlide();
    int MoveSlide(int g);
    // The slide clipboard: 0 or the id of the failure message.
    int CopySlide();
    // Inserts a slide at a and fills it from the slide clipboard file; shows its failures. 1 when pasted.
    int PasteSlide(int a);
    void ClearSlideClipboard();
    // Whether a slide copy can be pasted (an empty slide was copied or the file exists).
    bool SlideCopied() const;

    // Renders slide i into its surface when it has one (header as now).
    void RenderThumbnail(int i);
    // Renders slide i into its surface (made when missing) as the strip shows it.
    bool EnsureThumbnail(int i);
    // The surface of slide i; null when it has none now.
    const WorkSurfacePair* ThumbnailSurface(int i) const;
    // Surfaces that exist now.
    int LiveSurfaceCount() const;

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(FwCmdUI& ui) override;
    bool PreTranslateMessage(MSG& msg) override;
    // What a change of the document asks of the strip (core/view_hints.h):
    // its layout again, all thumbnails or one slide's drawn again.
    void OnUpdate(FwView* sender, int hint, void* detail) override;

    // The context sub-menu for client point (x, y): 0 View, 1 Page, 2 Between, -1 none.
    int MenuKindAt(int x, int y);
    // Greys the items of a sub-menu as the strip's state says.
    void GreyMenu(HMENU menu);
    void MouseDown(POINT client);
    void MouseMove(POINT client);
    void MouseUp(POINT client);

    // Members (content coordinates unless said otherwise).
    HACCEL accelerators = nullptr;
    HWND toolTip = nullptr;   // made when the pointer first moves over the strip
    std::string lastTipText;
    WorkSurfacePair addButtonImage;         // bitmap 344
    WorkSurfacePair transitionButtonImage;  // bitmap 10221
    WorkSurfacePair transitionButtonGrey;   // the same, greyed: shown while its command is disabled
    std::vector<std::unique_ptr<WorkSurfacePair>> thumbnailSurfaces;   // per slide, null when not kept
    int thumbnailCount = 0;
    int thumbnailsStale = 1;
    int paneHeight = 0;
    int thumbGap = kThumbGap;
    int thumbMargin = kThumbMarginFull;
    int thumbWidth = 0;
    int thumbHeight = 0;
    float thumbZoom = 0.0f;
    std::vector<RECT> thumbRects;
    std::vector<RECT> addButtonRects;
    std::vector<RECT> transitionButtonRects;
    int dragging = 0;
    POINT grabOffset = {0, 0};
    POINT pressPoint = {0, 0};
    int gapMarkerX = -1;
    POINT menuPoint = {0, 0};
    float hitFraction[2] = {0.0f, 0.0f};
    int emptySlideCopied = 0;

protected:
    void OnDraw(HDC dc) override;
    void OnSize(int width, int height) override;
    bool OnMouse(const FwMouseEvent& e) override;
    bool OnContextMenu(HWND, int, int) override { return true; }
    bool OnEraseBackground(HDC) override { return true; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    bool HasGeometry() const { return !thumbRects.empty(); }
    void MakeGeometry();
    void DrawThumbnailFrame(HDC dc, int i, const RECT& r);
    void DrawGapMarker(int k);
    void EraseGapMarker();
    void AutoScroll(int x);
    // The drag's frame and gap marker are part of the strip's picture: a move
    // paints again what they leave from the thumbnails and draws them anew.
    void DrawDragFeedback(int x, int y);
    void EndDragFeedback();
    void InvalidateDragFeedback();
    void PaintDragFeedback(HDC dc);
    void SetTip(const std::string& text);
    // Makes the strip's tooltip if it is not made yet.
    void EnsureToolTip();
    void ShowInfo(const std::string& text);
    void OpenContextMenu(POINT client);
    void CentreHere();
    void ChooseColour(int frame);
    void OpenTransitionSettings();
    void RedrawNow();
    void InvalidateThumbnail(int i);
    WorkSurfacePair* AcquireSurface(int i);
    void FreeSurfaces();
    CM30715View* View() const;

    std::list<int> recent_;   // slides with a surface, the most recently drawn first
    RECT dragFrame_ = {0, 0, 0, 0};   // the drag frame now shown, content coordinates
    int dragGap_ = -1;                // the gap whose marker the drag shows, -1 none
    HCURSOR moveCursor_ = nullptr, insertCursor_ = nullptr, addCursor_ = nullptr;
};

// Lays out the thumbnails of the slide strip again and redraws it (nothing
// while there is no strip).
void RelayoutStrip();
