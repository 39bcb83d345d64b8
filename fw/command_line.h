// What the command line asks for: a new document, or to open the one
// document path it names.
#pragma once
#include <string>
#include <vector>

struct FwCommandLineInfo {
    enum Action { kFileNew, kFileOpen };
    Action action = kFileNew;
    std::string fileName;
    // Arguments without the program name; switches ("/x", "-x") are skipped,
    // the first other argument is the document.
    void Parse(const std::vector<std::string>& args);
    // A whole command line after the program name, split as the C run-time
    // does (double quotes group blanks).
    void ParseString(const char* commandLine);
    // The process's own arguments.
    void ParseProcess();
};
