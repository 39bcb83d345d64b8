// The text and side groups inside the real property pane: each page shows
// them in its order, and an edit routed by the pane takes one undo step
// that gives back every selected object byte for byte.
#include "tests/editor/page_fixture.h"
#include <algorithm>
#include "core/undo.h"
#include "core/undo.h"
#include "props/properties_wnd.h"
#include "render/object_geometry.h"

namespace {

// These tests drive a real CPropertiesWnd over the fixture's document; selectedSide is -1 unless a
// test sets it.
class TextPanePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        pane.selectedSide = -1;
    }
    void TearDown() override
    {
        // Undo snapshots are discarded before the base teardown so no step reaches the next test.
        DiscardUndoSnapshots();
        PageTest::TearDown();
    }
    void Show(int index, int type)
    {
        // shownIndex must be set before ShowProperties, which builds the page for that record.
        pane.shownIndex = index;
        pane.ShowProperties(type);
    }
    std::vector<std::string> Groups()
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < pane.Grid().GroupCount(); ++i)
            out.push_back(pane.Grid().Group(i)->Label());
        return out;
    }
    bool PaneCommit(const std::string& group, const std::string& label, const FwPropValue& v)
    {
        // The search goes through the pane's grid, not the fixture's; EXPECT lets the caller
        // report the failed commit as false.
        FwPropItem* item = pane.Grid().FindItem(group, label);
        EXPECT_NE(nullptr, item) << group << " / " << label;
        return item && pane.Grid().CommitValue(item, v);
    }
    int UndoSteps() { return GetUndoStacks().undoCount; }
    // Each edit: one undo step, and undoing it gives back every record as it was.
    void ExpectOneStepUndone(const std::string& group, const std::string& label, const FwPropValue& v,
                             const std::vector<int>& selected)
    {
        SCOPED_TRACE(group + " / " + label);
        std::vector<ObjectRecord> before;
        for (int i : selected)
            before.push_back(Doc().objects[i]);
        const int steps = UndoSteps();
        ASSERT_TRUE(PaneCommit(group, label, v));
        EXPECT_EQ(steps + 1, UndoSteps());
        // Requiring every record to differ catches a commit that reaches only the main object.
        bool changedAll = true;
        for (size_t k = 0; k < selected.size(); ++k)
            changedAll = changedAll && std::memcmp(&before[k], &Doc().objects[selected[k]], sizeof before[k]) != 0;
        EXPECT_TRUE(changedAll);
        UndoRedo(nullptr, 1);
        for (size_t k = 0; k < selected.size(); ++k)
            EXPECT_EQ(0, std::memcmp(&before[k], &Doc().objects[selected[k]], sizeof before[k])) << selected[k];
        // The document read back holds no selection: select as before for the next edit.
        for (size_t k = 0; k < selected.size(); ++k)
            Select(selected[k], k == 0);
    }
    CPropertiesWnd pane{Doc()};
};

TEST_F(TextPanePageTest, NodeAndConnectorPagesShowTheTextGroupsInOrder)
{
    const int n = Node(2), a = Connector(1);
    Select(n, true);
    Show(n, kPaneNode);
    EXPECT_EQ((std::vector<std::string>{"オブジェクト", "角模様", "テキストと配置", "文字", "テキスト矩形"}), Groups());
    // The connector becomes the main selection before the arc page is shown.
    Doc().header.mainSelection = a;
    Show(a, kPaneArc);
    EXPECT_EQ((std::vector<std::string>{"オブジェクト", "アーク模様", "テキストと配置", "文字", "テキスト矩形"}),
              Groups());
}

TEST_F(TextPanePageTest, EditsOfAMixedSelectionAreOneUndoStep)
{
    const int n = Node(2), a = Connector(1);
    Select(n, true);
    Select(a);
    Show(n, kPaneNode);
    ExpectOneStepUndone("テキストと配置", "右余白", FwPropValue::Int(33), {n, a});
    ExpectOneStepUndone("文字", "フォント", FwPropValue::Text("Tahoma(30)"), {n, a});
    ExpectOneStepUndone("テキスト矩形", "影の水平方向のズレ", FwPropValue::Int(-7), {n, a});
    // Nothing to change: no undo step.
    const int steps = UndoSteps();
    // Committing the margin the node already holds adds no undo step.
    ASSERT_TRUE(PaneCommit("テキストと配置", "右余白", FwPropValue::Int(Doc().objects[n].marginRight)));
    EXPECT_EQ(steps, UndoSteps());
}

TEST_F(TextPanePageTest, SidePageWritesTheViewsSelectedSide)
{
    const int r1 = Node(2), r2 = Node(2);
    InitSideStyles(Doc().objects[r1]);
    InitSideStyles(Doc().objects[r2]);
    Select(r1, true);
    Select(r2);
    // Side 1 is chosen; with the default same link its opposite is side 3, so side 0 is not part
    // of the edit.
    pane.selectedSide = 1;   // as the editor fills the pane
    Show(r1, kPaneSide);
    EXPECT_EQ((std::vector<std::string>{"辺", "辺模様"}), Groups());
    ExpectOneStepUndone("辺", "ヘコミ率", FwPropValue::Int(25), {r1, r2});
    // Checked after the undo has restored both records.
    EXPECT_EQ(0, Doc().objects[r1].sides[0].dent);
    ExpectOneStepUndone("辺模様", "模様付加", FwPropValue::Bool(true), {r1, r2});
}

TEST_F(TextPanePageTest, DecoratedTextPageHasTheCharacterGroup)
{
    const int d = AddRecord(kObjectKindDecoText);
    Select(d, true);
    Show(d, kPaneDecoText);
    const std::vector<std::string> groups = Groups();
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ("文字", groups.back());
    ASSERT_TRUE(PaneCommit("文字", "末尾から描画", FwPropValue::Bool(true)));
    // This check box is stored as 1, unlike side-pattern flags, which are stored as -1.
    EXPECT_EQ(1, Doc().objects[d].params[19]);
}

}  // namespace
