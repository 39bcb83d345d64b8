// What the headers of icons and TIFFs say of the pictures in them, read
// before any decoder sees the bytes: every offset and count is held to the
// n bytes given, whatever they hold.
#pragma once
#include <cstddef>

// An icon's size: the largest width and the largest height among its
// images (each from the image's own header, a PNG's or a bitmap's, or from
// the directory when that cannot be read). False when the directory lies
// outside the bytes or holds no image.
bool IconClaimedSize(const unsigned char* bytes, size_t n, long long& width, long long& height);

// The first image of an icon (the one the decoders make the icon's
// picture of): its place in the bytes, and whether it is a PNG. False when
// its directory entry or its bytes lie outside the n bytes.
bool IconFirstImage(const unsigned char* bytes, size_t n, size_t& offset, size_t& size, bool& png);

// A TIFF's size: the width and length of its first image directory (the
// page the decoders read). False when the directory lies outside the bytes
// or lacks either.
bool TiffClaimedSize(const unsigned char* bytes, size_t n, long long& width, long long& height);
