#include "fw/wnd.h"

static const char kObjectProp[] = "FwWndObject";

FwWnd::~FwWnd()
{
    if (hwnd_ && IsWindow(hwnd_)) {
        RemovePropA(hwnd_, kObjectProp);
        ::DestroyWindow(hwnd_);
    }
}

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

bool FwWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu)
{
    HWND hwnd = CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menu,
                                GetModuleHandleA(nullptr), this);
    return hwnd != nullptr;
}

void FwWnd::DestroyWindow()
{
    if (hwnd_)
        ::DestroyWindow(hwnd_);
}

std::string FwWnd::GetWindowText() const
{
    if (!hwnd_)
        return std::string();
    int n = GetWindowTextLengthA(hwnd_);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    n = ::GetWindowTextA(hwnd_, &text[0], n + 1);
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

LRESULT FwWnd::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT FwWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Default(message, wParam, lParam);
}

LRESULT CALLBACK FwWnd::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FwWnd* self = FromHandle(hwnd);
    if (!self && message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        self = static_cast<FwWnd*>(cs->lpCreateParams);
        if (self) {
            self->hwnd_ = hwnd;
            SetPropA(hwnd, kObjectProp, self);
        }
    }
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    LRESULT result = self->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        RemovePropA(hwnd, kObjectProp);
        self->hwnd_ = nullptr;
        self->PostNcDestroy();
    }
    return result;
}
