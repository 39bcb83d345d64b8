#include "plus/block_file.h"
#include "core/plus_record.h"
#include "core/message_ids.h"
#include "fw/sjis.h"
#include <cstdio>

const char kBlockFileFilter[] = "ブロックファイル(*.block)|*.block||";
const char kBlockFileExtension[] = "block";

namespace {

const int kFewestEntries = 6;   // one anchor and its end mark

int Hold(int v)
{
    return v < 0 ? 0 : (v > kPlusGrid - 1 ? kPlusGrid - 1 : v);
}

// Three decimal digits at pos, or -1.
int Field(const std::string& text, size_t pos)
{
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
    if (!entries || count < 0)
        count = 0;
    std::string text = sjis::Format("%03d", count > 999 ? 999 : count);
    for (int i = 0; i < count && i < 999; ++i)
        text += sjis::Format("%03d%03d", Hold(entries[i].x), Hold(entries[i].y));
    return text;
}

bool WriteBlockFile(const std::string& path, const POINT* entries, int count)
{
    const std::string text = BlockFileText(entries, count);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

BlockFileFault ParseBlockFile(const std::string& bytes, std::vector<POINT>& out)
{
    out.clear();
    const int n = Field(bytes, 0);
    if (n < kFewestEntries || n % 3 != 0 || n > kPlusMaxPoints)
        return kBlockFileCount;
    if (bytes.size() != 3 + 6 * static_cast<size_t>(n))
        return kBlockFileLength;
    std::vector<POINT> entries(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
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
    out.swap(entries);
    return kBlockFileSound;
}

UINT BlockFileFaultMessage(BlockFileFault fault)
{
    return fault == kBlockFileEndMark ? kMsgBlockEndsDiffer : kMsgWrongFormat;
}
