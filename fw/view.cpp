/*
 * Ties a view to its document and routes its commands onward.
 */
#include "fw/view.h"
#include "fw/app.h"
#include "fw/command_route.h"
#include "fw/document.h"
#include "fw/frame.h"

FwView::~FwView()
{
    // Leaves the document's view list so it holds no pointer to a destroyed view.
    if (document_)
        document_->RemoveView(this);
}

void FwView::OnUpdate(FwView* sender, int hint, void* detail)
{
    (void)sender;
    (void)hint;
    (void)detail;
}

FwCmdTarget* FwView::Frame() const
{
    if (document_ && document_->GetFrame())
        return document_->GetFrame();
    HWND top = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
    // Else the root window, when it is a frame window other than the view itself.
    return top && top != Handle() ? dynamic_cast<FwFrameWnd*>(FwWnd::FromHandle(top)) : nullptr;
}

bool FwView::RouteCommand(UINT id)
{
    return FwRunRoute({this, document_, Frame(), FwApp::Current()}, id);
}
