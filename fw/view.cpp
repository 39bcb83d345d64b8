#include "fw/view.h"
#include "fw/document.h"

FwView::~FwView()
{
    if (document_)
        document_->RemoveView(this);
}

void FwView::OnUpdate(FwView* sender, int hint, void* detail)
{
    (void)sender;
    (void)hint;
    (void)detail;
}
