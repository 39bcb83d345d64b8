#include "core/document_context.h"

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

CM30715View* EditingView()
{
    CM30715View* const* v = Current().view;
    return v ? *v : nullptr;
}
