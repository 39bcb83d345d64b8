// The system's open and save file dialogs: the one way every file dialog of
// the program runs, and the dialogs of documents.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <string>
#include <vector>

namespace FwFileDialog {
enum Kind { kOpen, kSave };
// Runs the system's open or save dialog on `ofn`; what GetOpenFileName or
// GetSaveFileName returns. An open dialog asks that the file and its folder
// exist (the system says so when they do not, and the dialog stays). A name
// of a drive followed at once by a name ("C:name": a path whose backslashes
// were lost) is refused with a message over the dialog, which stays: the
// system's dialog under Wine reads past its buffer when it records such a
// name, and that ends the program. Any other name goes as the system takes
// it. The dialog is the Explorer-style one, without the read-only box, and
// its hook is this function's.
BOOL Run(Kind kind, OPENFILENAMEA& ofn);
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
// The filter text of GetOpenFileName from its parts separated by '|'
// ("name|pattern|...", as the program's texts hold them): "name\0pattern\0...\0\0".
// A '|' that is the second byte of a double-byte character stays.
std::string FilterOfParts(const std::string& parts);
}
