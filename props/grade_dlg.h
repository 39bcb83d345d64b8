// CGradeDlg: "グラデーション設定", the dialog in which one gradient is edited —
// its pattern and its 17 colours around a live preview — with set, copy and
// paste modes for the colour cells, the rainbow set, lighter, darker and the
// swap through the centre, and ten presets kept in the work folder.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <string>
#include "fw/dialog.h"
#include "fw/gdi.h"
#include "props/grade_colours.h"
#include "props/grade_presets.h"

class FwPropDialogs;

class CGradeDlg : public FwDialog {
public:
    explicit CGradeDlg(HWND parent);
    ~CGradeDlg() override;

    // Set by the caller before opening, read back after OK.
    std::string presetFolder;         // ends with "\"
    int pattern = -1;                 // -1: no gradient yet
    int colours[kGradeColourCount] = {};
    int rotateWithObject = 0;
    int objectFlag = 0;               // an object's fill (the rotate box is used)
    // Where the colour dialog comes from (the system's unless a test gives its own).
    FwPropDialogs* dialogs = nullptr;

    // What a click on a colour cell does.
    enum Mode { kModeSet = 1, kModeCopy = 2, kModePaste = 3 };
    COLORREF CopiedColour() const { return copiedColour_; }
    bool CellShown(int colour) const { return colour >= 0 && colour < kGradeColourCount && cellShown_[colour]; }
    bool PresetPresent(int slot) const { return slot >= 0 && slot < kGradePresetSlots && presetPictures_[slot]; }

    void SetPattern(int newPattern);
    void ClickColourCell(int colour);
    void RainbowSet();
    void AdjustBrightness(int delta);
    void ReverseColours();
    // Preset slots; the results as the buttons report them.
    int SavePreset(int slot);        // -1 cancelled, else a GradePresetSave
    int LoadPreset(int slot);        // 1 loaded, 0 failed
    void DeletePreset(int slot, bool ask);
    void DeleteAllPresets();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;

private:
    void RedrawColours();
    void ShowCells();
    void SelectPatternButton(int value);
    void LoadPresetPreview(int slot);
    void ReleasePreset(int slot);
    void DrawPreview(HDC dc, const RECT& rect);
    void DrawPresetCell(HDC dc, int slot, const RECT& rect);
    void AddTooltips();
    void SetButtonBitmaps();
    // The save button's report of SavePreset.
    void ReportSave(int slot, int result);

    int mode_ = kModeSet;
    COLORREF copiedColour_ = 0;
    bool cellShown_[kGradeColourCount] = {};
    IPicture* presetPictures_[kGradePresetSlots] = {};
    HWND tooltip_ = nullptr;
    // The fourteen patterns, seven tools and the save picture.
    static const int kButtonBitmaps = 22;
    FwBitmap buttonBitmaps_[kButtonBitmaps];
    int buttonBitmapCount_ = 0;
};
