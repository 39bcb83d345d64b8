#include "editor/video_frame.h"
#include "show/video_player.h"

int GrabVideoFrame(HWND owner, std::string& path, std::string& type, int* width, int* height, int* lengthMs,
                   int* frameCount)
{
    CVideo video;
    if (!video.Init(owner))
        return -1;
    const int inspected = video.Inspect(path, type, width, height, lengthMs, frameCount);
    if (inspected < 0)
        return -1;
    return inspected && !path.empty() ? 1 : 0;
}
