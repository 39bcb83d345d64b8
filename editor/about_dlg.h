// The About box: the application title, the program icon and the version history.
#pragma once
#include <string>
#include "fw/dialog.h"
#include "res/tessaly_ids.h"

// The About box (kIddAboutBox) and its controls are in res/tessaly_ids.h.

class CAboutDlg : public FwDialog {
public:
    explicit CAboutDlg(HWND parent);
    // The history text: string-table entries 30206 down to 30200, each followed by "\r\n".
    static std::string VersionHistory();

protected:
    BOOL OnInitDialog() override;
};
