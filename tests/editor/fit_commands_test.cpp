// The view's fitting commands in slide coordinates: attribute groups copied
// to the other selected nodes, objects brought into the slide, text frames
// centred, the real size of a picture, reversed connectors, fit to text.
#include <algorithm>
#include <cstdlib>
#include "editor/fit_commands.h"
#include "core/doc_buffers.h"
#include "render/nodesub.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editor_command_fixture.h"

namespace {

// Exercises the view's fitting commands by building objects in the shared document, running one
// command by its number through Command, and then reading back the object records, the slide
// header, the message log, the undo count and the modified flag. Most tests add nodes or
// connectors with Add or AddConnector, mark one as the main selection for the commands that copy
// from it, and keep references to the records so results are read straight from them. Text gives
// each test its own text buffer from NewTextBuffer, so the commands and DeleteTextBuffer handle it
// like the document's other text. RealSize adds a helper that places a selected picture node away
// from the slide's centre for the real-size command.
class FitCommands : public EditorCommandTest {
protected:
    char* Text(const char* s)
    {
        // One byte more than strlen leaves room for the terminating zero, so the strcpy below
        // stays inside the buffer.
        char* t = NewTextBuffer(std::strlen(s) + 1);
        std::strcpy(t, s);
        return t;
    }
};

TEST_F(FitCommands, TypeGroupGivesTheNewTypesDefaultParameters)
{
    const int m = Add(kObjectKindNode, 0, true);
    Doc().objects[m].nodeType = 3;   // ellipse
    // SetTypeDefaults fills the main node's params for type 3, giving the memcmp below a full set
    // of that type's parameters to compare against.
    CNodeSub::SetTypeDefaults(Doc(), 0, m, 0, 0);
    const int t = Add(kObjectKindNode, 0, true);
    // A value no default holds, so an equal memcmp afterwards shows the target's params were
    // overwritten, not that both happened to hold the same defaults.
    Doc().objects[t].params[3] = 4242;
    // A selected picture node is included to show that the type group passes over pictures.
    const int picture = Add(kObjectKindNode, 0, true);
    Doc().objects[picture].nodeType = kNodeTypePicture;
    Doc().header.mainSelection = m;
    // One command retypes every selected target; the single undo step below covers all of them.
    ASSERT_TRUE(Command(464));
    EXPECT_EQ(3, Doc().objects[t].nodeType);
    EXPECT_EQ(0, std::memcmp(Doc().objects[m].params, Doc().objects[t].params, sizeof(Doc().objects[m].params)));
    EXPECT_EQ(kNodeTypePicture, Doc().objects[picture].nodeType);   // pictures are no targets
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(FitCommands, SmallGroupsCopyTheirFieldsOnly)
{
    const int m = Add(kObjectKindNode, 0, true);
    ObjectRecord& main = Doc().objects[m];
    main.fill.fillKind = kFillSolid;
    main.fill.fillColour = 0x112233;
    main.lineColour = 0x445566;
    main.lineWidth = 7;
    main.lineStyle = 3;
    main.verticalWriting = 1;
    main.textColour = 0x0000FF;
    std::strcpy(main.faceName, "Arial");
    main.fontSize = 30;
    main.fontItalic = 1;
    main.shadowX = 77;
    Doc().header.mainSelection = m;
    const int t = Add(kObjectKindNode, 0, true);
    const int unselected = Add(kObjectKindNode, 0, false);
    ObjectRecord& r = Doc().objects[t];
    // The fill group alone: the line width, which belongs to the next group, must still differ
    // after this command.
    ASSERT_TRUE(Command(462));
    EXPECT_EQ(kFillSolid, r.fill.fillKind);
    EXPECT_EQ(0x112233, r.fill.fillColour);
    EXPECT_NE(7, r.lineWidth);
    // The line group brings colour, width and style, while the font size from the text group has
    // not arrived yet.
    ASSERT_TRUE(Command(463));
    EXPECT_EQ(0x445566, r.lineColour);
    EXPECT_EQ(7, r.lineWidth);
    EXPECT_EQ(3, r.lineStyle);
    EXPECT_NE(30, r.fontSize);
    // The text group brings writing direction, colour, face, size and italics; shadowX is in none
    // of the three groups and stays different.
    ASSERT_TRUE(Command(465));
    EXPECT_EQ(1, r.verticalWriting);
    EXPECT_EQ(0x0000FF, r.textColour);
    EXPECT_STREQ("Arial", r.faceName);
    EXPECT_EQ(30, r.fontSize);
    EXPECT_EQ(1, r.fontItalic);
    EXPECT_NE(77, r.shadowX);
    // The node added unselected is no target of any of the three groups.
    EXPECT_NE(7, Doc().objects[unselected].lineWidth);
    // Each group command is an undo step of its own, three in all.
    EXPECT_EQ(3, UndoCount());
}

TEST_F(FitCommands, EverythingButTheTextKeepsTheTargetsOwnBuffers)
{
    const int m = Add(kObjectKindNode, 0, true);
    ObjectRecord& main = Doc().objects[m];
    main.nodeType = 5;
    main.lineWidth = 9;
    main.centreX = 700;
    main.text = Text("main text");
    main.link = Text("http://example.invalid/");
    main.linkLength = 23;
    main.picture = BlankPicture(16, 16);
    Doc().header.mainSelection = m;

    const int t = Add(kObjectKindNode, 0, true);
    ObjectRecord& r = Doc().objects[t];
    // The target's own number, centre, text frame, text and link are set so the checks below can
    // tell which fields the command leaves alone.
    r.objectNumber = 55;
    r.centreX = 111;
    r.centreY = 222;
    r.textRect = RECT{1, 2, 3, 4};
    r.text = Text("own");
    r.textLength = 3;
    r.link = Text("old link");
    // Kept so the check below can show the target still holds this very buffer, not a copy of the
    // main text or a reallocated one.
    char* ownText = r.text;

    ASSERT_TRUE(Command(32944));
    EXPECT_EQ(5, r.nodeType);
    EXPECT_EQ(9, r.lineWidth);
    // Number, centre and text frame are the target's own and stay as they were.
    EXPECT_EQ(55, r.objectNumber);
    EXPECT_EQ(111, r.centreX);
    EXPECT_EQ(222, r.centreY);
    EXPECT_EQ(4, r.textRect.bottom);
    EXPECT_EQ(ownText, r.text.get());
    EXPECT_EQ(3, r.textLength);
    ASSERT_NE(nullptr, r.link.get());
    // The link arrives as a separate buffer with the same text, replacing the target's old link.
    EXPECT_NE(main.link.get(), r.link.get());
    EXPECT_STREQ("http://example.invalid/", r.link.get());
    ASSERT_NE(nullptr, r.picture.get());
    // The picture is a separate object too, so releasing the main object's picture below leaves
    // the target's in place.
    EXPECT_NE(main.picture.get(), r.picture.get());

    // Deleting the main object's buffers leaves the copies whole.
    DeleteTextBuffer(main.link);
    main.link = nullptr;
    main.picture->Release();
    main.picture = nullptr;
    EXPECT_STREQ("http://example.invalid/", r.link.get());
}

// The main object's picture that cannot be shown reaches each target as a
// copy of its own that keeps its bytes, drawn as the placeholder.
TEST_F(FitCommands, EverythingButTheTextCopiesAPictureThatCannotBeShown)
{
    const std::vector<unsigned char> emf = testsupport::RefusedEmf();
    const int m = Add(kObjectKindNode, 0, true);
    // The main node holds those bytes at an 8 x 8 size; the target starts with no picture.
    Doc().objects[m].picture = doctest::PictureHoldingBytes(emf, 8, 8);
    Doc().header.mainSelection = m;
    const int t = Add(kObjectKindNode, 0, true);
    ASSERT_TRUE(Command(32944));
    IPicture* copy = Doc().objects[t].picture;
    ASSERT_NE(nullptr, copy);
    EXPECT_NE((IPicture*)Doc().objects[m].picture, copy);
    // The copy carries the same file bytes as the original.
    EXPECT_TRUE(testsupport::PictureFileBytes(copy) == emf);
    // Drawn at 30 x 20, the copy shows the placeholder rather than failing.
    EXPECT_TRUE(testsupport::DrawsPlaceholder(copy, 30, 20));
    // Each node holds its own picture after the command, so each is released once and its pointer
    // cleared.
    for (int i : {m, t}) {
        Doc().objects[i].picture->Release();
        Doc().objects[i].picture = nullptr;
    }
}

TEST_F(FitCommands, AMediaNodeGivesItsPictureAsAStill)
{
    const int m = Add(kObjectKindNode, 0, true);
    ObjectRecord& main = Doc().objects[m];
    main.nodeType = kNodeTypePicture;
    // The main node is a picture node marked as video, with its media bytes kept in its text.
    main.params[kParamMediaKind] = kMediaVideo;
    main.text = Text("RIFF....AVI ");
    main.textLength = 12;
    Doc().header.mainSelection = m;
    const int t = Add(kObjectKindNode, 0, true);
    Doc().objects[t].text = Text("a caption");
    ASSERT_TRUE(Command(32944));
    // The target does not become a media node, and because text is not copied its own caption
    // survives.
    EXPECT_FALSE(IsMediaNode(Doc().objects[t]));
    EXPECT_STREQ("a caption", Doc().objects[t].text.get());
}

TEST_F(FitCommands, NothingOutsideTheSlideIsStillAnUndoStep)
{
    // One node where Add places it, inside the slide, so the fit command finds nothing to move.
    Add(kObjectKindNode, 0, true);
    ASSERT_TRUE(Command(466));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("ビューからはみ出たオブジェクトはありません", messages.Messages()[0].text);
    // Even a run that moves nothing is recorded as an undo step, while the document is still
    // reported unmodified.
    EXPECT_EQ(1, UndoCount());
    EXPECT_FALSE(Modified());
}

TEST_F(FitCommands, ObjectsOutsideAreBroughtInAndCounted)
{
    const int node = Add(kObjectKindNode, 0, false);
    // The node starts left of the slide and below a 1000-high slide.
    Doc().objects[node].centreX = -50;
    Doc().objects[node].centreY = 1200;
    // A connector from x -100 to x 200, partly outside on the left.
    const int arc = AddConnector(0, false, -100, 100, 200, 100);
    const int inside = Add(kObjectKindNode, 0, false);
    ASSERT_TRUE(Command(466));
    const ObjectRecord& n = Doc().objects[node];
    // Brought in, the node's whole extent lies inside: its left edge at 0 or to the right, its
    // bottom at 1000 or above.
    EXPECT_GE(n.centreX - n.halfWidth, 0);
    EXPECT_LE(n.centreY + n.halfHeight, 1000);
    EXPECT_GE(Doc().objects[arc].fromX, 0);
    // The connector's length 200 - (-100) = 300 is kept, so both ends shift by the same amount.
    EXPECT_EQ(300, Doc().objects[arc].toX - Doc().objects[arc].fromX);   // moved whole
    // A node already inside stays at centreX 300, where Add placed it.
    EXPECT_EQ(300, Doc().objects[inside].centreX);
    ASSERT_EQ(1u, messages.Messages().size());
    // The one message counts what was moved: one node and one arc.
    EXPECT_EQ("ノード 1個、アーク 1個の位置をビュー内に納まるように調整しました", messages.Messages()[0].text);
    EXPECT_TRUE(Modified());
}

TEST_F(FitCommands, SeveralSlidesAskWhichOnes)
{
    // With two slides the command asks whether to work on every slide; both nodes start outside.
    Doc().header.slideCount = 2;
    const int here = Add(kObjectKindNode, 0, false);
    const int there = Add(kObjectKindNode, 1, false);
    Doc().objects[here].centreX = Doc().objects[there].centreX = -50;
    // Cancel stops the command before anything moves and before any undo step is taken.
    messages.SetAnswer(IDCANCEL);
    ASSERT_TRUE(Command(466));
    ASSERT_EQ(1u, messages.Messages().size());
    // The question is a yes, no or cancel box.
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION), messages.Messages()[0].flags);
    EXPECT_EQ(-50, Doc().objects[here].centreX);
    EXPECT_EQ(0, UndoCount());
    // No brings in only the objects of the current slide, leaving the one on slide 1 outside.
    messages.SetAnswer(IDNO);
    ASSERT_TRUE(Command(466));
    EXPECT_GT(Doc().objects[here].centreX, 0);
    EXPECT_EQ(-50, Doc().objects[there].centreX);
    // Yes works on every slide, and afterwards slide 0 is the current one.
    messages.SetAnswer(IDYES);
    ASSERT_TRUE(Command(466));   // Yes: every slide
    EXPECT_GT(Doc().objects[there].centreX, 0);
    EXPECT_EQ(0, Doc().header.currentSlide);
}

TEST_F(FitCommands, DetachedTextFramesCentreOnTheirObjects)
{
    const int node = Add(kObjectKindNode, 0, true);
    ObjectRecord& n = Doc().objects[node];
    n.centreX = 400;
    n.centreY = 500;
    n.textDetached = 1;
    n.text = Text("x");
    // A 100 x 40 frame at the slide's corner, far from the node centred at (400, 500).
    n.textRect = RECT{0, 0, 100, 40};
    // A connector from (100, 100) to (301, 501); its frame centres on the midpoint.
    const int arc = AddConnector(0, true, 100, 100, 301, 501);
    ObjectRecord& a = Doc().objects[arc];
    a.textDetached = 1;
    a.text = Text("y");
    a.textRect = RECT{0, 0, 60, 20};
    // A detached frame without text is left where it is.
    const int noText = Add(kObjectKindNode, 0, true);
    Doc().objects[noText].textDetached = 1;
    Doc().objects[noText].textRect = RECT{0, 0, 10, 10};
    Doc().header.mainSelection = node;
    ASSERT_TRUE(Command(675));
    // Horizontal centring: a frame 100 wide about centreX 400 runs from 350 to 450.
    EXPECT_EQ(350, n.textRect.left);
    EXPECT_EQ(450, n.textRect.right);
    EXPECT_EQ(0, n.textRect.top);   // the other direction stays
    // The midpoint x is (100 + 301) / 2 = 200 with integer division, and a 60-wide frame about it
    // starts at 170.
    EXPECT_EQ(170, a.textRect.left);   // midpoint x 200
    EXPECT_EQ(0, Doc().objects[noText].textRect.left);
    ASSERT_TRUE(Command(676));
    // Vertical centring: a frame 40 high about centreY 500 runs from 480 to 520.
    EXPECT_EQ(480, n.textRect.top);
    EXPECT_EQ(520, n.textRect.bottom);
    // The midpoint y is (100 + 501) / 2 = 300, and a 20-high frame about it starts at 290.
    EXPECT_EQ(290, a.textRect.top);    // midpoint y 300
    // Horizontal and vertical centring are separate commands and separate undo steps.
    EXPECT_EQ(2, UndoCount());
}

class RealSize : public FitCommands {
protected:
    // Adds a selected picture node holding a blank w x h picture and makes it the main selection,
    // so the real-size command acts on it.
    int AddPicture(int w, int h)
    {
        const int i = Add(kObjectKindNode, 0, true);
        Doc().objects[i].nodeType = kNodeTypePicture;
        Doc().objects[i].picture = BlankPicture(w, h);
        // Placed near the left edge, so a picture that grows is pushed back inside and the test
        // can see it move.
        Doc().objects[i].centreX = 100;
        Doc().objects[i].centreY = 900;
        Doc().header.mainSelection = i;
        return i;
    }
};

TEST_F(RealSize, ALargerPictureGrowsTheSlideAfterTheQuestion)
{
    const int i = AddPicture(1200, 900);
    // Answering No to the question leaves the slide 1000 wide and records no undo step.
    messages.SetAnswer(IDNO);
    ASSERT_TRUE(Command(700));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("イメージサイズがビューのサイズを超えます\nビューのサイズを調整してもよろしいですか",
              messages.Messages()[0].text);
    EXPECT_EQ(1000, Doc().header.slideWidth);
    EXPECT_EQ(0, UndoCount());
    messages.SetAnswer(IDYES);
    ASSERT_TRUE(Command(700));
    const ObjectRecord& r = Doc().objects[i];
    EXPECT_EQ(1200, Doc().header.slideWidth);
    // Only the side that is too small grows: 900 fits in the slide's 1000 height, so the height
    // stays.
    EXPECT_EQ(1000, Doc().header.slideHeight);
    EXPECT_EQ(600, r.halfWidth);
    EXPECT_EQ(450, r.halfHeight);
    // Half width 600 about centreX 100 would put the left edge at -500, so the node is moved to
    // centreX 600 with its left edge at 0.
    EXPECT_EQ(600, r.centreX);   // left edge pulled to 0
    EXPECT_EQ(900, r.centreY);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(RealSize, ASmallerPictureAsksNothing)
{
    const int i = AddPicture(200, 100);
    ASSERT_TRUE(Command(700));
    // A picture that fits the slide raises no question.
    EXPECT_TRUE(messages.Messages().empty());
    // The node takes the picture's size, 200 x 100, as half sizes 100 and 50.
    EXPECT_EQ(100, Doc().objects[i].halfWidth);
    EXPECT_EQ(50, Doc().objects[i].halfHeight);
    EXPECT_EQ(1000, Doc().header.slideWidth);
}

// A picture kept as its bytes alone is as large as its header claims, up to
// 32,767 pixels a side, where every picture with pixels is at most a
// slide's largest size. Its real size grows the slide to no more than
// that, and the node to no more than the slide; the picture and its bytes
// stay.
TEST_F(RealSize, APictureKeptAsItsBytesGrowsTheSlideNoFurtherThanItsLargestSize)
{
    const struct {
        const char* what;
        int claimedWidth, claimedHeight, slideWidth, slideHeight;
    } cases[] = {
        {"wider than a slide may be", 30000, 1200, kMaxSlideSize, 1200},
        {"taller than a slide may be", 1200, 12000, 1200, kMaxSlideSize},
        {"within a slide's largest size", 4800, 700, 4800, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over with a 1000 x 1000 slide, no objects and no undo snapshots, so the
        // single undo step checked below belongs to this case.
        Doc().header.slideWidth = Doc().header.slideHeight = 1000;
        Doc().header.objectCount = 0;
        DiscardUndoSnapshots();
        const doctest::KeptPicture kept = {
            c.what, testsupport::WmfClaiming(testsupport::RefusedWmf(), 96, c.claimedWidth, c.claimedHeight), false};
        const int i = AddPicture(8, 8);
        // AddPicture's blank picture is released and replaced, so the node holds only the picture
        // loaded from the bytes.
        Doc().objects[i].picture->Release();
        Doc().objects[i].picture = doctest::LoadKeptPicture(kept);
        IPicture* picture = Doc().objects[i].picture;
        ASSERT_NE(nullptr, picture);
        messages.SetAnswer(IDYES);
        ASSERT_TRUE(Command(700));
        const ObjectRecord& r = Doc().objects[i];
        EXPECT_EQ(c.slideWidth, Doc().header.slideWidth);
        EXPECT_EQ(c.slideHeight, Doc().header.slideHeight);
        // The node is half the claimed size, capped at kMaxSlideSize: a claimed width of 30000
        // gives min(30000, kMaxSlideSize) / 2.
        EXPECT_EQ(std::min(c.claimedWidth, kMaxSlideSize) / 2, r.halfWidth);
        EXPECT_EQ(std::min(c.claimedHeight, kMaxSlideSize) / 2, r.halfHeight);
        // The node keeps the same picture object, and that object still holds exactly the bytes it
        // was loaded from.
        EXPECT_EQ(picture, static_cast<IPicture*>(r.picture));
        EXPECT_TRUE(testsupport::PictureFileBytes(r.picture) == kept.bytes);
        EXPECT_EQ(1, UndoCount());
        // The one reference the node holds is released here and the pointer cleared before the
        // next case.
        picture->Release();
        Doc().objects[i].picture = nullptr;
    }
}

TEST_F(FitCommands, ReversedConnectorsCarryTheirArrowToTheOldStart)
{
    struct Case {
        int arcKind;
        int swapA, swapB;   // cells swapped with each other (pairs of x, y), 0 none
        int swapC, swapD;
    } cases[] = {{0, 0, 0, 0, 0}, {14, 225, 229, 0, 0}, {15, 225, 233, 227, 231}, {22, 225, 233, 227, 231}};
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        // A connector from (10, 20) to (300, 400), so the swapped ends are easy to read in the
        // checks.
        const int i = AddConnector(0, true, 10, 20, 300, 400);
        ObjectRecord& r = Doc().objects[i];
        r.arcKind = c.arcKind;
        r.fromObject = 4;
        r.toObject = 7;
        r.fromPoint = 2;
        r.toPoint = kConnectCentre;
        r.endEnd.endKind = kEndArrow;
        r.startEnd.endKind = kEndNone;
        // Every param cell gets its own value, 1000 plus its index, so any cell that moves shows
        // in the comparison.
        for (int k = 0; k < kParamCount; ++k)
            r.params[k] = 1000 + k;
        Doc().header.mainSelection = i;
        ASSERT_TRUE(Command(703));
        EXPECT_EQ(7, r.fromObject);
        EXPECT_EQ(4, r.toObject);
        EXPECT_EQ(kConnectCentre, r.fromPoint);
        EXPECT_EQ(2, r.toPoint);
        EXPECT_EQ(300, r.fromX);
        EXPECT_EQ(400, r.fromY);
        EXPECT_EQ(10, r.toX);
        EXPECT_EQ(20, r.toY);
        EXPECT_EQ(kEndArrow, r.endEnd.endKind);   // the arrow now points at the old start
        int expected[kParamCount];
        for (int k = 0; k < kParamCount; ++k)
            expected[k] = 1000 + k;
        // Cell numbers in the cases count from 225: cell a maps to params[a - 225] for x and the
        // next one for y, so 225 and 229 swap params[0..1] with params[4..5].
        auto swapPair = [&](int a, int b) {
            // A zero in a case means no swap in that slot.
            if (!a)
                return;
            std::swap(expected[a - 225], expected[b - 225]);
            std::swap(expected[a - 224], expected[b - 224]);
        };
        swapPair(c.swapA, c.swapB);
        swapPair(c.swapC, c.swapD);
        // All other cells must still hold their own values.
        EXPECT_EQ(0, std::memcmp(expected, r.params, sizeof(expected))) << c.arcKind;
    }
    // A selected node keeps its shape cells.
    Doc().header.objectCount = 0;
    const int node = Add(kObjectKindNode, 0, true);
    // A node given arc kind 14, whose connectors swap params[0] and params[4], must keep them in
    // place.
    Doc().objects[node].arcKind = 14;
    Doc().objects[node].params[0] = 5;
    Doc().objects[node].params[4] = 9;
    Doc().header.mainSelection = node;
    ASSERT_TRUE(Command(703));
    EXPECT_EQ(5, Doc().objects[node].params[0]);
}

TEST_F(FitCommands, FitToTheLaidOutText)
{
    struct Case {
        float zoom;
        RECT laid;
        bool detached;
        int halfWidth, halfHeight;
        RECT frame;
    } cases[] = {
        {1.0f, {10, 10, 110, 40}, false, 55, 20, {0, 0, 0, 0}},
        {2.0f, {20, 20, 220, 80}, false, 55, 20, {0, 0, 0, 0}},
        {1.0f, {10, 10, 110, 40}, true, 100, 80, {5, 5, 115, 45}},
        {0.5f, {5, 5, 55, 21}, true, 100, 80, {5, 5, 115, 47}},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        Doc().header.zoom = c.zoom;
        const int i = Add(kObjectKindNode, 0, true);
        ObjectRecord& r = Doc().objects[i];
        r.text = Text("text");
        r.textDetached = c.detached ? 1 : 0;
        r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 5;
        r.textRect = RECT{0, 0, 0, 0};
        // The laid-out bounds the command reads are set directly in the runtime record, in the
        // view's zoomed units.
        Doc().objectRuntimes[i].textBounds[0] = c.laid;
        Doc().header.mainSelection = i;
        ASSERT_TRUE(Command(714));
        EXPECT_EQ(c.halfWidth, r.halfWidth) << c.zoom;
        EXPECT_EQ(c.halfHeight, r.halfHeight) << c.zoom;
        // The node keeps its centre whichever way its size changes.
        EXPECT_EQ(300, r.centreX);
        EXPECT_EQ(0, std::memcmp(&c.frame, &r.textRect, sizeof(RECT))) << c.zoom << " " << r.textRect.left << ","
                                                                      << r.textRect.top << "," << r.textRect.right
                                                                      << "," << r.textRect.bottom;
    }
    // Nothing while a video is test-played.
    view.videoPreview.active = 1;
    // Snapshots are cleared first, so any step taken now would show in the count below.
    DiscardUndoSnapshots();
    ASSERT_TRUE(Command(714));
    EXPECT_EQ(0, UndoCount());
    view.videoPreview.active = 0;
}

TEST_F(FitCommands, Switches)
{
    // Command 715 toggles the rounding switch each time it runs.
    theApp.SysSwitches.DspRound = 1;
    ASSERT_TRUE(Command(715));
    EXPECT_EQ(0, theApp.SysSwitches.DspRound);
    ASSERT_TRUE(Command(715));
    EXPECT_EQ(1, theApp.SysSwitches.DspRound);
    view.textFrameTargeted = 1;
    // Command 716 clears textFrameTargeted.
    ASSERT_TRUE(Command(716));
    EXPECT_EQ(0, view.textFrameTargeted);
}

}  // namespace
