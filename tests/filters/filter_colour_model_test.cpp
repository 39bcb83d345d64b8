// The 16-bit colour model, the HLS model, neighbour offsets and bitmap access.
#include <gtest/gtest.h>

#include "filters/filter.h"
#include "tests/filters/fbase_pics.h"

using namespace fbase;

// The checked entries agree with v * 255 / full scale rounded to nearest. For example, level 3 of
// 31 gives 24.68, stored as 25, and level 32 of 63 gives 129.5, stored as 130.
TEST(FilterColourModel, ExpansionTables) {
    const int head5[8] = {0, 8, 16, 25, 33, 41, 49, 58};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ChannelExpand5[i], head5[i]);
    EXPECT_EQ(ChannelExpand5[30], 247);
    EXPECT_EQ(ChannelExpand5[31], 255);
    EXPECT_EQ(ChannelExpand6[10], 40);
    EXPECT_EQ(ChannelExpand6[11], 45);
    EXPECT_EQ(ChannelExpand6[12], 49);
    EXPECT_EQ(ChannelExpand6[31], 125);
    EXPECT_EQ(ChannelExpand6[32], 130);
    EXPECT_EQ(ChannelExpand6[63], 255);
}

TEST(FilterColourModel, QuantizeIsNeitherRoundingNorTruncation) {
    // Red and blue share one table and green has its own; entry v is the level expected for input
    // v.
    const int red[11] = {0, 1, 1, 1, 1, 1, 0, 0, 1, 2, 2};
    const int green[11] = {0, 1, 1, 0, 1, 2, 2, 1, 2, 3, 3};
    for (int v = 0; v <= 10; ++v) {
        int r = v, g = v, b = v;
        CFilter::QuantizeTo565(r, g, b);
        EXPECT_EQ(r, red[v]) << "red " << v;
        EXPECT_EQ(b, red[v]) << "blue " << v;
        EXPECT_EQ(g, green[v]) << "green " << v;
    }
    // 254 on red gives level 30, while the smaller 250 on blue gives level 31.
    int r = 254, g = 0, b = 250;
    CFilter::QuantizeTo565(r, g, b);
    EXPECT_EQ(r, 30);
    EXPECT_EQ(b, 31);
    r = 255, g = 255, b = 255;
    CFilter::QuantizeTo565(r, g, b);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(g, 63);
    EXPECT_EQ(b, 31);
}

// Each output is the ChannelExpand entry of the quantized level. 128 becomes red and blue level
// 16, expanded to 132, and green level 32, expanded to 130. 7 becomes red level 0 but green level
// 1, expanded to 4.
TEST(FilterColourModel, SnapTo16BitColor) {
    struct Case {
        COLORREF in, out;
    } cases[] = {
        {RGB(128, 128, 128), RGB(132, 130, 132)}, {RGB(5, 5, 5), RGB(8, 8, 8)},
        {RGB(7, 7, 7), RGB(0, 4, 0)},             {RGB(255, 255, 255), RGB(255, 255, 255)},
        {RGB(0, 0, 0), RGB(0, 0, 0)},             {RGB(255, 0, 0), RGB(255, 0, 0)},
        {RGB(0, 255, 0), RGB(0, 255, 0)},         {RGB(0, 0, 255), RGB(0, 0, 255)},
    };
    for (const auto& c : cases) EXPECT_EQ(CFilter::SnapTo16BitColor(c.in), c.out) << std::hex << c.in;
    // Snapping a snapped colour changes nothing, for every channel value.
    for (int v = 0; v < 256; ++v) {
        // Covers every byte value on red, its complement on green and 7v modulo 256 on blue.
        COLORREF once = CFilter::SnapTo16BitColor(RGB(v, 255 - v, (v * 7) & 255));
        EXPECT_EQ(CFilter::SnapTo16BitColor(once), once) << v;
    }
}

TEST(FilterColourModel, Code16AndPixelEquality) {
    // Code16 packs red into the top 5 bits, green into the middle 6 and blue into the low 5. 0xF7
    // is red level 30 (ChannelExpand5[30] = 247), so 30 << 11 | 63 << 5 | 30 = 0xF7FE.
    EXPECT_EQ(CFilter::Code16(RGB(255, 255, 255)), 0xFFFF);
    EXPECT_EQ(CFilter::Code16(RGB(255, 0, 0)), 0xF800);
    EXPECT_EQ(CFilter::Code16(RGB(0xF7, 0xFF, 0xF7)), 0xF7FE);
    // The same code stored low byte first, as a 16-bit pixel lies in the bits.
    uint8_t w[2] = {0xFE, 0xF7};
    EXPECT_TRUE(CFilter::PixelEquals(w, 2, RGB(0xF7, 0xFF, 0xF7)));
    EXPECT_TRUE(CFilter::PixelEquals(w, 2, RGB(254, 0xFF, 253)));  // same levels
    EXPECT_FALSE(CFilter::PixelEquals(w, 2, RGB(246, 0xFF, 247)));  // 246 is level 29
    // At 24 and 32 bits pixels are stored blue, green, red, so bytes 1, 2, 3 equal RGB(3, 2, 1);
    // the fourth byte is not compared.
    uint8_t p[4] = {1, 2, 3, 99};
    EXPECT_TRUE(CFilter::PixelEquals(p, 4, RGB(3, 2, 1)));
    EXPECT_FALSE(CFilter::PixelEquals(p, 3, RGB(3, 2, 2)));
}

TEST(FilterColourModel, RedSelectionAndGradationLookUp) {
    // Only exact pure red counts as selected: code 0xF800 at 16 bits, bytes 0, 0, 255 at 24 bits.
    // One step off in any channel is not selected.
    uint8_t red16[2] = {0x00, 0xF8}, near16[2] = {0x01, 0xF8};
    EXPECT_TRUE(CFilter::IsMaskSelected(red16, 2));
    EXPECT_FALSE(CFilter::IsMaskSelected(near16, 2));
    uint8_t red24[3] = {0, 0, 255}, near24[3] = {0, 0, 254}, green24[3] = {0, 1, 255};
    EXPECT_TRUE(CFilter::IsMaskSelected(red24, 3));
    EXPECT_FALSE(CFilter::IsMaskSelected(near24, 3));
    EXPECT_FALSE(CFilter::IsMaskSelected(green24, 3));
    for (int bpp : {16, 24, 32}) {
        int c = bpp / 8;
        for (int i = 0; i < kGradationColourCount; ++i) {
            uint8_t px[4] = {0, 0, 0, 0};
            // WriteColour stores the colour at the depth's precision, so at 16 bits the lookup has
            // to map quantized colours back to their row. A colour in no row gives -1.
            CFilter::WriteColour(px, c, GradationColours[i]);
            EXPECT_EQ(CFilter::GradationRow(px, c), i) << bpp << " row " << i;
        }
        uint8_t other[4] = {0, 0, 0, 0};
        CFilter::WriteColour(other, c, RGB(10, 200, 30));
        EXPECT_EQ(CFilter::GradationRow(other, c), -1);
    }
}

TEST(FilterColourModel, Hls) {
    for (int v : {0, 1, 77, 128, 254, 255}) {
        int h, l, s;
        CFilter::RgbToHls(v, v, v, h, l, s);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(h, HUE_UNDEFINED);
        int r, g, b;
        CFilter::HlsToRgb(0, l, h, r, g, b);
        EXPECT_EQ(r, g);
        EXPECT_EQ(g, b);
    }
    int h, l, s;
    CFilter::RgbToHls(128, 128, 128, h, l, s);
    int r, g, b;
    // Grey 128 comes back as 127, so the round trip is not exact.
    CFilter::HlsToRgb(s, l, h, r, g, b);
    EXPECT_EQ(r, 127);
    // Hue lies on a circle of 252 steps: red at 0, green at 84 and blue at 168 are thirds of it,
    // and hue 253 wraps to 1.
    CFilter::RgbToHls(255, 0, 0, h, l, s);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(l, 126);
    EXPECT_EQ(s, 252);
    CFilter::HlsToRgb(s, l, h, r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    CFilter::RgbToHls(0, 0, 255, h, l, s);
    EXPECT_EQ(h, 168);
    CFilter::RgbToHls(0, 255, 0, h, l, s);
    EXPECT_EQ(h, 84);
    // Hue wraps: a hue just over the scale is taken from its start.
    EXPECT_EQ(CFilter::HueToRgb(0, 252, 253), CFilter::HueToRgb(0, 252, 1));
    // At hue 100 the second value is returned and at 200 the first. At hue 21 the value rises
    // linearly with rounding: (252 * 21 + 21) / 42 = 126.
    EXPECT_EQ(CFilter::HueToRgb(10, 200, 100), 200);
    EXPECT_EQ(CFilter::HueToRgb(10, 200, 200), 10);
    EXPECT_EQ(CFilter::HueToRgb(0, 252, 21), (252 * 21 + 21) / 42);
}

TEST(FilterColourModel, NeighbourOffsets) {
    int t[kMaxFilterWindow * kMaxFilterWindow];
    // The arguments here read as centre, picture size, stride, bytes per pixel and window side;
    // the table runs row by row, with offsets counted from the picture's first byte. For a 3 x 3
    // window at (0, 0) of a 5 x 4 picture, the top row and left column lie off the picture, so 5
    // cells are -1.
    ASSERT_EQ(CFilter::NeighbourOffsets(0, 0, 5, 4, 12, 2, 3, t), 1);
    int outside = 0;
    for (int i = 0; i < 9; ++i) outside += t[i] == -1;
    EXPECT_EQ(outside, 5);
    EXPECT_EQ(t[4], 0);
    EXPECT_EQ(t[5], 2);       // (1, 0)
    EXPECT_EQ(t[7], 12);      // (0, 1)
    EXPECT_EQ(t[8], 14);      // (1, 1)
    // An even window reaches one pixel further right and down.
    ASSERT_EQ(CFilter::NeighbourOffsets(2, 2, 5, 5, 16, 3, 4, t), 1);
    // For a side-4 window at (2, 2) the top-left cell is (1, 1), which lies 1 * 3 + 1 * 16 bytes
    // in.
    EXPECT_EQ(t[0], 1 * 3 + 1 * 16);
    EXPECT_EQ(t[15], 4 * 3 + 4 * 16);
    // Windows above 21 (and below 1) are refused, the table left alone.
    t[0] = 1234;
    EXPECT_EQ(CFilter::NeighbourOffsets(5, 5, 50, 50, 200, 4, 22, t), 0);
    EXPECT_EQ(CFilter::NeighbourOffsets(5, 5, 50, 50, 200, 4, 0, t), 0);
    EXPECT_EQ(t[0], 1234);
    // Side 21 is the largest accepted; centred at (10, 10), its first cell is (0, 0), at offset 0.
    EXPECT_EQ(CFilter::NeighbourOffsets(10, 10, 50, 50, 200, 4, 21, t), 1);
    EXPECT_EQ(t[0], 0);
}

TEST(FilterBitmapAccess, LayoutOfEachDepth) {
    for (int bpp : {16, 24, 32}) {
        Bitmap b(MakeFilled(3, 2, bpp));
        FilterLayout l;
        ASSERT_TRUE(FilterBits::ReadLayout(b, l)) << bpp;
        EXPECT_EQ(l.width, 3);
        EXPECT_EQ(l.height, 2);
        EXPECT_EQ(l.bytesPixel, bpp / 8);
        // Rows are padded to an even byte count and are never shorter than their pixels.
        EXPECT_EQ(l.stride % 2, 0);
        EXPECT_GE(l.stride, 3 * bpp / 8);
    }
    Bitmap mono(CreateBitmap(4, 4, 1, 1, nullptr));
    FilterLayout l;
    EXPECT_FALSE(FilterBits::ReadLayout(mono, l));
    EXPECT_FALSE(FilterBits::ReadLayout(nullptr, l));
}

TEST(FilterBitmapAccess, RoundTripKeepsPixelsAndSelectsDestination) {
    for (int bpp : {16, 24, 32}) {
        Image img = Noise(5, 3, bpp, 7);
        Bitmap src(MakeBitmap(img));
        Bitmap dst(MakeFilled(5, 3, bpp));
        FilterBits bits;
        ASSERT_TRUE(bits.Load(src));
        HDC dc = CreateCompatibleDC(nullptr);
        ASSERT_TRUE(bits.Store(dst, dc));
        Image back = ReadImage(dst);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(back.px[i][0], img.px[i][0]);
            EXPECT_EQ(back.px[i][2], img.px[i][2]);
            if (bpp == 32) { EXPECT_EQ(back.px[i][3], img.px[i][3]); }
        }
        // Only bitmaps of the display's format can be selected into a memory DC.
        if (bpp == 32) { EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), (HGDIOBJ)dst.h); }
        DeleteDC(dc);
        // A destination of another size or depth is refused.
        Bitmap small(MakeFilled(4, 3, bpp));
        EXPECT_FALSE(bits.Store(small, nullptr));
        // A refused store writes nothing, so every byte keeps MakeFilled's default 0x5A.
        EXPECT_TRUE(AllBytes(small, 0x5A));
        // The other depth is 32 for a 16-bit source and 16 for 24- and 32-bit sources.
        Bitmap other(MakeFilled(5, 3, bpp == 16 ? 32 : 16));
        EXPECT_FALSE(bits.Store(other, nullptr));
        FilterBits mask;
        // LoadMatching refuses a mask whose size or depth differs from the loaded layout.
        EXPECT_FALSE(mask.LoadMatching(small, bits.Layout()));
        EXPECT_FALSE(mask.LoadMatching(other, bits.Layout()));
    }
}

TEST(FilterBitmapAccess, DibSectionOfOddWidthReadsByPixelRows) {
    // A bottom-up 24-bit DIB section 3 pixels wide: its own rows are padded to
    // 12 bytes, the bits the filters get are word-aligned rows of 10.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 3;
    bi.bmiHeader.biHeight = 2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap dib(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_NE(dib.h, nullptr);
    uint8_t* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < 2; ++y)      // DIB row 0 is the bottom row
        for (int x = 0; x < 3; ++x) {
            // 1 - y flips to the top-down row order the filters see. 12 is the section's row
            // length: 9 pixel bytes rounded up to a multiple of 4.
            uint8_t* p = rows + (1 - y) * 12 + x * 3;
            p[0] = static_cast<uint8_t>(10 * x + y);  // blue
            p[1] = 0;
            p[2] = static_cast<uint8_t>(100 + x);     // red
        }
    GdiFlush();
    FilterBits fb;
    ASSERT_TRUE(fb.Load(dib));
    // 3 * 3 = 9 bytes rounded up to even gives 10, not the section's 12.
    EXPECT_EQ(fb.Layout().stride, 10);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Byte 0 is blue: pixel (x, y) was given 10x + y, so (2, 1) holds 21.
            EXPECT_EQ(fb.At(x, y)[0], 10 * x + y) << x << "," << y;
            EXPECT_EQ(fb.At(x, y)[2], 100 + x);
        }
    // The same picture as a device-dependent destination is accepted.
    Bitmap ddb(MakeFilled(3, 2, 24));
    EXPECT_TRUE(fb.Store(ddb, nullptr));
    Image out = ReadImage(ddb);
    // Pixel (2, 1) keeps red 102 and blue 21 after the copy through the 10-byte rows.
    EXPECT_TRUE(out.SameColour(2, 1, 102, 0, 21));
}
