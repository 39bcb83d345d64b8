// The mosaic, shake and frosted-glass fades worked on the pictures' bits in
// bands of rows. Each gives the pixels the filter library gives
// (CFilter::Mosaic, CFilter::MotionBlur's four-corner ghost,
// CFilter::FrostedGlass), whatever the number of workers.
#pragma once
#include "show/transition_filter_bits.h"

namespace transition_fade_bits {

using transition_filter_bits::Bits;

// Cells of cell x cell pixels from the top left corner (those on the right
// and bottom edges cut short), each pixel taking the truncated mean of its
// cell; the fourth byte of a 32-bit pixel and row padding are the source's.
// False for a cell below 1 (nothing written).
bool Mosaic(const Bits& source, Bits& destination, int cell);

// The mean of the pixels at (x - a, y - a), (x + a, y - a), (x - a, y + a)
// and (x + a, y + a) that lie inside the picture (black where none does).
void CornerBlur(const Bits& source, Bits& destination, int a);

// The frosted glass at radius r with the draws of the run-time generator
// (two per pixel, row after row: the row offset, then the column offset),
// the generator left where those draws leave it. The draws are worked out
// band by band from the generator's rule; when the generator is not the one
// recognised they are drawn one by one on this thread.
void Frost(const Bits& source, Bits& destination, int r);

}  // namespace transition_fade_bits
