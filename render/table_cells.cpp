// Writes one attribute into every cell of the cell selection, for the cell
// page of the property pane. Codes: 1 fill; 10-12 line colour of the
// diagonal, right and bottom side; 20-22 their widths; 30-32 their styles;
// 40-43 margins left, top, right, bottom; 50 horizontal and 51 vertical
// alignment; 52 line spacing; 60 text colour; 70 the font from a text
// "face(size)"; 80 bold. Numbers are clamped to what the page offers.
#include "render/tablesub.h"
#include <cstdlib>
#include <cstring>
#include "fw/sjis.h"
#include "render/figure.h"
#include "render/table_common.h"

using tablesub::Clamp;

namespace {

bool Store(int32_t& field, int value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The field of a code in a cell, with the value clamped for it; null for a
// code that names no integer field.
int32_t* FieldOf(TableCell& c, int code, int& value, int colour)
{
    switch (code) {
    case 1: value = colour; return &c.fillColour;
    case 10: value = colour; return &c.diagonalColour;
    case 11: value = colour; return &c.rightColour;
    case 12: value = colour; return &c.bottomColour;
    case 20: case 21: case 22:
        value = Clamp(value, 1, 20);
        return code == 20 ? &c.diagonalWidth : code == 21 ? &c.rightWidth : &c.bottomWidth;
    case 30: case 31: case 32:
        value = Clamp(value, 0, kLineStyleCount - 1);
        return code == 30 ? &c.diagonalStyle : code == 31 ? &c.rightStyle : &c.bottomStyle;
    case 40: case 41: case 42: case 43: {
        value = Clamp(value, 0, 100);
        int32_t* margins[4] = {&c.marginLeft, &c.marginTop, &c.marginRight, &c.marginBottom};
        return margins[code - 40];
    }
    case 50: value = Clamp(value, 0, 2); return &c.horizontalAlign;
    case 51: value = Clamp(value, 0, 2); return &c.verticalAlign;
    case 52: value = Clamp(value, -20, 20); return &c.lineSpacing;
    case 60: value = colour; return &c.textColour;
    case 80: return &c.fontBold;
    default: return nullptr;
    }
}

// "face(12)" -> face and size 8..500; false without "(" or ")".
bool ParseFont(const std::string& text, std::string& face, int& size)
{
    const size_t open = sjis::FindLastChar(text, '(');
    if (open == sjis::npos)
        return false;
    const size_t close = sjis::Find(text, ")", open + 1);
    if (close == sjis::npos)
        return false;
    // The face fits the 32-byte field with its NUL, cut at a whole character.
    face = sjis::CutToBytes(text.substr(0, open), sizeof(TableCell::fontFace) - 1);
    size = Clamp(std::atoi(text.substr(open + 1, close - open - 1).c_str()), 8, 500);
    return true;
}

}  // namespace

int CTableSub::ApplyToSelectedCells(DocumentPools& doc, int code, int value, int colour, const std::string& text,
                                    int flag)
{
    // Always the table whose cells are selected.
    if (!HasCellSelection(doc))
        return 0;
    const int table = cellTable;
    TableRecord& t = doc.tables[table];
    std::string face;
    int size = 0;
    if (code == 70 && !ParseFont(text, face, size))
        return 0;
    if (code == 80)
        value = flag;
    bool changed = false;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) {
            int c0, r0, c1, r1;
            GetMergedRange(doc, c, c0, table, r, r0, c1, r1);
            int tc = c, tr = r;
            if (c1 > c0 && (code == 11 || code == 21 || code == 31))
                tc = c1;
            else if (r1 > r0 && (code == 12 || code == 22 || code == 32))
                tr = r1;
            TableCell& cell = t.cells[tc][tr];
            if (code == 70) {
                const std::string now = tablesub::FontFace(cell);
                if (now != face || cell.fontSize != size) {
                    std::memset(cell.fontFace, 0, sizeof cell.fontFace);
                    std::memcpy(cell.fontFace, face.data(), face.size());
                    cell.fontSize = size;
                    changed = true;
                }
                continue;
            }
            int v = value;
            int32_t* field = FieldOf(cell, code, v, colour);
            if (field && Store(*field, v))
                changed = true;
        }
    return changed ? 1 : 0;
}
