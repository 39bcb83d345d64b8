// CAssukuDlg: the picture quality of a JPEG export (dialog "画質設定"): a
// trackbar from 10 to 100, its value beside it and ten preset buttons. The
// quality is kept in "Last" "Quality" (100 until first chosen).
#pragma once
#include <windows.h>
#include "fw/dialog.h"

// The registry value of the quality ("Last").
extern const char kQualityEntry[];   // "Quality"

class CAssukuDlg : public FwDialog {
public:
    explicit CAssukuDlg(HWND parent);
    int quality = 100;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void ShowValue(int value);
};
