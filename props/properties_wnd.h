// CPropertiesWnd: the property pane, the content of the docked pane at the
// right of the main frame. It holds the grid (CMyGridCtrl, control id 2), the
// grid font and colours and the image lists of the image-combo items, and
// shows one page for the current selection: a caption from
// PropertyPaneTitles and the groups of that page, each made by a builder.
//
// How a page plugs in (see props/property_pages.h):
// - A builder adds one group: it reads `shownIndex` and the records, makes the
//   group with its items (each item's id is its attribute's id in
//   props/attribute_table.h, the key of the write-back) and adds it
//   with AddGroupToGrid. Member builders are declared below; whoever builds a
//   page defines its members in a file of its own (props/page_*.cpp) and puts
//   it in the page table of props/property_pages.cpp.
// - An edit reaches the group's handler through CMyGridCtrl::OnPropertyChanged
//   (props/property_routing.h): the handler gets a PropertyEdit, matches the
//   item's id, reads the value, calls edit.BeginWrite() just before its first
//   write, writes, calls edit.Apply(attributeId) and sets edit.changed (and
//   edit.geometry). The handler table is in props/property_pages.cpp too.
// - Items whose in-place list or visibility a handler needs later are kept in
//   the pane members below, set by the builder at each build.
#pragma once
#include <windows.h>
#include "res/pane_ids.h"
#include <commctrl.h>
#include <memory>
#include <string>
#include "fw/gdi.h"
#include "fw/prop_grid.h"
#include "fw/wnd.h"
#include "props/fill_dialogs.h"

class DocumentPools;
class FwDockPane;
class CPropertiesWnd;
struct FillStyle;
struct PropertyEdit;

// The pages of the pane (index into PropertyPaneTitles).
enum PropertyPaneType {
    kPaneEmpty = 0,
    kPaneView = 1,
    kPaneNode = 2,
    kPaneArc = 3,
    kPaneArcEnd = 4,
    kPaneTable = 5,
    kPaneSide = 6,
    kPaneDecoText = 7,
    kPaneAnimatedGif = 8,
    kPaneVideo = 9,
    kPaneTypeCount = 10,
};

// shownIndex: -1 nothing, 0..9999 an object, 10000 + t table t.
const int kShownNothing = -1;

// Control ids of the pane's children.
const UINT kPropertyGridId = 2;

// Data tags of the two button items (FwPropItem::Data).
const INT_PTR kTextButtonsTag = 0x7E01;
const INT_PTR kLinkButtonsTag = 0x7E02;

// Where the dialogs of the fill items come from: the gradient and texture
// dialogs unless a test gives answers of its own. The gradient dialog edits a
// copy of a fill (pattern, rotate flag, 17 colours) and returns true on OK;
// the texture dialog takes the present kind and option and returns true on OK
// with the chosen ones. Null entries behave as a cancelled dialog.
struct PropertyDialogHooks {
    bool (*editGradient)(FillStyle* fill, int target, int side, int secondFill, int sideFill) = &RunGradientDialog;
    bool (*editTexture)(DocumentPools& document, int* kind, int* option, int showOption, int mode,
                        int side) = &RunTextureDialog;
};
void SetPropertyDialogHooks(const PropertyDialogHooks& hooks);
const PropertyDialogHooks& GetPropertyDialogHooks();

// The grid of the pane. It is its own host: a committed edit arrives at
// OnPropertyChanged, a pressed item button at the text or link button's action.
class CMyGridCtrl : public FwPropertyGrid, private FwPropertyGridHost {
public:
    explicit CMyGridCtrl(CPropertiesWnd* pane);

    // The write-back of one committed edit (props/property_routing.cpp).
    void OnPropertyChanged(FwPropItem* item, const FwPropValue& before);
    // Background colour (snapped on a 16-bit display), fill kind 1, decorated
    // texts over the background rendered again, view and strip refreshed.
    void SetBackgroundColour(COLORREF colour);
    // The slide size, never smaller than the contents; scroll sizes, view and strip.
    void SetSlideSize(int width, int height);
    // The gradient of the background (target -1) or of an object's fill, its
    // second fill or one side's fill; written only on OK, after `edit`'s
    // undo snapshot. True on OK.
    bool EditGradient(PropertyEdit* edit, int target, int side, int secondFill, int sideFill);
    // The texture dialog; true on OK with the chosen kind and option.
    bool EditTexture(int* kind, int* option, int showOption, int mode, int side);

    CPropertiesWnd* Pane() const { return pane_; }

private:
    void OnPropertyChanged(FwPropertyGrid& grid, FwPropItem& item, const FwPropValue& before) override;
    void OnPropertyButton(FwPropertyGrid& grid, FwPropItem& item) override;
    CPropertiesWnd* pane_;
};

class CPropertiesWnd : public FwWnd {
public:
    // The pane shows and edits `document`, which outlives it.
    explicit CPropertiesWnd(DocumentPools& document);
    ~CPropertiesWnd() override;

    // Makes the pane as the content of the docked pane `dock`: the grid, the
    // flag labels, the image lists, the application's pane pointer (through
    // the document context), an empty page. False (message 30028 when the
    // grid failed) when anything could not be made.
    bool Create(FwDockPane* dock);

    // Rebuilds the grid for page `type` with the builders of its groups.
    void ShowProperties(int type);
    // Removes every item and sets the grid up again (font, look, colours).
    void ResetGrid();
    void SetGridFont();
    void LoadGridColors();
    // The grid covers the client area.
    void AdjustLayout();
    // The page caption (also shown on the docked pane's caption).
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    // The page shown (PropertyPaneType): what an edit is written for.
    int Page() const { return page_; }
    // Adds a group made by a builder to the grid (shown at once).
    FwPropItem* AddGroupToGrid(std::unique_ptr<FwPropItem> group);
    // Shows the docked pane when it is hidden.
    void ShowPane();

    CMyGridCtrl& Grid() { return grid_; }
    DocumentPools& Document() const { return doc_; }
    FwDockPane* Dock() const { return dock_; }

    // ---- builders (one group each) ----
    // "ビュー" (props/page_view.cpp).
    void AddViewProperties();
    // "オブジェクト" of nodes and connectors: the kind's items, then the
    // line, text, lock and link items (props/page_object.cpp).
    void AddObjectProperties();
    // The node items of group "オブジェクト"; 1 when all were added
    // (props/page_node.cpp).
    int AddNodeProperties(int objectIndex, FwPropItem* group);
    // Builders of the other pages, each defined by its page's file.
    int AddArcProperties(int objectIndex, FwPropItem* group);
    int AddNodeShapeProperties(int objectIndex, FwPropItem* group);
    void AddOutlinePatternProperties();
    void AddArcEndProperties();
    void AddTableProperties();
    void AddCellProperties();
    void AddSideProperties();
    void AddSidePatternProperties();
    void AddTextLayoutProperties();
    void AddFontProperties();
    void AddTextRectProperties();
    void AddDecoTextProperties();
    void AddDecoTextFrameProperties();
    void AddMediaProperties();

    // ---- state read by the builders and the write-back ----
    int shownIndex = kShownNothing;
    // The side of the main selection the editing view had selected when the
    // pane was filled (-1 none, 0..3); the side pages show and write it.
    int selectedSide = -1;
    // Items of the last build (valid until the next rebuild).
    FwPropItem* arcKindItem = nullptr;
    FwPropItem* lineStyleItem = nullptr;
    FwPropItem* lineCapItem = nullptr;
    FwPropItem* lineJoinItem = nullptr;
    FwPropItem* arcParamItems[11] = {};
    FwPropItem* nodeTypeItem = nullptr;

    // Image lists (owned): loaded for the first page of a selection.
    HIMAGELIST lineStyleImages = nullptr;
    HIMAGELIST lineCapImages = nullptr;
    HIMAGELIST lineJoinImages = nullptr;
    HIMAGELIST arcKindImages = nullptr;
    HIMAGELIST nodeTypeImages = nullptr;
    HIMAGELIST lineEndImages = nullptr;
    HIMAGELIST lightImages = nullptr;
    HIMAGELIST spareImages = nullptr;
    HIMAGELIST textButtonImages = nullptr;
    HIMAGELIST linkButtonImages = nullptr;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnSetFocus(HWND previous) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A page whose groups are not built yet names the selection.
    void AddSelectionName();
    bool CreateImageLists();
    void DestroyImageLists();
    // Loads the image lists the pages of selections show, once.
    void EnsureImageLists();
    bool imageListsLoaded_ = false;

    DocumentPools& doc_;
    CMyGridCtrl grid_;
    FwDockPane* dock_ = nullptr;
    FwFont gridFont_;
    std::string caption_;
    int page_ = kPaneEmpty;
};

// The application's single pane (null before it was made and in programs without one).
CPropertiesWnd* PropertyPane();
void SetPropertyPane(CPropertiesWnd* pane);

// An image-combo item: a list-only combo whose options carry images of
// `images`, with a drop-down 400 pixels high. Options are added with
// AddOption(text, image).
std::unique_ptr<FwPropItem> MakeComboBoxExProp(const std::string& label, const std::string& text,
                                               const std::string& description, HIMAGELIST images, UINT id = 0);
// The read-only text of an object with a button that opens the text window.
std::unique_ptr<FwPropItem> MakeTextButtonsProp(const std::string& label, const std::string& text,
                                                HIMAGELIST images);
// The read-only link of an object with a button that deletes it.
std::unique_ptr<FwPropItem> MakeLinkButtonsProp(const std::string& label, const std::string& text,
                                                const std::string& description, HIMAGELIST images);
// The text shown for an object's text: carriage returns removed, cut to at
// most 800 bytes of whole characters followed by "..." when longer.
std::string ShownObjectText(const char* text);
