/*
 * Turns the flat ribbon content table into the framework's ribbon definition and answers the
 * ribbon's callbacks for the editor. BuildRibbonDefinition walks the table once and tracks which
 * toolbar, panel or menu each entry belongs to. ElementOf converts each visible entry into a
 * framework element. After CreateIn, BindElements checks that the elements the program drives
 * exist. The Show methods fill context tabs from document objects, and DragInsertionValue decides
 * for each tab which presses start a drag onto the view.
 */
#include "editor/ribbon_bar.h"
#include "decotext/deco_presets.h"
#include "editor/app.h"
#include "plus/deco_frame.h"
#include <algorithm>
#include "editor/insertion_table.h"
#include "editor/ribbon_content.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "fw/sjis.h"
#include "res/editor_ids.h"

namespace {


// The entry's numbers a to d mean different things by kind. A slider uses them as minimum,
// maximum, start value and width, and a gallery as strip, item count and item size. An edit box
// uses only d, as its width. An id with no image gets -1.
FwRibbonElement ElementOf(const RibbonEntry& e, const RibbonImages& images)
{
    FwRibbonElement el;
    el.id = e.id;
    el.text = RibbonEntryCaption(e);
    auto image = images.index.find(e.id);
    el.image = image == images.index.end() ? -1 : image->second;
    switch (e.kind) {
    case kRcCheckBox:
        el.kind = FwRibbonKind::kCheckBox;
        break;
    case kRcLabel:
        el.kind = FwRibbonKind::kLabel;
        break;
    case kRcSeparator:
        el.kind = FwRibbonKind::kSeparator;
        break;
    case kRcEdit:
        el.kind = FwRibbonKind::kEditBox;
        el.width = e.d;
        break;
    case kRcSlider:
        el.kind = FwRibbonKind::kSlider;
        el.minValue = e.a;
        el.maxValue = e.b;
        el.value = e.c;
        el.width = e.d;
        // Only the volume and video sliders go without zoom buttons.
        el.zoomButtons = e.id != ID_SLIDER_VOLUME && e.id != ID_SLIDER_VIDEO;
        break;
    case kRcGallery:
        el.kind = FwRibbonKind::kGallery;
        // Any strip other than deco text or flare falls to the decorative frame strip, which gets
        // two columns; deco text gets one column and flares three.
        el.strip = e.a == kStripDecoText ? images.decoTextStrip
                                         : (e.a == kStripFlare ? images.flareStrip : images.decoFrameStrip);
        el.itemCount = e.b;
        el.itemWidth = e.c;
        el.itemHeight = e.d;
        el.columns = e.a == kStripDecoText ? 1 : (e.a == kStripFlare ? 3 : 2);
        el.large = true;
        break;
    case kRcMenuButton:
    case kRcSplitButton:
        el.split = e.kind == kRcSplitButton;
        el.large = true;
        break;
    default:
        // Shape buttons and the main commands are large; rows of small ones sit in groups.
        el.large = InsertionModeOfButton(e.id) >= 0;
        break;
    }
    return el;
}

}   // namespace

FwRibbonDefinition BuildRibbonDefinition(const RibbonImages& images)
{
    FwRibbonDefinition def;
    // While target is null (in the application menu, or after a tab line and before its first
    // panel) an element is dropped unless inAppMenu takes it.
    std::vector<FwRibbonElement>* target = nullptr;   // where elements go
    std::vector<FwRibbonMenuItem>* menu = nullptr;    // where sub-items go
    // groupStart marks that the next element inside a group opens a new column.
    bool inGroup = false, groupStart = false, inAppMenu = false;
    for (int i = 0; i < kRibbonContentCount; ++i) {
        const RibbonEntry& e = kRibbonContent[i];
        switch (e.kind) {
        case kRcQuickAccess:
            target = &def.quickAccess;
            inAppMenu = false;
            break;
        case kRcTabRow:
            target = &def.tabRowRight;
            inAppMenu = false;
            break;
        case kRcAppMenu:
            def.appMenu.caption = e.label;
            target = nullptr;
            inAppMenu = true;
            break;
        case kRcCategory:
        case kRcContextCategory: {
            inAppMenu = false;
            FwRibbonCategory c;
            c.name = e.label;
            c.contextId = e.kind == kRcContextCategory ? e.id : 0;
            // Only the second context tab gets its own colour.
            if (e.id == ID_CONTEXT2)
                c.contextColour = RGB(120, 200, 120);
            def.categories.push_back(c);
            target = nullptr;
            break;
        }
        case kRcPanel:
            // A panel attaches to the latest tab, so the table must put a tab section before its
            // first panel.
            def.categories.back().panels.push_back(FwRibbonPanel{e.label, {}});
            target = &def.categories.back().panels.back().elements;
            break;
        case kRcGroupBegin:
            inGroup = true;
            groupStart = true;
            break;
        case kRcGroupEnd:
            inGroup = false;
            break;
        case kRcRecentList:
            def.appMenu.recentTitle = e.label;
            def.appMenu.recentWidth = e.d;
            break;
        case kRcAppMenuBottom:
            def.appMenu.bottom.push_back(FwRibbonMenuItem::Command(e.id, e.label));
            break;
        case kRcSubItem:
            // Sub-items attach to the last menu or split button. After any other element menu is
            // null, so stray items are dropped.
            if (menu)
                menu->push_back(FwRibbonMenuItem::Command(e.id, e.label));
            break;
        case kRcSubLabel:
            if (menu)
                menu->push_back(FwRibbonMenuItem::Label(e.label));
            break;
        default:
            // In the application menu every other entry becomes a command, and a menu button there
            // also takes the sub-items that follow it.
            if (inAppMenu) {
                FwRibbonMenuItem item = FwRibbonMenuItem::Command(e.id, e.label);
                def.appMenu.items.push_back(item);
                menu = e.kind == kRcMenuButton ? &def.appMenu.items.back().items : nullptr;
                break;
            }
            if (!target)
                break;
            target->push_back(ElementOf(e, images));
            // The quick access toolbar and the tab row hold small buttons only.
            if (target == &def.quickAccess || target == &def.tabRowRight)
                target->back().large = false;
            // Inside a group every element is small, and only the first one opens a new column.
            if (inGroup) {
                target->back().large = false;
                target->back().newColumn = groupStart;
                groupStart = false;
            }
            // menu points into the element just appended, so it is set again after every push.
            menu = (e.kind == kRcMenuButton || e.kind == kRcSplitButton) ? &target->back().menu : nullptr;
            break;
        }
    }
    return def;
}

bool CMyRibbonBar::CreateIn(HWND frame, UINT id)
{
    // Passing this as the host routes the callbacks below to this object.
    if (!Create(frame, id, this))
        return false;
    BuildRibbonImages(images);
    SetImages(images.large, images.small);
    // The maker draws images on demand from the images member of this object.
    SetImageMaker([this](int image) { MakeRibbonImage(images, image); });
    SetDefinition(BuildRibbonDefinition(images));
    // The recent documents themselves are read from the application's list
    // each time the menu opens.
    SetRecentDocuments({}, kFwIdFileMru1);
    return true;
}

int CMyRibbonBar::BindElements()
{
    struct Bound {
        const char* tabStart;   // first character of the tab's name
        int panel;
        UINT id;
    };
    // The eleven elements the program drives by id, each looked up by the first two bytes of a
    // tab's name and by panel index.
    const Bound bound[] = {
        {"ホ", 3, ID_3D_TEXT_BTN},   {"ホ", 4, ID_FLARE_BTN},      {"装", 0, ID_DECO_FRAME_BTN},
        {"色", 0, ID_SLIDER_R},      {"色", 0, ID_SLIDER_G},       {"色", 0, ID_SLIDER_B},
        {"色", 1, ID_SLIDER_BRIGHT}, {"テ", 0, ID_SLIDER_VOLUME},  {"テ", 0, ID_VOLUME_POS_EDIT},
        {"テ", 1, ID_SLIDER_VIDEO},  {"テ", 1, ID_VIDEO_POS_EDIT},
    };
    // The search tries another tab with the same start only while the element is still not found.
    for (const Bound& b : bound) {
        bool found = false;
        for (int c = 0; c < CategoryCount() && !found; ++c)
            if (CategoryName(c).compare(0, 2, b.tabStart) == 0)
                found = HasElement(c, b.panel, b.id);
        if (!found) {
            // A single missing element stops the check with 0, and the gallery tooltips are then
            // left unset.
            ShowMessage(kMsgRibbonFailed, nullptr, std::string(), MB_OK | MB_ICONSTOP);
            return 0;
        }
    }
    // The counts 22, 18 and 27 match the frame, deco text and flare gallery sizes in the content
    // table; the tooltip numbers start at 1.
    for (int i = 0; i < 22; ++i)
        SetGalleryTooltip(ID_DECO_FRAME_BTN, i, sjis::Format("装飾枠%d", i + 1));
    for (int i = 0; i < 18; ++i)
        SetGalleryTooltip(ID_3D_TEXT_BTN, i, sjis::Format("装飾文字%d", i + 1));
    for (int i = 0; i < 27; ++i)
        SetGalleryTooltip(ID_FLARE_BTN, i, sjis::Format("フレア%d", i + 1));
    return 1;
}

int CMyRibbonBar::ActivateCategoryByPrefix(const std::string& text)
{
    // Only a shown ordinary tab: a context tab left active at the last exit
    // is hidden now and must not come back without its object.
    return FwRibbon::ActivateCategoryByPrefix(text.substr(0, 4), true) ? 1 : 0;
}

void CMyRibbonBar::ShowVideoContext(int index)
{
    // With no object array or an index outside the objects, the tab is left untouched.
    if (index < 0 || !Doc().objects || index >= Doc().header.objectCount)
        return;
    const ObjectRecord& r = Doc().objects[index];
    const int volume = r.params[kParamMediaVolume];
    SetEditText(ID_VOLUME_POS_EDIT, sjis::Format("%d", volume));
    SetSliderPos(ID_SLIDER_VOLUME, volume);
    // The position slider runs in whole seconds: an end of 90500 ms gives 0..90.
    SetSliderRange(ID_SLIDER_VIDEO, 0, r.params[kParamMediaEndMs] / 1000);
    SetSliderPos(ID_SLIDER_VIDEO, 0);
    ShowContextCategory(ID_CONTEXT2, true);
    // Calls the base directly, without the true that this class's own ActivateCategoryByPrefix
    // passes, right after showing the context tab.
    FwRibbon::ActivateCategoryByPrefix("テス");
}

void CMyRibbonBar::ShowDecoColourContext(int index)
{
    if (index < 0 || !Doc().objects || index >= Doc().header.objectCount)
        return;
    const ObjectRecord& r = Doc().objects[index];
    const int style = r.params[kDecoCellStyle];
    // Non-deco objects and the three excluded styles return before any slider moves; the tab is
    // shown but not made active.
    if (r.kind != kObjectKindDecoText || style == 0 || style == 11 || style == 13)
        return;
    SetSliderPos(ID_SLIDER_R, r.params[kDecoCellBalanceRed]);
    SetSliderPos(ID_SLIDER_G, r.params[kDecoCellBalanceGreen]);
    SetSliderPos(ID_SLIDER_B, r.params[kDecoCellBalanceBlue]);
    SetSliderPos(ID_SLIDER_BRIGHT, r.params[kDecoCellBrightness]);
    ShowContextCategory(ID_CONTEXT1, true);
}

void CMyRibbonBar::ShowEditCategories(bool hide)
{
    // The first characters of the six editing tabs in the content table. Context tabs are skipped
    // even when their names start the same way.
    for (const char* start : {"ホ", "装", "人", "基", "矢", "そ"}) {
        for (int c = 0; c < CategoryCount(); ++c)
            if (!IsContextCategory(c) && CategoryName(c).compare(0, 2, start) == 0)
                ShowCategory(c, !hide);
    }
}

int CMyRibbonBar::DragInsertionValue(const std::string& tab, UINT id, int item)
{
    const std::string first = tab.substr(0, 2);
    // armed gives id minus base for an id in [firstId, lastId] that is not a placeholder and has
    // an insertion string, else -1. On the arrow tab, 1705 gives 105.
    auto armed = [id](UINT firstId, UINT lastId, int base) {
        if (id < firstId || id > lastId || IsInsertionPlaceholder(id) || InsertionButtonString(id).empty())
            return -1;
        return static_cast<int>(id) - base;
    };
    if (first == "基")
        return armed(1611, 1680, ID_ADD00_BTN);
    if (first == "矢")
        return armed(1701, 1740, 1600);
    if (first == "そ")
        return armed(1801, 1820, 1600);
    if (first == "装")
        return id == ID_DECO_FRAME_BTN && item >= 0 && item < 22 ? 3000 + item : -1;
    if (first == "人")
        return PersonTabMode(id);
    return -1;
}

void CMyRibbonBar::OnRibbonCategoryChanged(int index, const std::string& name)
{
    (void)index;
    (void)name;
    theApp.InsertMode = 0;   // a tab change disarms whatever was armed
}

void CMyRibbonBar::OnRibbonResized()
{
    // Until the window exists there is no parent to notify.
    if (Handle())
        SendMessageA(GetParent(Handle()), kRibbonResizedMessage, 0, 0);
}

bool CMyRibbonBar::RecentDocuments(std::vector<std::string>* paths)
{
    // Always returns true; without a recent-file list the result stays empty.
    paths->clear();
    if (FwRecentFileList* recent = theApp.RecentFiles())
        for (int i = 0; i < recent->Count(); ++i)
            paths->push_back(recent->Get(i));
    return true;
}

std::string CMyRibbonBar::RibbonTooltip(UINT id)
{
    std::string title, description;
    RibbonCommandTip(id, title, description);
    if (title.empty() && description.empty())
        return std::string();
    // Joins the two parts back in the tip table's order, description first and title after the
    // line break.
    return description + "\n" + title;
}

bool CMyRibbonBar::CanDragElement(UINT id, int galleryItem)
{
    // Decided by the tab active at the moment of the press.
    return DragInsertionValue(ActiveCategoryName(), id, galleryItem) >= 0;
}
