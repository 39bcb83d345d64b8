// The property pane: its creation in the docked pane, the grid's set-up
// (font, look, colours from the profile), the image lists, the page rebuild,
// and the three item kinds of its own.
#include "props/properties_wnd.h"
#include <cstdio>
#include <cstdlib>
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/show_message.h"
#include "core/vocabulary.h"
#include "fw/dock_pane.h"
#include "fw/gdi.h"
#include "fw/profile.h"
#include "props/property_pages.h"
#include "res/tessaly_ids.h"

namespace {

// This window class is registered and used in Create.
const char kPaneClass[] = "TessalyPropertiesWnd";
// PropertyPane returns this pane. OnCreate sets it, and the destructor clears it only when it
// still points at the pane being destroyed.
CPropertiesWnd* g_pane = nullptr;
PropertyDialogHooks g_dialogs;

// This is the drop-down height of every combo made by MakeComboBoxExProp.
const int kComboDropHeight = 400;
// This is the byte limit of ShownObjectText before "..." is appended.
const size_t kShownTextBytes = 800;

// Grid colours: profile key, default.
struct GridColourDefault {
    const char* key;
    COLORREF colour;
};
// LoadGridColors reads these from the profile section "Subject" by index, so their order must
// match the assignments there.
const GridColourDefault kGridColourDefaults[7] = {
    {"Col0", RGB(228, 243, 254)},  // grid background
    {"Col1", RGB(46, 70, 165)},    // item text
    {"Col2", RGB(200, 236, 209)},  // group background
    {"Col3", RGB(33, 102, 49)},    // group text
    {"Col4", RGB(255, 229, 216)},  // description background
    {"Col5", RGB(128, 0, 0)},      // description text
    {"Col6", RGB(255, 0, 0)},      // grid lines
};

// The image lists: bitmap, image width, height, count.
struct ImageListSpec {
    int bitmap;
    int width;
    int height;
    int count;
    HIMAGELIST CPropertiesWnd::*list;
};
// Each row is loaded into the member it points to. The light direction bitmap is loaded twice,
// into lightImages and spareImages, as two separate lists.
const ImageListSpec kImageLists[] = {
    {kIdbLineStyles, 16, 16, 40, &CPropertiesWnd::lineStyleImages},
    {kIdbLineCaps, 16, 16, 3, &CPropertiesWnd::lineCapImages},
    {kIdbLineJoins, 16, 16, 3, &CPropertiesWnd::lineJoinImages},
    {kIdbArcKinds, 16, 16, 23, &CPropertiesWnd::arcKindImages},
    {kIdbNodeTypes, 16, 16, 35, &CPropertiesWnd::nodeTypeImages},
    {kIdbLineEnds, 16, 16, 4, &CPropertiesWnd::lineEndImages},
    {kIdbLightDirections, 24, 24, 9, &CPropertiesWnd::lightImages},
    {kIdbLightDirections, 24, 24, 9, &CPropertiesWnd::spareImages},
    {kIdbTextButton, 14, 14, 1, &CPropertiesWnd::textButtonImages},
    {kIdbLinkButton, 13, 14, 1, &CPropertiesWnd::linkButtonImages},
};

// Returns null when the bitmap cannot be loaded, is narrower than width × count or shorter than
// height, or cannot be added. For example, the line styles need a bitmap at least 640 pixels wide
// (16 × 40). White pixels become the mask.
HIMAGELIST LoadImageList(const ImageListSpec& s)
{
    FwBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(s.bitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        return nullptr;
    BITMAP info = {};
    // If GetObject fails, info stays zeroed and the size check rejects the bitmap.
    GetObject(bitmap, sizeof(info), &info);
    HIMAGELIST list = nullptr;
    if (info.bmWidth >= s.width * s.count && info.bmHeight >= s.height)
        list = ImageList_Create(s.width, s.height, ILC_COLOR8 | ILC_MASK, s.count, 0);
    if (list && ImageList_AddMasked(list, bitmap, RGB(255, 255, 255)) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    return list;
}

}  // namespace

CPropertiesWnd* PropertyPane()
{
    return g_pane;
}

void SetPropertyPane(CPropertiesWnd* pane)
{
    g_pane = pane;
}

void SetPropertyDialogHooks(const PropertyDialogHooks& hooks)
{
    g_dialogs = hooks;
}

const PropertyDialogHooks& GetPropertyDialogHooks()
{
    return g_dialogs;
}

CPropertiesWnd::CPropertiesWnd(DocumentPools& document) : doc_(document), grid_(this) {}

CPropertiesWnd::~CPropertiesWnd()
{
    // The image lists are freed, and the global pointer is cleared only when it names this pane.
    DestroyImageLists();
    if (g_pane == this)
        g_pane = nullptr;
}

// Needs a dock with a window. Registers the class, creates a child filling the dock's content
// rectangle, and only then hands its handle to the dock.
bool CPropertiesWnd::Create(FwDockPane* dock)
{
    if (!dock || !dock->Handle())
        return false;
    if (!RegisterClassFor(kPaneClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    dock_ = dock;
    const RECT r = dock->ContentRect();
    FwCreateArgs args;
    args.className = kPaneClass;
    args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    args.parent = dock->Handle();
    args.rect = r;
    if (!FwWnd::Create(args))
        return false;
    dock->SetContent(Handle());
    return true;
}

bool CPropertiesWnd::OnCreate()
{
    // If the grid cannot be created, a message is shown and creation fails. Otherwise the pane is
    // published before the grid is reset and captioned.
    if (!grid_.Create(Handle(), RECT{0, 0, 0, 0}, kPropertyGridId)) {
        ShowMessage(kMsgPictureFailed, Handle(), std::string(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    grid_.SetFlagLabels("する", "しない");
    SetPropertyPane(this);
    ResetGrid();
    SetCaption(PropertyPaneTitles[kPaneEmpty]);
    AdjustLayout();
    return true;
}

void CPropertiesWnd::OnDestroy()
{
    grid_.RemoveAll();
}

// Only lists still missing are loaded. A failure does not stop the rest, and the result is true
// only when every list is present.
bool CPropertiesWnd::CreateImageLists()
{
    bool all = true;
    for (const ImageListSpec& s : kImageLists) {
        if (!(this->*s.list))
            this->*s.list = LoadImageList(s);
        all = all && this->*s.list;
    }
    return all;
}

void CPropertiesWnd::EnsureImageLists()
{
    // Should one fail to load, its items show no pictures; it is tried again
    // with the next page.
    if (!imageListsLoaded_)
        imageListsLoaded_ = CreateImageLists();
}

void CPropertiesWnd::DestroyImageLists()
{
    for (const ImageListSpec& s : kImageLists) {
        if (this->*s.list)
            ImageList_Destroy(this->*s.list);
        // Each member is nulled, so a second call destroys nothing twice.
        this->*s.list = nullptr;
    }
}

void CPropertiesWnd::ResetGrid()
{
    // The items kept for the write-back go with the items.
    arcKindItem = lineStyleItem = lineCapItem = lineJoinItem = nodeTypeItem = nullptr;
    // These kept item pointers are cleared because the grid's items are removed just below.
    for (FwPropItem*& p : arcParamItems)
        p = nullptr;
    // Items are removed only when the grid holds any groups.
    if (grid_.GroupCount())
        grid_.RemoveAll();
    SetGridFont();
    grid_.SetDescriptionRows(5);
    grid_.SetMarkModified(true);
    LoadGridColors();
}

void CPropertiesWnd::SetGridFont()
{
    // Starts from the default GUI font and takes the height, weight and italic of the system
    // message font when the metrics can be read.
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        font.lfHeight = metrics.lfMessageFont.lfHeight;
        font.lfWeight = metrics.lfMessageFont.lfWeight;
        font.lfItalic = metrics.lfMessageFont.lfItalic;
    }
    HFONT made = CreateFontIndirectA(&font);
    if (!made)
        return;
    grid_.SetGridFont(made, true);   // the grid takes the new font before the old one goes
    gridFont_.Reset(made);
}

void CPropertiesWnd::LoadGridColors()
{
    COLORREF c[7];
    for (int i = 0; i < 7; ++i) {
        const std::string text = FwProfile::GetString("Subject", kGridColourDefaults[i].key, "");
        // A non-empty entry is parsed as a decimal number, so text that is not a number gives 0.
        // An empty entry keeps the default.
        c[i] = text.empty() ? kGridColourDefaults[i].colour : static_cast<COLORREF>(std::strtoul(text.c_str(), nullptr, 10));
    }
    FwPropGridColours colours;
    colours.background = c[0];
    colours.text = c[1];
    colours.groupBackground = c[2];
    colours.groupText = c[3];
    colours.descriptionBackground = c[4];
    colours.descriptionText = c[5];
    colours.lines = c[6];
    grid_.SetColours(colours);
}

void CPropertiesWnd::AdjustLayout()
{
    if (!Handle() || !grid_.Handle())
        return;
    RECT r;
    GetClientRect(Handle(), &r);
    // The grid is sized to fill the pane's whole client area.
    SetWindowPos(grid_.Handle(), nullptr, 0, 0, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropertiesWnd::OnSize(int, int)
{
    AdjustLayout();
}

void CPropertiesWnd::OnSetFocus(HWND)
{
    if (grid_.Handle())
        SetFocus(grid_.Handle());
}

LRESULT CPropertiesWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Default processing runs first, and then the font is rebuilt from the changed system metrics.
    if (message == WM_SETTINGCHANGE) {
        LRESULT r = FwWnd::WindowProc(message, wParam, lParam);
        SetGridFont();
        return r;
    }
    return FwWnd::WindowProc(message, wParam, lParam);
}

void CPropertiesWnd::SetCaption(const std::string& caption)
{
    // The caption is kept, then set on the window when it exists and on the dock when there is
    // one.
    caption_ = caption;
    if (Handle())
        SetWindowText(caption);
    if (dock_)
        dock_->SetCaption(caption);
}

FwPropItem* CPropertiesWnd::AddGroupToGrid(std::unique_ptr<FwPropItem> group)
{
    FwPropItem* g = grid_.AddGroup(std::move(group));
    AdjustLayout();
    return g;
}

void CPropertiesWnd::ShowPane()
{
    if (dock_ && !dock_->IsShown())
        dock_->Show(true);
}

void CPropertiesWnd::ShowProperties(int type)
{
    ResetGrid();
    // An out-of-range page type falls back to the empty page.
    if (type < 0 || type >= kPaneTypeCount)
        type = kPaneEmpty;
    // The empty page and the view's show no pictures: a start shows them only.
    if (type != kPaneEmpty && type != kPaneView)
        EnsureImageLists();
    // The page's builders run in order until the first null entry.
    for (PropertyGroupBuilder build : kPropertyPages[type].builders) {
        if (!build)
            break;
        (this->*build)();
    }
    // When a non-empty page built no group, a "選択" group naming the selection is shown instead.
    if (type != kPaneEmpty && !grid_.GroupCount())
        AddSelectionName();
    page_ = type;
    SetCaption(PropertyPaneTitles[type]);
    AdjustLayout();
}

void CPropertiesWnd::AddSelectionName()
{
    const DocumentPools& d = doc_;
    std::string name;
    char text[32];
    // Table selections count up from kTableSelectionBase: shownIndex base + 3 shows "Table 3".
    // Objects are named only when the pool exists and the index is within objectCount.
    if (shownIndex >= kTableSelectionBase) {
        std::snprintf(text, sizeof(text), "Table %d", shownIndex - kTableSelectionBase);
        name = text;
    } else if (d.objects && shownIndex >= 0 && shownIndex < d.header.objectCount) {
        const ObjectRecord& r = d.objects[shownIndex];
        // The name uses the object's objectNumber, not its pool index.
        std::snprintf(text, sizeof(text), r.kind == kObjectKindConnector ? "Arc %d" : "Node %d", r.objectNumber);
        name = text;
    }
    // Anything else, such as a negative index, adds no group.
    if (name.empty())
        return;
    std::unique_ptr<FwPropItem> group = FwPropItem::MakeGroup("選択", kGroupIdSelection);
    group->Add(FwPropItem::MakeText(0, "名前", name, "選択されているオブジェクトを表示しています。"))->SetReadOnly(true);
    AddGroupToGrid(std::move(group));
}

std::unique_ptr<FwPropItem> MakeComboBoxExProp(const std::string& label, const std::string& text,
                                               const std::string& description, HIMAGELIST images, UINT id)
{
    std::unique_ptr<FwPropItem> item = FwPropItem::MakeCombo(id, label, text, {}, description);
    item->SetImageList(images).SetDropHeight(kComboDropHeight);
    return item;
}

std::unique_ptr<FwPropItem> MakeTextButtonsProp(const std::string& label, const std::string& text,
                                                HIMAGELIST images)
{
    std::unique_ptr<FwPropItem> item = FwPropItem::MakeButton(
        0, label, text,
        "このオブジェクトのテキストを表示しています。表示欄の右端のアイコンをクリックすると編集ウィンドウが表示されます。");
    // The button shows image 0 only when a list is given, and -1 otherwise. kTextButtonsTag marks
    // the item as the text button.
    item->SetImageList(images).SetButtonImage(images ? 0 : -1).SetData(kTextButtonsTag);
    return item;
}

std::unique_ptr<FwPropItem> MakeLinkButtonsProp(const std::string& label, const std::string& text,
                                                const std::string& description, HIMAGELIST images)
{
    std::unique_ptr<FwPropItem> item = FwPropItem::MakeButton(0, label, text, description);
    item->SetImageList(images).SetButtonImage(images ? 0 : -1).SetData(kLinkButtonsTag);
    return item;
}

// Drops every '\r', and a null text gives an empty string. Longer results are cut on a character
// boundary using code page 932 lead bytes, then "..." is appended.
std::string ShownObjectText(const char* text)
{
    std::string s;
    for (const char* p = text; p && *p; ++p) {
        if (*p != '\r')
            s += *p;
    }
    if (s.size() <= kShownTextBytes)
        return s;
    // The longest start of whole characters within the limit.
    size_t cut = 0;
    while (cut < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[cut]);
        // A lead byte in the last position counts as one byte. For example, a lead byte at offset
        // 799 would need bytes up to 801, which is over the limit, so the cut stays at 799.
        const size_t step = (IsDBCSLeadByteEx(932, c) && cut + 1 < s.size()) ? 2 : 1;
        if (cut + step > kShownTextBytes)
            break;
        cut += step;
    }
    return s.substr(0, cut) + "...";
}
