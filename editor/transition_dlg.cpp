// The transition settings dialog: opening, the list and its lists, the
// preview with the centre mark, the interlude picture, the help panel and
// closing. The test player is in transition_test_player.cpp.
#include "editor/transition_dlg.h"
#include "fw/dialog_owner.h"
#include <commctrl.h>
#include <commdlg.h>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/picture_helpers.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/vocabulary.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/document.h"
#include "fw/file_dialog.h"
#include "fw/gdi.h"
#include "fw/profile.h"
#include "fw/tooltip.h"
#include "fw/wait_cursor.h"
#include "render/renderer.h"

// Profile section under which the dialog reads and writes its last choices: timing, all-target,
// real test, frame count and size.
const char kTransitionSection[] = "Last";

namespace {

struct ListColumn {
    const char* title;
    int width;
    int format;
};
// The fourth column starts at width 0, so it is collapsed until the user drags it open.
const ListColumn kSlideListColumns[4] = {
    {"スライドNo", 85, LVCFMT_CENTER},
    {"切替えパターン", 290, LVCFMT_LEFT},
    {"切替え速度", 90, LVCFMT_CENTER},
    {"切替えの中心", 0, LVCFMT_LEFT},
};

const char* const kTimingItems[6] = {"現在のスライドのみ", "全スライド1秒切替え", "全スライド2秒切替え",
                                     "全スライド3秒切替え", "全スライド4秒切替え", "全スライド5秒切替え"};

struct Tip {
    int id;
    const char* text;
};
const Tip kTips[] = {
    {IDOK, "設定内容を保存して終了します"},
    {IDCANCEL, "処理を中止して戻ります"},
    {kIdcTrHelp, "下部に説明を表示します"},
    {kIdcTrRandom, "ランダムな「切替えパターン」を選択スライドにセットします"},
    {kIdcTrCentre, "「切替えの中心」をスライドの中央にします"},
    {kIdcTrSelectAll, "【すべて選択】リスト内のすべてのスライドを選択します"},
    {kIdcTrInterlude, "ファイルを選択して、幕間イメージをセット(変更)します。"},
    {kIdcTrPlay, "【プレイ】右の設定で切替えテストを実行します"},
    {kIdcTrPause, "【ポーズ】切替えテストを一時停止または再開します"},
    {kIdcTrStop, "【ストップ】切替えテストを中止します"},
    {kIdcTrPatternPlay, "【プレイ】現在のスライドで全「切替えパターン」の動作確認をします"},
    {kIdcTrPatternPause, "【ポーズ】動作テストを一時停止または再開します"},
    {kIdcTrPatternStop, "【ストップ】動作テストを終了します"},
    {kIdcTrFolder, "【開く】アニメGIF、ビデオまたは連続画像の保存場所を表示します"},
};

const UINT kMsgRandomCannotUndo = 30088;   // "この処理は元に戻せません\n処理を継続しますか"
const UINT kMsgPictureType = 30029;        // "このイメージタイプはセットできません"

// The dialog whose working interlude picture the engine draws while it is open.
CDspKanriDlg* g_open = nullptr;

// Registered as the document source while the dialog is open. Slide size and zoom come from the
// document header. The interlude picture and its settings come from the dialog's uncommitted edit
// when g_open is set, so readers see the working interlude rather than the saved one.
TransitionDocumentInfo OpenDialogDocument()
{
    const DocumentHeader& h = Doc().header;
    TransitionDocumentInfo info;
    info.slideWidth = h.slideWidth;
    info.slideHeight = h.slideHeight;
    info.zoom = h.zoom;
    if (g_open) {
        info.interludePicture = g_open->Edit().interlude();
        info.interludeTransparentColour = g_open->Edit().interludeTransparentColour;
        info.interludeFitToSlide = g_open->Edit().interludeFitToSlide;
    }
    return info;
}

// Handed to Commit as its undo callback.
void TakeUndoStep()
{
    TakeUndoSnapshot();
}

float Distance(POINT a, POINT b)
{
    // Euclidean distance, used for the 8-pixel hit test around the centre mark.
    const float dx = (float)(a.x - b.x), dy = (float)(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The rectangle of a child control in the dialog's client coordinates.
RECT ChildRect(HWND dialog, int id)
{
    RECT r = {0, 0, 0, 0};
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return r;
    GetWindowRect(control, &r);
    // Both corners, left/top and right/bottom, are mapped from screen to dialog client coordinates
    // in one call.
    MapWindowPoints(nullptr, dialog, (POINT*)&r, 2);
    return r;
}

}  // namespace

// edit_ is built from the document header. Nothing goes back to the document until Commit in OnOK.
CDspKanriDlg::CDspKanriDlg(HWND parent) : FwDialog(kIddTransitionDlg, parent), edit_(Doc().header) {}

CDspKanriDlg::~CDspKanriDlg()
{
    // The previous source is restored only if this dialog installed it. A dialog that failed in
    // OnInitDialog never set g_open, so it leaves the source alone.
    ReleasePreviews();
    if (g_open == this) {
        g_open = nullptr;
        ChangeSlide::SetDocumentSource(previousSource_);
    }
}

BOOL CDspKanriDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    // Without previews, the dialog closes at once as cancelled, before it registers as g_open.
    // This happens when the preview control is empty, the slide size or slide count is not
    // positive, or a surface fails.
    if (!PreparePreviews()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    g_open = this;
    // previousSource_ keeps the earlier source so the destructor can put it back.
    previousSource_ = ChangeSlide::SetDocumentSource(&OpenDialogDocument);
    // The opening window rectangle is the fixed base size that ToggleHelp grows from and shrinks
    // back to.
    GetWindowRect(hwnd_, &openingRect_);
    helpOpen_ = false;
    HWND help = Item(kIdcTrHelpText);
    ::SetWindowTextA(help, BuildHelpText().c_str());
    SendMessageA(help, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(10, 10));

    HWND patterns = Item(kIdcTrPattern);
    for (int i = 0; i < kTransitionPatternNamesCount; ++i)
        SendMessageA(patterns, CB_ADDSTRING, 0, (LPARAM)PatternItemText(i).c_str());
    HWND speeds = Item(kIdcTrSpeed);
    // Speed items are numbered from 1. Combo index i therefore maps back to SpeedItemText(i+1) in
    // OnSpeedChange.
    for (int i = 1; i <= kTransitionSpeedNamesCount; ++i)
        SendMessageA(speeds, CB_ADDSTRING, 0, (LPARAM)SpeedItemText(i).c_str());
    HWND timings = Item(kIdcTrTiming);
    for (const char* t : kTimingItems)
        SendMessageA(timings, CB_ADDSTRING, 0, (LPARAM)t);

    HWND list = Item(kIdcTrList);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = kSlideListColumns[c].format;
        column.cx = kSlideListColumns[c].width;
        column.pszText = const_cast<char*>(kSlideListColumns[c].title);
        column.iSubItem = c;
        SendMessageA(list, LVM_INSERTCOLUMNA, (WPARAM)c, (LPARAM)&column);
    }
    FillSlideList();
    // The first column is centred only when set again after insertion.
    LVCOLUMNA first = {};
    first.mask = LVCF_FMT | LVCF_WIDTH;
    first.fmt = LVCFMT_CENTER;
    first.cx = 85;
    SendMessageA(list, LVM_SETCOLUMNA, 0, (LPARAM)&first);

    const int changeTime = FwProfile::GetInt(kTransitionSection, "ChangeTime", 0);
    // A stored timing outside 0..5 falls back to index 0.
    SendMessageA(timings, CB_SETCURSEL, (WPARAM)(changeTime >= 0 && changeTime <= 5 ? changeTime : 0), 0);
    // If an interlude already exists, the set button shows its change caption.
    if (edit_.interlude())
        SetItemText(kIdcTrInterlude, "変更(&I)");
    CheckDlgButton(hwnd_, kIdcTrFit, edit_.interludeFitToSlide ? BST_CHECKED : BST_UNCHECKED);
    allTarget = FwProfile::GetInt(kTransitionSection, "AllTarget", 0) ? 1 : 0;
    CheckDlgButton(hwnd_, kIdcTrAllTarget, allTarget ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, kIdcTrRealTest,
                   FwProfile::GetInt(kTransitionSection, "RealTest", 0) ? BST_CHECKED : BST_UNCHECKED);
    // A stored choice outside its range is read as the choice shown.
    frameCountIndex = ClampFrameCountIndex(FwProfile::GetInt(kTransitionSection, "ComaCnt", 0));
    sizeIndex = ClampSizeIndex(FwProfile::GetInt(kTransitionSection, "Ookisa", 0));
    const int frameRadios[4] = {kIdcTrFrames5, kIdcTrFrames9, kIdcTrFrames15, kIdcTrFrames30};
    // frameCountIndex 0..3 picks one of the four listed radio ids. The size radios must be
    // consecutive ids from small, because sizeIndex is added to the first one.
    CheckRadioButton(hwnd_, kIdcTrFrames5, kIdcTrFrames30, frameRadios[frameCountIndex]);
    CheckRadioButton(hwnd_, kIdcTrSizeSmall, kIdcTrSizeLarge, kIdcTrSizeSmall + sizeIndex);
    CheckRadioButton(hwnd_, kIdcTrOutPreview, kIdcTrOutStrip, kIdcTrOutPreview);
    // Output always starts at the first target, the preview, whatever was chosen last time.
    SetOutputTarget(0);

    tooltip_ = FwCreateTooltip(hwnd_);
    SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    for (const Tip& t : kTips)
        FwAddTooltip(tooltip_, hwnd_, Item(t.id), t.text);
    // When showVideoHelp is set, the help panel opens at start and ToggleHelp scrolls it to the
    // end.
    if (showVideoHelp)
        ToggleHelp(true);
    return TRUE;
}

bool CDspKanriDlg::PreparePreviews()
{
    // Builds one rendered bitmap per slide, up to kMaxSlides, plus one work surface for tests. All
    // are sized to the slide's aspect ratio fitted inside the preview control.
    DocumentHeader& h = Doc().header;
    previewFrame = ChildRect(hwnd_, kIdcTrPreview);
    interludeFrame = ChildRect(hwnd_, kIdcTrInterludeFrame);
    const int fw = previewFrame.right - previewFrame.left, fh = previewFrame.bottom - previewFrame.top;
    if (fw <= 0 || fh <= 0 || h.slideWidth <= 0 || h.slideHeight <= 0 || h.slideCount <= 0)
        return false;
    // The smaller scale wins and the other axis is centred. For example, a 400x200 frame and a
    // 1024x768 slide give scaleX 0.39 and scaleY 0.26. The width becomes 266, with 67 pixels left
    // on each side.
    const float scaleX = (float)fw / (float)h.slideWidth, scaleY = (float)fh / (float)h.slideHeight;
    float scale;
    previewRect = previewFrame;
    if (scaleY > scaleX) {
        const int height = (int)((float)h.slideHeight * scaleX);
        previewRect.top += (fh - height) / 2;
        previewRect.bottom = previewRect.top + height;
        scale = scaleX;
    } else {
        const int width = (int)((float)h.slideWidth * scaleY);
        previewRect.left += (fw - width) / 2;
        previewRect.right = previewRect.left + width;
        scale = scaleY;
    }
    const int w = previewRect.right - previewRect.left, ht = previewRect.bottom - previewRect.top;
    if (w <= 0 || ht <= 0)
        return false;
    // Slides past kMaxSlides get no preview, and Paint then draws nothing for their rows.
    const int n = h.slideCount > kMaxSlides ? kMaxSlides : h.slideCount;
    bool ok;
    previews_.clear();
    {
        FwClientDC screen(hwnd_);
        ok = work_.Make(screen, w, ht) != 0;
        // The loop stops at the first failed surface, and everything made so far is released
        // below.
        for (int i = 0; i < n && ok; ++i) {
            previews_.emplace_back(new WorkSurfacePair);
            ok = previews_.back()->Make(screen, w, ht) != 0;
        }
    }
    if (!ok) {
        ReleasePreviews();
        return false;
    }
    InvalidateTextLayout(-1);
    const float zoom = h.zoom;
    // Rendering reads zoom, current slide and border colour from the shared header. They are
    // swapped for preview values here and restored after the loop, and the border takes the
    // background colour. Text layout is invalidated on both sides because zoom differs during the
    // render.
    const int slide = h.currentSlide, border = h.borderColour;
    h.zoom = scale;
    h.borderColour = h.backgroundColour;
    {
        FwWaitCursor wait;
        for (int i = 0; i < n; ++i) {
            h.currentSlide = i;
            SetBkMode(previews_[(size_t)i]->dc, TRANSPARENT);
            RenderSlide(SlideContext(Doc(), kRenderModeOutput, previews_[(size_t)i]->dc, nullptr));
        }
    }
    h.zoom = zoom;
    h.currentSlide = slide;
    h.borderColour = border;
    InvalidateTextLayout(-1);
    // The test work surface starts black.
    PatBlt(work_.dc, 0, 0, w, ht, BLACKNESS);
    return true;
}

void CDspKanriDlg::ReleasePreviews()
{
    previews_.clear();
    work_.Release();
}

void CDspKanriDlg::FillSlideList()
{
    HWND list = Item(kIdcTrList);
    // filling_ makes OnNotify ignore the item-changed notifications that deleting and inserting
    // rows send.
    filling_ = true;
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < edit_.rows.size(); ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", (int)i + 1);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = (int)i;
        item.pszText = number;
        SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
        // Subitems 1..3 hold pattern, speed and centre, the same column numbers SetRowText and
        // RowText use.
        const std::string* texts[3] = {&edit_.rows[i].pattern, &edit_.rows[i].speed, &edit_.rows[i].centre};
        for (int c = 0; c < 3; ++c) {
            LVITEMA sub = {};
            sub.iSubItem = c + 1;
            sub.pszText = const_cast<char*>(texts[c]->c_str());
            SendMessageA(list, LVM_SETITEMTEXTA, i, (LPARAM)&sub);
        }
    }
    filling_ = false;
    const int current = Doc().header.currentSlide;
    // The document's current slide becomes the selected row, and the mark moves to its stored
    // centre.
    if (current >= 0 && current < (int)edit_.rows.size()) {
        mark = CentreOfRow(current);
        SelectRows({current});
    }
}

POINT CDspKanriDlg::CentreOfRow(int row) const
{
    const int w = previewRect.right - previewRect.left, h = previewRect.bottom - previewRect.top;
    POINT stored;
    // A bad row, or centre text that does not parse, puts the mark in the middle of the preview.
    // For example, 266x200 gives (133,100).
    if (row < 0 || row >= (int)edit_.rows.size() || !CentreFromText(edit_.rows[(size_t)row].centre, &stored))
        return POINT{w / 2, h / 2};
    // The stored slide-space centre becomes preview pixels, relative to previewRect's top-left
    // corner.
    return PreviewCentreFromStored(stored, Doc().header.slideWidth, Doc().header.slideHeight, w, h);
}

int CDspKanriDlg::FirstSelectedRow() const
{
    return (int)SendMessageA(Item(kIdcTrList), LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

std::vector<int> CDspKanriDlg::SelectedRows() const
{
    std::vector<int> rows;
    HWND list = Item(kIdcTrList);
    int i = -1;
    // The walk starts LVM_GETNEXTITEM from -1, so rows come back in ascending order.
    while ((i = (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)i, LVNI_SELECTED)) >= 0)
        rows.push_back(i);
    return rows;
}

void CDspKanriDlg::SelectRows(const std::vector<int>& rows)
{
    HWND list = Item(kIdcTrList);
    LVITEMA clear = {};
    clear.stateMask = LVIS_SELECTED;
    // Index -1 clears the selection on every item before the given rows are set.
    SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&clear);
    for (int r : rows) {
        LVITEMA set = {};
        set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        set.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)r, (LPARAM)&set);
    }
}

void CDspKanriDlg::SetRowText(int row, int column, const std::string& text)
{
    // Column 0, the number, cannot be written, and neither can rows out of range. The working row
    // and the list cell are updated together.
    if (row < 0 || row >= (int)edit_.rows.size() || column < 1 || column > 3)
        return;
    TransitionRow& r = edit_.rows[(size_t)row];
    (column == 1 ? r.pattern : column == 2 ? r.speed : r.centre) = text;
    LVITEMA sub = {};
    sub.iSubItem = column;
    sub.pszText = const_cast<char*>(text.c_str());
    SendMessageA(Item(kIdcTrList), LVM_SETITEMTEXTA, (WPARAM)row, (LPARAM)&sub);
}

std::string CDspKanriDlg::RowText(int row, int column) const
{
    if (row < 0 || row >= (int)edit_.rows.size())
        return std::string();
    const TransitionRow& r = edit_.rows[(size_t)row];
    // Column 0, or any other column number, gives the one-based slide number.
    return column == 1 ? r.pattern : column == 2 ? r.speed : column == 3 ? r.centre : std::to_string(row + 1);
}

std::vector<int> CDspKanriDlg::TargetRows() const
{
    // With all-target off, edits go to the selected rows only, so an empty selection changes
    // nothing.
    if (!allTarget)
        return SelectedRows();
    std::vector<int> all;
    for (int i = 0; i < (int)edit_.rows.size(); ++i)
        all.push_back(i);
    return all;
}

void CDspKanriDlg::OnListItemChanged(int row)
{
    if (row < 0 || row >= (int)edit_.rows.size())
        return;
    // The combos are synced by exact text match with the row's stored values. A text missing from
    // a list leaves that combo as it was.
    const int pattern = (int)SendMessageA(Item(kIdcTrPattern), CB_FINDSTRINGEXACT, (WPARAM)-1,
                                          (LPARAM)edit_.rows[(size_t)row].pattern.c_str());
    if (pattern >= 0)
        SendMessageA(Item(kIdcTrPattern), CB_SETCURSEL, (WPARAM)pattern, 0);
    const int speed = (int)SendMessageA(Item(kIdcTrSpeed), CB_FINDSTRINGEXACT, (WPARAM)-1,
                                        (LPARAM)edit_.rows[(size_t)row].speed.c_str());
    if (speed >= 0)
        SendMessageA(Item(kIdcTrSpeed), CB_SETCURSEL, (WPARAM)speed, 0);
    mark = CentreOfRow(row);
    RepaintPreview();
}

void CDspKanriDlg::OnPatternChange()
{
    const int item = (int)SendMessageA(Item(kIdcTrPattern), CB_GETCURSEL, 0, 0);
    if (item < 0)
        return;
    const std::string text = PatternItemText(item);
    for (int r : TargetRows())
        SetRowText(r, 1, text);
    // With real test on, a pattern choice resets timing to the first item, stores that choice and
    // starts a test at once.
    if (IsDlgButtonChecked(hwnd_, kIdcTrRealTest) == BST_CHECKED) {
        SendMessageA(Item(kIdcTrTiming), CB_SETCURSEL, 0, 0);
        FwProfile::WriteInt(kTransitionSection, "ChangeTime", 0);
        StartTest();
    }
}

void CDspKanriDlg::OnSpeedChange()
{
    const int item = (int)SendMessageA(Item(kIdcTrSpeed), CB_GETCURSEL, 0, 0);
    if (item < 0)
        return;
    const std::string text = SpeedItemText(item + 1);
    for (int r : TargetRows())
        SetRowText(r, 2, text);
}

void CDspKanriDlg::OnCentreButton()
{
    const std::vector<int> rows = TargetRows();
    // Every target row gets the same fixed centre text. The mark moves to the preview's middle
    // only when at least one row changed.
    for (int r : rows)
        SetRowText(r, 3, "5000 , 5000");
    if (!rows.empty()) {
        mark = POINT{(previewRect.right - previewRect.left) / 2, (previewRect.bottom - previewRect.top) / 2};
        RepaintPreview();
    }
}

void CDspKanriDlg::OnRandomButton()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // A single row changes without asking, while two or more rows need a yes first.
    if (rows.size() > 1 && ModalChoice(kMsgRandomCannotUndo, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The generator is reseeded from the clock on each press.
    std::srand((unsigned)std::time(nullptr));
    for (int r : rows)
        SetRowText(r, 1, PatternItemText(std::rand() % kTransitionPatternNamesCount));
    // The combos and mark are re-synced to the first selected row after the change.
    OnListItemChanged(FirstSelectedRow());
}

void CDspKanriDlg::DropMark(POINT p)
{
    // With nothing selected the drop is ignored, even when all-target is on.
    if (FirstSelectedRow() < 0)
        return;
    // The point is clamped into previewRect and stored relative to its top-left corner. It is then
    // converted to slide space for the row text.
    p.x = p.x < previewRect.left ? previewRect.left : p.x > previewRect.right ? previewRect.right : p.x;
    p.y = p.y < previewRect.top ? previewRect.top : p.y > previewRect.bottom ? previewRect.bottom : p.y;
    mark = POINT{p.x - previewRect.left, p.y - previewRect.top};
    RepaintPreview();
    const POINT stored = StoredCentreFromPreview(mark, Doc().header.slideWidth, Doc().header.slideHeight,
                                                 previewRect.right - previewRect.left,
                                                 previewRect.bottom - previewRect.top);
    const std::string text = CentreText(stored);
    // With all-target on, every row gets the centre. Otherwise only the first selected row
    // changes, even when several are selected.
    if (allTarget) {
        for (int r : TargetRows())
            SetRowText(r, 3, text);
    } else {
        SetRowText(FirstSelectedRow(), 3, text);
    }
}

void CDspKanriDlg::MouseMove(POINT p)
{
    POINT onScreen = {previewRect.left + mark.x, previewRect.top + mark.y};
    // While dragging, the preview is repainted to erase the old mark. A second-colour mark is then
    // drawn straight onto the window at the clamped cursor, and nothing is stored until MouseUp.
    if (dragging_) {
        RepaintPreview();
        HDC dc = GetDC(hwnd_);
        POINT q = p;
        q.x = q.x < previewRect.left ? previewRect.left : q.x > previewRect.right ? previewRect.right : q.x;
        q.y = q.y < previewRect.top ? previewRect.top : q.y > previewRect.bottom ? previewRect.bottom : q.y;
        DrawCentreMark(dc, q, 0x008000);
        ReleaseDC(hwnd_, dc);
        return;
    }
    // Capturing while the cursor is near the mark keeps moves coming, so the arrow returns once
    // the pointer leaves. The 8 matches the outer ring's radius.
    if (PtInRect(&previewFrame, p) && Distance(p, onScreen) < 8) {
        SetCapture(hwnd_);
        SetCursor(LoadCursor(nullptr, IDC_HAND));
    } else {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        if (GetCapture() == hwnd_)
            ReleaseCapture();
    }
}

void CDspKanriDlg::MouseDown(POINT p)
{
    const POINT onScreen = {previewRect.left + mark.x, previewRect.top + mark.y};
    // No drag starts while a test is running.
    if (!testRunning && Distance(p, onScreen) < 8) {
        dragging_ = true;
        SetCapture(hwnd_);
    }
}

void CDspKanriDlg::MouseUp(POINT p)
{
    if (!dragging_)
        return;
    dragging_ = false;
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    DropMark(p);
}

void CDspKanriDlg::RepaintPreview()
{
    RECT r = previewFrame;
    // The frame is inflated by 8 so the mark's outer ring is also erased when the mark sits on the
    // preview's edge.
    InflateRect(&r, 8, 8);
    InvalidateRect(hwnd_, &r, TRUE);
    // UpdateWindow paints at once, so the drag mark drawn right after is not wiped by a later
    // paint.
    UpdateWindow(hwnd_);
}

void CDspKanriDlg::DrawCentreMark(HDC dc, POINT p, COLORREF colour) const
{
    FwPen pen(CreatePen(PS_SOLID, 2, colour));
    FwSelect penSelected(dc, pen), brushSelected(dc, GetStockObject(NULL_BRUSH));
    // Two hollow rings of radius 5 and 8 around p.
    Ellipse(dc, p.x - 5, p.y - 5, p.x + 5, p.y + 5);
    Ellipse(dc, p.x - 8, p.y - 8, p.x + 8, p.y + 8);
}

void CDspKanriDlg::Paint(HDC dc)
{
    if (IsRectEmpty(&previewFrame))
        return;
    FillRect(dc, &previewFrame, (HBRUSH)GetStockObject(BLACK_BRUSH));
    const int w = previewRect.right - previewRect.left, h = previewRect.bottom - previewRect.top;
    // During a test the work surface is shown with no mark. Otherwise the first selected row's
    // preview is shown with its mark. Rows without a preview stay black.
    if (testRunning) {
        BitBlt(dc, previewRect.left, previewRect.top, w, h, work_.dc, 0, 0, SRCCOPY);
    } else {
        const int row = FirstSelectedRow();
        if (row >= 0 && row < (int)previews_.size()) {
            BitBlt(dc, previewRect.left, previewRect.top, w, h, previews_[(size_t)row]->dc, 0, 0, SRCCOPY);
            DrawCentreMark(dc, POINT{previewRect.left + mark.x, previewRect.top + mark.y}, 0x0000FF);
        }
    }
    DrawInterludeThumbnail(dc);
}

void CDspKanriDlg::DrawInterludeThumbnail(HDC dc)
{
    if (IsRectEmpty(&interludeFrame))
        return;
    IPicture* picture = edit_.interlude();
    // Without a picture the frame is painted white.
    if (!picture) {
        FillRect(dc, &interludeFrame, (HBRUSH)GetStockObject(WHITE_BRUSH));
        return;
    }
    int pw = 0, ph = 0;
    GetPictureSize(picture, hwnd_, &pw, &ph);
    const int fw = interludeFrame.right - interludeFrame.left, fh = interludeFrame.bottom - interludeFrame.top;
    if (pw <= 0 || ph <= 0)
        return;
    // The picture is fitted and centred inside the frame the same way the slide preview is.
    const float sx = (float)fw / (float)pw, sy = (float)fh / (float)ph;
    RECT r = interludeFrame;
    if (sy > sx) {
        const int height = (int)((float)ph * sx);
        r.top += (fh - height) / 2;
        r.bottom = r.top + height;
    } else {
        const int width = (int)((float)pw * sy);
        r.left += (fw - width) / 2;
        r.right = r.left + width;
    }
    FwBitmap bitmap(RenderPictureToBitmap(picture, r.right - r.left, r.bottom - r.top));
    if (!bitmap)
        return;
    FwMemoryDC source(dc);
    FwSelect selected(source, bitmap);
    FillRect(dc, &interludeFrame, (HBRUSH)GetStockObject(WHITE_BRUSH));
    // -1 means no transparent colour. Any other value is keyed out by TransparentBlt.
    if (edit_.interludeTransparentColour == -1)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
    else
        TransparentBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, r.right - r.left,
                       r.bottom - r.top, (UINT)edit_.interludeTransparentColour);
}

IPicture* CDspKanriDlg::LoadInterludeFile(int* transparentColour)
{
    char path[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FwDialogOwner(hwnd_);
    const std::string filter = FwFileDialog::FilterOfParts(ImageOpenFilter);
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = "イメージを指定";
    if (!FwFileDialog::Run(FwFileDialog::kOpen, ofn))
        return nullptr;
    const std::string type = IsImageFile(path);
    // An empty type from IsImageFile returns without any message, the same as a cancelled file
    // dialog.
    if (type.empty())
        return nullptr;
    int w = 0, h = 0;
    *transparentColour = -1;
    IPicture* picture;
    {
        FwWaitCursor wait;
        picture = LoadPictureByType(path, type, &w, &h, transparentColour);
    }
    // Only a failed load of a file with a valid type shows the error.
    if (!picture)
        ModalChoice(kMsgPictureType, MB_OK | MB_ICONERROR);
    return picture;
}

int CDspKanriDlg::SetInterludePicture()
{
    int colour = -1;
    IPicture* picture = LoadInterludeFile(&colour);
    if (!picture)
        return 0;
    // SetInterlude comes before Release, so the edit must hold its own reference for the picture
    // to stay alive.
    edit_.SetInterlude(picture, colour);
    picture->Release();
    SetItemText(kIdcTrInterlude, "変更(&I)");
    // The whole client area is invalidated so the thumbnail redraws.
    InvalidateRect(hwnd_, nullptr, TRUE);
    return 1;
}

int CDspKanriDlg::ModalChoice(UINT messageId, UINT flags)
{
    return ShowMessage(messageId, hwnd_, std::string(), flags);
}

int CDspKanriDlg::Ask(UINT messageId)
{
    return ModalChoice(messageId, MB_YESNO | MB_ICONQUESTION);
}

IPicture* CDspKanriDlg::PickInterlude(int* transparentColour)
{
    return LoadInterludeFile(transparentColour);
}

void CDspKanriDlg::ToggleHelp(bool open)
{
    // Sizes come from openingRect_, so every close returns to the same base height h.
    const int w = openingRect_.right - openingRect_.left, h = openingRect_.bottom - openingRect_.top;
    HWND help = Item(kIdcTrHelpText);
    helpOpen_ = open;
    if (open) {
        // The window grows by half the base height plus 5. For example, an h of 600 gives a new
        // height of 905.
        SetWindowPos(hwnd_, nullptr, 0, 0, w, h + h / 2 + 5, SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        GetClientRect(hwnd_, &client);
        // Below the dialog's own controls, in client coordinates.
        const int top = client.bottom - (h / 2 + 5) + 4;
        SetWindowPos(help, nullptr, 4, top, client.right - 8, h / 2 - 8, SWP_NOZORDER);
        ShowWindow(help, SW_SHOW);
        if (showVideoHelp) {
            // The caret moves to the end of the text and then scrolls further, so the last lines
            // show.
            const int length = GetWindowTextLengthA(help);
            SendMessageA(help, EM_SETSEL, (WPARAM)length, (LPARAM)length);
            SendMessageA(help, EM_SCROLLCARET, 0, 0);
            SendMessageA(help, EM_LINESCROLL, 0, 1000);
        }
    } else {
        ShowWindow(help, SW_HIDE);
        SetWindowPos(hwnd_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
    }
}

std::string CDspKanriDlg::BuildHelpText() const
{
    const char* const lines[] = {
        "スライドごとに、そのスライドへ切り替わるときの切替えパターン・速度・中心を設定します。",
        "設定内容は「保存して終了」ボタンを押したときにドキュメントへ反映されます。",
        "",
        "1 「切替えパターン」",
        "　ア 【設定内容】のリストで設定するスライドを選択します（「変更を全スライドに適用」がオンのときは不要です）。",
        "　イ リストから切替えパターンを選びます。",
        "　ウ サイコロのボタン（ランダム）で、選択スライドにランダムなパターンをセットします。",
        "　エ 「パターン動作テスト」で、すべてのパターンを順に確認できます。",
        "",
        "2 「切替え速度」",
        "　ア 超遅い～超速いの７段階から選びます。",
        "",
        "3 「切替えの中心」",
        "　ア プレビューウィンドウの赤い◎をドラッグして中心を決めます。",
        "　イ 「スライドの中央」ボタンで中心をスライドの中央にします。",
        "　※ 中心は、名前が「◎」で終わるパターンで使われます。",
        "",
        "4 「テスト」",
        "　切替えテスト",
        "　ア 「現在のスライドのみ」または「全スライドｎ秒切替え」を選びます。",
        "　イ プレイ・ポーズ・ストップのボタンで操作します。",
        "　パターン動作テスト",
        "　ウ 選択スライドで全パターンを２秒ごとに順に実行します（プレイ・ポーズ・ストップ）。",
        "",
        "5 テスト結果の出力先",
        "　ア プレビューウィンドウ、アニメGIF、ビデオ、連続画像から選びます。",
        "　イ フォルダのボタン（開く）で保存先のフォルダを表示します。",
        "　※ アニメGIFと連続画像は現在のスライドの切替えのみを保存します。",
        "　※ ファイル名は、全スライドのビデオではドキュメント名、それ以外はパターン名になります。",
        "",
        "6 幕間イメージ",
        "　ア 「セット」ボタンでイメージファイルを選んでセットします。",
        "　イ 「画面の大きさに合せる」で、スライドの大きさに合わせて表示します。",
        "　ウ 画面より小さく、合わせないときは、各スライドの中心に表示されます。",
        "　※ 幕間イメージは全スライドで共通の１枚です。",
        "",
        "7 その他",
        "　ア 「変更を全スライドに適用」：変更がすべてのスライドに適用されます。",
        "　イ 「変更したパターンを即テスト」：パターンを選ぶとすぐにテストします。",
        "　※ 複数のスライドにだけ適用するには、チェックを外し、Ctrlキーを押しながらリストで選択します。",
        "",
        "/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_",
        "【現在のドキュメントをビデオファイルへ保存する方法】",
        "　ア 「5 テスト結果の出力先」で「ビデオ」を選びます。",
        "　イ 「4 テスト」の切替えテストで「全スライド1秒切替え」～「全スライド5秒切替え」を選びます。",
        "　ウ プレイボタンを押します。",
        "　⇒ ドキュメント名のビデオファイルがドキュメントフォルダに保存されます（同名のファイルは上書きされます）。",
        "　エ フォルダのボタン（開く）で保存先を表示します。",
        "/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_",
    };
    std::string text;
    // Lines are joined with CR LF, which a multi-line edit needs for its line breaks. The empty
    // entries give blank lines.
    for (const char* line : lines) {
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

void CDspKanriDlg::KillTimers()
{
    // Each timer is killed only if its flag is set. Afterwards every timer flag and testRunning
    // read zero.
    if (stepTimer)
        KillTimer(hwnd_, kStepTimer);
    if (patternTimer)
        KillTimer(hwnd_, kPatternTimer);
    if (holdTimer)
        KillTimer(hwnd_, kHoldTimer);
    stepTimer = patternTimer = holdTimer = 0;
    testRunning = 0;
    // A running pattern test is undone before its flag is cleared.
    if (patternTestActive)
        RestoreAfterPatternTest();
    patternTestActive = 0;
}

void CDspKanriDlg::SaveLastValues()
{
    FwProfile::WriteInt(kTransitionSection, "RealTest", IsDlgButtonChecked(hwnd_, kIdcTrRealTest) == BST_CHECKED);
    FwProfile::WriteInt(kTransitionSection, "AllTarget", allTarget);
    FwProfile::WriteInt(kTransitionSection, "ComaCnt", frameCountIndex);
    FwProfile::WriteInt(kTransitionSection, "Ookisa", sizeIndex);
}

void CDspKanriDlg::OnOK()
{
    // Timers stop before Commit writes to the document header.
    KillTimers();
    SetButtons(true, false, false, true, false, false);
    bool changed = false;
    // If Commit fails, the last values are not saved either.
    if (!edit_.Commit(Doc().header, *this, &TakeUndoStep, &changed))
        return;   // nothing was written; the dialog stays open
    // The document is marked modified only when Commit reports a change.
    if (changed && theApp.Document())
        theApp.Document()->SetModifiedFlag(true);
    SaveLastValues();
    FwDialog::OnOK();
}

void CDspKanriDlg::OnCancel()
{
    KillTimers();
    // Cancel also saves the last choices, while edit_ is dropped.
    SaveLastValues();
    FwDialog::OnCancel();
}

bool CDspKanriDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case kIdcTrPattern:
        if (code == CBN_SELCHANGE)
            OnPatternChange();
        return true;
    case kIdcTrSpeed:
        if (code == CBN_SELCHANGE)
            OnSpeedChange();
        return true;
    case kIdcTrTiming:
        // The timing choice is stored at once, not on OK.
        if (code == CBN_SELCHANGE)
            FwProfile::WriteInt(kTransitionSection, "ChangeTime",
                                (int)SendMessageA(Item(kIdcTrTiming), CB_GETCURSEL, 0, 0));
        return true;
    case kIdcTrCentre:
        OnCentreButton();
        return true;
    case kIdcTrHelp:
        ToggleHelp(!helpOpen_);
        return true;
    case kIdcTrRandom:
        OnRandomButton();
        return true;
    case kIdcTrInterlude:
        SetInterludePicture();
        return true;
    case kIdcTrFit:
        edit_.interludeFitToSlide = IsDlgButtonChecked(hwnd_, kIdcTrFit) == BST_CHECKED ? 1 : 0;
        return true;
    case kIdcTrAllTarget:
        allTarget = IsDlgButtonChecked(hwnd_, kIdcTrAllTarget) == BST_CHECKED ? 1 : 0;
        return true;
    case kIdcTrSelectAll: {
        std::vector<int> all;
        for (int i = 0; i < (int)edit_.rows.size(); ++i)
            all.push_back(i);
        SelectRows(all);
        SetFocus(Item(kIdcTrList));
        return true;
    }
    case kIdcTrPlay:
        PlayButton();
        return true;
    case kIdcTrPause:
        PauseTest();
        return true;
    case kIdcTrStop:
        // Stop is ignored while a pattern test runs, since that test has its own stop button.
        if (!patternTestActive)
            StopTest();
        return true;
    case kIdcTrPatternPlay:
        StartPatternTest();
        return true;
    case kIdcTrPatternPause:
        PausePatternTest();
        return true;
    case kIdcTrPatternStop:
        StopPatternTest();
        return true;
    case kIdcTrFolder:
        OpenFolderInExplorer(theApp.documentsFolder, hwnd_);
        return true;
    case kIdcTrOutPreview:
    case kIdcTrOutGif:
    case kIdcTrOutVideo:
    case kIdcTrOutStrip:
        // The output ids, and the size ids below, must be consecutive, because the offset from the
        // first id is the index.
        SetOutputTarget((int)(id - kIdcTrOutPreview));
        return true;
    case kIdcTrSizeSmall:
    case kIdcTrSizeMiddle:
    case kIdcTrSizeLarge:
        sizeIndex = (int)(id - kIdcTrSizeSmall);
        return true;
    case kIdcTrFrames5:
        frameCountIndex = 0;
        return true;
    case kIdcTrFrames9:
    case kIdcTrFrames15:
    case kIdcTrFrames30:
        // The 5-frame radio is handled on its own, so only the other three need consecutive ids
        // starting at kIdcTrFrames9.
        frameCountIndex = (int)(id - kIdcTrFrames9) + 1;
        return true;
    default:
        return FwDialog::OnControlCommand(id, code, control);
    }
}

bool CDspKanriDlg::OnNotify(NMHDR& header, LRESULT& result)
{
    // A row gaining selection re-syncs the combos and mark. Other item changes, such as losing
    // selection, only repaint.
    if (header.idFrom == kIdcTrList && header.code == LVN_ITEMCHANGED && !filling_) {
        const NMLISTVIEW& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (change.iItem >= 0 && (change.uNewState & LVIS_SELECTED))
            OnListItemChanged(change.iItem);
        else if (change.iItem >= 0)
            RepaintPreview();
        result = 0;
        return true;
    }
    return FwDialog::OnNotify(header, result);
}

LRESULT CDspKanriDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // Both messages are handled because an edit sends WM_CTLCOLORSTATIC instead when it is
        // read-only or disabled. This keeps the help text on white.
        if ((HWND)lParam == Item(kIdcTrHelpText)) {
            SetBkColor((HDC)wParam, RGB(255, 255, 255));
            return (LRESULT)GetStockObject(WHITE_BRUSH);
        }
        break;
    case WM_MOUSEMOVE:
        // The coordinates are cast to signed short so points left of or above the client area stay
        // negative while captured.
        MouseMove(POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_LBUTTONDOWN:
        MouseDown(POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_LBUTTONUP:
        MouseUp(POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    default:
        break;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}
