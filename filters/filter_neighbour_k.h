// Pixel passes of the neighbourhood filters, on raw buffers of H rows of WB bytes.
#pragma once
#include <cstdint>
#include "filters/filter.h"

namespace neighk {

using Layout = FilterLayout;

// Window minimum (mode 0), truncated mean (1) or maximum (other) per channel of
// the n x n window (n >= 1); dst starts as a copy of src. False when memory runs out.
bool Rank(const uint8_t* src, uint8_t* dst, const Layout& l, int mode, int n);

// Relief from two opposite neighbours; dst starts as a copy of src.
void Emboss(const uint8_t* src, uint8_t* dst, const Layout& l, int depth, int direction, int sign);

// The edge kernel of odd size n, row by row (n x n ints).
void BuildEdgeKernel(int n, int* out);

// Edge results of one channel plane of 8-bit values (w x h, row by row) with the
// kernel of odd size n (3..21) and type 0, 1 or 2; out gets values 0..255.
// False when memory runs out.
bool EdgePlane(const int* plane, int w, int h, int n, int type, int* out);

}  // namespace neighk
