// Start-up of the editor to a shown main window, and a New (the pools made again).
#include "bench/bench.h"
#include "bench/started_program.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "editor/app.h"
#include "core/reset_document.h"
#include "fw/message_box.h"

namespace {

bool IsMainWindow(HWND hwnd)
{
    return !GetWindow(hwnd, GW_OWNER);
}

// Seconds from CreateProcess to the main window shown and the message loop
// waiting for input; -1 when it did not come.
double StartOnce(const std::string& exe)
{
    return bench::TimeStartToWindow(exe, IsMainWindow, 1, 30000, true, WM_CLOSE, 0, 0);
}

int Silent(HWND, const std::string&, const std::string&, UINT) { return IDOK; }

}  // namespace

TESSALY_BENCH(startup)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof(self));
    // Tessaly.exe stands beside the benchmark in the build folder.
    std::string exe(self);
    exe = exe.substr(0, exe.find_last_of('\\')) + "\\Tessaly.exe";
    if (GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
        bench::Report("startup: Tessaly.exe not found", 0, "", exe);
        return;
    }
    // The yardstick: a program that only shows a window, started the same
    // way, in turn with the editor so that both meet the same machine load.
    const std::string trivial = exe.substr(0, exe.find_last_of('\\')) + "\\trivial_window.exe";
    const bool haveTrivial = GetFileAttributesA(trivial.c_str()) != INVALID_FILE_ATTRIBUTES;
    StartOnce(exe);   // warm-up: the first start loads Wine's libraries
    if (haveTrivial)
        StartOnce(trivial);
    double best = 1e30, total = 0, trivialBest = 1e30, trivialTotal = 0;
    const int runs = 5;
    for (int i = 0; i < runs; ++i) {
        double s = StartOnce(exe);
        if (s < 0) {
            bench::Report("startup: main window did not appear", 0, "");
            return;
        }
        best = s < best ? s : best;
        total += s;
        if (haveTrivial) {
            double t = StartOnce(trivial);
            trivialBest = t >= 0 && t < trivialBest ? t : trivialBest;
            trivialTotal += t;
        }
    }
    bench::Report("startup to a shown main window (best)", best * 1000, "ms", "5 starts after a warm-up");
    bench::Report("startup to a shown main window (mean)", total / runs * 1000, "ms");
    if (haveTrivial) {
        bench::Report("startup of a program with one window (best)", trivialBest * 1000, "ms",
                      "trivial_window.exe, started in turn with the editor");
        bench::Report("startup of a program with one window (mean)", trivialTotal / runs * 1000, "ms");
        bench::Report("startup: the editor's own part (best)", (best - trivialBest) * 1000, "ms",
                      "the editor's best less the trivial program's");
    }

    // One more start with the program's own trace: where the time goes, each
    // step in milliseconds since the process was created.
    // The one-window program, started the same way, says when it was entered:
    // the editor's entry is read against it (the modules each imports are
    // loaded before either runs any code of its own).
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    const std::string trace = std::string(temp) + "Tessaly\\StartupTrace.txt";
    const std::string trivialTrace = std::string(temp) + "TrivialTrace.txt";
    DeleteFileA(trace.c_str());
    DeleteFileA(trivialTrace.c_str());
    SetEnvironmentVariableA("TESSALY_STARTUP_TRACE", "1");
    StartOnce(exe);
    if (haveTrivial)
        StartOnce(trivial);
    SetEnvironmentVariableA("TESSALY_STARTUP_TRACE", nullptr);
    double trivialEntered = -1;
    if (FILE* t = std::fopen(trivialTrace.c_str(), "r")) {
        if (std::fscanf(t, "%lf", &trivialEntered) != 1)
            trivialEntered = -1;
        std::fclose(t);
        DeleteFileA(trivialTrace.c_str());
    }
    FILE* f = std::fopen(trace.c_str(), "r");
    if (!f) {
        bench::Report("startup trace: not written", 0, "", trace);
        return;
    }
    char line[256];
    double previous = 0;
    while (std::fgets(line, sizeof(line), f)) {
        double at = 0;
        char step[200] = {0};
        if (std::sscanf(line, "%lf %199[^\n]", &at, step) != 2)
            continue;
        bench::Report(std::string("startup trace: ") + step, at, "ms",
                      "since creation; the step took " + std::to_string(static_cast<int>(at - previous)) + " ms");
        if (previous == 0 && trivialEntered >= 0) {
            bench::Report("startup trace: the one-window program entered", trivialEntered, "ms",
                          "since its creation, in the start that followed");
            bench::Report("startup trace: entered after the one-window program", at - trivialEntered, "ms",
                          "the editor's entry less the one-window program's");
        }
        previous = at;
    }
    std::fclose(f);
    DeleteFileA(trace.c_str());
}

TESSALY_BENCH(new_document)
{
    FwMessageBoxHook old = FwSetMessageBoxHook(&Silent);
    if (!Doc().AllocatePools()) {
        bench::Report("new document: pools could not be made", 0, "");
        FwSetMessageBoxHook(old);
        return;
    }
    // A document with objects spread over the pool, so that New re-makes
    // the pools (as after real editing).
    auto dirty = [] {
        for (int i = 0; i < kObjectPoolSlots; i += 97)
            Doc().objects[i].slideIndex = 1;
        Doc().header.objectCount = 100;
    };
    double made = bench::Time([&] {
        dirty();
        ResetDocument();
    }, 20, 3);
    bench::Report("New: release and re-make the pools", made * 1000, "ms",
                  std::to_string((kObjectPoolBytes + kObjectRuntimePoolBytes + kTablePoolBytes +
                                  kTableRuntimePoolBytes + kPlusPoolBytes) / (1024 * 1024)) + " MB of pools");
    // Every page of the fresh pools touched once: what New avoids.
    double touched = bench::Time([&] {
        dirty();
        ResetDocument();
        std::memset(Doc().objectRuntimes, 0, kObjectRuntimePoolBytes);
        std::memset(Doc().objects, 0, kObjectPoolBytes);
        std::memset(Doc().tables, 0, kTablePoolBytes);
    }, 5, 3);
    bench::Report("New followed by clearing every pool page", touched * 1000, "ms", "for comparison");
    Doc().FreePools();
    FwSetMessageBoxHook(old);
}
