// The application object's life: construction, start-up, the workspace state and exit.
#include "editor/app.h"
#include "core/doc_messages.h"
#include "editor/about_dlg.h"
#include "core/doc_buffers.h"
#include "editor/editor_services.h"
#include "editor/main_factories.h"
#include "editor/main_frame.h"
#include "editor/startup_trace.h"
#include "core/reset_document.h"
#include "decotext/deco_engine.h"
#include "plus/clip_art.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "show/transition.h"
#include "fw/sjis.h"
#include "core/work_folder.h"
#include "fw/command_ids.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include <commctrl.h>
#include <ole2.h>
#include <olectl.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <cstring>

const wchar_t kAppUserModelId[] = L"OrvexSoft.M30715.Tessaly.1.00";
const char kAppTitle[] = "Tessaly";

CM30715App::CM30715App() : FwApp(kAppTitle)
{
    std::memset(&printDialog, 0, sizeof(printDialog));
    RegisterCommandsWithoutWork();
    // The engines and the storage code work on this object's document.
    SetDocumentContext({&document, &SysSwitches, &observer_});
    SetNodeEngine(&nodeSub);
    SetArcEngine(&arcSub);
    SetTableEngine(&tableSub);
    SetDecoTextEngine(&deco3DText);
    ChangeSlide::SetDocumentSource([] { return TransitionInfoOf(Doc().header); });
    SetCurrentProcessExplicitAppUserModelID(kAppUserModelId);
}

CM30715App::~CM30715App()
{
    SetNodeEngine(nullptr);
    SetArcEngine(nullptr);
    SetTableEngine(nullptr);
    SetDecoTextEngine(nullptr);
    ChangeSlide::SetDocumentSource(nullptr);
    SetDocumentContext(DocumentContext());
    if (!slideClipboardPath.empty())
        DeleteFileA(slideClipboardPath.c_str());   // errors ignored
    ReleasePrintBlock(printDialog);
}

int CM30715App::InitPrinter()
{
    ReleasePrintBlock(printDialog);
    if (!printerQuery_.Take(printDialog)) {
        ShowMessage(kMsgPrinterFailed, nullptr, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(printDialog.hDevMode));
    if (mode) {
        int orientation = GetProfileInt("Insatu", "Orientation", 1);
        if (orientation != DMORIENT_PORTRAIT && orientation != DMORIENT_LANDSCAPE)
            orientation = DMORIENT_PORTRAIT;
        mode->dmPaperSize = static_cast<short>(GetProfileInt("Insatu", "PaperSize", DMPAPER_A4));
        mode->dmOrientation = static_cast<short>(orientation);
        mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        GlobalUnlock(printDialog.hDevMode);
    }
    return 1;
}

bool CM30715App::PrinterReady()
{
    if (printDialog.hDevMode && !printerQuery_.Pending())
        return true;
    if (InitPrinter())
        return true;
    // As a start without a printer: the program ends.
    if (HWND main = MainWindow())
        PostMessageA(main, WM_CLOSE, 0, 0);
    return false;
}

void CM30715App::OnPrinterAnswered()
{
    if (printerQuery_.Pending())
        PrinterReady();
}

int CM30715App::CheckDisplayDepth(int bitsPerPixel)
{
    if (bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32)
        return 1;
    ShowMessage(kMsgDisplayDepth, nullptr, sjis::Format("現在のモニタ色深度は、%dビットです\n", bitsPerPixel),
                MB_OK | MB_ICONINFORMATION);
    return 0;
}

BOOL CM30715App::InitInstance()
{
    StartupMark("program entered");
    // 1. common controls, then the framework
    INITCOMMONCONTROLSEX icc;
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES |
                ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS | ICC_NATIVEFNTCTL_CLASS |
                ICC_STANDARD_CLASSES | ICC_LINK_CLASS;
    InitCommonControlsEx(&icc);

    StartupMark("common controls");
    // 2. OLE
    if (FAILED(OleInitialize(nullptr))) {
        ShowMessage(kMsgOleFailed, nullptr, std::string(), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    oleStarted_ = true;

    StartupMark("OLE");
    // 3. the display depth
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (!CheckDisplayDepth(bits))
        return FALSE;

    // 4. the registry key and the recent-file list
    SetRegistryKey("OrvexSoft");
    LoadStdProfileSettings(16);

    // 5. the platform
    SYSTEM_INFO si;
    GetNativeSystemInfo(&si);
    is64BitWindows = (si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
                      si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64) ? 1 : 0;
    // Records keep the 32-bit layout in both builds, so documents say "32".
    is64BitBuild = 0;

    StartupMark("registry and recent files");
    // 6. the pools, and the threads the heaviest transition passes share
    if (!document.AllocatePools())
        return FALSE;
    ChangeSlide::StartWorkers();

    // 7. the context-menu, keyboard and tooltip managers: the menus are loaded
    // where they open, the keys go through the message loop's filters (the
    // frame's and the view's accelerators) and every control makes its own tooltip.

    StartupMark("pools and workers");
    // 8. the document template
    AddDocTemplate(new FwDocTemplate(kIdrMainFrame, &CreateMainDocument, &CreateMainFrame));

    StartupMark("document template");
    // 9. the default printer: asked for once the window shows (below). The
    // spooler takes long to start, and nothing prints before the window is up.

    // 10. the command line; registration of the document type
    FwCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    commandLineNamedFile = cmdInfo.action == FwCommandLineInfo::kFileOpen;
    EnableShellOpen();
    RegisterShellFileTypes();
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    LoadWorkspace();

    StartupMark("window and new document");
    // 11. My Documents
    char documents[MAX_PATH] = {0};
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        documentsFolder = std::string(documents) + "\\";
    else
        documentsFolder = "\\";

    // 12. show the main window
    HWND main = MainWindow();
    ShowWindow(main, ShowCommand());
    StartupMark("window laid out");
    UpdateWindow(main);

    StartupMark("window shown");
    // The default printer, on a thread of its own: its answer is posted to
    // the window, and what prints before it comes waits for it.
    printerQuery_.Start(main, kPrinterAnsweredMessage);

    // 13. the work folder
    std::string work = GetWorkFolder();
    if (work.empty())
        return FALSE;

    // 14. the slide-copy file
    slideClipboardPath = work + "\\" + "Copy.tmp";
    DeleteFileA(slideClipboardPath.c_str());   // errors ignored

    // 15. the last ribbon tab
    std::string category = GetProfileString("Last", "Category", "");
    if (!category.empty())
        ActivateRibbonCategoryByPrefix(category.substr(0, 4));

    StartupMark("work folder and ribbon tab");
    // 16. the "SYS" switches
    ReadSysSwitches(SysSwitches);
    sysSwitchesRead = true;

    // 17. reopen the most recent document
    if (!commandLineNamedFile && GetProfileInt("SYS", "FirstOpen", 0) == 1) {
        std::string recent = GetProfileString("Recent File List", "File1", "");
        if (!recent.empty())
            OpenDocumentFile(recent.c_str());
    }

    StartupMark("recent document");
    // 18.
    if (MainWindow())
        SetFocus(MainWindow());
    deco3DText.dial1Radius = GetProfileInt("Last", "RoundR1", 50);
    deco3DText.dial2Radius = GetProfileInt("Last", "RoundR2", 50);
    StartupMark("end of start-up");
    WriteStartupTrace();
    return TRUE;
}

void CM30715App::OnMemoryShortage(HWND window)
{
    TellNoMemory(window);
}

int CM30715App::ExitInstance()
{
    // The first four bytes of the active tab's name, cut at a whole character.
    std::string active = ActiveRibbonCategoryName();
    if (!active.empty())
        WriteProfileString("Last", "Category", sjis::CutToBytes(active, 4));
    if (oleStarted_) {
        OleUninitialize();
        oleStarted_ = false;
    }
    return FwApp::ExitInstance();
}

// The workspace state of the window: where the property pane is docked, its
// width and whether it shows. The pane never floats, so nothing else is kept.
void CM30715App::OnWorkspaceLoaded()
{
    CMainFrame* frame = dynamic_cast<CMainFrame*>(MainFrame());
    if (!frame || !frame->PropertyPane())
        return;
    FwDockPane* pane = frame->PropertyPane();
    pane->SetDockSide(GetProfileInt("Workspace", "PaneSide", FwDockPane::kRight) == FwDockPane::kLeft
                          ? FwDockPane::kLeft
                          : FwDockPane::kRight);
    pane->SetWidth(GetProfileInt("Workspace", "PaneWidth", pane->Width()));
    pane->Show(GetProfileInt("Workspace", "PaneShown", 1) != 0);
    frame->RecalcLayout();
}

void CM30715App::OnBeforeWorkspaceSave()
{
    CMainFrame* frame = dynamic_cast<CMainFrame*>(MainFrame());
    if (!frame || !frame->PropertyPane())
        return;
    FwDockPane* pane = frame->PropertyPane();
    WriteProfileInt("Workspace", "PaneSide", pane->DockSide());
    WriteProfileInt("Workspace", "PaneWidth", pane->Width());
    WriteProfileInt("Workspace", "PaneShown", pane->IsShown() ? 1 : 0);
}

void CM30715App::OnWorkspaceSaved() {}

bool CM30715App::OnCommand(UINT id)
{
    if (id == kFwIdAppAbout) {
        OnAppAbout();
        return true;
    }
    return FwApp::OnCommand(id);
}

bool CM30715App::OnUpdateCommand(FwCmdUI& ui)
{
    bool fileCommand = ui.id == kFwIdFileNew || ui.id == kFwIdFileOpen || ui.id == kFwIdFileSave ||
                       ui.id == kFwIdFileSaveAs || ui.id == kFwIdAppAbout ||
                       (ui.id >= kFwIdFileMru1 && ui.id <= kFwIdFileMruLast);
    if (fileCommand && ViewIsTestPlayingVideo()) {
        ui.Enable(false);
        return true;
    }
    return FwApp::OnUpdateCommand(ui);
}

void CM30715App::OnAppAbout()
{
    CAboutDlg about(MainWindow());
    about.DoModal();
}
