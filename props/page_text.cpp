// The text of an object: group "テキストと配置" (alignment, line spacing,
// margins, word wrap, writing direction) and group "文字" (font, font
// styles, text colours; for a decorated text also its direction, the order
// of its characters and the fill inside them), with their write-back.
#include <cstring>
#include "core/deco_text_selection.h"
#include "core/document_pools.h"
#include "core/object_record.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/pages.h"

namespace {

const char kLayoutGroup[] = "テキストと配置";
const char kFontGroup[] = "文字";

const char* const kAlignH[] = {"左", "中央", "右"};
const char* const kAlignV[] = {"上", "中央", "下"};
const char* const kDirections[] = {"横書き", "縦書き", "左縦書き"};
// The texture dialog's mode for the characters of a decorated text.
const int kLettersTextureMode = 5;

// The characters of a decorated text are shaded in their own colour only in
// the shaded style; a node or connector keeps other things in parameter 0.
const int kShadedDecoTextStyle = 11;
bool ShowsShadeColour(const ObjectRecord& r)
{
    return IsDecoText(r) && r.params[kParamDecoTextStyle] == kShadedDecoTextStyle;
}
bool ShowsLettersFill(const ObjectRecord& r)
{
    return IsDecoText(r) && r.params[kParamDecoTextStyle] == 0;
}

const AttributeRow& RowOf(AttributeId id)
{
    return *FindAttribute(id);
}
const char* LabelOf(AttributeId id)
{
    return RowOf(id).label;
}

std::vector<std::string> Names(const char* const* names, int count)
{
    return std::vector<std::string>(names, names + count);
}

// A three-way list: 0 and 2 are their own entries, any other value the middle one.
std::string ThreeWayText(int v, const char* const* names)
{
    return names[v == 0 ? 0 : (v == 2 ? 2 : 1)];
}
int ThreeWayValue(const std::string& text, const char* const* names)
{
    return text == names[0] ? 0 : (text == names[2] ? 2 : 1);
}

FwPropItem* Number(FwPropItem& g, AttributeId id, int value, const std::string& line)
{
    const AttributeRow& row = RowOf(id);
    return page::AddNumber(g, row.label, value, row.lo, row.hi,
                           line + sjis::Format("(%d～%dピクセル)", row.lo, row.hi), id);
}

FwPropItem* Check(FwPropItem& g, AttributeId id, int value, const char* description)
{
    return g.Add(FwPropItem::MakeCheck(id, LabelOf(id), value != 0, description));
}

FwPropItem* List(FwPropItem& g, AttributeId id, const std::string& shown, const std::vector<std::string>& options,
                 const char* description)
{
    return g.Add(FwPropItem::MakeCombo(id, LabelOf(id), shown, options, description));
}

// The fill kinds of the characters' inside: no own colours (they belong to plus objects).
std::vector<std::string> LettersFillEntries(int kind)
{
    std::vector<std::string> out;
    for (const std::string& e : page::FillKindEntries(kind))
        if (e != page::FillKindText(kFillOwnColours))
            out.push_back(e);
    return out;
}

// The font item's value: the face before the last "(", the size between it
// and the following ")"; false when either mark is missing.
bool ReadFontValue(const std::string& text, std::string* face, int* size)
{
    const size_t open = sjis::FindLastChar(text, '(');
    if (open == sjis::npos)
        return false;
    const size_t close = text.find(')', open + 1);
    if (close == std::string::npos)
        return false;
    long long n = 0;
    for (size_t i = open + 1; i < close && text[i] >= '0' && text[i] <= '9' && n < 100000; ++i)
        n = n * 10 + (text[i] - '0');
    // The face keeps whole characters and room for its terminator.
    *face = sjis::CutToBytes(text.substr(0, open), kFaceNameBytes - 1);
    const AttributeRow& row = RowOf(kAttrFont);
    *size = ClampToAttribute(row, static_cast<int>(n));
    return true;
}

}  // namespace

std::unique_ptr<FwPropItem> BuildTextLayoutGroup(const DocumentPools& doc, int objectIndex)
{
    if (!IsPageObject(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kLayoutGroup, kGroupIdTextLayout);
    FwPropItem& g = *owned;
    List(g, kAttrAlignH, ThreeWayText(r.alignH, kAlignH), Names(kAlignH, 3),
         "テキストの水平配置を指定します。\n次のうちのどれかです。 : 左, 中央, 右");
    List(g, kAttrAlignV, ThreeWayText(r.alignV, kAlignV), Names(kAlignV, 3),
         "テキストの垂直配置を指定します。\n次のうちのどれかです。 : 上, 中央, 下");
    Number(g, kAttrLineSpacing, r.lineSpacing, "行間を指定します。\n");
    Number(g, kAttrMarginLeft, r.marginLeft, "左側の余白を指定します。\n");
    Number(g, kAttrMarginTop, r.marginTop, "上側の余白を指定します。\n");
    Number(g, kAttrMarginRight, r.marginRight, "右側の余白を指定します。\n");
    Number(g, kAttrMarginBottom, r.marginBottom, "下側の余白を指定します。\n");
    Check(g, kAttrWordWrap, r.wordWrap, "ワードラップするかどうかを指定します。");
    const int direction = r.verticalWriting >= 0 && r.verticalWriting <= 2 ? r.verticalWriting : 0;
    List(g, kAttrVerticalWriting, kDirections[direction], Names(kDirections, 3),
         "文字方向を横書きにするか縦書きにするかを指定します。\n次のうちのどれかです。 : 横書き, 縦書き, 左縦書き");
    return owned;
}

std::unique_ptr<FwPropItem> BuildFontGroup(const DocumentPools& doc, int objectIndex, HWND pane)
{
    if (!IsPageObject(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    const bool deco = IsDecoText(r);
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kFontGroup, kGroupIdFont);
    FwPropItem& g = *owned;

    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // A face read from a file may lack its terminator.
    sjis::CopyToBuffer(font.lfFaceName, LF_FACESIZE, std::string(r.faceName, strnlen(r.faceName, kFaceNameBytes)));
    HDC dc = GetDC(pane);
    font.lfHeight = -MulDiv(r.fontSize, dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96, 72);
    if (dc)
        ReleaseDC(pane, dc);
    g.Add(FwPropItem::MakeFont(kAttrFont, LabelOf(kAttrFont), font, r.fontSize,
                               "フォントを指定します。\n※ 72を超えて指定したいときは、直接サイズを入力してください。"));
    Check(g, kAttrFontBold, r.fontBold, "フォントを太字にするかどうかを指定します。");
    Check(g, kAttrFontItalic, r.fontItalic, "フォントをイタリックにするかどうかを指定します。");
    if (!deco) {
        Check(g, kAttrFontStrike, r.fontStrike, "フォントに字消し線を加えるかどうかを指定します。");
        Check(g, kAttrFontUnderline, r.fontUnderline, "フォントに下線を加えるかどうかを指定します。");
    } else {
        List(g, kAttrVerticalWriting, kDirections[r.verticalWriting == 1 ? 1 : 0], Names(kDirections, 2),
             "文字方向を横書きにするか縦書きにするかを指定します。\n次のうちのどれかです。 : 横書き, 縦書き");
        Check(g, kAttrDecoTextReverse, r.params[18],
              "文字を逆方向にセットするかどうかを指定します。\n「ABC」を「CBA」とセットします");
        Check(g, kAttrDecoTextFromEnd, r.params[19],
              "末尾から描画するかどうかを指定します。\n「する」の場合は、先頭の文字が一番上に描画されます。（文字に重なりがある場合）");
        // The second fill is also the corner pattern's inside: its own label here.
        if (ShowsLettersFill(r))
            g.Add(FwPropItem::MakeCombo(kAttrPatternFillKind, "文字内面種別", page::FillKindText(r.patternFill.fillKind),
                                        LettersFillEntries(r.patternFill.fillKind),
                                        "文字の内側の塗りつぶし種別を指定します。"));
    }
    page::AddColour(g, LabelOf(kAttrTextColour), static_cast<COLORREF>(r.textColour), "", "文字の色を指定します。",
                    kAttrTextColour);
    if (ShowsShadeColour(r))
        page::AddColour(g, LabelOf(kItemTextShadeColour), static_cast<COLORREF>(r.edgeColour), "自動",
                        "文字の陰影色を指定します。", kItemTextShadeColour);
    page::AddColour(g, LabelOf(kAttrTextBackColour), static_cast<COLORREF>(r.textBackColour),
                    deco ? "自動" : "背景色なし", "文字の背景色を指定します。", kAttrTextBackColour);
    return owned;
}

bool WriteTextLayoutItem(PropertyEdit& e)
{
    AttributeEdit a;
    if (!a.Start(e))
        return false;
    int v = 0;
    switch (a.id) {
    case kAttrAlignH:
        v = ThreeWayValue(e.Text(), kAlignH);
        break;
    case kAttrAlignV:
        v = ThreeWayValue(e.Text(), kAlignV);
        break;
    case kAttrVerticalWriting:
        v = e.Text() == kDirections[1] ? 1 : (e.Text() == kDirections[2] ? 2 : 0);
        break;
    case kAttrWordWrap:
        v = e.item.Value().AsBool() ? -1 : 0;
        break;
    case kAttrLineSpacing:
    case kAttrMarginLeft:
    case kAttrMarginTop:
    case kAttrMarginRight:
    case kAttrMarginBottom:
        v = a.Clamped(e);
        break;
    default:
        return false;
    }
    int32_t& field = a.Field();
    if (field == v)
        return true;
    e.BeginWrite();
    field = v;
    // The object's own text is laid out again before its copies go out.
    if (a.row->after & kAfterLayoutText)
        InvalidateTextLayout(e.objectIndex);
    e.services.ApplyToSelection(a.id);
    e.changed = true;
    return true;
}

bool WriteFontItem(PropertyEdit& e)
{
    AttributeEdit a;
    if (!a.Start(e))
        return false;
    ObjectRecord& r = *a.record;
    const AttributeId id = static_cast<AttributeId>(a.id);
    switch (id) {
    case kAttrFont: {
        std::string face;
        int size = 0;
        if (!ReadFontValue(e.Text(), &face, &size))
            return true;
        if (face == std::string(r.faceName, strnlen(r.faceName, kFaceNameBytes)) && size == r.fontSize)
            return true;
        e.BeginWrite();
        // A decorated text takes its size from its new picture.
        if (IsDecoText(r) && size != r.fontSize)
            r.halfWidth = 0;
        std::memset(r.faceName, 0, sizeof r.faceName);
        std::memcpy(r.faceName, face.data(), face.size());
        r.fontSize = size;
        InvalidateTextLayout(e.objectIndex);
        e.services.ApplyToSelection(id);
        e.changed = true;
        return true;
    }
    case kAttrFontBold:
    case kAttrFontItalic:
    case kAttrFontStrike:
    case kAttrFontUnderline:
        e.Store(a.Field(), e.item.Value().AsBool() ? -1 : 0, id);
        return true;
    case kAttrVerticalWriting:
        if (IsDecoText(r))
            e.Store(r.verticalWriting, e.Text() == kDirections[1] ? 1 : 0, id);
        return true;
    case kAttrDecoTextReverse:
    case kAttrDecoTextFromEnd:
        if (IsDecoText(r))
            e.Store(a.Field(), e.item.Value().AsBool() ? 1 : 0, id);
        return true;
    case kAttrPatternFillKind:
        if (ShowsLettersFill(r))
            page::WriteFillKind(e, r.patternFill, {id, kLettersTextureMode, true, true});
        return true;
    case kAttrTextColour:
    case kAttrTextBackColour:
        e.Store(a.Field(), static_cast<int>(e.Colour()), id);
        return true;
    case kItemTextShadeColour:
        // Only where the item is shown: parameter 0 of anything else is no style.
        if (ShowsShadeColour(r))
            e.Store(r.edgeColour, static_cast<int>(e.Colour()), id);
        return true;
    default:
        return false;
    }
}
