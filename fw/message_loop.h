// The message loop: registered pre-translation filters (accelerators, the
// keyboard of modeless dialogs and panes), then TranslateMessage and
// DispatchMessage, and idle handlers run whenever the queue has emptied.
// Messages are taken and dispatched as Unicode, so a typed character goes
// round whole: a filter sees it in one message, and a window that takes its
// messages in the code page gets a double-byte character as its two bytes,
// one after the other (FwWnd joins them again). A filter reading a message's
// character uses the Unicode calls (TranslateAcceleratorW, IsDialogMessageW).
#pragma once
#include <windows.h>
#include <vector>

// Sees a message before it is dispatched; true when it consumed it.
class FwMessageFilter {
public:
    virtual ~FwMessageFilter() = default;
    virtual bool FilterMessage(MSG& msg) = 0;
};

// Work done when the queue is empty. `count` is 0 on the first call after a
// message and grows while the queue stays empty; return true to be called
// again before the loop waits.
class FwIdleHandler {
public:
    virtual ~FwIdleHandler() = default;
    virtual bool OnIdle(int count) = 0;
};

class FwMessageLoop {
public:
    // The loop of the program's (single) user-interface thread.
    static FwMessageLoop& Main();

    // The last added filter sees a message first. Adding one twice adds it once.
    void AddFilter(FwMessageFilter* filter);
    void RemoveFilter(FwMessageFilter* filter);
    void AddIdleHandler(FwIdleHandler* handler);
    void RemoveIdleHandler(FwIdleHandler* handler);
    // A modeless dialog or a pane whose controls take Tab, arrows, Enter and
    // Esc as in a dialog: its messages go through IsDialogMessage.
    void AddDialogWindow(HWND window);
    void RemoveDialogWindow(HWND window);
    bool HasDialogWindow(HWND window) const;

    // A typed character the code page holds under another code point (〜
    // typed as WAVE DASH, which the code page holds as FULLWIDTH TILDE) goes
    // on as the code page's own: as typed, it would be stored as "?". The loop
    // does it to every message it takes; a modal loop of the system's, through
    // its message filter.
    static void AsTheCodePageHoldsIt(MSG& msg);
    // Offers the message to the filters, then to the dialog windows it
    // belongs to; true when one consumed it.
    bool PreTranslate(MSG& msg);
    // Runs the idle handlers once; true when one of them wants more.
    bool RunIdle(int count);
    // Runs the loop until WM_QUIT; returns its exit code.
    int Run();
    // Runs the same loop while `window` exists (a window of its own, as a
    // full-screen show); a WM_QUIT ends it too and is posted again for the
    // loop that owns it. False after WM_QUIT.
    bool RunWhile(HWND window);
    // Does the pending messages without waiting, then the idle handlers while
    // they want more (tests and modal loops); false after WM_QUIT, which is
    // posted again for the loop that owns it.
    bool PumpPending();
    // Whether the message counts as activity that brings the idle handlers
    // back (timers, paints and a mouse that did not move do not).
    bool IsIdleMessage(const MSG& msg);

private:
    // The loop, until WM_QUIT (true, its code) or, with a window, until the
    // window is gone (false).
    bool RunLoop(HWND window, int& code);
    std::vector<FwMessageFilter*> filters_;
    std::vector<FwIdleHandler*> idle_;
    std::vector<HWND> dialogs_;
    POINT lastMouse_ = {-1, -1};
    UINT lastMouseMessage_ = 0;
};
