// CShowSet: the slideshow settings dialog (dialog 379). Its members are the
// fields of the document's SlideShowSettings; the caller fills them, runs
// the dialog, and reads them back after OK.
#pragma once
#include <windows.h>
#include <string>
#include "fw/dialog.h"

// Control ids of dialog 379.
enum ShowSetControl {
    kIddShowSet = 379,
    kIdcStartMenuOn = 1053, kIdcStartMenuAlways = 1004, kIdcStartMenuTimed = 1005,
    kIdcStartSeconds = 1000, kIdcStartSpin = 1046,
    kIdcClosingOn = 1054, kIdcClosingJapanese = 1006, kIdcClosingEnglish = 1007,
    kIdcClosingCustom = 1008, kIdcClosingEdit = 1009, kIdcClosingCounter = 328,
    kIdcBellOn = 1056, kIdcBellSound = 1010, kIdcBellScreen = 1012, kIdcBellBoth = 1015,
    kIdcBellTime = 1027, kIdcBellTest = 1001,
    kIdcEndOn = 1059, kIdcEndSound = 1017, kIdcEndScreen = 1018, kIdcEndBoth = 1019,
    kIdcEndTime = 1028, kIdcEndTest = 1011,
    kIdcShowClock = 1057, kIdcRepeat = 1051, kIdcNoEnlarge = 1055, kIdcAutoAdvance = 1058,
};
// WAVE resources of the two test buttons.
const int kWaveBell = 387;
const int kWaveEndNotice = 381;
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
    bool OnCommand(UINT id) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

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
