// The records that copy pixels are held to what their playback draws
// quickly. Playback makes bitmaps for a copy before it draws: the source
// bitmap the record carries (a stretch converts it too), its mask (a bitmap
// and a brush), and for a masked or turned copy two or three bitmaps of the
// copy's extent, whatever the mapping; their pixels, not what is drawn, take
// its time and memory, so together they stay within 2^21 pixels made. What
// a copy draws is clipped to the surface, and is held by its coordinates and
// the reach of the frame. Each record is tried at its bound, accepted and
// drawn as the program draws pictures, and just past it, refused.
#include <gtest/gtest.h>
#include "core/picture_check.h"
#include "core/picture_io.h"
#include "tests/core/metafile_draw_support.h"
#include <functional>
#include <string>
#include <utility>

using namespace metafiletest;

namespace {

class MetafileBlit : public MetafileDrawTest {
protected:
    MetafileBlit() : MetafileDrawTest("metafileblit") {}
};

uint32_t U(int v) { return (uint32_t)v; }

const uint32_t kSrcCopy = 0xCC0020;
// The pixels one copy's playback may make.
const int kMade = 1 << 21;

// ---- enhanced metafiles ------------------------------------------------------

// A bitmap a record carries, as 32-bit fields: its info and its rows.
struct Dib {
    std::vector<uint32_t> info, bits;
};

// w x h pixels of `bits` a pixel, uncompressed; up to 8 bits, two colours.
Dib Bitmap(uint32_t w, uint32_t h, uint32_t bits = 1)
{
    Dib d;
    d.info = {40, w, h, 1 | (bits << 16), 0, 0, 0, 0, bits <= 8 ? 2u : 0u, 0};
    if (bits <= 8)
        d.info.insert(d.info.end(), {0, 0xFFFFFF});
    d.bits.assign((size_t)((w * bits + 31) / 32) * h, 0x55555555);
    return d;
}

// The record of `type` with its fixed fields, then each bitmap: the four
// fields from the index given take its info's offset and size and its
// rows' offset and size.
EmfRecord Carrying(uint32_t type, std::vector<uint32_t> f, const std::vector<std::pair<size_t, Dib>>& bitmaps)
{
    for (const auto& b : bitmaps) {
        f[b.first] = U(8 + 4 * (int)f.size());
        f[b.first + 1] = U(4 * (int)b.second.info.size());
        f.insert(f.end(), b.second.info.begin(), b.second.info.end());
        f[b.first + 2] = U(8 + 4 * (int)f.size());
        f[b.first + 3] = U(4 * (int)b.second.bits.size());
        f.insert(f.end(), b.second.bits.begin(), b.second.bits.end());
    }
    return {type, f};
}

std::vector<uint32_t> operator+(std::vector<uint32_t> a, const std::vector<uint32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The world transform of a record's source: none.
std::vector<uint32_t> Unturned()
{
    const uint32_t one = FloatBits(1);
    return {one, 0, 0, one, 0, 0};
}

// The operation of each copy of a source: a plain copy, an alpha blend of a
// constant 128, a copy leaving out the colour 0x030201.
uint32_t OperationOf(uint32_t type)
{
    return type == 114 ? 0x00800000u : type == 116 ? 0x030201u : kSrcCopy;
}

// A copy (BITBLT 76, STRETCHBLT 77, ALPHABLEND 114, TRANSPARENTBLT 116) of
// sw x sh of the source onto w x h at (0, 0).
EmfRecord SourceCopy(uint32_t type, int w, int h, const Dib& source, int sw, int sh)
{
    std::vector<uint32_t> f = std::vector<uint32_t>{0, 0, U(w - 1), U(h - 1), 0, 0, U(w), U(h), OperationOf(type), 0, 0} +
                              Unturned() + std::vector<uint32_t>(6, 0);
    if (type != 76)
        f.insert(f.end(), {U(sw), U(sh)});
    return Carrying(type, f, {{19, source}});
}

// A masked copy (MASKBLT) of w x h at (0, 0), with the mask given or none
// (no fields set); `left` is the left edge of its bounds.
EmfRecord MaskedCopy(int w, int h, const Dib& source, const Dib* mask, int left = 0)
{
    const uint32_t withPattern = 0xF0CC0020;   // the source where the mask is set, the brush elsewhere
    std::vector<uint32_t> f = std::vector<uint32_t>{U(left), 0, U(w - 1), U(h - 1), 0, 0, U(w), U(h), withPattern, 0, 0} +
                              Unturned() + std::vector<uint32_t>(13, 0);
    std::vector<std::pair<size_t, Dib>> bitmaps = {{19, source}};
    if (mask)
        bitmaps.push_back({26, *mask});
    return Carrying(78, f, bitmaps);
}

// A turned copy (PLGBLT) of w x h of the source onto the parallelogram of
// (0, 0), (64, 8) and (8, 32), with the mask given or none; `left` is the
// left edge of its bounds.
EmfRecord TurnedCopy(int w, int h, const Dib& source, const Dib* mask, int left = 0)
{
    std::vector<uint32_t> f = std::vector<uint32_t>{U(left), 0, 64, 32, 0, 0, 64, 8, 8, 32, 0, 0, U(w), U(h)} + Unturned() +
                              std::vector<uint32_t>(13, 0);
    std::vector<std::pair<size_t, Dib>> bitmaps = {{22, source}};
    if (mask)
        bitmaps.push_back({29, *mask});
    return Carrying(79, f, bitmaps);
}

// Bits stretched (STRETCHDIBITS) from sw x sh of the source onto w x h at (0, 0).
EmfRecord StretchedBits(int w, int h, const Dib& source, int sw, int sh)
{
    return Carrying(81, {0, 0, U(w - 1), U(h - 1), 0, 0, 0, 0, U(sw), U(sh), 0, 0, 0, 0, 0, kSrcCopy, U(w), U(h)},
                    {{10, source}});
}

// Bits set on the device (SETDIBITSTODEVICE): w x h of the source at (0, 0).
EmfRecord BitsSet(int w, int h, const Dib& source)
{
    return Carrying(80, {0, 0, U(w - 1), U(h - 1), 0, 0, 0, 0, U(w), U(h), 0, 0, 0, 0, 0, 0, 8}, {{10, source}});
}

// The bytes of the record alone.
int RecordBytes(const EmfRecord& r) { return 8 + 4 * (int)r.fields.size(); }

struct Bound {
    const char* what;
    std::function<Bytes(int n)> make;
    int inside, outside;
};

} // namespace

// What one copy's playback makes stays within 2^21 pixels: its source
// bitmap, its mask twice (a bitmap and a brush), and a masked copy's two
// bitmaps and a turned copy's three of its extent, each tried with the rest
// of 8 x 8. A masked or turned copy without a mask is played with a mask
// read from the record's own first fields: its size wide and as many rows as
// its bounds' left edge.
TEST_F(MetafileBlit, EveryCopyMakesAtMostTheBitmapsPlaybackMakesQuickly)
{
    const Dib small = Bitmap(8, 8), mask = Bitmap(8, 8);
    auto emf = [](const EmfRecord& r) { return MakeEmf({r}); };
    // Each source copy's source of 2,048 x n pixels.
    auto sourced = [&](uint32_t type) {
        return [=](int n) {
            const Dib source = Bitmap(2048, U(n));
            return emf(type == 81 ? StretchedBits(8, 8, source, 2048, n) : SourceCopy(type, 8, 8, source, 2048, n));
        };
    };
    // Without a mask, the left edge at which the mask read from the record
    // (its size wide) and the rest (`rest` pixels) make 2^21 pixels.
    const int maskedBytes = RecordBytes(MaskedCopy(8, 8, small, nullptr));
    const int turnedBytes = RecordBytes(TurnedCopy(8, 8, small, nullptr));
    auto leftEdge = [](int bytes, int rest) { return (kMade - rest) / (2 * bytes); };
    const int maskedEdge = leftEdge(maskedBytes, 64 + 2 * 64), turnedEdge = leftEdge(turnedBytes, 64 + 3 * 64);
    const Bound bounds[] = {
        {"bit copy's source of 2,048 x n", sourced(76), 1024, 1025},
        {"stretched copy's source of 2,048 x n", sourced(77), 1024, 1025},
        {"stretched bits' source of 2,048 x n", sourced(81), 1024, 1025},
        {"alpha blend's source of 2,048 x n", sourced(114), 1024, 1025},
        {"transparent copy's source of 2,048 x n", sourced(116), 1024, 1025},
        // 2,048 n + 64 x 2 (the mask) + 64 x 2 (the extent)
        {"masked copy's source of 2,048 x n",
         [&](int n) { return emf(MaskedCopy(8, 8, Bitmap(2048, U(n)), &mask)); }, 1023, 1024},
        {"masked copy's mask of 2,048 x n",
         [&](int n) {
             const Dib big = Bitmap(2048, U(n));
             return emf(MaskedCopy(8, 8, small, &big));
         },
         511, 512},
        {"masked copy of 1,024 x n", [&](int n) { return emf(MaskedCopy(1024, n, small, &mask)); }, 1023, 1024},
        {"masked copy without a mask, bounds' left edge n",
         [&](int n) { return emf(MaskedCopy(8, 8, small, nullptr, n)); }, maskedEdge, maskedEdge + 1},
        {"masked copy without a mask, bounds' left edge -n",
         [&](int n) { return emf(MaskedCopy(8, 8, small, nullptr, -n)); }, maskedEdge, maskedEdge + 1},
        // 2,048 n + 64 x 2 (the mask) + 64 x 3 (the extent)
        {"turned copy's source of 2,048 x n",
         [&](int n) { return emf(TurnedCopy(8, 8, Bitmap(2048, U(n)), &mask)); }, 1023, 1024},
        {"turned copy's mask of 2,048 x n",
         [&](int n) {
             const Dib big = Bitmap(2048, U(n));
             return emf(TurnedCopy(8, 8, small, &big));
         },
         511, 512},
        {"turned copy of 1,024 x n", [&](int n) { return emf(TurnedCopy(1024, n, small, &mask)); }, 682, 683},
        {"turned copy of n x 1,024", [&](int n) { return emf(TurnedCopy(n, 1024, small, &mask)); }, 682, 683},
        {"turned copy of -1,024 x n", [&](int n) { return emf(TurnedCopy(-1024, n, small, &mask)); }, 682, 683},
        {"turned copy without a mask, bounds' left edge n",
         [&](int n) { return emf(TurnedCopy(8, 8, small, nullptr, n)); }, turnedEdge, turnedEdge + 1},
    };
    for (const Bound& b : bounds) {
        const Bytes inside = b.make(b.inside), outside = b.make(b.outside);
        EXPECT_EQ(CheckPictureBytes(inside.data(), inside.size()), PictureFormat::Emf) << b.what << ", n " << b.inside;
        EXPECT_TRUE(DrawsEverywhere(inside)) << b.what << ", n " << b.inside;
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << b.what << ", n " << b.outside;
    }
}

// The input of the issue, rebuilt at its 564 bytes: a turned copy in a
// 96 x 96 picture of an 8 x 8 source with a mask, 0x400000 columns (or
// rows) of the source taken. Played, it made three bitmaps of 2^25 pixels,
// for seconds and hundreds of megabytes. It is refused; the same copy of the
// source's own 8 x 8 draws.
TEST_F(MetafileBlit, TheTurnedCopyOfFourMillionColumnsOfAnEightPixelSourceIsRefused)
{
    const Dib mask = Bitmap(8, 8);
    auto file = [&](int cx, int cy) {
        EmfRecord r = TurnedCopy(cx, cy, Bitmap(8, 8, 24), &mask);
        r.fields.push_back(0);   // what follows the mask's rows in the record
        return MakeEmf({r}, 2540, 2540);
    };
    const Bytes sound = file(8, 8);
    ASSERT_EQ(sound.size(), 564u);
    EXPECT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Emf);
    EXPECT_TRUE(DrawsEverywhere(sound));
    for (const Bytes& b : {file(0x400000, 8), file(8, 0x400000)}) {
        ASSERT_EQ(b.size(), 564u);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown);
        EXPECT_EQ(LoadPictureFromBytes(b.data(), b.size()), nullptr);
    }
}

// The copies playback draws only where they land on the surface, whatever
// their extents (it clips them first): each at the largest extents a record
// may give, 2^22 units of its source and destination, in a window of 2^22
// units on the frame (so within reach), draws; one unit more is refused.
// Carried past 2^31 device pixels (by a world transform of 1,000, turned or
// not) a stretch never finishes: the frame's reach refuses it.
TEST_F(MetafileBlit, CopiesDrawnWhereTheyLandTakeExtentsUpTo2To22Units)
{
    const Dib small = Bitmap(8, 8, 32);
    struct Extent {
        const char* what;
        std::function<EmfRecord(int e)> copy;
    };
    const Extent copies[] = {
        {"bit copy", [&](int e) { return SourceCopy(76, e, e, small, 0, 0); }},
        {"stretched copy", [&](int e) { return SourceCopy(77, e, e, small, e, e); }},
        {"stretched copy shrinking", [&](int e) { return SourceCopy(77, 64, 64, small, e, e); }},
        {"alpha blend", [&](int e) { return SourceCopy(114, e, e, small, e, e); }},
        {"transparent copy", [&](int e) { return SourceCopy(116, e, e, small, e, e); }},
        {"stretched bits", [&](int e) { return StretchedBits(e, e, small, e, e); }},
        {"stretched bits shrinking", [&](int e) { return StretchedBits(64, 64, small, e, e); }},
        {"bits set", [&](int e) { return BitsSet(e, e, small); }},
    };
    const int bound = 1 << 22;
    for (const Extent& c : copies) {
        auto file = [&](int e) {
            return MakeEmf({{17, {8}}, {9, {U(bound), U(bound)}}, {11, {64, 32}}, c.copy(e)});
        };
        const Bytes inside = file(bound), outside = file(bound + 1);
        EXPECT_EQ(CheckPictureBytes(inside.data(), inside.size()), PictureFormat::Emf) << c.what;
        EXPECT_TRUE(DrawsEverywhere(inside)) << c.what;
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << c.what;
    }
    const EmfRecord worlds[] = {{35, {FloatBits(1000), 0, 0, FloatBits(1000), 0, 0}},
                                {35, {FloatBits(800), FloatBits(600), FloatBits(-600), FloatBits(800), 0, 0}}};
    for (const EmfRecord& world : worlds) {
        for (const Extent& c : copies) {
            const Bytes b = MakeEmf({world, c.copy(bound)});
            EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what << " in a world of 1,000";
        }
    }
}

// An alpha blend's source is copied into a DIB section as the record's bits
// come: a compressed source makes no section (playback then writes through a
// null pointer) and bits past the section's rows are written past it. Both
// are refused; the blend of a source as the system records it, of bit fields
// too, draws.
TEST_F(MetafileBlit, AlphaBlendsOfSourcesASectionCannotTakeAreRefused)
{
    Dib rle = Bitmap(8, 8, 8);
    rle.info[4] = 1;   // BI_RLE8: the end of the bitmap at once
    rle.info[5] = 2;
    rle.bits = {0x00000100};
    Dib longer = Bitmap(8, 8, 32);
    longer.bits.resize(longer.bits.size() + 16, 0);
    Dib fields = Bitmap(8, 8, 32);
    fields.info = {40, 8, 8, 1 | (32 << 16), 3, 0, 0, 0, 0, 0, 0xFF0000, 0xFF00, 0xFF};
    const std::pair<const char*, Dib> sound[] = {{"32 bits", Bitmap(8, 8, 32)}, {"bit fields", fields}, {"1 bit", Bitmap(8, 8)}};
    for (const auto& c : sound) {
        const Bytes b = MakeEmf({SourceCopy(114, 8, 8, c.second, 8, 8)});
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Emf) << c.first;
        EXPECT_TRUE(DrawsEverywhere(b)) << c.first;
    }
    const std::pair<const char*, Dib> hostile[] = {{"compressed", rle}, {"64 bytes past its rows", longer}};
    for (const auto& c : hostile) {
        const Bytes b = MakeEmf({SourceCopy(114, 8, 8, c.second, 8, 8)});
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.first;
    }
}

// ---- Windows metafiles -------------------------------------------------------

namespace {

void PutWords(std::vector<uint16_t>& w, uint32_t v)
{
    w.push_back((uint16_t)v);
    w.push_back((uint16_t)(v >> 16));
}

// A packed bitmap as words: w x h at `bits` a pixel, its header naming
// `named` colours (0 leaves them to the bit count), a table of `table`
// colours, then its rows of 0x55, or the run-length bytes given (BI_RLE8).
std::vector<uint16_t> PackedDib(uint32_t w, uint32_t h, uint32_t bits, uint32_t named, uint32_t table,
                                const std::vector<uint8_t>& runs = {})
{
    std::vector<uint16_t> d;
    for (uint32_t v : {40u, w, h})
        PutWords(d, v);
    d.insert(d.end(), {1, (uint16_t)bits});
    for (uint32_t v : {runs.empty() ? 0u : 1u, (uint32_t)runs.size(), 0u, 0u, named, 0u})
        PutWords(d, v);
    for (uint32_t i = 0; i < table; ++i)
        PutWords(d, i * 0x010101u);
    if (runs.empty()) {
        d.resize(d.size() + (size_t)((w * bits + 31) / 32) * 2 * h, 0x5555);
    } else {
        for (size_t k = 0; k < runs.size(); k += 2)
            d.push_back((uint16_t)(runs[k] | (k + 1 < runs.size() ? runs[k + 1] << 8 : 0)));
    }
    return d;
}

std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The copies of a packed bitmap, w x h of it at (0, 0): DIBBITBLT,
// DIBSTRETCHBLT, STRETCHDIB and SETDIBTODEV (of every scan).
const uint32_t kDibCopies[] = {0x0940, 0x0B41, 0x0F43, 0x0D33};

WmfRecord DibCopy(uint32_t function, int w, int h, const std::vector<uint16_t>& dib)
{
    const uint16_t cw = (uint16_t)w, ch = (uint16_t)h;
    switch (function) {
    case 0x0940: return {function, std::vector<uint16_t>{0x0020, 0x00CC, 0, 0, ch, cw, 0, 0} + dib};
    case 0x0B41: return {function, std::vector<uint16_t>{0x0020, 0x00CC, ch, cw, 0, 0, ch, cw, 0, 0} + dib};
    case 0x0F43: return {function, std::vector<uint16_t>{0x0020, 0x00CC, 0, ch, cw, 0, 0, ch, cw, 0, 0} + dib};
    default: return {function, std::vector<uint16_t>{0, ch, 0, 0, 0, ch, cw, 0, 0} + dib};
    }
}

const char* DibCopyName(uint32_t function)
{
    switch (function) {
    case 0x0940: return "bit copy of a packed bitmap";
    case 0x0B41: return "stretched copy of a packed bitmap";
    case 0x0F43: return "stretched bits";
    default: return "bits set";
    }
}

// A bit copy (BITBLT) of an old bitmap of w x h of 1 bit a pixel, in the
// layout playback reads (the operation in one word, the bitmap from word 7),
// which the format's layout reads as a bitmap of one row from word 8.
WmfRecord OldBitmapCopy(int w, int h)
{
    std::vector<uint16_t> p = {0x00CC, 0, 0, 8, 8, 0, 0, (uint16_t)w, (uint16_t)h, 8, 1, 1};
    p.resize(p.size() + (size_t)((w + 15) / 16) * h, 0x0101);
    return {0x0922, p};
}

} // namespace

// The Windows metafile's copies are converted into enhanced ones that carry
// their bitmap: a bit copy's old bitmap and the packed bitmaps every copy but
// the bits set on the device stretches, held as the enhanced records are to
// 2^21 pixels (bits set are drawn only where they land).
TEST_F(MetafileBlit, WindowsMetafileCopiesCarryAtMostTheBitmapsPlaybackMakesQuickly)
{
    std::vector<Bound> bounds = {
        {"bit copy's old bitmap of 2,048 x n", [](int n) { return MakeWmf({OldBitmapCopy(2048, n)}); }, 1024, 1025},
    };
    for (uint32_t f : {0x0940u, 0x0B41u, 0x0F43u})
        bounds.push_back({DibCopyName(f), [f](int n) { return MakeWmf({DibCopy(f, 8, 8, PackedDib(2048, U(n), 1, 2, 2))}); },
                          1024, 1025});
    for (const Bound& b : bounds) {
        const Bytes inside = b.make(b.inside), outside = b.make(b.outside);
        EXPECT_EQ(CheckPictureBytes(inside.data(), inside.size()), PictureFormat::Wmf) << b.what << ", n " << b.inside;
        EXPECT_TRUE(DrawsEverywhere(inside)) << b.what << ", n " << b.inside;
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << b.what << ", n " << b.outside;
    }
}

// Every copy a Windows metafile makes lands within reach of its frame of
// 96 x 48 pixels: drawn 6,144 pixels wide from its left edge it draws, a
// pixel wider it is refused.
TEST_F(MetafileBlit, WindowsMetafileCopiesLandWithinReachOfTheFrame)
{
    const std::vector<uint16_t> small = PackedDib(8, 8, 32, 0, 0);
    std::vector<std::pair<std::string, std::function<WmfRecord(int w)>>> copies;
    for (uint32_t f : kDibCopies)
        copies.push_back({DibCopyName(f), [f, &small](int w) { return DibCopy(f, w, 8, small); }});
    // A stretched copy (STRETCHBLT) of an old bitmap: playback reads no
    // bitmap of it where the format's layout has one (its first word is 0).
    copies.push_back({"stretched copy of an old bitmap", [](int w) {
                          std::vector<uint16_t> p = {0x0020, 0x00CC, 8, 8, 0, 0, 8, (uint16_t)w, 0, 0, 0, 8, 8, 2, 0x0101, 0, 0};
                          p.resize(p.size() + 8, 0x00FF);
                          return WmfRecord{0x0B23, p};
                      }});
    copies.push_back({"pattern copy", [](int w) { return WmfRecord{0x061D, {0x0021, 0x00F0, 8, (uint16_t)w, 0, 0}}; }});
    for (const auto& c : copies) {
        const Bytes inside = MakeWmf({c.second(6144)}), outside = MakeWmf({c.second(6145)});
        EXPECT_EQ(CheckPictureBytes(inside.data(), inside.size()), PictureFormat::Wmf) << c.first;
        EXPECT_TRUE(DrawsEverywhere(inside)) << c.first;
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << c.first;
    }
}

// The conversion of a Windows metafile breaks the system's heap on a copy
// of a packed bitmap of 8 bits a pixel that leaves its colour count to the
// bit count, and on one compressed (BI_RLE8): both are refused in every
// copy. The same bitmap naming its 256 colours is converted and draws, and
// a brush made of it (no copy) still draws.
TEST_F(MetafileBlit, WindowsMetafileCopiesOfBitmapsTheConversionBreaksOnAreRefused)
{
    // Eight rows of eight pixels of colour 5, each ended, then the bitmap's end.
    std::vector<uint8_t> runs;
    for (int row = 0; row < 8; ++row)
        runs.insert(runs.end(), {8, 5, 0, 0});
    runs.insert(runs.end(), {0, 1});
    const std::vector<uint16_t> implicit = PackedDib(8, 8, 8, 0, 256), named = PackedDib(8, 8, 8, 256, 256);
    const std::vector<uint16_t> compressed = PackedDib(8, 8, 8, 256, 256, runs);
    for (uint32_t f : kDibCopies) {
        const Bytes sound = MakeWmf({DibCopy(f, 8, 8, named)});
        EXPECT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Wmf) << DibCopyName(f);
        EXPECT_TRUE(DrawsEverywhere(sound)) << DibCopyName(f);
        for (const auto& hostile : {std::make_pair("colours left to the bit count", implicit),
                                    std::make_pair("compressed", compressed)}) {
            const Bytes b = MakeWmf({DibCopy(f, 8, 8, hostile.second)});
            EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << DibCopyName(f) << ", " << hostile.first;
        }
    }
    // DIBCREATEPATTERNBRUSH of the bitmap, selected, and a box filled with it.
    const Bytes brush = MakeWmf({{0x0142, std::vector<uint16_t>{5, 0} + implicit}, {0x012D, {0}}, {0x041B, {40, 80, 0, 0}}});
    EXPECT_EQ(CheckPictureBytes(brush.data(), brush.size()), PictureFormat::Wmf);
    EXPECT_TRUE(DrawsEverywhere(brush));
}
