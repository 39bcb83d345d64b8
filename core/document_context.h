// What the engines, the storage code and the helpers reach of the running
// program: its document, its "SYS" switches and its editing view (null where
// there is none, as in the player). Each program points this at its own
// objects once, before anything draws or loads; until then a document of the
// context's own (no pools) and the default switches stand in.
#pragma once
#include "core/document_pools.h"
#include "core/sys_switches.h"

class CM30715View;

struct DocumentContext {
    DocumentPools* document = nullptr;
    SysSwitchSet* switches = nullptr;
    CM30715View* const* view = nullptr;   // where the program keeps its view
};

void SetDocumentContext(const DocumentContext& context);
DocumentPools& Doc();
SysSwitchSet& Switches();
CM30715View* EditingView();
