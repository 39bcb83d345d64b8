// Cabinets are walked before the system's decoder sees them: damage to any
// part of a document cabinet gives message 30036 and writes nothing, and our
// own cabinets carry a checksum on every data block.
#include <gtest/gtest.h>
#include "core/cabinet_check.h"
#include "core/doc_cabinet.h"
#include "core/mszip_check.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include <cstring>
#include <functional>

using namespace doctest;

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t Get16(const Bytes& b, size_t at) { return (uint32_t)b[at] | ((uint32_t)b[at + 1] << 8); }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) | (Get16(b, at + 2) << 16); }
void Put16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// Where the parts of a cabinet without reserve areas lie.
struct Layout {
    size_t folder = 36, files = 0;
    std::vector<size_t> blocks;   // offsets of the data blocks
};

Layout LayoutOf(const Bytes& cab)
{
    Layout l;
    l.files = Get32(cab, 16);
    size_t at = Get32(cab, l.folder);
    for (uint32_t i = 0; i < Get16(cab, l.folder + 4); ++i) {
        l.blocks.push_back(at);
        at += 8 + Get16(cab, at + 4);
    }
    return l;
}

class CabinetCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::MakeTempFolder("cabcheck");
        outside = testsupport::MakeTempFolder("cabcheck-out");
        data.resize(100000);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (unsigned char)((i * 7 / 13) ^ (i >> 9));
        WriteFileBytes(folder + "\\stream.bin", data);
        CabinetJob job;
        job.mode = 1;
        job.sourceFile = folder + "\\stream.bin";
        job.memberName = "talk.tly";
        job.cabinetFolder = folder + "\\";
        job.cabinetName = "talk.tly";
        ASSERT_EQ(PackCabinet(job, nullptr), 1);
        cab = ReadFileBytes(folder + "\\talk.tly");
        layout = LayoutOf(cab);
        ASSERT_GE(layout.blocks.size(), 3u);
    }
    void TearDown() override
    {
        testsupport::RemoveTree(folder);
        testsupport::RemoveTree(outside);
    }
    // Unpacks the bytes as a cabinet; the result, with the messages shown.
    int Unpack(const Bytes& bytes, MessageLog& log)
    {
        WriteFileBytes(folder + "\\try.tly", bytes);
        CabinetJob un;
        un.cabinetFolder = folder + "\\";
        un.cabinetName = "try.tly";
        un.destinationFolder = outside + "\\";
        return UnpackCabinet(un, nullptr);
    }
    std::string folder, outside;
    Bytes data, cab;
    Layout layout;
};

} // namespace

TEST_F(CabinetCheck, EveryBlockOfOurCabinetsCarriesItsChecksum)
{
    ASSERT_TRUE(CheckCabinetFile(folder + "\\talk.tly"));
    // One bit of any block's stored checksum changed: the data itself is
    // whole, so only the comparison with the stored checksum refuses it.
    for (size_t i = 0; i < layout.blocks.size(); ++i) {
        SCOPED_TRACE(i);
        const size_t at = layout.blocks[i];
        const uint32_t stored = Get32(cab, at);
        EXPECT_EQ(CabinetChecksum(&cab[at + 4], 4, CabinetChecksum(&cab[at + 8], Get16(cab, at + 4), 0)), stored);
        for (uint32_t bit : {0x1u, 0x80000000u}) {
            Bytes damaged = cab;
            Put32(damaged, at, stored ^ bit);
            WriteFileBytes(folder + "\\try.tly", damaged);
            EXPECT_FALSE(CheckCabinetFile(folder + "\\try.tly")) << bit;
            MessageLog log;
            EXPECT_EQ(Unpack(damaged, log), 0);
            EXPECT_EQ(log.LastId(), (UINT)kMsgUnpackFailed);
            EXPECT_EQ(log.LastPrefix(), "[File Copy]\n");
            EXPECT_TRUE(ListFolder(outside).empty());
        }
    }
}

// A cabinet of another writer that stores no checksums still opens.
TEST_F(CabinetCheck, BlocksWithoutAStoredChecksumAreTakenAsTheyAre)
{
    Bytes plain = cab;
    for (size_t at : layout.blocks)
        Put32(plain, at, 0);
    MessageLog log;
    ASSERT_EQ(Unpack(plain, log), 1);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(ReadFileBytes(outside + "\\talk.tly") == data);
}

TEST_F(CabinetCheck, DamagedCabinetsGive30036AndWriteNothing)
{
    const size_t first = layout.blocks[0], last = layout.blocks.back();
    const uint32_t size = (uint32_t)cab.size();
    // The sizes of a block count into its checksum: cases that damage them
    // clear the checksum, so that the walk itself must catch them.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"two flipped bits in the compressed data", [&](Bytes& b) { b[first + 40] ^= 0x81; }},
        {"cut inside the last block", [&](Bytes& b) { b.resize(last + 20); }},
        {"header claims more bytes than the file", [&](Bytes& b) { Put32(b, 8, size + 1000); }},
        {"data of the folder past the end", [&](Bytes& b) { Put32(b, layout.folder, size + 100); }},
        {"more data blocks than stored", [&](Bytes& b) { Put16(b, layout.folder + 4, Get16(b, layout.folder + 4) + 1); }},
        {"unknown compression", [&](Bytes& b) { Put16(b, layout.folder + 6, 3); }},
        {"file entry past the end", [&](Bytes& b) { Put32(b, 16, size - 10); }},
        {"member larger than its blocks", [&](Bytes& b) { Put32(b, layout.files, Get32(b, layout.files) + 40000); }},
        {"member in a second folder", [&](Bytes& b) { Put16(b, layout.files + 8, 1); }},
        {"block unpacking to more than 32K", [&](Bytes& b) { Put32(b, first, 0); Put16(b, first + 6, 0xFFFF); }},
        {"block running past the end", [&](Bytes& b) { Put32(b, last, 0); Put16(b, last + 4, 0xFFF0); }},
        {"block of no bytes", [&](Bytes& b) { Put32(b, first, 0); Put16(b, first + 4, 0); }},
        {"block not starting with CK", [&](Bytes& b) { Put32(b, first, 0); b[first + 8] = 'X'; }},
        {"reserve areas larger than the file", [&](Bytes& b) { Put16(b, 30, 4); Put16(b, 36, 0xFFFF); }},
        {"part of a cabinet set", [&](Bytes& b) { Put16(b, 30, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = cab;
        c.damage(damaged);
        EXPECT_FALSE(CheckCabinetFile((WriteFileBytes(folder + "\\try.tly", damaged), folder + "\\try.tly")));
        MessageLog log;
        EXPECT_EQ(Unpack(damaged, log), 0);
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.LastId(), (UINT)kMsgUnpackFailed);
        EXPECT_EQ(log.LastPrefix(), "[File Copy]\n");
        EXPECT_TRUE(ListFolder(outside).empty());
    }
}

// Checksums only show damage: a hostile cabinet whose checksums were made to
// fit is stopped by the walk of its compressed data.
TEST_F(CabinetCheck, CompressedDataIsWalkedEvenWhenItsChecksumFits)
{
    const size_t first = layout.blocks[0];
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"block states fewer bytes than its data unpacks to", [&](Bytes& b) { Put16(b, first + 6, 30000); }},
        {"block states more bytes than its data unpacks to",
         [&](Bytes& b) { Put16(b, layout.blocks.back() + 6, Get16(b, layout.blocks.back() + 6) + 1); }},
        {"reserved deflate block type", [&](Bytes& b) { b[first + 10] |= 0x06; }},
        {"data cut before its end of block", [&](Bytes& b) {
             // The block keeps its place: its last bytes become zeros.
             size_t end = first + 8 + Get16(b, first + 4);
             for (size_t i = end - 40; i < end; ++i)
                 b[i] = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = cab;
        c.damage(damaged);
        for (size_t at : layout.blocks)
            Put32(damaged, at, CabinetChecksum(&damaged[at + 4], 4, CabinetChecksum(&damaged[at + 8], Get16(damaged, at + 4), 0)));
        MessageLog log;
        EXPECT_EQ(Unpack(damaged, log), 0);
        EXPECT_EQ(log.LastId(), (UINT)kMsgUnpackFailed);
        EXPECT_TRUE(ListFolder(outside).empty());
    }
}

TEST(DeflateWalk, OnlyWellFormedDataOfTheStatedSizePasses)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        uint32_t unpacked;
        uint64_t history;
        bool whole;
    };
    const std::vector<unsigned char> tenA = {0x4B, 0x4C, 0x84, 0x01, 0x00};          // fixed codes: "a" x 10
    const std::vector<unsigned char> hello = {0xCB, 0x40, 0x67, 0x03, 0x00};         // "hello world hello" from a history
    const std::vector<unsigned char> abc = {0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'};   // stored
    const Case cases[] = {
        {"fixed codes", tenA, 10, 0, true},
        {"fixed codes, fewer bytes stated", tenA, 9, 0, false},
        {"fixed codes, more bytes stated", tenA, 11, 0, false},
        {"fixed codes cut short", {0x4B, 0x4C, 0x84}, 10, 0, false},
        {"matches reaching into the history", hello, 17, 12, true},
        {"matches reaching before the first byte", hello, 17, 0, false},
        {"stored", abc, 3, 0, true},
        {"stored with a wrong complement", {0x01, 0x03, 0x00, 0xFC, 0xFE, 'a', 'b', 'c'}, 3, 0, false},
        {"stored past the end", {0x01, 0x05, 0x00, 0xFA, 0xFF, 'a', 'b', 'c'}, 5, 0, false},
        // "a" in fixed codes, then "bc" stored: the stored block's sizes
        // follow the codes in the same bytes the code lookup reads ahead.
        {"fixed codes, then a stored block", {0x4A, 0x04, 0x04, 0x02, 0x00, 0xFD, 0xFF, 'b', 'c'}, 3, 0, true},
        {"fixed codes, then a stored block past the end", {0x4A, 0x04, 0x04, 0x03, 0x00, 0xFC, 0xFF, 'b', 'c'}, 4, 0, false},
        {"reserved block type", {0x07, 0x00, 0x00}, 0, 0, false},
        {"more than one block may unpack to", abc, 40000, 0, false},
        {"nothing", {}, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDeflateBlock(c.data.data(), c.data.size(), c.unpacked, c.history), c.whole) << c.what;
}
