// The font of the framework's own texts (pane captions, the ribbon): the
// system's message font, which carries the Japanese glyphs; the stock GUI
// font only where that cannot be made.
#pragma once
#include <windows.h>

// One object for the whole process, made on first use and never deleted.
HFONT FwMessageFont();
