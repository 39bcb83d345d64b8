// The commands of a decorated text's context menu: real size, clearing the
// slant, the curvature or every shape value, the frame margins, the linked
// margins switch and saving the rendered text as a picture file.
#pragma once
#include <windows.h>
#include <string>
#include "editor/deco_insert.h"

class CM30715View;

// Runs command `id` of the decorated-text menu; false when it is none of
// them. Commands 776 and 32774 carry the numbers of two ribbon controls:
// only the menu's own choices come here. `render` null: the application's
// decorated-text engine.
bool RunDecoTextMenuCommand(CM30715View* view, UINT id, DecoTextRenderer render = nullptr);

// The file name offered for a decorated text's picture: its text cut to at
// most 40 bytes on a whole character, with every character a file name
// cannot hold (path separators, drive colons, wildcards, quotes, pipes,
// controls) replaced by "_", without leading or trailing blanks and dots,
// and with "_" in front of a device name (CON, NUL, COM1 ...).
std::string DecoTextFileName(const std::string& text);

// The work-folder picture the last render left ("tmp.bmp").
std::string DecoTextRenderFile();
