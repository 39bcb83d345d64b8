// A side pane docked at the left or right of a frame's client area: a
// caption with a small icon, a content window below it, and an inner edge
// the mouse drags to resize it. It never floats and has no close button; the
// program shows and hides it. The frame calls Place() in its layout, which
// takes the pane's strip off the rectangle and returns what is left.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include "fw/capture_drag.h"
#include "fw/wnd.h"

class FwDockPane : public FwWnd {
public:
    enum Side { kLeft, kRight };
    static constexpr int kCaptionHeight = 20;
    static constexpr int kEdgeWidth = 5;   // the resizing edge (inside the pane's width)
    static constexpr int kMinWidth = 60;

    FwDockPane();
    ~FwDockPane() override;

    // Makes the pane as child `id` of `frame`, `width` pixels wide.
    bool Create(HWND frame, UINT id, const std::string& caption, int width, Side side = kRight);
    // The content: a child window of this pane (Handle() as its parent), sized to the content area.
    void SetContent(HWND content);
    void SetIcon(HICON icon);   // small icon in the caption (not owned)
    void SetCaption(const std::string& caption);
    std::string Caption() const { return caption_; }

    Side DockSide() const { return side_; }
    void SetDockSide(Side side);
    int Width() const { return width_; }
    void SetWidth(int width);
    // Shows or hides the pane; the frame lays out again (layout callback).
    void Show(bool show);
    bool IsShown() const;

    // Places the pane at its side of `area` (frame client coordinates) and
    // returns the rest; a hidden pane takes nothing. The pane is placed at
    // its width but never wider than half of the area (the rest keeps the
    // other half); the width set or dragged is kept within kMinWidth .. half
    // of the last area.
    RECT Place(const RECT& area);
    // The content area in the pane's client coordinates.
    RECT ContentRect() const;
    RECT CaptionRect() const;
    // The resizing edge in the pane's client coordinates.
    RECT EdgeRect() const;

    // Called when the pane needs the frame to lay out again (resize, show, side).
    void SetOnLayout(std::function<void()> onLayout) { onLayout_ = std::move(onLayout); }

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnMouse(const FwMouseEvent& e) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RequestLayout();

    std::string caption_;
    HWND content_ = nullptr;
    HICON icon_ = nullptr;
    Side side_ = kRight;
    int width_ = 200;
    int maxWidth_ = 0;     // from the last Place (0: no limit known)
    FwCaptureDrag drag_;   // Esc or a lost capture puts the width back
    int dragStartX_ = 0;   // screen x at the press
    int dragStartWidth_ = 0;
    std::function<void()> onLayout_;
};
