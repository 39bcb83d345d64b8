/*
 * Runs the dialog that picks one atlas tile, upright or turned, and can preview the pick in the
 * document. OnInitDialog loads the atlas into a memory DC, takes the starting tile and turn from
 * the incoming fillKind, and saves the target's kind for RestoreTarget. Paint shrinks the whole
 * atlas into the grid and fills the sample strip with the chosen kind. Clicks and arrow keys go
 * through SelectTile, which redraws and, with the preview box checked, writes the kind through
 * SetTargetKind. OnOK leaves the result in fillKind and rotateWithText; OnCancel puts the saved
 * kind back.
 */
#include "props/texture_dlg.h"
#include <windowsx.h>
#include "core/doc_messages.h"
#include "core/document_pools.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "fw/profile.h"
#include "fw/tooltip.h"
#include "render/texture_table.h"
#include "res/editor_ids.h"
#include "res/fill_dialog_ids.h"

const char kTexture90Entry[] = "Texture90";

CTextureDlg::CTextureDlg(DocumentPools& document, HWND parent)
    : FwDialog(kIddTextureDlg, parent), doc_(document)
{
}

bool CTextureDlg::Turned() const
{
    return hwnd_ && IsDlgButtonChecked(hwnd_, kIdcTextureTurned) == BST_CHECKED;
}

int* CTextureDlg::TargetKindCell() const
{
    DocumentPools& d = doc_;
    // The background is a header field and needs no selection; every other target lives in the
    // main selection's record.
    if (target == kTextureBackground)
        return &d.header.backgroundFillKind;
    const int sel = d.header.mainSelection;
    if (!d.objects || sel < 0 || sel >= d.header.objectCount || sel >= kMaxObjects)
        return nullptr;
    ObjectRecord& r = d.objects[sel];
    switch (target) {
    case kTextureFill:
        return &r.fill.fillKind;
    case kTextureSideFill:
        return side >= 0 && side <= 3 ? &r.sides[side].sideFill.fillKind : nullptr;
    case kTextureSecondFill:
        return &r.patternFill.fillKind;
    case kTextureDecoFrame:
        // The two decorated-text targets exist only while the main selection is a decorated text.
        return r.kind == kObjectKindDecoText ? &r.fill.fillKind : nullptr;
    case kTextureDecoLetters:
        return r.kind == kObjectKindDecoText ? &r.patternFill.fillKind : nullptr;
    }
    return nullptr;
}

bool CTextureDlg::TargetIsDecoText() const
{
    return target == kTextureDecoFrame || target == kTextureDecoLetters;
}

int CTextureDlg::TargetKind() const
{
    const int* cell = TargetKindCell();
    return cell ? *cell : -1;
}

void CTextureDlg::SetTargetKind(int kind, int rotate)
{
    int* cell = TargetKindCell();
    if (!cell)
        return;
    // A write that changes neither the kind nor, for the letters, the turn flag stops before
    // re-rendering or redrawing.
    bool changed = *cell != kind;
    *cell = kind;
    if (target == kTextureDecoLetters) {
        int32_t& flag = doc_.objects[doc_.header.mainSelection].patternFill.rotateWithObject;
        changed = changed || flag != rotate;
        flag = rotate;
    }
    if (!changed)
        return;
    // A decorated text is drawn from its picture: the picture is made again
    // for the preview, and for the restore.
    if (TargetIsDecoText())
        DecoTextEngine().Render(doc_, doc_.header.mainSelection);
    if (redrawView)
        redrawView();
}

BOOL CTextureDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    RECT window;
    GetWindowRect(hwnd_, &window);
    // The opening size becomes the smallest size that WM_GETMINMAXINFO allows.
    minTrack_ = SIZE{window.right - window.left, window.bottom - window.top};
    atlas_.Reset((HBITMAP)LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdbTextures), IMAGE_BITMAP, 0,
                                     0, LR_CREATEDIBSECTION));
    {
        // The memory DC is made from the dialog's DC, which is held only within this block.
        FwClientDC dialogDc(hwnd_);
        atlasDc_.reset(new FwMemoryDC(dialogDc));
    }
    // Without the atlas or its DC, the dialog reports low memory and closes as cancelled.
    if (!atlas_ || !*atlasDc_) {
        DocMessage(kMsgNoMemory, std::string(), MB_OK | MB_ICONSTOP, hwnd_);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    atlasSelected_.reset(new FwSelect(*atlasDc_, atlas_));
    // The tile and its turn come from the kind itself; the last turn the user
    // chose only for a fill that is no texture yet.
    const TextureChoice choice = TextureChoiceOfKind(fillKind, FwProfile::GetInt("Last", kTexture90Entry, 0) != 0);
    selectedTile_ = choice.tile;
    CheckDlgButton(hwnd_, kIdcTextureTurned, choice.turned ? BST_CHECKED : BST_UNCHECKED);
    if (showRotateWithText) {
        ShowWindow(Item(kIdcTextureRotateWithText), SW_SHOW);
        CheckDlgButton(hwnd_, kIdcTextureRotateWithText, rotateWithText ? BST_CHECKED : BST_UNCHECKED);
    } else {
        ShowWindow(Item(kIdcTextureRotateWithText), SW_HIDE);
    }
    tooltip_ = FwCreateTooltip(hwnd_);
    FwAddTooltip(tooltip_, hwnd_, Item(IDOK), "設定内容を適用して終了します");
    FwAddTooltip(tooltip_, hwnd_, Item(IDCANCEL), "処理を中止して戻ります");
    // Saved for RestoreTarget: the background's kind, or the target's kind, which is -1 when the
    // target has no cell. The turn flag is saved only for the letters.
    savedKind_ = doc_.header.backgroundFillKind;
    savedRotate_ = 0;
    if (target != kTextureBackground) {
        const int kind = TargetKind();
        savedKind_ = kind;
        if (target == kTextureDecoLetters && kind >= 0)
            savedRotate_ = doc_.objects[doc_.header.mainSelection].patternFill.rotateWithObject;
    }
    Layout();
    return TRUE;
}

void CTextureDlg::OnDestroy()
{
    // The atlas is taken out of its DC before the DC itself goes.
    atlasSelected_.reset();
    atlasDc_.reset();
    if (tooltip_)
        ::DestroyWindow(tooltip_);
    tooltip_ = nullptr;
}

void CTextureDlg::Layout()
{
    RECT client, ok;
    GetClientRect(hwnd_, &client);
    // The OK button's bottom, mapped to client coordinates, is where the tile grid starts.
    GetWindowRect(Item(IDOK), &ok);
    MapWindowPoints(nullptr, hwnd_, (POINT*)&ok, 2);
    layout_ = LayoutTextureDialog(client.right, client.bottom, ok.bottom);
}

void CTextureDlg::Paint(HDC dc)
{
    if (selectedTile_ < 0 || selectedTile_ >= kTextureTiles || !atlasDc_ || !*atlasDc_)
        return;
    const RECT& g = layout_.grid;
    // The whole 800 x 800 atlas (20 x 20 tiles of 40 pixels) is shrunk into the grid with
    // halftoning. That mode needs the brush origin set after it.
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, g.left, g.top, g.right - g.left, g.bottom - g.top, *atlasDc_, 0, 0, 800, 800, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    // The chosen tile gets three nested 1-pixel frames, each inset by one pixel from the last.
    RECT cell = TextureTileCell(g, selectedTile_);
    FwBrush red(CreateSolidBrush(RGB(255, 0, 0))), yellow(CreateSolidBrush(RGB(255, 255, 0)));
    FrameRect(dc, &cell, red);
    InflateRect(&cell, -1, -1);
    FrameRect(dc, &cell, yellow);
    InflateRect(&cell, -1, -1);
    FrameRect(dc, &cell, red);
    // The sample shows the kind with the present turn as a pattern brush, or solid red when no
    // bitmap exists for it.
    HBITMAP tile = TextureBitmapForKind(TextureKindOf(selectedTile_, Turned()));
    FwBrush sample(tile ? CreatePatternBrush(tile) : CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(dc, &layout_.sample, sample);
}

void CTextureDlg::RedrawTiles(const RECT& area)
{
    // Drawn over without erasing, so the picture does not flicker.
    InvalidateRect(hwnd_, &area, FALSE);
    UpdateWindow(hwnd_);
}

void CTextureDlg::ApplyPreview()
{
    // Nothing is written to the document unless the preview box is checked.
    if (!hwnd_ || IsDlgButtonChecked(hwnd_, kIdcTexturePreview) != BST_CHECKED)
        return;
    const int rotate = IsDlgButtonChecked(hwnd_, kIdcTextureRotateWithText) == BST_CHECKED ? 1 : 0;
    SetTargetKind(TextureKindOf(selectedTile_, Turned()), rotate);
}

void CTextureDlg::RestoreTarget()
{
    // Skipped when the target has no fill kind cell.
    if (TargetKindCell())
        SetTargetKind(savedKind_, savedRotate_);
}

void CTextureDlg::SelectTile(int tile)
{
    if (tile < 0 || tile >= kTextureTiles)
        return;
    selectedTile_ = tile;
    RedrawTiles(layout_.both);
    ApplyPreview();
}

bool CTextureDlg::PreTranslateMessage(MSG& msg)
{
    if (msg.message == WM_KEYDOWN &&
        (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT || msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        const int next = TextureTileAfterKey(selectedTile_, (UINT)msg.wParam);
        if (next != selectedTile_)
            SelectTile(next);
    }
    // The dialog's own handling of the key still follows.
    return FwDialog::PreTranslateMessage(msg);
}

LRESULT CTextureDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        Layout();
        // Everything is erased and redrawn, since the grid's size follows the client size.
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
    case WM_GETMINMAXINFO: {
        MINMAXINFO& info = *(MINMAXINFO*)lParam;
        if (minTrack_.cx > 0) {
            info.ptMinTrackSize.x = minTrack_.cx;
            info.ptMinTrackSize.y = minTrack_.cy;
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int tile = TextureTileAt(layout_.grid, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (tile >= 0) {
            // The mouse is captured while over the grid, so a move off it still arrives here and
            // the arrow cursor and capture can be given back.
            if (GetCapture() != hwnd_)
                SetCapture(hwnd_);
            SetCursor(LoadCursor(nullptr, IDC_HAND));
        } else {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            if (GetCapture() == hwnd_)
                ReleaseCapture();
        }
        return 0;
    }
    case WM_LBUTTONDOWN: {
        const int tile = TextureTileAt(layout_.grid, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (tile >= 0)
            SelectTile(tile);
        return 0;
    }
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}

bool CTextureDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case kIdcTextureTurned:
        // The turn is stored in the profile at once. Only the sample needs redrawing, because the
        // grid shows the atlas the same whatever the turn.
        FwProfile::WriteInt("Last", kTexture90Entry, Turned() ? 1 : 0);
        RedrawTiles(layout_.sample);
        ApplyPreview();
        return true;
    case kIdcTextureRotateWithText:
        ApplyPreview();
        return true;
    case kIdcTexturePreview:
        // Turning the preview off puts back the kind saved when the dialog opened.
        if (IsDlgButtonChecked(hwnd_, kIdcTexturePreview) == BST_CHECKED)
            ApplyPreview();
        else
            RestoreTarget();
        return true;
    }
    return FwDialog::OnControlCommand(id, code, control);
}

void CTextureDlg::OnOK()
{
    // This is the result for the caller; the target itself holds the choice only if the preview
    // was on.
    fillKind = TextureKindOf(selectedTile_, Turned());
    if (showRotateWithText)
        rotateWithText = IsDlgButtonChecked(hwnd_, kIdcTextureRotateWithText) == BST_CHECKED ? 1 : 0;
    // Capture taken by mouse moves over the grid is given back before closing.
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    FwDialog::OnOK();
}

void CTextureDlg::OnCancel()
{
    // Undoes any preview written to the document.
    RestoreTarget();
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    FwDialog::OnCancel();
}
