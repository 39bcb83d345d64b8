/*
 * Serves a thread's heap requests first from a reserve cut out of one heap block, then from a
 * shelf of freed heap blocks matched by exact size, and otherwise from the process heap. A
 * thread-local pointer names the scope in use. Scopes nest, each putting back the one before when
 * destroyed, so they must end in reverse order. Reserve blocks follow a 16-byte size header. Freed
 * ones are chained per size through their first pointer-sized bytes.
 */
#include "core/block_shelf.h"
#include <windows.h>

namespace {
thread_local BlockShelfScope* t_scope = nullptr;

// Each block cut from a reserve follows its size, and starts on 16 bytes.
const size_t kHeader = 16;

size_t Rounded(size_t bytes)
{
    // Rounds up to a multiple of 16: 17 gives 32, 16 stays 16.
    return (bytes + 15) & ~(size_t)15;
}
}  // namespace

BlockReserve::~BlockReserve()
{
    if (base_)
        HeapFree(GetProcessHeap(), 0, base_);
}

bool BlockReserve::Make(size_t bytes)
{
    base_ = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), 0, bytes));
    size_ = base_ ? bytes : 0;
    return base_ != nullptr;
}

void* BlockReserve::Take(size_t bytes)
{
    // A request of 0 is taken as 1, so it gets 16 bytes. A freed block is reused only for the same
    // rounded size.
    const size_t size = Rounded(bytes ? bytes : 1);
    for (int i = 0; i < sizes_; ++i) {
        if (freed_[i].bytes != size || !freed_[i].first)
            continue;
        void* block = freed_[i].first;
        freed_[i].first = *static_cast<void**>(block);
        return block;
    }
    // The tests are ordered so neither subtraction can wrap: with 64 bytes held and none used, a
    // request of 40 rounds to 48, then 48 <= 64 and 16 <= 16, and used becomes 64.
    if (!base_ || size > size_ - used_ || kHeader > size_ - used_ - size)
        return nullptr;
    unsigned char* at = base_ + used_;
    *reinterpret_cast<size_t*>(at) = size;
    used_ += kHeader + size;
    return at + kHeader;
}

bool BlockReserve::Give(void* block)
{
    unsigned char* at = static_cast<unsigned char*>(block);
    // Only pointers inside the reserve's block are its own; any other gives false and goes to the
    // shelf or the heap.
    if (!base_ || at < base_ + kHeader || at >= base_ + size_)
        return false;
    const size_t size = *reinterpret_cast<const size_t*>(at - kHeader);
    int i = 0;
    while (i < sizes_ && freed_[i].bytes != size)
        ++i;
    if (i == sizes_) {
        // With all 32 sizes taken, a block of a new size is not chained. Its memory comes back
        // only when the reserve is freed.
        if (sizes_ == kSizes)
            return true;   // not kept: it is the reserve's all the same
        freed_[sizes_++] = {size, nullptr};
    }
    *static_cast<void**>(block) = freed_[i].first;
    freed_[i].first = block;
    return true;
}

void* BlockShelf::Take(size_t bytes)
{
    // Removal moves the last entry into the hole, so the order of kept blocks is not kept.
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
    void* block = nullptr;
    if (t_scope) {
        block = t_scope->reserve_.Take(bytes);
        if (!block)
            block = t_scope->shelf_.Take(bytes);
    }
    return block ? block : HeapAlloc(GetProcessHeap(), 0, bytes);
}

void ShelfFree(void* block)
{
    if (!block)
        return;
    if (t_scope) {
        // The reserve is asked first: its blocks are not heap blocks, so HeapSize must never see
        // them.
        if (t_scope->reserve_.Give(block))
            return;
        // The heap's own size of the block is what a later request must match exactly; (SIZE_T)-1
        // means the size could not be had.
        SIZE_T bytes = HeapSize(GetProcessHeap(), 0, block);
        if (bytes != (SIZE_T)-1 && t_scope->shelf_.Keep(block, bytes))
            return;
    }
    HeapFree(GetProcessHeap(), 0, block);
}

BlockShelfScope::BlockShelfScope(size_t reserve) : previous_(t_scope)
{
    if (reserve)
        ok_ = reserve_.Make(reserve);
    t_scope = this;
}

BlockShelfScope::~BlockShelfScope()
{
    t_scope = previous_;
}
