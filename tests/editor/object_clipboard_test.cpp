// Copy, cut and paste of objects and tables through the view's held copies
// and the system clipboard.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/doc_buffers.h"
#include "core/picture_budget.h"
#include "core/picture_io.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_clipboard.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

// The command ids the tests send through Command, that is through the view's OnCommand; every case
// below drives copy, cut and paste only this way.
const UINT kCopy = 32792, kCut = 694, kPaste = 32786;

// The bytes of a small bitmap file, handed to LoadPictureFromBytes so that picture nodes hold a
// loaded picture; the tests only need it to load.
std::vector<unsigned char> TinyBmp()
{
    std::vector<unsigned char> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                    40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
                                    0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    return b;
}

// Takes the length explicitly and adds its own terminating zero, so binary data with embedded
// zeros (the GIF bytes below) is copied whole, while text can still be read as a C string from a
// buffer of the document's own kind.
char* Bytes(const char* p, size_t n)
{
    char* b = NewTextBuffer(n + 1);
    std::memcpy(b, p, n);
    b[n] = 0;
    return b;
}

// A failed assertion here returns from this helper only, but gtest still marks the calling test as
// failed.
void SetClipboardPlainText(const std::string& text)
{
    ASSERT_EQ(1, SetClipboardText(text, 0));
}

// A bitmap of the screen's format, w x h, as the only thing on the clipboard.
void PutBitmapOnClipboard(int w, int h)
{
    // The bitmap takes the screen DC's format; the DC is released at once because the bitmap does
    // not need it afterwards.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying first leaves the bitmap as the only clipboard entry, which GetClipboardKind then
    // reports as a bitmap; after SetClipboardData the clipboard owns the bitmap, so it is not
    // deleted here.
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
}

// Fixture that sends commands to the editing window's view and frees what these tests leave
// outside the document's normal cleanup.
class ObjectClipboard : public EditingWindow {
protected:
    bool Command(UINT id) { return View()->OnCommand(id); }
    void TearDown() override
    {
        // The held copies live in the view's clipboard, not in the document, so they are released
        // before the window goes away.
        ReleaseHeldObjects(View()->clipboard);
        ReleaseHeldTables(View()->clipboard);
        // Pictures attached to document objects are released and the fields nulled before the base
        // TearDown, so no record keeps a pointer to a released picture.
        for (int i = 0; i < Doc().header.objectCount; ++i)
            if (IPicture* p = Doc().objects[i].picture) {
                p->Release();
                Doc().objects[i].picture = nullptr;
            }
        EditingWindow::TearDown();
    }
};

TEST_F(ObjectClipboard, HeldCopiesOutliveTheirSourcesAndPasteAStepAway)
{
    // The text node gets a multibyte text and a link in buffers of its own, so the paste can be
    // checked to carry copies that outlive the cut's freeing of these sources.
    const int text = AddNode(200, 200, 50, 40);
    DeleteTextBuffer(Doc().objects[text].text);
    Doc().objects[text].text = Bytes("コピー元", std::strlen("コピー元"));
    Doc().objects[text].link = Bytes("http://example.invalid/", 23);
    const int media = AddNode(400, 300, 60, 60);
    ObjectRecord& m = Doc().objects[media];
    m.nodeType = kNodeTypePicture;
    m.params[kParamMediaKind] = kMediaAnimatedGif;
    DeleteTextBuffer(m.text);
    // Eleven bytes with embedded zeros: textLength holds the true size, and the paste must copy
    // all eleven rather than stop at the first zero.
    const char gif[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 1, 0, 0};
    m.text = Bytes(gif, sizeof gif);
    m.textLength = sizeof gif;
    const std::vector<unsigned char> bmp = TinyBmp();
    m.picture = LoadPictureFromBytes(bmp.data(), bmp.size());
    ASSERT_NE(nullptr, (IPicture*)m.picture);
    // The connector starts attached to the text node's centre; the paste is expected to leave it
    // free.
    const int arc = AddConnector(200, 200, 400, 300);
    Doc().objects[arc].fromObject = Doc().objects[text].objectNumber;
    Doc().objects[arc].fromPoint = kConnectCentre;
    Layout();
    Select({text, media, arc}, {}, text);
    // Copies taken before the cut removes the sources; pasted positions are compared against
    // these.
    const ObjectRecord textWas = Doc().objects[text];
    const ObjectRecord arcWas = Doc().objects[arc];

    // A copy of objects fills the three held copies, sets the kind to objects and also puts a
    // bitmap on the system clipboard.
    ASSERT_TRUE(Command(kCopy));
    ASSERT_EQ(3, View()->clipboard.objectCount);
    EXPECT_EQ(kClipboardObjects, GetClipboardKind(View()));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));

    // Cutting frees the sources' buffers; the held copies keep theirs.
    Select({text, media, arc}, {}, text);
    ASSERT_TRUE(Command(kCut));
    ASSERT_EQ(0, Doc().header.objectCount);
    EXPECT_EQ(3, View()->clipboard.objectCount) << "a cut keeps the held copies";
    // Dropping the cut's undo steps makes the later UndoCount of 1 count the paste alone.
    DiscardUndoSnapshots();

    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(3, Doc().header.objectCount);
    const ObjectRecord& t = Doc().objects[0];
    EXPECT_STREQ("コピー元", (const char*)t.text);
    EXPECT_STREQ("http://example.invalid/", (const char*)t.link);
    // A first paste lands 10 units right and down: a centre of 200 becomes 210.
    EXPECT_EQ(textWas.centreX + 10, t.centreX);
    EXPECT_EQ(textWas.centreY + 10, t.centreY);
    const ObjectRecord& g = Doc().objects[1];
    ASSERT_EQ((int)sizeof gif, g.textLength);
    EXPECT_EQ(0, std::memcmp(gif, (const char*)g.text, sizeof gif));
    EXPECT_NE(nullptr, (IPicture*)g.picture);
    const ObjectRecord& a = Doc().objects[2];
    EXPECT_EQ(kNoObject, a.fromObject) << "pasted connectors are never attached";
    EXPECT_EQ(kConnectFree, a.fromPoint);
    EXPECT_EQ(arcWas.fromX + 10, a.fromX);
    EXPECT_EQ(arcWas.toY + 10, a.toY);
    EXPECT_EQ(0, Doc().header.mainSelection);
    EXPECT_EQ(1, UndoCount());

    // A second paste lands a further step away, each with buffers of its own.
    ASSERT_TRUE(Command(kPaste));
    // The second paste lands 20 from the source (200 becomes 220) with text buffers and pictures
    // distinct from the first paste's, and object numbers keep rising.
    ASSERT_EQ(6, Doc().header.objectCount);
    EXPECT_EQ(textWas.centreX + 20, Doc().objects[3].centreX);
    EXPECT_NE((const char*)Doc().objects[0].text, (const char*)Doc().objects[3].text);
    EXPECT_NE((IPicture*)Doc().objects[1].picture, (IPicture*)Doc().objects[4].picture);
    EXPECT_GT(Doc().objects[3].objectNumber, Doc().objects[2].objectNumber);
}

TEST_F(ObjectClipboard, UndoAfterAPasteRestoresTheDocument)
{
    const int a = AddNode(300, 300, 50, 40);
    AddNode(600, 300, 50, 40);
    Layout();
    Select({a}, {}, a);
    ASSERT_TRUE(Command(kCopy));
    DiscardUndoSnapshots();
    // Records before the paste, compared byte for byte after the undo.
    std::vector<ObjectRecord> before(Doc().objects, Doc().objects + Doc().header.objectCount);
    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(3, Doc().header.objectCount);
    UndoRedo(View(), 1);
    ASSERT_EQ(2, Doc().header.objectCount);
    for (int i = 0; i < 2; ++i) {
        ObjectRecord x = before[i], y = Doc().objects[i];
        // Restored buffers may sit at new addresses, so the text and link pointers are zeroed in
        // both copies before memcmp compares the rest; the texts are compared as strings instead.
        x.text.setRaw(0), y.text.setRaw(0), x.link.setRaw(0), y.link.setRaw(0);
        EXPECT_EQ(0, std::memcmp(&x, &y, sizeof x)) << i;
        EXPECT_STREQ("text", (const char*)Doc().objects[i].text);
    }
}

TEST_F(ObjectClipboard, UndoAndRedoEmptyTheHeldCopies)
{
    const int a = AddNode(300, 300, 50, 40);
    Layout();
    // One pass ends in an undo (undo = 1) and one in a redo (undo = 0), for which the extra undo
    // below leaves a step to redo.
    for (int undo : {1, 0}) {
        DiscardUndoSnapshots();
        TakeUndoSnapshot();
        if (!undo)
            UndoRedo(View(), 1);   // leaves a step to redo
        Select({a}, {}, a);
        ASSERT_TRUE(Command(kCopy));
        ASSERT_EQ(1, View()->clipboard.objectCount);
        UndoRedo(View(), undo);
        // Either way the held copies are emptied while the clipboard kind still says objects, so
        // the paste succeeds but adds nothing and the one node stays alone.
        EXPECT_EQ(0, View()->clipboard.objectCount) << (undo ? "undo" : "redo");
        ASSERT_EQ(kClipboardObjects, GetClipboardKind(View())) << "the marker stays";
        ASSERT_TRUE(Command(kPaste));
        EXPECT_EQ(1, Doc().header.objectCount) << (undo ? "undo" : "redo");
    }
}

TEST_F(ObjectClipboard, APasteKeepsTheRandomColoursOfItsSource)
{
    const int a = AddNode(300, 300, 50, 40);
    Doc().objects[a].fill.fillKind = kFillRandomBright;
    Layout();
    // The seed is read before the copy; the paste gets a new objectNumber but must report the same
    // seed, and so must a copy of that copy.
    const unsigned seed = ColourSeed(Doc().objects[a]);
    Select({a}, {}, a);
    ASSERT_TRUE(Command(kCopy));
    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(2, Doc().header.objectCount);
    EXPECT_NE(Doc().objects[a].objectNumber, Doc().objects[1].objectNumber);
    EXPECT_EQ(seed, ColourSeed(Doc().objects[1]));
    // A copy of the copy still shows the first one's colours.
    Select({1}, {}, 1);
    ASSERT_TRUE(Command(kCopy));
    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(3, Doc().header.objectCount);
    EXPECT_EQ(seed, ColourSeed(Doc().objects[2]));
}

// The CF_BITMAP on the clipboard: its size and the colour of pixel (x, y).
SIZE ClipboardBitmap(int x, int y, COLORREF* colour)
{
    // Returns a size of 0 by 0 and leaves the colour unwritten when the clipboard cannot be opened
    // or holds no CF_BITMAP; callers set the colour to 0 beforehand.
    SIZE size = {0, 0};
    if (!OpenClipboard(nullptr))
        return size;
    if (HBITMAP b = (HBITMAP)GetClipboardData(CF_BITMAP)) {
        BITMAP info;
        GetObject(b, sizeof info, &info);
        size = SIZE{info.bmWidth, info.bmHeight};
        // The clipboard's bitmap is selected into a memory DC only to read one pixel; the old
        // object is selected back before the DC is deleted, and the bitmap itself stays with the
        // clipboard.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, b);
        *colour = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    CloseClipboard();
    return size;
}

TEST_F(ObjectClipboard, APictureGoesToTheClipboardTurnedAsShown)
{
    const std::vector<unsigned char> bmp = TinyBmp();
    const int node = AddNode(400, 300, 40, 20);
    ObjectRecord& r = Doc().objects[node];
    r.nodeType = kNodeTypePicture;
    r.picture = LoadPictureFromBytes(bmp.data(), bmp.size());
    ASSERT_NE(nullptr, (IPicture*)r.picture);
    // The colour expected where the turned picture leaves part of the bitmap uncovered.
    const COLORREF background = RGB(255, 247, 255);
    // A 40 by 20 node gives 80 by 40 unturned and after a half turn, 40 by 80 after a quarter
    // turn, and about 85 square after an eighth turn (80 × 0.707 + 40 × 0.707 ≈ 84.9), whose
    // corners stay background.
    struct Case {
        double rotation;
        int width, height;   // within a pixel
        bool cornerUncovered;
    } cases[] = {
        {0.0, 80, 40, false},
        {1.5707963, 40, 80, false},
        {3.14159265, 80, 40, false},
        {0.7853982, 85, 85, true},
    };
    for (const Case& c : cases) {
        r.rotation = c.rotation;
        Layout();
        Select({node}, {}, node);
        ASSERT_TRUE(Command(kCopy));
        COLORREF corner = 0, middle = 0;
        const SIZE size = ClipboardBitmap(0, 0, &corner);
        // Whatever the turn, the middle pixel must be covered by the picture.
        ClipboardBitmap(size.cx / 2, size.cy / 2, &middle);
        EXPECT_NEAR(c.width, size.cx, 1) << c.rotation;
        EXPECT_NEAR(c.height, size.cy, 1) << c.rotation;
        EXPECT_EQ(c.cornerUncovered, corner == background) << c.rotation;
        EXPECT_NE(background, middle) << c.rotation;
    }
}

// A picture the checks refuse, copied and pasted, keeps its bytes in the
// pasted object (a save writes them as they were read) and draws as the
// placeholder; the paste says once that pictures cannot be shown.
TEST_F(ObjectClipboard, APastedPictureThatCannotBeShownKeepsItsBytes)
{
    const std::vector<unsigned char> wmf = testsupport::RefusedWmf();
    const int node = AddNode(400, 300, 40, 20);
    ObjectRecord& r = Doc().objects[node];
    r.nodeType = kNodeTypePicture;
    r.picture = doctest::PictureHoldingBytes(wmf, 8, 8);
    Layout();
    Select({node}, {}, node);
    ASSERT_TRUE(Command(kCopy));
    // Cleared after the copy, so that only the paste's message is counted.
    messages.Clear();
    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(2, Doc().header.objectCount);
    IPicture* pasted = Doc().objects[1].picture;
    ASSERT_NE(nullptr, pasted);
    // The pasted picture must give back the bytes it was read from and draw as the placeholder at
    // 30 by 20.
    EXPECT_TRUE(testsupport::PictureFileBytes(pasted) == wmf);
    EXPECT_TRUE(testsupport::DrawsPlaceholder(pasted, 30, 20));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(FwLoadString(kMsgPicturesNotShown), messages.Messages()[0].text);
}

TEST_F(ObjectClipboard, ATableAsMainSelectionCopiesTablesOnly)
{
    const int node = AddNode(300, 300, 50, 40);
    const int table = AddTable(100, 100, 300, 200);
    Layout();
    // The main selection is a table, given as kTableSelectionBase plus its index, so only tables
    // are held, although a node is also selected, and no bitmap is placed on the clipboard.
    Select({node}, {table}, kTableSelectionBase + table);
    ASSERT_TRUE(Command(kCopy));
    EXPECT_EQ(kClipboardTables, GetClipboardKind(View()));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(1, View()->clipboard.tableCount);
    EXPECT_EQ(0, View()->clipboard.objectCount);
    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(2, Doc().header.tableCount);
    // The table is pasted 10 units away (left 100 becomes 110, bottom 200 becomes 210) and becomes
    // the main selection at index 1, while the object count stays 1.
    EXPECT_EQ(110, Doc().tables[1].left);
    EXPECT_EQ(210, Doc().tables[1].bottom);
    EXPECT_EQ(kTableSelectionBase + 1, Doc().header.mainSelection);
    EXPECT_EQ(1, Doc().header.objectCount);
}

TEST_F(ObjectClipboard, CopyWithNothingOnTheSlideReportsTheFailure)
{
    // The node is on slide 1, so the copy finds nothing on the shown slide: the command still
    // returns true, reports the failure once and holds no copies.
    const int node = AddNode(300, 300, 50, 40, 1);   // on another slide
    Select({node}, {}, node);
    ASSERT_TRUE(Command(kCopy));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("コピーに失敗しました", messages.Messages()[0].text);
    EXPECT_EQ(0, View()->clipboard.objectCount);
}

TEST_F(ObjectClipboard, TextBecomesNodes)
{
    // From the cases: IDYES joins the lines into one node with \n, IDNO makes one node per
    // non-empty line (a blank line and a trailing break add none), IDCANCEL makes no node, and a
    // tab becomes a line break.
    struct Case {
        const char* clipboard;
        int answer;
        std::vector<std::string> texts;
    } cases[] = {
        {"one line", IDYES, {"one line"}},
        {"a\tb", IDYES, {"a\nb"}},
        {"a\r\nb\r\n", IDNO, {"a", "b"}},
        {"a\r\nb", IDYES, {"a\nb"}},
        {"a\r\n\r\nc", IDNO, {"a", "c"}},
        {"a\r\nb", IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        // The document is emptied between cases, so each paste's nodes start at index 0.
        ClearAll();
        Doc().FreeTexts();
        Doc().header.objectCount = 0;
        messages.Clear();
        messages.SetAnswer(c.answer);
        SetClipboardPlainText(c.clipboard);
        ASSERT_EQ(kClipboardText, GetClipboardKind(View())) << c.clipboard;
        ASSERT_TRUE(Command(kPaste));
        ASSERT_EQ((int)c.texts.size(), Doc().header.objectCount) << c.clipboard;
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(c.texts[i], std::string((const char*)Doc().objects[i].text)) << c.clipboard;
            EXPECT_EQ(2, Doc().objects[i].nodeType);
        }
        // The line-break question is expected only when the text holds a CRLF.
        if (std::string(c.clipboard).find("\r\n") != std::string::npos &&
            std::string(c.clipboard) != "a\r\n") {
            ASSERT_FALSE(messages.Messages().empty()) << c.clipboard;
            EXPECT_EQ(0u, messages.Messages()[0].text.find("テキストの中に改行が含まれています。"));
        }
    }
    // One node per line: each 15 pixels right of and below the one before.
    messages.SetAnswer(IDNO);
    ClearAll();
    Doc().FreeTexts();
    Doc().header.objectCount = 0;
    SetClipboardPlainText("x\r\ny");
    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(2, Doc().header.objectCount);
    // Each node made from a line sits 15 units right of and below the one before.
    EXPECT_EQ(Doc().objects[0].centreX + 15, Doc().objects[1].centreX);
    EXPECT_EQ(Doc().objects[0].centreY + 15, Doc().objects[1].centreY);
}

TEST_F(ObjectClipboard, ALineBreakAloneIsNoText)
{
    // A bare CRLF counts as nothing to paste; the command still returns true and adds no object.
    SetClipboardPlainText("\r\n");
    EXPECT_EQ(kClipboardNothing, GetClipboardKind(View()));
    ASSERT_TRUE(Command(kPaste));
    EXPECT_EQ(0, Doc().header.objectCount);
}

TEST_F(ObjectClipboard, ABitmapBecomesAPictureNode)
{
    // A 40 by 30 screen-format bitmap pastes as one picture node, recorded as one undo step.
    PutBitmapOnClipboard(40, 30);
    EXPECT_EQ(kClipboardBitmap, GetClipboardKind(View()));
    ASSERT_TRUE(Command(kPaste));
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_EQ(kNodeTypePicture, Doc().objects[0].nodeType);
    EXPECT_NE(nullptr, (IPicture*)Doc().objects[0].picture);
    EXPECT_EQ(1, UndoCount());
}

// A copy, a paste of the copies and a paste of a bitmap while the budget of
// decoded pixels is taken: the pictures they make keep their bytes, and each
// of them tells the user once.
TEST_F(ObjectClipboard, PicturesKeptAsBytesAreToldOnceByEachCopyAndPaste)
{
    const std::vector<unsigned char> bmp = TinyBmp();
    // Two picture nodes and a plain one: selecting 0, 1 and 2 copies both pictures.
    for (int cx : {200, 400}) {
        const int node = AddNode(cx, 300, 40, 20);
        Doc().objects[node].nodeType = kNodeTypePicture;
        Doc().objects[node].picture = LoadPictureFromBytes(bmp.data(), bmp.size());
        ASSERT_NE(nullptr, (IPicture*)Doc().objects[node].picture);
    }
    AddNode(600, 300, 40, 20);
    Layout();
    struct Case {
        const char* what;
        std::function<void()> before;
        UINT command;
        int kept;   // pictures kept as bytes
        int objects;   // the objects after it
    };
    // kept: the copy keeps both pictures as bytes, pasting the copies makes two more, and the
    // bitmap makes one; the object count goes 3, 6, 7.
    const Case cases[] = {
        {"a copy", [&] { Select({0, 1, 2}, {}, 0); }, kCopy, 2, 3},
        {"a paste of the copies", [] {}, kPaste, 2, 6},
        {"a paste of a bitmap", [] { PutBitmapOnClipboard(40, 30); }, kPaste, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        doctest::MessageLog log;
        // UndecodedPictureCount is a running total, so its change across the command counts only
        // that command's pictures; FullPictureBudget holds the budget only inside the braces.
        const long keptBefore = UndecodedPictureCount();
        {
            doctest::FullPictureBudget full;
            ASSERT_TRUE(Command(c.command));
        }
        EXPECT_EQ(c.kept, UndecodedPictureCount() - keptBefore);
        // Each command logs kMsgPicturesKeptAsBytes exactly once, as the log's only entry, and
        // shows no message box.
        EXPECT_EQ(1, log.Count(kMsgPicturesKeptAsBytes));
        EXPECT_EQ(1u, log.entries.size());
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(c.objects, Doc().header.objectCount);
    }
    // The pasted copies keep the bytes of their sources.
    std::vector<unsigned char> source, pasted;
    // objects[3] is the first paste's copy of object 0.
    ASSERT_EQ(1, GetPictureBytes(Doc().objects[0].picture, source));
    ASSERT_EQ(1, GetPictureBytes(Doc().objects[3].picture, pasted));
    EXPECT_TRUE(source == pasted);
}

TEST_F(ObjectClipboard, AFullPoolStopsThePasteAfterItsSnapshot)
{
    const int a = AddNode(300, 300, 50, 40);
    Layout();
    Select({a}, {}, a);
    ASSERT_TRUE(Command(kCopy));
    DiscardUndoSnapshots();
    // With the pool marked full, the paste takes its undo snapshot, reports the limit and stops,
    // so UndoCount is 1.
    Doc().header.objectCount = kMaxObjects;
    ASSERT_TRUE(Command(kPaste));
    // Reset to the one real object before any assertion, so a failing assertion never leaves
    // TearDown walking kMaxObjects records.
    Doc().header.objectCount = 1;
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(0u, messages.Messages()[0].text.find("オブジェクトの数が制限(10,000)を超えました"));
    EXPECT_EQ(1, UndoCount());
}

}  // namespace
