// A static splitter of two rows: a top pane and a bottom pane (child
// windows of the splitter) with a bar between them that the mouse drags.
// The bottom row has limits: dragged below `collapseBelow` it collapses to
// nothing, and it never grows beyond `maxHeight`. A double click on the bar
// collapses an open bottom row or opens a collapsed one at `openHeight`.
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
    HWND BottomPane() const { return bottom_; }

    // Limits of the bottom row.
    void SetBottomLimits(int collapseBelow, int maxHeight, int openHeight);

    int TopHeight() const { return topHeight_; }
    int BottomHeight() const;
    bool IsBottomCollapsed() const { return BottomHeight() < 1; }
    // Sets the top row's height (the bottom row takes the rest); the limits
    // apply when `applyLimits`.
    void SetTopHeight(int height, bool applyLimits = false);
    // Collapses an open bottom row (higher than collapseBelow - 1), else opens it at openHeight.
    void ToggleBottom();
    // Moves the panes to the current heights.
    void RecalcLayout();
    // The bar's rectangle in client coordinates.
    RECT BarRect() const;

    // Tooltip shown over the collapsed bar (and given to the host as a hint).
    void SetCollapsedTip(const std::string& text, COLORREF background, COLORREF textColour);
    const std::string& CollapsedTip() const { return tipText_; }
    bool IsTipActive() const { return tipActive_; }
    bool IsHintShown() const { return hintShown_; }
    bool IsDragging() const { return drag_.Active(); }

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnMouse(const FwMouseEvent& e) override;
    bool OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int ClientHeight() const;
    int ApplyLimits(int top) const;
    void Changed();
    void HoverBar(bool over);

    FwSplitterHost* host_ = nullptr;
    HWND top_ = nullptr;
    HWND bottom_ = nullptr;
    int topHeight_ = 0;
    int collapseBelow_ = 50;
    int maxHeight_ = 300;
    int openHeight_ = 60;
    FwCaptureDrag drag_;   // Esc or a lost capture puts the bar back
    int dragOffset_ = 0;
    int dragStartTop_ = 0;
    HWND tooltip_ = nullptr;
    std::string tipText_;
    bool tipActive_ = false;
    bool hintShown_ = false;
    bool overBar_ = false;
    int lastHeight_ = -1;   // client height at the last WM_SIZE
};
