// In-place editing in the property grid: typed texts and numbers, the spin
// buttons and their range, combo lists, the colour palette and dialog, the
// font and file dialogs; each commit reaches the host once with its value.
#include "prop_grid_fixture.h"

namespace {

class EditGrid : public PropGridTest {
protected:
    void SetUp() override
    {
        PropGridTest::SetUp();
        group = grid.AddGroup("オブジェクト");
        name = group->Add(FwPropItem::MakeText(1, "名前", "abc", ""));
        shadow = group->Add(FwPropItem::MakeNumber(2, "影の水平方向のズレ", 10, 0, 50, ""));
        kind = group->Add(FwPropItem::MakeCombo(3, "内面種別", "単色", {"塗りつぶさない", "単色", "グラデーション"}, ""));
        border = group->Add(FwPropItem::MakeColour(4, "枠線色", RGB(255, 0, 0), ""));
        border->SetAutomatic("枠線なし");
        fill = group->Add(FwPropItem::MakeColour(5, "内面色", RGB(0, 0, 255), ""));
    }
    FwPropItem *group, *name, *shadow, *kind, *border, *fill;
};

TEST_F(EditGrid, TypedTextIsCommittedWithEnterAndDroppedWithEsc)
{
    HWND editor = EditByClick(name);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(editor, GetFocus());
    EXPECT_EQ(kFwPropEditorId, static_cast<UINT>(GetDlgCtrlID(editor)));
    char text[32] = {};
    GetWindowTextA(editor, text, sizeof(text));
    EXPECT_STREQ("abc", text);
    TypeAndEnter("テキスト");
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(1u, host.changes[0].id);
    EXPECT_EQ("名前", host.changes[0].label);
    EXPECT_EQ(FwPropValue::Text("abc"), host.changes[0].before);
    EXPECT_EQ(FwPropValue::Text("テキスト"), host.changes[0].after);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(Grid(), GetFocus());
    EXPECT_TRUE(name->IsModified());

    // Enter commits an unchanged text too (the user confirmed it).
    EditByClick(name);
    Key(VK_RETURN, grid.EditorWindow());
    EXPECT_EQ(2u, host.changes.size());

    // Esc drops what was typed.
    EditByClick(name);
    SetWindowTextA(grid.EditorWindow(), "xyz");
    Key(VK_ESCAPE, grid.EditorWindow());
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(2u, host.changes.size());
    EXPECT_EQ("テキスト", name->Value().ToText());

    // A typed character starts the edit and replaces the text.
    grid.Select(name);
    SetFocus(Grid());
    SendMessageA(Grid(), WM_CHAR, 'Q', 0);
    ASSERT_TRUE(grid.IsEditing());
    GetWindowTextA(grid.EditorWindow(), text, sizeof(text));
    EXPECT_STREQ("Q", text);
}

TEST_F(EditGrid, LeavingTheEditorCommitsOnlyAChange)
{
    // Clicking elsewhere without a change: nothing to report.
    EditByClick(name);
    ClickIn(grid.RowRect(group));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_TRUE(host.changes.empty());
    // With a change: reported once, as the focus leaves.
    EditByClick(name);
    SetWindowTextA(grid.EditorWindow(), "def");
    ClickIn(grid.RowRect(group));
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(FwPropValue::Text("def"), host.changes[0].after);
    // Focus going to another window commits as well.
    EditByClick(name);
    SetWindowTextA(grid.EditorWindow(), "ghi");
    SetFocus(frame);
    Pump();
    ASSERT_EQ(2u, host.changes.size());
    EXPECT_EQ("ghi", name->Value().ToText());
    EXPECT_FALSE(grid.IsEditing());
}

// Tab and the arrow keys leave a text for the next or previous item.
TEST_F(EditGrid, TabAndArrowsCommitAndMoveOn)
{
    ASSERT_NE(nullptr, EditByClick(name));
    SetWindowTextA(grid.EditorWindow(), "tab");
    Key(VK_TAB, grid.EditorWindow());
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ("tab", name->Value().ToText());
    EXPECT_EQ(shadow, grid.Selected());
    EXPECT_FALSE(grid.IsEditing());
    // Unchanged, the arrow moves on without a report.
    ASSERT_NE(nullptr, EditByClick(name));
    Key(VK_UP, grid.EditorWindow());
    EXPECT_EQ(group, grid.Selected());
    EXPECT_EQ(1u, host.changes.size());
}

// A typed number is passed on as typed (the host clamps what it stores); it
// must be a number.
TEST_F(EditGrid, TypedNumbersArePassedOnAsTyped)
{
    struct {
        const char* typed;
        bool committed;
        int value;
    } cases[] = {
        {"25", true, 25}, {"-7", true, -7}, {"6000", true, 6000}, {" 12 ", true, 12},
        {"abc", false, 0}, {"", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        host.changes.clear();
        ASSERT_NE(nullptr, EditByClick(shadow)) << c.typed;
        TypeAndEnter(c.typed);
        if (c.committed) {
            ASSERT_EQ(1u, host.changes.size()) << c.typed;
            EXPECT_EQ(FwPropValue::Int(c.value), host.changes[0].after) << c.typed;
            EXPECT_FALSE(grid.IsEditing());
        } else {
            // Refused: the edit stays open for a correction, nothing is reported.
            EXPECT_TRUE(host.changes.empty()) << c.typed;
            EXPECT_TRUE(grid.IsEditing()) << c.typed;
            Key(VK_ESCAPE, grid.EditorWindow());
        }
    }
}

TEST_F(EditGrid, SpinButtonsStepWithinTheRange)
{
    struct {
        int start;
        UINT key;
        int steps;
        int expected;
    } cases[] = {
        {10, VK_UP, 3, 13},
        {10, VK_DOWN, 3, 7},
        {49, VK_UP, 5, 50},     // stops at the top
        {1, VK_DOWN, 4, 0},     // and at the bottom
        {-30, VK_UP, 1, 0},     // from outside the range to its nearer end
        {6000, VK_DOWN, 1, 50},
    };
    for (const auto& c : cases) {
        host.changes.clear();
        shadow->SetValue(FwPropValue::Int(c.start));
        HWND editor = EditByClick(shadow);
        ASSERT_NE(nullptr, editor);
        for (int i = 0; i < c.steps; ++i)
            Key(c.key, editor);
        Key(VK_RETURN, editor);
        ASSERT_EQ(1u, host.changes.size()) << c.start;
        EXPECT_EQ(FwPropValue::Int(c.expected), host.changes[0].after) << c.start;
        EXPECT_EQ(FwPropValue::Int(c.start), host.changes[0].before) << c.start;
    }
}

TEST_F(EditGrid, TheSpinControlStepsTheNumber)
{
    shadow->SetValue(FwPropValue::Int(49));
    ASSERT_NE(nullptr, EditByClick(shadow));
    HWND spin = grid.SpinWindow();
    ASSERT_NE(nullptr, spin);
    EXPECT_EQ(kFwPropSpinId, static_cast<UINT>(GetDlgCtrlID(spin)));
    RECT r;
    GetClientRect(spin, &r);
    // The upper arrow, twice: 49 -> 50 -> 50.
    for (int i = 0; i < 2; ++i) {
        SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 4));
        SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 4));
        Pump();
    }
    char text[16] = {};
    GetWindowTextA(grid.EditorWindow(), text, sizeof(text));
    EXPECT_STREQ("50", text);
    // The lower arrow.
    SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom * 3 / 4));
    SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom * 3 / 4));
    Pump();
    GetWindowTextA(grid.EditorWindow(), text, sizeof(text));
    EXPECT_STREQ("49", text);
    EXPECT_TRUE(host.changes.empty());   // spinning is not yet a commit
    Key(VK_RETURN, grid.EditorWindow());
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(FwPropValue::Int(49), host.changes[0].after);
}

TEST_F(EditGrid, ComboChoicesAreCommittedWithTheirIndex)
{
    EXPECT_EQ(1, kind->ChosenIndex());
    grid.Select(kind);
    Key(VK_RETURN);
    HWND combo = grid.EditorWindow();
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(1, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(3, SendMessageA(combo, CB_GETCOUNT, 0, 0));
    // The list chooses; Enter commits the choice.
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    Key(VK_RETURN, combo);
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(FwPropValue::Text("グラデーション"), host.changes[0].after);
    EXPECT_EQ(2, host.changes[0].chosen);
    EXPECT_EQ(2, kind->ChosenIndex());

    // A choice from the open list is committed as it is made (CBN_SELENDOK).
    grid.Select(kind);
    ASSERT_TRUE(grid.BeginEdit(true));
    combo = grid.EditorWindow();
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SendMessageA(Grid(), WM_COMMAND, MAKEWPARAM(kFwPropEditorId, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    Pump();
    ASSERT_EQ(2u, host.changes.size());
    EXPECT_EQ(FwPropValue::Text("塗りつぶさない"), host.changes[1].after);
    EXPECT_FALSE(grid.IsEditing());

    // A list-only item takes only its options; an editable one any text.
    EXPECT_FALSE(grid.CommitValue(kind, FwPropValue::Text("テクスチャ")));
    kind->SetEditable(true);
    ASSERT_NE(nullptr, EditByClick(kind));
    SetWindowTextA(grid.EditorWindow(), "テクスチャ");
    Key(VK_RETURN, GetFocus());
    ASSERT_EQ(3u, host.changes.size());
    EXPECT_EQ(FwPropValue::Text("テクスチャ"), host.changes[2].after);
    EXPECT_EQ(-1, host.changes[2].chosen);
}

TEST_F(EditGrid, AnImageComboListsEveryOptionWithItsImage)
{
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 3, 0);
    for (int i = 0; i < 3; ++i) {
        HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
        ImageList_AddIcon(images, icon);
    }
    FwPropItem* style = group->Add(FwPropItem::MakeCombo(6, "線の種類", "点線", {}, ""));
    style->SetImageList(images).SetDropHeight(400);
    for (int i = 0; i < 3; ++i)
        style->AddOption(i == 0 ? "実線" : i == 1 ? "点線" : "破線", 2 - i);
    EXPECT_EQ(1, style->ChosenIndex());
    grid.Select(style);
    ASSERT_TRUE(grid.BeginEdit(false));
    HWND combo = grid.EditorWindow();
    char cls[32] = {};
    GetClassNameA(combo, cls, sizeof(cls));
    EXPECT_STREQ(WC_COMBOBOXEXA, cls);
    HWND inner = reinterpret_cast<HWND>(SendMessageA(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    RECT r = {};
    SendMessageA(inner, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    // The drop-down reaches 400 pixels below the row (less the field), whatever the number of options.
    RECT row = grid.ValueRect(style);
    MapWindowPoints(Grid(), nullptr, reinterpret_cast<POINT*>(&row), 2);
    EXPECT_GT(r.bottom - r.top, 300);
    EXPECT_LE(r.bottom - row.top, 400);
    for (int i = 0; i < 3; ++i) {
        COMBOBOXEXITEMA entry = {};
        char text[32] = {};
        entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        entry.iItem = i;
        entry.pszText = text;
        entry.cchTextMax = sizeof(text);
        ASSERT_TRUE(SendMessageA(combo, CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry)));
        EXPECT_EQ(style->Options()[i], text);
        EXPECT_EQ(2 - i, entry.iImage);
        EXPECT_EQ(2 - i, entry.iSelectedImage);
    }
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    Key(VK_RETURN, GetFocus());
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(2, host.changes[0].chosen);
    EXPECT_EQ(FwPropValue::Text("破線"), host.changes[0].after);
    ImageList_Destroy(images);
}

TEST_F(EditGrid, ColourValuesShowAsTextOrTheAutomaticLabel)
{
    struct {
        COLORREF colour;
        const char* automatic;
        const char* shown;
    } cases[] = {
        {RGB(255, 0, 0), "枠線なし", "RGB(255, 0, 0)"},
        {RGB(0, 128, 64), "", "RGB(0, 128, 64)"},
        {kFwNoColour, "枠線なし", "枠線なし"},
        {kFwNoColour, "自動", "自動"},
        {kFwNoColour, "", ""},
    };
    for (const auto& c : cases) {
        border->SetAutomatic(c.automatic);
        border->SetValue(FwPropValue::Colour(c.colour));
        EXPECT_EQ(c.shown, grid.DisplayText(border)) << c.shown;
        EXPECT_EQ(c.colour, border->Value().AsColour());
    }
    // "None" only where the item has an automatic entry.
    border->SetAutomatic("枠線なし");
    EXPECT_TRUE(grid.CommitValue(border, FwPropValue::Colour(kFwNoColour)));
    EXPECT_EQ(static_cast<int>(-1), host.changes.back().after.AsInt());
    EXPECT_FALSE(grid.CommitValue(fill, FwPropValue::Colour(kFwNoColour)));
    EXPECT_TRUE(grid.CommitValue(fill, FwPropValue::Text("RGB(1, 2, 3)")));
    EXPECT_EQ(FwPropValue::Colour(RGB(1, 2, 3)), fill->Value());
}

TEST_F(EditGrid, ThePaletteChoosesColoursAutomaticAndOther)
{
    FwColourPopup& popup = grid.ColourPopup();
    // A palette entry.
    grid.Select(border);
    ClickIn(grid.ValueRect(border));
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.Handle(), GetCapture());
    RECT cell = popup.EntryRect(9);
    SendMessageA(popup.Handle(), WM_LBUTTONUP, 0, MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    Pump();
    EXPECT_FALSE(popup.IsOpen());
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(FwPropValue::Colour(FwColourPopup::PaletteColour(9)), host.changes[0].after);
    EXPECT_EQ(FwPropValue::Colour(RGB(255, 0, 0)), host.changes[0].before);

    // The automatic entry, by the keyboard: it opens on the current colour.
    Key(VK_F4);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(9, popup.HotEntry());
    for (int i = 0; i < 3; ++i)
        Key(VK_UP);
    EXPECT_EQ(FwColourPopup::kAutomatic, popup.HotEntry());
    Key(VK_RETURN);
    ASSERT_EQ(2u, host.changes.size());
    EXPECT_EQ(FwPropValue::Colour(kFwNoColour), host.changes[1].after);
    EXPECT_EQ("枠線なし", grid.DisplayText(border));

    // "その他..." opens the colour dialog; its answer is committed, its Cancel is not.
    grid.Select(fill);
    ASSERT_TRUE(grid.BeginEdit(true));
    EXPECT_TRUE(Empty(popup.EntryRect(FwColourPopup::kAutomatic)));   // no automatic entry here
    popup.Pick(FwColourPopup::kOther);
    Pump();
    ASSERT_EQ(3u, host.changes.size());
    EXPECT_EQ(FwPropValue::Colour(RGB(1, 2, 3)), host.changes[2].after);
    EXPECT_EQ(std::vector<std::string>{"colour RGB(0, 0, 255)"}, dialogs.asked);
    dialogs.answer = false;
    grid.BeginEdit(true);
    popup.Pick(FwColourPopup::kOther);
    Pump();
    EXPECT_EQ(3u, host.changes.size());

    // Esc, and a click outside, close it without a choice.
    grid.BeginEdit(true);
    Key(VK_ESCAPE);
    EXPECT_FALSE(popup.IsOpen());
    grid.BeginEdit(true);
    SendMessageA(popup.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-50, -50));
    Pump();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(3u, host.changes.size());
    EXPECT_EQ(FwPropValue::Colour(RGB(1, 2, 3)), fill->Value());
}

TEST_F(EditGrid, FontAndFileItemsOpenTheirDialogs)
{
    LOGFONTA lf = {};
    lstrcpyA(lf.lfFaceName, "ＭＳ ゴシック");
    lf.lfItalic = TRUE;
    FwPropItem* font = group->Add(FwPropItem::MakeFont(7, "フォント", lf, 10, ""));
    FwPropItem* file = group->Add(FwPropItem::MakeFile(8, "画像", "", "画像|*.bmp;*.png|すべて|*.*", ""));
    EXPECT_EQ("ＭＳ ゴシック(10)", grid.DisplayText(font));

    grid.Select(font);
    ClickIn(grid.ButtonRect(font));
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(FwPropValue::Text("Arial(12)"), host.changes[0].after);
    EXPECT_EQ(FwPropValue::Text("ＭＳ ゴシック(10)"), host.changes[0].before);
    EXPECT_STREQ("Arial", font->Font().lfFaceName);
    EXPECT_TRUE(font->Font().lfItalic);   // the rest of the font is the dialog's
    EXPECT_EQ(12, font->FontPoints());
    EXPECT_EQ("font ＭＳ ゴシック 10", dialogs.asked[0]);
    // A typed font value, where the item takes typing.
    font->SetEditable(true);
    ASSERT_NE(nullptr, EditByClick(font));
    TypeAndEnter("Courier New(100)");
    ASSERT_EQ(2u, host.changes.size());
    EXPECT_EQ(100, font->FontPoints());
    EXPECT_STREQ("Courier New", font->Font().lfFaceName);

    grid.Select(file);
    Key(VK_RETURN);
    ASSERT_EQ(3u, host.changes.size());
    EXPECT_EQ(FwPropValue::Text("C:\\pictures\\a.png"), host.changes[2].after);
    EXPECT_EQ("file 画像|*.bmp;*.png|すべて|*.* ", dialogs.asked[1]);
    dialogs.answer = false;
    ClickIn(grid.ButtonRect(file));
    EXPECT_EQ(3u, host.changes.size());
}

// In a pane whose keys go through the dialog manager, Enter and Esc still
// reach the editor (not the pane's default button).
TEST_F(EditGrid, EditorKeysWorkInADialogPane)
{
    FwMessageLoop::Main().AddDialogWindow(frame);
    ASSERT_NE(nullptr, EditByClick(name));
    SetWindowTextA(grid.EditorWindow(), "dialog");
    PostMessageA(grid.EditorWindow(), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    FwMessageLoop::Main().RemoveDialogWindow(frame);
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ("dialog", host.changes[0].after.ToText());
}

}  // namespace
