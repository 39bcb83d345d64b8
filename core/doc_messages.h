// Messages of the document code: ids of the string table and the one call that
// shows them (through the application's message box).
#pragma once
#include <windows.h>
#include <string>
#include "res/tessaly_ids.h"

// The ids (kMsgNoMemory, kMsgWrongFormat, ...) are in res/tessaly_ids.h.

// Shows string `id` with the prefix in front; owner null = the main window.
int DocMessage(UINT id, const std::string& prefix = std::string(),
               UINT flags = MB_OK | MB_ICONSTOP, HWND owner = nullptr);

// Tests put a hook in front of the message box: it gets the id and prefix and
// returns the button "pressed"; null removes it. Returns the previous hook.
using DocMessageHook = int (*)(UINT id, const std::string& prefix, UINT flags);
DocMessageHook DocSetMessageHook(DocMessageHook hook);

// The memory message ("メモリの確保に失敗しました", stop icon), shown where
// memory ran out on the way of an operation; it throws nothing, even when
// the memory for showing it cannot be had either.
void TellNoMemory(HWND owner = nullptr);
