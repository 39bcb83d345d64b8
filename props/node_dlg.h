// CNodeDlg: "イメージのプロパティ", the dialog of one node opened from the
// editing view. Its first row sets the node's size, position and angle; for
// a node holding a picture it also shows the picture with its size in
// pixels and per cent, and offers actual size, the picture's proportions,
// resampling to the node's size, reducing to 256 colours and cropping with a
// rubber band, each picture operation with a one-step undo through one file.
// A picture kept as its bytes alone offers only the size operations.
// Every change goes into the document at once; the caller takes the undo
// snapshot before the dialog opens. Without a picture the dialog is cut to
// its first row and titled "ノードのプロパティ".
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include "fw/colour_popup.h"
#include "fw/dialog.h"
#include "fw/gdi.h"
#include "render/work_surface.h"

class FwPropDialogs;
class DocumentPools;
struct IPicture;

class CNodeDlg : public FwDialog, private FwColourPopupHost {
public:
    // The dialog edits node `index` of `document`.
    CNodeDlg(DocumentPools& document, HWND parent);
    ~CNodeDlg() override;

    // Set by the caller before the dialog runs.
    int index = -1;
    // What the editing view does for the dialog (each may be left empty):
    // sets the angle of every selected object, with its own undo step;
    std::function<void(int degrees)> rotateSelection;
    // moves the node back inside the slide (its turned box);
    std::function<void(int index)> clampToSlide;
    // redraws the view, marks the document modified, refreshes the status bar.
    std::function<void()> refreshView;
    // Where the colour dialog comes from (tests give their own).
    FwPropDialogs* dialogs = nullptr;

    // ---- state, for the caller's tests ----
    int ImageWidth() const { return imageWidth_; }
    // Where the preview shows the picture (dialog client coordinates), and
    // its scale from picture pixels.
    const RECT& ImageRect() const { return imageRect_; }
    float ScaleX() const { return scaleX_; }
    const std::string& UndoPath() const { return undoPath_; }
    // The background behind the preview, kept in the profile.
    void SetPreviewColour(COLORREF colour);

    // The picture operations, as their buttons run them.
    void ActualSize();
    void SameRatio();
    void FitPictureToNode();
    void ReduceColours();
    void Crop();
    // Restores the picture saved before the last operation; `button` is the
    // undo button pressed (disabled afterwards).
    void RestorePicture(int button);
    // A spin step of a size, angle or position control (as the up-down
    // control reports it: its position and the step).
    void SpinStep(int spinId, int position, int delta);
    void Move(int dx, int dy);

    // The angle the first row shows.
    int ShownAngle() const;
    // The angle shown for a rotation in radians: 360 less its whole degrees, 0 for 0.
    static int ShownAngleOf(double rotation);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DocumentPools& doc_;
    IPicture* Picture() const;
    // The picture is kept as its bytes alone (drawn as its placeholder): its
    // pixels are not at hand, so the operations that make a new picture from
    // them are offered disabled and refuse it.
    bool PictureKept() const;
    bool NodeValid() const;
    void UpdateInfo();
    void SetSizeControls();
    void Refresh();
    void EnableItem(int id, bool on);
    bool CorrectedSize(int* w, int* h) const;
    bool SaveUndoCopy();
    // Renders the picture 1:1 into the preview surface; false when it cannot.
    // One kept as its bytes alone is rendered at no more than shownWidth x
    // shownHeight, where it is shown.
    bool RenderPreviewSurface(HDC like, int shownWidth, int shownHeight);
    void LayoutPreview();
    void PaintPreview(HDC dc, const RECT& control);
    void DrawRubberBand(const RECT& box);
    void EraseRubberBand();
    void CutToFirstRow();
    void ReplacePicture(IPicture* picture);
    void OnMouseDown(POINT p);
    void OnMouseMove(POINT p);
    void OnMouseUp(POINT p);
    void DrawColourButton(const DRAWITEMSTRUCT& item);
    void OnColourPicked(COLORREF colour) override;
    void OnColourOther() override;
    void OnColourCancelled() override {}

    int imageWidth_ = 0, imageHeight_ = 0;
    COLORREF previewColour_ = 0;
    std::string undoPath_;
    bool dragging_ = false;
    POINT start_ = {-1, -1};
    POINT end_ = {-1, -1};
    RECT cropRect_ = {};
    RECT imageRect_ = {};
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    WorkSurfacePair surface_;
    SIZE minimumSize_ = {};
    HWND tooltip_ = nullptr;
    // The screen under the rubber band, put back when it moves or ends.
    FwBitmap bandSaved_;
    RECT bandRect_ = {};
    FwColourPopup popup_;
    bool hasPicture_ = false;
};

// Opens the dialog on the main selection (nothing without one); the caller
// has taken the undo snapshot.
void RunNodeDialog(DocumentPools& document, HWND owner,
                   const std::function<void(CNodeDlg&)>& prepare);
