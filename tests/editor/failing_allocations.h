// Allocations that fail as they do in a process with no room left: the test
// program's operator new is its own, and while a FailingAllocations lives,
// every allocation of at least the given size throws std::bad_alloc, as a
// 32-bit process's does for a copy of a video of a gigabyte and more.
#pragma once
#include <cstddef>

class FailingAllocations {
public:
    explicit FailingAllocations(size_t atLeast);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // How many allocations failed since it was made.
    static size_t Failed();
};
