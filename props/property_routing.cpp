// The write-back frame of the property pane: an edit finds its page by the
// page the pane shows, its handler by its item's attribute id and its object by the
// shown index; the group's handler writes; the common tail rebuilds the
// outline, redraws the view and refreshes the status bar and the slide's
// thumbnail. Also the grid's slide-size, background-colour and fill-dialog
// operations.
#include "props/property_routing.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/table_record.h"
#include "core/undo.h"
#include "core/view_hints.h"
#include "core/vocabulary.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "filters/filter.h"
#include "render/arcsub.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/tablesub.h"
#include "props/attribute_table.h"
#include "props/properties_wnd.h"
#include "props/property_pages.h"
#include "props/selection_apply.h"

// Bounds are inclusive: ClampTo(150, 0, 100) gives 100 and ClampTo(-5, 0, 100) gives 0.
int ClampTo(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// Not a modulo: -1 gives 359, but -90 also gives 359, and 370 gives 0.
int WrapDegrees(int value)
{
    if (value < 0)
        return 359;
    if (value > 359)
        return 0;
    return value;
}

// An item with no chosen index falls back to the option whose text matches the text of its value.
int ChosenOptionIndex(const FwPropItem& item)
{
    const int chosen = item.ChosenIndex();
    return chosen >= 0 ? chosen : item.OptionIndex(item.Value().ToText());
}

// ---- PropertyEdit ----

UINT PropertyEdit::GroupId() const
{
    return item.Parent() ? item.Parent()->Id() : kGroupIdNone;
}

// The wrote_ flag keeps this to one snapshot per edit, however many fields or Store calls a
// handler makes. An edit that never calls it takes no snapshot.
void PropertyEdit::BeginWrite()
{
    if (wrote_)
        return;
    wrote_ = true;
    services.BeforeWrite();
}

namespace {

// Whether a record of this kind can be shown on the page.
bool KindFitsPage(const ObjectRecord& r, int page)
{
    // Pages that show no object (empty, view, table) fall to the default, so Object() is null on
    // them.
    switch (page) {
    case kPaneNode:
        return r.kind == kObjectKindNode;
    case kPaneArc:
    case kPaneArcEnd:
        return r.kind == kObjectKindConnector;
    case kPaneSide:
        return r.kind == kObjectKindNode || r.kind == kObjectKindDecoText;
    case kPaneDecoText:
        return r.kind == kObjectKindDecoText;
    case kPaneAnimatedGif:
        return r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture &&
               r.params[kParamMediaKind] == kMediaAnimatedGif;
    case kPaneVideo:
        return r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture &&
               r.params[kParamMediaKind] == kMediaVideo;
    default:
        return false;
    }
}

}  // namespace

// Null when there is no pane, when the pane shows nothing or a table, or when the index is past
// the document's count or kMaxObjects. Also null when the record's kind no longer fits the page,
// e.g. a node page whose index now holds a connector.
ObjectRecord* PropertyEdit::Object() const
{
    const DocumentPools& d = doc;
    if (!pane || !d.objects || pane->shownIndex < 0 || pane->shownIndex >= kTableSelectionBase)
        return nullptr;
    if (objectIndex < 0 || objectIndex >= d.header.objectCount || objectIndex >= kMaxObjects)
        return nullptr;
    ObjectRecord& r = d.objects[objectIndex];
    return KindFitsPage(r, paneType) ? &r : nullptr;
}

// Needs both a table selection and the table page. objectIndex has already had kTableSelectionBase
// taken off.
TableRecord* PropertyEdit::Table() const
{
    const DocumentPools& d = doc;
    if (!pane || !d.tables || pane->shownIndex < kTableSelectionBase || paneType != kPaneTable)
        return nullptr;
    if (objectIndex < 0 || objectIndex >= d.header.tableCount || objectIndex >= kMaxTables)
        return nullptr;
    return &d.tables[objectIndex];
}

int PropertyEdit::Int() const
{
    return item.Value().AsInt(0);
}

COLORREF PropertyEdit::Colour() const
{
    return item.Value().AsColour(kFwNoColour);
}

std::string PropertyEdit::Text() const
{
    return item.Value().ToText();
}

int PropertyEdit::Chosen(const FwPropItem* list) const
{
    return list ? ChosenOptionIndex(*list) : -1;
}

void PropertyEdit::Revert()
{
    item.SetValue(before);
}

void PropertyEdit::Apply(int attributeId)
{
    services.ApplyToSelection(attributeId);
}

// With a field of 3, Store(field, 3, id) returns false and writes nothing. Store(field, 5, id)
// takes the snapshot, writes 5, copies to the selection when id is nonzero and sets changed.
// geometry is OR-ed, so an earlier true stays true.
bool PropertyEdit::Store(int32_t& field, int value, int attributeId, bool outline)
{
    if (field == value)
        return false;
    BeginWrite();
    field = value;
    if (attributeId)
        Apply(attributeId);
    changed = true;
    geometry = geometry || outline;
    return true;
}

// ---- the grid ----

namespace {

// What the pane does for an edit: its undo step, the copy to the selection
// (with the view's selected side), the re-attachment of connector ends and
// the fill dialogs on the fill the edited list belongs to.
class PaneServices : public PageServices {
public:
    // Made on the stack by each OnPropertyChanged. Bind must come before any service call, because
    // edit_ starts null.
    explicit PaneServices(CMyGridCtrl& grid) : grid_(grid) {}
    void Bind(const PropertyEdit& edit) { edit_ = &edit; }

    void BeforeWrite() override { TakeUndoSnapshot(); }
    void ApplyToSelection(int attributeId) override
    {
        ::ApplyToSelection(edit_->doc, attributeId, edit_->selectedSide);
    }
    void ReattachArcsAfterVertexChange(int index, int oldCount) override
    {
        ::ReattachArcsAfterVertexChange(edit_->doc, index, oldCount);
    }
    // Calls the hook on the given fill directly, so no snapshot is taken here. A side-fill list
    // with side 2 passes side 2, secondFill 0, sideFill 1. Any other list with no side passes -1,
    // 1, 0, or -1, 0, 0 for an own-fill list. A null hook acts as Cancel.
    bool EditGradient(FillStyle& fill) override
    {
        const PropertyDialogHooks& hooks = GetPropertyDialogHooks();
        const int side = SideOfFill();
        const bool ownFill = edit_->item.Id() == kAttrFillKind || edit_->item.Id() == kItemDecoFrameFillKind;
        return hooks.editGradient &&
               hooks.editGradient(&fill, edit_->objectIndex, side, side >= 0 || ownFill ? 0 : 1, side >= 0 ? 1 : 0);
    }
    // Runs the dialog without its option: kind 5 in with texture 103 chosen returns 103, and
    // Cancel returns 0.
    int EditTexture(int mode, int kind) override
    {
        int chosen = kind;
        return grid_.EditTexture(&chosen, nullptr, 0, mode, SideOfFill()) ? chosen : 0;
    }
    // showOption 1 shows the box. rotate changes only on OK, because CMyGridCtrl::EditTexture
    // copies the option back only then.
    int EditTextureAndRotate(int mode, int kind, int& rotate) override
    {
        int chosen = kind;
        return grid_.EditTexture(&chosen, &rotate, 1, mode, SideOfFill()) ? chosen : 0;
    }

private:
    // The side whose pattern fill the edited list sets; -1 for the object's
    // own fill or its second fill.
    int SideOfFill() const { return edit_->item.Id() == kAttrSideFillKind ? edit_->selectedSide : -1; }

    CMyGridCtrl& grid_;
    const PropertyEdit* edit_ = nullptr;
};

}  // namespace

CMyGridCtrl::CMyGridCtrl(CPropertiesWnd* pane) : pane_(pane)
{
    // The grid is its own host, so commits and button presses come back to the private overrides.
    SetHost(this);
}

void CMyGridCtrl::OnPropertyChanged(FwPropertyGrid&, FwPropItem& item, const FwPropValue& before)
{
    OnPropertyChanged(&item, before);
}

void CMyGridCtrl::OnPropertyChanged(FwPropItem* item, const FwPropValue& before)
{
    if (!item || !pane_)
        return;
    const int page = pane_->Page();
    if (page <= kPaneEmpty || page >= kPaneTypeCount)
        return;
    const int shown = pane_->shownIndex;
    PaneServices services(*this);
    // A table selection becomes its table index, so 10003 becomes 3. A value of -1 stays -1, which
    // Object() and Table() reject.
    PropertyEdit edit(pane_->Document(), *item,
                      shown >= kTableSelectionBase ? shown - kTableSelectionBase : shown, services);
    services.Bind(edit);
    edit.grid = this;
    edit.pane = pane_;
    edit.before = before;
    edit.paneType = page;
    edit.selectedSide = pane_->selectedSide;

    // Only the first row with the edit's group id is used. With no matching row (no group, or
    // kGroupIdSelection), no handler runs and changed stays false.
    for (int g = 0; g < kPropertyGroupRouteCount; ++g) {
        const PropertyGroupRoute& route = kPropertyGroupRoutes[g];
        if (edit.GroupId() != route.group)
            continue;
        // A null slot ends the row. A handler that returns true ends the search, whether or not it
        // wrote anything.
        for (PropertyGroupHandler handle : route.handlers) {
            if (!handle || handle(edit))
                break;
        }
        break;
    }
    if (!edit.changed)
        return;

    // The common tail.
    DocumentPools& d = edit.doc;
    // A decorated text's picture is rendered again after any change, unless the handler set
    // keepPicture.
    if (edit.Object() && edit.Object()->kind == kObjectKindDecoText && !edit.keepPicture)
        DecoTextEngine().Render(d, edit.objectIndex);
    // The connector ends attached to the object are updated only after its outline has been built
    // again.
    if (edit.geometry && edit.Object()) {
        NodeEngine().BuildOutline(d, edit.objectIndex, 0);
        ArcEngine().UpdateAttachedEnds(d, edit.objectIndex);
    }
    pane_->AdjustLayout();
    RefreshView(EditingView(), true);
    RefreshSlideThumbnail(d.header.currentSlide);
    // An id of 0 skips the reselection. FindItem cannot return a group, because group ids lie
    // above every item id.
    if (edit.rebuildPage) {
        // Nothing of the grid's reads the edited item after this call: the
        // page is built anew, with the same row chosen.
        const UINT id = item->Id();
        pane_->ShowProperties(page);
        if (FwPropItem* again = id ? FindItem(id) : nullptr)
            Select(again);
    }
}

void CMyGridCtrl::SetBackgroundColour(COLORREF colour)
{
    // If the screen DC cannot be had, 32 bits is assumed and the colour is kept. Only a depth of
    // exactly 16 snaps it.
    HDC screen = GetDC(nullptr);
    const int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 32;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (bits == 16)
        colour = CFilter::SnapTo16BitColor(colour);
    DocumentHeader& h = pane_->Document().header;
    h.backgroundFillKind = kFillSolid;
    h.backgroundColour = static_cast<int32_t>(colour);
    RefreshViewAndThumbnails(EditingView());
}

// The union grows only from rectangles that are not empty in both directions, so a zero-width but
// tall rectangle still counts. Connector routes and table rectangles are not multiplied by zoom
// here.
RECT GetContentsBounds(DocumentPools& d)
{
    RECT u = {0, 0, 0, 0};
    const float zoom = d.header.zoom > 0 ? d.header.zoom : 1.0f;
    auto take = [&u](const RECT& r) {
        if (r.right <= r.left && r.bottom <= r.top)
            return;
        if (u.right <= u.left && u.bottom <= u.top) {
            u = r;
            return;
        }
        UnionRect(&u, &u, &r);
    };
    for (int i = 0; d.objects && i < d.header.objectCount && i < kMaxObjects; ++i) {
        const ObjectRecord& r = d.objects[i];
        RECT box;
        if (r.kind == kObjectKindConnector && d.objectRuntimes) {
            // The routed line (zoomed already); its two ends while it has no route.
            box = GetOutlineBounds(d, i);
            // A route box with right < left or bottom < top counts as missing, and the connector's
            // two ends are used instead.
            if (box.right >= box.left && box.bottom >= box.top) {
                take(box);
                continue;
            }
        }
        if (r.kind == kObjectKindConnector) {
            box.left = std::min(r.fromX, r.toX);
            box.right = std::max(r.fromX, r.toX);
            box.top = std::min(r.fromY, r.toY);
            box.bottom = std::max(r.fromY, r.toY);
        } else {
            // The box of the turned rectangle.
            const double c = std::fabs(std::cos(r.rotation)), s = std::fabs(std::sin(r.rotation));
            const double hw = r.halfWidth * c + r.halfHeight * s, hh = r.halfWidth * s + r.halfHeight * c;
            box.left = static_cast<LONG>(std::floor(r.centreX - hw));
            box.right = static_cast<LONG>(std::ceil(r.centreX + hw));
            box.top = static_cast<LONG>(std::floor(r.centreY - hh));
            box.bottom = static_cast<LONG>(std::ceil(r.centreY + hh));
        }
        // Zoom is applied to the integer box and truncated: 10..21 at zoom 1.5 becomes 15..31.
        box.left = static_cast<LONG>(box.left * zoom);
        box.top = static_cast<LONG>(box.top * zoom);
        box.right = static_cast<LONG>(box.right * zoom);
        box.bottom = static_cast<LONG>(box.bottom * zoom);
        // A flat box, such as a horizontal connector's, gets one pixel so that take does not drop
        // it as empty.
        if (box.right == box.left)
            ++box.right;
        if (box.bottom == box.top)
            ++box.bottom;
        take(box);
    }
    for (int t = 0; d.tables && t < d.header.tableCount && t < kMaxTables; ++t)
        take(CTableSub::ViewRect(d, d.tables[t]));
    return u;
}

void CMyGridCtrl::SetSlideSize(int width, int height)
{
    DocumentHeader& h = pane_->Document().header;
    const float zoom = h.zoom > 0 ? h.zoom : 1.0f;
    const RECT bounds = GetContentsBounds(pane_->Document());
    // The bounds go back to slide units through the zoom, and only their right and bottom edges
    // can raise the size. At zoom 2, a right edge of 1700 lifts a requested width of 800 to 850.
    width = std::max(width, static_cast<int>(bounds.right / zoom));
    height = std::max(height, static_cast<int>(bounds.bottom / zoom));
    h.slideWidth = width;
    h.slideHeight = height;
    NotifyViews(nullptr, kHintScrollSizes);
    NotifyViews(nullptr, kHintRedraw);
    MarkDocumentModified();
    NotifyViews(nullptr, kHintSlideLayout);
}

bool CMyGridCtrl::EditGradient(PropertyEdit* edit, int target, int side, int secondFill, int sideFill)
{
    DocumentPools& d = pane_->Document();
    FillStyle fill = {};
    FillStyle* source = nullptr;
    // The background's kind and colour are copied in for the dialog, but only its gradient pattern
    // and colours are written back.
    if (target < 0) {
        fill.gradientPattern = d.header.backgroundGradient;
        std::memcpy(fill.colours, d.header.backgroundColours, sizeof(fill.colours));
        fill.fillKind = d.header.backgroundFillKind;
        fill.fillColour = d.header.backgroundColour;
    } else {
        if (!d.objects || target >= d.header.objectCount || target >= kMaxObjects)
            return false;
        ObjectRecord& r = d.objects[target];
        if (sideFill) {
            if (side < 0 || side > 3)
                return false;
            source = &r.sides[side].sideFill;
        } else {
            source = secondFill ? &r.patternFill : &r.fill;
        }
        // The dialog edits a copy, so Cancel leaves the document untouched.
        fill = *source;
    }
    const PropertyDialogHooks& hooks = GetPropertyDialogHooks();
    if (!hooks.editGradient || !hooks.editGradient(&fill, target, side, secondFill, sideFill))
        return false;
    // The snapshot comes only after OK and before the write, so Cancel takes none. With a null
    // edit, the write takes no snapshot.
    if (edit)
        edit->BeginWrite();
    if (target < 0) {
        d.header.backgroundGradient = fill.gradientPattern;
        std::memcpy(d.header.backgroundColours, fill.colours, sizeof(fill.colours));
    } else {
        CopyGradient(fill, *source);
    }
    return true;
}

// Kind and option go through locals and are written back only on OK. With a null option, the
// dialog starts from 0 and its option is dropped.
bool CMyGridCtrl::EditTexture(int* kind, int* option, int showOption, int mode, int side)
{
    const PropertyDialogHooks& hooks = GetPropertyDialogHooks();
    int k = *kind, o = option ? *option : 0;
    if (!hooks.editTexture || !hooks.editTexture(pane_->Document(), &k, &o, showOption, mode, side))
        return false;
    *kind = k;
    if (option)
        *option = o;
    return true;
}
