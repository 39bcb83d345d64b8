/*
 * Inspects a video file in a separate process and maps the result to 1, 0 or -1. On success, path
 * and type are rewritten to the grabbed bitmap and its measures are copied out. On failure, path
 * is cleared.
 */
#include "editor/video_frame.h"
#include "core/show_message.h"
#include "show/video_inspection.h"

int GrabVideoFrame(HWND owner, std::string& path, std::string& type, int* width, int* height, int* lengthMs,
                   int* frameCount)
{
    const VideoInspection found = InspectVideoApart(path);
    switch (found.result) {
    case VideoInspection::Frame:
        path = found.framePath;
        type = "bmp";
        if (width) *width = found.width;
        if (height) *height = found.height;
        if (lengthMs) *lengthMs = found.lengthMs;
        if (frameCount) *frameCount = found.frameCount;
        return 1;
    case VideoInspection::GrabFailed:
        ShowMessage(found.message, owner, std::string(), MB_OK | MB_ICONERROR);
        path.clear();
        return 0;
    // Every result other than Frame and GrabFailed lands here silently.
    default:
        path.clear();
        return -1;
    }
}
