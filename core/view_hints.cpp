#include "core/view_hints.h"
#include "fw/app.h"
#include "fw/document.h"

void NotifyViews(FwView* sender, int hint, void* detail)
{
    FwApp* app = FwApp::Current();
    FwDocument* doc = app ? app->Document() : nullptr;
    if (doc)
        doc->UpdateAllViews(sender, hint, detail);
}
