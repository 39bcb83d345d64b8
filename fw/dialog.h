// Dialogs made from dialog resources, modal or modeless, with a small
// data-exchange helper that moves values between members and controls.
#pragma once
#include <windows.h>
#include <string>
#include "fw/cmd_target.h"

class FwDataExchange {
public:
    FwDataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}
    bool Saving() const { return saving_; }
    bool Failed() const { return failed_; }
    HWND Dialog() const { return dialog_; }
    // Marks the exchange failed and puts the focus on the control.
    void Fail(int controlId);

    void Text(int id, std::string& value, size_t maxBytes = 0);  // maxBytes: cut on save (whole characters)
    // An integer field; on save a value that is not a number or lies
    // outside min..max fails the exchange.
    void Int(int id, int& value, int minValue, int maxValue);
    void Check(int id, int& value);        // 0 unchecked, 1 checked, 2 indeterminate
    // A group of radio buttons with consecutive ids from firstId; value is the
    // index of the checked one, -1 none.
    void Radio(int firstId, int count, int& value);
    // Selection index of a combo box or list box, -1 none.
    void ComboIndex(int id, int& value);

private:
    HWND dialog_;
    bool saving_;
    bool failed_ = false;
};

class FwDialog : public FwCmdTarget {
public:
    FwDialog(UINT templateId, HWND parent) : parent_(parent), templateId_(templateId) {}
    virtual ~FwDialog();

    // Runs the dialog modally; returns IDOK, IDCANCEL or the EndDialog value,
    // -1 when the template cannot be loaded.
    INT_PTR DoModal();
    // Makes a modeless dialog; false when it could not be made.
    bool Create();
    void DestroyWindow();

    HWND Handle() const { return hwnd_; }
    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    UINT TemplateId() const { return templateId_; }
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
    // Other messages; return TRUE when handled (and set *result).
    virtual BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);

    HWND hwnd_ = nullptr;
    HWND parent_;

private:
    static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    UINT templateId_;
    bool modal_ = false;
};
