// The ribbon's content table: tabs, panels and elements in order with their
// ids, the shape buttons' strings and placeholders.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "editor/insertion_table.h"
#include "editor/ribbon_content.h"
#include "res/editor_ids.h"

namespace {

// The panels of a tab, in order.
std::vector<std::string> PanelsOf(const std::string& tab)
{
    std::vector<std::string> panels;
    // Set while walking the current tab's entries. The table is flat, so a tab runs from its
    // category entry up to the next category or context category.
    bool in = false;
    for (int i = 0; i < kRibbonContentCount; ++i) {
        const RibbonEntry& e = kRibbonContent[i];
        // Context categories start a tab just like ordinary ones.
        if (e.kind == kRcCategory || e.kind == kRcContextCategory)
            in = tab == e.label;
        else if (in && e.kind == kRcPanel)
            panels.push_back(e.label);
    }
    return panels;
}

// The element ids of a panel of a tab, in order.
std::vector<UINT> ElementsOf(const std::string& tab, const std::string& panel)
{
    std::vector<UINT> ids;
    // The panel flag is cleared at each new category, so a panel of the same name in a later tab
    // is not mixed in.
    bool inTab = false, inPanel = false;
    for (int i = 0; i < kRibbonContentCount; ++i) {
        const RibbonEntry& e = kRibbonContent[i];
        if (e.kind == kRcCategory || e.kind == kRcContextCategory) {
            inTab = tab == e.label;
            inPanel = false;
        } else if (e.kind == kRcPanel) {
            inPanel = inTab && panel == e.label;
        } else if (inPanel && e.id && e.kind != kRcSubItem) {
            ids.push_back(e.id);
        }
    }
    return ids;
}

TEST(RibbonContent, TabsInOrder)
{
    // The names list holds ordinary and context tabs alike; the two context tabs, 色 and テスト再生,
    // come last.
    std::vector<std::string> expected = {"ホーム  WClick", "装飾枠", "人物アイコン", "基本",
                                         "矢印",           "その他", "色",           "テスト再生"};
    EXPECT_EQ(expected, RibbonCategoryNames());
    EXPECT_TRUE(IsRibbonContextCategory("色"));
    EXPECT_TRUE(IsRibbonContextCategory("テスト再生"));
    EXPECT_FALSE(IsRibbonContextCategory("基本"));
}

TEST(RibbonContent, PanelsInTheOrderTheBindingCounts)
{
    EXPECT_EQ((std::vector<std::string>{"表示・設定", "操作", "プレゼン", "装飾文字", "フレア"}),
              PanelsOf("ホーム  WClick"));
    EXPECT_EQ((std::vector<std::string>{"基本", "線", "平面", "立体", "吹き出し", "表"}), PanelsOf("基本"));
    EXPECT_EQ((std::vector<std::string>{"1方向", "2方向", "3方向", "4方向"}), PanelsOf("矢印"));
    EXPECT_EQ((std::vector<std::string>{"色補正", "明るさ"}), PanelsOf("色"));
    EXPECT_EQ((std::vector<std::string>{"現在音量", "現在位置", "操作"}), PanelsOf("テスト再生"));
}

TEST(RibbonContent, BoundElementsSitInTheirPanels)
{
    auto has = [](const std::vector<UINT>& ids, UINT id) {
        for (UINT i : ids)
            if (i == id)
                return true;
        return false;
    };
    EXPECT_TRUE(has(ElementsOf("ホーム  WClick", "装飾文字"), ID_3D_TEXT_BTN));
    EXPECT_TRUE(has(ElementsOf("ホーム  WClick", "フレア"), ID_FLARE_BTN));
    EXPECT_TRUE(has(ElementsOf("装飾枠", "装飾枠"), ID_DECO_FRAME_BTN));
    for (UINT id : {ID_SLIDER_R, ID_SLIDER_G, ID_SLIDER_B})
        EXPECT_TRUE(has(ElementsOf("色", "色補正"), id));
    EXPECT_TRUE(has(ElementsOf("色", "明るさ"), ID_SLIDER_BRIGHT));
    EXPECT_TRUE(has(ElementsOf("テスト再生", "現在音量"), ID_SLIDER_VOLUME));
    EXPECT_TRUE(has(ElementsOf("テスト再生", "現在音量"), ID_VOLUME_POS_EDIT));
    EXPECT_TRUE(has(ElementsOf("テスト再生", "現在位置"), ID_SLIDER_VIDEO));
    EXPECT_TRUE(has(ElementsOf("テスト再生", "現在位置"), ID_VIDEO_POS_EDIT));
}

TEST(RibbonContent, ShapePanelsHoldTheirButtons)
{
    // Shape buttons come out in table order, and in these panels their ids run consecutively.
    EXPECT_EQ((std::vector<UINT>{1610, 1611, 1612, 1613, 1614, 1615}), ElementsOf("基本", "基本"));
    EXPECT_EQ((std::vector<UINT>{1676, 1677, 1678, 1679}), ElementsOf("基本", "表"));
    EXPECT_EQ((std::vector<UINT>{1720, 1721, 1722, 1723, 1724}), ElementsOf("矢印", "2方向"));
    EXPECT_EQ((std::vector<UINT>{1740}), ElementsOf("矢印", "4方向"));
    std::vector<UINT> options = ElementsOf("人物アイコン", "②挿入時のオプション選択");
    // The options panel has 48 elements, the first 9601 and the last 9647.
    EXPECT_EQ(48u, options.size());
    EXPECT_EQ(9601u, options.front());
    EXPECT_EQ(9647u, options.back());
}

TEST(InsertionStrings, TitlesPlaceholdersAndAbsentOnes)
{
    std::string title, description;
    // RibbonCommandTip fills title and description through its reference arguments.
    RibbonCommandTip(1611, title, description);
    EXPECT_EQ("イメージ", title);
    EXPECT_EQ(0u, description.find("イメージファイルを指定して"));
    RibbonCommandTip(1705, title, description);
    EXPECT_EQ("F字型矢印", title);
    RibbonCommandTip(ID_UNDO, title, description);
    EXPECT_EQ("アンドゥ  (Ctrl+Z)", title);
    EXPECT_EQ("操作した結果を一つ前に戻します", description);
    // These shape ids return a lone newline, unlike 3600 and 1680 below, which return an empty
    // string.
    for (UINT id : {1616u, 1620u, 1640u, 1657u, 1675u, 1719u, 1729u, 1739u, 1807u, 1820u})
        EXPECT_EQ("\n", InsertionButtonString(id)) << id;
    EXPECT_EQ("", InsertionButtonString(3600));   // the person figures have no string
    EXPECT_EQ("", InsertionButtonString(1680));
    // Every shape button of the table has a title.
    for (int i = 0; i < kRibbonContentCount; ++i) {
        const RibbonEntry& e = kRibbonContent[i];
        // A button with no label of its own in the table must get a caption from
        // RibbonEntryCaption.
        if (e.kind == kRcButton && !e.label) {
            EXPECT_FALSE(RibbonEntryCaption(e).empty()) << e.id;
        }
    }
}

TEST(InsertionModes, ButtonIdsAndModes)
{
    // In every pair shown, the button id is the mode plus 1600 (105 and 1705, 31 and 1641, 203 and
    // 1803).
    EXPECT_EQ(1705, InsertionButtonId(105));
    EXPECT_EQ(1641, InsertionButtonId(31));
    EXPECT_EQ(105, InsertionModeOfButton(1705));
    EXPECT_EQ(31, InsertionModeOfButton(1641));
    EXPECT_EQ(203, InsertionModeOfButton(1803));
    // -1 stands for a button that has no insertion mode. PersonTabMode below uses the same value.
    EXPECT_EQ(-1, InsertionModeOfButton(ID_UNDO));
    ASSERT_NE(nullptr, FindInsertionKind(35));
    EXPECT_EQ(12, FindInsertionKind(35)->vertices);
    // Mode 70 has no kind entry, so the lookup gives nullptr.
    EXPECT_EQ(nullptr, FindInsertionKind(70));
    EXPECT_EQ(1, PersonTabMode(ID_INP_ICON_BTN));
    EXPECT_EQ(2100, PersonTabMode(ID_FACE_BTN));
    EXPECT_EQ(-1, PersonTabMode(1705));
}

}   // namespace
