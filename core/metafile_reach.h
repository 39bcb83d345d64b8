// The reach of a metafile's drawing. Playback maps the metafile's frame
// onto the rectangle the picture is drawn in, at most kMaxPictureSide
// pixels a side (core/metafile_picture.cpp holds it there), so a point
// drawn n frames off the frame lands n such rectangles off it. Every point
// a record draws, carried through the world transform and the page's
// mapping to the reference device, stays within a reach of the frame along
// each axis, and every size it draws within the span that reach leaves
// (twice the reach and the frame):
// - curved shapes (ellipses, rounded boxes, arcs, chords, pies, angle arcs)
//   and pen widths: the system's drawing code crashes or runs without end
//   on an ellipse, a rounded box or a wide pen from about 1,040,000
//   pixels and on an arc from 2^21, on memory surfaces and windows alike,
//   so these stay within kCurveFrames (a span of 15 pictures of 32,767
//   pixels, 491,505 pixels);
// - everything else (lines, polygons, curves of points, boxes, text, copies,
//   regions, gradients, pixels, fills) draws in its time at any size up to
//   2^31 pixels: within kFrames (a span of 127 pictures, 4,161,409 pixels).
// A font stays within kMaxFontPixels as the picture draws at its own size
// at the screen's 96 pixels an inch: the system's font code takes seconds
// on 8,192 pixels and minutes on 32,768.
#pragma once
#include "core/metafile_mapping.h"
#include <cstdint>
#include <map>
#include <vector>

class FrameReach {
public:
    static const int kFrames = 63;
    static const int kCurveFrames = 7;
    static const int kMaxFontPixels = 8192;

    // The frame in reference pixels, its corners in any order, and the
    // reference pixels a millimetre (a picture's own size counts 96 / 25.4).
    FrameReach(double x0, double y0, double x1, double y1, double pixelsPerMmX, double pixelsPerMmY);

    // A point in reference pixels, within `frames` frames of the frame.
    bool PointOk(double x, double y, int frames = kFrames) const;
    // A width and height in reference pixels, within the span of `frames`.
    bool ExtentOk(double w, double h, int frames = kFrames) const;
    bool FontOk(double w, double h) const;

private:
    double left_, top_, right_, bottom_;
    double ownX_, ownY_;   // a reference pixel in pixels of the picture's own size
};

// A placeable Windows metafile is converted to an enhanced one at the size
// its header gives (the frame), with a logical unit a pixel at 96 pixels
// an inch until its records set the map mode, window and viewport; its
// drawing is held to the frame's reach as an enhanced metafile's is.
class WmfWindowReach {
public:
    // The placeable header, its box and resolution already checked.
    explicit WmfWindowReach(const unsigned char* placeable);

    // A record already walked (its counts lie inside its words): false when
    // it draws beyond the reach or leaves a window the mapping cannot take.
    bool Record(uint32_t function, const unsigned char* params, uint64_t words);

private:
    bool PositionOk(double x, double y, int frames = FrameReach::kFrames) const;
    bool ExtentOk(double w, double h, int frames = FrameReach::kFrames) const;
    bool PointsOk(const unsigned char* p, uint64_t count) const;
    bool PenOk() const { return ExtentOk(pen_, pen_, FrameReach::kCurveFrames); }
    bool FontOk() const;
    bool RecordDraws(uint32_t function, const unsigned char* p, uint64_t words) const;

    FrameReach frame_;
    PageMapping page_;
    std::vector<PageMapping> saved_;
    // The widest pen and largest font made; the system's until one is.
    double pen_ = 0, fontWidth_ = 0, fontHeight_ = 16;
    bool madePen_ = false, madeFont_ = false;
};

// The world transform and page mapping of an enhanced metafile as its
// records set, change, save and restore them, and the reach of its drawing
// through them to the reference device and the frame.
class EmfWorldReach {
public:
    // The header record, its frame and reference device already checked.
    explicit EmfWorldReach(const unsigned char* header);

    // A record already walked (its counts and offsets lie inside it): false
    // when it draws beyond the reach or makes a transform past all use.
    bool Record(uint32_t type, const unsigned char* r);

private:
    static const int kStockFontHeight = 16;
    struct State {
        explicit State(const PageMapping& p) : page(p) {}
        double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;   // the world transform
        PageMapping page;
        // The pen's width and the font's size selected: the system's to start with, whose pen
        // draws a pixel wide at any scale.
        double pen = 0, fontWidth = 0, fontHeight = kStockFontHeight;
    };
    // A pen or font made in a slot of the metafile's handle table.
    struct Made {
        bool font;
        double width, height;   // a pen's width is its width
    };
    bool PositionOk(double x, double y, int frames = FrameReach::kFrames) const;
    bool BoxOk(double left, double top, double right, double bottom, int frames = FrameReach::kFrames) const;
    // A width and height through the transform and mapping, in reference pixels.
    void Extent(double w, double h, double& pw, double& ph) const;
    bool ExtentOk(double w, double h, int frames = FrameReach::kFrames) const;
    bool PenOk() const { return ExtentOk(state_.pen, state_.pen, FrameReach::kCurveFrames); }
    bool FontOk() const;
    bool PointsOk(const unsigned char* p, uint64_t count, bool wide) const;
    void Select(uint32_t index);
    bool RegionOk(const unsigned char* r, uint32_t bytesAt, uint32_t dataAt) const;
    bool TextOk(const unsigned char* r, uint32_t at) const;
    bool RecordDraws(uint32_t type, const unsigned char* r) const;
    bool Transform(const unsigned char* r, uint32_t mode);

    FrameReach frame_;
    State state_;
    std::vector<State> saved_;
    std::map<uint32_t, Made> made_;
};
