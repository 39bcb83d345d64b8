// Pixel passes of the distortion filters, on raw buffers of H rows of WB bytes.
#pragma once
#include <cstdint>
#include "filters/filter.h"
#include <windows.h>

namespace distortk {

using Layout = FilterLayout;

// Each pass reads src only; dst is a buffer of the same layout that the caller
// filled with a copy of src.
void Mosaic(const uint8_t* src, uint8_t* dst, const Layout& l, int cell);
// Cell side s = size + 5 (at least 1); false when memory runs out.
bool Crystal(const uint8_t* src, uint8_t* dst, const Layout& l, int s);
// False when memory runs out.
bool Ripple(const uint8_t* src, uint8_t* dst, const Layout& l, int range, int wavelength,
            int shade, const POINT* centres, int count);
// fill holds the fill colour as the c bytes of one pixel.
void BulgePinch(const uint8_t* src, uint8_t* dst, const Layout& l, int outward, int shift,
                int keep, const uint8_t* fill, int cx, int cy);

// The warps write a larger picture: dst has the layout `out` (an out.width x
// out.height bitmap of the source's depth) and starts all zero.
// False when the factors give no picture (new width or height below 1).
bool SqueezeSize(const Layout& l, float a, float b, Layout& out);
void Squeeze(const uint8_t* src, uint8_t* dst, const Layout& l, const Layout& out, float a,
             float b, int direction, int curve);
bool PerspectiveSize(const Layout& l, float e, Layout& out);
void Perspective(const uint8_t* src, uint8_t* dst, const Layout& l, const Layout& out, float e,
                 int direction, int down);
// Square pictures only.
void Transpose(const uint8_t* src, uint8_t* dst, const Layout& l);

}  // namespace distortk
