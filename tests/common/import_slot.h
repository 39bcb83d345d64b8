// The import slots this program calls a system library's functions
// through, for the tests that stand in for a system function while they
// run (the stand-in is called in its place until the slot is set back).
#pragma once
#include <windows.h>
#include <vector>

namespace testsupport {

// The slot of this program's import table that `function` of `library`
// (such as "gdi32.dll") is called through; null when there is none.
void** ImportSlot(const char* library, const char* function);
// The slots of a loaded module's import tables that it calls `function`
// through, whichever library it takes it from (several may give it).
std::vector<void**> ModuleImportSlots(HMODULE module, const char* function);
// Writes `value` into the slot; false when the slot cannot be written.
bool SetImportSlot(void** slot, void* value);

}  // namespace testsupport
