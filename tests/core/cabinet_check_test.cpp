// Cabinets are walked before the system's decoder sees them: damage to any
// part of a document cabinet gives message 30036 and writes nothing, and our
// own cabinets carry a checksum on every data block.
#include <gtest/gtest.h>
#include "core/cabinet_check.h"
#include "core/doc_cabinet.h"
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
    // One flipped bit in the compressed bytes of any block is caught.
    for (size_t i = 0; i < layout.blocks.size(); ++i) {
        SCOPED_TRACE(i);
        size_t at = layout.blocks[i];
        EXPECT_NE(Get32(cab, at), 0u);
        Bytes damaged = cab;
        damaged[at + 8 + Get16(cab, at + 4) / 2] ^= 0x04;
        MessageLog log;
        EXPECT_EQ(Unpack(damaged, log), 0);
        EXPECT_EQ(log.LastId(), (UINT)kMsgUnpackFailed);
        EXPECT_EQ(log.LastPrefix(), "[File Copy]\n");
        EXPECT_TRUE(ListFolder(outside).empty());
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
