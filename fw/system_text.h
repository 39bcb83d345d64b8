// Texts between the program's own (Shift-JIS, the system's code page) and the
// UTF-16 the wide system calls take.
#pragma once
#include <string>

// `text` in UTF-16; empty when it cannot be read.
std::wstring FwWideText(const std::string& text);
// `text` in the system's code page; empty when it cannot be written so.
std::string FwNarrowText(const wchar_t* text);
