/*
 * PageMapping turns logical coordinates into device pixels by mapping a window (origin and extent)
 * onto a viewport (origin and extent). SetMapMode fixes both extents for modes 1 to 6 from the
 * device's size in pixels and millimetres, while modes 7 and 8 keep the current ones. The extent
 * setters change extents only while Sized() is true. Map subtracts the window origin, scales by
 * viewport over window extent, and adds the viewport origin.
 */
#include "core/metafile_mapping.h"

namespace {

double Abs(double v) { return v < 0 ? -v : v; }

// The logical units a millimetre of LOMETRIC, HIMETRIC, LOENGLISH,
// HIENGLISH and TWIPS (modes 2 to 6).
const double kUnitsPerMm[] = {10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};

} // namespace

PageMapping::PageMapping(double pixelsX, double pixelsY, double mmX, double mmY)
    : pixelsX_(pixelsX), pixelsY_(pixelsY), mmX_(mmX), mmY_(mmY)
{
}

void PageMapping::SetMapMode(uint32_t mode)
{
    // Modes outside 1 to 8 are ignored, so the mode and extents stay as they were.
    if (mode < 1 || mode > 8)
        return;
    mode_ = mode;
    if (mode == 1) {
        wex_ = wey_ = vex_ = vey_ = 1;
    } else if (mode <= 6) {
        // The device's size in the mode's units onto its pixels, y upwards.
        wex_ = mmX_ * kUnitsPerMm[mode - 2];
        wey_ = mmY_ * kUnitsPerMm[mode - 2];
        vex_ = pixelsX_;
        vey_ = -pixelsY_;
    }
}

void PageMapping::SetWindowExt(double x, double y)
{
    // Zero extents are refused because Scale divides by the window extents.
    if (Sized() && x != 0 && y != 0) {
        wex_ = x;
        wey_ = y;
    }
}

void PageMapping::SetViewportExt(double x, double y)
{
    if (Sized() && x != 0 && y != 0) {
        vex_ = x;
        vey_ = y;
    }
}

void PageMapping::ScaleWindowExt(double x, double y)
{
    SetWindowExt(wex_ * x, wey_ * y);
}

void PageMapping::ScaleViewportExt(double x, double y)
{
    SetViewportExt(vex_ * x, vey_ * y);
}

void PageMapping::SetWindowOrg(double x, double y)
{
    wox_ = x;
    woy_ = y;
}

void PageMapping::SetViewportOrg(double x, double y)
{
    vox_ = x;
    voy_ = y;
}

void PageMapping::OffsetWindowOrg(double x, double y)
{
    wox_ += x;
    woy_ += y;
}

void PageMapping::OffsetViewportOrg(double x, double y)
{
    vox_ += x;
    voy_ += y;
}

void PageMapping::Scale(double& sx, double& sy) const
{
    sx = vex_ / wex_;
    sy = vey_ / wey_;
    if (mode_ == 7) {   // ISOTROPIC: the smaller scale on both axes
        // For example, sx 2 and sy -3 give s 2, so sx stays 2 and sy becomes -2, keeping the sign
        // and any axis flip.
        const double s = Abs(sx) < Abs(sy) ? Abs(sx) : Abs(sy);
        sx = sx < 0 ? -s : s;
        sy = sy < 0 ? -s : s;
    }
}

void PageMapping::Map(double x, double y, double& dx, double& dy) const
{
    double sx, sy;
    Scale(sx, sy);
    dx = (x - wox_) * sx + vox_;
    dy = (y - woy_) * sy + voy_;
}
