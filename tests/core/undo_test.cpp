// Undo and redo by snapshots: depth, redo emptied by a change, failures.
#include <gtest/gtest.h>
#include "core/document_context.h"
#include "core/doc_stream.h"
#include "core/picture_io.h"
#include "core/undo.h"
#include "core/view_hints.h"
#include "core/work_folder.h"
#include "fw/app.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/profile.h"
#include "res/tessaly_ids.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/core/view_hint_log.h"
#include <cstring>
#include <memory>

using namespace doctest;

namespace {

// Fixture for the undo tests: each test starts from an empty global document with no snapshots,
// inside a program whose document and frame exist, so that views_ can record the hints the undo
// code sends.
class Undo : public ::testing::Test {
protected:
    // The order matters: OLE comes first for the pictures, then the document pools, the empty
    // document and the removal of leftover snapshots, and only then the program and its document,
    // because views_ can join only a document that already exists.
    void SetUp() override
    {
        OleInitialize(nullptr);
        // The pools are allocated only once across tests; setup stops here if they are neither
        // ready nor can be allocated.
        ASSERT_TRUE(Doc().PoolsReady() || Doc().AllocatePools());
        Empty();
        DiscardUndoSnapshots();
        // A program with a document and its frame, for the views to hear.
        profileRoot_ = FwProfile::Root();
        app_.reset(new FwApp("Tessaly"));
        observer_.reset(new testsupport::ScopedAppObserver(*app_));
        FwProfile::SetRoot(profileRoot_);
        app_->AddDocTemplate(new FwDocTemplate(
            kIdrMainFrame, [] { return new FwDocument; }, [] { return new FwFrameWnd; }));
        // Passing nullptr opens a new document rather than a file; every hint the tests count goes
        // through this document.
        ASSERT_NE(nullptr, app_->DocTemplate()->OpenDocumentFile(nullptr));
        // Created last: the HintLog constructor joins FwApp::Current()->Document() only when that
        // document already exists.
        views_.reset(new apptest::HintLog);
    }
    // Runs roughly in reverse of SetUp. The snapshots are discarded first so that no files carry
    // over into the next test, and views_ goes before the frame and the program it is registered
    // with.
    void TearDown() override
    {
        DiscardUndoSnapshots();
        views_.reset();
        // There may be no frame, so it is destroyed only when one is found.
        if (FwFrameWnd* frame = app_->DocTemplate()->Frame())
            frame->DestroyWindow();
        // Clears the program's main frame once the frame window is destroyed.
        app_->SetMainFrame(nullptr);
        observer_.reset();
        app_.reset();
        FwProfile::SetRoot(profileRoot_);
        Empty();
        OleUninitialize();
    }
    // Resets the global document to one 1000 by 1000 slide at zoom 1 with no objects. Pictures and
    // texts are released before the header, which holds the object count, is zeroed; -1 marks no
    // main selection and no grid kind.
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
        // The snapshot is taken before the object is added, so one undo returns the document to
        // n-1 objects.
        TakeUndoSnapshot();
        // The post-increment puts the new object at the old count: in an emptied document,
        // Change(n) fills index n-1.
        ObjectRecord& r = Doc().objects[Doc().header.objectCount++];
        // Clears whatever an earlier test left in this slot.
        std::memset(&r, 0, sizeof r);
        r.kind = kObjectKindNode;
        r.nodeType = 2;
        r.objectNumber = n;
        r.fromPoint = r.toPoint = kConnectFree;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        // The text names the step, for example "step 3" for Change(3), so a restored state can be
        // recognised by its last object.
        r.text = MakeText("step " + std::to_string(n));
        std::strcpy(r.faceName, "Meiryo UI");
    }
    // Counts the files at every slot path of both stacks, not just the slots within undoCount and
    // redoCount, so a file left behind by a dropped snapshot would also be counted.
    static int SnapshotFilesOnDisk()
    {
        UndoStacks& s = GetUndoStacks();
        int n = 0;
        for (int i = 0; i < kUndoSlots; ++i) {
            n += FileExists(s.undoPaths[i]) ? 1 : 0;
            n += FileExists(s.redoPaths[i]) ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<apptest::HintLog> views_;

private:
    std::string profileRoot_;
    std::unique_ptr<FwApp> app_;
    std::unique_ptr<testsupport::ScopedAppObserver> observer_;
};

} // namespace

// Ten changes keep only nine undo snapshots: the snapshot taken before Change(1), with zero
// objects, is no longer on the stack, so nine undos stop at one object.
TEST_F(Undo, NineStepsBackAndForth)
{
    for (int n = 1; n <= 10; ++n)
        Change(n);
    UndoStacks& s = GetUndoStacks();
    EXPECT_EQ(s.undoCount, 9);
    EXPECT_EQ(SnapshotFilesOnDisk(), 9);
    // After k undos the document holds 10-k objects, and its last object, at index 9-k, reads
    // "step 10-k". For example, k = 3 leaves 7 objects ending in "step 7".
    for (int k = 1; k <= 9; ++k) {
        UndoRedo(nullptr, 1);
        ASSERT_EQ(Doc().header.objectCount, 10 - k);
        EXPECT_STREQ(Doc().objects[9 - k].text, ("step " + std::to_string(10 - k)).c_str());
        EXPECT_EQ(Doc().objects[10 - k].text, nullptr);   // slot behind the count is empty
        EXPECT_EQ(s.undoCount + s.redoCount, 9);
        // Each undo moves one snapshot from the undo stack to the redo stack, so the nine files on
        // disk stay nine.
        EXPECT_EQ(SnapshotFilesOnDisk(), 9);
    }
    UndoRedo(nullptr, 1);   // the tenth finds nothing
    EXPECT_EQ(Doc().header.objectCount, 1);
    EXPECT_EQ(s.redoCount, 9);
    // Nine redos bring back the tenth object and empty the redo stack.
    for (int k = 1; k <= 9; ++k)
        UndoRedo(nullptr, 0);
    EXPECT_EQ(Doc().header.objectCount, 10);
    EXPECT_STREQ(Doc().objects[9].text, "step 10");
    EXPECT_EQ(s.undoCount, 9);
    EXPECT_EQ(s.redoCount, 0);
    // Nine undos and nine redos send one kHintUndoStep each, 18 in all; the tenth undo, which
    // found nothing, sent none.
    EXPECT_EQ(views_->Count(kHintUndoStep), 18);
}

TEST_F(Undo, RestoredObjectsAreLaidOutAgain)
{
    // The restored record at an index may carry another text than the one whose
    // layout is cached there: no cached layout may survive an undo or a redo.
    Change(1);
    Change(2);
    // undo = 1 undoes and undo = 0 redoes; the same second argument is used throughout these
    // tests.
    for (int undo : {1, 0}) {
        // Only the slots in use are marked: both before the undo, one before the redo. The check
        // that follows still covers both slots.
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

// A change after an undo empties the redo stack and deletes its file; the undo stack then holds
// the snapshots taken before Change(1) and before Change(3).
TEST_F(Undo, AChangeAfterUndoEmptiesRedoAndDeletesItsFiles)
{
    Change(1);
    Change(2);
    UndoRedo(nullptr, 1);
    UndoStacks& s = GetUndoStacks();
    ASSERT_EQ(s.redoCount, 1);
    // The path is copied before Change(3), which clears the redo stack.
    std::string redo = s.redoPaths[0];
    EXPECT_TRUE(FileExists(redo));
    Change(3);
    EXPECT_EQ(s.redoCount, 0);
    EXPECT_FALSE(FileExists(redo));
    EXPECT_EQ(s.undoCount, 2);
}

TEST_F(Undo, AStepTellsTheViewsThenRedrawsMarksAndRendersThumbnails)
{
    Change(1);
    // Clears what was heard before, so that only the undo step's own hints are checked.
    views_->heard.clear();
    UndoRedo(nullptr, 1);
    // The status bar last, with the restored document's counts.
    EXPECT_EQ(views_->Hints(),
              (std::vector<int>{kHintUndoStep, kHintRedraw, kHintAllThumbnails, kHintStatusBar}));
    // The thumbnails are drawn from a document already marked modified.
    EXPECT_FALSE(views_->heard[1].modified);
    // heard[1] is the redraw and heard[2] the thumbnail hint: the modified flag is set between
    // them.
    EXPECT_TRUE(views_->heard[2].modified);
    // Nothing to undo: the views hear nothing.
    views_->heard.clear();
    UndoRedo(nullptr, 1);
    EXPECT_TRUE(views_->heard.empty());
}

TEST_F(Undo, RefreshTellsTheViewsInOrder)
{
    // Each case pairs a refresh call with the hints it must send, in order, and with whether it
    // sets the document's modified flag.
    struct Case {
        void (*refresh)();
        std::vector<int> hints;
        bool modifies;
    } cases[] = {
        {[] { RefreshView(nullptr, 0); }, {kHintRedraw, kHintStatusBar}, false},
        {[] { RefreshView(nullptr, 1); }, {kHintRedraw, kHintStatusBar}, true},
        {[] { RefreshViewAndThumbnails(nullptr); }, {kHintRedraw, kHintAllThumbnails}, true},
        {[] { RefreshSlideThumbnail(3); }, {kHintSlideThumbnail}, false},
    };
    for (const Case& c : cases) {
        views_->heard.clear();
        // The flag is cleared before each case, so that each call's effect on it is seen alone.
        FwApp::Current()->Document()->SetModifiedFlag(false);
        c.refresh();
        EXPECT_EQ(views_->Hints(), c.hints);
        EXPECT_EQ(FwApp::Current()->Document()->IsModified(), c.modifies);
    }
    // After the loop, heard holds only the last case's hint. HintLog recorded the int behind that
    // hint's detail, which is the slide 3 passed to RefreshSlideThumbnail.
    EXPECT_EQ(views_->heard[0].detail, 3);
    // A view that is gone hears nothing more.
    {
        // Its constructor adds it to the same document, so it hears both hints of
        // RefreshView(nullptr, 0).
        apptest::HintLog shortLived;
        RefreshView(nullptr, 0);
        EXPECT_EQ(shortLived.heard.size(), 2u);
    }
    // After its scope the document holds one view again, so the refresh that follows reaches only
    // views_.
    EXPECT_EQ(FwApp::Current()->Document()->Views().size(), 1u);
    RefreshView(nullptr, 0);
}

TEST_F(Undo, UndoThatCannotKeepThePresentDoesNotGoAhead)
{
    Change(1);
    Change(2);
    // A picture whose bytes cannot be had: the present cannot be written.
    PICTDESC pd = {sizeof pd, PICTYPE_NONE};
    IPicture* none = nullptr;
    OleCreatePictureIndirect(&pd, IID_IPicture, TRUE, (void**)&none);
    // Putting the picture on object 1 means the present document, which must be written before the
    // undo can step back, contains it.
    Doc().objects[1].picture = none;
    UndoRedo(nullptr, 1);
    UndoStacks& s = GetUndoStacks();
    EXPECT_EQ(Doc().header.objectCount, 2);
    EXPECT_EQ(Doc().objects[1].picture, none);
    EXPECT_EQ(s.undoCount, 2);
    EXPECT_EQ(s.redoCount, 0);
    // undoPaths[1] is the newer of the two snapshots, the one this undo would have read, and it is
    // kept.
    EXPECT_TRUE(FileExists(s.undoPaths[1]));
}

TEST_F(Undo, DamagedSnapshotLeavesThePresentDocumentAndIsDropped)
{
    Change(1);
    Change(2);
    UndoStacks& s = GetUndoStacks();
    // Cuts 10 bytes off the end of the newer snapshot, the one the next undo reads.
    std::vector<unsigned char> b = ReadFileBytes(s.undoPaths[1]);
    b.resize(b.size() - 10);
    WriteFileBytes(s.undoPaths[1], b);
    // Created before the step, so that it catches the message the failed read shows.
    MessageLog log;
    UndoRedo(nullptr, 1);
    EXPECT_EQ(log.LastId(), (UINT)kMsgWrongFormat);
    EXPECT_EQ(Doc().header.objectCount, 2);
    EXPECT_STREQ(Doc().objects[1].text, "step 2");
    // The damaged snapshot is dropped from the stack, and no redo snapshot remains, so only the
    // older snapshot's file is left.
    EXPECT_EQ(s.undoCount, 1);
    EXPECT_EQ(s.redoCount, 0);
    EXPECT_EQ(SnapshotFilesOnDisk(), 1);
    // This undo reads the snapshot taken before Change(1), which held no objects.
    UndoRedo(nullptr, 1);
    EXPECT_EQ(Doc().header.objectCount, 0);
}

TEST_F(Undo, SlideSizeAndZoomChangesRefreshStripAndConsole)
{
    TakeUndoSnapshot();
    Doc().header.slideWidth = 2000;
    Doc().header.zoom = 0.5f;
    UndoRedo(nullptr, 1);
    EXPECT_EQ(Doc().header.slideWidth, 1000);
    // One undo that restores a different slide size and zoom sends kHintSlideLayout once and
    // kHintZoom once.
    EXPECT_EQ(views_->Count(kHintSlideLayout), 1);
    EXPECT_EQ(views_->Count(kHintZoom), 1);
    UndoRedo(nullptr, 0);
    EXPECT_EQ(Doc().header.slideWidth, 2000);
    EXPECT_FLOAT_EQ(Doc().header.zoom, 0.5f);
    // The log was not cleared, so the redo brings the layout count from 1 to 2.
    EXPECT_EQ(views_->Count(kHintSlideLayout), 2);
    // A step that changes neither asks for neither.
    TakeUndoSnapshot();
    // Only the object count differs from the snapshot, so the undo restores neither the slide size
    // nor the zoom.
    Doc().header.objectCount = 0;
    views_->heard.clear();
    UndoRedo(nullptr, 1);
    EXPECT_EQ(views_->Count(kHintSlideLayout) + views_->Count(kHintZoom), 0);
}

TEST_F(Undo, DiscardLeavesNoSnapshotFiles)
{
    for (int n = 1; n <= 4; ++n)
        Change(n);
    UndoRedo(nullptr, 1);
    UndoStacks& s = GetUndoStacks();
    // The paths are collected from the counts before the discard, because the discard resets the
    // counts.
    std::vector<std::string> paths(s.undoPaths, s.undoPaths + s.undoCount);
    paths.insert(paths.end(), s.redoPaths, s.redoPaths + s.redoCount);
    DiscardUndoSnapshots();
    for (const std::string& p : paths)
        EXPECT_FALSE(FileExists(p)) << p;
    EXPECT_EQ(s.undoCount + s.redoCount, 0);
}

TEST_F(Undo, TopmostPictureUnderThePointIsFound)
{
    // The runtime array comes from the pools allocated in SetUp.
    ASSERT_NE(Doc().objectRuntimes, nullptr);
    for (int i = 0; i < 3; ++i) {
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = kObjectKindNode;
        r.nodeType = kNodeTypePicture;
        r.picture = MakeTestBitmapPicture(2, 2, 0);
        POINT* q = Doc().objectRuntimes[i].controlPoints[0];
        // Squares 100 wide at x = 0, 50 and 100: each overlaps the next one by 50.
        int x = i * 50;   // squares 100 wide at 0, 50 and 100
        q[0] = {x, 0};
        q[1] = {x + 100, 0};
        q[2] = {x + 100, 100};
        q[3] = {x, 100};
    }
    Doc().objects[2].slideIndex = 1;   // not on the current slide
    Doc().header.objectCount = 3;
    Doc().header.currentSlide = 0;
    // (120, 50) lies in squares 1 and 2, but square 2 is on slide 1, so object 1 is found.
    EXPECT_EQ(FindImageObjectAt(120, 50), 1);
    EXPECT_EQ(FindImageObjectAt(20, 50), 0);
    // (180, 50) lies only in square 2, which is off the current slide, so nothing is found (-1);
    // (60, 300) is below every square.
    EXPECT_EQ(FindImageObjectAt(180, 50), -1);
    EXPECT_EQ(FindImageObjectAt(60, 300), -1);
}

// Pictures the checks refuse come back from an undo and a redo with their
// bytes, as placeholders, without telling the user again.
TEST_F(Undo, RefusedPicturesComeBackThroughUndoAndRedo)
{
    const std::vector<unsigned char> wmf = testsupport::RefusedWmf(), emf = testsupport::RefusedEmf();
    Change(1);
    ObjectRecord& a = Doc().objects[0];
    a.nodeType = kNodeTypePicture;
    a.picture = PictureHoldingBytes(wmf, 8, 8);
    Doc().header.interludePicture = PictureHoldingBytes(emf, 8, 8);
    MessageLog log;
    Change(2);
    Doc().objects[1].nodeType = kNodeTypePicture;
    Doc().objects[1].picture = PictureHoldingBytes(emf, 8, 8);
    // The snapshot taken here includes object 1's EMF picture, and the one taken by Change(2)
    // includes the WMF and the interlude picture.
    Change(3);
    // For each restored state, the pictures must hold their original bytes and still draw as
    // placeholders. Object 1 is checked only when the state has a picture on it.
    auto expectKept = [&](int pictures) {
        ASSERT_NE((IPicture*)Doc().objects[0].picture, nullptr);
        EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[0].picture) == wmf);
        EXPECT_TRUE(testsupport::DrawsPlaceholder(Doc().objects[0].picture, 20, 10));
        ASSERT_NE((IPicture*)Doc().header.interludePicture, nullptr);
        EXPECT_TRUE(testsupport::PictureFileBytes(Doc().header.interludePicture) == emf);
        if (pictures > 1) {
            ASSERT_NE((IPicture*)Doc().objects[1].picture, nullptr);
            EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[1].picture) == emf);
        }
    };
    UndoRedo(nullptr, 1);
    ASSERT_EQ(Doc().header.objectCount, 2);
    expectKept(2);
    UndoRedo(nullptr, 1);
    ASSERT_EQ(Doc().header.objectCount, 1);
    expectKept(1);
    // Two redos return to the state after Change(3), with three objects and object 1's EMF
    // picture.
    UndoRedo(nullptr, 0);
    UndoRedo(nullptr, 0);
    ASSERT_EQ(Doc().header.objectCount, 3);
    expectKept(2);
    EXPECT_TRUE(log.entries.empty());
}

// A document whose snapshot runs to megabytes, with texts, links, pictures
// and tables, comes back byte for byte on undo, and its changed form on redo.
TEST_F(Undo, LargeDocumentComesBackWhole)
{
    // Builds 1200 objects whose texts differ in length (i % 23 extra '+' characters). Every fourth
    // object also gets a link, and objects 7, 507 and 1007 get bitmaps of different widths and
    // colours.
    for (int i = 0; i < 1200; ++i) {
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = kObjectKindNode;
        r.nodeType = 2;
        r.objectNumber = i + 1;
        r.centreX = i;
        r.fromPoint = r.toPoint = kConnectFree;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        std::strcpy(r.faceName, "Meiryo UI");
        r.text = MakeText("オブジェクト " + std::to_string(i) + std::string(i % 23, '+'));
        if (i % 4 == 0)
            r.link = MakeText("link " + std::to_string(i));
        if (i % 500 == 7)
            r.picture = MakeTestBitmapPicture(40 + i % 9, 30, RGB(i % 256, 90, 200));
    }
    Doc().header.objectCount = 1200;
    for (int k = 0; k < 12; ++k) {
        TableRecord& t = Doc().tables[k];
        std::memset(&t, 0, sizeof t);
        t.columnCount = t.rowCount = 2;
        std::snprintf(t.cells[1][1].text, kTableCellTextBytes, "セル %d", k);
    }
    Doc().header.tableCount = 12;
    std::string work = GetWorkFolder();
    std::vector<unsigned char> before = StreamBytes(AppDocumentModel(), work);
    // The stream must exceed two megabytes, so the snapshot's size is actually tested.
    ASSERT_GT(before.size(), 2000000u);

    TakeUndoSnapshot();
    for (int i = 0; i < 1200; ++i)
        Doc().objects[i].centreX += 5;
    // Swapping the two text pointers moves the texts without freeing either, so only their order
    // differs from the snapshot.
    char* first = Doc().objects[0].text;
    Doc().objects[0].text = Doc().objects[1].text;
    Doc().objects[1].text = first;
    Doc().header.tableCount = 3;
    std::vector<unsigned char> after = StreamBytes(AppDocumentModel(), work);

    UndoRedo(nullptr, 1);
    // The restored document must stream to the same bytes as before the change, and the redo to
    // the same bytes as the changed form.
    EXPECT_TRUE(StreamBytes(AppDocumentModel(), work) == before);
    UndoRedo(nullptr, 0);
    EXPECT_TRUE(StreamBytes(AppDocumentModel(), work) == after);
}

// A snapshot's file holds its stream and nothing else, whether the path was
// free, held the empty file the system makes for a snapshot, or held a longer
// file; a folder in its place fails the write.
TEST_F(Undo, SnapshotFileHoldsItsStreamAloneWhateverWasThere)
{
    Change(1);
    Change(2);
    std::string work = GetWorkFolder();
    const std::vector<unsigned char> stream = StreamBytes(AppDocumentModel(), work);
    ASSERT_GT(stream.size(), 1930u);
    struct Case {
        const char* name;
        size_t bytesBefore;   // SIZE_MAX: no file
    };
    // SIZE_MAX means no file; otherwise the file is first filled with that many 0xEE bytes, three
    // times the stream's length in the last case, which the write must cut back.
    const Case cases[] = {{"free path", SIZE_MAX}, {"empty file", 0}, {"longer file", 3 * stream.size()}};
    const std::string path = work + "\\snapshot_target.tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the path removed; when no file exists there, nothing is removed.
        DeleteFileA(path.c_str());
        if (c.bytesBefore != SIZE_MAX) {
            ASSERT_TRUE(testsupport::WriteFileBytes(path, std::vector<unsigned char>(c.bytesBefore, 0xEE)));
        }
        // WriteSnapshotFile returns 1 on success and 0 on failure.
        ASSERT_EQ(1, WriteSnapshotFile(path));
        EXPECT_TRUE(ReadFileBytes(path) == stream);
    }
    DeleteFileA(path.c_str());
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    EXPECT_EQ(0, WriteSnapshotFile(path));
    // Removes the folder, so the work folder is left as it was.
    RemoveDirectoryA(path.c_str());
}
