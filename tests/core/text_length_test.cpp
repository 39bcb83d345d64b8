// Text lengths counted sixteen bytes at a time: every start within a block,
// every length across a few blocks, and texts that end at the last byte
// before a page that cannot be read.
#include <gtest/gtest.h>
#include "core/text_length.h"
#include <windows.h>
#include <cstring>

TEST(TextLength, EveryStartAndLengthAgreesWithStrlen)
{
    alignas(16) char buffer[128];
    for (unsigned char fill : {(unsigned char)'x', (unsigned char)0x80, (unsigned char)0xFF}) {
        for (size_t start = 0; start < 32; ++start) {
            for (size_t length = 0; length + start + 1 < sizeof buffer && length <= 70; ++length) {
                std::memset(buffer, fill, sizeof buffer);
                buffer[start + length] = '\0';
                ASSERT_EQ(TextLength(buffer + start), length) << "start " << start << " fill " << (int)fill;
            }
        }
    }
}

TEST(TextLength, TextEndingRightBeforeAnUnreadablePage)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    char* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
    std::memset(pages, 0x8A, page);   // a Shift-JIS lead byte, never the end
    for (size_t length = 0; length < 40; ++length) {
        pages[page - 1] = '\0';
        EXPECT_EQ(TextLength(pages + page - 1 - length), length);
    }
    VirtualFree(pages, 0, MEM_RELEASE);
}
