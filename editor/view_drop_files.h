// Files dropped on the editing view.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class CM30715View;

// The files of one drop at `scrolledPoint` (client point plus the scroll
// position), in their order: videos and pictures are inserted (the first at
// the point, the others at the visible centre); a picture file dropped first
// onto a picture object replaces that picture after a question; folders and
// other files are passed over.
void InsertDroppedFiles(CM30715View* view, const std::vector<std::string>& names, POINT scrolledPoint);
