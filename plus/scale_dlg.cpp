/*
 * Runs the scale dialog through FwDialog. OnInitDialog fills the two ratio boxes from the
 * profile's "Last" entries and puts bitmaps and balloon tooltips on OK and Cancel. OnOK reads each
 * box with ReadRatio into ratioH, then ratioV. It ends with IDOK only when both pass InRange, so a
 * caller that reads the fields after IDOK gets two ratios above 0 and below 10.
 */
#include "plus/scale_dlg.h"
#include <cstdlib>
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/profile.h"
#include "fw/tooltip.h"
#include "res/obj_edit_ids.h"

CSizeChangeDlg::CSizeChangeDlg(HWND parent) : FwDialog(kIddScaleDlg, parent) {}

float CSizeChangeDlg::ReadRatio(const std::string& text)
{
    // With no end pointer, text after the number is ignored: "1.5x" reads 1.5, while "x" reads 0
    // and then fails InRange.
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

BOOL CSizeChangeDlg::OnInitDialog()
{
    SetItemText(kIdcScaleH, FwProfile::GetString("Last", "RituH", ""));
    SetItemText(kIdcScaleV, FwProfile::GetString("Last", "RituV", ""));
    const HINSTANCE module = GetModuleHandleA(nullptr);
    SendMessageA(Item(IDOK), BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(LoadBitmapA(module, MAKEINTRESOURCEA(kIdbObjFlag))));
    SendMessageA(Item(IDCANCEL), BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(LoadBitmapA(module, MAKEINTRESOURCEA(kIdbObjEnd))));
    tooltip_ = FwCreateTooltip(hwnd_, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    if (tooltip_) {
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
        FwAddTool(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(Item(IDOK)), TTF_IDISHWND | TTF_SUBCLASS, RECT{0, 0, 0, 0},
                  "設定内容を適用して終了します");
        FwAddTool(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(Item(IDCANCEL)), TTF_IDISHWND | TTF_SUBCLASS,
                  RECT{0, 0, 0, 0}, "処理を中止して戻ります");
    }
    return TRUE;
}

bool CSizeChangeDlg::PreTranslateMessage(MSG& msg)
{
    return FwDialog::PreTranslateMessage(msg);
}

// At the first box out of range the loop stops, focuses that box, shows its text and leaves the
// dialog open. ratioH may already hold its new value when ratioV fails. Example: "10" reads 10.0,
// which is not below 10, so it is refused.
void CSizeChangeDlg::OnOK()
{
    const struct {
        int id;
        float* ratio;
    } boxes[] = {{kIdcScaleH, &ratioH}, {kIdcScaleV, &ratioV}};
    for (const auto& b : boxes) {
        const std::string text = GetItemText(b.id);
        *b.ratio = ReadRatio(text);
        if (!InRange(*b.ratio)) {
            SetFocus(Item(b.id));
            ShowMessage(kMsgOutOfRange, hwnd_, text + "\n", MB_OK | MB_ICONSTOP);
            return;
        }
    }
    EndDialog(IDOK);
}
