/*
 * Builds a decorated-text engine for style tests whose work surfaces are made once in the
 * constructor: surface 1 at the picture's size, every other one at the cell's size. Prepare paints
 * a known scene onto them, then the engine's style drawing can run, and the counting methods read
 * surface 1 back through FilterBits to tell where marks landed. Every method numbers surfaces from
 * 1, stored at pairs[n - 1].
 */
#include "tests/decotext/deco_style_cell.h"

#include "filters/filter.h"

namespace dtest {

StyleCell::StyleCell() {
    HDC screen = GetDC(nullptr);
    // ready stays true only while each Make returns 1; the && stops making surfaces after the
    // first failure.
    ready = engine.pairs[0].Make(screen, kPictureWidth, kPictureHeight) == 1;
    for (int i = 1; i < kDecoWorkPairs; ++i)
        ready = ready && engine.pairs[i].Make(screen, kCellWidth, kCellHeight) == 1;
    ReleaseDC(nullptr, screen);
}

StyleCell::~StyleCell() = default;

void StyleCell::Fill(int n, COLORREF colour) {
    WorkSurfacePair& s = engine.pairs[n - 1];
    RECT r = {0, 0, s.width, s.height};
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(s.dc, &r, b);
    DeleteObject(b);
}

// The created pen and brush are deselected before DeleteObject, so neither is still selected in a
// dc when deleted.
void StyleCell::Prepare(COLORREF background, COLORREF shape, COLORREF scratch) {
    Fill(1, 0xFFFFFF);
    Fill(2, background);
    Fill(3, scratch);
    Fill(4, scratch);
    Fill(5, 0x000000);
    HDC cell = engine.pairs[1].dc;
    HBRUSH b = CreateSolidBrush(shape);
    HGDIOBJ oldBrush = SelectObject(cell, b);
    // The null pen leaves only the fill, so the cell holds two colours: background and shape.
    HGDIOBJ oldPen = SelectObject(cell, GetStockObject(NULL_PEN));
    Ellipse(cell, kShape.left, kShape.top, kShape.right, kShape.bottom);
    SelectObject(cell, oldPen);
    SelectObject(cell, oldBrush);
    DeleteObject(b);
    HDC mask = engine.pairs[4].dc;
    // 0x0000FF is red as a COLORREF; the null brush leaves the ellipse's inside at black, so the
    // mask holds only a 6-pixel ring.
    HPEN pen = CreatePen(PS_SOLID, 6, 0x0000FF);
    oldPen = SelectObject(mask, pen);
    oldBrush = SelectObject(mask, GetStockObject(NULL_BRUSH));
    Ellipse(mask, kShape.left, kShape.top, kShape.right, kShape.bottom);
    SelectObject(mask, oldBrush);
    SelectObject(mask, oldPen);
    DeleteObject(pen);
}

std::vector<COLORREF> StyleCell::Pixels(int n) const {
    FilterBits bits;
    std::vector<COLORREF> out;
    // A bitmap that cannot be loaded gives an empty vector.
    if (!bits.Load(engine.pairs[n - 1].bitmap)) return out;
    const FilterLayout& l = bits.Layout();
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) out.push_back(CFilter::ReadColour(bits.At(x, y), l.bytesPixel));
    return out;
}

namespace {

bool InCell(int x, int y) {
    // Half-open bounds: with the header's constants the cell covers x 28..67 and y 22..55.
    return x >= kCellX && y >= kCellY && x < kCellX + kCellWidth && y < kCellY + kCellHeight;
}

}  // namespace

int StyleCell::MarksOutsideCell() const {
    const std::vector<COLORREF> p = Pixels(1);
    int n = 0;
    // Rows are indexed by kPictureWidth because surface 1 was made at the picture's size.
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            if (!InCell(x, y) && p[y * kPictureWidth + x] != 0xFFFFFF) ++n;
    return n;
}

int StyleCell::MarksInsideCell() const {
    const std::vector<COLORREF> p = Pixels(1);
    int n = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            if (InCell(x, y) && p[y * kPictureWidth + x] != 0xFFFFFF) ++n;
    return n;
}

int StyleCell::PictureCount(COLORREF colour) const {
    int n = 0;
    for (COLORREF c : Pixels(1))
        if (c == colour) ++n;
    return n;
}

}  // namespace dtest
