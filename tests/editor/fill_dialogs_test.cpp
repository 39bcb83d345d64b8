// The fill dialogs: the gradient dialog's colour rules and presets, the
// texture dialog's tiles, keys and preview, and both run as the pane runs them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>
#include "core/work_folder.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "decotext/deco_presets.h"
#include "render/texture_table.h"
#include "fw/message_box.h"
#include "fw/profile.h"
#include "fw/prop_dialogs.h"
#include "page_fixture.h"
#include "tests/common/test_support.h"
#include "props/fill_dialogs.h"
#include "props/grade_dlg.h"
#include "props/texture_dlg.h"
#include "res/fill_dialog_ids.h"

namespace {

// Text of every message box the dialogs raise while the hook is installed, in the order raised, so
// a test can check that exactly one question or report was shown and what it said.
std::vector<std::string> g_messages;
// Answers waiting to be handed back to message boxes, one per box, front first; once the queue is
// empty every further box is answered IDOK.
std::deque<int> g_answers;

// Message box hook: records the text and returns the next queued answer, so no real modal box ever
// blocks a test.
int Answer(HWND, const std::string& text, const std::string&, UINT)
{
    g_messages.push_back(text);
    if (g_answers.empty())
        return IDOK;
    const int a = g_answers.front();
    g_answers.pop_front();
    return a;
}

// A control shown by the dialog (whether or not the dialog itself is).
bool Shown(HWND control)
{
    // Reads the WS_VISIBLE style bit directly rather than calling IsWindowVisible, which reports
    // false for any child whose parent is hidden; this lets tests check which controls the dialog
    // chose to show before the dialog itself is shown.
    return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Writes the bytes in binary mode so CRLF line ends reach the file unchanged; a failed open stops
// the calling test through ASSERT_NE.
void WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A missing or unreadable file gives an empty string, so an empty result also stands for a file
// that is not there.
std::string ReadFile(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buffer[4096];
    size_t n;
    // Reads in 4096-byte chunks until fread returns 0, appending only the n bytes actually read
    // each time.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// Copies a colour array into a vector so EXPECT_EQ can compare whole sets of colours and print
// them when they differ.
std::vector<int> Colours(const int (&c)[kGradeColourCount])
{
    return std::vector<int>(c, c + kGradeColourCount);
}

class FillDialogTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Installs the recording hook and keeps the previous hook so TearDown can restore it.
        previous_ = FwSetMessageBoxHook(&Answer);
        g_messages.clear();
        g_answers.clear();
        // Presets go to a per-test work folder; the trailing backslash is kept because the preset
        // path helpers receive this folder as is.
        folder_ = GetWorkFolder("GradeTest") + "\\";
        // Every preset slot is emptied before the test, so a slot counts as empty unless this test
        // saved into it.
        for (int k = 0; k < kGradePresetSlots; ++k)
            DeleteGradePresetFiles(folder_, k);
    }
    void TearDown() override
    {
        // Slots are emptied again before the hook is restored, in reverse order of SetUp.
        for (int k = 0; k < kGradePresetSlots; ++k)
            DeleteGradePresetFiles(folder_, k);
        FwSetMessageBoxHook(previous_);
        PageTest::TearDown();
    }
    std::string folder_;

private:
    // The hook that was in place before SetUp, put back in TearDown.
    FwMessageBoxHook previous_ = nullptr;
};

} // namespace

// ---- gradient colours

TEST(GradeColours, CellsShownFollowThePattern)
{
    // Pattern 0 shows the two corners only; the centre is shown exactly for
    // the patterns that use it; 7..9 and damaged values show none.
    for (int c = 0; c < kGradeColourCount; ++c)
        EXPECT_EQ(c == 0 || c == 2, GradeColourUsed(0, c)) << c;
    // Runs from -2 to 18 so values on both sides of the valid patterns are checked too; only 4,
    // 12, 13 and 16 may use the centre cell.
    for (int p = -2; p <= 18; ++p) {
        const bool centre = p == 4 || p == 12 || p == 13 || p == 16;
        EXPECT_EQ(centre, GradeColourUsed(p, kGradeCentreColour)) << p;
    }
    // These patterns, including the out-of-range 17 and -1, must report every cell unused.
    for (int p : {7, 8, 9, 17, -1})
        for (int c = 0; c < kGradeColourCount; ++c)
            EXPECT_FALSE(GradeColourUsed(p, c)) << p << " " << c;
    // Pattern 16 is the one pattern shown to use every cell.
    for (int c = 0; c < kGradeColourCount; ++c)
        EXPECT_TRUE(GradeColourUsed(16, c));
}

TEST(GradeColours, ReverseSwapsOnlyUsedColoursAndTwiceRestores)
{
    // Every pattern from 0 to 16 is checked in turn.
    for (int p = 0; p <= 16; ++p) {
        int colours[kGradeColourCount];
        // Each cell gets a distinct grey (0x010101, 0x020202, ...), so any swap shows up as a
        // changed value.
        for (int i = 0; i < kGradeColourCount; ++i)
            colours[i] = 0x010101 * (i + 1);
        const std::vector<int> before = Colours(colours);
        ReverseGradeColours(p, colours);
        for (int i = 0; i < kGradeColourCount; ++i) {
            // Cells the pattern does not use and the centre cell must keep their colours after one
            // reversal.
            if (!GradeColourUsed(p, i) || i == kGradeCentreColour) {
                EXPECT_EQ(before[i], colours[i]) << "pattern " << p << " colour " << i;
            }
        }
        // Where the first corner is used it must take the colour of cell 2; for example it becomes
        // 0x030303.
        if (GradeColourUsed(p, 0)) {
            EXPECT_EQ(before[2], colours[0]) << p;
        }
        // A second reversal must bring back the starting colours exactly, so each swap pairs cells
        // both ways.
        ReverseGradeColours(p, colours);
        EXPECT_EQ(before, Colours(colours)) << p;
    }
    // Pattern 4 pairs the middles of neighbouring edges.
    int c[kGradeColourCount];
    for (int i = 0; i < kGradeColourCount; ++i)
        c[i] = i;
    // With colour i stored in cell i, each value after the reversal names the cell it came from: 0
    // and 2, 4 and 5, and 6 and 7 are exchanged, while the centre cell 8 stays.
    ReverseGradeColours(4, c);
    EXPECT_EQ(2, c[0]);
    EXPECT_EQ(0, c[2]);
    EXPECT_EQ(5, c[4]);
    EXPECT_EQ(4, c[5]);
    EXPECT_EQ(7, c[6]);
    EXPECT_EQ(6, c[7]);
    EXPECT_EQ(8, c[8]);
}

TEST(GradeColours, BrightnessClampsEachChannel)
{
    int c[kGradeColourCount];
    for (int i = 0; i < kGradeColourCount; ++i)
        c[i] = (int)RGB(255, 255, 255);
    // Each channel is raised by 5 but clamped at 255, so white stays white.
    AdjustGradeBrightness(c, +5);
    EXPECT_EQ((int)RGB(255, 255, 255), c[0]);
    // Each channel moves on its own: 250 clamps to 255, while 3 becomes 8 and 128 becomes 133.
    c[3] = (int)RGB(250, 3, 128);
    AdjustGradeBrightness(c, +5);
    EXPECT_EQ((int)RGB(255, 8, 133), c[3]);
    // Fifty-two steps of -5 take off 260 in all, more than 255, so every channel of every cell
    // must end clamped at 0.
    for (int k = 0; k < 52; ++k)
        AdjustGradeBrightness(c, -5);
    for (int i = 0; i < kGradeColourCount; ++i)
        EXPECT_EQ(0, c[i]) << i;
}

// Patterns 0 through 16 and -1, meaning no gradient, open unchanged; 17, other negatives and
// INT_MAX open as -1.
TEST(GradeColours, DamagedPatternsOpenAsNoGradient)
{
    EXPECT_EQ(-1, GradePatternForOpening(-1));
    EXPECT_EQ(0, GradePatternForOpening(0));
    EXPECT_EQ(16, GradePatternForOpening(16));
    EXPECT_EQ(8, GradePatternForOpening(8));
    EXPECT_EQ(-1, GradePatternForOpening(17));
    EXPECT_EQ(-1, GradePatternForOpening(-5));
    EXPECT_EQ(-1, GradePatternForOpening(0x7FFFFFFF));
}

// ---- gradient presets

TEST(GradePresets, TextIsEighteenCrLfLines)
{
    GradePreset p;
    p.pattern = 16;
    // The rainbow's first colour is RGB(255, 0, 0), stored as 255 because a COLORREF keeps red in
    // its lowest byte; the second, 16711680, is 0xFF0000, which is pure blue.
    SetRainbowColours(p.colours);
    const std::string text = GradePresetText(p);
    // The text must begin with the [PAT16] header line, followed by one line per colour as a
    // decimal COLORREF.
    EXPECT_EQ(0u, text.find("[PAT16]\r\n255\r\n16711680\r\n"));
    // Eighteen newlines and eighteen carriage returns: every line, including the last, ends in
    // CRLF.
    EXPECT_EQ(18, std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(18, std::count(text.begin(), text.end(), '\r'));
    GradePreset back;
    ASSERT_TRUE(ParseGradePresetText(text, &back));
    EXPECT_EQ(16, back.pattern);
    EXPECT_EQ(Colours(p.colours), Colours(back.colours));
    // A single-digit pattern must also survive the round trip through text and parsing.
    p.pattern = 3;
    ASSERT_TRUE(ParseGradePresetText(GradePresetText(p), &back));
    EXPECT_EQ(3, back.pattern);
}

TEST(GradePresets, DamagedTextsAreRefusedAndChangeNothing)
{
    GradePreset good;
    good.pattern = 5;
    for (int i = 0; i < kGradeColourCount; ++i)
        good.colours[i] = 1000 + i;
    // All damaged texts are made from one well-formed preset text, with a pattern and colours that
    // differ from the sentinel values used below.
    const std::string whole = GradePresetText(good);
    // Keeps the first n lines, each with its CRLF, by stepping past n newlines.
    auto firstLines = [&](int n) {
        size_t at = 0;
        for (int i = 0; i < n; ++i)
            at = whole.find('\n', at) + 1;
        return whole.substr(0, at);
    };
    // Replaces the contents of one line, counted from 0, leaving its CRLF and every other line in
    // place.
    auto replaceLine = [&](int line, const std::string& text) {
        std::string s = whole;
        size_t start = 0;
        for (int i = 0; i < line; ++i)
            start = s.find('\n', start) + 1;
        // Finds the carriage return that ends the line, so only the text before the CRLF is
        // replaced.
        const size_t end = s.find('\r', start);
        return s.replace(start, end - start, text);
    };
    // Each case breaks a single rule: a pattern outside 0 to 16, a missing or malformed header,
    // too few lines, or a colour that is not a plain decimal number from 0 to 0xFFFFFF (16777216
    // is 2 to the 24th).
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"pattern 17", replaceLine(0, "[PAT17]")},
        {"negative pattern", replaceLine(0, "[PAT-1]")},
        {"no pattern digits", replaceLine(0, "[PAT]")},
        {"no [PAT", replaceLine(0, "PAT05")},
        {"ten lines", firstLines(10)},
        {"seventeen lines", firstLines(17)},
        {"colour not a number", replaceLine(4, "red")},
        {"colour with a tail", replaceLine(4, "12x")},
        {"negative colour", replaceLine(7, "-1")},
        {"colour past 24 bits", replaceLine(17, "16777216")},
        {"empty colour line", replaceLine(9, "")},
    };
    for (const auto& c : cases) {
        GradePreset out;
        // Sentinel values in the output let the test see whether a refused parse wrote anything.
        out.pattern = 11;
        out.colours[0] = 77;
        // A refused text must leave both the pattern and the colours exactly as they were, so a
        // parse either succeeds in full or changes nothing.
        EXPECT_FALSE(ParseGradePresetText(c.text, &out)) << c.name;
        EXPECT_EQ(11, out.pattern) << c.name;
        EXPECT_EQ(77, out.colours[0]) << c.name;
    }
}

TEST_F(FillDialogTest, PresetsSaveAskBeforeOverwritingAndLoadOnlyWholeFiles)
{
    CGradeDlg dialog(nullptr);
    dialog.presetFolder = folder_;
    // Pattern -1 opens the dialog with no gradient; the next lines check that Create replaces it
    // with the rainbow on pattern 16.
    dialog.pattern = -1;
    ASSERT_TRUE(dialog.Create());
    // Opening without a gradient: the rainbow on pattern 16, every cell shown.
    EXPECT_EQ(16, dialog.pattern);
    EXPECT_EQ((int)RGB(255, 0, 0), dialog.colours[0]);
    EXPECT_EQ((int)RGB(255, 130, 0), dialog.colours[9]);
    for (int i = 0; i < kGradeColourCount; ++i)
        EXPECT_TRUE(dialog.CellShown(i)) << i;
    EXPECT_TRUE(Shown(dialog.Item(kIdcGradeCentreLabel)));

    // Slot 3, empty: saved without a question, reported, its picture shown.
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(kIdcGradePresetSave0 + 3, BN_CLICKED),
                 (LPARAM)dialog.Item(kIdcGradePresetSave0 + 3));
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_TRUE(Contains(g_messages[0], "現在の設定を保存しました"));
    EXPECT_TRUE(dialog.PresetPresent(3));
    const std::string ini = ReadFile(GradePresetIniPath(folder_, 3));
    EXPECT_EQ(0u, ini.find("[PAT16]\r\n255\r\n"));
    EXPECT_FALSE(ReadFile(GradePresetPicturePath(folder_, 3)).empty());
    // The saved picture must be a JPEG whose largest quantiser entry is 1.
    EXPECT_EQ(1, testsupport::JpegLargestQuantiser(testsupport::ReadFileBytes(GradePresetPicturePath(folder_, 3))));

    // Saving again asks first; No keeps the file as it was.
    dialog.SetPattern(0);
    g_messages.clear();
    g_answers = {IDNO};
    // SavePreset returns -1 when the overwrite question is declined, and the file must keep its
    // earlier bytes.
    EXPECT_EQ(-1, dialog.SavePreset(3));
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_TRUE(Contains(g_messages[0], "既存の設定情報が上書きされますが"));
    EXPECT_EQ(ini, ReadFile(GradePresetIniPath(folder_, 3)));

    // Pattern 0 hides fifteen cells but keeps their colours; loading the
    // slot brings pattern 16 and the cells back.
    EXPECT_FALSE(dialog.CellShown(9));
    EXPECT_FALSE(Shown(dialog.Item(kIdcGradeColour0 + 9)));
    // Darkening first means the load that follows has to put the saved colours back, which the
    // check on colours[0] confirms.
    dialog.AdjustBrightness(-5);
    // LoadPreset returns 1 on success and restores both the pattern and the colours saved in the
    // slot.
    EXPECT_EQ(1, dialog.LoadPreset(3));
    EXPECT_EQ(16, dialog.pattern);
    EXPECT_TRUE(dialog.CellShown(9));
    EXPECT_EQ((int)RGB(255, 0, 0), dialog.colours[0]);

    // A damaged ini (ten lines) is refused whole: nothing changes.
    const std::string tenLines = ini.substr(0, [&] {
        size_t at = 0;
        for (int i = 0; i < 10; ++i)
            at = ini.find('\n', at) + 1;
        return at;
    }());
    WriteFile(GradePresetIniPath(folder_, 3), tenLines);
    // Darkens again so the colours differ from those in the file, which makes any partial load
    // visible.
    dialog.AdjustBrightness(-5);
    const std::vector<int> before = Colours(dialog.colours);
    g_messages.clear();
    // Clicking a slot's preset cell sends STN_CLICKED and loads the slot; a refused load is
    // reported once and changes nothing.
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(kIdcGradePresetCell0 + 3, STN_CLICKED),
                 (LPARAM)dialog.Item(kIdcGradePresetCell0 + 3));
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_TRUE(Contains(g_messages[0], "現在の設定の読込に失敗しました"));
    EXPECT_EQ(before, Colours(dialog.colours));
    EXPECT_EQ(16, dialog.pattern);

    // A picture without its ini: refused too, not taken as pattern 0.
    DeleteFileA(GradePresetIniPath(folder_, 3).c_str());
    // With only the picture left, LoadPreset returns 0 and keeps the current pattern and colours.
    EXPECT_EQ(0, dialog.LoadPreset(3));
    EXPECT_EQ(16, dialog.pattern);
    EXPECT_EQ(before, Colours(dialog.colours));

    // An empty slot's cell does nothing.
    g_messages.clear();
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(kIdcGradePresetCell0 + 5, STN_CLICKED),
                 (LPARAM)dialog.Item(kIdcGradePresetCell0 + 5));
    EXPECT_TRUE(g_messages.empty());

    // Delete all asks once, with its prefix, and empties every slot.
    g_messages.clear();
    g_answers = {IDYES};
    // A single confirmation covers every slot; with IDYES both the ini and the picture are
    // removed.
    dialog.DeleteAllPresets();
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_TRUE(Contains(g_messages[0], "すべての保存している設定を削除してもよろしいですか"));
    EXPECT_FALSE(dialog.PresetPresent(3));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(GradePresetPicturePath(folder_, 3).c_str()));
}

TEST_F(FillDialogTest, ColourCellsSetCopyAndPasteByMode)
{
    // Colour picker that counts how often it is asked; an answer of 0 acts as a cancelled colour
    // dialog.
    struct Picker : FwPropDialogs {
        bool PickColour(HWND, COLORREF* colour) override
        {
            ++asked;
            if (!answer)
                return false;
            *colour = answer;
            return true;
        }
        COLORREF answer = 0;
        int asked = 0;
    } picker;
    CGradeDlg dialog(nullptr);
    dialog.presetFolder = folder_;
    dialog.pattern = 13;
    // Distinct colours 0x000, 0x100, 0x200, ... make each cell identifiable by its value.
    for (int i = 0; i < kGradeColourCount; ++i)
        dialog.colours[i] = 0x100 * i;
    dialog.dialogs = &picker;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(13, dialog.pattern);
    // Before anything is copied, the copied colour starts out as the first cell's colour.
    EXPECT_EQ((COLORREF)dialog.colours[0], dialog.CopiedColour());

    picker.answer = RGB(1, 2, 3);
    dialog.ClickColourCell(4);   // set mode
    EXPECT_EQ((int)RGB(1, 2, 3), dialog.colours[4]);
    picker.answer = 0;
    // Cancelling the picker leaves the cell as it was, here 0x500.
    dialog.ClickColourCell(5);   // the colour dialog cancelled
    EXPECT_EQ(0x500, dialog.colours[5]);
    EXPECT_EQ(2, picker.asked);

    // In copy mode a click takes the cell's colour without opening the picker and leaves the cell
    // itself unchanged.
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(kIdcGradeModeCopy, BN_CLICKED),
                 (LPARAM)dialog.Item(kIdcGradeModeCopy));
    dialog.ClickColourCell(7);
    EXPECT_EQ((COLORREF)0x700, dialog.CopiedColour());
    EXPECT_EQ(0x700, dialog.colours[7]);
    // In paste mode a click writes the copied colour; the picker count stays at 2, proving that
    // neither copy nor paste opened it.
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(kIdcGradeModePaste, BN_CLICKED),
                 (LPARAM)dialog.Item(kIdcGradeModePaste));
    dialog.ClickColourCell(1);
    EXPECT_EQ(0x700, dialog.colours[1]);
    EXPECT_EQ(2, picker.asked);
}

namespace {

// Answers the modal dialog the pane opens: runs `act` on it once it is up.
// The dialog is known by a control only it has.
struct ModalAnswer {
    // Static members are needed because a TIMERPROC receives no user data; so only one ModalAnswer
    // can be active at a time.
    static std::function<void(HWND)> act;
    // A control ID that only the awaited dialog has, used to tell it apart from other windows on
    // the thread.
    static int marker;
    // The window found by the latest enumeration, or null.
    static HWND found;
    static BOOL CALLBACK Look(HWND w, LPARAM)
    {
        // The dialog must be visible and have both the marker control and an OK button; returning
        // FALSE stops the enumeration at the first match.
        if (IsWindowVisible(w) && GetDlgItem(w, marker) && GetDlgItem(w, IDOK)) {
            found = w;
            return FALSE;
        }
        return TRUE;
    }
    // A thread timer fires through whichever message loop is running, including the modal loop
    // inside the call under test, so this runs while that call is still blocked.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        // Cleared before every search so a window found earlier is not reused.
        found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Look, 0);
        if (!found)
            return;
        // The timer is killed before act runs, so act runs at most once even if it pumps messages
        // or the dialog stays up.
        KillTimer(nullptr, id);
        act(found);
    }
    ModalAnswer(int markerControl, std::function<void(HWND)> a)
    {
        act = std::move(a);
        marker = markerControl;
        // Polls every 20 ms; the timer has no window, so its ID comes from SetTimer and is kept
        // for the destructor.
        timer = SetTimer(nullptr, 0, 20, &Tick);
    }
    // Kills the timer in case the dialog never appeared; killing it a second time after Tick did
    // is harmless.
    ~ModalAnswer() { KillTimer(nullptr, timer); }
    UINT_PTR timer;
};
std::function<void(HWND)> ModalAnswer::act;
int ModalAnswer::marker = 0;
HWND ModalAnswer::found = nullptr;

// Sends the BN_CLICKED notification synchronously, as a click on the button would, so the dialog
// has handled it before Press returns.
void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

} // namespace

TEST_F(FillDialogTest, GradientDialogWritesTheFillOnlyOnOk)
{
    FillStyle fill = {};
    fill.gradientPattern = 2;
    for (int i = 0; i < kGradeColourCount; ++i)
        fill.colours[i] = (int)RGB(100, 100, 100);
    fill.fillKind = kFillGradient;
    const FillStyle before = fill;
    {
        // Cancel after changing the colours and the rotate box must leave the fill byte-for-byte
        // as it was.
        ModalAnswer answer(kIdcGradePreview, [](HWND d) {
            Press(d, kIdcGradeRainbow);
            Press(d, kIdcGradeRotate);
            Press(d, IDCANCEL);
        });
        EXPECT_FALSE(RunGradientDialog(&fill, 0, -1, 0, 0));
    }
    EXPECT_EQ(0, std::memcmp(&before, &fill, sizeof fill));
    {
        ModalAnswer answer(kIdcGradePreview, [](HWND d) {
            Press(d, kIdcGradeLighter);
            // BM_SETCHECK sends no notification, so the checked state is only picked up when OK
            // reads the controls.
            SendMessageA(GetDlgItem(d, kIdcGradeRotate), BM_SETCHECK, BST_CHECKED, 0);
            Press(d, IDOK);
        });
        EXPECT_TRUE(RunGradientDialog(&fill, 0, -1, 0, 0));
    }
    // Lighter raises each channel of the grey 100 by 5 to 105; the pattern and fill kind are kept.
    EXPECT_EQ(2, fill.gradientPattern);
    EXPECT_EQ((int)RGB(105, 105, 105), fill.colours[0]);
    EXPECT_EQ(1, fill.rotateWithObject);
    EXPECT_EQ(kFillGradient, fill.fillKind);
}

// ---- texture

TEST(TextureChoice, TheKindNamesItsTileAndTurn)
{
    // Kinds 101 to 500 name tiles 0 to 399 unturned and kinds 501 to 900 name them turned; any
    // other kind opens on tile 3 for solid and gradient, or 399 for 901, and only then does the
    // last turn choice count.
    const struct {
        int kind;
        bool lastTurned;
        int tile;
        bool turned;
    } cases[] = {
        {108, false, 7, false}, {108, true, 7, false},   // the kind decides, not the last choice
        {508, false, 7, true},  {501, false, 0, true},   {500, true, 399, false},
        {900, false, 399, true}, {101, true, 0, false},
        {kFillSolid, true, 3, true}, {kFillGradient, false, 3, false}, {901, false, 399, false},
    };
    for (const auto& c : cases) {
        const TextureChoice choice = TextureChoiceOfKind(c.kind, c.lastTurned);
        EXPECT_EQ(c.tile, choice.tile) << c.kind;
        EXPECT_EQ(c.turned, choice.turned) << c.kind;
        // For every texture kind, mapping the kind to a tile and back must give the same kind.
        if (c.kind > 100 && c.kind <= 900) {
            EXPECT_EQ(c.kind, TextureKindOf(choice.tile, choice.turned));
        }
    }
    EXPECT_EQ(501, TextureKindOf(0, true));
    EXPECT_EQ(108, TextureKindOf(7, false));
}

// Tiles form rows of 20 in a range 0 to 399: left and right step by one across row ends, up and
// down step by 20, a move past either end stays put, and other keys do nothing.
TEST(TextureChoice, KeysStayWithinTheTiles)
{
    const struct {
        int tile;
        UINT key;
        int next;
    } cases[] = {
        {19, VK_RIGHT, 20}, {20, VK_LEFT, 19}, {395, VK_DOWN, 395}, {375, VK_DOWN, 395}, {0, VK_LEFT, 0},
        {5, VK_UP, 5},      {25, VK_UP, 5},    {399, VK_RIGHT, 399}, {7, VK_RETURN, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.next, TextureTileAfterKey(c.tile, c.key)) << c.tile << " " << c.key;
}

TEST(TextureChoice, LayoutAndHitTest)
{
    // A 400 x 500 client whose buttons end at 40: the sample's top is
    // 498 - (498 - 40 - 2) / 7 = 433.
    const TextureLayout l = LayoutTextureDialog(400, 500, 40);
    // The grid runs from 2 px below the buttons to the sample's top, with 2 px margins at the
    // sides, and the sample ends 2 px above the client's bottom.
    EXPECT_EQ(433, l.sample.top);
    EXPECT_EQ(433, l.grid.bottom);
    EXPECT_EQ(42, l.grid.top);
    EXPECT_EQ(2, l.grid.left);
    EXPECT_EQ(398, l.grid.right);
    EXPECT_EQ(498, l.sample.bottom);
    // An 800 x 800 grid gives 40 px cells, so point (40, 40) falls in row 1, column 1, tile 21,
    // and any point outside the grid gives -1.
    const RECT g = {0, 0, 800, 800};
    EXPECT_EQ(0, TextureTileAt(g, 0, 0));
    EXPECT_EQ(21, TextureTileAt(g, 40, 40));
    EXPECT_EQ(399, TextureTileAt(g, 799, 799));
    EXPECT_EQ(-1, TextureTileAt(g, 800, 10));
    EXPECT_EQ(-1, TextureTileAt(g, -1, 10));
    // Tile 21's cell starts at 40 on both axes and is 40 px wide.
    const RECT cell = TextureTileCell(g, 21);
    EXPECT_EQ(40, cell.left);
    EXPECT_EQ(40, cell.top);
    EXPECT_EQ(80, cell.right);
}

TEST_F(FillDialogTest, TexturePreviewWritesTheTargetAndCancelPutsItBack)
{
    Doc().header.backgroundFillKind = kFillSolid;
    int redraws = 0;
    CTextureDlg dialog(Doc(), nullptr);
    dialog.target = kTextureBackground;
    dialog.fillKind = kFillSolid;
    dialog.redrawView = [&] { ++redraws; };
    ASSERT_TRUE(dialog.Create());
    // A solid fill opens on tile 3, as the kind mapping gives.
    EXPECT_EQ(3, dialog.SelectedTile());
    dialog.SelectTile(10);
    EXPECT_EQ(kFillSolid, Doc().header.backgroundFillKind);   // no preview yet
    // With the preview box unchecked the first press writes nothing; the box is then checked with
    // BM_SETCHECK, and the second press turns the preview on, writing tile 10 as kind 111.
    Press(dialog.Handle(), kIdcTexturePreview);
    SendMessageA(dialog.Item(kIdcTexturePreview), BM_SETCHECK, BST_CHECKED, 0);
    Press(dialog.Handle(), kIdcTexturePreview);
    EXPECT_EQ(111, Doc().header.backgroundFillKind);
    // An arrow key moves on and previews at once.
    MSG key = {dialog.Item(IDOK), WM_KEYDOWN, VK_RIGHT, 0, 0, {0, 0}};
    dialog.PreTranslateMessage(key);
    EXPECT_EQ(11, dialog.SelectedTile());
    EXPECT_EQ(112, Doc().header.backgroundFillKind);
    EXPECT_GT(redraws, 0);
    // Painting does not write the document.
    Doc().header.backgroundFillKind = 5;
    RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(5, Doc().header.backgroundFillKind);
    // Cancel restores the kind the target had when the dialog was created, not the current one.
    Doc().header.backgroundFillKind = 112;
    Press(dialog.Handle(), IDCANCEL);
    EXPECT_EQ(kFillSolid, Doc().header.backgroundFillKind);
}

namespace {

// The tip a tooltip window owned by `dialog` shows over `control`; empty when
// none does.
std::string TipOver(HWND dialog, HWND control)
{
    // The first tooltip window owned by the dialog that returns non-empty text for the control
    // wins.
    for (HWND w : testsupport::TooltipsOwnedBy(dialog)) {
        char text[256] = "";
        TTTOOLINFOA ti = {};
        // The V1 structure size is the form the ANSI TTM_GETTEXTA request takes here.
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.hwnd = dialog;
        // The tool is looked up by the dialog and the control's window handle.
        ti.uId = reinterpret_cast<UINT_PTR>(control);
        ti.lpszText = text;
        SendMessageA(w, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
        if (text[0])
            return text;
    }
    // An empty result means no tooltip gives this control any text.
    return std::string();
}

}  // namespace

TEST_F(FillDialogTest, TextureButtonsExplainThemselves)
{
    CTextureDlg dialog(Doc(), nullptr);
    dialog.target = kTextureBackground;
    dialog.fillKind = 105;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ("設定内容を適用して終了します", TipOver(dialog.Handle(), dialog.Item(IDOK)));
    EXPECT_EQ("処理を中止して戻ります", TipOver(dialog.Handle(), dialog.Item(IDCANCEL)));
    EXPECT_EQ("", TipOver(dialog.Handle(), dialog.Item(kIdcTexturePreview)));
    Press(dialog.Handle(), IDCANCEL);
}

TEST_F(FillDialogTest, TextureTargetsWithoutTheirObjectAreLeftAlone)
{
    // The selected object is a plain node, which has no decorated-text fills.
    const int node = Node(2);
    Select(node, true);
    Doc().objects[node].fill.fillKind = kFillSolid;
    Doc().objects[node].sides[1].sideFill.fillKind = kFillSolid;
    const ObjectRecord before = Doc().objects[node];
    // A side fill without a side, and a decorated text's fills on a node.
    for (int target : {(int)kTextureSideFill, (int)kTextureDecoFrame, (int)kTextureDecoLetters}) {
        CTextureDlg dialog(Doc(), nullptr);
        dialog.target = target;
        dialog.side = -1;
        dialog.fillKind = kFillSolid;
        ASSERT_TRUE(dialog.Create());
        SendMessageA(dialog.Item(kIdcTexturePreview), BM_SETCHECK, BST_CHECKED, 0);
        Press(dialog.Handle(), kIdcTexturePreview);
        dialog.SelectTile(40);
        EXPECT_EQ(-1, dialog.TargetKind()) << target;
        Press(dialog.Handle(), IDCANCEL);
        EXPECT_EQ(0, std::memcmp(&before, &Doc().objects[node], sizeof before)) << target;
    }
    // The side fill of side 1 is previewed and put back.
    CTextureDlg dialog(Doc(), nullptr);
    dialog.target = kTextureSideFill;
    dialog.side = 1;
    dialog.fillKind = kFillSolid;
    ASSERT_TRUE(dialog.Create());
    SendMessageA(dialog.Item(kIdcTexturePreview), BM_SETCHECK, BST_CHECKED, 0);
    Press(dialog.Handle(), kIdcTexturePreview);
    // Tile 40 previews as kind 141 on side 1's fill, and Cancel brings the record back byte for
    // byte.
    dialog.SelectTile(40);
    EXPECT_EQ(141, Doc().objects[node].sides[1].sideFill.fillKind);
    Press(dialog.Handle(), IDCANCEL);
    EXPECT_EQ(0, std::memcmp(&before, &Doc().objects[node], sizeof before));
}

namespace {

// How many pixels of a decorated text's picture are pure red.
int RedPixels(IPicture* picture)
{
    OLE_HANDLE handle = 0;
    BITMAP bm = {};
    // Returns -1 when there is no picture or no bitmap handle, so callers can tell that apart from
    // zero red pixels.
    if (!picture || FAILED(picture->get_Handle(&handle)) || !handle)
        return -1;
    // The OLE handle of a bitmap picture is an HBITMAP.
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    GetObject(bitmap, sizeof bm, &bm);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for top-down rows.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // One 32-bit value per pixel, sized from the bitmap's own width and height.
    std::vector<uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, bm.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A 32-bit DIB stores blue, green, red and an unused byte, so pure red reads as 0xFF0000 once
    // the top byte is masked off.
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                          [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF0000; }));
}

}  // namespace

// The preview of a texture on a decorated text's frame or characters shows
// in the picture it is drawn from; Cancel brings the old picture back.
TEST_F(FillDialogTest, TexturePreviewOnADecoratedTextShowsInItsPicture)
{
    // Every texture a plain red.
    HDC screen = GetDC(nullptr);
    // The 8 x 8 bitmap is created for the screen so it can be selected into a memory DC and
    // filled.
    HBITMAP red = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, red);
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        RECT all = {0, 0, 8, 8};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // Every texture slot points at the one red bitmap, so any tile the dialog picks draws red.
    std::vector<HBITMAP> textures(800, red);
    // The table is reset to empty at the end, before the shared bitmap is deleted.
    SetTextureBitmaps(textures.data(), static_cast<int>(textures.size()));
    const struct {
        int target;
        int frameKind, lettersKind;
    } cases[] = {{kTextureDecoFrame, kFillNone, kFillSolid}, {kTextureDecoLetters, kFillNone, kFillSolid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const int d = AddRecord(kObjectKindDecoText);
        ObjectRecord& r = Doc().objects[d];
        SetNewDecoTextDefaults(r, 0, d + 1);
        r.fill.fillKind = c.frameKind;
        r.patternFill.fillKind = c.lettersKind;
        r.text = _strdup("AB");
        r.textLength = 2;
        Select(d, true);
        // The first render, with no frame and solid letters, must have no pure red pixel; this is
        // the picture that Cancel must restore.
        ASSERT_EQ(1, DecoTextEngine().Render(Doc(), d));
        ASSERT_EQ(0, RedPixels(r.picture));
        int redraws = 0;
        CTextureDlg dialog(Doc(), nullptr);
        dialog.target = c.target;
        dialog.fillKind = c.target == kTextureDecoFrame ? c.frameKind : c.lettersKind;
        dialog.redrawView = [&] { ++redraws; };
        ASSERT_TRUE(dialog.Create());
        SendMessageA(dialog.Item(kIdcTexturePreview), BM_SETCHECK, BST_CHECKED, 0);
        Press(dialog.Handle(), kIdcTexturePreview);
        dialog.SelectTile(10);
        // More than 100 red pixels show the preview redrew the picture with the texture, and the
        // view redraw was requested.
        EXPECT_GT(RedPixels(r.picture), 100);
        EXPECT_GT(redraws, 0);
        Press(dialog.Handle(), IDCANCEL);
        // Cancel must render the old fills again (no red) and leave both fill kinds as they were.
        EXPECT_EQ(0, RedPixels(r.picture));
        EXPECT_EQ(c.frameKind, r.fill.fillKind);
        EXPECT_EQ(c.lettersKind, r.patternFill.fillKind);
        // The picture is released and cleared before the next case adds a new record.
        r.picture->Release();
        r.picture = nullptr;
    }
    SetTextureBitmaps(nullptr, 0);
    DeleteObject(red);
}

TEST_F(FillDialogTest, TextureOkWithoutAChangeKeepsTheKind)
{
    // The remembered turn choice starts off unturned.
    FwProfile::WriteInt("Last", kTexture90Entry, 0);
    // A turned texture, an unturned one and the last turned tile must each come back unchanged
    // after OK.
    for (int kind : {508, 108, 900}) {
        int chosen = kind;
        {
            ModalAnswer answer(kIdcTextureTurned, [](HWND d) { Press(d, IDOK); });
            ASSERT_TRUE(RunTextureDialog(Doc(), &chosen, nullptr, 0, kTextureBackground, -1));
        }
        EXPECT_EQ(kind, chosen);
    }
    // Arrow keys reach the tiles in the modal dialog, before the buttons take them.
    int moved = 108;
    {
        ModalAnswer answer(kIdcTextureTurned, [](HWND d) {
            // Both messages are posted, so the modal loop takes the key first, still addressed to
            // the OK button, and reaches the OK command only after the tile has moved.
            PostMessageA(GetDlgItem(d, IDOK), WM_KEYDOWN, VK_DOWN, 0);
            PostMessageA(d, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(RunTextureDialog(Doc(), &moved, nullptr, 0, kTextureBackground, -1));
    }
    // Tile 7 (kind 108) moved down one row is tile 27, kind 128.
    EXPECT_EQ(128, moved);
    // Turning is remembered for the next fill that is no texture yet.
    int chosen = kFillSolid;
    {
        ModalAnswer answer(kIdcTextureTurned, [](HWND d) {
            SendMessageA(GetDlgItem(d, kIdcTextureTurned), BM_SETCHECK, BST_CHECKED, 0);
            Press(d, kIdcTextureTurned);
            Press(d, IDOK);
        });
        ASSERT_TRUE(RunTextureDialog(Doc(), &chosen, nullptr, 0, kTextureBackground, -1));
    }
    // A solid fill opens on tile 3; turning it gives kind 504 and saves 1 as the remembered turn
    // choice.
    EXPECT_EQ(504, chosen);
    EXPECT_EQ(1, FwProfile::GetInt("Last", kTexture90Entry, 0));
    int option = 0;
    chosen = 104;
    {
        ModalAnswer answer(kIdcTextureTurned, [](HWND d) {
            EXPECT_TRUE(Shown(GetDlgItem(d, kIdcTextureRotateWithText)));
            SendMessageA(GetDlgItem(d, kIdcTextureRotateWithText), BM_SETCHECK, BST_CHECKED, 0);
            Press(d, IDCANCEL);
        });
        // For decorated-text letters the rotate-with-text box is shown; on Cancel neither the kind
        // nor the option is written back.
        EXPECT_FALSE(RunTextureDialog(Doc(), &chosen, &option, 1, kTextureDecoLetters, -1));
    }
    EXPECT_EQ(104, chosen);
    EXPECT_EQ(0, option);
    // Removes the remembered turn choice so later tests start without it.
    FwProfile::DeleteValue("Last", kTexture90Entry);
}
