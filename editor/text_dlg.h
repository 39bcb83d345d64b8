// The multi-line text editor of an object's text, with the text's length in
// bytes shown as it is typed.
#pragma once
#include <string>
#include "fw/dialog.h"

class CTextDlg : public FwDialog {
public:
    explicit CTextDlg(HWND parent);
    std::string text;   // set before the dialog runs, read after OK
    // Label 328 := "(" + the edit's byte length with thousands separators + ")".
    void UpdateLength();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSize(int width, int height) override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
};

// "(" + the byte count of a Shift-JIS text (a line break counts two) with
// thousands separators + ")".
std::string TextLengthLabel(const std::string& text);
