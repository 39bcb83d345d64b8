#include "bench/bench.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace bench {

static std::vector<std::pair<const char*, void (*)()>>& Registry()
{
    static std::vector<std::pair<const char*, void (*)()>> list;
    return list;
}

bool Register(const char* name, void (*fn)())
{
    Registry().emplace_back(name, fn);
    return true;
}

double Time(const Func& fn, int iterations, int repeat)
{
    LARGE_INTEGER freq, a, b;
    QueryPerformanceFrequency(&freq);
    double best = 1e30;
    for (int r = 0; r < repeat; ++r) {
        QueryPerformanceCounter(&a);
        for (int i = 0; i < iterations; ++i) fn();
        QueryPerformanceCounter(&b);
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

}

int main(int argc, char** argv)
{
    const char* want = argc > 1 ? argv[1] : "";
    for (auto& entry : bench::Registry()) {
        if (std::strncmp(entry.first, want, std::strlen(want)) != 0) continue;
        std::printf("== %s\n", entry.first);
        entry.second();
    }
    return 0;
}
