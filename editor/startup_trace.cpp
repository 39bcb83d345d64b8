/*
 * Collects named start-up marks, each with its time since the process was created, and writes them
 * out in one go. StartupMark reads the environment variable once, on its first call, and records
 * nothing unless the value is exactly "1"; WriteStartupTrace writes each mark as its milliseconds
 * and name, one per line, and then empties the list.
 */
#include "editor/startup_trace.h"
#include <windows.h>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>
#include "core/work_folder.h"

namespace {

std::vector<std::pair<const char*, double>>& Marks()
{
    // A function-local static, built on first use, so marks can be taken before any other start-up
    // code has run.
    static std::vector<std::pair<const char*, double>> marks;
    return marks;
}

bool Wanted()
{
    char value[8] = {0};
    DWORD n = GetEnvironmentVariableA("TESSALY_STARTUP_TRACE", value, sizeof(value));
    // n is the length without the terminator, so only the single character "1" passes; a longer
    // value gets a larger n back and fails.
    return n == 1 && value[0] == '1';
}

// Milliseconds since the process was created.
double SinceCreation()
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER a, b;
    a.LowPart = created.dwLowDateTime;
    a.HighPart = created.dwHighDateTime;
    b.LowPart = now.dwLowDateTime;
    b.HighPart = now.dwHighDateTime;
    // FILETIME counts 100-nanosecond units, so dividing by 10000 gives milliseconds: 25,000,000
    // units give 2500.0; a clock behind the creation time gives 0.
    return b.QuadPart > a.QuadPart ? static_cast<double>(b.QuadPart - a.QuadPart) / 10000.0 : 0;
}

}  // namespace

void StartupMark(const char* name)
{
    static const bool wanted = Wanted();
    if (wanted)
        Marks().emplace_back(name, SinceCreation());
}

void WriteStartupTrace()
{
    if (Marks().empty())
        return;
    std::string folder = GetWorkFolder();
    // With no work folder or a file that cannot be opened, nothing is written, but the marks are
    // still cleared below.
    FILE* f = folder.empty() ? nullptr : std::fopen((folder + "\\StartupTrace.txt").c_str(), "w");
    if (f) {
        for (const auto& m : Marks())
            std::fprintf(f, "%.1f %s\n", m.second, m.first);
        std::fclose(f);
    }
    Marks().clear();
}
