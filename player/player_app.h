// CTessalyCtrlApp: the one application object of the portable slideshow
// player. It holds the document the show data describes, its switches and its
// node engine, and gives them to the engines at start-up as the editor's
// application object does; it links none of the editor.
#pragma once
#include "core/document_context.h"
#include "fw/app.h"
#include "render/nodesub.h"

class CTessalyCtrlApp : public FwApp, public DocumentPools {
public:
    CTessalyCtrlApp();
    ~CTessalyCtrlApp() override;
    BOOL InitInstance() override;

    SysSwitchSet SysSwitches;
    CNodeSub nodeSub;
};

extern CTessalyCtrlApp thePlayer;
