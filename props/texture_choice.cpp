/*
 * Maps texture fill kinds to atlas tiles and back, and does the pixel arithmetic of the dialog's
 * picture. Tiles are numbered row by row, 20 to a row. A kind in the upright or turned range gives
 * its tile by subtracting that range's first kind, and TextureKindOf adds it back. The grid
 * helpers split a rectangle into 20 equal columns and 20 equal rows, so TextureTileAt and
 * TextureTileCell agree up to integer rounding.
 */
#include "props/texture_choice.h"

TextureChoice TextureChoiceOfKind(int fillKind, bool lastTurned)
{
    if (fillKind >= kTextureUprightFirst && fillKind < kTextureUprightFirst + kTextureTiles)
        return {fillKind - kTextureUprightFirst, false};
    if (fillKind >= kTextureTurnedFirst && fillKind < kTextureTurnedFirst + kTextureTiles)
        return {fillKind - kTextureTurnedFirst, true};
    // Kinds past the turned range mark the last tile, and any other kind marks tile 3.
    return {fillKind >= kTextureTurnedFirst + kTextureTiles ? kTextureTiles - 1 : 3, lastTurned};
}

int TextureKindOf(int tile, bool turned)
{
    return tile + (turned ? kTextureTurnedFirst : kTextureUprightFirst);
}

int TextureTileAt(const RECT& grid, int x, int y)
{
    const int w = grid.right - grid.left, h = grid.bottom - grid.top;
    if (w <= 0 || h <= 0 || x < grid.left || x >= grid.right || y < grid.top || y >= grid.bottom)
        return -1;
    // With a 400-pixel grid starting at 0, x = 45 lands in column 45 * 20 / 400 = 2.
    const int column = (x - grid.left) * kTextureColumns / w;
    const int row = (y - grid.top) * kTextureColumns / h;
    const int tile = row * kTextureColumns + column;
    return tile >= 0 && tile < kTextureTiles ? tile : -1;
}

int TextureTileAfterKey(int tile, UINT virtualKey)
{
    int step = 0;
    switch (virtualKey) {
    case VK_LEFT: step = -1; break;
    case VK_RIGHT: step = 1; break;
    case VK_UP: step = -kTextureColumns; break;
    case VK_DOWN: step = kTextureColumns; break;
    default: return tile;
    }
    const int next = tile + step;
    return next >= 0 && next < kTextureTiles ? next : tile;
}

RECT TextureTileCell(const RECT& grid, int tile)
{
    const int w = grid.right - grid.left, h = grid.bottom - grid.top;
    const int left = grid.left + (tile % kTextureColumns) * w / kTextureColumns;
    const int top = grid.top + (tile / kTextureColumns) * h / kTextureColumns;
    return RECT{left, top, left + w / kTextureColumns, top + h / kTextureColumns};
}

TextureLayout LayoutTextureDialog(int width, int height, int buttonBottom)
{
    // With height 402 and buttons ending at 50, s = 400 - 348 / 7 = 351. The grid then spans 52 to
    // 351 and the sample 351 to 400.
    const int s = (height - 2) - ((height - 2) - buttonBottom - 2) / 7;
    TextureLayout l;
    l.grid = RECT{2, buttonBottom + 2, width - 2, s};
    l.sample = RECT{2, s, width - 2, height - 2};
    l.both = RECT{2, buttonBottom + 2, width - 2, height - 2};
    return l;
}
