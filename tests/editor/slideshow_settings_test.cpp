// The slideshow settings dialog and its editing of the document's settings.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include <string>
#include "editor/app.h"
#include "core/app_helpers.h"
#include "show/show_set.h"
#include "tests/core/app_test_support.h"

namespace {

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// An '@' becomes a line break on the way into the edit box, and a line break becomes '@' on the
// way back. A trail byte equal to '@' inside a two-byte character is left alone. The stored text
// holds at most 96 bytes and is cut only at a character boundary: "a" plus 48 two-byte characters
// is 97 bytes, and dropping half of the last one would split it, so the whole character goes and
// 95 bytes remain.
TEST(ClosingText, LineBreaksAndAtSignsWholeCharacters)
{
    EXPECT_EQ("A\r\nB", ClosingTextToEditText("A@B"));
    EXPECT_EQ("ファイル機能", ClosingTextToEditText("ファイル機能"));   // 83 40 and 8B 40 stay
    EXPECT_EQ("A@B@", EditTextToClosingText("A\r\nB\r\n"));
    EXPECT_EQ("ファイル", EditTextToClosingText("ファイル"));
    EXPECT_EQ(Repeat("あ", 48), EditTextToClosingText(Repeat("あ", 50)));
    EXPECT_EQ("a" + Repeat("あ", 47), EditTextToClosingText("a" + Repeat("あ", 48)));
    EXPECT_EQ(Repeat("x", 96), EditTextToClosingText(Repeat("x", 96)));
}

// A checked picker gives hours*3600 + minutes*60 + seconds, so 1:02:03 is 3723. 18:12:16 would be
// 65536 and is held at 65535. An unchecked picker gives a negative value.
TEST(ClosingText, PickerSeconds)
{
    SYSTEMTIME t = {};
    t.wHour = 1;
    t.wMinute = 2;
    t.wSecond = 3;
    EXPECT_EQ(3723, PickerSeconds(true, t));
    t.wHour = 18;
    t.wMinute = 12;
    t.wSecond = 16;
    EXPECT_EQ(65535, PickerSeconds(true, t));
    EXPECT_LT(PickerSeconds(false, t), 0);
}

class ShowSetDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date-time picker and up-down controls in the dialog need these classes registered
        // before Create.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
    }
    bool Checked(int id) { return IsDlgButtonChecked(dlg.Handle(), id) == BST_CHECKED; }
    void Check(int id, bool on) { CheckDlgButton(dlg.Handle(), id, on ? BST_CHECKED : BST_UNCHECKED); }
    void Radio(int first, int last, int id) { CheckRadioButton(dlg.Handle(), first, last, id); }
    void Ok() { SendMessageA(dlg.Handle(), WM_COMMAND, IDOK, 0); }
    // Starts from the local time so the date part is valid; only the time of day is replaced.
    void SetTime(int id, int h, int m, int s)
    {
        SYSTEMTIME t;
        GetLocalTime(&t);
        t.wHour = static_cast<WORD>(h);
        t.wMinute = static_cast<WORD>(m);
        t.wSecond = static_cast<WORD>(s);
        SendMessageA(dlg.Item(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
    }
    CShowSet dlg{nullptr};
    // Collects the messages the dialog reports, so a test can count them and read their text.
    apptest::MessageRecorder messages;
};

// The counter reads 13 because it counts the stored form: two three-character double-byte lines of
// 6 bytes each, plus one '@' byte for the line break. With endNoticeMode 0 the end notice is off
// and its time and test controls are disabled. A null handle after OK means the dialog has closed
// itself.
TEST_F(ShowSetDialog, OpensWithTheMembersAndStoresThemBackOnOK)
{
    dlg.startMenu = 5;
    dlg.closingText = "一行目@二行目";
    dlg.bellMode = 2;
    dlg.bellTime = 90;
    dlg.endNoticeMode = 0;
    dlg.endNoticeTime = 0;
    dlg.endMode = 0;
    dlg.showClock = 0;
    dlg.noEnlarge = 1;
    dlg.autoAdvance = 1;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(Checked(kIdcStartMenuOn));
    EXPECT_TRUE(Checked(kIdcStartMenuTimed));
    EXPECT_EQ(5, SendMessageA(dlg.Item(kIdcStartSpin), UDM_GETPOS32, 0, 0));
    EXPECT_TRUE(Checked(kIdcClosingOn));
    EXPECT_TRUE(Checked(kIdcClosingCustom));
    EXPECT_EQ("一行目\r\n二行目", dlg.GetItemText(kIdcClosingEdit));
    EXPECT_EQ("[13 / 96]", dlg.GetItemText(kIdcClosingCounter));
    EXPECT_TRUE(Checked(kIdcBellOn));
    EXPECT_TRUE(Checked(kIdcBellScreen));
    EXPECT_TRUE(IsWindowEnabled(dlg.Item(kIdcBellTime)));
    EXPECT_FALSE(Checked(kIdcEndOn));
    EXPECT_TRUE(Checked(kIdcEndBoth));
    EXPECT_FALSE(IsWindowEnabled(dlg.Item(kIdcEndTime)));
    EXPECT_FALSE(IsWindowEnabled(dlg.Item(kIdcEndTest)));
    EXPECT_TRUE(Checked(kIdcRepeat));
    EXPECT_FALSE(Checked(kIdcShowClock));
    EXPECT_TRUE(Checked(kIdcNoEnlarge));
    EXPECT_TRUE(Checked(kIdcAutoAdvance));
    Ok();
    EXPECT_EQ(nullptr, dlg.Handle());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(5, dlg.startMenu);
    EXPECT_EQ("一行目@二行目", dlg.closingText);
    EXPECT_EQ(2, dlg.bellMode);
    EXPECT_EQ(90, dlg.bellTime);
    EXPECT_EQ(0, dlg.endNoticeMode);
    EXPECT_EQ(0, dlg.endMode);
    EXPECT_EQ(0, dlg.showClock);
    EXPECT_EQ(1, dlg.autoAdvance);
}

TEST_F(ShowSetDialog, FixedClosingTextsChooseTheirRadio)
{
    struct { int id; const char* text; } cases[] = {
        {kIdcClosingJapanese, "ご静聴ありがとうございました。"},
        {kIdcClosingEnglish, "Thank you very much for kind attention."},
    };
    for (const auto& c : cases) {
        CShowSet d(nullptr);
        d.closingText = c.text;
        ASSERT_TRUE(d.Create());
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d.Handle(), c.id)) << c.text;
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(d.Handle(), kIdcClosingCustom)) << c.text;
        SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(c.text, d.closingText);
    }
}

// With the bell time at 0:00:00, OK shows one message, keeps the dialog open and leaves bellMode
// as it was.
TEST_F(ShowSetDialog, NoticeSwitchedOnWithoutATimeIsRefused)
{
    dlg.bellMode = 0;
    dlg.endNoticeMode = 0;
    ASSERT_TRUE(dlg.Create());
    Check(kIdcBellOn, true);
    Radio(kIdcBellSound, kIdcBellBoth, kIdcBellSound);
    SetTime(kIdcBellTime, 0, 0, 0);
    Ok();
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("時間がセットされていません", messages.Messages()[0].text);
    EXPECT_NE(nullptr, dlg.Handle());
    EXPECT_EQ(0, dlg.bellMode);
    // The end notice likewise, once the bell has a time.
    SetTime(kIdcBellTime, 0, 5, 0);
    Check(kIdcEndOn, true);
    SetTime(kIdcEndTime, 0, 0, 0);
    Ok();
    EXPECT_EQ(2u, messages.Messages().size());
    EXPECT_NE(nullptr, dlg.Handle());
    // 18:12:16 is 65536 seconds, which the dialog holds at 65535 when it is accepted. bellTime is
    // 300 from the 0:05:00 set above. endNoticeMode 3 comes from switching the notice on with its
    // radio left as the dialog opened it.
    SetTime(kIdcEndTime, 18, 12, 16);   // more than 65535 seconds
    Ok();
    EXPECT_EQ(nullptr, dlg.Handle());
    EXPECT_EQ(1, dlg.bellMode);
    EXPECT_EQ(300, dlg.bellTime);
    EXPECT_EQ(3, dlg.endNoticeMode);
    EXPECT_EQ(65535, dlg.endNoticeTime);
}

TEST_F(ShowSetDialog, StartSecondsAreClampedWhenLeavingTheField)
{
    dlg.startMenu = 1;
    ASSERT_TRUE(dlg.Create());
    Radio(kIdcStartMenuAlways, kIdcStartMenuTimed, kIdcStartMenuTimed);
    dlg.SetItemText(kIdcStartSeconds, "15");
    // Sends the edit's lose-focus notification directly, as moving focus away would; the typed 15
    // is then held at 10.
    SendMessageA(dlg.Handle(), WM_COMMAND, MAKEWPARAM(kIdcStartSeconds, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(dlg.Item(kIdcStartSeconds)));
    EXPECT_EQ("10", dlg.GetItemText(kIdcStartSeconds));
    Ok();
    EXPECT_EQ(10, dlg.startMenu);
}

TEST_F(ShowSetDialog, LongCustomTextIsCutWhileTypingAndOffMeansEmpty)
{
    dlg.closingText = "";
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(Checked(kIdcClosingOn));
    EXPECT_TRUE(Checked(kIdcClosingJapanese));
    // BM_CLICK goes through the dialog's own click handling, so it enables the edit box as a
    // user's click would; CheckDlgButton alone does not.
    SendMessageA(dlg.Item(kIdcClosingOn), BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(dlg.Item(kIdcClosingEdit)));
    // Typed (replaced in the control, as typing does): 120 bytes.
    std::string typed = Repeat("あ", 60);
    // 60 two-byte characters (120 bytes) are cut at once to 48 (96 bytes), and the custom radio
    // becomes selected.
    SendMessageA(dlg.Item(kIdcClosingEdit), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
    EXPECT_EQ(Repeat("あ", 48), dlg.GetItemText(kIdcClosingEdit));
    EXPECT_EQ("[96 / 96]", dlg.GetItemText(kIdcClosingCounter));
    EXPECT_TRUE(Checked(kIdcClosingCustom));
    SendMessageA(dlg.Item(kIdcClosingOn), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(dlg.Item(kIdcClosingEdit)));
    // With the closing text switched off, OK stores an empty string whatever the edit box still
    // holds. startMenu keeps its opening value of 1.
    Ok();
    EXPECT_EQ("", dlg.closingText);
    EXPECT_EQ(1, dlg.startMenu);
}

// Presses OK of the settings dialog once it appears (within two minutes,
// which only a fault takes).
DWORD WINAPI PressOk(LPVOID)
{
    // EditSlideShowSettings runs the dialog modally, so this loop runs on its own thread. It polls
    // every 50 ms for a standard dialog class window with the settings title. It returns 1 once OK
    // has been posted, and 0 if no dialog appeared in time.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 120000;) {
        HWND dialog = FindWindowA("#32770", "スライドショーの設定");
        if (dialog) {
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return 1;
        }
        Sleep(50);
    }
    return 0;
}

TEST(EditSlideShowSettings, CopiesTheSettingsThroughTheDialog)
{
    apptest::MessageRecorder messages;
    // The document header is shared with other tests, so its settings are saved here and put back
    // at the end. EXPECT failures do not return early, so the restore always runs.
    SlideShowSettings saved = Doc().header.slideShow;
    SlideShowSettings& s = Doc().header.slideShow;
    std::memset(&s, 0, sizeof(s));
    std::memset(s.ClosingText, 'x', sizeof(s.ClosingText));   // no NUL, as a damaged file may bring
    s.startMenu = 3;
    s.bellMode = 1;
    s.bellTime = 600;
    s.endMode = 1;
    s.showClock = 1;
    s.noEnlarge = 1;
    HANDLE presser = CreateThread(nullptr, 0, &PressOk, nullptr, 0, nullptr);
    EXPECT_EQ(1, EditSlideShowSettings(Doc(), nullptr));
    WaitForSingleObject(presser, INFINITE);
    CloseHandle(presser);
    EXPECT_EQ(3, s.startMenu);
    // The 'x' fill leaves no NUL anywhere in the array. After the dialog it holds 96 characters
    // with a terminator at index 96, so the copy back cuts and terminates the text.
    EXPECT_EQ(std::string(96, 'x'), std::string(s.ClosingText));
    EXPECT_EQ(0, s.ClosingText[96]);
    EXPECT_EQ(1, s.bellMode);
    EXPECT_EQ(600, s.bellTime);
    EXPECT_EQ(0, s.endNoticeMode);
    EXPECT_EQ(1, s.endMode);
    EXPECT_EQ(1, s.showClock);
    EXPECT_EQ(1, s.noEnlarge);
    EXPECT_EQ(0, s.autoAdvance);
    EXPECT_TRUE(messages.Messages().empty());
    Doc().header.slideShow = saved;
}

}  // namespace
