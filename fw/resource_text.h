// Texts of the string table.
#pragma once
#include <windows.h>
#include <string>

// The string-table entry `id` of the program, as Shift-JIS text; empty when
// there is none. `found` tells an empty entry from a missing one.
std::string FwLoadString(UINT id, bool* found = nullptr);
