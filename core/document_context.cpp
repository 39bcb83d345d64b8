/*
 * Holds one process-wide DocumentContext and serves its document pools, switch set and observer
 * from it. Doc, Switches and Observer each fall back to a default object of their own while the
 * context's pointer is null. SetDocumentContext copies a whole context over the held one.
 */
#include "core/document_context.h"
#include "fw/view.h"

namespace {

DocumentContext& Current()
{
    // A function-local static is built on first use, so calls made before any context is set still
    // find it.
    static DocumentContext context;
    return context;
}

// Stands in while no program has given an observer: it is told nothing
// and owns nothing.
class NoObserver : public DocumentObserver {
public:
    void DocumentModified() override {}
    void UpdateViews(FwView*, int, void*) override {}
    FwView* EditingView() override { return nullptr; }
    HWND OwnerWindow() override { return nullptr; }
    std::string AppTitle() override { return std::string(); }
    std::string DocumentTitle() override { return std::string(); }
    std::string RecentFile(int) override { return std::string(); }
};

}  // namespace

void SetDocumentContext(const DocumentContext& context)
{
    Current() = context;
}

const DocumentContext& GetDocumentContext()
{
    return Current();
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

DocumentObserver& Observer()
{
    DocumentObserver* o = Current().observer;
    if (o)
        return *o;
    static NoObserver standIn;
    return standIn;
}

FwView* EditingView()
{
    return Observer().EditingView();
}

HWND EditingViewWindow()
{
    FwView* view = EditingView();
    // Null when there is no editing view, which the observer used by default always reports.
    return view ? view->Handle() : nullptr;
}
