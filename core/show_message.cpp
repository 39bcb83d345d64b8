#include "core/show_message.h"
#include "fw/app.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"

std::string AppTitleText()
{
    if (FwApp::Current() && !FwApp::Current()->AppTitle().empty())
        return FwApp::Current()->AppTitle();
    return "Tessaly";
}

int ShowMessage(UINT id, HWND owner, const std::string& prefix, UINT flags)
{
    bool found = false;
    std::string text = FwLoadString(id, &found);
    if (!found)
        return 0;
    return FwMessageBox(owner, prefix + text, AppTitleText(), flags);
}
