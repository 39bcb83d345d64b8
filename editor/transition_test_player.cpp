// The transition test player of the transition settings dialog: one slide's
// transition or every slide's in turn, played in the preview one engine step
// per timer tick; the pattern test, which applies every pattern in turn to
// the selected slide every 2 seconds; and the test outputs.
#include <commctrl.h>
#include "core/show_message.h"
#include "editor/app.h"
#include "editor/transition_dlg.h"
#include "fw/document.h"
#include "fw/profile.h"

namespace {

const UINT kMsgNoRowSelected = 30507;   // "現在の頁が選択されていません"
const UINT kPatternTestPeriod = 2000;

}  // namespace

// Ids and flags pair by index: Play, Pause, Stop, then the pattern test's Play, Pause, Stop.
void CDspKanriDlg::SetButtons(bool play, bool pause, bool stop, bool patternPlay, bool patternPause,
                              bool patternStop)
{
    const int ids[6] = {kIdcTrPlay, kIdcTrPause, kIdcTrStop, kIdcTrPatternPlay, kIdcTrPatternPause,
                        kIdcTrPatternStop};
    const bool on[6] = {play, pause, stop, patternPlay, patternPause, patternStop};
    for (int i = 0; i < 6; ++i)
        EnableWindow(Item(ids[i]), on[i] ? TRUE : FALSE);
}

void CDspKanriDlg::SetOutputTarget(int target)
{
    // StartTest reads the target as 0 preview, 1 GIF, 2 video and 3 picture strip. Any other value
    // falls back to 0.
    outputTarget = target < 0 || target > 3 ? 0 : target;
    EnableOutputChoices();
}

void CDspKanriDlg::EnableOutputChoices()
{
    // Size choices apply to every file output. Frame counts apply only to the picture strip.
    for (int id = kIdcTrSizeSmall; id <= kIdcTrSizeLarge; ++id)
        EnableWindow(Item(id), outputTarget != 0);
    const int frames[4] = {kIdcTrFrames5, kIdcTrFrames9, kIdcTrFrames15, kIdcTrFrames30};
    for (int id : frames)
        EnableWindow(Item(id), outputTarget == 3);
    // A GIF and a picture strip hold one slide's transition: the timing list
    // stands greyed on "現在のスライドのみ" while one of them is the output, and
    // the timing chosen before comes back with the preview or the video.
    HWND timings = Item(kIdcTrTiming);
    const bool oneSlide = outputTarget == 1 || outputTarget == 3;
    if (oneSlide) {
        // The earlier timing item is remembered only when it was above 0. For example, with item 2
        // chosen and then GIF, 2 is kept, the list shows 0 and is greyed, and switching to video
        // brings 2 back. It is restored only while the list is still greyed, that is, when coming
        // straight from a one-slide output.
        const int item = (int)SendMessageA(timings, CB_GETCURSEL, 0, 0);
        if (item > 0)
            timingBeforeOneSlide = item;
        SendMessageA(timings, CB_SETCURSEL, 0, 0);
    } else if (!IsWindowEnabled(timings) && timingBeforeOneSlide > 0) {
        SendMessageA(timings, CB_SETCURSEL, (WPARAM)timingBeforeOneSlide, 0);
    }
    // The remembered item is cleared once a preview or video is the output, so a later switch
    // cannot bring back a stale choice.
    if (!oneSlide)
        timingBeforeOneSlide = 0;
    EnableWindow(timings, oneSlide ? FALSE : TRUE);
}

void CDspKanriDlg::PlayButton()
{
    // Play is ignored during the pattern test, which calls StartTest itself.
    if (patternTestActive)
        return;
    // A GIF and a picture strip hold one slide's transition.
    HWND timings = Item(kIdcTrTiming);
    // Play forces "current slide only" (item 0) and also stores 0 as the remembered ChangeTime.
    if ((outputTarget == 1 || outputTarget == 3) && SendMessageA(timings, CB_GETCURSEL, 0, 0) != 0) {
        SendMessageA(timings, CB_SETCURSEL, 0, 0);
        FwProfile::WriteInt(kTransitionSection, "ChangeTime", 0);
    }
    StartTest();
}

void CDspKanriDlg::StartSlideTest(int row)
{
    // A row out of range gives pattern 0 and speed 3. Row 0 has no earlier slide, so its previous
    // centre is the middle of the preview.
    testPattern = row >= 0 && row < (int)Edit().rows.size() ? PatternOfRow(Edit().rows[(size_t)row]) : 0;
    testSpeed = row >= 0 && row < (int)Edit().rows.size() ? SpeedFromText(Edit().rows[(size_t)row].speed) : 3;
    thisCentre = CentreOfRow(row);
    previousCentre = row > 0 ? CentreOfRow(row - 1)
                             : POINT{(previewRect.right - previewRect.left) / 2,
                                     (previewRect.bottom - previewRect.top) / 2};
}

// The job is built from the working rows rather than the document, so unsaved edits appear in the
// output. It holds one slide setting per row that also has a preview.
TransitionOutputJob CDspKanriDlg::MakeJob() const
{
    TransitionOutputJob job;
    for (const std::unique_ptr<WorkSurfacePair>& s : previews_)
        job.previews.push_back(PictureOf(*s));
    job.work = PictureOf(work_);
    job.width = previewRect.right - previewRect.left;
    job.height = previewRect.bottom - previewRect.top;
    for (size_t i = 0; i < edit_.rows.size() && i < previews_.size(); ++i) {
        TransitionSlideSetting s;
        s.pattern = PatternOfRow(edit_.rows[i]);
        s.speed = SpeedFromText(edit_.rows[i].speed);
        s.centre = CentreOfRow((int)i);
        job.slides.push_back(s);
    }
    job.testSlide = testSlide;
    job.timing = timing;
    job.sizeIndex = sizeIndex;
    job.frameCountIndex = frameCountIndex;
    job.folder = theApp.documentsFolder;
    job.title = theApp.Document() ? theApp.Document()->GetTitle() : std::string();
    job.owner = hwnd_;
    job.progress = Item(kIdcTrProgress);
    return job;
}

void CDspKanriDlg::StartTest()
{
    // Timing item 0 plays only the first selected row. Any higher item plays every slide from row
    // 0 and holds each for that many seconds. No selected row with item 0 shows an error, and the
    // buttons are set back.
    const int selected = (int)SendMessageA(Item(kIdcTrTiming), CB_GETCURSEL, 0, 0);
    timing = selected < 0 ? 0 : selected;
    int row = FirstSelectedRow();
    if (row < 0 && timing == 0) {
        SetButtons(true, false, false, !patternTestActive, patternTestActive != 0, patternTestActive != 0);
        ShowMessage(kMsgNoRowSelected, hwnd_, std::string(), MB_OK | MB_ICONERROR);
        return;
    }
    if (timing > 0)
        row = 0;
    // A test already playing gives way to the new one.
    if (stepTimer)
        KillTimer(hwnd_, kStepTimer);
    if (holdTimer)
        KillTimer(hwnd_, kHoldTimer);
    stepTimer = holdTimer = 0;
    testSlide = row;
    stepCounter = TransitionFrameCount;
    StartSlideTest(row);
    // A file output runs in this one call and returns without timers or an engine, so testRunning
    // stays 0. lastOutput receives the writer's result.
    if (outputTarget != 0) {
        const TransitionOutputJob job = MakeJob();
        lastOutput = outputTarget == 1 ? WriteTransitionGif(job)
                     : outputTarget == 2 ? WriteTransitionAvi(job)
                                         : WriteTransitionStrip(job);
        return;
    }
    engine_.reset(new ChangeSlide());
    testRunning = 1;
    if (!patternTestActive)
        SetButtons(false, true, true, true, false, false);
    // stepTimer holds the id only while the timer exists; PauseTest and StopTest test it.
    stepTimer = SetTimer(hwnd_, kStepTimer, (UINT)TransitionTestPeriod(testSpeed), nullptr) ? kStepTimer : 0;
}

bool CDspKanriDlg::StepTimer(UINT_PTR id)
{
    if (id == kStepTimer) {
        // A stale tick after a stop, or for a slide without a preview, is ignored but still
        // reported as handled.
        if (!testRunning || !engine_ || testSlide < 0 || testSlide >= (int)previews_.size())
            return true;
        const int w = previewRect.right - previewRect.left, h = previewRect.bottom - previewRect.top;
        // Slide 0 has no previous picture, so the engine gets null for the old one.
        const TransitionPicture old = testSlide > 0 ? PictureOf(*previews_[(size_t)testSlide - 1]) : TransitionPicture();
        const int more = ChangeSlide::Step(*engine_, 0, testSlide > 0 ? &old : nullptr,
                                           PictureOf(*previews_[(size_t)testSlide]), PictureOf(work_), w, h,
                                           testPattern, testSlide, stepCounter, previousCentre, thisCentre);
        // A nonzero result means more steps remain. Each step repaints the preview at once.
        if (more) {
            InvalidateRect(hwnd_, &previewRect, TRUE);
            UpdateWindow(hwnd_);
            return true;
        }
        KillTimer(hwnd_, kStepTimer);
        stepTimer = 0;
        // After the last step, the finished slide is copied into the work surface so the preview
        // shows exactly that slide before the test moves on.
        BitBlt(work_.dc, 0, 0, w, h, previews_[(size_t)testSlide]->dc, 0, 0, SRCCOPY);
        InvalidateRect(hwnd_, &previewRect, TRUE);
        UpdateWindow(hwnd_);
        ++testSlide;
        // A deck test waits on the hold timer between slides. If that timer cannot be made, the
        // test stops instead of stalling.
        if (timing > 0 && testSlide < (int)previews_.size()) {
            // The slide stays on show for the chosen seconds; the dialog
            // answers meanwhile.
            holdTimer = SetTimer(hwnd_, kHoldTimer, (UINT)(timing * 1000), nullptr) ? kHoldTimer : 0;
            if (!holdTimer)
                StopTest();
        } else {
            StopTest();
        }
        return true;
    }
    if (id == kHoldTimer) {
        // The hold timer is one-shot and is killed on its first tick. A test stopped during the
        // hold does not restart.
        KillTimer(hwnd_, kHoldTimer);
        holdTimer = 0;
        if (!testRunning)
            return true;
        stepCounter = TransitionFrameCount;
        StartSlideTest(testSlide);
        engine_.reset(new ChangeSlide());
        stepTimer = SetTimer(hwnd_, kStepTimer, (UINT)TransitionTestPeriod(testSpeed), nullptr) ? kStepTimer : 0;
        return true;
    }
    if (id == kPatternTimer) {
        if (!patternTestActive || patternTestIndex < 0)
            return true;
        // Each pattern tick writes the current pattern into the first selected row, selecting row
        // 0 if none is. It shows the pattern in the list and plays it with timing 0, which
        // StartPatternTest set. A -1 from NextPatternTestItem ends the test and restores the saved
        // state.
        int row = FirstSelectedRow();
        if (row < 0) {
            row = 0;
            SelectRows({0});
        }
        SetRowText(row, 1, PatternItemText(patternTestIndex));
        SendMessageA(Item(kIdcTrPattern), CB_SETCURSEL, (WPARAM)patternTestIndex, 0);
        StartTest();
        const int next = NextPatternTestItem(patternTestIndex, patternTestStart, Edit().interlude() != nullptr);
        if (next < 0)
            StopPatternTest();
        else
            patternTestIndex = next;
        return true;
    }
    return false;
}

bool CDspKanriDlg::OnTimer(UINT_PTR id)
{
    return StepTimer(id);
}

void CDspKanriDlg::PauseTest()
{
    // Pause toggles the step timer. During a hold there is nothing to pause. The pattern test has
    // its own pause.
    if (patternTestActive || !testRunning)
        return;
    if (stepTimer) {
        KillTimer(hwnd_, kStepTimer);
        stepTimer = 0;
    } else if (!holdTimer) {
        stepTimer = SetTimer(hwnd_, kStepTimer, (UINT)TransitionTestPeriod(testSpeed), nullptr) ? kStepTimer : 0;
    }
}

void CDspKanriDlg::StopTest()
{
    if (stepTimer)
        KillTimer(hwnd_, kStepTimer);
    if (holdTimer)
        KillTimer(hwnd_, kHoldTimer);
    stepTimer = holdTimer = 0;
    engine_.reset();
    testRunning = 0;
    // The pattern test's own StartTest calls end here, so its pause and stop buttons stay enabled
    // while it runs.
    if (patternTestActive)
        SetButtons(false, false, false, false, true, true);
    else
        SetButtons(true, false, false, true, false, false);
    RepaintPreview();
}

void CDspKanriDlg::StartPatternTest()
{
    if (testRunning || patternTestActive)
        return;
    if (FirstSelectedRow() < 0) {
        ShowMessage(kMsgNoRowSelected, hwnd_, std::string(), MB_OK | MB_ICONERROR);
        return;
    }
    const int item = (int)SendMessageA(Item(kIdcTrPattern), CB_GETCURSEL, 0, 0);
    if (item < 0)
        return;
    // Each row's pattern, both lists' choices and the selection are saved before the test rewrites
    // them. The timing list is then set to 0 so each pattern plays on one slide.
    patternTestIndex = patternTestStart = item;
    patternTestSaved.patterns.clear();
    for (const TransitionRow& row : edit_.rows)
        patternTestSaved.patterns.push_back(row.pattern);
    patternTestSaved.patternItem = item;
    patternTestSaved.timingItem = (int)SendMessageA(Item(kIdcTrTiming), CB_GETCURSEL, 0, 0);
    patternTestSaved.selected = SelectedRows();
    SendMessageA(Item(kIdcTrTiming), CB_SETCURSEL, 0, 0);
    patternTestActive = 1;
    SetButtons(false, false, false, false, true, true);
    // The first pattern plays on the first tick, 2 seconds after the start.
    patternTimer = SetTimer(hwnd_, kPatternTimer, kPatternTestPeriod, nullptr) ? kPatternTimer : 0;
}

void CDspKanriDlg::PausePatternTest()
{
    if (!patternTestActive || patternTestIndex < 0)
        return;
    if (patternTimer) {
        KillTimer(hwnd_, kPatternTimer);
        patternTimer = 0;
    } else {
        patternTimer = SetTimer(hwnd_, kPatternTimer, kPatternTestPeriod, nullptr) ? kPatternTimer : 0;
    }
}

void CDspKanriDlg::StopPatternTest()
{
    if (!patternTestActive)
        return;
    if (patternTimer)
        KillTimer(hwnd_, kPatternTimer);
    patternTimer = 0;
    // An index of -1 makes any late pattern tick do nothing. If a slide test is still running, its
    // Pause and Stop stay enabled.
    patternTestIndex = -1;
    patternTestActive = 0;
    RestoreAfterPatternTest();
    SetButtons(!testRunning, testRunning != 0, testRunning != 0, true, false, false);
}

void CDspKanriDlg::RestoreAfterPatternTest()
{
    PatternTestSaved saved;
    // The swap moves the saved state out and leaves it empty, so a second restore changes nothing.
    // Only rows whose text differs are rewritten, and a negative saved item leaves its list as it
    // is.
    std::swap(saved, patternTestSaved);
    for (size_t row = 0; row < saved.patterns.size() && row < edit_.rows.size(); ++row)
        if (edit_.rows[row].pattern != saved.patterns[row])
            SetRowText((int)row, 1, saved.patterns[row]);
    if (saved.patternItem >= 0)
        SendMessageA(Item(kIdcTrPattern), CB_SETCURSEL, (WPARAM)saved.patternItem, 0);
    if (saved.timingItem >= 0)
        SendMessageA(Item(kIdcTrTiming), CB_SETCURSEL, (WPARAM)saved.timingItem, 0);
    if (!saved.patterns.empty())
        SelectRows(saved.selected);
}
