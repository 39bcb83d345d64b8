#include "core/document_context.h"
#include "fw/app.h"
#include "fw/document.h"
#include "fw/view.h"

namespace {

DocumentContext& Current()
{
    static DocumentContext context;
    return context;
}

}  // namespace

void SetDocumentContext(const DocumentContext& context)
{
    Current() = context;
}

DocumentPools& Doc()
{
    DocumentPools* d = Current().document;
    if (d)
        return *d;
    static DocumentPools* standIn = new DocumentPools;   // lives to the end
    return *standIn;
}

SysSwitchSet& Switches()
{
    SysSwitchSet* s = Current().switches;
    if (s)
        return *s;
    static SysSwitchSet standIn;
    return standIn;
}

FwView* EditingView()
{
    FwApp* app = FwApp::Current();
    FwDocument* doc = app ? app->Document() : nullptr;
    return doc ? doc->FirstView() : nullptr;
}

HWND EditingViewWindow()
{
    FwView* view = EditingView();
    return view ? view->Handle() : nullptr;
}
