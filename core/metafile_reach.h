// The window of a Windows metafile as its records move and size it, and the
// reach of its drawing: a placeable metafile is drawn with its window mapped
// onto the picture's frame, so a coordinate many windows away from the window
// lands that many frames away, and a window of a unit or two makes the
// system's ellipse, fill and wide-line code run for minutes. Every position,
// size, pen width and font size a record draws with stays within
// kWindowReach windows of the window; while no record has set the window's
// extent, 16-bit values draw in their time as they are.
#pragma once
#include <cstdint>
#include <vector>

class WmfWindowReach {
public:
    static const int64_t kWindowReach = 16;

    // A record already walked (its counts lie inside its words): false when
    // it draws beyond the reach or leaves a window the mapping cannot take.
    bool Record(uint32_t function, const unsigned char* params, uint64_t words);

private:
    struct Window {
        bool sized = false;   // an extent set by a record
        int64_t ox = 0, oy = 0, ex = 1, ey = 1;
        double shrunk = 1;    // how an extent not set was scaled, at least 1 / kWindowReach
    };
    bool PositionOk(int64_t x, int64_t y) const;
    bool SizeOk(int64_t w, int64_t h) const;
    bool PointsOk(const unsigned char* p, uint64_t count) const;
    bool RecordDraws(uint32_t function, const unsigned char* p, uint64_t words) const;

    Window window_;
    std::vector<Window> saved_;
};
