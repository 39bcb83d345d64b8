// Text typed as keyboard input, as an on-screen keyboard or an input tool
// sends it (one Unicode key press per character), and keys pressed, taken by
// the program's own message loop.
#pragma once
#include <windows.h>
#include <initializer_list>
#include <string>
#include <utility>
#include "fw/message_loop.h"

namespace typed {

// The bytes as hexadecimal pairs: what a failure shows.
inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Gives the messages of the queue their way through the program's own loop
// until `done` holds, or until a time-out that only a fault reaches; then the
// input still on its way is handled too. Whether `done` held.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 10000)
{
    const DWORD start = GetTickCount();
    bool held = false;
    for (;;) {
        FwMessageLoop::Main().PumpPending();
        held = done();
        if (held || GetTickCount() - start > timeoutMs)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    // Nothing more of the typed text may follow (a stray byte would).
    for (int quiet = 0; quiet < 3;) {
        MSG msg;
        if (GetQueueStatus(QS_ALLINPUT) || PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            FwMessageLoop::Main().PumpPending();
            quiet = 0;
        } else {
            ++quiet;
            Sleep(20);
        }
    }
    return held;
}

inline INPUT UnicodeKey(wchar_t ch, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = ch;
    in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return in;
}

inline INPUT VirtualKey(WORD key, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// Types the text to the window with the keyboard focus; false when the
// system did not take every key.
inline bool Type(const std::wstring& text)
{
    for (wchar_t ch : text) {
        INPUT keys[2] = {UnicodeKey(ch, false), UnicodeKey(ch, true)};
        if (SendInput(2, keys, sizeof(INPUT)) != 2)
            return false;
    }
    return true;
}

// Presses and releases a key (Enter, Esc, ...).
inline bool Press(WORD key)
{
    INPUT keys[2] = {VirtualKey(key, false), VirtualKey(key, true)};
    return SendInput(2, keys, sizeof(INPUT)) == 2;
}

// Gives `window` the keyboard focus, its top-level window brought to the
// front (keyboard input goes to the foreground window); whether it has it.
inline bool Focus(HWND window)
{
    HWND top = GetAncestor(window, GA_ROOT);
    SetForegroundWindow(top);
    SetActiveWindow(top);
    SetFocus(window);
    PumpUntil([window] { return GetFocus() == window && GetForegroundWindow() == GetAncestor(window, GA_ROOT); },
              5000);
    return GetFocus() == window;
}

// The window's text in the code page.
inline std::string TextOf(HWND window)
{
    const int n = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    const int got = GetWindowTextA(window, &text[0], n + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// A text as typed (UTF-16, one key press per unit) and as the document must
// keep it (Shift-JIS).
struct Text {
    std::wstring typed;
    std::string sjis;
    Text operator+(const char* letters) const
    {
        Text more = *this;
        for (const char* c = letters; *c; ++c)
            more.typed += static_cast<wchar_t>(*c);
        more.sjis += letters;
        return more;
    }
};

inline Text MakeText(std::initializer_list<std::pair<wchar_t, const char*>> chars)
{
    Text text;
    for (const auto& c : chars) {
        text.typed += c.first;
        text.sjis += c.second;
    }
    return text;
}

// What the tests type: kanji, kana, half-width kana, 〜 (as an input method
// gives it, WAVE DASH, and as the code page holds it, FULLWIDTH TILDE) and ー,
// the other characters keyboards give under another code point than the code
// page's (‖ − —, typed as DOUBLE VERTICAL LINE, MINUS SIGN and EM DASH),
// characters whose trail byte is 0x5C (表 ソ 能 —: alone it would be "\"),
// and letters and "\" of one byte. It begins with 表, so that the first
// character typed into a place that starts an edit with it is one of those.
inline const Text& Sample()
{
    static const Text text = MakeText({
        {L'\u8868', "\x95\x5C"}, {L'\u30BD', "\x83\x5C"}, {L'\u80FD', "\x94\x5C"},   // 表ソ能
        {L'\u7BB1', "\x94\xA0"}, {L'\u3042', "\x82\xA0"}, {L'\u3044', "\x82\xA2"},   // 箱あい
        {L'\u540D', "\x96\xBC"}, {L'\u524D', "\x91\x4F"},                            // 名前
        {L'\uFF71', "\xB1"},      {L'\uFF72', "\xB2"},      {L'\uFF73', "\xB3"},        // ｱｲｳ
        {L'\u301C', "\x81\x60"}, {L'\uFF5E', "\x81\x60"}, {L'\u30FC', "\x81\x5B"},   // 〜～ー
        {L'\u2016', "\x81\x61"}, {L'\u2212', "\x81\x7C"}, {L'\u2014', "\x81\x5C"},   // ‖−—
        {L'A', "A"},              {L'\\', "\\"},            {L'z', "z"},
    });
    return text;
}

// A shorter one for a name of at most 20 bytes (19): 表ソ能ｱ〜‖−—ーa\.
inline const Text& ShortSample()
{
    static const Text text = MakeText({
        {L'\u8868', "\x95\x5C"}, {L'\u30BD', "\x83\x5C"}, {L'\u80FD', "\x94\x5C"}, {L'\uFF71', "\xB1"},
        {L'\u301C', "\x81\x60"}, {L'\u2016', "\x81\x61"}, {L'\u2212', "\x81\x7C"}, {L'\u2014', "\x81\x5C"},
        {L'\u30FC', "\x81\x5B"}, {L'a', "a"},              {L'\\', "\\"},
    });
    return text;
}

// The characters as the code page holds them, in UTF-16: what a window gets
// for a text typed.
inline std::wstring Held(const Text& text)
{
    const int n = MultiByteToWideChar(932, 0, text.sjis.data(), static_cast<int>(text.sjis.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(932, 0, text.sjis.data(), static_cast<int>(text.sjis.size()), &wide[0], n);
    return wide;
}

}   // namespace typed
