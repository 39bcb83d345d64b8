#include "core/block_shelf.h"
#include <windows.h>

namespace {
thread_local BlockShelf* t_shelf = nullptr;
}

void* BlockShelf::Take(size_t bytes)
{
    for (int i = count_ - 1; i >= 0; --i) {
        if (entries_[i].bytes != bytes)
            continue;
        void* block = entries_[i].block;
        entries_[i] = entries_[--count_];
        return block;
    }
    return nullptr;
}

bool BlockShelf::Keep(void* block, size_t bytes)
{
    if (!block || bytes < kSmallest || count_ >= kSlots)
        return false;
    entries_[count_++] = {block, bytes};
    return true;
}

void BlockShelf::Release()
{
    while (count_ > 0)
        HeapFree(GetProcessHeap(), 0, entries_[--count_].block);
}

void* ShelfAlloc(size_t bytes)
{
    void* block = t_shelf ? t_shelf->Take(bytes) : nullptr;
    return block ? block : HeapAlloc(GetProcessHeap(), 0, bytes);
}

void ShelfFree(void* block)
{
    if (!block)
        return;
    if (t_shelf) {
        SIZE_T bytes = HeapSize(GetProcessHeap(), 0, block);
        if (bytes != (SIZE_T)-1 && t_shelf->Keep(block, bytes))
            return;
    }
    HeapFree(GetProcessHeap(), 0, block);
}

BlockShelfScope::BlockShelfScope() : previous_(t_shelf)
{
    t_shelf = &shelf_;
}

BlockShelfScope::~BlockShelfScope()
{
    t_shelf = previous_;
}
