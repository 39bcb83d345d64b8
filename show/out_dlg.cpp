/*
 * Shows the open document's slideshow settings and its per-slide times and transitions, then
 * writes the document as a self-running .exe at a chosen path. OnInitDialog adds the tooltips,
 * loads the last path from the profile section "Last", and fills the summary and the list. OnOK
 * checks the path, makes it absolute, stores it, asks before overwriting, then calls
 * WritePortableFile. WritePortableFile checks for the player program, has WriteShowData build a
 * temporary package in the work folder, and hands that package to WritePortableShowFile while the
 * progress bar follows both steps; the temporary package is then deleted.
 */
#include "show/out_dlg.h"
#include "fw/dialog_owner.h"
#include <commctrl.h>
#include <commdlg.h>
#include <cstdio>
#include <vector>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/show_message.h"
#include "core/vocabulary.h"
#include "core/work_folder.h"
#include "fw/file_dialog.h"
#include "fw/tooltip.h"
#include "fw/gdi.h"
#include "fw/profile.h"
#include "fw/sjis.h"
#include "show/show_package_writer.h"

// Name of the value under the profile section "Last". OnOK writes the absolute path there and
// OnInitDialog reads it back, with "" when nothing is stored.
const char kOutWritePathEntry[] = "WritePath";

namespace {

// The temporary package goes in the work folder's "Slide" subfolder. WritePortableFile deletes it
// after the .exe step, whether that step worked or not.
const char kPackageFileName[] = "Picture.tmp";
const char kSlideSubFolder[] = "Slide";

// Columns are inserted in array order, so an entry's position is the column index that SetCell
// writes to.
struct ListColumn {
    const char* title;
    int width;
    int format;
};
const ListColumn kOutputListColumns[] = {
    {"No", 40, LVCFMT_CENTER},
    {"自動切替え時間", 120, LVCFMT_CENTER},
    {"延べ時間", 120, LVCFMT_CENTER},
    {"切替えパターン", 220, LVCFMT_LEFT},
    {"切替え速度", 120, LVCFMT_LEFT},
};

// Output longer than 63 characters is cut off by snprintf rather than overflowing the buffer.
std::string Format(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// Changes only the ASCII letters a–z, so that CheckOutputPath can compare the extension without
// regard to case.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return s;
}

// A directory with the output's name does not count as existing, so OnOK asks no overwrite
// question for it.
bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The row goes in wParam and the column in iSubItem. The text is only borrowed for the length of
// the SendMessage call.
void SetCell(HWND list, int row, int column, const std::string& text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, (WPARAM)row, (LPARAM)&item);
}

}  // namespace

// For example, "show.Exe" becomes ".EXE" and passes. "exe" has fewer than 4 characters and returns
// kShowWriteNotExe without its end being looked at.
int CheckOutputPath(const std::string& path)
{
    if (path.empty())
        return kShowWriteNoPath;
    if (path.size() < 4 || Upper(path.substr(path.size() - 4)) != ".EXE")
        return kShowWriteNotExe;
    return 0;
}

// For example, "C:\out\talk.dat" proposes "talk.exe", and "C:\out\" with title "Deck" proposes
// "Deck.exe". A typed name with no backslash at all leaves name empty, so the title is used then
// as well.
std::string ProposedOutputName(const std::string& typedPath, const std::string& documentTitle)
{
    std::string name;
    const size_t slash = sjis::FindLastChar(typedPath, '\\');
    if (slash != std::string::npos)
        name = typedPath.substr(slash + 1);
    if (name.empty())
        name = documentTitle;
    // Everything from the last dot on is cut off, so "a.b.c" becomes "a.b.exe". A name without a
    // dot is kept whole.
    const size_t dot = sjis::FindLastChar(name, '.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name + ".exe";
}

// GetFullPathNameA returns 0 on failure, or the size it needs when the buffer is too small. Both
// cases fall back to the path as typed.
std::string FullOutputPath(const std::string& path)
{
    char full[MAX_PATH * 2];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    return n > 0 && n < sizeof(full) ? std::string(full, n) : path;
}

COutDlg::COutDlg(HWND parent, DocumentPools& doc) : FwDialog(kIddOutDlg, parent), doc_(doc) {}

// The tooltip is owned by the dialog's window and goes with it.
COutDlg::~COutDlg() = default;

void COutDlg::AddTooltip(int id, const char* text)
{
    FwAddTooltip(tooltip_, hwnd_, Item(id), text);
}

BOOL COutDlg::OnInitDialog()
{
    // The base class runs first so that Item() can find the controls. The tooltip must also exist
    // before AddTooltip registers any tool on it.
    FwDialog::OnInitDialog();
    tooltip_ = FwCreateTooltip(hwnd_);
    // Setting a maximum width makes the tooltip window break the Browse text at its "\n" into two
    // lines.
    SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    AddTooltip(kIdcOutBrowse, "保存するファイルを指定します\n拡張子は、必ずEXEにしてください");
    AddTooltip(kIdcOutChangeSettings, "現在の設定内容を変更します");
    AddTooltip(IDOK, "出張スライドショーファイルを作成します");
    AddTooltip(IDCANCEL, "作成を中止して戻ります");

    SetItemText(kIdcOutPath, FwProfile::GetString("Last", kOutWritePathEntry, ""));
    FillSettingsSummary();
    HWND list = Item(kIdcOutList);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    int index = 0;
    for (const ListColumn& c : kOutputListColumns) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = c.format;
        column.cx = c.width;
        column.pszText = const_cast<char*>(c.title);
        SendMessageA(list, LVM_INSERTCOLUMNA, (WPARAM)index++, (LPARAM)&column);
    }
    // The first column takes its alignment only once it exists.
    LVCOLUMNA first = {};
    first.mask = LVCF_WIDTH | LVCF_FMT;
    first.fmt = LVCFMT_CENTER;
    first.cx = 40;
    SendMessageA(list, LVM_SETCOLUMNA, 0, (LPARAM)&first);
    FillSlideList();
    return TRUE;
}

// startMenu 0 and 1 are fixed choices and any other value is a count of seconds, so 30 gives "最初の
// 30 秒間". endMode 0 means repeat without end, and any other value is a repeat count.
void COutDlg::FillSettingsSummary()
{
    const DocumentHeader& h = doc_.header;
    const SlideShowSettings& s = h.slideShow;
    SetItemText(kIdcOutSlideCount, Format("%d 枚", h.slideCount));
    SetItemText(kIdcOutStartMenu, s.startMenu == 0   ? std::string("メニューを表示しない")
                                  : s.startMenu == 1 ? std::string("常に表示する")
                                                     : Format("最初の %d 秒間", s.startMenu));
    SetItemText(kIdcOutRepeat, s.endMode == 0 ? std::string("連続に繰り返す") : Format("%d 回のみ", s.endMode));
    SetItemText(kIdcOutEnlarge, s.noEnlarge ? "拡大しない" : "拡大する");
    SetItemText(kIdcOutAutoAdvance, s.autoAdvance ? "する" : "しない (※ 下記リストの時間は無視されます。)");
    // ClosingText need not end in a NUL. The loop stops at the first NUL or at sizeof - 1
    // characters, whichever comes first.
    size_t n = 0;
    while (n + 1 < sizeof(s.ClosingText) && s.ClosingText[n])
        ++n;
    SetItemText(kIdcOutClosingText, std::string(s.ClosingText, n));
}

// Column 2 holds the running total of the slide times. For example, times 5 and 10 show as totals
// 5 and 15. If an insert fails, that slide is skipped: it gets no row and adds nothing to the
// total. The loop is capped at kMaxSlides.
void COutDlg::FillSlideList()
{
    const DocumentHeader& h = doc_.header;
    HWND list = Item(kIdcOutList);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    int total = 0;
    int row = 0;
    for (int i = 0; i < h.slideCount && i < kMaxSlides; ++i) {
        const std::string number = Format("%d", i + 1);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>(number.c_str());
        if (SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item) < 0)
            continue;
        total += h.slideTimes[i];
        const int pattern = h.slideTransitions[i];
        const int speed = h.slideSpeeds[i];
        SetCell(list, row, 1, FormatSeconds(h.slideTimes[i]));
        SetCell(list, row, 2, FormatSeconds(total));
        SetCell(list, row, 3, pattern < kTransitionPatternNamesCount ? TransitionPatternNames[pattern] : "");
        // Speeds 1 to 7 map to name indexes 0 to 6. Any other speed leaves the cell blank.
        SetCell(list, row, 4, speed >= 1 && speed <= 7 ? TransitionSpeedNames[speed - 1] : "");
        ++row;
    }
}

void COutDlg::OnBrowse()
{
    const std::string typed = GetItemText(kIdcOutPath);
    // A failed SetCurrentDirectoryA call is ignored.
    if (!typed.empty())
        SetCurrentDirectoryA(typed.c_str());
    std::string name = ProposedOutputName(typed, Observer().DocumentTitle());
    // The buffer is zero-filled and snprintf always ends its output with a NUL, so the proposed
    // name is a valid start value and leaves room for the chosen path.
    std::vector<char> file(MAX_PATH * 4, '\0');
    std::snprintf(file.data(), file.size(), "%s", name.c_str());
    // Each filter is a description/pattern pair separated by NULs. The literal's own terminator
    // supplies the second NUL that ends the list.
    static const char kFilter[] = "実行ファイル(*.exe)\0*.exe\0すべてのファイル(*.*)\0*.*\0";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = FwDialogOwner(hwnd_);
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = (DWORD)file.size();
    ofn.lpstrTitle = "保存するファイルを指定";
    ofn.Flags = OFN_PATHMUSTEXIST;
    // On cancel the path field keeps what was typed.
    if (FwFileDialog::Run(FwFileDialog::kSave, ofn))
        SetItemText(kIdcOutPath, file.data());
}

void COutDlg::OnChangeSettings()
{
    // The summary is refreshed only when the settings dialog returns 1. The slide list is not
    // refilled.
    if (EditSlideShowSettings(doc_, hwnd_) == 1)
        FillSettingsSummary();
}

void COutDlg::SetProgress(int position)
{
    SendMessageA(Item(kIdcOutProgress), PBM_SETPOS, (WPARAM)position, 0);
}

// An empty result means failure. A failed write has already been reported, but an empty work
// folder returns here with no message.
std::string COutDlg::WriteShowData()
{
    const std::string folder = GetWorkFolder(kSlideSubFolder);
    if (folder.empty())
        return std::string();
    const std::string package = folder + "\\" + kPackageFileName;
    ShowWriteError error;
    const bool ok = WriteShowPackage(doc_, package, FwClientDC(hwnd_),
                                     [this](int position) { SetProgress(position); }, error);
    if (!ok) {
        ShowMessage(error.message, hwnd_, error.prefix, MB_ICONERROR);
        return std::string();
    }
    return package;
}

int COutDlg::WritePortableFile()
{
    // An empty player path returns 0 with no message from this method.
    const std::wstring player = PlayerPathBesideProgram();
    if (player.empty())
        return 0;
    if (GetFileAttributesW(player.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ShowMessage(kShowWritePlayerMissing, hwnd_, std::string(kPlayerFileName) + "\n", MB_ICONINFORMATION);
        return 0;
    }
    const int slides = doc_.header.slideCount;
    // The bar runs from 0 to the slide count plus 2, and both writing steps report positions into
    // it through SetProgress.
    SendMessageA(Item(kIdcOutProgress), PBM_SETRANGE32, 0, slides + 2);
    SetProgress(0);
    HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const std::string package = WriteShowData();
    ShowWriteError error;
    // Because of the && the second step runs only when the package was written.
    const bool ok = !package.empty() &&
                    WritePortableShowFile(outputPath, player, package, slides,
                                          [this](int position) { SetProgress(position); }, error);
    if (!package.empty())
        DeleteFileA(package.c_str());
    SetCursor(cursor);
    SetProgress(0);
    // Only a failure of the .exe step is reported here, since WriteShowData has already reported
    // its own failures.
    if (!ok && !package.empty())
        ShowMessage(error.message, hwnd_, error.prefix, MB_ICONERROR);
    return ok ? 1 : 0;
}

void COutDlg::OnOK()
{
    outputPath = GetItemText(kIdcOutPath);
    if (int message = CheckOutputPath(outputPath)) {
        ShowMessage(message, hwnd_, std::string(), MB_ICONERROR);
        return;
    }
    // A path without its folder is taken in the current folder now: the
    // writing changes the current folder to the work folder.
    outputPath = FullOutputPath(outputPath);
    // The path is saved before the overwrite question, so it is remembered even if the user
    // answers no or the write fails.
    FwProfile::WriteString("Last", kOutWritePathEntry, outputPath);
    if (FileExists(outputPath) &&
        ShowMessage(kShowWriteOverwrite, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    // On failure the dialog stays open so the path can be changed and tried again.
    if (!WritePortableFile())
        return;
    // The dialog closes with IDOK whichever answer is given; only "yes" opens the folder.
    if (ShowMessage(kShowWriteDone, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        OpenFolderInExplorer(outputPath, hwnd_);
    EndDialog(IDOK);
}

// The two buttons beside OK and Cancel come as a click of their control.
bool COutDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED && id == kIdcOutBrowse) {
        OnBrowse();
        return true;
    }
    if (code == BN_CLICKED && id == kIdcOutChangeSettings) {
        OnChangeSettings();
        return true;
    }
    // Everything else, OK and Cancel included, goes to the base class.
    return FwDialog::OnControlCommand(id, code, control);
}
