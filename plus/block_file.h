// Block files (".block"): one block of a plus object's point list as digits,
// "%03d" entries followed by x and y "%03d" each, end mark included. The
// object editor saves its selected block into one and adds the block of one.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

extern const char kBlockFileFilter[];   // "ブロックファイル(*.block)|*.block||"
extern const char kBlockFileExtension[];   // "block"

// The text of a block (coordinates held to 0..999, as the .plus writer does).
std::string BlockFileText(const POINT* entries, int count);
// Writes the text of a block; false when the file could not be written whole.
bool WriteBlockFile(const std::string& path, const POINT* entries, int count);

// The whole file: true with its bytes, or false after message 30026 (it does
// not open), 30001 (no buffer for its length) or 30045 (fewer bytes read).
bool ReadBlockFileBytes(const std::string& path, std::string* bytes, HWND owner);

// Why the bytes of a block file were refused.
enum BlockFileFault {
    kBlockFileSound = 0,
    kBlockFileCount,        // count field not digits, below 6 or not a multiple of 3
    kBlockFileLength,       // fewer or more bytes than the count calls for
    kBlockFileDigits,       // a coordinate field that is not three digits
    kBlockFileEndMark,      // the last three entries do not repeat the first
    kBlockFileSeveral,      // an end mark before the last three entries
};

// Reads a block from the bytes of a block file: exactly one whole block of
// grid coordinates, or a fault and `out` left empty.
BlockFileFault ParseBlockFile(const std::string& bytes, std::vector<POINT>& out);

// The message of a fault: 30079 for a missing end mark, 30019 for the others.
UINT BlockFileFaultMessage(BlockFileFault fault);
