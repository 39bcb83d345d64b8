// HandleCell: a 32-bit record cell that refers to a heap block or a picture.
// Records are written to files as they lie in memory and keep the layout of the
// 32-bit build in both builds, so a cell cannot hold a 64-bit address: it holds a
// number from a table the program owns, and reads and writes like a pointer.
// Cell value 0 is the null pointer; a zero-filled record has only null cells.
#pragma once
#include <cstddef>
#include <cstdint>

// The number standing for p (0 for null). The same address always gets the same
// number while it is registered, so copied records keep sharing their blocks.
uint32_t HandleOfPointer(const void* p);
// The address a number stands for; null for 0 and for numbers never given out.
void* PointerOfHandle(uint32_t handle);
// Forgets p once its block is freed, so its number can be given out again. Cells
// still holding the number then read as null until it is reused.
void ForgetPointer(const void* p);
// How many numbers are in use (for tests and leak checks).
size_t HandleTableUsed();

template <class T>
class HandleCell {
public:
    HandleCell() = default;
    HandleCell(std::nullptr_t) : handle_(0) {}
    HandleCell(T* p) : handle_(HandleOfPointer(p)) {}
    HandleCell& operator=(T* p) { handle_ = HandleOfPointer(p); return *this; }
    HandleCell& operator=(std::nullptr_t) { handle_ = 0; return *this; }
    operator T*() const { return static_cast<T*>(PointerOfHandle(handle_)); }
    T* get() const { return *this; }
    T* operator->() const { return *this; }
    // The stored number, as it is written to files.
    uint32_t raw() const { return handle_; }
    void setRaw(uint32_t handle) { handle_ = handle; }

private:
    uint32_t handle_;
};

static_assert(sizeof(HandleCell<char>) == 4, "a handle cell is one 32-bit cell");
