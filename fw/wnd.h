// A window object: the Win32 window and the C++ object that handles its
// messages. One window procedure turns messages into the virtual handlers
// below, so a window class is a few overrides, not a switch.
//
// Notifications go back to their control first (reflection): WM_COMMAND from
// a control (lParam its window), WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM,
// WM_COMPAREITEM, WM_DELETEITEM, WM_CTLCOLOR* and WM_H/VSCROLL from a child
// that has a window object are offered to that object's OnReflected; when it
// does not take them the parent's own handlers get them. Only menu and
// accelerator commands (lParam 0, HIWORD 0 or 1) go down the command route
// (RouteCommand). Common controls get a window object by Subclass.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "fw/cmd_target.h"

// What a window is made from.
struct FwCreateArgs {
    const char* className = nullptr;
    const char* title = "";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    RECT rect = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};   // left, top, right, bottom
    UINT id = 0;                                                                // a child's control id
    HMENU menu = nullptr;                                                       // a top-level window's menu
};

// A mouse message: WM_MOUSEMOVE, WM_[LMR]BUTTON(DOWN|UP|DBLCLK), WM_MOUSEWHEEL.
struct FwMouseEvent {
    UINT message;
    int x, y;         // client coordinates (screen coordinates for the wheel)
    UINT keys;        // MK_* flags
    int wheelDelta;   // WM_MOUSEWHEEL only
};

class FwWnd : public FwCmdTarget {
public:
    FwWnd() = default;
    virtual ~FwWnd();
    FwWnd(const FwWnd&) = delete;
    FwWnd& operator=(const FwWnd&) = delete;

    HWND Handle() const { return hwnd_; }
    // Registers (once) a window class whose procedure routes to WindowProc.
    static const char* RegisterClassFor(const char* className, UINT style, HICON icon, HBRUSH background);
    // Makes the window. A class of ours routes to this object from the start;
    // any other class (a common control) is subclassed once it exists.
    bool Create(const FwCreateArgs& args);
    // Gives an existing window (a dialog's control, say) to this object. Its
    // messages reach the object as Unicode (TakeMessagesAsUnicode).
    bool Subclass(HWND hwnd);
    // Makes a control (an edit box, a combo box) take its messages as
    // Unicode, before it is subclassed: a typed double-byte character then
    // passes the subclass procedures and reaches the control as one
    // character. In the code page it could reach the control as two
    // characters of one byte, its lead byte and its trail byte. The control
    // itself is as it was made: its texts stay in the code page, byte for byte.
    static void TakeMessagesAsUnicode(HWND control);
    // Hands the window back to its own procedure; the window stays.
    void Unsubclass();
    bool IsSubclassed() const { return kind_ == kSubclassed; }
    void DestroyWindow();
    std::string GetWindowText() const;
    // The text of any window (empty for none).
    static std::string TextOf(HWND hwnd);
    void SetWindowText(const std::string& text);
    static FwWnd* FromHandle(HWND hwnd);
    // WM_CTLCOLORMSGBOX .. WM_CTLCOLORSTATIC.
    static bool IsCtlColorMessage(UINT message);
    // Called by the message loop for a message to this window or one of its
    // children before it is dispatched; true when the message was consumed
    // (an accelerator, for example).
    virtual bool PreTranslateMessage(MSG& /*msg*/) { return false; }
    // A menu or accelerator command sent to this window. The base version asks
    // this object's OnUpdateCommand (a disabled command does not run) and runs
    // OnCommand; a frame routes through its view and document.
    virtual bool RouteCommand(UINT id);
    // The state of command `id` as this object's update handler answers it,
    // else by the rule for commands nobody answers (fw/command_rule.h).
    FwCmdUI QueryOwnCommand(UINT id);

protected:
    // Every message comes here first; the base version calls the handlers.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own processing of the message: DefWindowProc, the control's
    // procedure when subclassed, the dialog manager for a dialog.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after WM_NCDESTROY, when the handle is gone.
    virtual void PostNcDestroy() {}

    // Handlers. Those returning bool return true when they handled the
    // message; false sends it on to Default. The others are notices: the
    // message goes to Default after them as well.
    virtual bool OnCreate() { return true; }   // false refuses the window
    virtual void OnDestroy() {}
    virtual void OnSize(int /*width*/, int /*height*/) {}
    // WM_PAINT of a window of our own class (a subclassed control paints
    // itself); also WM_PRINTCLIENT, with the DC it brings.
    virtual void OnPaint(HDC /*dc*/, const RECT& /*client*/) {}
    virtual bool OnEraseBackground(HDC /*dc*/) { return false; }
    virtual bool OnMouse(const FwMouseEvent& /*e*/) { return false; }
    // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP.
    virtual bool OnKey(UINT /*message*/, UINT /*virtualKey*/, LPARAM /*flags*/) { return false; }
    // WM_CHAR: `ch` is one whole character in UTF-16 for every window, a
    // double-byte character included (fw/wnd_chars.cpp).
    virtual bool OnChar(UINT /*ch*/, LPARAM /*flags*/) { return false; }
    virtual bool OnTimer(UINT_PTR /*id*/) { return false; }
    // WM_DROPFILES (the handler releases the drop when it takes it).
    virtual bool OnDropFiles(HDROP /*drop*/) { return false; }
    virtual void OnSetFocus(HWND /*previous*/) {}
    virtual void OnKillFocus(HWND /*next*/) {}
    // (x, y) in screen coordinates; (-1, -1) from the keyboard.
    virtual bool OnContextMenu(HWND /*window*/, int /*x*/, int /*y*/) { return false; }
    // WM_CLOSE; true when handled (the window is not destroyed by Default).
    virtual bool OnClose() { return false; }

    // A notification of child control `id` that its own object did not take.
    virtual bool OnControlCommand(UINT /*id*/, UINT /*code*/, HWND /*control*/) { return false; }
    virtual bool OnNotify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    // WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM, WM_CTLCOLOR*,
    // WM_HSCROLL and WM_VSCROLL of a child that its object did not take.
    virtual bool OnChildMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/)
    {
        return false;
    }
    // The control's side of reflection: a notification this window sent its
    // parent (message is the original one: WM_COMMAND, WM_NOTIFY, ...). The base
    // version hands WM_COMMAND and WM_NOTIFY to the two below.
    virtual bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool OnReflectedCommand(UINT /*code*/) { return false; }
    virtual bool OnReflectedNotify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }

    HWND hwnd_ = nullptr;

    // How the window reaches this object: a class of ours, a subclassed
    // window, or a dialog (FwDialog).
    enum Kind { kNone, kOwnClass, kSubclassed, kDialog };
    Kind kind_ = kNone;
    // For a dialog: set by Default, so that its procedure answers FALSE.
    bool defaulted_ = false;
    // A window that takes its messages in the code page gets a double-byte
    // character as two WM_CHAR, the lead byte and then the trail byte: the
    // lead byte waits here for its trail.
    BYTE pendingLead_ = 0;

private:
    void Attach(HWND hwnd, Kind kind);
    void Detach();
    // The child whose notification this is, when it has an object; null otherwise.
    static HWND NotifyingChild(UINT message, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // WindowProc, as the window's procedure calls it: memory that runs out
    // in a handler (a std::bad_alloc) ends that message there, with 0, and
    // the application tells the user (FwApp::OnMemoryShortage), once at a
    // time; a paint that ran out leaves the window painted as it was.
    LRESULT GuardedWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What follows a message of the window whose handler ran out of memory.
    static void MemoryRanOut(HWND hwnd, UINT message);
    // The whole character of a WM_CHAR in UTF-16; false while a lead byte
    // waits for its trail byte. `lead` is the lead byte that came before this
    // trail byte, 0 for none.
    bool CharacterOf(WPARAM wParam, UINT& ch, BYTE& lead);
    LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
    friend class FwDialog;
    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR idSubclass, DWORD_PTR refData);
};
