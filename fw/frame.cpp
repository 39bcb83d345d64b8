#include "fw/frame.h"
#include "fw/command_route.h"
#include "fw/app.h"
#include "fw/doc_template.h"
#include "fw/document.h"

static const char kFrameClass[] = "FwFrameWnd";

FwFrameWnd::FwFrameWnd() : updater_([this](UINT id) { return QueryCommand(id); }) {}

FwFrameWnd::~FwFrameWnd()
{
    Leave();
}

void FwFrameWnd::Leave()
{
    FwMessageLoop::Main().RemoveFilter(this);
    updater_.Unregister();
}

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
    FwCreateArgs args;
    args.className = kFrameClass;
    args.title = title.c_str();
    args.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (!Create(args))
        return false;
    autoDelete_ = true;
    FwMessageLoop::Main().AddFilter(this);
    updater_.AddMenu(GetMenu(hwnd_));
    updater_.Register();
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
    return FwQueryRoute({activeView_, document_, this, FwApp::Current()}, id);
}

bool FwFrameWnd::RouteCommand(UINT id)
{
    return FwRunRoute({activeView_, document_, this, FwApp::Current()}, id);
}

bool FwFrameWnd::FilterMessage(MSG& msg)
{
    if (!accel_ || !hwnd_ || !msg.hwnd || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)))
        return false;
    return TranslateAcceleratorW(hwnd_, accel_, &msg) != 0;
}

void FwFrameWnd::PostNcDestroy()
{
    Leave();
    if (onGone_)
        onGone_();
    if (FwApp::Current() && FwApp::Current()->MainFrame() == this)
        FwApp::Current()->SetMainFrame(nullptr);
    if (autoDelete_)
        delete this;
}

void FwFrameWnd::OnSetFocus(HWND)
{
    FwWnd* view = dynamic_cast<FwWnd*>(activeView_);
    if (view && view->Handle() && IsWindowVisible(view->Handle()) && IsWindowEnabled(view->Handle()))
        SetFocus(view->Handle());
}

bool FwFrameWnd::OnClose()
{
    if (document_ && !document_->SaveModified())
        return true;
    if (FwApp::Current() && FwApp::Current()->MainFrame() == this)
        FwApp::Current()->SaveWorkspace();
    DestroyWindow();
    return true;
}

LRESULT FwFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = FwWnd::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY) {
        Leave();
        if (FwApp::Current() && FwApp::Current()->MainFrame() == this)
            PostQuitMessage(0);
    }
    return result;
}
