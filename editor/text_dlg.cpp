/*
 * Lets the user edit a text in a resizable dialog. The caller sets text first. On opening, the
 * dialog fills the edit from text and keeps a length label current whenever the edit updates or
 * gains focus. OnOK copies the edit back into text, and Cancel leaves text untouched. OnSize
 * stretches the edit to the dialog's new client size.
 */
#include "editor/text_dlg.h"
#include "core/app_helpers.h"
#include "fw/sjis.h"
#include "res/tessaly_ids.h"

std::string TextLengthLabel(const std::string& text)
{
    // text.size() counts bytes, not characters, so a two-byte character adds two. The count is
    // formatted unsigned and then grouped into thousands.
    return "(" + InsertThousandsSeparators(sjis::Format("%u", (unsigned)text.size())) + ")";
}

CTextDlg::CTextDlg(HWND parent) : FwDialog(kIddTextDlg, parent) {}

BOOL CTextDlg::OnInitDialog()
{
    HICON big = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrMainFrame));
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(big));
    SetItemText(kIdcTextEdit, text);
    UpdateLength();
    // Typing goes into the text at once and replaces it: the buttons'
    // mnemonics must not take the letters typed.
    HWND edit = Item(kIdcTextEdit);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Returning FALSE keeps the focus set just above rather than letting the dialog move it to its
    // default control.
    return FALSE;
}

void CTextDlg::UpdateLength()
{
    // The edit holds its line breaks as CR LF: two bytes each.
    SetItemText(kIdcTextLength, TextLengthLabel(GetItemText(kIdcTextEdit)));
}

void CTextDlg::OnOK()
{
    text = GetItemText(kIdcTextEdit);
    EndDialog(IDOK);
}

void CTextDlg::OnSize(int width, int height)
{
    HWND edit = Item(kIdcTextEdit);
    if (!edit)
        return;
    RECT r;
    GetWindowRect(edit, &r);
    POINT topLeft = {r.left, r.top};
    ScreenToClient(hwnd_, &topLeft);
    int w = width - 5;
    int h = height - topLeft.y - 5;
    SetWindowPos(edit, nullptr, 0, 0, w > 0 ? w : 0, h > 0 ? h : 0, SWP_NOMOVE | SWP_NOZORDER);
}

bool CTextDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    if (id == kIdcTextEdit && (code == EN_UPDATE || code == EN_SETFOCUS)) {
        UpdateLength();
        return true;
    }
    return FwDialog::OnControlCommand(id, code, control);
}
