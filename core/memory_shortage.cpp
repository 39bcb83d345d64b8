#include "core/memory_shortage.h"
#include <windows.h>
#include <cstdint>

namespace {

// A slot of the thread's own storage, which asks for no memory on a thread's
// first use of it (the compiler's thread-local variables would).
DWORD Slot()
{
    static const DWORD slot = TlsAlloc();
    return slot;
}

long Shortages()
{
    const DWORD slot = Slot();
    return slot == TLS_OUT_OF_INDEXES ? 0 : (long)(uintptr_t)TlsGetValue(slot);
}

}  // namespace

void NoteMemoryShortage()
{
    const DWORD slot = Slot();
    if (slot != TLS_OUT_OF_INDEXES)
        TlsSetValue(slot, (void*)(uintptr_t)(Shortages() + 1));
}

MemoryShortageWatch::MemoryShortageWatch() : before_(Shortages()) {}

bool MemoryShortageWatch::Seen() const
{
    return Shortages() != before_;
}
