// The image-processing dialog's ten jobs: their parameters (kept in the
// "GazouDlg" settings), the slider rows each job shows, and the runs that turn
// the working image into a result with the filter library.
#pragma once
#include <windows.h>
#include <vector>
#include "props/image_selection.h"

struct WorkSurfacePair;

enum ImageJob {
    kJobTrim = 0,
    kJobBlur = 1,
    kJobReduce = 2,
    kJobBrightness = 3,
    kJobColourCorrection = 4,
    kJobGradientMap = 5,
    kJobEdge = 6,
    kJobPixelate = 7,
    kJobTransform = 8,
    kJobReplace = 9,
};
const int kImageJobCount = 10;
const int kGradientStopsMax = 6;
const int kGradientColoursMax = 8;

// The settings section of the dialog.
extern const char kGazouSection[];   // "GazouDlg"

struct ImageJobParams {
    int job = kJobTrim;
    int selShape = kShapeRectangle;
    int topCount = 0;
    int delCol = 0;                // 0 256 colours, 1 greyscale
    int grayMin = 0, grayMax = 255;
    int bokashiHani = 0;           // 0 inside the selections, 1 outside
    int bokashiFil = 0;            // 0 smooth, 1 frosted glass, 2 motion, 3 radial
    int bokashiPow = 2;            // 1..10
    int bokashiLen = 2;            // 1..100
    int bokashiGrade = 0;
    int bright = 0, colorR = 0, colorG = 0, colorB = 0;   // -127..127
    int changePos = 2;             // gradient stops 2..6
    int gradePos[kGradientStopsMax] = {128, 128, 128, 128, 128, 128};
    COLORREF grade[kGradientColoursMax] = {RGB(0, 0, 0),     RGB(255, 0, 0), RGB(255, 0, 0),
                                           RGB(255, 0, 0),   RGB(255, 0, 0), RGB(255, 0, 0),
                                           RGB(255, 0, 0),   RGB(255, 255, 255)};
    int edge = 0, edgePow = 1;
    int pixelate = 0, pixelateSize = 7;
    int twist = 0, twistPow = 7, twistAmp = 10, twistRange = 100, twistOrg = 1;
    int colChange = 1;
    COLORREF maeCol = RGB(255, 255, 255), atoCol = RGB(255, 255, 255), etcCol = RGB(255, 255, 255);

    // From the settings, with the clamps and mappings the dialog applies on reading.
    void Read();
    void Write() const;
};

// One slider row: labels, range and the parameter it sets.
struct JobSliderRow {
    const char* left;
    int minimum, maximum;
    const char* right;
    int* value;
};
// The rows the current job shows, at most six; their count.
int JobSliderRows(ImageJobParams& p, JobSliderRow rows[kGradientStopsMax]);
// Jobs that re-run only when their trackbar lets go of the mouse.
bool IsSlowJob(const ImageJobParams& p);
// The gradient preset list: 1 even levels, 2 complements, 3 reversed order,
// 4 rainbow, 5 thermograph; 0 and others do nothing. True when something changed.
bool ApplyGradientPreset(ImageJobParams& p, int entry);

// The centres jobs turn about: every selection's, or the picture's.
std::vector<POINT> SelectionCentres(const std::vector<ImageSelection>& selections, int width, int height);

// Runs job 2..9 from working into result (made at the working size);
// false when the job gives no result.
bool RunWholeImageJob(const ImageJobParams& p, WorkSurfacePair& working, WorkSurfacePair& result,
                      const std::vector<ImageSelection>& selections);
// The trim: inside the selections the working image, elsewhere `fill`.
bool RunTrim(WorkSurfacePair& working, WorkSurfacePair& result, WorkSurfacePair& mask,
             const std::vector<ImageSelection>& selections, COLORREF fill);
// The blur of its kind, inside or outside the selections, graded or not.
bool RunBlur(const ImageJobParams& p, WorkSurfacePair& working, WorkSurfacePair& result, WorkSurfacePair& mask,
             const std::vector<ImageSelection>& selections);
// The odd window of a strength 1..10 (clamped): 3..21.
int JobWindow(int strength);
