// The link text of an object (a web address or "file:///" + a path).
#pragma once
#include <string>

// Replaces the link of object `index` with a copy of `text`; an empty text
// (or no memory for the copy) changes nothing. True when the link was replaced.
bool SetObjectLink(int index, const std::string& text);
