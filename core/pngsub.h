// PNG helpers engine: finds the transparent (or background) colour a PNG
// file names. One instance belongs to the application object; it never gets
// a window.
#pragma once
#include <windows.h>

class CPNGSub {
public:
    virtual ~CPNGSub() = default;
    // 1 with the colour (-1 when the file names none), or 0 on failure; with
    // showErrors the failure is reported by message 30014.
    int GetTransparentColor(const char* path, int* colour, bool showErrors);
    // The same for a PNG file's n bytes in memory (no opening or reading
    // failure).
    int GetTransparentColorOf(const unsigned char* bytes, size_t n, int* colour, bool showErrors);
};
