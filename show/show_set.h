// CShowSet: the slideshow settings dialog (dialog 379). Its members are the
// fields of the document's SlideShowSettings; the caller fills them, runs
// the dialog, and reads them back after OK.
#pragma once
#include <windows.h>
#include <string>
#include "fw/dialog.h"
#include "res/tessaly_ids.h"

// The dialog (kIddShowSet), its controls and the WAVE resources of its two test
// buttons (kWaveBell, kWaveEndNotice) are in res/tessaly_ids.h.

// Bytes of a closing text (without its NUL).
const size_t kClosingTextMaxBytes = 96;

// The closing text as the edit control shows it: each "@" a line break.
std::string ClosingTextToEditText(const std::string& closing);
// The edit control's text as a closing text: each line break an "@", cut to
// 96 bytes at a whole character.
std::string EditTextToClosingText(const std::string& edit);
// The seconds of a time picker's time of day; a part that could not be had
// counts as -1. At most 65535.
int PickerSeconds(bool valid, const SYSTEMTIME& time);

class CShowSet : public FwDialog {
public:
    explicit CShowSet(HWND parent);
    ~CShowSet() override;

    int startMenu = 1;          // 0 off, 1 always, 2..10 seconds
    std::string closingText;    // lines separated by "@", empty = none
    int bellMode = 0;           // 0 off, 1 sound, 2 screen, 3 both
    int bellTime = 0;           // seconds
    int endNoticeMode = 0;
    int endNoticeTime = 0;
    int endMode = 1;            // 1 stay on the closing screen, 0 repeat
    int showClock = 1;
    int noEnlarge = 1;
    int autoAdvance = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;

private:
    void ApplyEnabling();
    void UpdateClosingCounter();
    void ClampStartSeconds();
    void SetPickerSeconds(int id, int seconds);
    int GetPickerSeconds(int id) const;
    bool Checked(int id) const { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }
    void AddTooltip(int id, const char* text);
    HWND tooltip_ = nullptr;
    bool updatingText_ = false;
};
