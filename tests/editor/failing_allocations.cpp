// The test program's operator new and delete: the C library's allocation, or
// a failure where FailingAllocations asks for one.
#include "tests/editor/failing_allocations.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_failFrom{0};   // 0: none fails
std::atomic<size_t> g_failed{0};

}  // namespace

FailingAllocations::FailingAllocations(size_t atLeast)
{
    g_failed = 0;
    g_failFrom = atLeast > 0 ? atLeast : 1;
}

FailingAllocations::~FailingAllocations()
{
    g_failFrom = 0;
}

size_t FailingAllocations::Failed()
{
    return g_failed;
}

void* operator new(std::size_t size)
{
    const size_t from = g_failFrom.load(std::memory_order_relaxed);
    if (from && size >= from) {
        ++g_failed;
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* p = std::malloc(size ? size : 1))
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
