// What the engines, the storage code and the helpers reach of the running
// program: its document and its "SYS" switches. Each program points this at
// its own objects once, before anything draws or loads; until then a
// document of the context's own (no pools) and the default switches stand in.
#pragma once
#include <windows.h>
#include "core/document_pools.h"
#include "core/sys_switches.h"

class FwView;

struct DocumentContext {
    DocumentPools* document = nullptr;
    SysSwitchSet* switches = nullptr;
};

void SetDocumentContext(const DocumentContext& context);
DocumentPools& Doc();
SysSwitchSet& Switches();
// The first view of the program's document: the editing view, made before
// the others (null where there is none, as in the player).
FwView* EditingView();
// Its window, for a device context in the display's format (null: none).
HWND EditingViewWindow();
