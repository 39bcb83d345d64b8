// The message box by string id, the work folder, the About box text and
// the "SYS" switches.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "editor/about_dlg.h"
#include "core/app_helpers.h"
#include "editor/app.h"
#include "core/show_message.h"
#include "core/sys_switches.h"
#include "core/work_folder.h"
#include "tests/core/app_test_support.h"
#include "tests/common/test_support.h"

namespace {

// The recorder is built with IDNO and the call must return IDNO, so ShowMessage passes back the
// button the box gives. The prefix "詳細\n" comes before the table text of id 30001, the caption is
// "Tessaly", and the MB_YESNO | MB_ICONQUESTION flags reach the box unchanged.
TEST(ShowMessage, PrefixAndTextWithTheTitleAsCaption)
{
    apptest::MessageRecorder messages(IDNO);
    EXPECT_EQ(IDNO, ShowMessage(30001, nullptr, "詳細\n", MB_YESNO | MB_ICONQUESTION));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("詳細\nメモリの確保に失敗しました", messages.Messages()[0].text);
    EXPECT_EQ("Tessaly", messages.Messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), messages.Messages()[0].flags);
}

TEST(ShowMessage, TextsOfTheStringTable)
{
    apptest::MessageRecorder messages;
    // Each id is checked against its exact text. Id 30163 holds an embedded newline, which must
    // come through as is.
    struct { UINT id; const char* text; } cases[] = {
        {30002, "作業フォルダの取得に失敗しました"},
        {30015, "OLEの初期化に失敗しました"},
        {30048, "エクスプローラの起動に失敗しました"},
        {30082, "プリンタの初期化に失敗しました"},
        {30149, "このソフトは、16, 24, 32ビット以外では正常に動作しません"},
        {30163, "オブジェクトの数が制限(10,000)を超えました\nこれ以上、セットできません"},
        {30173, "実行ファイルと同じ場所に上記のファイルがありません"},
        {30454, "Thank you very much for kind attention."},
    };
    for (const auto& c : cases) {
        // Clearing before each case keeps the case's own message at index 0, so an earlier case
        // cannot satisfy the size check.
        messages.Clear();
        // With only an id given, the default-built recorder answers IDOK and ShowMessage returns
        // it.
        EXPECT_EQ(IDOK, ShowMessage(c.id));
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(c.text, messages.Messages()[0].text) << c.id;
    }
}

TEST(ShowMessage, MissingEntryShowsNothingAndGivesZero)
{
    apptest::MessageRecorder messages;
    // No box is shown and 0 comes back, even with a prefix and flags. Id 30999 is above the listed
    // texts and 29999 below them.
    EXPECT_EQ(0, ShowMessage(30999, nullptr, "prefix\n", MB_OK));
    EXPECT_EQ(0, ShowMessage(29999));
    EXPECT_TRUE(messages.Messages().empty());
}

// The history starts with the 1.06 line at offset 0 and ends with the 1.00 line. There are exactly
// seven lines, each ended by CRLF.
TEST(AboutBox, VersionHistoryNewestFirst)
{
    std::string history = CAboutDlg::VersionHistory();
    EXPECT_EQ(0u, history.find("Ver. 1.06 2022.11.09 アニメポインターの速度調整機能追加\r\n"));
    std::string last = "Ver. 1.00 2014.06.10 新規作成\r\n";
    // The size must be checked first, because size() - last.size() would wrap around on a shorter
    // string and substr would then throw.
    ASSERT_GE(history.size(), last.size());
    EXPECT_EQ(last, history.substr(history.size() - last.size()));
    size_t lines = 0;
    // Each search starts 2 past the last CRLF found, so every pair is counted once. With the final
    // CRLF the count equals the number of lines.
    for (size_t p = history.find("\r\n"); p != std::string::npos; p = history.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(7u, lines);
}

// GetWorkFolder changes the current directory, so the directory is saved in SetUp and restored in
// TearDown to keep later tests unaffected.
class WorkFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetCurrentDirectoryA(sizeof(cwd), cwd);
    }
    void TearDown() override { SetCurrentDirectoryA(cwd); }
    char cwd[MAX_PATH];
};

TEST_F(WorkFolder, TheTitleFolderInTheTemporaryFolderTwiceTheSame)
{
    apptest::MessageRecorder messages;
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    // GetTempPathA returns the path with a trailing backslash, so the title appends directly.
    std::string expected = std::string(temp) + "Tessaly";
    std::string first = GetWorkFolder();
    EXPECT_EQ(expected, first);
    DWORD attributes = GetFileAttributesA(first.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    // An empty sub-folder name gives the same result as no argument.
    EXPECT_EQ(first, GetWorkFolder(""));
    char now[MAX_PATH];
    GetCurrentDirectoryA(sizeof(now), now);
    // The call also makes the folder current. lstrcmpiA compares without regard to case, as
    // Windows paths do.
    EXPECT_EQ(0, lstrcmpiA(now, first.c_str()));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(WorkFolder, SubFolderIsMadeOnDemand)
{
    apptest::MessageRecorder messages;
    std::string base = GetWorkFolder();
    std::string sub = base + "\\TestGrade";
    // The leftover sub-folder is removed so that the next call has to create it. If none exists,
    // the removal just fails.
    RemoveDirectoryA(sub.c_str());
    EXPECT_EQ(sub, GetWorkFolder("TestGrade"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(sub.c_str()));
    // A second call on an existing sub-folder returns the same path, with no message.
    EXPECT_EQ(sub, GetWorkFolder("TestGrade"));
    // Each call leaves its own folder current, the base folder (a prefix of
    // the sub-folder's path) included.
    char now[MAX_PATH];
    GetCurrentDirectoryA(sizeof(now), now);
    EXPECT_EQ(0, lstrcmpiA(now, sub.c_str()));
    EXPECT_EQ(base, GetWorkFolder());
    GetCurrentDirectoryA(sizeof(now), now);
    EXPECT_EQ(0, lstrcmpiA(now, base.c_str()));
    EXPECT_EQ(sub, GetWorkFolder("TestGrade"));
    GetCurrentDirectoryA(sizeof(now), now);
    EXPECT_EQ(0, lstrcmpiA(now, sub.c_str()));
    // The sub-folder is still current after the last call, so it is made non-current before it is
    // removed. A process's current directory cannot be removed.
    SetCurrentDirectoryA(cwd);
    RemoveDirectoryA(sub.c_str());
    EXPECT_TRUE(messages.Messages().empty());
}

// A file that has the sub-folder's name is not a folder: message 30002 and empty.
TEST_F(WorkFolder, FileInTheWayGivesTheMessageAndEmpty)
{
    apptest::MessageRecorder messages;
    std::string base = GetWorkFolder();
    std::string blocker = base + "\\TestBlocked";
    // CREATE_ALWAYS replaces any leftover file. The zero-length file takes the name the sub-folder
    // would need.
    HANDLE h = CreateFileA(blocker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    CloseHandle(h);
    // The call returns an empty string and shows message 30002 once.
    EXPECT_EQ("", GetWorkFolder("TestBlocked"));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("作業フォルダの取得に失敗しました", messages.Messages()[0].text);
    // Only the icon bits are compared, so the check holds whatever button flags come with the stop
    // icon.
    EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), messages.Messages()[0].flags & MB_ICONMASK);
    DeleteFileA(blocker.c_str());
}

TEST(SysSwitches, DefaultsWhenNothingIsStoredAndRoundTrip)
{
    apptest::ProfileSandbox profile;
    SysSwitchSet s;
    // The value 99 is a sentinel. It proves that ReadSysSwitches overwrites each field with its
    // default when the sandboxed profile is empty.
    s.PlayAnime = 99;
    s.HeadSize = 99;
    ReadSysSwitches(s);
    SysSwitchSet defaults;
    // Each table entry holds a pointer to a member. Both the read values and a default-built
    // SysSwitchSet must equal the entry's defaultValue, so the table and the constructor agree.
    for (const SysSwitchName& n : kSysSwitchNames) {
        EXPECT_EQ(n.defaultValue, s.*(n.field)) << n.name;
        EXPECT_EQ(defaults.*(n.field), n.defaultValue) << n.name;
    }
    s.PlayAnime = 7;
    s.GridFoward = 1;
    s.HeadSize = 4;
    WriteSysSwitches(s);
    // The values are stored as integers under section "SYS" with the field names as keys. The
    // default of -1 would reveal a key that was never written.
    EXPECT_EQ(7, FwProfile::GetInt("SYS", "PlayAnime", -1));
    EXPECT_EQ(1, FwProfile::GetInt("SYS", "GridFoward", -1));
    SysSwitchSet back;
    ReadSysSwitches(back);
    EXPECT_EQ(7, back.PlayAnime);
    EXPECT_EQ(1, back.GridFoward);
    EXPECT_EQ(4, back.HeadSize);
    // ManSize was never changed after the read, so the round trip carries its default of 2.
    EXPECT_EQ(2, back.ManSize);
}

// The default printer of the test machine, with the stored paper and a
// stored orientation that is not 1 or 2 taken as 1.
TEST(InitPrinter, StoredPaperSizeAndOrientation)
{
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    // The middle case stores orientation 5, which falls back to 1. The other two cases keep 2 and
    // 1.
    struct { int paper, orientation, expectedOrientation; } cases[] = {
        {8, 2, 2}, {9, 5, 1}, {11, 1, 1},
    };
    for (const auto& c : cases) {
        profile.WriteInt("Insatu", "PaperSize", c.paper);
        profile.WriteInt("Insatu", "Orientation", c.orientation);
        // InitPrinter reads the stored values each time. The test needs a default printer on the
        // machine.
        ASSERT_EQ(1, theApp.InitPrinter()) << "no default printer on this machine";
        // hDevMode is a global memory handle, so it must be locked to read the DEVMODE and
        // unlocked after each case.
        DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(theApp.printDialog.hDevMode));
        ASSERT_TRUE(mode);
        EXPECT_EQ(c.paper, mode->dmPaperSize);
        EXPECT_EQ(c.expectedOrientation, mode->dmOrientation);
        GlobalUnlock(theApp.printDialog.hDevMode);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace

namespace {

TEST(DisplayDepth, SixteenTwentyFourThirtyTwoOnly)
{
    apptest::MessageRecorder messages;
    for (int bits : {16, 24, 32})
        EXPECT_EQ(1, CM30715App::CheckDisplayDepth(bits)) << bits;
    EXPECT_TRUE(messages.Messages().empty());
    // Depth 8 returns 0 and shows one information box. Its first line names the current depth and
    // its second line is the table text of id 30149.
    EXPECT_EQ(0, CM30715App::CheckDisplayDepth(8));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("現在のモニタ色深度は、8ビットです\nこのソフトは、16, 24, 32ビット以外では正常に動作しません",
              messages.Messages()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), messages.Messages()[0].flags & MB_ICONMASK);
}

TEST(Manual, MissingFileNamesItInTheMessage)
{
    apptest::MessageRecorder messages;
    // The missing manual's message is the file name with ".pdf" added, then a newline and the text
    // of id 30173.
    OpenManual("NoSuchManual", nullptr);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("NoSuchManual.pdf\n実行ファイルと同じ場所に上記のファイルがありません", messages.Messages()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), messages.Messages()[0].flags & MB_ICONMASK);
    std::string path = ManualPath("Guide");
    // "\\Guide.pdf" is 10 characters (1 + 5 + 4), so the last 10 characters of the path must be
    // the backslash and the file name.
    EXPECT_EQ("\\Guide.pdf", path.substr(path.size() - 10));
}

TEST(MakeTempFileName, NewEmptyFileInTheWorkFolder)
{
    apptest::MessageRecorder messages;
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(sizeof(cwd), cwd);
    // GetWorkFolder and MakeTempFileName may change the current directory, so it was saved just
    // before and is restored right after.
    std::string work = GetWorkFolder();
    std::string a = MakeTempFileName();
    std::string b = MakeTempFileName();
    SetCurrentDirectoryA(cwd);
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // The names lie directly in the work folder and start with "\\V2A". Two calls give different
    // names, each ending in ".tmp".
    EXPECT_EQ(0, lstrcmpiA(work.c_str(), a.substr(0, work.size()).c_str()));
    EXPECT_EQ("\\V2A", a.substr(work.size(), 4));
    EXPECT_EQ(".tmp", a.substr(a.size() - 4));
    // The file already exists on disk and is empty. The test deletes both files itself.
    EXPECT_EQ(0, GetFileSizeOfPath(a));
    DeleteFileA(a.c_str());
    DeleteFileA(b.c_str());
}

}  // namespace
