// The scale dialog ("率を指定して拡縮"): the horizontal and vertical ratios,
// each above 0 and below 10, by which the object editor scales the shape.
#pragma once
#include <windows.h>
#include <string>
#include "fw/dialog.h"

class CSizeChangeDlg : public FwDialog {
public:
    explicit CSizeChangeDlg(HWND parent);
    float ratioH = 0.0f;
    float ratioV = 0.0f;
    // A ratio typed in a box, read as C reads a number (leading blanks, sign,
    // digits, point, exponent; nothing readable is 0), in single precision.
    static float ReadRatio(const std::string& text);
    static bool InRange(float ratio) { return ratio > 0.0f && ratio < 10.0f; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG& msg) override;

private:
    HWND tooltip_ = nullptr;
};
