// The kept work buffers: a few blocks a thread, the smallest fitting one
// handed out first.
#include "filters/filter_scratch.h"

namespace filterscratch {

namespace {

const int kKeptBlocks = 12;
// Blocks beyond this much memory a thread are given back to the system.
const size_t kKeptBytes = size_t(96) << 20;
// Sizes are rounded up so that pictures of nearly the same size share blocks.
const size_t kGrain = 4096;

struct Kept {
    void* block[kKeptBlocks] = {};
    size_t capacity[kKeptBlocks] = {};
    size_t total = 0;

    ~Kept() {
        for (int i = 0; i < kKeptBlocks; ++i) ::operator delete(block[i]);
    }
};

Kept& ThreadKept() {
    static thread_local Kept kept;
    return kept;
}

}  // namespace

void* Take(size_t bytes, size_t& capacity) {
    Kept& k = ThreadKept();
    int best = -1;
    for (int i = 0; i < kKeptBlocks; ++i)
        if (k.block[i] && k.capacity[i] >= bytes && (best < 0 || k.capacity[i] < k.capacity[best]))
            best = i;
    if (best >= 0) {
        void* p = k.block[best];
        capacity = k.capacity[best];
        k.total -= capacity;
        k.block[best] = nullptr;
        k.capacity[best] = 0;
        return p;
    }
    if (bytes > static_cast<size_t>(-1) - kGrain) return nullptr;
    const size_t rounded = (bytes + kGrain - 1) / kGrain * kGrain;
    void* p = ::operator new(rounded, std::nothrow);
    capacity = p ? rounded : 0;
    return p;
}

void Give(void* block, size_t capacity) {
    if (!block) return;
    Kept& k = ThreadKept();
    if (capacity <= kKeptBytes) {
        // Make room by dropping smaller blocks while the total is too high
        // or no slot is free.
        for (;;) {
            int freeSlot = -1, smallest = -1;
            for (int i = 0; i < kKeptBlocks; ++i) {
                if (!k.block[i]) {
                    if (freeSlot < 0) freeSlot = i;
                } else if (smallest < 0 || k.capacity[i] < k.capacity[smallest]) {
                    smallest = i;
                }
            }
            if (freeSlot >= 0 && k.total + capacity <= kKeptBytes) {
                k.block[freeSlot] = block;
                k.capacity[freeSlot] = capacity;
                k.total += capacity;
                return;
            }
            if (smallest < 0 || k.capacity[smallest] > capacity) break;
            ::operator delete(k.block[smallest]);
            k.total -= k.capacity[smallest];
            k.block[smallest] = nullptr;
            k.capacity[smallest] = 0;
        }
    }
    ::operator delete(block);
}

}  // namespace filterscratch
