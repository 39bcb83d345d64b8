// CM30715AApp: the one application object of the portable slideshow player.
// It reads the show package appended to its own file, holds the show and the
// document the show data describes (slide size, per-slide settings, the
// interlude picture), its switches and its node engine, and gives them to the
// engines at start-up as the editor's application object does; it links none
// of the editor. Its title, the caption of its messages and the name of its
// work folder, is the name of its own file without the extension.
#pragma once
#include <string>
#include "core/app_document_observer.h"
#include "core/document_context.h"
#include "fw/app.h"
#include "render/nodesub.h"
#include "show/show_package.h"

class CM30715AApp : public FwApp {
public:
    CM30715AApp();
    ~CM30715AApp() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    // The memory message, over the window whose message ran out of memory.
    void OnMemoryShortage(HWND window) override;

    // The document the show data describes.
    DocumentPools document;
    SysSwitchSet SysSwitches;
    CNodeSub nodeSub;
    // The show read from the package; the show window plays it.
    PlayerShow show;
    // The process's exit code: 1 after the package could not be read.
    int exitStatus = 0;

private:
    bool oleStarted_ = false;
    // Tells this program's document and views what core changes.
    AppDocumentObserver observer_{*this};
};

extern CM30715AApp thePlayer;

// The name of the running program's file without folder and extension, in
// the program's code page (characters it lacks become "_").
std::string ProgramBaseName();
