// The slide the renderer benchmarks draw: a 1000 x 1000 32-bit surface and
// n text-bearing nodes with shadows at fixed pseudo-random places.
#pragma once
#include <windows.h>
#include "core/document_header.h"

namespace benchslide {

const int kSlide = 1000;

// The header of a white size x size slide at zoom 1 holding n objects,
// nothing selected, no grid, tables or plus objects.
void PlainSlideHeader(DocumentHeader& h, int size, int n);

// A size x size 32-bit DIB section selected into a memory DC.
class Surface {
public:
    explicit Surface(int size = kSlide);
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
