// Japanese typed into the property grid as keyboard input, through the
// program's own message loop: the first character starts the edit of the
// selected item and arrives whole in its editor, the rest follow, and Enter
// commits the Shift-JIS of what was typed; an input method's characters do
// the same.
#include <string>
#include "prop_grid_fixture.h"
#include "tests/common/typed_input.h"

namespace {

class TypedGrid : public PropGridTest {
protected:
    void SetUp() override
    {
        PropGridTest::SetUp();
        FwPropItem* group = grid.AddGroup("テキスト");
        text = group->Add(FwPropItem::MakeText(1, "名前", "abc", ""));
        combo = group->Add(FwPropItem::MakeCombo(2, "種別", "単色", {"単色", "グラデーション"}, ""));
        combo->SetEditable(true);
        LOGFONTA lf = {};
        lstrcpyA(lf.lfFaceName, "Arial");
        font = group->Add(FwPropItem::MakeFont(3, "フォント", lf, 12, ""));
        font->SetEditable(true);
        file = group->Add(FwPropItem::MakeFile(4, "ファイル", "a.png", "*.png", ""));
        file->SetEditable(true);
    }
    FwPropItem *text, *combo, *font, *file;
};

// Each item the grid edits as a typed text, the typing begun on the grid
// itself (the first character starts the edit).
TEST_F(TypedGrid, TypedJapaneseStartsTheEditAndIsCommittedAsTyped)
{
    const typed::Text& sample = typed::Sample();
    const struct {
        const char* name;
        FwPropItem* item;
        typed::Text typed;
    } cases[] = {
        {"a text", text, sample},
        {"a combo that takes typed text", combo, sample},
        {"a font typed as its face and size", font, sample + "(12)"},
        {"a file name", file, sample + ".png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.changes.clear();
        FwPropItem* item = c.item;
        grid.Select(item);
        ASSERT_TRUE(typed::Focus(Grid()));
        const std::string& sjis = c.typed.sjis;
        ASSERT_TRUE(typed::Type(c.typed.typed));
        typed::PumpUntil([&] { return grid.IsEditing() && typed::TextOf(grid.EditorWindow()) == sjis; });
        ASSERT_TRUE(grid.IsEditing());
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(typed::TextOf(grid.EditorWindow())));
        ASSERT_TRUE(typed::Press(VK_RETURN));
        typed::PumpUntil([&] { return !host.changes.empty(); });
        ASSERT_EQ(1u, host.changes.size());
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(host.changes[0].after.ToText()));
        EXPECT_EQ(typed::Hex(sjis), typed::Hex(item->Value().ToText()));
    }
}

// An input method hands its result over as WM_IME_CHAR to the window with
// the focus: the grid first, then the editor the first character opened.
TEST_F(TypedGrid, AnInputMethodsCharactersStartTheEditAndArriveWhole)
{
    const typed::Text& sample = typed::Sample();
    grid.Select(text);
    ASSERT_TRUE(typed::Focus(Grid()));
    for (wchar_t ch : typed::Held(sample)) {
        SendMessageW(GetFocus(), WM_IME_CHAR, ch, 1);
        Pump();
    }
    const std::string& sjis = sample.sjis;
    typed::PumpUntil([&] { return grid.IsEditing() && typed::TextOf(grid.EditorWindow()) == sjis; });
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(typed::Hex(sjis), typed::Hex(typed::TextOf(grid.EditorWindow())));
}

}   // namespace
