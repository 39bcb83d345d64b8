// The object editor: the window in which a plus object's shape is drawn on
// a stretchable canvas, with its points, numbers, block frame and rotation
// ring, the mouse gestures that select, move, resize and turn, the keys and
// context menus, a tracing picture behind the shape and the settings kept in
// the profile. The caller fills `record` before the run and reads it after IDOK.
#pragma once
#include <windows.h>
#include <string>
#include "core/plus_record.h"
#include "fw/dialog.h"
#include "fw/gdi.h"
#include "plus/obj_edit_model.h"
#include "render/work_surface.h"

class FwPropDialogs;

class CObjEditDlg : public FwDialog {
public:
    explicit CObjEditDlg(HWND parent);
    ~CObjEditDlg() override;

    // Name, fills, points and palette: in before the run, out after IDOK.
    PlusObjectRecord record = {};
    CObjEditModel model;

    COLORREF outlineColour = 0;
    int lineWidth = 1;
    int markerRadius = 6;
    int expandMode = 0;
    bool gridInFront = false;
    bool gridPause = false;
    bool outlineOnly = false;
    bool imageViewOnly = false;
    bool inverted = false;
    bool trimmingArmed = false;
    // The last input of the one-character dialog.
    std::string charText, charFont;
    int charBold = 0, charItalic = 0;
    // The colour and file dialogs (the tests put their own in).
    FwPropDialogs* dialogs = nullptr;
    // How long the outline-only and picture-only displays last (ms).
    DWORD peekMilliseconds = 1500;

    // The canvas in client coordinates: the area the shape's thousandths
    // span. Its frame leaves kCanvasMargin pixels around it, so that points
    // and outlines at the edges are drawn whole.
    static const int kCanvasMargin = 16;
    RECT Canvas() const { return canvas_; }
    int W() const { return canvas_.right - canvas_.left; }
    int H() const { return canvas_.bottom - canvas_.top; }

    // Composes the canvas (with the feedback of a drag under way) on `dc`,
    // its top-left corner being the canvas's.
    void Compose(HDC dc);
    // Composes the whole frame on `dc`: the margin in white and the canvas
    // kCanvasMargin pixels in from its top-left corner.
    void ComposeFramed(HDC dc);
    // Composes on the work surface and copies it to the window.
    void PaintCanvas();

    // Mouse handlers, client coordinates.
    void Press(int x, int y, UINT keys);
    void Drag(int x, int y, UINT keys);
    void Release(int x, int y);
    // Right click: selects the block there; which sub-menu opens (0 View, 1 Block).
    int RightClickMenu(int x, int y, UINT keys);

    // Hit tests, client coordinates.
    int HitHandle(int x, int y) const;
    int HitPoint(int x, int y, bool skipMain) const;
    bool HitRing(int x, int y) const;
    int HitBlock(int x, int y, bool select, UINT keys);

    // A command of the menus, keys or buttons; true when handled.
    bool RunCommand(UINT id);
    // Loads a picture to trace; false when it cannot be read.
    bool LoadBackgroundImage(const std::string& path, const std::string& type);
    COLORREF BackgroundPixel(int x, int y) const;
    // The background cut to a band of the canvas (client coordinates).
    bool CropBackground(const RECT& band);
    // Every channel of the background +16 (brighten) or -16.
    void ShiftBackground(bool brighter);
    // The spins' new values, held to their ranges.
    void SpinLineWidth(int value);
    void SpinMarker(int value);
    // Palette entry n (0..6) takes a colour.
    void SetPaletteColour(int n, COLORREF colour);
    void Refresh();

    // With the grid pause on, a pointer within 4 thousandths of a grid
    // crossing on both axes is put on it; true when it was.
    bool SnapToGrid(int* x, int* y) const;

    // What the drag under way is.
    enum Gesture { kNone, kBand, kPoints, kHandle, kRing };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool RouteCommand(UINT id) override;
    bool PreTranslateMessage(MSG& msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateStatus();
    void EnablePointButtons(bool on);
    void EnableHistoryButtons();
    void OnSizeChanged(int width, int height);
    void ShowContextMenu(int x, int y, UINT keys);
    void ShowNewBlockMenu();
    void SetCharacterOutline();
    void ScaleByRatio();
    void SaveBlock();
    void LoadBlock();
    void AskBackground();
    void PeekDisplay(bool* flag);
    void PickColourButton(UINT id);
    void DrawColourButton(const DRAWITEMSTRUCT& item);
    void DrawBlocks(HDC dc, int W, int H);
    void DrawMarks(HDC dc, int W, int H);
    void DrawFrameAndRing(HDC dc, int W, int H);
    void DrawFeedback(HDC dc, int W, int H);
    void ReleaseBackground();
    bool MakeWorkSurface();

    RECT canvas_ = {};
    SIZE minTrack_ = {};
    WorkSurfacePair work_;         // the canvas drawn off screen
    WorkSurfacePair background_;   // the tracing picture in a DC of its own
    int bkWidth_ = 0, bkHeight_ = 0;
    bool painted_ = false;
    HACCEL keys_ = nullptr;
    HWND tooltip_ = nullptr;
    FwBitmap pictures_[18];

    Gesture gesture_ = kNone;
    POINT pressAt_ = {};
    POINT pointerAt_ = {};
    int handle_ = -1;
    RECT handleBox_ = {};
    RECT handleStart_ = {};
    POINT handles_[8] = {};
    bool handlesShown_ = false;
    POINT rightClick_ = {};
};
