/*
 * Shows the document's plus objects as a ten-by-ten grid of cells, each painted with the object's
 * points mapped into it, its number and name, and a pink frame when an object in the document uses
 * it. selectedIndex is shared by painting, clicks, arrow-key steps and the button handlers. Those
 * handlers create objects through the object editor, modify, delete, import from files or built-in
 * clip art through a popup menu, and export; most changes end in Refresh. While the dialog is
 * open, a message-filter hook installed in OnInitDialog and removed on WM_DESTROY hands its arrow
 * keys to FilterKey.
 */
#include "plus/plus_dlg.h"
#include "fw/dialog_owner.h"
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/mathsub.h"
#include "core/show_message.h"
#include "fw/file_dialog.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "plus/clip_art.h"
#include "plus/obj_edit_dlg.h"
#include "plus/plus_objects.h"
#include "render/nodesub.h"
#include "res/plus_ids.h"
#include <commdlg.h>
#include <cstring>
#include <vector>

namespace {

// Columns and rows alike: cells are numbered row-major, so index = row * 10 + column.
const int kColumns = 10;
const int kCells = 100;
const COLORREF kGridLine = RGB(217, 226, 238);
const COLORREF kSelectedCell = RGB(112, 145, 190);
// The controls in the row under the list.
const int kButtonRow[] = {kIdcPlusNew,    kIdcPlusModify, kIdcPlusDelete, kIdcPlusDeleteAll, kIdcPlusImport,
                          kIdcPlusExport, kIdcPlusCount,  IDOK,           IDCANCEL};
const COLORREF kInUseFrame = RGB(255, 174, 201);
const COLORREF kCaption = RGB(0, 0, 123);
// Description and pattern, each null-terminated, with an extra null ending the list as
// OPENFILENAME expects.
const char kPlusFilter[] = "プラスオブジェクトファイル(*.plus)\0*.plus\0\0";
// Room for the names of many chosen files at once.
const DWORD kNameBuffer = 1 << 20;

const char* const kFamilyMenus[kClipArtFamilies] = {
    "既定のオブジェクト(一般)(&C)", "既定のオブジェクト(関係)(&R)", "既定のオブジェクト(動物)(&A)",
    "既定のオブジェクト(植物)(&P)", "既定のオブジェクト(特殊)(&X)", "既定のオブジェクト(辺模様用)(&S)"};
const char kItemKeys[] = "123456789ABCDEGHIJKLMNOPQRSTUV";

// The dialog manager's own loop runs a modal dialog: the arrow keys reach
// the library through a message filter while it is open.
HHOOK g_filter = nullptr;
// The dialog the hook forwards keys to; there is a single hook and a single open dialog at a time.
CPlusLibraryDlg* g_open = nullptr;

// Keys from a dialog's modal loop (MSGF_DIALOGBOX) go to FilterKey; returning 1 swallows a handled
// key so the dialog manager does not act on it.
LRESULT CALLBACK ArrowFilter(int code, WPARAM wParam, LPARAM lParam)
{
    MSG* msg = reinterpret_cast<MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg && g_open && g_open->FilterKey(*msg))
        return 1;
    return CallNextHookEx(g_filter, code, wParam, lParam);
}

// Each family takes 31 ids: offset 0 imports the whole family and 1 + i imports item i, so family
// 2, item 4 is kIdmPlusFamilyFirst + 67.
UINT FamilyCommand(int family)
{
    return kIdmPlusFamilyFirst + 31 * family;
}

int Count()
{
    return Doc().header.plusObjectCount;
}

void FillRect(HDC dc, const RECT& r, COLORREF colour)
{
    FwBrush brush(CreateSolidBrush(colour));
    ::FillRect(dc, &r, brush);
}

// Draws an outline in `colour` and `width`, then a one-pixel `edge` line down the right and along
// the bottom; LineTo stops short of its end point, so ending at r.left - 1 reaches r.left.
void Frame(HDC dc, const RECT& r, COLORREF colour, int width, COLORREF edge)
{
    FwPen pen(CreatePen(PS_SOLID, width, colour));
    FwPen edgePen(CreatePen(PS_SOLID, 1, edge));
    FwSelect penSelected(dc, pen);
    {
        FwSelect brushSelected(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
    FwSelect edgeSelected(dc, edgePen);
    MoveToEx(dc, r.right, r.top, nullptr);
    LineTo(dc, r.right, r.bottom);
    LineTo(dc, r.left - 1, r.bottom);
}

}  // namespace

// showObject_ may be null; it receives an object number when the user asks to see an object that
// uses the selected plus object.
CPlusLibraryDlg::CPlusLibraryDlg(HWND parent, void (*showObject)(int))
    : FwDialog(kIddPlusDlg, parent), showObject_(showObject)
{
}

// Products come before division, so neighbouring cells share edges without gaps: W = 305 gives
// column 3 the span 91..122.
RECT CPlusLibraryDlg::CellRect(const RECT& g, int i)
{
    const int W = g.right - g.left, H = g.bottom - g.top;
    const int c = i % kColumns, r = i / kColumns;
    return RECT{g.left + c * W / kColumns, g.top + H * r / kColumns, g.left + W * (c + 1) / kColumns,
                g.top + H * (r + 1) / kColumns};
}

// The inverse of CellRect over `a`, or -1 outside it or for an empty area: with a.left 0 and width
// 300, x = 95 is column 3.
int CPlusLibraryDlg::HitCell(const RECT& a, int x, int y)
{
    const int w = a.right - a.left, h = a.bottom - a.top;
    if (w <= 0 || h <= 0 || x < a.left || x >= a.right || y < a.top || y >= a.bottom)
        return -1;
    return (x - a.left) * kColumns / w + ((y - a.top) * kColumns / h) * kColumns;
}

// Steps by d and wraps to the far end rather than by modulo: index 5, d -10, count 30 gives 29; -1
// stepping by 1 gives 0; no objects gives -1.
int CPlusLibraryDlg::SteppedIndex(int index, int d, int count)
{
    if (count <= 0)
        return -1;
    index += d;
    if (index < 0)
        return count - 1;
    if (index >= count)
        return 0;
    return index;
}

RECT CPlusLibraryDlg::Grid() const
{
    RECT g = listRect_;
    InflateRect(&g, -3, -3);
    return g;
}

// Records the starting window size as the smallest tracking size, the list rectangle in client
// coordinates, and the client height that WM_SIZE measures changes against.
BOOL CPlusLibraryDlg::OnInitDialog()
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrMainFrame));
    if (icon) {
        SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    RECT w;
    GetWindowRect(hwnd_, &w);
    minTrack_ = SIZE{w.right - w.left, w.bottom - w.top};
    GetWindowRect(Item(kIdcPlusList), &listRect_);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&listRect_), 2);
    RECT client;
    GetClientRect(hwnd_, &client);
    clientHeight_ = client.bottom;
    EnableWindow(Item(kIdcPlusNew), Count() < kMaxPlusObjects ? TRUE : FALSE);
    g_open = this;
    // The hook is installed only once; g_open is set just before, so the first key already reaches
    // this dialog.
    if (!g_filter)
        g_filter = SetWindowsHookExA(WH_MSGFILTER, &ArrowFilter, nullptr, GetCurrentThreadId());
    selectedIndex = Count() > 0 ? 0 : -1;
    EnableObjectButtons(Count() > 0);
    SetItemText(kIdcPlusCount, sjis::Format("(%d / %d)", Count(), kMaxPlusObjects));
    return TRUE;
}

void CPlusLibraryDlg::EnableObjectButtons(bool on)
{
    if (!hwnd_)
        return;
    for (int id : {kIdcPlusExport, kIdcPlusModify, kIdcPlusDelete, kIdcPlusDeleteAll})
        EnableWindow(Item(id), on ? TRUE : FALSE);
}

void CPlusLibraryDlg::Refresh()
{
    // changed is set before the window check, so it records the change even without a window.
    changed = true;
    if (!hwnd_)
        return;
    SetItemText(kIdcPlusCount, sjis::Format("(%d / %d)", Count(), kMaxPlusObjects));
    InvalidateRect(hwnd_, &listRect_, FALSE);
}

// Cells are inset: 2 pixels off the right and bottom so the grid line shows, the object's box 4
// further in with the caption in its bottom 14 pixels, and the frame 2 in from the cell.
void CPlusLibraryDlg::Paint(HDC dc)
{
    const RECT g = Grid();
    const int W = g.right - g.left, H = g.bottom - g.top;
    FillRect(dc, g, RGB(255, 255, 255));
    {
        FwPen pen(CreatePen(PS_SOLID, 1, kGridLine));
        FwSelect penSelected(dc, pen);
        for (int k = 0; k <= kColumns; ++k) {
            MoveToEx(dc, g.left + k * W / kColumns, g.top, nullptr);
            LineTo(dc, g.left + k * W / kColumns, g.bottom);
            MoveToEx(dc, g.left, g.top + k * H / kColumns, nullptr);
            LineTo(dc, g.right, g.top + k * H / kColumns);
        }
    }
    if (selectedIndex >= 0) {
        RECT s = CellRect(g, selectedIndex);
        InflateRect(&s, -1, -1);
        FillRect(dc, s, kSelectedCell);
    }
    // A negative height asks for an 8-point character height: at 96 dpi, -MulDiv(8, 96, 72) = -11
    // pixels.
    FwFont font(CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                            SHIFTJIS_CHARSET, 0, 0, 0, 0, "Meiryo UI"));
    FwSelect fontSelected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kCaption);
    for (int i = 0; i < Count() && i < kCells; ++i) {
        RECT cell = CellRect(g, i);
        cell.right -= 2;
        cell.bottom -= 2;
        RECT box = cell;
        InflateRect(&box, -4, -4);
        const PlusObjectRecord& p = Doc().plusObjects[i];
        // The stored count is clamped to 0..kPlusMaxPoints before it sizes the mapping.
        const int count = p.pointCount < 0 ? 0 : (p.pointCount > kPlusMaxPoints ? kPlusMaxPoints : p.pointCount);
        const POINT quad[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                               {box.left, box.bottom}};
        POINT mapped[kPlusMaxPoints];
        // The object's grid points are mapped onto the box given by its four corners, top-left
        // first and clockwise.
        CMathSub::MapPathToQuad(count, quad, p.points, mapped);
        CNodeSub::PaintPlusObject(SlideContext(Doc(), kRenderModeOutput, dc), i, -1, &NodeEngine(), dc, 0, 0,
                                  0, -1, 0, 1, count, mapped);
        // The caption stays inside its own cell: a name too long for it ends
        // in an ellipsis instead of running over the next cell.
        const std::string caption = sjis::Format("%02d %s ", i + 1, p.name);
        RECT line = {box.left, box.bottom - 14, box.right, box.bottom};
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &line,
                  DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX | DT_END_ELLIPSIS);
        RECT frame = cell;
        InflateRect(&frame, -2, -2);
        // A result of 0 or more indexes the document object that uses this plus object.
        const bool inUse = CPlusDlg::FindPlusObjectUse(i) >= 0;
        if (inUse)
            Frame(dc, frame, kInUseFrame, 2, RGB(255, 0, 0));
        else
            Frame(dc, frame, RGB(192, 192, 192), 1, RGB(64, 64, 64));
    }
}

void CPlusLibraryDlg::Step(int d)
{
    if (Count() <= 0)
        return;
    if (hwnd_)
        SetFocus(Item(IDOK));
    selectedIndex = SteppedIndex(selectedIndex, d, Count());
    if (hwnd_)
        InvalidateRect(hwnd_, &listRect_, FALSE);
}

// editor_, when set, stands in for the modal editor; without it the record is overwritten only on
// OK, and false means nothing is to be stored.
bool CPlusLibraryDlg::RunEditor(PlusObjectRecord& record)
{
    if (editor_)
        return editor_(hwnd_, record);
    CObjEditDlg editor(hwnd_);
    editor.record = record;
    if (editor.DoModal() == IDCANCEL)
        return false;
    record = editor.record;
    return true;
}

// The new record, named 無題 with every block fill 1 and a random light palette, is stored at index
// Count() and counted only after the editor accepts it.
void CPlusLibraryDlg::NewObject()
{
    if (Count() >= kMaxPlusObjects)
        return;
    PlusObjectRecord record = {};
    std::strcpy(record.name, "無題");
    for (int k = 0; k < kPlusMaxBlocks; ++k)
        record.blockFill[k] = 1;
    for (int k = 0; k < kPlusColours; ++k)
        record.palette[k] = static_cast<COLORREF>(RandomLightColour(255));
    if (!RunEditor(record))
        return;
    Doc().plusObjects[Count()] = record;
    ++Doc().header.plusObjectCount;
    EnableObjectButtons(true);
    if (hwnd_ && Count() >= kMaxPlusObjects)
        EnableWindow(Item(kIdcPlusNew), FALSE);
    Refresh();
}

void CPlusLibraryDlg::ModifySelected()
{
    if (selectedIndex < 0 || selectedIndex >= Count())
        return;
    PlusObjectRecord record = Doc().plusObjects[selectedIndex];
    if (!RunEditor(record))
        return;
    Doc().plusObjects[selectedIndex] = record;
    // The nodes that show the object take its new shape.
    CPlusDlg::RefreshPlusObjectUsers(selectedIndex);
    Refresh();
}

// An object a node uses is never deleted; the user may be shown that node's object instead.
// Afterwards the selection falls back to the last object, or to -1 when none is left.
void CPlusLibraryDlg::DeleteSelected()
{
    if (selectedIndex < 0 || selectedIndex >= Count())
        return;
    const int user = CPlusDlg::FindPlusObjectUse(selectedIndex);
    if (user >= 0) {
        if (ShowMessage(kMsgObjectInUse, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) == IDYES && showObject_)
            showObject_(Doc().objects[user].objectNumber);
        return;
    }
    // A pattern that shows the object loses it: ask first.
    if (CPlusDlg::FindPlusObjectPatternUse(selectedIndex) >= 0 &&
        ShowMessage(kMsgAskDelete, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CPlusDlg::RemovePlusObject(selectedIndex);
    if (Count() == 0) {
        selectedIndex = -1;
        EnableObjectButtons(false);
    } else if (selectedIndex >= Count()) {
        selectedIndex = Count() - 1;
    }
    Refresh();
}

// One question covers every unused object; when nothing is removed, the selection and the list
// stay as they are.
void CPlusLibraryDlg::DeleteUnused()
{
    if (ShowMessage(kMsgAskDelete, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CPlusDlg::RemoveUnusedPlusObjects() == 0)
        return;
    if (Count() == 0) {
        selectedIndex = -1;
        EnableObjectButtons(false);
    } else if (selectedIndex >= Count()) {
        selectedIndex = Count() - 1;
    }
    Refresh();
}

// Returns 1 when the object is added; 0 for a full library (with a message), an index out of
// range, a slot that does not split or a refused add. Only with `select` is the new object
// selected and the list refreshed.
int CPlusLibraryDlg::ImportBuiltIn(int family, int item, bool select)
{
    if (Count() >= kMaxPlusObjects) {
        ShowMessage(kMsgPlusLimit, hwnd_, std::string(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (family < 0 || family >= kClipArtFamilies || item < 0 || item >= kClipArtFamilySlots)
        return 0;
    ClipArtEntry e;
    if (!SplitClipArtEntry(BuiltInPlusObjects[family][item], &e))
        return 0;
    if (!CPlusDlg::AddPlusObject(hwnd_, e.name, e.count, e.text))
        return 0;
    if (select) {
        EnableObjectButtons(true);
        selectedIndex = Count() - 1;
        Refresh();
    }
    return 1;
}

// Adds slots in order until the first that fails (an empty slot or the limit), then selects the
// last object and refreshes once.
void CPlusLibraryDlg::ImportFamily(int family)
{
    for (int i = 0; i < kClipArtFamilySlots && ImportBuiltIn(family, i, false); ++i) {
    }
    if (Count() > 0) {
        EnableObjectButtons(true);
        selectedIndex = Count() - 1;
    }
    Refresh();
}

// A path's name lies between its last backslash and last dot (C:\clip\cat.plus gives cat); paths
// lacking either, or with the dot before the backslash, are skipped. At the limit Import is
// disabled and the rest are dropped with a message.
int CPlusLibraryDlg::ImportPaths(const std::vector<std::string>& paths)
{
    int added = 0;
    for (const std::string& path : paths) {
        if (Count() >= kMaxPlusObjects) {
            if (hwnd_)
                EnableWindow(Item(kIdcPlusImport), FALSE);
            ShowMessage(kMsgCountLimit, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
            break;
        }
        const size_t slash = path.find_last_of('\\');
        const size_t dot = path.find_last_of('.');
        if (slash == std::string::npos || dot == std::string::npos || dot < slash)
            continue;
        added += CPlusDlg::ReadPlusFile(hwnd_, path, path.substr(slash + 1, dot - slash - 1));
        if (Count() > 0)
            EnableObjectButtons(true);
    }
    if (added > 0) {
        // A selection of -1 becomes 0, any other becomes the last object.
        selectedIndex = selectedIndex < 0 ? 0 : Count() - 1;
        Refresh();
    }
    return added;
}

// One chosen file leaves its full path in the buffer; several leave the folder, then each name,
// null-terminated, with an empty string last: C:\d, a.plus, b.plus give C:\d\a.plus and
// C:\d\b.plus.
void CPlusLibraryDlg::ImportFiles()
{
    if (Count() >= kMaxPlusObjects)
        return;
    std::vector<char> names(kNameBuffer, '\0');
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FwDialogOwner(hwnd_);
    ofn.lpstrFilter = kPlusFilter;
    ofn.lpstrFile = names.data();
    ofn.nMaxFile = kNameBuffer;
    ofn.lpstrDefExt = "plus";
    ofn.lpstrTitle = "インポートするファイルを指定(複数選択可)";
    ofn.Flags = OFN_ALLOWMULTISELECT;
    if (!FwFileDialog::Run(FwFileDialog::kOpen, ofn)) {
        // Too many names for the buffer is no Cancel: say so.
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            ShowMessage(kMsgCountLimit, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        return;
    }
    std::vector<std::string> paths;
    const std::string first(names.data());
    const char* next = names.data() + first.size() + 1;
    if (!*next) {
        paths.push_back(first);
    } else {
        for (; *next; next += std::strlen(next) + 1)
            paths.push_back(first + "\\" + next);
    }
    ImportPaths(paths);
}

// The suggested file name is the object's name with .plus; an existing file is replaced only after
// Yes, and after a successful write any answer but No opens the folder.
void CPlusLibraryDlg::ExportSelected()
{
    if (selectedIndex < 0 || selectedIndex >= Count())
        return;
    const PlusObjectRecord& p = Doc().plusObjects[selectedIndex];
    char name[MAX_PATH] = "";
    sjis::CopyToBuffer(name, sizeof name, std::string(p.name) + ".plus");
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FwDialogOwner(hwnd_);
    ofn.lpstrFilter = kPlusFilter;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrDefExt = "plus";
    ofn.lpstrTitle = "エクスポートする場所を指定";
    if (!FwFileDialog::Run(FwFileDialog::kSave, ofn))
        return;
    if (GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES &&
        ShowMessage(kMsgOverwrite, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    if (!WritePlusFile(name, p)) {
        ShowMessage(kMsgCreateFailed, hwnd_, std::string(), MB_OK | MB_ICONSTOP);
        return;
    }
    if (ShowMessage(kMsgSaved, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) != IDNO)
        OpenFolderInExplorer(name, hwnd_);
}

// A file item, then per family an import-all item and one item per entry up to the first that does
// not split; the choice comes back to the dialog as WM_COMMAND, and DestroyMenu also destroys the
// submenus.
void CPlusLibraryDlg::ShowImportMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kIdmPlusImportFile, "ファイルからインポート(&F)");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    for (int f = 0; f < kClipArtFamilies; ++f) {
        HMENU sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, FamilyCommand(f), "一括インポート(&0)");
        AppendMenuA(sub, MF_SEPARATOR, 0, nullptr);
        for (int i = 0; i < kClipArtFamilySlots; ++i) {
            ClipArtEntry e;
            if (!SplitClipArtEntry(BuiltInPlusObjects[f][i], &e))
                break;
            const std::string text = e.name + "(&" + std::string(1, kItemKeys[i]) + ")";
            AppendMenuA(sub, MF_STRING, FamilyCommand(f) + 1 + i, text.c_str());
        }
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), kFamilyMenus[f]);
    }
    RECT b;
    GetWindowRect(Item(kIdcPlusImport), &b);
    TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, (b.left + b.right) / 2, b.bottom, 0,
                   hwnd_, nullptr);
    DestroyMenu(menu);
}

bool CPlusLibraryDlg::RouteCommand(UINT id)
{
    if (id == kIdmPlusImportFile) {
        ImportFiles();
        return true;
    }
    // id - kIdmPlusFamilyFirst = 31 * family + offset: kIdmPlusFamilyFirst + 67 is family 2,
    // offset 5, item 4.
    if (id >= kIdmPlusFamilyFirst && id < FamilyCommand(kClipArtFamilies)) {
        const int family = (id - kIdmPlusFamilyFirst) / 31;
        const int offset = (id - kIdmPlusFamilyFirst) % 31;
        if (offset == 0)
            ImportFamily(family);
        else
            ImportBuiltIn(family, offset - 1);
        return true;
    }
    return FwDialog::RouteCommand(id);
}

bool CPlusLibraryDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case kIdcPlusNew: NewObject(); return true;
    case kIdcPlusModify: ModifySelected(); return true;
    case kIdcPlusDelete: DeleteSelected(); return true;
    case kIdcPlusDeleteAll: DeleteUnused(); return true;
    case kIdcPlusImport: ShowImportMenu(); return true;
    case kIdcPlusExport: ExportSelected(); return true;
    default: break;
    }
    // IDOK and IDCANCEL go on to the base class even when RouteCommand takes them, so they still
    // get its handling.
    if (RouteCommand(id) && id != IDOK && id != IDCANCEL)
        return true;
    return FwDialog::OnControlCommand(id, code, control);
}

bool CPlusLibraryDlg::FilterKey(MSG& msg)
{
    // Only key-downs sent to the dialog or one of its controls count; left and right step one
    // cell, up and down one row of 10.
    if (msg.message != WM_KEYDOWN || !hwnd_ || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)))
        return false;
    switch (msg.wParam) {
    case VK_LEFT: Step(-1); return true;
    case VK_RIGHT: Step(1); return true;
    case VK_UP: Step(-10); return true;
    case VK_DOWN: Step(10); return true;
    default: return false;
    }
}

LRESULT CPlusLibraryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int cell = HitCell(listRect_, x, y);
        // Clicks on empty cells are ignored; a double-click on an object also closes the dialog
        // with IDOK.
        if (cell >= 0 && cell < Count()) {
            selectedIndex = cell;
            InvalidateRect(hwnd_, &listRect_, FALSE);
            if (message == WM_LBUTTONDBLCLK)
                EndDialog(IDOK);
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int cell = HitCell(listRect_, x, y);
        SetCursor(LoadCursor(nullptr, cell >= 0 && cell < Count() ? IDC_HAND : IDC_ARROW));
        return 0;
    }
    case WM_DESTROY:
        if (g_open == this) {
            g_open = nullptr;
            if (g_filter)
                UnhookWindowsHookEx(g_filter);
            g_filter = nullptr;
        }
        break;
    case WM_GETMINMAXINFO:
        if (minTrack_.cx > 0) {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = minTrack_.cx;
            info->ptMinTrackSize.y = minTrack_.cy;
            return 0;
        }
        break;
    case WM_SIZE:
        if (Item(kIdcPlusList) && clientHeight_ > 0) {
            // The row of buttons under the list keeps its distance from the
            // bottom edge, and the list grows into the room above it.
            const int width = LOWORD(lParam), height = HIWORD(lParam);
            // The buttons move by the change in client height; the list reaches 2 pixels from the
            // right edge, moves its bottom by the same change, and keeps at least 20 pixels of
            // height.
            const int dy = height - clientHeight_;
            clientHeight_ = height;
            for (int id : kButtonRow) {
                RECT b;
                GetWindowRect(Item(id), &b);
                MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&b), 2);
                SetWindowPos(Item(id), nullptr, b.left, b.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            RECT r;
            GetWindowRect(Item(kIdcPlusList), &r);
            MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
            r.right = width - 2;
            r.bottom = r.bottom + dy > r.top + 20 ? r.bottom + dy : r.top + 20;
            MoveWindow(Item(kIdcPlusList), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
            listRect_ = r;
            InvalidateRect(hwnd_, nullptr, TRUE);
        }
        break;
    default:
        break;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}
