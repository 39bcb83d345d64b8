// The program's JPEG encoder: every JPEG it writes (picture files, the
// portable show's slides, re-encoded pictures, the transition strip) is made
// here, at the quality the caller asks for.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// Packs top-down rows of 24-bit pixels in GDI's order (blue, green, red),
// `stride` bytes apart (at least 3 × width), into tight red, green, blue rows
// at `rgb`. `rgb` may be `rows` itself: the rows are then packed in place.
void PackBgrRowsAsRgb(const unsigned char* rows, int stride, int width, int height, unsigned char* rgb);

// The same for rows of 32-bit pixels (blue, green, red, a fourth byte left
// out), tightly one after another; `rgb` may be `rows` itself.
void PackBgraRowsAsRgb(const unsigned char* rows, int width, int height, unsigned char* rgb);

// The baseline JPEG file of width × height pixels given as tight top-down
// red, green, blue rows, at `quality` (1 .. 100; below 1 counts as 1, above
// 100 as 100). Up to 90 the colour is sampled at half resolution, above 90 at
// full. Safe on several threads at once. false (bytes empty) when the size is
// not that of a JPEG (1 to 65,535 pixels a side), the pixels pass 2 GB or
// memory runs out (noted on the calling thread, core/memory_shortage.h).
bool EncodeJpeg(const unsigned char* rgb, int width, int height, int quality, std::vector<unsigned char>& bytes);

// Takes the next piece of a file being made; false to stop the making.
using JpegSink = std::function<bool(const unsigned char* bytes, size_t n)>;
// The same file handed to `sink` piece by piece, in order, as it is made
// (on the caller's thread); false when the size is not that of a JPEG, the
// pixels pass 2 GB or the sink stopped it.
bool EncodeJpegTo(const unsigned char* rgb, int width, int height, int quality, const JpegSink& sink);
