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
void ShowFill(FwPropItem& item, int fillKind, const page::FillKindList& list)
{
    const bool ownColours = list.ownColours && item.OptionIndex(kOwnColours) >= 0;
    item.RemoveOptions();
    for (const std::string& e : page::FillKindEntries(fillKind))
        if (ownColours || e != kOwnColours)
            item.AddOption(e);
    item.SetValue(FwPropValue::Text(page::FillKindText(fillKind, list.ownColours)));
}

// The gradient dialog on a copy of the fill: true on OK with the copy edited.
// The fill is as it was before the dialog either way, whatever it previewed.
bool AskGradient(PropertyEdit& e, FillStyle& fill, FillStyle& edited)
{
    const FillStyle keep = fill;
    edited = keep;
    const bool ok = e.services.EditGradient(edited);
    fill = keep;
    return ok;
}

// The texture dialog: the kind chosen (a texture) on OK, and the rotate box
// where the list shows it; 0 on Cancel. A preview the dialog wrote is taken
// back first, so that the undo step sees the fill as it was.
int AskTexture(PropertyEdit& e, FillStyle& fill, const page::FillKindList& list, int& rotate)
{
    const FillStyle keep = fill;
    rotate = fill.rotateWithObject;
    const int chosen = list.rotateBox ? e.services.EditTextureAndRotate(list.textureMode, fill.fillKind, rotate)
                                      : e.services.EditTexture(list.textureMode, fill.fillKind);
    fill = keep;
    return chosen >= kFillTextureFirst ? chosen : 0;
}

// Stores a texture kind with the rotate box where the list shows it.
void StoreTexture(FillStyle& fill, int kind, int rotate, const page::FillKindList& list)
{
    fill.fillKind = kind;
    if (list.rotateBox)
        fill.rotateWithObject = rotate;
}

}  // namespace

namespace page {

const char kFillGradientAgainText[] = "グラデーション変更";
const char kFillTextureAgainText[] = "テクスチャ変更";

int FillKindOfText(const std::string& t, bool ownColours)
{
    if (t == kNone) return kFillNone;
    if (t == kSolid) return kFillSolid;
    if (t == kGradient) return kFillGradient;
    if (t == kBright) return kFillRandomBright;
    if (t == kDark) return kFillRandomDark;
    if (ownColours && t == kOwnColours) return kFillOwnColours;
    return kFillTextureFirst;
}

std::string FillKindText(int k, bool ownColours)
{
    switch (k) {
    case kFillNone: return kNone;
    case kFillSolid: return kSolid;
    case kFillGradient: return kGradient;
    case kFillRandomBright: return kBright;
    case kFillRandomDark: return kDark;
    case kFillOwnColours: return ownColours ? kOwnColours : kTexture;
    default: return kTexture;
    }
}

std::vector<std::string> FillKindEntries(int k, bool ownColours)
{
    std::vector<std::string> entries = {kNone, kSolid, k == kFillGradient ? kFillGradientAgainText : kGradient,
                                        kBright, kDark};
    if (ownColours)
        entries.push_back(kOwnColours);
    entries.push_back(k >= kFillTextureFirst ? kFillTextureAgainText : kTexture);
    return entries;
}

void WriteFillKind(PropertyEdit& e, FillStyle& fill, const FillKindList& list)
{
    const std::string text = e.Text();
    if (text == kFillGradientAgainText) {
        FillStyle edited;
        if (AskGradient(e, fill, edited)) {
            e.BeginWrite();
            CopyGradient(edited, fill);
            e.services.ApplyToSelection(list.attributeId);
            e.changed = true;
        }
        ShowFill(e.item, fill.fillKind, list);
        return;
    }
    if (text == kFillTextureAgainText) {
        int rotate = 0;
        if (const int chosen = AskTexture(e, fill, list, rotate)) {
            e.BeginWrite();
            StoreTexture(fill, chosen, rotate, list);
            e.services.ApplyToSelection(list.attributeId);
            e.changed = true;
        }
        ShowFill(e.item, fill.fillKind, list);
        return;
    }
    int kind = FillKindOfText(text, list.ownColours);
    if (kind == fill.fillKind) {
        ShowFill(e.item, fill.fillKind, list);
        return;
    }
    FillStyle edited = fill;
    int rotate = fill.rotateWithObject;
    if (kind == kFillGradient) {
        if (!AskGradient(e, fill, edited)) {
            ShowFill(e.item, fill.fillKind, list);
            return;
        }
    } else {
        if (kind == kFillTextureFirst) {
            kind = AskTexture(e, fill, list, rotate);
            if (!kind) {
                ShowFill(e.item, fill.fillKind, list);
                return;
            }
        }
        // Only now that another kind is certain does the gradient go.
        edited.gradientPattern = -1;
    }
    e.BeginWrite();
    CopyGradient(edited, fill);
    if (kind >= kFillTextureFirst)
        StoreTexture(fill, kind, rotate, list);
    else
        fill.fillKind = kind;
    e.services.ApplyToSelection(list.attributeId);
    e.changed = true;
    ShowFill(e.item, fill.fillKind, list);
}

}  // namespace page
