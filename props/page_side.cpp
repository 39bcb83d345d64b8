// The selected side of a shape: group "辺" (whether its line is drawn, how
// far it is dented or bulged, whether the opposite side follows it) and
// group "辺模様" (a plus object laid along the side), with their write-back.
// Every write goes to the view's selected side of the pane's object; a
// linked opposite side follows before the other selected objects get the
// same side.
#include "core/document_pools.h"
#include "core/object_record.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/pages.h"
#include "props/selection_apply.h"

namespace {

const char kSideGroup[] = "辺";
const char kPatternGroup[] = "辺模様";

const char* const kLinks[] = {"しない", "順連動", "逆連動"};
// The texture dialog's mode for a side's pattern.
const int kSideTextureMode = 2;

bool IsSide(int side)
{
    return side >= 0 && side <= 3;
}

const AttributeRow& RowOf(AttributeId id)
{
    return *FindAttribute(id);
}

// Pictures and decorated texts keep their sides straight and drawn.
bool HasSideLines(const ObjectRecord& r)
{
    return r.kind != kObjectKindDecoText && !(r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture);
}

FwPropItem* Check(FwPropItem& g, AttributeId id, bool ticked, const char* description)
{
    return g.Add(FwPropItem::MakeCheck(id, RowOf(id).label, ticked, description));
}

FwPropItem* Number(FwPropItem& g, AttributeId id, int value, int lo, const std::string& description)
{
    return page::AddNumber(g, RowOf(id).label, value, lo, RowOf(id).hi, description, id);
}

// What the write-back of a side asks of the pane, with the linked opposite
// side of the pane's object brought along before each copy to the selection.
class SideServices : public PageServices {
public:
    SideServices(PropertyEdit& edit, int object, int side) : edit_(edit), object_(object), side_(side) {}
    void BeforeWrite() override { edit_.BeginWrite(); }
    void ApplyToSelection(int attributeId) override
    {
        SyncOppositeSide(edit_.doc, object_, side_);
        edit_.services.ApplyToSelection(attributeId);
    }
    void ReattachArcsAfterVertexChange(int index, int oldCount) override
    {
        edit_.services.ReattachArcsAfterVertexChange(index, oldCount);
    }
    bool EditGradient(FillStyle& fill) override { return edit_.services.EditGradient(fill); }
    int EditTexture(int mode, int kind) override { return edit_.services.EditTexture(mode, kind); }
    int EditTextureAndRotate(int mode, int kind, int& rotate) override
    {
        return edit_.services.EditTextureAndRotate(mode, kind, rotate);
    }

private:
    PropertyEdit& edit_;
    int object_;
    int side_;
};

std::string PlusObjectShown(const DocumentPools& doc, int kind)
{
    const int count = page::PlusObjectCount(doc);
    if (count <= 0)
        return std::string();
    return page::PlusObjectName(doc, page::Clamp(kind, 0, count - 1));
}

}  // namespace

std::unique_ptr<FwPropItem> BuildSideGroup(const DocumentPools& doc, int objectIndex, int side)
{
    if (!IsPageObject(doc, objectIndex) || !IsSide(side))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    const SideStyle& s = r.sides[side];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kSideGroup, kGroupIdSide);
    FwPropItem& g = *owned;
    if (HasSideLines(r)) {
        Check(g, kAttrSideDraw, s.drawSide != 0, "この辺を描画するかどうかを指定します。");
        Number(g, kAttrSideDent, s.dent, -99,
               "辺のヘコミ率を指定します。\n" + sjis::Format("(%d[膨らみ極大]～%d[ヘコミ極大])", -99, 99));
    }
    const int link = s.oppositeLink == 1 || s.oppositeLink == 2 ? s.oppositeLink : 0;
    g.Add(FwPropItem::MakeCombo(kAttrSideOpposite, RowOf(kAttrSideOpposite).label, kLinks[link],
                                std::vector<std::string>(kLinks, kLinks + 3),
                                "向かいの辺も連動して変更するかどうかを指定します。\n次のうちのどれかです。 : しない, 順連動, "
                                "逆連動\n※ 「逆連動」のときは、ヘコミと膨らみが逆になります"));
    return owned;
}

std::unique_ptr<FwPropItem> BuildSidePatternGroup(const DocumentPools& doc, int objectIndex, int side)
{
    if (!IsPageObject(doc, objectIndex) || !IsSide(side))
        return nullptr;
    const SideStyle& s = doc.objects[objectIndex].sides[side];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kPatternGroup, kGroupIdSidePattern);
    FwPropItem& g = *owned;
    const std::string sizes = sjis::Format("(0[極小]～%d[極大])", 99);
    Check(g, kAttrSidePatternOn, s.sidePatternOn != 0, "辺に模様を付けるかどうかを指定します。");
    // "左右対称" and "重なり度" share one field: -1 one pattern, 0..99 two halves.
    g.Add(FwPropItem::MakeCheck(kAttrSideMirrorOverlap, "左右対称", s.mirrorOverlap != -1,
                                "模様を左右対称にセットするかどうかを指定します。"));
    Number(g, kAttrSideMirrorOverlap, page::Clamp(s.mirrorOverlap, 0, 99), 0,
           "左右対称にセット時に左右の重なり度合いを指定します。\n" + sizes);
    Check(g, kAttrSideFlipH, s.patternFlipH != 0, "模様の左右を逆転させるかどうかを指定します。");
    Check(g, kAttrSideFlipV, s.patternFlipV != 0, "模様の上下を逆転させるかどうかを指定します。");
    g.Add(FwPropItem::MakeCombo(kAttrSidePatternKind, RowOf(kAttrSidePatternKind).label,
                                PlusObjectShown(doc, s.sidePatternKind), page::PlusObjectEntries(doc, 1),
                                "辺模様種別を指定します。\n※ プラスオブジェクトが登録されていないときは表示されません。"));
    Number(g, kAttrSidePatternWidth, s.sidePatternWidth, 0, "辺模様の幅を指定します。\n" + sizes);
    Number(g, kAttrSidePatternHeight, s.sidePatternHeight, 0, "辺模様の高さを指定します。\n" + sizes);
    Number(g, kAttrSidePatternX, s.sidePatternX, -99,
           "辺模様の水平位置を指定します。\n" + sjis::Format("(%d[最も左側]～%d[最も右側])", 99, -99));
    Number(g, kAttrSidePatternY, s.sidePatternY, -99,
           "辺模様の垂直位置を指定します。\n" + sjis::Format("(%d[最も下側]～%d[最も上側])", -99, 99));
    Number(g, kAttrSidePatternLineWidth, s.sidePatternLineWidth, 0, "辺模様枠線太さを指定します。\n(0～20ピクセル)");
    g.Add(FwPropItem::MakeCombo(kAttrSideFillKind, RowOf(kAttrSideFillKind).label,
                                page::FillKindText(s.sideFill.fillKind), page::FillKindEntries(s.sideFill.fillKind),
                                "オブジェクトの内側の塗りつぶし種別を指定します。"));
    page::AddColour(g, RowOf(kAttrSideFillColour).label, static_cast<COLORREF>(s.sideFill.fillColour), "",
                    "辺模様の内面色を指定します。", kAttrSideFillColour);
    return owned;
}

bool WriteSideItem(PropertyEdit& e)
{
    const AttributeId id = static_cast<AttributeId>(e.item.Id());
    const AttributeRow* row = FindAttribute(id);
    if (!row || (row->copy != kCopySideField && row->copy != kCopySideFillKind))
        return false;
    const int side = e.selectedSide;
    // Without a selected side an edit has nowhere to go.
    if (!IsPageObject(e.doc, e.objectIndex) || !IsSide(side))
        return true;
    ObjectRecord& r = e.doc.objects[e.objectIndex];
    SideStyle& s = r.sides[side];
    SideServices services(e, e.objectIndex, side);
    PropertyEdit edit(e.doc, e.item, e.objectIndex, services);
    edit.selectedSide = side;
    const bool flag = e.item.Kind() == FwPropKind::kCheck;
    const bool ticked = flag && e.item.Value().AsBool();
    int v = 0;
    switch (id) {
    case kAttrSideFillKind:
        page::WriteFillKind(edit, s.sideFill, {id, kSideTextureMode});
        e.changed = e.changed || edit.changed;
        return true;
    case kAttrSideOpposite: {
        const std::string text = e.Text();
        v = text == kLinks[1] ? 1 : (text == kLinks[2] ? 2 : 0);
        if (v == s.oppositeLink)
            return true;
        edit.BeginWrite();
        // Both sides of the pair show the link; the opposite side takes the
        // side's settings at once, as it does on every other selected object.
        s.oppositeLink = v;
        r.sides[(side + 2) % 4].oppositeLink = v;
        services.ApplyToSelection(id);
        e.changed = true;
        return true;
    }
    case kAttrSideMirrorOverlap:
        v = flag ? (ticked ? 0 : -1) : page::Clamp(e.Int(), 0, 99);
        break;
    case kAttrSidePatternKind: {
        const int count = page::PlusObjectCount(e.doc);
        const int n = page::LeadingNumber(e.Text().substr(0, 3));
        if (count <= 0 || n < 1)
            return true;
        v = page::Clamp(n - 1, 0, count - 1);
        break;
    }
    case kAttrSideFillColour:
        v = static_cast<int>(e.Colour());
        break;
    default:
        v = flag ? (ticked ? -1 : 0) : ClampToAttribute(*row, e.Int());
        break;
    }
    edit.Store(row->sideField(s), v, id);
    e.changed = e.changed || edit.changed;
    // A new dent changes the outline, and the connectors attached to it follow.
    if (edit.changed && id == kAttrSideDent)
        e.geometry = true;
    return true;
}
