// The program's own BMP writer: a bitmap written at 1, 4, 8, 16, 24 or 32
// bits per pixel, uncompressed, run-length compressed (4 and 8 bits) or with
// bit-field masks (16 and 32 bits). The run-length rows are encoded here,
// from the system's uncompressed 4- and 8-bit rows.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

// Header and colour part of a BMP of the bit count: 48 for 1 bit, 104 for 4,
// 1064 for 8, 52 for 16 and 32 (three masks), 40 for 24; 0 for any other.
int BmpInfoSize(int bitCount);

// The compression (BI_RGB, BI_RLE4, BI_RLE8, BI_BITFIELDS) and bit count of
// a BMP row of the picture save filter (1..8); false for any other row.
bool BmpFormatOfRow(int row, DWORD* compression, int* bitCount);

// Run-length encodes bottom-up rows of 8-bit (RLE8) or 4-bit (RLE4) pixels;
// `rows` holds `height` rows of `stride` bytes, each `width` pixels long.
// Every row ends with an end-of-line mark, the last with end-of-bitmap.
std::vector<uint8_t> EncodeRle8(const uint8_t* rows, int width, int height, int stride);
std::vector<uint8_t> EncodeRle4(const uint8_t* rows, int width, int height, int stride);

// Writes the bitmap (not selected into any DC) as a BMP file in the given
// compression and bit count, reading it through dc. 1, or 0 after message
// 30025 with the failing step in front; a failed file is deleted.
int WriteBmpFile(const std::string& path, DWORD compression, HDC dc, HBITMAP bitmap, int bitCount);

// The system's WriteFile, through which every part of a BMP file goes. A
// disk seldom fills up on demand, so a test puts in a write that fails.
using BmpWriteCall = BOOL(WINAPI*)(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                                   LPOVERLAPPED overlapped);
BmpWriteCall& BmpFileWrite();
// A transparent BMP: 32 bits a pixel, bottom-up, whose fourth byte is 0 for
// the pixels of `transparentColour` and 255 for all others. 1, or 0 after
// message 30025; a failed file is deleted.
int WriteTransparentBmp(const std::string& path, HBITMAP bitmap, int width, int height, COLORREF transparentColour);
