// A static splitter of two rows: a top pane and a bottom pane (child
// windows of the splitter) with a bar between them that the mouse drags.
// The bottom row has limits: dragged below `collapseBelow` it collapses to
// nothing, an open one is never lower than `leastOpen` nor higher than
// `maxHeight`. A double click on the bar collapses an open bottom row or
// opens a collapsed one at `openHeight`. The top row keeps the height last
// asked for while the window changes size, as far as the bottom row's limits
// allow: a smaller window never squeezes an open bottom row away, and the
// rows come back as they were when the window grows again.
// Over a collapsed bar the splitter shows its tooltip and tells the host a
// hint, which it withdraws after a while by a timer (never by waiting).
#pragma once
#include <windows.h>
#include <string>
#include "fw/capture_drag.h"
#include "fw/wnd.h"

class FwSplitterHost {
public:
    virtual ~FwSplitterHost() = default;
    // The row heights changed (drag, double click, a call).
    virtual void OnSplitterRowsChanged(int top, int bottom)
    {
        (void)top;
        (void)bottom;
    }
    // The mouse is over the collapsed bar: show `text` as a guide (status bar);
    // called with an empty text when the hint time is over.
    virtual void OnSplitterHint(const std::string& text) { (void)text; }
};

struct FwRowLimits {
    int collapseBelow = 50;
    int leastOpen = 50;
    int maxHeight = 300;
    int openHeight = 60;
};

// The top row's height in `total` pixels (the bar excluded) for the height
// `wantedTop` asked for: the bottom row takes the rest within leastOpen ..
// maxHeight, all of it when the window is lower than leastOpen, nothing when
// collapsed.
int FwRowsTopHeight(int total, int wantedTop, bool collapsed, const FwRowLimits& limits);

class FwRowSplitter : public FwWnd {
public:
    static constexpr int kBarHeight = 6;
    static constexpr UINT kHintMs = 500;

    FwRowSplitter();
    ~FwRowSplitter() override;

    // Makes the splitter as child `id` of `parent` at `rect`; `topHeight` the
    // wanted height of the top row (the bottom row gets the rest).
    bool Create(HWND parent, UINT id, const RECT& rect, int topHeight, FwSplitterHost* host = nullptr);
    // The panes: child windows of this splitter (Handle() as their parent).
    void SetPanes(HWND top, HWND bottom);
    HWND TopPane() const { return top_; }

    // Limits of the bottom row; `leastOpen` (at least collapseBelow) is the
    // lowest an open bottom row gets, `openHeight` is raised to it.
    void SetBottomLimits(int collapseBelow, int maxHeight, int openHeight, int leastOpen = 0);
    const FwRowLimits& Limits() const { return limits_; }

    int TopHeight() const { return topHeight_; }
    int BottomHeight() const;
    bool IsBottomCollapsed() const { return BottomHeight() < 1; }
    // Sets the top row's height (the bottom row takes the rest); the limits
    // apply when `applyLimits`. The height is kept as the one asked for.
    void SetTopHeight(int height, bool applyLimits = false);
    // Collapses an open bottom row (higher than collapseBelow - 1), else opens it at openHeight.
    void ToggleBottom();
    // Collapses the bottom row, unless the splitter is too low to hold an
    // open one (a minimised or tiny window): that row opens again when the
    // window grows. False when nothing was done.
    bool CollapseBottom();
    // The top row's height to keep for the next run: the height asked for,
    // or with a collapsed bottom row the one that opens it at openHeight.
    int TopHeightToKeep() const;
    // Moves the panes to the current heights.
    void RecalcLayout();
    // The bar's rectangle in client coordinates.
    RECT BarRect() const;

    // Tooltip shown over the collapsed bar (and given to the host as a hint).
    void SetCollapsedTip(const std::string& text, COLORREF background, COLORREF textColour);
    bool IsTipActive() const { return tipActive_; }
    bool IsHintShown() const { return hintShown_; }
    bool IsDragging() const { return drag_.Active(); }

protected:
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnMouse(const FwMouseEvent& e) override;
    bool OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int ClientHeight() const;
    int Total() const;
    int ApplyLimits(int top) const;
    // Takes `top` as the rows the user or the program asked for.
    void Choose(int top);
    void Changed();
    void HoverBar(bool over);
    void EnsureTooltip();
    void ApplyTip();   // the kept text and colours to the tooltip, once it is made

    FwSplitterHost* host_ = nullptr;
    HWND top_ = nullptr;
    HWND bottom_ = nullptr;
    int topHeight_ = 0;
    int wantedTop_ = 0;   // the top row's height last asked for
    bool collapsed_ = false;
    FwRowLimits limits_;
    FwCaptureDrag drag_;   // Esc or a lost capture puts the bar back
    int dragOffset_ = 0;
    int dragStartTop_ = 0;
    HWND tooltip_ = nullptr;   // made when the pointer first moves over the splitter
    std::string tipText_;
    COLORREF tipBackground_ = 0, tipTextColour_ = 0;
    bool tipColoured_ = false;   // SetCollapsedTip was called
    bool tipActive_ = false;
    bool hintShown_ = false;
    bool overBar_ = false;
};
