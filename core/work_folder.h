// The per-user work folder: a folder named after the application title in
// the Windows temporary folder, created on demand.
#pragma once
#include <string>

// The work folder, or its sub-folder `subFolder` when that is not empty;
// without a trailing "\". Each level is entered (it becomes the process's
// current directory) or created. Empty after message 30002 when the
// temporary folder cannot be had or a level can be neither entered nor made.
std::string GetWorkFolder(const std::string& subFolder = std::string());
