/*
 * Implements the environment settings dialog. RunSettingsDialog fills a CKansetDlg from the
 * profile's SYS keys and theApp.SysSwitches, shows it modally, and writes the values back only
 * after OK. OnInitDialog copies the dialog's public fields into the controls and attaches balloon
 * tooltips. OnOK reads the controls back into the same fields, clamping the animation count and
 * taking the first checked speed radio.
 */
#include "editor/settings_dlg.h"
#include "editor/app.h"
#include "fw/profile.h"
#include "fw/tooltip.h"
#include "res/tessaly_ids.h"
#include <commctrl.h>
#include <cstdlib>

const int kSpeedRadios[5] = {kIdcKanSpeedFast, kIdcKanSpeed2, kIdcKanSpeed3, kIdcKanSpeed4, kIdcKanSpeedSlow};

namespace {

const int kAnimeMin = 1;
const int kAnimeMax = 10;
// The count shown in the spin box while the animation is off, so checking the box again starts
// from 3.
const int kAnimeShownWhenOff = 3;

struct Tip {
    int id;
    const char* text;
};
const Tip kTips[] = {
    {kIdcKanFirstOpen, "チェックがあるときは\n最後に編集していたドキュメントを\nこのソフトの起動時にセットして表示します"},
    {kIdcKanPlayAnime, "チェックがあるときは\nオブジェクト上であることを明示します\n※ すでに選択されているときは、表示されません"},
    {kIdcKanBackup,
     "チェックがあるときは\nドキュメントを上書き保存時、同じ場所に\nファイル名に(back)を付けて直前のドキュメントを保存します"},
    {kIdcKanGuide, "チェックがあるときは\n最下段にあるステータスバーの左側に操作ガイドを表示します"},
};

}   // namespace

CKansetDlg::CKansetDlg(HWND parent) : FwDialog(kIddKansetDlg, parent) {}

BOOL CKansetDlg::OnInitDialog()
{
    // The tooltips are wrapped at 400 pixels. Each tip's text is split into lines by its own \n
    // breaks.
    tooltip_ = FwCreateTooltip(hwnd_, TTS_BALLOON | TTS_ALWAYSTIP | TTS_NOPREFIX);
    if (tooltip_)
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    for (const Tip& t : kTips)
        FwAddTooltip(tooltip_, hwnd_, Item(t.id), t.text);
    CheckDlgButton(hwnd_, kIdcKanFirstOpen, firstOpen ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcKanPlayAnime, playAnime > 0 ? BST_CHECKED : BST_UNCHECKED);
    SendMessageA(Item(kIdcKanSpin), UDM_SETRANGE32, kAnimeMin, kAnimeMax);
    SendMessageA(Item(kIdcKanSpin), UDM_SETPOS32, 0, playAnime > 0 ? playAnime : kAnimeShownWhenOff);
    // A stored speed outside 0..4 is shown as the first (fast) radio.
    const int speed = speedAnime >= 0 && speedAnime < 5 ? speedAnime : 0;
    for (int i = 0; i < 5; ++i)
        CheckDlgButton(hwnd_, kSpeedRadios[i], i == speed ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcKanBackup, makeBackup ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcKanGuide, dspGuide ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CKansetDlg::OnOK()
{
    auto checked = [this](int id) { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED ? 1 : 0; };
    firstOpen = checked(kIdcKanFirstOpen);
    if (checked(kIdcKanPlayAnime)) {
        // The count comes from the edit text. atoi gives 0 for non-numeric text, which clamps to
        // 1, and "25" clamps to 10.
        int n = std::atoi(GetItemText(kIdcKanAnimeCount).c_str());
        playAnime = n < kAnimeMin ? kAnimeMin : (n > kAnimeMax ? kAnimeMax : n);
    } else {
        playAnime = 0;
    }
    // When no radio is checked, the speed falls back to 0.
    speedAnime = 0;
    for (int i = 0; i < 5; ++i)
        if (checked(kSpeedRadios[i])) {
            speedAnime = i;
            break;
        }
    makeBackup = checked(kIdcKanBackup);
    dspGuide = checked(kIdcKanGuide);
    EndDialog(IDOK);
}

void FillSettingsDialog(CKansetDlg& dlg)
{
    const SysSwitchSet& s = theApp.SysSwitches;
    dlg.firstOpen = FwProfile::GetInt("SYS", "FirstOpen", 0);
    // A missing MakeBackup key reads as 1 (on) and a missing FirstOpen as 0.
    dlg.makeBackup = FwProfile::GetInt("SYS", "MakeBackup", 1);
    dlg.playAnime = s.PlayAnime;
    dlg.speedAnime = s.SpeedAnime;
    dlg.dspGuide = s.DspGuide;
}

void StoreSettingsDialog(const CKansetDlg& dlg)
{
    SysSwitchSet& s = theApp.SysSwitches;
    FwProfile::WriteInt("SYS", "FirstOpen", dlg.firstOpen);
    FwProfile::WriteInt("SYS", "MakeBackup", dlg.makeBackup);
    s.PlayAnime = dlg.playAnime;
    s.SpeedAnime = dlg.speedAnime;
    s.DspGuide = dlg.dspGuide;
}

int RunSettingsDialog(HWND owner)
{
    CKansetDlg dlg(owner);
    FillSettingsDialog(dlg);
    // After Cancel or close, neither the profile nor the switches are touched.
    if (dlg.DoModal() != IDOK)
        return 0;
    StoreSettingsDialog(dlg);
    return 1;
}
