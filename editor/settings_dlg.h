// The environment settings dialog (command ID_KAN_SET): reopening the last
// document at start-up, the hover animation and its speed, backup files and
// the status bar's guide.
#pragma once
#include "fw/dialog.h"

class CKansetDlg : public FwDialog {
public:
    explicit CKansetDlg(HWND parent);
    // Filled by the caller before the dialog runs, read back after OK.
    int firstOpen = 0;
    int playAnime = 0;    // 0 off, else 1..10
    int speedAnime = 0;   // 0 fast .. 4 slow
    int makeBackup = 1;
    int dspGuide = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    HWND tooltip_ = nullptr;
};

// The speed radio buttons, fast to slow.
extern const int kSpeedRadios[5];

// The dialog's values from the profile and the switches, and back.
void FillSettingsDialog(CKansetDlg& dlg);
void StoreSettingsDialog(const CKansetDlg& dlg);
// Runs the dialog on the stored settings: after OK "SYS" "FirstOpen" and
// "MakeBackup" are written at once and the switches PlayAnime, SpeedAnime
// and DspGuide take the new values. 1 after OK, 0 after close.
int RunSettingsDialog(HWND owner);
