// A video frame as a packed DIB (info header, colour table or masks,
// pixels), as a renderer or a frame grabber hands it over, made into a bitmap
// a picture file can hold: uncompressed frames stay as they are, frames in a
// YUV form become 24-bit bottom-up bitmaps.
#pragma once
#include <cstddef>
#include <vector>

// Whether the frame is a DIB whose header, table and pixels all lie within
// its bytes, of a size a picture may have, in a form this program reads.
bool IsReadableFrameDib(const std::vector<unsigned char>& dib);

// Turns a frame in a YUV form (YV12, I420, IYUV, NV12, YUY2, YUYV, YVYU,
// UYVY) into a 24-bit bitmap with its rows from the bottom, in place; an
// uncompressed RGB frame is left as it is. False (dib unchanged) when the
// frame is in neither form, or its bytes are fewer than its header claims.
bool MakeFrameRgb(std::vector<unsigned char>& dib);

// Where the pixels start in a packed DIB: after its header and its colour
// table or colour masks (at most its size).
size_t PackedDibPixelOffset(const std::vector<unsigned char>& dib);
