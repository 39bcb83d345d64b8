// Which videos the editor may play in its own process. A video's bytes are
// rendered apart first (editor/video_inspection.h) the first time this
// session meets them; one whose inspection crashed or hung is not played
// again, so that a decoder's fault cannot end the editor and the user's
// document with it. Videos inserted in this session were looked into then.
#pragma once
#include <cstddef>

// True when the bytes of a video of `mediaType` (0-4) may be played here:
// they were found to render, or not to render at all (the player then says
// so itself). Looks into bytes not met before, under the wait cursor.
bool VideoMayPlay(const void* bytes, size_t length, int mediaType);

// The bytes were just looked into apart and found to play.
void NoteVideoPlays(const void* bytes, size_t length);

// Forgets every verdict (tests).
void ForgetVideoVerdicts();
