// What the editing view keeps of a video played in place over its object
// (editor/video_preview.h): the player, the timer of the position shown in
// the ribbon, and whether it plays and is paused.
#pragma once
#include <windows.h>

class CVideo;

struct VideoPreviewState {
    CVideo* player = nullptr;
    UINT_PTR timerId = 0;
    int active = 0, paused = 0;
};
