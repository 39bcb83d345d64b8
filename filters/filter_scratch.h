// Work buffers of the filters kept from one call to the next on the same
// thread. A filter over a small picture costs little, but fetching fresh
// memory of a few hundred kilobytes from the system for every call costs far
// more than the filter itself; the blocks a call gives back are handed to the
// next call that needs one of that size.
#pragma once
#include <cstddef>
#include <cstring>
#include <new>

namespace filterscratch {

// A block of at least `bytes` bytes (contents undefined) and its capacity;
// null when memory ran out.
void* Take(size_t bytes, size_t& capacity);
// Gives a block of Take back; null is ignored.
void Give(void* block, size_t capacity);

// An array of n values of T from the kept blocks, zero-filled on request;
// given back when it goes out of scope.
template <class T>
class Array {
public:
    Array() = default;
    ~Array() { Reset(); }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    // false when memory ran out (the array is then empty).
    bool Make(size_t n, bool zero = true) {
        Reset();
        if (n == 0 || n > static_cast<size_t>(-1) / sizeof(T)) return false;
        void* p = Take(n * sizeof(T), capacity_);
        if (!p) return false;
        if (zero) std::memset(p, 0, n * sizeof(T));
        data_ = static_cast<T*>(p);
        size_ = n;
        return true;
    }
    void Reset() {
        Give(data_, capacity_);
        data_ = nullptr;
        size_ = 0;
        capacity_ = 0;
    }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    size_t size() const { return size_; }

private:
    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace filterscratch
