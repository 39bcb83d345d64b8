// The content of the editor's ribbon as one table: the quick access toolbar,
// the elements at the right of the tab row, the application menu, the six
// tabs and the two context tabs, each panel and element in order with its
// command id and label. The ribbon bar is built from it; the binding, the
// drag of shape buttons and the tests read it too.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

enum RibbonEntryKind {
    // sections (each starts a new part of the ribbon)
    kRcQuickAccess,       // quick access toolbar
    kRcTabRow,            // elements at the right of the tab row
    kRcAppMenu,           // the application menu (label "ファイル")
    kRcCategory,          // a tab
    kRcContextCategory,   // a context tab (id = its context id), hidden until shown
    // inside a tab
    kRcPanel,
    // elements (of a panel, a section or, for the application menu, the menu)
    kRcButton,
    kRcMenuButton,    // its sub-items follow
    kRcSplitButton,   // the button runs its command; its sub-items follow
    kRcCheckBox,
    kRcGallery,   // a = image strip, b = item count, c = cell width, d = cell height
    kRcSlider,    // a = minimum, b = maximum, c = start, d = width
    kRcEdit,      // label = initial text, d = width
    kRcLabel,
    kRcGroupBegin,   // a row of small buttons
    kRcGroupEnd,
    kRcSeparator,
    kRcAppMenuBottom,   // a button of the application menu's bottom row
    kRcRecentList,      // the recent-document list of the application menu (d = width)
    // sub-items of the last menu or split button
    kRcSubItem,
    kRcSubLabel,
};

struct RibbonEntry {
    RibbonEntryKind kind;
    UINT id;
    const char* label;   // null: the title of the command's string (shape buttons)
    int a, b, c, d;
    const char* keyTip;
};

// Image strips of the galleries.
enum RibbonGalleryStrip { kStripDecoText = 1, kStripFlare = 2, kStripDecoFrame = 3 };

extern const RibbonEntry kRibbonContent[];
extern const int kRibbonContentCount;

// The caption an entry shows (its label, or the title part of its string).
std::string RibbonEntryCaption(const RibbonEntry& e);
// The tooltip of a command: the string's title (after the line break) and
// its description (before it); both empty when the command has no string.
void RibbonCommandTip(UINT id, std::string& title, std::string& description);

// The category names in order (tabs and context tabs).
std::vector<std::string> RibbonCategoryNames();
// Whether category `name` is a context tab.
bool IsRibbonContextCategory(const std::string& name);
