// Plus objects: the digit text read into records (clamping, the block-end
// repair, missing fills and colours, damaged counts), ".plus" files, the text
// written back, the use search and removal, and the built-in clip art a new
// document gets.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "core/reset_document.h"
#include "editor/app.h"
#include "editor/m30715doc.h"
#include "plus/clip_art.h"
#include "plus/deco_frame.h"
#include "plus/plus_objects.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"

namespace {

// Joins n copies of s, and gives an empty string when n is 0 or less; the tests build the
// fixed-width digit fields of a plus-object text with it, such as 29 zero fills or six colours of
// nine digits.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The example object: one block with one anchor, filled with a red first colour.
const std::string kExampleText = "006500500600600400600500500500500500500" + std::string("1") +
                                 Repeat("0", 29) + "000000255" + Repeat("255255255", 6);

class PlusObjectTest : public ::testing::Test {
protected:
    // Each test starts from freshly allocated pools and a zeroed header, so plusObjectCount is 0
    // and each Add appends at index 0, then 1, and so on.
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
    }
    // Frees the text buffers the records may hold, so no pool text carries over into the next
    // test.
    void TearDown() override { Doc().FreeTexts(); }
    // Adds a whole text (count included).
    int Add(const std::string& name, const std::string& text)
    {
        // The first three characters are read as the point count and only the rest is passed as
        // the body; for kExampleText that is count 6 and a 129-character body. The result is
        // AddPlusObject's, 1 when the object is added and 0 when it is refused.
        return CPlusDlg::AddPlusObject(nullptr, name, ReadPlusNumber(text, 0), text.substr(3));
    }
    const PlusObjectRecord& Plus(int n) { return Doc().plusObjects[n]; }
    // Answers IDYES to each question, so the block-end repair is accepted unless a test makes its
    // own recorder; the recorded texts let tests check that nothing was asked.
    apptest::MessageRecorder messages{IDYES};
};

TEST_F(PlusObjectTest, ExampleReadsAndWritesBackByteForByte)
{
    // The length adds up as 3 count digits, 6 points of 6 digits, 30 one-digit fills and 7 colours
    // of 9 digits: 3 + 36 + 30 + 63 = 132.
    ASSERT_EQ(132u, kExampleText.size());
    ASSERT_EQ(1, Add("例", kExampleText));
    EXPECT_EQ(1, Doc().header.plusObjectCount);
    const PlusObjectRecord& p = Plus(0);
    EXPECT_STREQ("例", p.name);
    // "006" gives six points; the last three repeat the first point, 500,500, so the block is
    // already closed and no question is asked.
    EXPECT_EQ(6, p.pointCount);
    // Each point is six digits, x then y: the second point "600600" gives x 600 and the third,
    // "400600", gives x 400.
    EXPECT_EQ(600, p.points[1].x);
    EXPECT_EQ(400, p.points[2].x);
    // Fills take one digit per block; the only block's "1" picks colour 1, and the other 29 fill
    // digits read as 0.
    EXPECT_EQ(1, p.blockFill[0]);
    EXPECT_EQ(0, p.blockFill[1]);
    EXPECT_EQ(0x0000FFu, p.palette[0]);   // blue 000, green 000, red 255
    // The seventh colour is the last of the six "255255255" groups, white whatever the channel
    // order.
    EXPECT_EQ(0xFFFFFFu, p.palette[6]);
    // Writing the record back must give the same 132 characters, so reading and writing undo each
    // other for values in range.
    EXPECT_EQ(kExampleText, PlusObjectText(p));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PlusObjectTest, DigitsReadLikeAtoiAndAreClamped)
{
    // x "-05" reads -5 and clamps to 0; y " 7a" reads 7; "abc" reads 0.
    std::string text = "003-05 7aabc999999999" + Repeat("7", 30) + "300000000" + Repeat("000000000", 6);
    // The count "003" is a whole triple, so the three points are kept as they are and no question
    // is asked.
    ASSERT_EQ(1, Add("n", text));
    const PlusObjectRecord& p = Plus(0);
    EXPECT_EQ(0, p.points[0].x);
    EXPECT_EQ(7, p.points[0].y);
    EXPECT_EQ(0, p.points[1].x);
    // "999" is the top of the range and is stored unchanged; the third point reads 999,999 as
    // well.
    EXPECT_EQ(999, p.points[1].y);
    // All thirty fill digits are 7, the highest colour index, so the first block's fill is 7.
    EXPECT_EQ(7, p.blockFill[0]);
    // Palette digits "300" keep their low 8 bits: blue 44.
    EXPECT_EQ((COLORREF)(44 * 65536), p.palette[0]);
}

TEST_F(PlusObjectTest, ShortTailsGetDefaults)
{
    // Six points whose last three repeat the first one, 100,100: one closed block, with nothing
    // after the points.
    const std::string points = "006100100200200300300100100100100100100";
    // Only the points: no fills, random light colours (one channel 255).
    ASSERT_EQ(1, Add("a", points));
    // With no fill digits, every block's fill is 0.
    for (int k = 0; k < kPlusMaxBlocks; ++k)
        EXPECT_EQ(0, Plus(0).blockFill[k]);
    for (int j = 0; j < kPlusColours; ++j) {
        COLORREF c = Plus(0).palette[j];
        // The colours are random, so only their shape is checked: at least one of the three
        // channel bytes must be 255.
        EXPECT_TRUE((c & 0xFF) == 255 || ((c >> 8) & 0xFF) == 255 || ((c >> 16) & 0xFF) == 255) << j;
    }
    // Fills but a short palette: fills read, colours random.
    ASSERT_EQ(1, Add("b", points + "3" + Repeat("0", 29) + "255255"));
    // Thirty fill digits, then only six palette digits, fewer than one nine-digit colour: the
    // fills are read and all the colours fall back to random ones.
    EXPECT_EQ(3, Plus(1).blockFill[0]);
    // Short tails still add records: two objects are now counted.
    EXPECT_EQ(2, Doc().header.plusObjectCount);
}

TEST_F(PlusObjectTest, BlockEndRepair)
{
    // 7 entries: the tail entry goes; the first six do not end with a mark.
    const std::string seven = "007100100200200300300400400500500600600700700";
    // Count 7 is not a whole number of triples, and the first six points do not close with three
    // copies of the first point, so the repair question is asked and the fixture answers IDYES.
    ASSERT_EQ(1, Add("yes", seven));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("末尾のブロック区切りがありません。調整しますか", messages.Messages()[0].text);
    const PlusObjectRecord& p = Plus(0);
    // The repair keeps six points, drops the seventh and appends three copies of the block's first
    // point, 100,100: 6 + 3 = 9.
    ASSERT_EQ(9, p.pointCount);
    for (int k = 6; k < 9; ++k) {
        EXPECT_EQ(100, p.points[k].x);
        EXPECT_EQ(100, p.points[k].y);
    }
    // The repair closes the last block: its first anchor follows the earlier end mark.
    const std::string twoBlocks = "010100100200200300300100100100100100100500500600600700700900900";
    // Count 10: six points form a closed block (100,100 three times), then come 500,500, 600,600,
    // 700,700 and 900,900. The tail 900,900 is dropped and three copies of 500,500 are added: 9 +
    // 3 = 12.
    ASSERT_EQ(1, Add("second", twoBlocks));
    ASSERT_EQ(12, Plus(1).pointCount);
    EXPECT_EQ(500, Plus(1).points[9].x);
    EXPECT_EQ(500, Plus(1).points[11].y);

    // This recorder answers IDNO; declining the repair refuses the object, so Add returns 0 and
    // the count stays at 2.
    apptest::MessageRecorder no(IDNO);
    EXPECT_EQ(0, Add("no", seven));
    EXPECT_EQ(2, Doc().header.plusObjectCount);
}

TEST_F(PlusObjectTest, CountsThatAskNothing)
{
    // A multiple of 3 is kept even without an end mark.
    ASSERT_EQ(1, Add("open", "003100100200200300300"));
    // Three points without an end mark stay three points; a whole triple is not offered a repair.
    EXPECT_EQ(3, Plus(0).pointCount);
    // 7 entries whose first six end with a mark: cut without a question.
    ASSERT_EQ(1, Add("closed", "007100100200200300300100100100100100100555555"));
    // 100100, 200200, 300300 and then three 100100 close the block, so the extra 555555 is dropped
    // silently and six points remain.
    EXPECT_EQ(6, Plus(1).pointCount);
    // 1 or 2 entries keep no whole triple: an empty object.
    ASSERT_EQ(1, Add("tiny", "002100100200200"));
    // Two points make no whole triple, so both are dropped, yet the object is still added with
    // zero points.
    EXPECT_EQ(0, Plus(2).pointCount);
    // None of the three counts led to a question or a message.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PlusObjectTest, DamagedCountsAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        int count;
    } cases[] = {{"too many", 241}, {"far too many", 999}, {"negative", -1}};
    for (const Case& c : cases) {
        messages.Clear();
        Doc().plusObjects[1].pointCount = 12345;   // the next record must stay untouched
        // The body holds 6 * 999 digits, enough for any count tried here, so each refusal rests on
        // the count alone, above 240 or below 0.
        EXPECT_EQ(0, CPlusDlg::AddPlusObject(nullptr, "x", c.count, Repeat("5", 6 * 999))) << c.what;
        EXPECT_EQ(0, Doc().header.plusObjectCount) << c.what;
        EXPECT_EQ(12345, Doc().plusObjects[1].pointCount) << c.what;
        // Each refusal shows exactly one message, the too-many-points one.
        ASSERT_EQ(1u, messages.Messages().size()) << c.what;
        EXPECT_EQ("点の数が最大値を超えるため処理できません", messages.Messages()[0].text);
    }
    // 240 fits exactly: one block of 79 anchors and its end mark.
    std::string block;
    // Each anchor is three points with x 110 + j and y 200, 300 and 400; 10 + j stays two digits
    // up to j = 78, so every field is three digits, and 79 anchors make 237 points.
    for (int j = 0; j < 79; ++j)
        block += "1" + std::to_string(10 + j) + "200" + "1" + std::to_string(10 + j) + "300" + "1" +
                 std::to_string(10 + j) + "400";
    // Three copies of 110,200, the block's first point, close it: 237 + 3 = 240, the largest count
    // accepted.
    block += Repeat("110200", 3);
    EXPECT_EQ(1, CPlusDlg::AddPlusObject(nullptr, "x", 240, block));
    EXPECT_EQ(240, Plus(0).pointCount);
}

TEST_F(PlusObjectTest, NamesAreCutToWholeCharactersOf20Bytes)
{
    // A 26-letter name keeps its first 20 bytes.
    ASSERT_EQ(1, Add("abcdefghijklmnopqrstuvwxyz", kExampleText));
    EXPECT_STREQ("abcdefghijklmnopqrst", Plus(0).name);
    // "a" and ten double-byte characters: the tenth would straddle byte 20.
    ASSERT_EQ(1, Add("a" + Repeat("あ", 10), kExampleText));
    // The straddling character is dropped whole rather than cut in half, leaving 19 bytes.
    EXPECT_EQ(19u, std::strlen(Plus(1).name));
}

TEST_F(PlusObjectTest, WritingClampsWhatTheEditorLeftOutside)
{
    PlusObjectRecord r;
    // The record is zeroed first, so the fills after index 2 and the colours after 0 are written
    // as zeros.
    std::memset(&r, 0, sizeof(r));
    r.pointCount = 3;
    // Points outside the range as the editor could leave them: x -20 and y 1500 must come out
    // within 0..999.
    r.points[0] = POINT{-20, 1500};
    r.points[1] = POINT{999, 0};
    r.points[2] = POINT{5, 5};
    // Fills 8 and -1 lie outside 0..7; the digits checked below show both are written as 0, while
    // 7 stays 7.
    r.blockFill[0] = 8;
    r.blockFill[1] = -1;
    r.blockFill[2] = 7;
    r.palette[0] = RGB(1, 2, 3);
    std::string text = PlusObjectText(r);
    // 3 count digits, 3 points of 6 digits, 30 fills and 63 palette digits: 3 + 18 + 30 + 63 =
    // 114.
    EXPECT_EQ(96u + 18u, text.size());
    // -20 is written as 000 and 1500 as 999; 999,000 and 005,005 are written unchanged.
    EXPECT_EQ("003000999999000005005", text.substr(0, 21));
    EXPECT_EQ("007", text.substr(21, 3));
    // Colour 0 starts after 3 + 18 + 30 = 51 characters; RGB(1, 2, 3) is written blue first, as
    // "003002001".
    EXPECT_EQ("003002001", text.substr(51, 9));
    // The clamped text reads back cleanly, giving 0 and 999 for the first point.
    ASSERT_EQ(1, Add("back", text));
    EXPECT_EQ(0, Plus(0).points[0].x);
    EXPECT_EQ(999, Plus(0).points[0].y);
}

class PlusFileTest : public PlusObjectTest {
protected:
    // The pools are built first, then a temporary folder for this test's files; TearDown removes
    // the folder before freeing the texts, the reverse order.
    void SetUp() override
    {
        PlusObjectTest::SetUp();
        folder = testsupport::MakeTempFolder("plusfile");
    }
    void TearDown() override
    {
        testsupport::RemoveTree(folder);
        PlusObjectTest::TearDown();
    }
    // Writes raw bytes into the test folder and returns the full path; a failed write is flagged,
    // but the path is still returned.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::string path = folder + "\\" + name;
        EXPECT_TRUE(testsupport::WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end())));
        return path;
    }
    std::string folder;
};

TEST_F(PlusFileTest, RoundTripThroughAFile)
{
    ASSERT_EQ(1, Add("例", kExampleText));
    std::string path = folder + "\\heart.plus";
    // The file holds "PLUS" and then the same text: 4 + 132 = 136 bytes.
    ASSERT_TRUE(WritePlusFile(path, Plus(0)));
    EXPECT_EQ(136u, testsupport::ReadFileBytes(path).size());
    // The new record at index 1 takes the name passed to ReadPlusFile, not the name of the record
    // that was written.
    ASSERT_EQ(1, CPlusDlg::ReadPlusFile(nullptr, path, "heart"));
    EXPECT_STREQ("heart", Plus(1).name);
    // Points and colours compared byte for byte: the trip through the file loses nothing.
    EXPECT_EQ(0, std::memcmp(&Plus(0).points, &Plus(1).points, sizeof(Plus(0).points)));
    EXPECT_EQ(0, std::memcmp(&Plus(0).palette, &Plus(1).palette, sizeof(Plus(0).palette)));
}

TEST_F(PlusFileTest, DamagedFilesAreRefusedWithTheirMessage)
{
    struct Case {
        const char* bytes;
        const char* message;
    } cases[] = {
        {"plus006500500600600400600500500500500500500", "このファイルは、プラスオブジェクトファイルと形式が異なります"},
        {"PLU", "このファイルは、プラスオブジェクトファイルと形式が異なります"},
        {"PLUS", "このファイルは、プラスオブジェクトファイルと形式が異なります"},
        {"PLUS0", "このファイルは、プラスオブジェクトファイルと形式が異なります"},
        {"", "このファイルは、プラスオブジェクトファイルと形式が異なります"},
        {"PLUS999", "点の数が最大値を超えるため処理できません"},
        {"PLUS-01", "点の数が最大値を超えるため処理できません"},
        {"PLUS241", "点の数が最大値を超えるため処理できません"},
        {"PLUS00650050060060040060050050050050050a", "プラスオブジェクトファイルと形式が異なります"},
    };
    // Record 0 is copied before any attempt, so each refusal can be shown to leave it untouched.
    const PlusObjectRecord before = Plus(0);
    // Each bad file is written under one name and read back. The read must return 0, add nothing,
    // leave record 0 as it was and show one message that contains the expected text; the text is
    // searched for because the message can begin with the object's name.
    auto refused = [&](const std::string& bytes, const char* message) {
        messages.Clear();
        std::string path = Write("bad.plus", bytes);
        EXPECT_EQ(0, CPlusDlg::ReadPlusFile(nullptr, path, "bad")) << bytes;
        EXPECT_EQ(0, Doc().header.plusObjectCount) << bytes;
        EXPECT_EQ(0, std::memcmp(&before, &Plus(0), sizeof before)) << bytes;
        ASSERT_EQ(1u, messages.Messages().size()) << bytes;
        EXPECT_NE(std::string::npos, messages.Messages()[0].text.find(message)) << bytes;
    };
    for (const Case& c : cases)
        refused(c.bytes, c.message);
    // Cut inside the points, at every field.
    const std::string whole = "PLUS" + kExampleText;
    // "PLUS006" is 7 characters and the 36 point digits follow it, so cuts at 7, 10, ..., 40 each
    // end on a field boundary before the points are complete.
    for (size_t cut = 7; cut < 7 + 36; cut += 3)
        refused(whole.substr(0, cut), "プラスオブジェクトファイルと形式が異なります");
    // A fill naming a ninth colour.
    std::string fill = whole;
    // Index 7 + 36 = 43 is the first fill digit.
    fill[7 + 36] = '8';
    refused(fill, "プラスオブジェクトファイルと形式が異なります");
    // 31 blocks of one anchor each: more than there are fills.
    std::string blocks;
    // Each block is six points: an anchor of 100,100, 200,200 and 300,300, then three 100,100 as
    // its end mark. 31 blocks make the 186 points, one block more than the 30 fill digits; 21
    // groups of "255" give the 63 palette digits.
    for (int b = 0; b < 31; ++b)
        blocks += Repeat("100100", 1) + "200200" + "300300" + Repeat("100100", 3);
    refused("PLUS186" + blocks + Repeat("0", 30) + Repeat("255", 21),
            "ブロック数が既定の個数を超過。追加できません");
    // Thirty blocks fit.
    std::string thirty;
    // 30 blocks of 6 points make 180, one block for each fill digit.
    for (int b = 0; b < 30; ++b)
        thirty += Repeat("100100", 1) + "200200" + "300300" + Repeat("100100", 3);
    messages.Clear();
    ASSERT_EQ(1, CPlusDlg::ReadPlusFile(nullptr, Write("ok.plus", "PLUS180" + thirty + Repeat("0", 30) + Repeat("255", 21)), "ok"));
    EXPECT_EQ(180, Plus(0).pointCount);
    EXPECT_TRUE(messages.Messages().empty());
    messages.Clear();
    // A lowercase header fails the format check.
    Write("bad.plus", "plus");
    CPlusDlg::ReadPlusFile(nullptr, folder + "\\bad.plus", "名前");
    ASSERT_EQ(1u, messages.Messages().size());
    // The message begins with the name given for the object and a line break.
    EXPECT_EQ(0u, messages.Messages()[0].text.find("名前\n"));
    messages.Clear();
    // A file that does not exist is refused with the open-failure message.
    EXPECT_EQ(0, CPlusDlg::ReadPlusFile(nullptr, folder + "\\missing.plus", "missing"));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("ファイルのオープンに失敗しました", messages.Messages()[0].text);
}

TEST_F(PlusObjectTest, UseSearchAndRemovalRenumber)
{
    // Five copies of the example, named "a" to "e", at indexes 0 to 4.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(1, Add(std::string(1, (char)('a' + i)), kExampleText));
    Doc().header.objectCount = 4;
    ObjectRecord* o = Doc().objects;
    o[0].kind = kObjectKindConnector;
    o[0].nodeType = 1003;   // a connector is never a user
    // Node 1 refers to plus objects through its node type 1004 and its parameters 0 and 1; its
    // other parameters are -1.
    o[1].kind = kObjectKindNode;
    o[1].nodeType = 1004;
    for (int k = 0; k < 15; ++k)
        o[1].params[k] = -1;
    o[1].params[0] = 4;
    o[1].params[1] = 2;
    // A side pattern kind is not a use: this 4 is only renumbered when an object is removed.
    o[1].sides[0].sidePatternKind = 4;
    o[2].kind = kObjectKindNode;
    o[2].nodeType = 1002;
    // With every parameter at -1, node 2 names object 2 only through its node type, 1002.
    for (int k = 0; k < 15; ++k)
        o[2].params[k] = -1;
    o[3].kind = kObjectKindNode;
    o[3].nodeType = 5;   // a built-in shape's parameters name no plus object
    o[3].params[0] = 3;

    EXPECT_EQ(1, CPlusDlg::FindPlusObjectUse(2));   // an overlay slot comes first
    EXPECT_EQ(1, CPlusDlg::FindPlusObjectUse(4));
    // Once the overlay slot is cleared, object 2 is found only on node 2, through its node type.
    o[1].params[1] = -1;
    EXPECT_EQ(2, CPlusDlg::FindPlusObjectUse(2));
    o[1].params[1] = 2;
    // Nothing uses object 3: node 3 is a built-in shape, and the side pattern kind is not counted.
    EXPECT_EQ(-1, CPlusDlg::FindPlusObjectUse(3));

    // Removing "d" moves "e" down to index 3 and lowers by one each reference above 3.
    CPlusDlg::RemovePlusObject(3);
    EXPECT_EQ(4, Doc().header.plusObjectCount);
    EXPECT_STREQ("e", Plus(3).name);
    // 1004 becomes 1003 and params[0] goes from 4 to 3; params[1], 2, lies below the removed
    // index, and -1 names nothing, so both stay.
    EXPECT_EQ(1003, o[1].nodeType);
    EXPECT_EQ(3, o[1].params[0]);
    EXPECT_EQ(2, o[1].params[1]);
    EXPECT_EQ(-1, o[1].params[2]);
    EXPECT_EQ(3, o[1].sides[0].sidePatternKind);   // still the object it showed
    EXPECT_EQ(1002, o[2].nodeType);
    // The connector's 1003 is not renumbered.
    EXPECT_EQ(1003, o[0].nodeType);
    // The built-in shape's parameter 3 is not renumbered either.
    EXPECT_EQ(3, o[3].params[0]);
}

TEST_F(PlusObjectTest, PatternsKeepTheirObjectsThroughRemoval)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(1, Add(std::string(1, (char)('a' + i)), kExampleText));
    Doc().header.objectCount = 3;
    ObjectRecord* o = Doc().objects;
    // The records are zeroed, so every pattern flag not set below is off.
    std::memset(o, 0, 3 * sizeof(ObjectRecord));
    o[0].kind = kObjectKindNode;
    o[0].nodeType = 2;
    o[0].sides[1].sidePatternOn = 1;
    o[0].sides[1].sidePatternKind = 4;   // object "e"
    o[0].sides[2].sidePatternOn = 1;
    o[0].sides[2].sidePatternKind = 2;   // object "c", removed below
    o[1].kind = kObjectKindNode;
    o[1].nodeType = 3;
    o[1].patternOn = 1;
    o[1].patternKind = 4;                // corner: object "d", counted from 1
    o[2].kind = kObjectKindConnector;
    o[2].patternOn = 1;
    o[2].patternKind = 1;                // connector: object "b"
    // Patterns are not uses, so the use search finds nothing for 4. The pattern search finds the
    // side pattern on object 0, the corner on object 1 (4 counted from 1 is index 3) and the
    // connector's 1 on object 2.
    EXPECT_EQ(-1, CPlusDlg::FindPlusObjectUse(4));
    EXPECT_EQ(0, CPlusDlg::FindPlusObjectPatternUse(4));
    EXPECT_EQ(1, CPlusDlg::FindPlusObjectPatternUse(3));
    EXPECT_EQ(2, CPlusDlg::FindPlusObjectPatternUse(1));
    // "a" is shown by no pattern.
    EXPECT_EQ(-1, CPlusDlg::FindPlusObjectPatternUse(0));

    // Removing "c" at index 2 lowers the kinds above 2 by one and leaves 1 alone; the side that
    // showed "c" has its pattern switched off.
    CPlusDlg::RemovePlusObject(2);
    EXPECT_EQ(3, o[0].sides[1].sidePatternKind);
    EXPECT_EQ(0, o[0].sides[2].sidePatternOn);   // its object is gone
    EXPECT_EQ(3, o[1].patternKind);
    EXPECT_EQ(1, o[2].patternKind);
    // Looking up the names confirms that each pattern still shows its object, the corner kind
    // still counted from 1.
    EXPECT_STREQ("e", Plus(o[0].sides[1].sidePatternKind).name);
    EXPECT_STREQ("d", Plus(o[1].patternKind - 1).name);

    // Only "a" is shown by nothing.
    EXPECT_EQ(1, CPlusDlg::RemoveUnusedPlusObjects());
    // Four objects less "a" leave 3; each kind moves down once more, so the connector's 1 becomes
    // 0 and still names "b".
    EXPECT_EQ(3, Doc().header.plusObjectCount);
    EXPECT_STREQ("b", Plus(o[2].patternKind).name);
    EXPECT_STREQ("d", Plus(o[1].patternKind - 1).name);
    EXPECT_STREQ("e", Plus(o[0].sides[1].sidePatternKind).name);
}

// A code is a family letter and two digits; indexes run on across the families in the order P, C,
// A, F, X, S.
TEST(ClipArt, FindByCode)
{
    struct Case {
        const char* code;
        int index;
    } cases[] = {{"P01", 0}, {"P09", 8}, {"C01", 28}, {"A01", 37}, {"F10", 60}, {"S04", 80},
                 {"Z01", -1}, {"P2", -1}, {"", -1}};
    // With family sizes 28, 9, 14, 22, 4 and 4, C01 is 28, A01 is 37, F01 is 51, so F10 is 60, and
    // S01 is 77, so S04 is 80. An unknown letter, the short "P2" and the empty code give -1.
    for (const Case& c : cases)
        EXPECT_EQ(c.index, CDecoFrame::FindClipArt(c.code)) << c.code;
}

TEST(ClipArt, EveryEntryIsAWholeTextThatAsksNothing)
{
    // These sizes add up to 81, the count a new document holds.
    const int sizes[kClipArtFamilies] = {28, 9, 14, 22, 4, 4};
    const char letters[] = "PCAFXS";
    for (int f = 0; f < kClipArtFamilies; ++f) {
        int n = 0;
        // Each family stops at its first empty entry or at kClipArtFamilySlots.
        for (; n < kClipArtFamilySlots && BuiltInPlusObjects[f][n][0]; ++n) {
            ClipArtEntry e;
            ASSERT_TRUE(SplitClipArtEntry(BuiltInPlusObjects[f][n], &e));
            char code[4];
            // The expected code is the family letter and the one-based position, as "C03" for
            // family 1, entry 2.
            std::snprintf(code, sizeof(code), "%c%02d", letters[f], n + 1);
            EXPECT_EQ(code, e.code);
            EXPECT_LE(e.name.size(), 16u) << code;
            EXPECT_EQ(0, e.count % 3) << code;
            EXPECT_LE(e.count, 240) << code;
            // Six digits per point plus 30 fill and 63 palette digits: 6 * count + 93, so e.text
            // starts at the points.
            EXPECT_EQ(6u * e.count + 93u, e.text.size()) << code;
            // The last three points equal the first anchor of the last block.
            EXPECT_EQ(e.text.substr(6 * (e.count - 3), 6), e.text.substr(6 * (e.count - 2), 6)) << code;
            EXPECT_EQ(e.text.substr(6 * (e.count - 2), 6), e.text.substr(6 * (e.count - 1), 6)) << code;
        }
        // The empty entry that ends a family sits right after its last entry.
        EXPECT_EQ(sizes[f], n) << letters[f];
        EXPECT_STREQ("", BuiltInPlusObjects[f][n]);
    }
    ClipArtEntry heart;
    // Family 1, entry 2 is C03; with 28 entries before it, it lands at index 30 in a new document.
    ASSERT_TRUE(SplitClipArtEntry(BuiltInPlusObjects[1][2], &heart));
    EXPECT_EQ("ハート1個", heart.name);
    EXPECT_EQ(21, heart.count);
}

TEST_F(PlusObjectTest, ANewDocumentHoldsTheBuiltInObjectsInOrder)
{
    Doc().header.objectCount = 0;
    // The reset document receives each built-in object in family order.
    ASSERT_EQ(1, ResetEditedDocument(nullptr));
    ASSERT_EQ(81, Doc().header.plusObjectCount);
    EXPECT_STREQ("青色のリボン", Plus(0).name);
    // Index 30 is C03, after the 28 P entries and C01 and C02.
    EXPECT_STREQ("ハート1個", Plus(30).name);
    EXPECT_STREQ("辺模様(王冠)", Plus(80).name);
    EXPECT_EQ(21, Plus(30).pointCount);
    EXPECT_EQ(2, Plus(30).blockFill[0]);
    EXPECT_EQ(0x0000FFu, Plus(30).palette[1]);   // pure red
    for (int n = 0; n < 81; ++n)
        EXPECT_EQ(0, Plus(n).pointCount % 3) << n;
    EXPECT_TRUE(messages.Messages().empty());
    // The stored heart writes back as the text it came from.
    const std::string entry = BuiltInPlusObjects[1][2];
    EXPECT_EQ(entry.substr(entry.find(',') + 1), PlusObjectText(Plus(30)));
}

TEST_F(PlusObjectTest, ImportStopsAtTheLimitOf100)
{
    // 95 objects leave room for 5 of family 0's 28 entries; the import stops at 100, sets the flag
    // and shows one message.
    Doc().header.plusObjectCount = 95;
    bool stopped = false;
    EXPECT_EQ(5, ImportClipArtFamily(0, nullptr, &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(100, Doc().header.plusObjectCount);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("プラスオブジェクトの数が制限(100)を超えました\nこれ以上、セットできません",
              messages.Messages()[0].text);
    // Family X adds exactly its four.
    Doc().header.plusObjectCount = 0;
    // Family 4 is X, with four entries; from an empty count they all fit and the flag is cleared.
    EXPECT_EQ(4, ImportClipArtFamily(4, nullptr, &stopped));
    EXPECT_FALSE(stopped);
}

}  // namespace
