// The page's mapping of a metafile's drawing as its records set it, and
// where a logical point lands in the reference device's pixels: playback
// maps every point through it. A fixed map mode sets the extents to its
// unit's length on the reference device; ANISOTROPIC and ISOTROPIC keep the
// extents in force and alone take new ones (ISOTROPIC draws both axes at
// the smaller of their scales); MM_TEXT draws a unit a pixel. An extent of
// 0 is kept as it was, as the system keeps it.
#pragma once
#include <cstdint>

class PageMapping {
public:
    // The reference device's size in pixels and millimetres.
    PageMapping(double pixelsX, double pixelsY, double mmX, double mmY);

    // Modes past MM_TEXT (1) .. MM_ANISOTROPIC (8) change nothing.
    void SetMapMode(uint32_t mode);
    void SetWindowExt(double x, double y);
    void SetViewportExt(double x, double y);
    // The extents multiplied by x and y.
    void ScaleWindowExt(double x, double y);
    void ScaleViewportExt(double x, double y);
    void SetWindowOrg(double x, double y);
    void SetViewportOrg(double x, double y);
    void OffsetWindowOrg(double x, double y);
    void OffsetViewportOrg(double x, double y);

    // A logical unit's length along x and y in reference pixels, negative
    // where the axis runs the other way.
    void Scale(double& sx, double& sy) const;
    // Where the logical point (x, y) lands, in reference pixels.
    void Map(double x, double y, double& dx, double& dy) const;

private:
    bool Sized() const { return mode_ == 7 || mode_ == 8; }

    double pixelsX_, pixelsY_, mmX_, mmY_;
    uint32_t mode_ = 1;
    double wox_ = 0, woy_ = 0, wex_ = 1, wey_ = 1;   // window
    double vox_ = 0, voy_ = 0, vex_ = 1, vey_ = 1;   // viewport
};
