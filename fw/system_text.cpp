/*
 * Converts between the system's ANSI code page (CP_ACP) and UTF-16 with two calls each: one to
 * measure, one to convert.
 */
#include "fw/system_text.h"
#include <windows.h>

std::wstring FwWideText(const std::string& text)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], n);
    // The measured length counts the terminating NUL, which is dropped here.
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

std::string FwNarrowText(const wchar_t* text)
{
    const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], n, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(n - 1));
    return narrow;
}
