// The link text of an object (a web address or "file:///" + a path).
#pragma once
#include <string>

// Replaces the link of object `index` with a copy of `text`; an empty text
// changes nothing.
void SetObjectLink(int index, const std::string& text);
