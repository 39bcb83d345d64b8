// Undo and redo by snapshots: depth, redo emptied by a change, failures.
#include <gtest/gtest.h>
#include "core/document_context.h"
#include "core/doc_stream.h"
#include "core/picture_io.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "tests/core/doc_test_support.h"
#include <cstring>

using namespace doctest;

namespace {

int g_zoomConsole = 0, g_relayout = 0, g_pane = 0;
bool g_editing = false;

class Undo : public ::testing::Test {
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        ASSERT_TRUE(Doc().PoolsReady() || Doc().AllocatePools());
        Empty();
        DiscardUndoSnapshots(nullptr);
        DocViewLink link;
        link.isInPlaceEditing = [](CM30715View*) { return g_editing; };
        link.drawZoomConsole = [](CM30715View*) { ++g_zoomConsole; };
        link.relayoutStrip = []() { ++g_relayout; };
        link.refreshPropertyPane = [](int, CM30715View*) { ++g_pane; };
        SetDocViewLink(link);
        g_zoomConsole = g_relayout = g_pane = 0;
        g_editing = false;
    }
    void TearDown() override
    {
        DiscardUndoSnapshots(nullptr);
        SetDocViewLink(DocViewLink());
        Empty();
        OleUninitialize();
    }
    void Empty()
    {
        Doc().ReleasePictures();
        Doc().FreeTexts();
        DocumentHeader& h = Doc().header;
        std::memset(&h, 0, sizeof h);
        h.zoom = 1.0f;
        h.slideWidth = h.slideHeight = 1000;
        h.slideCount = 1;
        h.mainSelection = -1;
        h.gridKind = -1;
    }
    // One editing step: a snapshot, then a new object whose text is its number.
    void Change(int n)
    {
        TakeUndoSnapshot(nullptr);
        ObjectRecord& r = Doc().objects[Doc().header.objectCount++];
        std::memset(&r, 0, sizeof r);
        r.kind = kObjectKindNode;
        r.nodeType = 2;
        r.objectNumber = n;
        r.fromPoint = r.toPoint = kConnectFree;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.text = MakeText("step " + std::to_string(n));
        std::strcpy(r.faceName, "Meiryo UI");
    }
    static int SnapshotFilesOnDisk()
    {
        UndoStacks& s = GetUndoStacks(nullptr);
        int n = 0;
        for (int i = 0; i < kUndoSlots; ++i) {
            n += FileExists(s.undoPaths[i]) ? 1 : 0;
            n += FileExists(s.redoPaths[i]) ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(Undo, NineStepsBackAndForth)
{
    for (int n = 1; n <= 10; ++n)
        Change(n);
    UndoStacks& s = GetUndoStacks(nullptr);
    EXPECT_EQ(s.undoCount, 9);
    EXPECT_EQ(SnapshotFilesOnDisk(), 9);
    for (int k = 1; k <= 9; ++k) {
        UndoRedo(nullptr, 1);
        ASSERT_EQ(Doc().header.objectCount, 10 - k);
        EXPECT_STREQ(Doc().objects[9 - k].text, ("step " + std::to_string(10 - k)).c_str());
        EXPECT_EQ(Doc().objects[10 - k].text, nullptr);   // slot behind the count is empty
        EXPECT_EQ(s.undoCount + s.redoCount, 9);
        EXPECT_EQ(SnapshotFilesOnDisk(), 9);
    }
    UndoRedo(nullptr, 1);   // the tenth finds nothing
    EXPECT_EQ(Doc().header.objectCount, 1);
    EXPECT_EQ(s.redoCount, 9);
    for (int k = 1; k <= 9; ++k)
        UndoRedo(nullptr, 0);
    EXPECT_EQ(Doc().header.objectCount, 10);
    EXPECT_STREQ(Doc().objects[9].text, "step 10");
    EXPECT_EQ(s.undoCount, 9);
    EXPECT_EQ(s.redoCount, 0);
    EXPECT_EQ(g_pane, 18);
}

TEST_F(Undo, RestoredObjectsAreLaidOutAgain)
{
    // The restored record at an index may carry another text than the one whose
    // layout is cached there: no cached layout may survive an undo or a redo.
    Change(1);
    Change(2);
    for (int undo : {1, 0}) {
        for (int i = 0; i < Doc().header.objectCount; ++i) {
            // Laid out as the text layout does it: the slot is noted.
            NoteTextLaidOut(i);
            for (int mode = 0; mode < kRenderModes; ++mode)
                Doc().objectRuntimes[i].lineCount[mode] = 3;
        }
        UndoRedo(nullptr, undo);
        for (int i = 0; i < 2; ++i)
            for (int mode = 0; mode < kRenderModes; ++mode)
                EXPECT_EQ(Doc().objectRuntimes[i].lineCount[mode], 0) << "object " << i << " mode " << mode;
    }
}

TEST_F(Undo, AChangeAfterUndoEmptiesRedoAndDeletesItsFiles)
{
    Change(1);
    Change(2);
    UndoRedo(nullptr, 1);
    UndoStacks& s = GetUndoStacks(nullptr);
    ASSERT_EQ(s.redoCount, 1);
    std::string redo = s.redoPaths[0];
    EXPECT_TRUE(FileExists(redo));
    Change(3);
    EXPECT_EQ(s.redoCount, 0);
    EXPECT_FALSE(FileExists(redo));
    EXPECT_EQ(s.undoCount, 2);
}

TEST_F(Undo, NothingHappensWhileTextIsEditedInPlace)
{
    Change(1);
    g_editing = true;
    UndoRedo(nullptr, 1);
    EXPECT_EQ(Doc().header.objectCount, 1);
    EXPECT_EQ(GetUndoStacks(nullptr).undoCount, 1);
}

TEST_F(Undo, UndoThatCannotKeepThePresentDoesNotGoAhead)
{
    Change(1);
    Change(2);
    // A picture whose bytes cannot be had: the present cannot be written.
    PICTDESC pd = {sizeof pd, PICTYPE_NONE};
    IPicture* none = nullptr;
    OleCreatePictureIndirect(&pd, IID_IPicture, TRUE, (void**)&none);
    Doc().objects[1].picture = none;
    UndoRedo(nullptr, 1);
    UndoStacks& s = GetUndoStacks(nullptr);
    EXPECT_EQ(Doc().header.objectCount, 2);
    EXPECT_EQ(Doc().objects[1].picture, none);
    EXPECT_EQ(s.undoCount, 2);
    EXPECT_EQ(s.redoCount, 0);
    EXPECT_TRUE(FileExists(s.undoPaths[1]));
}

TEST_F(Undo, DamagedSnapshotLeavesThePresentDocumentAndIsDropped)
{
    Change(1);
    Change(2);
    UndoStacks& s = GetUndoStacks(nullptr);
    std::vector<unsigned char> b = ReadFileBytes(s.undoPaths[1]);
    b.resize(b.size() - 10);
    WriteFileBytes(s.undoPaths[1], b);
    MessageLog log;
    UndoRedo(nullptr, 1);
    EXPECT_EQ(log.LastId(), (UINT)kMsgWrongFormat);
    EXPECT_EQ(Doc().header.objectCount, 2);
    EXPECT_STREQ(Doc().objects[1].text, "step 2");
    EXPECT_EQ(s.undoCount, 1);
    EXPECT_EQ(s.redoCount, 0);
    EXPECT_EQ(SnapshotFilesOnDisk(), 1);
    UndoRedo(nullptr, 1);
    EXPECT_EQ(Doc().header.objectCount, 0);
}

TEST_F(Undo, SlideSizeAndZoomChangesRefreshStripAndConsole)
{
    TakeUndoSnapshot(nullptr);
    Doc().header.slideWidth = 2000;
    Doc().header.zoom = 0.5f;
    UndoRedo(nullptr, 1);
    EXPECT_EQ(Doc().header.slideWidth, 1000);
    EXPECT_EQ(g_relayout, 1);
    EXPECT_EQ(g_zoomConsole, 1);
    UndoRedo(nullptr, 0);
    EXPECT_EQ(Doc().header.slideWidth, 2000);
    EXPECT_FLOAT_EQ(Doc().header.zoom, 0.5f);
    EXPECT_EQ(g_relayout, 2);
}

TEST_F(Undo, DiscardLeavesNoSnapshotFiles)
{
    for (int n = 1; n <= 4; ++n)
        Change(n);
    UndoRedo(nullptr, 1);
    UndoStacks& s = GetUndoStacks(nullptr);
    std::vector<std::string> paths(s.undoPaths, s.undoPaths + s.undoCount);
    paths.insert(paths.end(), s.redoPaths, s.redoPaths + s.redoCount);
    DiscardUndoSnapshots(nullptr);
    for (const std::string& p : paths)
        EXPECT_FALSE(FileExists(p)) << p;
    EXPECT_EQ(s.undoCount + s.redoCount, 0);
}

namespace {
std::vector<int> g_rendered;
}

TEST_F(Undo, ThumbnailsAreRenderedSlideBySlideAndTheHeaderComesBack)
{
    DocViewLink link = GetDocViewLink();
    link.stripInfo = [](int* height, int* surfaces, float* zoom) {
        *height = 60;
        *surfaces = 3;
        *zoom = 0.1f;
        return true;
    };
    link.renderThumbnail = [](int) {
        // What the renderer sees while it draws thumbnail i.
        g_rendered.push_back(Doc().header.currentSlide * 1000 + (int)(Doc().header.zoom * 100) +
                             (Doc().header.borderColour == Doc().header.backgroundColour ? 100000 : 0));
    };
    SetDocViewLink(link);
    g_rendered.clear();
    Doc().header.slideCount = 4;   // one more slide than thumbnail surfaces
    Doc().header.currentSlide = 2;
    Doc().header.zoom = 1.5f;
    Doc().header.borderColour = 0x123456;
    Doc().header.backgroundColour = 0xFFFFFF;
    RefreshViewAndThumbnails(nullptr);
    EXPECT_EQ(g_rendered, (std::vector<int>{100010, 101010, 102010}));
    EXPECT_EQ(Doc().header.currentSlide, 2);
    EXPECT_FLOAT_EQ(Doc().header.zoom, 1.5f);
    EXPECT_EQ(Doc().header.borderColour, 0x123456);
    // Thumbnails under 50 pixels are not rendered.
    link.stripInfo = [](int* height, int* surfaces, float* zoom) {
        *height = 49;
        *surfaces = 3;
        *zoom = 0.1f;
        return true;
    };
    SetDocViewLink(link);
    g_rendered.clear();
    RefreshViewAndThumbnails(nullptr);
    EXPECT_TRUE(g_rendered.empty());
}

TEST_F(Undo, TopmostPictureUnderThePointIsFound)
{
    ASSERT_NE(Doc().objectRuntimes, nullptr);
    for (int i = 0; i < 3; ++i) {
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = kObjectKindNode;
        r.nodeType = kNodeTypePicture;
        r.picture = MakeTestBitmapPicture(2, 2, 0);
        POINT* q = Doc().objectRuntimes[i].controlPoints[0];
        int x = i * 50;   // squares 100 wide at 0, 50 and 100
        q[0] = {x, 0};
        q[1] = {x + 100, 0};
        q[2] = {x + 100, 100};
        q[3] = {x, 100};
    }
    Doc().objects[2].slideIndex = 1;   // not on the current slide
    Doc().header.objectCount = 3;
    Doc().header.currentSlide = 0;
    EXPECT_EQ(FindImageObjectAt(120, 50), 1);
    EXPECT_EQ(FindImageObjectAt(20, 50), 0);
    EXPECT_EQ(FindImageObjectAt(180, 50), -1);
    EXPECT_EQ(FindImageObjectAt(60, 300), -1);
}
