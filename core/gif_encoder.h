// A GIF89a writer for still pictures: one image with a global colour table
// of up to 256 colours and a graphic control extension.
#pragma once
#include <cstdint>
#include <vector>

// pixels: width × height top-down, 0x00RRGGBB each (the high byte is ignored).
// A picture of at most 256 colours keeps them exactly; others are mapped to
// the nearest colour of a fixed palette (6 × 7 × 6 levels and greys).
// transparentIndexOf: the colour to mark transparent (-1 none); it gets its own entry.
bool EncodeGif(const uint32_t* pixels, int width, int height, int transparentColour,
               std::vector<unsigned char>& out);
