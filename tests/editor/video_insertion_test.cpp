// A video file the user offers, inserted through the insertion, the open
// dialog and a drop: the file is looked into by a second start of the
// program, whose first frame becomes the object's picture, its measures the
// object's, its bytes the object's. A file whose decoder crashes, and a look
// that hangs, leave the editor and its document as they were, with the
// message that the video cannot be played.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/doc_buffers.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "editor/video_preview.h"
#include "show/video_inspection.h"
#include "editor/view_drop_files.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/message_loop.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/video_inspector_setup.h"
#include "tests/show/test_videos.h"

namespace {

const int kWidth = 64, kHeight = 48, kRate = 25, kFrames = 25;

// How far a pixel of the inserted picture may be from the colour the frame
// was made of, per channel, and how near a band's edge colours may blend: the
// picture of a bitmap is kept as a JPEG, and raw YUV and JPEG frames round
// their colours and subsample their chroma.
const int kTolerance = 12, kMargin = 2;

struct VideoForm {
    const char* name;
    std::function<std::vector<unsigned char>(const std::string& scratch)> make;
};

const VideoForm kForms[] = {
    {"uncompressed",
     [](const std::string& scratch) { return testvideo::UncompressedAvi(scratch, kWidth, kHeight, kRate, kFrames); }},
    {"motion JPEG", [](const std::string&) { return testvideo::MotionJpegAvi(kWidth, kHeight, kRate, kFrames); }},
    {"YUV 4:2:0", [](const std::string&) { return testvideo::YuvAvi("I420", kWidth, kHeight, kRate, kFrames); }},
    {"YUV 4:2:2", [](const std::string&) { return testvideo::YuvAvi("YUY2", kWidth, kHeight, kRate, kFrames); }},
    {"YUV 4:2:2, chroma first",
     [](const std::string&) { return testvideo::YuvAvi("UYVY", kWidth, kHeight, kRate, kFrames); }},
};

// Runs `open` while answering the first open dialog that comes up with
// `path`; true when a dialog was answered.
HWND g_answered = nullptr;
std::string g_answer;

BOOL CALLBACK FindOpenDialog(HWND w, LPARAM)
{
    char name[16] = {};
    GetClassNameA(w, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(w) || (!GetDlgItem(w, 0x47C) && !GetDlgItem(w, 0x480)))
        return TRUE;
    g_answered = w;
    return FALSE;
}

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (g_answered)
        return;
    EnumThreadWindows(GetCurrentThreadId(), FindOpenDialog, 0);
    if (!g_answered)
        return;
    KillTimer(nullptr, timer);
    SetDlgItemTextA(g_answered, 0x47C, g_answer.c_str());
    SetDlgItemTextA(g_answered, 0x480, g_answer.c_str());
    PostMessageA(g_answered, WM_COMMAND, IDOK, 0);
}

bool AnswerOpenDialogWith(const std::string& path, const std::function<void()>& open)
{
    g_answered = nullptr;
    g_answer = path;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDialog);
    open();
    KillTimer(nullptr, timer);
    return g_answered != nullptr;
}

class VideoInsertion : public EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        folder = testsupport::MakeTempFolder("video_insertion");
        UseTheProgramsInspector();
    }
    void TearDown() override
    {
        EditingWindow::TearDown();
        testsupport::RemoveTree(folder);
    }
    // Writes the form's file as `name` in the test's folder; its path.
    std::string WriteVideo(const VideoForm& form, const char* name)
    {
        bytes = form.make(folder + "\\scratch.avi");
        EXPECT_FALSE(bytes.empty()) << form.name;
        const std::string path = folder + "\\" + name;
        EXPECT_TRUE(testsupport::WriteFileBytes(path, bytes));
        return path;
    }
    // The inserted object `i` is the video whose bytes were written last:
    // its first frame at the video's size, its measures and its bytes.
    void ExpectInsertedVideo(int i, const std::string& form, const std::string& path)
    {
        SCOPED_TRACE(form);
        const ObjectRecord& r = Doc().objects[i];
        EXPECT_EQ(kObjectKindNode, r.kind);
        EXPECT_EQ(kNodeTypePicture, r.nodeType);
        EXPECT_EQ(kMediaVideo, r.params[kParamMediaKind]);
        EXPECT_EQ(kMediaTypeAvi, r.params[kParamMediaType]);
        EXPECT_EQ(1000, r.params[kParamMediaLengthMs]);
        EXPECT_EQ(1000, r.params[kParamMediaEndMs]);
        EXPECT_EQ(kFrames, r.params[kParamMediaFrames]);
        EXPECT_EQ(kWidth / 2, r.halfWidth);
        EXPECT_EQ(kHeight / 2, r.halfHeight);
        EXPECT_EQ(-1, r.transparentColour);
        ASSERT_EQ(static_cast<int32_t>(bytes.size()), r.textLength);
        EXPECT_EQ(0, std::memcmp(bytes.data(), r.text, bytes.size()));
        ASSERT_NE(nullptr, r.link);
        EXPECT_EQ("file:///" + path, std::string(r.link));
        ExpectFirstFrame(r.picture);
    }
    static void ExpectFirstFrame(IPicture* picture)
    {
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = doctest::PicturePixels(picture, w, h);
        ASSERT_EQ(kWidth, w);
        ASSERT_EQ(kHeight, h);
        std::string first;
        EXPECT_EQ(0, testvideo::PixelsOffFrame(pixels, w, h, 0, kTolerance, kMargin, &first))
            << first;
    }
    // Where this system cannot play the file: nothing inserted, nothing
    // changed, and the user told so once.
    void ExpectToldCannotPlay(int objectsBefore)
    {
        EXPECT_EQ(objectsBefore, Doc().header.objectCount);
        EXPECT_EQ(0, UndoCount());
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(FwLoadString(kMsgVideoCannotPlay), messages.Messages()[0].text);
    }
    std::string folder;
    std::vector<unsigned char> bytes;
};

}  // namespace

// Each form's first frame becomes the picture, at the video's size, with the
// duration and frame count the system's graph gives, and the file's bytes.
TEST_F(VideoInsertion, EachFormIsInsertedWithItsFirstFrame)
{
    for (const VideoForm& form : kForms) {
        SCOPED_TRACE(form.name);
        SetModified(false);
        ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(nullptr));
        DiscardUndoSnapshots();
        messages.Clear();
        const std::string path = WriteVideo(form, "映像.avi");
        const int inserted = InsertVideoFile(View(), path, "avi");
        if (!testvideo::SystemDecodesVideo()) {
            EXPECT_EQ(0, inserted);
            ExpectToldCannotPlay(0);
            continue;
        }
        ASSERT_EQ(1, inserted);
        EXPECT_TRUE(messages.Messages().empty());
        ASSERT_EQ(1, Doc().header.objectCount);
        ExpectInsertedVideo(0, form.name, path);
        EXPECT_EQ(0, Doc().header.mainSelection);
        EXPECT_EQ(1, UndoCount());
        EXPECT_TRUE(Modified());
    }
}

// The open dialog's file and a dropped file are inserted the same way; the
// drop puts the video at its point.
TEST_F(VideoInsertion, TheOpenDialogAndADropInsertAVideo)
{
    if (!testvideo::SystemDecodesVideo())
        GTEST_SKIP() << "this build's system decodes no video";
    const std::string chosen = WriteVideo(kForms[1], "chosen.avi");
    ASSERT_TRUE(AnswerOpenDialogWith(chosen, [] {
        theApp.InsertMode = 5;
        CreateObjectAt(theApp.view, 200, 150, -1, -1);
    }));
    theApp.InsertMode = 0;
    ASSERT_EQ(1, Doc().header.objectCount);
    ExpectInsertedVideo(0, kForms[1].name, chosen);

    const std::string dropped = WriteVideo(kForms[2], "dropped.avi");
    const POINT at = {300, 220};
    InsertDroppedFiles(View(), {dropped}, at);
    ASSERT_EQ(2, Doc().header.objectCount);
    ExpectInsertedVideo(1, kForms[2].name, dropped);
    const double zoom = Doc().header.zoom;
    EXPECT_NEAR(at.x / zoom, Doc().objects[1].centreX, 1);
    EXPECT_NEAR(at.y / zoom, Doc().objects[1].centreY, 1);
    EXPECT_TRUE(messages.Messages().empty());
}

// An inserted video is saved with the document and comes back whole.
TEST_F(VideoInsertion, AnInsertedVideoIsSavedAndReopenedWhole)
{
    if (!testvideo::SystemDecodesVideo())
        GTEST_SKIP() << "this build's system decodes no video";
    const std::string path = WriteVideo(kForms[0], "saved.avi");
    ASSERT_EQ(1, InsertVideoFile(View(), path, "avi"));
    const std::string document = folder + "\\映像.tly";
    ASSERT_TRUE(frame->GetDocument()->DoSave(document));
    ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(nullptr));
    EXPECT_EQ(0, Doc().header.objectCount);
    ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(document.c_str()));
    FwMessageLoop::Main().PumpPending();
    ASSERT_EQ(1, Doc().header.objectCount);
    ExpectInsertedVideo(0, kForms[0].name, path);
}

// Every format the insertion's file types take, in the codings users' files
// come in, made by another program: each goes in with its first frame at the
// video's size, the length and frame count the system gives and its bytes,
// and plays in its place in the test play.
class UsersVideoInsertion : public VideoInsertion, public ::testing::WithParamInterface<size_t> {
protected:
    void TearDown() override
    {
        ReleaseTestPlayback(View());
        VideoInsertion::TearDown();
    }
};

TEST_P(UsersVideoInsertion, IsInsertedWithItsFirstFrameAndPlaysInTheTestPlay)
{
    const testvideo::UsersVideo& video = testvideo::kUsersVideos[GetParam()];
    SCOPED_TRACE(video.form);
    bytes = testvideo::UsersVideoBytes(video);
    ASSERT_FALSE(bytes.empty()) << video.file;
    const std::string path = folder + "\\" + video.file;
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
    const char* extension = std::strrchr(video.file, '.') + 1;
    const int inserted = InsertVideoFile(View(), path, extension);
    if (!testvideo::SystemDecodesVideo()) {
        EXPECT_EQ(0, inserted);
        ExpectToldCannotPlay(0);
        return;
    }
    ASSERT_EQ(1, inserted);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(1, Doc().header.objectCount);
    const ObjectRecord& r = Doc().objects[0];
    EXPECT_EQ(kMediaVideo, r.params[kParamMediaKind]);
    EXPECT_EQ(video.mediaType, r.params[kParamMediaType]);
    EXPECT_EQ(kWidth / 2, r.halfWidth);
    EXPECT_EQ(kHeight / 2, r.halfHeight);
    // Two seconds of 50 frames, as the system's demultiplexer measures them:
    // an MPEG program stream's are told short by its first time stamp.
    const int length = r.params[kParamMediaLengthMs];
    EXPECT_GE(length, 1400);
    EXPECT_LE(length, 2100);
    EXPECT_EQ(length, r.params[kParamMediaEndMs]);
    EXPECT_NEAR(length / 40, r.params[kParamMediaFrames], 1);
    ASSERT_EQ(static_cast<int32_t>(bytes.size()), r.textLength);
    EXPECT_EQ(0, std::memcmp(bytes.data(), r.text, bytes.size()));
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = doctest::PicturePixels(r.picture, w, h);
    ASSERT_EQ(kWidth, w);
    ASSERT_EQ(kHeight, h);
    std::string first;
    EXPECT_EQ(0, testvideo::PixelsOffFrame(pixels, w, h, 0, video.tolerance, 3, &first)) << first;

    // The test play shows its frames one after another in the object's place,
    // again and again until it is stopped.
    Doc().objects[0].params[kParamMediaRepeat] = 0;
    Layout();
    StartTestPlayback(View());
    ASSERT_EQ(1, View()->videoPreview.active);
    EXPECT_TRUE(messages.Messages().empty());
    testvideo::FramesSeen frames;
    testsupport::PumpUntil([&] { return frames.Look(View()->Handle()) >= 3; });
    EXPECT_GE(frames.seen.size(), 3u) << "frames seen one after another";
    StopTestPlayback(View());
    EXPECT_EQ(0, View()->videoPreview.active);
}

INSTANTIATE_TEST_SUITE_P(Formats, UsersVideoInsertion, ::testing::Range<size_t>(0, testvideo::kUsersVideoCount),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = testvideo::kUsersVideos[info.param].file;
                             for (char& c : name)
                                 if (c == '.')
                                     c = '_';
                             return name;
                         });

// A file whose decoder crashes takes down only the start that looked into
// it: the editor goes on with its document, and says the video cannot be
// played.
TEST_F(VideoInsertion, AFileWhoseDecoderCrashesLeavesTheEditorAndItsDocument)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const int kept = AddNode(200, 200, 50, 40);
    SetModified(false);
    const std::string path = folder + "\\crash.avi";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, testvideo::FailingVideo(testvideo::Failure::Crash)));
    const VideoInspection found = InspectVideoApart(path);
    EXPECT_EQ(VideoInspection::Crashed, found.result);

    EXPECT_EQ(0, InsertVideoFile(View(), path, "avi"));
    ExpectToldCannotPlay(1);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(kept, Doc().header.objectCount - 1);
    EXPECT_TRUE(IsWindow(window));

    // Dropped, the same.
    messages.Clear();
    InsertDroppedFiles(View(), {path}, POINT{100, 100});
    ExpectToldCannotPlay(1);
}

// A look that does not end in time is ended, and counts as a video this
// system cannot play: a program that never ends in place of the editor's
// look (one that never comes to the file, started again before it counts),
// and the editor's own look at a file whose source never lets it go on.
TEST_F(VideoInsertion, ALookThatHangsIsEndedAtItsBound)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const std::string path = WriteVideo(kForms[0], "slow.avi");
    // A program that only shows a window and waits: an inspection that never finishes.
    const std::wstring waiting = BuiltProgram(L"trivial_window.exe");
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(waiting.c_str()));
    SetVideoInspector(waiting, 1500);
    const VideoInspection found = InspectVideoApart(path);
    const int inserted = InsertVideoFile(View(), path, "avi");
    EXPECT_EQ(VideoInspection::NeverBegan, found.result);
    EXPECT_EQ(0, inserted);
    ExpectToldCannotPlay(0);

    messages.Clear();
    SetVideoInspector(BuiltProgram(L"Tessaly.exe"), 3000);
    const std::string hanging = folder + "\\hang.avi";
    ASSERT_TRUE(testsupport::WriteFileBytes(hanging, testvideo::FailingVideo(testvideo::Failure::Hang)));
    EXPECT_EQ(VideoInspection::TimedOut, InspectVideoApart(hanging).result);
    EXPECT_EQ(0, InsertVideoFile(View(), hanging, "avi"));
    UseTheProgramsInspector();
    ExpectToldCannotPlay(0);
}
