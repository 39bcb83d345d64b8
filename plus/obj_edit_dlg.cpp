// The object editor's window: opening and settings, the buttons, keys and
// menus, OK and Cancel, the tracing picture, the block files and the
// character outline.
#include "plus/obj_edit_dlg.h"
#include "fw/dialog_owner.h"
#include <commctrl.h>
#include <shellapi.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/picture_helpers.h"
#include "core/show_message.h"
#include "core/vocabulary.h"
#include "fw/file_dialog.h"
#include "fw/profile.h"
#include "fw/prop_dialogs.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "fw/tooltip.h"
#include "plus/block_file.h"
#include "plus/char_dlg.h"
#include "plus/glyph_outline.h"
#include "plus/scale_dlg.h"
#include "res/obj_edit_ids.h"

namespace {

// Profile section for the editor's settings. The last tracing picture is stored under "Last"
// instead.
const char kSection[] = "ObjEdit";

// Links a control to its button bitmap (0 for none) and its tooltip text (nullptr for none).
struct ButtonPicture {
    int id;
    int bitmap;
    const char* tip;
};

// OnInitDialog walks this table in order. The 15 entries with a bitmap are loaded into consecutive
// pictures_ slots. Each entry with a tip and an existing control gets a tooltip.
const ButtonPicture kButtons[] = {
    {IDOK, kIdbObjSave, "編集内容を保存して終了します"},
    {IDCANCEL, kIdbObjEnd, "編集内容を保存しないで終了します"},
    {kIdcObjAddAfter, kIdbObjNextAdd, "主選択点の後に点を追加します"},
    {kIdcObjAddBefore, kIdbObjPrevAdd, "主選択点の前に点を追加します"},
    {kIdcObjDeletePoints, kIdbObjDelete, "主選択点を削除します"},
    {kIdcObjNewBlock, kIdbObjBlock, "右にチェックした種別の新規ブロックを追加します"},
    {kIdcObjUndo, kIdbObjUndo, "【アンドゥ】元に戻す(Ctrl + Z)"},
    {kIdcObjRedo, kIdbObjRedo, "【リドゥ】やり直し(Ctrl + Y)"},
    {kIdcObjOutlineOnly, kIdbObjSearch, "オブジェクトのアウトラインのみを表示します"},
    {kIdcObjCharacter, 0, "指定した文字のアウトラインをセットします"},
    {kIdcObjAlignH, kIdbObjAlignH, "【ヨコ揃え】選択点の垂直位置を主選択に合せます"},
    {kIdcObjAlignV, kIdbObjAlignV, "【タテ揃え】選択点の水平位置を主選択に合せます"},
    {kIdcObjStraight, kIdbObjStraight, "【直線揃え】選択点を直線上に揃えます"},
    {kIdcObjEnlarge, kIdbObjExpand, nullptr},
    {kIdcObjShrink, kIdbObjContract, nullptr},
    {kIdcObjHelp, kIdbObjHelp, "取扱説明書を表示します"},
    {kIdcObjPointCount, 0, "現在の点の数と、セット可能な最大数を表示しています"},
    {kIdcObjBlockSize, 0, "現在の選択ブロックの点の数を表示しています"},
    {kIdcObjMainPos, 0, "現在の選択点の位置を表示しています"},
};

// Commands that run a model operation and record or not as it says.
struct Operation {
    UINT id;
    // RunCommand ignores the returned value and refreshes after every run.
    bool (*run)(CObjEditDlg& d);
};

// Uses the same encoding as the "Expand" setting and the radio buttons: 1 is width only, 2 is
// height only, and anything else is both.
int Axes(int expandMode)
{
    return expandMode == 1 ? CObjEditModel::kWidth : (expandMode == 2 ? CObjEditModel::kHeight : CObjEditModel::kBoth);
}

// RunCommand searches this table linearly and runs the first entry with a matching id. Menu
// commands scale along fixed axes, while the Enlarge and Shrink buttons follow expandMode. The
// first four nudges move by 10 model units, the last four by 1.
const Operation kOperations[] = {
    {kCmdObjFlipH, [](CObjEditDlg& d) { return d.model.FlipShape(true); }},
    {kCmdObjFlipV, [](CObjEditDlg& d) { return d.model.FlipShape(false); }},
    {kCmdObjRotate90, [](CObjEditDlg& d) { return d.model.RotateShape(90); }},
    {kCmdObjRotate180, [](CObjEditDlg& d) { return d.model.RotateShape(180); }},
    {kCmdObjRotate270, [](CObjEditDlg& d) { return d.model.RotateShape(270); }},
    {kCmdObjAlignH, [](CObjEditDlg& d) { return d.model.AlignToMainPoint(true); }},
    {kCmdObjAlignV, [](CObjEditDlg& d) { return d.model.AlignToMainPoint(false); }},
    {kCmdObjFit, [](CObjEditDlg& d) { return d.model.FitToBox(CObjEditModel::kBoth); }},
    {kCmdObjFitWidth, [](CObjEditDlg& d) { return d.model.FitToBox(CObjEditModel::kWidth); }},
    {kCmdObjFitHeight, [](CObjEditDlg& d) { return d.model.FitToBox(CObjEditModel::kHeight); }},
    {kCmdObjEnlarge, [](CObjEditDlg& d) { return d.model.ScaleStep(CObjEditModel::kBoth, 1.1f); }},
    {kCmdObjEnlargeWidth, [](CObjEditDlg& d) { return d.model.ScaleStep(CObjEditModel::kWidth, 1.1f); }},
    {kCmdObjEnlargeHeight, [](CObjEditDlg& d) { return d.model.ScaleStep(CObjEditModel::kHeight, 1.1f); }},
    {kCmdObjShrink, [](CObjEditDlg& d) { return d.model.ScaleStep(CObjEditModel::kBoth, 0.9f); }},
    {kCmdObjShrinkWidth, [](CObjEditDlg& d) { return d.model.ScaleStep(CObjEditModel::kWidth, 0.9f); }},
    {kCmdObjShrinkHeight, [](CObjEditDlg& d) { return d.model.ScaleStep(CObjEditModel::kHeight, 0.9f); }},
    {kCmdObjCircle, [](CObjEditDlg& d) { return d.model.ArrangeOnCircle(d.W(), d.H()); }},
    {kCmdObjNudgeLeft + 0, [](CObjEditDlg& d) { return d.model.NudgePoints(-10, 0); }},
    {kCmdObjNudgeLeft + 1, [](CObjEditDlg& d) { return d.model.NudgePoints(10, 0); }},
    {kCmdObjNudgeLeft + 2, [](CObjEditDlg& d) { return d.model.NudgePoints(0, -10); }},
    {kCmdObjNudgeLeft + 3, [](CObjEditDlg& d) { return d.model.NudgePoints(0, 10); }},
    {kCmdObjNudgeLeft + 4, [](CObjEditDlg& d) { return d.model.NudgePoints(-1, 0); }},
    {kCmdObjNudgeLeft + 5, [](CObjEditDlg& d) { return d.model.NudgePoints(1, 0); }},
    {kCmdObjNudgeLeft + 6, [](CObjEditDlg& d) { return d.model.NudgePoints(0, -1); }},
    {kCmdObjNudgeLeft + 7, [](CObjEditDlg& d) { return d.model.NudgePoints(0, 1); }},
    {kCmdObjBlockPaste, [](CObjEditDlg& d) { return d.model.PasteBlock(); }},
    {kCmdObjDelete, [](CObjEditDlg& d) { return d.model.selectedBlock >= 0 ? d.model.DeleteBlock() : d.model.DeletePoints(); }},
    {kCmdObjBlockDelete, [](CObjEditDlg& d) { return d.model.DeleteBlock(); }},
    {kCmdObjNextPoint, [](CObjEditDlg& d) { return d.model.StepMainPoint(true); }},
    {kCmdObjPrevPoint, [](CObjEditDlg& d) { return d.model.StepMainPoint(false); }},
    {kCmdObjUndo, [](CObjEditDlg& d) { return d.model.Undo(); }},
    {kCmdObjRedo, [](CObjEditDlg& d) { return d.model.Redo(); }},
    {kCmdObjSelectAll, [](CObjEditDlg& d) { return d.model.SelectAllPoints(); }},
    {kCmdObjNextBlock, [](CObjEditDlg& d) { return d.model.SelectAdjacentBlock(true); }},
    {kCmdObjPrevBlock, [](CObjEditDlg& d) { return d.model.SelectAdjacentBlock(false); }},
    {kCmdObjToFront, [](CObjEditDlg& d) { return d.model.ReorderBlock(true); }},
    {kCmdObjToBack, [](CObjEditDlg& d) { return d.model.ReorderBlock(false); }},
    {kCmdObjNewBlock1 + 0, [](CObjEditDlg& d) { return d.model.AddNewBlock(1); }},
    {kCmdObjNewBlock1 + 1, [](CObjEditDlg& d) { return d.model.AddNewBlock(2); }},
    {kCmdObjNewBlock1 + 2, [](CObjEditDlg& d) { return d.model.AddNewBlock(3); }},
    {kIdcObjAddAfter, [](CObjEditDlg& d) { return d.model.AddPoint(true); }},
    {kIdcObjAddBefore, [](CObjEditDlg& d) { return d.model.AddPoint(false); }},
    {kIdcObjDeletePoints, [](CObjEditDlg& d) { return d.model.DeletePoints(); }},
    {kIdcObjAlignH, [](CObjEditDlg& d) { return d.model.AlignToMainPoint(true); }},
    {kIdcObjAlignV, [](CObjEditDlg& d) { return d.model.AlignToMainPoint(false); }},
    {kIdcObjStraight, [](CObjEditDlg& d) { return d.model.AlignOnLine(); }},
    {kIdcObjEnlarge, [](CObjEditDlg& d) { return d.model.ScaleStep(Axes(d.expandMode), 1.1f); }},
    {kIdcObjShrink, [](CObjEditDlg& d) { return d.model.ScaleStep(Axes(d.expandMode), 0.9f); }},
    {kIdcObjUndo, [](CObjEditDlg& d) { return d.model.Undo(); }},
    {kIdcObjRedo, [](CObjEditDlg& d) { return d.model.Redo(); }},
};

// Runs the block-file dialog. The path is written only when the dialog succeeds; false means it
// was cancelled or failed. A save dialog starts with a default name.
bool AskFile(HWND owner, bool save, const char* title, std::string* path)
{
    char name[MAX_PATH] = "";
    if (save)
        std::strcpy(name, "無題");
    // Description and pattern pairs. The literal's own terminating NUL follows the explicit one,
    // giving the double NUL the dialog expects.
    const char filter[] = "ブロックファイル(*.block)\0*.block\0\0";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FwDialogOwner(owner);
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrDefExt = kBlockFileExtension;
    ofn.lpstrTitle = title;
    if (!FwFileDialog::Run(save ? FwFileDialog::kSave : FwFileDialog::kOpen, ofn))
        return false;
    *path = name;
    return true;
}

}  // namespace

CObjEditDlg::CObjEditDlg(HWND parent) : FwDialog(kIddObjEdit, parent) {}

CObjEditDlg::~CObjEditDlg()
{
    // Releases the background picture surface when the editor goes away.
    ReleaseBackground();
}

bool CObjEditDlg::MakeWorkSurface()
{
    // Sized to the whole screen because it is made once and OnSizeChanged never remakes it, so any
    // canvas size fits.
    return work_.Make(FwClientDC(nullptr), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) != 0;
}

BOOL CObjEditDlg::OnInitDialog()
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(kIdrMainFrame));
    if (icon) {
        SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    tooltip_ = FwCreateTooltip(hwnd_, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    if (tooltip_)
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
    // k counts only the entries with a bitmap, so the loaded bitmaps fill pictures_ without gaps;
    // k < 18 keeps it in range.
    int k = 0;
    for (const ButtonPicture& b : kButtons) {
        HWND button = Item(b.id);
        if (b.bitmap && button && k < 18) {
            pictures_[k].Reset(LoadBitmapA(module, MAKEINTRESOURCEA(b.bitmap)));
            SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_[k++].Get()));
        }
        // With TTF_IDISHWND the button's handle is the tool id, and TTF_SUBCLASS lets the tooltip
        // see the button's mouse messages itself.
        if (b.tip && button && tooltip_)
            FwAddTool(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(button), TTF_IDISHWND | TTF_SUBCLASS, RECT{0, 0, 0, 0},
                      b.tip);
    }
    // Without the work surface nothing could be painted, so the editor closes as cancelled.
    if (!MakeWorkSurface()) {
        ShowMessage(kMsgNoMemory, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    GetWindowRect(Item(kIdcObjCanvas), &canvas_);
    // The canvas control's screen rectangle is converted to client coordinates and shrunk by the
    // margin. The margin becomes the white border that ComposeFramed paints.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&canvas_), 2);
    InflateRect(&canvas_, -kCanvasMargin, -kCanvasMargin);
    // The record holds the name in kPlusNameBytes bytes with no guaranteed terminator, so it is
    // copied into a zeroed buffer one byte longer.
    char name[kPlusNameBytes + 1] = {};
    std::memcpy(name, record.name, kPlusNameBytes);
    SetItemText(kIdcObjName, name);
    model.owner = hwnd_;
    model.Open(record);
    RECT w;
    GetWindowRect(hwnd_, &w);
    // The opening window size becomes the smallest size that WM_GETMINMAXINFO allows.
    minTrack_ = SIZE{w.right - w.left, w.bottom - w.top};
    // The outline colour is stored as the decimal value of the COLORREF; a missing entry reads
    // "0", which is black.
    outlineColour = static_cast<COLORREF>(std::atol(FwProfile::GetString(kSection, "refLine", "0").c_str()));
    lineWidth = FwProfile::GetInt(kSection, "Futosa", 1);
    markerRadius = FwProfile::GetInt(kSection, "PosR", 6);
    expandMode = FwProfile::GetInt(kSection, "Expand", 0);
    // Clamped to the same ranges the spin controls are given below: width 1..10, marker radius
    // 3..10.
    lineWidth = lineWidth < 1 ? 1 : (lineWidth > 10 ? 10 : lineWidth);
    markerRadius = markerRadius < 3 ? 3 : (markerRadius > 10 ? 10 : markerRadius);
    CheckRadioButton(hwnd_, kIdcObjExpandBoth, kIdcObjExpandHeight,
                     expandMode == 1 ? kIdcObjExpandWidth : (expandMode == 2 ? kIdcObjExpandHeight : kIdcObjExpandBoth));
    SendMessageA(Item(kIdcObjLineWidthSpin), UDM_SETRANGE32, 1, 10);
    SendMessageA(Item(kIdcObjLineWidthSpin), UDM_SETPOS32, 0, lineWidth);
    SendMessageA(Item(kIdcObjMarkerSpin), UDM_SETRANGE32, 3, 10);
    SendMessageA(Item(kIdcObjMarkerSpin), UDM_SETPOS32, 0, markerRadius);
    SetItemText(kIdcObjLineWidth, std::to_string(lineWidth));
    SetItemText(kIdcObjMarker, std::to_string(markerRadius));
    keys_ = LoadAcceleratorsA(module, MAKEINTRESOURCEA(kIdrObjEditKeys));
    // Accepts dropped files; WM_DROPFILES loads the first one as the tracing picture.
    DragAcceptFiles(hwnd_, TRUE);
    EnablePointButtons(true);
    EnableHistoryButtons();
    UpdateStatus();
    return TRUE;
}

// ---- status and buttons

void CObjEditDlg::UpdateStatus()
{
    if (!hwnd_)
        return;
    // Shows the point count against the limit, the main point's model coordinates padded to three
    // digits, and the selected block's point count. The last two are blank when there is nothing
    // to show.
    SetItemText(kIdcObjPointCount, sjis::Format("(%d / %d)", model.shape.pointCount, kPlusMaxPoints));
    const int m = model.mainPoint;
    SetItemText(kIdcObjMainPos, m >= 0 && m < model.shape.pointCount
                                    ? sjis::Format("(%3d, %3d)", static_cast<int>(model.shape.points[m].x), static_cast<int>(model.shape.points[m].y))
                                    : std::string());
    const int n = model.selectedBlock >= 0 ? model.GetBlockPoints(model.selectedBlock, nullptr, nullptr) : 0;
    SetItemText(kIdcObjBlockSize, n > 0 ? sjis::Format("(%d)", n) : std::string());
}

void CObjEditDlg::EnablePointButtons(bool on)
{
    if (!hwnd_)
        return;
    // The three point-editing buttons are always switched together.
    for (int id : {kIdcObjAddAfter, kIdcObjAddBefore, kIdcObjDeletePoints})
        EnableWindow(Item(id), on ? TRUE : FALSE);
}

void CObjEditDlg::EnableHistoryButtons()
{
    if (!hwnd_)
        return;
    // Undo and redo are enabled exactly when their stacks hold something.
    EnableWindow(Item(kIdcObjUndo), model.UndoCount() > 0 ? TRUE : FALSE);
    EnableWindow(Item(kIdcObjRedo), model.RedoCount() > 0 ? TRUE : FALSE);
}

void CObjEditDlg::Refresh()
{
    // The common step after a model change. It can disable the point buttons when there is no main
    // point but never enables them; enabling is left to the gesture and command code.
    UpdateStatus();
    EnableHistoryButtons();
    if (model.mainPoint < 0)
        EnablePointButtons(false);
    PaintCanvas();
}

// ---- settings

void CObjEditDlg::SpinLineWidth(int value)
{
    // Clamped like the initial value and written to the profile at once, so the next editor starts
    // with it.
    lineWidth = value < 1 ? 1 : (value > 10 ? 10 : value);
    FwProfile::WriteInt(kSection, "Futosa", lineWidth);
    PaintCanvas();
}

void CObjEditDlg::SpinMarker(int value)
{
    markerRadius = value < 3 ? 3 : (value > 10 ? 10 : value);
    FwProfile::WriteInt(kSection, "PosR", markerRadius);
    PaintCanvas();
}

void CObjEditDlg::SetPaletteColour(int n, COLORREF colour)
{
    // n is 0-based, while the number in the profile key is 1-based. The button is invalidated so
    // its swatch is redrawn in the new colour.
    if (n < 0 || n >= kPlusColours)
        return;
    record.palette[n] = colour;
    FwProfile::WriteString(kSection, sjis::Format("refMen%d", n + 1).c_str(), sjis::Format("%ld", static_cast<long>(colour)));
    if (hwnd_)
        InvalidateRect(Item(kIdcObjPalette1 + n), nullptr, TRUE);
    PaintCanvas();
}

void CObjEditDlg::PickColourButton(UINT id)
{
    // Uses the injected dialogs when they are set, and the system ones otherwise.
    FwPropDialogs& d = dialogs ? *dialogs : FwPropDialogs::System();
    if (id == kIdcObjOutlineColour) {
        COLORREF c = outlineColour;
        if (!d.PickColour(hwnd_, &c))
            return;
        outlineColour = c;
        FwProfile::WriteString(kSection, "refLine", sjis::Format("%ld", static_cast<long>(c)));
        InvalidateRect(Item(id), nullptr, TRUE);
        PaintCanvas();
        return;
    }
    // Any other id is a palette button; OnControlCommand calls this only for ids in the palette
    // range.
    const int n = static_cast<int>(id) - kIdcObjPalette1;
    COLORREF c = record.palette[n];
    // A cancelled picker leaves the colour unchanged.
    if (d.PickColour(hwnd_, &c))
        SetPaletteColour(n, c);
}

void CObjEditDlg::DrawColourButton(const DRAWITEMSTRUCT& item)
{
    // Draws an owner-drawn colour button: a push-button frame, sunk while pressed, with the colour
    // inset 3 pixels and edged in black.
    RECT r = item.rcItem;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    InflateRect(&r, -3, -3);
    const int id = static_cast<int>(item.CtlID);
    const COLORREF c = id == kIdcObjOutlineColour ? outlineColour : record.palette[id - kIdcObjPalette1];
    FwBrush fill(CreateSolidBrush(c));
    FillRect(item.hDC, &r, fill);
    FrameRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// ---- OK and Cancel

void CObjEditDlg::OnOK()
{
    const std::string name = GetItemText(kIdcObjName);
    // A rejected name keeps the editor open.
    if (!CObjEditModel::AcceptName(hwnd_, name))
        return;
    // The name field is zero-filled first, so no bytes of the old name remain past the new one.
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, name.data(), name.size());
    model.Store(record);
    EndDialog(IDOK);
}

void CObjEditDlg::OnCancel()
{
    // Any undo or redo history counts as a change. Yes saves through OnOK, which stays open if the
    // name is rejected; No discards the changes; any other answer keeps the editor open.
    if (model.UndoCount() > 0 || model.RedoCount() > 0) {
        const int answer = ShowMessage(kMsgAskSaveChanges, hwnd_, std::string(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) {
            OnOK();
            return;
        }
        if (answer != IDNO)
            return;
    }
    EndDialog(IDCANCEL);
}

// ---- commands

bool CObjEditDlg::RunCommand(UINT id)
{
    for (const Operation& op : kOperations)
        if (op.id == id) {
            op.run(*this);
            // After stepping the main point, the point buttons are enabled only when its index is
            // a multiple of 3.
            if (model.mainPoint >= 0 && (id == kCmdObjNextPoint || id == kCmdObjPrevPoint))
                EnablePointButtons(model.mainPoint % 3 == 0);
            Refresh();
            return true;
        }
    // Fill 0 removes the block's fill, and 1..kPlusColours pick a palette colour; the range is
    // inclusive at both ends.
    if (id >= kCmdObjFill0 && id <= kCmdObjFill0 + kPlusColours) {
        model.SetBlockFill(static_cast<int>(id - kCmdObjFill0));
        PaintCanvas();
        return true;
    }
    if (id >= kCmdObjPickColour1 && id < kCmdObjPickColour1 + kPlusColours) {
        // The colour comes from the screen pixel at the last right-click as drawn, including
        // anything painted over the picture.
        SetPaletteColour(static_cast<int>(id - kCmdObjPickColour1), BackgroundPixel(rightClick_.x, rightClick_.y));
        return true;
    }
    switch (id) {
    case kCmdObjBlockCopy: {
        // The wait cursor is held for a short moment, then the previous cursor is put back.
        const HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        model.CopyBlock();
        Sleep(100);
        SetCursor(old);
        return true;
    }
    case kCmdObjScaleRatio: ScaleByRatio(); return true;
    case kCmdObjBrighten: ShiftBackground(true); return true;
    case kCmdObjDarken: ShiftBackground(false); return true;
    case kCmdObjBkSet: AskBackground(); return true;
    case kCmdObjBkLast: {
        // Both the path and the type must have been stored by an earlier successful load.
        const std::string path = FwProfile::GetString("Last", "BkImagePath", "");
        const std::string type = FwProfile::GetString("Last", "BkImageExt", "");
        if (!path.empty() && !type.empty())
            LoadBackgroundImage(path, type);
        return true;
    }
    case kCmdObjBkClear: ReleaseBackground(); PaintCanvas(); return true;
    // Only arms trimming; the next band drag crops the picture in Release instead of selecting
    // points.
    case kCmdObjTrim: trimmingArmed = true; return true;
    case kCmdObjBkInvert: inverted = !inverted; PaintCanvas(); return true;
    case kCmdObjImageView: PeekDisplay(&imageViewOnly); return true;
    case kCmdObjGridFront: gridInFront = !gridInFront; PaintCanvas(); return true;
    // Only changes snapping, which nothing on screen shows, so there is no repaint.
    case kCmdObjGridPause: gridPause = !gridPause; return true;
    case kCmdObjBlockLoad: LoadBlock(); return true;
    case kCmdObjBlockSave: SaveBlock(); return true;
    default: return false;
    }
}

void CObjEditDlg::ScaleByRatio()
{
    // The ratios come from the size dialog; cancelling leaves the shape alone.
    CSizeChangeDlg d(hwnd_);
    if (d.DoModal() != IDOK)
        return;
    model.ScaleByRatio(d.ratioH, d.ratioV);
    Refresh();
}

void CObjEditDlg::SetCharacterOutline()
{
    CCharDlg d(hwnd_);
    if (d.DoModal() != IDOK)
        return;
    // A second question guards against replacing the shape.
    if (ShowMessage(kMsgAskOverwriteContent, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The chosen text and font settings are kept in the editor.
    charText = d.text;
    charFont = d.fontFace;
    charBold = d.bold;
    charItalic = d.italic;
    GlyphPoints glyph;
    {
        // The font is selected into a window DC only inside this block, so both are released
        // before the model is changed. Only the first character of the text is traced.
        FwClientDC dc(hwnd_);
        FwFont font(CreateGlyphFont(dc, charFont, charBold != 0, charItalic != 0));
        FwSelect fontSelected(dc, font);
        GetGlyphPoints(hwnd_, dc, FirstCharacterCode(charText), &glyph);
    }
    model.SetGlyphOutline(glyph.points.data(), static_cast<int>(glyph.points.size()), glyph.contours);
    Refresh();
}

void CObjEditDlg::SaveBlock()
{
    // Without a selected block there is nothing to save: no file is touched.
    const std::string text = model.SelectedBlockText();
    if (text.empty())
        return;
    std::string path;
    if (!AskFile(hwnd_, true, "保存するファイルを指定", &path))
        return;
    // An existing file is overwritten unless the user answers No.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ShowMessage(kMsgOverwrite, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    POINT entries[kPlusMaxPoints];
    // The selected block's points, at most kPlusMaxPoints of them, are what gets written.
    const int count = model.GetBlockPoints(model.selectedBlock, entries, nullptr);
    if (!WriteBlockFile(path, entries, count)) {
        ShowMessage(kMsgCreateFailed, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        return;
    }
    // After a successful save, any answer but No opens the folder containing the file.
    if (ShowMessage(kMsgSaved, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) != IDNO)
        OpenFolderInExplorer(path, hwnd_);
}

void CObjEditDlg::LoadBlock()
{
    // The block limit is checked before any file dialog appears.
    if (model.CountBlocks() >= kPlusMaxBlocks) {
        ShowMessage(kMsgBlocksTooMany, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        return;
    }
    std::string path;
    // A cancelled dialog, or a path that no longer exists, ends quietly.
    if (!AskFile(hwnd_, false, "ファイルを指定", &path) || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    std::string bytes;
    if (!ReadBlockFileBytes(path, &bytes, hwnd_))
        return;
    // A positive count from AppendBlockFile turns the point buttons off.
    if (model.AppendBlockFile(bytes) > 0)
        EnablePointButtons(false);
    Refresh();
}

// ---- the tracing picture

void CObjEditDlg::ReleaseBackground()
{
    background_.Release();
    // The sizes are zeroed along with the surface, so code using bkWidth_ and bkHeight_ sees no
    // picture.
    bkWidth_ = bkHeight_ = 0;
}

bool CObjEditDlg::LoadBackgroundImage(const std::string& path, const std::string& typeIn)
{
    std::string type = typeIn;
    // Lower-cases the type, ASCII letters only.
    for (char& c : type)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    int w = 0, h = 0, transparent = -1;
    IPicture* picture = LoadPictureByType(path, type, &w, &h, &transparent);
    if (!picture)
        return false;
    // An empty size gives no bitmap. Either way the picture object is released once rendering is
    // done.
    FwBitmap bitmap(w > 0 && h > 0 ? RenderPictureToBitmap(picture, w, h) : nullptr);
    picture->Release();
    if (!bitmap)
        return false;
    WorkSurfacePair loaded;
    // The new picture is made ready before the old one is released, so a failure keeps the current
    // picture.
    if (!loaded.Adopt(bitmap.Release(), FwClientDC(hwnd_))) {
        ShowMessage(kMsgNoMemory, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    ReleaseBackground();
    background_.TakeFrom(loaded);
    background_.width = w;
    background_.height = h;
    bkWidth_ = w;
    bkHeight_ = h;
    PaintCanvas();
    return true;
}

void CObjEditDlg::AskBackground()
{
    FwPropDialogs& d = dialogs ? *dialogs : FwPropDialogs::System();
    std::string path;
    if (!d.PickFile(hwnd_, ImageOpenFilter, &path))
        return;
    // An empty type means the file is not a recognised image, and it is ignored.
    const std::string type = IsImageFile(path);
    if (type.empty())
        return;
    // Remembered only after a successful load, for the "last picture" command.
    if (LoadBackgroundImage(path, type)) {
        FwProfile::WriteString("Last", "BkImagePath", path);
        FwProfile::WriteString("Last", "BkImageExt", type);
    }
}

COLORREF CObjEditDlg::BackgroundPixel(int x, int y) const
{
    // Read from the window itself, so the colour is what is on screen. CLR_INVALID, as for a point
    // outside the visible area, becomes white.
    HDC dc = GetDC(hwnd_);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd_, dc);
    return c == CLR_INVALID ? RGB(255, 255, 255) : c;
}

bool CObjEditDlg::CropBackground(const RECT& band)
{
    if (!background_.Ready() || W() <= 0 || H() <= 0)
        return false;
    // Converts canvas pixels to picture pixels. A picture 800 wide on a 400-pixel canvas gives sx
    // = 2, so a band starting 50 pixels into the canvas and 100 wide cuts from x = 100 with a
    // width of 200.
    const float sx = static_cast<float>(bkWidth_) / static_cast<float>(W());
    const float sy = static_cast<float>(bkHeight_) / static_cast<float>(H());
    const int left = static_cast<int>(static_cast<float>(band.left - canvas_.left) * sx);
    const int top = static_cast<int>(static_cast<float>(band.top - canvas_.top) * sy);
    const int width = static_cast<int>(static_cast<float>(band.right - band.left) * sx);
    const int height = static_cast<int>(static_cast<float>(band.bottom - band.top) * sy);
    if (width <= 0 || height <= 0)
        return false;
    WorkSurfacePair cut;
    // Made compatible with the current picture's DC, filled from it, then swapped in; a failure
    // leaves the picture as it was.
    if (!cut.Make(background_.dc, width, height)) {
        ShowMessage(kMsgNoMemory, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    BitBlt(cut.dc, 0, 0, width, height, background_.dc, left, top, SRCCOPY);
    ReleaseBackground();
    background_.TakeFrom(cut);
    bkWidth_ = width;
    bkHeight_ = height;
    PaintCanvas();
    return true;
}

void CObjEditDlg::ShiftBackground(bool brighter)
{
    if (!background_.Ready())
        return;
    // Treats the whole picture as a top-down 32-bit DIB, one uint32_t per pixel.
    BITMAPINFO info = TopDownBitmapInfo(bkWidth_, bkHeight_, 32);
    std::vector<uint32_t> pixels(static_cast<size_t>(bkWidth_) * bkHeight_);
    {
        // The pixels are read and written with the picture out of its DC.
        FwSelect unselected(background_.dc, background_.dcFirstBitmap);
        if (GetDIBits(background_.dc, background_.bitmap, 0, bkHeight_, pixels.data(), &info, DIB_RGB_COLORS)) {
            // Each of the three colour bytes moves by 16 and clamps: brightening 100 gives 116 and
            // 250 gives 255; darkening 20 gives 4 and 10 gives 0. The top byte ends as 0.
            for (uint32_t& p : pixels) {
                uint32_t out = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    int c = (p >> shift) & 0xFF;
                    c = brighter ? (c < 240 ? c + 16 : 255) : (c > 15 ? c - 16 : 0);
                    out |= static_cast<uint32_t>(c) << shift;
                }
                p = out;
            }
            SetDIBits(background_.dc, background_.bitmap, 0, bkHeight_, pixels.data(), &info, DIB_RGB_COLORS);
        }
    }
    PaintCanvas();
}

void CObjEditDlg::PeekDisplay(bool* flag)
{
    // A one-off look: the flag is set and painted, held for peekMilliseconds with the thread
    // blocked, then cleared and painted again.
    const int block = model.selectedBlock;
    // Outline-only also hides the selected block during the look; the block is put back
    // afterwards.
    if (flag == &outlineOnly)
        model.selectedBlock = -1;
    // The outline button stays disabled during the look.
    EnableWindow(Item(kIdcObjOutlineOnly), FALSE);
    *flag = true;
    PaintCanvas();
    Sleep(peekMilliseconds);
    *flag = false;
    model.selectedBlock = block;
    EnableWindow(Item(kIdcObjOutlineOnly), TRUE);
    PaintCanvas();
}

// ---- menus

void CObjEditDlg::ShowNewBlockMenu()
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrObjEditBlockMenu));
    if (!menu)
        return;
    RECT b;
    GetWindowRect(Item(kIdcObjNewBlock), &b);
    // The menu is centred under the New Block button, and the choice comes back as a command
    // through RouteCommand.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_CENTERALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, (b.left + b.right) / 2,
                   b.bottom, 0, hwnd_, nullptr);
    // The loaded menu resource is destroyed after tracking.
    DestroyMenu(menu);
}

void CObjEditDlg::ShowContextMenu(int x, int y, UINT keys)
{
    // Uses submenu 0 for empty canvas and 1 for a block, as RightClickMenu reports.
    const int which = RightClickMenu(x, y, keys);
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrObjEditMenu));
    if (!menu)
        return;
    HMENU sub = GetSubMenu(menu, which);
    if (which == 0) {
        // Picture items need a picture; scaling items are greyed while a block is selected.
        const UINT picture = background_.Ready() ? MF_ENABLED : MF_GRAYED;
        for (UINT id : {kCmdObjBkClear, kCmdObjTrim, kCmdObjBrighten, kCmdObjDarken, kCmdObjBkInvert, kCmdObjImageView})
            EnableMenuItem(sub, id, MF_BYCOMMAND | picture);
        const UINT scaling = model.selectedBlock >= 0 ? MF_GRAYED : MF_ENABLED;
        for (UINT id : {kCmdObjEnlarge, kCmdObjEnlargeWidth, kCmdObjEnlargeHeight, kCmdObjShrink, kCmdObjShrinkWidth,
                        kCmdObjShrinkHeight})
            EnableMenuItem(sub, id, MF_BYCOMMAND | scaling);
        CheckMenuItem(sub, kCmdObjGridFront, MF_BYCOMMAND | (gridInFront ? MF_CHECKED : MF_UNCHECKED));
        CheckMenuItem(sub, kCmdObjGridPause, MF_BYCOMMAND | (gridPause ? MF_CHECKED : MF_UNCHECKED));
        CheckMenuItem(sub, kCmdObjBkInvert, MF_BYCOMMAND | (inverted ? MF_CHECKED : MF_UNCHECKED));
    } else {
        // Reordering needs at least two blocks. The block's current fill is checked; its command
        // id is kCmdObjFill0 plus the fill.
        const UINT order = model.CountBlocks() < 2 ? MF_GRAYED : MF_ENABLED;
        EnableMenuItem(sub, kCmdObjToFront, MF_BYCOMMAND | order);
        EnableMenuItem(sub, kCmdObjToBack, MF_BYCOMMAND | order);
        const int fill = model.selectedBlock >= 0 && model.selectedBlock < kPlusMaxBlocks
                             ? model.shape.blockFill[model.selectedBlock]
                             : -1;
        if (fill >= 0 && fill <= kPlusColours)
            CheckMenuItem(sub, kCmdObjFill0 + fill, MF_BYCOMMAND | MF_CHECKED);
    }
    POINT screen = {x, y};
    // The menu is placed at the click, converted to screen coordinates.
    ClientToScreen(hwnd_, &screen);
    TrackPopupMenu(sub, TPM_CENTERALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd_, nullptr);
    DestroyMenu(menu);
}

// ---- messages

bool CObjEditDlg::PreTranslateMessage(MSG& msg)
{
    // The keys belong to the name box while it has the focus, and to a dialog
    // the editor opened while that one is up.
    const bool ours = msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd);
    // Accelerators are skipped while the name box has focus, so keys typed there reach the edit
    // box.
    if (keys_ && hwnd_ && ours && GetFocus() != Item(kIdcObjName) && TranslateAcceleratorW(hwnd_, keys_, &msg))
        return true;
    return FwDialog::PreTranslateMessage(msg);
}

bool CObjEditDlg::RouteCommand(UINT id)
{
    // Menu and accelerator commands try the operation table and the editor's own commands first.
    if (RunCommand(id))
        return true;
    return FwDialog::RouteCommand(id);
}

bool CObjEditDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    if (id == kIdcObjOutlineColour || (id >= kIdcObjPalette1 && id < kIdcObjPalette1 + kPlusColours)) {
        // Colour buttons act only on a click; their other notifications are swallowed.
        if (code == BN_CLICKED)
            PickColourButton(id);
        return true;
    }
    switch (id) {
    case kIdcObjExpandBoth:
    case kIdcObjExpandWidth:
    case kIdcObjExpandHeight:
        // Saved to the profile at once, so the next editor starts with the same axes.
        expandMode = id == kIdcObjExpandWidth ? 1 : (id == kIdcObjExpandHeight ? 2 : 0);
        FwProfile::WriteInt(kSection, "Expand", expandMode);
        return true;
    case kIdcObjHelp: OpenManual("PlusManual", hwnd_); return true;
    case kIdcObjNewBlock: ShowNewBlockMenu(); return true;
    case kIdcObjOutlineOnly: PeekDisplay(&outlineOnly); return true;
    case kIdcObjCharacter: SetCharacterOutline(); return true;
    // Notifications from the name and value boxes are swallowed.
    case kIdcObjName:
    case kIdcObjLineWidth:
    case kIdcObjMarker: return true;
    default: break;
    }
    // IDOK and IDCANCEL bypass the table and go to the base handler.
    if (id != IDOK && id != IDCANCEL && RunCommand(id))
        return true;
    return FwDialog::OnControlCommand(id, code, control);
}

void CObjEditDlg::OnSizeChanged(int width, int height)
{
    HWND frame = Item(kIdcObjCanvas);
    if (!frame)
        return;
    RECT r;
    GetWindowRect(frame, &r);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    // The canvas control grows to fill the client area right and down, stopping 2 pixels short of
    // the edges: a client width of 900 with the control at left 200 gives 698.
    const int w = width - r.left - 2, h = height - r.top - 2;
    if (w <= 0 || h <= 0)
        return;
    MoveWindow(frame, r.left, r.top, w, h, FALSE);
    // canvas_ is recomputed with the margin, and painted_ is cleared so the next erase covers the
    // whole window.
    canvas_ = RECT{r.left + kCanvasMargin, r.top + kCanvasMargin, r.left + w - kCanvasMargin, r.top + h - kCanvasMargin};
    painted_ = false;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CObjEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Cast through short so that positions left of or above the client area, which arrive while
    // capture is held, come out negative.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
        // Taking the focus away from the name box lets the accelerators work again.
        SetFocus(hwnd_);
        Press(x, y, static_cast<UINT>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        // The tooltip is handed the dialog's own mouse moves; the buttons send theirs through the
        // subclassing set up in OnInitDialog.
        if (tooltip_) {
            MSG relay = {hwnd_, message, wParam, lParam, 0, {x, y}};
            SendMessageA(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
        }
        Drag(x, y, static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONUP:
        Release(x, y);
        return 0;
    case WM_RBUTTONUP:
        ShowContextMenu(x, y, static_cast<UINT>(wParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint validate the update region; the canvas is then copied from the
        // work surface directly.
        BeginPaint(hwnd_, &ps);
        EndPaint(hwnd_, &ps);
        PaintCanvas();
        return 0;
    }
    case WM_ERASEBKGND:
        // After the first paint, everything but the canvas and its margin is erased, so the erase
        // never paints over the canvas that PaintCanvas draws. Before that, the default erase
        // runs.
        if (painted_) {
            // Everything but the canvas.
            HDC dc = reinterpret_cast<HDC>(wParam);
            const int saved = SaveDC(dc);
            ExcludeClipRect(dc, canvas_.left - kCanvasMargin, canvas_.top - kCanvasMargin,
                            canvas_.right + kCanvasMargin, canvas_.bottom + kCanvasMargin);
            RECT client;
            GetClientRect(hwnd_, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            RestoreDC(dc, saved);
            return 1;
        }
        break;
    case WM_SIZE:
        OnSizeChanged(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_GETMINMAXINFO:
        // The smallest window size is the opening size, once OnInitDialog has recorded it.
        if (minTrack_.cx > 0) {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = minTrack_.cx;
            info->ptMinTrackSize.y = minTrack_.cy;
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const int id = static_cast<int>(item.CtlID);
        if (id == kIdcObjOutlineColour || (id >= kIdcObjPalette1 && id < kIdcObjPalette1 + kPlusColours)) {
            DrawColourButton(item);
            // A dialog procedure reports the message result through DWLP_MSGRESULT.
            SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        break;
    }
    case WM_NOTIFY: {
        const NMHDR& h = *reinterpret_cast<const NMHDR*>(lParam);
        if (h.code == UDN_DELTAPOS && (h.idFrom == kIdcObjLineWidthSpin || h.idFrom == kIdcObjMarkerSpin)) {
            const NMUPDOWN& u = *reinterpret_cast<const NMUPDOWN*>(lParam);
            // The spin's new value is its position plus the delta, so 3 + 1 gives 4. Returning 0
            // lets the change go through.
            if (h.idFrom == kIdcObjLineWidthSpin)
                SpinLineWidth(u.iPos + u.iDelta);
            else
                SpinMarker(u.iPos + u.iDelta);
            return 0;
        }
        break;
    }
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        char path[MAX_PATH] = "";
        // Only the first dropped file is taken, and a directory is ignored.
        if (DragQueryFileA(drop, 0, path, sizeof path) > 0 &&
            !(GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY)) {
            const std::string type = IsImageFile(path);
            // As with the file dialog, the picture is remembered only after it loads.
            if (!type.empty() && LoadBackgroundImage(path, type)) {
                FwProfile::WriteString("Last", "BkImagePath", path);
                FwProfile::WriteString("Last", "BkImageExt", type);
            }
        }
        // The drop handle is freed however the drop turned out.
        DragFinish(drop);
        return 0;
    }
    default:
        break;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}
