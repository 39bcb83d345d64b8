// A window object: the Win32 window and the C++ object that handles its messages.
#pragma once
#include <windows.h>
#include <string>
#include "fw/cmd_target.h"

class FwWnd : public FwCmdTarget {
public:
    FwWnd() = default;
    virtual ~FwWnd();
    FwWnd(const FwWnd&) = delete;
    FwWnd& operator=(const FwWnd&) = delete;

    HWND Handle() const { return hwnd_; }
    // Registers (once) a window class whose procedure routes to WindowProc.
    static const char* RegisterClassFor(const char* className, UINT style, HICON icon, HBRUSH background);
    bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                  int x, int y, int width, int height, HWND parent, HMENU menu);
    void DestroyWindow();
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    static FwWnd* FromHandle(HWND hwnd);
    // Called by the message loop for a message to this window or one of its
    // children before it is dispatched; true when the message was consumed
    // (an accelerator, for example).
    virtual bool PreTranslateMessage(MSG& msg) { (void)msg; return false; }

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after WM_NCDESTROY, when the handle is gone.
    virtual void PostNcDestroy() {}
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
