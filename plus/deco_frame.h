// Decorative frames: nodes dressed with built-in clip art as their side and
// corner patterns, which is why they name clip art by its code.
#pragma once
#include <string>

class CDecoFrame {
public:
    // The running number of the built-in entry whose code is `code` (families
    // laid end to end: P01 = 0 ... S04 = 80), -1 when no entry has it.
    static int FindClipArt(const std::string& code);
};
