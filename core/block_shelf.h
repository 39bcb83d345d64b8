// BlockShelf: freed heap blocks kept for the next request of the same size.
// The cabinet library's compressor takes and frees the same few large blocks
// for every 32 KB data block it packs; each fresh block costs the system new
// pages, which the compressor then touches all over again. While a shelf is
// in use on a thread, blocks of the job come from it and go back to it, and
// the shelf gives them back to the process heap when the job ends.
#pragma once
#include <cstddef>

class BlockShelf {
public:
    BlockShelf() = default;
    ~BlockShelf() { Release(); }
    BlockShelf(const BlockShelf&) = delete;
    BlockShelf& operator=(const BlockShelf&) = delete;

    // A kept block of exactly `bytes` bytes, taken off the shelf; null when
    // there is none.
    void* Take(size_t bytes);
    // Keeps a block of `bytes` bytes made by the process heap; false when the
    // shelf is full or the block is too small to be worth keeping (the caller
    // frees it then).
    bool Keep(void* block, size_t bytes);
    // Frees every kept block.
    void Release();
    int Kept() const { return count_; }

    static constexpr size_t kSmallest = 4096;
    static constexpr int kSlots = 16;

private:
    struct Entry {
        void* block;
        size_t bytes;
    };
    Entry entries_[kSlots] = {};
    int count_ = 0;
};

// Memory from the process heap, through the shelf of the running job on this
// thread where there is one.
void* ShelfAlloc(size_t bytes);
void ShelfFree(void* block);

// Puts a shelf in use on this thread for its lifetime; the shelf in use
// before comes back after it.
class BlockShelfScope {
public:
    BlockShelfScope();
    ~BlockShelfScope();
    BlockShelfScope(const BlockShelfScope&) = delete;
    BlockShelfScope& operator=(const BlockShelfScope&) = delete;
    BlockShelf& shelf() { return shelf_; }

private:
    BlockShelf shelf_;
    BlockShelf* previous_;
};
