// The writers of a whole document when memory runs out on their way: the
// save, the undo snapshot and the portable show writer, each given a
// document holding a large picture, with memory made to run out at each
// step the writer takes in turn.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/picture_io.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/m30715doc.h"
#include "fw/message_loop.h"
#include "fw/process_memory.h"
#include "fw/resource_text.h"
#include "fw/profile.h"
#include "show/out_dlg.h"
#include "show/show_package_writer.h"
#include "show/transition_workers.h"
#include "tests/common/memory_limit.h"
#include "tests/common/picture_maker.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"
#include "tests/core/doc_test_support.h"

using namespace doctest;

namespace {

const size_t kMegabyte = 1 << 20;
const size_t kStepBlock = 32 * 1024;

// The cabinet library's files in the system's temporary folder ("xx*.tmp").
std::vector<std::string> CabinetTempFiles()
{
    std::vector<std::string> names;
    char folder[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, folder);
    if (n == 0 || n >= MAX_PATH)
        return names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((std::string(folder) + "xx*.tmp").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
}

class WriterMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        ASSERT_TRUE(Doc().PoolsReady() || Doc().AllocatePools());
        folder = testsupport::MakeTempFolder("writermemory");
        outside = testsupport::MakeTempFolder("writermemory-outside");
        work = GetWorkFolder();
        ASSERT_FALSE(work.empty());
        profile.WriteInt("SYS", "MakeBackup", 1);
        DiscardUndoSnapshots();
        // The slides are encoded on this thread alone: the C++ runtime takes
        // handles of its own for the first exception a thread meets (memory
        // that cannot be had), which a helper thread would meet in the
        // middle of the count. This one has met it before anything is counted.
        tasks = transition_workers::TaskCount();
        transition_workers::SetTaskCount(1);
        try {
            throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
        }
    }
    void TearDown() override
    {
        transition_workers::SetTaskCount(tasks);
        DiscardUndoSnapshots();
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().header.objectCount = Doc().header.tableCount = Doc().header.plusObjectCount = 0;
        testsupport::RemoveTree(folder);
        testsupport::RemoveTree(outside);
        OleUninitialize();
    }
    // A document of two slides whose first node, and its interlude, hold the
    // picture; its texts and its first slide's time (the length of the
    // name) tell the version.
    void MakeDocument(const std::string& version, const std::vector<unsigned char>& picture)
    {
        Doc().ReleasePictures();
        Doc().FreeTexts();
        DocumentHeader& h = Doc().header;
        h = DocumentHeader();
        SetNewDocumentHeader(h);
        h.slideWidth = 800;
        h.slideHeight = 600;
        h.slideCount = 2;
        h.slideTimes[0] = (uint16_t)version.size();
        for (int i = 0; i < 2; ++i) {
            ObjectRecord& r = Doc().objects[i];
            std::memset(&r, 0, sizeof r);
            r.kind = kObjectKindNode;
            r.nodeType = i == 0 ? kNodeTypePicture : 2;
            r.objectNumber = i + 1;
            r.slideIndex = i;
            r.centreX = 400;
            r.centreY = 300;
            r.halfWidth = 300;
            r.halfHeight = 250;
            r.fromPoint = r.toPoint = kConnectFree;
            r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
            r.text = MakeText(version + std::to_string(i));
            std::strcpy(r.faceName, "Meiryo UI");
        }
        Doc().objects[0].picture = LoadPictureFromBytes(picture.data(), picture.size(), DocumentPictureHold());
        h.interludePicture = LoadPictureFromBytes(picture.data(), picture.size(), DocumentPictureHold());
        h.objectCount = 2;
    }
    // The document as it lies in memory: its header, its records (the cells
    // of their pictures and texts too) and their texts.
    std::vector<unsigned char> Present()
    {
        const DocumentHeader& h = Doc().header;
        std::vector<unsigned char> image((const unsigned char*)&h, (const unsigned char*)(&h + 1));
        for (int i = 0; i < h.objectCount; ++i) {
            const ObjectRecord& r = Doc().objects[i];
            image.insert(image.end(), (const unsigned char*)&r, (const unsigned char*)(&r + 1));
            if (const char* text = r.text)
                image.insert(image.end(), text, text + std::strlen(text));
        }
        return image;
    }
    // The memory messages shown so far (the snapshot's once the editor is idle again).
    int MemoryMessages()
    {
        FwMessageLoop::Main().PumpPending();
        int n = 0;
        for (const apptest::ShownMessage& m : messages.Messages())
            n += m.text.find(FwLoadString(kMsgNoMemory)) != std::string::npos ? 1 : 0;
        return n;
    }
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    std::string folder, outside, work;
    int tasks = 1;
};

// What a writer did: false when it failed (and told the user).
using Write = std::function<bool()>;

}  // namespace

// Each writer, with memory made to run out at each of its steps (its blocks
// of a megabyte and more), either writes whole or fails with the memory
// message alone: the editor goes on, the document it holds is unchanged,
// the file on disk is as it was, no file of its own is left, and it holds
// nothing more than before (no stream, no locked block, no handle). Before,
// the copy of the picture's bytes threw out of the save and the snapshot,
// which ended the program, and left the stream and its lock behind.
TEST_F(WriterMemory, AWriterThatMemoryFailsAtAnyStepTellsTheMemoryMessageAndLeavesTheFileAsItWas)
{
    // A picture of 2 MB as a file, shown on the first slide and as the interlude.
    const std::vector<unsigned char> picture = testsupport::MakePng(900, 800, 8, false, testsupport::Noise);
    ASSERT_GT(picture.size(), 2 * kMegabyte);
    const std::string path = folder + "\\talk.tly";
    const std::string exe = folder + "\\talk.exe";
    const std::string player = outside + "\\TessalyCtrl.dll";
    ASSERT_TRUE(WriteFileBytes(player, std::vector<unsigned char>(4096, 'P')));
    CM30715Doc doc;
    const struct {
        const char* what;
        std::string file;   // the file the writer writes, kept as it was when it fails
        Write write;
    } writers[] = {
        {"the save", path, [&] { return doc.OnSaveDocument(path.c_str()) != FALSE; }},
        {"the undo snapshot", std::string(),
         [&] {
             const int before = GetUndoStacks().undoCount;
             TakeUndoSnapshot();
             return GetUndoStacks().undoCount == before + 1;
         }},
        {"the portable show writer", exe,
         [&] {
             COutDlg dialog(nullptr, Doc());
             const std::string package = dialog.WriteShowData();
             if (package.empty())
                 return false;
             ShowWriteError error;
             const bool written = WritePortableShowFile(exe, std::wstring(player.begin(), player.end()), package, 2,
                                                        [](int) {}, error);
             DeleteFileA(package.c_str());
             return written;
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        // The file as an earlier version wrote it.
        MakeDocument("earlier version", picture);
        ASSERT_TRUE(w.write());
        const std::vector<unsigned char> file = w.file.empty() ? std::vector<unsigned char>() : ReadFileBytes(w.file);
        MakeDocument("present", picture);
        // Its steps, once what it keeps from one write to the next is made
        // (a write notes the lengths of the texts in the records).
        ASSERT_TRUE(w.write());
        const std::vector<unsigned char> present = Present();
        long steps = 0;
        {
            testsupport::MemoryLimit count(kStepBlock, testsupport::MemoryLimit::FromStep{0});
            ASSERT_TRUE(w.write());
            steps = count.Asked();
        }
        ASSERT_GT(steps, 0);
        ASSERT_EQ(0, MemoryMessages());
        DiscardUndoSnapshots();
        if (!w.file.empty()) {
            ASSERT_TRUE(WriteFileBytes(w.file, file));
        }
        const std::vector<std::string> files = ListFolder(folder), workFiles = ListFolder(work),
                                       tempFiles = CabinetTempFiles();
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE("memory runs out at step " + std::to_string(step) + " of " + std::to_string(steps));
            messages.Clear();
            const unsigned long long memoryBefore = ProcessMemoryNow();
            const long handlesBefore = testsupport::ProcessHandles();
            bool written = true;
            {
                testsupport::MemoryLimit limit(kStepBlock, testsupport::MemoryLimit::FromStep{step});
                written = w.write();
            }
            EXPECT_FALSE(written) << "every step of a megabyte and more is needed";
            EXPECT_EQ(1, MemoryMessages());
            EXPECT_EQ(1u, messages.Messages().size());
            EXPECT_TRUE(Present() == present) << "the document changed";
            if (!w.file.empty()) {
                EXPECT_TRUE(ReadFileBytes(w.file) == file) << "the file on disk changed";
            }
            EXPECT_EQ(files, ListFolder(folder));
            EXPECT_EQ(workFiles, ListFolder(work));
            EXPECT_EQ(tempFiles, CabinetTempFiles());
            EXPECT_EQ(0, GetUndoStacks().undoCount);
            EXPECT_EQ(handlesBefore, testsupport::ProcessHandles()) << "a handle was left";
            EXPECT_LT((long long)ProcessMemoryNow() - (long long)memoryBefore, (long long)(2 * kMegabyte))
                << "memory was kept";
        }
        // Once memory can be had again, the same writer writes the present document.
        messages.Clear();
        ASSERT_TRUE(w.write());
        EXPECT_EQ(0, MemoryMessages());
        if (!w.file.empty()) {
            EXPECT_FALSE(ReadFileBytes(w.file) == file);
        }
        DiscardUndoSnapshots();
    }
}
