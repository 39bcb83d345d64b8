// Pictures made byte by byte for the tests, of kinds and sizes the system's
// encoders do not make: PNGs of 8 or 16 bits a sample, uncompressed TIFFs,
// icons holding a PNG or a bitmap.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// A sample of channel c (0 red, 1 green, 2 blue, 3 alpha) of the pixel at
// (x, y), of as many bits as the picture's samples have.
using SampleAt = std::function<uint32_t(int x, int y, int c)>;

// Rows of one value each (every byte of a row alike, 8 or 16 bits): a
// picture of any size deflates to a small file.
uint32_t PlainRows(int x, int y, int c);
// Noise of 8 bits: a PNG of it is a little larger than its samples.
uint32_t Noise(int x, int y, int c);

// A PNG of width x height, RGBA when `alpha` else RGB, of `depth` (8 or 16)
// bits a sample; its rows deflated as runs of the byte before (a plain
// picture makes a small file, noise one a little larger than its samples).
std::vector<unsigned char> MakePng(int width, int height, int depth, bool alpha, const SampleAt& sample);
// An RGB TIFF of 8 bits a sample, its rows in one strip, uncompressed or
// packed as runs (PackBits: a plain picture makes a small file).
std::vector<unsigned char> MakeTiff(int width, int height, const SampleAt& sample, bool packed = false);
// An icon whose one image is the PNG of width x height.
std::vector<unsigned char> IconOfPng(const std::vector<unsigned char>& png, int width, int height);
// An icon whose one image is a 32-bit bitmap of width x height and its mask.
std::vector<unsigned char> IconOfBitmap(int width, int height, const SampleAt& sample);

}  // namespace testsupport
