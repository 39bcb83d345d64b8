// Dialogs made from dialog resources, modal or modeless, with a small
// data-exchange helper that moves values between members and controls.
#pragma once
#include <windows.h>
#include <string>
#include "fw/wnd.h"

class FwDataExchange {
public:
    FwDataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}
    bool Failed() const { return failed_; }
    // Marks the exchange failed and puts the focus on the control.
    void Fail(int controlId);

    void Text(int id, std::string& value, size_t maxBytes = 0);  // maxBytes: cut on save (whole characters)
    // An integer field; on save a value that is not a number or lies
    // outside min..max fails the exchange.
    void Int(int id, int& value, int minValue, int maxValue);

private:
    HWND dialog_;
    bool saving_;
    bool failed_ = false;
};

// A dialog made from a dialog template: a window object like the others (its
// messages go through the same handlers and reflection), run modally or made
// modeless. Either way its PreTranslateMessage sees the messages of its window
// and controls before the dialog manager does. A modeless dialog registers
// with the message loop, so that Tab,
// the arrow keys, Enter and Esc work in it (IsDialogMessage).
class FwDialog : public FwWnd {
public:
    FwDialog(UINT templateId, HWND parent) : parent_(parent), templateId_(templateId) {}
    ~FwDialog() override;

    // Runs the dialog modally; returns IDOK, IDCANCEL or the EndDialog value,
    // -1 when the template cannot be loaded. A run that ends without
    // EndDialog (a quit message reached its loop) returns IDCANCEL.
    INT_PTR DoModal();
    // Makes a modeless dialog; false when it could not be made.
    bool Create();

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    void EndDialog(INT_PTR result);
    // Moves the members into the controls (false) or back (true).
    bool UpdateData(bool saveAndValidate);
    std::string GetItemText(int id) const;
    void SetItemText(int id, const std::string& text);

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(FwDataExchange& dx) { (void)dx; }
    virtual void OnOK();
    virtual void OnCancel();
    // The OK and Cancel buttons; a derived dialog handles its other controls
    // here too (calling this for the rest).
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    // IDOK and IDCANCEL without a button (Enter and Esc) run OnOK and OnCancel.
    bool RouteCommand(UINT id) override;

    HWND parent_;

private:
    static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // OnInitDialog, as GuardedWindowProc runs a handler.
    BOOL GuardedInitDialog();
    UINT templateId_;
    bool modal_ = false;
    bool ended_ = false;   // EndDialog ended the modal run
};
