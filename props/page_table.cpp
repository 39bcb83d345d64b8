// The table page: the group "表" (the line round the whole table) and the
// group "セル" (the look of the selected cells), whose write-back hands one
// attribute code to the table engine for every selected cell.
#include <cstring>
#include <memory>
#include "core/document_pools.h"
#include "core/vocabulary.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/pages.h"
#include "render/tablesub.h"

namespace {

// Colour items and the fill pass their chosen colour, so this white stays only in writes for items
// that carry no colour.
const COLORREF kWhite = RGB(255, 255, 255);

// A table index counts only while the pool exists and the index is below both the document's table
// count and the pool's slot count.
bool IsTable(const DocumentPools& doc, int t)
{
    return doc.tables && t >= 0 && t < doc.header.tableCount && t < kTablePoolSlots;
}

// The three lines of a cell: the diagonal, the right and the bottom side.
struct Side {
    const char* name;
    int32_t TableCell::*colour;
    int32_t TableCell::*width;
    int32_t TableCell::*style;
};
// The order here is the offset s added to the side colour, width and style codes: the diagonal is
// +0, the right side +1, the bottom +2.
const Side kSides[] = {
    {"斜線", &TableCell::diagonalColour, &TableCell::diagonalWidth, &TableCell::diagonalStyle},
    {"右辺", &TableCell::rightColour, &TableCell::rightWidth, &TableCell::rightStyle},
    {"下辺", &TableCell::bottomColour, &TableCell::bottomWidth, &TableCell::bottomStyle},
};

struct Margin {
    const char* label;
    int32_t TableCell::*field;
    const char* line;
};
// Margin m takes code kCodeMargin + m, so left, top, right and bottom are codes 40 to 43.
const Margin kMargins[] = {
    {"左余白", &TableCell::marginLeft, "左側の余白を指定します。\n"},
    {"上余白", &TableCell::marginTop, "上側の余白を指定します。\n"},
    {"右余白", &TableCell::marginRight, "右側の余白を指定します。\n"},
    {"下余白", &TableCell::marginBottom, "下側の余白を指定します。\n"},
};

const char* const kAlignH[] = {"左", "中央", "右"};
const char* const kAlignV[] = {"上", "中央", "下"};

// Only 0 and 2 get their own entries; any other stored value shows the middle one, so a stored 7
// shows "中央".
std::string AlignText(int v, const char* const* names)
{
    return names[v == 0 ? 0 : (v == 2 ? 2 : 1)];
}

// Text matching neither end entry, an empty string included, reads back as 1, the middle.
int AlignValue(const std::string& t, const char* const* names)
{
    return t == names[0] ? 0 : (t == names[2] ? 2 : 1);
}

// The ids of the table group's items.
enum TableItemId : UINT {
    // These ids stay below kCellItemBase, so CellWriteOf never takes a table-group item for a cell
    // item.
    kTableOutlineColour = 0x60001,
    kTableOutlineWidth,
    kTableOutlineStyle,
};

// A cell item's id is this base plus the attribute code the table engine
// takes for it.
const UINT kCellItemBase = 0x61000;
// Each id is the base plus a code. For example, the bottom side's width is 0x61000 + 20 + 2, and
// bold is 0x61000 + 80, the top of the cell range.
const int kCodeFill = 1, kCodeSideColour = 10, kCodeSideWidth = 20, kCodeSideStyle = 30, kCodeMargin = 40,
          kCodeAlignH = 50, kCodeAlignV = 51, kCodeLineSpacing = 52, kCodeTextColour = 60, kCodeFont = 70,
          kCodeBold = 80;

UINT CellItem(int code)
{
    return kCellItemBase + code;
}

std::string Pixels(int lo, int hi)
{
    return sjis::Format("(%d～%dピクセル)", lo, hi);
}

// The cell-page attribute code of an item and the value it passes.
struct CellWrite {
    // A code of -1 marks an item that is not a cell item; WriteCellItem then returns false.
    int code = -1;
    int value = 0;
    int colour = static_cast<int>(kWhite);
    std::string text;
    int flag = 0;
};

CellWrite CellWriteOf(const PropertyEdit& e)
{
    CellWrite w;
    const UINT id = e.item.Id();
    // An id inside the range that matches no case, such as base + 5, falls to default and keeps
    // code -1.
    if (id < kCellItemBase || id > CellItem(kCodeBold))
        return w;
    const int code = static_cast<int>(id - kCellItemBase);
    switch (code) {
    case kCodeFill:
    case kCodeSideColour: case kCodeSideColour + 1: case kCodeSideColour + 2:
    case kCodeTextColour:
        w.code = code;
        // Colour items send their colour in its own field, with value left at 0.
        w.value = 0;
        w.colour = static_cast<int>(e.Colour());
        break;
    case kCodeSideWidth: case kCodeSideWidth + 1: case kCodeSideWidth + 2:
    case kCodeMargin: case kCodeMargin + 1: case kCodeMargin + 2: case kCodeMargin + 3:
    case kCodeLineSpacing:
        w.code = code;
        w.value = e.Int();
        break;
    case kCodeSideStyle: case kCodeSideStyle + 1: case kCodeSideStyle + 2:
        w.code = code;
        // The chosen row of the line-style list becomes the value, held within the line-style
        // names.
        w.value = page::Clamp(ChosenOptionIndex(e.item), 0, kLineStyleNamesCount - 1);
        break;
    case kCodeAlignH:
        w.code = code;
        w.value = AlignValue(e.Text(), kAlignH);
        break;
    case kCodeAlignV:
        w.code = code;
        w.value = AlignValue(e.Text(), kAlignV);
        break;
    case kCodeFont:
        w.code = code;
        w.text = e.Text();
        break;
    case kCodeBold:
        w.code = code;
        // A ticked bold box is sent as -1 and an unticked one as 0.
        w.flag = e.item.Value().AsBool() ? -1 : 0;
        break;
    default:
        break;
    }
    return w;
}

}  // namespace

std::unique_ptr<FwPropItem> BuildTableGroup(const DocumentPools& doc, int shownIndex, const PageImages& images)
{
    // Shown indices from kTableSelectionBase up stand for tables. With a base b, index b + 2 is
    // table 2, and anything below b is no table.
    const int t = shownIndex - kTableSelectionBase;
    if (shownIndex < kTableSelectionBase || !IsTable(doc, t))
        return nullptr;
    const TableRecord& table = doc.tables[t];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup("表", kGroupIdTable);
    FwPropItem& g = *owned;
    page::AddColour(g, "外周線色", static_cast<COLORREF>(table.outlineColour), "外周線なし", "表の外周線の色を指定します。",
                    kTableOutlineColour);
    page::AddNumber(g, "外周線の太さ", table.outlineWidth, 1, 20, "表の外周線の太さを指定します。\n(1～20ピクセル)",
                    kTableOutlineWidth);
    page::AddLineStyleList(g, "外周線の種類", table.outlineStyle, images.lineStyles, "表の枠線の種類を指定します。",
                           kTableOutlineStyle);
    return owned;
}

std::unique_ptr<FwPropItem> BuildCellGroup(const DocumentPools& doc, const PageImages& images, HWND pane)
{
    const CTableSub& engine = TableEngine();
    if (!engine.HasCellSelection(doc) || !IsTable(doc, engine.cellTable))
        return nullptr;
    const TableRecord& table = doc.tables[engine.cellTable];
    // Cells are indexed [column][row]. The block's top-left cell supplies every shown value except
    // the right and bottom lines.
    const TableCell& first = table.cells[engine.firstColumn][engine.firstRow];
    // The right and bottom lines shown are those along the right and lower
    // edge of the selected block.
    const TableCell* sideCell[3] = {&first, &table.cells[engine.lastColumn][engine.firstRow],
                                    &table.cells[engine.firstColumn][engine.lastRow]};
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup("セル", kGroupIdCell);
    FwPropItem& g = *owned;
    page::AddColour(g, "内面色", static_cast<COLORREF>(first.fillColour), "内面色なし", "表の内面色を指定します。",
                    CellItem(kCodeFill));
    // The loop index s picks both the cell from sideCell and the code offset, so each line item
    // reads and writes the same side.
    for (int s = 0; s < 3; ++s) {
        const std::string name = kSides[s].name;
        const TableCell& c = *sideCell[s];
        page::AddColour(g, name + "の色", static_cast<COLORREF>(c.*kSides[s].colour), "線なし",
                        name + "の線色を指定します。", CellItem(kCodeSideColour + s));
        page::AddNumber(g, name + "の太さ", c.*kSides[s].width, 1, 20,
                        name + "の線の太さを指定します。\n(1～20ピクセル)", CellItem(kCodeSideWidth + s));
        page::AddLineStyleList(g, name + "の線種", c.*kSides[s].style, images.lineStyles,
                               name + "の線の種類を指定します。", CellItem(kCodeSideStyle + s));
    }
    for (int m = 0; m < 4; ++m)
        page::AddNumber(g, kMargins[m].label, first.*kMargins[m].field, 0, 100, kMargins[m].line + Pixels(0, 100),
                        CellItem(kCodeMargin + m));
    page::AddList(g, "水平配置", AlignText(first.horizontalAlign, kAlignH), {kAlignH[0], kAlignH[1], kAlignH[2]},
                  "テキストの水平配置を指定します。\n次のうちのどれかです。 : 左, 中央, 右", CellItem(kCodeAlignH));
    page::AddList(g, "垂直配置", AlignText(first.verticalAlign, kAlignV), {kAlignV[0], kAlignV[1], kAlignV[2]},
                  "テキストの垂直配置を指定します。\n次のうちのどれかです。 : 上, 中央, 下", CellItem(kCodeAlignV));
    page::AddNumber(g, "行間", first.lineSpacing, -20, 20, "行間を指定します。\n" + Pixels(-20, 20),
                    CellItem(kCodeLineSpacing));
    page::AddColour(g, "文字色", static_cast<COLORREF>(first.textColour), "内面色なし", "文字の色を指定します。",
                    CellItem(kCodeTextColour));
    // The default GUI font fills in the fields a cell does not store; the face is bounded by
    // strnlen because fontFace may fill its whole array with no terminator.
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    sjis::CopyToBuffer(font.lfFaceName, LF_FACESIZE, std::string(first.fontFace, strnlen(first.fontFace, sizeof first.fontFace)));
    HDC dc = GetDC(pane);
    // The point size becomes a negative logical height at the pane's vertical dpi, or 96 without a
    // DC. For example, 10 points at 96 dpi gives -MulDiv(10, 96, 72) = -13.
    font.lfHeight = -MulDiv(first.fontSize, dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96, 72);
    if (dc)
        ReleaseDC(pane, dc);
    g.Add(FwPropItem::MakeFont(CellItem(kCodeFont), "フォント", font, first.fontSize, "フォントを指定します。"));
    g.Add(FwPropItem::MakeCheck(CellItem(kCodeBold), "太字", first.fontBold != 0,
                                "フォントを太字にするかどうかを指定します。"));
    return owned;
}

bool WriteTableItem(PropertyEdit& e)
{
    // For the table group the edit's objectIndex is the table's own index. A value outside the
    // pool returns false, leaving the item to another writer.
    if (!IsTable(e.doc, e.objectIndex))
        return false;
    TableRecord& t = e.doc.tables[e.objectIndex];
    switch (e.item.Id()) {
    case kTableOutlineColour:
        e.Store(t.outlineColour, static_cast<int>(e.Colour()), 0);
        return true;
    case kTableOutlineWidth:
        e.Store(t.outlineWidth, page::Clamp(e.Int(), 0, 100), 0);
        return true;
    case kTableOutlineStyle:
        e.Store(t.outlineStyle, page::Clamp(ChosenOptionIndex(e.item), 0, kLineStyleNamesCount - 1), 0);
        return true;
    default:
        return false;
    }
}

bool WriteCellItem(PropertyEdit& e)
{
    // Everything the engine needs is read from the item before any table is touched.
    const CellWrite w = CellWriteOf(e);
    if (w.code < 0)
        return false;
    CTableSub& engine = TableEngine();
    // The engine writes the cells of its selection, in the table that holds it.
    if (!engine.HasCellSelection(e.doc) || !IsTable(e.doc, engine.cellTable))
        return true;
    TableRecord& table = e.doc.tables[engine.cellTable];
    // The engine changes the table in place, so a copy is taken first; BeginWrite waits until the
    // engine reports success.
    std::unique_ptr<TableRecord> before(new TableRecord(table));
    // When the engine reports failure no undo step is opened and the item counts as handled.
    if (!engine.ApplyToSelectedCells(e.doc, w.code, w.value, w.colour, w.text, w.flag))
        return true;
    // The undo step must hold the table as it was: put it back for it.
    std::unique_ptr<TableRecord> after(new TableRecord(table));
    table = *before;
    // BeginWrite sees the restored old table; the engine's result is then copied back over it.
    e.BeginWrite();
    table = *after;
    e.changed = true;
    return true;
}
