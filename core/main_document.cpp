// The document the template makes until the document class proper takes
// over: a new document resets the model.
#include "core/main_factories.h"
#include "core/reset_document.h"
#include "core/app.h"
#include "fw/document.h"

namespace {
class CStartDocument : public FwDocument {
public:
    BOOL OnNewDocument() override
    {
        if (!FwDocument::OnNewDocument())
            return FALSE;
        return ResetDocument(theApp.view) ? TRUE : FALSE;
    }
};
}  // namespace

FwDocument* CreateMainDocument()
{
    return new CStartDocument;
}
