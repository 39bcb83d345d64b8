// The ribbon control: a window at the top of a frame showing an application
// button with its menu, the quick access toolbar, a row of tabs (ordinary
// categories and context categories that the program shows and hides) with
// elements at the row's right, and the panels of the active category with
// their buttons, check boxes, combo and edit boxes, sliders and galleries.
//
// The content comes from an FwRibbonDefinition (fw/ribbon_def.h). The ribbon
// knows nothing of the document: a pressed element is sent to the owner as a
// menu command (WM_COMMAND, HIWORD 0, lParam 0), so it takes the frame's
// command route; enable and check states come in through the command
// updater's sinks (ConnectUpdates) or SetCommandState; everything else (tab
// changes, tooltips, drags of an element out of the ribbon) goes to an
// FwRibbonHost.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "fw/capture_drag.h"
#include "fw/ribbon_def.h"
#include "fw/wnd.h"

class FwCommandUpdater;

// What the ribbon tells its host. Every function has a default that does nothing.
class FwRibbonHost {
public:
    virtual ~FwRibbonHost() = default;
    // The active category changed (by a click on a tab or by a call).
    virtual void OnRibbonCategoryChanged(int index, const std::string& name)
    {
        (void)index;
        (void)name;
    }
    // The ribbon's height changed (minimised or restored): lay out again.
    virtual void OnRibbonResized() {}
    // The tooltip of an element whose definition has none: "description\ntitle"
    // (the first line is shown under the title), or empty for no tooltip.
    virtual std::string RibbonTooltip(UINT id)
    {
        (void)id;
        return std::string();
    }
    // Whether the element under a pressed left button may be dragged out of the
    // ribbon (galleryItem is the item for a gallery, else -1).
    virtual bool CanDragElement(UINT id, int galleryItem)
    {
        (void)id;
        (void)galleryItem;
        return false;
    }
    // The documents the application menu lists under its recent title, most
    // recent first, asked for each time the menu is built, so that a list
    // changed by a save under a new name shows at once. False leaves the
    // list given by SetRecentDocuments.
    virtual bool RecentDocuments(std::vector<std::string>* paths)
    {
        (void)paths;
        return false;
    }
    // Items first to last of gallery `id` are about to be shown (painted in
    // the ribbon, or in its drop-down): the host may draw them into the
    // gallery's strip now.
    virtual void PrepareGalleryItems(UINT id, int first, int last)
    {
        (void)id;
        (void)first;
        (void)last;
    }
    // The end of such a drag: `dropped` when the button was released (at
    // `screen`), false when Esc or a lost capture cancelled it. A press that
    // did not move beyond the drag distance is a click, not a drag.
    virtual void OnRibbonDragEnd(UINT id, int galleryItem, POINT screen, bool dropped)
    {
        (void)id;
        (void)galleryItem;
        (void)screen;
        (void)dropped;
    }
};

// Where an element lies (client coordinates of the ribbon) and what it is.
struct FwRibbonHit {
    enum Area { kNone, kAppButton, kQuickAccess, kTab, kTabRow, kElement, kCollapsedPanel };
    Area area = kNone;
    int category = -1;   // kTab: the category; kElement: the active category (-1 for the rows)
    int panel = -1;      // kElement in a panel; kCollapsedPanel: the panel
    int element = -1;    // index in the panel (or in the quick access toolbar / tab row)
    UINT id = 0;         // the element's command id
    FwRibbonKind kind = FwRibbonKind::kButton;
    int galleryItem = -1;   // a gallery item under the point
    bool onArrow = false;   // on the menu arrow of a split button
};

class FwRibbon : public FwWnd {
public:
    // Heights in pixels.
    static constexpr int kTabRowHeight = 26;
    static constexpr int kPanelAreaHeight = 96;
    static constexpr int kLargeImage = 32;
    static constexpr int kSmallImage = 16;

    FwRibbon();
    ~FwRibbon() override;

    // Makes the ribbon as child `id` of `parent`; commands go to `owner`
    // (the parent when null). The host may be null.
    bool Create(HWND parent, UINT id, FwRibbonHost* host, HWND owner = nullptr);
    // Takes the content; the first visible ordinary category becomes active.
    // Context categories start hidden.
    void SetDefinition(const FwRibbonDefinition& definition);
    const FwRibbonDefinition& Definition() const { return def_; }
    // Image lists of the elements' `image` indexes (not owned).
    void SetImages(HIMAGELIST large, HIMAGELIST small);
    // Images made when first drawn: the lists hold every image's place from
    // the start, and `make(image)` fills place `image` of both lists before
    // it is drawn the first time (once per place). Without it the lists are
    // drawn as they are.
    void SetImageMaker(std::function<void(int image)> make);
    // The height the ribbon wants (tab row only when minimised).
    int Height() const;
    // Minimised: only the tab row shows. The owner lays out its children again.
    void SetMinimized(bool minimized);
    bool IsMinimized() const { return minimized_; }

    // Categories.
    int CategoryCount() const { return static_cast<int>(def_.categories.size()); }
    std::string CategoryName(int index) const;
    int FindContextCategory(UINT contextId) const;
    bool IsContextCategory(int index) const;
    bool IsCategoryVisible(int index) const;
    // Shows or hides a category. Hiding the active one activates the first
    // visible ordinary category.
    void ShowCategory(int index, bool show);
    void ShowContextCategory(UINT contextId, bool show);
    // Makes a visible category active; false for a hidden or unknown one.
    bool ActivateCategory(int index);
    // The first category whose name begins with `prefix` becomes active;
    // with `ordinaryOnly` context categories are passed over. A hidden
    // category is never activated. False when none was.
    bool ActivateCategoryByPrefix(const std::string& prefix, bool ordinaryOnly = false);
    int ActiveCategory() const { return active_; }
    std::string ActiveCategoryName() const { return CategoryName(active_); }

    // Elements.
    // Whether panel `panel` of category `category` holds an element with this id.
    bool HasElement(int category, int panel, UINT id) const;
    FwRibbonHit HitTest(POINT client) const;
    // The element's rectangle in the active category or in the rows; empty
    // when it is not shown.
    RECT ElementRect(UINT id) const;
    RECT TabRect(int category) const;
    RECT GalleryItemRect(UINT id, int item) const;

    // Command states (also pushed by the updater's sinks).
    void SetCommandState(UINT id, bool enabled, bool checked);
    bool IsCommandEnabled(UINT id) const;
    bool IsCommandChecked(UINT id) const;
    // Adds a sink to `updater` for every command the ribbon shows (elements,
    // menu items of menu buttons and of the application menu).
    void ConnectUpdates(FwCommandUpdater& updater);

    // Sliders, edit and combo boxes, galleries (by command id, in any category).
    void SetSliderRange(UINT id, int minValue, int maxValue);
    void SetSliderPos(UINT id, int value);
    int GetSliderPos(UINT id) const;
    void SetEditText(UINT id, const std::string& text);
    std::string GetEditText(UINT id) const;
    void SetComboSelection(UINT id, int index);
    int GetComboSelection(UINT id) const;
    void SetGalleryTooltip(UINT id, int item, const std::string& text);
    std::string GalleryTooltip(UINT id, int item) const;
    // The chosen gallery item, -1 none.
    int GetGallerySelection(UINT id) const;
    void SetGallerySelection(UINT id, int item);
    // Opens the drop-down of a gallery below it: every item, in the gallery's
    // columns; a click chooses the item (as in the panel) and closes it, Esc
    // or a click elsewhere closes it. False when the gallery is not shown or
    // is disabled.
    bool OpenGalleryDropDown(UINT id);
    // The open drop-down window, null when none.
    HWND GalleryDropDown() const;
    void CloseGalleryDropDown();
    // The window of a slider, edit or combo box element (a common control), null when none.
    HWND ControlWindow(UINT id) const;

    // The application menu's recent documents: item i sends firstId + i.
    void SetRecentDocuments(const std::vector<std::string>& paths, UINT firstId);
    // Builds the popup menu of a menu button, of the application button (id 0)
    // with its current states; the caller destroys it. Null when there is none.
    HMENU BuildMenu(UINT id) const;

    // Presses an element as a click would (tests, keyboard): sends its command
    // when enabled (a gallery item chooses `galleryItem` first); false when
    // disabled or unknown.
    bool Press(UINT id, int galleryItem = -1);
    // Panel `panel` of the active category is shown as one button (the window
    // is too narrow for it).
    bool IsPanelCollapsed(int panel) const;
    // The drop-down menu of a collapsed panel: its buttons and check boxes,
    // the menus of its menu buttons, the entries of its combo boxes and the
    // items of its galleries, with their current states. `choices` receives
    // what each menu id of an entry or gallery item stands for. Null when the
    // panel is not collapsed.
    struct PanelChoice {
        UINT id;
        int item;   // the gallery item or combo entry
    };
    HMENU BuildPanelMenu(int panel, std::vector<PanelChoice>* choices) const;
    // Runs the menu id chosen in such a menu as the element would.
    void RunPanelChoice(UINT chosen, const std::vector<PanelChoice>& choices);
    static constexpr UINT kPanelChoiceFirst = 0xFE00;   // menu ids of entries and gallery items
    // The tooltip of what lies at a hit: the element's own ("description\ntitle"),
    // else the host's; a gallery item's tip; empty for none.
    std::string TooltipText(const FwRibbonHit& hit) const;
    // The drag in progress, if any.
    bool IsDragging() const { return drag_.active; }

    struct Layout;    // fw/ribbon_layout.h
    class DropDown;   // fw/ribbon_gallery.cpp

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnMouse(const FwMouseEvent& e) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct ElementState {
        bool enabled = true;
        bool checked = false;
    };
    struct GalleryState {
        int selection = -1;
        int firstRow = 0;
        std::vector<std::string> tips;
    };
    struct DragState {
        bool pending = false;   // pressed on a draggable element, not moved yet
        bool active = false;
        POINT start = {0, 0};
        FwRibbonHit hit;
    };
    FwRibbonElement* FindElement(UINT id);
    const FwRibbonElement* FindElement(UINT id) const;
    void Relayout();
    void CreateControls();
    void DestroyControls();
    void PlaceControls();
    void SendCommand(UINT id);
    void OpenMenu(UINT id, const RECT& under);
    void OpenPanelMenu(int panel);
    void ClickAt(const FwRibbonHit& hit, POINT client);
    // Ends a press: a drag in progress is reported as dropped or cancelled.
    void FinishPress(bool dropped);
    void UpdateTooltip(const FwRibbonHit& hit);
    void EnsureTooltip();
    void Paint(HDC dc, const RECT& client);
    void PaintElement(HDC dc, const FwRibbonElement& e, const RECT& r, const FwRibbonHit& self);
    void PaintGallery(HDC dc, const FwRibbonElement& e, const RECT& r, bool enabled);

    FwRibbonDefinition def_;
    FwRibbonHost* host_ = nullptr;
    HWND owner_ = nullptr;
    HIMAGELIST large_ = nullptr;
    HIMAGELIST small_ = nullptr;
    std::function<void(int)> imageMaker_;
    std::vector<bool> imageMade_;
    void EnsureImage(int image);
    std::vector<bool> visible_;   // per category
    int active_ = -1;
    bool minimized_ = false;
    std::unique_ptr<Layout> layout_;
    std::unique_ptr<DropDown> dropDown_;
    std::map<UINT, ElementState> states_;
    std::map<UINT, GalleryState> galleries_;
    std::map<UINT, HWND> controls_;   // slider, edit and combo windows by id
    std::vector<std::string> recent_;
    UINT recentFirstId_ = 0;
    HWND tooltip_ = nullptr;   // made when the pointer first moves over the ribbon
    FwRibbonHit hover_;
    FwRibbonHit pressed_;
    DragState drag_;
    FwCaptureDrag capture_;   // while pressed; Esc or a lost capture cancels
    HFONT font_ = nullptr;
};
