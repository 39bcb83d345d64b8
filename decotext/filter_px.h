// Small pixel helpers shared by the distortion, blend, tone and neighbourhood
// filters: channel access in red, green, blue order (levels at 16 bits, bytes at
// 24 and 32 bits), safe truncation of floating values to coordinates, and the
// two ray helpers the distortions sample with.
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

// Integer distance of two points, truncated.
inline int Distance(int x1, int y1, int x2, int y2) {
    double dx = static_cast<double>(x2) - x1;
    double dy = static_cast<double>(y2) - y1;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// The point at distance d from P on the way to Q (beyond Q when d is larger than
// the distance, away from Q when negative); P itself when d is 0 or P = Q.
// The ratio is single precision, each offset truncated.
inline void PointTowards(int& ox, int& oy, int d, int px, int py, int qx, int qy) {
    if (d == 0 || (px == qx && py == qy)) {
        ox = px;
        oy = py;
        return;
    }
    float f = static_cast<float>(d) / static_cast<float>(Distance(px, py, qx, qy));
    long long x = static_cast<long long>(px) + TruncF(static_cast<float>(qx - px) * f);
    long long y = static_cast<long long>(py) + TruncF(f * static_cast<float>(qy - py));
    ox = static_cast<int>(x < INT_MIN ? INT_MIN : (x > INT_MAX ? INT_MAX : x));
    oy = static_cast<int>(y < INT_MIN ? INT_MIN : (y > INT_MAX ? INT_MAX : y));
}

inline bool Inside(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x < w && y < h; }

inline bool IsBlack(const uint8_t* p, int c) {
    return c == 2 ? (p[0] == 0 && p[1] == 0) : (p[0] == 0 && p[1] == 0 && p[2] == 0);
}

}  // namespace filterpx
