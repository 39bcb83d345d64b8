// The image-processing dialog: its step stacks, selections and masks, the jobs
// against the filter library called directly, its settings, and the dialog
// on a picture object.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>
#include "core/picture_io.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "filters/filter.h"
#include "fw/message_box.h"
#include "fw/message_loop.h"
#include "fw/profile.h"
#include "fw/resource_text.h"
#include "editor/app.h"
#include "editor/help_dlg.h"
#include "page_fixture.h"
#include "tests/common/real_mouse.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include "props/gazou_dlg.h"
#include "props/image_jobs.h"
#include "props/image_selection.h"
#include "props/image_steps.h"
#include "res/image_dialog_ids.h"
#include "res/tessaly_ids.h"

namespace {

// Tests the image-processing pieces from the inside out: the undo and redo step stacks, selection
// codes, outlines, coordinate mapping and masks, the jobs run whole against direct filter calls,
// the stored settings, and CGazouDlg on a picture node. Exists and Read are file helpers the step
// tests use to look at what each step wrote. FakeImage lets ImageStepStacks save and load a plain
// number as text, with switches that make either side fail. The dialog tests share the message
// texts and queued replies of a message box hook that GazouDialogTest installs in SetUp and
// removes in TearDown, so no real box appears.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Read(const std::string& path)
{
    // Reads the whole file in 64-byte chunks; a file that cannot be opened gives an empty string,
    // which atoi later turns into 0.
    std::string s;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return s;
    char b[64];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    std::fclose(f);
    return s;
}

// A working "image" that is only a number, kept in step files as text.
struct FakeImage {
    std::string folder;
    int image = 0;
    bool failSave = false;
    bool failLoad = false;
    // Writes the number to the path StepPath gives for this stack and slot and returns that path;
    // when told to fail, or when the file cannot be opened, it returns an empty string, which the
    // stacks take as a failed save.
    std::string Save(bool undo, int slot)
    {
        if (failSave)
            return std::string();
        const std::string path = ImageStepStacks::StepPath(folder, undo, slot, "jpeg");
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return std::string();
        std::fprintf(f, "%d", image);
        std::fclose(f);
        return path;
    }
    // Fails when told to or when the step file is missing, leaving the image unchanged.
    bool Load(const std::string& path)
    {
        if (failLoad || !Exists(path))
            return false;
        image = std::atoi(Read(path).c_str());
        return true;
    }
};

class StepStacks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Step files go to a work folder of their own, which must exist for every test here.
        fake.folder = GetWorkFolder("StepTest");
        ASSERT_FALSE(fake.folder.empty());
    }
    // Both callbacks go through this fixture's fake, so every save and load reads or writes
    // fake.image.
    std::unique_ptr<ImageStepStacks> Make()
    {
        return std::make_unique<ImageStepStacks>([this](bool u, int s) { return fake.Save(u, s); },
                                                 [this](const std::string& p) { return fake.Load(p); });
    }
    FakeImage fake;
};

} // namespace

TEST_F(StepStacks, TenPushesKeepNineWithTheirOwnFiles)
{
    auto steps = Make();
    // Twelve pushes of images 0 to 11, three more than the stack keeps.
    for (int i = 0; i < 12; ++i) {
        fake.image = i;
        ASSERT_TRUE(steps->Push());
    }
    // Only kMaxSteps survive; the slot checks below show that to be nine, holding 3 to 11.
    ASSERT_EQ(ImageStepStacks::kMaxSteps, steps->UndoCount());
    // Each slot's file has the slot's own number and its own image.
    for (int slot = 0; slot < steps->UndoCount(); ++slot) {
        EXPECT_EQ(ImageStepStacks::StepPath(fake.folder, true, slot, "jpeg"), steps->UndoPath(slot));
        // Slot 0 holds image 3, the oldest kept; the three oldest pushes were dropped and later
        // slots renumbered.
        EXPECT_EQ(std::to_string(3 + slot), Read(steps->UndoPath(slot))) << slot;
    }
    // No file is left in a tenth slot.
    EXPECT_FALSE(Exists(ImageStepStacks::StepPath(fake.folder, true, 9, "jpeg")));
    // Nine undos bring back 11's predecessors in reverse order.
    fake.image = 99;
    // Each undo loads the newest undo slot, 11 first, down to 3.
    for (int expected = 11; expected >= 3; --expected) {
        ASSERT_TRUE(steps->UndoRedo(true));
        EXPECT_EQ(expected, fake.image);
    }
    // With the undo stack empty, undo fails.
    EXPECT_FALSE(steps->UndoRedo(true));
    // Nine undos saved nine current images, 99 and 11 down to 4, as redo steps.
    EXPECT_EQ(9, steps->RedoCount());
    // Redo runs forward again.
    ASSERT_TRUE(steps->UndoRedo(false));
    // The first redo gives 4, the image that was current before the last undo loaded 3.
    EXPECT_EQ(4, fake.image);
    // DeleteStepFiles removes the files of both stacks, as the loop checks for the first ten
    // slots.
    steps->DeleteStepFiles();
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_FALSE(Exists(ImageStepStacks::StepPath(fake.folder, true, slot, "jpeg")));
        EXPECT_FALSE(Exists(ImageStepStacks::StepPath(fake.folder, false, slot, "jpeg")));
    }
}

TEST_F(StepStacks, APushAfterUndoDropsTheRedoStep)
{
    auto steps = Make();
    fake.image = 1;
    steps->Push();
    fake.image = 2;
    // The undo saves the current image, 2, as redo slot 0 and loads 1.
    ASSERT_TRUE(steps->UndoRedo(true));
    EXPECT_EQ(1, fake.image);
    const std::string redo = steps->RedoPath(0);
    ASSERT_TRUE(Exists(redo));
    fake.image = 5;
    // A new push drops the redo step and deletes its file.
    steps->Push();
    EXPECT_EQ(0, steps->RedoCount());
    EXPECT_FALSE(Exists(redo));
}

TEST_F(StepStacks, FailuresChangeNothing)
{
    auto steps = Make();
    fake.image = 1;
    steps->Push();
    fake.image = 2;
    steps->Push();
    fake.image = 3;
    // A push that cannot be written adds nothing.
    fake.failSave = true;
    EXPECT_FALSE(steps->Push());
    EXPECT_EQ(2, steps->UndoCount());
    // An undo whose current image cannot be kept keeps the step and the image.
    EXPECT_FALSE(steps->UndoRedo(true));
    EXPECT_EQ(2, steps->UndoCount());
    EXPECT_EQ(0, steps->RedoCount());
    EXPECT_EQ(3, fake.image);
    // The newest undo file, slot 1, is still there.
    EXPECT_TRUE(Exists(steps->UndoPath(1)));
    // An unreadable step: the stacks stay, and the kept image's file is gone.
    fake.failSave = false;
    fake.failLoad = true;
    // The current image was saved to redo slot 0 before the load failed; that file is removed
    // again, so no redo step is left.
    EXPECT_FALSE(steps->UndoRedo(true));
    EXPECT_EQ(2, steps->UndoCount());
    EXPECT_EQ(0, steps->RedoCount());
    EXPECT_FALSE(Exists(ImageStepStacks::StepPath(fake.folder, false, 0, "jpeg")));
    fake.failLoad = false;
    // With loading restored, the undo gives 2, the newest step.
    ASSERT_TRUE(steps->UndoRedo(true));
    EXPECT_EQ(2, fake.image);
}

// ---- selections and masks

TEST(ImageSelection, CodesAndOutlines)
{
    // A rectangle is 0 and an ellipse 1, whatever the count; a polygon's code is 200 plus its
    // corners and a star's 300 plus them, so 5 corners give 205 and 80 give 380.
    EXPECT_EQ(0, SelectionCodeOf(kShapeRectangle, 7));
    EXPECT_EQ(1, SelectionCodeOf(kShapeEllipse, 7));
    EXPECT_EQ(205, SelectionCodeOf(kShapePolygon, 5));
    EXPECT_EQ(380, SelectionCodeOf(kShapeStar, 80));
    const RECT r = {0, 0, 100, 100};
    // A five-cornered polygon has six points, the first repeated at the end to close it; a
    // five-pointed star has ten corners plus the closing one, 11.
    EXPECT_EQ(6u, SelectionOutline(r, 205).size());
    EXPECT_EQ(11u, SelectionOutline(r, 305).size());
    // Rectangle and ellipse have no outline, nor do codes with too few corners (200, 202, 302) or
    // more than 80 (281, 381).
    for (int code : {0, 1, 200, 202, 281, 302, 381, 0 * 100 + 0})
        EXPECT_TRUE(SelectionOutline(r, code).empty()) << code;
    // The first corner is straight above the centre; a star's inner corners
    // lie half as far out.
    const std::vector<POINT> star = SelectionOutline(r, 305);
    // In the 100 x 100 square the centre is (50, 50), so the first corner is (50, 0), on the top
    // edge.
    EXPECT_EQ(50, star[0].x);
    EXPECT_EQ(0, star[0].y);
    const double outer = std::hypot(star[0].x - 50.0, star[0].y - 50.0);
    const double inner = std::hypot(star[1].x - 50.0, star[1].y - 50.0);
    EXPECT_NEAR(outer / 2, inner, 1.0);
    EXPECT_EQ(star.front().x, star.back().x);
}

TEST(ImageSelection, ScreenAndImageAgree)
{
    // The shown rectangle is 100 x 50, a quarter of 400 x 200, so each screen pixel is four image
    // pixels.
    const RECT shown = {10, 20, 110, 70};   // a 400 x 200 picture drawn at a quarter
    // (35 - 10) * 4 = 100, (45 - 20) * 4 = 100, (60 - 10) * 4 = 200 and (70 - 20) * 4 = 200.
    const RECT image = ScreenToImage(RECT{35, 45, 60, 70}, shown, 400, 200);
    EXPECT_EQ(100, image.left);
    EXPECT_EQ(100, image.top);
    EXPECT_EQ(200, image.right);
    EXPECT_EQ(200, image.bottom);
    // Mapping back reverses it: 100 / 4 + 10 = 35 and 200 / 4 + 20 = 70.
    const RECT back = ImageToScreen(image, shown, 400, 200);
    EXPECT_EQ(35, back.left);
    EXPECT_EQ(70, back.bottom);
}

namespace {

// A w x h working surface made compatible with the screen and filled with one colour, for the mask
// and job tests.
struct Dib {
    WorkSurfacePair pair;
    explicit Dib(int w, int h, COLORREF fill = RGB(0, 0, 0))
    {
        HDC screen = GetDC(nullptr);
        pair.Make(screen, w, h);
        ReleaseDC(nullptr, screen);
        FwBrush b(CreateSolidBrush(fill));
        RECT all = {0, 0, w, h};
        FillRect(pair.dc, &all, b);
    }
    COLORREF At(int x, int y) const { return GetPixel(pair.dc, x, y); }
};

} // namespace

TEST(ImageSelection, MasksMarkTheSelectionsAndTheirRings)
{
    Dib mask(40, 40);
    // The selected square is painted red inside only; its right edge 20 is exclusive, so 25 lies
    // outside.
    PaintSelectionMask(mask.pair.dc, 40, 40, {{RECT{10, 10, 20, 20}, kShapeRectangle}});
    EXPECT_EQ(RGB(255, 0, 0), mask.At(15, 15));
    EXPECT_EQ(RGB(0, 0, 0), mask.At(5, 5));
    EXPECT_EQ(RGB(0, 0, 0), mask.At(25, 15));

    // Inside without selections: the edge is level 0, the middle level 9.
    PaintGradedMask(mask.pair.dc, 40, 40, {}, true);
    EXPECT_EQ(GradedLevelColour(0), mask.At(0, 0));
    EXPECT_EQ(GradedLevelColour(9), mask.At(20, 20));
    // Outside without selections: untouched in the 10 x 10 square at the
    // centre, strongest far away.
    PaintGradedMask(mask.pair.dc, 40, 40, {}, false);
    EXPECT_EQ(RGB(0, 0, 0), mask.At(20, 20));
    EXPECT_EQ(GradedLevelColour(9), mask.At(0, 0));
}

// ---- jobs

TEST(ImageJobs, SliderRowsFollowTheJob)
{
    const struct {
        int job;
        int option;   // the job's kind field, where it has one
        int rows;
        const char* firstLeft;
        int minimum, maximum;
    } cases[] = {
        {kJobTrim, 0, 0, nullptr, 0, 0},         {kJobBrightness, 0, 1, "明るさ：-127", -127, 127},
        {kJobColourCorrection, 0, 3, "赤：-127", -127, 127},
        {kJobPixelate, 1, 1, "サイズ：5", 5, 50}, {kJobPixelate, 0, 1, "サイズ：2", 2, 50},
        {kJobTransform, 2, 3, "波長： 1", 1, 100}, {kJobBlur, 3, 1, "長さ： 1", 1, 100},
        {kJobReduce, 0, 0, nullptr, 0, 0},        {kJobReduce, 1, 2, "最小値： 0", 0, 255},
    };
    for (const auto& c : cases) {
        ImageJobParams p;
        p.job = c.job;
        // One option value is written to every kind field, so whichever field the job reads sees
        // it.
        p.pixelate = p.twist = p.bokashiFil = p.delCol = c.option;
        // Room for the largest number of rows any job gives.
        JobSliderRow rows[kGradientStopsMax];
        ASSERT_EQ(c.rows, JobSliderRows(p, rows)) << c.job;
        if (c.rows) {
            EXPECT_STREQ(c.firstLeft, rows[0].left) << c.job;
            EXPECT_EQ(c.minimum, rows[0].minimum) << c.job;
            EXPECT_EQ(c.maximum, rows[0].maximum) << c.job;
        }
    }
    ImageJobParams graded;
    graded.job = kJobBlur;
    graded.bokashiGrade = 1;
    JobSliderRow rows[kGradientStopsMax];
    // A graded blur has no slider rows.
    EXPECT_EQ(0, JobSliderRows(graded, rows));
    graded.job = kJobGradientMap;
    graded.changePos = 6;
    // A gradient map gives one row per stop, six here, and each row's value points at its own
    // gradePos cell.
    EXPECT_EQ(6, JobSliderRows(graded, rows));
    EXPECT_EQ(&graded.gradePos[5], rows[5].value);
    // JobWindow gives 21 for 10 and 3 for -4.
    EXPECT_EQ(21, JobWindow(10));
    EXPECT_EQ(3, JobWindow(-4));
}

TEST(ImageJobs, GradientPresets)
{
    ImageJobParams p;
    ASSERT_TRUE(ApplyGradientPreset(p, 1));
    // Preset 1 spreads six stops evenly at 36, 72, up to 216.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(36 * (i + 1), p.gradePos[i]);
    // A colour set beforehand is overwritten by preset 2.
    p.grade[3] = RGB(10, 20, 30);
    ASSERT_TRUE(ApplyGradientPreset(p, 2));
    EXPECT_EQ(RGB(245, 235, 225), p.grade[3]);
    EXPECT_EQ(RGB(255, 255, 255), p.grade[0]);
    ASSERT_TRUE(ApplyGradientPreset(p, 3));
    EXPECT_EQ(RGB(255, 255, 255), p.grade[7]);
    ASSERT_TRUE(ApplyGradientPreset(p, 4));
    EXPECT_EQ(RGB(255, 128, 0), p.grade[1]);
    EXPECT_EQ(RGB(255, 0, 128), p.grade[7]);
    // 0 is no preset: the call fails.
    EXPECT_FALSE(ApplyGradientPreset(p, 0));
}

// 膨張 swells the picture's middle and 収縮 shrinks it: a red disc in the
// middle of a white picture grows and narrows.
TEST(ImageJobs, BulgeSwellsTheMiddleAndPinchShrinksIt)
{
    const int w = 60, h = 60;
    Dib working(w, h, RGB(255, 255, 255));
    {
        FwBrush red(CreateSolidBrush(RGB(255, 0, 0)));
        // The red brush is selected only while the disc is drawn and taken out again when the
        // scope ends.
        FwSelect chosen(working.pair.dc, red);
        Ellipse(working.pair.dc, 20, 20, 40, 40);
    }
    // One rectangle covering the whole picture, so the job works everywhere.
    const std::vector<ImageSelection> whole = {{RECT{0, 0, w, h}, kShapeRectangle}};
    const auto redPixels = [&](const WorkSurfacePair& pair) {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += GetPixel(pair.dc, x, y) == RGB(255, 0, 0);
        return n;
    };
    const int before = redPixels(working.pair);
    const struct {
        int twist;
        const char* name;
        bool grows;
    } cases[] = {{0, "膨張", true}, {1, "収縮", false}};
    for (const auto& c : cases) {
        ImageJobParams p;
        p.job = kJobTransform;
        p.twist = c.twist;
        p.twistPow = 4;
        p.twistOrg = 1;
        WorkSurfacePair result;
        ASSERT_TRUE(RunWholeImageJob(p, working.pair, result, whole)) << c.name;
        const int after = redPixels(result);
        // The disc is 20 across in a 60-wide picture; a quarter more or fewer red pixels is the
        // margin asked.
        if (c.grows)
            EXPECT_GT(after, before + before / 4) << c.name;
        else
            EXPECT_LT(after, before - before / 4) << c.name;
    }
}

TEST(ImageJobs, EachJobGivesWhatTheFilterGives)
{
    const int w = 24, h = 16;
    Dib working(w, h);
    // A colour that changes with x and y and their product, so filters that move or mix pixels
    // give visible differences.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(working.pair.dc, x, y, RGB(x * 10, y * 15, (x * y) % 256));
    const std::vector<ImageSelection> selections = {{RECT{2, 2, 10, 8}, kShapeRectangle},
                                                    {RECT{12, 4, 20, 14}, kShapeRectangle}};
    // The centres of the two selections: ((2 + 10) / 2, (2 + 8) / 2) = (6, 5) and ((12 + 20) / 2,
    // (4 + 14) / 2) = (16, 9).
    const POINT centres[2] = {{6, 5}, {16, 9}};
    struct Case {
        const char* name;
        void (*setup)(ImageJobParams&);
        int (*direct)(HBITMAP, HBITMAP, HDC, const ImageJobParams&, const POINT*);
    };
    // Each case sets the job's params and calls the filter directly with the arguments the job is
    // expected to pass, the selection centres among them where the filter takes a point.
    const Case cases[] = {
        {"grey", [](ImageJobParams& p) { p.job = kJobReduce; p.delCol = 1; p.grayMin = 20; p.grayMax = 200; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT*) {
             return CFilter::Grayscale(s, d, dc, p.grayMin, p.grayMax); }},
        {"brightness", [](ImageJobParams& p) { p.job = kJobBrightness; p.bright = 40; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT*) {
             return CFilter::Brightness(s, d, dc, p.bright); }},
        {"colour", [](ImageJobParams& p) { p.job = kJobColourCorrection; p.colorR = 30; p.colorB = -20; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT*) {
             return CFilter::ColorBalance(s, d, dc, p.colorR, p.colorG, p.colorB); }},
        {"gradient", [](ImageJobParams& p) { p.job = kJobGradientMap; p.changePos = 3; p.gradePos[0] = 60;
                                             p.gradePos[1] = 120; p.gradePos[2] = 200; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT*) {
             COLORREF c[8];
             std::copy(p.grade, p.grade + 8, c);
             return CFilter::GradientMap(s, d, dc, c, p.gradePos, p.changePos); }},
        {"edge", [](ImageJobParams& p) { p.job = kJobEdge; p.edge = 1; p.edgePow = 2; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT*) {
             return CFilter::EdgeEnhance(s, d, dc, 5, p.edge); }},
        {"mosaic", [](ImageJobParams& p) { p.job = kJobPixelate; p.pixelate = 0; p.pixelateSize = 4; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams&, const POINT*) {
             return CFilter::Mosaic(s, d, dc, 4); }},
        {"bulge about the first selection",
         [](ImageJobParams& p) { p.job = kJobTransform; p.twist = 0; p.twistPow = 5; p.twistOrg = 0; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT* c) {
             return CFilter::BulgePinch(s, d, dc, 0, p.twistPow, 0, RGB(0, 0, 0), c[0].x, c[0].y); }},
        {"ripple about every selection",
         [](ImageJobParams& p) { p.job = kJobTransform; p.twist = 2; p.twistPow = 6; p.twistAmp = 9; p.twistRange = 40; },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT* c) {
             return CFilter::Ripple(s, d, dc, p.twistRange, p.twistPow, p.twistAmp, c, 2); }},
        {"replace all", [](ImageJobParams& p) { p.job = kJobReplace; p.colChange = 1; p.maeCol = RGB(0, 0, 0);
                                                p.atoCol = RGB(1, 2, 3); p.etcCol = RGB(9, 9, 9); },
         [](HBITMAP s, HBITMAP d, HDC dc, const ImageJobParams& p, const POINT*) {
             return CFilter::MapTwoColors(s, d, dc, p.maeCol, p.atoCol, p.etcCol); }},
    };
    for (const Case& c : cases) {
        ImageJobParams p;
        c.setup(p);
        WorkSurfacePair result;
        ASSERT_TRUE(RunWholeImageJob(p, working.pair, result, selections)) << c.name;
        Dib direct(w, h);
        // The direct call reads the same working bitmap and writes into a fresh surface of the
        // same size.
        ASSERT_TRUE(c.direct(working.pair.bitmap, direct.pair.bitmap, direct.pair.dc, p, centres)) << c.name;
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += GetPixel(result.dc, x, y) != direct.At(x, y);
        // Not one pixel may differ, so the job adds nothing around the filter when run over the
        // whole image.
        EXPECT_EQ(0, differing) << c.name;
    }
    // Colour correction of nothing gives no result.
    ImageJobParams none;
    none.job = kJobColourCorrection;
    WorkSurfacePair result;
    EXPECT_FALSE(RunWholeImageJob(none, working.pair, result, selections));
}

TEST(ImageJobs, TrimKeepsOnlyTheSelections)
{
    Dib working(20, 20, RGB(10, 200, 30));
    WorkSurfacePair result, mask;
    // A trim without selections fails.
    EXPECT_FALSE(RunTrim(working.pair, result, mask, {}, RGB(255, 255, 255)));
    ASSERT_TRUE(RunTrim(working.pair, result, mask, {{RECT{5, 5, 10, 10}, kShapeRectangle}}, RGB(255, 255, 255)));
    // Inside the selection the picture's colour stays; outside, the given white fills in.
    EXPECT_EQ(RGB(10, 200, 30), GetPixel(result.dc, 7, 7));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(result.dc, 2, 2));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(result.dc, 15, 7));
}

TEST(ImageJobs, SettingsKeepTheirStoredForms)
{
    // An empty section makes Read take every default.
    FwProfile::DeleteSection(kGazouSection);
    ImageJobParams p;
    p.Read();
    EXPECT_EQ(2, p.bokashiPow);
    EXPECT_EQ(128, p.gradePos[3]);
    EXPECT_EQ(RGB(0, 0, 0), p.grade[0]);
    EXPECT_EQ(RGB(255, 0, 0), p.grade[1]);
    EXPECT_EQ(RGB(255, 255, 255), p.grade[7]);
    p.bright = -27;
    p.colorG = 100;
    p.job = kJobEdge;
    p.grade[7] = RGB(255, 255, 255);
    p.Write();
    // Signed values are stored offset by 127: -27 is written as 100 and 100 as 227.
    EXPECT_EQ(100, FwProfile::GetInt(kGazouSection, "Bright", 0));
    EXPECT_EQ(227, FwProfile::GetInt(kGazouSection, "ColorG", 0));
    // Colours are stored as decimal COLORREF values, with keys counted from 1: grade[7] is Grade8
    // and grade[0] is Grade1.
    EXPECT_EQ("16777215", FwProfile::GetString(kGazouSection, "Grade8", ""));
    EXPECT_EQ("0", FwProfile::GetString(kGazouSection, "Grade1", ""));
    // Stored values out of range are limited on reading: a blur strength of 99 comes back as 10,
    // and job 12 falls back to kJobTrim.
    FwProfile::WriteInt(kGazouSection, "BokashiPow", 99);
    FwProfile::WriteInt(kGazouSection, "Job", 12);
    ImageJobParams back;
    back.Read();
    EXPECT_EQ(-27, back.bright);
    EXPECT_EQ(100, back.colorG);
    EXPECT_EQ(10, back.bokashiPow);
    EXPECT_EQ(kJobTrim, back.job);
    FwProfile::DeleteSection(kGazouSection);
}

TEST(ImageJobs, StoredCornerCountIsHeldToThreeToEighty)
{
    const struct {
        bool stored;
        int value;
        int corners;
    } cases[] = {{false, 0, 3}, {true, 0, 3}, {true, -7, 3}, {true, 2, 3},
                 {true, 3, 3}, {true, 12, 12}, {true, 80, 80}, {true, 81, 80}};
    for (const auto& c : cases) {
        FwProfile::DeleteSection(kGazouSection);
        if (c.stored)
            FwProfile::WriteInt(kGazouSection, "TopCnt", c.value);
        ImageJobParams p;
        p.Read();
        EXPECT_EQ(c.corners, p.topCount) << c.value;
        // Polygons and stars made with the value read have an outline.
        for (int shape : {kShapePolygon, kShapeStar})
            EXPECT_FALSE(SelectionOutline(RECT{0, 0, 40, 40}, SelectionCodeOf(shape, p.topCount)).empty())
                << c.value << " shape " << shape;
    }
    FwProfile::DeleteSection(kGazouSection);
}

// ---- the dialog on a picture object

namespace {

// Every message box text the hook is given, in order.
std::vector<std::string> g_texts;
// Replies for the coming message boxes; with none queued the hook answers IDOK.
std::deque<int> g_replies;

int Reply(HWND, const std::string& text, const std::string&, UINT)
{
    g_texts.push_back(text);
    if (g_replies.empty())
        return IDOK;
    const int r = g_replies.front();
    g_replies.pop_front();
    return r;
}

class GazouDialogTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The hook goes in first, so any message box during the test is answered here and not
        // shown.
        previous_ = FwSetMessageBoxHook(&Reply);
        g_texts.clear();
        g_replies.clear();
        // An empty settings section, so every dialog starts from default settings.
        FwProfile::DeleteSection(kGazouSection);
        // A 32 x 24 picture: left half red, right half blue.
        HDC screen = GetDC(nullptr);
        HBITMAP b = CreateCompatibleBitmap(screen, 32, 24);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, b);
        RECT left = {0, 0, 16, 24}, right = {16, 0, 32, 24};
        FwBrush red(CreateSolidBrush(RGB(200, 0, 0))), blue(CreateSolidBrush(RGB(0, 0, 200)));
        FillRect(dc, &left, red);
        FillRect(dc, &right, blue);
        // The bitmap is taken out of the memory DC before the DC is deleted and the bitmap handed
        // to MakeBitmapPicture.
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        object = Node(1);
        Doc().objects[object].picture = MakeBitmapPicture(b, true);
        Select(object, true);
    }
    void TearDown() override
    {
        // The test may have replaced the node's picture, so whatever it holds now is released.
        if (IPicture* p = Doc().objects[object].picture)
            p->Release();
        Doc().objects[object].picture = nullptr;
        // The hook that was in place before SetUp is restored.
        FwSetMessageBoxHook(previous_);
        FwProfile::DeleteSection(kGazouSection);
        PageTest::TearDown();
    }
    int object = -1;

private:
    FwMessageBoxHook previous_ = nullptr;
};

void Press(CGazouDlg& d, int id)
{
    // Sends the notice a real click on the button would send, with the button's handle, so the
    // dialog runs its own handler.
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)d.Item(id));
}

} // namespace

TEST_F(GazouDialogTest, JobsCommitAsUndoStepsAndOnlyWhenTheyGiveAResult)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    dialog.transparentColour = RGB(1, 2, 3);   // PNG steps: undo gives back the exact pixels
    ASSERT_TRUE(dialog.Create());
    // The count shows no selections out of 100.
    EXPECT_EQ("(0/100)", dialog.GetItemText(kIdcGazouCount));
    ASSERT_EQ(32, dialog.ImageWidth());
    // With no steps yet, undo is disabled.
    EXPECT_FALSE(IsWindowEnabled(dialog.Item(kIdcGazouUndo)));

    // The trim without a selection: a message and no step.
    Press(dialog, kIdcGazouExecute);
    ASSERT_EQ(1u, g_texts.size());
    EXPECT_NE(std::string::npos, g_texts[0].find("処理範囲が指定されていません"));
    EXPECT_EQ(0, dialog.Steps().UndoCount());

    // Colour correction of nothing: no result, no step.
    Press(dialog, kIdcGazouJob0 + kJobColourCorrection);
    Press(dialog, kIdcGazouExecute);
    EXPECT_EQ(0, dialog.Steps().UndoCount());

    // Brightness: one step, and undo brings the pixels back.
    const COLORREF before = GetPixel(dialog.Working().dc, 4, 4);
    Press(dialog, kIdcGazouJob0 + kJobBrightness);
    // Its slider row: the range and the value the parameter holds.
    HWND track = dialog.Item(1007);
    EXPECT_EQ(-127, SendMessageA(track, TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(127, SendMessageA(track, TBM_GETRANGEMAX, 0, 0));
    EXPECT_EQ(0, SendMessageA(track, TBM_GETPOS, 0, 0));
    EXPECT_EQ("明るさ：-127", dialog.GetItemText(333));
    EXPECT_EQ("(0)", dialog.GetItemText(964));
    // The dialog reads its params when the job runs, so setting the field directly is enough.
    dialog.params.bright = 60;
    Press(dialog, kIdcGazouExecute);
    EXPECT_EQ(1, dialog.Steps().UndoCount());
    EXPECT_TRUE(IsWindowEnabled(dialog.Item(kIdcGazouUndo)));
    EXPECT_NE(before, GetPixel(dialog.Working().dc, 4, 4));
    Press(dialog, kIdcGazouUndo);
    EXPECT_EQ(before, GetPixel(dialog.Working().dc, 4, 4));
    EXPECT_TRUE(IsWindowEnabled(dialog.Item(kIdcGazouRedo)));
    // After undoing the only step, redo is enabled and undo disabled again.
    EXPECT_FALSE(IsWindowEnabled(dialog.Item(kIdcGazouUndo)));
    Press(dialog, kIdcGazouRedo);
    EXPECT_NE(before, GetPixel(dialog.Working().dc, 4, 4));

    // Selections: all, then the last removed.
    Press(dialog, kIdcGazouSelectAll);
    EXPECT_EQ("(1/100)", dialog.GetItemText(kIdcGazouCount));
    ASSERT_EQ(1u, dialog.Selections().size());
    // Select all covers the whole 32-pixel width.
    EXPECT_EQ(32, dialog.Selections()[0].rect.right);
    Press(dialog, kIdcGazouRemoveLast);
    EXPECT_EQ("(0/100)", dialog.GetItemText(kIdcGazouCount));

    // Cancel removes the step files and leaves the object's picture alone.
    const std::string step = dialog.Steps().UndoPath(0);
    ASSERT_TRUE(Exists(step));
    IPicture* picture = Doc().objects[object].picture;
    Press(dialog, IDCANCEL);
    EXPECT_FALSE(Exists(step));
    // Cancel leaves the node with the picture it had.
    EXPECT_EQ(picture, (IPicture*)Doc().objects[object].picture);
}

TEST_F(GazouDialogTest, EditBoxesKeepTheirKeys)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    ASSERT_TRUE(dialog.Create());
    dialog.SelectAll();
    ASSERT_EQ(1u, dialog.Selections().size());
    // Backspace in the corner-count box edits the box, not the selections.
    SetFocus(dialog.Item(kIdcGazouTopCount));
    MSG key = {dialog.Item(kIdcGazouTopCount), WM_KEYDOWN, VK_BACK, 0, 0, {0, 0}};
    // False lets Backspace go on to the edit box.
    EXPECT_FALSE(dialog.PreTranslateMessage(key));
    EXPECT_EQ(1u, dialog.Selections().size());
    // Elsewhere it removes the last selection.
    SetFocus(dialog.Item(kIdcGazouExecute));
    key.hwnd = dialog.Item(kIdcGazouExecute);
    // True means the dialog used the key itself, removing the selection.
    EXPECT_TRUE(dialog.PreTranslateMessage(key));
    EXPECT_EQ(0u, dialog.Selections().size());
}

// Every key of the dialog's table is a command the dialog runs.
TEST_F(GazouDialogTest, EveryKeyOfItsTableReachesAHandler)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    ASSERT_TRUE(dialog.Create());
    // The dialog's key table from the module's resources; up to 64 entries are copied out.
    HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrGazouAccel));
    ACCEL entries[64];
    const int n = CopyAcceleratorTableA(keys, entries, 64);
    ASSERT_GT(n, 0);
    // Routed through the FwWnd base, the same way a translated key reaches the dialog.
    FwWnd& window = dialog;
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(window.RouteCommand(entries[i].cmd)) << "key " << entries[i].key << " command " << entries[i].cmd;
    // None of the commands closed the dialog.
    EXPECT_TRUE(IsWindow(dialog.Handle()));
    dialog.DestroyWindow();
}

TEST_F(GazouDialogTest, CopyAndExportGiveTheirOwnPictures)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    ASSERT_TRUE(dialog.Create());
    dialog.CopyToClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HBITMAP clip = (HBITMAP)GetClipboardData(CF_BITMAP);
    EXPECT_NE(nullptr, clip);
    // The clipboard holds a bitmap of its own, not the working bitmap's handle.
    EXPECT_NE(dialog.Working().bitmap, clip);
    CloseClipboard();

    const std::string folder = GetWorkFolder("ExportTest");
    std::string chosen;
    // The path prompt is replaced, so each case writes to its chosen name without a file dialog.
    dialog.askExportPath = [&](std::string* path) {
        *path = chosen;
        return true;
    };
    const struct {
        const char* name;
        bool written;
    } cases[] = {{"x.tif", true}, {"x.png", true}, {"x.bmp", true}, {"x.jpg", false}, {"noextension", false},
                 // A file that cannot be written is told once, as such.
                 {"missing folder\\x.png", false}};
    for (const auto& c : cases) {
        chosen = folder + "\\" + c.name;
        DeleteFileA(chosen.c_str());
        g_texts.clear();
        // Any question during export is answered No.
        g_replies = {IDNO};
        EXPECT_EQ(c.written, dialog.ExportTransparent(1)) << c.name;
        EXPECT_EQ(c.written, Exists(chosen)) << c.name;
        // Each export gives exactly one message: saved, or why not.
        ASSERT_EQ(1u, g_texts.size()) << c.name;   // saved, or why not
        EXPECT_NE(std::string::npos,
                  g_texts[0].find(c.written ? "正常に保存しました" : "ビットマップファイルの保存に失敗しました"))
            << c.name;
        DeleteFileA(chosen.c_str());
    }
}

// Each job shows its own options and nothing of the job before it, whatever
// order the jobs are chosen in, with the chosen job's radio checked alone.
TEST_F(GazouDialogTest, EachJobShowsItsOwnOptionsWhateverCameBefore)
{
    // The option controls each job shows, indexed by job number; jobs with no options have empty
    // lists.
    const std::vector<int> options[kImageJobCount] = {
        {},
        {kIdcGazouSmooth, kIdcGazouFrosted, kIdcGazouMotion, kIdcGazouRadial, kIdcGazouInside, kIdcGazouOutside,
         kIdcGazouGraded},
        {kIdcGazou256, kIdcGazouGrey},
        {},
        {},
        {kIdcGazouStopsLabel, kIdcGazouStops, kIdcGazouStopsSpin},
        {kIdcGazouOutline, kIdcGazouHorizontal, kIdcGazouVertical},
        {kIdcGazouMosaic, kIdcGazouCrystal},
        {kIdcGazouBulge, kIdcGazouPinch, kIdcGazouRipple, kIdcGazouKeepOriginal},
        {kIdcGazouReplaceOne, kIdcGazouReplaceAll, kIdcGazouBeforeLabel, kIdcGazouBeforeColour,
         kIdcGazouAfterLabel, kIdcGazouAfterColour},
    };
    // The gradient map's colour buttons in stop order.
    const int gradientButtons[kGradientColoursMax] = {1030, 1031, 1032, 1033, 1060, 1061, 1063, 1064};
    struct Case {
        int job, stops, colChange;
    };
    // Back and forth, so that every set is left for another one.
    const Case cases[] = {{kJobGradientMap, 6, 0}, {kJobBlur, 6, 0},    {kJobReplace, 2, 1}, {kJobGradientMap, 3, 1},
                          {kJobReplace, 3, 0},     {kJobTrim, 3, 0},    {kJobTransform, 4, 0}, {kJobGradientMap, 6, 0},
                          {kJobGradientMap, 2, 0}, {kJobReduce, 2, 0},  {kJobEdge, 2, 0},    {kJobPixelate, 2, 0},
                          {kJobBrightness, 2, 0}, {kJobColourCorrection, 2, 0}};
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    ASSERT_TRUE(dialog.Create());
    const auto shown = [&](int id) {
        // The dialog is created but not shown, so visibility is read from the WS_VISIBLE style;
        // IsWindowVisible would be false for every control.
        return (GetWindowLongPtrA(GetDlgItem(dialog.Handle(), id), GWL_STYLE) & WS_VISIBLE) != 0;
    };
    for (const Case& c : cases) {
        dialog.params.changePos = c.stops;
        dialog.params.colChange = c.colChange;
        dialog.SelectJob(c.job);
        dialog.UpdateJobControls();
        for (int j = 0; j < kImageJobCount; ++j)
            for (int id : options[j])
                EXPECT_EQ(j == c.job, shown(id)) << "job " << c.job << " control " << id;
        for (int i = 0; i < kGradientColoursMax; ++i)
            EXPECT_EQ(c.job == kJobGradientMap && i < c.stops + 2, shown(gradientButtons[i]))
                << "job " << c.job << " stops " << c.stops << " colour button " << i;
        // The list of gradients appears only at the largest stop count.
        EXPECT_EQ(c.job == kJobGradientMap && c.stops == kGradientStopsMax, shown(kIdcGazouGradientList))
            << "job " << c.job << " stops " << c.stops;
        // The other-colour controls show only for replace with colChange 1.
        const bool other = c.job == kJobReplace && c.colChange == 1;
        EXPECT_EQ(other, shown(kIdcGazouOtherLabel)) << "job " << c.job;
        EXPECT_EQ(other, shown(kIdcGazouOtherColour)) << "job " << c.job;
        for (int j = 0; j < kImageJobCount; ++j)
            EXPECT_EQ(j == c.job ? BST_CHECKED : BST_UNCHECKED,
                      (int)SendDlgItemMessageA(dialog.Handle(), kIdcGazouJob0 + j, BM_GETCHECK, 0, 0))
                << "job " << c.job << " radio " << j;
    }
    DestroyWindow(dialog.Handle());
}

// The balloons explain the dialog's controls once the pointer comes over
// it: the pointer moved onto a button by real input shows its balloon.
TEST_F(GazouDialogTest, ThePointerOverAButtonShowsItsBalloon)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    ASSERT_TRUE(dialog.Create());
    // Shown and brought to the front, with pending messages handled, so the tooltip control sees
    // the pointer arrive.
    ShowWindow(dialog.Handle(), SW_SHOW);
    SetForegroundWindow(dialog.Handle());
    FwMessageLoop::Main().PumpPending();
    HWND execute = dialog.Item(kIdcGazouExecute);
    RECT r;
    GetWindowRect(execute, &r);
    // The real pointer is moved to the centre of the execute button.
    ASSERT_TRUE(realmouse::Send({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {}));
    HWND tip = nullptr;
    const auto find = [&] {
        const std::vector<HWND> tips = testsupport::TooltipsOwnedBy(dialog.Handle());
        tip = tips.empty() ? nullptr : tips.front();
    };
    // The balloon comes after the tooltip's delay; a busy machine may take
    // far longer, and only a fault a minute.
    for (const DWORD start = GetTickCount(); !(tip && IsWindowVisible(tip)) && GetTickCount() - start < 60000;) {
        Sleep(50);
        FwMessageLoop::Main().PumpPending();
        find();
    }
    ASSERT_NE(nullptr, tip);
    EXPECT_TRUE(IsWindowVisible(tip));
    // The tooltip control holds 31 tools.
    EXPECT_EQ(31, (int)SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
    char text[256] = "";
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = dialog.Handle();
    // The tool is looked up by the dialog and the button's handle as its id.
    tool.uId = (UINT_PTR)execute;
    tool.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, 0, (LPARAM)&tool);
    // The text comes back cut to 80 bytes.
    EXPECT_EQ(0, std::strncmp("【処理実行】\n保存対象イメージが、プレビューに\n", text, 40)) << text;
    DestroyWindow(dialog.Handle());
}

TEST_F(GazouDialogTest, AnOpenManualIsHiddenAtStart)
{
    CHelpDlg* help = CHelpDlg::CreateObject();
    theApp.HelpWindow = help;
    // An open, visible manual window registered with the application.
    ASSERT_TRUE(help->Create());
    ShowWindow(help->Handle(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(IsWindowVisible(help->Handle()));
    {
        CGazouDlg dialog(Doc(), nullptr);
        dialog.objectIndex = object;
        ASSERT_TRUE(dialog.Create());
        // Creating the dialog hides the manual.
        EXPECT_FALSE(IsWindowVisible(help->Handle()));
        EXPECT_EQ(help, theApp.HelpWindow);   // hidden, not closed
        DestroyWindow(dialog.Handle());
    }
    DestroyWindow(help->Handle());
    // Destroying the manual window clears the application's pointer to it.
    EXPECT_EQ(nullptr, theApp.HelpWindow);
    // Without a manual window the dialog opens as ever.
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    EXPECT_TRUE(dialog.Create());
    DestroyWindow(dialog.Handle());
}

TEST_F(GazouDialogTest, SaveAndCloseThatCannotWriteLeavesNoUndoStep)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    dialog.transparentColour = (COLORREF)-1;   // committed as "tmp.jpeg"
    ASSERT_TRUE(dialog.Create());
    // Cleared so the undo counts below start at zero.
    DiscardUndoSnapshots();
    IPicture* old = Doc().objects[object].picture;
    // A folder where the file should go: the commit cannot write it.
    const std::string blocker = GetWorkFolder() + "\\tmp.jpeg";
    DeleteFileA(blocker.c_str());
    ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
    // Yes answers the dialog's question, so the commit is tried.
    g_replies = {IDYES};
    Press(dialog, IDOK);
    // The blocking folder is removed after the first try, so the second can write the file.
    RemoveDirectoryA(blocker.c_str());
    EXPECT_EQ(old, (IPicture*)Doc().objects[object].picture);
    EXPECT_EQ(0, GetUndoStacks().undoCount);
    // Once written, the one step is there to undo.
    g_replies = {IDYES};
    Press(dialog, IDOK);
    EXPECT_NE(old, (IPicture*)Doc().objects[object].picture);
    EXPECT_EQ(1, GetUndoStacks().undoCount);
    // The picture without a transparent colour is a JPEG of quality 100.
    EXPECT_EQ(1, testsupport::JpegLargestQuantiser(testsupport::PictureFileBytes(Doc().objects[object].picture)));
    DiscardUndoSnapshots();
}

TEST_F(GazouDialogTest, SaveAndCloseReplacesThePicture)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    ASSERT_TRUE(dialog.Create());
    IPicture* old = Doc().objects[object].picture;
    // An extra reference keeps the old picture alive for comparing after it is replaced; it is
    // released once the new one is checked.
    old->AddRef();
    g_replies = {IDNO};
    Press(dialog, IDOK);
    EXPECT_TRUE(IsWindow(dialog.Handle()));   // No keeps the dialog open
    EXPECT_EQ(old, (IPicture*)Doc().objects[object].picture);
    g_replies = {IDYES};
    Press(dialog, IDOK);
    IPicture* fresh = Doc().objects[object].picture;
    EXPECT_NE(nullptr, fresh);
    EXPECT_NE(old, fresh);
    old->Release();
    OLE_XSIZE_HIMETRIC w = 0;
    fresh->get_Width(&w);
    // The new picture has a width.
    EXPECT_GT(w, 0);
}

// A picture that cannot be written back says so (30506) and leaves the dialog
// open with the picture as it was, for another try.
TEST_F(GazouDialogTest, FailedWriteBackKeepsTheDialogAndThePicture)
{
    const std::string folder = GetWorkFolder();
    ASSERT_FALSE(folder.empty());
    // The picture is written to tmp.jpeg (tmp.png with a transparent colour)
    // in the work folder: folders of those names refuse the write.
    const std::string blockers[] = {folder + "\\tmp.jpeg", folder + "\\tmp.png"};
    for (const std::string& b : blockers) {
        DeleteFileA(b.c_str());
        ASSERT_TRUE(CreateDirectoryA(b.c_str(), nullptr)) << b;
    }
    {
        CGazouDlg dialog(Doc(), nullptr);
        dialog.objectIndex = object;
        ASSERT_TRUE(dialog.Create());
        IPicture* old = Doc().objects[object].picture;
        g_replies = {IDYES};
        Press(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog.Handle()));
        EXPECT_EQ(old, (IPicture*)Doc().objects[object].picture);
        // Two messages: the question answered Yes, then the failure.
        ASSERT_EQ(2u, g_texts.size());
        EXPECT_NE(std::string::npos, g_texts[1].find(FwLoadString(30506))) << g_texts[1];
        // Cancel closes the dialog before the blocking folders are removed.
        Press(dialog, IDCANCEL);
    }
    for (const std::string& b : blockers)
        RemoveDirectoryA(b.c_str());
}

// A picture kept as its bytes alone has no pixels to work on: drawn, it
// would make its grey placeholder the working image (at the size its header
// claims), and "保存して終了" would put that in place of the kept bytes. The
// dialog says once that the picture cannot be shown and does not open; the
// picture, its bytes and the undo steps stay as they were.
TEST_F(GazouDialogTest, APictureKeptAsItsBytesIsNotOpened)
{
    // The one message expected for every kept picture.
    const std::string notShown = FwLoadString(kMsgPicturesNotShown);
    IPicture* own = Doc().objects[object].picture;
    for (const doctest::KeptPicture& c : doctest::KeptPictures()) {
        SCOPED_TRACE(c.what);
        IPicture* kept = doctest::LoadKeptPicture(c);
        ASSERT_NE(nullptr, kept);
        Doc().objects[object].picture = kept;
        g_texts.clear();
        {
            CGazouDlg dialog(Doc(), nullptr);
            dialog.objectIndex = object;
            // Its result is not asserted, since the dialog is expected to refuse.
            dialog.Create();
            const bool opened = dialog.Handle() && IsWindow(dialog.Handle());
            EXPECT_FALSE(opened);
            // No working surface was made from the kept picture.
            EXPECT_FALSE(dialog.Working().Ready());
            if (opened) {
                // What the dialog, once open, would write back.
                g_replies = {IDYES};
                Press(dialog, IDOK);
            }
        }
        EXPECT_EQ(kept, (IPicture*)Doc().objects[object].picture);
        EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[object].picture) == c.bytes);
        ASSERT_EQ(1u, g_texts.size());
        EXPECT_EQ(notShown, g_texts[0]);
        // No undo step was recorded.
        EXPECT_EQ(0, GetUndoStacks().undoCount);
        if (IPicture* p = Doc().objects[object].picture)
            p->Release();
        Doc().objects[object].picture = nullptr;
    }
    // The fixture's own picture is put back, for TearDown to release.
    Doc().objects[object].picture = own;
}

// A step read back while the budget of decoded pixels is taken comes back
// kept as its bytes: it cannot be the working image. The undo fails and
// leaves the working image and the step where they were.
TEST_F(GazouDialogTest, AStepReadBackAsBytesLeavesTheWorkingImage)
{
    CGazouDlg dialog(Doc(), nullptr);
    dialog.objectIndex = object;
    dialog.transparentColour = (COLORREF)-1;   // JPEG steps, read as a document's pictures are
    ASSERT_TRUE(dialog.Create());
    Press(dialog, kIdcGazouJob0 + kJobBrightness);
    dialog.params.bright = 60;
    Press(dialog, kIdcGazouExecute);
    ASSERT_EQ(1, dialog.Steps().UndoCount());
    const COLORREF brightened = GetPixel(dialog.Working().dc, 4, 4);
    {
        // The full budget lasts only for this scope, so the step is read back as bytes only here.
        doctest::FullPictureBudget full;
        // The undo fails, since the step read back cannot become the working image.
        EXPECT_FALSE(dialog.UndoRedo(true));
    }
    EXPECT_EQ(brightened, GetPixel(dialog.Working().dc, 4, 4));
    EXPECT_EQ(32, dialog.ImageWidth());
    // The step stays on the undo stack and nothing goes onto redo.
    EXPECT_EQ(1, dialog.Steps().UndoCount());
    EXPECT_EQ(0, dialog.Steps().RedoCount());
    // With the budget back, the same step is undone.
    EXPECT_TRUE(dialog.UndoRedo(true));
    EXPECT_NE(brightened, GetPixel(dialog.Working().dc, 4, 4));
    Press(dialog, IDCANCEL);
}
