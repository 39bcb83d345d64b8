/*
 * Runs the benchmarks that TESSALY_BENCH registers. Each registration is a static initialiser that
 * appends a name and a function to one list before main starts. main then runs, in the order the
 * registrations ran, every entry whose name begins with the command-line prefix. Time and Report
 * give each benchmark its timing and its output line. RunInOwnProcess starts this same executable
 * again on one benchmark name with an environment variable set, so that benchmark can tell it is
 * the measuring process.
 */
#include "bench/bench.h"
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace bench {

// The list is a function-local static, built on its first call, so registrations from static
// initialisers in other files find it constructed whatever order those files initialise in.
static std::vector<std::pair<const char*, void (*)()>>& Registry()
{
    static std::vector<std::pair<const char*, void (*)()>> list;
    return list;
}

bool Register(const char* name, void (*fn)())
{
    Registry().emplace_back(name, fn);
    // The result is always true so that the macro can use this call to initialise a static bool.
    return true;
}

double Time(const Func& fn, int iterations, int repeat)
{
    LARGE_INTEGER freq, a, b;
    QueryPerformanceFrequency(&freq);
    // Each round that is faster replaces this value; with repeat 0 the caller gets 1e30 back.
    double best = 1e30;
    for (int r = 0; r < repeat; ++r) {
        QueryPerformanceCounter(&a);
        for (int i = 0; i < iterations; ++i) fn();
        QueryPerformanceCounter(&b);
        // Ticks divided by ticks per second, then by the number of calls, gives seconds per call:
        // 20 calls taking 0.1 s give 0.005.
        double s = double(b.QuadPart - a.QuadPart) / double(freq.QuadPart) / iterations;
        if (s < best) best = s;
    }
    return best;
}

void Report(const std::string& name, double value, const char* unit, const std::string& note)
{
    std::printf("%-48s %14.4f %-6s %s\n", name.c_str(), value, unit, note.c_str());
    std::fflush(stdout);
}

bool RunInOwnProcess(const char* name, const char* variable, const char* value, unsigned long waitMs,
                     unsigned long* exitCode)
{
    // Preset so that it still reads STILL_ACTIVE when the child cannot be started or its exit code
    // cannot be read.
    if (exitCode)
        *exitCode = STILL_ACTIVE;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    // The child inherits this process's environment, because lpEnvironment is null, so it sees the
    // variable; it is cleared again below whether or not the start succeeded.
    SetEnvironmentVariableA(variable, value);
    // The quoted path followed by the name makes the name the child's argv[1], which main uses as
    // its prefix.
    std::string command = std::string("\"") + self + "\" " + name;
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // Flushed first so that earlier output comes out before anything the child writes to the
    // inherited standard output.
    std::fflush(stdout);
    const bool started =
        CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi) != FALSE;
    if (started) {
        // The wait ends after waitMs even if the child is still running; the child is not stopped.
        WaitForSingleObject(pi.hProcess, waitMs);
        DWORD code = STILL_ACTIVE;
        if (exitCode && GetExitCodeProcess(pi.hProcess, &code))
            *exitCode = code;
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    SetEnvironmentVariableA(variable, nullptr);
    return started;
}

bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write; the result is true only when both the write and
    // the close succeeded.
    return std::fclose(f) == 0 && ok;
}

std::string TempFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "tessaly-bench-" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string Variable(const char* variable)
{
    char value[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA(variable, value, sizeof value);
    // When the value does not fit, n is the length it would need, so values of MAX_PATH characters
    // or more come back empty, as unset ones do.
    return n > 0 && n < sizeof value ? std::string(value) : std::string();
}

void ReportPeakMemory(const std::string& name)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // The counters are in bytes; dividing by 1024 squared reports them in megabytes.
    const double mb = 1024.0 * 1024.0;
    Report(name + " peak working set", (double)counters.PeakWorkingSetSize / mb, "MB", "goal within 1024 MB");
    Report(name + " peak pagefile use", (double)counters.PeakPagefileUsage / mb, "MB", "goal within 1024 MB");
}

}

int main(int argc, char** argv)
{
    const char* want = argc > 1 ? argv[1] : "";
    for (auto& entry : bench::Registry()) {
        // strncmp over the length of the prefix is a prefix test; with no argument the prefix is
        // empty and every benchmark runs.
        if (std::strncmp(entry.first, want, std::strlen(want)) != 0) continue;
        std::printf("== %s\n", entry.first);
        entry.second();
    }
    return 0;
}
