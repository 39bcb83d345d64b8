#include "editor/video_frame.h"
#include "show/video_player.h"

int GrabVideoFrame(HWND owner, std::string& path, std::string& type, int* width, int* height, int* lengthMs,
                   int* frameCount)
{
    CVideo video;
    if (!video.Init(owner))
        return 0;
    return video.Inspect(path, type, width, height, lengthMs, frameCount) && !path.empty() ? 1 : 0;
}
