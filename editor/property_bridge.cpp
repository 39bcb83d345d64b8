// The editing view's side of the property pane: the page for the selection,
// showing an object by its number, and opening an object's link.
#include "editor/property_bridge.h"
#include <shellapi.h>
#include <algorithm>
#include <cstring>
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/object_record.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/sjis.h"
#include "props/properties_wnd.h"
#include "props/selection_apply.h"
#include "render/arcsub.h"
#include "render/object_geometry.h"

namespace {


LinkShellOpen g_shellOpen = nullptr;

INT_PTR ShellOpen(const std::string& target)
{
    if (g_shellOpen)
        return g_shellOpen(target);
    HWND owner = theApp.MainWindow();
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const INT_PTR r = reinterpret_cast<INT_PTR>(
        ShellExecuteA(owner, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    SetCursor(old);
    return r;
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// The page for the main selection, with the index the pane shows.
int PageOfSelection(int* shown)
{
    const DocumentHeader& h = Doc().header;
    const int m = h.mainSelection;
    *shown = m;
    if (m >= kTableSelectionBase)
        return m - kTableSelectionBase < h.tableCount ? kPaneTable : kPaneEmpty;
    if (m < 0 || !Doc().objects || m >= h.objectCount) {
        *shown = kShownNothing;
        return kPaneView;
    }
    const ObjectRecord& r = Doc().objects[m];
    const int side = theApp.view ? theApp.view->selectedSide : -1;
    const bool sideSelected = side >= 0 && side <= 3;
    switch (r.kind) {
    case kObjectKindNode:
        if (r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaAnimatedGif)
            return kPaneAnimatedGif;
        if (r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaVideo)
            return kPaneVideo;
        return sideSelected ? kPaneSide : kPaneNode;
    case kObjectKindConnector:
        return h.selectedHandle == kArcStartHandle || h.selectedHandle == kArcEndHandle ? kPaneArcEnd : kPaneArc;
    case kObjectKindDecoText:
        return sideSelected ? kPaneSide : kPaneDecoText;
    default:
        return kPaneEmpty;
    }
}

}  // namespace

LinkShellOpen SetLinkShellOpen(LinkShellOpen open)
{
    LinkShellOpen old = g_shellOpen;
    g_shellOpen = open;
    return old;
}

void RefreshPropertyPane(int code, CM30715View* view)
{
    (void)view;
    CPropertiesWnd* pane = PropertyPane();
    if (!pane)
        return;
    int type = kPaneEmpty;
    int shown = kShownNothing;
    if (code >= kTableSelectionBase) {
        type = kPaneTable;
        shown = code;
    } else if (code != 0) {
        type = PageOfSelection(&shown);
    }
    pane->shownIndex = shown;
    pane->selectedSide = theApp.view ? theApp.view->selectedSide : -1;
    pane->ShowProperties(type);
    pane->ShowPane();
}

void EmptyPropertyPane()
{
    CPropertiesWnd* pane = PropertyPane();
    if (!pane)
        return;
    pane->shownIndex = kShownNothing;
    pane->selectedSide = -1;
    pane->ShowProperties(kPaneEmpty);
}

void ScrollToCentre(CM30715View* view, int x, int y)
{
    if (!view || !view->Handle())
        return;
    RECT client;
    GetClientRect(view->Handle(), &client);
    const SIZE total = view->TotalSize();
    if (client.right >= total.cx && client.bottom >= total.cy)
        return;
    POINT p;
    p.x = client.right < total.cx ? std::max(0L, x - client.right / 2) : 0;
    p.y = client.bottom < total.cy ? std::max(0L, y - client.bottom / 2) : 0;
    view->ScrollToPosition(p);
}

LinkTarget ClassifyLink(const std::string& link, std::string* target)
{
    std::string s = link;
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
    const std::string lower = sjis::AsciiLower(s);
    if (StartsWith(lower, "file:///") && s.size() > 8) {
        std::string path = s.substr(8);
        std::replace(path.begin(), path.end(), '/', '\\');
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return LinkTarget::kNone;
        if (IsImageFile(path).empty() && IsVideoFile(path).empty())
            return LinkTarget::kNone;
        if (target)
            *target = path;
        return LinkTarget::kFile;
    }
    if ((StartsWith(lower, "http://") && s.size() > 7) || (StartsWith(lower, "https://") && s.size() > 8)) {
        if (target)
            *target = s;
        return LinkTarget::kWeb;
    }
    return LinkTarget::kNone;
}

void OpenObjectLink(int index)
{
    if (!Doc().objects || index < 0 || index >= Doc().header.objectCount)
        return;
    const char* text = Doc().objects[index].link;
    if (!text || !*text)
        return;
    const std::string link = text;
    HWND owner = theApp.MainWindow();
    std::string target;
    switch (ClassifyLink(link, &target)) {
    case LinkTarget::kFile: {
        // Name the file the question is about.
        const int answer = ShowMessage(kMsgOpenImageQuestion, owner, target + "\n\n",
                                       MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDNO) {
            OpenFolderInExplorer(target);
        } else if (answer == IDYES) {
            const INT_PTR r = ShellOpen(target);
            if (r == SE_ERR_NOASSOC)
                ShowMessage(kMsgNoAssociation, owner, std::string(), MB_OK | MB_ICONHAND);
            else if (r < 32)
                ShowMessage(kMsgLinkNotFound, owner, std::string(), MB_OK | MB_ICONHAND);
        }
        return;
    }
    case LinkTarget::kWeb:
        if (ShellOpen(target) < 32)
            ShowMessage(kMsgLinkNotFound, owner, std::string(), MB_OK | MB_ICONHAND);
        return;
    case LinkTarget::kNone:
        // A file link that names no picture or video, or a missing one.
        if (StartsWith(sjis::AsciiLower(link), "file:"))
            ShowMessage(kMsgLinkNotFound, owner, std::string(), MB_OK | MB_ICONHAND);
        return;
    }
}

void ApplyToSelection(CM30715View* view, int attributeId)
{
    ApplyToSelection(Doc(), attributeId, view ? view->selectedSide : -1);
}
