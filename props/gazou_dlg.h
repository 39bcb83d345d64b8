// CGazouDlg: "画像処理", the dialog that edits the picture of one picture
// object on a working copy: selections drawn on the picture, ten jobs with a
// preview, "処理実行" committing a job to the working copy with its own undo
// and redo, copy and transparent-file export, and "保存して終了" writing the
// working copy back into the object. A picture kept as its bytes alone has
// no pixels to work on: the dialog says so and does not open.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "fw/dialog.h"
#include "fw/gdi.h"
#include "props/image_jobs.h"
#include "props/image_selection.h"
#include "props/image_steps.h"
#include "render/work_surface.h"

class FwPropDialogs;
class DocumentPools;

class CGazouDlg : public FwDialog {
public:
    // The dialog edits the picture of object `objectIndex` of `document`.
    CGazouDlg(DocumentPools& document, HWND parent);
    ~CGazouDlg() override;

    // Set by the caller.
    int objectIndex = -1;
    COLORREF transparentColour = (COLORREF)-1;
    // Where colours and export paths come from (tests give their own).
    FwPropDialogs* dialogs = nullptr;
    std::function<bool(std::string* path)> askExportPath;

    ImageJobParams params;
    const std::vector<ImageSelection>& Selections() const { return selections_; }
    const ImageStepStacks& Steps() const { return *steps_; }
    int ImageWidth() const { return working_.width; }
    WorkSurfacePair& Working() { return working_; }
    WorkSurfacePair& Preview() { return preview_; }
    const RECT& ImageRect() const { return imageRect_; }
    // The control of id, found once per window: the dialog's option sets
    // look their controls up by the hundred on each change of job.
    HWND Item(int id) const;

    // The selection commands and the jobs, as their buttons run them.
    void AddSelection(const RECT& screen);   // a rubber band released at screen rect (dialog client)
    void SelectAll();
    void RemoveLastSelection();
    void ClearSelections();
    void SelectJob(int job);
    void UpdateJobControls();
    // Runs the job: preview only, or committed to the working image (true when
    // a result was produced).
    bool Execute(bool commit);
    // "処理実行": the trim needs a selection; a job that gives a result is
    // kept as an undo step first.
    void ExecuteCommand();
    void Reset();
    bool UndoRedo(bool undo);
    void CopyToClipboard();
    // Writes the transparent file (1 black transparent, 0 white); true when written.
    bool ExportTransparent(int blackTransparent);
    // Writes the working image into the object, after an undo snapshot taken
    // once the new picture is in hand; false when it could not (no snapshot then).
    bool CommitPicture();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool RouteCommand(UINT id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

public:
    bool PreTranslateMessage(MSG& msg) override;

private:
    DocumentPools& doc_;
    bool SetWorkingImage(IPicture* picture);
    bool LoadWorkingFromRecord();
    void RefreshPreviewFromWorking();
    void ShowResultInPreview(WorkSurfacePair& result);
    void RedrawPreview();
    void RedrawFrame();
    void ShowCount();
    void ClearTransparentPreview();
    void DrawSaveFrame(HDC dc, const RECT& client);
    void DrawPreviewControl(HDC dc, const RECT& client);
    void DrawSelections(HDC dc);
    void DrawColourButton(const DRAWITEMSTRUCT& item);
    void OnTrackbar(HWND trackbar, UINT code);
    void SetSliderRow(int row, const JobSliderRow& r);
    void ShowShapeControls();
    void ShowItem(int id, bool show);
    void CheckItem(int id, bool checked);
    void CheckOneOf(int first, int last, int checked);
    void Layout();
    void MakeTooltips();
    void PlaceWindow();
    void SaveWindowPlace();
    void EndRubberBand();
    void DrawRubberBand(const RECT& box);
    COLORREF* ColourOfButton(int id);
    std::string StepType() const;
    std::string SaveStep(bool undo, int slot);
    bool LoadStep(const std::string& path);

    WorkSurfacePair working_, preview_, result_, mask_;
    std::unique_ptr<ImageStepStacks> steps_;
    std::vector<ImageSelection> selections_;
    RECT frameRect_ = {};     // the save-target frame (dialog client)
    RECT imageRect_ = {};     // where the working image was drawn (dialog client)
    RECT previewRect_ = {};   // where the preview is drawn (preview control client)
    SIZE initialSize_ = {};
    HACCEL accelerators_ = nullptr;
    HWND tooltip_ = nullptr;
    bool dragging_ = false;
    POINT dragStart_ = {-1, -1};
    // The screen under the rubber band, put back when it moves or ends.
    FwBitmap bandSaved_;
    RECT bandRect_ = {};
    int transparentFileMode_ = 1;
    bool transparentPreview_ = false;
    bool initialised_ = false;
    // Item's table: the controls of controlsOf_ by id, in the order the
    // dialog manager finds them.
    mutable std::vector<std::pair<int, HWND>> controls_;
    mutable HWND controlsOf_ = nullptr;
};

// Opens the dialog for the main selection's picture (nothing without one).
void RunImageProcessingDialog(DocumentPools& document, HWND owner);
