// CDspKanriDlg: the transition settings dialog ("スライド切替え設定"). One row
// per slide with its transition pattern, speed and centre; a preview of the
// selected slide with its centre as a mark to drag; the interlude picture;
// a help panel; and the transition test player, which plays the list's
// transitions in the preview or writes them as a video, an animated GIF or a
// picture strip into the documents folder. The list is a working copy: only
// OK writes it (with the interlude picture) into the document, as one undo
// step; Cancel leaves the document as it was.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "editor/transition_rows.h"
#include "fw/dialog.h"
#include "render/work_surface.h"
#include "res/transition_ids.h"
#include "show/transition.h"
#include "show/transition_output.h"

// The registry section and values the dialog keeps.
extern const char kTransitionSection[];   // "Last"

class CDspKanriDlg : public FwDialog, private TransitionCommitQuestions {
public:
    explicit CDspKanriDlg(HWND parent);
    ~CDspKanriDlg() override;

    // Set by the opener: the help panel opens at its steps for saving the
    // document as a video.
    int showVideoHelp = 0;

    TransitionSettingsEdit& Edit() { return edit_; }
    const RECT& PreviewRect() const { return previewRect; }
    POINT Mark() const { return mark; }

    // The list.
    int FirstSelectedRow() const;
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    void SetRowText(int row, int column, const std::string& text);
    std::string RowText(int row, int column) const;

    // The controls' work, also for the tests.
    void OnPatternChange();
    void OnSpeedChange();
    void OnCentreButton();
    void OnRandomButton();
    void OnListItemChanged(int row);
    void DropMark(POINT clientPoint);
    int SetInterludePicture();

    // The test player.
    void StartTest();
    void StartSlideTest(int row);
    void StopTest();
    void StartPatternTest();
    void StopPatternTest();
    void PausePatternTest();
    void PauseTest();
    void SetOutputTarget(int target);
    void PlayButton();
    bool StepTimer(UINT_PTR id);

    int testRunning = 0;
    int patternTestActive = 0;
    UINT_PTR stepTimer = 0;        // 101 while running
    UINT_PTR patternTimer = 0;     // 100 while running
    UINT_PTR holdTimer = 0;        // 102 between the slides of a deck test
    int timing = 0;
    int outputTarget = 0;
    // The timing list's item before a one-slide output greyed it (0: none).
    int timingBeforeOneSlide = 0;
    int frameCountIndex = 0;
    int sizeIndex = 0;
    int testSlide = 0;
    int testPattern = 0;
    int testSpeed = 4;
    int stepCounter = TransitionFrameCount;
    POINT thisCentre = {0, 0};
    POINT previousCentre = {0, 0};
    int patternTestIndex = -1;
    int patternTestStart = 0;
    // What the pattern test puts aside while it writes each pattern into a
    // row: the rows' patterns, the pattern list's and the timing list's
    // choices, and the selected rows. Its end puts them back, so that a
    // test leaves every choice as the user made it.
    struct PatternTestSaved {
        std::vector<std::string> patterns;
        int patternItem = -1;
        int timingItem = -1;
        std::vector<int> selected;
    } patternTestSaved;
    void RestoreAfterPatternTest();
    int allTarget = 0;
    // What the last output wrote (empty when it failed).
    std::string lastOutput;

    static constexpr UINT_PTR kStepTimer = 101;
    static constexpr UINT_PTR kPatternTimer = 100;
    static constexpr UINT_PTR kHoldTimer = 102;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR& header, LRESULT& result) override;
    bool OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static TransitionPicture PictureOf(const WorkSurfacePair& s) { return {s.bitmap, s.dc}; }
    bool PreparePreviews();
    void ReleasePreviews();
    void FillSlideList();
    std::string BuildHelpText() const;
    void ToggleHelp(bool open);
    void RepaintPreview();
    void Paint(HDC dc);
    void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
    void DrawCentreMark(HDC dc, POINT p, COLORREF colour) const;
    void DrawInterludeThumbnail(HDC dc);
    POINT CentreOfRow(int row) const;
    std::vector<int> TargetRows() const;
    void SetButtons(bool play, bool pause, bool stop, bool patternPlay, bool patternPause, bool patternStop);
    void EnableOutputChoices();
    void KillTimers();
    void SaveLastValues();
    TransitionOutputJob MakeJob() const;
    void MouseMove(POINT p);
    void MouseDown(POINT p);
    void MouseUp(POINT p);
    int ModalChoice(UINT messageId, UINT flags);
    // TransitionCommitQuestions
    int Ask(UINT messageId) override;
    IPicture* PickInterlude(int* transparentColour) override;
    IPicture* LoadInterludeFile(int* transparentColour);

    TransitionSettingsEdit edit_;
    std::vector<std::unique_ptr<WorkSurfacePair>> previews_;
    WorkSurfacePair work_;
    std::unique_ptr<ChangeSlide> engine_;
    RECT previewFrame = {0, 0, 0, 0};
    RECT previewRect = {0, 0, 0, 0};
    RECT interludeFrame = {0, 0, 0, 0};
    POINT mark = {0, 0};
    bool dragging_ = false;
    bool helpOpen_ = false;
    RECT openingRect_ = {0, 0, 0, 0};
    bool filling_ = false;
    HWND tooltip_ = nullptr;
    TransitionDocumentSource previousSource_ = nullptr;
};
