// The ribbon control in a real window: layout in definition order, hit
// tests, clicks that become commands of the owner, states from the command
// updater, context categories, galleries, sliders, edits, menus and drags.
#include <gtest/gtest.h>
#include <algorithm>
#include <windows.h>
#include <string>
#include <vector>
#include "fw/command_update.h"
#include "fw/message_loop.h"
#include "fw/ribbon.h"
#include "tests/common/test_support.h"
#include "fw/ribbon_layout.h"

namespace {

const char kOwnerClass[] = "FwRibbonTestOwner";

// The frame stand-in: records the commands that reach its command route.
class Owner : public FwWnd {
public:
    bool Make()
    {
        if (!RegisterClassFor(kOwnerClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return false;
        FwCreateArgs args;
        args.className = kOwnerClass;
        args.style = WS_POPUP | WS_CLIPCHILDREN;
        args.rect = {0, 0, 1000, 400};
        return Create(args);
    }
    std::vector<UINT> commands;

protected:
    bool OnCommand(UINT id) override
    {
        commands.push_back(id);
        return true;
    }
};

class Host : public FwRibbonHost {
public:
    void OnRibbonCategoryChanged(int index, const std::string& name) override
    {
        changes.push_back(std::to_string(index) + " " + name);
    }
    void OnRibbonResized() override { ++resized; }
    std::string RibbonTooltip(UINT id) override { return "説明\nタイトル" + std::to_string(id); }
    bool CanDragElement(UINT id, int) override { return id == kDraggable; }
    void OnRibbonDragEnd(UINT id, int item, POINT, bool dropped) override
    {
        drags.push_back(std::to_string(id) + (dropped ? " dropped" : " cancelled") + " " +
                        std::to_string(item));
    }
    static const UINT kDraggable = 1705;
    std::vector<std::string> changes;
    std::vector<std::string> drags;
    int resized = 0;
};

FwRibbonElement Button(UINT id, const char* text, bool large = false)
{
    FwRibbonElement e;
    e.id = id;
    e.text = text;
    e.large = large;
    return e;
}

FwRibbonElement Kind(FwRibbonKind kind, UINT id, const char* text = "")
{
    FwRibbonElement e;
    e.kind = kind;
    e.id = id;
    e.text = text;
    return e;
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class RibbonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.Make());
        ASSERT_TRUE(ribbon.Create(owner.Handle(), 59440, &host));
        strip = CreateBitmap(4 * 20, 16, 1, 32, nullptr);
        ribbon.SetDefinition(MakeDefinition());
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        DeleteObject(strip);
    }
    FwRibbonDefinition MakeDefinition()
    {
        FwRibbonDefinition d;
        d.appMenu.caption = "ファイル";
        d.appMenu.items = {FwRibbonMenuItem::Command(57600, "新規作成(&N)"),
                           FwRibbonMenuItem::Command(57601, "開く(&O)...")};
        d.appMenu.recentTitle = "最近使ったドキュメント";
        d.appMenu.bottom = {FwRibbonMenuItem::Command(57664, "バージョン情報(&A)"),
                            FwRibbonMenuItem::Command(57665, "終了(&X)")};
        d.quickAccess = {Button(57600, ""), Button(57601, "")};
        FwRibbonElement help = Button(310, "ヘルプ");
        help.menu = {FwRibbonMenuItem::Command(310, "ヘルプ"), FwRibbonMenuItem::Label("資料"),
                     FwRibbonMenuItem::Command(1039, "装飾関係")};
        d.tabRowRight = {Button(336, ""), help};

        FwRibbonCategory home;
        home.name = "ホーム  WClick";
        FwRibbonPanel view;
        view.name = "表示・設定";
        FwRibbonElement grid = Button(678, "グリッド", true);
        grid.split = true;
        grid.menu = {FwRibbonMenuItem::Command(679, "なし"), FwRibbonMenuItem::Separator(),
                     FwRibbonMenuItem::Command(681, "10ピクセル間隔")};
        FwRibbonElement rotate = Button(551, "回転", true);
        rotate.menu = {FwRibbonMenuItem::Command(561, "傾斜なし(&0)")};
        FwRibbonElement group = Button(550, "回転円");
        group.newColumn = true;
        view.elements = {Button(355, "画像 処理", true),
                         Button(555, "リンク"),
                         Button(557, "ロック"),
                         Button(553, "左上"),
                         Button(554, "文字のみ"),
                         group,
                         grid,
                         rotate};
        FwRibbonPanel gallery;
        gallery.name = "装飾文字";
        FwRibbonElement g = Kind(FwRibbonKind::kGallery, 32783);
        g.strip = strip;
        g.itemWidth = 20;
        g.itemHeight = 16;
        g.itemCount = 40;   // more rows than the panel shows
        g.columns = 2;
        gallery.elements = {g, Kind(FwRibbonKind::kSeparator, 0),
                            Kind(FwRibbonKind::kCheckBox, 32822, "くり抜き描画")};
        home.panels = {view, gallery};

        FwRibbonCategory arrows;
        arrows.name = "矢印";
        FwRibbonPanel one;
        one.name = "1方向";
        one.elements = {Button(1610, "編集モード", true), Button(Host::kDraggable, "矢印5", true)};
        arrows.panels = {one};

        FwRibbonCategory colour;
        colour.name = "色";
        colour.contextId = 33115;
        FwRibbonPanel correction;
        correction.name = "色補正";
        FwRibbonElement slider = Kind(FwRibbonKind::kSlider, 32835);
        slider.minValue = -127;
        slider.maxValue = 127;
        slider.width = 100;
        slider.zoomButtons = true;
        FwRibbonElement edit = Kind(FwRibbonKind::kEditBox, 771, "50");
        FwRibbonElement combo = Kind(FwRibbonKind::kComboBox, 772);
        combo.items = {"一", "二", "三"};
        correction.elements = {Kind(FwRibbonKind::kLabel, 0, "赤"), slider, edit, combo,
                               Button(32775, "リセット")};
        colour.panels = {correction};

        FwRibbonCategory test;
        test.name = "テスト再生";
        test.contextId = 33116;
        test.panels = {correction};
        test.panels[0].elements = {Button(785, "再生 開始", true)};
        d.categories = {home, arrows, colour, test};
        return d;
    }
    void Click(POINT p)
    {
        SendMessageA(ribbon.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageA(ribbon.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // Runs `read` on a memory DC the ribbon has printed its client area into.
    template <class Read>
    auto ReadPrinted(Read read)
    {
        RECT c;
        GetClientRect(ribbon.Handle(), &c);
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, c.right, c.bottom);
        HGDIOBJ old = SelectObject(mem, bmp);
        SendMessageA(ribbon.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
        const auto result = read(mem);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        return result;
    }
    COLORREF PixelAt(POINT p)
    {
        return ReadPrinted([&](HDC mem) { return GetPixel(mem, p.x, p.y); });
    }
    // Pixels of the element's rectangle right of its small picture that
    // differ from the background left of the picture on the same line.
    int LabelInk(UINT id)
    {
        const RECT r = ribbon.ElementRect(id);
        return ReadPrinted([&](HDC mem) {
            int ink = 0;
            for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
                const COLORREF background = GetPixel(mem, r.left + 1, y);
                for (LONG x = r.left + 3 + FwRibbon::kSmallImage + 1; x < r.right; ++x)
                    ink += GetPixel(mem, x, y) != background ? 1 : 0;
            }
            return ink;
        });
    }
    Owner owner;
    Host host;
    FwRibbon ribbon;
    HBITMAP strip = nullptr;
};

TEST_F(RibbonTest, ElementsArePlacedInDefinitionOrder)
{
    EXPECT_EQ(0, ribbon.ActiveCategory());
    EXPECT_EQ("ホーム  WClick", ribbon.ActiveCategoryName());
    EXPECT_EQ(FwRibbon::kTabRowHeight + FwRibbon::kPanelAreaHeight, ribbon.Height());
    RECT large = ribbon.ElementRect(355);
    RECT r555 = ribbon.ElementRect(555), r557 = ribbon.ElementRect(557), r553 = ribbon.ElementRect(553);
    RECT r554 = ribbon.ElementRect(554), r550 = ribbon.ElementRect(550), r678 = ribbon.ElementRect(678);
    RECT r551 = ribbon.ElementRect(551);
    // Small elements stack three to a column, then a new column; a group starts its own column.
    EXPECT_GE(r555.left, large.right);
    EXPECT_EQ(r555.left, r557.left);
    EXPECT_EQ(r555.left, r553.left);
    EXPECT_LT(r555.top, r557.top);
    EXPECT_LT(r557.top, r553.top);
    EXPECT_GE(r554.left, r553.right);
    EXPECT_EQ(r555.top, r554.top);
    EXPECT_GE(r550.left, r554.right);
    EXPECT_EQ(r555.top, r550.top);
    EXPECT_GE(r678.left, r550.right);
    EXPECT_GE(r551.left, r678.right);
    EXPECT_GT(large.bottom - large.top, 2 * (r555.bottom - r555.top));
    // The second panel follows the first; the tab row's elements sit at the right.
    RECT gallery = ribbon.ElementRect(32783);
    EXPECT_GT(gallery.left, r551.right);
    EXPECT_GT(ribbon.ElementRect(32822).left, gallery.right);
    RECT c;
    GetClientRect(ribbon.Handle(), &c);
    EXPECT_LE(ribbon.ElementRect(310).right, c.right);
    EXPECT_LT(ribbon.ElementRect(336).right, ribbon.ElementRect(310).left + 1);
    // Elements of other categories are not shown.
    RECT hidden = ribbon.ElementRect(1610);
    EXPECT_TRUE(IsRectEmpty(&hidden));
    EXPECT_TRUE(ribbon.HasElement(0, 1, 32783));
    EXPECT_FALSE(ribbon.HasElement(0, 0, 32783));
    EXPECT_TRUE(ribbon.HasElement(2, 0, 32835));
    EXPECT_FALSE(ribbon.HasElement(2, 1, 32835));
}

TEST_F(RibbonTest, HitTestFindsEveryElementAndGalleryItem)
{
    for (UINT id : {355u, 555u, 557u, 553u, 554u, 550u, 678u, 551u, 32822u, 57600u, 336u, 310u}) {
        FwRibbonHit hit = ribbon.HitTest(Centre(ribbon.ElementRect(id)));
        EXPECT_EQ(id, hit.id);
    }
    FwRibbonHit tab = ribbon.HitTest(Centre(ribbon.TabRect(1)));
    EXPECT_EQ(FwRibbonHit::kTab, tab.area);
    EXPECT_EQ(1, tab.category);
    for (int item : {0, 1, 3}) {
        FwRibbonHit hit = ribbon.HitTest(Centre(ribbon.GalleryItemRect(32783, item)));
        EXPECT_EQ(32783u, hit.id);
        EXPECT_EQ(item, hit.galleryItem);
    }
    // The split button's lower part is its menu arrow.
    RECT grid = ribbon.ElementRect(678);
    EXPECT_FALSE(ribbon.HitTest({grid.left + 5, grid.top + 5}).onArrow);
    EXPECT_TRUE(ribbon.HitTest({grid.left + 5, grid.bottom - 4}).onArrow);
    EXPECT_EQ(FwRibbonHit::kNone, ribbon.HitTest({-5, -5}).area);
}

TEST_F(RibbonTest, ClicksBecomeCommandsOfTheOwnerUnlessDisabled)
{
    Click(Centre(ribbon.ElementRect(555)));
    Click(Centre(ribbon.ElementRect(57601)));
    RECT grid = ribbon.ElementRect(678);
    Click({grid.left + 5, grid.top + 5});   // the split button's own part
    Click(Centre(ribbon.ElementRect(32822)));
    EXPECT_EQ(std::vector<UINT>({555, 57601, 678, 32822}), owner.commands);
    owner.commands.clear();
    ribbon.SetCommandState(555, false, false);
    Click(Centre(ribbon.ElementRect(555)));
    EXPECT_FALSE(ribbon.Press(555));
    EXPECT_TRUE(owner.commands.empty());
    // Pressed on one element, released on another: no command.
    SendMessageA(ribbon.Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(Centre(ribbon.ElementRect(557)).x, Centre(ribbon.ElementRect(557)).y));
    POINT other = Centre(ribbon.ElementRect(553));
    SendMessageA(ribbon.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(other.x, other.y));
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_TRUE(ribbon.Press(557));
    EXPECT_EQ(std::vector<UINT>({557}), owner.commands);
}

TEST_F(RibbonTest, StatesComeFromTheUpdaterAndCheckedButtonsAreDrawn)
{
    POINT inside = {ribbon.ElementRect(557).left + 3, ribbon.ElementRect(557).top + 3};
    COLORREF plain = PixelAt(inside);
    FwCommandUpdater updater([](UINT id) {
        FwCmdUI ui;
        ui.id = id;
        if (id == 557)
            ui.SetCheck(true);
        if (id == 555 || id == 561)
            ui.Enable(false);
        return ui;
    });
    ribbon.ConnectUpdates(updater);
    EXPECT_GT(updater.Update(), 0);
    EXPECT_TRUE(ribbon.IsCommandChecked(557));
    EXPECT_FALSE(ribbon.IsCommandEnabled(555));
    EXPECT_FALSE(ribbon.IsCommandEnabled(561));   // an item of a menu button
    EXPECT_TRUE(ribbon.IsCommandEnabled(553));
    EXPECT_NE(plain, PixelAt(inside));
    ribbon.SetCommandState(557, true, false);
    EXPECT_EQ(plain, PixelAt(inside));
    // The check box draws its mark.
    RECT box = ribbon.ElementRect(32822);
    std::vector<COLORREF> before;
    for (int x = 0; x < 16; ++x)
        before.push_back(PixelAt({box.left + x, Centre(box).y}));
    ribbon.SetCommandState(32822, true, true);
    int differing = 0;
    for (int x = 0; x < 16; ++x)
        differing += PixelAt({box.left + x, Centre(box).y}) != before[static_cast<size_t>(x)];
    EXPECT_GT(differing, 0);
}

TEST_F(RibbonTest, ContextCategoriesHiddenUntilShown)
{
    int colour = ribbon.FindContextCategory(33115);
    ASSERT_EQ(2, colour);
    EXPECT_FALSE(ribbon.IsCategoryVisible(colour));
    RECT tab = ribbon.TabRect(colour);
    EXPECT_TRUE(IsRectEmpty(&tab));
    EXPECT_FALSE(ribbon.ActivateCategory(colour));
    EXPECT_FALSE(ribbon.ActivateCategoryByPrefix("色"));
    EXPECT_EQ(0, ribbon.ActiveCategory());

    ribbon.ShowContextCategory(33115, true);
    EXPECT_TRUE(ribbon.IsCategoryVisible(colour));
    tab = ribbon.TabRect(colour);
    EXPECT_GT(tab.left, ribbon.TabRect(1).right - 1);
    EXPECT_FALSE(ribbon.ActivateCategoryByPrefix("色", true));   // ordinary categories only
    EXPECT_TRUE(ribbon.ActivateCategoryByPrefix("色"));
    EXPECT_EQ("色", ribbon.ActiveCategoryName());
    EXPECT_FALSE(IsRectEmpty(&(tab = ribbon.ElementRect(32835))));
    // Hiding the active context category goes back to the first ordinary one.
    ribbon.ShowContextCategory(33115, false);
    EXPECT_EQ(0, ribbon.ActiveCategory());
    EXPECT_EQ(std::vector<std::string>({"2 色", "0 ホーム  WClick"}), host.changes);
}

TEST_F(RibbonTest, CategoriesActivateByTabClickAndByName)
{
    Click(Centre(ribbon.TabRect(1)));
    EXPECT_EQ(1, ribbon.ActiveCategory());
    EXPECT_EQ("矢印", ribbon.ActiveCategoryName());
    ASSERT_EQ(1u, host.changes.size());
    EXPECT_EQ("1 矢印", host.changes[0]);
    EXPECT_TRUE(owner.commands.empty());
    RECT shown = ribbon.ElementRect(1610);
    EXPECT_FALSE(IsRectEmpty(&shown));
    struct {
        const char* prefix;
        bool found;
        int active;
    } cases[] = {
        {"ホーム", true, 0}, {"矢", true, 1}, {"ホ", true, 0}, {"テス", false, 0}, {"なし", false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.found, ribbon.ActivateCategoryByPrefix(c.prefix)) << c.prefix;
        EXPECT_EQ(c.active, ribbon.ActiveCategory()) << c.prefix;
    }
    // Activating the active category again tells nobody.
    size_t n = host.changes.size();
    EXPECT_TRUE(ribbon.ActivateCategory(0));
    EXPECT_EQ(n, host.changes.size());
}

TEST_F(RibbonTest, GalleryChoosesItemsScrollsAndKeepsTooltips)
{
    EXPECT_EQ(-1, ribbon.GetGallerySelection(32783));
    Click(Centre(ribbon.GalleryItemRect(32783, 3)));
    EXPECT_EQ(3, ribbon.GetGallerySelection(32783));
    EXPECT_EQ(std::vector<UINT>({32783}), owner.commands);
    ribbon.SetGalleryTooltip(32783, 3, "装飾文字4");
    EXPECT_EQ("装飾文字4", ribbon.GalleryTooltip(32783, 3));
    EXPECT_EQ("", ribbon.GalleryTooltip(32783, 39));
    // The down arrow shows the next row.
    RECT g = ribbon.ElementRect(32783);
    RECT first = ribbon.GalleryItemRect(32783, 0);
    EXPECT_FALSE(IsRectEmpty(&first));
    Click(Centre(fw_ribbon::GalleryDownRect(g)));
    first = ribbon.GalleryItemRect(32783, 0);
    EXPECT_TRUE(IsRectEmpty(&first));
    EXPECT_EQ(ribbon.GalleryItemRect(32783, 2).top, g.top + 2);
    Click(Centre(fw_ribbon::GalleryUpRect(g)));
    EXPECT_EQ(ribbon.GalleryItemRect(32783, 0).top, g.top + 2);
    EXPECT_EQ(1u, owner.commands.size());
    EXPECT_FALSE(ribbon.Press(32783, 40));
    EXPECT_TRUE(ribbon.Press(32783, 39));
    EXPECT_EQ(39, ribbon.GetGallerySelection(32783));
}

TEST_F(RibbonTest, GalleryDropDownShowsEveryItem)
{
    RECT g = ribbon.ElementRect(32783);
    Click(Centre(fw_ribbon::GalleryDropRect(g)));
    HWND popup = ribbon.GalleryDropDown();
    ASSERT_NE(nullptr, popup);
    // Two columns of 20 x 16 items, 40 items: 20 rows, all shown.
    RECT c;
    GetClientRect(popup, &c);
    EXPECT_GE(c.right, 2 * 20);
    EXPECT_GE(c.bottom, 20 * 16);
    // Item 37 (column 1, row 18), beyond what the panel shows.
    POINT item37 = {2 + 20 + 10, 2 + 18 * 16 + 8};
    SendMessageA(popup, WM_LBUTTONUP, 0, MAKELPARAM(item37.x, item37.y));
    EXPECT_EQ(nullptr, ribbon.GalleryDropDown());
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(37, ribbon.GetGallerySelection(32783));
    EXPECT_EQ(std::vector<UINT>({32783}), owner.commands);
    // Esc and a press outside close it without a choice.
    ASSERT_TRUE(ribbon.OpenGalleryDropDown(32783));
    SendMessageA(ribbon.GalleryDropDown(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(nullptr, ribbon.GalleryDropDown());
    ASSERT_TRUE(ribbon.OpenGalleryDropDown(32783));
    SendMessageA(ribbon.GalleryDropDown(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-10, -10));
    EXPECT_EQ(nullptr, ribbon.GalleryDropDown());
    EXPECT_EQ(1u, owner.commands.size());
    EXPECT_EQ(37, ribbon.GetGallerySelection(32783));
    // A disabled or hidden gallery does not open.
    ribbon.SetCommandState(32783, false, false);
    EXPECT_FALSE(ribbon.OpenGalleryDropDown(32783));
    ribbon.SetCommandState(32783, true, false);
    ribbon.ActivateCategory(1);
    EXPECT_FALSE(ribbon.OpenGalleryDropDown(32783));
}

TEST_F(RibbonTest, SlidersEditsAndCombos)
{
    ribbon.ShowContextCategory(33115, true);
    ASSERT_TRUE(ribbon.ActivateCategoryByPrefix("色"));
    EXPECT_EQ(0, ribbon.GetSliderPos(32835));
    HWND track = ribbon.ControlWindow(32835);
    ASSERT_NE(nullptr, track);
    EXPECT_TRUE(IsWindowVisible(track) || !IsWindowVisible(ribbon.Handle()));
    RECT s = ribbon.ElementRect(32835);
    Click({s.right - 4, Centre(s).y});   // "+"
    EXPECT_EQ(1, ribbon.GetSliderPos(32835));
    Click({s.left + 4, Centre(s).y});   // "-"
    Click({s.left + 4, Centre(s).y});
    EXPECT_EQ(-1, ribbon.GetSliderPos(32835));
    EXPECT_EQ(std::vector<UINT>({32835, 32835, 32835}), owner.commands);
    ribbon.SetSliderPos(32835, 127);
    Click({s.right - 4, Centre(s).y});   // at the end: no change, no command
    EXPECT_EQ(127, ribbon.GetSliderPos(32835));
    EXPECT_EQ(3u, owner.commands.size());
    // The trackbar moved by the user.
    SendMessageA(track, TBM_SETPOS, TRUE, 40);
    SendMessageA(ribbon.Handle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 40), reinterpret_cast<LPARAM>(track));
    EXPECT_EQ(40, ribbon.GetSliderPos(32835));
    EXPECT_EQ(4u, owner.commands.size());
    ribbon.SetSliderRange(32835, 0, 10);
    EXPECT_EQ(10, ribbon.GetSliderPos(32835));

    EXPECT_EQ("50", ribbon.GetEditText(771));
    ribbon.SetEditText(771, "00:00:01.500");
    EXPECT_EQ("00:00:01.500", ribbon.GetEditText(771));
    SendMessageA(ribbon.ControlWindow(771), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(771u, owner.commands.back());

    ribbon.SetComboSelection(772, 2);
    EXPECT_EQ(2, ribbon.GetComboSelection(772));
    HWND combo = ribbon.ControlWindow(772);
    SendMessageA(ribbon.Handle(), WM_COMMAND, MAKEWPARAM(772, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(772u, owner.commands.back());
    // A disabled control window follows its command's state.
    ribbon.SetCommandState(32835, false, false);
    EXPECT_FALSE(IsWindowEnabled(track));
    // Controls of another category are hidden.
    ribbon.ActivateCategory(0);
    EXPECT_FALSE(IsWindowVisible(track));
}

TEST_F(RibbonTest, MenusCarryLabelsStatesAndRecentDocuments)
{
    ribbon.SetCommandState(1039, false, false);
    ribbon.SetCommandState(310, true, true);
    HMENU menu = ribbon.BuildMenu(310);
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(3, GetMenuItemCount(menu));
    EXPECT_EQ(310u, GetMenuItemID(menu, 0));
    EXPECT_NE(0u, GetMenuState(menu, 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_NE(0u, GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED);   // the label
    EXPECT_NE(0u, GetMenuState(menu, 2, MF_BYPOSITION) & MF_GRAYED);   // disabled command
    DestroyMenu(menu);
    EXPECT_EQ(nullptr, ribbon.BuildMenu(555));

    ribbon.SetRecentDocuments({"C:\\a.tly", "C:\\b.tly"}, 57616);
    menu = ribbon.BuildMenu(0);
    // new, open, separator, title, 2 documents, separator, about, exit
    ASSERT_EQ(9, GetMenuItemCount(menu));
    EXPECT_EQ(57616u, GetMenuItemID(menu, 4));
    EXPECT_EQ(57617u, GetMenuItemID(menu, 5));
    char text[64] = {};
    GetMenuStringA(menu, 5, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ("&2 C:\\b.tly", text);
    GetMenuStringA(menu, 3, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ("最近使ったドキュメント", text);
    EXPECT_EQ(57665u, GetMenuItemID(menu, 8));
    DestroyMenu(menu);
    EXPECT_TRUE(ribbon.Press(561));     // an item of a menu button
    EXPECT_TRUE(ribbon.Press(57665));   // of the application menu
    EXPECT_FALSE(ribbon.Press(4242));
    EXPECT_EQ(std::vector<UINT>({561, 57665}), owner.commands);
}

TEST_F(RibbonTest, DragOutOfTheRibbonIsReportedAndEscCancelsIt)
{
    ASSERT_TRUE(ribbon.ActivateCategoryByPrefix("矢"));
    POINT p = Centre(ribbon.ElementRect(Host::kDraggable));
    HWND h = ribbon.Handle();
    // A press without a move is a click.
    Click(p);
    EXPECT_EQ(std::vector<UINT>({Host::kDraggable}), owner.commands);
    EXPECT_TRUE(host.drags.empty());
    // Dragged out and released: a drop, no command.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y + 200));
    EXPECT_TRUE(ribbon.IsDragging());
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y + 200));
    EXPECT_FALSE(ribbon.IsDragging());
    ASSERT_EQ(1u, host.drags.size());
    EXPECT_EQ("1705 dropped -1", host.drags[0]);
    // Esc cancels, before the frame's accelerators and wherever the focus
    // is; the release afterwards does nothing more.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + 100, p.y + 200));
    MSG esc = {owner.Handle(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(FwMessageLoop::Main().PreTranslate(esc));
    EXPECT_FALSE(ribbon.IsDragging());
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x + 100, p.y + 200));
    ASSERT_EQ(2u, host.drags.size());
    EXPECT_EQ("1705 cancelled -1", host.drags[1]);
    // An element the host does not drag is never dragged.
    POINT q = Centre(ribbon.ElementRect(1610));
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(q.x, q.y));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(q.x, q.y + 200));
    EXPECT_FALSE(ribbon.IsDragging());
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(q.x, q.y + 200));
    EXPECT_EQ(2u, host.drags.size());
    EXPECT_EQ(1u, owner.commands.size());
    // With no drag, Esc is left to the others.
    EXPECT_FALSE(FwMessageLoop::Main().PreTranslate(esc));
}

TEST_F(RibbonTest, GalleriesGiveUpColumnsInANarrowWindow)
{
    RECT gallery = ribbon.ElementRect(32783);
    RECT box = ribbon.ElementRect(32822);
    int wide = gallery.right - gallery.left;
    // Ten pixels too narrow for the second panel: the gallery drops a column (20 px).
    int width = box.right + 4 + 2 - 10;
    MoveWindow(ribbon.Handle(), 0, 0, width, ribbon.Height(), TRUE);
    gallery = ribbon.ElementRect(32783);
    EXPECT_EQ(wide - 20, gallery.right - gallery.left);
    EXPECT_LE(ribbon.ElementRect(32822).right, width);
    // Items follow the narrower gallery: one per row.
    EXPECT_EQ(ribbon.GalleryItemRect(32783, 0).left, ribbon.GalleryItemRect(32783, 1).left);
    EXPECT_EQ(1, ribbon.HitTest(Centre(ribbon.GalleryItemRect(32783, 1))).galleryItem);
    // Much narrower: one column is the least, then the panel collapses.
    MoveWindow(ribbon.Handle(), 0, 0, 200, ribbon.Height(), TRUE);
    EXPECT_TRUE(ribbon.IsPanelCollapsed(1));
    EXPECT_TRUE(IsRectEmpty(&(gallery = ribbon.ElementRect(32783))));
    MoveWindow(ribbon.Handle(), 0, 0, 1000, ribbon.Height(), TRUE);
    gallery = ribbon.ElementRect(32783);
    EXPECT_EQ(wide, gallery.right - gallery.left);
}

// Too narrow even with one gallery column: panels collapse from the right
// into one button each, whose menu holds the panel's commands with their
// states; a choice runs as a click on the element would.
TEST_F(RibbonTest, CollapsedPanelsDropTheirCommandsDown)
{
    RECT box = ribbon.ElementRect(32822);
    RECT first = ribbon.ElementRect(553);
    const RECT gallery = ribbon.ElementRect(32783);
    // Room for the first panel and a button, not for the second panel.
    MoveWindow(ribbon.Handle(), 0, 0, gallery.left + 80, ribbon.Height(), TRUE);
    ASSERT_TRUE(ribbon.IsPanelCollapsed(1));
    EXPECT_FALSE(ribbon.IsPanelCollapsed(0));
    EXPECT_EQ(first.left, ribbon.ElementRect(553).left);   // the first panel as it was
    EXPECT_TRUE(IsRectEmpty(&(box = ribbon.ElementRect(32822))));
    // The collapsed panel's button lies inside the window and is hit.
    RECT link = ribbon.ElementRect(555);
    POINT inPanel = {gallery.left + 2, link.top + 20};
    FwRibbonHit hit = ribbon.HitTest(inPanel);
    EXPECT_EQ(FwRibbonHit::kCollapsedPanel, hit.area);
    EXPECT_EQ(1, hit.panel);

    ribbon.SetCommandState(32822, false, true);
    std::vector<FwRibbon::PanelChoice> choices;
    HMENU menu = ribbon.BuildPanelMenu(1, &choices);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(2, GetMenuItemCount(menu));   // the gallery's items, the check box
    const UINT boxState = GetMenuState(menu, 32822, MF_BYCOMMAND);
    EXPECT_TRUE(boxState & MF_GRAYED);
    EXPECT_TRUE(boxState & MF_CHECKED);
    HMENU items = GetSubMenu(menu, 0);
    ASSERT_NE(nullptr, items);
    EXPECT_EQ(40, GetMenuItemCount(items));
    ASSERT_EQ(40u, choices.size());
    const UINT third = GetMenuItemID(items, 3);
    DestroyMenu(menu);
    owner.commands.clear();
    ribbon.RunPanelChoice(third, choices);
    EXPECT_EQ(3, ribbon.GetGallerySelection(32783));
    EXPECT_EQ(std::vector<UINT>({32783}), owner.commands);
    // A disabled command in the menu runs nothing.
    ribbon.RunPanelChoice(32822, choices);
    EXPECT_EQ(1u, owner.commands.size());
    // An open panel has no such menu; wide again, nothing is collapsed.
    EXPECT_EQ(nullptr, ribbon.BuildPanelMenu(0, &choices));
    MoveWindow(ribbon.Handle(), 0, 0, 1000, ribbon.Height(), TRUE);
    EXPECT_FALSE(ribbon.IsPanelCollapsed(1));
    EXPECT_FALSE(IsRectEmpty(&(box = ribbon.ElementRect(32822))));
}

TEST_F(RibbonTest, MinimisedShowsOnlyTheTabRow)
{
    ribbon.SetMinimized(true);
    EXPECT_EQ(FwRibbon::kTabRowHeight, ribbon.Height());
    EXPECT_EQ(1, host.resized);
    RECT r = ribbon.ElementRect(355);
    EXPECT_TRUE(IsRectEmpty(&r));
    r = ribbon.ElementRect(310);
    EXPECT_FALSE(IsRectEmpty(&r));
    // A double click on the active tab restores it.
    POINT t = Centre(ribbon.TabRect(0));
    SendMessageA(ribbon.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(t.x, t.y));
    EXPECT_FALSE(ribbon.IsMinimized());
    EXPECT_EQ(2, host.resized);
}

TEST_F(RibbonTest, TooltipsFromTheDefinitionOrTheHost)
{
    EXPECT_EQ("説明\nタイトル555", host.RibbonTooltip(555));
    FwRibbonDefinition d = MakeDefinition();
    d.categories[0].panels[0].elements[1].tooltip = "自前\nリンク";
    ribbon.SetDefinition(d);
    // Definition replaced: the gallery choice and the context categories start afresh.
    EXPECT_EQ(-1, ribbon.GetGallerySelection(32783));
    EXPECT_FALSE(ribbon.IsCategoryVisible(2));
    EXPECT_EQ("自前\nリンク", ribbon.TooltipText(ribbon.HitTest(Centre(ribbon.ElementRect(555)))));
    EXPECT_EQ("説明\nタイトル557", ribbon.TooltipText(ribbon.HitTest(Centre(ribbon.ElementRect(557)))));
    ribbon.SetGalleryTooltip(32783, 1, "装飾文字2");
    EXPECT_EQ("装飾文字2", ribbon.TooltipText(ribbon.HitTest(Centre(ribbon.GalleryItemRect(32783, 1)))));
    EXPECT_EQ("", ribbon.TooltipText(ribbon.HitTest(Centre(ribbon.TabRect(0)))));
    // Hovering keeps working with the tooltip control in between.
    POINT p = Centre(ribbon.ElementRect(555));
    SendMessageA(ribbon.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_TRUE(owner.commands.empty());
}

// The ribbon's tooltip is made when the pointer first moves over the ribbon,
// and bears the description of the element under it.
TEST_F(RibbonTest, TheTooltipIsMadeWhenThePointerFirstMovesOverTheRibbon)
{
    EXPECT_EQ(nullptr, testsupport::TooltipWithToolsOf(ribbon.Handle()));
    const POINT p = Centre(ribbon.ElementRect(557));
    SendMessageA(ribbon.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    const HWND tip = testsupport::TooltipWithToolsOf(ribbon.Handle());
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("説明", testsupport::ToolText(tip, ribbon.Handle(), 1));
    const POINT q = Centre(ribbon.GalleryItemRect(32783, 1));
    ribbon.SetGalleryTooltip(32783, 1, "装飾文字2");
    SendMessageA(ribbon.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(q.x, q.y));
    EXPECT_EQ(tip, testsupport::TooltipWithToolsOf(ribbon.Handle()));
    EXPECT_EQ("装飾文字2", testsupport::ToolText(tip, ribbon.Handle(), 1));
}

}   // namespace

// The tab row of a narrow window: the quick access and tab-row buttons give
// up their labels, then the tabs tighten, then tab-row buttons hide, so that
// the tabs never lie under the buttons at the row's right, and every button
// that shows stays where a click finds it.
TEST_F(RibbonTest, TabRowNeverOverlapsInANarrowWindow)
{
    FwRibbonDefinition d = MakeDefinition();
    for (FwRibbonElement& e : d.quickAccess) {
        e.text = "上書き保存";
        e.image = 0;
    }
    d.tabRowRight[0].text = "スタイル";
    d.tabRowRight[0].image = 0;
    ribbon.SetDefinition(d);
    auto lastTabRight = [&] {
        LONG right = 0;
        for (int c = 0; c < 2; ++c)
            right = std::max(right, ribbon.TabRect(c).right);
        return right;
    };
    MoveWindow(ribbon.Handle(), 0, 0, 1600, ribbon.Height(), TRUE);
    const RECT wideSave = ribbon.ElementRect(57600);
    const LONG wideTabs = lastTabRight() - ribbon.TabRect(0).left;
    // The width where the labelled row just fits; narrower ones squeeze.
    const LONG needed = lastTabRight() + (ribbon.ElementRect(310).right - ribbon.ElementRect(336).left) + 4;
    MoveWindow(ribbon.Handle(), 0, 0, static_cast<int>(needed) + 20, ribbon.Height(), TRUE);
    EXPECT_EQ(wideSave.right - wideSave.left, ribbon.ElementRect(57600).right - ribbon.ElementRect(57600).left);
    EXPECT_GT(LabelInk(57600), 0);   // the labels show
    // Narrowing ten pixels at a time: the row keeps clear of the tabs for
    // well over a hundred pixels, every button staying where a click finds it.
    int width = static_cast<int>(needed);
    for (;; width -= 10) {
        MoveWindow(ribbon.Handle(), 0, 0, width, ribbon.Height(), TRUE);
        if (lastTabRight() > ribbon.ElementRect(336).left)
            break;
        for (UINT id : {57600u, 57601u, 336u, 310u}) {
            RECT r = ribbon.ElementRect(id);
            ASSERT_FALSE(IsRectEmpty(&r)) << width;
            EXPECT_EQ(id, ribbon.HitTest(Centre(r)).id) << width;
        }
    }
    EXPECT_LT(width, needed - 150);
    // The narrowest fitting width shows the buttons by their pictures and tightens the tabs.
    MoveWindow(ribbon.Handle(), 0, 0, width + 10, ribbon.Height(), TRUE);
    EXPECT_LT(ribbon.ElementRect(57600).right - ribbon.ElementRect(57600).left, wideSave.right - wideSave.left);
    EXPECT_LT(lastTabRight() - ribbon.TabRect(0).left, wideTabs);
    // A button squeezed to its picture shows no piece of its label.
    for (UINT id : {57600u, 57601u, 336u})
        EXPECT_EQ(0, LabelInk(id)) << id;
    // Narrower still, the tab-row buttons give way, the leftmost first: what
    // shows lies right of the tabs and takes its clicks.
    bool hidLeftmost = false;
    for (width -= 10; width > lastTabRight() - 40; width -= 10) {
        MoveWindow(ribbon.Handle(), 0, 0, width, ribbon.Height(), TRUE);
        const RECT style = ribbon.ElementRect(336), help = ribbon.ElementRect(310);
        hidLeftmost = hidLeftmost || IsRectEmpty(&style);
        EXPECT_TRUE(IsRectEmpty(&help) ? IsRectEmpty(&style) : true) << width;   // the leftmost goes first
        for (const RECT& r : {style, help}) {
            if (IsRectEmpty(&r))
                continue;
            EXPECT_GE(r.left, lastTabRight()) << width;
            EXPECT_NE(0u, ribbon.HitTest(Centre(r)).id) << width;
        }
    }
    EXPECT_TRUE(hidLeftmost);
}

// A tab-row button that gave way to the tabs in a narrow window is not
// painted at all: drawn into its empty place, its picture would land on the
// application button at the row's left.
TEST_F(RibbonTest, ATabRowButtonThatGaveWayIsNotPainted)
{
    FwRibbonDefinition d = MakeDefinition();
    for (FwRibbonElement& e : d.quickAccess) {
        e.text = "上書き保存";
        e.image = 0;
    }
    d.tabRowRight[0].text = "スタイル";
    for (FwRibbonElement& e : d.tabRowRight)
        e.image = 0;
    ribbon.SetDefinition(d);
    // A picture of solid ink for every button.
    HIMAGELIST images = ImageList_Create(FwRibbon::kSmallImage, FwRibbon::kSmallImage, ILC_COLOR24, 1, 0);
    ASSERT_NE(nullptr, images);
    HDC screen = GetDC(nullptr);
    HBITMAP ink = CreateCompatibleBitmap(screen, FwRibbon::kSmallImage, FwRibbon::kSmallImage);
    ReleaseDC(nullptr, screen);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, ink);
        const RECT all = {0, 0, FwRibbon::kSmallImage, FwRibbon::kSmallImage};
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ASSERT_EQ(0, ImageList_Add(images, ink, nullptr));
    DeleteObject(ink);
    ribbon.SetImages(nullptr, images);
    // The application button (where a click opens its menu) as painted.
    auto appButton = [&] {
        RECT r = {0, 0, 0, FwRibbon::kTabRowHeight};
        while (ribbon.HitTest(POINT{r.right, FwRibbon::kTabRowHeight / 2}).area == FwRibbonHit::kAppButton)
            ++r.right;
        return ReadPrinted([&](HDC mem) {
            std::vector<COLORREF> pixels;
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x)
                    pixels.push_back(GetPixel(mem, x, y));
            return pixels;
        });
    };
    MoveWindow(ribbon.Handle(), 0, 0, 1600, ribbon.Height(), TRUE);
    const std::vector<COLORREF> wide = appButton();
    ASSERT_GE(wide.size(), 40u * FwRibbon::kTabRowHeight);
    int mostGone = 0;
    for (int width = 1600; width > 100 && mostGone < 2; width -= 10) {
        MoveWindow(ribbon.Handle(), 0, 0, width, ribbon.Height(), TRUE);
        const RECT style = ribbon.ElementRect(336), help = ribbon.ElementRect(310);
        const int gone = (IsRectEmpty(&style) ? 1 : 0) + (IsRectEmpty(&help) ? 1 : 0);
        if (gone == 0)
            continue;
        mostGone = std::max(mostGone, gone);
        EXPECT_TRUE(appButton() == wide) << width;
    }
    EXPECT_EQ(2, mostGone);   // both gave way
    ribbon.SetImages(nullptr, nullptr);
    ImageList_Destroy(images);
}
