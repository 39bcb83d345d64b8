#include "fw/dialog.h"
#include "fw/dialog_owner.h"
#include "fw/sjis.h"
#include "fw/message_loop.h"
#include <cstdlib>
#include <new>
#include <vector>

void FwDataExchange::Fail(int controlId)
{
    failed_ = true;
    HWND control = GetDlgItem(dialog_, controlId);
    if (control)
        SetFocus(control);
}

void FwDataExchange::Text(int id, std::string& value, size_t maxBytes)
{
    if (failed_)
        return;
    HWND control = GetDlgItem(dialog_, id);
    if (!saving_) {
        SetWindowTextA(control, value.c_str());
        return;
    }
    int n = GetWindowTextLengthA(control);
    std::vector<char> buffer(static_cast<size_t>(n) + 2, '\0');
    GetWindowTextA(control, buffer.data(), n + 1);
    value = buffer.data();
    if (maxBytes > 0)
        value = sjis::CutToBytes(value, maxBytes);
}

void FwDataExchange::Int(int id, int& value, int minValue, int maxValue)
{
    if (failed_)
        return;
    if (!saving_) {
        SetDlgItemInt(dialog_, id, static_cast<UINT>(value), TRUE);
        return;
    }
    std::string text;
    Text(id, text);
    const char* p = text.c_str();
    while (*p == ' ')
        ++p;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    while (end && *end == ' ')
        ++end;
    if (!*p || !end || *end || v < minValue || v > maxValue) {
        Fail(id);
        return;
    }
    value = static_cast<int>(v);
}

FwDialog::~FwDialog()
{
    // A modeless dialog still open goes with its object; its last messages
    // find no object any more (the derived parts are gone already).
    if (hwnd_ && !modal_) {
        HWND h = hwnd_;
        FwMessageLoop::Main().RemoveDialogWindow(h);
        Detach();
        ::DestroyWindow(h);
    }
}

namespace {

// The modal dialogs running on this thread, innermost last. While any runs, a
// message filter hook gives the innermost one's PreTranslateMessage the
// messages of its window and its controls before the dialog manager sees
// them, as the main message loop does for modeless windows.
thread_local std::vector<FwDialog*> g_modalDialogs;
thread_local HHOOK g_modalFilter = nullptr;

LRESULT CALLBACK ModalFilter(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_DIALOGBOX && lParam && !g_modalDialogs.empty()) {
        MSG& msg = *reinterpret_cast<MSG*>(lParam);
        FwMessageLoop::AsTheCodePageHoldsIt(msg);
        HWND dialog = g_modalDialogs.back()->Handle();
        if (dialog && (msg.hwnd == dialog || IsChild(dialog, msg.hwnd)) &&
            g_modalDialogs.back()->PreTranslateMessage(msg))
            return 1;
    }
    return CallNextHookEx(g_modalFilter, code, wParam, lParam);
}

} // namespace

INT_PTR FwDialog::DoModal()
{
    if (hwnd_)
        return -1;
    modal_ = true;
    ended_ = false;
    g_modalDialogs.push_back(this);
    if (!g_modalFilter)
        g_modalFilter = SetWindowsHookExA(WH_MSGFILTER, &ModalFilter, nullptr, GetCurrentThreadId());
    INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId_), FwDialogOwner(parent_),
                                &FwDialog::StaticProc, reinterpret_cast<LPARAM>(this));
    g_modalDialogs.pop_back();
    if (g_modalDialogs.empty() && g_modalFilter) {
        UnhookWindowsHookEx(g_modalFilter);
        g_modalFilter = nullptr;
    }
    hwnd_ = nullptr;
    // A loop ended by a quit message, not by the dialog: nothing was confirmed.
    if (r != -1 && !ended_)
        return IDCANCEL;
    return r;
}

bool FwDialog::Create()
{
    if (hwnd_)
        return false;
    modal_ = false;
    HWND h = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId_), parent_,
                                &FwDialog::StaticProc, reinterpret_cast<LPARAM>(this));
    if (!h)
        return false;
    FwMessageLoop::Main().AddDialogWindow(h);
    return true;
}

void FwDialog::EndDialog(INT_PTR result)
{
    if (!hwnd_)
        return;
    if (modal_) {
        ended_ = true;
        ::EndDialog(hwnd_, result);
    } else
        ::DestroyWindow(hwnd_);
}

bool FwDialog::UpdateData(bool saveAndValidate)
{
    FwDataExchange dx(hwnd_, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

std::string FwDialog::GetItemText(int id) const
{
    HWND control = GetDlgItem(hwnd_, id);
    int n = GetWindowTextLengthA(control);
    std::vector<char> buffer(static_cast<size_t>(n) + 2, '\0');
    ::GetWindowTextA(control, buffer.data(), n + 1);
    return buffer.data();
}

void FwDialog::SetItemText(int id, const std::string& text)
{
    SetDlgItemTextA(hwnd_, id, text.c_str());
}

BOOL FwDialog::GuardedInitDialog()
{
    try {
        return OnInitDialog();
    } catch (const std::bad_alloc&) {
    }
    // A dialog memory could not be had to open closes as cancelled.
    MemoryRanOut(hwnd_, WM_INITDIALOG);
    PostMessageA(hwnd_, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

BOOL FwDialog::OnInitDialog()
{
    UpdateData(false);
    return TRUE;
}

void FwDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void FwDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool FwDialog::OnControlCommand(UINT id, UINT code, HWND)
{
    return code == BN_CLICKED && (id == IDOK || id == IDCANCEL) && RouteCommand(id);
}

bool FwDialog::RouteCommand(UINT id)
{
    // Enter and Esc come as IDOK and IDCANCEL with or without their buttons.
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return FwWnd::RouteCommand(id);
}

// Messages whose answer a dialog procedure returns itself instead of through DWLP_MSGRESULT.
static bool AnswersDirectly(UINT message)
{
    return FwWnd::IsCtlColorMessage(message) || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
           message == WM_CHARTOITEM || message == WM_QUERYDRAGICON;
}

INT_PTR CALLBACK FwDialog::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FwDialog* self;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<FwDialog*>(lParam);
        self->Attach(hwnd, kDialog);
        return self->GuardedInitDialog();
    }
    self = static_cast<FwDialog*>(FromHandle(hwnd));
    if (!self || self->hwnd_ != hwnd)
        return FALSE;
    // Default() marks a message the dialog manager is to do; messages sent
    // from inside a handler keep their own mark.
    bool outer = self->defaulted_;
    self->defaulted_ = false;
    LRESULT result = self->GuardedWindowProc(message, wParam, lParam);
    bool handled = !self->defaulted_;
    self->defaulted_ = outer;
    if (message == WM_NCDESTROY) {
        FwMessageLoop::Main().RemoveDialogWindow(hwnd);
        self->Detach();
        self->PostNcDestroy();
        return FALSE;
    }
    if (!handled)
        return FALSE;
    if (AnswersDirectly(message))
        return static_cast<INT_PTR>(result);
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}
