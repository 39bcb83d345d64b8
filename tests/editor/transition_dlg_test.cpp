// The transition settings dialog: the texts of its lists, the rules of OK
// and Cancel, editing the rows, the test player's states and its pattern
// test, and the outputs it writes into the documents folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <olectl.h>
#include <string>
#include <vector>
#include "core/document_defaults.h"
#include "core/vocabulary.h"
#include "editor/app.h"
#include "editor/transition_dlg.h"
#include "editor/transition_rows.h"
#include "fw/resource_text.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"

namespace {

// Returns a new 40 x 30 bitmap, compatible with the screen, wrapped in an IPicture. Because fOwn
// is TRUE, the picture takes over the bitmap and deletes it when released; if creation fails, the
// result is left as nullptr.
IPicture* MakePicture()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
    ReleaseDC(nullptr, screen);
    PICTDESC desc = {sizeof desc, PICTYPE_BITMAP};
    desc.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, (void**)&picture);
    return picture;
}

// Answers the OK questions from a script.
class Script : public TransitionCommitQuestions {
public:
    // Returned from every Ask, whatever the question.
    int answer = IDNO;
    bool pickSucceeds = false;
    // The ids of the questions asked, in order, for comparing against each case's expected list.
    std::vector<UINT> asked;
    int picks = 0;
    int Ask(UINT id) override
    {
        asked.push_back(id);
        return answer;
    }
    // Counts the call and always reports green as the picture's colour. It then hands back a new
    // picture, whose reference goes to the caller, or nullptr when the pick is scripted to fail.
    IPicture* PickInterlude(int* colour) override
    {
        ++picks;
        *colour = 0x00FF00;
        return pickSucceeds ? MakePicture() : nullptr;
    }
};

// Counts calls of CountUndo, which Commit receives as its undo callback. Tests reset it to 0
// before each Commit.
int g_undoSteps = 0;
void CountUndo()
{
    ++g_undoSteps;
}

// A header of three 2000 x 1000 slides: patterns 7, 0, 3, speeds 4, 7, 1.
void ThreeSlides(DocumentHeader& h)
{
    // Starts from the new-document defaults and overrides only the slide size, the slide count and
    // each of the three slides' pattern, speed and centre.
    SetNewDocumentHeader(h);
    h.slideWidth = 2000;
    h.slideHeight = 1000;
    h.slideCount = 3;
    const int patterns[3] = {7, 0, 3}, speeds[3] = {4, 7, 1};
    for (int i = 0; i < 3; ++i) {
        h.slideTransitions[i] = (uint16_t)patterns[i];
        h.slideSpeeds[i] = (uint16_t)speeds[i];
        // A centre of 5000, 5000 shows in the rows as "5000 , 5000".
        h.slideCentres[i] = POINT{5000, 5000};
    }
}

}  // namespace

TEST(TransitionRows, TextsOfTheLists)
{
    // Item text is the pattern number counted from 1, in three digits, then a space and the name,
    // so pattern 7 is item "008 …". Past the named patterns only the number and the space remain,
    // as for 300.
    EXPECT_EQ("001 直接切替え", PatternItemText(0));
    EXPECT_EQ("008 クロスフェード", PatternItemText(7));
    EXPECT_EQ(0u, PatternItemText(214).find("215 "));
    EXPECT_EQ("301 ", PatternItemText(300));
    // Every named pattern's text reads back to its index. "301 " and an empty row, which name no
    // pattern, both read as 0.
    for (int p = 0; p < kTransitionPatternNamesCount; ++p)
        EXPECT_EQ(p, PatternOfRow(TransitionRow{PatternItemText(p), "", ""})) << p;
    EXPECT_EQ(0, PatternOfRow(TransitionRow{"301 ", "", ""}));
    EXPECT_EQ(0, PatternOfRow(TransitionRow{"", "", ""}));
    // Speeds 1 to 7 have names, and anything outside that range gives an empty text. An empty
    // speed text reads back as 3.
    EXPECT_EQ("超遅い", SpeedItemText(1));
    EXPECT_EQ("普通", SpeedItemText(4));
    EXPECT_EQ("超速い", SpeedItemText(7));
    EXPECT_EQ("", SpeedItemText(0));
    EXPECT_EQ("", SpeedItemText(8));
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(s, SpeedFromText(SpeedItemText(s)));
    EXPECT_EQ(3, SpeedFromText(""));
    // Starting at 1, 1 shows that the parse writes both coordinates. The text needs a space on
    // each side of the comma, so "2500,7500" is refused.
    POINT c = {1, 1};
    EXPECT_TRUE(CentreFromText("2500 , 7500", &c));
    EXPECT_EQ(2500, c.x);
    EXPECT_EQ(7500, c.y);
    EXPECT_FALSE(CentreFromText("2500,7500", &c));
    EXPECT_EQ("5000 , 5000", CentreText(POINT{5000, 5000}));
}

TEST(TransitionRows, PatternTestOrder)
{
    struct Case {
        int start;
        bool interlude;
        int count;                  // patterns shown
        std::vector<int> head;      // the first ones
        int last;
    };
    // NextPatternTestItem walks upward from the start pattern, wraps past 214 to 0, and returns a
    // negative value once it is back at the start. Pattern 1 is skipped unless there is an
    // interlude picture or the walk starts on it. Started on 2 without a picture it shows 2, 3, …,
    // 214, 0, which is 214 patterns; with a picture it shows all 215.
    const Case cases[] = {
        {0, false, 214, {0, 2, 3}, 214},
        {2, false, 214, {2, 3, 4}, 0},
        {1, false, 215, {1, 2, 3}, 0},
        {0, true, 215, {0, 1, 2}, 214},
        {214, false, 214, {214, 0, 2}, 213},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("started on " + std::to_string(c.start) + (c.interlude ? " with" : " without") +
                     " an interlude picture");
        std::vector<int> shown = {c.start};
        for (int i = c.start; (i = NextPatternTestItem(i, c.start, c.interlude)) >= 0;) {
            shown.push_back(i);
            // Ends a walk that never returns a negative value instead of letting it run forever.
            ASSERT_LE(shown.size(), 300u);
        }
        EXPECT_EQ(c.count, (int)shown.size());
        EXPECT_EQ(c.head, std::vector<int>(shown.begin(), shown.begin() + (long)c.head.size()));
        EXPECT_EQ(c.last, shown.back());
    }
}

TEST(TransitionRows, OkAsksFirstAndWritesOnlyWhenItCloses)
{
    struct Case {
        const char* what;
        bool interludeBefore;
        int rowPattern;            // pattern put on row 2
        int answer;
        bool pickSucceeds;
        bool closes;
        bool written;              // the rows reached the document
        bool interludeAfter;
        std::vector<UINT> asked;
    };
    // 30508 is asked when a row uses pattern 1 but there is no interlude picture. Answering No, or
    // Yes followed by a failed pick, keeps the dialog open with nothing written. 30509 is asked
    // when a picture is set but no row uses pattern 1; Yes drops the picture, No keeps it, and
    // both close.
    const Case cases[] = {
        {"interlude in use, none set, No", false, 1, IDNO, false, false, false, false, {30508}},
        {"interlude in use, none set, Yes, none picked", false, 1, IDYES, false, false, false, false, {30508}},
        {"interlude in use, none set, Yes, picked", false, 1, IDYES, true, true, true, true, {30508}},
        {"interlude unused but set, Yes removes it", true, 9, IDYES, false, true, true, false, {30509}},
        {"interlude unused but set, No keeps it", true, 9, IDNO, false, true, true, true, {30509}},
        {"no interlude either way", false, 9, IDNO, false, true, true, false, {}},
        {"interlude in use and set", true, 1, IDNO, false, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        static DocumentHeader h;
        ThreeSlides(h);
        // The header takes this reference. When the dialog stays open, the test expects the very
        // same pointer back.
        IPicture* before = c.interludeBefore ? MakePicture() : nullptr;
        h.interludePicture = before;
        {
            TransitionSettingsEdit edit(h);
            // Only row 1 of the edit's rows changes, to the case's pattern text.
            edit.rows[1].pattern = PatternItemText(c.rowPattern);
            Script script;
            script.answer = c.answer;
            script.pickSucceeds = c.pickSucceeds;
            g_undoSteps = 0;
            bool changed = false;
            // Commit returns whether the dialog may close. It records at most one undo step and
            // sets changed only when the rows reached the header.
            EXPECT_EQ(c.closes, edit.Commit(h, script, &CountUndo, &changed));
            EXPECT_EQ(c.asked, script.asked);
            // Slide 1 starts at pattern 0 in ThreeSlides, so 0 here means nothing was written.
            EXPECT_EQ(c.written ? c.rowPattern : 0, h.slideTransitions[1]);
            EXPECT_EQ(c.written ? 1 : 0, g_undoSteps);
            EXPECT_EQ(c.written, changed);
            EXPECT_EQ(c.interludeAfter, h.interludePicture != nullptr);
            if (!c.closes) {
                EXPECT_EQ(before, (IPicture*)h.interludePicture);
            }
        }
        // The document holds the one reference left.
        if (h.interludePicture)
            h.interludePicture->Release();
        h.interludePicture = nullptr;
    }
}

TEST(TransitionRows, OkStoresWhatTheTextsSay)
{
    static DocumentHeader h;
    ThreeSlides(h);
    TransitionSettingsEdit edit(h);
    // A pattern text that names no pattern stores 0, and an empty speed stores the default 3. A
    // well-formed centre is parsed and stored.
    edit.rows[0] = {"301 ", "", "1234 , 4321"};    // no such pattern, no speed
    edit.rows[1].centre = "damaged";                 // the centre stays
    edit.rows[2].speed = SpeedItemText(6);
    Script script;
    bool changed = false;
    // A null undo callback is accepted.
    EXPECT_TRUE(edit.Commit(h, script, nullptr, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(0, h.slideTransitions[0]);
    EXPECT_EQ(3, h.slideSpeeds[0]);
    EXPECT_EQ(1234, h.slideCentres[0].x);
    EXPECT_EQ(4321, h.slideCentres[0].y);
    EXPECT_EQ(5000, h.slideCentres[1].x);
    EXPECT_EQ(6, h.slideSpeeds[2]);
    // Nothing left to change: no undo step, not modified.
    TransitionSettingsEdit again(h);
    g_undoSteps = 0;
    // The new edit is made from the header that was just written, so it has nothing to change:
    // Commit still closes, but changed stays false and no undo step is recorded.
    EXPECT_TRUE(again.Commit(h, script, &CountUndo, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(0, g_undoSteps);
}

namespace {

// Each test gets the common controls and OLE set up, a header of three slides with the second one
// current, and a temporary folder standing in as the application's documents folder. TearDown
// destroys the dialog first, then restores the folder, deletes the temporary folder and shuts down
// OLE.
class TransitionDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        OleInitialize(nullptr);
        ThreeSlides(Doc().header);
        Doc().header.currentSlide = 1;
        folder = testsupport::MakeTempFolder("trdlg");
        oldFolder = theApp.documentsFolder;
        // With the trailing backslash in place, outputs are expected at folder + "\\" + file name.
        theApp.documentsFolder = folder + "\\";
    }
    void TearDown() override
    {
        dlg.reset();
        theApp.documentsFolder = oldFolder;
        testsupport::RemoveTree(folder);
        OleUninitialize();
    }
    // Destroys any dialog from an earlier Open before creating the new one, so a test may open
    // several dialogs in turn.
    CDspKanriDlg& Open()
    {
        dlg.reset(new CDspKanriDlg(nullptr));
        EXPECT_TRUE(dlg->Create());
        return *dlg;
    }
    bool Enabled(int id) { return IsWindowEnabled(dlg->Item(id)) != FALSE; }
    // Returns the enabled state in the order play, pause, stop, pattern play, pattern pause,
    // pattern stop. When idle this is {true, false, false, true, false, false}.
    std::vector<bool> PlayerButtons()
    {
        return {Enabled(kIdcTrPlay),        Enabled(kIdcTrPause),        Enabled(kIdcTrStop),
                Enabled(kIdcTrPatternPlay), Enabled(kIdcTrPatternPause), Enabled(kIdcTrPatternStop)};
    }
    void Choose(int comboId, int item)
    {
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would
        // cause is sent by hand.
        SendMessageA(dlg->Item(comboId), CB_SETCURSEL, (WPARAM)item, 0);
        SendMessageA(dlg->Handle(), WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), (LPARAM)dlg->Item(comboId));
    }
    // Sending BN_CLICKED does not change a check box or radio button, so tests set the check first
    // with CheckDlgButton or CheckRadioButton.
    void Click(int id) { SendMessageA(dlg->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)dlg->Item(id)); }
    std::unique_ptr<CDspKanriDlg> dlg;
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    std::string folder, oldFolder;
};

}  // namespace

TEST_F(TransitionDialog, OpensWithTheRowsAndTheCurrentSlide)
{
    profile.WriteInt("Last", "ComaCnt", 7);   // out of range: the last choice, shown and used
    // A negative size index falls back to item 0, and the small-size button is checked.
    profile.WriteInt("Last", "Ookisa", -2);
    CDspKanriDlg& d = Open();
    EXPECT_EQ(3, ListView_GetItemCount(d.Item(kIdcTrList)));
    // The current slide, 1, is the only selected row. RowText takes a row and a column: column 1
    // is the pattern, 2 the speed and 3 the centre.
    EXPECT_EQ(std::vector<int>{1}, d.SelectedRows());
    EXPECT_EQ("008 クロスフェード", d.RowText(0, 1));
    EXPECT_EQ("超速い", d.RowText(1, 2));
    // There are 215 pattern items, 0 to 214, numbered as PatternItemText numbers them.
    EXPECT_EQ(215, SendMessageA(d.Item(kIdcTrPattern), CB_GETCOUNT, 0, 0));
    // The selected row's pattern and speed are shown in the lists.
    EXPECT_EQ(0, SendMessageA(d.Item(kIdcTrPattern), CB_GETCURSEL, 0, 0));
    // Row 1 has speed 7, shown at index 6, so speeds 1 to 7 sit at items 0 to 6; item 1, chosen in
    // the next test, is speed 2.
    EXPECT_EQ(6, SendMessageA(d.Item(kIdcTrSpeed), CB_GETCURSEL, 0, 0));
    // A 2 : 1 slide fills the preview's width.
    const RECT& r = d.PreviewRect();
    EXPECT_NEAR(2.0, (double)(r.right - r.left) / (r.bottom - r.top), 0.03);
    // The slide centre of 5000 puts the mark at half the preview's width.
    EXPECT_EQ((r.right - r.left) / 2, d.Mark().x);
    EXPECT_EQ(3, d.frameCountIndex);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d.Handle(), kIdcTrFrames30));
    EXPECT_EQ(0, d.sizeIndex);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d.Handle(), kIdcTrSizeSmall));
    EXPECT_EQ((std::vector<bool>{true, false, false, true, false, false}), PlayerButtons());
}

TEST_F(TransitionDialog, EditsGoToTheTargetRows)
{
    CDspKanriDlg& d = Open();
    d.SelectRows({0, 2});
    Choose(kIdcTrSpeed, 1);   // "遅い" into rows 1 and 3
    EXPECT_EQ("遅い", d.RowText(0, 2));
    EXPECT_EQ("超速い", d.RowText(1, 2));
    EXPECT_EQ("遅い", d.RowText(2, 2));
    // A dropped centre goes to the first selected row only.
    const RECT& r = d.PreviewRect();
    // Dropping at the preview's top-left corner gives a centre of 0 , 0, which only row 0
    // receives.
    d.DropMark(POINT{r.left, r.top});
    EXPECT_EQ("0 , 0", d.RowText(0, 3));
    EXPECT_EQ("5000 , 5000", d.RowText(2, 3));
    // With every slide as target, a pattern goes to all rows.
    CheckDlgButton(d.Handle(), kIdcTrAllTarget, BST_CHECKED);
    Click(kIdcTrAllTarget);
    Choose(kIdcTrPattern, 9);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(PatternItemText(9), d.RowText(row, 1));
    // The random button asks first with more than one row, and No ends it.
    messages.SetAnswer(IDNO);
    // With more than one row targeted, the random button asks 30088 first. No leaves every row at
    // pattern 9.
    Click(kIdcTrRandom);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(FwLoadString(30088), messages.Messages()[0].text);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(PatternItemText(9), d.RowText(row, 1));
}

TEST_F(TransitionDialog, CancelChangesNothing)
{
    Doc().header.slideTransitions[2] = 1;   // the interlude, without a picture
    CDspKanriDlg& d = Open();
    d.SelectRows({0});
    Choose(kIdcTrPattern, 1);
    Choose(kIdcTrSpeed, 0);
    // The centre button and unchecking fit-to-slide are further edits that Cancel must drop.
    Click(kIdcTrCentre);
    CheckDlgButton(d.Handle(), kIdcTrFit, BST_UNCHECKED);
    Click(kIdcTrFit);
    Click(IDCANCEL);
    // Cancel asks nothing, even though slide 2 uses pattern 1 without a picture. The header keeps
    // its patterns and speeds, and fit-to-slide stays at 1.
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(7, Doc().header.slideTransitions[0]);
    EXPECT_EQ(4, Doc().header.slideSpeeds[0]);
    EXPECT_EQ(1, Doc().header.slideTransitions[2]);
    EXPECT_EQ(1, Doc().header.interludeFitToSlide);
}

TEST_F(TransitionDialog, OkWithTheInterludeUnsetStaysOpenAndWritesNothing)
{
    CDspKanriDlg& d = Open();
    d.SelectRows({0});
    // Pattern 1 on row 0, with no interlude picture in the header, makes OK ask 30508.
    Choose(kIdcTrPattern, 1);
    messages.SetAnswer(IDNO);
    Click(IDOK);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(FwLoadString(30508), messages.Messages()[0].text);
    EXPECT_TRUE(IsWindow(d.Handle()));
    EXPECT_EQ(7, Doc().header.slideTransitions[0]);
    // A pattern that needs no picture: OK writes the rows.
    Choose(kIdcTrPattern, 12);
    Click(IDOK);
    EXPECT_EQ(12, Doc().header.slideTransitions[0]);
}

TEST_F(TransitionDialog, PlayerStatesAndTheDeckTest)
{
    CDspKanriDlg& d = Open();
    // No row selected and "現在のスライドのみ": 30507, idle buttons.
    d.SelectRows({});
    // Play with no row selected and the timing on the current slide only shows message 30507 and
    // leaves the buttons idle.
    Click(kIdcTrPlay);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(FwLoadString(30507), messages.Messages()[0].text);
    EXPECT_EQ((std::vector<bool>{true, false, false, true, false, false}), PlayerButtons());

    // Every slide, 1 second each: the steps run on timer 101; between the
    // slides a one-shot timer waits instead of the dialog sleeping.
    Choose(kIdcTrTiming, 1);
    // Play starts with slide 0, whose speed of 4 gives a step period of 40.
    Click(kIdcTrPlay);
    EXPECT_EQ(1, d.testRunning);
    EXPECT_EQ(0, d.testSlide);
    EXPECT_EQ(40, TransitionTestPeriod(d.testSpeed));
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false, false}), PlayerButtons());
    int ticks = 0;
    // Timer ticks are fed by hand, and the cap of 100 ends a run that never stops. Slide 0 takes
    // 30 steps; the step timer then stops and the hold timer is armed, with testSlide already at
    // 1.
    while (d.stepTimer && ticks < 100) {
        d.StepTimer(CDspKanriDlg::kStepTimer);
        ++ticks;
    }
    EXPECT_EQ(30, ticks);
    EXPECT_EQ(1, d.testSlide);
    EXPECT_EQ(CDspKanriDlg::kHoldTimer, d.holdTimer);
    EXPECT_EQ(1, d.testRunning);
    // Firing the hold timer starts slide 1 with its pattern 0 and speed 7 and arms the step timer
    // again.
    d.StepTimer(CDspKanriDlg::kHoldTimer);
    EXPECT_EQ(0, d.testPattern);          // slide 2's direct switch
    EXPECT_EQ(7, d.testSpeed);
    EXPECT_EQ(CDspKanriDlg::kStepTimer, d.stepTimer);
    // Stop ends the run and returns the buttons to idle.
    Click(kIdcTrStop);
    EXPECT_EQ(0, d.testRunning);
    EXPECT_EQ((std::vector<bool>{true, false, false, true, false, false}), PlayerButtons());
}

TEST_F(TransitionDialog, PatternTestRunsOnceThroughThePatterns)
{
    CDspKanriDlg& d = Open();
    d.SelectRows({2});
    // Row 2 gets pattern item 2, so the pattern test starts on pattern 2. While it runs, only
    // pattern pause and pattern stop are enabled.
    Choose(kIdcTrPattern, 2);
    Click(kIdcTrPatternPlay);
    EXPECT_EQ(1, d.patternTestActive);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, true}), PlayerButtons());
    std::vector<int> shown;
    // Each tick shows one pattern. With no interlude picture, pattern 1 is skipped, which gives
    // 214 steps from 2 round to 0, as in the PatternTestOrder case started on 2. The test then
    // ends by itself and pattern play is enabled again.
    while (d.patternTestActive && shown.size() < 300) {
        d.StepTimer(CDspKanriDlg::kPatternTimer);
        shown.push_back(d.testPattern);
    }
    ASSERT_EQ(214u, shown.size());
    EXPECT_EQ(2, shown.front());
    EXPECT_EQ(0, shown.back());
    EXPECT_EQ(3, shown[1]);
    EXPECT_EQ(0, d.patternTestActive);
    EXPECT_TRUE(Enabled(kIdcTrPatternPlay));
    EXPECT_FALSE(Enabled(kIdcTrPatternStop));
}

// A pattern test plays each pattern in the selected row, and its end, by
// the stop button, by itself or by OK, puts back the row's pattern, the
// lists' choices and the selection: what OK stores is what the user chose.
TEST_F(TransitionDialog, PatternTestLeavesEveryChoiceAsItWas)
{
    const struct {
        const char* how;
        int ticks;
        bool ok;
    } cases[] = {{"stop", 5, false}, {"by itself", 300, false}, {"ok", 4, true}};
    for (const auto& c : cases) {
        // Each case starts from a fresh header and a new dialog, because the OK case writes slide
        // 2's pattern into the header.
        ThreeSlides(Doc().header);
        CDspKanriDlg& d = Open();
        d.SelectRows({2});
        Choose(kIdcTrPattern, 13);
        Choose(kIdcTrTiming, 2);
        // Row 2 is set to pattern 13 and the timing to item 2 before the selection grows to rows 1
        // and 2. These are the choices that must come back when the test ends.
        d.SelectRows({1, 2});
        const std::string before[3] = {d.RowText(0, 1), d.RowText(1, 1), d.RowText(2, 1)};
        Click(kIdcTrPatternPlay);
        ASSERT_EQ(1, d.patternTestActive) << c.how;
        for (int i = 0; i < c.ticks && d.patternTestActive; ++i)
            d.StepTimer(CDspKanriDlg::kPatternTimer);
        EXPECT_NE(13, d.testPattern) << c.how << ": the test played other patterns";
        if (c.ok) {
            Click(IDOK);
            // OK during the pattern test stores the chosen 13, not the pattern being played.
            EXPECT_EQ(13, Doc().header.slideTransitions[2]) << c.how;
            continue;
        }
        if (d.patternTestActive)
            Click(kIdcTrPatternStop);
        EXPECT_EQ(0, d.patternTestActive) << c.how;
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(before[row], d.RowText(row, 1)) << c.how << ", row " << row;
        // Stopping puts back the lists' choices and the two-row selection, as well as each row's
        // pattern text.
        EXPECT_EQ(13, SendMessageA(d.Item(kIdcTrPattern), CB_GETCURSEL, 0, 0)) << c.how;
        EXPECT_EQ(2, SendMessageA(d.Item(kIdcTrTiming), CB_GETCURSEL, 0, 0)) << c.how;
        EXPECT_EQ((std::vector<int>{1, 2}), d.SelectedRows()) << c.how;
        dlg.reset();
    }
}

TEST_F(TransitionDialog, OutputsGoIntoTheDocumentsFolder)
{
    CDspKanriDlg& d = Open();
    d.SelectRows({0});
    Choose(kIdcTrPattern, 7);
    Choose(kIdcTrTiming, 2);
    // The GIF holds one slide's transition: the timing goes back to one slide.
    CheckRadioButton(d.Handle(), kIdcTrOutPreview, kIdcTrOutStrip, kIdcTrOutGif);
    Click(kIdcTrOutGif);
    EXPECT_TRUE(Enabled(kIdcTrSizeSmall));
    EXPECT_FALSE(Enabled(kIdcTrFrames5));
    // Play writes the file instead of running the test, so testRunning is 0 straight after. It
    // also moves the timing from item 2 back to 0 and names the GIF after row 0's pattern item
    // text.
    Click(kIdcTrPlay);
    EXPECT_EQ(0, SendMessageA(d.Item(kIdcTrTiming), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(folder + "\\008 クロスフェード.gif", d.lastOutput);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(d.lastOutput.c_str()));
    EXPECT_EQ(0, d.testRunning);
    // The video of the whole deck is named after the document.
    CheckRadioButton(d.Handle(), kIdcTrOutPreview, kIdcTrOutStrip, kIdcTrOutVideo);
    Click(kIdcTrOutVideo);
    // The video accepts the whole-deck timing again. Only its extension is checked, since its name
    // comes from the document.
    Choose(kIdcTrTiming, 1);
    Click(kIdcTrPlay);
    EXPECT_EQ(".avi", d.lastOutput.substr(d.lastOutput.size() - 4));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(d.lastOutput.c_str()));
    CheckRadioButton(d.Handle(), kIdcTrOutPreview, kIdcTrOutStrip, kIdcTrOutStrip);
    Click(kIdcTrOutStrip);
    // The strip enables the 5-frame button again and is written as a JPEG named the same way as
    // the GIF.
    EXPECT_TRUE(Enabled(kIdcTrFrames5));
    Click(kIdcTrPlay);
    EXPECT_EQ(folder + "\\008 クロスフェード.jpeg", d.lastOutput);
    EXPECT_TRUE(messages.Messages().empty());
}

// An animated GIF and a picture strip hold one slide's transition: while one
// of them is the output, the timing list stands greyed on "現在のスライドのみ",
// and the whole-deck timing chosen before comes back with the preview or the
// video.
TEST_F(TransitionDialog, TheOneSlideOutputsShowTheTimingGreyedOnTheCurrentSlide)
{
    CDspKanriDlg& d = Open();
    const auto timingItem = [&] { return (int)SendMessageA(d.Item(kIdcTrTiming), CB_GETCURSEL, 0, 0); };
    // Every pairing of a one-slide output with another output is tried. Timing item 3, chosen
    // under the other output, turns to item 0 and is greyed under the one-slide output. Item 3 and
    // the enabled list return once the other output is chosen again.
    for (int oneSlide : {kIdcTrOutGif, kIdcTrOutStrip}) {
        for (int other : {kIdcTrOutPreview, kIdcTrOutVideo}) {
            CheckRadioButton(d.Handle(), kIdcTrOutPreview, kIdcTrOutStrip, other);
            Click(other);
            Choose(kIdcTrTiming, 3);
            CheckRadioButton(d.Handle(), kIdcTrOutPreview, kIdcTrOutStrip, oneSlide);
            Click(oneSlide);
            EXPECT_EQ(0, timingItem()) << oneSlide;
            EXPECT_FALSE(Enabled(kIdcTrTiming)) << oneSlide;
            CheckRadioButton(d.Handle(), kIdcTrOutPreview, kIdcTrOutStrip, other);
            Click(other);
            EXPECT_EQ(3, timingItem()) << oneSlide << " then " << other;
            EXPECT_TRUE(Enabled(kIdcTrTiming)) << other;
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}
