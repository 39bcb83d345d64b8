#include "player/player_app.h"
#include "decotext/deco3dtext.h"

CTessalyCtrlApp thePlayer;

CTessalyCtrlApp::CTessalyCtrlApp() : FwApp("TessalyCtrl")
{
    DocumentContext context;
    context.document = this;
    context.switches = &SysSwitches;
    SetDocumentContext(context);
    SetNodeEngine(&nodeSub);
    InstallDecoTextHooks();
}

CTessalyCtrlApp::~CTessalyCtrlApp()
{
    SetNodeEngine(nullptr);
    SetDocumentContext(DocumentContext());
}

BOOL CTessalyCtrlApp::InitInstance()
{
    // Playing the show data appended to this file comes with the show window;
    // until then the player ends at once.
    return FALSE;
}
