// The ribbon's content, categories, element access and states; painting is
// in ribbon_paint.cpp, the mouse and menus in ribbon_input.cpp.
#include "fw/ribbon.h"
#include <algorithm>
#include "fw/command_update.h"
#include "fw/gdi.h"
#include "fw/tooltip.h"
#include "fw/ui_font.h"
#include "fw/ribbon_gallery.h"
#include "fw/ribbon_layout.h"

namespace {
const char kRibbonClass[] = "FwRibbon";

// Visits elements in a fixed order: the quick-access row, then the right side of the tab row, then
// every panel of every category, visible or not. FindElement therefore returns the first match in
// this order.
template <typename F>
void ForEachElement(const FwRibbonDefinition& def, F f)
{
    for (const FwRibbonElement& e : def.quickAccess)
        f(e);
    for (const FwRibbonElement& e : def.tabRowRight)
        f(e);
    for (const FwRibbonCategory& c : def.categories) {
        for (const FwRibbonPanel& p : c.panels) {
            for (const FwRibbonElement& e : p.elements)
                f(e);
        }
    }
}

// Recurses into submenus and collects only command items with a nonzero id.
void CollectMenuIds(const std::vector<FwRibbonMenuItem>& items, std::vector<UINT>& ids)
{
    for (const FwRibbonMenuItem& m : items) {
        if (m.kind == FwRibbonMenuItem::kCommand && m.id)
            ids.push_back(m.id);
        CollectMenuIds(m.items, ids);
    }
}
}   // namespace

// The capture helper is given FinishPress(false) as its callback.
FwRibbon::FwRibbon() : layout_(new Layout), capture_([this] { FinishPress(false); }) {}

FwRibbon::~FwRibbon() = default;

bool FwRibbon::Create(HWND parent, UINT id, FwRibbonHost* host, HWND owner)
{
    if (!RegisterClassFor(kRibbonClass, CS_DBLCLKS, nullptr, nullptr))
        return false;
    host_ = host;
    // WM_COMMAND messages from SendCommand go to owner_, which is the parent unless another owner
    // is given.
    owner_ = owner ? owner : parent;
    RECT pr = {0, 0, 0, 0};
    GetClientRect(parent, &pr);
    FwCreateArgs args;
    args.className = kRibbonClass;
    args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    args.parent = parent;
    // The window spans the parent's client width, and its height follows Height(), so it depends
    // on minimized_ at creation time.
    args.rect = {0, 0, pr.right, Height()};
    args.id = id;
    return FwWnd::Create(args);
}

bool FwRibbon::OnCreate()
{
    // The font must be set before Relayout, which selects it into the DC that measures the layout.
    font_ = FwMessageFont();
    CreateControls();
    Relayout();
    return true;
}

void FwRibbon::OnDestroy()
{
    // Press and drop-down state go first, while the child controls they may refer to still exist.
    capture_.Cancel();
    CloseGalleryDropDown();
    DestroyControls();
    if (tooltip_)
        ::DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    font_ = nullptr;
}

void FwRibbon::SetDefinition(const FwRibbonDefinition& definition)
{
    // Nothing pressed, hot or dropped down survives the old content.
    capture_.Cancel();
    CloseGalleryDropDown();
    hover_ = FwRibbonHit();
    DestroyControls();
    def_ = definition;
    // Every category starts visible except the contextual ones, which stay hidden until
    // ShowCategory or ShowContextCategory shows them.
    visible_.assign(def_.categories.size(), true);
    // Gallery state is rebuilt from scratch, so selections and tooltips set for the old content
    // are dropped and the tips are seeded from each gallery's itemTips.
    galleries_.clear();
    for (size_t i = 0; i < def_.categories.size(); ++i) {
        if (def_.categories[i].contextId)
            visible_[i] = false;
    }
    ForEachElement(def_, [this](const FwRibbonElement& e) {
        if (e.kind == FwRibbonKind::kGallery)
            galleries_[e.id].tips = e.itemTips;
    });
    active_ = -1;
    // The first visible category becomes active; with none visible, active_ stays -1.
    for (size_t i = 0; i < def_.categories.size() && active_ < 0; ++i) {
        if (visible_[i])
            active_ = static_cast<int>(i);
    }
    // Before the window exists, the controls are created later by OnCreate.
    if (hwnd_)
        CreateControls();
    Relayout();
}

void FwRibbon::SetImages(HIMAGELIST large, HIMAGELIST small)
{
    large_ = large;
    small_ = small;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwRibbon::SetImageMaker(std::function<void(int image)> make)
{
    imageMaker_ = std::move(make);
    imageMade_.clear();
}

void FwRibbon::EnsureImage(int image)
{
    // Each index is made at most once per maker; for example, image 5 with imageMade_ empty grows
    // the vector to 6 entries, marks entry 5 and calls the maker. SetImageMaker clears the marks,
    // so a new maker builds everything again.
    if (!imageMaker_ || image < 0)
        return;
    if (static_cast<size_t>(image) >= imageMade_.size())
        imageMade_.resize(static_cast<size_t>(image) + 1, false);
    if (imageMade_[static_cast<size_t>(image)])
        return;
    imageMade_[static_cast<size_t>(image)] = true;
    imageMaker_(image);
}

int FwRibbon::Height() const
{
    return kTabRowHeight + (minimized_ ? 0 : kPanelAreaHeight);
}

void FwRibbon::SetMinimized(bool minimized)
{
    if (minimized == minimized_)
        return;
    minimized_ = minimized;
    if (hwnd_) {
        RECT r;
        GetWindowRect(hwnd_, &r);
        // The width is kept and only the height changes, then the host is told so that it can move
        // its other windows.
        SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Relayout();
    if (host_)
        host_->OnRibbonResized();
}

std::string FwRibbon::CategoryName(int index) const
{
    if (index < 0 || index >= CategoryCount())
        return std::string();
    return def_.categories[static_cast<size_t>(index)].name;
}

int FwRibbon::FindContextCategory(UINT contextId) const
{
    for (int i = 0; i < CategoryCount(); ++i) {
        // A zero contextId never matches, so the result is -1, which ShowCategory ignores.
        if (contextId && def_.categories[static_cast<size_t>(i)].contextId == contextId)
            return i;
    }
    return -1;
}

bool FwRibbon::IsContextCategory(int index) const
{
    return index >= 0 && index < CategoryCount() &&
           def_.categories[static_cast<size_t>(index)].contextId != 0;
}

bool FwRibbon::IsCategoryVisible(int index) const
{
    return index >= 0 && index < CategoryCount() && visible_[static_cast<size_t>(index)];
}

void FwRibbon::ShowCategory(int index, bool show)
{
    if (index < 0 || index >= CategoryCount() || visible_[static_cast<size_t>(index)] == show)
        return;
    visible_[static_cast<size_t>(index)] = show;
    // Hiding the active category picks the first visible ordinary category, then any visible one,
    // and otherwise -1; the host is told, with an empty name when nothing remains.
    if (!show && index == active_) {
        int next = -1;
        for (int i = 0; i < CategoryCount() && next < 0; ++i) {
            if (visible_[static_cast<size_t>(i)] && !IsContextCategory(i))
                next = i;
        }
        for (int i = 0; i < CategoryCount() && next < 0; ++i) {
            if (visible_[static_cast<size_t>(i)])
                next = i;
        }
        active_ = next;
        Relayout();
        if (host_)
            host_->OnRibbonCategoryChanged(active_, CategoryName(active_));
        return;
    }
    // Showing a category while none is active makes it active, without notifying the host.
    if (active_ < 0 && show)
        active_ = index;
    Relayout();
}

void FwRibbon::ShowContextCategory(UINT contextId, bool show)
{
    ShowCategory(FindContextCategory(contextId), show);
}

bool FwRibbon::ActivateCategory(int index)
{
    if (!IsCategoryVisible(index))
        return false;
    if (index != active_) {
        active_ = index;
        Relayout();
        if (host_)
            host_->OnRibbonCategoryChanged(active_, CategoryName(active_));
    }
    return true;
}

bool FwRibbon::ActivateCategoryByPrefix(const std::string& prefix, bool ordinaryOnly)
{
    // The first category whose name starts with the prefix decides the result; if it is hidden,
    // the answer is false without searching further. An empty prefix matches the first category
    // that is considered.
    for (int i = 0; i < CategoryCount(); ++i) {
        if (ordinaryOnly && IsContextCategory(i))
            continue;
        if (def_.categories[static_cast<size_t>(i)].name.compare(0, prefix.size(), prefix) == 0)
            return ActivateCategory(i);
    }
    return false;
}

bool FwRibbon::HasElement(int category, int panel, UINT id) const
{
    if (category < 0 || category >= CategoryCount())
        return false;
    const FwRibbonCategory& c = def_.categories[static_cast<size_t>(category)];
    if (panel < 0 || panel >= static_cast<int>(c.panels.size()))
        return false;
    for (const FwRibbonElement& e : c.panels[static_cast<size_t>(panel)].elements) {
        // Labels and separators share ids with nothing that can be pressed, so they never count as
        // present.
        if (e.id == id && e.kind != FwRibbonKind::kLabel && e.kind != FwRibbonKind::kSeparator)
            return true;
    }
    return false;
}

const FwRibbonElement* FwRibbon::FindElement(UINT id) const
{
    const FwRibbonElement* found = nullptr;
    if (!id)
        return nullptr;
    ForEachElement(def_, [&](const FwRibbonElement& e) {
        if (!found && e.id == id && e.kind != FwRibbonKind::kLabel && e.kind != FwRibbonKind::kSeparator)
            found = &e;
    });
    return found;
}

FwRibbonElement* FwRibbon::FindElement(UINT id)
{
    return const_cast<FwRibbonElement*>(static_cast<const FwRibbon*>(this)->FindElement(id));
}

void FwRibbon::Relayout()
{
    // Before the window exists there is nothing to measure; SetDefinition and OnCreate call this
    // again.
    if (!hwnd_) {
        return;
    }
    RECT c;
    GetClientRect(hwnd_, &c);
    FwClientDC dc(hwnd_);
    FwSelect font(dc, font_);
    // Compute fills layout_ from the definition, the visibility flags and the client width,
    // measuring text in this DC; PlaceControls then moves the child controls to the new
    // rectangles.
    fw_ribbon::Input in = {&def_, &visible_, active_, minimized_, c.right, dc};
    fw_ribbon::Compute(*layout_, in);
    PlaceControls();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwRibbon::OnSize(int, int)
{
    Relayout();
}

FwRibbonHit FwRibbon::HitTest(POINT p) const
{
    FwRibbonHit hit;
    const Layout& l = *layout_;
    // Areas are tested in a fixed order: the application button, the quick-access row, the tab
    // row, the tabs, the collapsed panels of the active category, then its elements.
    if (PtInRect(&l.appButton, p)) {
        hit.area = FwRibbonHit::kAppButton;
        return hit;
    }
    auto rowHit = [&](const std::vector<RECT>& rects, const std::vector<FwRibbonElement>& elements,
                      FwRibbonHit::Area area) {
        for (size_t i = 0; i < rects.size() && i < elements.size(); ++i) {
            if (PtInRect(&rects[i], p)) {
                hit.area = area;
                hit.element = static_cast<int>(i);
                hit.id = elements[i].id;
                hit.kind = elements[i].kind;
                RECT arrow = fw_ribbon::SplitArrowRect(elements[i], rects[i]);
                // The arrow part counts only for split elements that have a menu.
                hit.onArrow = elements[i].split && !elements[i].menu.empty() && PtInRect(&arrow, p);
                return true;
            }
        }
        return false;
    };
    if (rowHit(l.quickAccess, def_.quickAccess, FwRibbonHit::kQuickAccess) ||
        rowHit(l.tabRow, def_.tabRowRight, FwRibbonHit::kTabRow))
        return hit;
    for (size_t i = 0; i < l.tabs.size(); ++i) {
        if (PtInRect(&l.tabs[i], p)) {
            hit.area = FwRibbonHit::kTab;
            hit.category = static_cast<int>(i);
            return hit;
        }
    }
    if (active_ < 0)
        return hit;
    const FwRibbonCategory& c = def_.categories[static_cast<size_t>(active_)];
    for (size_t pi = 0; pi < l.panels.size() && pi < l.collapsed.size(); ++pi) {
        if (l.collapsed[pi] && PtInRect(&l.panels[pi], p)) {
            hit.area = FwRibbonHit::kCollapsedPanel;
            hit.category = active_;
            hit.panel = static_cast<int>(pi);
            return hit;
        }
    }
    for (size_t pi = 0; pi < l.elements.size() && pi < c.panels.size(); ++pi) {
        const std::vector<FwRibbonElement>& elements = c.panels[pi].elements;
        if (rowHit(l.elements[pi], elements, FwRibbonHit::kElement)) {
            hit.category = active_;
            hit.panel = static_cast<int>(pi);
            const FwRibbonElement& e = elements[static_cast<size_t>(hit.element)];
            // A point on a label or separator gives an empty hit, so nothing becomes hot or
            // pressed.
            if (e.kind == FwRibbonKind::kLabel || e.kind == FwRibbonKind::kSeparator)
                return FwRibbonHit();
            if (e.kind == FwRibbonKind::kGallery) {
                auto g = galleries_.find(e.id);
                // The gallery's scroll row is used so that the item under the point matches what
                // is painted.
                int firstRow = g == galleries_.end() ? 0 : g->second.firstRow;
                hit.galleryItem = fw_ribbon::GalleryItemAt(
                    e, l.elements[pi][static_cast<size_t>(hit.element)], firstRow, p);
            }
            return hit;
        }
    }
    return hit;
}

RECT FwRibbon::ElementRect(UINT id) const
{
    const Layout& l = *layout_;
    for (size_t i = 0; i < def_.quickAccess.size() && i < l.quickAccess.size(); ++i) {
        if (def_.quickAccess[i].id == id)
            return l.quickAccess[i];
    }
    for (size_t i = 0; i < def_.tabRowRight.size() && i < l.tabRow.size(); ++i) {
        if (def_.tabRowRight[i].id == id)
            return l.tabRow[i];
    }
    // Only the active category has laid-out panels, so elements of other categories give an empty
    // rectangle.
    if (active_ >= 0) {
        const FwRibbonCategory& c = def_.categories[static_cast<size_t>(active_)];
        for (size_t pi = 0; pi < c.panels.size() && pi < l.elements.size(); ++pi) {
            for (size_t ei = 0; ei < c.panels[pi].elements.size(); ++ei) {
                if (c.panels[pi].elements[ei].id == id)
                    return l.elements[pi][ei];
            }
        }
    }
    return RECT{0, 0, 0, 0};
}

RECT FwRibbon::TabRect(int category) const
{
    if (category < 0 || category >= static_cast<int>(layout_->tabs.size()))
        return RECT{0, 0, 0, 0};
    return layout_->tabs[static_cast<size_t>(category)];
}

RECT FwRibbon::GalleryItemRect(UINT id, int item) const
{
    const FwRibbonElement* e = FindElement(id);
    RECT r = ElementRect(id);
    // An empty rectangle means the element is not on screen, so there is no item rectangle either.
    if (!e || e->kind != FwRibbonKind::kGallery || IsRectEmpty(&r))
        return RECT{0, 0, 0, 0};
    auto g = galleries_.find(id);
    return fw_ribbon::GalleryItemRect(*e, r, g == galleries_.end() ? 0 : g->second.firstRow, item);
}

void FwRibbon::SetCommandState(UINT id, bool enabled, bool checked)
{
    // Looking up the id with [] creates an entry for it, so any id passed here gets a stored
    // state.
    ElementState& s = states_[id];
    if (s.enabled == enabled && s.checked == checked)
        return;
    s.enabled = enabled;
    s.checked = checked;
    auto c = controls_.find(id);
    // A child control with the same id is enabled or disabled as well.
    if (c != controls_.end())
        EnableWindow(c->second, enabled);
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

bool FwRibbon::IsCommandEnabled(UINT id) const
{
    auto s = states_.find(id);
    // An id with no stored state counts as enabled but not checked, see IsCommandChecked.
    return s == states_.end() || s->second.enabled;
}

bool FwRibbon::IsCommandChecked(UINT id) const
{
    auto s = states_.find(id);
    return s != states_.end() && s->second.checked;
}

void FwRibbon::ConnectUpdates(FwCommandUpdater& updater)
{
    std::vector<UINT> ids;
    ForEachElement(def_, [&](const FwRibbonElement& e) {
        if (e.id && e.kind != FwRibbonKind::kLabel && e.kind != FwRibbonKind::kSeparator)
            ids.push_back(e.id);
        CollectMenuIds(e.menu, ids);
    });
    CollectMenuIds(def_.appMenu.items, ids);
    CollectMenuIds(def_.appMenu.bottom, ids);
    std::sort(ids.begin(), ids.end());
    // Duplicates are removed so that each id gets exactly one sink, even when it appears in
    // several places or menus.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (UINT id : ids)
        updater.AddSink(id, [this](const FwCmdUI& ui) { SetCommandState(ui.id, ui.enabled, ui.checked); });
}

void FwRibbon::SetGalleryTooltip(UINT id, int item, const std::string& text)
{
    if (item < 0)
        return;
    std::vector<std::string>& tips = galleries_[id].tips;
    // The list grows to hold the item, and the new slots stay empty.
    if (tips.size() <= static_cast<size_t>(item))
        tips.resize(static_cast<size_t>(item) + 1);
    tips[static_cast<size_t>(item)] = text;
}

std::string FwRibbon::GalleryTooltip(UINT id, int item) const
{
    auto g = galleries_.find(id);
    if (g == galleries_.end() || item < 0 || static_cast<size_t>(item) >= g->second.tips.size())
        return std::string();
    return g->second.tips[static_cast<size_t>(item)];
}

int FwRibbon::GetGallerySelection(UINT id) const
{
    auto g = galleries_.find(id);
    return g == galleries_.end() ? -1 : g->second.selection;
}

void FwRibbon::SetGallerySelection(UINT id, int item)
{
    const FwRibbonElement* e = FindElement(id);
    if (!e || e->kind != FwRibbonKind::kGallery)
        return;
    // An out-of-range item clears the selection to -1 instead of being stored.
    galleries_[id].selection = item >= 0 && item < e->itemCount ? item : -1;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwRibbon::SetRecentDocuments(const std::vector<std::string>& paths, UINT firstId)
{
    // The paths are stored together with the command id of the first one.
    recent_ = paths;
    recentFirstId_ = firstId;
}

bool FwRibbon::Press(UINT id, int galleryItem)
{
    const FwRibbonElement* e = FindElement(id);
    bool inMenu = false;
    // An id found only in a menu, including the application menu, can also be pressed.
    if (!e) {
        std::vector<UINT> ids;
        ForEachElement(def_, [&](const FwRibbonElement& el) { CollectMenuIds(el.menu, ids); });
        CollectMenuIds(def_.appMenu.items, ids);
        CollectMenuIds(def_.appMenu.bottom, ids);
        inMenu = std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    if ((!e && !inMenu) || !IsCommandEnabled(id))
        return false;
    if (e && e->kind == FwRibbonKind::kGallery) {
        if (galleryItem < 0 || galleryItem >= e->itemCount)
            return false;
        // The selection is set before the command is sent, so the owner's handler can read it with
        // GetGallerySelection.
        SetGallerySelection(id, galleryItem);
    }
    SendCommand(id);
    return true;
}

void FwRibbon::SendCommand(UINT id)
{
    if (owner_ && id)
        SendMessageA(owner_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}
