// The choice of the view's context menu and the states of its items.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/view_menu_choice.h"
#include "res/editor_ids.h"
#include "res/image_dialog_ids.h"
#include "res/view_ids.h"
#include "tests/core/doc_test_support.h"

namespace {

// Object 0 is a plain node, 1 a picture node, 2 a connector and 3 a decorated text; cases pick
// them by index.
class MenuChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        // The header is zeroed so every field not set here starts at zero; mainSelection -1 means
        // no selection.
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        DocumentHeader& h = Doc().header;
        h.slideWidth = 1280;
        h.slideHeight = 720;
        h.slideCount = 3;
        h.objectCount = 4;
        h.mainSelection = -1;
        ObjectRecord* o = Doc().objects;
        o[0].kind = kObjectKindNode;
        o[0].nodeType = 2;
        o[1].kind = kObjectKindNode;
        o[1].nodeType = kNodeTypePicture;
        // The picture field holds the address of this fixture's member, so TearDown clears it
        // before the fixture goes away.
        o[1].picture = reinterpret_cast<IPicture*>(&picture_);
        o[2].kind = kObjectKindConnector;
        o[3].kind = kObjectKindDecoText;
    }
    void TearDown() override { Doc().objects[1].picture = nullptr; }
    int picture_ = 0;
};

struct ChoiceCase {
    const char* what;
    ContextHit hit;
    UINT menu;
    int subMenu;
};

// Builds a hit on one object; handle defaults to -1 for hits where no handle matters.
ContextHit Hit(int object, int kind, int handle = -1)
{
    ContextHit h;
    h.object = object;
    h.hitKind = kind;
    h.handle = handle;
    return h;
}

TEST_F(MenuChoice, ByWhatLiesUnderThePointer)
{
    ContextHit test;
    test.videoTestActive = true;
    ContextHit console;
    console.onConsole = true;
    ContextHit table;
    table.table = 0;
    // Copies the table hit, so the cell case differs from it only by inCellSelection.
    ContextHit cell = table;
    cell.inCellSelection = true;
    ContextHit outside;
    outside.outsideSlide = true;
    const ChoiceCase cases[] = {
        {"test playback", test, kIdrVideoTestMenu, 0},
        {"console", console, kIdrViewMenu, kSubZoom},
        {"table", table, kIdrViewMenu, kSubTable},
        {"selected cell", cell, kIdrViewMenu, kSubCell},
        {"node", Hit(0, kHitNode), kIdrViewMenu, kSubNode},
        {"picture", Hit(1, kHitNode), kIdrViewMenu, kSubImage},
        {"connector body", Hit(2, kHitConnector, 3), kIdrViewMenu, kSubArc},
        {"connector start", Hit(2, kHitConnector, 0), kIdrViewMenu, kSubEnd},
        {"connector end", Hit(2, kHitConnector, 9), kIdrViewMenu, kSubEnd},
        {"decorated text", Hit(3, kHitDecoText), kIdrDecoTextMenu, 0},
        {"text frame", Hit(0, kHitTextFrame), kIdrViewMenu, kSubText},
        {"empty slide", ContextHit(), kIdrViewMenu, kSubView},
        {"outside the slide", outside, 0, 0},
    };
    for (const ChoiceCase& c : cases) {
        ContextMenuChoice got = ChooseContextMenu(c.hit, Doc());
        EXPECT_EQ(c.menu, got.menu) << c.what;
        // A hit outside the slide returns menu 0, and its subMenu is then not compared.
        if (c.menu) {
            EXPECT_EQ(c.subMenu, got.subMenu) << c.what;
        }
    }
}

TEST_F(MenuChoice, MediaPicturesGetTheirOwnMenus)
{
    Doc().objects[1].params[kParamMediaKind] = kMediaVideo;
    EXPECT_EQ(kSubVideo, ChooseContextMenu(Hit(1, kHitNode), Doc()).subMenu);
    Doc().objects[1].params[kParamMediaKind] = kMediaAnimatedGif;
    EXPECT_EQ(kSubAnimeGif, ChooseContextMenu(Hit(1, kHitNode), Doc()).subMenu);
}

// Returns the item's enabled flag and, on request, its checked flag; an absent id records a
// failure, so a test expecting false still fails when the item is missing.
bool StateOf(const std::vector<MenuItemState>& s, UINT id, bool* checked = nullptr)
{
    for (const MenuItemState& m : s)
        if (m.id == id) {
            if (checked)
                *checked = m.checked;
            return m.enabled;
        }
    ADD_FAILURE() << "no state for " << id;
    return false;
}

TEST_F(MenuChoice, ViewItemsFollowTheSlideAndTheScreen)
{
    ContextMenuInputs in;
    in.screenWidth = 1280;
    in.screenHeight = 720;
    auto s = ContextMenuStates(kIdrViewMenu, kSubView, in, Doc());
    bool checked = false;
    StateOf(s, 809, &checked);
    EXPECT_TRUE(checked);   // the screen's size wins over 1280 x 720
    // Exactly one of ids 809 to 814 is checked.
    EXPECT_EQ(1u, [&] {
        size_t n = 0;
        for (auto& m : s)
            n += m.checked && m.id >= 809 && m.id <= 814;
        return n;
    }());
    EXPECT_FALSE(StateOf(s, 610));   // first slide: no previous
    EXPECT_TRUE(StateOf(s, 608));
    in.screenWidth = 1920;
    s = ContextMenuStates(kIdrViewMenu, kSubView, in, Doc());
    // A wider screen moves the check to 811.
    StateOf(s, 811, &checked);
    EXPECT_TRUE(checked);
}

// "Select all text rectangles" is offered only where there is one to select:
// an object of this slide whose text stands in a frame of its own.
TEST_F(MenuChoice, SelectAllTextRectanglesNeedsADetachedTextOnTheSlide)
{
    // Static and non-const because node.text takes a plain char pointer; textLength 2 matches its
    // two characters.
    static char text[] = "Q2";
    struct Case {
        const char* what;
        bool withText;
        int detached;
        int slide;
        bool enabled;
    } cases[] = {
        {"no text at all", false, 0, 0, false},
        {"a text inside its shape", true, 0, 0, false},
        {"a text frame of its own", true, 1, 0, true},
        {"a text frame on another slide", true, 1, 1, false},
        {"a frame flag without a text", false, 1, 0, false},
    };
    ObjectRecord& node = Doc().objects[0];
    ContextMenuInputs in;
    for (const Case& c : cases) {
        node.text = c.withText ? text : nullptr;
        node.textLength = c.withText ? 2 : 0;
        node.textDetached = c.detached;
        node.slideIndex = c.slide;
        EXPECT_EQ(c.enabled, StateOf(ContextMenuStates(kIdrViewMenu, kSubView, in, Doc()), 677)) << c.what;
    }
    // Cleared so object 0 does not keep pointing at the static buffer.
    node.text = nullptr;
    node.textLength = 0;
    node.textDetached = 0;
    node.slideIndex = 0;
}

TEST_F(MenuChoice, ArcItemsFollowTheHandleAndTheClipboard)
{
    Doc().header.mainSelection = 2;
    ContextMenuInputs in;
    in.selectedHandle = 0;
    auto s = ContextMenuStates(kIdrViewMenu, kSubArc, in, Doc());
    EXPECT_FALSE(StateOf(s, 371));
    EXPECT_TRUE(StateOf(s, 372));
    EXPECT_FALSE(StateOf(s, 351));
    // The item 351 stays disabled until the clipboard count is -1.
    in.clipboardObjectCount = -1;
    s = ContextMenuStates(kIdrViewMenu, kSubArc, in, Doc());
    EXPECT_TRUE(StateOf(s, 351));
}

// The video menu offers the test play unless one runs, or the video is
// being looked into before it may play: that start is already under way.
TEST_F(MenuChoice, TheVideoMenuOffersPlayingWhileNothingPlaysNorWaits)
{
    const struct {
        const char* what;
        bool active, looking, enabled;
    } cases[] = {
        {"nothing under way", false, false, true},
        {"a test playing", true, false, false},
        {"its look under way", false, true, false},
    };
    for (const auto& c : cases) {
        ContextMenuInputs in;
        in.videoTestActive = c.active;
        in.videoLookUnderWay = c.looking;
        EXPECT_EQ(c.enabled, StateOf(ContextMenuStates(kIdrViewMenu, kSubVideo, in, Doc()), kCmdPlayVideo)) << c.what;
    }
}

// The picture menu offers picking the transparent colour and image
// processing for a picture with pixels, and neither for one kept as its
// bytes alone: under the pointer is its grey placeholder.
TEST_F(MenuChoice, APictureKeptAsItsBytesOffersNoColourPickNorProcessing)
{
    Doc().header.mainSelection = 1;
    // Each case's picture is released at the end of its own iteration; c.kept marks a picture kept
    // as bytes only, which must disable both items.
    for (const doctest::PictureWithOrWithoutPixels& c : doctest::PicturesWithAndWithoutPixels()) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.picture);
        Doc().objects[1].picture = c.picture;
        const std::vector<MenuItemState> s = ContextMenuStates(kIdrViewMenu, kSubImage, ContextMenuInputs(), Doc());
        EXPECT_EQ(!c.kept, StateOf(s, kCmdPickColour));
        EXPECT_EQ(!c.kept, StateOf(s, kIdGazouMenu));
        c.picture->Release();
    }
}

}   // namespace
