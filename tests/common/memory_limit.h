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
//
// Or the limit is met at a step of what the program does: the blocks of at
// least `block` bytes are counted as they are asked for, and from the
// `nth` of them on (1: the first) every one fails, as when the address
// space has just filled up. With `nth` 0 none fails, and Asked() then tells
// how many steps there are to fail at.
#pragma once
#include <windows.h>
#include <cstddef>
#include <vector>

namespace testsupport {

class MemoryLimit {
public:
    explicit MemoryLimit(size_t block, size_t room = 0);
    struct FromStep {
        long nth;
    };
    MemoryLimit(size_t block, FromStep from);
    ~MemoryLimit();
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
    // How many blocks were refused so far.
    long Refused() const;
    // How many blocks of at least `block` bytes were asked for so far.
    long Asked() const;

private:
    void Patch();
    struct Patched {
        void** slot;
        void* original;
    };
    std::vector<Patched> patched_;
    std::vector<HMODULE> libraries_;
};

}  // namespace testsupport
