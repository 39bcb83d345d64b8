// The editing view's accelerators (table 482) and the relay of its tooltip.
#include "editor/m30715view.h"

bool CM30715View::PreTranslateMessage(MSG& msg)
{
    if (viewAccelerators && editingIndex == -1 && Handle() &&
        TranslateAcceleratorW(Handle(), viewAccelerators, &msg))
        return true;
    if (toolTip)
        SendMessage(toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    return false;
}
