// CM30715App: the one application object of the editor. It holds the
// document model (the DocumentHeader and the five pools), one instance of
// every engine, the application-wide settings, and runs start-up and exit.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <string>
#include "fw/app.h"
#include "core/document_header.h"
#include "core/object_record.h"
#include "core/sys_switches.h"
#include "render/object_runtime.h"
#include "render/table_record.h"
#include "plus/plus_record.h"
#include "render/nodesub.h"
#include "render/arcsub.h"
#include "render/tablesub.h"
#include "decotext/deco3dtext.h"
#include "decotext/filter.h"
#include "core/mathsub.h"
#include "core/gifsub.h"
#include "core/pngsub.h"
#include "show/fileio.h"

class CM30715View;
class CPageView;
class CPropertiesWnd;
class CHelpDlg;
class FwStatusPane;

// The status-bar panes the application writes (UpdateStatusBar).
enum StatusPaneIndex {
    kPaneName = 0,        // "Node 3", "Arc 7", "Table 2"
    kPanePosition = 1,    // "x, y"
    kPaneSize = 2,        // "w×h"
    kPaneTotal = 3,       // objects and tables in the document
    kPaneOnSlide = 4,     // objects and tables on the current slide
    kStatusPaneCount = 5,
};

// Pool slots.
const int kObjectRuntimeSlots = kObjectPoolSlots;
const int kTableRuntimeSlots = kTablePoolSlots;

// The application user model id of the editor.
extern const wchar_t kAppUserModelId[];   // "OrvexSoft.M30715.Tessaly.1.00"
// The application title: caption of every message, name of the work folder.
extern const char kAppTitle[];            // "Tessaly"

class CM30715App : public FwApp {
public:
    CM30715App();
    ~CM30715App() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Frees and re-makes the five pools, zero-filled. 1, or 0 after message
    // 30001; on 0 no pool is left allocated (all five pointers are null) and
    // the three counts of the header are 0.
    int AllocatePools();
    // Releases the interlude picture and the pictures of records 0 ..
    // objectCount - 1, nulling their cells.
    void ReleasePictures();
    // Frees the text and link buffers of every object slot, nulling the cells.
    void FreeTexts();
    // Frees the five pools and nulls their pointers.
    void FreePools();
    bool PoolsReady() const;
    // The default printer, with the stored paper size and orientation.
    int InitPrinter();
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
    // 3. the document-wide fields
    DocumentHeader header;
    // 4. the pools (null until AllocatePools)
    ObjectRecord* objects = nullptr;            // kObjectPoolSlots
    ObjectRuntime* objectRuntimes = nullptr;    // kObjectRuntimeSlots
    TableRecord* tables = nullptr;              // kTablePoolSlots
    TableRuntime* tableRuntimes = nullptr;      // kTableRuntimeSlots
    PlusObjectRecord* plusObjects = nullptr;    // kPlusPoolSlots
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
    int HighColourIcons = 1;
    int ApplicationLook = 0;
    // 13.
    int is64BitWindows = 0;
    int is64BitBuild = 0;

    // Whether the command line named a file (FirstOpen applies only without one).
    bool commandLineNamedFile = false;

private:
    bool oleStarted_ = false;
};

extern CM30715App theApp;

// How the pools get their memory: zero-filled blocks of fresh pages. A test
// may put another allocator in (null restores this one).
using PoolAllocateFn = void* (*)(size_t bytes);
using PoolFreeFn = void (*)(void* block);
void SetPoolAllocator(PoolAllocateFn allocate, PoolFreeFn release);

// Pool sizes in bytes.
const size_t kObjectPoolBytes = sizeof(ObjectRecord) * kObjectPoolSlots;
const size_t kObjectRuntimePoolBytes = sizeof(ObjectRuntime) * kObjectRuntimeSlots;
const size_t kTablePoolBytes = sizeof(TableRecord) * kTablePoolSlots;
const size_t kTableRuntimePoolBytes = sizeof(TableRuntime) * kTableRuntimeSlots;
const size_t kPlusPoolBytes = sizeof(PlusObjectRecord) * kPlusPoolSlots;
static_assert(kObjectPoolBytes == 13041304, "object pool");
static_assert(kTablePoolBytes == 8746600, "table pool");
static_assert(kTableRuntimePoolBytes == 23836, "table runtime pool");
static_assert(kPlusPoolBytes == 211696, "plus-object pool");
