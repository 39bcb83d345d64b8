// The content of a ribbon as data: categories (tabs) of panels of elements,
// the quick access toolbar, the elements at the right of the tab row and the
// application menu. The program fills these tables; the ribbon control
// (fw/ribbon.h) lays them out, paints them and sends their commands.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// An item of a menu button's, split button's or the application menu's menu.
struct FwRibbonMenuItem {
    enum Kind { kCommand, kLabel, kSeparator };
    Kind kind = kCommand;
    UINT id = 0;                           // the command (kCommand)
    std::string text;                      // item text or label text ("&" marks the mnemonic)
    std::vector<FwRibbonMenuItem> items;   // a sub-menu, when not empty

    static FwRibbonMenuItem Command(UINT id, std::string text) { return {kCommand, id, std::move(text), {}}; }
    static FwRibbonMenuItem Label(std::string text) { return {kLabel, 0, std::move(text), {}}; }
    static FwRibbonMenuItem Separator() { return {kSeparator, 0, std::string(), {}}; }
};

enum class FwRibbonKind {
    kButton,      // push button; with `menu` a menu button (or a split button when `split`)
    kCheckBox,    // check box with its text at the right; checked from the command state
    kComboBox,    // drop-down list (`items`); a choice sends the command
    kEditBox,     // single-line edit (`text` its initial content); Enter sends the command
    kSlider,      // trackbar (`minValue`..`maxValue`, `value`); every move sends the command
    kGallery,     // items cut from an image strip; a click chooses the item and sends the command
    kLabel,       // a text, no command
    kSeparator,   // a vertical line between columns
};

// One element of a panel (or of the quick access toolbar / the tab row).
struct FwRibbonElement {
    FwRibbonKind kind = FwRibbonKind::kButton;
    UINT id = 0;              // command id sent to the owner as WM_COMMAND
    std::string text;         // caption (button, check box, label); initial text of an edit box
    bool large = false;       // a large button (32 x 32 image, caption below) takes a whole column;
                              // small elements are stacked three to a column
    bool newColumn = false;   // a small element that starts a new column (a group of its own)
    int image = -1;           // index in the ribbon's image list (large or small by `large`), -1 none
    std::string tooltip;      // "description\ntitle"; empty: asked of the host (FwRibbonHost::Tooltip)

    // Menu and split buttons.
    std::vector<FwRibbonMenuItem> menu;   // not empty: a press opens this menu
    bool split = false;                   // split button: the upper part sends `id`, the arrow opens the menu

    // Sliders, edit and combo boxes.
    int width = 0;   // width in pixels of the slider / edit / combo part (0: a default)
    int minValue = 0, maxValue = 100, value = 0;
    bool zoomButtons = false;         // slider with "-" and "+" buttons at its ends (one step each)
    std::vector<std::string> items;   // combo box entries

    // Galleries: `itemCount` images of itemWidth x itemHeight side by side in `strip`
    // (not owned; the host keeps it alive while the ribbon shows it).
    HBITMAP strip = nullptr;
    int itemWidth = 0, itemHeight = 0, itemCount = 0;
    int columns = 0;                     // items per row shown in the panel (0: as many as fit `width`)
    std::vector<std::string> itemTips;   // tooltip of item i (may be set later: SetGalleryTooltip)
};

struct FwRibbonPanel {
    std::string name;                        // caption at the panel's foot
    std::vector<FwRibbonElement> elements;   // in order
};

struct FwRibbonCategory {
    std::string name;                             // the tab's text
    UINT contextId = 0;                           // non-zero: a context category, hidden until shown
    COLORREF contextColour = RGB(255, 200, 80);   // the colour band of a context tab
    std::vector<FwRibbonPanel> panels;
};

struct FwRibbonAppMenu {
    std::string caption;                    // the application button's text ("ファイル", say)
    std::vector<FwRibbonMenuItem> items;    // the menu's left column, in order
    std::string recentTitle;                // title of the recent documents list; empty: no list
    int recentWidth = 300;                  // width of the recent documents list in pixels
    std::vector<FwRibbonMenuItem> bottom;   // the bottom row (about, exit)
};

struct FwRibbonDefinition {
    FwRibbonAppMenu appMenu;
    std::vector<FwRibbonElement> quickAccess;   // small buttons beside the application button
    std::vector<FwRibbonElement> tabRowRight;   // small buttons / menu buttons at the tab row's right
    std::vector<FwRibbonCategory> categories;   // ordinary and context categories, in tab order
};
