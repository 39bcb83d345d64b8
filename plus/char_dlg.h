// The one-character dialog ("1文字入力"): the character whose outline the
// object editor takes as its shape, with the font, bold and italic; the last
// input is remembered in the profile.
#pragma once
#include <windows.h>
#include <string>
#include "fw/dialog.h"

class CCharDlg : public FwDialog {
public:
    explicit CCharDlg(HWND parent);
    std::string text;       // the whole text typed (the editor uses its first character)
    std::string fontFace;   // the name in the font box
    int bold = 0;
    int italic = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    HWND tooltip_ = nullptr;
};
