/*
 * A dialog for choosing a JPEG quality from 10 to 100. On opening it reads the last stored value
 * (100 when none), clamps it into range and shows it on the trackbar and in the label beside it.
 * Moving the trackbar or pressing one of the ten preset buttons updates both. Only OK reads the
 * trackbar back into quality and stores it; cancelling keeps the value read at start and writes
 * nothing.
 */
#include "show/assuku_dlg.h"
#include <commctrl.h>
#include "fw/profile.h"
#include "fw/sjis.h"
#include "res/tessaly_ids.h"

const char kQualityEntry[] = "Quality";

namespace {
// Button i sets the value (i + 1) * 10, so the first sets 10 and the last sets 100.
const UINT kPresets[10] = {kIdcAssuku10, kIdcAssuku20, kIdcAssuku30, kIdcAssuku40, kIdcAssuku50,
                           kIdcAssuku60, kIdcAssuku70, kIdcAssuku80, kIdcAssuku90, kIdcAssuku100};
}

CAssukuDlg::CAssukuDlg(HWND parent) : FwDialog(kIddAssukuDlg, parent) {}

void CAssukuDlg::ShowValue(int value)
{
    SetItemText(kIdcAssukuValue, sjis::Format("%d", value));
}

BOOL CAssukuDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    // A stored value outside 10..100 is clamped so that the trackbar position and the label agree.
    quality = FwProfile::GetInt("Last", kQualityEntry, 100);
    if (quality < 10)
        quality = 10;
    if (quality > 100)
        quality = 100;
    HWND track = Item(kIdcAssukuTrack);
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(10, 100));
    SendMessageA(track, TBM_SETTICFREQ, 10, 0);
    SendMessageA(track, TBM_SETPOS, TRUE, quality);
    ShowValue(quality);
    return TRUE;
}

bool CAssukuDlg::OnChildMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    // Only horizontal scrolls from the trackbar are handled here; returning false leaves every
    // other child message to the default handling.
    if (message != WM_HSCROLL || (HWND)lParam != Item(kIdcAssukuTrack))
        return false;
    ShowValue((int)SendMessageA(Item(kIdcAssukuTrack), TBM_GETPOS, 0, 0));
    result = 0;
    return true;
}

bool CAssukuDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    for (int i = 0; i < 10; ++i)
        if (id == kPresets[i]) {
            const int value = (i + 1) * 10;
            SendMessageA(Item(kIdcAssukuTrack), TBM_SETPOS, TRUE, value);
            ShowValue(value);
            return true;
        }
    return FwDialog::OnControlCommand(id, code, control);
}

void CAssukuDlg::OnOK()
{
    // The result comes from the trackbar's position, not from the label text.
    quality = (int)SendMessageA(Item(kIdcAssukuTrack), TBM_GETPOS, 0, 0);
    FwProfile::WriteInt("Last", kQualityEntry, quality);
    FwDialog::OnOK();
}
