// The view's defaults and attribute commands: the profile written from the
// main selection and read back by AddObject, transparent colours, the picture
// replaced from a file, and the connector-end commands, each an undo step that
// marks the document modified.
#include <cstdlib>
#include <string>
#include <vector>
#include "core/picture_io.h"
#include "core/doc_buffers.h"
#include "editor/add_object.h"
#include "editor/attribute_commands.h"
#include "editor/object_defaults.h"
#include "fw/profile.h"
#include "tests/common/test_support.h"
#include "tests/editor/editor_command_fixture.h"

namespace {

class AttributeCommands : public EditorCommandTest {};

// Builds an end style whose six trailing fields are seed + 1 to seed + 6, so ends made from
// different seeds differ in every field and a copy from the wrong end shows up in any of them.
ArcEndStyle End(int kind, int seed)
{
    return ArcEndStyle{kind, seed + 1, seed + 2, seed + 3, seed + 4, seed + 5, seed + 6};
}

bool SameEnd(const ArcEndStyle& a, const ArcEndStyle& b)
{
    // Compares the two records byte for byte, so every field of the end style has to match, not
    // just its kind.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

TEST_F(AttributeCommands, ObjectDefaultsRoundTripIntoANewNode)
{
    // Adds a selected node on slide 0 and returns its index; these values are then set on it and
    // should come back through the profile.
    const int i = Add(kObjectKindNode, 0, true);
    ObjectRecord& r = Doc().objects[i];
    r.dialRadius = 77;
    r.fill.fillKind = kFillSolid;
    r.fill.fillColour = 0x123456;
    r.shadowColour = 0x010203;
    r.shadowX = 9;
    r.shadowY = -4;
    r.shadowSize = 120;
    r.lineColour = 0x00FF00;
    r.lineWidth = 6;
    r.lineStyle = 2;
    r.textRotates = 1;
    r.showConnection = 1;
    r.startEnd = End(kEndCircle, 10);
    r.endEnd = End(kEndSquare, 20);
    std::strcpy(r.faceName, "ＭＳ ゴシック");
    r.fontSize = 18;
    r.fontBold = 1;
    r.fontUnderline = 1;
    // The defaults command works only on the main selection; with none set it shows nothing and
    // writes nothing, as the next test shows.
    Doc().header.mainSelection = i;

    // The fixture's recorder answers the question, so the command shows two messages: the yes/no
    // question, then the confirmation that the defaults were set.
    ASSERT_TRUE(Command(368));
    ASSERT_EQ(2u, messages.Messages().size());
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), messages.Messages()[0].flags);
    EXPECT_EQ(0u, messages.Messages()[0].text.find("このオブジェクトの設定を初期値にしてもよろしいですか"));
    EXPECT_EQ("初期値に設定しました", messages.Messages()[1].text);

    EXPECT_EQ(77, FwProfile::GetInt("NODE", "RoundR", 0));
    // The colour is stored as decimal text: 0x123456 is 1·16^5 + 2·16^4 + 3·16^3 + 4·16^2 + 5·16 +
    // 6 = 1193046.
    EXPECT_EQ("1193046", FwProfile::GetString("NODE", "refMen", ""));   // colours as decimal text
    EXPECT_EQ(1, FwProfile::GetInt("NODE", "RoundText", 0));
    EXPECT_EQ(1, FwProfile::GetInt("NODE", "DspLineText", 0));
    // EndStyle1 holds the kind of the start end, and the keys ending in 2 hold the end end.
    EXPECT_EQ(kEndCircle, FwProfile::GetInt("NODE", "EndStyle1", 0));
    // This is the last field of the end end built from seed 20, that is 20 + 6.
    EXPECT_EQ(26, FwProfile::GetInt("NODE", "EndLineStyle2", 0));
    // This is the third trailing field of the same end, 20 + 3, read back as a colour.
    EXPECT_EQ(23, FwProfile::GetColour("NODE", "refEnd2", 0));
    // The fallback -1 comes back only because the ARC section has no such key.
    EXPECT_EQ(-1, FwProfile::GetInt("ARC", "RoundR", -1));   // a node writes no connector defaults

    // A new node takes them.
    NewObjectParams p;
    p.kind = kObjectKindNode;
    p.type = 2;
    // AddObject reports 1 on success and appends the record, so the new node is the last one, at
    // objectCount - 1.
    ASSERT_EQ(1, AddObject(p));
    const ObjectRecord& n = Doc().objects[Doc().header.objectCount - 1];
    EXPECT_EQ(77, n.dialRadius);
    EXPECT_EQ(0x010203, n.shadowColour);
    EXPECT_EQ(9, n.shadowX);
    EXPECT_EQ(-4, n.shadowY);
    EXPECT_EQ(120, n.shadowSize);
    EXPECT_EQ(0x00FF00, n.lineColour);
    EXPECT_EQ(6, n.lineWidth);
    // The face name holds full-width characters, so this checks that the string comes back whole
    // through the profile.
    EXPECT_STREQ("ＭＳ ゴシック", n.faceName);
    EXPECT_EQ(18, n.fontSize);
    EXPECT_EQ(1, n.fontBold);
    EXPECT_EQ(1, n.fontUnderline);
}

TEST_F(AttributeCommands, NoColourLeavesTheStoredColourAndConnectorsWriteArc)
{
    // These colours are stored before the write so the test can show that a kNoColour fill or line
    // leaves them as they were.
    profile.WriteString("ARC", "refMen", "4660");
    profile.WriteString("ARC", "refLine", "255");
    const int i = AddConnector(0, true, 0, 0, 100, 100);
    Doc().objects[i].fill.fillColour = kNoColour;
    Doc().objects[i].fill.fillKind = kFillNone;
    Doc().objects[i].lineColour = kNoColour;
    Doc().objects[i].lineWidth = 4;
    Doc().header.mainSelection = i;
    // This calls the writer directly, so no question is asked; a connector writes to the ARC
    // section rather than NODE.
    WriteObjectDefaults(Doc().objects[i]);
    EXPECT_EQ("4660", FwProfile::GetString("ARC", "refMen", ""));
    EXPECT_EQ("255", FwProfile::GetString("ARC", "refLine", ""));
    // The fill kind and the line width are written even though the colours beside them are kept.
    EXPECT_EQ(kFillNone, FwProfile::GetInt("ARC", "MenType", -5));
    EXPECT_EQ(4, FwProfile::GetInt("ARC", "Futosa", 0));
}

TEST_F(AttributeCommands, AnsweringNoOrNoSelectionWritesNothing)
{
    const int i = Add(kObjectKindNode, 0, true);
    Doc().objects[i].dialRadius = 99;
    // Add does not set the main selection, so the command returns without a question.
    ASSERT_TRUE(Command(368));   // no main selection
    EXPECT_TRUE(messages.Messages().empty());
    Doc().header.mainSelection = i;
    // While this recorder exists every question is answered No.
    apptest::MessageRecorder no(IDNO);
    ASSERT_TRUE(Command(368));
    // The text-defaults command asks its own question, which is also refused.
    ASSERT_TRUE(Command(460));
    // Only the two questions were shown and no confirmation, and neither the NODE nor the TEXT
    // section got a key.
    EXPECT_EQ(2u, no.Messages().size());   // the two questions only
    EXPECT_EQ(-1, FwProfile::GetInt("NODE", "RoundR", -1));
    EXPECT_EQ(-1, FwProfile::GetInt("TEXT", "AlignH", -1));
}

TEST_F(AttributeCommands, TextDefaultsRoundTripIntoANewRecord)
{
    const int i = Add(kObjectKindNode, 0, true);
    ObjectRecord& r = Doc().objects[i];
    r.marginLeft = 1;
    r.marginTop = 2;
    r.marginRight = 3;
    r.marginBottom = 4;
    r.alignH = kAlignRight;
    r.alignV = kAlignBottom;
    r.lineSpacing = 9;
    r.wordWrap = 0;
    r.verticalWriting = kWriteVerticalRtl;
    r.textColour = 0x0000FF;
    r.textBackColour = 0x00FFFF;
    r.frameLineWidth = 3;
    r.frameLineStyle = 1;
    r.frameRounding = 12;
    r.frameShadowColour = 0x808080;
    r.frameShadowX = 7;
    r.frameShadowY = 8;
    r.frameShadowDirection = 1;
    Doc().header.mainSelection = i;
    // The text-defaults command writes the record's text and frame settings to the TEXT section.
    ASSERT_TRUE(Command(460));
    ASSERT_EQ(2u, messages.Messages().size());
    EXPECT_EQ(0u, messages.Messages()[0].text.find("このテキスト矩形の設定を初期値にしてもよろしいですか"));
    // The margins are numbered from 0, left, top, right, bottom, so Margin2 holds marginRight,
    // which is 3.
    EXPECT_EQ(3, FwProfile::GetInt("TEXT", "Margin2", 0));
    EXPECT_EQ(12, FwProfile::GetInt("TEXT", "TextMarumi", 0));
    EXPECT_EQ(1, FwProfile::GetInt("TEXT", "TextLight", 0));

    ObjectRecord fresh;
    // A fresh record filled with defaults now reads the TEXT values just written.
    FillObjectRecordDefaults(fresh, kObjectKindNode, false, 0, 0, 0);
    EXPECT_EQ(1, fresh.marginLeft);
    EXPECT_EQ(4, fresh.marginBottom);
    EXPECT_EQ(kAlignRight, fresh.alignH);
    EXPECT_EQ(kAlignBottom, fresh.alignV);
    EXPECT_EQ(9, fresh.lineSpacing);
    EXPECT_EQ(0, fresh.wordWrap);
    EXPECT_EQ(kWriteVerticalRtl, fresh.verticalWriting);
    EXPECT_EQ(0x0000FF, fresh.textColour);
    EXPECT_EQ(0x00FFFF, fresh.textBackColour);
    EXPECT_EQ(3, fresh.frameLineWidth);
    EXPECT_EQ(0x808080, fresh.frameShadowColour);
    EXPECT_EQ(8, fresh.frameShadowY);
}

TEST_F(AttributeCommands, ClearingTransparentColoursIsAnUndoStep)
{
    const int a = Add(kObjectKindNode, 0, true);
    const int b = Add(kObjectKindNode, 0, false);
    const int c = Add(kObjectKindNode, 1, true);
    // All three share one colour, so only selection and slide decide which one is cleared.
    for (int i : {a, b, c})
        Doc().objects[i].transparentColour = 0xFFFFFF;
    // The command clears the colour only on selected objects of the current slide.
    ASSERT_TRUE(Command(481));
    EXPECT_EQ(kNoColour, Doc().objects[a].transparentColour);
    EXPECT_EQ(0xFFFFFF, Doc().objects[b].transparentColour);   // not selected
    EXPECT_EQ(0xFFFFFF, Doc().objects[c].transparentColour);   // another slide
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    // Undoing one step brings back the colour on the one object that changed.
    UndoRedo(&view, 1);
    EXPECT_EQ(0xFFFFFF, Doc().objects[a].transparentColour);
    // Nothing to clear: no undo step.
    DiscardUndoSnapshots();
    Doc().objects[a].transparentColour = kNoColour;
    // With no selected object holding a colour, no snapshot is taken, so the count stays at 0.
    ASSERT_TRUE(Command(481));
    EXPECT_EQ(0, UndoCount());
}

TEST_F(AttributeCommands, PickColourModeToggles)
{
    // Each call flips the mode between 1 and 0.
    ASSERT_TRUE(Command(480));
    EXPECT_EQ(1, view.pickColourMode);
    ASSERT_TRUE(Command(480));
    EXPECT_EQ(0, view.pickColourMode);
}

TEST_F(AttributeCommands, CopiedEndsGoToTheSelectedConnectorsOfTheSlide)
{
    const int source = AddConnector(0, true, 0, 0, 100, 0);
    Doc().objects[source].startEnd = End(kEndCircle, 30);
    Doc().objects[source].endEnd = End(kEndArrow, 40);
    Doc().header.mainSelection = source;
    // Two held records, one with a text buffer, stand in the clipboard so the test can show that
    // copying the ends releases them.
    view.clipboard.objectCount = 2;
    view.clipboard.objects = static_cast<ObjectRecord*>(calloc(2, sizeof(ObjectRecord)));
    view.clipboard.objects[0].text = NewTextBuffer(4);
    ASSERT_TRUE(Command(350));
    EXPECT_EQ(-1, view.clipboard.objectCount);
    EXPECT_EQ(nullptr, view.clipboard.objects);   // the held records are gone
    EXPECT_EQ(0, UndoCount());                   // copying changes no object

    // The source is deselected so it is not itself a target of the apply.
    Doc().objectRuntimes[source].selected = 0;
    const int target = AddConnector(0, true, 0, 0, 50, 50);
    // This connector is selected but on slide 1, so it must keep its own ends.
    const int other = AddConnector(1, true, 0, 0, 50, 50);
    const int node = Add(kObjectKindNode, 0, true);
    const ArcEndStyle before = Doc().objects[other].startEnd;
    const ArcEndStyle nodeBefore = Doc().objects[node].startEnd;
    // The apply reaches only selected connectors of the current slide; the selected node keeps its
    // ends.
    ASSERT_TRUE(Command(351));
    EXPECT_TRUE(SameEnd(End(kEndCircle, 30), Doc().objects[target].startEnd));
    EXPECT_TRUE(SameEnd(End(kEndArrow, 40), Doc().objects[target].endEnd));
    EXPECT_TRUE(SameEnd(before, Doc().objects[other].startEnd));
    EXPECT_TRUE(SameEnd(nodeBefore, Doc().objects[node].startEnd));
    EXPECT_EQ(0, view.clipboard.objectCount);   // the apply command is off again
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    // Without the memory the apply command does nothing.
    Doc().objects[target].startEnd = End(kEndNone, 0);
    ASSERT_TRUE(Command(351));
    EXPECT_EQ(kEndNone, Doc().objects[target].startEnd.endKind);
}

TEST_F(AttributeCommands, CopyBetweenTheEndsOfTheMainSelection)
{
    struct Case {
        int handle;
        UINT command;
        bool startOverEnd;
    } cases[] = {{0, 396, true}, {9, 396, false}, {0, 397, false}, {9, 397, true}};
    for (const Case& c : cases) {
        DiscardUndoSnapshots();
        // The flag and the undo list are reset each round so Modified and UndoCount speak for this
        // case alone.
        theApp.Document()->SetModifiedFlag(false);
        // Emptying the list makes each case build its connector again at the same index.
        Doc().header.objectCount = 0;
        const int i = AddConnector(0, true, 0, 0, 100, 0);
        ObjectRecord& r = Doc().objects[i];
        r.startEnd = End(kEndArrow, 1);
        r.endEnd = End(kEndSquare, 2);
        Doc().header.mainSelection = i;
        Doc().header.selectedHandle = c.handle;
        ASSERT_TRUE(Command(c.command));
        const ArcEndStyle expected = c.startOverEnd ? End(kEndArrow, 1) : End(kEndSquare, 2);
        EXPECT_TRUE(SameEnd(expected, r.startEnd)) << c.command << " " << c.handle;
        EXPECT_TRUE(SameEnd(expected, r.endEnd)) << c.command << " " << c.handle;
        EXPECT_EQ(1, UndoCount()) << c.command;
        EXPECT_TRUE(Modified()) << c.command;
    }
}

TEST_F(AttributeCommands, ExchangeTheEndsOfOneOrOfEveryConnectorOfTheSlide)
{
    int arcs[3];
    for (int k = 0; k < 3; ++k) {
        // Only the middle connector, where k is 1, is selected.
        arcs[k] = AddConnector(0, k == 1, 0, 0, 100, 100);
        Doc().objects[arcs[k]].startEnd = End(kEndArrow, k);
        Doc().objects[arcs[k]].endEnd = End(kEndNone, 10 + k);
    }
    const int elsewhere = AddConnector(1, false, 0, 0, 100, 100);
    Doc().objects[elsewhere].startEnd = End(kEndArrow, 50);
    Doc().header.mainSelection = arcs[1];
    // This command swaps the two ends of the main selection only, so arcs[0] keeps its start end.
    ASSERT_TRUE(Command(399));
    EXPECT_TRUE(SameEnd(End(kEndNone, 11), Doc().objects[arcs[1]].startEnd));
    EXPECT_TRUE(SameEnd(End(kEndArrow, 0), Doc().objects[arcs[0]].startEnd));
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    // This command swaps the ends of every connector on slide 0, selected or not, so arcs[1]
    // returns to its first order; the one on slide 1 is untouched.
    ASSERT_TRUE(Command(349));
    EXPECT_TRUE(SameEnd(End(kEndNone, 10), Doc().objects[arcs[0]].startEnd));
    EXPECT_TRUE(SameEnd(End(kEndArrow, 1), Doc().objects[arcs[1]].startEnd));   // back again
    EXPECT_TRUE(SameEnd(End(kEndArrow, 2), Doc().objects[arcs[2]].endEnd));
    EXPECT_TRUE(SameEnd(End(kEndArrow, 50), Doc().objects[elsewhere].startEnd));
    EXPECT_EQ(2, UndoCount());
}

TEST_F(AttributeCommands, SelectAnEnd)
{
    struct Case {
        int before;
        UINT command;
        int after;
    } cases[] = {{99, 371, 0}, {0, 372, 9}, {0, 395, 9}, {9, 395, 0}, {99, 395, 0}};
    for (const Case& c : cases) {
        Doc().header.selectedHandle = c.before;
        ASSERT_TRUE(Command(c.command));
        EXPECT_EQ(c.after, Doc().header.selectedHandle) << c.command << " from " << c.before;
    }
}

class ReplaceImage : public AttributeCommands {
protected:
    void SetUp() override
    {
        AttributeCommands::SetUp();
        // Each test gets its own temporary folder, which TearDown removes.
        folder = testsupport::MakeTempFolder("replaceimage");
    }
    void TearDown() override
    {
        testsupport::RemoveTree(folder);
        AttributeCommands::TearDown();
    }
    // Writes a w by h bitmap, made compatible with the screen, as BMP file bytes and returns the
    // file's path.
    std::string WriteBmp(const std::string& name, int w, int h)
    {
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        // The screen DC is needed only to create the bitmap, so it is released at once.
        ReleaseDC(nullptr, screen);
        std::vector<unsigned char> bytes;
        EXPECT_EQ(1, BitmapToBmpBytes(bitmap, bytes));
        DeleteObject(bitmap);
        std::string path = folder + "\\" + name;
        EXPECT_TRUE(testsupport::WriteFileBytes(path, bytes));
        return path;
    }
    std::string folder;
};

TEST_F(ReplaceImage, NewPictureLinkAndAnUndoStepBringingTheOldOneBack)
{
    const int i = Add(kObjectKindNode, 0, true);
    Doc().objects[i].nodeType = kNodeTypePicture;
    // The picture is 30 by 20 and the file will be 64 by 48, so the widths differ and show which
    // picture is held.
    Doc().objects[i].picture = BlankPicture(30, 20);
    Doc().header.mainSelection = i;
    IPicture* old = Doc().objects[i].picture;
    ASSERT_NE(nullptr, old);
    OLE_XSIZE_HIMETRIC oldWidth = 0, width = 0;
    OLE_YSIZE_HIMETRIC oldHeight = 0, height = 0;
    ASSERT_EQ(S_OK, old->get_Width(&oldWidth));
    ASSERT_EQ(S_OK, old->get_Height(&oldHeight));
    // The link may be null, and a null link is compared as an empty string.
    const std::string oldLink = Doc().objects[i].link.get() ? Doc().objects[i].link.get() : "";

    const std::string path = WriteBmp("new.bmp", 64, 48);
    ASSERT_EQ(1, ReplaceImageFromFile(&view, path));
    ASSERT_NE(nullptr, Doc().objects[i].picture.get());
    EXPECT_STREQ(("file:///" + path).c_str(), Doc().objects[i].link.get());
    ASSERT_EQ(S_OK, Doc().objects[i].picture.get()->get_Width(&width));
    EXPECT_NE(oldWidth, width);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());

    // A file that is no picture: refused; its step (the snapshot comes before
    // the file is read) brings back the picture it was to replace, and the
    // step before it the first one.
    const OLE_XSIZE_HIMETRIC newWidth = width;
    const std::string bad = folder + "\\bad.bmp";
    // Ten 'x' bytes are not a picture, so the read fails.
    ASSERT_TRUE(testsupport::WriteFileBytes(bad, std::vector<unsigned char>(10, 'x')));
    messages.Clear();
    // The function returns 0, yet the count rises to 2, because the snapshot is taken before the
    // file is read.
    EXPECT_EQ(0, ReplaceImageFromFile(&view, bad));
    EXPECT_EQ(2, UndoCount());
    // Undoing the failed step leaves the picture and link of the first replacement.
    UndoRedo(&view, 1);
    ASSERT_NE(nullptr, Doc().objects[i].picture.get());
    ASSERT_EQ(S_OK, Doc().objects[i].picture.get()->get_Width(&width));
    EXPECT_EQ(newWidth, width);
    EXPECT_STREQ(("file:///" + path).c_str(), Doc().objects[i].link.get());
    // The second undo brings back the first picture.
    UndoRedo(&view, 1);
    // The old picture, of its own size, with the old link.
    IPicture* back = Doc().objects[i].picture.get();
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(S_OK, back->get_Width(&width));
    ASSERT_EQ(S_OK, back->get_Height(&height));
    EXPECT_EQ(oldWidth, width);
    EXPECT_EQ(oldHeight, height);
    EXPECT_EQ(oldLink, Doc().objects[i].link.get() ? Doc().objects[i].link.get() : "");
}

}  // namespace
