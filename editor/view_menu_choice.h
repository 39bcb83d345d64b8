// Which context menu a right click in the editing view opens: the choice from
// what lies under the pointer, and the enable and check states of the chosen
// menu's items. The view does the hit tests and the selection; these rules
// stay plain functions so they can be tested without a window.
#pragma once
#include <windows.h>
#include <vector>

class DocumentPools;

// Sub-menus of the view's context menu 310.
enum ViewSubMenu {
    kSubView = 0,
    kSubNode,
    kSubImage,
    kSubAnimeGif,
    kSubVideo,
    kSubArc,
    kSubText,
    kSubEnd,
    kSubCell,
    kSubTable,
    kSubZoom,
};

// What the hit tests found under the pointer.
enum ContextHitKind {
    kHitNothing = 0,
    kHitNode = 1,
    kHitConnector = 2,
    kHitDecoText = 6,
    kHitTextFrame = 100,   // the detached text frame of an object
};

struct ContextHit {
    bool videoTestActive = false;
    bool onConsole = false;
    int table = -1;                 // table under the pointer
    bool inCellSelection = false;   // the hit cell lies in the table engine's cell selection
    int object = -1;                // object under the pointer
    int hitKind = kHitNothing;
    int handle = -1;             // connector handle hit (0 start, 9 end)
    bool outsideSlide = false;   // the point lies right of or below the slide
};

struct ContextMenuChoice {
    UINT menu = 0;   // 0: no menu
    int subMenu = 0;
};

ContextMenuChoice ChooseContextMenu(const ContextHit& hit, const DocumentPools& doc);

// The state of one item of a context menu.
struct MenuItemState {
    UINT id;
    bool enabled;
    bool checked;
};

// What the item states are read from besides the document.
struct ContextMenuInputs {
    int wakuRendo = 0;   // "Last" "WakuRendo"
    int dspRound = 1;
    int selectedObjects = 0;   // selected objects of the document
    int selectedTables = 0;
    int selectedNodes = 0;
    bool videoTestActive = false;
    bool videoTestPaused = false;
    bool videoLookUnderWay = false;   // the selected video's, before it may play
    int clipboardObjectCount = 0;   // -1: copied connector-end attributes are held
    int selectedHandle = -1;
    bool arcHasControlPoints = false;
    bool consoleShown = true;
    int screenWidth = 0, screenHeight = 0;
};

// The items whose state the rules set, for menu `menu` and sub-menu `subMenu`.
std::vector<MenuItemState> ContextMenuStates(UINT menu, int subMenu, const ContextMenuInputs& in,
                                             const DocumentPools& doc);
