// The texture bitmaps of the texture fills.
#include "render/texture_table.h"

namespace {
const HBITMAP* g_textures = nullptr;
int g_textureCount = 0;
}

void SetTextureBitmaps(const HBITMAP* bitmaps, int count)
{
    g_textures = count > 0 ? bitmaps : nullptr;
    g_textureCount = bitmaps ? (count > 0 ? count : 0) : 0;
}

HBITMAP TextureBitmapForKind(int fillKind)
{
    if (fillKind < kTextureKindFirst || !g_textures)
        return nullptr;
    // Kinds come from documents: any value is possible, and one past the
    // table must not be read.
    long long index;
    if (fillKind < kTextureKindTurned)
        index = 2LL * (fillKind - kTextureKindFirst);
    else
        index = 2LL * (static_cast<long long>(fillKind) - 400 - kTextureKindFirst) + 1;
    if (index < 0 || index >= g_textureCount)
        return nullptr;
    return g_textures[index];
}
