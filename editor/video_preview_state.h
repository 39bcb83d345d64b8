// What the editing view keeps of a video played in place over its object
// (editor/video_preview.h): the player, the timer of the position shown in
// the ribbon, whether it plays and is paused, and the look into a video
// asked to play before it may.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "show/show_video_looks.h"

class CVideo;

struct VideoPreviewState {
    CVideo* player = nullptr;
    UINT_PTR timerId = 0;
    int active = 0, paused = 0;
    // A video asked to play that this session has not looked into yet is
    // looked into apart first, while the editor goes on: the look, the
    // object asked for (-1: none under way) and a copy of its bytes, which
    // the object may lose or change meanwhile.
    std::unique_ptr<ShowVideoLooks> look;
    int lookObject = -1;
    std::vector<unsigned char> lookBytes;
};
