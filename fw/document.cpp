/*
 * Keeps the document's path, title, modified flag and view list, and drives saving. SaveModified,
 * DoFileSave and DoSave form one chain: the question about unsaved changes may lead to DoSave,
 * which asks for a path through the save dialog when there is none, calls the overridable
 * OnSaveDocument and on success records the path, which retitles the frame and updates the
 * recent-file list. The document and its views point at each other, and AddView, RemoveView and
 * the destructor keep both sides in step.
 */
#include "fw/document.h"
#include "fw/app.h"
#include "fw/command_ids.h"
#include "fw/doc_template.h"
#include "fw/file_dialog.h"
#include "fw/frame.h"
#include "fw/message_box.h"
#include "fw/sjis.h"
#include "fw/view.h"
#include <algorithm>

FwDocument::~FwDocument()
{
    // Views outliving the document are left with no document rather than a dangling one.
    for (FwView* view : views_)
        view->document_ = nullptr;
}

void FwDocument::AddView(FwView* view)
{
    // Adding a view already here changes nothing, so each view is in the list once; a view of
    // another document is moved here.
    if (!view || view->document_ == this)
        return;
    if (view->document_)
        view->document_->RemoveView(view);
    views_.push_back(view);
    view->document_ = this;
}

void FwDocument::RemoveView(FwView* view)
{
    auto it = std::find(views_.begin(), views_.end(), view);
    // Removing a view that is not in the list changes nothing.
    if (it == views_.end())
        return;
    views_.erase(it);
    view->document_ = nullptr;
}

void FwDocument::UpdateAllViews(FwView* sender, int hint, void* detail)
{
    // A view may leave the list while it handles the hint: walk a copy, and
    // skip the ones gone meanwhile.
    const std::vector<FwView*> views = views_;
    for (FwView* view : views)
        if (std::find(views_.begin(), views_.end(), view) != views_.end())
            view->OnUpdate(sender, hint, detail);
}

BOOL FwDocument::OnNewDocument()
{
    DeleteContents();
    modified_ = false;
    return TRUE;
}

BOOL FwDocument::OnOpenDocument(const char*)
{
    DeleteContents();
    modified_ = false;
    return TRUE;
}

BOOL FwDocument::OnSaveDocument(const char*)
{
    modified_ = false;
    return TRUE;
}

void FwDocument::SetTitle(const std::string& title)
{
    title_ = title;
    if (frame_)
        frame_->UpdateFrameTitle();
}

void FwDocument::SetPathName(const std::string& path, bool addToRecent)
{
    char full[MAX_PATH * 2];
    // GetFullPathNameA returns the needed size when the buffer is too small, so only a result
    // below the buffer size is taken; otherwise the path is kept as given.
    DWORD n = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    pathName_ = (n > 0 && n < sizeof(full)) ? std::string(full) : path;
    // The title is the part after the last backslash, or the whole path when there is none.
    size_t slash = sjis::FindLastChar(pathName_, '\\');
    SetTitle(slash == sjis::npos ? pathName_ : pathName_.substr(slash + 1));
    if (addToRecent && FwApp::Current())
        FwApp::Current()->AddToRecentFileList(pathName_);
}

void FwDocument::ClearPathName()
{
    pathName_.clear();
}

BOOL FwDocument::SaveModified()
{
    if (!modified_)
        return TRUE;
    HWND owner = frame_ ? frame_->Handle() : nullptr;
    std::string caption = FwApp::Current() ? FwApp::Current()->AppTitle() : std::string();
    // IDYES returns the save's own result, so a failed or cancelled save keeps the document; any
    // answer other than Yes or No counts as Cancel.
    switch (FwMessageBox(owner, "変更を保存しますか", caption, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL FwDocument::DoFileSave()
{
    return DoSave(pathName_);
}

BOOL FwDocument::DoSave(const std::string& path)
{
    std::string target = path;
    if (target.empty()) {
        HWND owner = frame_ ? frame_->Handle() : nullptr;
        std::string filter, ext;
        if (template_) {
            filter = template_->GetDocString(FwDocTemplate::kFilterName);
            ext = template_->GetDocString(FwDocTemplate::kFilterExt);
        }
        // The dialog suggests the present title as the file name, so an untitled document offers
        // its untitled name.
        std::string suggested = title_;
        // By the document's own file, else where documents were last opened or saved.
        std::string folder = FwFileDialog::FolderOf(pathName_);
        if (folder.empty() && FwApp::Current())
            folder = FwApp::Current()->DocumentFolder();
        if (!FwFileDialog::AskSavePath(owner, filter, ext, suggested, &target, folder))
            return FALSE;
    }
    // The path is recorded only after OnSaveDocument succeeds, so a failed save leaves the old
    // path and title.
    if (!OnSaveDocument(target.c_str()))
        return FALSE;
    SetPathName(target, true);
    return TRUE;
}

bool FwDocument::OnCommand(UINT id)
{
    switch (id) {
    case kFwIdFileSave:
        // The save's result is not passed on; true only marks the command as handled.
        DoFileSave();
        return true;
    case kFwIdFileSaveAs:
        DoSave(std::string());
        return true;
    default:
        return false;
    }
}
