#include "player/player_app.h"
#include "core/doc_messages.h"
#include "show/transition.h"
#include <ole2.h>
#include "player/package_host.h"
#include "show/show_window_ids.h"

CM30715AApp thePlayer;

std::string ProgramBaseName()
{
    std::wstring path = RunningProgramPath();
    const size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        path.erase(0, slash + 1);
    const size_t dot = path.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0)
        path.erase(dot);
    if (path.empty())
        return "TessalyCtrl";
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    const int n = WideCharToMultiByte(CP_ACP, flags, path.c_str(), (int)path.size(), nullptr, 0, "_", nullptr);
    std::string name((size_t)(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, flags, path.c_str(), (int)path.size(), &name[0], n, "_", nullptr);
    return name.empty() ? std::string("TessalyCtrl") : name;
}

CM30715AApp::CM30715AApp() : FwApp(ProgramBaseName().c_str())
{
    SetDocumentContext({&document, &SysSwitches, &observer_});
    SetNodeEngine(&nodeSub);
    ChangeSlide::SetDocumentSource([] { return TransitionInfoOf(Doc().header); });
}

CM30715AApp::~CM30715AApp()
{
    SetNodeEngine(nullptr);
    ChangeSlide::SetDocumentSource(nullptr);
    SetDocumentContext(DocumentContext());
}

BOOL CM30715AApp::InitInstance()
{
    // The key is set as every program of ours does; the player stores nothing.
    SetRegistryKey("Orvex");
    // The package is read first, and the first slide made and drawn on a
    // thread of its own while the program starts and the show window gets
    // ready; a missing or damaged package is reported and ends the program.
    PackageShowHost host(document.header);
    if (!host.ReadAhead(show)) {
        exitStatus = 1;
        return FALSE;
    }
    oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
    ChangeSlide::StartWorkers();
    // The show window plays the show; the program ends with the window.
    CShowDlg window(show, host, ShowWindowIdsOf(ShowProgram::kPlayer));
    window.RunShow();
    exitStatus = window.showStarted ? 0 : 1;
    return FALSE;
}

void CM30715AApp::OnMemoryShortage(HWND window)
{
    TellNoMemory(window);
}

int CM30715AApp::ExitInstance()
{
    show.Clear();
    document.ReleasePictures();
    if (oleStarted_)
        OleUninitialize();
    oleStarted_ = false;
    return FwApp::ExitInstance();
}
