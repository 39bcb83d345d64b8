/*
 * Converts a block of plus-object points to and from the digit text of a .block file, and reads
 * such a file from disk. Writing goes through BlockFileText and then WriteBlockFile. Loading goes
 * through ReadBlockFileBytes, which shows its own failure messages, and then ParseBlockFile, whose
 * fault the caller turns into a message with BlockFileFaultMessage. The text is a three-digit
 * count followed by a three-digit x and y for each entry, so a block of n entries is 3 + 6n
 * characters long.
 */
#include "plus/block_file.h"
#include "core/plus_record.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/sjis.h"
#include <cstdio>
#include <new>
#include <stdexcept>

const char kBlockFileFilter[] = "ブロックファイル(*.block)|*.block||";
const char kBlockFileExtension[] = "block";

namespace {

const int kFewestEntries = 6;   // one anchor and its end mark

// Clamps a coordinate into 0..kPlusGrid-1 before it is written, so -5 is written as 0.
int Hold(int v)
{
    return v < 0 ? 0 : (v > kPlusGrid - 1 ? kPlusGrid - 1 : v);
}

// Three decimal digits at pos, or -1.
int Field(const std::string& text, size_t pos)
{
    // A field that would run past the end reads as -1, the same as a non-digit, so any field of an
    // empty text is -1.
    if (pos + 3 > text.size())
        return -1;
    int v = 0;
    for (size_t k = 0; k < 3; ++k) {
        const char c = text[pos + k];
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool Same(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

}  // namespace

std::string BlockFileText(const POINT* entries, int count)
{
    // A null list or a negative count is written as an empty block, "000".
    if (!entries || count < 0)
        count = 0;
    // The count and the entries are both capped at 999, so the count stays three digits and still
    // matches the entries that follow.
    std::string text = sjis::Format("%03d", count > 999 ? 999 : count);
    for (int i = 0; i < count && i < 999; ++i)
        text += sjis::Format("%03d%03d", Hold(entries[i].x), Hold(entries[i].y));
    return text;
}

bool WriteBlockFile(const std::string& path, const POINT* entries, int count)
{
    const std::string text = BlockFileText(entries, count);
    // Binary mode writes the bytes exactly as built, with no newline translation.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose is evaluated first, so the file is closed even after a short write; either failure
    // makes the result false.
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

bool ReadBlockFileBytes(const std::string& path, std::string* bytes, HWND owner)
{
    // bytes is cleared here and on every failure path, so a false return always leaves it empty.
    bytes->clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ShowMessage(kMsgOpenFailed, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    LARGE_INTEGER size = {};
    const bool sized = GetFileSizeEx(file, &size) != 0;
    // A length the buffer cannot take is as much a lack of memory as a
    // refused allocation.
    bool buffered = sized && static_cast<unsigned long long>(size.QuadPart) < bytes->max_size();
    if (buffered) {
        try {
            // resize can throw for a size the allocator refuses, and both exceptions are treated
            // as the no-memory case.
            bytes->resize(static_cast<size_t>(size.QuadPart));
        } catch (const std::bad_alloc&) {
            buffered = false;
        } catch (const std::length_error&) {
            buffered = false;
        }
    }
    if (!buffered) {
        CloseHandle(file);
        bytes->clear();
        ShowMessage(kMsgNoMemory, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // An empty file passes here with empty bytes, and ParseBlockFile then rejects it as a bad
    // count.
    size_t done = 0;
    while (done < bytes->size()) {
        const size_t left = bytes->size() - done;
        // ReadFile takes a DWORD length, so a large file is read in pieces of at most 0x40000000
        // bytes.
        const DWORD ask = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD got = 0;
        // A zero-byte read ends the loop just as a failed call does; the check below then reports
        // the shortfall.
        if (!ReadFile(file, &(*bytes)[done], ask, &got, nullptr) || got == 0)
            break;
        done += got;
    }
    CloseHandle(file);
    if (done != bytes->size()) {
        bytes->clear();
        ShowMessage(kMsgReadFailed, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

// out is cleared first and is filled only by the swap at the end, so every fault leaves it empty.
BlockFileFault ParseBlockFile(const std::string& bytes, std::vector<POINT>& out)
{
    out.clear();
    const int n = Field(bytes, 0);
    // n must be a whole number of three-entry groups from 6 up to kPlusMaxPoints: 9 passes, while
    // 7 and 3 fail.
    if (n < kFewestEntries || n % 3 != 0 || n > kPlusMaxPoints)
        return kBlockFileCount;
    // The length must be exact: n = 6 needs 39 bytes, and any trailing byte, such as a newline, is
    // refused.
    if (bytes.size() != 3 + 6 * static_cast<size_t>(n))
        return kBlockFileLength;
    std::vector<POINT> entries(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Entry k has its x at 3 + 6k and its y three characters later, so the x of entry 1 is at
        // 9.
        const int x = Field(bytes, 3 + 6 * static_cast<size_t>(k));
        const int y = Field(bytes, 6 + 6 * static_cast<size_t>(k));
        if (x < 0 || y < 0)
            return kBlockFileDigits;
        entries[k] = POINT{x, y};
    }
    const POINT& anchor = entries[0];
    if (!Same(entries[n - 3], anchor) || !Same(entries[n - 2], anchor) || !Same(entries[n - 1], anchor))
        return kBlockFileEndMark;
    // The block walk must find its end only at the last three entries.
    for (int i = 3; i + 2 < n - 3; i += 3)
        if (Same(entries[i], anchor) && Same(entries[i + 1], anchor) && Same(entries[i + 2], anchor))
            return kBlockFileSeveral;
    // The swap hands the entries over without copying them.
    out.swap(entries);
    return kBlockFileSound;
}

UINT BlockFileFaultMessage(BlockFileFault fault)
{
    // Every fault other than a missing end mark, kBlockFileSound included, maps to the general
    // wrong-format message.
    return fault == kBlockFileEndMark ? kMsgBlockEndsDiffer : kMsgWrongFormat;
}
