// Group "ビュー" of the view page: the current slide, the slide size and the
// slide background, and their write-back.
#include <string>
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/undo.h"
#include "props/property_pages.h"

namespace {

const char kGroupView[] = "ビュー";

// The ids of the group's items (none of them an object's attribute).
enum ViewItemId : UINT {
    // HandleViewItems tells these items apart by their ids alone, counting up from
    // kViewCurrentSlide.
    kViewCurrentSlide = 0x50001,
    kViewWidth,
    kViewHeight,
    kViewBackgroundKind,
    kViewBackgroundColour,
    kViewBorderColour,
};
const char kSolid[] = "単色";
const char kGradient[] = "グラデーション";
const char kGradientEdit[] = "グラデーション変更";
const char kBrightRandom[] = "明るいランダム色";
const char kDarkRandom[] = "暗いランダム色";
const char kTexture[] = "テクスチャ";
const char kTextureEdit[] = "テクスチャ変更";

// Any fill kind other than the four named ones, including every texture kind from
// kFillTextureFirst on, shows as kTexture.
std::string BackgroundKindText(int kind)
{
    switch (kind) {
    case kFillSolid:
        return kSolid;
    case kFillGradient:
        return kGradient;
    case kFillRandomBright:
        return kBrightRandom;
    case kFillRandomDark:
        return kDarkRandom;
    default:
        return kTexture;
    }
}

// The fill kind a chosen background text stands for.
int BackgroundKindOf(const std::string& text)
{
    // The edit entries kGradientEdit and kTextureEdit never reach here because EditBackgroundKind
    // handles them first; kTexture and any other text give kFillTextureFirst, which asks for the
    // texture dialog below.
    if (text == kSolid)
        return kFillSolid;
    if (text == kGradient)
        return kFillGradient;
    if (text == kBrightRandom)
        return kFillRandomBright;
    if (text == kDarkRandom)
        return kFillRandomDark;
    return kFillTextureFirst;
}

// A "変更" entry reopens its dialog for the current kind. Choosing the current kind again does
// nothing. A gradient or texture is written only when its dialog is accepted, while solid and
// random kinds are written at once. A cancelled dialog reverts the combo's text.
void EditBackgroundKind(PropertyEdit& edit)
{
    DocumentHeader& h = edit.doc.header;
    FwView* view = EditingView();
    const std::string text = edit.Text();
    if (text == kGradientEdit) {
        if (edit.grid->EditGradient(&edit, -1, -1, 0, 0)) {
            // The combo then shows plain kGradient, matching what BackgroundKindText gives for the
            // kind.
            edit.item.SetValue(FwPropValue::Text(kGradient));
            RefreshViewAndThumbnails(view);
        } else {
            edit.Revert();
        }
        return;
    }
    if (text == kTextureEdit) {
        // The texture dialog starts from the current kind; the header is written, after
        // BeginWrite, only when a different texture was picked.
        int kind = h.backgroundFillKind, option = 0;
        if (edit.grid->EditTexture(&kind, &option, 0, 0, -1)) {
            if (kind != h.backgroundFillKind) {
                edit.BeginWrite();
                h.backgroundFillKind = kind;
            }
            edit.item.SetValue(FwPropValue::Text(kTexture));
            RefreshViewAndThumbnails(view);
        } else {
            edit.Revert();
        }
        return;
    }
    const int kind = BackgroundKindOf(text);
    // For example, picking 単色 while the background is already solid writes nothing and opens no
    // dialog.
    if (kind == h.backgroundFillKind)
        return;
    if (kind == kFillGradient) {
        if (!edit.grid->EditGradient(&edit, -1, -1, 0, 0)) {
            edit.Revert();
            return;
        }
        // The kind is set only after the gradient dialog returns true, so a cancel leaves the
        // header untouched.
        h.backgroundFillKind = kFillGradient;
        RefreshViewAndThumbnails(view);
        return;
    }
    int chosen = kind;
    // kTexture arrives as kFillTextureFirst, and the dialog may replace `chosen` with whichever
    // texture kind was picked.
    if (kind == kFillTextureFirst) {
        int option = 0;
        if (!edit.grid->EditTexture(&chosen, &option, 0, 0, -1)) {
            // Cancelled: the gradient pattern stays as it was.
            edit.Revert();
            return;
        }
    }
    edit.BeginWrite();
    // Solid, random and texture kinds drop the gradient by setting backgroundGradient to -1 before
    // the kind is stored.
    h.backgroundGradient = -1;
    h.backgroundFillKind = chosen;
    RefreshViewAndThumbnails(view);
}

}  // namespace

void CPropertiesWnd::AddViewProperties()
{
    const DocumentHeader& h = doc_.header;
    std::unique_ptr<FwPropItem> group = FwPropItem::MakeGroup(kGroupView, kGroupIdView);
    // The slide index is shown one-based: currentSlide 0 shows "1". The item is read-only, so
    // HandleViewItems has no case for it.
    group->Add(FwPropItem::MakeText(kViewCurrentSlide, "現在ページ", std::to_string(h.currentSlide + 1),
                                    "現在、何ページであるかを表示しています。"))
        ->SetReadOnly(true);
    group->Add(FwPropItem::MakeNumber(kViewWidth, "幅", h.slideWidth, kMinSlideSize, kMaxSlideSize,
                                      "ビューの幅を指定します。\n(500～5,000ピクセル)"));
    group->Add(FwPropItem::MakeNumber(kViewHeight, "高さ", h.slideHeight, kMinSlideSize, kMaxSlideSize,
                                      "ビューの高さを指定します。\n(500～5,000ピクセル)"));
    FwPropItem* kind = group->Add(FwPropItem::MakeCombo(kViewBackgroundKind, "背景種別", BackgroundKindText(h.backgroundFillKind), {},
                                                        "オブジェクトの内側の塗りつぶし種別を指定します。"));
    // When the current kind is a gradient or a texture, its entry is swapped for the "変更" form.
    // Picking it then reopens the dialog, where a plain same-kind choice would do nothing.
    kind->AddOption(kSolid)
        .AddOption(h.backgroundFillKind == kFillGradient ? kGradientEdit : kGradient)
        .AddOption(kBrightRandom)
        .AddOption(kDarkRandom)
        .AddOption(h.backgroundFillKind < kFillTextureFirst ? kTexture : kTextureEdit);
    group->Add(FwPropItem::MakeColour(kViewBackgroundColour, "背景色", static_cast<COLORREF>(h.backgroundColour), "ビュー背景色を指定します。"))
        ->SetOtherLabel("その他...");
    group->Add(FwPropItem::MakeColour(kViewBorderColour, "枠線色", static_cast<COLORREF>(h.borderColour), "ビュー枠線色を指定します。"))
        ->SetAutomatic("枠線なし")
        .SetOtherLabel("その他...");
    AddGroupToGrid(std::move(group));
}

bool HandleViewItems(PropertyEdit& edit)
{
    DocumentHeader& h = edit.doc.header;
    if (!edit.grid)
        return false;
    switch (edit.item.Id()) {
    case kViewWidth:
    case kViewHeight: {
        // The typed value is clamped to the slide size range. Only the edited dimension takes the
        // new value, and the other is passed on from the header unchanged.
        const int v = ClampTo(edit.Int(), kMinSlideSize, kMaxSlideSize);
        const bool width = edit.item.Id() == kViewWidth;
        if (v != (width ? h.slideWidth : h.slideHeight)) {
            edit.BeginWrite();
            edit.grid->SetSlideSize(width ? v : h.slideWidth, width ? h.slideHeight : v);
        }
        return true;
    }
    case kViewBackgroundKind:
        EditBackgroundKind(edit);
        return true;
    case kViewBackgroundColour: {
        const COLORREF c = edit.Colour();
        // The colour is compared as a signed 32-bit value with the stored one; an unchanged colour
        // writes nothing.
        if (static_cast<int32_t>(c) != h.backgroundColour) {
            edit.BeginWrite();
            edit.grid->SetBackgroundColour(c);
        }
        return true;
    }
    case kViewBorderColour: {
        const int32_t c = static_cast<int32_t>(edit.Colour());
        if (c != h.borderColour) {
            edit.BeginWrite();
            h.borderColour = c;
            RefreshViewAndThumbnails(EditingView());
        }
        return true;
    }
    default:
        return false;
    }
}
