/*
 * Runs the one-character dialog. On opening, it fills the font box with the screen's font names
 * and restores the last text, font, bold and italic from the "Last" profile section. On OK, it
 * copies the inputs into its public fields and writes them back to the profile. Those fields are
 * set only when the dialog ends through OnOK with IDOK.
 */
#include "plus/char_dlg.h"
#include <set>
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/profile.h"
#include "fw/tooltip.h"
#include "res/obj_edit_ids.h"

namespace {

// This is the font enumeration callback: param carries the name set, and returning 1 keeps the
// enumeration going.
int CALLBACK AddFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM param)
{
    auto* names = reinterpret_cast<std::set<std::string>*>(param);
    if (font->lfFaceName[0] != '@')   // vertical variants are not offered
        names->insert(font->lfFaceName);
    return 1;
}

}  // namespace

CCharDlg::CCharDlg(HWND parent) : FwDialog(kIddCharDlg, parent) {}

BOOL CCharDlg::OnInitDialog()
{
    // TrueType, raster and device fonts of the screen, each name once.
    std::set<std::string> names;
    // With DEFAULT_CHARSET and an empty face name, a family can be reported once for each
    // character set. The set drops the repeats, and it also orders the names bytewise before they
    // are added to the box.
    HDC dc = GetDC(hwnd_);
    LOGFONTA all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &all, &AddFont, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(hwnd_, dc);
    HWND box = Item(kIdcCharFont);
    for (const std::string& n : names)
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
    // With no stored text, the text box starts empty.
    SetItemText(kIdcCharText, FwProfile::GetString("Last", "CharMoji", ""));
    const std::string face = FwProfile::GetString("Last", "CharFont", "Meiryo UI");
    // Only a name that is there exactly (case and all) is selected.
    const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
    // When no entry matches, no selection is made and the font box starts with nothing chosen.
    for (LRESULT i = 0; i < count; ++i) {
        char found[LF_FACESIZE + 1] = {};
        // The length check comes first so that CB_GETLBTEXT never writes past found, which holds
        // LF_FACESIZE characters plus the terminator.
        if (SendMessageA(box, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof found) &&
            SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(found)) != CB_ERR && face == found) {
            SendMessageA(box, CB_SETCURSEL, i, 0);
            break;
        }
    }
    CheckDlgButton(hwnd_, kIdcCharBold, FwProfile::GetInt("Last", "CharBold", 0) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcCharItalic, FwProfile::GetInt("Last", "CharItalic", 0) ? BST_CHECKED : BST_UNCHECKED);
    const HINSTANCE module = GetModuleHandleA(nullptr);
    // The bold, italic and OK buttons show bitmaps loaded from the program's own module.
    SendMessageA(Item(kIdcCharBold), BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(LoadBitmapA(module, MAKEINTRESOURCEA(kIdbCharBold))));
    SendMessageA(Item(kIdcCharItalic), BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(LoadBitmapA(module, MAKEINTRESOURCEA(kIdbCharItalic))));
    SendMessageA(Item(IDOK), BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(LoadBitmapA(module, MAKEINTRESOURCEA(kIdbObjFlag))));
    tooltip_ = FwCreateTooltip(hwnd_, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    if (tooltip_) {
        // Setting a maximum tip width makes the tips wrap and honour the line break in their text.
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
        FwAddTool(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(Item(kIdcCharBold)), TTF_IDISHWND | TTF_SUBCLASS,
                  RECT{0, 0, 0, 0}, "【ボールド】\n太字と普通を切替えます");
        FwAddTool(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(Item(kIdcCharItalic)), TTF_IDISHWND | TTF_SUBCLASS,
                  RECT{0, 0, 0, 0}, "【イタリック】\n斜めの字体と普通を切替えます");
    }
    return TRUE;
}

void CCharDlg::OnOK()
{
    const std::string typed = GetItemText(kIdcCharText);
    // An empty text keeps the dialog open, puts the focus back on the text box and changes no
    // field or profile value.
    if (typed.empty()) {
        ShowMessage(kMsgNoText, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        SetFocus(Item(kIdcCharText));
        return;
    }
    text = typed;
    fontFace = GetItemText(kIdcCharFont);
    // Bold and italic are stored as 0 or 1, the values OnInitDialog tests when it reads them back.
    bold = IsDlgButtonChecked(hwnd_, kIdcCharBold) == BST_CHECKED ? 1 : 0;
    italic = IsDlgButtonChecked(hwnd_, kIdcCharItalic) == BST_CHECKED ? 1 : 0;
    FwProfile::WriteString("Last", "CharMoji", text);
    FwProfile::WriteString("Last", "CharFont", fontFace);
    FwProfile::WriteInt("Last", "CharBold", bold);
    FwProfile::WriteInt("Last", "CharItalic", italic);
    // The dialog ends only after the profile writes, so the next opening shows this input.
    EndDialog(IDOK);
}
