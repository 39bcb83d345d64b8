#include <gtest/gtest.h>
#include <windows.h>

// The program's strings are Shift-JIS bytes and float arithmetic rounds in float.
TEST(Build, JapaneseLiteralsAreShiftJis)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>("表");
    EXPECT_EQ(0x95, s[0]);
    EXPECT_EQ(0x5C, s[1]);
    EXPECT_EQ(0, s[2]);
}

TEST(Build, RunsWithJapaneseCodePage)
{
    EXPECT_EQ(932u, GetACP());
}
