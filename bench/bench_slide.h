// The slide the renderer benchmarks draw: a 1000 x 1000 32-bit surface and
// n text-bearing nodes with shadows at fixed pseudo-random places.
#pragma once
#include <windows.h>

namespace benchslide {

const int kSlide = 1000;

class Surface {
public:
    Surface();
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// n nodes of type typeOf(i) (type 2 when null), 72 x 44 pixels, solid fill,
// black line, grey shadow, a short text each. The pools must exist.
void MakeSlide(int n, int (*typeOf)(int i) = nullptr);
// Releases the texts of the last slide and empties it.
void ClearSlide();

}  // namespace benchslide
