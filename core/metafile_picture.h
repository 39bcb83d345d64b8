// A picture object for a checked metafile: it draws through the system's
// enhanced-metafile picture and keeps the bytes it was made from, which its
// save writes back unchanged (a placeable metafile stays one) and whose
// header gives its size.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <cstddef>

// Takes the enhanced metafile (deleted with the picture, or here on failure).
// width and height in 0.01 mm. Null when no picture could be made.
IPicture* MakeMetafilePicture(HENHMETAFILE emf, const unsigned char* source, size_t n, LONG width, LONG height);
