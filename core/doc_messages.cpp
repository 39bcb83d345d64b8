#include "core/doc_messages.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"

static DocMessageHook g_docHook = nullptr;

DocMessageHook DocSetMessageHook(DocMessageHook hook)
{
    DocMessageHook old = g_docHook;
    g_docHook = hook;
    return old;
}

int DocMessage(UINT id, const std::string& prefix, UINT flags, HWND owner)
{
    if (g_docHook)
        return g_docHook(id, prefix, flags);
    bool found = false;
    std::string text = FwLoadString(id, &found);
    if (!found)
        return 0;
    return FwMessageBox(owner, prefix + text, "Tessaly", flags);
}
