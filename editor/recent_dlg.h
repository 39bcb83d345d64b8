// The recent-file manager (command ID_RECENT_KANRI): the application's
// recent-file list with check boxes; checked rows or all rows are removed
// from the list, a double click shows the file's folder.
#pragma once
#include "fw/dialog.h"

class CRecentDlg : public FwDialog {
public:
    explicit CRecentDlg(HWND parent);
    void FillRecentList();
    void OnDeleteChecked();
    void OnDeleteAll();
    // Shows the folder of row `row` in Explorer (message 30048 when it cannot).
    void OnListDblClk(int row);

protected:
    BOOL OnInitDialog() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR& header, LRESULT& result) override;
};
