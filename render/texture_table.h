// The texture bitmaps that texture fills (fill kinds above 100) paint with.
// The editing view owns them and hands its table here once it has loaded
// them: entry 2 * (t - 101) is texture t, entry 2 * (t - 101) + 1 the same
// texture turned by 90 degrees. Fill kinds 101 to 500 are texture t = kind,
// kinds 501 and above the turned texture t = kind - 400.
#pragma once
#include <windows.h>

const int kTextureKindFirst = 101;
const int kTextureKindTurned = 501;

// The view's table: `count` bitmaps (entries may be null). The table stays
// the caller's; pass null / 0 to forget it.
void SetTextureBitmaps(const HBITMAP* bitmaps, int count);
// The bitmap of a texture fill kind; null when the kind is no texture or its
// bitmap is missing (the painters then fill white).
HBITMAP TextureBitmapForKind(int fillKind);
