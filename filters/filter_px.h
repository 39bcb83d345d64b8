// Small helpers shared by the distortion, blend, tone and neighbourhood
// filters: channel ranges, clamping and safe truncation of floating values to
// coordinates.
#pragma once
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace filterpx {

// Full scale of each channel (red, green, blue) for a pixel size in bytes.
inline const int* ChannelMax(int c) {
    static const int kLevels[3] = {31, 63, 31};
    static const int kBytes[3] = {255, 255, 255};
    return c == 2 ? kLevels : kBytes;
}

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Truncation toward zero of a value used as a coordinate; values beyond the int
// range (and NaN) come back as far-away coordinates, so bound tests stay right.
inline int TruncF(float v) {
    if (!(v > -2147483520.0f)) return INT_MIN;
    if (v >= 2147483520.0f) return INT_MAX;
    return static_cast<int>(v);
}
inline int TruncD(double v) {
    if (!(v > -2147483648.0)) return INT_MIN;
    if (v >= 2147483647.0) return INT_MAX;
    return static_cast<int>(v);
}

inline bool Inside(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x < w && y < h; }

inline bool IsBlack(const uint8_t* p, int c) {
    return c == 2 ? (p[0] == 0 && p[1] == 0) : (p[0] == 0 && p[1] == 0 && p[2] == 0);
}

}  // namespace filterpx
