#include "fw/file_dialog.h"
#include "fw/dialog_owner.h"
#include <commdlg.h>
#include <shlobj.h>
#include "fw/sjis.h"
#include <vector>

namespace FwFileDialog {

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
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!ok)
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
