// A picture node of the largest size the readers keep (a half height or
// width of 2^20 and more is held to 32,767) costs each output of its slide
// what the output's own surface costs: printing, the saved slide picture,
// the portable show writer (whose slides the player shows) and the editor's
// show draw it only where their surfaces show it. The cost is seen in the
// bitmaps they ask for: none larger than the output's width plus height and
// a margin a side.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "core/doc_stream.h"
#include "core/document_context.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "show/print_sheet.h"
#include "show/show_from_document.h"
#include "show/show_package_writer.h"
#include "tests/common/bitmap_spy.h"
#include "tests/common/test_support.h"
#include "tests/show/output_support.h"

using testsupport::BitmapSpy;

namespace {

// A 16 x 12 picture of one colour.
IPicture* SmallPicture()
{
    uint32_t* bits = nullptr;
    HBITMAP bitmap = MakeDib32(16, 12, &bits);
    if (!bitmap)
        return nullptr;
    for (int i = 0; i < 16 * 12; ++i)
        bits[i] = 0x3070B0;
    IPicture* picture = MakeBitmapPicture(bitmap, true);
    if (!picture)
        DeleteObject(bitmap);
    return picture;
}

// A white 32-bit DIB in a memory DC of its own.
struct Canvas {
    Canvas(int width, int height) : bitmap(outtest::MakeBitmap(width, height, std::vector<uint32_t>(
                                                                                 (size_t)width * height, 0xFFFFFF)))
    {
        dc = CreateCompatibleDC(nullptr);
        first = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, first);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    HDC dc = nullptr;
    HGDIOBJ first = nullptr;
};

// An output of the slide, and the size of the surface it draws on.
struct Output {
    const char* what;
    int width, height;
    std::function<bool()> draw;   // false when the output failed
};

struct Node {
    const char* what;
    int halfWidth, halfHeight;
    double rotation;
    int blur;   // of a shadow, -1 for none
};

}  // namespace

TEST(PictureNodeOutputs, EachOutputDrawsANodeOfTheLargestSizeAtTheCostOfItsOwnSurface)
{
    CoInitialize(nullptr);
    const std::string folder = testsupport::MakeTempFolder("hugenodeout");
    int saves = 0;
    const Output outputs[] = {
        {"printing's preview of a sheet", 600, 450,
         [&]() {
             Canvas sheet(600, 450);
             return DrawSheet(Doc(), sheet.dc, 0, 0, 0, 600, 450, SheetStyle(), nullptr) == 1;
         }},
        {"a slide as printing renders it for a printer", 400, 300,
         [&]() {
             Canvas slide(400, 300);
             RenderSheetSlide(Doc(), slide.dc, 0, 1.0f);
             return true;
         }},
        {"the slide saved as a picture", 400, 300,
         [&]() {
             outtest::ScriptedFileIO io;
             io.path = folder + "\\slide" + std::to_string(++saves) + ".png";
             io.row = kRowPng;
             outtest::Answers answers({IDNO});
             return io.SaveSlideImage(Doc(), "deck") == 1;
         }},
        {"the portable show writer", 400, 300,
         [&]() {
             ShowWriteError error;
             HDC screen = GetDC(nullptr);
             const bool written = WriteShowPackage(Doc(), folder + "\\show.package", screen, [](int) {}, error);
             ReleaseDC(nullptr, screen);
             return written;
         }},
        {"the editor's show at one and a half times", 600, 450,
         [&]() {
             Canvas display(600, 450);
             RenderShowSlide(Doc(), 0, display.dc, 1.5f);
             return true;
         }},
    };
    const int R = kMaxObjectReach;
    const Node nodes[] = {
        {"half height 2^20 + 80, kept as 32,767", 100, R, 0.0, -1},
        {"half width 2^30 + 100, kept as 32,767, turned", R, 80, 0.3, -1},
        {"both halves the largest, a soft shadow", R, R, 0.0, 5},
    };
    IPicture* picture = SmallPicture();
    ASSERT_NE(nullptr, picture);
    for (const Node& n : nodes)
        for (const Output& output : outputs) {
            SCOPED_TRACE(std::string(n.what) + ", " + output.what);
            outtest::Deck deck(1, 400, 300);
            ObjectRecord& r = Doc().objects[0];
            r.nodeType = kNodeTypePicture;
            r.fill.fillKind = 0;
            r.picture = picture;
            r.halfWidth = n.halfWidth;
            r.halfHeight = n.halfHeight;
            r.rotation = n.rotation;
            r.shadowColour = n.blur < 0 ? -1 : 0x404040;
            r.shadowX = r.shadowY = 6;
            r.shadowSize = 100;
            r.params[kParamShadowBlur] = n.blur < 0 ? 0 : n.blur;
            const int side = output.width + output.height + 128;
            BitmapSpy spy;
            ASSERT_TRUE(spy.ok());
            EXPECT_TRUE(output.draw());
            EXPECT_GT(spy.count(), 0);
            EXPECT_LE(spy.largest().cx, side) << "a bitmap of " << spy.largest().cx << " x " << spy.largest().cy;
            EXPECT_LE(spy.largest().cy, side) << "a bitmap of " << spy.largest().cx << " x " << spy.largest().cy;
            r.picture = nullptr;
        }
    picture->Release();
    testsupport::RemoveTree(folder);
}
