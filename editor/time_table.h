// CTimeSetDlg: the result graph's time table, the times of one page of 20
// slides in 20 time pickers, with the total, the page, "all as slide 1" and
// the page buttons. It works on its own copy of the times: OK ("保存して終了")
// gives them back and the graph saves them, Cancel leaves the graph's times
// as they were.
#pragma once
#include <windows.h>
#include <vector>
#include "fw/dialog.h"

class CTimeSetDlg : public FwDialog {
public:
    CTimeSetDlg(const std::vector<int>& times, int page, HWND parent);
    // The times as the table left them (taken back on OK only).
    std::vector<int> times;
    int page = 0;
    int pageCount = 1;

    void Refresh();
    // A picker of the page was set to h:m:s.
    void SetTime(int item, int hours, int minutes, int seconds);
    void AllLikeTheFirst();
    void TurnPage(int delta);

protected:
    BOOL OnInitDialog() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR& header, LRESULT& result) override;

private:
    void ShowPageButtons();
};
