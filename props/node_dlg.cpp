/*
 * Runs the modal property dialog of one document object. Its first row edits the object's size,
 * angle and position. When the object holds a picture, the rest of the dialog previews the picture
 * and can match the node to it, resample it, reduce its colours and crop it by a dragged
 * rectangle. Edits go straight into doc_.objects[index], and the owner hears of them through the
 * optional callbacks refreshView, clampToSlide and rotateSelection. Each picture operation first
 * saves the old picture to one temp file so an undo button can restore it. LayoutPreview sets the
 * imageRect_ and scale values that painting, dragging and cropping all read.
 */
#include "props/node_dlg.h"
#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "core/app_helpers.h"
#include "core/document_pools.h"
#include "core/gifsub.h"
#include "core/message_ids.h"
#include "core/object_record.h"
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "core/show_message.h"
#include "core/work_folder.h"
#include "fw/profile.h"
#include "fw/prop_value.h"
#include "fw/prop_dialogs.h"
#include "fw/sjis.h"
#include "fw/tooltip.h"
#include "fw/wait_cursor.h"
#include "res/node_dialog_ids.h"

namespace {

// Settings section and entry holding the preview background as a decimal COLORREF.
const char kSection[] = "NodeDlg";
const char kBackgroundEntry[] = "refBk";
// Smallest node side in pixels. It is also the floor of each size range, so a slide smaller than
// this still gives lo <= hi.
const int kMinSize = 10;
// A release no more than 3 pixels from the press (distance squared <= 9) counts as a click and
// clears the crop.
const int kClickSlop = 3;
// The band is drawn only once either side of the box reaches 10 pixels.
const int kBandMin = 10;
const double kPi = 3.14159265358979323846;

// Tooltip text for a control id; OnInitDialog attaches it only when that control exists.
struct Tip {
    int id;
    const char* text;
};
const Tip kTips[] = {
    {kIdcNodeActualSize, "ノードの大きさをメモリ内のイメージの\n大きさと同じにします。"},
    {kIdcNodeSameRatio, "ノードの高さと幅の比率を下の基準に合せて\nメモリ内のイメージと同じにします。"},
    {kIdcNodeFitPicture,
     "メモリ内のイメージの大きさをノードの大きさになるように\n変更します。\n※ "
     "原本イメージが大きい場合は、この処理をすることにより\n  ファイルサイズやメモリ使用量が少なくなります。\n　"
     "但し、拡大した場合、画質が劣化します。"},
    {kIdcNodeReduce, "イメージを透過GIFファイルとして保存するときに必要です。"},
    {kIdcNodeCrop, "イメージ内で範囲を指定して、必要部分だけを\n切り抜くことができます。"},
    {kIdcNodeBackground, "透過状態が判別しにくいときは、背景色を変更してください。"},
};

// The picture operations' buttons, hidden together when there is no picture.
const int kPictureButtons[] = {kIdcNodeActualSize, kIdcNodeSameRatio, kIdcNodeFitPicture};

// A control's window rectangle mapped from screen to the dialog's client coordinates; the RECT's
// two corners are mapped as two POINTs.
RECT ControlRect(HWND dialog, int id)
{
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Pins a point into r, edges included. For example, (-5, 300) in {10, 10, 200, 200} becomes (10,
// 200).
POINT ClampInto(POINT p, const RECT& r)
{
    return POINT{std::max(r.left, std::min(r.right, p.x)), std::max(r.top, std::min(r.bottom, p.y))};
}

// The rectangle spanned by two corners, whichever way the drag went.
RECT Ordered(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Callers keep lo <= hi by flooring hi at kMinSize.
int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The number in an edit box, its thousands separators left out.
int NumberOf(HWND dialog, int id)
{
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    std::string digits;
    for (const char* c = text; *c; ++c)
        if (*c != ',')
            digits += *c;
    // atoi stops at the first non-digit and gives 0 for empty text. So "1,024" reads as 1024, and
    // "abc" reads as 0.
    return std::atoi(digits.c_str());
}

// Whole degrees of an angle in radians (one turn taken off above a turn),
// rounded: the view stores whole degrees through a slightly different pi,
// and cutting the fraction off would show some of them one degree short.
int WholeDegrees(double radians)
{
    // Rounding can reach 360, for example at 6.2830 radians; the return folds that to 0.
    if (radians > 2 * kPi)
        radians -= 2 * kPi;
    const int d = static_cast<int>(std::lround(radians * 180.0 / kPi));
    return d >= 360 ? d - 360 : d;
}

// The pen of the rubber band over a pixel of colour c: a colour far from it.
COLORREF BandColour(COLORREF c)
{
    // When c is above the constant, the difference would be negative, so the complement of the 24
    // colour bits is used instead.
    const long v = 16581375L - static_cast<long>(c);
    return v >= 0 ? static_cast<COLORREF>(v) : (c ^ 0xFFFFFF);
}

// A picture of w x h from the picture: drawn at that size, saved in the work
// folder (as BMP to keep every colour, so a transparent colour stays exact,
// otherwise as JPEG) and loaded back. Null when any step fails.
IPicture* Resample(IPicture* picture, int w, int h, bool keepColours)
{
    const std::string folder = GetWorkFolder();
    if (folder.empty() || w <= 0 || h <= 0)
        return nullptr;
    FwBitmap bitmap(RenderPictureToBitmap(picture, w, h));
    if (!bitmap)
        return nullptr;
    const std::string type = keepColours ? "bmp" : "jpeg";
    // The file name is fixed, so each resample overwrites the last one, and Crop writes to the
    // same names.
    const std::string path = folder + "\\tmp." + type;
    if (!SaveBitmapAsImageFile(w, bitmap, path, h, type, 100, 0))
        return nullptr;
    return LoadPictureFile(path, nullptr, nullptr);
}

}  // namespace

// index must be set before DoModal; RunNodeDialog sets it.
CNodeDlg::CNodeDlg(DocumentPools& document, HWND parent)
    : FwDialog(kIddNodeDlg, parent), doc_(document)
{
}

// Releases the offscreen surface that RenderPreviewSurface drew the picture on.
CNodeDlg::~CNodeDlg()
{
    surface_.Release();
}

// Guards access to doc_.objects[index]. The pool must exist, and index must be below both the
// document's object count and kMaxObjects.
bool CNodeDlg::NodeValid() const
{
    const DocumentPools& d = doc_;
    return d.objects && index >= 0 && index < d.header.objectCount && index < kMaxObjects;
}

// Null for an invalid node or an object without a picture. Most picture checks in the dialog start
// here.
IPicture* CNodeDlg::Picture() const
{
    return NodeValid() ? static_cast<IPicture*>(doc_.objects[index].picture) : nullptr;
}

// True for a placeholder picture, as judged by IsPlaceholderPicture. Mouse cropping and the Fit
// button are turned off for it.
bool CNodeDlg::PictureKept() const
{
    return IsPlaceholderPicture(Picture());
}

// Does nothing when the id has no control.
void CNodeDlg::EnableItem(int id, bool on)
{
    if (HWND c = Item(id))
        EnableWindow(c, on ? TRUE : FALSE);
}

// Asks the owner to redraw the view; without a refreshView callback nothing is redrawn.
void CNodeDlg::Refresh()
{
    if (refreshView)
        refreshView();
}

// ---- opening and closing

BOOL CNodeDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    // An invalid node closes the dialog at once with IDCANCEL.
    if (!NodeValid()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Tooltips are optional; if the control cannot be made, the dialog carries on without them.
    tooltip_ = FwCreateTooltip(hwnd_, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    if (tooltip_) {
        // Setting a maximum width makes the tooltip honour the \n line breaks in the tip texts.
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
        for (const Tip& t : kTips)
            if (HWND c = Item(t.id))
                FwAddTool(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(c), TTF_IDISHWND | TTF_SUBCLASS,
                          RECT{0, 0, 0, 0}, t.text);
    }
    // Bitmaps for the arrow and undo buttons. A bitmap that fails to load leaves its button
    // unchanged.
    const struct {
        int id, bitmap;
    } kImages[] = {{kIdcNodeLeft, kIdbNodeLeft},         {kIdcNodeUp, kIdbNodeUp},
                   {kIdcNodeDown, kIdbNodeDown},         {kIdcNodeRight, kIdbNodeRight},
                   {kIdcNodeFitUndo, kIdbNodeUndo},      {kIdcNodeReduceUndo, kIdbNodeUndo},
                   {kIdcNodeCropUndo, kIdbNodeUndo}};
    for (const auto& image : kImages) {
        HBITMAP b = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(image.bitmap),
                                                    IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
        if (b)
            SendMessageA(Item(image.id), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b));
    }
    RECT window;
    GetWindowRect(hwnd_, &window);
    // The template size becomes the minimum tracking size (see WM_GETMINMAXINFO), so the dialog
    // cannot be shrunk below it.
    minimumSize_ = SIZE{window.right - window.left, window.bottom - window.top};

    const DocumentHeader& h = doc_.header;
    const ObjectRecord& r = doc_.objects[index];
    // Size spins run from kMinSize to the slide's size, floored at kMinSize; the angle spin runs
    // from 0 to 359.
    SendMessageA(Item(kIdcNodeWidthSpin), UDM_SETRANGE32, kMinSize, std::max(kMinSize, h.slideWidth));
    SendMessageA(Item(kIdcNodeHeightSpin), UDM_SETRANGE32, kMinSize, std::max(kMinSize, h.slideHeight));
    SendMessageA(Item(kIdcNodeAngleSpin), UDM_SETRANGE32, 0, 359);
    SetSizeControls();
    // The angle shown comes from the record's rotation through ShownAngleOf, counted the opposite
    // way round.
    const int shown = ShownAngleOf(r.rotation);
    SendMessageA(Item(kIdcNodeAngleSpin), UDM_SETPOS32, 0, shown);
    SetDlgItemInt(hwnd_, kIdcNodeAngle, shown, FALSE);
    // Zero until UpdateInfo measures the picture, so the size comparisons see no picture before
    // then.
    imageWidth_ = imageHeight_ = 0;
    SetItemText(kIdcNodeWidthRange, sjis::Format("(%d～%dpx)", kMinSize, h.slideWidth));
    SetItemText(kIdcNodeHeightRange, sjis::Format("(%d～%dpx)", kMinSize, h.slideHeight));

    // hasPicture_ is set once and decides whether the preview, mouse cropping and resize handling
    // are active.
    hasPicture_ = Picture() != nullptr;
    if (hasPicture_) {
        UpdateInfo();
        CheckRadioButton(hwnd_, kIdcNodeByWidth, kIdcNodeByHeight, kIdcNodeByWidth);
        COLORREF colours[256];
        int count = 0, overflow = 0;
        SIZE size = {};
        // Colour reduction is enabled only for a picture that is not a placeholder and whose
        // colours could be collected.
        if (!PictureKept() && CollectPictureColours(colours, &count, &overflow, Picture(), &size))
            EnableItem(kIdcNodeReduce, true);
        // -1 means no transparent colour; any other value has its RGB parts shown.
        const int t = r.transparentColour;
        SetItemText(kIdcNodeTransparent, t == -1 ? std::string("設定なし")
                                                 : sjis::Format("RGB(%d, %d, %d)", GetRValue(t), GetGValue(t),
                                                                GetBValue(t)));
        // strtoul gives 0 (black) for a missing or unparsable entry.
        previewColour_ = static_cast<COLORREF>(
            std::strtoul(FwProfile::GetString(kSection, kBackgroundEntry, "0").c_str(), nullptr, 10));
        // start_ at (-1, -1) marks that no drag has started.
        start_ = POINT{-1, -1};
        LayoutPreview();
    } else {
        // Without a picture the dialog is cut down to its first row.
        CutToFirstRow();
    }
    return TRUE;
}

void CNodeDlg::CutToFirstRow()
{
    // The separator's top marks where the first row ends; the new window height is that plus the
    // frame.
    const RECT line = ControlRect(hwnd_, kIdcNodeSeparator);
    ::SetWindowTextA(hwnd_, "ノードのプロパティ");
    // No sizing border for the one row (the frame is measured without it).
    SetWindowLongPtrA(hwnd_, GWL_STYLE, GetWindowLongPtrA(hwnd_, GWL_STYLE) & ~WS_THICKFRAME);
    // SWP_FRAMECHANGED applies the removed sizing border before the frame is measured; measuring
    // first would count the old border.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    RECT window, client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    // The frame is the window height minus the client height. A 400-high window with a 370-high
    // client gives 30, so the new height is line.top + 30.
    const int frame = (window.bottom - window.top) - client.bottom;
    const int width = window.right - window.left;
    const int height = line.top + frame;
    RECT owner = {};
    // The short window is centred on the owner, or on the work area when there is no owner.
    HWND parent = GetParent(hwnd_);
    if (parent)
        GetWindowRect(parent, &owner);
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &owner, 0);
    const int x = owner.left + ((owner.right - owner.left) - width) / 2;
    const int y = owner.top + ((owner.bottom - owner.top) - height) / 2;
    // The minimum tracking size is reset to the short size; otherwise WM_GETMINMAXINFO would
    // stretch the window back to its full height.
    minimumSize_ = SIZE{width, height};
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_FRAMECHANGED);
}

void CNodeDlg::OnCancel()
{
    // Erases the band while the window still exists, putting back the pixels under it.
    EraseRubberBand();
    start_ = POINT{-1, -1};
    FwDialog::OnCancel();
}

void CNodeDlg::OnDestroy()
{
    // Closes the colour popup and destroys the tooltip before the dialog window goes.
    popup_.Close();
    EraseRubberBand();
    if (tooltip_) {
        ::DestroyWindow(tooltip_);
        tooltip_ = nullptr;
    }
    FwDialog::OnDestroy();
}

// ---- the first row

void CNodeDlg::SetSizeControls()
{
    const ObjectRecord& r = doc_.objects[index];
    // Records hold half sizes and the controls show twice those. So an odd size loses a pixel: 101
    // is stored as 50 and shown as 100.
    SendMessageA(Item(kIdcNodeWidthSpin), UDM_SETPOS32, 0, r.halfWidth * 2);
    SendMessageA(Item(kIdcNodeHeightSpin), UDM_SETPOS32, 0, r.halfHeight * 2);
    SetDlgItemInt(hwnd_, kIdcNodeWidth, r.halfWidth * 2, FALSE);
    SetDlgItemInt(hwnd_, kIdcNodeHeight, r.halfHeight * 2, FALSE);
}

int CNodeDlg::ShownAngleOf(double rotation)
{
    // The angle is shown turned the other way: stored 90 degrees shows as 270, and 0 stays 0
    // rather than 360.
    const int d = WholeDegrees(rotation);
    return d == 0 ? 0 : 360 - d;
}

int CNodeDlg::ShownAngle() const
{
    // Read from the edit box rather than the spin, so typed text counts.
    return NumberOf(hwnd_, kIdcNodeAngle);
}

void CNodeDlg::SpinStep(int spinId, int position, int delta)
{
    // Runs on UDN_DELTAPOS before the spin moves. It sets the record, spin and edit box itself,
    // and WindowProc then stops the spin's own step.
    if (!NodeValid())
        return;
    ObjectRecord& r = doc_.objects[index];
    const DocumentHeader& h = doc_.header;
    if (spinId == kIdcNodeAngleSpin) {
        int v = position + delta;
        // The angle wraps round: 359 + 1 gives 0, and 0 - 1 gives 359.
        v = v > 359 ? 0 : (v < 0 ? 359 : v);
        SendMessageA(Item(kIdcNodeAngleSpin), UDM_SETPOS32, 0, v);
        SetDlgItemInt(hwnd_, kIdcNodeAngle, v, FALSE);
        // rotateSelection receives the angle in the stored direction, 360 - v; for v = 0 that is
        // 360.
        if (rotateSelection)
            rotateSelection(360 - v);
        return;
    }
    const bool width = spinId == kIdcNodeWidthSpin;
    if (!width && spinId != kIdcNodeHeightSpin)
        return;
    // A step past either end stays at the end of the range.
    const int v = Clamp(position + delta, kMinSize, std::max(kMinSize, width ? h.slideWidth : h.slideHeight));
    (width ? r.halfWidth : r.halfHeight) = v / 2;
    // The record stores v / 2, and the spin and edit show v clamped into the range.
    SendMessageA(Item(spinId), UDM_SETPOS32, 0, v);
    SetDlgItemInt(hwnd_, width ? kIdcNodeWidth : kIdcNodeHeight, v, FALSE);
    // After a size change the picture buttons are enabled again unless the node now equals the
    // picture's size. Same Ratio also needs the two ratios to differ.
    if (hasPicture_) {
        const int w = r.halfWidth * 2, hh = r.halfHeight * 2;
        const bool same = w == imageWidth_ && hh == imageHeight_;
        for (int id : kPictureButtons)
            EnableItem(id, !same);
        // Ratios are compared in whole tenths. A picture of 400 x 300 on a node of 200 x 160 gives
        // 20 against 18, so they differ.
        const bool ratioDiffers = w > 0 && hh > 0 && imageWidth_ * 10 / w != imageHeight_ * 10 / hh;
        EnableItem(kIdcNodeSameRatio, !same && ratioDiffers);
        UpdateInfo();
    }
    Refresh();
}

void CNodeDlg::Move(int dx, int dy)
{
    if (!NodeValid())
        return;
    ObjectRecord& r = doc_.objects[index];
    // Each arrow click moves the centre in the record by one pixel.
    r.centreX += dx;
    r.centreY += dy;
    Refresh();
}

// ---- the picture's facts

void CNodeDlg::UpdateInfo()
{
    IPicture* picture = Picture();
    // Without a picture, only the picture buttons are disabled.
    if (!picture) {
        for (int id : kPictureButtons)
            EnableItem(id, false);
        return;
    }
    for (int id : kPictureButtons)
        EnableItem(id, true);
    // The node size for the ratio comes from the edit boxes, so it reflects what was typed.
    const int nodeW = NumberOf(hwnd_, kIdcNodeWidth), nodeH = NumberOf(hwnd_, kIdcNodeHeight);
    // Measures the picture into imageWidth_ and imageHeight_, which the size operations and Crop
    // read.
    GetPictureSize(picture, hwnd_, &imageWidth_, &imageHeight_);
    SetItemText(kIdcNodePictureSize, sjis::Format("%d × %d", imageWidth_, imageHeight_));
    // A picture whose size cannot be had shows no ratio.
    SetItemText(kIdcNodeRatioX, imageWidth_ > 0 ? sjis::Format("%d %%", static_cast<int>(nodeW * 100.0 / imageWidth_))
                                                : std::string("- %"));
    SetItemText(kIdcNodeRatioY, imageHeight_ > 0
                                    ? sjis::Format("%d %%", static_cast<int>(nodeH * 100.0 / imageHeight_))
                                    : std::string("- %"));
    const ObjectRecord& r = doc_.objects[index];
    const int w = r.halfWidth * 2, h = r.halfHeight * 2;
    // Equal sizes disable every picture button, while equal tenths ratios disable only Same Ratio.
    // For example, a 200-wide node on a 400-wide picture shows 50 %.
    if (w == imageWidth_ && h == imageHeight_) {
        for (int id : kPictureButtons)
            EnableItem(id, false);
    } else if (w > 0 && h > 0 && imageHeight_ * 10 / h == imageWidth_ * 10 / w) {
        EnableItem(kIdcNodeSameRatio, false);
    }
    SetItemText(kIdcNodeMemorySize,
                InsertThousandsSeparators(std::to_string(GetPictureByteSize(picture))) + "byte");
    // Only the node's size can change for a picture kept as its bytes alone.
    if (PictureKept())
        EnableItem(kIdcNodeFitPicture, false);
}

// ---- size operations

bool CNodeDlg::CorrectedSize(int* w, int* h) const
{
    // Reads the node's size and fits one side to the picture's ratio. Returns false when any size
    // is unknown or the ratio already matches exactly in float.
    const ObjectRecord& r = doc_.objects[index];
    *w = r.halfWidth * 2;
    *h = r.halfHeight * 2;
    if (imageWidth_ <= 0 || imageHeight_ <= 0 || *w <= 0 || *h <= 0)
        return false;
    // By height keeps h and sets w = ratio * h; otherwise w is kept. For example, a 400 x 300
    // picture on a 200 x 200 node, by width, gives h = 0.75 * 200 = 150.
    if (IsDlgButtonChecked(hwnd_, kIdcNodeByHeight) == BST_CHECKED) {
        const float ratio = static_cast<float>(imageWidth_) / static_cast<float>(imageHeight_);
        if (static_cast<float>(*w) / static_cast<float>(*h) == ratio)
            return false;
        *w = static_cast<int>(ratio * *h);
    } else {
        const float ratio = static_cast<float>(imageHeight_) / static_cast<float>(imageWidth_);
        if (static_cast<float>(*h) / static_cast<float>(*w) == ratio)
            return false;
        *h = static_cast<int>(ratio * *w);
    }
    return true;
}

void CNodeDlg::ActualSize()
{
    if (!Picture() || imageWidth_ <= 0 || imageHeight_ <= 0)
        return;
    const DocumentHeader& h = doc_.header;
    ObjectRecord& r = doc_.objects[index];
    // The picture's size, kept within kMinSize and the slide's size. A 5000-wide picture on a
    // 1024-wide slide gives a node 1024 wide.
    const int w = Clamp(imageWidth_, kMinSize, std::max(kMinSize, h.slideWidth));
    const int hh = Clamp(imageHeight_, kMinSize, std::max(kMinSize, h.slideHeight));
    r.halfWidth = w / 2;
    r.halfHeight = hh / 2;
    SetSizeControls();
    // clampToSlide lets the owner pull the node back inside the slide after the resize.
    if (clampToSlide)
        clampToSlide(index);
    Refresh();
    for (int id : kPictureButtons)
        EnableItem(id, false);
}

void CNodeDlg::SameRatio()
{
    if (!Picture())
        return;
    int w = 0, h = 0;
    if (!CorrectedSize(&w, &h))
        return;
    ObjectRecord& r = doc_.objects[index];
    r.halfWidth = w / 2;
    r.halfHeight = h / 2;
    if (clampToSlide)
        clampToSlide(index);
    // The controls are set after the owner's clamp, so they show what the record holds.
    SetSizeControls();
    Refresh();
    EnableItem(kIdcNodeSameRatio, false);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// ---- the picture operations and their undo copy

bool CNodeDlg::SaveUndoCopy()
{
    // Writes the current picture to one fixed temp file. Each operation overwrites the last copy,
    // so every undo button restores the latest one.
    IPicture* picture = Picture();
    const std::string folder = GetWorkFolder();
    if (!picture || folder.empty())
        return false;
    const std::string path = folder + "\\temp.tmp";
    FILE* f = std::fopen(path.c_str(), "w+b");
    if (!f)
        return false;
    const int written = WritePicture(f, 0, picture);
    // The copy counts as written only if fclose also succeeds, since buffered bytes are written
    // out there.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed)
        return false;
    // undoPath_ is set only when both the write and the close succeed.
    undoPath_ = path;
    return true;
}

void CNodeDlg::ReplacePicture(IPicture* picture)
{
    ObjectRecord& r = doc_.objects[index];
    // The record holds one reference; the old picture is released before the new pointer is
    // stored.
    if (IPicture* old = r.picture)
        old->Release();
    r.picture = picture;
}

void CNodeDlg::RestorePicture(int button)
{
    if (undoPath_.empty() || !NodeValid())
        return;
    FILE* f = std::fopen(undoPath_.c_str(), "rb");
    if (!f)
        return;
    // The size is measured with 64-bit seeks. An empty file, one whose size cannot be read, or one
    // of 0x7FFFFFFF bytes or more restores nothing.
    long long size = -1;
    if (_fseeki64(f, 0, SEEK_END) == 0) {
        size = _ftelli64(f);
        _fseeki64(f, 0, SEEK_SET);
    }
    IPicture* restored = nullptr;
    if (size > 0 && size < 0x7FFFFFFF) {
        // The whole file is read into a movable global block of its size, and ReadPicture builds
        // the picture from it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
        if (block)
            restored = ReadPicture(f, block, static_cast<DWORD>(size));
    }
    std::fclose(f);
    // The picture is swapped only once the saved one has been read back.
    if (!restored)
        return;
    ReplacePicture(restored);
    // The copy is used once: clearing its path stops a second restore.
    undoPath_.clear();
    Refresh();
    UpdateInfo();
    LayoutPreview();
    // button is the undo button that was pressed.
    EnableItem(button, false);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void CNodeDlg::FitPictureToNode()
{
    IPicture* picture = Picture();
    // RefuseKeptPictureEdit returning true ends the operation.
    if (!picture || RefuseKeptPictureEdit(picture, hwnd_))
        return;
    // Undo is offered only when the copy was saved. Fit's undo button takes over from Reduce's,
    // since they share the file.
    if (SaveUndoCopy()) {
        EnableItem(kIdcNodeFitUndo, true);
        EnableItem(kIdcNodeReduceUndo, false);
    }
    int w = 0, h = 0;
    // When no correction applies (the ratio already matches, or a size is unknown), the node's own
    // size is used.
    if (!CorrectedSize(&w, &h)) {
        const ObjectRecord& r = doc_.objects[index];
        w = r.halfWidth * 2;
        h = r.halfHeight * 2;
    }
    bool keep = false;
    IPicture* resampled = nullptr;
    {
        FwWaitCursor wait;
        // With a transparent colour, the user chooses whether Resample keeps exact colours; Cancel
        // ends the fit.
        if (doc_.objects[index].transparentColour != -1) {
            const int answer = ShowMessage(kMsgAskKeepTransparency, hwnd_, std::string(),
                                           MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return;
            keep = answer == IDYES;
        }
        resampled = Resample(picture, w, h, keep);
    }
    if (!resampled) {
        ShowMessage(kMsgPictureFailed, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        return;
    }
    // Node and picture take the same size, which is why every picture button is disabled
    // afterwards.
    imageWidth_ = w;
    imageHeight_ = h;
    ObjectRecord& r = doc_.objects[index];
    r.halfWidth = w / 2;
    r.halfHeight = h / 2;
    SetSizeControls();
    ReplacePicture(resampled);
    Refresh();
    SetItemText(kIdcNodePictureSize, sjis::Format("%d × %d", w, h));
    SetItemText(kIdcNodeMemorySize,
                InsertThousandsSeparators(std::to_string(GetPictureByteSize(resampled))) + "byte");
    for (int id : kPictureButtons)
        EnableItem(id, false);
    LayoutPreview();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void CNodeDlg::ReduceColours()
{
    if (!Picture() || RefuseKeptPictureEdit(Picture(), hwnd_))
        return;
    if (SaveUndoCopy()) {
        EnableItem(kIdcNodeReduceUndo, true);
        EnableItem(kIdcNodeFitUndo, false);
    }
    // PictureToGif receives the picture pointer and transparent colour by address. The picture it
    // leaves is stored only when it reports success.
    ObjectRecord& r = doc_.objects[index];
    IPicture* picture = r.picture;
    int transparent = r.transparentColour;
    int done = 0;
    {
        FwWaitCursor wait;
        done = CGIFSub().PictureToGif(hwnd_, &picture, &transparent);
    }
    if (!done)
        return;
    r.picture = picture;
    UpdateInfo();
    Refresh();
    InvalidateRect(hwnd_, nullptr, TRUE);
    ShowMessage(kMsgReducedTo256, hwnd_, std::string(), MB_OK | MB_ICONINFORMATION);
}

void CNodeDlg::Crop()
{
    IPicture* picture = Picture();
    // Needs the positive scales that LayoutPreview sets.
    if (!picture || scaleX_ <= 0 || scaleY_ <= 0 || RefuseKeptPictureEdit(picture, hwnd_))
        return;
    // The chosen rectangle in picture pixels; one without width or height crops nothing.
    int x = static_cast<int>((cropRect_.left - imageRect_.left) / scaleX_);
    // The crop is converted from dialog pixels to picture pixels. A left 50 pixels past imageRect_
    // at scale 0.5 gives x = 100.
    int y = static_cast<int>((cropRect_.top - imageRect_.top) / scaleY_);
    int w = static_cast<int>((cropRect_.right - cropRect_.left) / scaleX_);
    int h = static_cast<int>((cropRect_.bottom - cropRect_.top) / scaleY_);
    // x and y are pinned into the picture, and w and h are cut to what remains, so a box running
    // past the right edge is shortened.
    x = Clamp(x, 0, imageWidth_);
    y = Clamp(y, 0, imageHeight_);
    w = std::min(w, imageWidth_ - x);
    h = std::min(h, imageHeight_ - y);
    if (w < 1 || h < 1)
        return;
    if (ShowMessage(kMsgAskTrim, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The copy is saved only after the user confirms, and its undo button is enabled only if the
    // save worked.
    const bool saved = SaveUndoCopy();
    EraseRubberBand();
    start_ = POINT{-1, -1};
    EnableItem(kIdcNodeCrop, false);
    EnableItem(kIdcNodeCropUndo, saved);

    const std::string folder = GetWorkFolder();
    FwClientDC screen(hwnd_);
    // The picture is drawn full size on the surface, so the cut takes picture pixels rather than
    // the scaled preview.
    if (folder.empty() || !RenderPreviewSurface(screen, imageWidth_, imageHeight_))
        return;
    const int t = doc_.objects[index].transparentColour;
    FwBitmap cut(CreateCompatibleBitmap(screen, w, h));
    if (!cut)
        return;
    {
        FwMemoryDC mem(screen);
        FwSelect keep(mem, cut);
        // Without transparency the part is copied 1:1 and saved as JPEG. With transparency the
        // bitmap is first filled with that colour, TransparentBlt copies the other pixels, and the
        // result is saved as PNG with that colour.
        if (t == -1) {
            SetStretchBltMode(mem, HALFTONE);
            SetBrushOrgEx(mem, 0, 0, nullptr);
            StretchBlt(mem, 0, 0, w, h, surface_.dc, x, y, w, h, SRCCOPY);
        } else {
            FwBrush fill(CreateSolidBrush(static_cast<COLORREF>(t)));
            RECT all = {0, 0, w, h};
            FillRect(mem, &all, fill);
            TransparentBlt(mem, 0, 0, w, h, surface_.dc, x, y, w, h, static_cast<UINT>(t));
        }
    }
    const std::string type = t == -1 ? "jpeg" : "png";
    const std::string path = folder + "\\tmp." + type;
    const int written = t == -1 ? SaveBitmapAsImageFile(w, cut, path, h, type, 100, 0)
                                : SaveBitmapWithTransparency(cut, h, w, path, type, t, 0);
    if (!written)
        return;
    int lw = 0, lh = 0, transparent = t;
    // Reads the cut file back as the new picture.
    IPicture* loaded = LoadPictureByType(path, type, &lw, &lh, &transparent);
    // The picture is swapped only once the cut one has been read back.
    if (!loaded)
        return;
    ReplacePicture(loaded);
    UpdateInfo();
    LayoutPreview();
    InvalidateRect(hwnd_, nullptr, TRUE);
    Refresh();
}

void CNodeDlg::SetPreviewColour(COLORREF colour)
{
    previewColour_ = colour;
    // Stored as a decimal number, the form OnInitDialog reads back.
    FwProfile::WriteString(kSection, kBackgroundEntry, std::to_string(static_cast<unsigned long>(colour)));
    // Repaints only when the window exists.
    if (hwnd_) {
        InvalidateRect(Item(kIdcNodeBackground), nullptr, TRUE);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

// ---- the preview

bool CNodeDlg::RenderPreviewSurface(HDC like, int shownWidth, int shownHeight)
{
    IPicture* picture = Picture();
    if (!picture)
        return false;
    int w = 0, h = 0;
    // Measures the picture at its own size, which HoldPlaceholderToShown may then lower.
    GetPictureSize(picture, hwnd_, &w, &h);
    // A picture kept as its bytes alone is drawn at no more than its place.
    HoldPlaceholderToShown(picture, shownWidth, shownHeight, w, h);
    // A surface that cannot be made (a picture too large for memory) leaves
    // the preview empty rather than drawing from nothing.
    if (w <= 0 || h <= 0 || !surface_.Make(like, w, h))
        return false;
    RECT all = {0, 0, w, h};
    // White is painted first, so transparent areas of the picture render over white.
    FillRect(surface_.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    // Render takes the source in HIMETRIC from the top (hh) with a negative height, since HIMETRIC
    // runs upward.
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    return SUCCEEDED(picture->Render(surface_.dc, 0, 0, w, h, 0, hh, hw, -hh, nullptr));
}

void CNodeDlg::LayoutPreview()
{
    // Emptied first, so any early return leaves nothing painted and mouse cropping off.
    imageRect_ = RECT{};
    IPicture* picture = Picture();
    if (!picture || !hwnd_)
        return;
    int w = 0, h = 0;
    GetPictureSize(picture, hwnd_, &w, &h);
    const RECT frame = ControlRect(hwnd_, kIdcNodePreview);
    const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    if (w <= 0 || h <= 0 || fw <= 0 || fh <= 0)
        return;
    int sw = w, sh = h;
    // A picture that fits is shown at 1:1. A larger one is scaled by the tighter ratio: 800 x 400
    // into 400 x 300 gives s = min(0.5, 0.75) = 0.5, shown as 400 x 200.
    if (w <= fw && h <= fh) {
        scaleX_ = scaleY_ = 1.0f;
    } else {
        const float s = std::min(static_cast<float>(fw) / w, static_cast<float>(fh) / h);
        scaleX_ = scaleY_ = s;
        sw = static_cast<int>(w * s);
        sh = static_cast<int>(h * s);
    }
    // Centred in the frame. In the example above, y = frame.top + 50.
    const int x = frame.left + (fw - sw) / 2, y = frame.top + (fh - sh) / 2;
    imageRect_ = RECT{x, y, x + sw, y + sh};
}

void CNodeDlg::PaintPreview(HDC dc, const RECT& control)
{
    FwBrush back(CreateSolidBrush(previewColour_));
    FillRect(dc, &control, back);
    // Laid out again on every paint, so a resize or a new picture shows at once.
    LayoutPreview();
    if (IsRectEmpty(&imageRect_) ||
        !RenderPreviewSurface(dc, imageRect_.right - imageRect_.left, imageRect_.bottom - imageRect_.top))
        return;
    const RECT frame = ControlRect(hwnd_, kIdcNodePreview);
    RECT at = imageRect_;
    // imageRect_ is in dialog coordinates while the DC is the control's, hence the shift by the
    // frame's origin.
    OffsetRect(&at, -frame.left, -frame.top);
    const int t = doc_.objects[index].transparentColour;
    if (t == -1) {
        // HALFTONE stretching needs the brush origin reset. TransparentBlt scales the same way but
        // lets the background show through pixels of the transparent colour.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, surface_.dc, 0, 0, surface_.width,
                   surface_.height, SRCCOPY);
    } else {
        TransparentBlt(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, surface_.dc, 0, 0,
                       surface_.width, surface_.height, static_cast<UINT>(t));
    }
    const int line = doc_.objects[index].lineColour;
    // A line colour other than -1 frames the picture.
    if (line != -1) {
        FwBrush frameBrush(CreateSolidBrush(static_cast<COLORREF>(line)));
        FrameRect(dc, &at, frameBrush);
    }
}

// ---- the rubber band

void CNodeDlg::DrawRubberBand(const RECT& box)
{
    FwClientDC dc(hwnd_);
    // The previous band is erased first, restoring its pixels, so only one band is on screen at a
    // time.
    EraseRubberBand();
    const int w = box.right - box.left, h = box.bottom - box.top;
    // Saves the pixels under the box one pixel larger each way, since the outline covers its right
    // and bottom edges.
    bandSaved_.Reset(CreateCompatibleBitmap(dc, w + 1, h + 1));
    if (bandSaved_) {
        FwMemoryDC mem(dc);
        FwSelect keep(mem, bandSaved_);
        BitBlt(mem, 0, 0, w + 1, h + 1, dc, box.left, box.top, SRCCOPY);
        bandRect_ = RECT{box.left, box.top, box.left + w + 1, box.top + h + 1};
    }
    // The dotted pen's colour is chosen to contrast with the pixel at the box's top-left corner.
    FwPen pen(CreatePen(PS_DOT, 1, BandColour(GetPixel(dc, box.left, box.top))));
    FwSelect keepPen(dc, pen);
    POINT corners[5] = {{box.left, box.top}, {box.left + w, box.top}, {box.left + w, box.top + h},
                        {box.left, box.top + h}, {box.left, box.top}};
    Polyline(dc, corners, 5);
}

void CNodeDlg::EraseRubberBand()
{
    // With nothing saved, or no window, only the rectangle is cleared.
    if (!bandSaved_ || !hwnd_) {
        bandRect_ = RECT{};
        return;
    }
    FwClientDC dc(hwnd_);
    {
        FwMemoryDC mem(dc);
        FwSelect keep(mem, bandSaved_);
        // Copies the saved pixels back over the band.
        BitBlt(dc, bandRect_.left, bandRect_.top, bandRect_.right - bandRect_.left, bandRect_.bottom - bandRect_.top,
               mem, 0, 0, SRCCOPY);
    }
    bandSaved_.Reset();
    bandRect_ = RECT{};
}

void CNodeDlg::OnMouseDown(POINT p)
{
    // No part of a picture kept as its bytes alone can be cut out.
    if (!hasPicture_ || IsRectEmpty(&imageRect_) || PictureKept())
        return;
    dragging_ = true;
    // The start is pinned inside the shown picture, and the mouse is captured so the drag is
    // followed outside the window.
    start_ = ClampInto(p, imageRect_);
    SetCapture(hwnd_);
}

void CNodeDlg::OnMouseMove(POINT p)
{
    if (!dragging_)
        return;
    const RECT box = Ordered(start_, ClampInto(p, imageRect_));
    // A box under kBandMin on both sides is not drawn, and the last band stays.
    if (box.right - box.left >= kBandMin || box.bottom - box.top >= kBandMin)
        DrawRubberBand(box);
}

void CNodeDlg::OnMouseUp(POINT p)
{
    if (!dragging_)
        return;
    dragging_ = false;
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    end_ = p;
    const int dx = p.x - start_.x, dy = p.y - start_.y;
    // Uses the unpinned release point. For example, dx 2 and dy 2 give 8 <= 9, so the release is a
    // click and clears band, start and crop.
    if (dx * dx + dy * dy <= kClickSlop * kClickSlop) {
        EraseRubberBand();
        start_ = POINT{-1, -1};
        cropRect_ = RECT{};
        EnableItem(kIdcNodeCrop, false);
        return;
    }
    end_ = ClampInto(p, imageRect_);
    RECT box = Ordered(start_, end_);
    // The crop is the box clipped to the picture.
    IntersectRect(&cropRect_, &box, &imageRect_);
    // A band along one edge has no width or height: there is nothing to crop.
    const bool something = static_cast<int>((cropRect_.right - cropRect_.left) / scaleX_) >= 1 &&
                           static_cast<int>((cropRect_.bottom - cropRect_.top) / scaleY_) >= 1;
    // A box lying along one edge has zero width or height after conversion, so Crop stays
    // disabled.
    EnableItem(kIdcNodeCrop, something);
}

// ---- the colour button

void CNodeDlg::DrawColourButton(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    // Drawn by hand: a push-button frame that looks pressed while selected, the caption at the
    // left (grey when disabled) and a colour swatch 8 pixels in from the right.
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    char text[64] = "";
    ::GetWindowTextA(item.hwndItem, text, sizeof text);
    RECT label = r;
    label.left += 6;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(item.hwndItem) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextA(dc, text, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const int side = (r.bottom - r.top) - 8;
    RECT swatch = {r.right - side - 8, r.top + 4, r.right - 8, r.bottom - 4};
    FwBrush colour(CreateSolidBrush(previewColour_));
    FillRect(dc, &swatch, colour);
    FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(dc, &r);
    }
}

void CNodeDlg::OnColourPicked(COLORREF colour)
{
    // kFwNoColour from the popup means nothing was chosen.
    if (colour != kFwNoColour)
        SetPreviewColour(colour);
}

void CNodeDlg::OnColourOther()
{
    COLORREF chosen = previewColour_;
    // Uses the dialogs object set by the owner, otherwise the system one.
    FwPropDialogs& d = dialogs ? *dialogs : FwPropDialogs::System();
    if (d.PickColour(hwnd_, &chosen))
        SetPreviewColour(chosen);
}

// ---- messages

bool CNodeDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    // Only clicks are handled here; other notifications go to the base class.
    if (code != BN_CLICKED)
        return FwDialog::OnControlCommand(id, code, control);
    switch (id) {
    case kIdcNodeLeft: Move(-1, 0); return true;
    case kIdcNodeRight: Move(1, 0); return true;
    case kIdcNodeUp: Move(0, -1); return true;
    case kIdcNodeDown: Move(0, 1); return true;
    case kIdcNodeActualSize: ActualSize(); return true;
    case kIdcNodeSameRatio: SameRatio(); return true;
    case kIdcNodeFitPicture: FitPictureToNode(); return true;
    case kIdcNodeReduce: ReduceColours(); return true;
    case kIdcNodeCrop: Crop(); return true;
    // All three undo buttons restore the same saved copy; the id tells RestorePicture which button
    // to disable.
    case kIdcNodeFitUndo:
    case kIdcNodeReduceUndo:
    case kIdcNodeCropUndo:
        RestorePicture(static_cast<int>(id));
        return true;
    case kIdcNodeBackground: {
        RECT anchor;
        GetWindowRect(control, &anchor);
        // The popup opens at the button with the current colour, an entry for choosing another
        // colour and the dialog's font. This dialog is passed as the receiver.
        FwColourPopup::Options options = {previewColour_, std::string(), "その他...",
                                          reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0))};
        popup_.Open(hwnd_, anchor, options, this);
        return true;
    }
    default:
        return FwDialog::OnControlCommand(id, code, control);
    }
}

LRESULT CNodeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message is relayed to the tooltip first.
    FwRelayToTooltip(tooltip_, hwnd_, message, wParam, lParam);
    switch (message) {
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == UDN_DELTAPOS) {
            const NMUPDOWN* step = reinterpret_cast<const NMUPDOWN*>(lParam);
            SpinStep(static_cast<int>(header->idFrom), step->iPos, step->iDelta);
            // Non-zero: the dialog has set the position and the text itself.
            return 1;
        }
        break;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == kIdcNodePreview) {
            PaintPreview(item->hDC, item->rcItem);
            return TRUE;
        }
        if (item && item->CtlID == kIdcNodeBackground) {
            DrawColourButton(*item);
            return TRUE;
        }
        break;
    }
    // On resize any band is dropped, since its saved pixels no longer match. The preview control
    // is then stretched to the client area less a 2-pixel margin, at least 1 x 1, and laid out
    // again.
    case WM_SIZE:
        if (hasPicture_ && Item(kIdcNodePreview)) {
            RECT client;
            GetClientRect(hwnd_, &client);
            const RECT frame = ControlRect(hwnd_, kIdcNodePreview);
            EraseRubberBand();
            start_ = POINT{-1, -1};
            EnableItem(kIdcNodeCrop, false);
            SetWindowPos(Item(kIdcNodePreview), nullptr, 0, 0, std::max(1L, client.right - 2 - frame.left),
                         std::max(1L, client.bottom - 2 - frame.top), SWP_NOZORDER | SWP_NOMOVE);
            LayoutPreview();
            InvalidateRect(hwnd_, nullptr, TRUE);
        }
        break;
    case WM_GETMINMAXINFO:
        // minimumSize_ stays 0 until OnInitDialog sets it; until then default processing applies.
        if (minimumSize_.cx > 0) {
            MINMAXINFO& info = *reinterpret_cast<MINMAXINFO*>(lParam);
            info.ptMinTrackSize.x = minimumSize_.cx;
            info.ptMinTrackSize.y = minimumSize_.cy;
            return 0;
        }
        break;
    // Presses always go to OnMouseDown, which ignores them without a picture; moves and releases
    // are taken only during a drag.
    case WM_LBUTTONDOWN:
        OnMouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) {
            OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (dragging_) {
            OnMouseUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}

void RunNodeDialog(DocumentPools& document, HWND owner,
                   const std::function<void(CNodeDlg&)>& prepare)
{
    const DocumentPools& d = document;
    const int sel = d.header.mainSelection;
    // The main selection must name a valid object, by the same test as NodeValid, or no dialog
    // opens.
    if (!d.objects || sel < 0 || sel >= d.header.objectCount || sel >= kMaxObjects)
        return;
    CNodeDlg dialog(document, owner);
    dialog.index = sel;
    // prepare runs after index is set and before DoModal, so it can set the dialog's public
    // members such as its callbacks.
    if (prepare)
        prepare(dialog);
    dialog.DoModal();
}
