// The open and save file dialogs of documents.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace FwFileDialog {
// filterName e.g. "TessalyFiles (*.tly)", ext e.g. ".tly". True with the chosen path.
// The dialog opens in `folder` when it is given, else in the program's
// current folder.
bool AskOpenPath(HWND owner, const std::string& filterName, const std::string& ext, std::string* path,
                 const std::string& folder = std::string());
bool AskSavePath(HWND owner, const std::string& filterName, const std::string& ext,
                 const std::string& suggestedName, std::string* path, const std::string& folder = std::string());
// The folder of a path ("C:\a\b.tly" gives "C:\a"); empty when it has none.
std::string FolderOf(const std::string& path);
// Where documents are opened and saved first: the folder of the most recent
// document of the list when it is still there, else the user's documents
// folder. Not the program's current folder, which is its work folder of
// temporary files.
std::string DocumentFolder(const std::vector<std::string>& recent);
// The open dialog with a whole filter ("name\0pattern\0...\0\0"), starting from `initial`.
bool AskOpenPathFiltered(HWND owner, const std::string& filter, const std::string& initial, std::string* path);
// The filter text of GetOpenFileName for one document type: "name\0*ext\0\0".
std::string MakeFilter(const std::string& filterName, const std::string& ext);
}
