// The characters a window object gets. The message loop hands every
// character on as Unicode. A Unicode window (a control subclassed through
// TakeMessagesAsUnicode) gets it as one WM_CHAR; a window that takes its
// messages in the code page (a class of ours, a dialog) gets a double-byte
// character as two WM_CHAR, its lead byte and then its trail byte, and the
// trail byte alone may look like a character of its own (ソ is 0x83 0x5C, and
// 0x5C alone is "\"). OnChar gets the whole character in UTF-16 either way.
#include "fw/wnd.h"

void FwWnd::TakeMessagesAsUnicode(HWND control)
{
    // The control's own procedure put back as a Unicode one: messages reach it,
    // and the subclass procedures added after this, as Unicode, and the
    // system hands them to the control as it was made.
    if (!control || IsWindowUnicode(control))
        return;
    const LONG_PTR procedure = GetWindowLongPtrW(control, GWLP_WNDPROC);
    if (procedure)
        SetWindowLongPtrW(control, GWLP_WNDPROC, procedure);
}

namespace {

bool IsTrailByte(BYTE b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// One character of the code page (one or two bytes) in UTF-16.
UINT WideOf(const char* bytes, int count)
{
    WCHAR wide = 0;
    if (MultiByteToWideChar(CP_ACP, 0, bytes, count, &wide, 1) == 1)
        return wide;
    return static_cast<BYTE>(bytes[count - 1]);
}

}   // namespace

bool FwWnd::CharacterOf(WPARAM wParam, UINT& ch, BYTE& lead)
{
    lead = pendingLead_;
    pendingLead_ = 0;
    if (IsWindowUnicode(hwnd_)) {
        lead = 0;
        ch = static_cast<UINT>(wParam);
        return true;
    }
    const BYTE byte = static_cast<BYTE>(wParam);
    if (lead && !IsTrailByte(byte))
        lead = 0;   // not its trail byte: the lead byte goes
    if (lead) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(byte)};
        ch = WideOf(bytes, 2);
        return true;
    }
    if (wParam > 0xFF && wParam <= 0xFFFF && IsDBCSLeadByte(static_cast<BYTE>(wParam >> 8)) && IsTrailByte(byte)) {
        // Both bytes in one message, the lead byte above.
        const char bytes[2] = {static_cast<char>(wParam >> 8), static_cast<char>(byte)};
        ch = WideOf(bytes, 2);
        return true;
    }
    if (IsDBCSLeadByte(byte)) {
        pendingLead_ = byte;
        return false;
    }
    const char single = static_cast<char>(byte);
    ch = WideOf(&single, 1);
    return true;
}

// A lead byte waits for its trail byte; a lead byte followed by anything else
// is dropped.
LRESULT FwWnd::OnCharMessage(WPARAM wParam, LPARAM lParam)
{
    UINT ch = 0;
    BYTE lead = 0;
    if (!CharacterOf(wParam, ch, lead))
        return 0;
    if (OnChar(ch, lParam))
        return 0;
    // Not taken: the window's own processing gets the bytes as they came.
    if (lead)
        Default(WM_CHAR, lead, lParam);
    return Default(WM_CHAR, wParam, lParam);
}

