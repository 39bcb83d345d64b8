// The pictures of the season overlays, drawn in code: each a bitmap
// compatible with the given DC, or null when it cannot be made. The caller
// deletes it.
#pragma once
#include <windows.h>

namespace transition_art {

// 400 x 200: a dawn sky over a mountain ridge.
HBITMAP DawnSky(HDC dc);
// 16 x 15: a yellow glow on black (a firefly).
HBITMAP Glow(HDC dc);
// 325 x 29: five 65 x 29 frames of a flying bird on white.
HBITMAP Birds(HDC dc);
// 16 x 17: a blue and white snow ball on white.
HBITMAP SnowBall(HDC dc);

// The season scenes draw their sprites on the overlay's bits (set, the
// default) or one by one with TransparentBlt (clear); both give the same
// picture.
extern bool spritesOnBits;
// The overlay frames mix the overlay into the picture on the bits at 32 bits
// per pixel (set, the default) or with AlphaBlend (clear); both give the
// same frames.
extern bool blendOnBits;

}  // namespace transition_art
