// A bitmap's JPEG file made in memory, for writers that encode many pictures
// at once on several threads. The bytes are those SaveBitmapAsImageFile
// writes for the same bitmap at its own size: the same 24-bit pixels go to
// the program's JPEG encoder with the same quality, without the copy through
// a GDI+ drawing surface.
#pragma once
#include <windows.h>
#include <vector>

// One encoder per thread at a time. It keeps its pixel buffer from one
// picture to the next: a fresh buffer of a few megabytes costs more than the
// encoding itself.
class BitmapJpegEncoder {
public:
    // The JPEG file of `bitmap` (width x height, its own size; any depth) at
    // `quality` (1 .. 100). Encoders on several threads may run at once. The
    // bitmap must not be selected into a device context. false when the
    // pixels cannot be read or the encoder fails (bytes then empty); memory
    // that cannot be had is noted on the calling thread
    // (core/memory_shortage.h).
    bool Encode(HBITMAP bitmap, int width, int height, int quality, std::vector<unsigned char>& bytes);

private:
    std::vector<unsigned char> pixels_;
};
