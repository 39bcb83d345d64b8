// TIFFs are walked before GDI+ decodes them: the header and every image
// directory, in both byte orders, with their values, strips and sizes.
#include <gtest/gtest.h>
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "tests/core/doc_test_support.h"
#include <algorithm>

using namespace doctest;

namespace {

using Bytes = std::vector<unsigned char>;

class TiffCheck : public OleFolderTest {
protected:
    TiffCheck() : OleFolderTest("tiffcheck") {}
};

const uint32_t kPixelsAt = 0xFFFFFFFF;   // a strip offset filled in with where the pixels lie

struct Entry {
    uint16_t tag, type;
    uint32_t count, value;   // a short's or long's value, else an offset
};

// A 4 x 3 grey TIFF of one uncompressed strip (pixel = 20 x + 60 y), its
// directory at 8, then the pixels; `change` edits the entries first.
struct TiffSpec {
    bool big = false;
    std::vector<Entry> entries = {
        {256, 3, 1, 4},           // width
        {257, 3, 1, 3},           // height
        {258, 3, 1, 8},           // bits per sample
        {259, 3, 1, 1},           // no compression
        {262, 3, 1, 1},           // black is zero
        {273, 4, 1, kPixelsAt},   // strip offsets
        {277, 3, 1, 1},           // samples per pixel
        {278, 3, 1, 3},           // rows per strip
        {279, 4, 1, 12},          // strip byte counts
    };
    uint32_t next = 0;
    int entryCount = -1;          // written in place of the real count when set

    Entry* Find(uint16_t tag)
    {
        for (Entry& e : entries)
            if (e.tag == tag)
                return &e;
        return nullptr;
    }
    void Set(uint16_t tag, uint16_t type, uint32_t value)
    {
        Entry* e = Find(tag);
        if (e) {
            e->type = type;
            e->value = value;
        } else {
            entries.push_back({tag, type, 1, value});
            std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        }
    }
    void Remove(uint16_t tag)
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.tag == tag; }),
                      entries.end());
    }

    Bytes Build() const
    {
        Bytes b;
        auto put16 = [&](uint32_t v) {
            if (big) {
                b.push_back((unsigned char)(v >> 8));
                b.push_back((unsigned char)v);
            } else {
                b.push_back((unsigned char)v);
                b.push_back((unsigned char)(v >> 8));
            }
        };
        auto put32 = [&](uint32_t v) {
            if (big) {
                put16(v >> 16);
                put16(v & 0xFFFF);
            } else {
                put16(v & 0xFFFF);
                put16(v >> 16);
            }
        };
        b.push_back(big ? 'M' : 'I');
        b.push_back(big ? 'M' : 'I');
        put16(42);
        put32(8);
        uint32_t pixelsAt = 8 + 2 + 12 * (uint32_t)entries.size() + 4;
        put16(entryCount >= 0 ? (uint32_t)entryCount : (uint32_t)entries.size());
        for (const Entry& e : entries) {
            put16(e.tag);
            put16(e.type);
            put32(e.count);
            uint32_t v = e.value == kPixelsAt ? pixelsAt : e.value;
            if (e.type == 3 && e.count == 1) {
                put16(v);
                put16(0);
            } else {
                put32(v);
            }
        }
        put32(next);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                b.push_back((unsigned char)(20 * x + 60 * y));
        return b;
    }
};

} // namespace

// The hand-made TIFF is read in both byte orders and keeps its pixels.
TEST_F(TiffCheck, SoundTiffsOfBothByteOrdersDecode)
{
    for (bool big : {false, true}) {
        TiffSpec spec;
        spec.big = big;
        Bytes b = spec.Build();
        ASSERT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Tiff) << big;
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        ASSERT_NE(p, nullptr) << big;
        int w = 0, h = 0;
        std::vector<uint32_t> px = PicturePixels(p, w, h);
        ASSERT_EQ(w, 4);
        ASSERT_EQ(h, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                uint32_t v = 20 * x + 60 * y;
                EXPECT_EQ(px[(size_t)y * 4 + x], (v << 16) | (v << 8) | v) << big << " " << x << "," << y;
            }
        p->Release();
    }
}

TEST_F(TiffCheck, DamagedDirectoriesAndOverLimitSizesAreRefused)
{
    struct Case {
        const char* what;
        void (*change)(TiffSpec&);
    };
    const Case cases[] = {
        {"strip placed past the end", [](TiffSpec& s) { s.Find(273)->value = 0x7FFFFF00; }},
        {"strip running past the end", [](TiffSpec& s) { s.Find(279)->value = 1000; }},
        {"uncompressed strip shorter than its rows", [](TiffSpec& s) { s.Find(279)->value = 5; }},
        {"no strip offsets", [](TiffSpec& s) { s.Remove(273); }},
        {"more strips than offsets", [](TiffSpec& s) { s.Find(278)->value = 1; }},
        {"rows per strip of 0", [](TiffSpec& s) { s.Find(278)->value = 0; }},
        {"entry count past the end", [](TiffSpec& s) { s.entryCount = 0x0FFF; }},
        {"entry count of 0", [](TiffSpec& s) { s.entryCount = 0; }},
        {"values placed past the end", [](TiffSpec& s) { s.entries.push_back({305, 2, 20, 0x7FFFFFF0}); }},
        {"values of an unknown type", [](TiffSpec& s) { s.entries.push_back({305, 99, 1, 0}); }},
        {"next directory past the end", [](TiffSpec& s) { s.next = 0x7FFFFFF0; }},
        {"directory that is its own next", [](TiffSpec& s) { s.next = 8; }},
        {"Exif directory past the end", [](TiffSpec& s) { s.entries.push_back({34665, 4, 1, 0x7FFFFFF0}); }},
        {"Exif directory of a wrong type", [](TiffSpec& s) { s.entries.push_back({34665, 2, 1, 8}); }},
        {"Exif directory that points back to itself", [](TiffSpec& s) { s.entries.push_back({34665, 4, 1, 8}); }},
        {"no width", [](TiffSpec& s) { s.Remove(256); }},
        {"width past the largest side", [](TiffSpec& s) { s.Set(256, 4, 40000); }},
        {"samples past the largest surface",
         [](TiffSpec& s) {
             // 8192 x 8192 of 4 samples of 16 bits in one Deflate strip: only the
             // decoded size is wrong.
             s.Set(256, 4, 8192);
             s.Set(257, 4, 8192);
             s.Set(258, 3, 16);
             s.Set(259, 3, 8);
             s.Set(262, 3, 2);
             s.Set(277, 3, 4);
             s.Set(278, 4, 8192);
         }},
        {"old-style JPEG", [](TiffSpec& s) { s.Set(259, 3, 6); }},
        {"an unknown compression", [](TiffSpec& s) { s.Set(259, 3, 34712); }},
        {"transparency mask", [](TiffSpec& s) { s.Set(262, 3, 4); }},
        {"CIE Lab", [](TiffSpec& s) { s.Set(262, 3, 8); }},
        {"no photometric kind", [](TiffSpec& s) { s.Remove(262); }},
        {"palette without a colour map", [](TiffSpec& s) { s.Set(262, 3, 3); }},
        {"bits per sample of 7", [](TiffSpec& s) { s.Set(258, 3, 7); }},
    };
    for (const Case& c : cases)
        for (bool big : {false, true}) {
            TiffSpec spec;
            spec.big = big;
            c.change(spec);
            Bytes b = spec.Build();
            EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what << (big ? " (MM)" : " (II)");
            IPicture* p = LoadPictureFromBytes(b.data(), b.size());
            EXPECT_EQ(p, nullptr) << c.what;
            if (p)
                p->Release();
        }
}

// A second directory is walked as closely as the first.
TEST_F(TiffCheck, EveryDirectoryOfTheChainIsWalked)
{
    for (bool big : {false, true}) {
        TiffSpec spec;
        spec.big = big;
        Bytes first = spec.Build();
        // A copy of the directory after the pixels, its strip past the end.
        spec.next = (uint32_t)first.size();
        Bytes b = spec.Build();
        size_t ifdBytes = 2 + 12 * spec.entries.size() + 4;
        Bytes second(b.begin() + 8, b.begin() + 8 + ifdBytes);
        b.insert(b.end(), second.begin(), second.end());
        // Its next directory: none.
        std::fill(b.end() - 4, b.end(), 0);
        ASSERT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Tiff) << big;
        // The strip offset entry of the copy is the sixth.
        size_t value = first.size() + 2 + 12 * 5 + 8;
        b[value] = b[value + 1] = b[value + 2] = 0x7F;
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << big;
    }
}

// A directory the image points to (here Exif) is walked too: sound, it is
// accepted; with an entry whose values lie past the end, refused.
TEST_F(TiffCheck, DirectoriesPointedToAreWalked)
{
    for (bool big : {false, true}) {
        TiffSpec plain;
        plain.big = big;
        const Bytes alone = plain.Build();
        const size_t ifdBytes = 2 + 12 * plain.entries.size() + 4;
        TiffSpec spec = plain;
        spec.entries.push_back({34665, 4, 1, (uint32_t)(alone.size() + 12)});
        Bytes b = spec.Build();
        ASSERT_EQ(b.size(), alone.size() + 12);
        b.insert(b.end(), alone.begin() + 8, alone.begin() + 8 + ifdBytes);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Tiff) << big;
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        EXPECT_NE(p, nullptr) << big;
        if (p)
            p->Release();
        // The Exif directory's strip byte count entry (the ninth) becomes
        // 400 longs placed past the end.
        size_t entry = alone.size() + 12 + 2 + 12 * 8;
        Bytes outside = b;
        outside[entry + (big ? 7 : 4)] = 0x90;   // the count: 400 (0x190)
        outside[entry + (big ? 6 : 5)] = 0x01;
        outside[entry + (big ? 8 : 11)] = 0x7F;  // the offset's high byte
        EXPECT_EQ(CheckPictureBytes(outside.data(), outside.size()), PictureFormat::Unknown) << big;
    }
}

// An inserted file is checked as a document's picture is before GDI+ sees
// it, and GDI+ is never given a metafile or an icon, whatever the file's type.
TEST_F(TiffCheck, InsertedFilesAreCheckedBeforeGdiPlusDecodesThem)
{
    TiffSpec sound;
    sound.big = true;
    TiffSpec loop = sound;
    loop.next = 8;
    TiffSpec huge = sound;
    huge.Set(256, 4, 40000);
    // Counts whose bytes a 32-bit size_t cut to 6 and 2.
    TiffSpec bitsWrap = sound;
    *bitsWrap.Find(258) = {258, 3, 0x80000003, 8};
    TiffSpec unitWrap = sound;
    unitWrap.entries.push_back({296, 3, 0x80000001, 8});
    Bytes emf;
    {
        HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        Rectangle(dc, 0, 0, 40, 30);
        HENHMETAFILE h = CloseEnhMetaFile(dc);
        emf.resize(GetEnhMetaFileBits(h, 0, nullptr));
        GetEnhMetaFileBits(h, (UINT)emf.size(), emf.data());
        DeleteEnhMetaFile(h);
    }
    struct Case {
        const char* what;
        Bytes bytes;
        const char* type;
        bool loads;
    };
    const Case cases[] = {
        {"sound big-endian TIFF", sound.Build(), "tiff", true},
        {"TIFF whose directory is its own next", loop.Build(), "tiff", false},
        {"TIFF past the largest side", huge.Build(), "tiff", false},
        {"TIFF of 0x80000003 bits per sample", bitsWrap.Build(), "tiff", false},
        {"TIFF of 0x80000001 resolution units", unitWrap.Build(), "tiff", false},
        {"metafile named as a PNG", emf, "png", false},
    };
    for (const Case& c : cases) {
        std::string path = folder + "\\inserted.bin";
        ASSERT_TRUE(testsupport::WriteFileBytes(path, c.bytes)) << c.what;
        int w = 0, h = 0, key = -1;
        IPicture* p = LoadPictureByType(path, c.type, &w, &h, &key);
        EXPECT_EQ(p != nullptr, c.loads) << c.what;
        if (p) {
            EXPECT_EQ(w, 4) << c.what;
            EXPECT_EQ(h, 3) << c.what;
            p->Release();
        }
    }
}

namespace {

void Put32(Bytes& b, size_t at, uint32_t v, bool big)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(big ? v >> (24 - 8 * i) : v >> (8 * i));
}

// The sound TIFF whose directory links (sub-images) `fan` times to a
// directory holding the same link, `levels` deep; the last directory has
// no entries.
Bytes LinkChain(bool big, int levels, uint32_t fan)
{
    TiffSpec spec;
    spec.big = big;
    spec.entries.push_back({330, 4, fan, 0});
    Bytes b = spec.Build();
    size_t entry = 8 + 2 + 12 * (spec.entries.size() - 1);
    for (int level = 0; level < levels; ++level) {
        size_t values = b.size();
        if (fan > 1)
            b.resize(b.size() + 4 * (size_t)fan);
        size_t ifd = b.size();
        Put32(b, entry + 8, (uint32_t)(fan > 1 ? values : ifd), big);
        for (uint32_t k = 0; fan > 1 && k < fan; ++k)
            Put32(b, values + 4 * k, (uint32_t)ifd, big);
        bool last = level == levels - 1;
        b.resize(b.size() + 2 + (last ? 0 : 12) + 4, 0);
        if (!last) {
            b[ifd + (big ? 1 : 0)] = 1;          // one entry
            b[ifd + (big ? 2 : 3)] = 330 >> 8;   // the link
            b[ifd + (big ? 3 : 2)] = 330 & 0xFF;
            b[ifd + (big ? 5 : 4)] = 4;          // of longs
            Put32(b, ifd + 6, fan, big);
            entry = ifd + 2;
        }
    }
    return b;
}

// The sound TIFF linking to `count` distinct directories of no entries.
Bytes ManyLinks(bool big, uint32_t count)
{
    TiffSpec spec;
    spec.big = big;
    spec.entries.push_back({330, 4, count, 0});
    Bytes b = spec.Build();
    size_t values = b.size();
    Put32(b, 8 + 2 + 12 * (spec.entries.size() - 1) + 8, (uint32_t)values, big);
    b.resize(values + 4 * (size_t)count);
    for (uint32_t k = 0; k < count; ++k) {
        Put32(b, values + 4 * k, (uint32_t)b.size(), big);
        b.resize(b.size() + 6, 0);
    }
    return b;
}

} // namespace

// Linked directories are walked once each and only so many of them: a
// directory met again, or links past the bound, refuse the file. A chain of
// directories each linking 256 times to the next (a 4 KB file) used to be
// walked 256^4 times.
TEST_F(TiffCheck, LinkedDirectoriesAreWalkedOnceAndBounded)
{
    struct Case {
        const char* what;
        int levels;        // a chain of links when set
        uint32_t links;    // links from each directory of the chain, else distinct directories
        bool accepted;
    };
    const Case cases[] = {
        {"one link down four levels", 4, 1, true},
        {"one link down five levels", 5, 1, false},
        {"two links to one directory", 1, 2, false},
        {"256 links to the next directory, four levels", 4, 256, false},
        {"256 distinct linked directories", 0, 256, true},
        {"257 distinct linked directories", 0, 257, false},
    };
    for (const Case& c : cases)
        for (bool big : {false, true}) {
            Bytes b = c.levels ? LinkChain(big, c.levels, c.links) : ManyLinks(big, c.links);
            EXPECT_EQ(CheckPictureBytes(b.data(), b.size()) == PictureFormat::Tiff, c.accepted)
                << c.what << (big ? " (MM)" : " (II)");
        }
}

namespace {

// The sound TIFF with `entry` in place of the entry of its tag (added in tag
// order when there is none): in the image's own directory, or in an Exif
// directory the sound image links to.
Bytes WithEntry(bool big, bool linked, const Entry& entry)
{
    TiffSpec changed;
    changed.big = big;
    changed.Set(entry.tag, entry.type, entry.value);
    *changed.Find(entry.tag) = entry;
    if (!linked)
        return changed.Build();
    TiffSpec sound;
    sound.big = big;
    const size_t plainBytes = sound.Build().size();
    sound.entries.push_back({34665, 4, 1, (uint32_t)(plainBytes + 12)});
    Bytes b = sound.Build();
    const Bytes exif = changed.Build();
    b.insert(b.end(), exif.begin() + 8, exif.begin() + 8 + 2 + 12 * changed.entries.size() + 4);
    return b;
}

} // namespace

// An entry whose count times its type's size wraps 32 bits is refused by the
// walk, before any decoder sees the file, in both builds: in the image's own
// directory and in one it links to, for every type the walk knows the size
// of and every tag it reads (and one it does not read). A 32-bit size_t once
// cut 0x80000003 shorts to 6 bytes: BitsPerSample read two thousand million
// values past the buffer, and other entries passed on to the decoder.
TEST_F(TiffCheck, EntriesWhoseCountsWrap32BitsAreRefused)
{
    const uint16_t tags[] = {256, 257, 258, 259, 262, 273, 277, 278, 279, 284, 296, 320,
                             322, 323, 324, 325, 330, 34665, 34853, 40965};
    const struct {
        uint16_t type;
        uint64_t size;
    } types[] = {{1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 8}, {6, 1}, {7, 1},
                 {8, 2}, {9, 4}, {10, 8}, {11, 4}, {12, 8}, {13, 4}};
    for (bool big : {false, true})
        for (bool linked : {false, true}) {
            // The same file with a ResolutionUnit of one short is sound.
            const Bytes sound = WithEntry(big, linked, {296, 3, 1, 2});
            ASSERT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Tiff) << big << linked;
            for (uint16_t tag : tags)
                for (const auto& type : types) {
                    // Counts near 2^31 and 2^32, and those whose bytes wrap
                    // 32 bits to nothing, to one value and to three.
                    std::vector<uint32_t> counts = {0x7FFFFFFF, 0x80000000, 0x80000001, 0x80000003, 0xFFFFFFFF};
                    for (uint64_t k : {0, 1, 3})
                        if (type.size > 1)
                            counts.push_back((uint32_t)((1ull << 32) / type.size + k));
                    for (uint32_t count : counts) {
                        // The values placed at 8, inside the file: what a
                        // count cut to 32 bits would leave lies there.
                        const Bytes b = WithEntry(big, linked, {tag, type.type, count, 8});
                        const std::string what = std::to_string(tag) + " of type " + std::to_string(type.type) +
                                                 ", count " + std::to_string(count) + (linked ? " (Exif)" : "") +
                                                 (big ? " (MM)" : " (II)");
                        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << what;
                        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
                        EXPECT_EQ(p, nullptr) << what;
                        if (p)
                            p->Release();
                    }
                }
        }
}
