/*
 * Forwards each DocumentObserver call to the FwApp it was built with. Marking the document
 * modified and updating views go to the app's current document. The owner window and titles come
 * from the app, and recent names from its list. With no document or list, a call does nothing,
 * gives null or gives an empty string.
 */
#include "core/app_document_observer.h"
#include "fw/app.h"
#include "fw/document.h"
#include "fw/recent_files.h"

void AppDocumentObserver::DocumentModified()
{
    if (FwDocument* doc = app_.Document())
        doc->SetModifiedFlag(true);
}

void AppDocumentObserver::UpdateViews(FwView* sender, int hint, void* detail)
{
    if (FwDocument* doc = app_.Document())
        doc->UpdateAllViews(sender, hint, detail);
}

FwView* AppDocumentObserver::EditingView()
{
    FwDocument* doc = app_.Document();
    return doc ? doc->FirstView() : nullptr;
}

HWND AppDocumentObserver::OwnerWindow()
{
    return app_.MainWindow();
}

std::string AppDocumentObserver::AppTitle()
{
    return app_.AppTitle();
}

std::string AppDocumentObserver::DocumentTitle()
{
    FwDocument* doc = app_.Document();
    return doc ? doc->GetTitle() : std::string();
}

std::string AppDocumentObserver::RecentFile(int index)
{
    FwRecentFileList* list = app_.RecentFiles();
    return list ? list->Get(index) : std::string();
}
