// A video file's first frame and its measures, through the video player.
#pragma once
#include <windows.h>
#include <string>

// Makes a player for `owner`, inspects the file and grabs its first frame:
// path becomes the grabbed bitmap's path and type "bmp". 1 when a frame was grabbed,
// 0 when the grab failed (after its message), -1 when this system cannot play the
// file at all (no message).
int GrabVideoFrame(HWND owner, std::string& path, std::string& type, int* width, int* height, int* lengthMs,
                   int* frameCount);
