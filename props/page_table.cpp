// The table page: the group "表" (the line round the whole table) and the
// group "セル" (the look of the selected cells), whose write-back hands one
// attribute code to the table engine for every selected cell.
#include <cstring>
#include <memory>
#include "core/document_context.h"
#include "core/vocabulary.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/pages.h"
#include "render/tablesub.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

bool IsTable(int t)
{
    return Doc().tables && t >= 0 && t < Doc().header.tableCount && t < kTablePoolSlots;
}

// The three lines of a cell: the diagonal, the right and the bottom side.
struct Side {
    const char* name;
    int32_t TableCell::*colour;
    int32_t TableCell::*width;
    int32_t TableCell::*style;
};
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
const Margin kMargins[] = {
    {"左余白", &TableCell::marginLeft, "左側の余白を指定します。\n"},
    {"上余白", &TableCell::marginTop, "上側の余白を指定します。\n"},
    {"右余白", &TableCell::marginRight, "右側の余白を指定します。\n"},
    {"下余白", &TableCell::marginBottom, "下側の余白を指定します。\n"},
};

const char* const kAlignH[] = {"左", "中央", "右"};
const char* const kAlignV[] = {"上", "中央", "下"};

std::string AlignText(int v, const char* const* names)
{
    return names[v == 0 ? 0 : (v == 2 ? 2 : 1)];
}

int AlignValue(const std::string& t, const char* const* names)
{
    return t == names[0] ? 0 : (t == names[2] ? 2 : 1);
}

std::string Pixels(int lo, int hi)
{
    return sjis::Format("(%d～%dピクセル)", lo, hi);
}

// The cell-page attribute code of an item and the value it passes.
struct CellWrite {
    int code = -1;
    int value = 0;
    int colour = static_cast<int>(kWhite);
    std::string text;
    int flag = 0;
};

CellWrite CellWriteOf(const PageEdit& e)
{
    CellWrite w;
    const std::string& l = e.Label();
    auto colour = [&](int code) {
        w.code = code;
        w.value = 0;
        w.colour = static_cast<int>(e.Colour());
    };
    if (l == "内面色") {
        colour(1);
        return w;
    }
    for (int s = 0; s < 3; ++s) {
        const std::string name = kSides[s].name;
        if (l == name + "の色") {
            colour(10 + s);
        } else if (l == name + "の太さ") {
            w.code = 20 + s;
            w.value = e.Int();
        } else if (l == name + "の線種") {
            w.code = 30 + s;
            w.value = page::Clamp(ChosenOptionIndex(e.item), 0, kLineStyleNamesCount - 1);
        }
        if (w.code >= 0)
            return w;
    }
    for (int m = 0; m < 4; ++m)
        if (l == kMargins[m].label) {
            w.code = 40 + m;
            w.value = e.Int();
            return w;
        }
    if (l == "水平配置") {
        w.code = 50;
        w.value = AlignValue(e.Text(), kAlignH);
    } else if (l == "垂直配置") {
        w.code = 51;
        w.value = AlignValue(e.Text(), kAlignV);
    } else if (l == "行間") {
        w.code = 52;
        w.value = e.Int();
    } else if (l == "文字色") {
        colour(60);
    } else if (l == "フォント") {
        w.code = 70;
        w.text = e.Text();
    } else if (l == "太字") {
        w.code = 80;
        w.flag = e.item.Value().AsBool() ? -1 : 0;
    }
    return w;
}

}  // namespace

std::unique_ptr<FwPropItem> BuildTableGroup(int shownIndex, const PageImages& images)
{
    const int t = shownIndex - kTableSelectionBase;
    if (shownIndex < kTableSelectionBase || !IsTable(t))
        return nullptr;
    const TableRecord& table = Doc().tables[t];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup("表");
    FwPropItem& g = *owned;
    page::AddColour(g, "外周線色", static_cast<COLORREF>(table.outlineColour), "外周線なし", "表の外周線の色を指定します。");
    page::AddNumber(g, "外周線の太さ", table.outlineWidth, 1, 20, "表の外周線の太さを指定します。\n(1～20ピクセル)");
    page::AddLineStyleList(g, "外周線の種類", table.outlineStyle, images.lineStyles, "表の枠線の種類を指定します。");
    return owned;
}

std::unique_ptr<FwPropItem> BuildCellGroup(const PageImages& images, HWND pane)
{
    const CTableSub& engine = TableEngine();
    if (!engine.HasCellSelection() || !IsTable(engine.cellTable))
        return nullptr;
    const TableRecord& table = Doc().tables[engine.cellTable];
    const TableCell& first = table.cells[engine.firstColumn][engine.firstRow];
    // The right and bottom lines shown are those along the right and lower
    // edge of the selected block.
    const TableCell* sideCell[3] = {&first, &table.cells[engine.lastColumn][engine.firstRow],
                                    &table.cells[engine.firstColumn][engine.lastRow]};
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup("セル");
    FwPropItem& g = *owned;
    page::AddColour(g, "内面色", static_cast<COLORREF>(first.fillColour), "内面色なし", "表の内面色を指定します。");
    for (int s = 0; s < 3; ++s) {
        const std::string name = kSides[s].name;
        const TableCell& c = *sideCell[s];
        page::AddColour(g, name + "の色", static_cast<COLORREF>(c.*kSides[s].colour), "線なし",
                        name + "の線色を指定します。");
        page::AddNumber(g, name + "の太さ", c.*kSides[s].width, 1, 20,
                        name + "の線の太さを指定します。\n(1～20ピクセル)");
        page::AddLineStyleList(g, name + "の線種", c.*kSides[s].style, images.lineStyles,
                               name + "の線の種類を指定します。");
    }
    for (const Margin& m : kMargins)
        page::AddNumber(g, m.label, first.*m.field, 0, 100, m.line + Pixels(0, 100));
    page::AddList(g, "水平配置", AlignText(first.horizontalAlign, kAlignH), {kAlignH[0], kAlignH[1], kAlignH[2]},
                  "テキストの水平配置を指定します。\n次のうちのどれかです。 : 左, 中央, 右");
    page::AddList(g, "垂直配置", AlignText(first.verticalAlign, kAlignV), {kAlignV[0], kAlignV[1], kAlignV[2]},
                  "テキストの垂直配置を指定します。\n次のうちのどれかです。 : 上, 中央, 下");
    page::AddNumber(g, "行間", first.lineSpacing, -20, 20, "行間を指定します。\n" + Pixels(-20, 20));
    page::AddColour(g, "文字色", static_cast<COLORREF>(first.textColour), "内面色なし", "文字の色を指定します。");
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    sjis::CopyToBuffer(font.lfFaceName, LF_FACESIZE, std::string(first.fontFace, strnlen(first.fontFace, sizeof first.fontFace)));
    HDC dc = GetDC(pane);
    font.lfHeight = -MulDiv(first.fontSize, dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96, 72);
    if (dc)
        ReleaseDC(pane, dc);
    g.Add(FwPropItem::MakeFont(0, "フォント", font, first.fontSize, "フォントを指定します。"));
    g.Add(FwPropItem::MakeCheck(0, "太字", first.fontBold != 0, "フォントを太字にするかどうかを指定します。"));
    return owned;
}

bool WriteTableItem(PageEdit& e)
{
    if (!IsTable(e.objectIndex))
        return false;
    TableRecord& t = Doc().tables[e.objectIndex];
    const std::string& l = e.Label();
    if (l == "外周線色")
        e.Store(t.outlineColour, static_cast<int>(e.Colour()), 0);
    else if (l == "外周線の太さ")
        e.Store(t.outlineWidth, page::Clamp(e.Int(), 0, 100), 0);
    else if (l == "外周線の種類")
        e.Store(t.outlineStyle, page::Clamp(ChosenOptionIndex(e.item), 0, kLineStyleNamesCount - 1), 0);
    else
        return false;
    return true;
}

bool WriteCellItem(PageEdit& e)
{
    const CellWrite w = CellWriteOf(e);
    if (w.code < 0)
        return false;
    CTableSub& engine = TableEngine();
    // The engine writes the cells of its selection, in the table that holds it.
    if (!engine.HasCellSelection() || !IsTable(engine.cellTable))
        return true;
    TableRecord& table = Doc().tables[engine.cellTable];
    std::unique_ptr<TableRecord> before(new TableRecord(table));
    if (!engine.ApplyToSelectedCells(w.code, w.value, w.colour, w.text, w.flag))
        return true;
    // The undo step must hold the table as it was: put it back for it.
    std::unique_ptr<TableRecord> after(new TableRecord(table));
    table = *before;
    e.Write();
    table = *after;
    e.changed = true;
    return true;
}
