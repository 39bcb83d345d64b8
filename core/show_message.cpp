/*
 * Loads a string-table text by id and shows it, with the detail text in front, in a message box
 * captioned with the application's title or a fixed fallback.
 */
#include "core/show_message.h"
#include "core/document_context.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"

std::string AppTitleText()
{
    const std::string title = Observer().AppTitle();
    return title.empty() ? std::string("Tessaly") : title;
}

int ShowMessage(UINT id, HWND owner, const std::string& prefix, UINT flags)
{
    bool found = false;
    std::string text = FwLoadString(id, &found);
    if (!found)
        return 0;
    return FwMessageBox(owner, prefix + text, AppTitleText(), flags);
}
