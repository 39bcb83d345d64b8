/*
 * Finds the import address table entries through which a loaded module calls a named function, by
 * walking the module's PE import descriptors. It can also rewrite one such entry so that calls go
 * elsewhere. ImportSlot and ModuleImportSlots both go through SlotsOf, and SetImportSlot is the
 * only function that writes a slot.
 */
#include "tests/common/import_slot.h"
#include <cstring>

namespace testsupport {

namespace {

// The slots of the module's import tables that `function` is called
// through, of the library named (any library when null).
std::vector<void**> SlotsOf(HMODULE module, const char* library, const char* function)
{
    std::vector<void**> found;
    unsigned char* base = (unsigned char*)module;
    if (!base)
        return found;
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return found;
    for (const IMAGE_IMPORT_DESCRIPTOR* d = (const IMAGE_IMPORT_DESCRIPTOR*)(base + imports.VirtualAddress); d->Name;
         ++d) {
        // Library names are compared without regard to case and function names with it. A
        // descriptor with no name table is skipped, because its slots cannot be matched to names.
        if ((library && lstrcmpiA((const char*)(base + d->Name), library) != 0) || !d->OriginalFirstThunk)
            continue;
        const IMAGE_THUNK_DATA* names = (const IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk);
        IMAGE_THUNK_DATA* slots = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
        // The name table and the slot table run in step, one entry each per import, until a zero
        // entry ends them.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal carries no name to match.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const IMAGE_IMPORT_BY_NAME* byName = (const IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
            if (std::strcmp((const char*)byName->Name, function) == 0)
                found.push_back((void**)&slots->u1.Function);
        }
    }
    return found;
}

}  // namespace

void** ImportSlot(const char* library, const char* function)
{
    const std::vector<void**> slots = SlotsOf(GetModuleHandleA(nullptr), library, function);
    return slots.empty() ? nullptr : slots.front();
}

std::vector<void**> ModuleImportSlots(HMODULE module, const char* function)
{
    return SlotsOf(module, nullptr, function);
}

bool SetImportSlot(void** slot, void* value)
{
    DWORD old = 0;
    if (!slot || !VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old))
        return false;
    *slot = value;
    // The page's former protection is put back once the slot is written.
    VirtualProtect(slot, sizeof *slot, old, &old);
    return true;
}

}  // namespace testsupport
