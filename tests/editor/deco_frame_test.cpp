// Decorative frames: every preset inserted from its InsertMode with its
// NodeType and its clip art, the box of a click and of a drag, the cut-out
// switches, the line colour taken from the profile, one undo step.
#include <gtest/gtest.h>
#include <cstring>
#include "editor/app.h"
#include "editor/object_insertion.h"
#include "core/undo.h"
#include "plus/clip_art.h"
#include "plus/deco_frame.h"
#include "tests/core/app_test_support.h"

namespace {

// Tests the decorative-frame insert path: each test sets InsertMode to kDecoFrameFirstMode plus a
// preset and calls CreateObjectAt, then reads the newest record through Last(). SetUp allocates
// the pools, zeroes the header on a 1000 by 1000 slide with no selection, clears both cut-out
// switches and drops undo snapshots, so every test starts with no objects and no undo steps.
// TearDown resets the mode and switches and frees the texts. The profile sandbox and message
// recorder live per test, so profile writes and recorded messages never cross between tests.
class DecoFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 1000;
        Doc().header.zoom = 1.0f;
        Doc().header.currentSlide = 1;
        Doc().header.mainSelection = -1;
        theApp.SysSwitches.OutMode = 0;
        theApp.SysSwitches.OutDraw = 0;
        DiscardUndoSnapshots();
    }
    void TearDown() override
    {
        theApp.InsertMode = 0;
        theApp.SysSwitches.OutMode = 0;
        theApp.SysSwitches.OutDraw = 0;
        DiscardUndoSnapshots();
        Doc().FreeTexts();
    }
    // A negative x2 or y2 marks a single click at x1, y1; otherwise the two points are the corners
    // of a drag.
    int Insert(int preset, int x1, int y1, int x2 = -1, int y2 = -1)
    {
        theApp.InsertMode = kDecoFrameFirstMode + preset;
        return CreateObjectAt(nullptr, x1, y1, x2, y2);
    }
    // Only valid after an insert has succeeded, since it indexes objectCount minus one.
    ObjectRecord& Last() { return Doc().objects[Doc().header.objectCount - 1]; }
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages{IDYES};
};

TEST_F(DecoFrameTest, EveryPresetInsertsItsShapeAndClipArt)
{
    // A field of each preset that names its clip art or marks it.
    struct Case {
        int preset, nodeType;
        // Side 9 lies outside both checks below, so only the node type, undo step, selection and
        // text are tested for those presets.
        int side;            // side whose pattern kind is checked, -1: the corner
        const char* code;    // null: the hook pattern or no clip art
    } cases[] = {
        {0, 2, 0, "P09"},  {1, 2, 0, "S01"},  {2, 2, -1, "A01"}, {3, 2, 0, "S03"},  {4, 2, 1, "F07"},
        {5, 35, 2, "P10"}, {6, 2, 9, nullptr}, {7, 2, 1, "F01"}, {8, 5, -1, "F11"}, {9, 2, -1, "F08"},
        {10, 2, 1, "F12"}, {11, 2, 3, "P10"}, {12, 2, 2, "P03"}, {13, 2, 0, "S02"}, {14, 3, -1, "F03"},
        {15, 2, 3, "F09"}, {16, 2, -1, "C04"}, {17, 2, 2, "F10"}, {18, 2, 9, nullptr}, {19, 5, -1, "F12"},
        {20, 2, 0, "A02"}, {21, 2, -1, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared per case so the undo count checks that this one insert alone added exactly one
        // step.
        DiscardUndoSnapshots();
        ASSERT_EQ(1, Insert(c.preset, 300, 300)) << c.preset;
        const ObjectRecord& r = Last();
        EXPECT_EQ(c.nodeType, r.nodeType) << c.preset;
        EXPECT_EQ(1, GetUndoStacks().undoCount) << c.preset;
        EXPECT_EQ(Doc().header.objectCount - 1, Doc().header.mainSelection) << c.preset;
        EXPECT_STREQ(kDecoFrameText, r.text) << c.preset;
        if (c.side >= 0 && c.side < 4) {
            EXPECT_EQ(1, r.sides[c.side].sidePatternOn) << c.preset;
            EXPECT_EQ(CDecoFrame::FindClipArt(c.code), r.sides[c.side].sidePatternKind) << c.preset;
        } else if (c.side == -1) {
            EXPECT_EQ(1, r.patternOn) << c.preset;
            // The corner pattern kind is stored one above the clip-art index, with 0 meaning no
            // clip art, while side kinds are stored as the index itself.
            EXPECT_EQ(c.code ? CDecoFrame::FindClipArt(c.code) + 1 : 0, r.patternKind) << c.preset;
        }
    }
}

TEST_F(DecoFrameTest, PresetValuesAsListed)
{
    ASSERT_EQ(1, Insert(0, 300, 300));
    const ObjectRecord& r = Last();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(0, r.sides[k].drawSide) << k;
    for (int k : {0, 2}) {
        EXPECT_EQ(9, r.sides[k].mirrorOverlap);
        EXPECT_EQ(8, r.sides[k].sidePatternKind);
        EXPECT_EQ(99, r.sides[k].sidePatternWidth);
        EXPECT_EQ(29, r.sides[k].sidePatternHeight);
        EXPECT_EQ(5, r.sides[k].sideFill.fillKind);
    }
    EXPECT_EQ(0, r.sides[1].sidePatternOn);
    // The hook pattern's gradient: 17 colours.
    ASSERT_EQ(1, Insert(21, 300, 300));
    const ObjectRecord& h = Last();
    EXPECT_EQ(2, h.patternFill.fillKind);
    EXPECT_EQ(11, h.patternFill.gradientPattern);
    EXPECT_EQ(17, h.patternSizes[0]);
    EXPECT_EQ(23, h.patternSizes[1]);
    EXPECT_EQ(17, h.patternSizes[3]);
    EXPECT_EQ(20, h.patternSizes[4]);
    EXPECT_EQ(29, h.patternSizes[5]);
    EXPECT_EQ(0xFFFFFF, h.patternFill.colours[0]);
    EXPECT_EQ(0x00FFFF, h.patternFill.colours[4]);
    EXPECT_EQ(0x0082FF, h.patternFill.colours[16]);
    // Preset 5: the convex shape's parameters.
    ASSERT_EQ(1, Insert(5, 300, 300));
    EXPECT_EQ(59, Last().params[0]);
    EXPECT_EQ(18, Last().params[13]);
    EXPECT_EQ(-55, Last().sides[3].dent);
}

TEST_F(DecoFrameTest, ClickAndDragBoxes)
{
    // A click centres a default box of half-size 50 by 40 on the point.
    ASSERT_EQ(1, Insert(6, 400, 300));
    EXPECT_EQ(400, Last().centreX);
    EXPECT_EQ(300, Last().centreY);
    EXPECT_EQ(50, Last().halfWidth);
    EXPECT_EQ(40, Last().halfHeight);
    // From 100,100 to 301,201 the centre is 200.5, 150.5 and the half-sizes 100.5, 50.5, which
    // come out as 200, 150, 100 and 50.
    ASSERT_EQ(1, Insert(6, 100, 100, 301, 201));
    EXPECT_EQ(200, Last().centreX);
    EXPECT_EQ(150, Last().centreY);
    EXPECT_EQ(100, Last().halfWidth);
    EXPECT_EQ(50, Last().halfHeight);
    // Dragged from the bottom right to the top left: the same box.
    ASSERT_EQ(1, Insert(6, 301, 201, 100, 100));
    EXPECT_EQ(100, Last().halfWidth);
    EXPECT_EQ(50, Last().halfHeight);
}

TEST_F(DecoFrameTest, CutOutSwitchesAndTheLineColour)
{
    theApp.SysSwitches.OutMode = 1;
    // This box has half-size 200 by 100, which here gives margins of 100 and 50.
    ASSERT_EQ(1, Insert(0, 100, 100, 500, 300));
    EXPECT_EQ(1, Last().cutOut);
    EXPECT_EQ(0, Last().cutOutOutline);
    EXPECT_EQ(100, Last().cutOutMarginH);
    EXPECT_EQ(50, Last().cutOutMarginV);
    // Both on, no line colour: the profile's, or black when that is none.
    theApp.SysSwitches.OutDraw = 1;
    // Writing -1 as the profile's line colour makes the insert fall back to black, 0.
    profile.WriteInt("NODE", "refLine", -1);
    ASSERT_EQ(1, Insert(0, 100, 100, 500, 300));
    EXPECT_EQ(1, Last().cutOutOutline);
    EXPECT_EQ(0, Last().lineColour);
    // Dress is called directly on a bare record so that a colour handed in, 0x123456, is seen to
    // replace a line colour of -1.
    ObjectRecord r = {};
    r.lineColour = -1;
    r.halfWidth = 200;
    r.halfHeight = 100;
    ASSERT_TRUE(CDecoFrame::Dress(r, 0, true, true, 0x123456));
    EXPECT_EQ(0x123456, r.lineColour);
    // Preset 22 lies past the last preset, 21, so Dress reports failure.
    EXPECT_FALSE(CDecoFrame::Dress(r, 22, true, true, 0));
    // Off: nothing cut out.
    theApp.SysSwitches.OutMode = 0;
    ASSERT_EQ(1, Insert(0, 100, 100, 500, 300));
    EXPECT_EQ(0, Last().cutOut);
}

TEST_F(DecoFrameTest, AFullDocumentRefusesTheFrameWithoutAnUndoStep)
{
    // With the object count at its limit the insert must fail, show exactly one message and leave
    // both the count and the undo stack untouched.
    Doc().header.objectCount = kMaxObjects;
    EXPECT_EQ(0, Insert(3, 300, 300));
    EXPECT_EQ(kMaxObjects, Doc().header.objectCount);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(0u, messages.Messages()[0].text.find("オブジェクトの数が制限(10,000)を超えました"));
    EXPECT_EQ(0, GetUndoStacks().undoCount);
    // Put back to zero so TearDown frees only the records this test really made.
    Doc().header.objectCount = 0;
}

TEST_F(DecoFrameTest, ModesPastThePresetsInsertNothing)
{
    // Mode 22 lies past the presets, so nothing is created and the count stays at zero.
    EXPECT_EQ(0, Insert(22, 100, 100));
    EXPECT_EQ(0, Doc().header.objectCount);
    EXPECT_EQ(-1, CDecoFrame::PresetOf(2999));
}

}  // namespace
