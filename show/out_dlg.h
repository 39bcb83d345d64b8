// COutDlg: the portable slideshow dialog (dialog 384 "出張スライドショーファイル
// 作成"). It shows the show settings and the per-slide times and transitions,
// and writes the open document as a self-running .exe: the player program
// beside the editor, the show package and the trailer.
#pragma once
#include <windows.h>
#include <string>
#include "core/document_pools.h"
#include "fw/dialog.h"
#include "res/tessaly_ids.h"

// The dialog, its controls and the command ID_FILE_SLIDE are in res/tessaly_ids.h.

// The registry value of the last output path ("Last").
extern const char kOutWritePathEntry[];   // "WritePath"

// Whether the path may be written: not empty (else 30467) and ending in
// ".exe" in any case (else 30468). 0 when it may, else the message id.
int CheckOutputPath(const std::string& path);
// The name the save dialog proposes: the path's part after its last "\"
// (the document's title when that is empty) with its extension made ".exe".
std::string ProposedOutputName(const std::string& typedPath, const std::string& documentTitle);

// The path with its folder: one typed without it names a file of the
// current folder.
std::string FullOutputPath(const std::string& path);

class COutDlg : public FwDialog {
public:
    COutDlg(HWND parent, DocumentPools& doc);
    ~COutDlg() override;

    // Writes the whole portable file to outputPath: 1, or 0 after a
    // failure that was reported (nothing is left of the output then).
    int WritePortableFile();
    // Writes the show package into the work folder's "Slide\Picture.tmp":
    // its path, or empty after a failure that was reported.
    std::string WriteShowData();
    void FillSettingsSummary();
    void FillSlideList();

    std::string outputPath;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;

private:
    void OnBrowse();
    void OnChangeSettings();
    void SetProgress(int position);
    void AddTooltip(int id, const char* text);
    HWND tooltip_ = nullptr;
    DocumentPools& doc_;
};
