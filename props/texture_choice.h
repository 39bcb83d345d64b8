// The texture dialog's arithmetic: the 400 tiles of the atlas (20 x 20 tiles
// of 40 x 40 pixels), the fill kinds that name them (101 + n upright,
// 501 + n turned by 90 degrees), the tile under a point, the tile after an
// arrow key, and the dialog's layout.
#pragma once
#include <windows.h>

const int kTextureTiles = 400;
const int kTextureColumns = 20;
const int kTextureUprightFirst = 101;
const int kTextureTurnedFirst = 501;

struct TextureChoice {
    int tile;
    bool turned;
};
// The tile a fill kind names, and whether it is turned: taken from the kind's
// own range, so that confirming without a change stores the kind unchanged.
// A kind that is no texture marks tile 3 with the turn the user chose last.
TextureChoice TextureChoiceOfKind(int fillKind, bool lastTurned);
int TextureKindOf(int tile, bool turned);
// The tile under (x, y) of the picture drawn into `grid`, or -1.
int TextureTileAt(const RECT& grid, int x, int y);
// The tile after an arrow key: left and right run on across row ends, up and
// down move a row; a move past the first or last tile stays where it is.
int TextureTileAfterKey(int tile, UINT virtualKey);
// The tile's cell in the picture drawn into `grid`.
RECT TextureTileCell(const RECT& grid, int tile);

struct TextureLayout {
    RECT grid;     // the picture of all tiles
    RECT sample;   // the strip below it showing the chosen tile
    RECT both;
};
// For a client area of width x height whose buttons end at buttonBottom: the
// sample takes about a seventh of the space below the buttons.
TextureLayout LayoutTextureDialog(int width, int height, int buttonBottom);
