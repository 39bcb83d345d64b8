// The items every node and connector has in group "オブジェクト": the
// outline, the text and its flags, the lock and the hyperlink; their
// write-back, and the text and link buttons.
#include <cstdio>
#include "core/doc_buffers.h"
#include "core/document_context.h"
#include "core/message_ids.h"
#include "core/object_record.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/view_hints.h"
#include "core/vocabulary.h"
#include "props/attribute_table.h"
#include "props/property_pages.h"

namespace {

// Label of the group that AddObjectProperties builds for nodes and connectors.
const char kGroupObject[] = "オブジェクト";

// Maps any stored index into a table of `count` names. For example, 7 with a count of 3 gives 2,
// and -1 gives 0.
int ClampIndex(int value, int count)
{
    return ClampTo(value, 0, count - 1);
}

// Adds the image-combo of a vocabulary table, its entry `value` (clamped) shown.
FwPropItem* AddNamesCombo(FwPropItem* group, AttributeId id, const std::string& label, const std::string* names,
                          int count, int value, const std::string& description, HIMAGELIST images)
{
    // The shown name is clamped so that a bad stored value still shows a valid entry. Each
    // option's data is its index, which HandleObjectCommonItems reads back.
    FwPropItem* item =
        group->Add(MakeComboBoxExProp(label, names[ClampIndex(value, count)], description, images, id));
    for (int i = 0; i < count; ++i)
        item->AddOption(names[i], i);
    return item;
}

}  // namespace

void CPropertiesWnd::AddObjectProperties()
{
    // Only indexes below kTableSelectionBase refer to objects. Any other index returns without
    // building a group.
    if (shownIndex < 0 || shownIndex >= kTableSelectionBase)
        return;
    const DocumentPools& d = doc_;
    if (!d.objects || shownIndex >= d.header.objectCount)
        return;
    const ObjectRecord& r = d.objects[shownIndex];
    // The group is filled through the raw pointer while `owned` holds it, and it is handed to the
    // grid only at the end.
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kGroupObject, kGroupIdObject);
    FwPropItem* group = owned.get();
    const bool connector = r.kind == kObjectKindConnector;
    // Connectors get their items from the optional arc hook and nodes from AddNodeProperties. Both
    // then receive the common outline, text, lock and link items below.
    if (connector) {
        if (kArcItemsBuilder)
            (this->*kArcItemsBuilder)(shownIndex, group);
    } else {
        AddNodeProperties(shownIndex, group);
    }
    // The label prefix: connector items start with 線の and node items with 枠線, for example 線の色 or
    // 枠線色.
    const std::string p = connector ? "線の" : "枠線";
    group->Add(FwPropItem::MakeColour(kAttrLineColour, p + "色", static_cast<COLORREF>(r.lineColour), p + "色を指定します。"))
        ->SetAutomatic("枠線色なし")
        .SetOtherLabel("その他...");
    group->Add(FwPropItem::MakeNumber(kAttrLineWidth, p + "太さ", r.lineWidth, 1, 20, p + "太さを指定します。\n(1～20ピクセル)"));
    // The combo pointers are kept in members so HandleObjectCommonItems can find each list through
    // kLists.
    lineStyleItem = AddNamesCombo(group, kAttrLineStyle, p + "種類", LineStyleNames, kLineStyleNamesCount, r.lineStyle,
                                  p + "種類を指定します。", lineStyleImages);
    lineCapItem = AddNamesCombo(group, kAttrLineCap, "線の終端形状", LineCapNames, kLineCapNamesCount, r.lineCap,
                                "線の終端形状を指定します。\n次のうちのどれかです。 : 丸, 四角, 平坦", lineCapImages);
    lineJoinItem = AddNamesCombo(group, kAttrLineJoin, "線の接合方法", LineJoinNames, kLineJoinNamesCount, r.lineJoin,
                                 "線の接合方法を指定します。\n次のうちのどれかです。 : 斜め, 丸, 直角", lineJoinImages);
    // The text is shown through ShownObjectText, which PressTextButton uses again after an edit.
    group->Add(MakeTextButtonsProp("テキスト", ShownObjectText(r.text), textButtonImages));
    group->Add(FwPropItem::MakeCheck(kAttrTextDetached, "テキスト分離", r.textDetached != 0,
                                     "オブジェクトとテキストを分離させるかどうかを指定します。\n"));
    group->Add(FwPropItem::MakeCheck(
        kAttrTextRotates, "テキストも回転", r.textRotates != 0,
        "オブジェクトとテキストが分離していないとき、オブジェクトと一緒にテキストも回転させるかどうかを指定します。\n"));
    group->Add(FwPropItem::MakeCheck(kAttrShowConnection, "結線表示", r.showConnection != 0,
                                     "オブジェクトとテキストを結ぶ線を表示するかどうかを指定します。\n"));
    group->Add(FwPropItem::MakeCheck(
        kAttrLocked, "固定", r.locked != 0,
        "オブジェクトの位置を固定し、移動、回転やサイズ変更をできなくします。背景の写真や文章などを不用意に動かしたくないときは、固定してください。\n"));
    // The link row is added only when the record has a link.
    const char* link = r.link;
    if (link)
        group->Add(MakeLinkButtonsProp(
            "ハイパーリンク", link,
            "ハイパーリンク先を表示しています。\n表示欄の右端のアイコンをクリックして削除することができます。",
            linkButtonImages));
    AddGroupToGrid(std::move(owned));
}

// Returns false for ids without a row and for ids not listed, leaving them to other handlers. True
// is returned even when there is no record.
bool HandleObjectCommonItems(PropertyEdit& edit)
{
    ObjectRecord* r = edit.Object();
    const int id = static_cast<int>(edit.item.Id());
    const AttributeRow* row = FindAttribute(id);
    if (!row)
        return false;
    // The list items, and the names each list shows.
    struct ListItem {
        AttributeId id;
        FwPropItem* CPropertiesWnd::*item;
        int count;
    };
    static const ListItem kLists[] = {
        {kAttrLineStyle, &CPropertiesWnd::lineStyleItem, kLineStyleNamesCount},
        {kAttrLineCap, &CPropertiesWnd::lineCapItem, kLineCapNamesCount},
        {kAttrLineJoin, &CPropertiesWnd::lineJoinItem, kLineJoinNamesCount},
    };
    switch (id) {
    case kAttrLineWidth:
    case kAttrTextRotates:
    case kAttrShowConnection:
    case kAttrLocked:
        if (r)
            edit.Store(*AttributeField(*row, *r, id), ClampToAttribute(*row, edit.Int()), id);
        return true;
    case kAttrLineStyle:
    case kAttrLineCap:
    case kAttrLineJoin:
        for (const ListItem& it : kLists) {
            if (it.id != id)
                continue;
            // The pane's combo supplies the chosen option. ClampIndex keeps it within the list's
            // names before it is stored.
            const int chosen = edit.Chosen(edit.pane ? edit.pane->*it.item : nullptr);
            if (r && chosen >= 0)
                edit.Store(*AttributeField(*row, *r, id), ClampIndex(chosen, it.count), id);
        }
        return true;
    case kAttrLineColour:
        if (r)
            edit.Store(r->lineColour, static_cast<int32_t>(edit.Colour()), id);
        return true;
    case kAttrTextDetached:
        // Writes only when the flag changes. The text layout is invalidated after the flag is set
        // and before Apply.
        if (r && r->textDetached != edit.Int()) {
            edit.BeginWrite();
            r->textDetached = edit.Int();
            InvalidateTextLayout(edit.objectIndex);
            edit.Apply(id);
            // Detached from its text, a shape with neither fill nor line would vanish.
            if (r->textDetached && r->fill.fillColour == kNoColour && r->lineColour == kNoColour)
                r->lineColour = 0;
            edit.changed = true;
        }
        return true;
    default:
        return false;
    }
}

// ---- the text and link buttons ----

namespace {

// Ignores indexes that are not objects. The views handle the edit-text hint and set `stored`; if
// it stays 0 the item is left untouched.
void PressTextButton(CPropertiesWnd& pane, FwPropItem& item)
{
    FwView* view = EditingView();
    const int index = pane.shownIndex;
    if (index < 0 || index >= kTableSelectionBase)
        return;
    int stored = 0;
    NotifyViews(view, kHintEditText, &stored);
    if (!stored)
        return;
    const DocumentPools& d = pane.Document();
    if (!d.objects || index >= d.header.objectCount)
        return;
    const ObjectRecord& r = d.objects[index];
    const char* text = r.text;
    if (!text)
        return;
    // Decorated-text objects also get a view refresh.
    if (r.kind == kObjectKindDecoText)
        RefreshView(view, true);
    // The same text the builder shows.
    item.SetValue(FwPropValue::Text(ShownObjectText(text)));
}

// Deletes the shown object's link after a yes/no question to the root window. Anything other than
// Yes, or having no link, leaves everything as it was.
void PressLinkButton(CPropertiesWnd& pane, FwPropItem& item)
{
    const int index = pane.shownIndex;
    const DocumentPools& d = pane.Document();
    if (index < 0 || index >= kTableSelectionBase || !d.objects || index >= d.header.objectCount)
        return;
    ObjectRecord& r = d.objects[index];
    if (!r.link)
        return;
    HWND owner = GetAncestor(pane.Handle(), GA_ROOT);
    if (ShowMessage(kMsgAskDeleteLink, owner, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    FwView* view = EditingView();
    // The undo snapshot is taken before the buffer is freed, so the deletion can be undone.
    TakeUndoSnapshot();
    DeleteTextBuffer(r.link);
    // Both the pointer and the length are cleared, so the next build adds no link row.
    r.link = nullptr;
    r.linkLength = 0;
    RefreshView(view, true);
    item.SetValue(FwPropValue::Text(""));
}

}  // namespace

// Dispatches on the item's data tag. Items with another tag, or a grid with no pane, are ignored.
void CMyGridCtrl::OnPropertyButton(FwPropertyGrid&, FwPropItem& item)
{
    if (!Pane())
        return;
    if (item.Data() == kTextButtonsTag)
        PressTextButton(*Pane(), item);
    else if (item.Data() == kLinkButtonsTag)
        PressLinkButton(*Pane(), item);
}
