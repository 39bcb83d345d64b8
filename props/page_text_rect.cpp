// The rectangle drawn behind an object's text (group "テキスト矩形"): its
// fill and line, the rounding of its corners and a drop shadow cast by a
// light from one of nine directions, with their write-back.
#include "core/document_pools.h"
#include "core/object_record.h"
#include "core/vocabulary.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/pages.h"
#include "props/properties_wnd.h"
#include "props/property_routing.h"

namespace {

const char kGroup[] = "テキスト矩形";

const AttributeRow& RowOf(AttributeId id)
{
    return *FindAttribute(id);
}

FwPropItem* Colour(FwPropItem& g, AttributeId id, int colour, const char* automatic, const char* description)
{
    return page::AddColour(g, RowOf(id).label, static_cast<COLORREF>(colour), automatic, description, id);
}

// The spin of an item may start above the lowest value stored.
FwPropItem* Number(FwPropItem& g, AttributeId id, int value, int spinLo, const std::string& description)
{
    return page::AddNumber(g, RowOf(id).label, value, spinLo, RowOf(id).hi, description, id);
}

}  // namespace

std::unique_ptr<FwPropItem> BuildTextRectGroup(const DocumentPools& doc, int objectIndex, const PageImages& images)
{
    if (!IsPageObject(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kGroup, kGroupIdTextRect);
    FwPropItem& g = *owned;
    Colour(g, kAttrFrameFillColour, r.frameFillColour, "内面色なし", "テキスト矩形の内面色を指定します。");
    Colour(g, kAttrFrameLineColour, r.frameLineColour, "枠線色なし", "テキスト矩形の枠線色を指定します。");
    // A width of 0 is kept when typed, though the spin starts at 1.
    Number(g, kAttrFrameLineWidth, r.frameLineWidth, 1, "テキスト矩形の枠線の太さを指定します。\n(1～20ピクセル)");
    page::AddLineStyleList(g, RowOf(kAttrFrameLineStyle).label, r.frameLineStyle, images.lineStyles,
                           "テキスト矩形の枠線の種類を指定します。", kAttrFrameLineStyle);
    Number(g, kAttrFrameRounding, r.frameRounding, 0,
           "テキスト矩形の角の丸み率を指定します。\n(0[丸みなし]～9[丸み極大])");
    Colour(g, kAttrFrameShadowColour, r.frameShadowColour, "影を付けない", "テキスト矩形の影の色を指定します。");
    // Negative offsets are kept when typed, though the spin starts at 0.
    const std::string offsets = sjis::Format("(%d～%dピクセル)", 0, 50);
    Number(g, kAttrFrameShadowX, r.frameShadowX, 0, "テキスト矩形の影の水平方向のズレを指定します。\n" + offsets);
    Number(g, kAttrFrameShadowY, r.frameShadowY, 0, "テキスト矩形の影の垂直方向のズレを指定します。\n" + offsets);
    const int light = page::Clamp(r.frameShadowDirection, 0, kPositionNamesCount - 1);
    FwPropItem* item = g.Add(MakeComboBoxExProp(RowOf(kAttrFrameShadowDirection).label, PositionNames[light],
                                                "影を生じさせる光源の方向を指定します。", images.lightDirections,
                                                kAttrFrameShadowDirection));
    if (item) {
        for (int i = 0; i < kPositionNamesCount; ++i)
            item->AddOption(PositionNames[i], i);
        item->SetValue(FwPropValue::Text(PositionNames[light]));
        item->SetOriginalValue(item->Value());
    }
    return owned;
}

bool WriteTextRectItem(PropertyEdit& e)
{
    AttributeEdit a;
    if (!a.Start(e))
        return false;
    int v = 0;
    switch (a.id) {
    case kAttrFrameFillColour:
    case kAttrFrameLineColour:
    case kAttrFrameShadowColour:
        v = static_cast<int>(e.Colour());
        break;
    case kAttrFrameLineWidth:
    case kAttrFrameRounding:
    case kAttrFrameShadowX:
    case kAttrFrameShadowY:
        v = a.Clamped(e);
        break;
    case kAttrFrameLineStyle:
    case kAttrFrameShadowDirection: {
        // The entry's place in its vocabulary; nothing chosen writes nothing.
        const int chosen = ChosenOptionIndex(e.item);
        if (chosen < 0)
            return true;
        v = ClampToAttribute(*a.row, chosen);
        break;
    }
    default:
        return false;
    }
    e.Store(a.Field(), v, a.id);
    return true;
}
