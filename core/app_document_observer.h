// The observer of a framework program's document: the application it is
// given keeps the document, its views, the main window and the recent-file
// list.
#pragma once
#include "core/document_observer.h"

class FwApp;

class AppDocumentObserver : public DocumentObserver {
public:
    explicit AppDocumentObserver(FwApp& app) : app_(app) {}
    AppDocumentObserver(const AppDocumentObserver&) = delete;
    AppDocumentObserver& operator=(const AppDocumentObserver&) = delete;

    void DocumentModified() override;
    void UpdateViews(FwView* sender, int hint, void* detail) override;
    FwView* EditingView() override;
    HWND OwnerWindow() override;
    std::string AppTitle() override;
    std::string DocumentTitle() override;
    std::string RecentFile(int index) override;

private:
    FwApp& app_;
};
