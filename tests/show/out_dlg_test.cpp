// The portable slideshow dialog: its settings summary and slide list, and
// the checks of the output path before anything is written.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include <string>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "fw/profile.h"
#include "show/out_dlg.h"
#include "show/show_package_writer.h"
#include "tests/common/test_support.h"
#include "tests/show/show_package_support.h"

using namespace pkgtest;

namespace {

// Each test gets its own profile root, allocated document pools with a new header, and a temporary
// folder; TearDown destroys the dialog before freeing the pools it reads.
class OutDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list, the progress bar and the standard controls need their classes registered
        // before Create.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        oldRoot_ = FwProfile::Root();
        char root[96];
        wsprintfA(root, "Software\\OrvexSoftTest\\OutDlg-%lu", GetCurrentProcessId());
        root_ = root;
        FwProfile::SetRoot(root_);
        // AllocatePools returns 1 on success; the header set next gives each test the same new
        // document.
        ASSERT_EQ(1, Doc().AllocatePools());
        SetNewDocumentHeader(Doc().header);
        folder_ = testsupport::MakeTempFolder("outdlg");
    }
    void TearDown() override
    {
        dlg_.DestroyWindow();
        Doc().FreePools();
        // Zeroed so no slide count or time set by one test reaches the next.
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
        FwProfile::SetRoot(oldRoot_);
        testsupport::RemoveTree(folder_);
    }
    // Reads one cell: the row goes in wParam and the column in iSubItem; the zeroed buffer makes a
    // cell the list does not fill read as "".
    std::string Cell(int row, int column)
    {
        char text[128] = {0};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(dlg_.Item(kIdcOutList), LVM_GETITEMTEXTA, (WPARAM)row, (LPARAM)&item);
        return text;
    }
    void Ok() { SendMessageA(dlg_.Handle(), WM_COMMAND, IDOK, 0); }
    COutDlg dlg_{nullptr, Doc()};
    std::string oldRoot_, root_, folder_;
};

TEST_F(OutDialog, SummaryAndListShowTheDocumentsSettings)
{
    DocumentHeader& h = Doc().header;
    h.slideCount = 3;
    // Times in seconds: 30 shows as 00:30 and 3600 as 01:00:00. Column 2 is the running total
    // including the row: 30 + 3600 = 3630 is 01:00:30, plus 5 is 01:00:35.
    const uint16_t times[3] = {30, 3600, 5};
    const uint16_t patterns[3] = {0, 17, 214};
    const uint16_t speeds[3] = {1, 0, 7};
    for (int i = 0; i < 3; ++i) {
        h.slideTimes[i] = times[i];
        h.slideTransitions[i] = patterns[i];
        h.slideSpeeds[i] = speeds[i];
    }
    h.slideShow.startMenu = 7;
    h.slideShow.endMode = 0;
    h.slideShow.noEnlarge = 0;
    h.slideShow.autoAdvance = 0;
    // Stored before Create, so the dialog opens with this path.
    FwProfile::WriteString("Last", kOutWritePathEntry, "C:\\shows\\deck.exe");
    ASSERT_TRUE(dlg_.Create());
    EXPECT_EQ("C:\\shows\\deck.exe", dlg_.GetItemText(kIdcOutPath));
    EXPECT_EQ("3 枚", dlg_.GetItemText(kIdcOutSlideCount));
    EXPECT_EQ("最初の 7 秒間", dlg_.GetItemText(kIdcOutStartMenu));
    EXPECT_EQ("連続に繰り返す", dlg_.GetItemText(kIdcOutRepeat));
    EXPECT_EQ("拡大する", dlg_.GetItemText(kIdcOutEnlarge));
    EXPECT_EQ("しない (※ 下記リストの時間は無視されます。)", dlg_.GetItemText(kIdcOutAutoAdvance));
    EXPECT_EQ("ご静聴ありがとうございました。", dlg_.GetItemText(kIdcOutClosingText));
    ASSERT_EQ(3, (int)SendMessageA(dlg_.Item(kIdcOutList), LVM_GETITEMCOUNT, 0, 0));
    // Slides are numbered from 1 in the first column.
    EXPECT_EQ("2", Cell(1, 0));
    EXPECT_EQ("00:30", Cell(0, 1));
    EXPECT_EQ("01:00:00", Cell(1, 1));
    EXPECT_EQ("01:00:30", Cell(1, 2));
    EXPECT_EQ("01:00:35", Cell(2, 2));
    EXPECT_EQ("直接切替え", Cell(0, 3));
    EXPECT_EQ("超遅い", Cell(0, 4));
    EXPECT_EQ("", Cell(1, 4));        // a speed outside 1 .. 7 has no name
    EXPECT_EQ("超速い", Cell(2, 4));

    // Changed after Create; FillSettingsSummary reads the header again and rewrites the four
    // lines.
    h.slideShow.startMenu = 1;
    h.slideShow.endMode = 1;
    h.slideShow.noEnlarge = 1;
    h.slideShow.autoAdvance = 1;
    dlg_.FillSettingsSummary();
    EXPECT_EQ("常に表示する", dlg_.GetItemText(kIdcOutStartMenu));
    EXPECT_EQ("1 回のみ", dlg_.GetItemText(kIdcOutRepeat));
    EXPECT_EQ("拡大しない", dlg_.GetItemText(kIdcOutEnlarge));
    EXPECT_EQ("する", dlg_.GetItemText(kIdcOutAutoAdvance));
}

// Waits for a top-level dialog of the given title, notes that it came and cancels it.
struct DialogCanceller {
    // Fields: the title looked for, whether the dialog was found, and its owner window.
    const char* title;
    bool seen;
    HWND owner;
};

// Polls every 50 ms for a standard dialog window ("#32770") with the title, notes it and its
// owner, and returns 1 after cancelling, or 0 after two minutes.
DWORD WINAPI CancelWhenShown(LPVOID parameter)
{
    auto* canceller = static_cast<DialogCanceller*>(parameter);
    // Two minutes, which only a fault takes: the dialog stays open until then.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 120000;) {
        if (HWND dialog = FindWindowA("#32770", canceller->title)) {
            canceller->seen = true;
            canceller->owner = GetWindow(dialog, GW_OWNER);
            // Posted, not sent: the main thread is inside the modal dialog, whose own loop takes
            // the IDCANCEL.
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return 1;
        }
        Sleep(50);
    }
    return 0;
}

TEST_F(OutDialog, ItsButtonsOpenTheFileAndSettingsDialogsOverIt)
{
    ASSERT_TRUE(dlg_.Create());
    dlg_.SetItemText(kIdcOutPath, folder_ + "\\deck.exe");
    const struct {
        int button;
        const char* title;
    } cases[] = {
        {kIdcOutBrowse, "保存するファイルを指定"},
        {kIdcOutChangeSettings, "スライドショーの設定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        DialogCanceller canceller = {c.title, false, nullptr};
        // Started before the click, since SendMessageA returns only once the opened dialog has
        // closed.
        HANDLE thread = CreateThread(nullptr, 0, &CancelWhenShown, &canceller, 0, nullptr);
        // As the button tells its dialog when it is clicked.
        SendMessageA(dlg_.Handle(), WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), (LPARAM)dlg_.Item(c.button));
        // Joined before canceller is read, so seen and owner are final.
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        EXPECT_TRUE(canceller.seen);
        // Over this dialog: one opened over the main window would give that
        // window back its input when it closed, with this one still up.
        EXPECT_EQ(dlg_.Handle(), canceller.owner);
        EXPECT_TRUE(IsWindow(dlg_.Handle()));
    }
    EXPECT_EQ(folder_ + "\\deck.exe", dlg_.GetItemText(kIdcOutPath));   // cancelled: the path stays
}

TEST_F(OutDialog, ThePathIsCheckedAndStoredBeforeTheOverwriteQuestion)
{
    ASSERT_TRUE(dlg_.Create());
    // The upper-case extension still counts as .exe: this path reaches the overwrite question, not
    // the not-exe message.
    const std::string existing = folder_ + "\\old.EXE";
    ASSERT_TRUE(WriteFileBytes(existing, Bytes(5, 'O')));
    const struct {
        std::string path;
        UINT message;
    } cases[] = {
        {"", kShowWriteNoPath},
        {folder_ + "\\show.exe.bak", kShowWriteNotExe},
        {existing, kShowWriteOverwrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Every message box is answered with IDNO, so the overwrite question is declined and
        // nothing is written.
        MessageRecorder messages(IDNO);
        dlg_.SetItemText(kIdcOutPath, c.path);
        Ok();
        ASSERT_EQ(1u, messages.Texts().size());
        EXPECT_EQ(MessageRecorder::Text(c.message), messages.Texts()[0]);
        EXPECT_TRUE(IsWindow(dlg_.Handle()));   // the dialog stays
    }
    // Declining to overwrite keeps the old file, yet the new path is stored.
    EXPECT_EQ(existing, FwProfile::GetString("Last", kOutWritePathEntry, ""));
    EXPECT_EQ(Bytes(5, 'O'), ReadFileBytes(existing));
}

TEST_F(OutDialog, APathWithoutItsFolderIsStoredWithTheCurrentOne)
{
    ASSERT_TRUE(dlg_.Create());
    char before[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    // Restored right after Ok and before any ASSERT, so a failed check cannot leave the process in
    // the temporary folder.
    SetCurrentDirectoryA(folder_.c_str());
    ASSERT_TRUE(WriteFileBytes(folder_ + "\\here.exe", Bytes(3, 'H')));
    MessageRecorder messages(IDNO);
    dlg_.SetItemText(kIdcOutPath, "here.exe");
    Ok();
    SetCurrentDirectoryA(before);
    // The file of the current folder is the one asked about and kept.
    ASSERT_EQ(1u, messages.Texts().size());
    EXPECT_EQ(MessageRecorder::Text(kShowWriteOverwrite), messages.Texts()[0]);
    EXPECT_EQ(folder_ + "\\here.exe", FwProfile::GetString("Last", kOutWritePathEntry, ""));
    // outputPath holds the full path, not the bare name typed.
    EXPECT_EQ(folder_ + "\\here.exe", dlg_.outputPath);
}

TEST_F(OutDialog, WithoutThePlayerBesideTheProgramNothingIsWritten)
{
    const std::wstring player = PlayerPathBesideProgram();
    ASSERT_FALSE(player.empty());
    // The missing-player message can only appear when no player file is there, so the test is
    // skipped otherwise.
    if (GetFileAttributesW(player.c_str()) != INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "a player lies beside the test program";
    ASSERT_TRUE(dlg_.Create());
    const std::string output = folder_ + "\\new.exe";
    MessageRecorder messages(IDNO);
    dlg_.SetItemText(kIdcOutPath, output);
    Ok();
    ASSERT_EQ(1u, messages.Texts().size());
    // The message carries the name of the file that is missing, and no output file is created.
    EXPECT_EQ(MessageRecorder::Text(kShowWritePlayerMissing, "TessalyCtrl.dll\n"), messages.Texts()[0]);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(output.c_str()));
    EXPECT_TRUE(IsWindow(dlg_.Handle()));
}

// The whole write from the dialog, with a player stand-in put beside the
// test program: the output reads back, the progress bar is back at 0, the
// dialog closes after the success question.
TEST_F(OutDialog, CreateWritesThePortableFileAndCloses)
{
    const std::wstring player = PlayerPathBesideProgram();
    ASSERT_FALSE(player.empty());
    if (GetFileAttributesW(player.c_str()) != INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "a player lies beside the test program";
    const std::string playerPath(player.begin(), player.end());
    // Its destructor deletes the player file on every way out of the test, failed ASSERTs
    // included.
    struct Removed {
        std::wstring path;
        ~Removed() { DeleteFileW(path.c_str()); }
    } removed{player};
    ASSERT_TRUE(WriteFileBytes(playerPath, Bytes(500, 'P')));
    Doc().header.slideWidth = 600;
    Doc().header.slideHeight = 500;
    ASSERT_TRUE(dlg_.Create());
    const std::string output = folder_ + "\\deck.exe";
    dlg_.SetItemText(kIdcOutPath, output);
    {
        // In its own scope, so the recorder is gone before the output is read back.
        MessageRecorder messages(IDNO);
        Ok();
        ASSERT_EQ(1u, messages.Texts().size());
        EXPECT_EQ(MessageRecorder::Text(kShowWriteDone), messages.Texts()[0]);
    }
    EXPECT_FALSE(IsWindow(dlg_.Handle()));
    const Bytes file = ReadFileBytes(output);
    // The file must exceed the 500 player bytes plus the package header, one slide and the
    // trailer.
    ASSERT_GT(file.size(), 500u + kShowPackageHeaderBytes + kShowPackageSlideBytes + kShowPackageTrailerBytes);
    // The last four bytes, big-endian, give the player's length, 500; the word right after the
    // player bytes is 600, the slide width set above.
    EXPECT_EQ(500, Be32(file, file.size() - 4));
    EXPECT_EQ(600, Be32(file, 500));
    MemorySource source(file);
    PlayerShow show;
    // The package reads back at 1920 x 1080 with the new document's one slide.
    EXPECT_EQ(kShowReadOk, ReadShowPackage(source, 1920, 1080, show));
    EXPECT_EQ(1u, show.slides.size());
}

}  // namespace
