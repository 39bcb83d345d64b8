// Document files: the cabinet, open and save with backup, and hostile files.
#include <gtest/gtest.h>
#include "editor/app.h"
#include "core/doc_cabinet.h"
#include "core/doc_stream.h"
#include "editor/m30715doc.h"
#include "core/picture_budget.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "fw/profile.h"
#include "fw/resource_text.h"
#include "tests/common/memory_limit.h"
#include "tests/common/picture_maker.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include <cstring>
#include <functional>

using namespace doctest;

namespace {

// Two members "a.tly" and "b.tly" in one MSZIP folder.
const unsigned char kTwoMemberCabinet[] = {
    0x4D, 0x53, 0x43, 0x46, 0x00, 0x00, 0x00, 0x00, 0x77, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x58, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x8C, 0x5D, 0xD5, 0x6E, 0x20, 0x00, 0x61, 0x2E, 0x74, 0x6C, 0x79, 0x00, 0x06, 0x00,
    0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8C, 0x5D, 0xD5, 0x6E, 0x20, 0x00, 0x62, 0x2E, 0x74,
    0x6C, 0x79, 0x00, 0x6F, 0xCA, 0xB4, 0x73, 0x17, 0x00, 0x13, 0x00, 0x43, 0x4B, 0x0B, 0xF1, 0x89, 0x34,
    0x30, 0x30, 0x34, 0x36, 0x52, 0x50, 0xC8, 0xCF, 0x4B, 0x2D, 0x4E, 0x4D, 0xCE, 0xCF, 0x4B, 0x01, 0x00};

uint16_t Le16(const std::vector<unsigned char>& b, size_t at) { return (uint16_t)(b[at] | (b[at + 1] << 8)); }
uint32_t Le32(const std::vector<unsigned char>& b, size_t at)
{
    return (uint32_t)b[at] | ((uint32_t)b[at + 1] << 8) | ((uint32_t)b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

class DocFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        ASSERT_TRUE(Doc().PoolsReady() || Doc().AllocatePools());
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().header.objectCount = Doc().header.tableCount = Doc().header.plusObjectCount = 0;
        folder = testsupport::MakeTempFolder("docfile");
        outside = testsupport::MakeTempFolder("docfile-outside");
        work = GetWorkFolder();
        ASSERT_FALSE(work.empty());
        // Settings of these tests go to a key of their own.
        profileRoot = FwProfile::Root();
        FwProfile::SetRoot("Software\\OrvexSoft\\TessalyDocumentTests");
        FwProfile::WriteInt("SYS", "MakeBackup", 1);
    }
    void TearDown() override
    {
        FwProfile::DeleteSection("SYS");
        FwProfile::DeleteSection("Last");
        FwProfile::SetRoot(profileRoot);
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().header.objectCount = Doc().header.tableCount = Doc().header.plusObjectCount = 0;
        testsupport::RemoveTree(folder);
        testsupport::RemoveTree(outside);
        OleUninitialize();
    }
    // A small document in the application's model; its text names the version.
    void MakeDocument(const std::string& text, int objects = 3)
    {
        Doc().ReleasePictures();
        Doc().FreeTexts();
        DocumentHeader& h = Doc().header;
        std::memset(&h, 0, sizeof h);
        h.zoom = 1.0f;
        h.slideWidth = h.slideHeight = 1000;
        h.slideCount = 2;
        h.mainSelection = -1;
        h.gridKind = -1;
        for (int i = 0; i < objects; ++i) {
            ObjectRecord& r = Doc().objects[i];
            std::memset(&r, 0, sizeof r);
            r.kind = kObjectKindNode;
            r.nodeType = 2;
            r.objectNumber = i + 1;
            r.fromPoint = r.toPoint = kConnectFree;
            r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
            r.text = MakeText(text + std::to_string(i));
            std::strcpy(r.faceName, "Meiryo UI");
        }
        Doc().objects[0].picture = MakeTestBitmapPicture(6, 6, RGB(0, 128, 255));
        h.objectCount = objects;
        h.tableCount = 1;
        Doc().tables[0].columnCount = Doc().tables[0].rowCount = 2;
        std::strcpy(Doc().tables[0].cells[1][1].text, "cell");
    }
    std::vector<unsigned char> PresentStream()
    {
        return WithoutPointers(StreamBytes(AppDocumentModel(), outside));
    }
    std::string folder, outside, work, profileRoot;
};

} // namespace

TEST_F(DocFile, CabinetHoldsOneMszipMemberNamedLikeTheFile)
{
    std::string source = folder + "\\stream.bin";
    std::vector<unsigned char> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (unsigned char)(i * 7 / 13);
    ASSERT_TRUE(WriteFileBytes(source, data));
    CabinetJob job;
    job.mode = 1;
    job.sourceFile = source;
    job.memberName = "talk.tly";
    job.cabinetFolder = folder + "\\";
    job.cabinetName = "talk.tly";
    MessageLog log;
    ASSERT_EQ(PackCabinet(job, nullptr), 1);
    std::vector<unsigned char> cab = ReadFileBytes(folder + "\\talk.tly");
    ASSERT_GT(cab.size(), 60u);
    EXPECT_EQ(std::string(cab.begin(), cab.begin() + 4), "MSCF");
    EXPECT_EQ(Le16(cab, 26), 1);         // folders
    EXPECT_EQ(Le16(cab, 28), 1);         // files
    EXPECT_EQ(Le16(cab, 42) & 0x0F, 1);  // MSZIP
    size_t file = Le32(cab, 16);
    EXPECT_EQ(Le32(cab, file), data.size());
    EXPECT_STREQ((const char*)&cab[file + 16], "talk.tly");

    CabinetJob un;
    un.cabinetFolder = folder + "\\";
    un.cabinetName = "talk.tly";
    un.destinationFolder = outside + "\\";
    ASSERT_EQ(UnpackCabinet(un, nullptr), 1);
    EXPECT_EQ(un.unpackedMember, "talk.tly");
    EXPECT_TRUE(ReadFileBytes(outside + "\\talk.tly") == data);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(DocFile, MemberNamesMustBePlainFileNames)
{
    // Dots inside a name are ordinary ("案..最終.tly"); "com10" and "console" are no devices.
    const char* good[] = {"talk.tly", "表.tly", "a..b", "v1..2.tly", "talk...tly", ".talk.tly", "com10.tly",
                          "console.tly", "nullify.tly", "LPT.tly"};
    for (const char* name : good)
        EXPECT_TRUE(IsPlainMemberName(name)) << name;   // "表" has the trail byte 0x5C
    const char* bad[] = {"", ".", "..", "...", ". .", ".. ", "..\\x", "a/b.tly", "c:x.tly", "sub\\talk.tly",
                         "\\abs.tly", "NUL", "nul.tly", "CON", "Aux .tly", "PRN.txt", "COM1.tly", "lpt9",
                         "CONIN$"};
    for (const char* name : bad)
        EXPECT_FALSE(IsPlainMemberName(name)) << name;
    EXPECT_FALSE(IsPlainMemberName(std::string(256, 'a')));
}

TEST_F(DocFile, SaveThenOpenGivesTheSameDocument)
{
    MakeDocument("first");
    std::vector<unsigned char> before = PresentStream();
    CM30715Doc doc;
    MessageLog log;
    std::string path = folder + "\\talk.tly";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(FwProfile::GetString("Last", "FilePath", ""), path);
    // Only the document is left: no stream, no temporary cabinet.
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"talk.tly"});
    EXPECT_FALSE(FileExists(work + "\\talk.tly"));
    // The member is the stream, byte for byte.
    CabinetJob un;
    un.cabinetFolder = folder + "\\";
    un.cabinetName = "talk.tly";
    un.destinationFolder = outside + "\\";
    ASSERT_EQ(UnpackCabinet(un, nullptr), 1);
    EXPECT_TRUE(WithoutPointers(ReadFileBytes(outside + "\\talk.tly")) == before);
    DeleteFileA((outside + "\\talk.tly").c_str());

    MakeDocument("other", 1);
    std::string upper = folder + "\\talk.TLY";
    ASSERT_TRUE(doc.OnOpenDocument(upper.c_str()));
    EXPECT_TRUE(PresentStream() == before);
    EXPECT_STREQ(Doc().objects[2].text, "first2");
    EXPECT_FALSE(FileExists(work + "\\talk.tly"));
    EXPECT_TRUE(log.entries.empty());
}

// A file name with dots inside it is an ordinary document name.
TEST_F(DocFile, NameWithDoubleDotSavesAndOpens)
{
    MakeDocument("dots");
    std::vector<unsigned char> before = PresentStream();
    CM30715Doc doc;
    MessageLog log;
    std::string path = folder + "\\draft..final.tly";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    MakeDocument("other", 1);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(PresentStream() == before);
    EXPECT_TRUE(log.entries.empty());
}

// A document whose pictures the checks refuse (a WMF and an EMF the walk
// refuses, and its interlude picture) opens with one message that pictures
// cannot be shown, holds them as grey placeholders, and saves them unchanged:
// the saved document's stream is the stream it was opened from.
TEST_F(DocFile, ADocumentWhosePicturesCannotBeShownOpensTellsOnceAndSavesThemUnchanged)
{
    MakeDocument("refused", 3);
    const std::vector<unsigned char> wmf = testsupport::RefusedWmf(), emf = testsupport::RefusedEmf();
    Doc().objects[0].picture->Release();
    Doc().objects[0].picture = PictureHoldingBytes(wmf, 8, 8);
    Doc().objects[1].picture = PictureHoldingBytes(emf, 8, 8);
    Doc().header.interludePicture = PictureHoldingBytes(testsupport::RefusedWmf(200), 8, 8);
    for (int i : {0, 1})
        Doc().objects[i].nodeType = kNodeTypePicture;
    const std::vector<unsigned char> before = PresentStream();
    CM30715Doc doc;
    const std::string path = folder + "\\refused.tly";
    {
        MessageLog log;
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    MakeDocument("other", 1);

    MessageLog log;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].id, (UINT)kMsgPicturesNotShown);
    EXPECT_EQ(FwLoadString(kMsgPicturesNotShown),
              "表示できないイメージがあります\nイメージのデータはそのまま保持され、保存されます");
    ASSERT_NE((IPicture*)Doc().objects[0].picture, nullptr);
    ASSERT_NE((IPicture*)Doc().objects[1].picture, nullptr);
    EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[0].picture) == wmf);
    EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[1].picture) == emf);
    EXPECT_TRUE(testsupport::DrawsPlaceholder(Doc().objects[1].picture, 40, 20));
    EXPECT_TRUE(PresentStream() == before);

    // Saved again, the document's member is the stream it was opened from.
    log.entries.clear();
    const std::string again = folder + "\\again.tly";
    ASSERT_TRUE(doc.OnSaveDocument(again.c_str()));
    EXPECT_TRUE(log.entries.empty());
    CabinetJob un;
    un.cabinetFolder = folder + "\\";
    un.cabinetName = "again.tly";
    un.destinationFolder = outside + "\\";
    ASSERT_EQ(UnpackCabinet(un, nullptr), 1);
    const std::vector<unsigned char> member = ReadFileBytes(outside + "\\again.tly");
    EXPECT_EQ(member.size(), before.size());
    EXPECT_TRUE(WithoutPointers(member) == before);
    DeleteFileA((outside + "\\again.tly").c_str());
}

TEST_F(DocFile, SavingOverAFileKeepsTheBackupOfThePreviousBytes)
{
    std::string path = folder + "\\talk.tly";
    CM30715Doc doc;
    MessageLog log;
    MakeDocument("one");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    std::vector<unsigned char> previous = ReadFileBytes(path);
    MakeDocument("two");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(ReadFileBytes(folder + "\\talk(back).V2A") == previous);
    EXPECT_FALSE(ReadFileBytes(path) == previous);

    FwProfile::WriteInt("SYS", "MakeBackup", 0);
    DeleteFileA((folder + "\\talk(back).V2A").c_str());
    MakeDocument("three");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(FileExists(folder + "\\talk(back).V2A"));
    EXPECT_TRUE(log.entries.empty());
}

// Every way a save can fail leaves the previous file as it was.
TEST_F(DocFile, FailedSaveKeepsThePreviousFile)
{
    struct Case {
        const char* what;
        const char* name;
        int setup;   // 0 backup blocked by a folder, 1 picture without bytes, 2 document held open,
                     // 3 no dot, 4 the pack fails once its cabinet is written
        UINT id;
    };
    const Case cases[] = {
        {"backup cannot be written", "talk.tly", 0, kMsgBackupFailed},
        {"stream cannot be written", "talk.tly", 1, kMsgPackFailed},
        {"document cannot be replaced", "talk.tly", 2, kMsgPackFailed},
        {"no dot for the backup", "talk", 3, kMsgBackupFailed},
        {"pack fails after its output exists", "talk.tly", 4, kMsgPackFailed},
    };
    // The injected failure: the packed cabinet is complete when it comes.
    static std::string packed;
    static uint64_t packedSize;
    auto failAfterWriting = [](const std::string& cabinet) {
        packed = cabinet;
        packedSize = ReadFileBytes(cabinet).size();
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder + "\\" + c.name;
        CM30715Doc doc;
        MessageLog log;
        MakeDocument("old");
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        DeleteFileA((folder + "\\talk(back).V2A").c_str());
        std::vector<unsigned char> previous = ReadFileBytes(path);
        MakeDocument("new");
        if (c.setup == 0)
            CreateDirectoryA((folder + "\\talk(back).V2A").c_str(), nullptr);
        if (c.setup == 1) {
            PICTDESC pd = {sizeof pd, PICTYPE_NONE};
            IPicture* none = nullptr;
            OleCreatePictureIndirect(&pd, IID_IPicture, TRUE, (void**)&none);
            Doc().objects[1].picture = none;
        }
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.setup == 2)   // another program has the document open
            held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        packed.clear();
        packedSize = 0;
        PackWrittenHook previousHook = SetPackWrittenHook(c.setup == 4 ? +failAfterWriting : nullptr);
        EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
        SetPackWrittenHook(previousHook);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        if (c.setup == 4) {
            // The packer wrote a whole cabinet, and not over the document.
            EXPECT_GT(packedSize, 60u);
            EXPECT_NE(lstrcmpiA(packed.c_str(), path.c_str()), 0);
        }
        EXPECT_EQ(log.LastId(), c.id);
        EXPECT_TRUE(ReadFileBytes(path) == previous);
        EXPECT_FALSE(FileExists(work + "\\" + c.name));
        RemoveDirectoryA((folder + "\\talk(back).V2A").c_str());
        DeleteFileA((folder + "\\talk(back).V2A").c_str());
        // Nothing but the document is left beside it.
        EXPECT_EQ(ListFolder(folder), std::vector<std::string>{c.name});
        DeleteFileA(path.c_str());
    }
}

TEST_F(DocFile, OpenRefusesWhatIsNotADocumentAndLeavesThePresentOne)
{
    MakeDocument("keep");
    std::vector<unsigned char> present = PresentStream();
    WriteFileBytes(folder + "\\talk.txt", {1, 2, 3});
    WriteFileBytes(folder + "\\talk(back).V2A", {1, 2, 3});
    CreateDirectoryA((folder + "\\x.tly").c_str(), nullptr);
    struct Case {
        std::string path;
        UINT id;
        std::string prefix;
    };
    const Case cases[] = {
        {folder + "\\talk.txt", 0, ""},
        {folder + "\\talk(back).V2A", 0, ""},
        {"ly", 0, ""},
        {folder + "\\missing.tly", kMsgNotFound, folder + "\\missing.tly\n"},
        {folder + "\\x.tly", kMsgFolder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CM30715Doc doc;
        doc.SetPathName(folder + "\\present.tly", false);
        MessageLog log;
        EXPECT_FALSE(doc.OnOpenDocument(c.path.c_str()));
        EXPECT_EQ(log.LastId(), c.id);
        EXPECT_EQ(log.LastPrefix(), c.prefix);
        EXPECT_TRUE(PresentStream() == present);
        EXPECT_FALSE(doc.GetPathName().empty());
    }
}

// Damaged and hostile document files: each gives its message, leaves the
// present document as it was (its contents, path and modified mark), and
// writes nothing outside the work folder.
TEST_F(DocFile, HostileFilesGiveTheirMessageAndKeepThePresentDocument)
{
    // A cabinet whose member is not a document stream.
    std::string text = folder + "\\text.bin";
    WriteFileBytes(text, std::vector<unsigned char>(500, 'z'));
    CabinetJob job;
    job.mode = 1;
    job.sourceFile = text;
    job.cabinetFolder = folder + "\\";
    job.memberName = "notastream.tly";
    job.cabinetName = "notastream.tly";
    ASSERT_EQ(PackCabinet(job, nullptr), 1);
    // A cabinet whose member is named "..\x" (packed as "abcd" and renamed in place).
    std::string probe = work + "\\..\\x";
    DeleteFileA(probe.c_str());
    job.memberName = "abcd";
    job.cabinetName = "climb.tly";
    ASSERT_EQ(PackCabinet(job, nullptr), 1);
    std::vector<unsigned char> climb = ReadFileBytes(folder + "\\climb.tly");
    size_t name = Le32(climb, 16) + 16;
    std::memcpy(&climb[name], "..\\x", 4);
    WriteFileBytes(folder + "\\climb.tly", climb);
    // The same with an absolute name.
    job.memberName = "abcdefgh";
    job.cabinetName = "absolute.tly";
    ASSERT_EQ(PackCabinet(job, nullptr), 1);
    std::vector<unsigned char> absolute = ReadFileBytes(folder + "\\absolute.tly");
    name = Le32(absolute, 16) + 16;
    std::memcpy(&absolute[name], "c:\\a.tly", 8);
    WriteFileBytes(folder + "\\absolute.tly", absolute);
    // A member named like a device ("NUL" in every folder).
    job.memberName = "abc";
    job.cabinetName = "device.tly";
    ASSERT_EQ(PackCabinet(job, nullptr), 1);
    std::vector<unsigned char> device = ReadFileBytes(folder + "\\device.tly");
    name = Le32(device, 16) + 16;
    std::memcpy(&device[name], "NUL", 3);
    WriteFileBytes(folder + "\\device.tly", device);
    // Two members; a file that is no cabinet; a truncated document.
    WriteFileBytes(folder + "\\two.tly",
                   std::vector<unsigned char>(kTwoMemberCabinet, kTwoMemberCabinet + sizeof kTwoMemberCabinet));
    WriteFileBytes(folder + "\\plain.tly", std::vector<unsigned char>(300, 'p'));
    MakeDocument("cut");
    {
        CM30715Doc saver;
        MessageLog quiet;
        ASSERT_TRUE(saver.OnSaveDocument((folder + "\\whole.tly").c_str()));
    }
    std::vector<unsigned char> whole = ReadFileBytes(folder + "\\whole.tly");
    WriteFileBytes(folder + "\\cut.tly", std::vector<unsigned char>(whole.begin(), whole.begin() + whole.size() / 2));

    struct Case {
        const char* file;
        UINT id;
        const char* prefix;
    };
    const Case cases[] = {
        {"notastream.tly", kMsgWrongFormat, ""},
        {"climb.tly", kMsgUnpackFailed, "[File Copy]\n"},
        {"absolute.tly", kMsgUnpackFailed, "[File Copy]\n"},
        {"device.tly", kMsgUnpackFailed, "[File Copy]\n"},
        {"two.tly", kMsgUnpackFailed, "[File Copy]\n"},
        {"plain.tly", kMsgUnpackFailed, "[File Copy]\n"},
        {"cut.tly", kMsgUnpackFailed, "[File Copy]\n"},
    };
    std::vector<std::string> workBefore = ListFolder(work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MakeDocument("present");
        std::vector<unsigned char> present = PresentStream();
        CM30715Doc doc;
        doc.SetPathName(folder + "\\present.tly", false);
        doc.SetModifiedFlag(true);
        MessageLog log;
        EXPECT_FALSE(doc.OnOpenDocument((folder + "\\" + c.file).c_str()));
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.LastId(), c.id);
        EXPECT_EQ(log.LastPrefix(), c.prefix);
        EXPECT_EQ(Doc().header.objectCount, 3);
        EXPECT_TRUE(PresentStream() == present);
        EXPECT_EQ(doc.GetPathName(), folder + "\\present.tly");
        EXPECT_EQ(doc.GetTitle(), "present.tly");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_STREQ(Doc().objects[1].text, "present1");
        EXPECT_FALSE(FileExists(probe));
        EXPECT_FALSE(FileExists("c:\\a.tly"));
        EXPECT_EQ(ListFolder(work), workBefore);
    }
}

// A document kept in the work folder itself: the stream and the unpacked
// member never take the document's own place.
// A document whose picture memory cannot hold is refused with the memory
// message alone, and the present document is put back as it was, with its
// path. Before, the picture was dropped without a word and the document
// opened without it.
TEST_F(DocFile, AnOpenThatMemoryCannotHoldKeepsThePresentDocument)
{
    MakeDocument("large");
    const std::vector<unsigned char> png = testsupport::MakePng(900, 800, 8, false, testsupport::Noise);
    ASSERT_GT(png.size(), (size_t)2 << 20);
    Doc().objects[1].picture = LoadPictureFromBytes(png.data(), png.size(), DocumentPictureHold());
    ASSERT_NE(nullptr, (IPicture*)Doc().objects[1].picture);
    const std::string path = folder + "\\large.tly";
    CM30715Doc doc;
    {
        MessageLog quiet;
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    MakeDocument("present");
    const std::vector<unsigned char> present = PresentStream();
    doc.SetPathName(folder + "\\present.tly", false);
    MessageLog log;
    long refused = 0;
    {
        testsupport::MemoryLimit limit((size_t)3 << 19);   // no block of 1.5 MB
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        refused = limit.Refused();
    }
    EXPECT_GT(refused, 0);
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ((UINT)kMsgNoMemory, log.entries[0].id);
    EXPECT_TRUE(PresentStream() == present);
    EXPECT_EQ(folder + "\\present.tly", doc.GetPathName());
    // With memory to be had, it opens with its picture.
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[1].picture) == png);
}

TEST_F(DocFile, DocumentInsideTheWorkFolder)
{
    MakeDocument("inside");
    std::vector<unsigned char> before = PresentStream();
    std::string path = work + "\\inside.tly";
    CM30715Doc doc;
    MessageLog log;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(std::string((const char*)ReadFileBytes(path).data(), 4), "MSCF");
    MakeDocument("other", 1);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(PresentStream() == before);
    EXPECT_TRUE(FileExists(path));
    EXPECT_TRUE(log.entries.empty());
    DeleteFileA(path.c_str());
    DeleteFileA((work + "\\inside(back).V2A").c_str());
}

// An open whose pictures the budget cannot take keeps their bytes (a save
// writes the same document) and tells the user once, whatever their number.
TEST_F(DocFile, PicturesKeptAsBytesAtAnOpenAreToldOnce)
{
    MakeDocument("kept");
    Doc().objects[1].picture = MakeTestBitmapPicture(9, 5, RGB(200, 40, 0));
    const std::vector<unsigned char> saved = PresentStream();
    const std::string path = folder + "\\kept.tly";
    CM30715Doc doc;
    {
        MessageLog quiet;
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    MakeDocument("present", 1);
    MessageLog log;
    const long keptBefore = UndecodedPictureCount();
    {
        FullPictureBudget full;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    }
    EXPECT_EQ(2, UndecodedPictureCount() - keptBefore);
    EXPECT_EQ(1, log.Count(kMsgPicturesKeptAsBytes));
    EXPECT_EQ(1u, log.entries.size());
    EXPECT_TRUE(PresentStream() == saved);
}

// An open that fails puts the present document back as it was and tells of
// the failure alone: not of pictures kept as bytes, neither those of the
// file that failed nor those of the document put back.
TEST_F(DocFile, AFailedOpenTellsNothingOfPicturesKeptAsBytes)
{
    // A cabinet whose member is not a document stream.
    const std::string text = folder + "\\text.bin";
    WriteFileBytes(text, std::vector<unsigned char>(500, 'z'));
    CabinetJob job;
    job.mode = 1;
    job.sourceFile = text;
    job.cabinetFolder = folder + "\\";
    job.memberName = job.cabinetName = "notastream.tly";
    ASSERT_EQ(PackCabinet(job, nullptr), 1);
    // A stream that breaks off in its table, after its pictures.
    MakeDocument("broken");
    Doc().objects[1].picture = MakeTestBitmapPicture(9, 5, RGB(200, 40, 0));
    std::vector<unsigned char> stream = StreamBytes(AppDocumentModel(), outside);
    ASSERT_GT(stream.size(), 1000u);
    stream.resize(stream.size() - 1000);
    const std::string cut = outside + "\\broken.bin";
    WriteFileBytes(cut, stream);
    job.sourceFile = cut;
    job.memberName = job.cabinetName = "broken.tly";
    ASSERT_EQ(PackCabinet(job, nullptr), 1);
    DeleteFileA(cut.c_str());

    for (const char* file : {"notastream.tly", "broken.tly"}) {
        SCOPED_TRACE(file);
        MakeDocument("present");
        const std::vector<unsigned char> present = PresentStream();
        CM30715Doc doc;
        doc.SetPathName(folder + "\\present.tly", false);
        MessageLog log;
        {
            FullPictureBudget full;
            EXPECT_FALSE(doc.OnOpenDocument((folder + "\\" + file).c_str()));
        }
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(kMsgWrongFormat, log.entries[0].id);
        EXPECT_EQ(0, log.Count(kMsgPicturesKeptAsBytes));
        EXPECT_EQ(1u, log.entries.size());
        EXPECT_TRUE(PresentStream() == present);
        EXPECT_EQ(folder + "\\present.tly", doc.GetPathName());
    }
}

// A document packed and unpacked while memory runs out at any step of the
// cabinet job (blocks of a kilobyte and more) is refused with the memory
// message alone and leaves no file, or is done whole. Before, the
// decompressor went on through a table it could not have and crashed the
// program, and a pack the compressor could not have memory for was told as
// a place the user may not write to.
TEST_F(DocFile, ACabinetJobThatMemoryFailsAtAnyStepIsRefusedWithTheMemoryMessage)
{
    // Bytes of a few values in an uneven mix: the compressor codes them with
    // tables of its own, which the decompressor builds again.
    std::vector<unsigned char> data(200000);
    uint32_t noise = 12345;
    for (unsigned char& b : data) {
        noise = noise * 1103515245u + 12345u;
        b = (unsigned char)((noise >> 16) % 97 % 37);
    }
    const std::string source = folder + "\\stream.bin";
    ASSERT_TRUE(WriteFileBytes(source, data));
    CabinetJob pack;
    pack.mode = 1;
    pack.sourceFile = source;
    pack.memberName = "talk.tly";
    pack.cabinetFolder = outside + "\\";
    pack.cabinetName = "talk.tly";
    {
        MessageLog quiet;
        ASSERT_EQ(1, PackCabinet(pack, nullptr));
    }
    CabinetJob unpack;
    unpack.cabinetFolder = outside + "\\";
    unpack.cabinetName = "talk.tly";
    unpack.destinationFolder = folder + "\\";
    CabinetJob again = pack;
    again.cabinetName = "again.tly";
    const struct {
        const char* what;
        std::function<int()> run;
        std::string made;   // the file it makes
    } jobs[] = {
        {"the pack", [&] { return PackCabinet(again, nullptr); }, outside + "\\again.tly"},
        {"the unpack", [&] { return UnpackCabinet(unpack, nullptr); }, folder + "\\talk.tly"},
    };
    for (const auto& j : jobs) {
        SCOPED_TRACE(j.what);
        long steps = 0;
        {
            MessageLog quiet;
            testsupport::MemoryLimit count(1024, testsupport::MemoryLimit::FromStep{0});
            ASSERT_EQ(1, j.run());
            steps = count.Asked();
        }
        ASSERT_GT(steps, 0);
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE("memory runs out at step " + std::to_string(step) + " of " + std::to_string(steps));
            DeleteFileA(j.made.c_str());
            MessageLog log;
            int done = -1;
            {
                testsupport::MemoryLimit limit(1024, testsupport::MemoryLimit::FromStep{step});
                done = j.run();
            }
            if (done) {
                EXPECT_TRUE(log.entries.empty());
                continue;
            }
            ASSERT_EQ(1u, log.entries.size());
            EXPECT_EQ((UINT)kMsgNoMemory, log.entries[0].id);
            if (j.made == folder + "\\talk.tly") {
                EXPECT_FALSE(FileExists(j.made)) << "the unpacked member was left";
            }
        }
    }
    DeleteFileA((folder + "\\talk.tly").c_str());
    ASSERT_EQ(1, UnpackCabinet(unpack, nullptr));
    EXPECT_TRUE(ReadFileBytes(folder + "\\talk.tly") == data);
}
