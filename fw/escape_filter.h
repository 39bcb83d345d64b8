// Esc during a mouse drag: while started, a filter of the message loop sees
// an Esc key press before the accelerators do (wherever the keyboard focus
// is) and cancels the drag. Drags need no keyboard focus of their own.
#pragma once
#include <windows.h>
#include <functional>
#include "fw/message_loop.h"

class FwEscapeFilter : public FwMessageFilter {
public:
    explicit FwEscapeFilter(std::function<void()> onEscape) : onEscape_(std::move(onEscape)) {}
    ~FwEscapeFilter() override { Stop(); }
    FwEscapeFilter(const FwEscapeFilter&) = delete;
    FwEscapeFilter& operator=(const FwEscapeFilter&) = delete;

    void Start()
    {
        active_ = true;
        FwMessageLoop::Main().AddFilter(this);
    }
    void Stop()
    {
        if (!active_)
            return;
        active_ = false;
        FwMessageLoop::Main().RemoveFilter(this);
    }
    bool FilterMessage(MSG& msg) override
    {
        if (!active_ || msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE)
            return false;
        Stop();
        if (onEscape_)
            onEscape_();
        return true;
    }

private:
    std::function<void()> onEscape_;
    bool active_ = false;
};
