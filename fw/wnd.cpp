/*
 * Binds a Win32 window to an FwWnd object through a window property. It does this either by a
 * class whose procedure is StaticProc, which attaches the object passed in the creation data at
 * WM_NCCREATE, or by a comctl32 subclass whose SubclassProc finds the object in its reference
 * data. Both procedures run GuardedWindowProc, then WindowProc, then Dispatch. Dispatch first
 * offers a child's notification to the child's object, then calls this object's virtual handlers,
 * and ends in Default, which chooses by kind_ what the window's own processing is. At WM_NCDESTROY
 * the object is detached and PostNcDestroy runs.
 */
#include "fw/wnd.h"
#include "fw/app.h"
#include "fw/command_rule.h"
#include <windowsx.h>
#include <new>
#include "fw/gdi.h"

// Name of the window property that holds the FwWnd pointer: Attach sets it, Detach and the
// destructor remove it, FromHandle reads it.
static const char kObjectProp[] = "FwWndObject";
// The id of our subclass on a window (SetWindowSubclass).
static const UINT_PTR kSubclassId = 0x46775764;   // "FwWd"

FwWnd::~FwWnd()
{
    if (hwnd_ && IsWindow(hwnd_)) {
        HWND h = hwnd_;
        if (kind_ == kSubclassed)
            Detach();   // the control goes on living without us; its owner destroys it
        else {
            // The property goes and hwnd_ is cleared before the window is destroyed. StaticProc
            // then finds no object for the messages of the destruction and hands them to
            // DefWindowProcA, so none of this object's virtual handlers run from inside its
            // destructor.
            RemovePropA(h, kObjectProp);
            hwnd_ = nullptr;
            ::DestroyWindow(h);
        }
    }
}

// Returns className at once when this module already has the class, and the first registration's
// style, icon and background stay. Otherwise it registers a class routed to StaticProc; null when
// registration fails.
const char* FwWnd::RegisterClassFor(const char* className, UINT style, HICON icon, HBRUSH background)
{
    WNDCLASSEXA wc;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (GetClassInfoExA(instance, className, &wc))
        return className;
    ZeroMemory(&wc, sizeof(wc));
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &FwWnd::StaticProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    return RegisterClassExA(&wc) ? className : nullptr;
}

bool FwWnd::Create(const FwCreateArgs& args)
{
    if (hwnd_ || !args.className)
        return false;
    const RECT& r = args.rect;
    // A left of CW_USEDEFAULT passes CW_USEDEFAULT as the width too. Otherwise the width comes
    // from the rectangle: {10, 20, 210, 120} gives 200 by 100.
    int width = r.left == CW_USEDEFAULT ? CW_USEDEFAULT : r.right - r.left;
    int height = r.top == CW_USEDEFAULT ? CW_USEDEFAULT : r.bottom - r.top;
    // For a child, the hMenu argument of CreateWindowEx carries its control id.
    HMENU menu =
        (args.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(args.id)) : args.menu;
    // Creation data goes only to a class of ours: other classes read their own there.
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    // True only for a class of this module whose procedure is StaticProc; then `this` goes as
    // lpCreateParams, which StaticProc reads at WM_NCCREATE.
    bool ours = GetClassInfoExA(GetModuleHandleA(nullptr), args.className, &wc) &&
                wc.lpfnWndProc == &FwWnd::StaticProc;
    HWND hwnd =
        CreateWindowExA(args.exStyle, args.className, args.title ? args.title : "", args.style, r.left, r.top,
                        width, height, args.parent, menu, GetModuleHandleA(nullptr), ours ? this : nullptr);
    if (!hwnd)
        return false;
    // For a class of ours StaticProc has already attached the object during creation. An OnCreate
    // that refused made CreateWindowEx return null above.
    if (FromHandle(hwnd) == this)
        return true;
    // Not a class of ours: the object takes the window's messages from now on.
    if (Subclass(hwnd))
        return true;
    ::DestroyWindow(hwnd);
    // The window made above was destroyed when Subclass failed, so a failed Create leaves hwnd_
    // null and no window behind.
    return false;
}

void FwWnd::Attach(HWND hwnd, Kind kind)
{
    hwnd_ = hwnd;
    kind_ = kind;
    SetPropA(hwnd, kObjectProp, this);
}

void FwWnd::Detach()
{
    if (hwnd_) {
        if (kind_ == kSubclassed)
            RemoveWindowSubclass(hwnd_, &FwWnd::SubclassProc, kSubclassId);
        RemovePropA(hwnd_, kObjectProp);
    }
    hwnd_ = nullptr;
    kind_ = kNone;
}

bool FwWnd::Subclass(HWND hwnd)
{
    // Refuses when this object already has a window or the window already has an object, so object
    // and window stay one to one.
    if (hwnd_ || !hwnd || !IsWindow(hwnd) || FromHandle(hwnd))
        return false;
    TakeMessagesAsUnicode(hwnd);
    // The object rides in the reference data for SubclassProc. SubclassProc with kSubclassId names
    // this subclass for RemoveWindowSubclass in Detach.
    if (!SetWindowSubclass(hwnd, &FwWnd::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    Attach(hwnd, kSubclassed);
    return true;
}

void FwWnd::Unsubclass()
{
    if (kind_ == kSubclassed)
        Detach();
}

void FwWnd::DestroyWindow()
{
    if (hwnd_)
        ::DestroyWindow(hwnd_);
}

std::string FwWnd::GetWindowText() const
{
    return TextOf(hwnd_);
}

std::string FwWnd::TextOf(HWND hwnd)
{
    if (!hwnd)
        return std::string();
    int n = GetWindowTextLengthA(hwnd);
    // Example: a length of 5 gives a buffer of 6 for the terminator. The text is then cut to the
    // count actually copied, since the reported length can exceed it; a count of 0 or less leaves
    // it empty.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    n = ::GetWindowTextA(hwnd, &text[0], n + 1);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

void FwWnd::SetWindowText(const std::string& text)
{
    if (hwnd_)
        ::SetWindowTextA(hwnd_, text.c_str());
}

FwWnd* FwWnd::FromHandle(HWND hwnd)
{
    return hwnd ? static_cast<FwWnd*>(GetPropA(hwnd, kObjectProp)) : nullptr;
}

FwCmdUI FwWnd::QueryOwnCommand(UINT id)
{
    FwCmdUI ui;
    ui.id = id;
    // An update handler that did not answer leaves handled false, whatever it wrote, before the
    // rule for unanswered commands is applied.
    if (!OnUpdateCommand(ui))
        ui.handled = false;
    FwApplyUnansweredRule(ui);
    return ui;
}

bool FwWnd::RouteCommand(UINT id)
{
    FwCmdUI ui = QueryOwnCommand(id);
    // A command is refused only when its answer is handled and disabled; in every other case
    // OnCommand decides and its result is returned.
    if (ui.handled && !ui.enabled)
        return false;
    return OnCommand(id);
}

LRESULT FwWnd::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (kind_) {
    case kSubclassed:
        // Passes the message to the next procedure in the subclass chain, ending in the control's
        // own procedure.
        return DefSubclassProc(hwnd_, message, wParam, lParam);
    case kDialog:
        defaulted_ = true;   // the dialog manager does the rest
        return 0;
    default:
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
}

bool FwWnd::OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Only the notification code goes on; the id and the control's handle are this object's own.
    if (message == WM_COMMAND)
        return OnReflectedCommand(HIWORD(wParam));
    if (message == WM_NOTIFY && lParam)
        return OnReflectedNotify(*reinterpret_cast<NMHDR*>(lParam), result);
    return false;
}

bool FwWnd::IsCtlColorMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The notifications of a child, other than WM_COMMAND and WM_NOTIFY, that are reflected.
static bool IsChildMessage(UINT message)
{
    return message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_COMPAREITEM ||
           message == WM_DELETEITEM || message == WM_HSCROLL || message == WM_VSCROLL ||
           FwWnd::IsCtlColorMessage(message);
}

HWND FwWnd::NotifyingChild(UINT message, LPARAM lParam)
{
    // For these messages lParam is the child's handle. A menu WM_COMMAND and a scroll message from
    // the window's own scroll bars carry 0, so they are not reflected.
    if (message == WM_COMMAND || message == WM_HSCROLL || message == WM_VSCROLL || IsCtlColorMessage(message))
        return reinterpret_cast<HWND>(lParam);
    switch (message) {
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
        return lParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_COMPAREITEM:
        return lParam ? reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return lParam ? reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default:
        return nullptr;
    }
}

// WM_MEASUREITEM carries no window: the control is found by its id (menus have none).
static HWND MeasuredControl(HWND parent, LPARAM lParam)
{
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (!mis || mis->CtlType == ODT_MENU)
        return nullptr;
    return GetDlgItem(parent, static_cast<int>(mis->CtlID));
}

static bool IsMouseMessage(UINT message)
{
    // Mouse moves and left, right and middle button messages, plus the vertical wheel; other mouse
    // messages go straight to Default.
    return (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSEWHEEL;
}

LRESULT FwWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A lead byte is followed at once by its trail byte.
    if (message != WM_CHAR)
        pendingLead_ = 0;
    // 1. A notification from a child goes to the child's object first.
    HWND child = message == WM_MEASUREITEM ? MeasuredControl(hwnd_, lParam) : NotifyingChild(message, lParam);
    // A message naming this window itself is not offered back to it. When the child's object does
    // not take the message, it falls through to this window's handlers.
    if (child && child != hwnd_) {
        FwWnd* object = FromHandle(child);
        LRESULT result = 0;
        if (object && object->OnReflected(message, wParam, lParam, result))
            return result;
    }
    // 2. Then this window's own handlers.
    switch (message) {
    case WM_CREATE:
        // Returning -1 from WM_CREATE makes CreateWindowEx fail and return null.
        if (!OnCreate())
            return -1;
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        OnSize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_PAINT:
        // Our windows and our dialogs paint through OnPaint (a dialog that
        // does not override it just validates, as the dialog manager would).
        if (kind_ == kOwnClass || kind_ == kDialog) {
            FwPaintDC dc(hwnd_);
            RECT client;
            GetClientRect(hwnd_, &client);
            OnPaint(dc, client);
            return 0;
        }
        // A subclassed control's WM_PAINT reaches Default, so the control paints itself.
        break;
    case WM_PRINTCLIENT:
        // Painting into a given DC (a snapshot, a print of the window).
        if (kind_ == kOwnClass && wParam) {
            RECT client;
            GetClientRect(hwnd_, &client);
            OnPaint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // Returning 1 tells the system the background is erased; otherwise Default erases it.
        if (OnEraseBackground(reinterpret_cast<HDC>(wParam)))
            return 1;
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (OnKey(message, static_cast<UINT>(wParam), lParam))
            return 0;
        break;
    case WM_CHAR:
        // OnCharMessage calls Default itself, once or twice, so WM_CHAR must not fall through to
        // the Default below.
        return OnCharMessage(wParam, lParam);
    case WM_TIMER:
        if (OnTimer(static_cast<UINT_PTR>(wParam)))
            return 0;
        break;
    case WM_DROPFILES:
        if (OnDropFiles(reinterpret_cast<HDROP>(wParam)))
            return 0;
        break;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_CONTEXTMENU:
        if (OnContextMenu(reinterpret_cast<HWND>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            return 0;
        break;
    case WM_CLOSE:
        if (OnClose())
            return 0;
        break;
    case WM_COMMAND:
        // A nonzero lParam means a control whose own object, if any, did not take the command in
        // step 1. With lParam 0 and a code above 1, the message goes to Default unrouted.
        if (lParam) {
            if (OnControlCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
                return 0;
        } else if (HIWORD(wParam) <= 1) {
            // A menu item (0) or an accelerator (1).
            if (RouteCommand(LOWORD(wParam)))
                return 0;
        }
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (lParam && OnNotify(*reinterpret_cast<NMHDR*>(lParam), result))
            return result;
        break;
    }
    default:
        if (IsChildMessage(message)) {
            LRESULT result = 0;
            if (OnChildMessage(message, wParam, lParam, result))
                return result;
        } else if (IsMouseMessage(message)) {
            // Coordinates are read signed, so a captured drag left of the client area gives a
            // negative x.
            FwMouseEvent e = {message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                              GET_KEYSTATE_WPARAM(wParam),
                              message == WM_MOUSEWHEEL ? GET_WHEEL_DELTA_WPARAM(wParam) : 0};
            if (OnMouse(e))
                return 0;
        }
        break;
    }
    return Default(message, wParam, lParam);
}

LRESULT FwWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(message, wParam, lParam);
}

LRESULT FwWnd::GuardedWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Kept first because a handler that destroys the window clears hwnd_ in the nested
    // WM_NCDESTROY, while MemoryRanOut still needs the handle.
    const HWND hwnd = hwnd_;
    try {
        return WindowProc(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
    }
    // Only std::bad_alloc is caught here; any other exception leaves the procedure.
    MemoryRanOut(hwnd, message);
    return 0;
}

void FwWnd::MemoryRanOut(HWND hwnd, UINT message)
{
    // Shared by all windows: while the application tells of a shortage, its message box can send
    // messages that run out again, and those get no second notice.
    static bool telling = false;
    if (message == WM_PAINT)
        ValidateRect(hwnd, nullptr);
    if (telling || !FwApp::Current())
        return;
    telling = true;
    try {
        FwApp::Current()->OnMemoryShortage(hwnd);
    } catch (const std::bad_alloc&) {
    }
    telling = false;
}

LRESULT CALLBACK FwWnd::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FwWnd* self = FromHandle(hwnd);
    // Messages before WM_NCCREATE, and those of a window created without an object, have no object
    // and get DefWindowProcA.
    if (!self && message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        self = static_cast<FwWnd*>(cs->lpCreateParams);
        if (self)
            self->Attach(hwnd, kOwnClass);
    }
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    LRESULT result = self->GuardedWindowProc(message, wParam, lParam);
    // Detach comes after the handlers, so they ran with hwnd_ still set. Nothing after
    // PostNcDestroy touches the object.
    if (message == WM_NCDESTROY) {
        self->Detach();
        self->PostNcDestroy();
    }
    return result;
}

LRESULT CALLBACK FwWnd::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR refData)
{
    auto* self = reinterpret_cast<FwWnd*>(refData);
    // A handle that does not match the object passes the message straight on down the chain.
    if (!self || self->hwnd_ != hwnd)
        return DefSubclassProc(hwnd, message, wParam, lParam);
    LRESULT result = self->GuardedWindowProc(message, wParam, lParam);
    // WM_NCDESTROY has already reached the control through Default; only then is the subclass
    // removed and the object detached.
    if (message == WM_NCDESTROY) {
        self->Detach();
        self->PostNcDestroy();
    }
    return result;
}
