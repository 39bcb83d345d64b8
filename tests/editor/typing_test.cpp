// Japanese typed as keyboard input into every place of the main window where
// the user types through the program's own message loop arrives as typed:
// the text of a shape and of a connector edited in place and a table cell
// (stored as the Shift-JIS of what was typed, also after undo, redo, save and
// reopen, and shown so by the property pane), the ribbon's edit boxes, and
// every in-place editor of the property pane, whose first typed character
// starts the edit. The object editor's name box, typed into while it runs
// modally, stores its name as typed too.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "core/app_helpers.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "editor/property_bridge.h"
#include "editor/ribbon_bar.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/prop_editor.h"
#include "plus/obj_edit_dlg.h"
#include "props/properties_wnd.h"
#include "res/editor_ids.h"
#include "res/obj_edit_ids.h"
#include "tests/common/test_support.h"
#include "tests/common/typed_input.h"
#include "tests/editor/editing_fixture.h"
#include <imm.h>

namespace {

class Typing : public EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        messages.SetAnswer(IDYES);
        folder = testsupport::MakeTempFolder("typing");
    }
    void TearDown() override
    {
        SetModified(false);
        EditingWindow::TearDown();
        testsupport::RemoveTree(folder);
    }
    // Types the sample into `box` (its text selected first, so that the
    // typing replaces it) and waits for it there; whether it arrived as typed.
    void TypeInto(HWND box, const typed::Text& text)
    {
        ASSERT_NE(nullptr, box);
        SendMessageA(box, EM_SETSEL, 0, -1);
        ASSERT_TRUE(typed::Focus(box));
        ASSERT_TRUE(typed::Type(text.typed));
        const std::string& sjis = text.sjis;
        typed::PumpUntil([&] { return typed::TextOf(box) == sjis; });
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(typed::TextOf(box)));
    }
    // Selects the object (or table) so that the property pane shows it.
    void SelectForPane(int index)
    {
        if (index >= kTableSelectionBase)
            Select({}, {index - kTableSelectionBase}, index);
        else
            Select({index}, {}, index);
        RefreshPropertyPane(1, View());
    }
    // Saves the document, opens another and opens the saved one again.
    void SaveAndReopen()
    {
        const std::string path = folder + "\\typed.tly";
        ASSERT_TRUE(frame->GetDocument()->DoSave(path));
        ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(path.c_str()));
        FwMessageLoop::Main().PumpPending();
    }
    std::string folder;
};

std::string ObjectText(int i)
{
    return Doc().objects[i].text ? std::string(Doc().objects[i].text) : std::string();
}

// A place where typed text is stored in the document: how the user opens its
// editor, ends the edit, and where the text is kept.
struct StoredPlace {
    const char* name;
    std::function<int()> make;                  // the object or table selection code
    std::function<HWND(int)> open;              // opens the editor; its edit box
    std::function<void(int)> close;             // ends the edit
    std::function<std::string(int)> stored;     // the text the document keeps
};

// The sample typed into the text of a shape, a connector and a table cell is
// stored as its Shift-JIS, and stays so through undo, redo, a save and a
// reopen; the property pane shows it.
TEST_F(Typing, TextTypedIntoTheDocumentIsStoredAsTyped)
{
    const StoredPlace places[] = {
        {"the text of a shape edited in place",
         [this]() { return AddNode(300, 200, 120, 50); },
         [this](int i) {
             View()->BeginInPlaceEdit(i);
             return View()->inPlaceEditor ? View()->inPlaceEditor->Handle() : nullptr;
         },
         [this](int) { View()->EndInPlaceEdit(); }, &ObjectText},
        {"the text of a connector edited in place",
         [this]() { return AddConnector(150, 400, 600, 420); },
         [this](int i) {
             View()->BeginInPlaceEdit(i);
             return View()->inPlaceEditor ? View()->inPlaceEditor->Handle() : nullptr;
         },
         [this](int) { View()->EndInPlaceEdit(); }, &ObjectText},
        {"a table cell",
         [this]() { return kTableSelectionBase + AddTable(170, 20, 470, 120); },
         [this](int code) {
             const TableRuntime& run = Doc().tableRuntimes[code - kTableSelectionBase];
             const LPARAM at = MAKELPARAM((run.columnX[0] + run.columnX[1]) / 2, (run.rowY[0] + run.rowY[1]) / 2);
             SendMessageA(View()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
             SendMessageA(View()->Handle(), WM_LBUTTONUP, 0, at);
             return theApp.view->tableView.editControl;
         },
         [this](int) {
             // A click on the empty slide ends the edit.
             SendMessageA(View()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 600));
             SendMessageA(View()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(700, 600));
             FwMessageLoop::Main().PumpPending();
         },
         [](int code) { return CTableSub::CellText(Doc().tables[code - kTableSelectionBase].cells[0][0]); }},
    };
    const typed::Text& text = typed::Sample();
    const std::string& sjis = text.sjis;
    for (const StoredPlace& p : places) {
        SCOPED_TRACE(p.name);
        DocumentHeader& h = Doc().header;
        Doc().FreeTexts();
        h.objectCount = h.tableCount = 0;
        DiscardUndoSnapshots();
        const int code = p.make();
        Layout();
        SelectForPane(code);
        const std::string before = p.stored(code);
        HWND box = p.open(code);
        TypeInto(box, text);
        p.close(code);
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(p.stored(code)));
        if (code < kTableSelectionBase) {
            SelectForPane(code);
            FwPropItem* shown = theApp.propertyPane->Grid().FindItem("オブジェクト", "テキスト");
            ASSERT_NE(nullptr, shown);
            EXPECT_EQ(typed::Hex(sjis), typed::Hex(shown->Value().ToText()));
        }
        UndoRedo(View(), true);
        EXPECT_EQ(before, p.stored(code)) << "undone";
        UndoRedo(View(), false);
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(p.stored(code))) << "redone";
        SaveAndReopen();
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(p.stored(code))) << "reopened";
    }
}

// The ribbon's edit boxes (volume and position of a video's test play)
// take the sample as typed.
TEST_F(Typing, TheRibbonsEditBoxesTakeTextAsTyped)
{
    CMyRibbonBar* ribbon = theApp.ribbonBar;
    ASSERT_NE(nullptr, ribbon);
    ribbon->ShowContextCategory(ID_CONTEXT2, true);
    ASSERT_TRUE(ribbon->ActivateCategory(ribbon->FindContextCategory(ID_CONTEXT2)));
    FwMessageLoop::Main().PumpPending();
    const UINT boxes[] = {ID_VOLUME_POS_EDIT, ID_VIDEO_POS_EDIT};
    for (UINT id : boxes) {
        SCOPED_TRACE(id);
        HWND box = ribbon->ControlWindow(id);
        ASSERT_NE(nullptr, box);
        ASSERT_TRUE(IsWindowVisible(box));
        EnableWindow(box, TRUE);   // as while a video plays
        TypeInto(box, typed::Sample());
        EXPECT_EQ(typed::Hex(typed::Sample().sjis), typed::Hex(ribbon->GetEditText(id)));
    }
    ribbon->ShowContextCategory(ID_CONTEXT2, false);
}

// Every item of the property pane that takes typed text, on the pages of a
// shape, a connector, a table and the slide: the first typed character, given
// to the pane's grid, opens the item's editor and arrives there whole, and
// the rest follow.
TEST_F(Typing, EveryInPlaceEditorOfThePropertyPaneTakesTextAsTyped)
{
    const int node = AddNode(300, 200, 120, 50);
    const int arc = AddConnector(150, 400, 600, 420);
    const int table = kTableSelectionBase + AddTable(170, 500, 470, 600);
    Layout();
    FwPropertyGrid& grid = theApp.propertyPane->Grid();
    const std::wstring& text = typed::Sample().typed;
    const std::string& sjis = typed::Sample().sjis;
    const struct {
        const char* name;
        int selection;
    } pages[] = {{"a shape", node}, {"a connector", arc}, {"a table", table}, {"the slide", -1}};
    int edited = 0;
    for (const auto& page : pages) {
        if (page.selection == -1) {
            ClearAll();
            RefreshPropertyPane(1, View());
        } else {
            SelectForPane(page.selection);
        }
        // The page may be built again meanwhile: its items are found by their labels.
        std::vector<std::pair<std::string, std::string>> typedInto;
        for (size_t g = 0; g < grid.GroupCount(); ++g) {
            for (size_t i = 0; i < grid.Group(g)->ChildCount(); ++i) {
                const FwPropItem* item = grid.Group(g)->Child(i);
                // The shown items that take typed text (a list-only combo takes a choice).
                if (FwPropEditor::EditsInPlace(*item) && item->IsEditable() && item->CanEdit() && item->IsVisible())
                    typedInto.emplace_back(item->GroupLabel(), item->Label());
            }
        }
        for (const auto& labels : typedInto) {
            SCOPED_TRACE(std::string(page.name) + ": " + typed::Hex(labels.first + " / " + labels.second));
            FwPropItem* item = grid.FindItem(labels.first, labels.second);
            ASSERT_NE(nullptr, item);
            grid.Select(item);
            grid.EnsureVisible(item);
            ASSERT_TRUE(typed::Focus(grid.Handle()));
            ASSERT_TRUE(typed::Type(text));
            typed::PumpUntil([&] { return grid.IsEditing() && typed::TextOf(grid.EditorWindow()) == sjis; });
            ASSERT_TRUE(grid.IsEditing());
            // The first item that fails tells enough.
            ASSERT_EQ(typed::Hex(sjis), typed::Hex(typed::TextOf(grid.EditorWindow())));
            grid.EndEdit(false);
            ++edited;
        }
    }
    EXPECT_GT(edited, 0);
}

// An input method hands its result over as a composition string: what the
// window with the focus makes of it arrives whole, in the shape's editor and,
// as its first character starts the edit, in the property pane.
TEST_F(Typing, AnInputMethodsResultArrivesAsTyped)
{
    const int node = AddNode(300, 200, 120, 50);
    Layout();
    SelectForPane(node);
    FwPropertyGrid& grid = theApp.propertyPane->Grid();
    // The characters as the input method has them (its result is read in the
    // code page by a window that takes the code page).
    const std::wstring result = typed::Held(typed::Sample());
    const std::string& sjis = typed::Sample().sjis;
    const struct {
        const char* name;
        std::function<HWND()> focus;   // the window the result goes to
        std::function<HWND()> box;     // where it is to be seen
    } places[] = {
        {"the text of a shape edited in place",
         [&] {
             View()->BeginInPlaceEdit(node);
             HWND editor = View()->inPlaceEditor ? View()->inPlaceEditor->Handle() : nullptr;
             SendMessageA(editor, EM_SETSEL, 0, -1);
             return editor;
         },
         [&] { return View()->inPlaceEditor ? View()->inPlaceEditor->Handle() : nullptr; }},
        {"the property pane",
         [&] {
             grid.Select(grid.FindItem("オブジェクト", "枠線太さ"));
             return grid.Handle();
         },
         [&] { return grid.EditorWindow(); }},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        HWND target = p.focus();
        ASSERT_NE(nullptr, target);
        ASSERT_TRUE(typed::Focus(target));
        HIMC context = ImmGetContext(target);
        ASSERT_NE(nullptr, context);
        ImmSetOpenStatus(context, TRUE);
        EXPECT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(result.c_str()),
                                             static_cast<DWORD>(result.size() * sizeof(wchar_t)), nullptr, 0));
        EXPECT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(target, context);
        typed::PumpUntil([&] { return p.box() && typed::TextOf(p.box()) == sjis; });
        ASSERT_NE(nullptr, p.box());
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(typed::TextOf(p.box())));
    }
    View()->EndInPlaceEdit();
    grid.EndEdit(false);
}

// The object editor's name box, typed into while the editor runs modally
// (the system's own loop, the editor's keys offered to it first).
struct TypedName {
    CObjEditDlg* editor = nullptr;
    typed::Text text;
    int ticks = 0;
};
TypedName g_name;

void CALLBACK TypeTheName(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = g_name.editor ? g_name.editor->Handle() : nullptr;
    if (!dialog || !IsWindow(dialog)) {
        KillTimer(nullptr, timer);
        return;
    }
    HWND box = g_name.editor->Item(kIdcObjName);
    if (++g_name.ticks == 1) {
        SetForegroundWindow(dialog);
        SetFocus(box);
        SendMessageA(box, EM_SETSEL, 0, -1);
        typed::Type(g_name.text.typed);
        return;
    }
    // Until the name is there, or a time-out only a fault reaches.
    if (typed::TextOf(box) != g_name.text.sjis && g_name.ticks < 200)
        return;
    KillTimer(nullptr, timer);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(Typing, TheObjectEditorsNameIsStoredAsTyped)
{
    CObjEditDlg editor(window);
    std::snprintf(editor.record.name, sizeof editor.record.name, "%s", "無題");
    for (int k = 0; k < kPlusMaxBlocks; ++k)
        editor.record.blockFill[k] = 1;
    g_name = TypedName();
    g_name.editor = &editor;
    g_name.text = typed::ShortSample();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &TypeTheName);
    ASSERT_NE(0u, timer);
    EXPECT_EQ(IDOK, editor.DoModal());
    KillTimer(nullptr, timer);
    EXPECT_EQ(typed::Hex(g_name.text.sjis), typed::Hex(editor.record.name));
}

}   // namespace
