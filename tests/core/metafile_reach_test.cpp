// Every point and size a metafile's records draw, carried through the world
// transform and the page's mapping, stays within reach of its frame, which
// playback maps onto the picture drawn: curved shapes and pens within 7
// frames, the rest within 63 (core/metafile_reach.h). Each record family and
// mapping is tried on both sides of its limit; what passes is drawn the ways
// the program draws a picture, up to the largest size a picture is drawn at,
// onto the system's memory surfaces and a window, and comes back.
#include <gtest/gtest.h>
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "tests/core/metafile_draw_support.h"
#include <functional>
#include <string>

using namespace doctest;
using namespace metafiletest;

namespace {

class MetafileReach : public MetafileDrawTest {
protected:
    MetafileReach() : MetafileDrawTest("metafilereach") {}
};

uint32_t U(int v) { return (uint32_t)v; }

// Two 16-bit coordinates in one field.
uint32_t Pair16(int x, int y) { return (uint16_t)x | ((uint32_t)(uint16_t)y << 16); }

// A family of records drawn out to `edge` along x.
using Draw = std::function<std::vector<EmfRecord>(int edge)>;
using WmfDraw = std::function<std::vector<WmfRecord>(int edge)>;

// A font of the given height made in slot 1 and selected.
std::vector<EmfRecord> FontOf(int height)
{
    std::vector<uint32_t> f(24, 0);
    f[0] = 1;
    f[1] = U(height);
    f[5] = 400;
    return {{82, f}, {37, {1}}};
}

// "ab" at (x, y), each letter moving the next by `advance`; ETO_OPAQUE fills
// the box when one is given.
EmfRecord TextAt(int x, int y, int advance = 0, const std::vector<int>& box = {})
{
    const uint32_t one = FloatBits(1);
    std::vector<uint32_t> f = {0, 0, 0, 0, 1, one, one, U(x), U(y), 2, 76, box.empty() ? 0u : 2u};
    for (int k = 0; k < 4; ++k)
        f.push_back(box.empty() ? 0 : U(box[k]));
    f.insert(f.end(), {80, 'a' | ('b' << 16), U(advance), U(advance)});
    return {84, f};
}

// A stretched copy of one 32-bit pixel onto the box from (x, y) to (right, bottom).
EmfRecord StretchedPixel(int x, int y, int right, int bottom)
{
    return {81, {0, 0, 0, 0, U(x), U(y), 0, 0, 1, 1, 80, 40, 120, 4, 0, 0xCC0020, U(right - x), U(bottom - y),
                 40, 1, 1, 0x00200001, 0, 4, 0, 0, 0, 0, 0x00FF0000}};
}

// The records of an enhanced metafile's families. Curves span the whole
// reach a curve has from the frame of 64 x 32 pixels (-448 to 512 along x,
// -224 to 256 along y); the rest that of everything else (-4,032 to 4,096,
// -2,016 to 2,048).
const int kL = -448, kT = -224, kB = 256;
const int kSL = -4032, kST = -2016, kSB = 2048;

std::vector<EmfRecord> Curve(uint32_t type, int edge)
{
    if (type == 44)
        return {{44, {U(kL), U(kT), U(edge), U(kB), 40, 40}}};
    if (type == 42)
        return {{42, {U(kL), U(kT), U(edge), U(kB)}}};
    return {{type, {U(kL), U(kT), U(edge), U(kB), U(edge), 0, 0, U(kB)}}};   // radials on the box
}

struct Family {
    const char* what;
    Draw draw;
    int inside, outside;
};

const std::vector<Family>& EmfFamilies()
{
    static const std::vector<Family> families = {
        {"ellipse", [](int edge) { return Curve(42, edge); }, 512, 513},
        {"rounded box", [](int edge) { return Curve(44, edge); }, 512, 513},
        {"arc", [](int edge) { return Curve(45, edge); }, 512, 513},
        {"chord", [](int edge) { return Curve(46, edge); }, 512, 513},
        {"pie", [](int edge) { return Curve(47, edge); }, 512, 513},
        {"arc to", [](int edge) { return Curve(55, edge); }, 512, 513},
        // Round (32, 16): 240 pixels up and down reach the curves' bounds.
        {"angle arc's radius", [](int r) { return std::vector<EmfRecord>{{41, {32, 16, U(r), 0, FloatBits(360)}}}; }, 240, 241},
        {"pen's width",
         [](int w) { return std::vector<EmfRecord>{{38, {1, 0, U(w), 0, 0}}, {37, {1}}, {54, {10, 10}}}; }, 480, 481},
        {"rectangle", [](int edge) { return std::vector<EmfRecord>{{43, {U(kSL), U(kST), U(edge), U(kSB)}}}; }, 4096, 4097},
        {"clip box", [](int edge) { return std::vector<EmfRecord>{{30, {U(kSL), U(kST), U(edge), U(kSB)}}}; }, 4096, 4097},
        {"polyline",
         [](int edge) { return std::vector<EmfRecord>{{4, {0, 0, 0, 0, 2, U(kSL), U(kST), U(edge), U(kSB)}}}; }, 4096, 4097},
        {"polygon of 16-bit points",
         [](int edge) {
             return std::vector<EmfRecord>{{86, {0, 0, 0, 0, 3, Pair16(kSL, kST), Pair16(edge, kST), Pair16(edge, kSB)}}};
         },
         4096, 4097},
        {"bezier",
         [](int edge) { return std::vector<EmfRecord>{{2, {0, 0, 0, 0, 4, U(kSL), U(kST), 0, 0, 0, 0, U(edge), U(kSB)}}}; },
         4096, 4097},
        {"polypolygon",
         [](int edge) {
             return std::vector<EmfRecord>{{8, {0, 0, 0, 0, 1, 3, 3, U(kSL), U(kST), U(edge), U(kST), U(edge), U(kSB)}}};
         },
         4096, 4097},
        {"points drawn by type",
         [](int edge) { return std::vector<EmfRecord>{{56, {0, 0, 0, 0, 2, U(kSL), U(kST), U(edge), U(kSB), 0x0206}}}; },
         4096, 4097},
        {"line", [](int edge) { return std::vector<EmfRecord>{{27, {U(kSL), U(kST)}}, {54, {U(edge), U(kSB)}}}; }, 4096,
         4097},
        {"text's place", [](int edge) { return std::vector<EmfRecord>{TextAt(edge, 0)}; }, 4096, 4097},
        {"text's advances", [](int edge) { return std::vector<EmfRecord>{TextAt(0, 0, edge / 2)}; }, 4096, 4098},
        {"text's box", [](int edge) { return std::vector<EmfRecord>{TextAt(0, 0, 0, {kSL, kST, edge, kSB})}; }, 4096, 4097},
        {"stretched bits", [](int edge) { return std::vector<EmfRecord>{StretchedPixel(kSL, kST, edge, kSB)}; }, 4096, 4097},
        {"filled region",
         [](int edge) {
             return std::vector<EmfRecord>{{39, {1, 0, 0, 0}},
                                           {71, {0, 0, 0, 0, 48, 1, 32, 1, 1, 16, U(kSL), U(kST), U(edge), U(kSB), U(kSL),
                                                 U(kST), U(edge), U(kSB)}}};
         },
         4096, 4097},
        {"pixel", [](int edge) { return std::vector<EmfRecord>{{15, {U(edge), 0, 0}}}; }, 4096, 4097},
        {"flood fill", [](int edge) { return std::vector<EmfRecord>{{53, {U(edge), 0, 0, 1}}}; }, 4096, 4097},
        {"gradient",
         [](int edge) {
             return std::vector<EmfRecord>{
                 {118, {0, 0, 0, 0, 2, 1, 0, U(kSL), U(kST), 0xFF00, 0, U(edge), U(kSB), 0, 0xFF00, 0, 1}}};
         },
         4096, 4097},
        // 8,192 pixels at the picture's own size: 6,935.9 units of 1.18 pixels.
        {"font's height",
         [](int h) {
             std::vector<EmfRecord> r = FontOf(h);
             r.push_back(TextAt(0, 0));
             return r;
         },
         6935, 6936},
    };
    return families;
}

} // namespace

// Each family of drawing records, unmapped (a unit a pixel of the frame of
// 64 x 32 pixels), on both sides of its reach: what passes draws at the
// largest size a picture is drawn at.
TEST_F(MetafileReach, EnhancedDrawingStaysWithinReachOfTheFrame)
{
    for (const Family& f : EmfFamilies()) {
        const Bytes inside = MakeEmf(f.draw(f.inside)), outside = MakeEmf(f.draw(f.outside));
        EXPECT_EQ(CheckPictureBytes(inside.data(), inside.size()), PictureFormat::Emf) << f.what;
        EXPECT_TRUE(DrawsEverywhere(inside)) << f.what;
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << f.what;
        EXPECT_EQ(LoadPictureFromBytes(outside.data(), outside.size()), nullptr) << f.what;
    }
}

namespace {

// An ellipse from the origin out to `edge` along x and `high` along y.
std::vector<EmfRecord> EllipseTo(int edge, int high)
{
    return {{42, {0, 0, U(edge), U(high)}}};
}

std::vector<EmfRecord> operator+(std::vector<EmfRecord> a, const std::vector<EmfRecord>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

EmfRecord Transform(float m11, float m12, float m21, float m22, uint32_t type = 35, std::vector<uint32_t> more = {})
{
    EmfRecord r = {type, {FloatBits(m11), FloatBits(m12), FloatBits(m21), FloatBits(m22), 0, 0}};
    r.fields.insert(r.fields.end(), more.begin(), more.end());
    return r;
}

// ANISOTROPIC, a window of a unit shown on the frame of 64 x 32 pixels.
const std::vector<EmfRecord> kUnitWindow = {{17, {8}}, {9, {1, 1}}, {11, {64, 32}}};

} // namespace

// The page's mapping and the world transform carry every point to the
// reference device: each mapping on both sides of the reach it leaves, and
// what passes draws.
TEST_F(MetafileReach, PageMappingAndWorldTransformCarryTheReach)
{
    struct Case {
        const char* what;
        Draw draw;
        int inside, outside;
        bool boundsFar;   // the header's bounds claim 2^22 pixels
    };
    const std::vector<EmfRecord> save = {{33, {}}}, restore = {{34, {U(-1)}}};
    const Case cases[] = {
        {"ellipse in a window of a unit", [&](int edge) { return kUnitWindow + EllipseTo(edge, 1); }, 8, 9, false},
        {"polyline in a window of a unit",
         [&](int edge) { return kUnitWindow + std::vector<EmfRecord>{{4, {0, 0, 0, 0, 2, 0, 0, U(edge), 1}}}; }, 64, 65,
         false},
        {"pen in a window of a unit",
         [&](int w) { return kUnitWindow + std::vector<EmfRecord>{{38, {1, 0, U(w), 0, 0}}, {37, {1}}, {54, {0, 0}}}; },
         15, 16, false},
        {"font in a window of a unit",
         [&](int h) { return kUnitWindow + FontOf(h) + std::vector<EmfRecord>{TextAt(0, 0)}; }, 216, 217, false},
        {"the system's font on a viewport of n pixels a unit",
         [](int n) {
             return std::vector<EmfRecord>{{17, {8}}, {9, {1, 1}}, {11, {U(n), U(n)}}, TextAt(0, 0)};
         },
         433, 434, false},
        {"ellipse in a window of 1,000 units",
         [](int edge) { return std::vector<EmfRecord>{{17, {8}}, {9, {1000, 1000}}, {11, {64, 32}}} + EllipseTo(edge, 1000); },
         8000, 8016, false},
        {"ellipse in hundredths of a millimetre",
         [](int edge) { return std::vector<EmfRecord>{{17, {3}}, {42, {0, U(-1000), U(edge), 0}}}; }, 15990, 16100, false},
        {"ellipse in tenths of a millimetre kept by ANISOTROPIC",
         [](int edge) { return std::vector<EmfRecord>{{17, {2}}, {17, {8}}, {42, {0, U(-100), U(edge), 0}}}; }, 1590, 1610,
         false},
        {"extents set before ANISOTROPIC are not taken",
         [](int edge) { return std::vector<EmfRecord>{{9, {1, 1}}, {11, {64, 32}}, {17, {8}}} + EllipseTo(edge, 10); }, 512,
         513, false},
        {"ISOTROPIC draws both axes at the smaller scale",
         [](int edge) { return std::vector<EmfRecord>{{17, {7}}, {9, {1, 1}}, {11, {64, 32}}} + EllipseTo(edge, 1); }, 16,
         17, false},
        {"window moved in a window of a unit",
         [&](int edge) { return kUnitWindow + std::vector<EmfRecord>{{10, {U(-4), 0}}} + EllipseTo(edge, 0); }, 4, 5, false},
        {"window halved in a window of a unit",
         [&](int edge) { return kUnitWindow + std::vector<EmfRecord>{{32, {1, 2, 1, 2}}} + EllipseTo(edge, 0); }, 4, 5,
         false},
        {"viewport moved 400 pixels",
         [](int edge) { return std::vector<EmfRecord>{{12, {400, 0}}} + EllipseTo(edge, 10); }, 112, 113, false},
        {"world scaled 4 times", [](int edge) { return std::vector<EmfRecord>{Transform(4, 0, 0, 4)} + EllipseTo(edge, 2); },
         128, 129, false},
        {"world turned a quarter (y drawn leftwards)",
         [](int edge) { return std::vector<EmfRecord>{Transform(0, 1, -1, 0), {42, {0, 0, 10, U(edge)}}}; }, 448, 449, false},
        {"world scaled 4 times, then reset",
         [](int edge) { return std::vector<EmfRecord>{Transform(4, 0, 0, 4), Transform(1, 0, 0, 1, 36, {1})} + EllipseTo(edge, 2); },
         512, 513, false},
        {"window of a unit restored away", [&](int edge) { return save + kUnitWindow + restore + EllipseTo(edge, 10); }, 512,
         513, false},
        {"window of a unit kept through a save", [&](int edge) { return kUnitWindow + save + EllipseTo(edge, 1); }, 8, 9,
         false},
        {"bounds claiming 2^22 pixels", [](int edge) { return EllipseTo(edge, 10); }, 512, 513, true},
    };
    for (const Case& c : cases) {
        Bytes inside = MakeEmf(c.draw(c.inside)), outside = MakeEmf(c.draw(c.outside));
        if (c.boundsFar) {
            for (Bytes* b : {&inside, &outside}) {
                Put32(*b, 16, 1 << 22);
                Put32(*b, 20, 1 << 22);
            }
        }
        EXPECT_EQ(CheckPictureBytes(inside.data(), inside.size()), PictureFormat::Emf) << c.what;
        EXPECT_TRUE(DrawsEverywhere(inside)) << c.what;
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << c.what;
    }
}

// The drawings the system's playback could not take, as they were found:
// each is refused, and none reaches the system.
TEST_F(MetafileReach, CurvesAndMappingsPlaybackCannotDrawAreRefused)
{
    const uint32_t p20 = 1u << 20, p21 = 1u << 21, p22 = 1u << 22;
    auto arc = [](uint32_t type, uint32_t s) { return EmfRecord{type, {0, 0, s, s, s, s / 2, s / 2, 0}}; };
    const std::pair<const char*, std::vector<EmfRecord>> cases[] = {
        {"ellipse of 2^21 (never finishes)", {{42, {0, 0, p21, p21}}}},
        {"ellipse of an inverted box of 2^20 (breaks the heap)", {{42, {p20, p20, 0, 0}}}},
        {"arc of 2^21 (writes out of bounds)", {arc(45, p21)}},
        {"arc of 2^22", {arc(45, p22)}},
        {"chord of 2^22", {arc(46, p22)}},
        {"pie of 2^22", {arc(47, p22)}},
        {"rounded box and corner of 2^21 (never finishes)", {{44, {0, 0, p21, p21, p21, p21}}}},
        {"ellipse of a unit in a window of a unit on a viewport of 2^21 (never finishes)",
         {{17, {8}}, {9, {1, 1}}, {11, {p21, p21}}, {42, {0, 0, 1, 1}}}},
        {"world transforms multiplied past all use",
         {Transform(1000, 0, 0, 1000, 36, {2}), Transform(1000, 0, 0, 1000, 36, {2}), Transform(1000, 0, 0, 1000, 36, {2}),
          {42, {0, 0, 1, 1}}}},
    };
    for (const auto& c : cases) {
        const Bytes b = MakeEmf(c.second);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.first;
        EXPECT_EQ(LoadPictureFromBytes(b.data(), b.size()), nullptr) << c.first;
    }
}

namespace {

// A placeable metafile's drawing: a frame of 96 x 48 pixels, whose curves
// reach -672 to 768 along x and -336 to 384 along y, and the rest -6,048 to
// 6,144 and -3,024 to 3,072. Parameters run y before x, boxes bottom first.
const int kWL = -672, kWT = -336, kWB = 384;
const int kWSL = -6048, kWST = -3024, kWSB = 3072;

uint16_t W(int v) { return (uint16_t)v; }

std::vector<WmfRecord> operator+(std::vector<WmfRecord> a, const std::vector<WmfRecord>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A stretched copy of one 32-bit pixel onto the box from (x, y), w x h.
WmfRecord WmfStretchedPixel(int x, int y, int w, int h)
{
    return {0x0F43, {0x0020, 0x00CC, 0, 1, 1, 0, 0, W(h), W(w), W(y), W(x),   // the copy
                     40, 0, 1, 0, 1, 0, 1, 32, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00FF, 0}};
}

// A font of the given height made and selected, and a text drawn in it.
std::vector<WmfRecord> WmfFontOf(int height)
{
    return {WmfFont(W(height)), {0x012D, {0}}, {0x0521, {2, 'a' | ('b' << 8), 0, 0}}};
}

struct WmfFamily {
    const char* what;
    WmfDraw draw;
    int inside, outside;
};

} // namespace

// The same for Windows metafiles, converted with a logical unit a pixel
// until their records map the page: each family and mapping on both sides
// of its reach, and what passes draws.
TEST_F(MetafileReach, WindowsMetafileDrawingStaysWithinReachOfTheFrame)
{
    auto curve = [](uint32_t function, int edge) {
        if (function == 0x0418)
            return std::vector<WmfRecord>{{0x0418, {W(kWB), W(edge), W(kWT), W(kWL)}}};
        if (function == 0x061C)
            return std::vector<WmfRecord>{{0x061C, {40, 40, W(kWB), W(edge), W(kWT), W(kWL)}}};
        return std::vector<WmfRecord>{{function, {W(kWB), 0, 0, W(edge), W(kWB), W(edge), W(kWT), W(kWL)}}};
    };
    const std::vector<WmfRecord> unit = {{0x020C, {1, 1}}};   // a window of a unit on the frame
    const WmfFamily cases[] = {
        {"ellipse", [&](int edge) { return curve(0x0418, edge); }, 768, 769},
        {"rounded box", [&](int edge) { return curve(0x061C, edge); }, 768, 769},
        {"arc", [&](int edge) { return curve(0x0817, edge); }, 768, 769},
        {"pie", [&](int edge) { return curve(0x081A, edge); }, 768, 769},
        {"chord", [&](int edge) { return curve(0x0830, edge); }, 768, 769},
        {"pen's width",
         [](int w) {
             return std::vector<WmfRecord>{{0x02FA, {0, W(w), 0, 0, 0}}, {0x012D, {0}}, {0x0213, {10, 10}}};
         },
         720, 721},
        {"rectangle", [](int edge) { return std::vector<WmfRecord>{{0x041B, {W(kWSB), W(edge), W(kWST), W(kWSL)}}}; }, 6144,
         6145},
        {"polygon",
         [](int edge) {
             return std::vector<WmfRecord>{{0x0324, {3, W(kWSL), W(kWST), W(edge), W(kWST), W(edge), W(kWSB)}}};
         },
         6144, 6145},
        {"polyline", [](int edge) { return std::vector<WmfRecord>{{0x0325, {2, W(kWSL), W(kWST), W(edge), W(kWSB)}}}; },
         6144, 6145},
        {"polypolygon",
         [](int edge) {
             return std::vector<WmfRecord>{{0x0538, {1, 3, W(kWSL), W(kWST), W(edge), W(kWST), W(edge), W(kWSB)}}};
         },
         6144, 6145},
        {"line",
         [](int edge) { return std::vector<WmfRecord>{{0x0214, {W(kWST), W(kWSL)}}, {0x0213, {W(kWSB), W(edge)}}}; }, 6144,
         6145},
        {"text's place", [](int edge) { return std::vector<WmfRecord>{{0x0521, {2, 'a' | ('b' << 8), 0, W(edge)}}}; }, 6144,
         6145},
        {"extended text's advances",
         [](int edge) { return std::vector<WmfRecord>{{0x0A32, {0, 0, 2, 0, 'a' | ('b' << 8), W(edge / 2), W(edge / 2)}}}; },
         6144, 6146},
        {"extended text's box",
         [](int edge) {
             return std::vector<WmfRecord>{{0x0A32, {0, 0, 2, 2, W(kWSL), W(kWST), W(edge), W(kWSB), 'a' | ('b' << 8)}}};
         },
         6144, 6145},
        {"pattern copy",
         [](int edge) { return std::vector<WmfRecord>{{0x061D, {0x0021, 0x00F0, W(kWSB - kWST), W(edge - kWSL), W(kWST), W(kWSL)}}}; },
         6144, 6145},
        {"stretched bits", [](int edge) { return std::vector<WmfRecord>{WmfStretchedPixel(kWSL, kWST, edge - kWSL, kWSB - kWST)}; },
         6144, 6145},
        // A copy whose operation playback reads in one word: its height is
        // the word the format gives the source's x.
        {"copy's height as playback reads it",
         [](int h) {
             return std::vector<WmfRecord>{{0x0922, {0x0020, 0x00CC, 0, W(h), 1, 8, 0, 0, 0, 8, 1, 8, 0x0101, 1, 2, 3, 4}}};
         },
         3064, 3065},
        {"pixel", [](int edge) { return std::vector<WmfRecord>{{0x041F, {0, 0, 0, W(edge)}}}; }, 6144, 6145},
        {"flood fill", [](int edge) { return std::vector<WmfRecord>{{0x0419, {0, 0, 0, W(edge)}}}; }, 6144, 6145},
        // The mappings. A window of a unit is the frame: 96 x 48 pixels.
        {"ellipse in a window of a unit", [&](int edge) { return unit + std::vector<WmfRecord>{{0x0418, {1, W(edge), 0, 0}}}; },
         8, 9},
        {"polyline in a window of a unit",
         [&](int edge) { return unit + std::vector<WmfRecord>{{0x0325, {2, 0, 0, W(edge), 1}}}; }, 64, 65},
        {"pen in a window of a unit",
         [&](int w) {
             return unit + std::vector<WmfRecord>{{0x02FA, {0, W(w), 0, 0, 0}}, {0x012D, {0}}, {0x0213, {0, 0}}};
         },
         15, 16},
        {"font in a window of a unit", [&](int h) { return unit + WmfFontOf(h); }, 170, 171},
        {"ellipse in a window of the box's 1,440 x 720 units",
         [](int edge) { return std::vector<WmfRecord>{{0x020C, {720, 1440}}, {0x0418, {720, W(edge), 0, 0}}}; }, 11520,
         11535},
        {"ellipse on a viewport of 2 pixels a unit",
         [&](int edge) { return unit + std::vector<WmfRecord>{{0x020E, {2, 2}}, {0x0418, {10, W(edge), 0, 0}}}; }, 384, 385},
        {"window moved in a window of a unit",
         [&](int edge) { return unit + std::vector<WmfRecord>{{0x020B, {0, W(-4)}}, {0x0418, {0, W(edge), 0, 0}}}; }, 4, 5},
        {"window moved on in a window of a unit",
         [&](int edge) { return unit + std::vector<WmfRecord>{{0x020F, {0, W(-4)}}, {0x0418, {0, W(edge), 0, 0}}}; }, 4, 5},
        {"window halved in a window of a unit",
         [&](int edge) { return unit + std::vector<WmfRecord>{{0x0410, {2, 1, 2, 1}}, {0x0418, {0, W(edge), 0, 0}}}; }, 4, 5},
        {"viewport moved 400 pixels",
         [](int edge) { return std::vector<WmfRecord>{{0x020D, {0, 400}}, {0x0418, {10, W(edge), 0, 0}}}; }, 368, 369},
        {"MM_TEXT after a window of a unit",
         [&](int edge) { return unit + std::vector<WmfRecord>{{0x0103, {1}}, {0x0418, {10, W(edge), 0, 0}}}; }, 768, 769},
        {"ellipse in hundredths of a millimetre",
         [](int edge) { return std::vector<WmfRecord>{{0x0103, {3}}, {0x0418, {0, W(edge), W(-1000), 0}}}; }, 20300, 20400},
        {"window of a unit restored away",
         [&](int edge) {
             return std::vector<WmfRecord>{{0x001E, {}}} + unit +
                    std::vector<WmfRecord>{{0x0127, {0xFFFF}}, {0x0418, {10, W(edge), 0, 0}}};
         },
         768, 769},
    };
    for (const WmfFamily& c : cases) {
        const Bytes inside = MakeWmf(c.draw(c.inside)), outside = MakeWmf(c.draw(c.outside));
        EXPECT_EQ(CheckPictureBytes(inside.data(), inside.size()), PictureFormat::Wmf) << c.what;
        EXPECT_TRUE(DrawsEverywhere(inside)) << c.what;
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << c.what;
    }
    // Windows the mapping cannot take.
    const std::pair<const char*, std::vector<WmfRecord>> refused[] = {
        {"window of no height", {{0x020C, {0, 100}}}},
        {"window scaled to nothing", {{0x0410, {1, 0, 1, 1}}}},
    };
    for (const auto& r : refused) {
        const Bytes b = MakeWmf(r.second);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << r.first;
    }
}

// The frame maps onto the rectangle a picture is drawn in: a metafile is
// played onto at most kMaxPictureSide pixels a side, placed within that of
// the origin, so that its reach holds on the device; past that it is not
// played and says so. (A line across the frame: what is played draws in
// its time at any size.)
TEST_F(MetafileReach, MetafilesAreNotPlayedPastTheLargestPictureSize)
{
    const Bytes b = MakeEmf({{54, {64, 32}}});
    IPicture* p = LoadPictureFromBytes(b.data(), b.size());
    ASSERT_NE(p, nullptr);
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    p->get_Width(&hw);
    p->get_Height(&hh);
    DibCorner corner;
    struct Case {
        const char* what;
        LONG x, y, cx, cy;
        OLE_XSIZE_HIMETRIC partWidth;   // of the picture's width drawn; 0 for all of it
        bool played;
    };
    const LONG side = kMaxPictureSide;
    const Case cases[] = {
        {"the largest size", 0, 0, side, side, 0, true},
        {"a pixel wider", 0, 0, side + 1, side, 0, false},
        {"a pixel taller, mirrored", 0, 0, 64, -(side + 1), 0, false},
        {"2^21 pixels wide", 0, 0, 1 << 21, 48, 0, false},
        {"half of it on the largest size: the whole twice that", 0, 0, side, side, hw / 2, false},
        {"placed at the largest size's edge", side, 0, 64, 48, 0, true},
        {"placed past it", side + 1, 0, 64, 48, 0, false},
        {"placed 2^21 pixels up", 0, -(1 << 21), 64, 48, 0, false},
    };
    for (const Case& c : cases) {
        std::memset(corner.bits, 0xFF, 64 * 48 * 4);
        const OLE_XSIZE_HIMETRIC part = c.partWidth ? c.partWidth : hw;
        const HRESULT hr = p->Render(corner.dc, c.x, c.y, c.cx, c.cy, 0, hh, part, -hh, nullptr);
        EXPECT_EQ(SUCCEEDED(hr), c.played) << c.what;
    }
    p->Release();
}
