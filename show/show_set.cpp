/*
 * Runs the slideshow settings dialog. OnInitDialog copies the public fields into check boxes,
 * radio groups, a spin box, two time pickers and the closing-text edit. OnOK checks the controls
 * and writes the fields back only when both notice times pass. In between, OnControlCommand keeps
 * dependent controls enabled with their check boxes, plays the test sounds, clamps the start
 * seconds, and holds the closing text to kClosingTextMaxBytes while showing its byte count.
 * updatingText_ stops the edit's own change notices from re-entering UpdateClosingCounter while
 * code sets its text.
 */
#include "show/show_set.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/tooltip.h"
#include "fw/sjis.h"
#include "fw/resource_text.h"
#include <commctrl.h>
#include <mmsystem.h>

std::string ClosingTextToEditText(const std::string& closing)
{
    return sjis::ReplaceAll(closing, "@", "\r\n");
}

std::string EditTextToClosingText(const std::string& edit)
{
    // The line breaks are replaced before cutting, so each break costs one byte instead of two and
    // the limit is measured in the stored form.
    return sjis::CutToBytes(sjis::ReplaceAll(edit, "\r\n", "@"), kClosingTextMaxBytes);
}

int PickerSeconds(bool valid, const SYSTEMTIME& t)
{
    int hours = valid ? t.wHour : -1;
    int minutes = valid ? t.wMinute : -1;
    int seconds = valid ? t.wSecond : -1;
    // An invalid picker gives -3600 - 60 - 1 = -3661, which OnOK treats as no time, and a valid
    // 01:02:03 gives 3723. Only the upper end is capped: 23:59:59 (86399) becomes 65535.
    int total = hours * 3600 + minutes * 60 + seconds;
    return total > 65535 ? 65535 : total;
}

CShowSet::CShowSet(HWND parent) : FwDialog(kIddShowSet, parent) {}

CShowSet::~CShowSet() = default;

void CShowSet::AddTooltip(int id, const char* text)
{
    FwAddTooltip(tooltip_, hwnd_, Item(id), text);
}

void CShowSet::SetPickerSeconds(int id, int seconds)
{
    SYSTEMTIME t = SecondsToTimeToday(seconds);
    // GDT_VALID marks the picker as holding a time, so the stored seconds show as that time of
    // day.
    SendMessageA(Item(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
}

int CShowSet::GetPickerSeconds(int id) const
{
    SYSTEMTIME t = {};
    // Any result other than GDT_VALID makes every part count as -1.
    bool valid = SendMessageA(Item(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) == GDT_VALID;
    return PickerSeconds(valid, t);
}

BOOL CShowSet::OnInitDialog()
{
    // The tooltip control must exist before the tips are added to it.
    tooltip_ = FwCreateTooltip(hwnd_);
    AddTooltip(kIdcBellTest, "予鈴を鳴らしてみます");
    AddTooltip(kIdcEndTest, "終了通知音を鳴らしてみます");
    AddTooltip(IDOK, "設定内容を保存して終了します");
    AddTooltip(IDCANCEL, "処理を中止して戻ります");

    // 1. the spin
    SendMessageA(Item(kIdcStartSpin), UDM_SETRANGE32, 2, 10);
    SendMessageA(Item(kIdcStartSpin), UDM_SETPOS32, 0, 2);
    // 2. the start menu
    if (startMenu != 0) {
        CheckDlgButton(hwnd_, kIdcStartMenuOn, BST_CHECKED);
        if (startMenu == 1) {
            CheckRadioButton(hwnd_, kIdcStartMenuAlways, kIdcStartMenuTimed, kIdcStartMenuAlways);
        } else {
            CheckRadioButton(hwnd_, kIdcStartMenuAlways, kIdcStartMenuTimed, kIdcStartMenuTimed);
            SendMessageA(Item(kIdcStartSpin), UDM_SETPOS32, 0, startMenu);
        }
    } else {
        CheckRadioButton(hwnd_, kIdcStartMenuAlways, kIdcStartMenuTimed, kIdcStartMenuTimed);
    }
    // 3. the closing text
    if (!closingText.empty()) {
        CheckDlgButton(hwnd_, kIdcClosingOn, BST_CHECKED);
        // A stored text equal to one of the two built-in texts selects that radio. Only other
        // texts go to the edit, with updatingText_ set so the EN_CHANGE this causes does not run
        // UpdateClosingCounter.
        if (closingText == FwLoadString(kMsgClosingTextJapanese)) {
            CheckRadioButton(hwnd_, kIdcClosingJapanese, kIdcClosingCustom, kIdcClosingJapanese);
        } else if (closingText == FwLoadString(kMsgClosingTextEnglish)) {
            CheckRadioButton(hwnd_, kIdcClosingJapanese, kIdcClosingCustom, kIdcClosingEnglish);
        } else {
            CheckRadioButton(hwnd_, kIdcClosingJapanese, kIdcClosingCustom, kIdcClosingCustom);
            updatingText_ = true;
            SetItemText(kIdcClosingEdit, ClosingTextToEditText(closingText));
            updatingText_ = false;
        }
    } else {
        CheckRadioButton(hwnd_, kIdcClosingJapanese, kIdcClosingCustom, kIdcClosingJapanese);
    }
    // 4. the byte counter
    UpdateClosingCounter();
    // 5, 6. bell and end notice
    if (bellMode != 0) {
        CheckDlgButton(hwnd_, kIdcBellOn, BST_CHECKED);
        // Modes 1 and 2 map to sound and screen, and any other nonzero mode maps to both.
        int radio = bellMode == 1 ? kIdcBellSound : bellMode == 2 ? kIdcBellScreen : kIdcBellBoth;
        CheckRadioButton(hwnd_, kIdcBellSound, kIdcBellBoth, radio);
    } else {
        CheckRadioButton(hwnd_, kIdcBellSound, kIdcBellBoth, kIdcBellBoth);
    }
    // The picker is filled even when the bell is off, so it holds the stored time if the bell is
    // switched on.
    SetPickerSeconds(kIdcBellTime, bellTime);
    if (endNoticeMode != 0) {
        CheckDlgButton(hwnd_, kIdcEndOn, BST_CHECKED);
        int radio = endNoticeMode == 1 ? kIdcEndSound : endNoticeMode == 2 ? kIdcEndScreen : kIdcEndBoth;
        CheckRadioButton(hwnd_, kIdcEndSound, kIdcEndBoth, radio);
    } else {
        CheckRadioButton(hwnd_, kIdcEndSound, kIdcEndBoth, kIdcEndBoth);
    }
    SetPickerSeconds(kIdcEndTime, endNoticeTime);
    // 7. enabling
    ApplyEnabling();
    // 8. the rest
    CheckDlgButton(hwnd_, kIdcRepeat, endMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcShowClock, showClock == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcNoEnlarge, noEnlarge ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcAutoAdvance, autoAdvance ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CShowSet::ApplyEnabling()
{
    // Each group is enabled from its own check box alone. Radio and picker states are kept while
    // disabled.
    bool start = Checked(kIdcStartMenuOn);
    for (int id : {kIdcStartMenuAlways, kIdcStartMenuTimed, kIdcStartSeconds, kIdcStartSpin})
        EnableWindow(Item(id), start);
    bool closing = Checked(kIdcClosingOn);
    for (int id : {kIdcClosingJapanese, kIdcClosingEnglish, kIdcClosingCustom, kIdcClosingEdit})
        EnableWindow(Item(id), closing);
    bool bell = Checked(kIdcBellOn);
    for (int id : {kIdcBellSound, kIdcBellScreen, kIdcBellBoth, kIdcBellTime, kIdcBellTest})
        EnableWindow(Item(id), bell);
    bool end = Checked(kIdcEndOn);
    for (int id : {kIdcEndSound, kIdcEndScreen, kIdcEndBoth, kIdcEndTime, kIdcEndTest})
        EnableWindow(Item(id), end);
}

void CShowSet::UpdateClosingCounter()
{
    // This flag is set while code changes the edit text itself, which sends EN_CHANGE back here.
    if (updatingText_)
        return;
    // The text is measured in the stored form, where each line break counts one byte.
    std::string text = sjis::ReplaceAll(GetItemText(kIdcClosingEdit), "\r\n", "@");
    // When the text is over the limit, the cut text is written back and the caret moved to its
    // end, so typing continues after the kept text.
    if (text.size() > kClosingTextMaxBytes) {
        text = sjis::CutToBytes(text, kClosingTextMaxBytes);
        updatingText_ = true;
        SetItemText(kIdcClosingEdit, ClosingTextToEditText(text));
        int end = GetWindowTextLengthA(Item(kIdcClosingEdit));
        SendMessageA(Item(kIdcClosingEdit), EM_SETSEL, end, end);
        updatingText_ = false;
    }
    SetItemText(kIdcClosingCounter, sjis::Format("[%d / %d]", static_cast<int>(text.size()),
                                                 static_cast<int>(kClosingTextMaxBytes)));
    // An empty edit leaves closingText as it was. Any text selects the custom radio, also on
    // EN_SETFOCUS, so clicking into a filled edit chooses it.
    if (!text.empty()) {
        closingText = text;
        CheckRadioButton(hwnd_, kIdcClosingJapanese, kIdcClosingCustom, kIdcClosingCustom);
    }
}

void CShowSet::ClampStartSeconds()
{
    BOOL ok = FALSE;
    int value = static_cast<int>(GetDlgItemInt(hwnd_, kIdcStartSeconds, &ok, TRUE));
    // Unreadable input becomes 2, 1 or less becomes 2, and 11 or more becomes 10. For example,
    // "15" turns into 10 and "abc" into 2, matching the spin's range.
    int clamped = !ok ? 2 : value <= 1 ? 2 : value >= 11 ? 10 : value;
    if (!ok || clamped != value)
        SetDlgItemInt(hwnd_, kIdcStartSeconds, static_cast<UINT>(clamped), TRUE);
}

bool CShowSet::OnControlCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case kIdcStartMenuOn:
    case kIdcClosingOn:
    case kIdcBellOn:
    case kIdcEndOn:
        // Other notifications return false so they stay unhandled here.
        if (code != BN_CLICKED)
            return false;
        ApplyEnabling();
        return true;
    case kIdcBellTest:
    case kIdcEndTest:
        if (code != BN_CLICKED)
            return false;
        // The sound comes from the program's own WAVE resources and plays asynchronously, so the
        // dialog stays responsive.
        PlaySoundA(MAKEINTRESOURCEA(id == kIdcBellTest ? kWaveBell : kWaveEndNotice),
                   GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC);
        return true;
    case kIdcClosingEdit:
        // EN_SETFOCUS is handled too, so entering the edit selects the custom radio when it holds
        // text.
        if (code != EN_CHANGE && code != EN_SETFOCUS)
            return false;
        UpdateClosingCounter();
        return true;
    case kIdcStartSeconds:
        // Clamping waits until focus leaves the box, so partial input such as "1" while typing
        // "10" is not replaced.
        if (code != EN_KILLFOCUS)
            return false;
        ClampStartSeconds();
        return true;
    default:
        return FwDialog::OnControlCommand(id, code, control);
    }
}

void CShowSet::OnOK()
{
    // 1. the start menu
    int menu = 0;
    if (Checked(kIdcStartMenuOn)) {
        // The seconds box is brought into 2..10 before the spin's position is read.
        ClampStartSeconds();
        menu = Checked(kIdcStartMenuAlways)
                   ? 1
                   : static_cast<int>(SendMessageA(Item(kIdcStartSpin), UDM_GETPOS32, 0, 0));
    }
    // 2. the closing text
    std::string closing;
    if (Checked(kIdcClosingOn)) {
        // The built-in texts are loaded from the same string resources OnInitDialog compares
        // against, so an unchanged choice is recognised the next time the dialog opens.
        if (Checked(kIdcClosingJapanese))
            closing = FwLoadString(kMsgClosingTextJapanese);
        else if (Checked(kIdcClosingEnglish))
            closing = FwLoadString(kMsgClosingTextEnglish);
        else
            closing = EditTextToClosingText(GetItemText(kIdcClosingEdit));
    }
    // 3, 4. the bell and the end notice
    int bell = !Checked(kIdcBellOn) ? 0 : Checked(kIdcBellSound) ? 1 : Checked(kIdcBellScreen) ? 2 : 3;
    int bellSeconds = GetPickerSeconds(kIdcBellTime);
    // An enabled notice needs a positive time. An invalid picker (-3661) or 00:00:00 stops here,
    // puts focus on that picker and leaves the dialog open.
    if (bell != 0 && bellSeconds <= 0) {
        ShowMessage(kMsgNoTime, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        SetFocus(Item(kIdcBellTime));
        return;
    }
    int end = !Checked(kIdcEndOn) ? 0 : Checked(kIdcEndSound) ? 1 : Checked(kIdcEndScreen) ? 2 : 3;
    int endSeconds = GetPickerSeconds(kIdcEndTime);
    if (end != 0 && endSeconds <= 0) {
        ShowMessage(kMsgNoTime, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        SetFocus(Item(kIdcEndTime));
        return;
    }
    // A time that could not be had (negative) is kept as 0 while its notice is off.
    startMenu = menu;
    closingText = closing;
    bellMode = bell;
    bellTime = bellSeconds < 0 ? 0 : bellSeconds;
    endNoticeMode = end;
    endNoticeTime = endSeconds < 0 ? 0 : endSeconds;
    // 5.
    endMode = Checked(kIdcRepeat) ? 0 : 1;
    showClock = Checked(kIdcShowClock) ? 1 : 0;
    noEnlarge = Checked(kIdcNoEnlarge) ? 1 : 0;
    autoAdvance = Checked(kIdcAutoAdvance) ? 1 : 0;
    // 6.
    EndDialog(IDOK);
}
