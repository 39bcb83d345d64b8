// The property grid as a window: groups and rows, expanding and collapsing,
// the description of the selected item, check boxes, buttons, disabled and
// read-only items, rebuilding the items, and scrolling.
#include <algorithm>
#include "prop_grid_fixture.h"
#include "tests/common/test_support.h"

namespace {

// Two groups: "ビュー" with a read-only text and two numbers, "オブジェクト"
// with a check box, a button and a hidden text.
class LaidOutGrid : public PropGridTest {
protected:
    void SetUp() override
    {
        PropGridTest::SetUp();
        view = grid.AddGroup("ビュー");
        page = view->Add(FwPropItem::MakeText(1, "現在ページ", "3", "現在、何ページであるかを表示しています。"));
        page->SetReadOnly(true);
        width = view->Add(FwPropItem::MakeNumber(2, "幅", 800, 500, 5000,
                                                 "ビューの幅を指定します。\n(500～5,000ピクセル)"));
        height = view->Add(FwPropItem::MakeNumber(3, "高さ", 600, 500, 5000, ""));
        object = grid.AddGroup("オブジェクト");
        locked = object->Add(FwPropItem::MakeCheck(4, "固定", false, "オブジェクトの位置を固定します。"));
        text = object->Add(FwPropItem::MakeButton(5, "テキスト", "abc", "テキストを表示しています。"));
        hidden = object->Add(FwPropItem::MakeText(6, "隠れ", "", ""));
        hidden->SetVisible(false);
    }
    std::vector<const FwPropItem*> Rows()
    {
        std::vector<const FwPropItem*> rows;
        for (size_t g = 0; g < grid.GroupCount(); ++g) {
            FwPropItem* group = grid.Group(g);
            if (!Empty(grid.RowRect(group)))
                rows.push_back(group);
            for (size_t i = 0; i < group->ChildCount(); ++i) {
                RECT r = grid.RowRect(group->Child(i));
                if (!IsRectEmpty(&r))
                    rows.push_back(group->Child(i));
            }
        }
        std::sort(rows.begin(), rows.end(),
                  [&](const FwPropItem* a, const FwPropItem* b) { return grid.RowRect(a).top < grid.RowRect(b).top; });
        return rows;
    }
    FwPropItem *view, *page, *width, *height, *object, *locked, *text, *hidden;
};

TEST_F(LaidOutGrid, GroupsAndItemsTakeRowsInOrder)
{
    std::vector<const FwPropItem*> expected = {view, page, width, height, object, locked, text};
    EXPECT_EQ(expected, Rows());
    EXPECT_EQ(7, grid.RowCount());
    RECT first = grid.RowRect(view), second = grid.RowRect(page);
    EXPECT_EQ(grid.RowHeight(), second.top - first.top);
    // The label column, then the value column.
    RECT value = grid.ValueRect(width);
    EXPECT_EQ(grid.LabelWidth() + 1, value.left);
    EXPECT_EQ(second.bottom, grid.RowRect(width).top);
    // Ids and labels find the items.
    EXPECT_EQ(width, grid.FindItem(2));
    EXPECT_EQ(locked, grid.FindItem("オブジェクト", "固定"));
    EXPECT_EQ(nullptr, grid.FindItem("ビュー", "固定"));
    EXPECT_EQ("ビュー", height->GroupLabel());
    // A hidden item comes back where it was.
    hidden->SetVisible(true);
    expected.push_back(hidden);
    EXPECT_EQ(expected, Rows());
}

TEST_F(LaidOutGrid, GroupsCollapseAndExpand)
{
    // By its box.
    ClickIn(grid.ExpandBoxRect(view));
    EXPECT_FALSE(view->IsExpanded());
    EXPECT_EQ((std::vector<const FwPropItem*>{view, object, locked, text}), Rows());
    EXPECT_TRUE(Empty(grid.RowRect(width)));
    EXPECT_EQ(grid.RowHeight(), grid.RowRect(object).top - grid.RowRect(view).top);
    ClickIn(grid.ExpandBoxRect(view));
    EXPECT_TRUE(view->IsExpanded());
    EXPECT_EQ(7, grid.RowCount());

    // By the keyboard: Left on an item goes to its group, Left again collapses, Right expands.
    grid.Select(locked);
    Key(VK_LEFT);
    EXPECT_EQ(object, grid.Selected());
    Key(VK_LEFT);
    EXPECT_FALSE(object->IsExpanded());
    EXPECT_EQ(5, grid.RowCount());
    Key(VK_RIGHT);
    EXPECT_TRUE(object->IsExpanded());

    // A double click on the heading, and Enter.
    Click(Centre(grid.RowRect(object)), true);
    EXPECT_FALSE(object->IsExpanded());
    Key(VK_RETURN);
    EXPECT_TRUE(object->IsExpanded());

    // The selected item of a group that collapses gives the selection to the group.
    grid.Select(height);
    view->Expand(false);
    EXPECT_EQ(view, grid.Selected());
    // Selecting an item of a collapsed group opens it.
    grid.Select(width);
    EXPECT_TRUE(view->IsExpanded());
    EXPECT_EQ(width, grid.Selected());
    EXPECT_TRUE(host.changes.empty());
}

TEST_F(LaidOutGrid, ArrowKeysWalkTheRows)
{
    Key(VK_DOWN);
    EXPECT_EQ(view, grid.Selected());
    for (const FwPropItem* expected : {page, width, height, object, locked, text, text}) {
        Key(VK_DOWN);
        EXPECT_EQ(expected, grid.Selected());
    }
    Key(VK_HOME);
    EXPECT_EQ(view, grid.Selected());
    Key(VK_END);
    EXPECT_EQ(text, grid.Selected());
    Key(VK_UP);
    EXPECT_EQ(locked, grid.Selected());
    // A click on a label selects without editing.
    ClickIn(RECT{grid.RowRect(width).left + grid.RowHeight(), grid.RowRect(width).top, grid.LabelWidth() - 4,
                 grid.RowRect(width).bottom});
    EXPECT_EQ(width, grid.Selected());
    EXPECT_FALSE(grid.IsEditing());
}

// Pixels of one colour inside a rectangle of the grid as it is on the screen.
// (or, with `other`, of every other colour).
int CountPixels(HWND hwnd, const RECT& r, COLORREF colour, bool other = false)
{
    const uint32_t want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int count = 0;
    for (uint32_t p : testsupport::ReadWindowPixels(hwnd, r))
        count += (p == want) != other;
    return count;
}

TEST_F(LaidOutGrid, TheDescriptionAreaShowsTheSelectedItemsHelp)
{
    FwPropGridColours colours = FwPropGridColours::System();
    colours.descriptionBackground = RGB(255, 229, 216);
    colours.descriptionText = RGB(128, 0, 0);
    grid.SetColours(colours);
    grid.SetDescriptionRows(5);
    RECT area = grid.DescriptionRect();
    EXPECT_EQ(5 * (grid.RowHeight() - 6) + 8, area.bottom - area.top);
    EXPECT_LE(grid.RowRect(text).bottom, area.top);
    EXPECT_GT(CountPixels(Grid(), area, colours.descriptionBackground), 0);
    EXPECT_EQ(0, CountPixels(Grid(), area, colours.descriptionText));   // nothing selected

    grid.Select(height);   // a label, no description
    int labelOnly = CountPixels(Grid(), area, colours.descriptionText);
    EXPECT_GT(labelOnly, 0);
    Key(VK_UP);   // 幅, with two lines of help
    EXPECT_EQ(width, grid.Selected());
    int withHelp = CountPixels(Grid(), area, colours.descriptionText);
    EXPECT_GT(withHelp, labelOnly + 20);
    // The text of the item's help changes what is shown.
    width->SetDescription("");
    EXPECT_LT(CountPixels(Grid(), area, colours.descriptionText), withHelp);

    // Without description rows, the rows take the whole grid.
    grid.SetDescriptionRows(0);
    RECT none = grid.DescriptionRect();
    EXPECT_TRUE(IsRectEmpty(&none));
}

TEST_F(LaidOutGrid, TheColumnDividerIsDragged)
{
    int before = grid.LabelWidth();
    RECT row = grid.RowRect(width);
    int y = (row.top + row.bottom) / 2;
    SendMessageA(Grid(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(before, y));
    SendMessageA(Grid(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(before - 60, y));
    SendMessageA(Grid(), WM_LBUTTONUP, 0, MAKELPARAM(before - 60, y));
    EXPECT_EQ(before - 60, grid.LabelWidth());
    EXPECT_EQ(before - 60 + 1, grid.ValueRect(width).left);
    SendMessageA(Grid(), WM_MOUSEMOVE, 0, MAKELPARAM(before, y));   // no longer dragging
    EXPECT_EQ(before - 60, grid.LabelWidth());
    EXPECT_FALSE(grid.IsEditing());
    // The label column keeps room for the values.
    grid.SetLabelWidth(10000);
    EXPECT_LT(grid.LabelWidth(), grid.RowRect(width).right - grid.RowHeight());
}

TEST_F(LaidOutGrid, ModifiedValuesAreDrawnBold)
{
    // Ink: the pixels of the value that are not background.
    COLORREF paper = grid.Colours().background;
    page->SetValue(FwPropValue::Text("WWWW"));
    page->SetOriginalValue(FwPropValue::Text("WWWW"));
    RECT value = grid.ValueRect(page);
    int regular = CountPixels(Grid(), value, paper, true);
    EXPECT_GT(regular, 0);
    page->SetOriginalValue(FwPropValue::Text("3"));
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(regular, CountPixels(Grid(), value, paper, true));   // not marked unless asked
    grid.SetMarkModified(true);
    EXPECT_GT(CountPixels(Grid(), value, paper, true), regular);
}

TEST_F(LaidOutGrid, CheckBoxesToggleAndShowTheFlagLabels)
{
    EXPECT_EQ("しない", grid.DisplayText(locked));
    ClickIn(grid.CheckBoxRect(locked));
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ(4u, host.changes[0].id);
    EXPECT_EQ("オブジェクト", host.changes[0].group);
    EXPECT_EQ(FwPropValue::Bool(false), host.changes[0].before);
    EXPECT_EQ(FwPropValue::Bool(true), host.changes[0].after);
    EXPECT_EQ(-1, locked->Value().AsInt());
    EXPECT_EQ("する", grid.DisplayText(locked));
    // Space toggles the selected check box; a click on the label does not.
    Key(VK_SPACE);
    EXPECT_FALSE(locked->Value().AsBool(true));
    ClickIn(RECT{grid.RowHeight() + 2, grid.RowRect(locked).top, grid.LabelWidth() - 4, grid.RowRect(locked).bottom});
    EXPECT_EQ(2u, host.changes.size());
    // A value set by the program is shown but not reported.
    locked->SetValue(FwPropValue::Bool(true));
    EXPECT_EQ("する", grid.DisplayText(locked));
    EXPECT_EQ(2u, host.changes.size());
}

TEST_F(LaidOutGrid, AButtonItemCallsTheHostAndTakesNoTyping)
{
    RECT button = grid.ButtonRect(text);
    ASSERT_FALSE(IsRectEmpty(&button));   // shown also when not selected
    ClickIn(button);
    EXPECT_EQ(std::vector<UINT>{5}, host.buttons);
    EXPECT_EQ(text, grid.Selected());
    // Its text is the host's: typing and clicking the value edit nothing.
    SendMessageA(Grid(), WM_CHAR, 'x', 0);
    ClickIn(RECT{grid.ValueRect(text).left, button.top, button.left - 1, button.bottom});
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(grid.CommitValue(text, FwPropValue::Text("x")));
    Key(VK_RETURN);
    EXPECT_EQ((std::vector<UINT>{5, 5}), host.buttons);
    text->SetValue(FwPropValue::Text("new text"));
    EXPECT_EQ("new text", grid.DisplayText(text));
    EXPECT_TRUE(host.changes.empty());
}

TEST_F(LaidOutGrid, DisabledAndReadOnlyItemsRefuseEdits)
{
    width->SetEnabled(false);
    locked->SetEnabled(false);
    text->SetEnabled(false);
    EXPECT_EQ(nullptr, EditByClick(width));
    Key(VK_RETURN);
    SendMessageA(Grid(), WM_CHAR, '7', 0);
    Key(VK_F2);
    EXPECT_FALSE(grid.IsEditing());
    ClickIn(grid.CheckBoxRect(locked));
    Key(VK_SPACE);
    ClickIn(grid.ButtonRect(text));
    EXPECT_FALSE(grid.CommitValue(width, FwPropValue::Int(900)));
    EXPECT_FALSE(grid.CommitValue(locked, FwPropValue::Bool(true)));
    EXPECT_TRUE(host.changes.empty());
    EXPECT_TRUE(host.buttons.empty());
    EXPECT_EQ(800, width->Value().AsInt());

    // A read-only item is selected and described, never edited.
    EXPECT_EQ(nullptr, EditByClick(page));
    EXPECT_EQ(page, grid.Selected());
    EXPECT_FALSE(grid.CommitValue(page, FwPropValue::Text("9")));

    // A disabled group disables its items; enabled again, they edit.
    width->SetEnabled(true);
    view->SetEnabled(false);
    EXPECT_FALSE(height->IsEnabled());
    EXPECT_EQ(nullptr, EditByClick(height));
    view->SetEnabled(true);
    EXPECT_NE(nullptr, EditByClick(height));
    EXPECT_TRUE(grid.CommitValue(width, FwPropValue::Int(900)));
    EXPECT_EQ(1u, host.changes.size());
    // Disabled while it is edited, the item loses its editor and what was typed.
    SetWindowTextA(grid.EditorWindow(), "1234");
    height->SetEnabled(false);
    EXPECT_FALSE(grid.IsEditing());
    Pump();
    EXPECT_EQ(1u, host.changes.size());
    EXPECT_EQ(600, height->Value().AsInt());
}

// The host rebuilds the page from inside the change notification, as a pane
// does when an edit changes what the page shows.
TEST_F(LaidOutGrid, TheHostRebuildsTheItemsOnAChange)
{
    int rebuilds = 0;
    host.onChange = [&](FwPropertyGrid& g, FwPropItem& item) {
        int count = item.Value().AsInt();
        g.RemoveAll();
        FwPropItem* group = g.AddGroup("頂点");
        for (int i = 0; i < count; ++i)
            group->Add(FwPropItem::MakeNumber(100 + i, "点" + std::to_string(i), i, 0, 9, ""));
        ++rebuilds;
    };
    ASSERT_NE(nullptr, EditByClick(height));
    TypeAndEnter("3");
    EXPECT_EQ(1, rebuilds);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(nullptr, grid.Selected());
    EXPECT_EQ(1u, grid.GroupCount());
    EXPECT_EQ(4, grid.RowCount());
    EXPECT_EQ(nullptr, grid.FindItem(3));
    // And again from the new items, through the spin of the keyboard.
    FwPropItem* point = grid.FindItem(102);
    ASSERT_NE(nullptr, point);
    ASSERT_NE(nullptr, EditByClick(point));
    Key(VK_DOWN, grid.EditorWindow());
    Key(VK_RETURN, grid.EditorWindow());
    EXPECT_EQ(2, rebuilds);
    EXPECT_EQ(2, grid.RowCount());   // the group and point 0

    // Removing everything while an edit is open drops the edit unreported.
    host.onChange = nullptr;
    ASSERT_NE(nullptr, EditByClick(grid.FindItem(100)));
    SetWindowTextA(grid.EditorWindow(), "5");
    size_t before = host.changes.size();
    grid.RemoveAll();
    Pump();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(before, host.changes.size());
    EXPECT_EQ(0, grid.RowCount());
}

TEST_F(PropGridTest, ScrollsToKeepTheSelectionInView)
{
    FwPropItem* group = grid.AddGroup("多数");
    std::vector<FwPropItem*> items;
    for (int i = 0; i < 60; ++i)
        items.push_back(group->Add(FwPropItem::MakeNumber(10 + i, "項目" + std::to_string(i), i, 0, 99, "")));
    int visible = grid.VisibleRowCount();
    ASSERT_LT(visible, 61);
    EXPECT_EQ(0, grid.TopRow());
    Key(VK_END);
    EXPECT_EQ(items.back(), grid.Selected());
    EXPECT_EQ(61 - visible, grid.TopRow());
    EXPECT_FALSE(Empty(grid.RowRect(items.back())));
    EXPECT_TRUE(Empty(grid.RowRect(group)));
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    GetScrollInfo(Grid(), SB_VERT, &si);
    EXPECT_EQ(grid.TopRow(), si.nPos);
    EXPECT_EQ(60, si.nMax);
    // The wheel, the scroll bar, and the ends.
    SendMessageA(Grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(61 - visible - 3, grid.TopRow());
    SendMessageA(Grid(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(0, grid.TopRow());
    SendMessageA(Grid(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(1, grid.TopRow());
    grid.ScrollTo(1000);
    EXPECT_EQ(61 - visible, grid.TopRow());
    // A click lands on the row it is over.
    FwPropHit part;
    POINT pt = Centre(grid.RowRect(items[50]));
    EXPECT_EQ(items[50], grid.HitTest(pt, &part));
    EXPECT_EQ(FwPropHit::kDivider, part);   // the middle of the row is the column divider
    pt.x = grid.LabelWidth() / 2;
    EXPECT_EQ(items[50], grid.HitTest(pt, &part));
    EXPECT_EQ(FwPropHit::kLabel, part);
    pt.x = grid.LabelWidth() + 20;
    EXPECT_EQ(items[50], grid.HitTest(pt, &part));
    EXPECT_EQ(FwPropHit::kValue, part);
    // Collapsing the group leaves one row and no scrolling.
    group->Expand(false);
    EXPECT_EQ(0, grid.TopRow());
    EXPECT_EQ(group, grid.Selected());
}

}  // namespace
