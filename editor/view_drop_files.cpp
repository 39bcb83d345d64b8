// Files dropped on the editing view: pictures and videos become picture
// nodes at the drop point; a picture dropped on a picture replaces it.
#include "editor/view_drop_files.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/property_bridge.h"
#include "editor/object_insertion.h"
#include "editor/object_link.h"
#include "editor/selection.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include <shellapi.h>

namespace {


}   // namespace

void InsertDroppedFiles(CM30715View* view, const std::vector<std::string>& names, POINT scrolledPoint)
{
    view->dropPoint = scrolledPoint;
    // The picture object under the drop point is looked up once, before any file is inserted, and
    // that one index serves the whole drop.
    const int hit = FindImageObjectAt(scrolledPoint.x, scrolledPoint.y);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const DWORD attributes = GetFileAttributesA(name.c_str());
        // Folders are skipped; a path whose attributes cannot be read still goes on to the type
        // tests.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        // Each type test returns an empty string for a file it does not accept; videos are tested
        // before pictures.
        const std::string video = IsVideoFile(name);
        if (!video.empty()) {
            InsertVideoFile(view, name, video);
            continue;
        }
        const std::string picture = IsImageFile(name);
        if (picture.empty())
            continue;
        if (hit >= 0) {
            // When a picture object lies under the point, only a picture in first place replaces
            // it, and that ends the drop. Pictures in any later place are skipped, but videos
            // still go in.
            if (i == 0) {
                ReplaceDroppedPicture(view, hit, name, picture, "file:///" + name);
                return;
            }
            continue;
        }
        theApp.InsertMode = 0;
        InsertPictureFile(view, name, picture, "file:///" + name);
        view->dropFileGuard.clear();
    }
}

bool CM30715View::OnDropFiles(HDROP drop)
{
    // No drop is taken during a video preview; the false return leaves this HDROP unfinished here.
    if (videoPreview.active)
        return false;
    // A non-empty dropFileGuard consumes one drop: the guard is cleared, the drop is finished and
    // nothing is inserted.
    if (!dropFileGuard.empty()) {
        dropFileGuard.clear();
        DragFinish(drop);
        return true;
    }
    POINT point = {0, 0};
    DragQueryPoint(drop, &point);
    point = ScrolledPoint(point);
    std::vector<std::string> names;
    // Passing 0xFFFFFFFF as the index makes DragQueryFileA return the number of files.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[256];
        if (DragQueryFileA(drop, i, name, sizeof(name)) == 0)
            break;
        names.push_back(name);
    }
    // The HDROP is released before anything is inserted, so later steps use only the collected
    // names.
    DragFinish(drop);
    InsertDroppedFiles(this, names, point);
    return true;
}

void ReplaceDroppedPicture(CM30715View* view, int hit, const std::string& path, const std::string& type,
                           const std::string& link)
{
    if (ShowMessage(kMsgAskReplacePicture, view->Handle(), std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The snapshot is taken only after a Yes, so a No leaves no undo step.
    TakeUndoSnapshot();
    DocumentHeader& h = Doc().header;
    // An unselected picture replaces the selection, while a selected one that is not the main
    // selection just becomes the main one. Either way the object is the main selection when
    // ReplaceObjectPicture runs.
    if (!Doc().objectRuntimes[hit].selected) {
        ClearSelection(view);
        h.mainSelection = hit;
        Doc().objectRuntimes[hit].selected = 1;
        RefreshPropertyPane(1, view);
        view->Redraw();
    } else if (h.mainSelection != hit) {
        h.mainSelection = hit;
        RefreshPropertyPane(1, view);
        view->Redraw();
    }
    view->feedbackRect = RECT{0, 0, 0, 0};
    // The link is set only when ReplaceObjectPicture reports success.
    if (ReplaceObjectPicture(view, path, type))
        SetObjectLink(hit, link);
}
