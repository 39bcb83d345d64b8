#include "fw/resource_text.h"
#include <vector>

std::string FwLoadString(UINT id, bool* found)
{
    if (found)
        *found = false;
    // Strings are stored in UTF-16; take the raw entry so that long texts
    // and texts with double-byte characters come back whole.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    const WCHAR* raw = nullptr;
    int n = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&raw), 0);
    if (n <= 0 || !raw)
        return std::string();
    int bytes = WideCharToMultiByte(932, 0, raw, n, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(932, 0, raw, n, &text[0], bytes, nullptr, nullptr);
    if (found)
        *found = true;
    return text;
}
