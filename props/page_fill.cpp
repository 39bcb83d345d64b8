// The fill-kind list of a fill: none, one colour, gradient, bright or dark
// random colours, the plus object's own colours, a texture; with the
// gradient and texture dialogs behind its "…変更" entries.
#include "core/object_record.h"
#include "props/page_edit.h"
#include "props/selection_apply.h"

namespace {

const char kNone[] = "塗りつぶさない";
const char kSolid[] = "単色";
const char kGradient[] = "グラデーション";
const char kBright[] = "明るいランダム色";
const char kDark[] = "暗いランダム色";
const char kOwnColours[] = "設定色";
const char kTexture[] = "テクスチャ";

// The item shows the fill as it is, with the entries that fit it (the own
// colours only where the list offered them: a plus object's).
void ShowFill(FwPropItem& item, int fillKind)
{
    const bool ownColours = item.OptionIndex(kOwnColours) >= 0;
    item.RemoveOptions();
    for (const std::string& e : page::FillKindEntries(fillKind))
        if (ownColours || e != kOwnColours)
            item.AddOption(e);
    item.SetValue(FwPropValue::Text(page::FillKindText(fillKind)));
}

}  // namespace

namespace page {

const char kFillGradientAgainText[] = "グラデーション変更";
const char kFillTextureAgainText[] = "テクスチャ変更";

int FillKindOfText(const std::string& t)
{
    if (t == kNone) return kFillNone;
    if (t == kSolid) return kFillSolid;
    if (t == kGradient) return kFillGradient;
    if (t == kBright) return kFillRandomBright;
    if (t == kDark) return kFillRandomDark;
    if (t == kOwnColours) return kFillOwnColours;
    return kFillTextureFirst;
}

std::string FillKindText(int k)
{
    switch (k) {
    case kFillNone: return kNone;
    case kFillSolid: return kSolid;
    case kFillGradient: return kGradient;
    case kFillRandomBright: return kBright;
    case kFillRandomDark: return kDark;
    case kFillOwnColours: return kOwnColours;
    default: return kTexture;
    }
}

std::vector<std::string> FillKindEntries(int k)
{
    return {kNone, kSolid, k == kFillGradient ? kFillGradientAgainText : kGradient, kBright, kDark, kOwnColours,
            k >= kFillTextureFirst ? kFillTextureAgainText : kTexture};
}

FwPropItem* AddFillKindList(FwPropItem& group, const std::string& label, const FillStyle& fill,
                            const std::string& description)
{
    return AddList(group, label, FillKindText(fill.fillKind), FillKindEntries(fill.fillKind), description);
}

void WriteFillKind(PropertyEdit& e, FillStyle& fill, int textureMode, int attributeId)
{
    const std::string text = e.Text();
    if (text == kFillGradientAgainText) {
        // The dialog works on a copy: Cancel leaves the record untouched.
        FillStyle edited = fill;
        if (e.services.EditGradient(edited)) {
            e.BeginWrite();
            CopyGradient(edited, fill);
            e.services.ApplyToSelection(attributeId);
            e.changed = true;
        }
        ShowFill(e.item, fill.fillKind);
        return;
    }
    if (text == kFillTextureAgainText) {
        const int chosen = e.services.EditTexture(textureMode, fill.fillKind);
        if (chosen >= kFillTextureFirst) {
            e.BeginWrite();
            fill.fillKind = chosen;
            e.services.ApplyToSelection(attributeId);
            e.changed = true;
        }
        ShowFill(e.item, fill.fillKind);
        return;
    }
    int kind = FillKindOfText(text);
    if (kind == fill.fillKind) {
        ShowFill(e.item, fill.fillKind);
        return;
    }
    FillStyle edited = fill;
    if (kind == kFillGradient) {
        if (!e.services.EditGradient(edited)) {
            ShowFill(e.item, fill.fillKind);
            return;
        }
    } else {
        if (kind == kFillTextureFirst) {
            kind = e.services.EditTexture(textureMode, fill.fillKind);
            if (kind < kFillTextureFirst) {
                ShowFill(e.item, fill.fillKind);
                return;
            }
        }
        // Only now that another kind is certain does the gradient go.
        edited.gradientPattern = -1;
    }
    e.BeginWrite();
    CopyGradient(edited, fill);
    fill.fillKind = kind;
    e.services.ApplyToSelection(attributeId);
    e.changed = true;
    ShowFill(e.item, fill.fillKind);
}

}  // namespace page
