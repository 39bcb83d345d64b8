// The editor's main window: its children with their ids and captions, the
// status panes, commands reaching their handlers and the states they show,
// the minimum size, the sweep of snapshot files, and a picture of the window
// as it starts (kept in the build folder).
#include <gtest/gtest.h>
#include "tests/common/test_support.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "editor/app.h"
#include "core/picture_helpers.h"
#include "editor/m30715doc.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/ribbon_bar.h"
#include "editor/insertion_table.h"
#include "editor/deco_insert.h"
#include "editor/gallery_samples.h"
#include "editor/object_insertion.h"
#include "plus/clip_art.h"
#include "plus/deco_frame.h"
#include "render/renderer.h"
#include "decotext/deco_presets.h"
#include "editor/ribbon_icons.h"
#include "core/document_defaults.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "fw/message_loop.h"
#include "fw/sjis.h"
#include "res/tessaly_ids.h"
#include "res/editor_ids.h"
#include "res/strip_ids.h"
#include "editor/page_view.h"
#include "tests/core/app_test_support.h"

namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        SetNewDocumentHeader(Doc().header);   // a new document's header
        theApp.InsertMode = 0;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame)) << Shown();
        theApp.SetMainFrame(frame);
        window = frame->Handle();
        SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER | SWP_SHOWWINDOW);
        theApp.view->ResetForNewDocument();
        frame->OnDocumentReady(true);
        FwMessageLoop::Main().PumpPending();
    }
    void TearDown() override
    {
        if (IsWindow(window))
            DestroyWindow(window);
        FwMessageLoop::Main().PumpPending();
        theApp.SetMainFrame(nullptr);
        theApp.InsertMode = 0;
    }
    // Destroys the window and makes the frame again, hidden, as the program
    // makes it before it shows it.
    void RemakeFrame()
    {
        DestroyWindow(window);
        FwMessageLoop::Main().PumpPending();
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame));
        theApp.SetMainFrame(frame);
        window = frame->Handle();
        ASSERT_FALSE(IsWindowVisible(window));
    }
    // A one-colour background at a zoom, for tests that read the slide's pixels.
    static void PlainBackground(float zoom, COLORREF colour)
    {
        Doc().header.zoom = zoom;
        Doc().header.backgroundColour = colour;
        Doc().header.backgroundGradient = -1;
        Doc().header.backgroundFillKind = 1;
    }
    std::string Shown() const
    {
        std::string all;
        for (const auto& m : messages.Messages())
            all += m.text + "; ";
        return all;
    }
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    CMainFrame* frame = nullptr;
    HWND window = nullptr;
};

TEST_F(MainWindow, ChildrenWithTheirIdsAndCaptions)
{
    ASSERT_NE(nullptr, frame->Ribbon());
    EXPECT_EQ(theApp.ribbonBar, frame->Ribbon());
    std::vector<std::string> tabs;
    for (int c = 0; c < frame->Ribbon()->CategoryCount(); ++c)
        tabs.push_back(frame->Ribbon()->CategoryName(c));
    EXPECT_EQ((std::vector<std::string>{"ホーム  WClick", "装飾枠", "人物アイコン", "基本", "矢印", "その他",
                                        "色", "テスト再生"}),
              tabs);
    EXPECT_FALSE(frame->Ribbon()->IsCategoryVisible(6));
    EXPECT_FALSE(frame->Ribbon()->IsCategoryVisible(7));
    EXPECT_EQ("ホーム  WClick", frame->Ribbon()->ActiveCategoryName());

    HWND pane = GetDlgItem(window, 150);
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ("プロパティ", frame->PropertyPane()->Caption());
    EXPECT_EQ(FwDockPane::kRight, frame->PropertyPane()->DockSide());

    ASSERT_NE(nullptr, theApp.view);
    EXPECT_TRUE(IsWindow(theApp.view->Handle()));
    EXPECT_EQ(frame->Splitter()->TopPane(), theApp.view->Handle());

    FwRibbonStatusBar* bar = frame->StatusBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(7, bar->PaneCount());
    const UINT ids[7] = {121, 311, 312, 313, 314, 315, 316};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ids[i], bar->PaneId(i));
        EXPECT_EQ(kStatusPaneSpecs[i].tooltip, bar->PaneTooltip(ids[i]));
    }
    // A document made ready fills the counts, with the current slide.
    EXPECT_EQ("0", bar->PaneText(314));
    EXPECT_EQ("1/1頁 0", bar->PaneText(315));
    EXPECT_EQ("全オブジェクト数", bar->PaneTooltip(314));
}

TEST_F(MainWindow, GalleriesCarryTheirItemTooltips)
{
    CMyRibbonBar* r = frame->Ribbon();
    EXPECT_EQ("装飾文字1", r->GalleryTooltip(ID_3D_TEXT_BTN, 0));
    EXPECT_EQ("装飾文字18", r->GalleryTooltip(ID_3D_TEXT_BTN, 17));
    EXPECT_EQ("フレア27", r->GalleryTooltip(ID_FLARE_BTN, 26));
    EXPECT_EQ("装飾枠22", r->GalleryTooltip(ID_DECO_FRAME_BTN, 21));
}

TEST_F(MainWindow, InsertionButtonsArmAndCheck)
{
    SendMessage(window, WM_COMMAND, 1705, 0);
    EXPECT_EQ(105, theApp.InsertMode);
    EXPECT_TRUE(frame->QueryCommand(1705).checked);
    EXPECT_FALSE(frame->QueryCommand(1706).checked);
    SendMessage(window, WM_COMMAND, 1616, 0);   // an empty position
    EXPECT_EQ(105, theApp.InsertMode);
    SendMessage(window, WM_COMMAND, ID_MAN_BTN, 0);
    EXPECT_EQ(2000, theApp.InsertMode);
    SendMessage(window, WM_COMMAND, ID_HEAD_BTN, 0);
    EXPECT_EQ(2200, theApp.InsertMode);
    // A tab change disarms.
    frame->Ribbon()->ActivateCategory(3);
    frame->Ribbon()->OnRibbonCategoryChanged(3, frame->Ribbon()->CategoryName(3));
    EXPECT_EQ(0, theApp.InsertMode);
}

TEST_F(MainWindow, SwitchesGridAndLooks)
{
    Doc().header.gridKind = -1;
    SendMessage(window, WM_COMMAND, ID_GRID_0 + 2, 0);
    EXPECT_EQ(2, Doc().header.gridKind);
    SendMessage(window, WM_COMMAND, ID_GRID_NON, 0);
    EXPECT_EQ(-2, Doc().header.gridKind);
    EXPECT_TRUE(frame->QueryCommand(ID_GRID_NON).checked);
    SendMessage(window, WM_COMMAND, ID_GRID_NON, 0);
    EXPECT_EQ(2, Doc().header.gridKind);

    theApp.SysSwitches.PlayAnime = 0;
    SendMessage(window, WM_COMMAND, ID_DSP_ANIME, 0);
    EXPECT_EQ(3, theApp.SysSwitches.PlayAnime);   // F10 after an exit with it off
    SendMessage(window, WM_COMMAND, ID_ICON_OPT6A + 2, 0);
    EXPECT_EQ(50, theApp.SysSwitches.IconOpt);
    SendMessage(window, WM_COMMAND, 883, 0);
    EXPECT_EQ(2, theApp.SysSwitches.ManSize);

    SendMessage(window, WM_COMMAND, ID_LOOK_WINDOWS7, 0);
    EXPECT_EQ(219, theApp.ApplicationLook);
    EXPECT_TRUE(frame->QueryCommand(ID_LOOK_WINDOWS7).checked);
    EXPECT_FALSE(frame->QueryCommand(215).checked);
    EXPECT_EQ(219, theApp.GetProfileInt("Workspace", "ApplicationLook", 0));
}

TEST_F(MainWindow, StatesFollowTheDocument)
{
    EXPECT_FALSE(frame->QueryCommand(ID_UNDO).enabled);
    EXPECT_FALSE(frame->QueryCommand(ID_PRESEN_BTN).enabled);   // no object, no table
    EXPECT_FALSE(frame->QueryCommand(ID_FIXED_BTN).enabled);    // no main selection
    theApp.view->videoPreview.active = 1;
    EXPECT_FALSE(frame->QueryCommand(ID_HOZON_BTN).enabled);
    theApp.view->videoPreview.active = 0;
    EXPECT_TRUE(frame->QueryCommand(ID_HOZON_BTN).enabled);
    EXPECT_TRUE(frame->QueryCommand(ID_VIEW_PROPATY_PANE).checked);
    SendMessage(window, WM_COMMAND, ID_VIEW_PROPATY_PANE, 0);
    EXPECT_FALSE(frame->QueryCommand(ID_VIEW_PROPATY_PANE).checked);
}

TEST_F(MainWindow, PortableShowNeedsAnObjectOrATableAndNoVideoTest)
{
    EXPECT_FALSE(frame->QueryCommand(ID_FILE_SLIDE).enabled);
    Doc().header.objectCount = 1;
    EXPECT_TRUE(frame->QueryCommand(ID_FILE_SLIDE).enabled);
    theApp.view->videoPreview.active = 1;
    EXPECT_FALSE(frame->QueryCommand(ID_FILE_SLIDE).enabled);
    theApp.view->videoPreview.active = 0;
    Doc().header.objectCount = 0;
    Doc().header.tableCount = 1;
    EXPECT_TRUE(frame->QueryCommand(ID_FILE_SLIDE).enabled);
    Doc().header.tableCount = 0;
}

// Commands nobody does the work of show disabled, on the ribbon too, and
// reach no handler; a command with its work keeps its own rule.
TEST_F(MainWindow, CommandsWithoutWorkShowDisabled)
{
    Doc().header.objectCount = 1;   // the show commands' own rule would enable them
    FwMessageLoop::Main().PumpPending();
    frame->CommandUpdater().Update();
    for (UINT id : {ID_GAZOU_BTN, ID_RUN_BTN,
                    ID_SLIDER_R, ID_RESET1_BTN}) {   // the colour tab: without a selection
        SCOPED_TRACE(id);
        EXPECT_FALSE(frame->QueryCommand(id).enabled);
        EXPECT_FALSE(frame->RouteCommand(id));
        EXPECT_FALSE(frame->Ribbon()->IsCommandEnabled(id));
    }
    // The galleries that insert decorated text and flares work.
    for (UINT id : {ID_3D_TEXT_BTN, ID_FLARE_BTN}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(frame->QueryCommand(id).enabled);
        EXPECT_TRUE(frame->Ribbon()->IsCommandEnabled(id));
    }
    // The show commands work, on a document with something in it.
    for (UINT id : {ID_SHOW_SETTEI, ID_AUTO_SETTEI, ID_HONBAN_MODE, ID_DURING_MODE, ID_GET_TIME_MODE,
                    ID_TIME_CHANGE_MODE}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(frame->QueryCommand(id).enabled);
        EXPECT_TRUE(frame->Ribbon()->IsCommandEnabled(id));
    }
    // Saving as a video opens the transition settings.
    EXPECT_TRUE(frame->QueryCommand(ID_FILE_VIDEO).enabled);
    EXPECT_TRUE(frame->Ribbon()->IsCommandEnabled(ID_FILE_VIDEO));
    // The slide strip's transition button and menu item open the transition settings.
    ASSERT_NE(nullptr, theApp.pageView);
    EXPECT_TRUE(theApp.pageView->QueryOwnCommand(ID_STRIP_TRANSITIONS).enabled);
    // The plus-object library has its work.
    EXPECT_TRUE(frame->QueryCommand(ID_PLUS_BTN).enabled);
    Doc().header.objectCount = 0;
}

// The view's keys work wherever the focus is in the window; a text entry
// keeps the keys it edits with. Ctrl+S is the save command.
TEST_F(MainWindow, ViewKeysWorkWhereverTheFocusIs)
{
    HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrViewAccel));
    ACCEL table[64];
    const int n = CopyAcceleratorTableA(keys, table, 64);
    bool save = false;
    for (int i = 0; i < n; ++i)
        save = save || (table[i].key == 'S' && (table[i].fVirt & FCONTROL) && table[i].cmd == kFwIdFileSave);
    EXPECT_TRUE(save);

    Doc().header.slideCount = 3;
    Doc().header.currentSlide = 0;
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, window, nullptr, nullptr,
                                nullptr);
    BYTE state[256];
    GetKeyboardState(state);
    BYTE withCtrl[256];
    std::memcpy(withCtrl, state, sizeof(withCtrl));
    withCtrl[VK_CONTROL] = 0x80;
    SetKeyboardState(withCtrl);
    struct Case {
        HWND target;
        WPARAM key;
        bool taken;
    } cases[] = {
        {frame->Ribbon()->Handle(), 'N', true},   // Ctrl+N: next slide
        {frame->StatusBar()->Handle(), 'N', true},
        {window, 'N', true},
        {edit, 'N', true},    // not an editing key
        {edit, 'C', false},   // Ctrl+C copies in the edit
        {edit, VK_DELETE, false},
    };
    int expectedSlide = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key));
        MSG msg = {c.target, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
        EXPECT_EQ(c.taken, theApp.PreTranslateMessage(msg));
        if (c.taken && c.key == 'N' && expectedSlide < 2)
            ++expectedSlide;
        EXPECT_EQ(expectedSlide, Doc().header.currentSlide);
    }
    SetKeyboardState(state);
    DestroyWindow(edit);
    Doc().header.currentSlide = 0;
    Doc().header.slideCount = 1;
}

// The view takes the keys when the window gets the focus (after a dialog,
// say) and when a document is ready.
TEST_F(MainWindow, TheViewTakesTheFocus)
{
    SetFocus(frame->Ribbon()->Handle());
    SetFocus(window);
    EXPECT_EQ(theApp.view->Handle(), GetFocus());
    SetFocus(frame->Ribbon()->Handle());
    frame->OnDocumentReady(false);
    EXPECT_EQ(theApp.view->Handle(), GetFocus());
    // A press on the empty slide area.
    SetFocus(frame->Ribbon()->Handle());
    SendMessage(theApp.view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(theApp.view->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(theApp.view->Handle(), GetFocus());
}

// At 800, 1280 and 1600 pixels every command of every tab is on a button
// inside the ribbon or in the menu of its collapsed panel.
TEST_F(MainWindow, EveryRibbonCommandIsReachableAtEachWidth)
{
    CMyRibbonBar* ribbon = frame->Ribbon();
    for (int width : {800, 1280, 1600}) {
        SetWindowPos(window, nullptr, 0, 0, width, 900, SWP_NOZORDER);
        FwMessageLoop::Main().PumpPending();
        RECT client;
        GetClientRect(ribbon->Handle(), &client);
        for (int c = 0; c < ribbon->CategoryCount(); ++c) {
            ribbon->ShowCategory(c, true);
            ASSERT_TRUE(ribbon->ActivateCategory(c));
            const FwRibbonCategory& category = ribbon->Definition().categories[static_cast<size_t>(c)];
            for (size_t p = 0; p < category.panels.size(); ++p) {
                std::vector<FwRibbon::PanelChoice> choices;
                HMENU menu = ribbon->BuildPanelMenu(static_cast<int>(p), &choices);
                for (const FwRibbonElement& e : category.panels[p].elements) {
                    if (e.id == 0 || e.kind == FwRibbonKind::kLabel || e.kind == FwRibbonKind::kSeparator)
                        continue;
                    SCOPED_TRACE(std::to_string(width) + " " + category.name + " / " + category.panels[p].name +
                                 " / " + std::to_string(e.id));
                    RECT r = ribbon->ElementRect(e.id);
                    bool shown = !IsRectEmpty(&r) && r.left >= 0 && r.right <= client.right &&
                                 r.right - r.left >= 8;
                    bool listed = false;
                    if (menu) {
                        // A menu button is there when its first command is (menus are searched deep).
                        UINT id = e.id;
                        for (size_t m = 0; !e.split && m < e.menu.size() && id == e.id; ++m)
                            if (e.menu[m].kind == FwRibbonMenuItem::kCommand)
                                id = e.menu[m].id;
                        listed = GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1);
                        for (const FwRibbon::PanelChoice& choice : choices)
                            listed = listed || choice.id == e.id;
                    }
                    EXPECT_TRUE(shown || listed);
                }
                if (menu)
                    DestroyMenu(menu);
            }
        }
    }
    SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER);
}

TEST_F(MainWindow, RestoresOnlyShownOrdinaryTabs)
{
    CMyRibbonBar* r = frame->Ribbon();
    EXPECT_EQ(0, r->ActivateCategoryByPrefix("テス"));   // a hidden context tab
    EXPECT_EQ("ホーム  WClick", r->ActiveCategoryName());
    EXPECT_EQ(1, r->ActivateCategoryByPrefix(sjis::CutToBytes("矢印", 4)));
    EXPECT_EQ("矢印", r->ActiveCategoryName());
}

TEST_F(MainWindow, RibbonDragInsertsOnlyOnACompletedDrop)
{
    CMyRibbonBar* r = frame->Ribbon();
    ASSERT_EQ(1, r->ActivateCategoryByPrefix("基本"));
    RECT vr;
    GetWindowRect(theApp.view->Handle(), &vr);
    POINT at = {vr.left + 200, vr.top + 150};
    const int before = Doc().header.objectCount;
    r->OnRibbonDragEnd(1641, -1, at, false);   // cancelled with Esc
    EXPECT_EQ(before, Doc().header.objectCount);
    r->OnRibbonDragEnd(1641, -1, at, true);
    ASSERT_EQ(before + 1, Doc().header.objectCount);
    EXPECT_EQ(2, Doc().objects[before].nodeType);
    EXPECT_EQ(0, theApp.InsertMode);   // nothing left armed
    EXPECT_EQ(-1, CMyRibbonBar::DragInsertionValue("基本", 1616, -1));
    EXPECT_EQ(105, CMyRibbonBar::DragInsertionValue("矢印", 1705, -1));
    EXPECT_EQ(3004, CMyRibbonBar::DragInsertionValue("装飾枠", ID_DECO_FRAME_BTN, 4));
    EXPECT_EQ(-1, CMyRibbonBar::DragInsertionValue("ホーム  WClick", 1641, -1));
    Doc().FreeTexts();
}

TEST_F(MainWindow, FlareGalleryInsertsTheChosenFlare)
{
    CMyRibbonBar* r = frame->Ribbon();
    const int before = Doc().header.objectCount;
    r->SetGallerySelection(ID_FLARE_BTN, -1);
    EXPECT_TRUE(frame->RouteCommand(ID_FLARE_BTN));   // no item: nothing
    EXPECT_EQ(before, Doc().header.objectCount);
    r->SetGallerySelection(ID_FLARE_BTN, 4);
    ASSERT_TRUE(frame->RouteCommand(ID_FLARE_BTN)) << Shown();
    ASSERT_EQ(before + 1, Doc().header.objectCount) << Shown();
    const ObjectRecord& flare = Doc().objects[before];
    EXPECT_EQ(kNodeTypePicture, flare.nodeType);
    EXPECT_EQ(3, flare.translucency);
    EXPECT_EQ(before, Doc().header.mainSelection);
    Doc().ReleasePictures();
    Doc().FreeTexts();
}

TEST_F(MainWindow, ViewPaintsAClientLargerThanTheScreen)
{
    CM30715View* view = theApp.view;
    const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN) + 300;
    const int h = GetSystemMetrics(SM_CYVIRTUALSCREEN) + 200;
    PlainBackground(4.0f, 0x0000FF);   // a 4000 x 4000 slide
    view->consoleVisible = 0;
    uint32_t* bits = nullptr;
    HBITMAP dib = MakeDib32(w, h, &bits);
    ASSERT_NE(nullptr, dib);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    view->PaintInto(mem, w, h);
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_GE(view->PaintSurfaceSize().cx, w);
    const uint32_t* px = bits;
    // The far corner of the client area shows the slide's red background.
    EXPECT_EQ(0xFF0000u, px[static_cast<size_t>(h - 5) * w + (w - 5)] & 0xFFFFFF);
    DeleteObject(dib);
}

// The view copies out only what its client shows: the slide is drawn into
// that part of the desktop-sized surface alone, the rest is left untouched
// (its memory is not even committed on the first paint).
TEST_F(MainWindow, ViewDrawsOnlyThePartOfTheSlideItsClientShows)
{
    CM30715View* view = theApp.view;
    PlainBackground(1.0f, 0x0000FF);
    view->consoleVisible = 0;
    const struct {
        POINT scroll;
    } cases[] = {{{0, 0}}, {{300, 200}}};
    for (const auto& c : cases) {
        view->ScrollToPosition(c.scroll);
        const POINT scroll = view->GetScrollPosition();
        uint32_t* bits = nullptr;
        HBITMAP dib = MakeDib32(200, 150, &bits);
        ASSERT_NE(nullptr, dib);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, dib);
        SetWindowOrgEx(mem, scroll.x, scroll.y, nullptr);
        view->PaintInto(mem, 200, 150);   // the surfaces made
        HDC surface = view->paintSurface.dc;
        const SIZE size = view->PaintSurfaceSize();
        PatBlt(surface, 0, 0, size.cx, size.cy, BLACKNESS);
        view->PaintInto(mem, 200, 150);
        SelectObject(mem, old);
        DeleteDC(mem);
        // The client shows the slide's red background (the surface holds the
        // client's part at its origin) ...
        EXPECT_EQ(0xFF0000u, bits[75 * 200 + 100] & 0xFFFFFF) << scroll.x;
        EXPECT_EQ(0x0000FFu, GetPixel(surface, 100, 75) & 0xFFFFFF) << scroll.x;
        // ... and the surface beyond it, still on the slide, was not drawn.
        EXPECT_EQ(0u, GetPixel(surface, 250, 75) & 0xFFFFFF) << scroll.x;
        EXPECT_EQ(0u, GetPixel(surface, 100, 200) & 0xFFFFFF) << scroll.x;
        DeleteObject(dib);
    }
    view->ScrollToPosition(POINT{0, 0});
}

TEST_F(MainWindow, MarginsAreWhiteAndTheConsoleIsClamped)
{
    CM30715View* view = theApp.view;
    PlainBackground(0.5f, 0x00FF00);
    Doc().header.consolePos = POINT{5000, 5000};
    view->consoleVisible = 1;
    view->DrawZoomConsole();
    uint32_t* bits = nullptr;
    HBITMAP dib = MakeDib32(900, 700, &bits);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    view->ScrollToPosition(POINT{0, 0});
    view->PaintInto(mem, 900, 700);
    SelectObject(mem, old);
    DeleteDC(mem);
    const uint32_t* px = bits;
    EXPECT_EQ(0x00FF00u, px[100 * 900 + 100] & 0xFFFFFF);   // the slide
    EXPECT_EQ(0xFFFFFFu, px[100 * 900 + 600] & 0xFFFFFF);   // right of it
    EXPECT_EQ(0xFFFFFFu, px[600 * 900 + 100] & 0xFFFFFF);   // below it
    EXPECT_EQ(830, Doc().header.consolePos.x);
    EXPECT_EQ(630, Doc().header.consolePos.y);
    DeleteObject(dib);
}

TEST_F(MainWindow, ZoomCommandsAndFit)
{
    SendMessage(window, WM_COMMAND, ID_ZOOM_400, 0);
    EXPECT_FLOAT_EQ(4.0f, Doc().header.zoom);
    EXPECT_EQ(4200, theApp.view->TotalSize().cx);
    SendMessage(window, WM_COMMAND, ID_ZOOM_10, 0);
    EXPECT_FLOAT_EQ(0.1f, Doc().header.zoom);
    RECT client;
    GetClientRect(theApp.view->Handle(), &client);
    SendMessage(window, WM_COMMAND, ID_ZOOM_FIT, 0);
    float fit = static_cast<float>(client.right) / 1000.0f;
    float fitH = static_cast<float>(client.bottom) / 1000.0f;
    EXPECT_FLOAT_EQ(fit < fitH ? fit : fitH, Doc().header.zoom);
}

TEST_F(MainWindow, WorkspaceKeepsThePanePlace)
{
    SendMessage(window, WM_COMMAND, ID_PROP_PANE_LEFT, 0);
    EXPECT_EQ(FwDockPane::kLeft, frame->PropertyPane()->DockSide());
    theApp.SaveWorkspace();
    SendMessage(window, WM_COMMAND, ID_PROP_PANE_RIGHT, 0);
    EXPECT_EQ(FwDockPane::kRight, frame->PropertyPane()->DockSide());
    theApp.LoadWorkspace();
    EXPECT_EQ(FwDockPane::kLeft, frame->PropertyPane()->DockSide());
}

TEST_F(MainWindow, SlideListTogglesBetweenCollapsedAndSixtyPixels)
{
    CMySplitterWnd* splitter = frame->Splitter();
    splitter->SetTopHeight(splitter->TopHeight() + splitter->BottomHeight());   // collapsed
    EXPECT_FALSE(frame->QueryCommand(ID_VIEW_PAGE_PANE).checked);
    SendMessage(window, WM_COMMAND, ID_VIEW_PAGE_PANE, 0);
    // 60 pixels, or the row of painted thumbnails with their scroll bar when that is higher.
    EXPECT_EQ(std::max(60, kStripMinPaintHeight + GetSystemMetrics(SM_CYHSCROLL)), splitter->BottomHeight());
    EXPECT_TRUE(frame->QueryCommand(ID_VIEW_PAGE_PANE).checked);
    SendMessage(window, WM_COMMAND, ID_VIEW_PAGE_PANE, 0);
    EXPECT_EQ(0, splitter->BottomHeight());
}

// The slide strip through the sizes a user gives the window, and a restart:
// with slides enough for a scroll bar it keeps a row of painted thumbnails,
// and the rows come back as they were.
TEST_F(MainWindow, TheStripStaysThroughMaximiseRestoreASmallWindowAndARestart)
{
    Doc().header.objectCount = 1;   // a document with objects collapses a strip left under 50
    Doc().header.slideCount = 12;
    auto stripShows = [&](const char* step) {
        FwMessageLoop::Main().PumpPending();
        CMySplitterWnd* splitter = frame->Splitter();
        EXPECT_GE(splitter->BottomHeight(), splitter->Limits().leastOpen) << step;
        ASSERT_NE(nullptr, theApp.pageView) << step;
        EXPECT_TRUE(IsWindowVisible(theApp.pageView->Handle())) << step;
        EXPECT_GE(theApp.pageView->paneHeight, kStripMinPaintHeight) << step;
    };
    RelayoutStrip();
    stripShows("start");
    const int top = frame->Splitter()->TopHeight(), bottom = frame->Splitter()->BottomHeight();
    ShowWindow(window, SW_MAXIMIZE);
    stripShows("maximised");
    ShowWindow(window, SW_RESTORE);
    stripShows("restored");
    EXPECT_EQ(top, frame->Splitter()->TopHeight());
    EXPECT_EQ(bottom, frame->Splitter()->BottomHeight());
    SetWindowPos(window, nullptr, 0, 0, 800, 400, SWP_NOZORDER);
    stripShows("800 x 400");
    SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    stripShows("400 x 300");
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_RESTORE);
    stripShows("minimised and restored");
    SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER);
    stripShows("as at the start");
    EXPECT_EQ(top, frame->Splitter()->TopHeight());

    // Closed maximised with the strip collapsed by hand: the next run opens
    // maximised, with the strip open.
    frame->Splitter()->ToggleSlideList();
    ASSERT_TRUE(frame->Splitter()->IsBottomCollapsed());
    ShowWindow(window, SW_MAXIMIZE);
    FwMessageLoop::Main().PumpPending();
    theApp.SaveWorkspace();
    ASSERT_NO_FATAL_FAILURE(RemakeFrame());
    theApp.LoadWorkspace();
    EXPECT_EQ(SW_SHOWMAXIMIZED, theApp.ShowCommand());
    ShowWindow(window, theApp.ShowCommand());
    theApp.view->ResetForNewDocument();
    frame->OnDocumentReady(true);
    EXPECT_TRUE(IsZoomed(window));
    Doc().header.objectCount = 1;
    Doc().header.slideCount = 12;
    RelayoutStrip();
    stripShows("next run");
    ShowWindow(window, SW_RESTORE);
    stripShows("next run, restored");
    WINDOWPLACEMENT place = {};
    place.length = sizeof(place);
    ASSERT_TRUE(GetWindowPlacement(window, &place));
    EXPECT_EQ(1000, place.rcNormalPosition.right - place.rcNormalPosition.left);
    EXPECT_EQ(720, place.rcNormalPosition.bottom - place.rcNormalPosition.top);
    Doc().header.objectCount = 0;
}

// The program shows its frame at the size it was made at, so the layout made
// while the frame was hidden is the one the user sees: the status bar stands
// at the bottom with its height, the views above it.
TEST_F(MainWindow, TheStatusBarShowsFromTheFirstShowingAtTheSizeTheFrameWasMadeAt)
{
    ASSERT_NO_FATAL_FAILURE(RemakeFrame());
    theApp.view->ResetForNewDocument();
    frame->OnDocumentReady(true);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    FwMessageLoop::Main().PumpPending();

    using testsupport::ChildRect;
    RECT client;
    GetClientRect(window, &client);
    ASSERT_NE(nullptr, frame->StatusBar());
    HWND bar = frame->StatusBar()->Handle();
    ASSERT_TRUE(IsWindowVisible(bar));
    const RECT b = ChildRect(bar);
    EXPECT_GT(frame->StatusBar()->Height(), 0);
    EXPECT_EQ(frame->StatusBar()->Height(), b.bottom - b.top);
    EXPECT_EQ(client.bottom, b.bottom);
    EXPECT_EQ(client.right, b.right);
    EXPECT_EQ(b.top, ChildRect(frame->Splitter()->Handle()).bottom);
}

// The application menu lists the recent documents as the list stands when it
// opens: a document saved under a new name comes first, and one taken off
// the list in its dialog is gone, with no new document made ready between.
TEST_F(MainWindow, TheApplicationMenuListsTheRecentDocumentsAsTheyStandWhenItOpens)
{
    theApp.LoadStdProfileSettings(16);
    theApp.AddToRecentFileList("C:\\decks\\first.tly");
    frame->OnDocumentReady(false);
    auto listed = [&] {
        std::vector<std::string> texts;
        HMENU menu = frame->Ribbon()->BuildMenu(0);
        char text[MAX_PATH + 8];
        for (UINT id = kFwIdFileMru1; id <= kFwIdFileMruLast; ++id)
            if (GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND) > 0)
                texts.push_back(text);
        DestroyMenu(menu);
        return texts;
    };
    EXPECT_EQ(std::vector<std::string>({"&1 C:\\decks\\first.tly"}), listed());
    // What a save under a new name does to the list.
    theApp.AddToRecentFileList("C:\\decks\\saved as.tly");
    EXPECT_EQ(std::vector<std::string>({"&1 C:\\decks\\saved as.tly", "&2 C:\\decks\\first.tly"}), listed());
    theApp.RecentFiles()->Remove(1);
    EXPECT_EQ(std::vector<std::string>({"&1 C:\\decks\\saved as.tly"}), listed());
    theApp.LoadStdProfileSettings(16);
}

// A document made ready gets its thumbnails laid out in the strip, made
// with the window before the document was in place.
TEST_F(MainWindow, TheStripLaysOutTheDocumentMadeReady)
{
    ASSERT_NE(nullptr, theApp.pageView);
    Doc().header.slideCount = 1;
    RelayoutStrip();
    Doc().header.slideCount = 3;
    frame->OnDocumentReady(false);
    EXPECT_GT(theApp.pageView->thumbWidth, 0);
    EXPECT_EQ(kThumbGap + (theApp.pageView->thumbWidth + kThumbGap) * 3, theApp.pageView->TotalSize().cx);
}

TEST_F(MainWindow, NewDocumentResetsTheView)
{
    CM30715Doc doc;
    Doc().header.zoom = 2.0f;
    theApp.view->consoleVisible = 0;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FLOAT_EQ(1.0f, Doc().header.zoom);
    EXPECT_EQ(1, theApp.view->consoleVisible);
    EXPECT_EQ(1050, theApp.view->TotalSize().cx);
    EXPECT_EQ(1050, theApp.view->TotalSize().cy);
    EXPECT_EQ(79, Doc().header.consolePos.x);
}

TEST_F(MainWindow, EscClearsTheSelectionAndTheColourTab)
{
    Doc().header.objectCount = 2;
    Doc().objectRuntimes[0].selected = 1;
    Doc().objectRuntimes[1].selected = 1;
    Doc().header.mainSelection = 1;
    frame->Ribbon()->ShowContextCategory(ID_CONTEXT1, true);
    frame->Ribbon()->SetSliderPos(ID_SLIDER_R, 40);
    theApp.view->bandActive = 1;
    theApp.InsertMode = 31;
    SendMessage(window, WM_COMMAND, ID_CANCEL_MODES, 0);
    EXPECT_EQ(0, Doc().objectRuntimes[0].selected);
    EXPECT_EQ(0, Doc().objectRuntimes[1].selected);
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_EQ(0, theApp.InsertMode);   // the drag ended and disarmed
    EXPECT_EQ(0, frame->Ribbon()->GetSliderPos(ID_SLIDER_R));
    EXPECT_FALSE(frame->Ribbon()->IsCategoryVisible(frame->Ribbon()->FindContextCategory(ID_CONTEXT1)));
    theApp.InsertMode = 31;   // without a drag Esc only clears the selection
    SendMessage(window, WM_COMMAND, ID_CANCEL_MODES, 0);
    EXPECT_EQ(31, theApp.InsertMode);
    Doc().header.objectCount = 0;
}

TEST_F(MainWindow, ClosingStoresTheViewRowAndTheActiveTab)
{
    frame->Splitter()->SetTopHeight(333);
    ASSERT_EQ(1, frame->Ribbon()->ActivateCategoryByPrefix("その他"));
    DestroyWindow(window);
    FwMessageLoop::Main().PumpPending();
    EXPECT_EQ(333, theApp.GetProfileInt("Last", "cyCur", 0));
    EXPECT_EQ(nullptr, theApp.ribbonBar);
    EXPECT_EQ("その他", theApp.lastRibbonCategory);
}

// The views stand right under the ribbon whichever way it is minimised or
// restored: a double click on the active tab, or the ribbon's own button.
TEST_F(MainWindow, TheViewsFollowTheRibbonsHeight)
{
    CMyRibbonBar* ribbon = frame->Ribbon();
    HWND splitter = frame->Splitter()->Handle();
    auto splitterTop = [&] { return testsupport::ChildRect(splitter).top; };
    const int open = splitterTop();
    ASSERT_EQ(ribbon->Height(), open);
    const RECT t = ribbon->TabRect(ribbon->ActiveCategory());
    const POINT tab = {(t.left + t.right) / 2, (t.top + t.bottom) / 2};
    struct Step {
        const char* how;
        bool byTab;
        bool minimised;
    };
    for (const Step& step : {Step{"tab", true, true}, Step{"tab", true, false}, Step{"button", false, true},
                             Step{"button", false, false}}) {
        SCOPED_TRACE(std::string(step.how) + (step.minimised ? " minimises" : " restores"));
        if (step.byTab)
            SendMessageA(ribbon->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(tab.x, tab.y));
        else
            frame->RouteCommand(ID_SHOW_MENU);
        ASSERT_EQ(step.minimised, (ribbon->IsMinimized)());
        EXPECT_EQ(step.minimised ? FwRibbon::kTabRowHeight : open, splitterTop());
    }
}

TEST_F(MainWindow, FrameKeepsItsMinimumSize)
{
    RECT r = {10, 10, 310, 210};
    SendMessage(window, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(410, r.right);
    EXPECT_EQ(310, r.bottom);
}

TEST_F(MainWindow, StartUpPicture)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder = folder.substr(0, folder.find_last_of("\\/") + 1);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    FwMessageLoop::Main().PumpPending();
    Sleep(300);
    FwMessageLoop::Main().PumpPending();
    EXPECT_TRUE(apptest::SaveWindowPicture(window, (folder + "editor_start_window.bmp").c_str()));
    // The shape tab: every button shows its shape as the renderer draws it.
    ASSERT_EQ(1, frame->Ribbon()->ActivateCategoryByPrefix("基本"));
    SetWindowPos(window, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), 400, SWP_NOZORDER | SWP_NOMOVE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    FwMessageLoop::Main().PumpPending();
    Sleep(300);
    FwMessageLoop::Main().PumpPending();
    EXPECT_TRUE(apptest::SaveWindowPicture(window, (folder + "editor_shapes_tab.bmp").c_str()));
    ASSERT_EQ(1, frame->Ribbon()->ActivateCategoryByPrefix("矢印"));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    FwMessageLoop::Main().PumpPending();
    Sleep(300);
    FwMessageLoop::Main().PumpPending();
    EXPECT_TRUE(apptest::SaveWindowPicture(window, (folder + "editor_arrows_tab.bmp").c_str()));
}

TEST(DeleteTempFiles, SweepsEverySnapshotWhateverTheFolderHolds)
{
    apptest::ProfileSandbox profile;
    std::string work = GetWorkFolder("");
    ASSERT_FALSE(work.empty());
    for (int i = 0; i < 130; ++i) {   // more than a hundred other entries
        std::string p = work + sjis::Format("\\keep%03d.tmp", i);
        CloseHandle(CreateFileA(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    const char* snapshots[] = {"V2Azz1.tmp", "v2azz2.tmp", "zzV2A.tmp"};
    for (const char* s : snapshots)
        CloseHandle(
            CreateFileA((work + "\\" + s).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    CMainFrame::DeleteTempFiles();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((work + "\\V2Azz1.tmp").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((work + "\\v2azz2.tmp").c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((work + "\\zzV2A.tmp").c_str()));
    DeleteFileA((work + "\\zzV2A.tmp").c_str());
    for (int i = 0; i < 130; ++i)
        DeleteFileA((work + sjis::Format("\\keep%03d.tmp", i)).c_str());
}

}   // namespace

namespace {

// Pixels of a picture that differ from the mask colour (the background).
int DrawnPixels(HBITMAP b, int size)
{
    int n = 0;
    for (uint32_t p : testsupport::ReadPixels(b, size, size))
        n += p != 0xFF00FF ? 1 : 0;
    return n;
}

TEST(RibbonIcons, EveryShapeButtonShowsItsShape)
{
    ASSERT_EQ(1, Doc().AllocatePools());
    for (int i = 0; i < kInsertionKindCount; ++i) {
        HBITMAP icon = RenderInsertionIcon(kInsertionKinds[i].mode, 32);
        ASSERT_NE(nullptr, icon) << kInsertionKinds[i].mode;
        EXPECT_GT(DrawnPixels(icon, 32), 20) << kInsertionKinds[i].title;
        DeleteObject(icon);
    }
    EXPECT_EQ(nullptr, RenderInsertionIcon(70, 32));   // no button arms 70
    // The spare slot the shapes were drawn in is left as it was.
    EXPECT_EQ(0, Doc().objects[kMaxObjects].nodeType);
}

TEST(RibbonIcons, GalleryStripsHaveTheirCells)
{
    struct {
        HBITMAP strip;
        int w, h;
    } strips[] = {{MakeDecoTextStrip(), 18 * 252, 48},
                  {MakeFlareStrip(), 27 * 48, 48},
                  {MakeDecoFrameStrip(), 22 * 86, 48}};
    for (auto& s : strips) {
        ASSERT_NE(nullptr, s.strip);
        BITMAP bm;
        GetObject(s.strip, sizeof(bm), &bm);
        EXPECT_EQ(s.w, bm.bmWidth);
        EXPECT_EQ(s.h, bm.bmHeight);
        DeleteObject(s.strip);
    }
}

}   // namespace

// The colour tab's sliders set the corrections and the brightness of the
// selected decorated texts and render them again, one undo step per change;
// its resets put them and their sliders back to 0.
TEST_F(MainWindow, ColourSlidersCorrectTheSelectedDecoratedTexts)
{
    ASSERT_EQ(1, InsertDecoText(theApp.view, 0));
    const int d = Doc().header.mainSelection;
    ASSERT_GE(d, 0);
    ObjectRecord& r = Doc().objects[d];
    const int undoBefore = GetUndoStacks().undoCount;
    frame->CommandUpdater().Update();
    for (UINT id : {ID_SLIDER_R, ID_SLIDER_G, ID_SLIDER_B, ID_SLIDER_BRIGHT, ID_RESET1_BTN, ID_RESET2_BTN})
        EXPECT_TRUE(frame->QueryCommand(id).enabled) << id;
    frame->Ribbon()->SetSliderPos(ID_SLIDER_R, 40);
    ASSERT_TRUE(frame->RouteCommand(ID_SLIDER_R));
    EXPECT_EQ(40, r.params[kDecoCellBalanceRed]);
    EXPECT_NE(nullptr, static_cast<IPicture*>(r.picture));   // rendered again, and still drawn
    EXPECT_EQ(undoBefore + 1, GetUndoStacks().undoCount);
    // The same position again changes nothing and takes no step.
    ASSERT_TRUE(frame->RouteCommand(ID_SLIDER_R));
    EXPECT_EQ(undoBefore + 1, GetUndoStacks().undoCount);
    frame->Ribbon()->SetSliderPos(ID_SLIDER_BRIGHT, -30);
    ASSERT_TRUE(frame->RouteCommand(ID_SLIDER_BRIGHT));
    EXPECT_EQ(-30, r.params[kDecoCellBrightness]);
    ASSERT_TRUE(frame->RouteCommand(ID_RESET1_BTN));
    EXPECT_EQ(0, r.params[kDecoCellBalanceRed]);
    EXPECT_EQ(0, frame->Ribbon()->GetSliderPos(ID_SLIDER_R));
    EXPECT_EQ(-30, r.params[kDecoCellBrightness]);
    ASSERT_TRUE(frame->RouteCommand(ID_RESET2_BTN));
    EXPECT_EQ(0, r.params[kDecoCellBrightness]);
    EXPECT_EQ(0, frame->Ribbon()->GetSliderPos(ID_SLIDER_BRIGHT));
    EXPECT_EQ(undoBefore + 4, GetUndoStacks().undoCount);
}

namespace {

// The mean colour of the pixels of a 32-bit top-down DIB section within
// `box` that are not white, and how many there are.
struct Ink {
    double r = 0, g = 0, b = 0;
    int count = 0;
};
Ink MeanInk(HBITMAP dib, RECT box)
{
    DIBSECTION ds = {};
    Ink ink;
    if (GetObject(dib, sizeof ds, &ds) != sizeof ds || !ds.dsBm.bmBits)
        return ink;
    GdiFlush();
    const int w = ds.dsBm.bmWidth;
    const uint32_t* bits = static_cast<const uint32_t*>(ds.dsBm.bmBits);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t p = bits[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
            if (p == 0xFFFFFF)
                continue;
            ink.r += (p >> 16) & 0xFF;
            ink.g += (p >> 8) & 0xFF;
            ink.b += p & 0xFF;
            ++ink.count;
        }
    if (ink.count) {
        ink.r /= ink.count;
        ink.g /= ink.count;
        ink.b /= ink.count;
    }
    return ink;
}

// The current slide as every output draws it, at its own size.
HBITMAP RenderedSlide()
{
    uint32_t* bits = nullptr;
    HBITMAP dib = MakeDib32(Doc().header.slideWidth, Doc().header.slideHeight, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    RECT all = {0, 0, Doc().header.slideWidth, Doc().header.slideHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawObjects(SlideContext(Doc(), kRenderModeOutput, dc, nullptr));
    SelectObject(dc, old);
    DeleteDC(dc);
    return dib;
}

// How many pixels of the box have the colour, give or take 48 a channel.
int Pixels(HBITMAP dib, RECT box, COLORREF colour)
{
    DIBSECTION ds = {};
    if (GetObject(dib, sizeof ds, &ds) != sizeof ds || !ds.dsBm.bmBits)
        return 0;
    GdiFlush();
    const uint32_t* bits = static_cast<const uint32_t*>(ds.dsBm.bmBits);
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t p = bits[static_cast<size_t>(y) * ds.dsBm.bmWidth + x];
            n += std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(colour)) <= 48 &&
                 std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(colour)) <= 48 &&
                 std::abs(static_cast<int>(p & 0xFF) - GetBValue(colour)) <= 48;
        }
    return n;
}

void EmptyDocument()
{
    while (Doc().header.objectCount > 0)
        DropLastObjectRecord();
    DiscardUndoSnapshots();
}

}   // namespace

// A flare's cell stays white until the ribbon first shows it; then it holds
// the flare picture made small, and the cells beside it stay white.
TEST(RibbonIcons, AFlareIsDrawnIntoItsCellWhenAskedFor)
{
    FwBitmap strip(MakeFlareStrip());
    ASSERT_TRUE(strip);
    const int s = kFlareSampleSize;
    auto cell = [s](int i) { return RECT{i * s, 0, i * s + s, s}; };
    for (int i = 0; i < kFlareSampleCount; ++i)
        EXPECT_EQ(0, MeanInk(strip, cell(i)).count) << i;
    for (int i : {0, 13, kFlareSampleCount - 1}) {
        ASSERT_TRUE(DrawFlareSample(strip, i)) << i;
        EXPECT_GT(MeanInk(strip, cell(i)).count, s * s / 4) << i;
    }
    EXPECT_EQ(0, MeanInk(strip, cell(12)).count);
    EXPECT_EQ(0, MeanInk(strip, cell(14)).count);
    for (int outside : {-1, kFlareSampleCount})
        EXPECT_FALSE(DrawFlareSample(strip, outside)) << outside;
}

// Every sample of the decorated-text and decorative-frame galleries is the
// object its item inserts, drawn by the renderer within its own cell: a
// decorated text's colours are those of the inserted one, a frame shows the
// line colour of the inserted frame, and nothing runs into the next cell.
TEST_F(MainWindow, GallerySamplesAreWhatTheirItemsInsert)
{
    ImportBuiltInPlusObjects(nullptr);   // the clip art of a new document
    // As the ribbon asks for them before it shows them.
    frame->Ribbon()->PrepareGalleryItems(ID_3D_TEXT_BTN, 0, kDecoTextPresetCount - 1);
    frame->Ribbon()->PrepareGalleryItems(ID_DECO_FRAME_BTN, 0, kDecoFramePresets - 1);
    frame->Ribbon()->PrepareGalleryItems(ID_FLARE_BTN, 0, kFlareSampleCount - 1);
    const RibbonImages& images = frame->Ribbon()->images;
    for (int i = 0; i < kFlareSampleCount; ++i) {
        const RECT cell = {i * kFlareSampleSize, 0, (i + 1) * kFlareSampleSize, kFlareSampleSize};
        EXPECT_GT(MeanInk(images.flareStrip, cell).count, kFlareSampleSize * kFlareSampleSize / 4) << "flare " << i;
    }
    const struct {
        HBITMAP strip;
        int cellWidth, count;
        bool frames;
    } galleries[] = {{images.decoTextStrip, kDecoTextSampleWidth, kDecoTextPresetCount, false},
                     {images.decoFrameStrip, kDecoFrameSampleWidth, kDecoFramePresets, true}};
    const float zoom = Doc().header.zoom;
    Doc().header.zoom = 1.0f;
    for (const auto& g : galleries) {
        for (int i = 0; i < g.count; ++i) {
            SCOPED_TRACE(std::string(g.frames ? "frame " : "decorated text ") + std::to_string(i));
            const int x = i * g.cellWidth;
            // Clear of both edges of its cell.
            EXPECT_EQ(0, MeanInk(g.strip, RECT{x, 0, x + 2, kGallerySampleHeight}).count);
            EXPECT_EQ(0, MeanInk(g.strip, RECT{x + g.cellWidth - 2, 0, x + g.cellWidth, kGallerySampleHeight}).count);
            const RECT cell = {x, 0, x + g.cellWidth, kGallerySampleHeight};
            const Ink sample = MeanInk(g.strip, cell);
            ASSERT_GT(sample.count, 50);
            EmptyDocument();
            if (g.frames) {
                ASSERT_EQ(1, InsertDecoFrame(theApp.view, kDecoFrameFirstMode + i, 100, 100, 280, 190));
                const ObjectRecord& r = Doc().objects[Doc().header.objectCount - 1];
                bool sideDrawn = false;
                for (const SideStyle& side : r.sides)
                    sideDrawn = sideDrawn || side.drawSide;
                // A line of one or two pixels may fade at the sample's scale.
                if (r.lineColour != kNoColour && sideDrawn && r.lineWidth >= 3) {
                    EXPECT_GT(Pixels(g.strip, cell, static_cast<COLORREF>(r.lineColour)), 0) << std::hex << r.lineColour;
                }
                continue;
            }
            ASSERT_EQ(1, InsertDecoText(theApp.view, i));
            HBITMAP slide = RenderedSlide();
            const Ink inserted =
                MeanInk(slide, RECT{0, 0, Doc().header.slideWidth, Doc().header.slideHeight});
            DeleteObject(slide);
            ASSERT_GT(inserted.count, 50);
            EXPECT_NEAR(inserted.r, sample.r, 40.0);
            EXPECT_NEAR(inserted.g, sample.g, 40.0);
            EXPECT_NEAR(inserted.b, sample.b, 40.0);
        }
    }
    EmptyDocument();
    Doc().header.zoom = zoom;
}
