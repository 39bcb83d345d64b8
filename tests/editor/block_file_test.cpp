// Block files: the text of a block written byte for byte and read back, and
// damaged files (count, digit fields, length, end mark, several blocks)
// refused with their message and nothing read.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "fw/message_box.h"
#include "plus/block_file.h"
#include "tests/common/test_support.h"

namespace {

// The object editor's first block: anchor (500, 500), control points
// (600, 600) and (400, 600), and its end mark.
const POINT kDefaultBlock[] = {{500, 500}, {600, 600}, {400, 600},
                               {500, 500}, {500, 500}, {500, 500}};
// The text is a three-digit count of points, then three digits per coordinate: 3 + 6 × 2 × 3 = 39
// bytes, its last three points repeating the anchor (500, 500) as the end mark.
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
    // Parsing gives back all six points in their order.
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
    // The writer clamps each coordinate to three digits: -20 becomes 000 and 1200 becomes 999.
    EXPECT_EQ("006000999005005006006000999000999000999", BlockFileText(block, 6));
}

TEST(BlockFile, DamagedFilesAreRefused)
{
    // The count 012 gives twelve points, which form two blocks each with its own end mark, so the
    // file is refused as holding several blocks.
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
        // The output starts with three points so the test can show that a refused file leaves it
        // empty.
        std::vector<POINT> out(3);
        EXPECT_EQ(c.fault, ParseBlockFile(c.bytes, out)) << c.bytes;
        EXPECT_TRUE(out.empty()) << c.bytes;
        // Only an end mark that does not repeat the anchor maps to 30079; every other fault here
        // gives 30019.
        EXPECT_EQ(c.message, BlockFileFaultMessage(c.fault)) << c.bytes;
    }
    // Cut at every field.
    for (size_t cut = 0; cut < kDefaultText.size(); cut += 3) {
        std::vector<POINT> out;
        EXPECT_NE(kBlockFileSound, ParseBlockFile(kDefaultText.substr(0, cut), out)) << cut;
        EXPECT_TRUE(out.empty()) << cut;
    }
}

// Holds the text of each message box while the hook is set.
std::vector<std::string> g_shown;

int Record(HWND, const std::string& text, const std::string&, UINT)
{
    g_shown.push_back(text);
    return IDOK;
}

TEST(BlockFile, ReadingTellsWhatWentWrong)
{
    const std::string folder = testsupport::MakeTempFolder("blockread");
    const std::string sound = folder + "\\a.block";
    ASSERT_TRUE(WriteBlockFile(sound, kDefaultBlock, 6));
    // Far longer than any buffer can be: a sparse file of eight terabytes.
    const std::string huge = folder + "\\huge.block";
    HANDLE h = CreateFileA(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD ignored = 0;
    // The file is made sparse so that 8 << 40 bytes, eight terabytes, need almost no disk space.
    DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = 8LL << 40;
    const bool grown = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    ASSERT_TRUE(grown);
    const struct {
        std::string path;
        bool read;
        const char* message;
    } cases[] = {
        {sound, true, nullptr},
        {folder + "\\none.block", false, "ファイルのオープンに失敗しました"},
        {huge, false, "メモリの確保に失敗しました"},
    };
    // The old hook is kept so it can be put back after the cases.
    const FwMessageBoxHook previous = FwSetMessageBoxHook(&Record);
    for (const auto& c : cases) {
        g_shown.clear();
        // This text shows that a failed read empties the string rather than leaving what was in
        // it.
        std::string bytes = "left over";
        // A failed read returns false and shows just one message that names the fault; a sound
        // read shows none.
        EXPECT_EQ(c.read, ReadBlockFileBytes(c.path, &bytes, nullptr)) << c.path;
        if (c.read) {
            EXPECT_EQ(kDefaultText, bytes);
            EXPECT_TRUE(g_shown.empty());
        } else {
            EXPECT_TRUE(bytes.empty()) << c.path;
            ASSERT_EQ(1u, g_shown.size()) << c.path;
            EXPECT_NE(std::string::npos, g_shown[0].find(c.message)) << c.path;
        }
    }
    FwSetMessageBoxHook(previous);
    DeleteFileA(huge.c_str());
    testsupport::RemoveTree(folder);
}

}  // namespace
