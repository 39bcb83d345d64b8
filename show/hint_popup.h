// CMesDlg: the hint popup of the show. A modal popup at the mouse, dark blue
// (each program its own shade) with the hint in yellow on one line, that
// closes itself after two seconds; in the player translucent (170 of 255)
// where the system offers layered windows.
#pragma once
#include <windows.h>
#include "fw/dialog.h"
#include "fw/gdi.h"

// The text of the hint.
extern const char kShowHintText[];   // "カーソルを右下隅に合せるとメニューが表示されます"
// How long the hint stays, ms.
const UINT kShowHintMs = 2000;

class CMesDlg : public FwDialog {
public:
    CMesDlg(HWND parent, UINT templateId, COLORREF fill, bool layered);
    ~CMesDlg() override;

protected:
    BOOL OnInitDialog() override;
    bool OnTimer(UINT_PTR id) override;
    // A left press or a right release closes it too.
    bool OnMouse(const FwMouseEvent& e) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    FwFont font_;
    COLORREF fill_;
    bool layered_;
};
