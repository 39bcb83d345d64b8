// Decorated texts: insertion from the gallery (one undo step, nothing left
// of a failed render), flares, the commands of the decorated-text menu and the
// file name offered for a saved picture.
#include <gtest/gtest.h>
#include <cstring>
#include "core/doc_buffers.h"
#include "core/message_ids.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "decotext/deco_presets.h"
#include "editor/deco_insert.h"
#include "editor/deco_text_commands.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editor_command_fixture.h"

namespace {

// Stands in for the engine: a 120 x 40 picture and the half sizes a render
// writes.
int FakeRender(int index)
{
    ObjectRecord& r = Doc().objects[index];
    if (IPicture* old = r.picture)
        old->Release();
    // The screen DC is needed only to create the bitmap and is released straight after; the tests
    // use only its 120 x 40 size.
    HDC screen = GetDC(nullptr);
    r.picture = MakeBitmapPicture(CreateCompatibleBitmap(screen, 120, 40));
    ReleaseDC(nullptr, screen);
    // Half the picture's size on each axis: 60 = 120 / 2 and 20 = 40 / 2.
    r.halfWidth = 60;
    r.halfHeight = 20;
    // A nonzero result counts as a successful render; FailingRender returns 0 to make the
    // insertion fail.
    return 1;
}
// Counts renders so a test can check which selected texts a command re-rendered; each test sets it
// to 0 just before the command under test.
int g_renders = 0;
int CountingRender(int index)
{
    ++g_renders;
    return FakeRender(index);
}
// Renders nothing and reports failure; the test expects no record, no undo step, no message and an
// unchanged selection.
int FailingRender(int)
{
    return 0;
}

// Reads back the bytes a snapshot writes and deletes the file at once, so before-and-after
// comparisons leave no files behind.
std::vector<unsigned char> DocumentBytes()
{
    const std::string path = MakeSnapshot();
    std::vector<unsigned char> bytes = doctest::ReadFileBytes(path);
    DeleteFileA(path.c_str());
    return bytes;
}

class DecoTextTest : public EditorCommandTest {
protected:
    // Adds a decorated text at (300, 300), selected or not, with preset 3 applied and a picture
    // already rendered, as the menu commands expect to find it.
    int AddDeco(bool selected)
    {
        const int i = Add(kObjectKindDecoText, 0, selected);
        ObjectRecord& r = Doc().objects[i];
        SetNewDecoTextDefaults(r, 0, i + 1);
        ApplyDecoTextPreset(r, 3);
        r.centreX = 300;
        r.centreY = 300;
        FakeRender(i);
        return i;
    }
};

}   // namespace

TEST_F(DecoTextTest, InsertionIsOneUndoStepThatUndoesByteForByte)
{
    Add(kObjectKindNode, 0, true);
    // Number 7 makes the inserted text's number 8, one past the largest in use.
    Doc().objects[0].objectNumber = 7;
    // The document as a snapshot reads it back (reading settles a header
    // field or two), so that only the insertion is compared.
    TakeUndoSnapshot();
    // Taking a snapshot and undoing it at once sends the document through one write and read, so
    // `before` holds the header fields as the undo below will restore them. Discarding the
    // snapshots then leaves the undo count at 0.
    UndoRedo(&view, 1);
    DiscardUndoSnapshots();
    const std::vector<unsigned char> before = DocumentBytes();
    ASSERT_EQ(1, InsertDecoText(&view, 5, FakeRender));
    ASSERT_EQ(2, Doc().header.objectCount);
    const ObjectRecord& r = Doc().objects[1];
    EXPECT_EQ(kObjectKindDecoText, r.kind);
    EXPECT_EQ(8, r.objectNumber);
    EXPECT_STREQ("刺繍のような文字", r.text);
    EXPECT_EQ(3, r.params[kDecoCellStyle]);
    // The view has no window: the middle of the slide.
    EXPECT_EQ(500, r.centreX);
    EXPECT_EQ(500, r.centreY);
    // The new text becomes the only selection, and the node selected before is cleared.
    EXPECT_EQ(1, Doc().header.mainSelection);
    EXPECT_EQ(0, Doc().objectRuntimes[0].selected);
    EXPECT_EQ(1, Doc().objectRuntimes[1].selected);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    // One undo must remove the record and restore every byte, including the header.
    UndoRedo(&view, 1);
    EXPECT_EQ(1, Doc().header.objectCount);
    EXPECT_EQ(before, DocumentBytes());
}

TEST_F(DecoTextTest, NumbersFollowTheLargestInUse)
{
    // The node is unselected and numbered 40; each insertion takes one more than the largest
    // number, so the texts get 41, then 42, each with its own undo step.
    Add(kObjectKindNode, 0, false);
    Doc().objects[0].objectNumber = 40;
    ASSERT_EQ(1, InsertDecoText(&view, 0, FakeRender));
    ASSERT_EQ(1, InsertDecoText(&view, 1, FakeRender));
    EXPECT_EQ(41, Doc().objects[1].objectNumber);
    EXPECT_EQ(42, Doc().objects[2].objectNumber);
    EXPECT_EQ(2, UndoCount());
}

TEST_F(DecoTextTest, AFailedRenderLeavesNoRecordAndNoUndoStep)
{
    Add(kObjectKindNode, 0, true);
    // Set beforehand so the test can see that a failed insertion leaves the main selection at 0.
    Doc().header.mainSelection = 0;
    const std::vector<unsigned char> before = DocumentBytes();
    EXPECT_EQ(0, InsertDecoText(&view, 3, FailingRender));
    EXPECT_EQ(1, Doc().header.objectCount);
    EXPECT_EQ(0, UndoCount());
    EXPECT_EQ(0, Doc().header.mainSelection);
    EXPECT_EQ(before, DocumentBytes());
    EXPECT_TRUE(messages.Messages().empty());
    // The slot is used again by the next insertion.
    ASSERT_EQ(1, InsertDecoText(&view, 3, FakeRender));
    EXPECT_EQ(2, Doc().header.objectCount);
}

TEST_F(DecoTextTest, TenThousandObjectsRefuseAnotherWithTheMessage)
{
    // The count is raised without filling records. The first insertion reaches kMaxObjects; the
    // second is refused with the stop-icon message and adds no undo step, so the count of undo
    // steps stays 1.
    Doc().header.objectCount = kMaxObjects - 1;
    ASSERT_EQ(1, InsertDecoText(&view, 0, FakeRender));
    EXPECT_EQ(kMaxObjects, Doc().header.objectCount);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(0, InsertDecoText(&view, 0, FakeRender));
    EXPECT_EQ(kMaxObjects, Doc().header.objectCount);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("オブジェクトの数が制限(10,000)を超えました\nこれ以上、セットできません", messages.Messages()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), messages.Messages()[0].flags & MB_ICONMASK);
    EXPECT_EQ(1, UndoCount());
}

TEST_F(DecoTextTest, FlareIsATranslucentPictureNode)
{
    // Flare 26 loads and leaves tmp.PNG in the work folder; flare 27 fails with the loading
    // message.
    ASSERT_EQ(1, InsertFlare(&view, nullptr, 26, 200, 100, 200, 100));
    ASSERT_EQ(1, Doc().header.objectCount);
    const ObjectRecord& r = Doc().objects[0];
    EXPECT_EQ(kObjectKindNode, r.kind);
    EXPECT_EQ(kNodeTypePicture, r.nodeType);
    EXPECT_NE(nullptr, static_cast<IPicture*>(r.picture));
    EXPECT_EQ(3, r.translucency);
    EXPECT_EQ(0, Doc().header.mainSelection);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(doctest::FileExists(GetWorkFolder() + "\\tmp.PNG"));
    // No such flare: the message, nothing inserted.
    EXPECT_EQ(0, InsertFlare(&view, nullptr, 27, 200, 100, 200, 100));
    EXPECT_EQ(1, Doc().header.objectCount);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("アイコンイメージの読み込みに失敗しました", messages.Messages()[0].text);
}

TEST_F(DecoTextTest, HalfMarginsLeaveThoseThatHaveThemAndRenderTheOthers)
{
    // a, b and c are selected and d is not. Only b already has margins of 50, so the command
    // renders a and c (two renders), and d keeps its marginTop of 20.
    const int a = AddDeco(true), b = AddDeco(true), c = AddDeco(true), d = AddDeco(false);
    ObjectRecord& second = Doc().objects[b];
    second.marginLeft = second.marginTop = second.marginRight = second.marginBottom = 50;
    Doc().header.mainSelection = a;
    g_renders = 0;
    ASSERT_TRUE(RunDecoTextMenuCommand(&view, 32780, CountingRender));
    for (int i : {a, b, c})
        EXPECT_EQ(50, Doc().objects[i].marginTop) << i;
    EXPECT_EQ(20, Doc().objects[d].marginTop);
    EXPECT_EQ(2, g_renders);
    EXPECT_EQ(1, UndoCount());
    // The main selection already has them: nothing happens.
    ASSERT_TRUE(RunDecoTextMenuCommand(&view, 32780, CountingRender));
    EXPECT_EQ(1, UndoCount());
    // After 32772, c's left margin is 100, twice the 50 it had.
    ASSERT_TRUE(RunDecoTextMenuCommand(&view, 32772, CountingRender));
    EXPECT_EQ(100, Doc().objects[c].marginLeft);
}

TEST_F(DecoTextTest, ResettingTheShapeRendersOnlyShapedTexts)
{
    // Only a has a rotation, tilt and arc to reset, so one render is expected.
    const int a = AddDeco(true), b = AddDeco(true);
    ObjectRecord& r = Doc().objects[a];
    r.rotation = 0.5;
    r.params[kDecoCellTilt] = 20;
    r.params[kDecoCellArc] = 30;
    Doc().header.mainSelection = a;
    g_renders = 0;
    ASSERT_TRUE(RunDecoTextMenuCommand(&view, 32779, CountingRender));
    EXPECT_EQ(0.0, r.rotation);
    EXPECT_EQ(0, r.params[kDecoCellTilt]);
    EXPECT_EQ(0, r.params[kDecoCellArc]);
    EXPECT_EQ(1, g_renders);   // b had nothing to reset
    EXPECT_EQ(1, UndoCount());
    (void)b;
    // Slant alone.
    r.params[kDecoCellTilt] = 10;
    r.params[kDecoCellArc] = 10;
    // 32777 clears the tilt only, leaving the arc at 10.
    ASSERT_TRUE(RunDecoTextMenuCommand(&view, 32777, CountingRender));
    EXPECT_EQ(0, r.params[kDecoCellTilt]);
    EXPECT_EQ(10, r.params[kDecoCellArc]);
}

TEST_F(DecoTextTest, LinkedMarginsSwitchFlipsInTheProfile)
{
    // Each run flips the stored value. The defaults passed to GetProfileInt are 0 and then 1, so a
    // value that was never written cannot pass either check.
    ASSERT_TRUE(RunDecoTextMenuCommand(&view, 32774, FakeRender));
    EXPECT_EQ(1, theApp.GetProfileInt("Last", "WakuRendo", 0));
    ASSERT_TRUE(RunDecoTextMenuCommand(&view, 32774, FakeRender));
    EXPECT_EQ(0, theApp.GetProfileInt("Last", "WakuRendo", 1));
    // An id the menu does not handle returns false.
    EXPECT_FALSE(RunDecoTextMenuCommand(&view, 558, FakeRender));
}

TEST(DecoTextFileNameTest, OffersASafeName)
{
    // Each case pairs an input text with the expected name. Path and reserved characters become
    // underscores, and device names get a leading underscore, but COM10 and CONSOLE stay as they
    // are. Outer spaces and dots are dropped, and the name is cut at 40 bytes without splitting a
    // double-byte character.
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        {"装飾文字", "装飾文字"},
        {"..\\..\\Windows\\system.ini", "_.._Windows_system.ini"},
        {"C:/temp/a", "C__temp_a"},
        {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
        {"一行目\r\n二行目\t", "一行目__二行目_"},
        {"表示", "表示"},   // trail byte 0x5C of the first character stays
        {"ソフト", "ソフト"},   // trail byte 0x5C again
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"Com1", "_Com1"},
        {"LPT9.bmp", "_LPT9.bmp"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
        {"  . name . ", "name"},
        {"...", ""},
        {"", ""},
        // 25 double-byte characters: the first 20 (40 bytes).
        {"あいうえおかきくけこさしすせそたちつてとなにぬねの", "あいうえおかきくけこさしすせそたちつてと"},
        // 39 single bytes and a double-byte character: the character is not cut.
        {"123456789012345678901234567890123456789あ", "123456789012345678901234567890123456789"},
    };
    // A failing case prints its input beside the message.
    for (const Case& c : cases)
        EXPECT_EQ(c.name, DecoTextFileName(c.text)) << c.text;
    // A lone lead byte at the end is dropped.
    EXPECT_EQ("ab", DecoTextFileName(std::string("ab\x82", 3)));
}
