// A slide's decoded picture drawn over the display: rendered at its own size
// on the screen (one kept as its bytes alone at no more than the size it is
// shown at), then stretched with averaging to the size it is shown at.
#pragma once
#include <windows.h>

struct IPicture;

// Draws a decoded picture stretched over width x height of dc; false when
// the picture cannot be drawn (dc is then left as it was).
bool DrawPictureStretched(IPicture* picture, HDC dc, int width, int height);

// The picture drawn as DrawPictureStretched draws it, over a black bitmap of
// width x height compatible with the screen (the caller's to delete); null
// when no bitmap can be made. Any thread may call it.
HBITMAP DrawPictureStretchedAhead(IPicture* picture, int width, int height);
