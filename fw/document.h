// The document: a derived class keeps the data (or, in this program, runs
// new, open and save over the application's pools); the framework keeps its
// path, title and modified flag and shows them in the frame's title.
#pragma once
#include <string>
#include <vector>
#include "fw/cmd_target.h"

class FwDocTemplate;
class FwFrameWnd;
class FwView;

class FwDocument : public FwCmdTarget {
public:
    FwDocument() = default;
    virtual ~FwDocument();
    FwDocument(const FwDocument&) = delete;
    FwDocument& operator=(const FwDocument&) = delete;

    // Each returns TRUE on success. The base versions clear the contents.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    virtual void DeleteContents() {}
    // Asked before the document is closed or replaced. A modified document
    // asks "変更を保存しますか": Yes saves (through the save dialog when it
    // has no path yet), No lets the changes go, Cancel keeps everything as it
    // is. FALSE when the document must stay: Cancel, or a save that failed or
    // was cancelled.
    virtual BOOL SaveModified();

    // Save to the present path, or ask for one when there is none.
    BOOL DoFileSave();
    // Save to `path`; with an empty path the save dialog asks for one.
    BOOL DoSave(const std::string& path);

    const std::string& GetPathName() const { return pathName_; }
    // Sets the path, the title (the file name part) and, when asked, puts
    // the path at the top of the recent-file list.
    void SetPathName(const std::string& path, bool addToRecent = true);
    void ClearPathName();
    const std::string& GetTitle() const { return title_; }
    void SetTitle(const std::string& title);
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    FwDocTemplate* GetTemplate() const { return template_; }
    FwFrameWnd* GetFrame() const { return frame_; }

    // The views that show this document, in the order they were added (a
    // view is in the list once; it leaves it when it is destroyed).
    void AddView(FwView* view);
    void RemoveView(FwView* view);
    const std::vector<FwView*>& Views() const { return views_; }
    // The first view added (null when there is none).
    FwView* FirstView() const { return views_.empty() ? nullptr : views_.front(); }
    // Tells every view of a change (FwView::OnUpdate), in the list's order.
    void UpdateAllViews(FwView* sender, int hint, void* detail = nullptr);

    bool OnCommand(UINT id) override;

private:
    friend class FwDocTemplate;
    FwDocTemplate* template_ = nullptr;
    FwFrameWnd* frame_ = nullptr;
    std::string pathName_;
    std::string title_;
    bool modified_ = false;
    std::vector<FwView*> views_;
};
