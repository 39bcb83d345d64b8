// What the document tells the program it belongs to, and the little it asks
// of it: that it was modified, that the views should take a hint, the
// window its messages belong to, the program's title and its recent files.
// Each program gives the document context one observer (core/document_context.h);
// without one nothing is told and nothing is owned.
#pragma once
#include <windows.h>
#include <string>

class FwView;

class DocumentObserver {
public:
    // The document changed since it was last saved.
    virtual void DocumentModified() = 0;
    // Every view of the document takes the hint (core/view_hints.h); sender
    // is the view the change came from (null when none).
    virtual void UpdateViews(FwView* sender, int hint, void* detail) = 0;
    // The first view of the document, made before the others: the editing
    // view (null where there is none).
    virtual FwView* EditingView() = 0;
    // The window the program's messages and dialogs belong to (null: none).
    virtual HWND OwnerWindow() = 0;
    // The program's title (empty: none of its own).
    virtual std::string AppTitle() = 0;
    // The document's title (empty: none).
    virtual std::string DocumentTitle() = 0;
    // Entry `index` (0-based) of the recent-file list; empty past its end.
    virtual std::string RecentFile(int index) = 0;

protected:
    ~DocumentObserver() = default;
};
