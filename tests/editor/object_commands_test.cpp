// Selecting by kind, the stacking order, quarter turns, bold and the other
// text commands on small documents, with their undo steps and modified mark.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "editor/app.h"
#include "core/doc_buffers.h"
#include "editor/m30715view.h"
#include "editor/object_commands.h"
#include "editor/selection_commands.h"
#include "core/undo.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_presets.h"
#include "res/editor_ids.h"
#include "res/tessaly_ids.h"
#include "tests/editor/editing_fixture.h"

namespace {

// Drives the editor's object and text commands on small documents and checks the records,
// selection flags, main selection, undo count and modified mark each one leaves. Most tests post a
// command id to the view through Command. Others call a command routine directly, such as
// SwapSelectedPair or ReplaceSelectedTexts, with message boxes answered by a MessageRecorder.
// FiveNodes stamps object numbers 100..104 so that Order can read any restacking back as the
// original indices 0..4. The text-dialog tests start a thread timer before sending the command,
// and AnswerTextDialog fills in and confirms the modal dialog while Command is still blocked
// inside it.
class ObjectCommands : public EditingWindow {
protected:
    // Five nodes numbered by their objectNumber 100..104.
    void FiveNodes()
    {
        // Each node sits 100 px right of the last, on y = 300, and is 20 x 20. The stamped number
        // lets a node be found after it moves. With an empty document, the i-th added node lands
        // in slot i.
        for (int i = 0; i < 5; ++i) {
            AddNode(100 + 100 * i, 300, 20, 20);
            Doc().objects[i].objectNumber = 100 + i;
        }
    }
    // Maps each slot's objectNumber back to 0..4 in slot order, so {0, 2, 4, 1, 3} means nodes 1
    // and 3 now sit on top.
    std::vector<int> Order() const
    {
        std::vector<int> order;
        for (int i = 0; i < Doc().header.objectCount; ++i)
            order.push_back(Doc().objects[i].objectNumber - 100);
        return order;
    }
    // SendMessage is synchronous, so when it returns the handler has finished, including any modal
    // dialog or message box it ran.
    void Command(UINT id) { SendMessage(View()->Handle(), WM_COMMAND, id, 0); }
};

// The node added with the extra argument 1 is expected to stay unselected while both plain nodes
// and the table are selected. The main selection ends on the table, encoded as kTableSelectionBase
// plus its index.
TEST_F(ObjectCommands, SelectAllEndsOnTheTable)
{
    const int a = AddNode(100, 100, 20, 20);
    const int b = AddNode(300, 100, 20, 20);
    const int elsewhere = AddNode(300, 100, 20, 20, 1);
    const int table = AddTable(500, 500, 600, 600);
    Command(kCmdSelectAll);
    EXPECT_EQ(1, Doc().objectRuntimes[a].selected);
    EXPECT_EQ(1, Doc().objectRuntimes[b].selected);
    EXPECT_EQ(0, Doc().objectRuntimes[elsewhere].selected);
    EXPECT_EQ(1, Doc().tableRuntimes[table].selected);
    EXPECT_EQ(kTableSelectionBase + table, Doc().header.mainSelection);
}

// Each select-by-kind command replaces the whole selection, clearing the arc and the table
// selected before it. textDetached separates a text frame (framed) from a plain node (node).
TEST_F(ObjectCommands, SelectByKind)
{
    const int arc = AddConnector(10, 10, 200, 200);
    const int node = AddNode(300, 300, 20, 20);
    const int table = AddTable(500, 500, 600, 600);
    const int framed = AddNode(700, 300, 20, 20);
    Doc().objects[framed].textDetached = 1;
    Doc().objects[node].textDetached = 0;
    Select({arc}, {table}, arc);
    Command(kCmdSelectNodes);
    EXPECT_EQ(0, Doc().objectRuntimes[arc].selected);
    EXPECT_EQ(1, Doc().objectRuntimes[node].selected);
    EXPECT_EQ(0, Doc().tableRuntimes[table].selected);
    // Both nodes match kCmdSelectNodes, and the main selection is expected on framed, the
    // later-added one.
    EXPECT_EQ(framed, Doc().header.mainSelection);

    Command(kCmdSelectTables);
    EXPECT_EQ(0, Doc().objectRuntimes[node].selected);
    EXPECT_EQ(kTableSelectionBase + table, Doc().header.mainSelection);

    Command(kCmdSelectTextFrames);
    EXPECT_EQ(0, Doc().tableRuntimes[table].selected);
    EXPECT_EQ(1, Doc().objectRuntimes[framed].selected);
    EXPECT_EQ(0, Doc().objectRuntimes[node].selected);
    EXPECT_EQ(framed, Doc().header.mainSelection);
    // Selecting text frames also sets the view's textFrameTargeted flag.
    EXPECT_EQ(1, View()->textFrameTargeted);
}

// With no node on the slide, kCmdSelectNodes still deselects the arc, but the main index stays on
// the arc rather than becoming -1.
TEST_F(ObjectCommands, SelectNodesOnASlideWithoutNodesKeepsTheMainIndex)
{
    const int arc = AddConnector(10, 10, 200, 200);
    Select({arc}, {}, arc);
    Command(kCmdSelectNodes);
    EXPECT_EQ(0, Doc().objectRuntimes[arc].selected);
    EXPECT_EQ(arc, Doc().header.mainSelection);
    // Nothing is selected during a video test playback.
    View()->videoPreview.active = 1;
    Command(kCmdSelectConnectors);
    // The preview flag is cleared before the assertion, so a failing check cannot leave the view
    // in playback for later code.
    View()->videoPreview.active = 0;
    EXPECT_EQ(0, Doc().objectRuntimes[arc].selected);
}

// Both cases select nodes 1 and 3. Moving them to the top gives {0, 2, 4, 1, 3}, and moving them
// to the back gives {1, 3, 0, 2, 4}. Each group keeps its own relative order. The main selection
// is expected on slot 4 (node 3) for the top and on slot 0 (node 1) for the back.
TEST_F(ObjectCommands, FrontAndBackKeepTheOrderOfEachGroupAndUndo)
{
    struct Case {
        UINT id;
        std::vector<int> order;
        int main;
    };
    const Case cases[] = {{ID_MOST_TOP, {0, 2, 4, 1, 3}, 4}, {ID_MOST_BACK, {1, 3, 0, 2, 4}, 0}};
    for (const Case& c : cases) {
        // Freeing texts, emptying the object count and dropping snapshots lets FiveNodes refill
        // slots 0..4 and makes UndoCount start from zero for each case.
        Doc().FreeTexts();
        Doc().header.objectCount = 0;
        DiscardUndoSnapshots();
        FiveNodes();
        Select({1, 3}, {}, 1);
        // Clearing the mark first proves that the command itself sets it.
        SetModified(false);
        Command(c.id);
        EXPECT_EQ(c.order, Order()) << c.id;
        EXPECT_EQ(c.main, Doc().header.mainSelection);
        EXPECT_EQ(1, Doc().objectRuntimes[c.main].selected);
        EXPECT_TRUE(Modified());
        ASSERT_EQ(1, UndoCount());
        // One undo brings the original stacking back.
        UndoRedo(View(), 1);
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), Order());
    }
}

// With a table as the main selection, ID_MOST_TOP moves table 0 (left 0) to the last slot, so the
// lefts read 100, 200, 0, and the main index follows the table to slot 2.
TEST_F(ObjectCommands, FrontWithATableMainRestacksTables)
{
    for (int t = 0; t < 3; ++t)
        AddTable(100 * t, 0, 100 * t + 50, 50);
    Select({}, {0}, kTableSelectionBase + 0);
    Command(ID_MOST_TOP);
    EXPECT_EQ(100, Doc().tables[0].left);
    EXPECT_EQ(200, Doc().tables[1].left);
    EXPECT_EQ(0, Doc().tables[2].left);
    EXPECT_EQ(kTableSelectionBase + 2, Doc().header.mainSelection);
    EXPECT_EQ(1, UndoCount());
}

// With two objects and two tables selected, ID_CHANGE_POS exchanges objects 1 and 3 and also
// tables 0 and 1 (lefts 0 and 100 trade places), all in one undo step.
TEST_F(ObjectCommands, SwapExchangesBothPairs)
{
    FiveNodes();
    AddTable(0, 0, 50, 50);
    AddTable(100, 0, 150, 50);
    Select({1, 3}, {0, 1}, 1);
    Command(ID_CHANGE_POS);
    EXPECT_EQ((std::vector<int>{0, 3, 2, 1, 4}), Order());
    EXPECT_EQ(100, Doc().tables[0].left);
    EXPECT_EQ(0, Doc().tables[1].left);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommands, SwapNeedsBothOfThePairOnTheSlide)
{
    FiveNodes();
    // Node 4 is given slide index 1, so only node 2 of the selected pair remains on the current
    // slide.
    Doc().objects[4].slideIndex = 1;
    Select({2, 4}, {}, 2);
    EXPECT_EQ(0, SwapSelectedPair(View()));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), Order());
    EXPECT_EQ(0, UndoCount());

    // Disabled for one table and one object.
    const int table = AddTable(0, 0, 50, 50);
    Select({2}, {table}, 2);
    // UpdateSelectionCommand returns true when it handles the id, and it sets enabled for the menu
    // or button.
    FwCmdUI ui;
    ui.id = ID_CHANGE_POS;
    ASSERT_TRUE(UpdateSelectionCommand(View(), ui));
    EXPECT_FALSE(ui.enabled);
}

// A 90° turn from 0 is stored as 3π/2, which is 2π - π/2. A second turn gives 3π/2 - π/2 = π, and
// a 270° turn then adds π/2 back to 3π/2. The decorated text is expected to keep 3π/2 after the
// second 90° turn. Four commands make four undo steps.
TEST_F(ObjectCommands, QuarterTurnsAreStoredCounterClockwise)
{
    const double pi = 3.14159265358979;
    const int node = AddNode(300, 300, 40, 20);
    const int deco = AddNode(600, 300, 40, 20);
    Doc().objects[deco].kind = kObjectKindDecoText;
    Select({node, deco}, {}, node);
    Command(ID_ROUND_90);
    EXPECT_NEAR(3 * pi / 2, Doc().objects[node].rotation, 1e-6);
    EXPECT_NEAR(3 * pi / 2, Doc().objects[deco].rotation, 1e-6);
    Command(ID_ROUND_90);
    EXPECT_NEAR(pi, Doc().objects[node].rotation, 1e-6);
    EXPECT_NEAR(3 * pi / 2, Doc().objects[deco].rotation, 1e-6);
    Command(ID_ROUND_270);
    EXPECT_NEAR(3 * pi / 2, Doc().objects[node].rotation, 1e-6);
    Command(ID_ROUND_ZERO);
    EXPECT_EQ(0.0, Doc().objects[node].rotation);
    EXPECT_EQ(4, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommands, NoTiltStraightensALongStraightConnector)
{
    struct Case {
        int x2, y2;
        int fromY, toY;
    };
    // The first case runs from (200, 200) to (300, 240), and both ends end on y = 220, the mean of
    // 200 and 240. The second, nearly vertical case (3 across, 90 down) keeps its y values of 200
    // and 290. fromX stays 200 in both.
    for (const Case& c : {Case{100, 40, 20, 20}, Case{3, 90, 0, 90}}) {
        // Emptying the count reuses slot 0 for each case's connector.
        Doc().header.objectCount = 0;
        const int arc = AddConnector(200, 200, 200 + c.x2, 200 + c.y2);
        Select({arc}, {}, arc);
        Command(ID_ROUND_ZERO);
        EXPECT_EQ(200 + c.fromY, Doc().objects[arc].fromY) << c.x2;
        EXPECT_EQ(200 + c.toY, Doc().objects[arc].toY) << c.x2;
        EXPECT_EQ(200, Doc().objects[arc].fromX);
    }
}

// The main selection a is bold, so every selected object becomes not bold, b included, in a single
// undo step.
TEST_F(ObjectCommands, BoldFollowsTheOppositeOfTheMainSelection)
{
    const int a = AddNode(100, 100, 20, 20);
    const int b = AddNode(300, 100, 20, 20);
    const int c = AddNode(500, 100, 20, 20);
    Doc().objects[a].fontBold = 1;
    Doc().objects[b].fontBold = 0;
    Doc().objects[c].fontBold = 1;
    Select({a, b, c}, {}, a);
    Command(kCmdToggleBold);
    EXPECT_EQ(0, Doc().objects[a].fontBold);
    EXPECT_EQ(0, Doc().objects[b].fontBold);
    EXPECT_EQ(0, Doc().objects[c].fontBold);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommands, BoldOnCellsIsUndoableAndMarksTheDocument)
{
    const int table = AddTable(100, 100, 300, 300);
    // theApp.tableSub is global state, and its range here is columns 0..1 of row 0. Index [1][0]
    // is column 1, and [0][1] lies outside the range.
    CTableSub& cells = theApp.tableSub;
    cells.cellTable = table;
    cells.firstColumn = cells.firstRow = 0;
    cells.lastColumn = 1;
    cells.lastRow = 0;
    Doc().tables[table].cells[1][0].fontBold = 1;
    // Clearing the object selection makes the toggle work on the cell range. Both cells of the
    // range end bold, including the one already bold.
    Select({}, {}, -1);
    Command(kCmdToggleBold);
    EXPECT_EQ(1, Doc().tables[table].cells[0][0].fontBold);
    EXPECT_EQ(1, Doc().tables[table].cells[1][0].fontBold);
    EXPECT_EQ(0, Doc().tables[table].cells[0][1].fontBold);   // outside the range
    EXPECT_TRUE(Modified());
    ASSERT_EQ(1, UndoCount());
    UndoRedo(View(), 1);
    EXPECT_EQ(0, Doc().tables[table].cells[0][0].fontBold);
    // The cell range is dropped so the global does not carry into later tests.
    cells.cellTable = -1;
}

// ID_TEXT_ONLY clears the fill and line colour of a node with attached text. For a detached text
// frame it clears only the frame fill and line colours and leaves the object's fill kind.
// ID_LEFT_TOP then sets left and top alignment, giving two undo steps in all.
TEST_F(ObjectCommands, TextOnlyAndLeftTop)
{
    const int plain = AddNode(100, 100, 20, 20);
    const int framed = AddNode(300, 100, 20, 20);
    ObjectRecord& p = Doc().objects[plain];
    ObjectRecord& f = Doc().objects[framed];
    p.textDetached = 0;
    f.textDetached = 1;
    f.frameFillColour = 0xFF;
    f.frameLineColour = 0xFF00;
    p.alignH = kAlignCentre;
    p.alignV = kAlignMiddle;
    const int fill = f.fill.fillKind;
    Select({plain, framed}, {}, plain);
    Command(ID_TEXT_ONLY);
    EXPECT_EQ(kFillNone, p.fill.fillKind);
    EXPECT_EQ(kNoColour, p.lineColour);
    EXPECT_EQ(kNoColour, f.frameFillColour);
    EXPECT_EQ(kNoColour, f.frameLineColour);
    EXPECT_EQ(fill, f.fill.fillKind);
    Command(ID_LEFT_TOP);
    EXPECT_EQ(kAlignLeft, p.alignH);
    EXPECT_EQ(kAlignTop, p.alignV);
    EXPECT_EQ(2, UndoCount());
}

TEST_F(ObjectCommands, CentresDetachedTextFramesOnTheirObjects)
{
    const int node = AddNode(300, 300, 50, 50);
    const int arc = AddConnector(100, 100, 300, 500);
    Doc().objects[arc].text = _strdup("label");
    for (int i : {node, arc}) {
        Doc().objects[i].textDetached = 1;
        Doc().objects[i].textRect = RECT{0, 0, 80, 40};
    }
    Select({node, arc}, {}, node);
    Command(ID_TEXT_CENTER);
    // The node's centre is (300, 300), so the 80 x 40 frame goes to left 260 and top 280. The
    // arc's midpoint is ((100+300)/2, (100+500)/2) = (200, 300), which gives left 160 and top 280.
    // The width stays 80.
    EXPECT_EQ((RECT{260, 280, 340, 320}).left, Doc().objects[node].textRect.left);
    EXPECT_EQ(280, Doc().objects[node].textRect.top);
    EXPECT_EQ(160, Doc().objects[arc].textRect.left);
    EXPECT_EQ(280, Doc().objects[arc].textRect.top);
    EXPECT_EQ(80, Doc().objects[arc].textRect.right - Doc().objects[arc].textRect.left);
}

TEST_F(ObjectCommands, NewTextForOneOrAllAndEmptyTexts)
{
    const int a = AddNode(100, 100, 20, 20);
    const int deco = AddNode(300, 100, 20, 20);
    Doc().objects[deco].kind = kObjectKindDecoText;
    // One object: nothing is asked.
    Select({a}, {}, a);
    // With one selected object the text is replaced without any question.
    ASSERT_EQ(1, ReplaceSelectedTexts(View(), "abc"));
    EXPECT_STREQ("abc", static_cast<const char*>(Doc().objects[a].text));
    EXPECT_TRUE(messages.Messages().empty());
    // Two: "No" changes the main selection only.
    messages.Clear();
    Select({a, deco}, {}, a);
    // Answering IDNO to the one question changes only the main selection's text. Each call is one
    // undo step, giving two in all.
    apptest::MessageRecorder no(IDNO);
    ASSERT_EQ(1, ReplaceSelectedTexts(View(), "xyz"));
    EXPECT_STREQ("xyz", static_cast<const char*>(Doc().objects[a].text));
    EXPECT_STRNE("xyz", static_cast<const char*>(Doc().objects[deco].text));
    EXPECT_EQ(1u, no.Messages().size());
    EXPECT_EQ(2, UndoCount());
}

// Answers the text dialog once it is up: keeps what it showed, types a new
// text and presses OK.
std::string g_shown, g_typed;
// EnumThreadWindows callback. "#32770" is the standard dialog class. Returning FALSE stops the
// walk at the first visible dialog and stores its handle through found.
BOOL CALLBACK FindShownDialog(HWND w, LPARAM found)
{
    char name[16] = {};
    GetClassNameA(w, name, sizeof(name));
    if (std::strcmp(name, "#32770") || !IsWindowVisible(w))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}
// The timer fires from the modal dialog's message loop while Command is blocked. It polls every 50
// ms until a dialog shows and is killed only then, so it answers one dialog once. It records the
// shown text in g_shown, types g_typed and presses OK.
void CALLBACK AnswerTextDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    char text[256] = {};
    GetDlgItemTextA(dialog, kIdcTextEdit, text, sizeof(text));
    g_shown = text;
    SetDlgItemTextA(dialog, kIdcTextEdit, g_typed.c_str());
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(ObjectCommands, TextDialogEditsLinesOfTheMainSelection)
{
    const int a = AddNode(100, 100, 20, 20);
    // The node's existing text buffer is released before a strdup'd one replaces it.
    DeleteTextBuffer(Doc().objects[a].text);
    Doc().objects[a].text = _strdup("one\ntwo");
    Select({a}, {}, a);
    g_typed = "three\r\nfour";
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerTextDialog);
    Command(kCmdEditText);
    // Killed here too, in case the dialog never appeared and the callback never stopped itself.
    KillTimer(nullptr, timer);
    // The stored "\n" line breaks are shown as "\r\n" in the edit control, and the typed "\r\n" is
    // stored back as "\n".
    EXPECT_EQ("one\r\ntwo", g_shown);   // the edit control's line breaks
    EXPECT_STREQ("three\nfour", static_cast<const char*>(Doc().objects[a].text));
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommands, AnEmptyTextLeavesADecoratedTextItsText)
{
    const int a = AddNode(100, 100, 20, 20);
    const int deco = AddNode(300, 100, 20, 20);
    Doc().objects[deco].kind = kObjectKindDecoText;
    Select({a, deco}, {}, a);
    // IDYES applies the empty text to both objects. The plain node's text becomes null, while the
    // decorated text keeps a text, and a second message follows the question.
    apptest::MessageRecorder yes(IDYES);
    ASSERT_EQ(1, ReplaceSelectedTexts(View(), ""));
    EXPECT_EQ(nullptr, static_cast<const char*>(Doc().objects[a].text));
    ASSERT_NE(nullptr, static_cast<const char*>(Doc().objects[deco].text));
    ASSERT_EQ(2u, yes.Messages().size());   // the question, then the refusal
    EXPECT_NE(std::string::npos, yes.Messages()[1].text.find("装飾文字のテキスト"));
    // Cancel changes nothing and takes no undo step.
    apptest::MessageRecorder cancel(IDCANCEL);
    // A cancelled question returns 0, and the undo count stays at the one step from before.
    EXPECT_EQ(0, ReplaceSelectedTexts(View(), "q"));
    EXPECT_EQ(1, UndoCount());
}

namespace {

// The pixel width of a decorated text's picture.
int PictureWidth(const ObjectRecord& r)
{
    // get_Width gives HIMETRIC (0.01 mm), and an inch is 2540 of them, so pixels = w * dpi / 2540.
    // For example, 2540 at 96 dpi gives 96. The result is 0 when there is no picture or the call
    // fails.
    OLE_XSIZE_HIMETRIC w = 0;
    if (!r.picture || FAILED(r.picture->get_Width(&w)))
        return 0;
    HDC screen = GetDC(nullptr);
    const int pixels = MulDiv(w, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    ReleaseDC(nullptr, screen);
    return pixels;
}

}   // namespace

// A new text given to decorated texts through the text window is drawn at
// once: their pictures are rendered again, in the same undo step, to the
// main selection alone or to every selected one.
TEST_F(ObjectCommands, ANewTextRendersDecoratedTextsInTheSameUndoStep)
{
    // IDYES applies the new text to both decorated texts, so both are rendered again. IDNO applies
    // it to the main one only, and the other keeps its narrow picture.
    const struct {
        int answer;
        bool otherRendered;
    } cases[] = {{IDYES, true}, {IDNO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ClearAll();
        DiscardUndoSnapshots();
        int decos[2];
        for (int k = 0; k < 2; ++k) {
            decos[k] = AddNode(300, 200 + 200 * k, 20, 20);
            ObjectRecord& r = Doc().objects[decos[k]];
            // The node's own text is released and nulled before the decorated-text defaults are
            // applied and the text is set.
            DeleteTextBuffer(r.text);
            r.text = nullptr;
            SetNewDecoTextDefaults(r, 0, decos[k] + 1);
            r.centreX = 300;
            r.centreY = 200 + 200 * k;
            r.text = _strdup("AB");
            r.textLength = 2;
            // Renders the two-letter text so that narrow is the width of "AB" on this screen.
            ASSERT_EQ(1, theApp.deco3DText.Render(Doc(), decos[k]));
        }
        const int narrow = PictureWidth(Doc().objects[decos[0]]);
        ASSERT_GT(narrow, 0);
        Select({decos[0], decos[1]}, {}, decos[0]);
        apptest::MessageRecorder answer(c.answer);
        g_typed = "ABABAB";
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerTextDialog);
        Command(kCmdEditText);
        KillTimer(nullptr, timer);
        EXPECT_STREQ("ABABAB", static_cast<const char*>(Doc().objects[decos[0]].text));
        // "ABABAB" is three times as long, so a fresh picture must exceed twice the old width, and
        // the object's halfWidth must grow with it.
        EXPECT_GT(PictureWidth(Doc().objects[decos[0]]), 2 * narrow);
        EXPECT_GT(2 * Doc().objects[decos[0]].halfWidth, 2 * narrow);
        const int other = PictureWidth(Doc().objects[decos[1]]);
        if (c.otherRendered)
            EXPECT_GT(other, 2 * narrow);
        else
            EXPECT_EQ(narrow, other);
        EXPECT_EQ(1, UndoCount());
        // One undo takes back the text and the picture together.
        UndoRedo(View(), 1);
        EXPECT_STREQ("AB", static_cast<const char*>(Doc().objects[decos[0]].text));
        EXPECT_EQ(narrow, PictureWidth(Doc().objects[decos[0]]));
        EXPECT_EQ(narrow, PictureWidth(Doc().objects[decos[1]]));
    }
}

}   // namespace
