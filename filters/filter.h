// Pixel filter library.
//
// Every filter works on device-dependent bitmaps in the display's own pixel
// format (16 bits RGB565, 24 or 32 bits per pixel): it copies the bits of the
// source into memory, computes the new picture there, writes it into the
// destination bitmap (same size and depth as the source) and selects the
// destination into the caller's device context. A filter returns 1 on success
// and 0 when memory runs out or when it is handed bitmaps or parameters it
// cannot use (a mask of another size or depth than its source, a window above
// 21, ...); on 0 the destination and the device context are left untouched.
//
// All operations are static: they keep no state and need no application
// object, so transitions, tests and tools may call them directly.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include "filters/filter_scratch.h"

// 8-bit value of every 5-bit level (red, blue) and 6-bit level (green) of a
// 16-bit pixel: entry i = 255 * i / 31 (or / 63) rounded to the nearest integer.
inline constexpr int ChannelExpand5[32] = {
    0,   8,   16,  25,  33,  41,  49,  58,  66,  74,  82,  90,  99,  107, 115, 123,
    132, 140, 148, 156, 165, 173, 181, 189, 197, 206, 214, 222, 230, 239, 247, 255};
inline constexpr int ChannelExpand6[64] = {
    0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  45,  49,  53,  57,  61,
    65,  69,  73,  77,  81,  85,  89,  93,  97,  101, 105, 109, 113, 117, 121, 125,
    130, 134, 138, 142, 146, 150, 154, 158, 162, 166, 170, 174, 178, 182, 186, 190,
    194, 198, 202, 206, 210, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255};

// Colours of a gradation mask, in the order the graded filters look them up:
// white, red, blue, green, yellow, magenta, cyan, dark green, dark red, dark blue.
inline constexpr int kGradationColourCount = 10;
inline constexpr COLORREF GradationColours[kGradationColourCount] = {
    0xFFFFFF, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF,
    0xFF00FF, 0xFFFF00, 0x008000, 0x000080, 0x800000};

// The HLS scale of the colour adjustments.
inline constexpr int HLS_MAX = 252;
inline constexpr int RGB_MAX = 255;
inline constexpr int HUE_UNDEFINED = 168;

// Largest window (and kernel) side of the windowed filters; the neighbour
// offset tables hold kMaxFilterWindow * kMaxFilterWindow entries.
inline constexpr int kMaxFilterWindow = 21;

// How the bits of a bitmap lie in memory, as GetBitmapBits gives them:
// `height` rows of `stride` bytes, top row first.
struct FilterLayout {
    int width = 0;
    int height = 0;
    int stride = 0;      // bytes per row, word-aligned (bmWidthBytes of a DDB)
    int bitsPixel = 0;   // 16, 24 or 32
    int bytesPixel = 0;  // 2, 3 or 4

    size_t ByteCount() const { return static_cast<size_t>(stride) * static_cast<size_t>(height); }
    size_t Offset(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(stride) +
               static_cast<size_t>(x) * static_cast<size_t>(bytesPixel);
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Same size and depth (and so the same stride).
    bool SameAs(const FilterLayout& o) const {
        return width == o.width && height == o.height && bitsPixel == o.bitsPixel;
    }
};

// The bits of one bitmap copied into memory (or a work buffer of that layout).
class FilterBits {
public:
    FilterBits() = default;
    FilterBits(const FilterBits&) = delete;
    FilterBits& operator=(const FilterBits&) = delete;

    // Reads the layout of `bmp`; false when it is not a bitmap of 16, 24 or 32
    // bits per pixel or has no pixels.
    static bool ReadLayout(HBITMAP bmp, FilterLayout& layout);

    // Reads the layout and the bits of a source bitmap. False when the bitmap
    // cannot be used or memory runs out.
    bool Load(HBITMAP bmp);
    // Reads a second picture or a mask, which must have the size and depth of
    // the source; false when it differs, so that no buffer is read past its
    // end.
    bool LoadMatching(HBITMAP bmp, const FilterLayout& layout);
    // A zero-filled buffer of the layout; false when memory runs out.
    bool Allocate(const FilterLayout& layout);
    // A copy of another buffer; false when memory runs out.
    bool CopyOf(const FilterBits& other);

    // True when `dst` is a bitmap with the width, height and depth of `layout`.
    static bool FitsDestination(HBITMAP dst, const FilterLayout& layout);
    // Writes the bits into `dst` and selects it into `dc` (when dc is given).
    // False, touching nothing, when dst does not fit the layout.
    bool Store(HBITMAP dst, HDC dc) const;

    const FilterLayout& Layout() const { return layout_; }
    uint8_t* Data() { return data_.data(); }
    const uint8_t* Data() const { return data_.data(); }
    uint8_t* At(int x, int y) { return data_.data() + layout_.Offset(x, y); }
    const uint8_t* At(int x, int y) const { return data_.data() + layout_.Offset(x, y); }

private:
    // A buffer of the layout; zero-filled when `zero`.
    bool Make(const FilterLayout& layout, bool zero);

    FilterLayout layout_;
    filterscratch::Array<uint8_t> data_;
};

class CFilter {
public:
    // ---- 16-bit colour model ---------------------------------------------------

    // Replaces 8-bit red, green and blue by their 5-, 6- and 5-bit levels.
    static void QuantizeTo565(int& red, int& green, int& blue);
    // The colour a 16-bit bitmap shows for `colour`.
    static COLORREF SnapTo16BitColor(COLORREF colour);
    // The 16-bit word of a colour: (red level << 11) | (green level << 5) | blue level.
    static int Code16(COLORREF colour);

    // ---- pixel access ----------------------------------------------------------
    // `c` is the number of bytes per pixel (2, 3 or 4); channels are given in
    // the order red, green, blue: levels (0..31, 0..63, 0..31) at 16 bits,
    // bytes at 24 and 32 bits.

    static int ReadWord(const uint8_t* p) { return p[0] | (p[1] << 8); }
    static void WriteWord(uint8_t* p, int word) {
        p[0] = static_cast<uint8_t>(word & 0xFF);
        p[1] = static_cast<uint8_t>((word >> 8) & 0xFF);
    }
    static void GetChannels(const uint8_t* p, int c, int ch[3]) {
        if (c == 2) {
            int w = ReadWord(p);
            ch[0] = w >> 11;
            ch[1] = (w >> 5) & 63;
            ch[2] = w & 31;
        } else {
            ch[0] = p[2];
            ch[1] = p[1];
            ch[2] = p[0];
        }
    }
    // The values must lie in the channel ranges.
    static void PutChannels(uint8_t* p, int c, const int ch[3]) {
        if (c == 2) {
            WriteWord(p, (ch[0] << 11) | (ch[1] << 5) | ch[2]);
        } else {
            p[0] = static_cast<uint8_t>(ch[2]);
            p[1] = static_cast<uint8_t>(ch[1]);
            p[2] = static_cast<uint8_t>(ch[0]);
        }
    }
    // The pixel as an 8-bit COLORREF (levels expanded at 16 bits).
    static COLORREF ReadColour(const uint8_t* p, int c);
    // Writes a colour: its 16-bit code at 16 bits, bytes blue, green, red at 24
    // and 32 bits (the fourth byte is left as it is).
    static void WriteColour(uint8_t* p, int c, COLORREF colour);
    // Colour equality: the word against the colour's 16-bit code at 16 bits,
    // the blue, green and red bytes at 24 and 32 bits.
    static bool PixelEquals(const uint8_t* p, int c, COLORREF colour);
    // Red selection mask: selected exactly when the pixel is pure red.
    static bool IsMaskSelected(const uint8_t* p, int c);
    // Row of GradationColours the mask pixel equals, or -1.
    static int GradationRow(const uint8_t* p, int c);

    // ---- HLS colour model (scale HLS_MAX) ---------------------------------------

    static void RgbToHls(int red, int green, int blue, int& hue, int& lightness, int& saturation);
    static void HlsToRgb(int saturation, int lightness, int hue, int& red, int& green, int& blue);
    static int HueToRgb(int lo, int hi, int hue);

    // Fills `table` (n * n ints) with the byte offsets of the n x n window
    // around (x, y), -1 for window pixels outside the image. Returns 0 and
    // leaves the table alone when n is outside 1..kMaxFilterWindow.
    static int NeighbourOffsets(int x, int y, int width, int height, int stride, int c, int n,
                                int* table);

    // ---- colour keys and compositing --------------------------------------------

    static int MapTwoColors(HBITMAP src, HBITMAP dst, HDC dc, COLORREF a, COLORREF b, COLORREF c);
    static int ReplaceColor(HBITMAP src, HBITMAP dst, HDC dc, COLORREF a, COLORREF b);
    static int MaskFill(HBITMAP src, HBITMAP mask, HBITMAP dst, HDC dc, COLORREF colour);
    // dc may be null: the destination is then only written.
    static int AlphaComposite(HBITMAP front, HBITMAP back, HBITMAP dst, HDC dc, COLORREF a,
                              COLORREF b);
    static int TransparencyRamp(HBITMAP picture, HBITMAP background, HBITMAP dst, HDC dc,
                                COLORREF protect, int level, int blackTransparent);

    // ---- mean blurs (window n: 1..21) -------------------------------------------

    static int SmoothBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int n);
    static int BoxBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int n);
    static int GradedSmoothBlur(HBITMAP src, HBITMAP gradMask, HBITMAP dst, HDC dc);

    // ---- directional and scatter blurs ------------------------------------------

    static int RadialBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int steps,
                          int cx, int cy);
    // distance a >= 0 (0: nothing to do, returns 1), pattern 0..9.
    static int MotionBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int a,
                          int pattern);
    static int GradedMotionBlur(HBITMAP src, HBITMAP gradMask, HBITMAP dst, HDC dc);
    // radius r >= 1; draws from the C run-time generator (rand) of the thread.
    static int FrostedGlass(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int r);
    static int GradedFrostedGlass(HBITMAP src, HBITMAP gradMask, HBITMAP dst, HDC dc);

    // --- distortions, blend modes, tone adjustments, neighbourhood filters ---

    // -- distortions --
    // Square cells of a x a pixels from (0, 0), each the mean of its pixels; a >= 1.
    static int Mosaic(HBITMAP src, HBITMAP dst, HDC dc, int a);
    // Irregular cells around seeds on a grid of side size + 5 (so size >= -4);
    // seeds the C run-time generator with that side, so a size always gives the
    // same cells.
    static int Crystal(HBITMAP src, HBITMAP dst, HDC dc, int size);
    // Water rings around each centre: range (500 or more: no limit) and
    // wavelength (2 or more); 0 without doing anything for a range of 0 or a
    // wavelength below 2. The slideshow's click effect: range 74, wavelength 18,
    // shade 20, one centre.
    static int Ripple(HBITMAP src, HBITMAP dst, HDC dc, int range, int wavelength, int shade,
                      const POINT* centres, int count);
    // Every pixel shows the point `shift` pixels farther from (outward set) or
    // nearer to (outward clear) the centre on its ray; where there is none it
    // gets the fill colour, or keeps its own pixel with `keep` set.
    static int BulgePinch(HBITMAP src, HBITMAP dst, HDC dc, int outward, int shift, int keep,
                          COLORREF fill, int cx, int cy);
    // Narrows the picture to the width factor a and shifts its columns along a
    // line (or a square-root curve) of shear b. dst must be the
    // SqueezeWarpSize picture of the source's depth. 0 without doing anything
    // when a is 0 or the new width or height would be below 1.
    static int SqueezeWarp(HBITMAP src, HBITMAP dst, HDC dc, float a, float b, int direction,
                           int curve);
    // Narrows the picture to the factor e and shifts its columns into a
    // trapezoid; dst must be the PerspectiveWarpSize picture. 1 without doing
    // anything when e is 0; 0 when the new width or height would be below 1.
    static int PerspectiveWarp(HBITMAP src, HBITMAP dst, HDC dc, float e, int direction, int down);
    // The size of the result of the two warps for a source of width x height;
    // false when the factors give no picture.
    static bool SqueezeWarpSize(int width, int height, float a, float b, int& newWidth,
                                int& newHeight);
    static bool PerspectiveWarpSize(int width, int height, float e, int& newWidth, int& newHeight);
    // A square tile turned on its side: mirrored in its main diagonal at 16
    // bits, a quarter turn counter-clockwise at 24 and 32 bits. 0 for a tile
    // that is not square. No device context.
    static int Transpose(HBITMAP src, HBITMAP dst);

    // -- layer blend modes --
    // BlendMode: 0 overlay, 1 hard light, 2 soft light, 3 addition, 4 subtraction,
    // 5 multiply, 6 divide, 7 screen, 8 dodge, 9 burn, 10 grain extract, 11 grain
    // merge, 12 difference, 13 darken only, 14 lighten only.
    static constexpr int kBlendModeCount = 15;
    // Layer over base, channel by channel; base must have the layer's layout.
    // 0 without doing anything for a mode outside 0..14.
    static int BlendLayers(HBITMAP layer, HBITMAP base, HBITMAP dst, HDC dc, int mode);

    // -- tone and colour adjustments --
    // Scales HLS lightness by 252 / (255 - amount); amount -127..127 (clamped).
    static int Brightness(HBITMAP src, HBITMAP dst, HDC dc, int amount);
    // Per-channel gamma 0.6 ^ ((correction + 100) / 100); corrections -127..127
    // (clamped); 1 without doing anything when all three are 0.
    static int ColorBalance(HBITMAP src, HBITMAP dst, HDC dc, int red, int green, int blue);
    // Recolours by brightness along colours[0 .. a + 1] with stops[0 .. a - 1]
    // (0..255, ascending); a from 1 to 6, else 0 without doing anything. At 16
    // bits the caller's colours are replaced by their 16-bit colours.
    static int GradientMap(HBITMAP src, HBITMAP dst, HDC dc, COLORREF* colours, const int* stops,
                           int a);
    // Grey from the green channel, limited to lo..hi.
    static int Grayscale(HBITMAP src, HBITMAP dst, HDC dc, int lo, int hi);

    // -- neighbourhood filters --
    // Window minimum (mode 0), mean (1) or maximum (any other) of the n x n
    // window; 1 without doing anything when n < 3.
    static int RankFilter(HBITMAP src, HBITMAP dst, HDC dc, int mode, int n);
    // Relief from two opposite neighbours (direction 1 across, 2 down, other
    // diagonal); 1 without doing anything when depth is 0.
    static int Emboss(HBITMAP src, HBITMAP dst, HDC dc, int depth, int direction, int sign);
    // Edges with the n x n kernel (odd n, 3..21, else 0): type 0 magnitude, 1
    // horizontal, 2 vertical derivative.
    static int EdgeEnhance(HBITMAP src, HBITMAP dst, HDC dc, int n, int type);
    // The edge kernel of odd size n into out (n x n ints, row by row).
    static void BuildEdgeKernel(int n, int* out);
    // --- end ---
};
