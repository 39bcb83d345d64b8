// The manuals: PDF files beside the program, shown in the help window.
#include "core/app_helpers.h"
#include "editor/editor_services.h"
#include "core/message_ids.h"
#include "core/show_message.h"

std::string ManualPath(const std::string& name)
{
    char exe[MAX_PATH * 2];
    DWORD n = GetModuleFileNameA(nullptr, exe, sizeof(exe));
    // A failed or truncated module path (n of 0, or n filling the whole buffer) leaves the folder
    // empty, so the result becomes just "\" + name + ".pdf".
    std::string folder = (n > 0 && n < sizeof(exe)) ? FolderOfPath(std::string(exe, n)) : std::string();
    return folder + "\\" + name + ".pdf";
}

void OpenManual(const std::string& name, HWND parent)
{
    std::string path = ManualPath(name);
    // A missing file is reported by its name and the help window is not opened.
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ShowMessage(kMsgManualMissing, parent, name + ".pdf\n", MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShowManualWindow(path, name);
}
