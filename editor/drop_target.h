// The editing view's OLE drop target: pictures and texts dragged from other
// programs (web pages, editors, file windows) are inserted where they are
// dropped.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <string>

class CM30715View;

// The effect a drag of this data gets over the view.
DWORD DropEffectFor(IDataObject* data);
// Inserts what the data offers at the client point of the view (URL of a
// picture, bitmap, file list, text); the effect of the drop.
DWORD HandleDrop(CM30715View* view, IDataObject* data, POINT client);

// Downloads the URL into the work folder as "tmp." + type; the path, or ""
// after message 30076 when it fails or what arrived is not a picture.
std::string DownloadUrlToWorkFile(HWND owner, const std::string& url, const std::string& type);

// The drop target of the view's window (registered while the window lives).
bool RegisterViewDropTarget(CM30715View* view);
void RevokeViewDropTarget(CM30715View* view);
