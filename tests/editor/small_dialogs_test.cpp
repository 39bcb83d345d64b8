// The editor's small dialogs driven through their controls: the settings,
// the recent-file manager, the text editor with its byte count and the manual
// window's placement and reuse.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/editor_services.h"
#include "editor/help_dlg.h"
#include "editor/recent_dlg.h"
#include "editor/settings_dlg.h"
#include "editor/text_dlg.h"
#include "fw/profile.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"

namespace {

class SmallDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_UPDOWN_CLASS | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
    }
    // Reads only BST_CHECKED as on, so an indeterminate box counts as off.
    static bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
    static void Check(HWND dlg, int id, bool on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }
    static void Ok(HWND dlg) { SendMessageA(dlg, WM_COMMAND, IDOK, 0); }
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
};

TEST_F(SmallDialogs, SettingsOpenWithTheValues)
{
    CKansetDlg dlg(nullptr);
    dlg.firstOpen = 1;
    dlg.playAnime = 0;
    dlg.speedAnime = 7;   // out of range: the first button
    dlg.makeBackup = 0;
    dlg.dspGuide = 1;
    ASSERT_TRUE(dlg.Create());
    HWND h = dlg.Handle();
    EXPECT_TRUE(Checked(h, kIdcKanFirstOpen));
    EXPECT_FALSE(Checked(h, kIdcKanPlayAnime));
    // With playAnime at 0, the spin and its buddy text still read 3. A zero count is therefore
    // shown as 3, inside the spin's 1 to 10 range.
    EXPECT_EQ(3, SendMessageA(dlg.Item(kIdcKanSpin), UDM_GETPOS32, 0, 0));
    EXPECT_EQ("3", dlg.GetItemText(kIdcKanAnimeCount));
    EXPECT_TRUE(Checked(h, kIdcKanSpeedFast));
    EXPECT_FALSE(Checked(h, kIdcKanBackup));
    EXPECT_TRUE(Checked(h, kIdcKanGuide));
    // UDM_GETRANGE32 writes the low and high limits through the two pointers passed as wParam and
    // lParam.
    int low = 0, high = 0;
    SendMessageA(dlg.Item(kIdcKanSpin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(1, low);
    EXPECT_EQ(10, high);
    DestroyWindow(h);
}

// Callback for EnumThreadWindows. It stores the first tooltip window with the TTS_BALLOON style
// into the HWND that out points to. Returning FALSE ends the enumeration there, and TRUE moves on
// to the next window.
BOOL CALLBACK FindBalloonTooltip(HWND w, LPARAM out)
{
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof(cls));
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && (GetWindowLongA(w, GWL_STYLE) & TTS_BALLOON)) {
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
    }
    return TRUE;
}

// The same three dialog objects serve several cases. Each case creates and destroys its dialog, so
// an object must be able to Create again after DestroyWindow.
TEST_F(SmallDialogs, TemplatesCarryTheirTexts)
{
    struct Case {
        FwDialog* dialog;
        const char* caption;
        int id;
        const char* text;
    };
    CKansetDlg settings(nullptr);
    CRecentDlg recent(nullptr);
    CTextDlg text(nullptr);
    Case cases[] = {
        {&settings, "システムの環境設定", IDOK, "保存して終了(&S)"},
        {&settings, "システムの環境設定", IDCANCEL, "閉じる(&C)"},
        {&settings, "システムの環境設定", kIdcKanRange, "(1 - 10個)"},
        {&recent, "最近使ったファイルの管理", kIdcRecentDeleteChecked, "チェックのある履歴を削除(&P)"},
        {&recent, "最近使ったファイルの管理", IDCANCEL, "戻る(&B)"},
        {&text, "テキストの編集", IDOK, "保存終了(&S)"},
        {&text, "テキストの編集", IDCANCEL, "中止(&C)"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.dialog->Create()) << c.caption;
        char caption[128] = "";
        GetWindowTextA(c.dialog->Handle(), caption, sizeof(caption));
        EXPECT_STREQ(c.caption, caption);
        EXPECT_EQ(c.text, c.dialog->GetItemText(c.id)) << c.caption;
        DestroyWindow(c.dialog->Handle());
    }
    // The settings dialog explains its four switches in balloons.
    ASSERT_TRUE(settings.Create());
    HWND tip = nullptr;
    // EnumThreadWindows visits the top-level windows of this thread only, so the balloon tooltip
    // is looked for among those.
    EnumThreadWindows(GetCurrentThreadId(), &FindBalloonTooltip, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(nullptr, tip);
    // One tool is expected for each of the dialog's four switches.
    EXPECT_EQ(4, SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
    DestroyWindow(settings.Handle());
}

// Traced cases: a count of "25" is stored as 10 and "0" as 1, while "7" is kept. The speed equals
// the checked radio's index. With animation unchecked, both count and speed come back 0 whatever
// was typed or checked.
TEST_F(SmallDialogs, SettingsOkReadsTheControls)
{
    struct Case {
        bool animeOn;
        const char* typed;
        int speedRadio;
        int playAnime;
        int speedAnime;
    } cases[] = {
        {true, "25", 4, 10, 4}, {true, "0", 2, 1, 2}, {true, "7", 3, 7, 3}, {false, "7", 0, 0, 0},
    };
    for (const Case& c : cases) {
        CKansetDlg dlg(nullptr);
        // These start values are checked below (spin at 5, second speed radio checked) before the
        // controls are changed, so each case first confirms what Create filled in.
        dlg.playAnime = 5;
        dlg.speedAnime = 1;
        ASSERT_TRUE(dlg.Create());
        HWND h = dlg.Handle();
        EXPECT_EQ(5, SendMessageA(dlg.Item(kIdcKanSpin), UDM_GETPOS32, 0, 0));
        EXPECT_TRUE(Checked(h, kIdcKanSpeed2));
        Check(h, kIdcKanPlayAnime, c.animeOn);
        dlg.SetItemText(kIdcKanAnimeCount, c.typed);
        // Exactly one of the five speed radios ends up checked, the one at index speedRadio.
        for (int i = 0; i < 5; ++i)
            Check(h, kSpeedRadios[i], i == c.speedRadio);
        Check(h, kIdcKanFirstOpen, true);
        Check(h, kIdcKanBackup, false);
        Ok(h);
        EXPECT_EQ(nullptr, dlg.Handle());
        EXPECT_EQ(c.playAnime, dlg.playAnime) << c.typed;
        EXPECT_EQ(c.speedAnime, dlg.speedAnime) << c.typed;
        EXPECT_EQ(1, dlg.firstOpen);
        EXPECT_EQ(0, dlg.makeBackup);
    }
}

TEST_F(SmallDialogs, SettingsComeFromAndGoToTheProfileAndSwitches)
{
    // The switches are saved here and restored at the end. Every check in between is an EXPECT, so
    // the restore always runs.
    const SysSwitchSet saved = theApp.SysSwitches;
    theApp.SysSwitches.PlayAnime = 4;
    theApp.SysSwitches.SpeedAnime = 2;
    theApp.SysSwitches.DspGuide = 0;
    CKansetDlg dlg(nullptr);
    // In an empty profile, FillSettingsDialog gives firstOpen 0 and makeBackup 1. The play and
    // speed values come from theApp.SysSwitches.
    FillSettingsDialog(dlg);
    EXPECT_EQ(0, dlg.firstOpen);    // nothing stored
    EXPECT_EQ(1, dlg.makeBackup);
    EXPECT_EQ(4, dlg.playAnime);
    EXPECT_EQ(2, dlg.speedAnime);
    dlg.firstOpen = 1;
    dlg.makeBackup = 0;
    dlg.playAnime = 9;
    dlg.speedAnime = 3;
    dlg.dspGuide = 1;
    // FirstOpen and MakeBackup go into the profile's SYS section at once. Play, speed and guide
    // are only copied into theApp.SysSwitches, so PlayAnime stays unwritten and reads back as the
    // -1 default.
    StoreSettingsDialog(dlg);
    EXPECT_EQ(1, FwProfile::GetInt("SYS", "FirstOpen", -1));
    EXPECT_EQ(0, FwProfile::GetInt("SYS", "MakeBackup", -1));
    EXPECT_EQ(-1, FwProfile::GetInt("SYS", "PlayAnime", -1));   // written when the window closes
    EXPECT_EQ(9, theApp.SysSwitches.PlayAnime);
    EXPECT_EQ(3, theApp.SysSwitches.SpeedAnime);
    EXPECT_EQ(1, theApp.SysSwitches.DspGuide);
    theApp.SysSwitches = saved;
}

// Reads one list-view cell: iSubItem picks the column and row picks the item. The 512-byte buffer
// starts empty, so a read that writes nothing returns an empty string.
std::string ListText(HWND list, int row, int column)
{
    char text[512] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

// Fixture with a recent-file list of 16 slots holding five paths. The settings dialog is already
// created, and its list control is kept in list. TearDown destroys the dialog only if a test left
// it open.
class RecentFiles : public SmallDialogs {
protected:
    void SetUp() override
    {
        SmallDialogs::SetUp();
        theApp.LoadStdProfileSettings(16);
        // The paths are added file5 first and file1 last. Row 0 then shows file1 and row 4 shows
        // file5, so each added path goes to the front.
        for (int i = 5; i >= 1; --i)
            theApp.AddToRecentFileList("C:\\docs\\file" + std::to_string(i) + ".tly");
        ASSERT_TRUE(dlg.Create());
        list = dlg.Item(kIdcRecentList);
    }
    void TearDown() override
    {
        if (dlg.Handle())
            DestroyWindow(dlg.Handle());
        theApp.LoadStdProfileSettings(16);
    }
    int Rows() { return (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); }
    CRecentDlg dlg{nullptr};
    HWND list = nullptr;
};

TEST_F(RecentFiles, RowsMirrorTheList)
{
    ASSERT_EQ(5, Rows());
    // Column 0 holds the 1-based row number and column 1 holds the path.
    EXPECT_EQ("1", ListText(list, 0, 0));
    EXPECT_EQ("C:\\docs\\file1.tly", ListText(list, 0, 1));
    EXPECT_EQ("5", ListText(list, 4, 0));
    EXPECT_EQ("C:\\docs\\file5.tly", ListText(list, 4, 1));
    EXPECT_EQ(60, SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(450, SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0));
    DWORD ex = (DWORD)SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_TRUE(ex & LVS_EX_CHECKBOXES);
    EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
    EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
}

TEST_F(RecentFiles, DeletingCheckedRowsRenumbersTheRest)
{
    // Rows 1 and 3 hold file2 and file4. After deleting the checked rows, file1, file3 and file5
    // remain, renumbered 1 to 3 in both the list and theApp's recent files.
    ListView_SetCheckState(list, 1, TRUE);
    ListView_SetCheckState(list, 3, TRUE);
    // The message is built the way a real click sends it: BN_CLICKED in the high word of wParam
    // and the button's handle as lParam.
    SendMessageA(dlg.Handle(), WM_COMMAND, MAKEWPARAM(kIdcRecentDeleteChecked, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dlg.Item(kIdcRecentDeleteChecked)));
    ASSERT_EQ(3, Rows());
    const char* paths[] = {"C:\\docs\\file1.tly", "C:\\docs\\file3.tly", "C:\\docs\\file5.tly"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::to_string(i + 1), ListText(list, i, 0));
        EXPECT_EQ(paths[i], ListText(list, i, 1));
        EXPECT_EQ(paths[i], theApp.RecentFiles()->Get(i));
    }
    EXPECT_EQ(3, theApp.RecentFiles()->Count());
}

TEST_F(RecentFiles, DeletingAllEmptiesBoth)
{
    SendMessageA(dlg.Handle(), WM_COMMAND, MAKEWPARAM(kIdcRecentDeleteAll, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dlg.Item(kIdcRecentDeleteAll)));
    EXPECT_EQ(0, Rows());
    EXPECT_EQ(0, theApp.RecentFiles()->Count());
}

// The count is of bytes, not characters. The expected 6 for the two kana plus CR LF holds only
// where each kana takes two bytes in the narrow character set. Commas start at four digits: 999
// stays plain and 1234 becomes 1,234.
TEST(TextLengthLabel, BytesWithSeparators)
{
    struct Case {
        std::string text;
        const char* label;
    } cases[] = {
        {"", "(0)"},
        {"あい\r\n", "(6)"},
        {std::string(999, 'a'), "(999)"},
        {std::string(1234, 'a'), "(1,234)"},
        {std::string(1000000, 'a'), "(1,000,000)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.label, TextLengthLabel(c.text)) << c.text.size();
}

TEST_F(SmallDialogs, TextDialogCountsAsItIsTypedAndReturnsTheText)
{
    CTextDlg dlg(nullptr);
    dlg.text = "あい\r\n";
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ("あい\r\n", dlg.GetItemText(kIdcTextEdit));
    EXPECT_EQ("(6)", dlg.GetItemText(kIdcTextLength));
    HWND edit = dlg.Item(kIdcTextEdit);
    const int end = GetWindowTextLengthA(edit);
    // Moves the caret to the end, then inserts "abcd" there as an undoable edit. The label then
    // reads 10, so the count follows every change to the text.
    SendMessageA(edit, EM_SETSEL, end, end);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abcd"));
    EXPECT_EQ("(10)", dlg.GetItemText(kIdcTextLength));
    // The edit follows the window's size.
    SetWindowPos(dlg.Handle(), nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT client, r;
    GetClientRect(dlg.Handle(), &client);
    GetWindowRect(edit, &r);
    POINT top = {r.left, r.top};
    ScreenToClient(dlg.Handle(), &top);
    // The edit keeps a 5-pixel margin on the right and at the bottom. For example, a
    // 484-pixel-wide client gives an edit 479 pixels wide, wherever its left edge stands.
    EXPECT_EQ(client.right - 5, r.right - r.left);
    EXPECT_EQ(client.bottom - top.y - 5, r.bottom - r.top);
    Ok(dlg.Handle());
    EXPECT_EQ("あい\r\nabcd", dlg.text);
}

// What the timer below saw while the text editor ran.
struct TypedIntoTextDialog {
    CTextDlg* dialog = nullptr;
    int ticks = 0;
    bool editFocused = false;
    // These starting values can never match the expected 0 and 8, so an EM_GETSEL that never ran
    // fails the test.
    DWORD selStart = 1, selEnd = 0;
    bool openAfterTyping = false;
};
TypedIntoTextDialog g_typed;

// First tick: notes where the keys go and types "Tessaly Talk" on the
// keyboard. Next tick (the keys are done by then: a timer waits for an
// empty queue): notes whether the dialog is still open and confirms it.
void CALLBACK TypeIntoTextDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    // If no dialog window is alive, the timer kills itself instead of typing into nothing.
    HWND dlg = g_typed.dialog ? g_typed.dialog->Handle() : nullptr;
    if (!dlg || !IsWindow(dlg)) {
        KillTimer(nullptr, timer);
        return;
    }
    if (++g_typed.ticks == 1) {
        HWND edit = g_typed.dialog->Item(kIdcTextEdit);
        // Focus and selection are read before any key is sent, so they show the state the dialog
        // opened with.
        g_typed.editFocused = GetFocus() == edit;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&g_typed.selStart),
                     reinterpret_cast<LPARAM>(&g_typed.selEnd));
        // SendInput delivers keys to the foreground window's focus, so the dialog is brought to
        // the foreground first.
        SetForegroundWindow(dlg);
        std::vector<INPUT> keys;
        auto press = [&keys](WORD vk, bool up) {
            INPUT key = {};
            key.type = INPUT_KEYBOARD;
            key.ki.wVk = vk;
            key.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            keys.push_back(key);
        };
        // VkKeyScanA puts the virtual key in its low byte; bit 0x100 means Shift. Each of the two
        // capital T's is wrapped in a Shift press and release, giving 12 × 2 + 2 × 2 = 28 events.
        for (const char* c = "Tessaly Talk"; *c; ++c) {
            const SHORT scan = VkKeyScanA(*c);
            const WORD vk = static_cast<WORD>(scan & 0xFF);
            const bool shift = (scan & 0x100) != 0;
            if (shift)
                press(VK_SHIFT, false);
            press(vk, false);
            press(vk, true);
            if (shift)
                press(VK_SHIFT, true);
        }
        SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
        return;
    }
    // This runs only if the dialog survived the typing, which shows that no typed mnemonic letter
    // closed it. IDOK then ends DoModal.
    g_typed.openAfterTyping = true;
    KillTimer(nullptr, timer);
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
}

// The text editor opens with the keys in its text box and the text
// selected: what is typed replaces the text, letters that are the buttons'
// mnemonics ("s" of 保存終了) included.
TEST_F(SmallDialogs, TypingGoesIntoTheTextFromTheStart)
{
    CTextDlg dlg(nullptr);
    dlg.text = "old text";
    g_typed = TypedIntoTextDialog();
    g_typed.dialog = &dlg;
    // A thread timer with a 100 ms period. Its callback runs inside DoModal's message loop.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &TypeIntoTextDialog);
    ASSERT_NE(0u, timer);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Covers the case where DoModal ended before the callback killed the timer itself.
    KillTimer(nullptr, timer);
    g_typed.dialog = nullptr;
    EXPECT_TRUE(g_typed.editFocused);
    EXPECT_EQ(0u, g_typed.selStart);
    EXPECT_EQ(8u, g_typed.selEnd);
    EXPECT_TRUE(g_typed.openAfterTyping);
    EXPECT_EQ("Tessaly Talk", dlg.text);
}

TEST(HelpWindowPosition, PulledBackOntoTheDesktop)
{
    const SIZE initial = {600, 400}, desktop = {1280, 1024};
    struct Case {
        int x, y;
        int ex, ey;
    } cases[] = {{100, 50, 100, 50}, {-30, -5, 0, 0}, {5000, 3000, 680, 624}, {680, 624, 680, 624}};
    for (const Case& c : cases) {
        POINT p = HelpWindowPosition(c.x, c.y, initial, desktop);
        EXPECT_EQ(c.ex, p.x) << c.x;
        EXPECT_EQ(c.ey, p.y) << c.y;
    }
}

TEST_F(SmallDialogs, HelpWindowKeepsItsPlaceAndIsForgottenWhenClosed)
{
    // An x of 100000 lies off any screen, and a stored width of 0 leaves the window at a width
    // that equals its minimum track width.
    FwProfile::WriteInt("HelpDlg", "LastPX", 100000);
    FwProfile::WriteInt("HelpDlg", "LastPY", 40);
    FwProfile::WriteInt("HelpDlg", "LastSX", 0);
    FwProfile::WriteInt("HelpDlg", "LastSY", 300);
    CHelpDlg* help = CHelpDlg::CreateObject();
    theApp.HelpWindow = help;
    ASSERT_TRUE(help->Create());
    RECT r;
    GetWindowRect(help->Handle(), &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) - width, r.left);   // pulled back, size kept
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(width, help->minTrackSize.cx);
    MINMAXINFO info = {};
    // The minimum track size the window reports through WM_GETMINMAXINFO is its minTrackSize
    // field.
    SendMessageA(help->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(help->minTrackSize.cx, info.ptMinTrackSize.x);
    EXPECT_EQ(help->minTrackSize.cy, info.ptMinTrackSize.y);

    SetWindowPos(help->Handle(), nullptr, 10, 20, width + 50, height + 30, SWP_NOZORDER | SWP_NOACTIVATE);
    // The title tells which manual it shows: the same one is shown again, not remade.
    SetWindowTextA(help->Handle(), "Manual");
    // The title matches, so the same object stays in theApp.HelpWindow and true comes back. The
    // path does not need to exist for this reuse.
    EXPECT_TRUE(ShowManualWindow("C:\\none\\Manual.pdf", "Manual"));
    EXPECT_EQ(help, theApp.HelpWindow);

    // Closing the window clears theApp.HelpWindow and writes its last position and size to the
    // HelpDlg keys.
    DestroyWindow(help->Handle());   // the user closes it
    EXPECT_EQ(nullptr, theApp.HelpWindow);
    EXPECT_EQ(10, FwProfile::GetInt("HelpDlg", "LastPX", 0));
    EXPECT_EQ(20, FwProfile::GetInt("HelpDlg", "LastPY", 0));
    EXPECT_EQ(width + 50, FwProfile::GetInt("HelpDlg", "LastSX", 0));
    EXPECT_EQ(height + 30, FwProfile::GetInt("HelpDlg", "LastSY", 0));
}

TEST_F(SmallDialogs, HelpWindowWithoutStoredPlaceIsCentred)
{
    CHelpDlg* help = CHelpDlg::CreateObject();
    theApp.HelpWindow = help;
    ASSERT_TRUE(help->Create());
    RECT r;
    GetWindowRect(help->Handle(), &r);
    // With no stored keys, left is half of what the screen width leaves beside the window.
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2, r.left);
    DestroyWindow(help->Handle());
    EXPECT_EQ(nullptr, theApp.HelpWindow);
}

}  // namespace

namespace {

// Returns TRUE only for WM_INITDIALOG, so the default focus is set. Every other message gets
// default handling, which lets a template be created with no dialog code behind it.
INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// One line of a control's text that is wider than the control: need is the pixels it takes and
// have is the pixels available.
struct CutLabel {
    std::string text;
    int need, have;
};

// For each Button or Static child with text, this measures every line in the control's own font
// and records the lines wider than the client area. It returns TRUE throughout, so every child is
// visited.
BOOL CALLBACK MeasureLabel(HWND control, LPARAM lp)
{
    auto* cut = reinterpret_cast<std::vector<CutLabel>*>(lp);
    char cls[32] = {0}, text[256] = {0};
    GetClassNameA(control, cls, sizeof(cls));
    GetWindowTextA(control, text, sizeof(text));
    const bool button = lstrcmpiA(cls, "Button") == 0, label = lstrcmpiA(cls, "Static") == 0;
    if ((!button && !label) || !text[0])
        return TRUE;
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const LONG kind = style & BS_TYPEMASK;
    // Check boxes and radio buttons also need room for their mark plus 4 pixels. For example, an
    // 80-pixel line with a 13-pixel mark needs 97.
    const bool mark = button && (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX || kind == BS_AUTORADIOBUTTON ||
                                 kind == BS_RADIOBUTTON);
    RECT r;
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    // Each line of the text, without the mnemonic mark.
    std::string all = text;
    size_t start = 0;
    // Splits on '\n'. Because start may equal the size, a trailing newline gives a last empty
    // line, which measures zero wide.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        RECT need = {0, 0, 0, 0};
        // Without DT_NOPREFIX, the ampersand of a mnemonic is not counted. DT_SINGLELINE keeps
        // need.right as the width of this one line.
        DrawTextA(dc, line.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);
        const int want = need.right + (mark ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0) +
                         (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON ? 6 : 0);
        // The client rectangle's left is 0, so r.right is the control's usable width.
        if (want > r.right)
            cut->push_back({line, want, static_cast<int>(r.right)});
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return TRUE;
}

}  // namespace

// With the font the set-up installs, the labels of the slideshow settings and
// the portable show dialogs fit their controls.
TEST(DialogLabels, FitTheirControls)
{
    // SCOPED_TRACE adds the template's id to every failure reported inside the loop.
    for (UINT id : {static_cast<UINT>(kIddShowSet), static_cast<UINT>(kIddOutDlg)}) {
        SCOPED_TRACE(id);
        HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), nullptr, &PlainDialog, 0);
        ASSERT_NE(nullptr, dialog);
        std::vector<CutLabel> cut;
        // EnumChildWindows visits all descendants, so controls inside group boxes are measured
        // too.
        EnumChildWindows(dialog, &MeasureLabel, reinterpret_cast<LPARAM>(&cut));
        // Each line that does not fit is reported as its own failure.
        for (const CutLabel& c : cut)
            ADD_FAILURE() << c.text << ": needs " << c.need << " pixels, has " << c.have;
        DestroyWindow(dialog);
    }
}
