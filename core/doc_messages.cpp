/*
 * Every document message goes through DocMessage: a hook set by tests answers in place of the
 * message box, otherwise the string is shown over the given owner, or over the observer's owner
 * window when none is given.
 */
#include "core/doc_messages.h"
#include "core/show_message.h"
#include "core/document_context.h"
#include <new>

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
    if (!owner)
        owner = Observer().OwnerWindow();
    return ShowMessage(id, owner, prefix, flags);
}

void TellNoMemory(HWND owner)
{
    // Running out of memory while building or showing the message is swallowed here.
    try {
        DocMessage(kMsgNoMemory, std::string(), MB_OK | MB_ICONSTOP, owner);
    } catch (const std::bad_alloc&) {
    }
}
