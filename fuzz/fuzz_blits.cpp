// Metafile records that carry bitmaps, turn copies and draw arcs, as the
// system records them, with one of the values playback is most sensitive to:
// bitmap offsets set while their sizes are 0, a turned copy's bounds and
// source transform, and arc radii, each on both sides of the walk's limits.
#include "fuzz/fuzz.h"
#include <windows.h>
#include <cstring>

namespace {

uint32_t Get32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(v >> (8 * i));
}

uint32_t FloatBits(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// Every record that carries a bitmap, drawn from a memory device of 8 x 8
// pixels and an 8 x 8 mask: copies with and without a source or a mask,
// bits set and stretched, a pattern brush; and an angle arc.
Bytes RecordedBlits()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB};
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP source = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits)
        std::memset(bits, 0x80, 8 * 8 * 4);
    HGDIOBJ old = SelectObject(memory, source);
    const uint16_t rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
    PatBlt(dc, 0, 0, 10, 10, PATCOPY);
    BitBlt(dc, 0, 0, 8, 8, memory, 0, 0, SRCCOPY);
    StretchBlt(dc, 0, 0, 16, 16, memory, 0, 0, 8, 8, SRCCOPY);
    MaskBlt(dc, 0, 20, 8, 8, memory, 0, 0, mono, 0, 0, MAKEROP4(SRCCOPY, PATCOPY));
    MaskBlt(dc, 10, 20, 8, 8, memory, 0, 0, nullptr, 0, 0, MAKEROP4(SRCCOPY, PATCOPY));
    POINT turned[3] = {{50, 50}, {60, 52}, {48, 60}};
    PlgBlt(dc, turned, memory, 0, 0, 8, 8, mono, 0, 0);
    PlgBlt(dc, turned, memory, 0, 0, 8, 8, nullptr, 0, 0);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 128, 0};
    GdiAlphaBlend(dc, 20, 20, 16, 8, memory, 0, 0, 8, 8, blend);
    GdiTransparentBlt(dc, 0, 40, 16, 16, memory, 0, 0, 8, 8, RGB(1, 2, 3));
    const uint32_t px[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    BITMAPINFO small = {};
    small.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB};
    SetDIBitsToDevice(dc, 30, 0, 2, 2, 0, 0, 0, 2, px, &small, DIB_RGB_COLORS);
    StretchDIBits(dc, 30, 10, 20, 20, 0, 0, 2, 2, px, &small, DIB_RGB_COLORS, SRCCOPY);
    struct {
        BITMAPINFOHEADER h;
        uint32_t px[64];
    } packed = {bi.bmiHeader, {}};
    HBRUSH brush = CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 10, 10);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    AngleArc(dc, 50, 50, 20, 0, 90);
    SelectObject(memory, old);
    DeleteObject(mono);
    DeleteObject(source);
    DeleteDC(memory);
    return ClosedMetafileBytes(dc);
}

// Where each record keeps its bitmaps' info offsets (the info size, the bits
// offset and size follow).
struct BitmapFields {
    uint32_t type;
    uint32_t count;
    uint32_t at[2];
};

const BitmapFields kBitmapFields[] = {
    {76, 1, {84}},       // BITBLT
    {77, 1, {84}},       // STRETCHBLT
    {78, 2, {84, 112}},  // MASKBLT: source, mask
    {79, 2, {96, 124}},  // PLGBLT: source, mask
    {80, 1, {48}},       // SETDIBITSTODEVICE
    {81, 1, {48}},       // STRETCHDIBITS
    {94, 1, {16}},       // CREATEDIBPATTERNBRUSHPT
    {114, 1, {84}},      // ALPHABLEND
    {116, 1, {84}},      // TRANSPARENTBLT
};

} // namespace

Bytes HostileBlitRecords(const std::function<size_t(size_t)>& below)
{
    static const Bytes recorded = RecordedBlits();
    Bytes m = recorded;
    std::vector<std::pair<size_t, uint32_t>> records;   // where, type
    for (size_t at = 0; at + 8 <= m.size();) {
        const uint32_t size = Get32(m, at + 4);
        if (size < 8 || size > m.size() - at)
            break;
        records.push_back({at, Get32(m, at)});
        at += size;
    }
    auto pick = [&](uint32_t type) {
        std::vector<size_t> of;
        for (const auto& r : records)
            if (r.second == type)
                of.push_back(r.first);
        return of.empty() ? (size_t)0 : of[below(of.size())];
    };
    switch (below(4)) {
    case 0: {   // a bitmap's offsets set while its sizes are 0, or its sizes 0 alone
        const BitmapFields& f = kBitmapFields[below(sizeof kBitmapFields / sizeof kBitmapFields[0])];
        const size_t at = pick(f.type);
        if (!at)
            break;
        const size_t info = at + f.at[below(f.count)];
        const uint32_t size = Get32(m, at + 4);
        const uint32_t offsets[] = {0, 8, size - 4, size, size + 4, 100001, 0x400000, 0xFFFFFFF0, Get32(m, info)};
        Put32(m, info + 4, 0);
        Put32(m, info + 12, 0);
        switch (below(3)) {
        case 0: Put32(m, info, offsets[below(sizeof offsets / sizeof offsets[0])]); break;
        case 1: Put32(m, info + 8, offsets[below(sizeof offsets / sizeof offsets[0])]); break;
        default: break;   // the offsets kept
        }
        break;
    }
    case 1: {   // a turned copy's bounds
        const size_t at = pick(79);
        const uint32_t bounds[] = {32767, 32768, (uint32_t)-32767, (uint32_t)-32768, 1 << 20, (uint32_t)-(1 << 20),
                                   0x400000, 0x7FFFFFFF, 0x80000000, 0};
        if (at)
            Put32(m, at + 8 + 4 * below(4), bounds[below(sizeof bounds / sizeof bounds[0])]);
        break;
    }
    case 2: {   // a turned copy's source transform
        const size_t at = pick(79);
        const float values[] = {0, 1000, 1000.5f, -1000, -1000.5f, 1e6f, 1e9f, -1e9f, 4194304, 4194816, 1e30f};
        if (at)
            Put32(m, at + 64 + 4 * below(6),
                  below(8) ? FloatBits(values[below(sizeof values / sizeof values[0])]) : 0x7FC00000);   // or NaN
        break;
    }
    default: {   // an arc's radius
        const size_t at = pick(41);
        const uint32_t radii[] = {0, 320, 321, 800, 801, 1 << 19, (1 << 19) + 1, 1 << 20, 1 << 22, 0x80000000,
                                  0xFFFFFFFF};
        if (at)
            Put32(m, at + 16, radii[below(sizeof radii / sizeof radii[0])]);
        break;
    }
    }
    return m;
}
