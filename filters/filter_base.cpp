// Bitmap access, the 16-bit colour model, the HLS model and the neighbour
// offsets shared by all pixel filters.
#include "filters/filter.h"

#include <cstring>
#include <new>

// ---- bitmap access --------------------------------------------------------------

bool FilterBits::ReadLayout(HBITMAP bmp, FilterLayout& layout) {
    // Fills the layout from GetObjectA and refuses a null handle, an incomplete BITMAP reply,
    // depths other than 16, 24 or 32 bits, more than one plane and a non-positive width or height.
    if (bmp == nullptr) return false;
    BITMAP bm;
    std::memset(&bm, 0, sizeof(bm));
    if (GetObjectA(bmp, sizeof(bm), &bm) != static_cast<int>(sizeof(bm))) return false;
    if (bm.bmBitsPixel != 16 && bm.bmBitsPixel != 24 && bm.bmBitsPixel != 32) return false;
    if (bm.bmPlanes != 1) return false;
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
    // Keeps width times bits per pixel, plus the 15 added for the stride below, inside an int; at
    // 32 bits the widest accepted bitmap is 0x7FFFFFF / 32 = 4194303 pixels.
    if (bm.bmWidth > 0x7FFFFFF / bm.bmBitsPixel) return false;
    // Bytes per pixel: 2, 3 or 4 for the accepted depths.
    int c = bm.bmBitsPixel / 8;
    layout.width = bm.bmWidth;
    layout.height = bm.bmHeight;
    // GetBitmapBits and SetBitmapBits lay rows out word-aligned. That is the
    // bmWidthBytes of every device-dependent bitmap; a DIB section reports
    // its own (double-word) row size there, which those calls do not use.
    layout.stride = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
    layout.bitsPixel = bm.bmBitsPixel;
    layout.bytesPixel = c;
    return true;
}

// A zero byte count is refused, and layout_ changes only after the buffer has been made; zero asks
// data_ for a cleared buffer.
bool FilterBits::Make(const FilterLayout& layout, bool zero) {
    size_t n = layout.ByteCount();
    if (n == 0 || !data_.Make(n, zero)) return false;
    layout_ = layout;
    return true;
}

// Used for results that are built up rather than copied, so pixels the pass never writes stay
// zero.
bool FilterBits::Allocate(const FilterLayout& layout) { return Make(layout, true); }

// The buffer is not cleared because GetBitmapBits fills all of it; success needs the call to
// report exactly the byte count of the layout.
bool FilterBits::Load(HBITMAP bmp) {
    FilterLayout l;
    if (!ReadLayout(bmp, l)) return false;
    if (!Make(l, false)) return false;
    LONG n = static_cast<LONG>(l.ByteCount());
    return GetBitmapBits(bmp, n, data_.data()) == n;
}

// Like Load, but a bitmap whose layout differs from the given one is refused before any memory is
// taken.
bool FilterBits::LoadMatching(HBITMAP bmp, const FilterLayout& layout) {
    FilterLayout l;
    if (!ReadLayout(bmp, l) || !l.SameAs(layout)) return false;
    if (!Make(l, false)) return false;
    LONG n = static_cast<LONG>(l.ByteCount());
    return GetBitmapBits(bmp, n, data_.data()) == n;
}

// Takes the other buffer's layout, makes a buffer of that size and copies every byte; a source
// with no buffer is refused.
bool FilterBits::CopyOf(const FilterBits& other) {
    if (!other.data_.data()) return false;
    const FilterLayout l = other.layout_;
    if (!Make(l, false)) return false;
    std::memcpy(data_.data(), other.data_.data(), layout_.ByteCount());
    return true;
}

// True only when dst can be read and has exactly this layout, so a later SetBitmapBits writes the
// whole bitmap.
bool FilterBits::FitsDestination(HBITMAP dst, const FilterLayout& layout) {
    FilterLayout l;
    return ReadLayout(dst, l) && l.SameAs(layout);
}

// The result of SetBitmapBits is not checked: true means a buffer existed and the layouts matched.
// The bitmap is selected into dc only when one is given.
bool FilterBits::Store(HBITMAP dst, HDC dc) const {
    if (!data_.data() || !FitsDestination(dst, layout_)) return false;
    SetBitmapBits(dst, static_cast<DWORD>(layout_.ByteCount()), data_.data());
    if (dc != nullptr) SelectObject(dc, dst);
    return true;
}

// ---- 16-bit colour model ----------------------------------------------------------

namespace {

// The level of an 8-bit value: the entry equal to it, or at the first entry
// above it, the level under that entry when the entry is within `tolerance`,
// else that entry's level.
int QuantizeChannel(int v, const int* table, int count, int tolerance) {
    // On the first entry greater than v, a gap of at most tolerance rounds down to the level
    // below; a v above every entry gets the top level.
    for (int e = 0; e < count; ++e) {
        if (table[e] == v) return e;
        if (table[e] > v) return (table[e] - v <= tolerance) ? e - 1 : e;
    }
    return count - 1;
}

}  // namespace

// Red and blue go to 32 levels with tolerance 2, green to 64 with tolerance 1; the results are
// level indices, not 8-bit values.
void CFilter::QuantizeTo565(int& red, int& green, int& blue) {
    red = QuantizeChannel(red, ChannelExpand5, 32, 2);
    green = QuantizeChannel(green, ChannelExpand6, 64, 1);
    blue = QuantizeChannel(blue, ChannelExpand5, 32, 2);
}

// The COLORREF holds the expanded levels in RGB() order (red low byte, blue bits 16 to 23), so it
// is the colour a 16-bit pixel will actually show.
COLORREF CFilter::SnapTo16BitColor(COLORREF colour) {
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    QuantizeTo565(r, g, b);
    return (static_cast<COLORREF>(ChannelExpand5[b]) << 16) |
           (static_cast<COLORREF>(ChannelExpand6[g]) << 8) |
           static_cast<COLORREF>(ChannelExpand5[r]);
}

// Levels packed 5-6-5 with red on top; red at level 31 and the rest 0 gives 31 << 11 = 0xF800.
int CFilter::Code16(COLORREF colour) {
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    QuantizeTo565(r, g, b);
    return (r << 11) | (g << 5) | b;
}

// 16-bit words are split into their three levels and expanded; wider pixels store blue, green,
// red, and any fourth byte is ignored.
COLORREF CFilter::ReadColour(const uint8_t* p, int c) {
    if (c == 2) {
        int w = ReadWord(p);
        return RGB(ChannelExpand5[w >> 11], ChannelExpand6[(w >> 5) & 63], ChannelExpand5[w & 31]);
    }
    return RGB(p[2], p[1], p[0]);
}

// Only the colour bytes are written; the fourth byte of a 32-bit pixel keeps its value.
void CFilter::WriteColour(uint8_t* p, int c, COLORREF colour) {
    if (c == 2) {
        WriteWord(p, Code16(colour));
    } else {
        p[0] = GetBValue(colour);
        p[1] = GetGValue(colour);
        p[2] = GetRValue(colour);
    }
}

// At 16 bits the colour is quantized first, so any colour that snaps to the pixel's code counts as
// equal.
bool CFilter::PixelEquals(const uint8_t* p, int c, COLORREF colour) {
    if (c == 2) return ReadWord(p) == Code16(colour);
    return p[0] == GetBValue(colour) && p[1] == GetGValue(colour) && p[2] == GetRValue(colour);
}

bool CFilter::IsMaskSelected(const uint8_t* p, int c) {
    // The bytes 0x00, 0xF8 are word 0xF800 in little-endian order, pure red; the wider test is the
    // same pure red in blue, green, red order.
    if (c == 2) return p[0] == 0x00 && p[1] == 0xF8;
    return p[0] == 0 && p[1] == 0 && p[2] == 255;
}

int CFilter::GradationRow(const uint8_t* p, int c) {
    if (c == 2) {
        // Built on the first 16-bit call only; C++ runs the static initialisation once.
        static const int* codes = [] {
            static int t[kGradationColourCount];
            for (int i = 0; i < kGradationColourCount; ++i) t[i] = Code16(GradationColours[i]);
            return t;
        }();
        int w = ReadWord(p);
        // If two gradation colours share a 16-bit code, the earlier index wins.
        for (int i = 0; i < kGradationColourCount; ++i)
            if (w == codes[i]) return i;
        return -1;
    }
    for (int i = 0; i < kGradationColourCount; ++i) {
        COLORREF k = GradationColours[i];
        if (p[0] == GetBValue(k) && p[1] == GetGValue(k) && p[2] == GetRValue(k)) return i;
    }
    return -1;
}

// ---- HLS colour model ---------------------------------------------------------------

void CFilter::RgbToHls(int red, int green, int blue, int& hue, int& lightness, int& saturation) {
    int mx = red > green ? red : green;
    if (blue > mx) mx = blue;
    int mn = red < green ? red : green;
    if (blue < mn) mn = blue;
    // Rounded to the nearest: RGB_MAX is half the divisor.
    lightness = ((mx + mn) * HLS_MAX + RGB_MAX) / (2 * RGB_MAX);
    if (mx == mn) {
        saturation = 0;
        hue = HUE_UNDEFINED;
        return;
    }
    int d = mx - mn;
    // The saturation divisor is the sum of extremes in the darker half and its complement in the
    // lighter half.
    int s = (lightness <= HLS_MAX / 2) ? mx + mn : 2 * RGB_MAX - mx - mn;
    saturation = (d * HLS_MAX + s / 2) / s;
    int rdelta = ((mx - red) * (HLS_MAX / 6) + d / 2) / d;
    int gdelta = ((mx - green) * (HLS_MAX / 6) + d / 2) / d;
    int bdelta = ((mx - blue) * (HLS_MAX / 6) + d / 2) / d;
    // Pure red (RGB_MAX, 0, 0): rdelta is 0 and gdelta equals bdelta, so hue is 0 and saturation
    // is HLS_MAX.
    if (red == mx)
        hue = bdelta - gdelta;
    else if (green == mx)
        hue = HLS_MAX / 3 + rdelta - bdelta;
    else
        hue = 2 * HLS_MAX / 3 + gdelta - rdelta;
    if (hue < 0) hue += HLS_MAX;
    // A hue of exactly HLS_MAX is kept.
    if (hue > HLS_MAX) hue -= HLS_MAX;
}

// The channel ramps from lo to hi over the first sixth, holds hi until half, ramps down until two
// thirds and stays lo after; the shifted hue is wrapped by one turn.
int CFilter::HueToRgb(int lo, int hi, int hue) {
    if (hue < 0) hue += HLS_MAX;
    if (hue > HLS_MAX) hue -= HLS_MAX;
    if (hue < HLS_MAX / 6) return lo + ((hi - lo) * hue + HLS_MAX / 12) / (HLS_MAX / 6);
    if (hue < HLS_MAX / 2) return hi;
    if (hue < 2 * HLS_MAX / 3)
        return lo + ((hi - lo) * (2 * HLS_MAX / 3 - hue) + HLS_MAX / 12) / (HLS_MAX / 6);
    return lo;
}

void CFilter::HlsToRgb(int saturation, int lightness, int hue, int& red, int& green, int& blue) {
    if (saturation == 0) {
        // A grey is truncated, not rounded like the coloured path.
        red = green = blue = lightness * RGB_MAX / HLS_MAX;
        return;
    }
    int hi;
    if (lightness <= HLS_MAX / 2)
        hi = (lightness * (HLS_MAX + saturation) + HLS_MAX / 2) / HLS_MAX;
    else
        hi = lightness + saturation - (lightness * saturation + HLS_MAX / 2) / HLS_MAX;
    // lo mirrors hi around lightness.
    int lo = 2 * lightness - hi;
    // Red reads the hue a third ahead and blue a third behind, which HueToRgb wraps back into
    // range.
    red = (HueToRgb(lo, hi, hue + HLS_MAX / 3) * RGB_MAX + HLS_MAX / 2) / HLS_MAX;
    green = (HueToRgb(lo, hi, hue) * RGB_MAX + HLS_MAX / 2) / HLS_MAX;
    blue = (HueToRgb(lo, hi, hue - HLS_MAX / 3) * RGB_MAX + HLS_MAX / 2) / HLS_MAX;
}

// ---- neighbour offsets ----------------------------------------------------------------

int CFilter::NeighbourOffsets(int x, int y, int width, int height, int stride, int c, int n,
                              int* table) {
    // table needs n * n entries, filled row by row with byte offsets from the buffer start, or -1
    // outside the picture. Example: n = 3 at (0, 0) gives -1 for the whole top row and 0 for the
    // centre; an even n reaches one more pixel right and down.
    if (n < 1 || n > kMaxFilterWindow || table == nullptr) return 0;
    int half = (n - 1) / 2;
    for (int i = 0; i < n; ++i) {
        int py = y + i - half;
        for (int j = 0; j < n; ++j) {
            int px = x + j - half;
            bool inside = px >= 0 && py >= 0 && px < width && py < height;
            table[i * n + j] = inside ? px * c + py * stride : -1;
        }
    }
    return 1;
}
