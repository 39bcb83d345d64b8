// The benchmark program: every bench/*.cpp file registers its measurements here.
// Run it as "tessaly_bench.exe [name-prefix]"; it prints one line per figure.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Func = std::function<void()>;
bool Register(const char* name, void (*fn)());

// Seconds per call of fn, the best of `repeat` rounds of `iterations` calls each.
double Time(const Func& fn, int iterations = 1, int repeat = 3);
// One result line: name, value and unit, and optional free text.
void Report(const std::string& name, double value, const char* unit, const std::string& note = "");

// Runs this program again on the measurements named `name`, with the
// environment variable `variable` set to `value` (cleared again after), and
// waits for it at most waitMs: for figures that must be a process's own,
// its peak memory or its first use of a library. False when it could not be
// started; its exit code out (STILL_ACTIVE when it had not ended).
bool RunInOwnProcess(const char* name, const char* variable, const char* value, unsigned long waitMs,
                     unsigned long* exitCode = nullptr);
// A folder of the benchmark's own, "tessaly-bench-" and the name, in the
// temporary folder; made when it is missing.
std::string TempFolder(const char* name);
// Writes the whole file; false when it cannot be written completely.
bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);
// The value of the environment variable; empty when it is not set.
std::string Variable(const char* variable);
// The process's peak working set and peak pagefile use, each against the
// goal of at most 1 GB.
void ReportPeakMemory(const std::string& name);

}

#define TESSALY_BENCH(name) \
    static void bench_##name(); \
    static const bool bench_registered_##name = ::bench::Register(#name, &bench_##name); \
    static void bench_##name()
