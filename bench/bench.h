// The benchmark program: every bench/*.cpp file registers its measurements here.
// Run it as "tessaly_bench.exe [name-prefix]"; it prints one line per figure.
#pragma once
#include <functional>
#include <string>

namespace bench {

using Func = std::function<void()>;
bool Register(const char* name, void (*fn)());

// Seconds per call of fn, the best of `repeat` rounds of `iterations` calls each.
double Time(const Func& fn, int iterations = 1, int repeat = 3);
// One result line: name, value and unit, and optional free text.
void Report(const std::string& name, double value, const char* unit, const std::string& note = "");

}

#define TESSALY_BENCH(name) \
    static void bench_##name(); \
    static const bool bench_registered_##name = ::bench::Register(#name, &bench_##name); \
    static void bench_##name()
