// CM30715App: the one application object of the editor. It holds the
// document (its DocumentHeader and five pools, reached through Doc()), one
// instance of every engine, the application-wide settings, and runs start-up
// and exit.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <string>
#include "fw/app.h"
#include "core/app_document_observer.h"
#include "core/document_context.h"
#include "core/document_pools.h"
#include "core/sys_switches.h"
#include "render/nodesub.h"
#include "render/arcsub.h"
#include "render/tablesub.h"
#include "decotext/deco3dtext.h"
#include "filters/filter.h"
#include "core/mathsub.h"
#include "core/gifsub.h"
#include "core/pngsub.h"
#include "show/fileio.h"
#include "editor/default_printer.h"

class CM30715View;
class CPageView;
class CPropertiesWnd;
class CHelpDlg;
class FwStatusPane;
class FwRibbonStatusBar;
class CMyRibbonBar;

// The status-bar panes the application writes (UpdateStatusBar).
enum StatusPaneIndex {
    kPaneName = 0,        // "Node 3", "Arc 7", "Table 2"
    kPanePosition = 1,    // "x, y"
    kPaneSize = 2,        // "w×h"
    kPaneTotal = 3,       // objects and tables in the document
    kPaneOnSlide = 4,     // objects and tables on the current slide
    kStatusPaneCount = 5,
};

// The application user model id of the editor.
extern const wchar_t kAppUserModelId[];   // "OrvexSoft.M30715.Tessaly.1.00"
// The application title: caption of every message, name of the work folder.
extern const char kAppTitle[];            // "Tessaly"
// Posted to the main window when the default printer asked for at start-up
// has answered.
const UINT kPrinterAnsweredMessage = WM_APP + 0x0230;

class CM30715App : public FwApp {
public:
    CM30715App();
    ~CM30715App() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The memory message, over the window whose message ran out of memory.
    void OnMemoryShortage(HWND window) override;

    // The default printer, with the stored paper size and orientation; the
    // answer of the query start-up began (waited for), or asked now. Without
    // a printer: message 30082 and 0.
    int InitPrinter();
    // Start-up asks for the default printer once the main window shows, on a
    // thread of its own. What prints calls this first: the answer is taken
    // (waited for when it has not come); without a printer the message shows,
    // the program ends as start-up would have ended it, and this is false.
    bool PrinterReady();
    // The answer asked for at start-up came: taken as PrinterReady does.
    void OnPrinterAnswered();
    // 1 for a display of 16, 24 or 32 bits per pixel; otherwise message
    // 30149 naming the depth, and 0.
    static int CheckDisplayDepth(int bitsPerPixel);

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(FwCmdUI& ui) override;
    void OnWorkspaceLoaded() override;
    void OnBeforeWorkspaceSave() override;
    void OnWorkspaceSaved() override;
    // Runs the About box.
    void OnAppAbout();

    // 1. the default printer (device-mode handle for printing)
    PRINTDLGA printDialog;
    // 2. windows that store themselves here when they are created
    CM30715View* view = nullptr;
    CPageView* pageView = nullptr;
    CPropertiesWnd* propertyPane = nullptr;
    // 3-4. the document: its document-wide fields and its pools
    DocumentPools document;
    // 5. the engines
    CNodeSub nodeSub;
    CArcSub arcSub;
    CTableSub tableSub;
    C3DText deco3DText;
    CFilter filter;
    CMathSub mathSub;
    CGIFSub gifSub;
    CPNGSub pngSub;
    CFileIO fileIO;
    // 6. the manual window, null until first used
    CHelpDlg* HelpWindow = nullptr;
    // 7.
    std::string unpackedMemberName;     // member the last cabinet extraction wrote
    std::string slideClipboardPath;     // work folder + "\Copy.tmp"
    // the ribbon bar (set by the main window while it exists)
    CMyRibbonBar* ribbonBar = nullptr;
    // the active tab's name when the ribbon went (saved at exit)
    std::string lastRibbonCategory;
    // 8.
    int InsertMode = 0;
    // 9.
    SysSwitchSet SysSwitches;
    // Set once the switches were read at start-up: only then are they
    // written back (a start that fails earlier keeps the stored ones).
    bool sysSwitchesRead = false;
    // 10. My Documents followed by "\"
    std::string documentsFolder;
    // 11-12. status-bar panes (set by the main window)
    FwStatusPane* StatusPanes[kStatusPaneCount] = {};
    FwRibbonStatusBar* statusBar = nullptr;   // its guidance text and pointer panes
    int HighColourIcons = 1;
    int ApplicationLook = 0;
    // 13.
    int is64BitWindows = 0;
    int is64BitBuild = 0;

    // Whether the command line named a file (FirstOpen applies only without one).
    bool commandLineNamedFile = false;

private:
    bool oleStarted_ = false;
    // Asks for the default printer once the main window shows.
    DefaultPrinterQuery printerQuery_;
    // Tells this program's document and views what core changes.
    AppDocumentObserver observer_{*this};
};

extern CM30715App theApp;

