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

// Asks (message 30012), then puts the picture file `path` of `type` into
// picture object `hit`, selected as the main selection, linked to `link`.
void ReplaceDroppedPicture(CM30715View* view, int hit, const std::string& path, const std::string& type,
                           const std::string& link);
