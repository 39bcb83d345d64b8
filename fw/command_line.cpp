/*
 * Turns a command line into FwCommandLineInfo: SplitArguments breaks a raw string into arguments,
 * and Parse takes the document from that list or from the C run-time's __argv.
 */
#include "fw/command_line.h"
#include "fw/sjis.h"
#include <cstdlib>

static std::vector<std::string> SplitArguments(const char* p)
{
    std::vector<std::string> args;
    if (!p)
        return args;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        std::string arg;
        bool quoted = false;
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            // Quotes toggle grouping and are dropped, so a"b c"d gives the one argument ab cd; a
            // quote cannot be escaped.
            if (*p == '"') {
                quoted = !quoted;
                ++p;
                continue;
            }
            // A CP932 lead byte takes its trail byte along, so a trail byte equal to a quote or a
            // blank is not read as one.
            if (IsLeadByteCp932(static_cast<unsigned char>(*p)) && p[1])
                arg += *p++;
            arg += *p++;
        }
        args.push_back(arg);
    }
    return args;
}

void FwCommandLineInfo::Parse(const std::vector<std::string>& args)
{
    action = kFileNew;
    fileName.clear();
    for (const std::string& arg : args) {
        if (arg.empty() || arg[0] == '/' || arg[0] == '-')
            continue;
        fileName = arg;
        action = kFileOpen;
        break;
    }
}

void FwCommandLineInfo::ParseString(const char* commandLine)
{
    Parse(SplitArguments(commandLine));
}

void FwCommandLineInfo::ParseProcess()
{
    std::vector<std::string> args;
    for (int i = 1; i < __argc; ++i)
        args.push_back(__argv[i] ? __argv[i] : "");
    Parse(args);
}
