// The bulge of the filter transitions worked on the pictures' bits in bands
// of rows, with the whole-pixel distances from a centre read from a table
// made once per picture size. Every pixel comes out as the filter library's
// pass gives it (CFilter::BulgePinch), which the tests check at 16, 24 and 32
// bits per pixel.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "show/transition.h"

namespace transition_filter_bits {

// The bits of one picture as GetBitmapBits lays them out.
struct Bits {
    int width = 0, height = 0, stride = 0, bytesPerPixel = 0;
    uint8_t* data = nullptr;
    size_t Offset(int x, int y) const { return (size_t)y * stride + (size_t)x * bytesPerPixel; }
};

// The key colour in a bitmap's own pixel format (2 bytes at 16 bits, 3 else).
void KeyPixel(COLORREF key, int bitsPerPixel, uint8_t out[4]);

// The turn of ChangeSlide::RotateWorkPair1: corners 1 to 3 are turned in place
// by theta; the cosine and sine, the offset of the origin on the turned
// surface and that surface's size. A pixel (x, y) of the surface shows the
// picture's pixel ((int)(0.5 + dx c - dy s), (int)(0.5 + dy c + dx s)) with
// dx = x - ox, dy = y - oy, or the key colour where that lies off the picture.
struct Turned {
    double c = 1, s = 0;
    int ox = 0, oy = 0, width = 0, height = 0;
};
Turned TurnCorners(POINT corners[4], double theta);

// Reads the picture of a step (black when absent) into slot 0 of buffers
// kept from frame to frame, and lays slot 1 out as the destination's bits,
// its bytes left for the caller to write. False when the destination is not
// a 16, 24 or 32-bit bitmap of the step's size or the picture has another
// format; the caller then takes the plain way.
bool Open(const TransitionStep& step, const TransitionPicture& picture, Bits* source, Bits* destination);
// Reads another picture of the step into slot 1 (black when absent); false
// when it is not of the destination's format.
bool ReadInto(const TransitionPicture& picture, Bits& destination);
// Writes slot 1 into the destination bitmap and selects it into its DC.
void Store(const TransitionStep& step, const Bits& destination);

// No point farther than this from (cx, cy) lies inside a W x H picture (the
// filter library's bound: the farthest corner and a margin).
double Reach(int W, int H, int cx, int cy);

// CFilter::BulgePinch of source (keep clear, fill in the key colour) drawn
// over destination at (x, y) keyed on the key colour, as the keyed copy of the
// filtered work surface draws it. With `keyed` clear the bulge with a black
// fill replaces the destination instead. False when the centre lies off the
// picture.
bool Bulge(const Bits& source, Bits& destination, bool outward, int shift, int cx, int cy, int x,
           int y, bool keyed);

// Bulge with `keyed` set and the picture drawn at (0, 0) over a black
// destination, which also marks in `left` (W x H bytes, row after row) 1 for
// each pixel of the destination the keyed pass leaves and 0 for each it
// writes. Every byte of the destination is written, the pixels the pass
// leaves black (every byte 0, the fourth of a 32-bit pixel too, and the
// rows' padding), as a destination cleared to 0 before a keyed pass would
// hold them; the destination need not be cleared first. The rows are worked
// in bands on the worker threads; `marked`, when given, is called with each
// band's rows [y0, y1) once they are written and marked, on the thread that
// worked them, to go on with those rows while they are near at hand.
bool BulgeMarked(const Bits& source, Bits& destination, bool outward, int shift, int cx, int cy,
                 uint8_t* left, void (*marked)(void* context, int y0, int y1) = nullptr,
                 void* context = nullptr);

// count values of the run-time generator, in the order rand() gives them;
// the generator is left where count calls of rand() leave it. The values are
// worked out on the calling thread by the generator's own rule once it is
// recognised from the first draws, else drawn one by one.
void DrawRandom(int* values, size_t count);

// The run-time generator's rule: state = state * kRandomA + kRandomC, each
// draw bits 16 to 30 of the new state.
const uint32_t kRandomA = 214013u, kRandomC = 2531011u;
// The state after the four draws `first`, when the generator is recognised
// from them (false when it is not, or no single state gives them).
bool RecogniseRandom(const int first[4], uint32_t* state);

// CFilter::FrostedGlass (no mask) at radius r of source into destination,
// with two draws per pixel, row after row, taken from `draws`.
void Frost(const Bits& source, Bits& destination, int r, const int* draws);

}  // namespace transition_filter_bits
