// A copy that leaves out the pixels of one colour, as the system's
// transparent blit makes it, done in memory where both device contexts are
// memory DCs holding 32-bit bitmaps (the work surfaces and the slide
// surfaces of the outputs); every other device context goes through the
// system's call.
#pragma once
#include <windows.h>

// Copies the width x height pixels of src at (0, 0) onto dst at (x, y),
// leaving out those of colour key (its high byte ignored). 1, or 0 when a
// device context is missing or the copy failed.
int KeyedBlit(HDC dst, int x, int y, int width, int height, HDC src, COLORREF key);
