// Picture objects and their bytes: loading a picture from encoded bytes, and
// getting the encoded bytes of a picture back for documents and files.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <cstdio>
#include <vector>

// Reads n bytes from the file into the movable global block and loads a picture
// from them. The block is freed in every case (by the stream once it owns it).
// Null when the read comes short, the bytes fail their format check (see
// picture_check.h) or the decoder fails. Metafiles are made through the
// metafile calls (see metafile_picture.h); PNG, TIFF and the pictures the
// system's loader misreads are decoded through GDI+ into a bitmap picture.
IPicture* ReadPicture(FILE* file, HGLOBAL block, DWORD n);

// A new movable global block holding a copy of the n bytes; null when n is 0
// or memory cannot be had.
HGLOBAL CopyToMovableBlock(const void* bytes, size_t n);
// Loads a picture from the n bytes of an unlocked movable global block. The
// block is freed in every case (by the stream once it owns it). Null when
// the loader fails.
IPicture* LoadPictureFromBlock(HGLOBAL block, size_t n);

// Loads a picture from bytes in memory; null on failure.
IPicture* LoadPictureFromBytes(const void* bytes, size_t n);

// The picture's encoded bytes: what its own save writes (the picture file in its
// stored format). A picture made from a bitmap handle whose own save gives no
// bytes gets the BMP file of its bitmap instead. 1, or 0 when nothing could be
// produced.
int GetPictureBytes(IPicture* picture, std::vector<unsigned char>& bytes);

// The BMP file (file header, info header, colour table, bits) of a bitmap.
int BitmapToBmpBytes(HBITMAP bitmap, std::vector<unsigned char>& bytes);

// A picture object that owns the bitmap (the picture deletes it when released).
IPicture* MakeBitmapPicture(HBITMAP bitmap, bool owns = true);
