// Which videos a program may play in its own process. A video's bytes are
// rendered apart first (show/video_inspection.h) the first time this session
// meets them; one whose inspection crashed or hung is not played again, so
// that a decoder's fault cannot end the editor and the user's document with
// it, nor a show. Videos inserted in this session were looked into then.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>

enum class VideoVerdict {
    Unknown,      // not looked into yet this session
    MayPlay,      // found to render, or not to render at all (the player then says so itself)
    MustNotPlay,  // its look crashed or hung
};

// What this session knows of the bytes of a video of `mediaType` (0-4).
// Bytes the player would not render (none, or of another type) may play.
VideoVerdict KnownVideoVerdict(const void* bytes, size_t length, int mediaType);

// What may be done with the bytes here, looked into apart when they were not
// met before, from a thread of its own (show/show_video_looks.h) in the work
// folder `folder`: MayPlay or MustNotPlay, or Unknown when `callOff` (an
// event) was set before the look ended. Bytes no start of the look came to
// (show/video_inspection.h) are MustNotPlay this time, but stay unknown.
VideoVerdict LookIntoVideoAside(const void* bytes, size_t length, int mediaType, const std::string& folder,
                                HANDLE callOff);

// The bytes were just looked into apart and found to play.
void NoteVideoPlays(const void* bytes, size_t length);

// Forgets every verdict (tests).
void ForgetVideoVerdicts();
