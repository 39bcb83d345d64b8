/*
 * Carries out the editing view's attribute commands, which OnAttributeCommand dispatches by id.
 * Most changes go through ChangeEach, which takes one undo snapshot only when at least one object
 * qualifies, applies the change to every qualifying object, and then refreshes the view as
 * modified. Copying connector end blocks shares the view's clipboard: CopyEndAttributes stores the
 * two blocks, frees the held objects and marks the clipboard with a count of -1.
 * ApplyEndAttributes acts only on that mark and clears it, so each copy applies once. Replacing a
 * picture runs the open dialog first and then ReplaceImageFromFile.
 */
#include "editor/attribute_commands.h"
#include "fw/dialog_owner.h"
#include "res/view_ids.h"
#include "core/doc_buffers.h"
#include "editor/property_bridge.h"
#include "editor/arc_editing.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_defaults.h"
#include "editor/selection.h"
#include "core/undo.h"
#include "core/vocabulary.h"
#include "fw/file_dialog.h"
#include "fw/sjis.h"
#include "editor/object_insertion.h"
#include "editor/object_link.h"
#include "editor/object_commands.h"
#include "editor/object_move.h"
#include "props/node_dlg.h"
#include "editor/output_commands.h"
#include <commdlg.h>
#include <cstdlib>
#include <utility>

namespace {

// These are the handle numbers that the document's selected handle holds for a connector's start
// and end.
const int kHandleStart = 0;
const int kHandleEnd = 9;

void Redraw(CM30715View* view)
{
    if (view)
        view->Redraw();
}

// Every change of these commands is undoable and marks the document modified.
void Changed(CM30715View* view)
{
    RefreshView(view, true);
}

// When any object passes `isTarget`: one undo snapshot, `change` on each of
// them, and the view shows the change.
template <class IsTarget, class Change>
void ChangeEach(CM30715View* view, IsTarget isTarget, Change change)
{
    const int count = Doc().objects ? Doc().header.objectCount : 0;
    bool any = false;
    // The first pass stops at the first target, so when nothing qualifies there is no snapshot and
    // no redraw.
    for (int i = 0; i < count && !any; ++i)
        any = isTarget(i);
    if (!any)
        return;
    TakeUndoSnapshot();
    for (int i = 0; i < count; ++i)
        if (isTarget(i))
            change(Doc().objects[i]);
    Changed(view);
}

bool SelectedConnector(int i)
{
    return SelectedOnSlide(i) && Doc().objects[i].kind == kObjectKindConnector;
}

// Frees what the object clipboard holds: the texts, links and pictures of its
// records and the records themselves.
void EmptyObjectClipboard(CM30715View* view)
{
    // This is called only with a non-null view. Each record's text and link buffers are deleted
    // and its picture released before the arrays are freed.
    for (int i = 0; view->clipboard.objects && i < view->clipboard.objectCount; ++i) {
        ObjectRecord& r = view->clipboard.objects[i];
        DeleteTextBuffer(r.text);
        r.text = nullptr;
        DeleteTextBuffer(r.link);
        r.link = nullptr;
        if (r.picture)
            r.picture->Release();
        r.picture = nullptr;
    }
    free(view->clipboard.objects);
    free(view->clipboard.runtimes);
    view->clipboard.objects = nullptr;
    view->clipboard.runtimes = nullptr;
    view->clipboard.objectCount = 0;
}

// The title of ChangeImage's open dialog.
const char kChangeImageTitle[] = "変更するイメージを指定";

}   // namespace

void ClearTransparentColours(CM30715View* view)
{
    ChangeEach(
        view,
        [](int i) {
            const ObjectRecord& r = Doc().objects[i];
            return SelectedOnSlide(i) && r.kind == kObjectKindNode && r.transparentColour != kNoColour;
        },
        [](ObjectRecord& r) { r.transparentColour = kNoColour; });
}

void CopyEndAttributes(CM30715View* view)
{
    const ObjectRecord* m = MainObject();
    if (!m || !view)
        return;
    view->clipboard.arcEnds[0] = m->startEnd;
    view->clipboard.arcEnds[1] = m->endEnd;
    EmptyObjectClipboard(view);
    // A count of -1 marks the clipboard as holding end blocks rather than objects;
    // ApplyEndAttributes checks for this mark.
    view->clipboard.objectCount = -1;
}

void ApplyEndAttributes(CM30715View* view)
{
    if (!view || view->clipboard.objectCount != -1)
        return;
    // The mark is cleared before the apply, so a second apply does nothing until the next copy.
    // With no selected connector, the blocks are dropped without any change.
    view->clipboard.objectCount = 0;
    ChangeEach(view, SelectedConnector, [view](ObjectRecord& r) {
        r.startEnd = view->clipboard.arcEnds[0];
        r.endEnd = view->clipboard.arcEnds[1];
    });
}

void SelectConnectorEnd(CM30715View* view, int handle)
{
    DocumentHeader& h = Doc().header;
    // A negative handle picks the other end: a selected start becomes the end, and any other
    // selected handle becomes the start.
    if (handle < 0)
        handle = h.selectedHandle == kHandleStart ? kHandleEnd : kHandleStart;
    h.selectedHandle = handle;
    RefreshPropertyPane(1, view);
    Redraw(view);
}

void CopyEndBetweenEnds(CM30715View* view, int toOther)
{
    ObjectRecord* m = MainObject();
    if (!m)
        return;
    const bool startSelected = Doc().header.selectedHandle == kHandleStart;
    // 396 copies the selected end over the other one; 397 the other way.
    const bool startOverEnd = toOther ? startSelected : !startSelected;
    TakeUndoSnapshot();
    if (startOverEnd)
        m->endEnd = m->startEnd;
    else
        m->startEnd = m->endEnd;
    Changed(view);
}

void ExchangeEnds(CM30715View* view, bool allOnSlide)
{
    const DocumentHeader& h = Doc().header;
    auto isTarget = [&](int i) {
        const ObjectRecord& r = Doc().objects[i];
        if (r.kind != kObjectKindConnector || r.slideIndex != h.currentSlide)
            return false;
        return allOnSlide ? true : i == h.mainSelection;
    };
    ChangeEach(view, isTarget, [](ObjectRecord& r) { std::swap(r.startEnd, r.endEnd); });
}

int ReplaceImageFromFile(CM30715View* view, const std::string& path)
{
    const int main = Doc().header.mainSelection;
    if (!MainObject() || path.empty())
        return 0;
    // The old picture can be had back, even when the new one fails to load.
    TakeUndoSnapshot();
    const size_t dot = sjis::FindLastChar(path, '.');
    const size_t slash = sjis::FindLastChar(path, '\\');
    // An extension is taken only from a dot after the last backslash. A file pic in a folder x.y
    // has no extension, while pic.png gives png.
    const bool hasExtension = dot != sjis::npos && (slash == sjis::npos || dot > slash);
    const std::string extension = hasExtension ? path.substr(dot + 1) : std::string();
    if (!ReplaceObjectPicture(view, path, extension))
        return 0;
    // The link is set only after the picture is replaced; a failed load returns 0 without a
    // redraw.
    SetObjectLink(main, "file:///" + path);
    Changed(view);
    return 1;
}

void ChangeImage(CM30715View* view)
{
    if (!MainObject())
        return;
    const std::string filter = FwFileDialog::FilterOfParts(ImageOpenFilter);
    // The buffer starts empty, so the dialog shows no file name, and nMaxFile is its size in
    // bytes.
    char file[MAX_PATH * 2] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = FwDialogOwner(view ? view->Handle() : nullptr);
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrTitle = kChangeImageTitle;
    if (!FwFileDialog::Run(FwFileDialog::kOpen, ofn))
        return;
    ReplaceImageFromFile(view, file);
}

// "プロパティ(&P)" of a node, picture, animated GIF or video: one undo step for
// what the dialog changes (its angle steps take their own), then the dialog
// on the main selection.
void OpenNodeDialog(CM30715View* view)
{
    ObjectRecord* r = MainObject();
    if (!r || r->kind != kObjectKindNode)
        return;
    TakeUndoSnapshot();
    RunNodeDialog(Doc(), view ? view->Handle() : nullptr, [view](CNodeDlg& dialog) {
        dialog.rotateSelection = [view](int degrees) { RotateSelection(view, false, degrees); };
        dialog.clampToSlide = [](int index) { ClampObjectToSlide(index, 0); };
        dialog.refreshView = [view]() { RefreshView(view, true); };
    });
    // Connectors follow the node's new size and place; the pane shows them.
    const int index = Doc().header.mainSelection;
    // Only a main selection inside the object range is rebuilt, so that its attached connectors
    // are refitted before the redraw and the pane refresh.
    if (index >= 0 && index < Doc().header.objectCount) {
        theApp.nodeSub.BuildOutline(Doc(), index, 0);
        theApp.arcSub.UpdateAttachedEnds(Doc(), index);
    }
    RefreshView(view, false);
    RefreshPropertyPane(1, view);
}

bool OnAttributeCommand(CM30715View* view, UINT id)
{
    switch (id) {
    case kCmdSaveObjectDefaults:
        SaveObjectDefaults(view);
        return true;
    case kCmdSaveTextDefaults:
        SaveTextDefaults(view);
        return true;
    case kCmdPickColour:
        // The pick-colour mode toggles between 0 and 1.
        if (view)
            view->pickColourMode = view->pickColourMode ? 0 : 1;
        return true;
    case kCmdClearTransparent:
        ClearTransparentColours(view);
        return true;
    case kCmdChangeImage:
        ChangeImage(view);
        return true;
    case kCmdSavePicture:
        SavePictureOfMainSelection(view);
        return true;
    case kCmdNodeProperties:
        OpenNodeDialog(view);
        return true;
    case kCmdCopyEnds:
        CopyEndAttributes(view);
        return true;
    case kCmdApplyEnds:
        ApplyEndAttributes(view);
        return true;
    case kCmdSelectStartEnd:
        SelectConnectorEnd(view, kHandleStart);
        return true;
    case kCmdSelectEndEnd:
        SelectConnectorEnd(view, kHandleEnd);
        return true;
    case kCmdSelectOtherEnd:
        SelectConnectorEnd(view, -1);
        return true;
    case kCmdCopyToOtherEnd:
        CopyEndBetweenEnds(view, 1);
        return true;
    case kCmdCopyFromOtherEnd:
        CopyEndBetweenEnds(view, 0);
        return true;
    case kCmdExchangeEnds:
        ExchangeEnds(view, false);
        return true;
    case kCmdExchangeAllEnds:
        ExchangeEnds(view, true);
        return true;
    case kCmdStraighten:
        // Straighten runs only when the main selection is a connector. Every listed id returns
        // true, even when it does nothing.
        if (MainObject() && MainObject()->kind == kObjectKindConnector) {
            arcedit::Straighten(theApp.arcSub);   // its own undo step
            Changed(view);
        }
        return true;
    default:
        return false;
    }
}
