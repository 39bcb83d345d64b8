// Shift-JIS string handling: no search, replace or cut splits a double-byte
// character, whose second byte may look like "\", "@" or a letter.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstring>
#include <ios>
#include "fw/sjis.h"

namespace {

TEST(Sjis, LeadBytes)
{
    // Lead bytes of code page 932: 0x81-0x9F and 0xE0-0xFC; half-width
    // katakana (0xA1-0xDF) and 0xFD-0xFF stand alone.
    const struct {
        unsigned char byte;
        bool lead;
    } cases[] = {
        {0x00, false}, {'\\', false}, {0x7F, false}, {0x80, false}, {0x81, true}, {0x9F, true},
        {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true}, {0xEF, true}, {0xFC, true},
        {0xFD, false}, {0xFE, false}, {0xFF, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lead, IsLeadByteCp932(c.byte)) << std::hex << int(c.byte);
    // The same as the system's own table of the code page, byte for byte.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(IsDBCSLeadByteEx(932, static_cast<BYTE>(b)) != FALSE, IsLeadByteCp932(static_cast<unsigned char>(b)))
            << std::hex << b;
}

TEST(Sjis, FindOnlyAtCharacterStarts)
{
    // "ソ" is 83 5C and "ァ" is 83 40.
    EXPECT_EQ(sjis::npos, sjis::Find("ソ", "\\"));
    EXPECT_EQ(2u, sjis::Find("ソ\\", "\\"));
    EXPECT_EQ(sjis::npos, sjis::Find("ファイル", "@"));
    EXPECT_EQ(4u, sjis::Find("ファ@イル", "@"));
    EXPECT_EQ(5u, sjis::Find("abcabc", "c", 3));
    EXPECT_EQ(sjis::npos, sjis::FindLastChar("表", '\\'));
    EXPECT_EQ(2u, sjis::FindLastChar("C:\\表", '\\'));
}

TEST(Sjis, ReplaceAllKeepsDoubleByteCharacters)
{
    struct { const char* text; const char* what; const char* with; const char* out; } cases[] = {
        {"ファイル@機能", "@", "\r\n", "ファイル\r\n機能"},
        {"A\r\nB\r\n", "\r\n", "@", "A@B@"},
        {"ソフト\\表", "\\", "/", "ソフト/表"},
        {"aaa", "aa", "b", "ba"},
        {"x", "", "y", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, sjis::ReplaceAll(c.text, c.what, c.with)) << c.text;
}

TEST(Sjis, CutNeverSplitsACharacter)
{
    EXPECT_EQ("あ", sjis::CutToBytes("あいう", 3));
    EXPECT_EQ("あい", sjis::CutToBytes("あいう", 4));
    EXPECT_EQ("aあ", sjis::CutToBytes("aあい", 4));
    EXPECT_EQ("", sjis::CutToBytes("あ", 1));
    EXPECT_EQ("abc", sjis::CutToBytes("abc", 10));
    char buffer[6];
    std::memset(buffer, 'z', sizeof(buffer));
    sjis::CopyToBuffer(buffer, sizeof(buffer), "ごせいちょう");
    EXPECT_STREQ("ごせ", buffer);
    // A lead byte at the very end stands alone.
    EXPECT_EQ(1u, sjis::CharBytes(std::string("a\x83"), 1));
    EXPECT_EQ(2u, sjis::CharCount(std::string("a\x83")));
}

TEST(Sjis, CharStartAndCaseOfSingleByteLettersOnly)
{
    std::string s = "aソb";
    EXPECT_TRUE(sjis::IsCharStart(s, 1));
    EXPECT_FALSE(sjis::IsCharStart(s, 2));
    EXPECT_EQ(1u, sjis::CharStart(s, 2));
    // "ａ" (82 81) and the trail byte of "ソ" are not letters to change.
    EXPECT_EQ("abc.jpg", sjis::AsciiLower("ABC.JPG"));
    EXPECT_EQ("ソ.TLY", sjis::AsciiUpper("ソ.tly"));
    std::string trailA = "\x83" "A";   // lead byte 83 with trail byte 'A' (0x41)
    EXPECT_EQ(trailA, sjis::AsciiLower(trailA));
}

TEST(Sjis, Format)
{
    EXPECT_EQ("現在のモニタ色深度は、8ビットです\n", sjis::Format("現在のモニタ色深度は、%dビットです\n", 8));
    EXPECT_EQ("12×34", sjis::Format("%d×%d", 12, 34));
    EXPECT_EQ(std::string(300, 'x'), sjis::Format("%s", std::string(300, 'x').c_str()));
}

}  // namespace
