/*
 * Keeps the image dialog's job settings in the profile section "GazouDlg", builds the slider rows
 * each job shows and runs the jobs through CFilter. Read validates what it loads and Write stores
 * it back, the four brightness and colour values shifted by 127 for storage. The runners work on
 * WorkSurfacePair objects: `working` is the image, `result` is made to match its size, and `mask`
 * is used by trim and blur. RunWholeImageJob covers the jobs that act on the whole image; trim and
 * blur have their own runners.
 */
#include "props/image_jobs.h"
#include <algorithm>
#include "core/picture_helpers.h"
#include "core/work_folder.h"
#include "filters/filter.h"
#include "fw/gdi.h"
#include "fw/profile.h"
#include "fw/sjis.h"
#include "render/work_surface.h"

const char kGazouSection[] = "GazouDlg";

namespace {

int Clamp(int v, int lo, int hi)
{
    // Bounds a value to lo..hi: Clamp(0, 3, 80) gives 3 and Clamp(90, 3, 80) gives 80.
    return std::max(lo, std::min(hi, v));
}

int GetInt(const char* entry, int fallback)
{
    return FwProfile::GetInt(kGazouSection, entry, fallback);
}

void PutInt(const char* entry, int value)
{
    FwProfile::WriteInt(kGazouSection, entry, value);
}

COLORREF GetColour(const char* entry, COLORREF fallback)
{
    return (COLORREF)FwProfile::GetColour(kGazouSection, entry, (int)fallback);
}

void PutColour(const char* entry, COLORREF value)
{
    FwProfile::WriteColour(kGazouSection, entry, (int)value);
}

// Makes `result` at the working size, compatible with the working image; a
// pair already of that size is used again.
bool MakeLike(WorkSurfacePair& pair, const WorkSurfacePair& working)
{
    if (!working.Ready())
        return false;
    // A pair already at the working size is reused without being made again.
    if (pair.Ready() && pair.width == working.width && pair.height == working.height)
        return true;
    // Make reports success as 1; any other value counts as a failure.
    return pair.Make(working.dc, working.width, working.height) == 1;
}

// The working image reduced to the GIF encoder's 256 colours, through the
// work folder's "temp.gif".
bool ReduceTo256Colours(WorkSurfacePair& working, WorkSurfacePair& result)
{
    const std::string folder = GetWorkFolder();
    // Without a work folder there is nowhere for the GIF, and the job fails.
    if (folder.empty())
        return false;
    const std::string path = folder + "\\temp.gif";
    // Saving as GIF at quality 100 and loading it back yields the colour-reduced image.
    if (!SaveBitmapAsImageFile(working.width, working.bitmap, path, working.height, "gif", 100, 0))
        return false;
    IPicture* picture = LoadPictureFile(path, nullptr, nullptr);
    if (!picture)
        return false;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    // The natural size at the result DC's dpi: 2540 HIMETRIC at 96 dpi draws 96 pixels.
    const int w = MulDiv(hw, GetDeviceCaps(result.dc, LOGPIXELSX), 2540);
    const int h = MulDiv(hh, GetDeviceCaps(result.dc, LOGPIXELSY), 2540);
    // The negative height with the source at hh draws the picture upright, since HIMETRIC's y axis
    // runs upwards.
    const bool drawn = SUCCEEDED(picture->Render(result.dc, 0, 0, w, h, 0, hh, hw, -hh, nullptr));
    // The picture is released whether or not it rendered.
    picture->Release();
    return drawn;
}

} // namespace

void ImageJobParams::Read()
{
    selShape = GetInt("SelShape", 0);
    // The edit box and the spin hold 3..80; a stored value outside them would
    // give polygon and star selections no outline and no mask.
    topCount = Clamp(GetInt("TopCnt", 0), kMinCorners, kMaxCorners);
    job = GetInt("Job", 0);
    // An unknown job, such as a never-stored 0, falls back to trimming.
    if (job < 1 || job > 9)
        job = kJobTrim;
    // Any non-zero stored value becomes 1, so later tests for 0 or 1 cover every case.
    delCol = GetInt("DelCol", 0) == 0 ? 0 : 1;
    bokashiFil = GetInt("BokashiFil", 0);
    // Values outside 0..2 select filter 3, the radial blur, which has a length slider instead of a
    // strength.
    if (bokashiFil < 0 || bokashiFil > 2)
        bokashiFil = 3;
    bokashiHani = GetInt("BokashiHani", 0) != 0 ? 1 : 0;
    // Strength and length stay within their sliders' ranges, 1..10 and 1..100.
    bokashiPow = Clamp(GetInt("BokashiPow", 2), 1, 10);
    bokashiLen = Clamp(GetInt("BokashiLen", 2), 1, 100);
    bokashiGrade = GetInt("BokashiGrade", 0) != 0 ? 1 : 0;
    // The number of gradient-map stops, 2..6; JobSliderRows and RunWholeImageJob rely on this
    // range.
    changePos = Clamp(GetInt("ChangePos", 2), 2, 6);
    edge = GetInt("Edge", 0);
    // Any out-of-range stored edge becomes 2.
    if (edge < 0 || edge > 1)
        edge = edge == 0 ? 0 : 2;
    pixelate = GetInt("Pixelate", 0) == 0 ? 0 : 1;
    twist = GetInt("Twist", 0);
    // Any value other than 0 or 1 selects the ripple, mode 2, with its three sliders.
    if (twist < 0 || twist > 1)
        twist = 2;
    twistOrg = GetInt("TwistOrg", 1) != 0 ? 1 : 0;
    colChange = GetInt("ColChange", 1) == 0 ? 0 : 1;
    // Not bounded here; they are taken as stored.
    grayMin = GetInt("GrayMin", 0);
    grayMax = GetInt("GrayMax", 255);
    // Stored as 0..254 with 127 as neutral: a stored 127 reads as 0, no change.
    bright = GetInt("Bright", 127) - 127;
    colorR = GetInt("ColorR", 127) - 127;
    colorG = GetInt("ColorG", 127) - 127;
    colorB = GetInt("ColorB", 127) - 127;
    edgePow = GetInt("EdgePow", 1);
    pixelateSize = GetInt("PixelateSize", 7);
    twistPow = GetInt("TwistPow", 7);
    twistAmp = GetInt("TwistAmp", 10);
    twistRange = GetInt("TwistRange", 100);
    for (int i = 0; i < kGradientStopsMax; ++i)
        gradePos[i] = GetInt(sjis::Format("GradePos%d", i + 1).c_str(), 128);
    for (int i = 0; i < kGradientColoursMax; ++i) {
        // Defaults: the first colour black, the eighth white, all others red.
        const COLORREF fallback = i == 0 ? RGB(0, 0, 0) : i == 7 ? RGB(255, 255, 255) : RGB(255, 0, 0);
        grade[i] = GetColour(sjis::Format("Grade%d", i + 1).c_str(), fallback);
    }
    maeCol = GetColour("MaeCol", RGB(255, 255, 255));
    atoCol = GetColour("AtoCol", RGB(255, 255, 255));
    etcCol = GetColour("EtcCol", RGB(255, 255, 255));
}

void ImageJobParams::Write() const
{
    PutInt("SelShape", selShape);
    PutInt("TopCnt", topCount);
    PutInt("Job", job);
    PutInt("DelCol", delCol);
    PutInt("BokashiFil", bokashiFil);
    PutInt("BokashiHani", bokashiHani);
    PutInt("BokashiPow", bokashiPow);
    PutInt("BokashiLen", bokashiLen);
    PutInt("BokashiGrade", bokashiGrade);
    PutInt("ChangePos", changePos);
    PutInt("Edge", edge);
    PutInt("Pixelate", pixelate);
    PutInt("Twist", twist);
    PutInt("TwistOrg", twistOrg);
    PutInt("ColChange", colChange);
    PutInt("GrayMin", grayMin);
    PutInt("GrayMax", grayMax);
    // Adds back the 127 taken off in Read, so a Read after a Write returns the same values.
    PutInt("Bright", bright + 127);
    PutInt("ColorR", colorR + 127);
    PutInt("ColorG", colorG + 127);
    PutInt("ColorB", colorB + 127);
    PutInt("EdgePow", edgePow);
    PutInt("PixelateSize", pixelateSize);
    PutInt("TwistPow", twistPow);
    PutInt("TwistAmp", twistAmp);
    PutInt("TwistRange", twistRange);
    for (int i = 0; i < kGradientStopsMax; ++i)
        PutInt(sjis::Format("GradePos%d", i + 1).c_str(), gradePos[i]);
    for (int i = 0; i < kGradientColoursMax; ++i)
        PutColour(sjis::Format("Grade%d", i + 1).c_str(), grade[i]);
    PutColour("MaeCol", maeCol);
    PutColour("AtoCol", atoCol);
    PutColour("EtcCol", etcCol);
}

// Fills `rows` for the current job and returns the count; each row points into `p`, so `p` must
// outlive the rows.
int JobSliderRows(ImageJobParams& p, JobSliderRow rows[kGradientStopsMax])
{
    static const char* const kStopLabels[kGradientStopsMax] = {"位置1： 0", "位置2： 0", "位置3： 0",
                                                                "位置4： 0", "位置5： 0", "位置6： 0"};
    int n = 0;
    auto row = [&](const char* left, int lo, int hi, const char* right, int* value) {
        rows[n++] = JobSliderRow{left, lo, hi, right, value};
    };
    switch (p.job) {
    case kJobBlur:
        // Radial blur shows its length; a graded blur shows no slider at all.
        if (p.bokashiFil == 3)
            row("長さ： 1", 1, 100, "100", &p.bokashiLen);
        else if (!p.bokashiGrade)
            row("強さ： 1", 1, 10, "10", &p.bokashiPow);
        break;
    case kJobReduce:
        // Only the grey-range mode has sliders; reduction to 256 colours has none.
        if (p.delCol == 1) {
            row("最小値： 0", 0, 255, "255", &p.grayMin);
            row("最大値： 0", 0, 255, "255", &p.grayMax);
        }
        break;
    case kJobBrightness:
        row("明るさ：-127", -127, 127, "127", &p.bright);
        break;
    case kJobColourCorrection:
        row("赤：-127", -127, 127, "127", &p.colorR);
        row("緑：-127", -127, 127, "127", &p.colorG);
        row("青：-127", -127, 127, "127", &p.colorB);
        break;
    case kJobGradientMap:
        // One slider per stop in use: changePos 4 gives stops 1 to 4.
        for (int i = 0; i < Clamp(p.changePos, 2, kGradientStopsMax); ++i)
            row(kStopLabels[i], 0, 255, "255", &p.gradePos[i]);
        break;
    case kJobEdge:
        row("強さ： 1", 1, 10, "10", &p.edgePow);
        break;
    case kJobPixelate:
        // Crystal starts at size 5, the mosaic at 2, matching the clamps in RunWholeImageJob.
        if (p.pixelate == 0)
            row("サイズ：2", 2, 50, "50", &p.pixelateSize);
        else
            row("サイズ：5", 5, 50, "50", &p.pixelateSize);
        break;
    case kJobTransform:
        if (p.twist < 2) {
            row("強さ： 1", 1, 100, "100", &p.twistPow);
        } else {
            row("波長： 1", 1, 100, "100", &p.twistPow);
            row("振幅： 1", 1, 100, "100", &p.twistAmp);
            row("範囲： 10", 10, 500, "500", &p.twistRange);
        }
        break;
    }
    return n;
}

bool IsSlowJob(const ImageJobParams& p)
{
    // Radial blur, edge enhancement and the crystal effect count as slow.
    return (p.job == kJobBlur && p.bokashiFil == 3) || p.job == kJobEdge ||
           (p.job == kJobPixelate && p.pixelate == 1);
}

bool ApplyGradientPreset(ImageJobParams& p, int entry)
{
    switch (entry) {
    case 1:
        for (int i = 0; i < kGradientStopsMax; ++i)
            p.gradePos[i] = 36 * (i + 1);
        return true;
    case 2:
        for (COLORREF& c : p.grade)
            c = RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
        return true;
    case 3:
        // The colour order is reversed, so the first colour becomes the last.
        std::reverse(p.grade, p.grade + kGradientColoursMax);
        return true;
    case 4: {
        const COLORREF rainbow[kGradientColoursMax] = {RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 0, 255),
                                                       RGB(0, 255, 0), RGB(0, 255, 255), RGB(0, 0, 255),
                                                       RGB(128, 0, 255), RGB(255, 0, 128)};
        std::copy(rainbow, rainbow + kGradientColoursMax, p.grade);
        return true;
    }
    case 5: {
        const COLORREF thermo[kGradientColoursMax] = {RGB(0, 0, 0),     RGB(0, 0, 255),   RGB(0, 113, 0),
                                                      RGB(0, 178, 0),   RGB(255, 255, 0), RGB(255, 130, 0),
                                                      RGB(255, 0, 0),   RGB(255, 231, 255)};
        std::copy(thermo, thermo + kGradientColoursMax, p.grade);
        return true;
    }
    }
    // Any other entry changes nothing and returns false.
    return false;
}

std::vector<POINT> SelectionCentres(const std::vector<ImageSelection>& selections, int width, int height)
{
    std::vector<POINT> centres;
    for (const ImageSelection& s : selections)
        centres.push_back(POINT{(s.rect.left + s.rect.right) / 2, (s.rect.top + s.rect.bottom) / 2});
    if (centres.empty())
        centres.push_back(POINT{width / 2, height / 2});
    return centres;
}

int JobWindow(int strength)
{
    // An odd window width from a strength bounded to 1..10: 2 gives 5, 10 gives 21.
    return 2 * Clamp(strength, 1, 10) + 1;
}

bool RunWholeImageJob(const ImageJobParams& p, WorkSurfacePair& working, WorkSurfacePair& result,
                      const std::vector<ImageSelection>& selections)
{
    // The result surface is made or reused at the working size before any filter writes to it.
    if (!MakeLike(result, working))
        return false;
    HBITMAP src = working.bitmap, dst = result.bitmap;
    HDC dc = result.dc;
    const std::vector<POINT> centres = SelectionCentres(selections, working.width, working.height);
    switch (p.job) {
    case kJobReduce:
        if (p.delCol == 0)
            return ReduceTo256Colours(working, result);
        // A filter result of 0 counts as failure, as everywhere below.
        return CFilter::Grayscale(src, dst, dc, p.grayMin, p.grayMax) != 0;
    case kJobBrightness:
        return CFilter::Brightness(src, dst, dc, p.bright) != 0;
    case kJobColourCorrection:
        // All three shifts at zero would change nothing, so the job reports false.
        if (p.colorR == 0 && p.colorG == 0 && p.colorB == 0)
            return false;
        return CFilter::ColorBalance(src, dst, dc, p.colorR, p.colorG, p.colorB) != 0;
    case kJobGradientMap: {
        // Fewer than two stops or more than the stop arrays hold are refused before the filter
        // reads p.gradePos.
        if (p.changePos < 2 || p.changePos > kGradientStopsMax)
            return false;
        COLORREF colours[kGradientColoursMax];
        // A local copy of the colours is what the filter receives, leaving `p` untouched.
        std::copy(p.grade, p.grade + kGradientColoursMax, colours);
        return CFilter::GradientMap(src, dst, dc, colours, p.gradePos, p.changePos) != 0;
    }
    case kJobEdge:
        return CFilter::EdgeEnhance(src, dst, dc, JobWindow(p.edgePow), p.edge) != 0;
    case kJobPixelate:
        if (p.pixelate == 0)
            return CFilter::Mosaic(src, dst, dc, Clamp(p.pixelateSize, 2, 50)) != 0;
        return CFilter::Crystal(src, dst, dc, Clamp(p.pixelateSize, 5, 50)) != 0;
    case kJobTransform:
        if (p.twist < 2)
            // 膨張 (0) shows each pixel's nearer neighbour on its ray, so the
            // middle swells; 収縮 (1) the farther one, so it shrinks.
            return CFilter::BulgePinch(src, dst, dc, p.twist, p.twistPow, p.twistOrg, RGB(0, 0, 0),
                                       centres[0].x, centres[0].y) != 0;
        // The ripple gets every selection centre, or only the image centre when nothing is
        // selected.
        return CFilter::Ripple(src, dst, dc, p.twistRange, p.twistPow, p.twistAmp, centres.data(),
                               (int)centres.size()) != 0;
    case kJobReplace:
        if (p.colChange == 0)
            return CFilter::ReplaceColor(src, dst, dc, p.maeCol, p.atoCol) != 0;
        return CFilter::MapTwoColors(src, dst, dc, p.maeCol, p.atoCol, p.etcCol) != 0;
    }
    // Jobs not listed here, such as trim and blur, return false from this runner.
    return false;
}

bool RunTrim(WorkSurfacePair& working, WorkSurfacePair& result, WorkSurfacePair& mask,
             const std::vector<ImageSelection>& selections, COLORREF fill)
{
    // Trim needs at least one selection; with none nothing is drawn and false is returned.
    if (selections.empty() || !MakeLike(result, working) || !MakeLike(mask, working))
        return false;
    // The mask marks the selections; MaskFill then uses it to combine the image with the fill
    // colour.
    PaintSelectionMask(mask.dc, working.width, working.height, selections);
    return CFilter::MaskFill(working.bitmap, mask.bitmap, result.bitmap, result.dc, fill) != 0;
}

bool RunBlur(const ImageJobParams& p, WorkSurfacePair& working, WorkSurfacePair& result, WorkSurfacePair& mask,
             const std::vector<ImageSelection>& selections)
{
    if (!MakeLike(result, working) || !MakeLike(mask, working))
        return false;
    // Strength 4 gives a window of 9.
    const int k = JobWindow(p.bokashiPow);
    HBITMAP src = working.bitmap, dst = result.bitmap;
    HDC dc = result.dc;
    const int w = working.width, h = working.height;
    // The graded path paints its own mask and ignores the strength; radial blur (3) never takes
    // it.
    if (p.bokashiGrade && p.bokashiFil != 3) {
        // The last argument is true when the blur goes inside the selections.
        PaintGradedMask(mask.dc, w, h, selections, p.bokashiHani == 0);
        switch (p.bokashiFil) {
        case 0: return CFilter::GradedSmoothBlur(src, mask.bitmap, dst, dc) != 0;
        case 1: return CFilter::GradedFrostedGlass(src, mask.bitmap, dst, dc) != 0;
        default: return CFilter::GradedMotionBlur(src, mask.bitmap, dst, dc) != 0;
        }
    }
    // With no selection no mask is painted, and the filters receive masked false and a null mask.
    const bool masked = !selections.empty();
    if (masked) {
        // Red is where the blur goes: inside the selections or outside them.
        const COLORREF blurred = RGB(255, 0, 0), kept = RGB(0, 0, 0);
        const bool inside = p.bokashiHani == 0;
        FwBrush ground(CreateSolidBrush(inside ? kept : blurred));
        RECT all = {0, 0, w, h};
        FillRect(mask.dc, &all, ground);
        // Radial blur marks only the first selection on the mask; the other filters mark all of
        // them.
        const size_t painted = p.bokashiFil == 3 ? 1 : selections.size();
        for (size_t i = 0; i < painted; ++i)
            PaintSelection(mask.dc, selections[i].rect, selections[i].code, inside ? blurred : kept);
    }
    const std::vector<POINT> centres = SelectionCentres(selections, w, h);
    HBITMAP m = masked ? mask.bitmap : nullptr;
    switch (p.bokashiFil) {
    case 0:
        return CFilter::SmoothBlur(src, dst, dc, masked, m, k) != 0;
    case 1:
        // Frosted glass doubles windows above 7: strength 4 gives 9, then 18.
        return CFilter::FrostedGlass(src, dst, dc, masked, m, k > 7 ? 2 * k : k) != 0;
    case 2:
        return CFilter::MotionBlur(src, dst, dc, masked, m, k, 0) != 0;
    default:
        // Radial blur uses the length setting and the first selection's centre, or the image
        // centre when there is none.
        return CFilter::RadialBlur(src, dst, dc, masked, m, p.bokashiLen, centres[0].x, centres[0].y) != 0;
    }
}
