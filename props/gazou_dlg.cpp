/*
 * Edits the picture of one document object in a modal dialog. The picture is rendered into the
 * working surface. Jobs such as trim, blur or the whole-image filters read params and the
 * selections and draw into result_, which is scaled into a preview. Execute(true) also copies
 * result_ over the working image. ImageStepStacks keeps undo and redo steps as image files,
 * written and read back through SaveStep and LoadStep. On OK the working image is written to a
 * temporary file, read back as a new IPicture and swapped into the object record after an undo
 * snapshot.
 */
#include "props/gazou_dlg.h"
#include "fw/dialog_owner.h"
#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>
#include <algorithm>
#include <cmath>
#include "core/app_helpers.h"
#include "core/doc_messages.h"
#include "core/view_hints.h"
#include "core/document_context.h"
#include "core/document_pools.h"
#include "core/mathsub.h"
#include "core/picture_budget.h"
#include "core/picture_extensions.h"
#include "core/picture_helpers.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "filters/filter.h"
#include "fw/file_dialog.h"
#include "fw/profile.h"
#include "fw/prop_dialogs.h"
#include "fw/sjis.h"
#include "fw/tooltip.h"
#include "fw/wait_cursor.h"
#include "render/figure.h"
#include "res/image_dialog_ids.h"

namespace {

// Bitmap buttons along the top, in the order of their bitmap resources: entry i gets resource
// kIdbGazouButton0 + i in OnInitDialog, and OnDestroy frees the same pictures.
const int kTopButtons[10] = {kIdcGazouReset,  kIdcGazouSelectAll, kIdcGazouRemoveLast, kIdcGazouClearAll,
                             kIdcGazouCopy,   kIdcGazouUndo,      kIdcGazouRedo,       kIdcGazouBlackFile,
                             kIdcGazouWhiteFile, kIdcGazouHelp};

struct Tip {
    int id;
    const char* text;
};
// Tooltip text per control id. MakeTooltips attaches an entry only when its control exists in the
// dialog.
const Tip kTips[] = {
    {kIdcGazouExecute, "【処理実行】\n保存対象イメージが、プレビューに\n表示されているイメージになるように\n処理を実行します。"},
    {kIdcGazouReset, "【リセット】\n原本イメージを読み直します。\n※ 現在までの変更はすべてなくなりますのでご注意ください。"},
    {kIdcGazouSelectAll, "【全域選択】\n選択範囲をイメージの最大サイズに設定します。\n※ 他に選択があるときは、解除されます。\n(Ctrl+A)"},
    {kIdcGazouRemoveLast, "【直前選択解除】\n最後の選択を解除します。\n(BackSpace)"},
    {kIdcGazouClearAll, "【全選択解除】\nすべての選択を解除します。\n(Esc)"},
    {kIdcGazouCopy, "【コピー】\n現在のイメージをクリップボードへコピーします。\n(Ctrl+C)"},
    {kIdcGazouUndo, "【アンドゥ】\n元に戻す\n(Ctrl+Z)"},
    {kIdcGazouRedo, "【リドゥ】\nやり直し\n(Ctrl+Y)"},
    {kIdcGazouBlackFile, "【黒透過ファイル作成】\n保存対象イメージから\n黒色に近い色の程度で透過率を変えて\nアルファ値をセットしたファイルを\n作成します。"},
    {kIdcGazouWhiteFile, "【白透過ファイル作成】\n保存対象イメージから\n白色に近い色の程度で透過率を変えて\nアルファ値をセットしたファイルを\n作成します。"},
    {kIdcGazouHelp, "【ヘルプ】\n取扱説明書を表示します。"},
    {kIdcGazouCount, "現在の範囲選択数を表示しています。\n※ イメージ内をドラッグ＆ドロップして範囲を指定できます。"},
    {kIdcGazouRadial, "最初の選択範囲の内側または外側を放射状にボカシします。\n※ 選択範囲がないときは、イメージの中央から全体をボカシします。"},
    {kIdcGazouGraded, "チェックがあるとき、\n指定範囲の内側または外側に向けて\n階調を付けてぼかします。"},
    {kIdcGazouBulge, "最初の選択範囲の中央を中心にして\n全体にイメージを膨張させます。"},
    {kIdcGazouPinch, "最初の選択範囲の中央を中心にして\n全体にイメージを収縮させます。"},
    {kIdcGazouRipple, "選択範囲の中央からイメージを波状にします。"},
    {kIdcGazouKeepOriginal, "チェックがあるとき、\n膨張・収縮によって生じた余白に元のイメージを残します。"},
    {kIdcGazouReplaceOne, "イメージ内の「前色」として指定した色を\n「後色」として指定した色に置換します。"},
    {kIdcGazouReplaceAll, "イメージ内の「前色」として指定した色を\n「後色」として指定した色に、\n「前色」以外の色を「前色以外」として\n指定した色に置換します。"},
    {kIdcGazouBeforeColour, "置換の対象となる色を指定してください。"},
    {kIdcGazouAfterColour, "置換後の色を指定してください。"},
    {kIdcGazouOtherColour, "置換の対象以外の色に適用する色を指定してください。"},
    {kIdcGazouGradientBlack, "イメージ内の色がRGB(0, 0, 0)のときに適用する色を指定してください。"},
    {kIdcGazouGradientStop1, "イメージ内の色が位置1のときに適用する色を指定してください。"},
    {kIdcGazouGradientStop2, "イメージ内の色が位置2のときに適用する色を指定してください。"},
    {kIdcGazouGradientStop3, "イメージ内の色が位置3のときに適用する色を指定してください。\n※ 変化地点が2点のときは、RGB(255, 255, 255)のときに適用する色になります。"},
    {kIdcGazouGradientStop4, "イメージ内の色が位置4のときに適用する色を指定してください。"},
    {kIdcGazouGradientStop5, "イメージ内の色が位置5のときに適用する色を指定してください。\n※ 変化地点が4点のときは、RGB(255, 255, 255)のときに適用する色になります。"},
    {kIdcGazouGradientStop6, "イメージ内の色が位置6のときに適用する色を指定してください。"},
    {kIdcGazouGradientWhite, "イメージ内の色がRGB(255, 255, 255)のときに適用する色を指定してください。"},
};

// The six slider rows: left label, trackbar, right label, value label.
struct SliderIds {
    int left, track, right, value;
};
// Indexed by the row numbers that JobSliderRows fills. UpdateJobControls hides every row at or
// beyond the count it returns.
const SliderIds kRows[6] = {
    {kIdcGazouRowLabel1, kIdcGazouRowTrack1, kIdcGazouRowRight1, kIdcGazouRowValue1},
    {kIdcGazouRowLabel2, kIdcGazouRowTrack2, kIdcGazouRowRight2, kIdcGazouRowValue2},
    {kIdcGazouRowLabel3, kIdcGazouRowTrack3, kIdcGazouRowRight3, kIdcGazouRowValue3},
    {kIdcGazouRowLabel4, kIdcGazouRowTrack4, kIdcGazouRowRight4, kIdcGazouRowValue4},
    {kIdcGazouRowLabel5, kIdcGazouRowTrack5, kIdcGazouRowRight5, kIdcGazouRowValue5},
    {kIdcGazouRowLabel6, kIdcGazouRowTrack6, kIdcGazouRowRight6, kIdcGazouRowValue6},
};
// Gradient colour buttons in the order of params.grade, so ColourOfButton maps entry i to
// params.grade[i]. With 2 stops, UpdateJobControls shows entries 0 to 3. With 4 stops it shows
// entries 0 to 5.
const int kGradientButtons[kGradientColoursMax] = {
    kIdcGazouGradientBlack, kIdcGazouGradientStop1, kIdcGazouGradientStop2, kIdcGazouGradientStop3,
    kIdcGazouGradientStop4, kIdcGazouGradientStop5, kIdcGazouGradientStop6, kIdcGazouGradientWhite};

// The option controls of each job, shown only while it is the job.
const std::vector<int> kJobOptions[kImageJobCount] = {
    {},
    {kIdcGazouSmooth, kIdcGazouFrosted, kIdcGazouMotion, kIdcGazouRadial, kIdcGazouInside, kIdcGazouOutside,
     kIdcGazouGraded},
    {kIdcGazou256, kIdcGazouGrey},
    {},
    {},
    {kIdcGazouStopsLabel, kIdcGazouStops, kIdcGazouStopsSpin},
    {kIdcGazouOutline, kIdcGazouHorizontal, kIdcGazouVertical},
    {kIdcGazouMosaic, kIdcGazouCrystal},
    {kIdcGazouBulge, kIdcGazouPinch, kIdcGazouRipple, kIdcGazouKeepOriginal},
    {kIdcGazouReplaceOne, kIdcGazouReplaceAll, kIdcGazouBeforeLabel, kIdcGazouBeforeColour, kIdcGazouAfterLabel,
     kIdcGazouAfterColour},
};

// The combo order is the params.selShape value. ShowShapeControls shows the corner count only for
// shapes after kShapeEllipse.
const char* const kShapeNames[4] = {"矩形", "楕円形", "多角形", "星形"};
// Entry 0 is a blank item that the combo starts on. The index picked is handed to
// ApplyGradientPreset.
const char* const kGradientPresetNames[6] = {" ", "位置均等", "色反転", "左右色交換", "レインボー色",
                                             "サーモグラフィー色"};

// A picture of w x h placed in box: its own size centred when it fits,
// otherwise scaled down with its proportions kept.
RECT FitInto(int w, int h, const RECT& box)
{
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0)
        return RECT{box.left, box.top, box.left, box.top};
    int fw = w, fh = h;
    // A picture as wide or as tall as the box is scaled by the smaller ratio. For example, 400x200
    // in a 200x200 box gives sx 0.5 and sy 1, so it becomes 200x100, centred 50 pixels down.
    if (w >= bw || h >= bh) {
        const float sx = (float)bw / (float)w, sy = (float)bh / (float)h;
        if (sy > sx) {
            fw = bw;
            fh = (int)(h * sx);
        } else {
            fh = bh;
            fw = (int)(w * sy);
        }
    }
    const int x = box.left + (bw - fw) / 2, y = box.top + (bh - fh) / 2;
    return RECT{x, y, x + fw, y + fh};
}

// Returns the control's screen rectangle mapped into the dialog's client coordinates. Both corners
// are mapped as two POINTs.
RECT ControlRect(HWND dialog, int id)
{
    RECT r = {};
    HWND control = GetDlgItem(dialog, id);
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, (POINT*)&r, 2);
    return r;
}

// Normalises two drag corners so left <= right and top <= bottom, whichever direction the drag
// went.
RECT Ordered(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

POINT ClampInto(POINT p, const RECT& r)
{
    // Pulls each coordinate inside r, edges included. A point left of r takes r.left.
    return POINT{std::max(r.left, std::min(r.right, p.x)), std::max(r.top, std::min(r.bottom, p.y))};
}

void StretchInto(WorkSurfacePair& to, const WorkSurfacePair& from)
{
    // Nothing is drawn unless both surfaces are ready. Otherwise the whole of from is scaled onto
    // the whole of to.
    if (!to.Ready() || !from.Ready())
        return;
    SetStretchBltMode(to.dc, HALFTONE);
    // HALFTONE stretching needs the brush origin set again after the mode changes, so it is reset
    // to the surface's origin.
    SetBrushOrgEx(to.dc, 0, 0, nullptr);
    StretchBlt(to.dc, 0, 0, to.width, to.height, from.dc, 0, 0, from.width, from.height, SRCCOPY);
}

// The export type of a chosen file: bmp, png or tiff ("tif" is tiff); empty
// for anything else.
std::string ExportType(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("\\/");
    // A dot before the last separator belongs to a folder name, so the path has no extension:
    // "a.b\\c" gives an empty type.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    const std::string type = PictureTypeOfExtension(path.substr(dot + 1));
    return type == "bmp" || type == "png" || type == "tiff" ? type : std::string();
}

// The system save dialog, used when no askExportPath hook is set. It returns false on cancel, and
// otherwise gives the chosen path in *path.
bool AskExportPathSystem(HWND owner, std::string* path)
{
    char file[MAX_PATH] = "無題";
    static const char filter[] =
        "透過BITMAPファイル(*.bmp)\0*.bmp\0透過PNGファイル(*.png)\0*.png\0透過TIFFファイル(*.tiff)\0*.tiff\0";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = FwDialogOwner(owner);
    ofn.lpstrFilter = filter;
    // The filter index counts from 1, so the dialog opens on the PNG entry, matching the default
    // extension.
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    // nMaxFile counts characters. For this char buffer that equals its byte size, MAX_PATH.
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrTitle = "保存するファイルを指定";
    ofn.lpstrDefExt = "png";
    ofn.Flags = OFN_PATHMUSTEXIST;
    if (!FwFileDialog::Run(FwFileDialog::kSave, ofn))
        return false;
    *path = file;
    return true;
}

} // namespace

CGazouDlg::CGazouDlg(DocumentPools& document, HWND parent)
    : FwDialog(kIddGazouDlg, parent), doc_(document)
{
    // The step stacks call back into this dialog to write and read the working image, so steps_
    // must not outlive it.
    steps_ = std::make_unique<ImageStepStacks>([this](bool undo, int slot) { return SaveStep(undo, slot); },
                                               [this](const std::string& path) { return LoadStep(path); });
}

CGazouDlg::~CGazouDlg()
{
    // The step files on disk are also removed here, whichever way the dialog ended.
    steps_->DeleteStepFiles();
}

// ---- the working image

bool CGazouDlg::SetWorkingImage(IPicture* picture)
{
    // A picture kept as its bytes alone (a document's picture that cannot be
    // shown, or a step read back while the budget of decoded pixels is taken)
    // would make its grey placeholder the working image, and the save would
    // write that back in place of the picture.
    if (!picture || IsPlaceholderPicture(picture))
        return false;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    FwClientDC screen(hwnd_);
    if (!screen)
        return false;
    // HIMETRIC is hundredths of a millimetre, 2540 to the inch. A width of 2540 on a 96 dpi screen
    // gives 96 pixels.
    const int w = MulDiv(hw, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    const int h = MulDiv(hh, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    if (w <= 0 || h <= 0)
        return false;
    WorkSurfacePair made;
    if (!made.Make(screen, w, h))
        return false;
    // With a transparent key, the surface is first filled with that colour. Any pixel the render
    // leaves untouched then carries the key.
    if (transparentColour != (COLORREF)-1) {
        FwBrush fill(CreateSolidBrush(transparentColour));
        RECT all = {0, 0, w, h};
        FillRect(made.dc, &all, fill);
    }
    // The source starts at hh and has a negative height because HIMETRIC runs bottom-up. A failed
    // render returns before working_ is touched.
    if (FAILED(picture->Render(made.dc, 0, 0, w, h, 0, hh, hw, -hh, nullptr)))
        return false;
    // working_ is replaced only after a complete render. Every earlier failure leaves the previous
    // working image in place.
    working_.TakeFrom(made);
    return true;
}

bool CGazouDlg::LoadWorkingFromRecord()
{
    DocumentPools& d = doc_;
    // The index is checked against the document before the record is read. On false the caller
    // keeps the working image it had.
    if (!d.objects || objectIndex < 0 || objectIndex >= d.header.objectCount)
        return false;
    IPicture* picture = d.objects[objectIndex].picture;
    if (SetWorkingImage(picture))
        return true;
    // A picture kept as its bytes alone is told of (the dialog then ends).
    RefuseKeptPictureEdit(picture, hwnd_ ? GetWindow(hwnd_, GW_OWNER) : nullptr);
    return false;
}

std::string CGazouDlg::StepType() const
{
    // A picture without a key steps through jpeg. A keyed one uses png, which keeps the key
    // colour.
    return transparentColour == (COLORREF)-1 ? "jpeg" : "png";
}

// Writes the working image as an undo or redo step file and returns its path. It returns an empty
// string when there is no work folder, no ready image, or the write fails.
std::string CGazouDlg::SaveStep(bool undo, int slot)
{
    const std::string folder = GetWorkFolder();
    if (folder.empty() || !working_.Ready())
        return std::string();
    const std::string path = ImageStepStacks::StepPath(folder, undo, slot, StepType());
    // The writer follows StepType: jpeg with no key, or png with transparentColour passed as the
    // key.
    const int written = transparentColour == (COLORREF)-1
                            ? SaveBitmapAsImageFile(working_.width, working_.bitmap, path, working_.height, "jpeg",
                                                    100, 0)
                            : SaveBitmapWithTransparency(working_.bitmap, working_.height, working_.width, path,
                                                         "png", (int)transparentColour, 0);
    return written ? path : std::string();
}

bool CGazouDlg::LoadStep(const std::string& path)
{
    // The type comes from the file itself through IsImageFile, so a step read back need not match
    // StepType.
    const std::string type = IsImageFile(path);
    if (type.empty())
        return false;
    // The key goes in as the current transparent colour. The loader may update it along with the
    // size.
    int w = 0, h = 0, key = (int)transparentColour;
    IPicture* picture = LoadPictureByType(path, type, &w, &h, &key);
    if (!picture)
        return false;
    const bool ok = SetWorkingImage(picture);
    // Only the rendered pixels are kept, so the loaded picture is released whether or not the
    // render succeeded.
    picture->Release();
    return ok;
}

void CGazouDlg::RefreshPreviewFromWorking()
{
    // Shows the working image unchanged, for when no job result applies, such as after a job
    // switch or a clear.
    StretchInto(preview_, working_);
    RedrawPreview();
}

void CGazouDlg::ShowResultInPreview(WorkSurfacePair& result)
{
    // Only draws into the preview surface. Callers invalidate the control themselves.
    StretchInto(preview_, result);
}

void CGazouDlg::RedrawPreview()
{
    // Invalidates without erasing, because the owner-draw handler paints the whole control.
    if (hwnd_)
        InvalidateRect(Item(kIdcGazouPreview), nullptr, FALSE);
}

void CGazouDlg::RedrawFrame()
{
    if (hwnd_)
        InvalidateRect(Item(kIdcGazouSaveFrame), nullptr, FALSE);
}

void CGazouDlg::ShowCount()
{
    // For example "(2/N)", where N is kMaxSelections.
    if (hwnd_)
        SetItemText(kIdcGazouCount, sjis::Format("(%d/%d)", (int)selections_.size(), kMaxSelections));
}

void CGazouDlg::ClearTransparentPreview()
{
    // Repaints the frame only when the transparency preview was on.
    if (transparentPreview_) {
        transparentPreview_ = false;
        RedrawFrame();
    }
}

// ---- controls

HWND CGazouDlg::Item(int id) const
{
    if (!hwnd_)
        return nullptr;
    // Child handles are cached once per dialog window. A new hwnd_ throws the cache away and walks
    // the children again.
    if (controlsOf_ != hwnd_) {
        controls_.clear();
        controlsOf_ = hwnd_;
        // One walk of the children instead of one per look-up.
        for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            controls_.emplace_back(GetDlgCtrlID(child), child);
    }
    for (const auto& c : controls_)
        if (c.first == id)
            return c.second;
    // An id not found among the cached children falls back to a plain GetDlgItem look-up.
    return GetDlgItem(hwnd_, id);
}

void CGazouDlg::ShowItem(int id, bool show)
{
    HWND control = Item(id);
    // Only a change: most of the option controls keep their state.
    if (control && ((GetWindowLongPtrA(control, GWL_STYLE) & WS_VISIBLE) != 0) != show)
        ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CGazouDlg::CheckItem(int id, bool checked)
{
    if (HWND control = Item(id))
        SendMessageA(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CGazouDlg::CheckOneOf(int first, int last, int checked)
{
    // Checks only `checked` within first..last and unchecks the rest. This needs those ids to be
    // consecutive in the resource.
    for (int id = first; id <= last; ++id)
        CheckItem(id, id == checked);
}

// ---- opening, layout and closing

BOOL CGazouDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
    if (icon) {
        SendMessageA(hwnd_, WM_SETICON, ICON_BIG, (LPARAM)icon);
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, (LPARAM)icon);
    }
    // A manual left open would stand over the picture being worked on; the
    // dialog's help button brings it back.
    HideManualWindow();
    // Each top button's image is loaded from consecutive resource ids. A bitmap that fails to load
    // leaves that button without an image.
    for (int i = 0; i < 10; ++i) {
        HBITMAP b = (HBITMAP)LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdbGazouButton0 + i),
                                        IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
        if (b)
            SendMessageA(Item(kTopButtons[i]), BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)b);
    }
    accelerators_ = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrGazouAccel));
    RECT window;
    GetWindowRect(hwnd_, &window);
    // The template size, kept as the smallest size the window can be dragged to and as the
    // reference for PlaceWindow.
    initialSize_ = SIZE{window.right - window.left, window.bottom - window.top};
    frameRect_ = ControlRect(hwnd_, kIdcGazouSaveFrame);
    // Without a usable picture the dialog ends at once as cancelled, and the rest of the setup is
    // skipped.
    if (!LoadWorkingFromRecord()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    RECT previewClient;
    GetClientRect(Item(kIdcGazouPreview), &previewClient);
    // A one-pixel inset leaves room for the black frame that DrawPreviewControl draws around the
    // control.
    InflateRect(&previewClient, -1, -1);
    previewRect_ = FitInto(working_.width, working_.height, previewClient);
    {
        FwClientDC screen(hwnd_);
        // The sizes are kept at 1 or more, so a picture that fits to nothing still gets a surface.
        preview_.Make(screen, std::max(1, (int)(previewRect_.right - previewRect_.left)),
                      std::max(1, (int)(previewRect_.bottom - previewRect_.top)));
    }
    StretchInto(preview_, working_);
    ShowCount();
    // The parameters are read before the combos and spins are set from them.
    params.Read();
    for (const char* name : kShapeNames)
        SendMessageA(Item(kIdcGazouShape), CB_ADDSTRING, 0, (LPARAM)name);
    SendMessageA(Item(kIdcGazouShape), CB_SETCURSEL, (WPARAM)params.selShape, 0);
    for (const char* name : kGradientPresetNames)
        SendMessageA(Item(kIdcGazouGradientList), CB_ADDSTRING, 0, (LPARAM)name);
    SendMessageA(Item(kIdcGazouGradientList), CB_SETCURSEL, 0, 0);
    SendMessageA(Item(kIdcGazouTopSpin), UDM_SETRANGE32, kMinCorners, kMaxCorners);
    SendMessageA(Item(kIdcGazouTopSpin), UDM_SETPOS32, 0, params.topCount);
    SendMessageA(Item(kIdcGazouStopsSpin), UDM_SETRANGE32, 2, kGradientStopsMax);
    SendMessageA(Item(kIdcGazouStopsSpin), UDM_SETPOS32, 0, params.changePos);
    ShowShapeControls();
    dragging_ = false;
    dragStart_ = POINT{-1, -1};
    UpdateJobControls();
    PlaceWindow();
    // initialised_ is set only after PlaceWindow. Its resize therefore skips Layout in WM_SIZE,
    // and Layout then runs once here.
    initialised_ = true;
    Layout();
    return TRUE;
}

void CGazouDlg::MakeTooltips()
{
    // Balloon tips that show even when the dialog is inactive, with a width cap so the multi-line
    // texts wrap.
    tooltip_ = FwCreateTooltip(hwnd_, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    if (!tooltip_)
        return;
    SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
    for (const Tip& t : kTips)
        if (HWND c = Item(t.id))
            FwAddTool(tooltip_, hwnd_, (UINT_PTR)c, TTF_IDISHWND | TTF_SUBCLASS, RECT{0, 0, 0, 0}, t.text);
}

void CGazouDlg::PlaceWindow()
{
    // The place stored at the last close. A stored size of zero in both directions means none was
    // kept.
    const int px = FwProfile::GetInt(kGazouSection, "LastPX", 0), py = FwProfile::GetInt(kGazouSection, "LastPY", 0);
    const int sx = FwProfile::GetInt(kGazouSection, "LastSX", 0), sy = FwProfile::GetInt(kGazouSection, "LastSY", 0);
    if (sx == 0 && sy == 0)
        return;   // the template centres the dialog
    RECT desk;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &desk, 0);
    // The position is clamped so the window, at its template size, stays inside the work area. A
    // position stored past the right edge is pulled left, and a negative one becomes 0.
    const int left = std::max(0, std::min((int)px, (int)(desk.right - initialSize_.cx)));
    const int top = std::max(0, std::min((int)py, (int)(desk.bottom - initialSize_.cy)));
    // Never smaller than the template size.
    const int w = std::max((int)sx, (int)initialSize_.cx), h = std::max((int)sy, (int)initialSize_.cy);
    // The size it was closed at is mostly the size it opens at: then only moved.
    if (sx == 0 || (w == initialSize_.cx && h == initialSize_.cy))
        SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    else
        SetWindowPos(hwnd_, nullptr, left, top, w, h, SWP_NOZORDER);
}

void CGazouDlg::SaveWindowPlace()
{
    RECT r;
    // Nothing is written without a live window whose rectangle can be read.
    if (!hwnd_ || !GetWindowRect(hwnd_, &r))
        return;
    FwProfile::WriteInt(kGazouSection, "LastPX", r.left);
    FwProfile::WriteInt(kGazouSection, "LastPY", r.top);
    FwProfile::WriteInt(kGazouSection, "LastSX", r.right - r.left);
    FwProfile::WriteInt(kGazouSection, "LastSY", r.bottom - r.top);
}

void CGazouDlg::Layout()
{
    HWND frame = Item(kIdcGazouSaveFrame);
    if (!frame)
        return;
    RECT client;
    GetClientRect(hwnd_, &client);
    const RECT now = ControlRect(hwnd_, kIdcGazouSaveFrame);
    // Stretches the save frame to 2 pixels inside the client's right and bottom edges, keeping its
    // top-left. Each side stays at 1 pixel or more.
    SetWindowPos(frame, nullptr, 0, 0, std::max(1, (int)(client.right - 2 - now.left)),
                 std::max(1, (int)(client.bottom - 2 - now.top)), SWP_NOMOVE | SWP_NOZORDER);
    // Re-read, because DrawSaveFrame uses it to place imageRect_ in dialog coordinates for the
    // mouse.
    frameRect_ = ControlRect(hwnd_, kIdcGazouSaveFrame);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void CGazouDlg::OnDestroy()
{
    SaveWindowPlace();
    // The tooltip window is destroyed and forgotten before the dialog goes.
    if (tooltip_)
        ::DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    for (int id : kTopButtons) {
        // The buttons' pictures go with the dialog.
        FwBitmap picture((HBITMAP)SendMessageA(Item(id), BM_GETIMAGE, IMAGE_BITMAP, 0));
    }
}

void CGazouDlg::OnOK()
{
    // Nothing happens unless the user answers yes. A no leaves the dialog open with its edits.
    if (DocMessage(kMsgAskSaveAndClose, std::string(), MB_YESNO | MB_ICONQUESTION, hwnd_) != IDYES)
        return;
    DocumentPools& d = doc_;
    // A record with no picture skips the commit and still closes, saving the parameters.
    const bool hasPicture = d.objects && objectIndex >= 0 && objectIndex < d.header.objectCount &&
                            (IPicture*)d.objects[objectIndex].picture;
    if (hasPicture) {
        if (!CommitPicture()) {
            // Nothing is lost: the edits and their steps stay for another try.
            DocMessage(kMsgTempWriteFailed, std::string(), MB_OK | MB_ICONSTOP, hwnd_);
            return;
        }
        // The views are redrawn and the document is marked modified only after the record holds
        // the new picture.
        NotifyViews(EditingView(), kHintRedraw);
        MarkDocumentModified();
        UpdateStatusBar(0);
    }
    params.Write();
    // The step files are removed after a successful close. A failed commit returned above with
    // them kept.
    steps_->DeleteStepFiles();
    FwDialog::OnOK();
}

void CGazouDlg::OnCancel()
{
    // Puts back the screen under any rubber band before the window goes.
    EndRubberBand();
    params.Write();
    steps_->DeleteStepFiles();
    FwDialog::OnCancel();
}

bool CGazouDlg::CommitPicture()
{
    DocumentPools& d = doc_;
    // Refuses a missing record, an out-of-range index or an empty working image. In each case the
    // document is unchanged.
    if (!d.objects || objectIndex < 0 || objectIndex >= d.header.objectCount || !working_.Ready())
        return false;
    ObjectRecord& r = d.objects[objectIndex];
    if (!(IPicture*)r.picture)
        return false;
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return false;
    // The same type rule as StepType: jpeg without a key, png with one.
    const std::string type = transparentColour == (COLORREF)-1 ? "jpeg" : "png";
    // Always tmp.jpeg or tmp.png in the work folder, overwriting any earlier file of that name.
    const std::string path = folder + "\\tmp." + type;
    const int written = type == "jpeg" ? SaveBitmapAsImageFile(working_.width, working_.bitmap, path,
                                                               working_.height, "jpeg", 100, 0)
                                       : SaveBitmapWithTransparency(working_.bitmap, working_.height,
                                                                    working_.width, path, "png",
                                                                    (int)transparentColour, 0);
    if (!written)
        return false;
    int w = 0, h = 0, key = (int)transparentColour;
    // The new picture is read before the old one goes.
    IPicture* fresh = LoadPictureByType(path, type, &w, &h, &key);
    if (!fresh)
        return false;
    // Only now is the document about to change: a failed write leaves no
    // empty step to undo.
    TakeUndoSnapshot();
    // The record takes the new picture's reference, and the old picture is released only after the
    // swap.
    IPicture* old = r.picture;
    r.picture = fresh;
    if (old)
        old->Release();
    return true;
}

// ---- selections

void CGazouDlg::AddSelection(const RECT& screen)
{
    // Ignored at kMaxSelections, or before DrawSaveFrame has set a non-empty imageRect_.
    if ((int)selections_.size() >= kMaxSelections || imageRect_.right <= imageRect_.left)
        return;
    // Both corners are clamped into the fitted picture, then converted to image pixels. The shape
    // and corner count current at this moment are stored with the selection.
    RECT s = Ordered(ClampInto(POINT{screen.left, screen.top}, imageRect_),
                     ClampInto(POINT{screen.right, screen.bottom}, imageRect_));
    const RECT image = ScreenToImage(s, imageRect_, working_.width, working_.height);
    selections_.push_back({image, SelectionCodeOf(params.selShape, params.topCount)});
    ShowCount();
    // Trim and blur preview at once with the new selection. Other jobs wait for a control change
    // or Execute.
    if (params.job == kJobTrim || params.job == kJobBlur)
        Execute(false);
}

void CGazouDlg::SelectAll()
{
    selections_.clear();
    // Replaces every selection with one covering the whole image in the current shape. No job is
    // previewed.
    selections_.push_back(
        {RECT{0, 0, working_.width, working_.height}, SelectionCodeOf(params.selShape, params.topCount)});
    ShowCount();
    RedrawFrame();
}

void CGazouDlg::RemoveLastSelection()
{
    if (selections_.empty())
        return;
    selections_.pop_back();
    ShowCount();
    // Removing the only selection goes through ClearSelections. The preview then returns to the
    // working image instead of running a job with nothing selected.
    if (selections_.empty()) {
        ClearSelections();
        return;
    }
    RedrawFrame();
    Execute(false);
}

void CGazouDlg::ClearSelections()
{
    // A drag in progress is dropped, and capture is released only if this window still holds it.
    if (dragging_) {
        dragging_ = false;
        if (GetCapture() == hwnd_)
            ReleaseCapture();
    }
    EndRubberBand();
    // (-1, -1) marks that no drag has started. WM_LBUTTONUP tests x >= 0.
    dragStart_ = POINT{-1, -1};
    selections_.clear();
    ShowCount();
    RefreshPreviewFromWorking();
    RedrawFrame();
}

void CGazouDlg::ShowShapeControls()
{
    // The corner count label, edit and spin apply only to the polygon and star shapes.
    for (int id : {kIdcGazouTopLabel, kIdcGazouTopCount, kIdcGazouTopSpin})
        ShowItem(id, params.selShape > kShapeEllipse);
}

void CGazouDlg::DrawRubberBand(const RECT& box)
{
    // The band is drawn straight onto the dialog's screen DC. The pixels beneath it are saved
    // first, and the previous band is erased, so only one band is ever shown.
    FwClientDC dc(hwnd_);
    EndRubberBand();
    // The +1 includes the right and bottom edge pixels of the outline: a box from 10 to 20 saves
    // 11 pixels.
    const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    bandSaved_.Reset(CreateCompatibleBitmap(dc, w, h));
    if (bandSaved_) {
        FwMemoryDC mem(dc);
        FwSelect keep(mem, bandSaved_);
        BitBlt(mem, 0, 0, w, h, dc, box.left, box.top, SRCCOPY);
        bandRect_ = RECT{box.left, box.top, box.left + w, box.top + h};
    }
    const RECT inner = {box.left, box.top, box.right, box.bottom};
    const std::vector<POINT> outline = SelectionOutline(inner, SelectionCodeOf(params.selShape, params.topCount));
    if (params.selShape == kShapeEllipse) {
        POINT two[2] = {{inner.left, inner.top}, {inner.right, inner.bottom}};
        DrawFigureAtZoom(1.0f, dc, kFigureEllipse, two, -1, RGB(255, 0, 0), 1, 0, 0, 1);
    } else if (params.selShape == kShapeRectangle) {
        POINT four[4] = {{inner.left, inner.top}, {inner.right, inner.top}, {inner.right, inner.bottom},
                         {inner.left, inner.bottom}};
        DrawFigureAtZoom(1.0f, dc, 4, four, -1, RGB(255, 0, 0), 1, 0, 0, 1);
    } else if (outline.size() >= 4) {
        DrawFigureAtZoom(1.0f, dc, (int)outline.size() - 1, outline.data(), -1, RGB(255, 0, 0), 1, 0, 0, 1);
    }
}

void CGazouDlg::EndRubberBand()
{
    // Without a saved band, or after the window has gone, there is nothing to restore.
    if (!bandSaved_ || !hwnd_)
        return;
    FwClientDC dc(hwnd_);
    FwMemoryDC mem(dc);
    {
        FwSelect keep(mem, bandSaved_);
        BitBlt(dc, bandRect_.left, bandRect_.top, bandRect_.right - bandRect_.left, bandRect_.bottom - bandRect_.top,
               mem, 0, 0, SRCCOPY);
    }
    // The saved pixels are freed and the rectangle emptied, so a second call does nothing.
    bandSaved_.Reset();
    bandRect_ = RECT{};
}

// ---- jobs

void CGazouDlg::SelectJob(int job)
{
    // Clamped into 0 .. kImageJobCount-1. The job radio buttons are consecutive ids from
    // kIdcGazouJob0, checked in the same order.
    params.job = std::max(0, std::min(kImageJobCount - 1, job));
    if (hwnd_)
        CheckOneOf(kIdcGazouJob0, kIdcGazouJob0 + kImageJobCount - 1, kIdcGazouJob0 + params.job);
}

void CGazouDlg::SetSliderRow(int row, const JobSliderRow& r)
{
    const SliderIds& ids = kRows[row];
    ::SetWindowTextA(Item(ids.left), r.left);
    HWND track = Item(ids.track);
    // The range is set before the position, with the redraw on the last range message, so the
    // thumb is placed within the new range.
    SendMessageA(track, TBM_SETRANGEMIN, FALSE, r.minimum);
    SendMessageA(track, TBM_SETRANGEMAX, TRUE, r.maximum);
    // r.value points at the params field the row edits. The thumb and the value label both read
    // the stored value.
    SendMessageA(track, TBM_SETPOS, TRUE, *r.value);
    ::SetWindowTextA(Item(ids.right), r.right);
    ::SetWindowTextA(Item(ids.value), sjis::Format("(%d)", *r.value).c_str());
}

void CGazouDlg::UpdateJobControls()
{
    if (!hwnd_)
        return;
    // The job radios are re-checked first, then every job's option controls are shown only for the
    // current job.
    SelectJob(params.job);
    for (int j = 0; j < kImageJobCount; ++j)
        for (int id : kJobOptions[j])
            ShowItem(id, j == params.job);
    // Option states as the parameters hold them.
    CheckOneOf(kIdcGazouSmooth, kIdcGazouRadial,
                     params.bokashiFil == 0 ? kIdcGazouSmooth
                     : params.bokashiFil == 1 ? kIdcGazouFrosted
                     : params.bokashiFil == 2 ? kIdcGazouMotion
                                              : kIdcGazouRadial);
    CheckOneOf(kIdcGazouInside, kIdcGazouOutside,
                     params.bokashiHani == 0 ? kIdcGazouInside : kIdcGazouOutside);
    CheckItem(kIdcGazouGraded, params.bokashiGrade);
    // Graded blur is disabled while the radial filter (bokashiFil 3) is chosen.
    EnableWindow(Item(kIdcGazouGraded), params.bokashiFil != 3);
    CheckOneOf(kIdcGazou256, kIdcGazouGrey, params.delCol == 0 ? kIdcGazou256 : kIdcGazouGrey);
    CheckOneOf(kIdcGazouOutline, kIdcGazouVertical,
                     params.edge == 0 ? kIdcGazouOutline : params.edge == 1 ? kIdcGazouHorizontal : kIdcGazouVertical);
    CheckOneOf(kIdcGazouMosaic, kIdcGazouCrystal, params.pixelate == 0 ? kIdcGazouMosaic : kIdcGazouCrystal);
    // twist 0 bulge, 1 pinch, and 2 or above ripple. Each is checked on its own, not as a range.
    CheckItem(kIdcGazouBulge, params.twist == 0);
    CheckItem(kIdcGazouPinch, params.twist == 1);
    CheckItem(kIdcGazouRipple, params.twist >= 2);
    CheckItem(kIdcGazouKeepOriginal, params.twistOrg);
    CheckOneOf(kIdcGazouReplaceOne, kIdcGazouReplaceAll,
                     params.colChange == 0 ? kIdcGazouReplaceOne : kIdcGazouReplaceAll);
    SendMessageA(Item(kIdcGazouStopsSpin), UDM_SETPOS32, 0, params.changePos);

    JobSliderRow rows[kGradientStopsMax];
    // JobSliderRows fills rows and returns how many the current job uses. Only the first six have
    // controls here.
    const int n = JobSliderRows(params, rows);
    for (int row = 0; row < 6; ++row) {
        for (int id : {kRows[row].left, kRows[row].track, kRows[row].right, kRows[row].value})
            ShowItem(id, row < n);
        // Set once shown, so the thumb is drawn where the value is.
        if (row < n) {
            SetSliderRow(row, rows[row]);
            InvalidateRect(Item(kRows[row].track), nullptr, TRUE);
        }
    }
    // The gradient's colour buttons (its stops and both ends) and, with the
    // most stops, its preset list; the third colour of a replacement of
    // every colour.
    const bool gradient = params.job == kJobGradientMap;
    // Stops are clamped to 2 .. kGradientStopsMax, and stops + 2 buttons are shown. For example, 3
    // stops show entries 0 to 4 of kGradientButtons.
    const int stops = std::max(2, std::min(kGradientStopsMax, params.changePos));
    for (int i = 0; i < kGradientColoursMax; ++i) {
        const bool shown = gradient && i < stops + 2;
        ShowItem(kGradientButtons[i], shown);
        if (shown)
            InvalidateRect(Item(kGradientButtons[i]), nullptr, TRUE);
    }
    ShowItem(kIdcGazouGradientList, gradient && stops == kGradientStopsMax);
    const bool otherColour = params.job == kJobReplace && params.colChange == 1;
    ShowItem(kIdcGazouOtherLabel, otherColour);
    ShowItem(kIdcGazouOtherColour, otherColour);
}

// With commit false, result_ only goes to the preview and working_ is untouched. With commit true,
// result_ is also copied over working_ and the frame is redrawn. Returns whether the job produced
// a result.
bool CGazouDlg::Execute(bool commit)
{
    // Any job or preview ends the transparency preview shown after an export.
    ClearTransparentPreview();
    bool produced = false;
    if (params.job == kJobTrim) {
        // Trim with no selection blanks the preview to the button face and reports that nothing
        // was produced.
        if (selections_.empty()) {
            if (preview_.Ready()) {
                RECT all = {0, 0, preview_.width, preview_.height};
                FillRect(preview_.dc, &all, GetSysColorBrush(COLOR_BTNFACE));
            }
            RedrawPreview();
            return false;
        }
        // The trimmed-away area takes the key colour, or white for a picture with no key. A
        // committed trim of a keyless picture then adopts white as its key, so that area is
        // treated as transparent.
        const COLORREF fill = transparentColour == (COLORREF)-1 ? RGB(255, 255, 255) : transparentColour;
        produced = RunTrim(working_, result_, mask_, selections_, fill);
        if (produced && commit && transparentColour == (COLORREF)-1)
            transparentColour = RGB(255, 255, 255);
    } else {
        // Only the filter jobs show the wait cursor. A trim runs without it.
        FwWaitCursor wait;
        produced = params.job == kJobBlur ? RunBlur(params, working_, result_, mask_, selections_)
                                          : RunWholeImageJob(params, working_, result_, selections_);
    }
    if (!produced)
        return false;
    if (commit)
        BitBlt(working_.dc, 0, 0, working_.width, working_.height, result_.dc, 0, 0, SRCCOPY);
    ShowResultInPreview(result_);
    RedrawPreview();
    if (commit)
        RedrawFrame();
    return true;
}

void CGazouDlg::ExecuteCommand()
{
    // Trim needs a selection. The user is told, and nothing is run or stacked.
    if (params.job == kJobTrim && selections_.empty()) {
        DocMessage(kMsgNoTrimRange, std::string(), MB_OK | MB_ICONINFORMATION, hwnd_);
        return;
    }
    // The working image as it was, kept until the job has given a result:
    // a job without one leaves no empty undo step.
    WorkSurfacePair before;
    const COLORREF keyBefore = transparentColour;
    // The copy of the working image is made before the job runs. If it cannot be made, nothing
    // runs.
    if (!before.Make(working_.dc, working_.width, working_.height))
        return;
    BitBlt(before.dc, 0, 0, working_.width, working_.height, working_.dc, 0, 0, SRCCOPY);
    if (!Execute(true))
        return;
    // The step holds the image before the job, in the type of the picture then.
    WorkSurfacePair after;
    // Push reads working_ and transparentColour through SaveStep. Both are swapped back to their
    // state before the job for the push, then the result and the key the job left are restored.
    after.TakeFrom(working_);
    working_.TakeFrom(before);
    const COLORREF keyAfter = transparentColour;
    transparentColour = keyBefore;
    steps_->Push();
    transparentColour = keyAfter;
    working_.TakeFrom(after);
    if (hwnd_) {
        // The buttons follow the stacks' counts after every push.
        EnableWindow(Item(kIdcGazouUndo), steps_->UndoCount() > 0);
        EnableWindow(Item(kIdcGazouRedo), steps_->RedoCount() > 0);
    }
}

void CGazouDlg::Reset()
{
    // The image before the reset is pushed as a step first, then the record's picture is read
    // again.
    steps_->Push();
    if (hwnd_) {
        EnableWindow(Item(kIdcGazouUndo), steps_->UndoCount() > 0);
        EnableWindow(Item(kIdcGazouRedo), steps_->RedoCount() > 0);
    }
    // If the record cannot be read, the step is already pushed but the controls and preview are
    // left as they are.
    if (!LoadWorkingFromRecord())
        return;
    // Only the brightness and colour values are zeroed. The other job parameters are kept.
    params.bright = params.colorR = params.colorG = params.colorB = 0;
    UpdateJobControls();
    RefreshPreviewFromWorking();
    RedrawFrame();
}

bool CGazouDlg::UndoRedo(bool undo)
{
    // The stacks restore the image through LoadStep. This method refreshes the buttons and
    // repaints, and returns whether a step was taken.
    const bool moved = steps_->UndoRedo(undo);
    if (hwnd_) {
        EnableWindow(Item(kIdcGazouUndo), steps_->UndoCount() > 0);
        EnableWindow(Item(kIdcGazouRedo), steps_->RedoCount() > 0);
    }
    RedrawPreview();
    RedrawFrame();
    return moved;
}

void CGazouDlg::CopyToClipboard()
{
    // The clipboard is opened with no owner window. If it cannot be opened, nothing is copied.
    if (!working_.Ready() || !OpenClipboard(nullptr))
        return;
    FwWaitCursor wait;
    EmptyClipboard();
    // The clipboard owns what it is given: a copy, never the working bitmap.
    FwBitmap copy((HBITMAP)CopyImage(working_.bitmap, IMAGE_BITMAP, 0, 0, 0));
    // Ownership passes to the clipboard only when SetClipboardData succeeds. Otherwise FwBitmap
    // frees the copy.
    if (copy && SetClipboardData(CF_BITMAP, copy))
        copy.Release();
    CloseClipboard();
}

bool CGazouDlg::ExportTransparent(int blackTransparent)
{
    // Kept for DrawSaveFrame's transparency preview. The buttons pass 1 for the black file and 0
    // for the white one.
    transparentFileMode_ = blackTransparent;
    std::string path;
    // A path hook, when set, stands in for the system save dialog.
    const bool chosen = askExportPath ? askExportPath(&path) : AskExportPathSystem(hwnd_, &path);
    if (!chosen)
        return false;
    // An existing file is overwritten only after a yes.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        DocMessage(kMsgOverwrite, std::string(), MB_YESNO | MB_ICONQUESTION, hwnd_) != IDYES)
        return false;
    const std::string type = ExportType(path);
    // One message for a failure: the writer has already reported a picture it
    // could not make; a type it cannot write or a file that was not written is
    // reported here.
    const ImageSaveResult saved =
        type.empty() ? kImageNotWritten
                     : SaveTransparentImage(working_.bitmap, working_.height, working_.width, path, type, -1,
                                            transparentFileMode_);
    // Any result other than saved returns false. Only kImageNotWritten shows a message here.
    if (saved != kImageSaved) {
        if (saved == kImageNotWritten)
            DocMessage(kMsgBitmapSaveFailed, std::string(), MB_OK | MB_ICONSTOP, hwnd_);
        return false;
    }
    // After a save, the frame previews the transparency until the next job or click clears it.
    transparentPreview_ = true;
    RedrawFrame();
    if (DocMessage(kMsgSaved, std::string(), MB_YESNO | MB_ICONQUESTION, hwnd_) == IDYES) {
        const size_t slash = path.find_last_of("\\/");
        // Offers to open the file's folder. A bare file name with no separator is passed
        // unchanged.
        OpenFolderInExplorer(slash == std::string::npos ? path : path.substr(0, slash), hwnd_);
    }
    return true;
}

// ---- painting

void CGazouDlg::DrawSaveFrame(HDC dc, const RECT& client)
{
    // client: the frame control's own rectangle; imageRect_ is kept in the
    // dialog's coordinates for the mouse.
    RECT box = client;
    InflateRect(&box, -1, -1);
    const RECT fitted = FitInto(working_.width, working_.height, box);
    const POINT origin = {frameRect_.left, frameRect_.top};
    // The fitted rectangle, shifted by the frame's place in the dialog, is what AddSelection and
    // the mouse clamps use.
    imageRect_ = RECT{fitted.left + origin.x, fitted.top + origin.y, fitted.right + origin.x, fitted.bottom + origin.y};
    const int fw = fitted.right - fitted.left, fh = fitted.bottom - fitted.top;
    if (transparentPreview_) {
        FwBrush pattern;
        {
            FwBitmap checker(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdbGazouChecker)));
            // A checker bitmap as the background pattern, or plain grey when the bitmap cannot be
            // loaded. The bitmap is freed once the brush is made.
            pattern.Reset(checker ? CreatePatternBrush(checker) : CreateSolidBrush(RGB(204, 204, 204)));
        }
        FillRect(dc, &client, pattern);
        // result_ and mask_ are made at the fitted size here as scratch surfaces. result_ takes
        // the scaled picture, and mask_ takes the checker already painted beneath it.
        if (fw > 0 && fh > 0 && result_.Make(dc, fw, fh) && mask_.Make(dc, fw, fh)) {
            SetStretchBltMode(result_.dc, HALFTONE);
            StretchBlt(result_.dc, 0, 0, fw, fh, working_.dc, 0, 0, working_.width, working_.height, SRCCOPY);
            BitBlt(mask_.dc, 0, 0, fw, fh, dc, fitted.left, fitted.top, SRCCOPY);
            WorkSurfacePair shown;
            // The ramp combines the two into shown in the mode of the last export. Nothing is
            // drawn over the checker if any surface or the ramp fails.
            if (shown.Make(dc, fw, fh) &&
                CFilter::TransparencyRamp(result_.bitmap, mask_.bitmap, shown.bitmap, shown.dc, (COLORREF)-1, 3,
                                          transparentFileMode_))
                BitBlt(dc, fitted.left, fitted.top, fw, fh, shown.dc, 0, 0, SRCCOPY);
        }
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (working_.Ready() && fw > 0 && fh > 0) {
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            // A keyed picture is drawn with TransparentBlt, so its key colour shows the frame's
            // face colour.
            if (transparentColour == (COLORREF)-1)
                StretchBlt(dc, fitted.left, fitted.top, fw, fh, working_.dc, 0, 0, working_.width, working_.height,
                           SRCCOPY);
            else
                TransparentBlt(dc, fitted.left, fitted.top, fw, fh, working_.dc, 0, 0, working_.width,
                               working_.height, transparentColour);
        }
    }
    // The selections, in the control's coordinates.
    for (size_t i = 0; i < selections_.size(); ++i) {
        // Each stored selection is mapped from image pixels back onto the fitted rectangle.
        const RECT s = ImageToScreen(selections_[i].rect, fitted, working_.width, working_.height);
        // The first selection is drawn in navy with style 0, and every later one in red with style
        // 1.
        const COLORREF colour = i == 0 ? RGB(0, 0, 128) : RGB(255, 0, 0);
        const int style = i == 0 ? 0 : 1;
        const int code = selections_[i].code;
        if (code == kShapeRectangle) {
            POINT four[4] = {{s.left, s.top}, {s.right, s.top}, {s.right, s.bottom}, {s.left, s.bottom}};
            DrawFigureAtZoom(1.0f, dc, 4, four, -1, colour, style, 0, 0, 1);
        } else if (code == kShapeEllipse) {
            POINT two[2] = {{s.left, s.top}, {s.right, s.bottom}};
            DrawFigureAtZoom(1.0f, dc, kFigureEllipse, two, -1, colour, style, 0, 0, 1);
        } else {
            const std::vector<POINT> outline = SelectionOutline(s, code);
            if (outline.size() >= 4)
                DrawFigureAtZoom(1.0f, dc, (int)outline.size() - 1, outline.data(), -1, colour, style, 0, 0, 1);
        }
    }
}

void CGazouDlg::DrawPreviewControl(HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
    if (!preview_.Ready())
        return;
    // The preview surface was made at exactly previewRect_'s size, so no stretching is needed
    // here.
    const int w = previewRect_.right - previewRect_.left, h = previewRect_.bottom - previewRect_.top;
    if (transparentColour == (COLORREF)-1)
        BitBlt(dc, previewRect_.left, previewRect_.top, w, h, preview_.dc, 0, 0, SRCCOPY);
    else
        TransparentBlt(dc, previewRect_.left, previewRect_.top, w, h, preview_.dc, 0, 0, w, h, transparentColour);
}

COLORREF* CGazouDlg::ColourOfButton(int id)
{
    // Maps a colour button id to the params field it edits. The null result for any other id also
    // tells WM_DRAWITEM and OnControlCommand whether an id is a colour button.
    for (int i = 0; i < kGradientColoursMax; ++i)
        if (kGradientButtons[i] == id)
            return &params.grade[i];
    switch (id) {
    case kIdcGazouBeforeColour: return &params.maeCol;
    case kIdcGazouAfterColour: return &params.atoCol;
    case kIdcGazouOtherColour: return &params.etcCol;
    }
    return nullptr;
}

void CGazouDlg::DrawColourButton(const DRAWITEMSTRUCT& item)
{
    RECT r = item.rcItem;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    // A 3-pixel inset keeps the push-button edge visible around the colour swatch.
    InflateRect(&r, -3, -3);
    const COLORREF* colour = ColourOfButton((int)item.CtlID);
    // White is drawn when the id has no colour field.
    FwBrush fill(CreateSolidBrush(colour ? *colour : RGB(255, 255, 255)));
    FillRect(item.hDC, &r, fill);
    FrameRect(item.hDC, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

// ---- messages

bool CGazouDlg::PreTranslateMessage(MSG& msg)
{
    // Backspace, Ctrl+C and Ctrl+A belong to an edit box that has the focus.
    HWND focus = GetFocus();
    char cls[16] = {};
    if (focus)
        GetClassNameA(focus, cls, sizeof cls);
    // A 16-character buffer is enough to compare against "Edit". The comparison ignores case.
    const bool inEdit = lstrcmpiA(cls, "Edit") == 0;
    // The accelerator table is tried first. Anything it does not take goes to the base dialog's
    // handling.
    if (accelerators_ && !inEdit && hwnd_ && TranslateAcceleratorW(hwnd_, accelerators_, &msg))
        return true;
    return FwDialog::PreTranslateMessage(msg);
}

bool CGazouDlg::RouteCommand(UINT id)
{
    // Accelerator commands. Their ids differ from the matching button ids handled in
    // OnControlCommand.
    switch (id) {
    case kIdGazouSelectAll: SelectAll(); return true;
    case kIdGazouRemoveLast: RemoveLastSelection(); return true;
    case kIdGazouClearAll: ClearSelections(); return true;
    case kIdGazouCopy: CopyToClipboard(); return true;
    case kIdGazouUndo: UndoRedo(true); return true;
    case kIdGazouRedo: UndoRedo(false); return true;
    }
    return FwDialog::RouteCommand(id);
}

bool CGazouDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    // Job radio buttons: only a click changes the job. Trim previews with the current selections,
    // and any other job shows the working image.
    if (id >= kIdcGazouJob0 && id < kIdcGazouJob0 + kImageJobCount) {
        if (code != BN_CLICKED)
            return true;
        SelectJob((int)id - kIdcGazouJob0);
        UpdateJobControls();
        if (params.job == kJobTrim)
            Execute(false);
        else
            RefreshPreviewFromWorking();
        return true;
    }
    // Picking an option also selects its job and updates the controls. Then either the job is
    // previewed (the blur options) or the unchanged working image is shown.
    auto option = [&](int job, int* field, int value, bool preview) {
        if (params.job != job)
            SelectJob(job);
        *field = value;
        UpdateJobControls();
        if (preview)
            Execute(false);
        else
            RefreshPreviewFromWorking();
        return true;
    };
    if (COLORREF* colour = ColourOfButton((int)id)) {
        if (code != BN_CLICKED)
            return true;
        // The picker edits a copy, so a cancelled pick leaves the params colour as it was.
        COLORREF chosen = *colour;
        // A dialogs hook, when set, replaces the system pickers.
        FwPropDialogs& d = dialogs ? *dialogs : FwPropDialogs::System();
        if (!d.PickColour(hwnd_, &chosen))
            return true;
        *colour = chosen;
        InvalidateRect(control, nullptr, TRUE);
        const bool gradientButton = std::find(std::begin(kGradientButtons), std::end(kGradientButtons), (int)id) !=
                                    std::end(kGradientButtons);
        // A replacement colour switches to the replace job and refreshes its controls. A gradient
        // colour keeps the current job.
        if (!gradientButton && params.job != kJobReplace)
            SelectJob(kJobReplace);
        if (!gradientButton)
            UpdateJobControls();
        Execute(false);
        return true;
    }
    switch (id) {
    case kIdcGazouExecute: ExecuteCommand(); return true;
    case kIdcGazouReset: Reset(); return true;
    case kIdcGazouSelectAll: SelectAll(); return true;
    case kIdcGazouRemoveLast: RemoveLastSelection(); return true;
    case kIdcGazouClearAll: ClearSelections(); return true;
    case kIdcGazouCopy: CopyToClipboard(); return true;
    case kIdcGazouUndo: UndoRedo(true); return true;
    case kIdcGazouRedo: UndoRedo(false); return true;
    case kIdcGazouBlackFile: ExportTransparent(1); return true;
    case kIdcGazouWhiteFile: ExportTransparent(0); return true;
    case kIdcGazouHelp: OpenManual("PictManual", hwnd_); return true;
    case kIdcGazouShape:
        if (code == CBN_SELCHANGE) {
            // The combo index becomes the shape used for the next selections. Selections already
            // made keep the shape they were made with.
            params.selShape = (int)SendMessageA(control, CB_GETCURSEL, 0, 0);
            ShowShapeControls();
        }
        return true;
    case kIdcGazouTopCount:
        // A typed corner count is applied when the edit loses focus, clamped, and written back.
        // For example, text that is not a number reads as 0 and becomes kMinCorners.
        if (code == EN_KILLFOCUS) {
            const int v = atoi(GetItemText(kIdcGazouTopCount).c_str());
            params.topCount = std::max(kMinCorners, std::min(kMaxCorners, v));
            SetItemText(kIdcGazouTopCount, sjis::Format("%d", params.topCount));
        }
        return true;
    case kIdcGazouGradientList:
        if (code == CBN_SELCHANGE) {
            // The list is re-run only when the preset applies. A false leaves the controls and
            // preview as they are.
            if (ApplyGradientPreset(params, (int)SendMessageA(control, CB_GETCURSEL, 0, 0))) {
                UpdateJobControls();
                Execute(false);
            }
        }
        return true;
    case kIdcGazou256: return option(kJobReduce, &params.delCol, 0, false);
    case kIdcGazouGrey: return option(kJobReduce, &params.delCol, 1, false);
    case kIdcGazouInside: return option(kJobBlur, &params.bokashiHani, 0, true);
    case kIdcGazouOutside: return option(kJobBlur, &params.bokashiHani, 1, true);
    case kIdcGazouGraded: return option(kJobBlur, &params.bokashiGrade, params.bokashiGrade ? 0 : 1, true);
    case kIdcGazouSmooth: return option(kJobBlur, &params.bokashiFil, 0, true);
    case kIdcGazouFrosted: return option(kJobBlur, &params.bokashiFil, 1, true);
    case kIdcGazouMotion: return option(kJobBlur, &params.bokashiFil, 2, true);
    case kIdcGazouRadial: return option(kJobBlur, &params.bokashiFil, 3, true);
    case kIdcGazouOutline: return option(kJobEdge, &params.edge, 0, false);
    case kIdcGazouHorizontal: return option(kJobEdge, &params.edge, 1, false);
    case kIdcGazouVertical: return option(kJobEdge, &params.edge, 2, false);
    case kIdcGazouMosaic: return option(kJobPixelate, &params.pixelate, 0, false);
    case kIdcGazouCrystal: return option(kJobPixelate, &params.pixelate, 1, false);
    case kIdcGazouBulge: return option(kJobTransform, &params.twist, 0, false);
    case kIdcGazouPinch: return option(kJobTransform, &params.twist, 1, false);
    case kIdcGazouRipple: return option(kJobTransform, &params.twist, 2, false);
    case kIdcGazouKeepOriginal:
        if (params.job != kJobTransform)
            SelectJob(kJobTransform);
        // Toggles the keep-original flag without running a preview.
        params.twistOrg = params.twistOrg ? 0 : 1;
        UpdateJobControls();
        return true;
    case kIdcGazouReplaceOne: return option(kJobReplace, &params.colChange, 0, false);
    case kIdcGazouReplaceAll: return option(kJobReplace, &params.colChange, 1, false);
    }
    return FwDialog::OnControlCommand(id, code, control);
}

void CGazouDlg::OnTrackbar(HWND trackbar, UINT code)
{
    int row = -1;
    // Finds which of the six rows owns this trackbar. A trackbar not in kRows is ignored.
    for (int i = 0; i < 6; ++i)
        if (Item(kRows[i].track) == trackbar)
            row = i;
    if (row < 0)
        return;
    const int pos = (int)SendMessageA(trackbar, TBM_GETPOS, 0, 0);
    // The value label follows the thumb at once, even when the job does not run.
    SetItemText(kRows[row].value, sjis::Format("(%d)", pos));
    JobSliderRow rows[kGradientStopsMax];
    const int n = JobSliderRows(params, rows);
    // A row the current job does not use has no params field to write.
    if (row >= n)
        return;
    if (IsSlowJob(params)) {
        // Slow jobs run once the thumb is let go, and only for a new value.
        const bool dragging = (GetKeyState(VK_LBUTTON) & 0x8000) != 0 && code != TB_ENDTRACK;
        if (dragging || *rows[row].value == pos)
            return;
    }
    *rows[row].value = pos;
    Execute(false);
}

bool CGazouDlg::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Any horizontal scroll from a control is handed to OnTrackbar, which ignores controls outside
    // kRows.
    if (message == WM_HSCROLL && lParam) {
        OnTrackbar((HWND)lParam, LOWORD(wParam));
        result = 0;
        return true;
    }
    // The stops spin selects the gradient-map job and stores its count clamped to 2 ..
    // kGradientStopsMax. No preview is run.
    if (message == WM_VSCROLL && (HWND)lParam == Item(kIdcGazouStopsSpin)) {
        const int pos = (int)SendMessageA((HWND)lParam, UDM_GETPOS32, 0, 0);
        if (params.job != kJobGradientMap)
            SelectJob(kJobGradientMap);
        params.changePos = std::max(2, std::min(kGradientStopsMax, pos));
        UpdateJobControls();
        result = 0;
        return true;
    }
    if (message == WM_VSCROLL && (HWND)lParam == Item(kIdcGazouTopSpin)) {
        const int pos = (int)SendMessageA((HWND)lParam, UDM_GETPOS32, 0, 0);
        // The corner spin only stores the clamped count. The edit box text is not rewritten here.
        params.topCount = std::max(kMinCorners, std::min(kMaxCorners, pos));
        result = 0;
        return true;
    }
    if (message != WM_DRAWITEM)
        return false;
    const DRAWITEMSTRUCT& item = *(const DRAWITEMSTRUCT*)lParam;
    if ((int)wParam == kIdcGazouSaveFrame)
        DrawSaveFrame(item.hDC, item.rcItem);
    else if ((int)wParam == kIdcGazouPreview)
        DrawPreviewControl(item.hDC, item.rcItem);
    else if (ColourOfButton((int)wParam))
        DrawColourButton(item);
    else
        return false;
    // TRUE tells the dialog that the item was drawn.
    result = TRUE;
    return true;
}

LRESULT CGazouDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETCURSOR:
        // The tooltips are made when the pointer first comes over the dialog
        // or a control of it (the cursor is asked for before the move is
        // delivered, so the tools see that move), not before the first paint.
        if (!tooltip_ && initialised_)
            MakeTooltips();
        break;
    case WM_SIZE:
        if (initialised_)
            Layout();
        break;
    case WM_GETMINMAXINFO:
        // Once the template size is known, the window cannot be dragged smaller than it.
        if (initialSize_.cx > 0) {
            MINMAXINFO& info = *(MINMAXINFO*)lParam;
            info.ptMinTrackSize.x = initialSize_.cx;
            info.ptMinTrackSize.y = initialSize_.cy;
            return 0;
        }
        break;
    // A press in the dialog's own client area starts a drag, unless kMaxSelections are already
    // made. It always clears the transparency preview.
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd_);
        ClearTransparentPreview();
        if ((int)selections_.size() < kMaxSelections) {
            dragging_ = true;
            dragStart_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            SetCapture(hwnd_);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging_) {
            const POINT here = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const RECT box = Ordered(ClampInto(dragStart_, imageRect_), ClampInto(here, imageRect_));
            // A band is drawn only once the box is 10 pixels wide or tall. Smaller moves leave the
            // previous band on screen.
            if (box.right - box.left >= 10 || box.bottom - box.top >= 10)
                DrawRubberBand(box);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (dragging_) {
            dragging_ = false;
            if (GetCapture() == hwnd_)
                ReleaseCapture();
            const POINT end = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            EndRubberBand();
            // A release more than 3 pixels from the start adds a selection. A negative
            // dragStart_.x means no drag was started.
            if (dragStart_.x >= 0 && CMathSub::Distance(dragStart_, end) > 3)
                AddSelection(Ordered(dragStart_, end));
            dragStart_ = POINT{-1, -1};
            RedrawFrame();
            return 0;
        }
        break;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}

void RunImageProcessingDialog(DocumentPools& document, HWND owner)
{
    DocumentPools& d = document;
    const int sel = d.header.mainSelection;
    // Opens only for the document's main selection, and only when that object holds a picture.
    if (sel < 0 || !d.objects || sel >= d.header.objectCount || !(IPicture*)d.objects[sel].picture)
        return;
    CGazouDlg dialog(document, owner);
    dialog.objectIndex = sel;
    // The object's transparent colour starts as the dialog's key. (COLORREF)-1 means the picture
    // has no key.
    dialog.transparentColour = (COLORREF)d.objects[sel].transparentColour;
    dialog.DoModal();
}
