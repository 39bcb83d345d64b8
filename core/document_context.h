// What the engines, the storage code and the helpers reach of the running
// program: its document, its "SYS" switches and the observer the document
// reports to. Each program points this at its own objects once, before
// anything draws or loads; until then a document of the context's own (no
// pools), the default switches and an observer that hears nothing stand in.
#pragma once
#include <windows.h>
#include "core/document_observer.h"
#include "core/document_pools.h"
#include "core/sys_switches.h"

class FwView;

struct DocumentContext {
    DocumentPools* document = nullptr;
    SysSwitchSet* switches = nullptr;
    DocumentObserver* observer = nullptr;
};

void SetDocumentContext(const DocumentContext& context);
const DocumentContext& GetDocumentContext();
DocumentPools& Doc();
SysSwitchSet& Switches();
DocumentObserver& Observer();
// The first view of the program's document: the editing view, made before
// the others (null where there is none, as in the player).
FwView* EditingView();
// Its window, for a device context in the display's format (null: none).
HWND EditingViewWindow();
