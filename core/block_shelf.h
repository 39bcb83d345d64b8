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

// BlockReserve: memory had before a job starts, from which the job's blocks
// are cut, each freed one kept for the next request of its size. The
// cabinet library does not always survive a request that fails (Wine's
// unpacker goes on through a table it could not have), so a job takes what
// it needs from memory it already holds.
class BlockReserve {
public:
    BlockReserve() = default;
    ~BlockReserve();
    BlockReserve(const BlockReserve&) = delete;
    BlockReserve& operator=(const BlockReserve&) = delete;

    // Holds `bytes` from the process heap; false (nothing held) when they
    // cannot be had.
    bool Make(size_t bytes);
    // A block of `bytes` bytes: one freed before of that size, or cut from
    // what is left; null when neither is there.
    void* Take(size_t bytes);
    // Keeps a freed block for its size; false when it is not the reserve's.
    bool Give(void* block);

    static constexpr int kSizes = 32;   // sizes a freed block is kept for

private:
    struct Freed {
        size_t bytes;
        void* first;   // each freed block holds the next
    };
    unsigned char* base_ = nullptr;
    size_t size_ = 0, used_ = 0;
    Freed freed_[kSizes] = {};
    int sizes_ = 0;
};

// Memory from the process heap, through the reserve and the shelf of the
// running job on this thread where there is one.
void* ShelfAlloc(size_t bytes);
void ShelfFree(void* block);

// Puts a shelf in use on this thread for its lifetime, with a reserve of
// `reserve` bytes; the shelf in use before comes back after it.
class BlockShelfScope {
public:
    explicit BlockShelfScope(size_t reserve = 0);
    ~BlockShelfScope();
    BlockShelfScope(const BlockShelfScope&) = delete;
    BlockShelfScope& operator=(const BlockShelfScope&) = delete;
    BlockShelf& shelf() { return shelf_; }
    // Whether the reserve asked for is held.
    bool ok() const { return ok_; }

private:
    friend void* ShelfAlloc(size_t bytes);
    friend void ShelfFree(void* block);
    BlockShelf shelf_;
    BlockReserve reserve_;
    bool ok_ = true;
    BlockShelfScope* previous_;
};
