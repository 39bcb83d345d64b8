// A video file's first frame and its measures, taken apart from the editor.
#pragma once
#include <windows.h>
#include <string>

// Inspects the file in a process of the program's own and grabs its first
// frame: path becomes the grabbed bitmap's path and type "bmp". 1 when a
// frame was grabbed, 0 when the grab failed (after its message, owned by
// `owner`), -1 when this system cannot play the file at all, or the
// inspection crashed or hung (no message).
int GrabVideoFrame(HWND owner, std::string& path, std::string& type, int* width, int* height, int* lengthMs,
                   int* frameCount);
