// A decorated-text engine with one synthetic character cell: the text
// picture (surface 1) white, the cell (surface 2) a filled shape on its
// background, and the edge mask (surface 5) the shape's outline stroked in red.
#pragma once
#include <windows.h>
#include <vector>

#include "decotext/deco3dtext.h"

namespace dtest {

const int kPictureWidth = 96;
const int kPictureHeight = 80;
const int kCellWidth = 40;
const int kCellHeight = 34;
const int kCellX = 28;
const int kCellY = 22;
// The shape inside the cell.
const RECT kShape = {9, 8, 31, 26};

class StyleCell {
public:
    StyleCell();
    ~StyleCell();
    StyleCell(const StyleCell&) = delete;
    StyleCell& operator=(const StyleCell&) = delete;

    // Draws the cell: background, the shape in `shape` colour, its red edge
    // mask; clears the picture to white and fills the scratch surfaces.
    void Prepare(COLORREF background, COLORREF shape, COLORREF scratch = 0);
    // Surface n (1..5) filled with a colour.
    void Fill(int n, COLORREF colour);

    // The pixels of surface n (1..5), row by row, as 0xBBGGRR colours.
    std::vector<COLORREF> Pixels(int n) const;
    // Pixels of the picture outside the cell's place that are not white.
    int MarksOutsideCell() const;
    // Pixels of the picture inside the cell's place that are not white.
    int MarksInsideCell() const;
    // Pixels of the picture equal to a colour (as surface 1 stores it).
    int PictureCount(COLORREF colour) const;

    C3DText engine;
    bool ready = false;
};

}  // namespace dtest
