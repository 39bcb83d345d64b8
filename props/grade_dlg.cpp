/*
 * Edits one gradient in a modal dialog: a pattern, seventeen colours held in `colours`, and ten
 * preset slots on disk. OnInitDialog sets the mode, pattern, cells and preset previews. Control
 * commands then go to methods that change `colours` or `pattern`, and every change ends in
 * RedrawColours. `cellShown_` is filled by SetPattern or RainbowSet and drives both ShowCells and
 * RedrawColours. Preset slots count as present only while `presetPictures_` holds a loaded
 * picture, and the destructor releases them all.
 */
#include "props/grade_dlg.h"
#include <commctrl.h>
#include "core/doc_messages.h"
#include "core/picture_helpers.h"
#include "fw/prop_dialogs.h"
#include "fw/tooltip.h"
#include "render/nodesub.h"
#include "res/fill_dialog_ids.h"

namespace {

// One radio button per pattern that has a button; its control id is kIdcGradePattern0 + pattern,
// so patterns 7..9 have neither a row here nor a button.
struct PatternButton {
    int pattern;
    int bitmap;
    const char* name;
};
// Fourteen entries, each bitmap given once, so SetButtonBitmaps loads fourteen pictures for them.
const PatternButton kPatternButtons[] = {
    {0, kIdbGradePattern0 + 0, "水平方向"},
    {1, kIdbGradePattern0 + 1, "垂直方向"},
    {2, kIdbGradePattern0 + 2, "水平方向（２分割）"},
    {3, kIdbGradePattern0 + 3, "垂直方向（２分割）"},
    {4, kIdbGradePattern0 + 4, "上下２段水平方向"},
    {5, kIdbGradePattern0 + 5, "水平方向（４分割）"},
    {6, kIdbGradePattern0 + 6, "垂直方向（４分割）"},
    {10, kIdbGradePattern10 + 0, "左上から右下方向"},
    {11, kIdbGradePattern10 + 1, "左下から右上方向"},
    {12, kIdbGradePattern10 + 2, "対角線方向（４分割）"},
    {13, kIdbGradePattern10 + 3, "対角線方向（８分割）"},
    {14, kIdbGradePattern10 + 4, "水平方向（８分割）"},
    {15, kIdbGradePattern10 + 5, "垂直方向（８分割）"},
    {16, kIdbGradePattern10 + 6, "対角線方向（１６分割）"},
};

// A tool button's command id, its bitmap resource and its tooltip; a "\n" in the tip breaks the
// line.
struct ToolButton {
    int id;
    int bitmap;
    const char* tip;
};
const ToolButton kToolButtons[] = {
    {kIdcGradeModeSet, kIdbGradeModeSet, "【色セットモード】\nグラデーションの色をセットします"},
    {kIdcGradeModeCopy, kIdbGradeModeCopy,
     "【スポイトモード】\nセットされている色をコピーして\n他に貼り付けできるようにします"},
    {kIdcGradeModePaste, kIdbGradeModePaste, "【貼り付けモード】\nスポイトモードでコピーした色を\n貼り付けします"},
    {kIdcGradeRainbow, kIdbGradeRainbow, "【虹色セット】\n虹色のパターンになるように色\nをセットします"},
    {kIdcGradeLighter, kIdbGradeLighter, "【明るさアップ】\n全体の色の明るさを増して薄くします"},
    {kIdcGradeDarker, kIdbGradeDarker, "【明るさダウン】\n全体の色の明るさを減らしてハッキリさせます"},
    {kIdcGradeReverse, kIdbGradeReverse, "【セット方向逆転】\nセットされている色を対角線方向\nに入れ替えます"},
};

// The picture's natural size in screen pixels, from its HIMETRIC size.
SIZE PictureScreenSize(IPicture* picture)
{
    // Zeroed first so a failed get_Width or get_Height yields a zero size, which DrawPresetCell
    // treats as nothing to draw.
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    picture->get_Width(&w);
    picture->get_Height(&h);
    FwClientDC screen(nullptr);
    // Without a screen DC both axes fall back to 96 dpi.
    const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    const int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    // HIMETRIC is hundredths of a millimetre, 2540 to the inch: 2540 × 96 / 2540 = 96 pixels at 96
    // dpi.
    return SIZE{MulDiv(w, dpiX, 2540), MulDiv(h, dpiY, 2540)};
}

RECT ClientRect(HWND control)
{
    // Zeroed so a failed GetClientRect gives an empty rectangle, which makes SaveGradePreset
    // report no memory.
    RECT r = {};
    GetClientRect(control, &r);
    return r;
}

} // namespace

CGradeDlg::CGradeDlg(HWND parent) : FwDialog(kIddGradeDlg, parent) {}

CGradeDlg::~CGradeDlg()
{
    // Preset pictures are COM objects the dialog holds a reference to; each slot is released once,
    // and ReleasePreset skips empty slots.
    for (int k = 0; k < kGradePresetSlots; ++k)
        ReleasePreset(k);
}

BOOL CGradeDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    AddTooltips();
    SetButtonBitmaps();
    mode_ = kModeSet;
    CheckRadioButton(hwnd_, kIdcGradeModeSet, kIdcGradeModePaste, kIdcGradeModeSet);
    // A stored value other than -1 and 0..16 arrives here as -1, so a damaged document opens like
    // a new gradient.
    pattern = GradePatternForOpening(pattern);
    if (pattern == -1) {
        // RainbowSet then moves the pattern on to kGradeAllCellsPattern, because 0 differs from
        // it, and the two calls below see 16.
        pattern = 0;
        RainbowSet();
    } else if (!IsGradePatternWithButton(pattern)) {
        // 7..9 are gradients without a button: shown as stored, no cell.
    }
    // For 7..9 no button gets checked and SetPattern shows no colour cell; only the preview shows
    // the gradient.
    SelectPatternButton(pattern);
    SetPattern(pattern);
    for (int k = 0; k < kGradePresetSlots; ++k)
        LoadPresetPreview(k);
    // The copied swatch starts on the first colour, so paste mode has a value before any copy.
    copiedColour_ = (COLORREF)colours[0];
    InvalidateRect(Item(kIdcGradeCopied), nullptr, TRUE);
    // The rotate box is shown only for an object's fill; otherwise it stays as the resource left
    // it, and OnOK still reads it.
    if (objectFlag) {
        ShowWindow(Item(kIdcGradeRotate), SW_SHOW);
        CheckDlgButton(hwnd_, kIdcGradeRotate, rotateWithObject ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CGradeDlg::OnDestroy()
{
    if (tooltip_)
        ::DestroyWindow(tooltip_);
    // Cleared so a second OnDestroy, or a later call, never sees the destroyed window.
    tooltip_ = nullptr;
}

void CGradeDlg::AddTooltips()
{
    tooltip_ = FwCreateTooltip(hwnd_);
    if (!tooltip_)
        return;
    // A maximum width is what lets the tooltip honour the "\n" line breaks in the tips.
    SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
    // The tools subclass their controls, so the mouse reaches the tooltip in
    // the modal loop too.
    auto add = [this](int id, const std::string& text) {
        HWND control = Item(id);
        // A control missing from the dialog resource is skipped, not registered with a null
        // handle.
        if (control)
            FwAddTool(tooltip_, hwnd_, (UINT_PTR)control, TTF_IDISHWND | TTF_SUBCLASS, RECT{0, 0, 0, 0},
                      text.c_str());
    };
    for (const PatternButton& b : kPatternButtons)
        add(kIdcGradePattern0 + b.pattern, std::string("【グラデーションパターン】\n") + b.name);
    for (const ToolButton& b : kToolButtons)
        add(b.id, b.tip);
}

void CGradeDlg::SetButtonBitmaps()
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    // One loaded picture per bitmap id, shared by the buttons that show it.
    int loadedIds[kButtonBitmaps] = {};
    auto give = [&](int id, int bitmap) {
        HBITMAP b = nullptr;
        // A bitmap already loaded is reused; the ten save buttons all share one picture.
        for (int i = 0; i < buttonBitmapCount_ && !b; ++i)
            if (loadedIds[i] == bitmap)
                b = buttonBitmaps_[i];
        // At most kButtonBitmaps pictures are kept (14 patterns, 7 tools, 1 save); a further id
        // would leave its button without an image.
        if (!b && buttonBitmapCount_ < kButtonBitmaps) {
            b = (HBITMAP)LoadImageA(module, MAKEINTRESOURCEA(bitmap), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
            if (b) {
                loadedIds[buttonBitmapCount_] = bitmap;
                // buttonBitmaps_ owns the handle, so it lives for the dialog and outlasts the
                // buttons that show it.
                buttonBitmaps_[buttonBitmapCount_++].Reset(b);
            }
        }
        if (b)
            SendMessageA(Item(id), BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)b);
    };
    for (const PatternButton& b : kPatternButtons)
        give(kIdcGradePattern0 + b.pattern, b.bitmap);
    for (const ToolButton& b : kToolButtons)
        give(b.id, b.bitmap);
    for (int k = 0; k < kGradePresetSlots; ++k)
        give(kIdcGradePresetSave0 + k, kIdbGradeSave);
    // The system stop icon, loaded with no module, is a shared icon and is not destroyed here.
    HICON stop = LoadIconA(nullptr, IDI_HAND);
    for (int k = 0; k < kGradePresetSlots; ++k)
        SendMessageA(Item(kIdcGradePresetDelete0 + k), BM_SETIMAGE, IMAGE_ICON, (LPARAM)stop);
    SendMessageA(Item(kIdcGradePresetDeleteAll), BM_SETIMAGE, IMAGE_ICON, (LPARAM)stop);
}

void CGradeDlg::SelectPatternButton(int value)
{
    // Every pattern button is set, so the old choice is unchecked; a value without a button, such
    // as 8, leaves all unchecked.
    for (const PatternButton& b : kPatternButtons)
        CheckDlgButton(hwnd_, kIdcGradePattern0 + b.pattern, b.pattern == value ? BST_CHECKED : BST_UNCHECKED);
}

void CGradeDlg::ShowCells()
{
    for (int i = 0; i < kGradeColourCount; ++i)
        ShowWindow(Item(kIdcGradeColour0 + i), cellShown_[i] ? SW_SHOW : SW_HIDE);
    // The centre label is shown and hidden with colour 8's cell.
    ShowWindow(Item(kIdcGradeCentreLabel), cellShown_[kGradeCentreColour] ? SW_SHOW : SW_HIDE);
}

void CGradeDlg::SetPattern(int newPattern)
{
    pattern = newPattern;
    // The visibility table is updated even before the window exists, so calls made before
    // OnInitDialog take effect when it runs.
    for (int i = 0; i < kGradeColourCount; ++i)
        cellShown_[i] = GradeColourUsed(pattern, i);
    if (hwnd_)
        ShowCells();
    // This does not check a pattern button; callers that change the pattern from code call
    // SelectPatternButton themselves.
    RedrawColours();
}

void CGradeDlg::RedrawColours()
{
    if (!hwnd_)
        return;
    // RDW_UPDATENOW paints at once through WM_DRAWITEM, so the preview and cells show the new
    // colours before the call returns.
    RedrawWindow(Item(kIdcGradePreview), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int i = 0; i < kGradeColourCount; ++i)
        if (cellShown_[i])
            RedrawWindow(Item(kIdcGradeColour0 + i), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CGradeDlg::ClickColourCell(int colour)
{
    // Ids outside the seventeen cells are ignored.
    if (colour < 0 || colour >= kGradeColourCount)
        return;
    switch (mode_) {
    case kModeSet: {
        COLORREF chosen = (COLORREF)colours[colour];
        // A test can give its own colour picker; otherwise the system's is used.
        FwPropDialogs& d = dialogs ? *dialogs : FwPropDialogs::System();
        // The picker opens on the cell's current colour; a cancel leaves the colour unchanged and
        // draws nothing.
        if (!d.PickColour(hwnd_, &chosen))
            return;
        // Only the low 24 bits, the RGB part, are stored, keeping the value within the 0..0xFFFFFF
        // that preset files accept.
        colours[colour] = (int)(chosen & 0xFFFFFF);
        RedrawColours();
        break;
    }
    case kModeCopy:
        // Copy changes no gradient colour, so only the copied swatch is repainted.
        copiedColour_ = (COLORREF)colours[colour];
        if (hwnd_)
            InvalidateRect(Item(kIdcGradeCopied), nullptr, TRUE);
        break;
    case kModePaste:
        colours[colour] = (int)copiedColour_;
        RedrawColours();
        break;
    }
}

void CGradeDlg::RainbowSet()
{
    SetRainbowColours(colours);
    // The rainbow fills every cell, so the dialog moves to pattern 16, where all seventeen cells
    // are shown; when it is already there, only the colours are redrawn.
    if (pattern != kGradeAllCellsPattern) {
        pattern = kGradeAllCellsPattern;
        for (bool& shown : cellShown_)
            shown = true;
        if (hwnd_) {
            ShowCells();
            SelectPatternButton(pattern);
        }
    }
    RedrawColours();
}

void CGradeDlg::AdjustBrightness(int delta)
{
    // Each click moves every channel by 5; AdjustGradeBrightness keeps the channels within 0..255.
    AdjustGradeBrightness(colours, delta);
    RedrawColours();
}

void CGradeDlg::ReverseColours()
{
    ReverseGradeColours(pattern, colours);
    RedrawColours();
}

bool CGradeDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    // Pattern buttons are tested first; any notification from one selects its pattern.
    for (const PatternButton& b : kPatternButtons)
        if (id == (UINT)(kIdcGradePattern0 + b.pattern)) {
            SetPattern(b.pattern);
            return true;
        }
    if (id >= kIdcGradeColour0 && id < kIdcGradeColour0 + kGradeColourCount) {
        // Only clicks act, but every notification from a colour cell is consumed here so none
        // reaches the base class.
        if (code == STN_CLICKED)
            ClickColourCell((int)id - kIdcGradeColour0);
        return true;
    }
    if (id >= kIdcGradePresetCell0 && id < kIdcGradePresetCell0 + kGradePresetSlots) {
        const int slot = (int)id - kIdcGradePresetCell0;
        // An empty slot ignores the click; a present slot whose ini cannot be read shows the
        // read-failed message and keeps the gradient.
        if (code == STN_CLICKED && PresetPresent(slot) && !LoadPreset(slot))
            DocMessage(kMsgSettingsReadFailed, std::string(), MB_OK | MB_ICONSTOP, hwnd_);
        return true;
    }
    if (id >= kIdcGradePresetSave0 && id < kIdcGradePresetSave0 + kGradePresetSlots) {
        const int slot = (int)id - kIdcGradePresetSave0;
        // SavePreset returns -1 on cancel, which ReportSave passes by silently.
        ReportSave(slot, SavePreset(slot));
        return true;
    }
    if (id >= kIdcGradePresetDelete0 && id < kIdcGradePresetDelete0 + kGradePresetSlots) {
        // A single delete asks first; DeleteAllPresets asks once for all.
        DeletePreset((int)id - kIdcGradePresetDelete0, true);
        return true;
    }
    switch (id) {
    case kIdcGradeModeSet:
        mode_ = kModeSet;
        return true;
    case kIdcGradeModeCopy:
        mode_ = kModeCopy;
        return true;
    case kIdcGradeModePaste:
        mode_ = kModePaste;
        return true;
    case kIdcGradeRainbow:
        RainbowSet();
        return true;
    case kIdcGradeLighter:
        AdjustBrightness(+5);
        return true;
    case kIdcGradeDarker:
        AdjustBrightness(-5);
        return true;
    case kIdcGradeReverse:
        ReverseColours();
        return true;
    case kIdcGradePresetDeleteAll:
        DeleteAllPresets();
        return true;
    case kIdcGradeCopied:
        // The copied swatch is owner-drawn only; its notifications are swallowed so it acts as no
        // button.
        return true;   // a display only
    }
    return FwDialog::OnControlCommand(id, code, control);
}

void CGradeDlg::OnOK()
{
    // Read before the base OnOK ends the dialog, while the check box still exists.
    rotateWithObject = IsDlgButtonChecked(hwnd_, kIdcGradeRotate) == BST_CHECKED ? 1 : 0;
    FwDialog::OnOK();
}

void CGradeDlg::DrawPreview(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, (HBRUSH)GetStockObject(WHITE_BRUSH));
    FrameRect(dc, &rect, (HBRUSH)GetStockObject(BLACK_BRUSH));
    // Drawn one pixel inside the rectangle, so the black frame stays visible around the gradient.
    CNodeSub::GradientFill(colours, dc, pattern, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
}

void CGradeDlg::DrawPresetCell(HDC dc, int slot, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    IPicture* picture = presetPictures_[slot];
    if (!picture)
        return;
    const SIZE natural = PictureScreenSize(picture);
    if (natural.cx <= 0 || natural.cy <= 0)
        return;
    const int cellW = rect.right - rect.left - 2, cellH = rect.bottom - rect.top - 2;
    int w = natural.cx, h = natural.cy;
    // A picture smaller than the cell, less two pixels, keeps its natural size; one as large or
    // larger is shrunk.
    if (w >= cellW || h >= cellH) {
        // Scaled to fit with its proportions kept.
        if ((long long)w * cellH > (long long)h * cellW) {
            h = (int)((long long)h * cellW / w);
            w = cellW;
        } else {
            w = (int)((long long)w * cellH / h);
            h = cellH;
        }
    }
    // The picture is centred in the whole rectangle, the two border pixels included.
    const int x = rect.left + (rect.right - rect.left - w) / 2;
    const int y = rect.top + (rect.bottom - rect.top - h) / 2;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    // The source starts at y = hh with height -hh because HIMETRIC's y axis runs upwards, so the
    // picture is drawn the right way up.
    if (FAILED(picture->Render(dc, x, y, w, h, 0, hh, hw, -hh, nullptr)))
        return;
    // A white line one pixel outside the picture separates it from the button-face fill.
    RECT frame = {x - 1, y - 1, x + w + 1, y + h + 1};
    FrameRect(dc, &frame, (HBRUSH)GetStockObject(WHITE_BRUSH));
}

bool CGradeDlg::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Only owner drawing is handled; false hands every other message on.
    if (message != WM_DRAWITEM)
        return false;
    const DRAWITEMSTRUCT& item = *(const DRAWITEMSTRUCT*)lParam;
    const int id = (int)wParam;
    if (id == kIdcGradePreview) {
        DrawPreview(item.hDC, item.rcItem);
    } else if (id >= kIdcGradeColour0 && id < kIdcGradeColour0 + kGradeColourCount) {
        // A solid brush per paint, owned by `fill` for the length of this branch.
        FwBrush fill(CreateSolidBrush((COLORREF)colours[id - kIdcGradeColour0]));
        FillRect(item.hDC, &item.rcItem, fill);
        FrameRect(item.hDC, &item.rcItem, (HBRUSH)GetStockObject(BLACK_BRUSH));
    } else if (id == kIdcGradeCopied) {
        RECT r = item.rcItem;
        DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        InflateRect(&r, -4, -4);
        FwBrush fill(CreateSolidBrush(copiedColour_));
        FillRect(item.hDC, &r, fill);
        FrameRect(item.hDC, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    } else if (id >= kIdcGradePresetCell0 && id < kIdcGradePresetCell0 + kGradePresetSlots) {
        DrawPresetCell(item.hDC, id - kIdcGradePresetCell0, item.rcItem);
    } else {
        return false;
    }
    // TRUE in the result tells Windows the item was drawn.
    result = TRUE;
    return true;
}

void CGradeDlg::ReleasePreset(int slot)
{
    if (presetPictures_[slot])
        presetPictures_[slot]->Release();
    // A null pointer is what makes PresetPresent report the slot as empty.
    presetPictures_[slot] = nullptr;
}

void CGradeDlg::LoadPresetPreview(int slot)
{
    ReleasePreset(slot);
    // The slot counts as present only when its JPEG loads; the ini is read only when the preset is
    // used.
    presetPictures_[slot] = LoadPictureFile(GradePresetPicturePath(presetFolder, slot), nullptr, nullptr);
}

int CGradeDlg::SavePreset(int slot)
{
    if (slot < 0 || slot >= kGradePresetSlots)
        return -1;
    const std::string picture = GradePresetPicturePath(presetFolder, slot);
    // Overwriting is asked only when the slot's picture file exists; a no leaves both files as
    // they are.
    if (GetFileAttributesA(picture.c_str()) != INVALID_FILE_ATTRIBUTES &&
        DocMessage(kMsgAskOverwriteSettings, std::string(), MB_YESNO | MB_ICONQUESTION, hwnd_) != IDYES)
        return -1;
    // The preset picture is drawn at the size of the first preset cell; without a window the size
    // is 0 × 0, which SaveGradePreset reports as no memory.
    const RECT cell = hwnd_ ? ClientRect(Item(kIdcGradePresetCell0)) : RECT{0, 0, 0, 0};
    GradePreset preset;
    preset.pattern = pattern;
    for (int i = 0; i < kGradeColourCount; ++i)
        preset.colours[i] = colours[i];
    return SaveGradePreset(presetFolder, slot, preset, cell.right - cell.left, cell.bottom - cell.top);
}

void CGradeDlg::ReportSave(int slot, int result)
{
    switch (result) {
    case kGradePresetSaved:
        LoadPresetPreview(slot);
        InvalidateRect(Item(kIdcGradePresetCell0 + slot), nullptr, TRUE);
        DocMessage(kMsgSettingsSaved, std::string(), MB_OK | MB_ICONINFORMATION, hwnd_);
        break;
    case kGradePresetNoMemory:
        DocMessage(kMsgNoMemory, std::string(), MB_OK | MB_ICONSTOP, hwnd_);
        break;
    case kGradePresetWriteFailed:
        // A slot that could not be written whole is gone: show it so.
        LoadPresetPreview(slot);
        InvalidateRect(Item(kIdcGradePresetCell0 + slot), nullptr, TRUE);
        DocMessage(kMsgSettingsSaveFailed, std::string(), MB_OK | MB_ICONSTOP, hwnd_);
        break;
    }
}

int CGradeDlg::LoadPreset(int slot)
{
    if (!PresetPresent(slot))
        return 0;
    // Read whole before anything changes: a missing or damaged file leaves
    // the gradient as it was.
    GradePreset read;
    if (!ReadGradePresetFile(GradePresetIniPath(presetFolder, slot), &read))
        return 0;
    for (int i = 0; i < kGradeColourCount; ++i)
        colours[i] = read.colours[i];
    // A pattern from the file replaces the current one only when it has a button, so a file naming
    // 7..9 changes just the colours.
    if (read.pattern != pattern && IsGradePatternWithButton(read.pattern)) {
        SelectPatternButton(read.pattern);
        SetPattern(read.pattern);
    }
    // Also reached when the pattern is unchanged, so the new colours are drawn either way.
    RedrawColours();
    return 1;
}

void CGradeDlg::DeletePreset(int slot, bool ask)
{
    // An absent slot returns before asking anything.
    if (!PresetPresent(slot))
        return;
    if (ask && DocMessage(kMsgAskDeleteSettings, std::string(), MB_YESNO | MB_ICONQUESTION, hwnd_) != IDYES)
        return;
    DeleteGradePresetFiles(presetFolder, slot);
    // The picture is released after the files are removed, so the cell paints empty on the next
    // WM_DRAWITEM.
    ReleasePreset(slot);
    if (hwnd_)
        InvalidateRect(Item(kIdcGradePresetCell0 + slot), nullptr, TRUE);
}

void CGradeDlg::DeleteAllPresets()
{
    if (DocMessage(kMsgAskDeleteSettings, "すべての", MB_YESNO | MB_ICONQUESTION, hwnd_) != IDYES)
        return;
    // Each slot is deleted without asking again; empty slots are skipped inside DeletePreset.
    for (int k = 0; k < kGradePresetSlots; ++k)
        DeletePreset(k, false);
}
