#include "fw/file_dialog.h"
#include "fw/command_ids.h"
#include "fw/dialog_owner.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"
#include <shlobj.h>
#include "fw/sjis.h"
#include <vector>

namespace FwFileDialog {

namespace {

// True when `path` names a drive and goes on without a separator: "C:name"
// or "C:..\name" is a name relative to that drive's current folder.
bool IsDriveRelative(const char* path)
{
    if (!path)
        return false;
    const char letter = path[0];
    const bool drive = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return drive && path[1] == ':' && path[2] != '\\' && path[2] != '/' && path[2] != '\0';
}

// The hook of every file dialog: refuses a drive-relative name when the user
// chose it, before the system's dialog takes it any further.
UINT_PTR CALLBACK RefuseDriveRelative(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return 0;
    const OFNOTIFYA* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
    if (notice->hdr.code != CDN_FILEOK || !notice->lpOFN || !IsDriveRelative(notice->lpOFN->lpstrFile))
        return 0;
    // Said over the dialog, under its own title, as the system's messages of
    // a file dialog are.
    const HWND dialog = GetParent(hook);
    char title[256] = "";
    GetWindowTextA(dialog, title, sizeof title);
    FwMessageBox(dialog, std::string(notice->lpOFN->lpstrFile) + "\n" + FwLoadString(kFwStrDriveRelativeName), title,
                 MB_OK | MB_ICONEXCLAMATION);
    SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
    return 1;
}

}  // namespace

BOOL Run(Kind kind, OPENFILENAMEA& ofn)
{
    ofn.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    if (kind == kOpen)
        ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    ofn.lpfnHook = RefuseDriveRelative;
    return kind == kSave ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
}

std::string FilterOfParts(const std::string& parts)
{
    std::string filter = sjis::ReplaceAll(parts, "|", std::string(1, '\0'));
    while (filter.size() < 2 || filter[filter.size() - 1] != '\0' || filter[filter.size() - 2] != '\0')
        filter.push_back('\0');
    return filter;
}

std::string MakeFilter(const std::string& filterName, const std::string& ext)
{
    std::string filter;
    if (!filterName.empty() && !ext.empty()) {
        filter += filterName;
        filter.push_back('\0');
        filter += "*" + ext;
        filter.push_back('\0');
    }
    filter.push_back('\0');
    return filter;
}

// filter: "name\0pattern\0...\0\0", or "\0" for none.
static bool Ask(bool save, HWND owner, const std::string& filter, const std::string& ext,
                const std::string& suggested, std::string* path, const std::string& folder = std::string())
{
    std::vector<char> buffer(MAX_PATH * 4, '\0');
    if (!suggested.empty() && suggested.size() < buffer.size())
        suggested.copy(buffer.data(), suggested.size());
    std::string defExt = (!ext.empty() && ext[0] == '.') ? ext.substr(1) : ext;
    OPENFILENAMEA ofn;
    ZeroMemory(&ofn, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = FwDialogOwner(owner);
    ofn.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.Flags = OFN_PATHMUSTEXIST | (save ? OFN_OVERWRITEPROMPT : 0);
    if (!Run(save ? kSave : kOpen, ofn))
        return false;
    *path = buffer.data();
    return true;
}

bool AskOpenPath(HWND owner, const std::string& filterName, const std::string& ext, std::string* path,
                 const std::string& folder)
{
    return Ask(false, owner, MakeFilter(filterName, ext), ext, std::string(), path, folder);
}

bool AskSavePath(HWND owner, const std::string& filterName, const std::string& ext,
                 const std::string& suggestedName, std::string* path, const std::string& folder)
{
    return Ask(true, owner, MakeFilter(filterName, ext), ext, suggestedName, path, folder);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = sjis::FindLastChar(path, '\\');
    if (slash == std::string::npos || slash == 0)
        return std::string();
    // A file at the root of a drive gives the root, with its backslash.
    return path.substr(0, path[slash - 1] == ':' ? slash + 1 : slash);
}

static bool IsFolder(const std::string& path)
{
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string DocumentFolder(const std::vector<std::string>& recent)
{
    if (!recent.empty()) {
        const std::string last = FolderOf(recent.front());
        if (IsFolder(last))
            return last;
    }
    char documents[MAX_PATH] = "";
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)) &&
        IsFolder(documents))
        return documents;
    return std::string();
}

bool AskOpenPathFiltered(HWND owner, const std::string& filter, const std::string& initial, std::string* path)
{
    return Ask(false, owner, filter, std::string(), initial, path);
}

}  // namespace FwFileDialog
