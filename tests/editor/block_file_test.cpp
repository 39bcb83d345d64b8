// Block files: the text of a block written byte for byte and read back, and
// damaged files (count, digit fields, length, end mark, several blocks)
// refused with their message and nothing read.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "plus/block_file.h"
#include "tests/common/test_support.h"

namespace {

// The object editor's first block: anchor (500, 500), control points
// (600, 600) and (400, 600), and its end mark.
const POINT kDefaultBlock[] = {{500, 500}, {600, 600}, {400, 600},
                               {500, 500}, {500, 500}, {500, 500}};
const std::string kDefaultText = "006500500600600400600500500500500500500";

TEST(BlockFile, DefaultBlockWritesItsThirtyNineBytesAndReadsBack)
{
    EXPECT_EQ(kDefaultText, BlockFileText(kDefaultBlock, 6));
    const std::string folder = testsupport::MakeTempFolder("blockfile");
    const std::string path = folder + "\\a.block";
    ASSERT_TRUE(WriteBlockFile(path, kDefaultBlock, 6));
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
    EXPECT_EQ(kDefaultText, std::string(bytes.begin(), bytes.end()));
    std::vector<POINT> back;
    ASSERT_EQ(kBlockFileSound, ParseBlockFile(kDefaultText, back));
    ASSERT_EQ(6u, back.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(kDefaultBlock[i].x, back[i].x) << i;
        EXPECT_EQ(kDefaultBlock[i].y, back[i].y) << i;
    }
    testsupport::RemoveTree(folder);
}

TEST(BlockFile, CoordinatesOffTheGridAreHeldWhenWritten)
{
    const POINT block[] = {{-20, 1200}, {5, 5}, {6, 6}, {-20, 1200}, {-20, 1200}, {-20, 1200}};
    EXPECT_EQ("006000999005005006006000999000999000999", BlockFileText(block, 6));
}

TEST(BlockFile, DamagedFilesAreRefused)
{
    std::string twoBlocks = "012" + kDefaultText.substr(3) + kDefaultText.substr(3);
    struct Case {
        std::string bytes;
        BlockFileFault fault;
        UINT message;
    } cases[] = {
        {"", kBlockFileCount, 30019},
        {"abc", kBlockFileCount, 30019},
        {"-06500500600600400600500500500500500500", kBlockFileCount, 30019},
        {"003500500500500500500", kBlockFileCount, 30019},
        {"007" + kDefaultText.substr(3) + "500500", kBlockFileCount, 30019},
        {"243" + kDefaultText.substr(3), kBlockFileCount, 30019},
        {kDefaultText + "5", kBlockFileLength, 30019},
        {"00650050060060040060050050050050050a500", kBlockFileDigits, 30019},
        {"006500500600600400600500500500500400400", kBlockFileEndMark, 30079},
        {twoBlocks, kBlockFileSeveral, 30019},
    };
    for (const Case& c : cases) {
        std::vector<POINT> out(3);
        EXPECT_EQ(c.fault, ParseBlockFile(c.bytes, out)) << c.bytes;
        EXPECT_TRUE(out.empty()) << c.bytes;
        EXPECT_EQ(c.message, BlockFileFaultMessage(c.fault)) << c.bytes;
    }
    // Cut at every field.
    for (size_t cut = 0; cut < kDefaultText.size(); cut += 3) {
        std::vector<POINT> out;
        EXPECT_NE(kBlockFileSound, ParseBlockFile(kDefaultText.substr(0, cut), out)) << cut;
        EXPECT_TRUE(out.empty()) << cut;
    }
}

}  // namespace
