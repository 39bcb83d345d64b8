// The open and save file dialogs of documents.
#pragma once
#include <windows.h>
#include <string>

namespace FwFileDialog {
// filterName e.g. "TessalyFiles (*.tly)", ext e.g. ".tly". True with the chosen path.
bool AskOpenPath(HWND owner, const std::string& filterName, const std::string& ext, std::string* path);
bool AskSavePath(HWND owner, const std::string& filterName, const std::string& ext,
                 const std::string& suggestedName, std::string* path);
// The open dialog with a whole filter ("name\0pattern\0...\0\0"), starting from `initial`.
bool AskOpenPathFiltered(HWND owner, const std::string& filter, const std::string& initial, std::string* path);
// The filter text of GetOpenFileName for one document type: "name\0*ext\0\0".
std::string MakeFilter(const std::string& filterName, const std::string& ext);
}
