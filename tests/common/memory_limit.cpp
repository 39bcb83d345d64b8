#include "tests/common/memory_limit.h"
#include <cstring>
#include "tests/common/import_slot.h"

namespace testsupport {

namespace {

volatile LONG active = 0;
size_t limitBlock = 0, limitRoom = 0;
long limitStep = -1;   // the first step refused (0: none); -1 when the room is the limit
// Grows by each block let through and never shrinks when that block is freed; only a refused
// block's size is taken back.
volatile LONG64 used = 0;
volatile LONG refused = 0;
volatile LONG asked = 0;

bool Allowed(size_t n)
{
    if (!active || n < limitBlock)
        return true;
    const LONG step = InterlockedIncrement(&asked);
    // With nth 3, steps 1 and 2 pass, and step 3 and every later one are refused; with nth 0 every
    // block passes but is still counted in asked.
    if (limitStep >= 0) {
        if (limitStep == 0 || step < limitStep)
            return true;
        InterlockedIncrement(&refused);
        return false;
    }
    // The size is added before the check, so racing threads see each other's blocks. With room 3
    // MB and 2 MB used, a 2 MB block makes 4 MB, is refused, and used returns to 2 MB.
    const LONG64 after = InterlockedExchangeAdd64(&used, (LONG64)n) + (LONG64)n;
    if ((unsigned long long)after <= limitRoom)
        return true;
    InterlockedExchangeAdd64(&used, -(LONG64)n);
    InterlockedIncrement(&refused);
    return false;
}

// Each allocator stands in for as many different functions of its name as
// the modules import (the C library of this program and that of the
// system's libraries differ): stand-in K calls the K-th one met.
const int kStandIns = 4;

using Malloc = void*(__cdecl*)(size_t);
using Calloc = void*(__cdecl*)(size_t, size_t);
using Realloc = void*(__cdecl*)(void*, size_t);
using HeapAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T);
using HeapReAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, LPVOID, SIZE_T);
using GlobalAllocFn = HGLOBAL(WINAPI*)(UINT, SIZE_T);
using GlobalReAllocFn = HGLOBAL(WINAPI*)(HGLOBAL, SIZE_T, UINT);
using RtlAllocateHeapFn = PVOID(WINAPI*)(PVOID, ULONG, SIZE_T);

template <class Fn>
struct Originals {
    // Filled by Patch and never cleared, so a later limit finds each original at the index it had
    // before.
    static Fn at[kStandIns];
};
template <class Fn>
Fn Originals<Fn>::at[kStandIns] = {};

template <int K>
void* __cdecl MallocIn(size_t n)
{
    return Allowed(n) ? Originals<Malloc>::at[K](n) : nullptr;
}
template <int K>
void* __cdecl CallocIn(size_t count, size_t size)
{
    return Allowed(count * size) ? Originals<Calloc>::at[K](count, size) : nullptr;
}
template <int K>
void* __cdecl ReallocIn(void* p, size_t n)
{
    return Allowed(n) ? Originals<Realloc>::at[K](p, n) : nullptr;
}
// Allowed, or the thread's last error set as the system's allocators set it.
bool AllowedElseError(size_t n)
{
    if (Allowed(n))
        return true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
}

template <int K>
LPVOID WINAPI HeapAllocIn(HANDLE heap, DWORD flags, SIZE_T n)
{
    return AllowedElseError(n) ? Originals<HeapAllocFn>::at[K](heap, flags, n) : nullptr;
}
template <int K>
LPVOID WINAPI HeapReAllocIn(HANDLE heap, DWORD flags, LPVOID p, SIZE_T n)
{
    return AllowedElseError(n) ? Originals<HeapReAllocFn>::at[K](heap, flags, p, n) : nullptr;
}
template <int K>
HGLOBAL WINAPI GlobalAllocIn(UINT flags, SIZE_T n)
{
    return AllowedElseError(n) ? Originals<GlobalAllocFn>::at[K](flags, n) : nullptr;
}
template <int K>
HGLOBAL WINAPI GlobalReAllocIn(HGLOBAL block, SIZE_T n, UINT flags)
{
    return AllowedElseError(n) ? Originals<GlobalReAllocFn>::at[K](block, n, flags) : nullptr;
}
template <int K>
PVOID WINAPI RtlAllocateHeapIn(PVOID heap, ULONG flags, SIZE_T n)
{
    return Allowed(n) ? Originals<RtlAllocateHeapFn>::at[K](heap, flags, n) : nullptr;
}

// An allocator's name and its stand-ins, by the K-th original.
struct Allocator {
    const char* name;
    void** originals;
    void* standIns[kStandIns];
};

#define STAND_INS(fn) {(void*)&fn<0>, (void*)&fn<1>, (void*)&fn<2>, (void*)&fn<3>}

const Allocator kAllocators[] = {
    {"malloc", (void**)Originals<Malloc>::at, STAND_INS(MallocIn)},
    {"calloc", (void**)Originals<Calloc>::at, STAND_INS(CallocIn)},
    {"realloc", (void**)Originals<Realloc>::at, STAND_INS(ReallocIn)},
    {"HeapAlloc", (void**)Originals<HeapAllocFn>::at, STAND_INS(HeapAllocIn)},
    {"HeapReAlloc", (void**)Originals<HeapReAllocFn>::at, STAND_INS(HeapReAllocIn)},
    {"GlobalAlloc", (void**)Originals<GlobalAllocFn>::at, STAND_INS(GlobalAllocIn)},
    {"GlobalReAlloc", (void**)Originals<GlobalReAllocFn>::at, STAND_INS(GlobalReAllocIn)},
    {"RtlAllocateHeap", (void**)Originals<RtlAllocateHeapFn>::at, STAND_INS(RtlAllocateHeapIn)},
};

#undef STAND_INS

// The system's libraries that decode and hold pictures for the program.
const char* const kPictureLibraries[] = {"gdiplus.dll", "windowscodecs.dll", "zlib1.dll", "oleaut32.dll",
                                         "ole32.dll", "combase.dll"};

}  // namespace

MemoryLimit::MemoryLimit(size_t block, size_t room)
{
    limitBlock = block;
    limitRoom = room;
    limitStep = -1;
    Patch();
}

MemoryLimit::MemoryLimit(size_t block, FromStep from)
{
    limitBlock = block;
    limitRoom = 0;
    // A negative nth is taken as 0, which keeps -1 as the mark of the room mode.
    limitStep = from.nth > 0 ? from.nth : 0;
    Patch();
}

void MemoryLimit::Patch()
{
    used = 0;
    refused = 0;
    asked = 0;
    // Loading each picture library makes its import slots reachable and keeps it mapped while
    // patched; the destructor releases that reference.
    std::vector<HMODULE> modules = {GetModuleHandleA(nullptr)};
    for (const char* name : kPictureLibraries)
        if (HMODULE library = LoadLibraryA(name)) {
            libraries_.push_back(library);
            modules.push_back(library);
        }
    for (HMODULE module : modules) {
        for (const Allocator& a : kAllocators) {
            for (void** slot : ModuleImportSlots(module, a.name)) {
                void* original = *slot;
                int k = 0;
                while (k < kStandIns && a.originals[k] && a.originals[k] != original)
                    ++k;
                if (k == kStandIns)
                    continue;   // more functions of the name than stand-ins: left as it is
                a.originals[k] = original;
                if (SetImportSlot(slot, a.standIns[k]))
                    patched_.push_back({slot, original});
            }
        }
    }
    // Set only after every slot is written, so the allocations the vectors make while patching are
    // not counted.
    InterlockedExchange(&active, 1);
}

MemoryLimit::~MemoryLimit()
{
    InterlockedExchange(&active, 0);
    for (const Patched& p : patched_)
        SetImportSlot(p.slot, p.original);
    // The libraries are freed only after their slots hold the originals again.
    for (HMODULE library : libraries_)
        FreeLibrary(library);
}

long MemoryLimit::Refused() const
{
    return refused;
}

long MemoryLimit::Asked() const
{
    return asked;
}

}  // namespace testsupport
