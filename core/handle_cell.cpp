// The table behind HandleCell. Numbers are indexes into fixed chunks that never
// move, so reading a cell takes no lock; giving out and forgetting numbers is
// serialised. The table is never destroyed: cells may be read by static objects
// while the program exits.
#include "core/handle_cell.h"

#include <windows.h>
#include <unordered_map>
#include <vector>

namespace {

const uint32_t kChunkBits = 12;
const uint32_t kChunkSlots = 1u << kChunkBits;
const uint32_t kMaxChunks = 1u << 16;   // 268 million numbers

// Constant-initialised, so usable before and after every other static object.
void** volatile g_chunks[kMaxChunks];
SRWLOCK g_lock = SRWLOCK_INIT;

struct Registry {
    std::unordered_map<const void*, uint32_t> numbers;
    std::vector<uint32_t> freeNumbers;
    uint32_t next = 1;   // 0 is null
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;   // never deleted, see above
    return *registry;
}

void** Slot(uint32_t handle) {
    void** chunk = g_chunks[handle >> kChunkBits];
    return chunk ? &chunk[handle & (kChunkSlots - 1)] : nullptr;
}

class Exclusive {
public:
    Exclusive() { AcquireSRWLockExclusive(&g_lock); }
    ~Exclusive() { ReleaseSRWLockExclusive(&g_lock); }
};

}  // namespace

uint32_t HandleOfPointer(const void* p) {
    if (!p) return 0;
    Exclusive hold;
    Registry& reg = TheRegistry();
    auto found = reg.numbers.find(p);
    if (found != reg.numbers.end()) return found->second;
    uint32_t handle;
    if (!reg.freeNumbers.empty()) {
        handle = reg.freeNumbers.back();
        reg.freeNumbers.pop_back();
    } else {
        if (reg.next >= kChunkSlots * kMaxChunks) return 0;
        handle = reg.next++;
        uint32_t c = handle >> kChunkBits;
        if (!g_chunks[c]) {
            void** chunk = static_cast<void**>(calloc(kChunkSlots, sizeof(void*)));
            if (!chunk) { --reg.next; return 0; }
            g_chunks[c] = chunk;
        }
    }
    *Slot(handle) = const_cast<void*>(p);
    reg.numbers.emplace(p, handle);
    return handle;
}

void* PointerOfHandle(uint32_t handle) {
    if (handle == 0 || handle >= kChunkSlots * kMaxChunks) return nullptr;
    void** slot = Slot(handle);
    return slot ? *slot : nullptr;
}

void ForgetPointer(const void* p) {
    if (!p) return;
    Exclusive hold;
    Registry& reg = TheRegistry();
    auto found = reg.numbers.find(p);
    if (found == reg.numbers.end()) return;
    *Slot(found->second) = nullptr;
    reg.freeNumbers.push_back(found->second);
    reg.numbers.erase(found);
}

size_t HandleTableUsed() {
    Exclusive hold;
    return TheRegistry().numbers.size();
}
