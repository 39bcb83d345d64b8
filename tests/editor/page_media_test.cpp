// The page of an animated GIF or a video in the running main window: its
// items with their labels, ranges and attribute ids, the play time shown to
// the millisecond, edits that reach only the media objects of a mixed
// selection (a start position never past a video's own end), one undo step
// per edit that gives the document back byte for byte.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/doc_buffers.h"
#include "core/object_record.h"
#include "core/undo.h"
#include "core/vocabulary.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_factories.h"
#include "editor/main_frame.h"
#include "editor/property_bridge.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/message_loop.h"
#include "props/attribute_table.h"
#include "props/properties_wnd.h"
#include "render/nodesub.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"

namespace {

// Every item of the media page is looked up under this group label; Labels reads group 0 of the
// grid without checking its label.
const char kGroup[] = "オブジェクト";

// Runs against the real main window: SetUp opens a document through the app's template, each test
// makes objects with Add or Media, and Select picks them and rebuilds the pane before an edit is
// committed through its grid.
class MediaPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theApp.InsertMode = 0;
        theApp.AddDocTemplate(new FwDocTemplate(kIdrMainFrame, &CreateMainDocument, &CreateMainFrame));
        ASSERT_NE(nullptr, theApp.DocTemplate()->OpenDocumentFile(nullptr));
        frame = static_cast<CMainFrame*>(theApp.DocTemplate()->Frame());
        ASSERT_NE(nullptr, frame);
        // The frame is shown at a fixed size and its pending messages are pumped before the
        // property pane and the view are read from the app.
        SetWindowPos(frame->Handle(), nullptr, 0, 0, 1100, 760, SWP_NOZORDER | SWP_SHOWWINDOW);
        FwMessageLoop::Main().PumpPending();
        pane = ::PropertyPane();
        view = theApp.view;
        ASSERT_NE(nullptr, pane);
        ASSERT_NE(nullptr, view);
        // With no objects the first Add returns index 0. The 1000 × 800 slide is the upper bound
        // of the width and height items (1000 and 800 in the row tables), and halved it is the 400
        // that a too-large height stores.
        Doc().header.objectCount = 0;
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 800;
    }
    void TearDown() override
    {
        // Undo snapshots go first and the document is marked unmodified before its frame is
        // destroyed; texts are freed only after the window and the template are gone.
        DiscardUndoSnapshots();
        if (theApp.Document())
            theApp.Document()->SetModifiedFlag(false);
        if (frame && IsWindow(frame->Handle()))
            frame->DestroyWindow();
        FwMessageLoop::Main().PumpPending();
        theApp.AddDocTemplate(nullptr);
        Doc().FreeTexts();
    }

    // Adds one node of `type` spanning 200 to 400 across and 300 to 350 down, expects AddObject to
    // report one object, and builds the new object's outline.
    int Add(int type)
    {
        NewObjectParams p;
        p.view = view;
        p.kind = kObjectKindNode;
        p.type = type;
        p.centreX = 300;
        p.centreY = 300;
        p.startX = 200;
        p.startY = 300;
        p.endX = 400;
        p.endY = 350;
        EXPECT_EQ(1, AddObject(p));
        // The new object is taken to be the last record, so this relies on AddObject appending it.
        const int i = Doc().header.objectCount - 1;
        NodeEngine().BuildOutline(Doc(), i, 0);
        return i;
    }
    // A picture node holding an animated GIF or a video of `bytes` bytes.
    int Media(int kind, int bytes, int lengthMs, int frames, int endMs)
    {
        const int i = Add(kNodeTypePicture);
        ObjectRecord& r = Rec(i);
        // The media bytes live in a text buffer of exactly `bytes` bytes. The size item shows
        // whole kilobytes, so 1023 bytes read "0 KB" and 5 × 1024 + 7 read "5 KB".
        char* data = NewTextBuffer(bytes);
        std::memset(data, 'G', bytes);
        r.text = data;
        r.textLength = bytes;
        // Half sizes 100 and 25 make the width and height items read 200 and 50.
        r.halfWidth = 100;
        r.halfHeight = 25;
        r.params[kParamMediaKind] = kind;
        r.params[kParamMediaLengthMs] = lengthMs;
        r.params[kParamMediaEndMs] = endMs;
        r.params[kParamMediaFrames] = frames;
        // Start mode 0 reads "表示と同時". Slides 1, repeat 1, start 0 and volume 50 all lie inside
        // their item ranges, so a shown value differs from the stored one only where a test
        // overrides it.
        r.params[kParamMediaStartMode] = 0;
        r.params[kParamMediaSlides] = 1;
        r.params[kParamMediaRepeat] = 1;
        r.params[kParamMediaStartMs] = 0;
        r.params[kParamMediaVolume] = 50;
        return i;
    }
    void Select(int main, std::vector<int> others = {})
    {
        // All selection flags are cleared first so no earlier pick lingers in the selection the
        // pane is rebuilt for.
        for (int i = 0; i < Doc().header.objectCount; ++i)
            Doc().objectRuntimes[i].selected = 0;
        Doc().header.mainSelection = main;
        Doc().objectRuntimes[main].selected = 1;
        for (int i : others)
            Doc().objectRuntimes[i].selected = 1;
        RefreshPropertyPane(1, view);
        // Snapshots made while selecting are dropped, so the first edit after Select leaves
        // exactly one undo step, as the undo test counts.
        DiscardUndoSnapshots();
    }
    // Returns null when the group has no item of that label, which the hyperlink checks rely on.
    FwPropItem* Item(const std::string& label) { return pane->Grid().FindItem(kGroup, label); }
    void Commit(const std::string& label, const FwPropValue& value)
    {
        FwPropItem* item = Item(label);
        // A failed ASSERT here ends only this helper; the calling test keeps running and reports
        // the failure.
        ASSERT_NE(nullptr, item) << label;
        ASSERT_TRUE(pane->Grid().CommitValue(item, value)) << label;
    }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> out;
        // Reads the children of the first group in order; with no group the list is empty.
        const FwPropItem* g = pane->Grid().GroupCount() ? pane->Grid().Group(0) : nullptr;
        for (size_t i = 0; g && i < g->ChildCount(); ++i)
            out.push_back(g->Child(i)->Label());
        return out;
    }
    int UndoCount() { return GetUndoStacks().undoCount; }
    ObjectRecord& Rec(int i) { return Doc().objects[i]; }

    apptest::ProfileSandbox profile;
    CMainFrame* frame = nullptr;
    CPropertiesWnd* pane = nullptr;
    CM30715View* view = nullptr;
};

// A record with its buffer cells left out, to compare two documents' records.
std::vector<unsigned char> Bytes(const ObjectRecord& r)
{
    // The record is copied byte for byte, padding included, and its three buffer pointers are
    // cleared. Two records then compare equal when every fixed field matches, even if their
    // buffers sit at different addresses; buffer contents are compared on their own.
    ObjectRecord copy;
    std::memcpy(&copy, &r, sizeof copy);
    copy.text = nullptr;
    copy.link = nullptr;
    copy.picture = nullptr;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&copy);
    return std::vector<unsigned char>(p, p + sizeof copy);
}

}  // namespace

// The cases cover tenths, zero and hours (3725500 ms is 1 h, 2 min and 5.5 s, so "01:02:05.500").
// They also cover the largest shown value and a negative time, which reads as zero.
TEST(MediaTime, WholeMillisecondsAreShownExactly)
{
    struct Case {
        int ms;
        const char* text;
    } cases[] = {
        {1300, "00:00:01.300"},   {4100, "00:00:04.100"},   {1200, "00:00:01.200"}, {0, "00:00:00.000"},
        {3725500, "01:02:05.500"}, {359999999, "99:59:59.999"}, {-20, "00:00:00.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FormatMediaMilliseconds(c.ms)) << c.ms;
    // Every millisecond of the first minute comes out as itself.
    for (int ms = 0; ms < 60000; ++ms) {
        char expected[32];
        // The expected text is built independently with snprintf from whole seconds and
        // three-digit milliseconds, so a rounded or truncated value shows up as a mismatch.
        std::snprintf(expected, sizeof expected, "00:00:%02d.%03d", ms / 1000, ms % 1000);
        ASSERT_EQ(expected, FormatMediaMilliseconds(ms)) << ms;
    }
}

TEST_F(MediaPageTest, ItemsLabelsRangesAndIds)
{
    // The GIF is under 1 KB and the video just over 5 KB. The video's length is 4100 ms but its
    // end is 8000 ms, and the start-position item takes its upper bound from the end.
    const int gif = Media(kMediaAnimatedGif, 1023, 1200, 12, 1200);
    const int video = Media(kMediaVideo, 5 * 1024 + 7, 4100, 98, 8000);
    // The stored 2000 and 9000 lie past their ranges; the video rows expect them shown as 1000 and
    // 8000.
    Rec(video).params[kParamMediaRepeat] = 2000;   // shown within its range
    Rec(video).params[kParamMediaStartMs] = 9000;

    struct Row {
        const char* label;
        UINT id;          // 0: read only
        const char* text; // the shown text (read-only and list items)
        // value, lo and hi are checked only for rows whose text is null.
        int value, lo, hi;
    };
    // The GIF page has nine items; the repeat, start-position and volume items appear only on the
    // video page.
    const Row gifRows[] = {
        {"ノード種別", 0, "アニメGIF", 0, 0, 0},
        {"幅", kAttrWidth, nullptr, 200, 5, 1000},
        {"高さ", kAttrHeight, nullptr, 50, 5, 800},
        {"イメージの大きさ", 0, "0 × 0", 0, 0, 0},
        {"サイズ", 0, "0 KB", 0, 0, 0},
        {"全再生時間", 0, "00:00:01.200", 0, 0, 0},
        {"フレーム数", 0, "12 コマ", 0, 0, 0},
        {"再生開始時期", kAttrMediaStartMode, "表示と同時", 0, 0, 0},
        {"再生スライド数", kAttrMediaSlides, nullptr, 1, 1, 100},
    };
    const Row videoRows[] = {
        {"ノード種別", 0, "ビデオ", 0, 0, 0},
        {"幅", kAttrWidth, nullptr, 200, 5, 1000},
        {"高さ", kAttrHeight, nullptr, 50, 5, 800},
        {"イメージの大きさ", 0, "0 × 0", 0, 0, 0},
        {"サイズ", 0, "5 KB", 0, 0, 0},
        {"全再生時間", 0, "00:00:04.100", 0, 0, 0},
        {"フレーム数", 0, "98 コマ", 0, 0, 0},
        {"再生開始時期", kAttrMediaStartMode, "表示と同時", 0, 0, 0},
        {"再生スライド数", kAttrMediaSlides, nullptr, 1, 1, 100},
        {"再生回数", kAttrMediaRepeat, nullptr, 1000, 0, 1000},
        {"再生開始位置", kAttrMediaStart, nullptr, 8000, 0, 8000},
        {"再生音量", kAttrMediaVolume, nullptr, 50, 0, 100},
    };
    // Pairs each object with the pane type whose title the caption must show and with the rows
    // expected in order.
    struct Page {
        int index;
        int paneType;
        const Row* rows;
        size_t count;
    } pages[] = {{gif, kPaneAnimatedGif, gifRows, sizeof gifRows / sizeof *gifRows},
                 {video, kPaneVideo, videoRows, sizeof videoRows / sizeof *videoRows}};
    for (const Page& page : pages) {
        Select(page.index);
        EXPECT_EQ(PropertyPaneTitles[page.paneType], pane->Caption());
        // The count is asserted first so that Labels()[k] below stays in range.
        ASSERT_EQ(page.count, Labels().size()) << page.paneType;
        for (size_t k = 0; k < page.count; ++k) {
            const Row& row = page.rows[k];
            SCOPED_TRACE(row.label);
            EXPECT_EQ(row.label, Labels()[k]);
            const FwPropItem* item = Item(row.label);
            ASSERT_NE(nullptr, item);
            EXPECT_EQ(row.id, item->Id());
            // An item is read-only exactly when its row has no attribute id.
            EXPECT_EQ(row.id == 0, item->IsReadOnly());
            if (row.text) {
                EXPECT_EQ(row.text, item->Value().ToText());
            } else {
                // -1 is the fallback when the value is not an integer, so a text value fails this
                // check.
                EXPECT_EQ(row.value, item->Value().AsInt(-1));
                EXPECT_EQ(row.lo, item->Min());
                EXPECT_EQ(row.hi, item->Max());
            }
            // Each item that edits a field is a row of the attribute table under its own label.
            if (row.id) {
                const AttributeRow* attribute = FindAttribute(static_cast<int>(row.id));
                ASSERT_NE(nullptr, attribute);
                EXPECT_STREQ(row.label, attribute->label);
            }
        }
    }
    // The description carries the same 0 to 8000 range as the item, that is, the video's end
    // rather than its length.
    EXPECT_EQ("スライドショー時の再生開始位置を指定します。\n(0～8000ミリ秒)", Item("再生開始位置")->Description());
    EXPECT_EQ(std::vector<std::string>({"表示と同時", "クリック時"}), Item("再生開始時期")->Options());
    // Without a link the page has no hyperlink item; ALinkShowsItsItem covers the other case.
    EXPECT_EQ(nullptr, Item("ハイパーリンク"));
}

// Each case commits with the long video as main selection, and with a plain node, the GIF and a
// 3000 ms video also selected. It then checks which records took the value and how the value was
// clamped.
TEST_F(MediaPageTest, EditsAreClampedAndReachOnlyMediaObjects)
{
    const int rect = Add(2);
    const int gif = Media(kMediaAnimatedGif, 64, 1000, 10, 1000);
    const int video = Media(kMediaVideo, 64, 8000, 200, 8000);
    const int shortVideo = Media(kMediaVideo, 64, 3000, 90, 3000);
    struct Case {
        const char* label;
        FwPropValue value;
        int param;        // the field written
        int video, shortVideo, gif;   // what each holds afterwards (-1: left as it was)
    };
    // Volume and repeat reach both videos but not the GIF, while slides and start mode reach all
    // three media objects. Start position 9000 stops at 8000 for the main video and at 3000 for
    // the short one.
    const Case cases[] = {
        {"再生音量", FwPropValue::Int(150), kParamMediaVolume, 100, 100, -1},
        {"再生音量", FwPropValue::Int(-3), kParamMediaVolume, 0, 0, -1},
        {"再生回数", FwPropValue::Int(2000), kParamMediaRepeat, 1000, 1000, -1},
        {"再生回数", FwPropValue::Int(0), kParamMediaRepeat, 0, 0, -1},
        {"再生スライド数", FwPropValue::Int(0), kParamMediaSlides, -1, -1, -1},
        {"再生スライド数", FwPropValue::Int(300), kParamMediaSlides, 100, 100, 100},
        {"再生開始時期", FwPropValue::Text("クリック時"), kParamMediaStartMode, 1, 1, 1},
        // Past the main video's end: its end. The shorter one stops at its own end.
        {"再生開始位置", FwPropValue::Int(9000), kParamMediaStartMs, 8000, 3000, -1},
        {"再生開始位置", FwPropValue::Int(-5), kParamMediaStartMs, 0, 0, -1},
        {"再生開始位置", FwPropValue::Int(2500), kParamMediaStartMs, 2500, 2500, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.value.ToText());
        // The plain node's and the GIF's fields are read before the commit so they can be checked
        // as untouched; for the GIF that applies where its column is -1.
        const int32_t rectBefore = Rec(rect).params[c.param];
        const int32_t gifBefore = Rec(gif).params[c.param];
        // Select runs again for each case, rebuilding the pane and dropping the snapshots left by
        // the previous commit.
        Select(video, {rect, gif, shortVideo});
        Commit(c.label, c.value);
        EXPECT_EQ(rectBefore, Rec(rect).params[c.param]);
        if (c.video >= 0) {
            EXPECT_EQ(c.video, Rec(video).params[c.param]);
        }
        if (c.shortVideo >= 0) {
            EXPECT_EQ(c.shortVideo, Rec(shortVideo).params[c.param]);
        }
        EXPECT_EQ(c.gif >= 0 ? c.gif : gifBefore, Rec(gif).params[c.param]);
    }
    // Width and height: at least 5 and at most the slide, halved; to every selected object.
    Select(video, {rect, gif});
    // 3 is raised to the minimum 5 and halved to 2. It reaches the plain node as well, so size
    // edits are not limited to media objects.
    Commit("幅", FwPropValue::Int(3));
    EXPECT_EQ(2, Rec(video).halfWidth);
    EXPECT_EQ(2, Rec(rect).halfWidth);
    // 5000 is capped at the slide height 800 and halved to 400, for the GIF as for the video.
    Commit("高さ", FwPropValue::Int(5000));
    EXPECT_EQ(400, Rec(video).halfHeight);
    EXPECT_EQ(400, Rec(gif).halfHeight);
}

// Records and the GIF's bytes are captured after Select, then three edits are undone one by one
// and everything must match the capture.
TEST_F(MediaPageTest, OneUndoStepPerEditAndUndoGivesTheRecordsBack)
{
    const int gif = Media(kMediaAnimatedGif, 300, 1200, 12, 1200);
    const int video = Media(kMediaVideo, 500, 8000, 200, 8000);
    Select(video, {gif});
    std::vector<std::vector<unsigned char>> before;
    for (int i = 0; i < Doc().header.objectCount; ++i)
        before.push_back(Bytes(Rec(i)));
    const std::string gifBytes(Rec(gif).text, Rec(gif).textLength);

    // Each commit of a new value adds exactly one undo step, whether it writes a media field or a
    // size.
    Commit("再生スライド数", FwPropValue::Int(7));
    EXPECT_EQ(1, UndoCount());
    Commit("再生音量", FwPropValue::Int(80));
    EXPECT_EQ(2, UndoCount());
    Commit("幅", FwPropValue::Int(321));
    EXPECT_EQ(3, UndoCount());
    // The same value again writes nothing and draws nothing; it may keep its snapshot.
    const std::vector<unsigned char> now = Bytes(Rec(video));
    // Only the record's bytes are checked here; the undo count after a repeated value is left
    // unchecked.
    Commit("再生音量", FwPropValue::Int(80));
    EXPECT_EQ(now, Bytes(Rec(video)));
    // The slides edit reached the GIF too, since the GIF is the other selected object.
    ASSERT_EQ(7, Rec(gif).params[kParamMediaSlides]);

    // Undo runs until the stack is empty, which also covers any snapshot the repeated value may
    // have kept.
    while (GetUndoStacks().undoCount > 0)
        UndoRedo(view, 1);
    ASSERT_EQ(static_cast<int>(before.size()), Doc().header.objectCount);
    for (int i = 0; i < Doc().header.objectCount; ++i)
        EXPECT_EQ(before[i], Bytes(Rec(i))) << "record " << i;
    // The GIF's 300 bytes must come back with the same length and content.
    ASSERT_EQ(300, Rec(gif).textLength);
    EXPECT_EQ(gifBytes, std::string(Rec(gif).text, Rec(gif).textLength));
}

TEST_F(MediaPageTest, ALinkShowsItsItem)
{
    const int video = Media(kMediaVideo, 16, 1000, 10, 1000);
    // 20 bytes hold the 18-character link and its terminator; linkLength counts only the
    // characters.
    char* link = NewTextBuffer(20);
    std::strcpy(link, "http://example.jp/");
    Rec(video).link = link;
    Rec(video).linkLength = 18;
    Select(video);
    ASSERT_NE(nullptr, Item("ハイパーリンク"));
    EXPECT_EQ("http://example.jp/", Item("ハイパーリンク")->Value().ToText());
    // The hyperlink item follows volume, so it comes last on the video page.
    EXPECT_EQ("再生音量", Labels()[Labels().size() - 2]);
}
