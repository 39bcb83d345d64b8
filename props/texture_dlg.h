// CTextureDlg: "テクスチャ選択", the choice of one of the 400 texture tiles for
// a fill, upright or turned by 90 degrees, with an optional live preview of
// the choice in the editing view.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include "fw/dialog.h"
#include "fw/gdi.h"
#include "props/texture_choice.h"

class DocumentPools;

// Which fill the dialog previews and restores.
enum TextureTarget {
    kTextureBackground = 0,
    kTextureFill = 1,
    kTextureSideFill = 2,
    kTextureSecondFill = 3,
    kTextureDecoFrame = 4,    // a decorated text's frame (its fill)
    kTextureDecoLetters = 5,  // a decorated text's characters (its second fill)
};

// The profile entry ("Last") of the turned box, kept between uses.
extern const char kTexture90Entry[];   // "Texture90"

class CTextureDlg : public FwDialog {
public:
    // The dialog previews its choice into `document`'s target fill.
    CTextureDlg(DocumentPools& document, HWND parent);

    int target = kTextureBackground;
    int side = -1;                  // 0..3 for the side fill
    int showRotateWithText = 0;
    int rotateWithText = 0;         // in: the fill's flag; out: the box
    int fillKind = 0;               // in: the fill's kind; out: the chosen texture
    // Redraws the editing view at once after a preview write (may be empty).
    std::function<void()> redrawView;

    int SelectedTile() const { return selectedTile_; }
    bool Turned() const;
    // The tile picked by a click or a key: marks it and, with the preview on,
    // writes it to the target.
    void SelectTile(int tile);
    // Writes the chosen kind to the target (the preview).
    void ApplyPreview();
    // Puts the target's kind back as it was when the dialog opened.
    void RestoreTarget();
    // The target's present fill kind, or -1 when there is none to change.
    int TargetKind() const;
    // The arrow keys pick the neighbouring tile before the dialog's own
    // handling of the key.
    bool PreTranslateMessage(MSG& msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    DocumentPools& doc_;
    void Layout();
    void Paint(HDC dc);
    void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
    void RedrawTiles(const RECT& area);
    // The fill kind cell of the target, null when the target has none.
    int* TargetKindCell() const;
    bool TargetIsDecoText() const;
    void SetTargetKind(int kind, int rotate);

    FwBitmap atlas_;
    // The atlas selected into a DC of its own for the dialog's life.
    std::unique_ptr<FwMemoryDC> atlasDc_;
    std::unique_ptr<FwSelect> atlasSelected_;
    int selectedTile_ = 3;
    int savedKind_ = 0;
    int savedRotate_ = 0;
    TextureLayout layout_ = {};
    SIZE minTrack_ = {};
    bool firstShow_ = true;
    HWND tooltip_ = nullptr;   // the OK and Cancel buttons' tips
};
