// The main frame: its children built in order, their layout, the look, the
// minimum size, and the work done when the window goes.
#include "editor/main_frame.h"
#include "props/properties_wnd.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_factories.h"
#include "editor/page_view.h"
#include "editor/property_bridge.h"
#include "editor/ribbon_bar.h"
#include "editor/startup_trace.h"
#include "editor/video_preview.h"
#include "fw/document.h"
#include "core/app_helpers.h"
#include "core/show_message.h"
#include "core/sys_switches.h"
#include "core/work_folder.h"
#include "fw/sjis.h"
#include "res/tessaly_ids.h"
#include <cctype>

namespace {

const UINT kRibbonId = 0xE800;   // the ribbon bar's child id
const UINT kStatusBarId = 0xE801;
const UINT kSplitterId = 0xE900;   // the first pane's id
const UINT kPropertyPaneId = 150;
const int kPropertyPaneWidth = 420;
const UINT kViewId = 0xE901;
const UINT kStripId = 0xE902;

}   // namespace

const StatusPaneSpec kStatusPaneSpecs[7] = {
    {121, "OBJECT", "", "Image 9999", "オブジェクト名 SNO"},
    {311, "POS", "", "9999, 9999", "主選択位置(単位:Pixel)"},
    {312, "SIZE", "", "999×999", "主選択サイズ(単位:Pixel)"},
    {313, "CURSOR", "", "9999, 9999", "カーソル位置(単位:Pixel)"},
    {314, "OBJECT CNT", "0", "9999", "全オブジェクト数"},
    {315, "OBJECT CNT IN PAGE", "0", "99/99頁 9999", "現在の頁/頁数と頁内のオブジェクト数"},
    {316, "RGB", "", "255, 255, 255", "RGB"},
};

// ---- the splitter

void CMySplitterWnd::InitToolTip()
{
    SetCollapsedTip("【スライド一覧エリア】\n上方へドラッグ＆ドロップするか、Ｗクリックすると\nスライド一覧エ"
                    "リアを表示します",
                    0xF79E6B, 0xC6F7FF);
    // An open strip keeps room for one row of thumbnails that it paints,
    // with the scroll bar that many slides bring.
    SetBottomLimits(50, 300, 60, kStripMinPaintHeight + GetSystemMetrics(SM_CYHSCROLL));
}

void CMySplitterWnd::ToggleSlideList()
{
    ToggleBottom();
}

void CMySplitterWnd::OnSplitterHint(const std::string& text)
{
    // The guide over the collapsed bar goes to the status bar while guides are
    // on; the splitter withdraws it by its timer, the thread never waits.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(theApp.MainFrame());
    if (frame && frame->StatusBar() && (theApp.SysSwitches.DspGuide || text.empty()))
        frame->StatusBar()->SetInformation(text);
}

// ---- the frame

CMainFrame::CMainFrame()
{
    frameAccelerators_ = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrFrameAccel));
    theApp.ApplicationLook = theApp.GetProfileInt("Workspace", "ApplicationLook", 210);
}

CMainFrame::~CMainFrame()
{
    if (theApp.view == view_.get())
        theApp.view = nullptr;
    for (FwStatusPane*& p : theApp.StatusPanes)
        p = nullptr;
    theApp.statusBar = nullptr;
}

bool CMainFrame::LoadFrame(UINT resourceId)
{
    if (!FwFrameWnd::LoadFrame(resourceId))
        return false;
    SetAccelerators(frameAccelerators_);
    if (ribbon_)
        ribbon_->ConnectUpdates(CommandUpdater());
    return true;
}

bool CMainFrame::OnCreateClient()
{
    const int cy = theApp.GetProfileInt("Last", "cyCur", 400);
    RECT client;
    GetClientRect(Handle(), &client);
    splitter_.reset(new CMySplitterWnd);
    if (!splitter_->Create(Handle(), kSplitterId, client, cy, splitter_.get()))
        return false;
    view_.reset(CM30715View::CreateObject());
    CPageView* strip = new CPageView;
    strip_.reset(strip);
    // The document tells its views of its changes: the editing view first
    // (it is the one EditingView names), then the strip.
    if (GetDocument()) {
        GetDocument()->AddView(view_.get());
        GetDocument()->AddView(strip);
    }
    RECT row0 = {0, 0, 100, cy}, row1 = {0, 0, 100, 100};
    StartupMark("frame: splitter");
    bool viewMade = view_->Create(splitter_->Handle(), kViewId, row0);
    StartupMark("frame: editing view");
    bool stripMade = strip->Create(splitter_->Handle(), kStripId, row1);
    if (!viewMade || !stripMade) {
        splitter_->DestroyWindow();
        return false;
    }
    splitter_->SetPanes(view_->Handle(), strip_->Handle());
    SetActiveView(view_.get());
    splitter_->InitToolTip();
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    statusBar_.reset(new FwRibbonStatusBar);
    if (!statusBar_->Create(Handle(), kStatusBarId))
        return false;
    for (const StatusPaneSpec& s : kStatusPaneSpecs) {
        FwStatusPaneDef def;
        def.id = s.id;
        def.label = s.label;
        def.text = s.text;
        def.widthText = s.widthText;
        def.tooltip = s.tooltip;
        def.centred = true;
        statusBar_->AddPane(def);
    }
    // The panes the application writes.
    theApp.StatusPanes[kPaneName] = statusBar_->Pane(121);
    theApp.StatusPanes[kPanePosition] = statusBar_->Pane(311);
    theApp.StatusPanes[kPaneSize] = statusBar_->Pane(312);
    theApp.StatusPanes[kPaneTotal] = statusBar_->Pane(314);
    theApp.StatusPanes[kPaneOnSlide] = statusBar_->Pane(315);
    theApp.statusBar = statusBar_.get();
    return true;
}

bool CMainFrame::CreatePropertiesPane()
{
    propertyPane_.reset(new FwDockPane);
    // Wide enough for the longest names and for colour values beside their
    // swatch in the Japanese font the set-up installs.
    if (!propertyPane_->Create(Handle(), kPropertyPaneId, "プロパティ", kPropertyPaneWidth, FwDockPane::kRight)) {
        ShowMessage(kMsgWindowFailed, Handle(), "プロパティ", MB_OK | MB_ICONSTOP);
        return false;
    }
    propertyPane_->SetOnLayout([this] { RecalcLayout(); });
    SetPaneIcon(theApp.HighColourIcons);
    StartupMark("frame: property pane's dock");
    // The grid and its pages fill the docked pane.
    CPropertiesWnd* content = new CPropertiesWnd(Doc());
    paneContent_.reset(content);
    if (!content->Create(propertyPane_.get())) {
        paneContent_.reset();
        return false;
    }
    theApp.propertyPane = content;
    return true;
}

void CMainFrame::SetPaneIcon(int highColour)
{
    HICON icon = static_cast<HICON>(LoadImageA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(highColour ? kIdiPaneIconHighColour : kIdiPaneIcon),
        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (propertyPane_ && icon)
        propertyPane_->SetIcon(icon);
}

bool CMainFrame::OnCreate()
{
    StartupMark("frame: window");
    if (!OnCreateClient())
        return false;
    StartupMark("frame: splitter and views");
    SetVisualLook(theApp.ApplicationLook);
    ribbon_.reset(new CMyRibbonBar);
    if (!ribbon_->CreateIn(Handle(), kRibbonId))
        return false;
    StartupMark("frame: ribbon made");
    if (!ribbon_->BindElements())
        return false;
    StartupMark("frame: ribbon bound");
    theApp.ribbonBar = ribbon_.get();
    if (!CreateStatusBar())
        return false;
    StartupMark("frame: status bar");
    if (!CreatePropertiesPane())
        return false;
    StartupMark("frame: property pane");
    RecalcLayout();
    return true;
}

void CMainFrame::OnDocumentReady(bool created)
{
    (void)created;
    StartupMark("document ready");
    if (view_)
        view_->OnInitialUpdate();
    // Nothing of the document now in place is selected: the pane must not
    // go on showing, and editing, an object of the one before.
    EmptyPropertyPane();
    // The strip lays out the thumbnails of the document now in place: its
    // slide size and count were not known when the window was made.
    RelayoutStrip();
    // The counts of the new document, then the keys to its view.
    UpdateStatusBar(true);
    if (view_ && view_->Handle() && IsWindowVisible(Handle()))
        SetFocus(view_->Handle());
    FwFrameWnd::OnDocumentReady(created);
}

void CMainFrame::RecalcLayout()
{
    // A minimised window has no client area: its children keep their places
    // for the restore (a strip laid out in no room would collapse).
    if (!Handle() || IsIconic(Handle()))
        return;
    RECT r;
    GetClientRect(Handle(), &r);
    laidOut_ = SIZE{r.right, r.bottom};
    if (ribbon_ && ribbon_->Handle()) {
        const int h = ribbon_->Height();
        MoveWindow(ribbon_->Handle(), 0, 0, r.right, h, TRUE);
        r.top += h;
    }
    if (statusBar_ && statusBar_->Handle()) {
        // The bar's own style, not IsWindowVisible: the first layout runs
        // while the frame is still hidden, and the showing that follows
        // brings the same size, so it is not laid out again.
        const bool shown = (GetWindowLongPtrA(statusBar_->Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
        const int h = shown ? statusBar_->Height() : 0;
        MoveWindow(statusBar_->Handle(), 0, r.bottom - h, r.right, h, TRUE);
        r.bottom -= h;
    }
    if (propertyPane_ && propertyPane_->Handle())
        r = propertyPane_->Place(r);
    if (splitter_ && splitter_->Handle())
        MoveWindow(splitter_->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void CMainFrame::OnSize(int width, int height)
{
    // The size the children already stand in (the first showing of the
    // window reports the size it was made at, a restore the size before the
    // minimise): moving them all again would only repaint them.
    if (width == laidOut_.cx && height == laidOut_.cy)
        return;
    RecalcLayout();
}

void CMainFrame::ApplyMinimumSize(UINT edge, RECT& r)
{
    if (r.bottom - r.top < 300) {
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
            r.top = r.bottom - 300;
        else
            r.bottom = r.top + 300;
    }
    if (r.right - r.left < 400) {
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
            r.left = r.right - 400;
        else
            r.right = r.left + 400;
    }
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZING && lParam) {
        ApplyMinimumSize(static_cast<UINT>(wParam), *reinterpret_cast<RECT*>(lParam));
        return TRUE;
    }
    if (message == kRibbonResizedMessage) {
        RecalcLayout();
        // Every child moved by the ribbon's height: paint them afresh, not
        // from the bits the move carried along.
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    // While a video asked to play is looked into, the pointer says that work
    // goes on over every part of the window that leaves it to the frame.
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && TestLookUnderWay(theApp.view, -1)) {
        SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
        return TRUE;
    }
    if (message == kPrinterAnsweredMessage) {
        theApp.OnPrinterAnswered();
        return 0;
    }
    return FwFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::SetVisualLook(UINT id)
{
    HCURSOR wait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    theApp.ApplicationLook = static_cast<int>(id);
    if (Handle())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    theApp.WriteProfileInt("Workspace", "ApplicationLook", theApp.ApplicationLook);
    SetCursor(wait);
}

void CMainFrame::DeleteTempFiles()
{
    std::string work = GetWorkFolder("");
    if (work.empty())
        return;
    // Every entry of the folder is looked at: the sweep must not stop short
    // when the folder holds more than a hundred (pictures, presets, slides).
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((work + "\\*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const char* n = found.cFileName;
        if (std::toupper(static_cast<unsigned char>(n[0])) == 'V' &&
            std::toupper(static_cast<unsigned char>(n[1])) == '2' &&
            std::toupper(static_cast<unsigned char>(n[2])) == 'A')
            DeleteFileA((work + "\\" + n).c_str());   // a failure is left for the next exit
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

void CMainFrame::OnDestroy()
{
    if (splitter_)
        theApp.WriteProfileInt("Last", "cyCur", splitter_->TopHeightToKeep());
    if (theApp.sysSwitchesRead)
        WriteSysSwitches(theApp.SysSwitches);
    DeleteTempFiles();
    if (ribbon_)
        theApp.lastRibbonCategory = ribbon_->ActiveCategoryName();
    if (theApp.ribbonBar == ribbon_.get())
        theApp.ribbonBar = nullptr;
    for (FwStatusPane*& p : theApp.StatusPanes)
        p = nullptr;
    theApp.statusBar = nullptr;
    if (theApp.propertyPane == paneContent_.get())
        theApp.propertyPane = nullptr;
}

FwFrameWnd* CreateMainFrame()
{
    return new CMainFrame;
}
