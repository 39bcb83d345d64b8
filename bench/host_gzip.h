// The baselines of the document benchmarks: gzip -6 and gunzip of the same
// bytes, run by the real gzip of the machine the program runs on under Wine.
#pragma once
#include <string>

namespace bench {

struct GzipFigures {
    bool measured = false;
    double packMs = 0;      // gzip -6 of the file, best of three
    double unpackMs = 0;    // gunzip of what it made to /dev/null, best of three
    double packedBytes = 0;
    std::string why;        // when not measured
};

// Runs gzip on the file at the Windows path through the host's shell; under
// Windows itself (no host shell) nothing is measured.
GzipFigures MeasureHostGzip(const std::string& path);

}  // namespace bench
