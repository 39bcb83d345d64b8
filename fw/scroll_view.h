// A view that scrolls a logical area larger than its window: scroll sizes
// (the total, a page step, a line step), a scroll position kept within the
// area, the scroll bars' messages and the mouse wheel. OnDraw gets a DC
// whose logical origin is the area's top-left corner (the viewport is moved
// by minus the scroll position).
#pragma once
#include <windows.h>
#include "fw/view.h"

class FwScrollView : public FwView {
public:
    FwScrollView();
    ~FwScrollView() override;

    // Makes the view as child `id` of `parent` with scroll bars; `className`
    // names the window class (registered with CS_DBLCLKS, no background brush).
    bool CreateView(HWND parent, UINT id, const RECT& rect, const char* className = "FwScrollView");

    // The total size of the area; a page and a line step per direction
    // (0: a tenth of the total for the page and a tenth of the page for the
    // line, as a default). The position is kept within the new area.
    void SetScrollSizes(SIZE total, SIZE page = {0, 0}, SIZE line = {0, 0});
    SIZE TotalSize() const { return total_; }
    SIZE PageSize() const { return page_; }
    SIZE LineSize() const { return line_; }
    POINT GetScrollPosition() const { return pos_; }
    // Scrolls to `p`, limited to 0 .. total - client in each direction.
    void ScrollToPosition(POINT p);
    // The largest scroll position in each direction (0 when the area fits).
    POINT MaxPosition() const;
    // Scrolls by (dx, dy) pixels (limited); returns whether it moved.
    bool ScrollBy(int dx, int dy);
    // Prepares a DC of this window for drawing in area coordinates.
    void PrepareDC(HDC dc) const;

protected:
    // Draws the view; dc is prepared (area coordinates).
    virtual void OnDraw(HDC dc) { (void)dc; }
    // A scroll bar message (bar SB_HORZ or SB_VERT, code SB_*, thumb position
    // for SB_THUMBTRACK / SB_THUMBPOSITION). The base version scrolls: lines,
    // pages, ends, the thumb. Returns whether it handled the code.
    virtual bool OnScroll(int bar, UINT code, int thumb);
    // The wheel (delta as in WM_MOUSEWHEEL; keys MK_*; screen point). The
    // base version scrolls three lines per notch, vertically, or
    // horizontally with Shift (or for WM_MOUSEHWHEEL: `horizontal`).
    virtual bool OnMouseWheel(UINT keys, int delta, POINT screen, bool horizontal);
    // After the position changed (the window content has been scrolled).
    virtual void OnScrolled() {}

    void OnPaint(HDC dc, const RECT& client) override;
    void OnSize(int width, int height) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateBars();
    POINT Clamp(POINT p) const;

    SIZE total_ = {0, 0};
    SIZE page_ = {0, 0};
    SIZE line_ = {0, 0};
    POINT pos_ = {0, 0};
    int wheelRest_ = 0;   // wheel delta not yet turned into lines
    bool updating_ = false;
};
