// A video file's frame at a position, taken through a graph of its own: the
// file's decoder feeds a frame grabber that asks for 24-bit RGB, ending in a
// renderer that shows nothing. For renderers that will not hand over the
// image they show.
#pragma once
#include <string>
#include <vector>

// The frame at `seconds` (0: the first) as a packed DIB; false when the file
// gives no frame that way. COM must be initialised on the calling thread.
bool GrabFileFrame(const std::string& path, double seconds, std::vector<unsigned char>& dib);
