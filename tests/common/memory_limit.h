// A limit on the memory the test program can have, as a process whose
// address space is nearly full has it: while one lives, a block of at least
// `block` bytes fails once it would take the blocks of that size asked for
// since the limit began (freed or not) past `room`; smaller blocks are made
// as ever. It holds for what this program asks of the C library (operator
// new with it), the heap and global memory, and for what the system's
// picture libraries (GDI+, the imaging components, the compression library
// they read PNGs through, the picture loader) ask of theirs: it stands in
// for those allocators in the import slots each calls them through. A
// refused block fails as the allocator fails: null, or std::bad_alloc from
// operator new. Bitmaps the system makes in its own part (DIB sections) are
// not held to it. One limit at a time.
#pragma once
#include <windows.h>
#include <cstddef>
#include <vector>

namespace testsupport {

class MemoryLimit {
public:
    explicit MemoryLimit(size_t block, size_t room = 0);
    ~MemoryLimit();
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
    // How many blocks were refused so far.
    long Refused() const;

private:
    struct Patched {
        void** slot;
        void* original;
    };
    std::vector<Patched> patched_;
    std::vector<HMODULE> libraries_;
};

}  // namespace testsupport
