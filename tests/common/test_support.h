// Small helpers shared by the test programs.
#pragma once
#include <string>
#include <vector>

namespace testsupport {
// A fresh empty folder under the Windows temporary folder, removed by the caller's fixture.
std::string MakeTempFolder(const char* tag);
void RemoveTree(const std::string& path);
// The whole file; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::string& path);
// Writes the whole file; false when it cannot be written completely.
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
}
