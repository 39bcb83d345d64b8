// AddObject: numbering, the object limit, the profile defaults and their
// corrections by the armed insertion kind, picture sizes and text frames.
#include <gtest/gtest.h>
#include <cstring>
#include "editor/add_object.h"
#include "editor/app.h"
#include "tests/core/app_test_support.h"

namespace {

class AddObjectTest : public ::testing::Test {
protected:
    // Each test starts from fresh pools, a zeroed header, a 1000 by 1000 slide, slide 2 current,
    // no main selection and no insertion kind armed.
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 1000;
        Doc().header.currentSlide = 2;
        Doc().header.mainSelection = -1;
        theApp.InsertMode = 0;
    }
    void TearDown() override
    {
        // theApp is shared by all tests, so the armed kind is reset here as well as in SetUp, and
        // the texts are freed.
        theApp.InsertMode = 0;
        Doc().FreeTexts();
    }
    NewObjectParams Node(int type, int cx = 300, int cy = 200)
    {
        NewObjectParams p;
        p.kind = kObjectKindNode;
        p.type = type;
        p.centreX = cx;
        p.centreY = cy;
        return p;
    }
    // profile lets tests write profile entries that AddObject then reads, and messages records the
    // messages AddObject shows.
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
};

TEST_F(AddObjectTest, NumbersFromTheHighestInUse)
{
    ASSERT_EQ(1, AddObject(Node(2)));
    EXPECT_EQ(1, Doc().objects[0].objectNumber);
    EXPECT_EQ(1, Doc().header.objectCount);
    // New numbers are one above the highest in use, so raising the first object to 41 makes the
    // next one 42. The new object lands on the current slide, 2, and is selected.
    Doc().objects[0].objectNumber = 41;
    ASSERT_EQ(1, AddObject(Node(3)));
    EXPECT_EQ(42, Doc().objects[1].objectNumber);
    EXPECT_EQ(2, Doc().objects[1].slideIndex);
    EXPECT_EQ(1, Doc().objectRuntimes[1].selected);
    EXPECT_EQ(-1, Doc().header.mainSelection);   // select 0
}

TEST_F(AddObjectTest, RefusesTheTenThousandAndFirst)
{
    // At kMaxObjects, AddObject returns 0, leaves the count unchanged and shows exactly one
    // message naming the limit.
    Doc().header.objectCount = kMaxObjects;
    EXPECT_EQ(0, AddObject(Node(2)));
    EXPECT_EQ(kMaxObjects, Doc().header.objectCount);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_NE(std::string::npos, messages.Messages()[0].text.find("10,000"));
}

TEST_F(AddObjectTest, ProfileDefaultsAndTheirFallbacks)
{
    ASSERT_EQ(1, AddObject(Node(2)));
    const ObjectRecord& r = Doc().objects[0];
    EXPECT_EQ(16773100, r.fill.colours[0]);
    EXPECT_EQ(15780518, r.fill.fillColour);
    EXPECT_EQ(16773100, r.patternFill.fillColour);
    EXPECT_EQ(100, r.halfWidth);
    EXPECT_EQ(80, r.halfHeight);
    EXPECT_EQ(0, r.lineColour);
    EXPECT_EQ(0xFFFFFF, r.frameFillColour);
    EXPECT_EQ(0x808080, r.frameLineColour);
    EXPECT_EQ(10, r.cutOutMarginH);
    // An entry written to the profile overrides the built-in default for objects added afterwards.
    profile.WriteString("NODE", "refMen", "255");
    ASSERT_EQ(1, AddObject(Node(2)));
    EXPECT_EQ(255, Doc().objects[1].fill.colours[16]);
    EXPECT_EQ(255, Doc().objects[1].fill.fillColour);
}

TEST_F(AddObjectTest, EndStylesFollowTheArmedKind)
{
    // With nothing armed, the start end comes from the profile's EndStyle1 (2) and the end end is
    // 1. Armed kinds 11 to 13 override both.
    profile.WriteInt("ARC", "EndStyle1", 2);
    NewObjectParams p;
    p.kind = kObjectKindConnector;
    p.type = 1;
    ASSERT_EQ(1, AddObject(p));   // nothing armed: the profile's ends
    EXPECT_EQ(2, Doc().objects[0].startEnd.endKind);
    EXPECT_EQ(1, Doc().objects[0].endEnd.endKind);
    struct {
        int mode, start, end;
    } cases[] = {{11, 0, 0}, {12, 0, 1}, {13, 0, 0}};
    // Object 0 came from the unarmed call, so the armed cases start at index 1.
    int i = 1;
    for (const auto& c : cases) {
        theApp.InsertMode = c.mode;
        ASSERT_EQ(1, AddObject(p));
        EXPECT_EQ(c.start, Doc().objects[i].startEnd.endKind) << c.mode;
        EXPECT_EQ(c.end, Doc().objects[i].endEnd.endKind) << c.mode;
        ++i;
    }
}

TEST_F(AddObjectTest, TextNodesByKind)
{
    NewObjectParams p = Node(2, 400, 300);
    p.text = "新しい\r\nテキスト";
    theApp.InsertMode = 2;   // text: no fill, no line, the frame is the shape
    ASSERT_EQ(1, AddObject(p));
    const ObjectRecord& t = Doc().objects[0];
    EXPECT_EQ(kFillNone, t.fill.fillKind);
    EXPECT_EQ(-1, t.lineColour);
    EXPECT_EQ(-1, t.frameFillColour);
    // The text frame spans the node's default half size around the centre: left is 400 - 100 = 300
    // and bottom is 300 + 80 = 380.
    EXPECT_EQ(300, t.textRect.left);
    EXPECT_EQ(380, t.textRect.bottom);
    EXPECT_STREQ("新しい\r\nテキスト", t.text);
    EXPECT_EQ(static_cast<int>(p.text.size()), t.textLength);

    theApp.InsertMode = 4;   // annotation: red style-5 line, frame to the lower right
    ASSERT_EQ(1, AddObject(p));
    const ObjectRecord& a = Doc().objects[1];
    EXPECT_EQ(255, a.lineColour);
    EXPECT_EQ(5, a.lineStyle);
    EXPECT_EQ(1, a.textDetached);
    EXPECT_EQ(1, a.showConnection);
    EXPECT_EQ(0xF8E7D7, a.frameFillColour);
    // The annotation frame starts to the right of the node: centre 400, plus half width 100, plus
    // 100, minus 50, gives 550.
    EXPECT_EQ(400 + 100 + 100 - 50, a.textRect.left);

    theApp.InsertMode = 204;   // the scale keeps fill and line
    p.text = "100Km";
    ASSERT_EQ(1, AddObject(p));
    EXPECT_NE(kFillNone, Doc().objects[2].fill.fillKind);
    EXPECT_EQ(0, Doc().objects[2].lineColour);
    EXPECT_EQ(1, Doc().objects[2].textDetached);

    theApp.InsertMode = 206;   // the compass: no fill, a line
    p.text = "N";
    ASSERT_EQ(1, AddObject(p));
    EXPECT_EQ(kFillNone, Doc().objects[3].fill.fillKind);
    EXPECT_EQ(0, Doc().objects[3].lineColour);
}

TEST_F(AddObjectTest, LongFaceNameFallsBack)
{
    // A 32-character face name is not kept, and the default face is stored instead.
    profile.WriteString("TEXT", "FontName", std::string(32, 'A'));
    ASSERT_EQ(1, AddObject(Node(2)));
    EXPECT_STREQ("Meiryo UI", Doc().objects[0].faceName);
}

TEST(PictureNodeHalfSize, ShrinksPicturesAsLargeAsTheSlide)
{
    // The side that overshoots the slide more becomes 250 long: a tall
    // picture shrinks too instead of growing past the slide.
    struct {
        int w, h, hw, hh;
    } cases[] = {{1000, 600, 125, 75}, {999, 1000, 124, 125}, {999, 999, 499, 499},
                 {100, 2000, 6, 125},  {2000, 100, 125, 6},   {1000, 1000, 125, 125}};
    // Worked: 1000 by 600 on the 1000 by 1000 slide makes the width 250 and the height 600 x 250 /
    // 1000 = 150, halves 125 and 75. With 999 by 1000, the height becomes 250 and the width 999 x
    // 250 / 1000 = 249, halves 124 and 125. 999 by 999 reaches neither side and keeps half of
    // each, 499.
    for (const auto& c : cases) {
        int hw = 0, hh = 0;
        PictureNodeHalfSize(c.w, c.h, 1000, 1000, hw, hh);
        EXPECT_EQ(c.hw, hw) << c.w << " x " << c.h;
        EXPECT_EQ(c.hh, hh) << c.w << " x " << c.h;
    }
}

}   // namespace
