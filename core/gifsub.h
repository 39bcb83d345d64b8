// GIF helpers engine: turns a picture into a GIF picture and marks the
// transparent colour of a GIF file in place. One instance belongs to the
// application object; it never gets a window.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

class CGIFSub {
public:
    virtual ~CGIFSub() = default;
    // Re-encodes the picture as GIF (work folder "\temp.gif"); the transparent
    // colour becomes the nearest colour the GIF has. 1, or 0 (the picture
    // stays as it was; always for a picture kept as its bytes alone).
    int PictureToGif(HWND window, IPicture** picture, int* transparentColour);
    // The first entry equal to the colour, else the nearest (sum of absolute
    // channel differences, first wins); -1 when count is 0.
    static int NearestColor(int colour, const COLORREF* colours, int count);
    // Makes the palette entry nearest to the colour transparent in the file.
    void SetTransparentIndex(const char* path, int colour);
};
