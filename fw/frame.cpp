#include "fw/frame.h"
#include "fw/app.h"
#include "fw/doc_template.h"
#include "fw/document.h"

static const char kFrameClass[] = "FwFrameWnd";

FwFrameWnd::~FwFrameWnd() = default;

bool FwFrameWnd::LoadFrame(UINT resourceId)
{
    resourceId_ = resourceId;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(resourceId));
    if (!icon)
        icon = LoadIcon(nullptr, IDI_APPLICATION);
    if (!RegisterClassFor(kFrameClass, CS_DBLCLKS, icon, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
        return false;
    accel_ = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));
    std::string title = FwApp::Current() ? FwApp::Current()->AppTitle() : std::string();
    if (!CreateEx(0, kFrameClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
        return false;
    if (!hwnd_)
        return false;
    autoDelete_ = true;
    return true;
}

void FwFrameWnd::UpdateFrameTitle()
{
    std::string appTitle = FwApp::Current() ? FwApp::Current()->AppTitle() : std::string();
    if (document_ && document_->GetTemplate()) {
        std::string t = document_->GetTemplate()->GetDocString(FwDocTemplate::kWindowTitle);
        if (!t.empty())
            appTitle = t;
    }
    std::string title = appTitle;
    if (document_ && !document_->GetTitle().empty())
        title = document_->GetTitle() + " - " + appTitle;
    SetWindowText(title);
}

FwCmdUI FwFrameWnd::QueryCommand(UINT id)
{
    FwCmdUI ui;
    ui.id = id;
    FwCmdTarget* targets[] = {activeView_, document_, this, FwApp::Current()};
    for (FwCmdTarget* t : targets) {
        if (t && t->OnUpdateCommand(ui) && ui.handled)
            return ui;
    }
    return ui;
}

bool FwFrameWnd::RouteCommand(UINT id)
{
    FwCmdUI ui = QueryCommand(id);
    if (ui.handled && !ui.enabled)
        return false;
    FwCmdTarget* targets[] = {activeView_, document_, this, FwApp::Current()};
    for (FwCmdTarget* t : targets) {
        if (t && t->OnCommand(id))
            return true;
    }
    return false;
}

void FwFrameWnd::OnPaint(HDC, const RECT&) {}

bool FwFrameWnd::PreTranslateMessage(MSG& msg)
{
    return accel_ && hwnd_ && TranslateAcceleratorA(hwnd_, accel_, &msg);
}

void FwFrameWnd::PostNcDestroy()
{
    if (onGone_)
        onGone_();
    if (FwApp::Current() && FwApp::Current()->MainFrame() == this)
        FwApp::Current()->SetMainFrame(nullptr);
    if (autoDelete_)
        delete this;
}

LRESULT FwFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        if (RouteCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        RECT client;
        GetClientRect(hwnd_, &client);
        OnPaint(dc, client);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_CLOSE:
        if (document_ && !document_->SaveModified())
            return 0;
        if (FwApp::Current() && FwApp::Current()->MainFrame() == this)
            FwApp::Current()->SaveWorkspace();
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        if (FwApp::Current() && FwApp::Current()->MainFrame() == this)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}
