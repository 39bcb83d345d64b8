// Text and link buffers of object records: one allocator for every owner, so
// that whoever frees a buffer frees it the way it was made.
#pragma once
#include <cstddef>
#include <new>

#include "core/handle_cell.h"

// A buffer of n bytes; null when memory runs out.
inline char* NewTextBuffer(size_t n) { return new (std::nothrow) char[n]; }
// Frees a buffer; record cells that still hold its number read as null.
inline void DeleteTextBuffer(char* p)
{
    ForgetPointer(p);
    delete[] p;
}
