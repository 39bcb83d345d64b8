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

// The world transform of an enhanced metafile as its records set, change,
// save and restore it, and the reach of its drawing while that transform
// turns or scales: the system then draws an ellipse, a box or a bitmap as a
// flattened path whose fill takes time growing far faster than its size (a
// turned ellipse of 2^18 pixels draws in a quarter of a second, one of 2^20
// for minutes). While such a transform is in force, every point a record
// draws, carried through the transform and the page's mapping (its map mode,
// window and viewport) to the reference device, stays within kFrameReach
// sides of the frame, and every size within kFrameReach sides; playback maps
// the frame onto the picture, so nothing drawn lands more than that many
// pictures away. Unturned, unscaled drawing keeps the walk's own bound of
// coordinates, but for an arc's radius: the system draws an arc as a path
// at any transform and writes out of its bounds on one of 2^20 pixels drawn,
// so a radius is held within reach of the frame whatever the transform.
class EmfWorldReach {
public:
    static const int64_t kFrameReach = 16;

    // The header record, its frame and reference device already checked.
    explicit EmfWorldReach(const unsigned char* header);

    // A record already walked (its counts and offsets lie inside it): false
    // when it draws beyond the reach or makes a transform past all use.
    bool Record(uint32_t type, const unsigned char* r);

private:
    struct State {
        double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;   // the world transform
        uint32_t mapMode = 1;                                          // MM_TEXT
        double wox = 0, woy = 0, wex = 1, wey = 1;                     // window
        double vox = 0, voy = 0, vex = 1, vey = 1;                     // viewport
    };
    bool Turned() const;
    void Scale(double& sx, double& sy) const;
    bool PositionOk(double x, double y) const;
    bool BoxOk(double left, double top, double right, double bottom) const;
    bool SizeOk(double w, double h) const;
    // A size within kFrameReach sides of the frame, turned or not.
    bool ExtentOk(double w, double h) const;
    bool PointsOk(const unsigned char* p, uint64_t count, bool wide) const;
    bool TextOk(const unsigned char* text) const;
    bool RecordDraws(uint32_t type, const unsigned char* r) const;
    bool Transform(const unsigned char* r, uint32_t mode);

    double frameLeft_, frameTop_, frameRight_, frameBottom_;   // reference pixels
    double pixelsPerMmX_, pixelsPerMmY_;                       // of the reference device
    State state_;
    std::vector<State> saved_;
};
