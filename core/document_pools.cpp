/*
 * Owns the memory side of the document model. The five pools come from a replaceable allocator,
 * fresh committed pages by default, and go back through its matching free function. AllocatePools
 * remakes every pool in turn, and on any failure frees them all and zeroes the counts, so
 * PoolsReady is false and no code indexes a missing pool. The destructor releases pictures and
 * text buffers before freeing the pools, because both walk the object pool. A slot bound that only
 * grows limits how far InvalidateTextLayout clears when it is asked to clear every object.
 */
#include "core/document_pools.h"
#include "core/document_context.h"
#include "core/doc_buffers.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include <ole2.h>
#include <olectl.h>
#include <cstring>
#include <string>

namespace {

// Pools are whole blocks of fresh zero pages: a new document touches only
// the pages it writes.
void* AllocateZeroedPages(size_t bytes)
{
    // Committed pages come back zero-filled; null on failure, which Remake reports.
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreePages(void* block)
{
    // MEM_RELEASE needs a size of 0 and frees the whole block reserved above.
    VirtualFree(block, 0, MEM_RELEASE);
}

PoolAllocateFn g_allocate = &AllocateZeroedPages;
PoolFreeFn g_free = &FreePages;

void* AllocateZeroed(size_t bytes)
{
    return g_allocate(bytes);
}

template <typename T>
void FreeBlock(T*& p)
{
    // The free function is never given null, so a replacement allocator does not have to handle
    // it.
    if (p)
        g_free(p);
    p = nullptr;
}

template <typename T>
bool Remake(T*& p, size_t bytes)
{
    // The old block is freed before the new one is asked for, so a failed remake leaves the
    // pointer null rather than pointing at the old contents.
    FreeBlock(p);
    p = static_cast<T*>(AllocateZeroed(bytes));
    return p != nullptr;
}

}  // namespace

void SetPoolAllocator(PoolAllocateFn allocate, PoolFreeFn release)
{
    // Passing null for either function restores that default on its own.
    g_allocate = allocate ? allocate : &AllocateZeroedPages;
    g_free = release ? release : &FreePages;
}

DocumentPools::DocumentPools()
{
    std::memset(&header, 0, sizeof(header));
}

DocumentPools::~DocumentPools()
{
    // ReleasePictures and FreeTexts both read the object pool, so they must run while it still
    // exists.
    ReleasePictures();
    FreeTexts();
    FreePools();
}

bool DocumentPools::PoolsReady() const
{
    return objects && objectRuntimes && tables && tableRuntimes && plusObjects;
}

void DocumentPools::FreePools()
{
    FreeBlock(objects);
    FreeBlock(objectRuntimes);
    FreeBlock(tables);
    FreeBlock(tableRuntimes);
    FreeBlock(plusObjects);
}

int DocumentPools::AllocatePools()
{
    // Once one remake fails the rest are skipped; FreePools below then frees the pools that were
    // made and any old ones that were not remade.
    bool ok = Remake(objects, kObjectPoolBytes);
    // Fresh zero pages: the text and link cells of every slot are null.
    ok = ok && Remake(objectRuntimes, kObjectRuntimePoolBytes);
    ok = ok && Remake(tables, kTablePoolBytes);
    ok = ok && Remake(tableRuntimes, kTableRuntimePoolBytes);
    ok = ok && Remake(plusObjects, kPlusPoolBytes);
    if (ok)
        return 1;
    // Leave no half-made model behind: nothing may index a pool that is gone.
    FreePools();
    header.objectCount = 0;
    header.tableCount = 0;
    header.plusObjectCount = 0;
    ShowMessage(kMsgNoMemory, Observer().OwnerWindow(), std::string(), MB_OK | MB_ICONSTOP);
    return 0;
}

void DocumentPools::ReleasePictures()
{
    if (header.interludePicture) {
        header.interludePicture->Release();
        header.interludePicture = nullptr;
    }
    if (!objects)
        return;
    int count = header.objectCount;
    // A header whose count runs past the pool stops at the last slot instead of reading beyond it.
    if (count > kObjectPoolSlots)
        count = kObjectPoolSlots;
    for (int i = 0; i < count; ++i) {
        if (objects[i].picture) {
            objects[i].picture->Release();
            objects[i].picture = nullptr;
        }
    }
}

void DocumentPools::FreeTexts()
{
    if (!objects)
        return;
    // Every slot is walked, not just objectCount of them, so buffers left in slots past the
    // current count are freed as well.
    for (int i = 0; i < kObjectPoolSlots; ++i) {
        ObjectRecord& r = objects[i];
        if (r.text) {
            DeleteTextBuffer(r.text);
            r.text = nullptr;
        }
        if (r.link) {
            DeleteTextBuffer(r.link);
            r.link = nullptr;
        }
    }
}

namespace {
// Only grows: with 40 objects the bound becomes 40, and if the count later drops to 10 it stays
// 40, so layouts kept in slots 10 to 39 are still cleared.
int g_layoutSlotBound = 0;
}

int TextLayoutSlotBound()
{
    const int count = Doc().header.objectCount;
    if (count > g_layoutSlotBound)
        g_layoutSlotBound = count < kObjectPoolSlots ? count : kObjectPoolSlots;
    return g_layoutSlotBound;
}

void NoteTextLaidOut(int index)
{
    // Laying out slot 50 raises the bound to 51, even past objectCount.
    if (index >= 0 && index < kObjectPoolSlots && index + 1 > g_layoutSlotBound)
        g_layoutSlotBound = index + 1;
}

void InvalidateTextLayout(int index)
{
    ObjectRuntime* runtimes = Doc().objectRuntimes;
    // A negative index passes this test, since it asks for all slots.
    if (!runtimes || index >= kObjectPoolSlots)
        return;
    // Most slots of the pool are never used: writing them all would make
    // every page of it real (half a second at start-up).
    int first = index >= 0 ? index : 0;
    // With a bound of 0 the last slot is -1 and the loop clears nothing.
    int last = index >= 0 ? index : TextLayoutSlotBound() - 1;
    for (int i = first; i <= last; ++i)
        for (int m = 0; m < kRenderModes; ++m)
            runtimes[i].lineCount[m] = 0;
}
