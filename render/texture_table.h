// The texture bitmaps that texture fills (fill kinds above 100) paint with.
// Entry 2 * (t - 101) is texture t, entry 2 * (t - 101) + 1 the same texture
// turned by 90 degrees. Fill kinds 101 to 500 are texture t = kind, kinds 501
// and above the turned texture t = kind - 400.
//
// The editing view names the sheet its textures are cut from; each texture's
// bitmaps are made from it when a fill first asks for that texture, so that
// a start that paints none makes none. A table of ready bitmaps may be handed
// over instead: it is used while it is set.
#pragma once
#include <windows.h>

const int kTextureKindFirst = 101;
const int kTextureKindTurned = 501;

// A table of `count` ready bitmaps (entries may be null). The table stays the
// caller's; pass null / 0 to forget it.
void SetTextureBitmaps(const HBITMAP* bitmaps, int count);
// The sheet of textures: the bitmap resource `resourceId` of `module`, tiles
// of `tile` x `tile` pixels, `columns` to a row, `count` textures in reading
// order. The bitmaps made from an earlier sheet are deleted; a null module
// forgets the sheet.
void SetTextureSheet(HINSTANCE module, UINT resourceId, int tile, int columns, int count);
// The bitmap of a texture fill kind; null when the kind is no texture or its
// bitmap is missing or cannot be made (the painters then fill white).
HBITMAP TextureBitmapForKind(int fillKind);
