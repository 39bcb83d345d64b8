// Runs a pass over the rows of a picture on several threads. Each row is
// worked by exactly one thread and rows do not read one another's results, so
// the output is the same as a single pass from top to bottom.
#pragma once
#include <algorithm>
#include <thread>
#include <vector>

namespace filterpx {

// Calls rows(y0, y1) for bands of rows that together cover [0, height).
// `work` weighs the pass (pixels times samples per pixel): starting a thread
// costs about as much as a light pass over a whole frame, so only heavy
// passes are split, and into four bands at most.
template <typename Rows>
void ForRowBands(int height, long long work, Rows rows) {
    unsigned n = std::thread::hardware_concurrency();
    if (n == 0) n = 1;
    n = std::min(n, 4u);
    if (work < 3000000 || height < 2 * static_cast<int>(n)) n = 1;
    if (n <= 1) {
        rows(0, height);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(n - 1);
    const int band = (height + static_cast<int>(n) - 1) / static_cast<int>(n);
    try {
        for (unsigned i = 1; i < n; ++i) {
            const int y0 = static_cast<int>(i) * band;
            const int y1 = std::min(height, y0 + band);
            if (y0 >= y1) break;
            threads.emplace_back([&rows, y0, y1] { rows(y0, y1); });
        }
    } catch (...) {
        // No thread could be started: the rows of the missing bands are done here.
        const int done = static_cast<int>(threads.size() + 1) * band;
        if (done < height) rows(done, height);
    }
    rows(0, std::min(height, band));
    for (std::thread& t : threads) t.join();
}

}  // namespace filterpx
