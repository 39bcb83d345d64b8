// The text operations of CMathSub: characters, wrapping and fitting by pixel
// width, cutting by bytes and taking fields apart.
//
// Measuring walks the text once. The extent of a line is the sum of its
// characters' advances plus the font's per-string overhang (the width that
// synthesised bold or italic adds once to a whole string), which is exactly
// what the device context reports for the whole line; so the running width
// gives the same wrap points as measuring the whole line again after every
// character, at a cost that grows with the length of the text, not its square.
#include "core/mathsub.h"
#include "fw/sjis.h"
#include <unordered_map>

namespace {

// Bytes of the character starting at pos (pos < size): 2 for a lead byte with
// a following non-zero byte, else 1. A lead byte at the very end of the text
// stands alone, so nothing is read past the end.
size_t CharLength(const std::string& text, size_t pos)
{
    if (IsLeadByteCp932(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() &&
        text[pos + 1] != '\0')
        return 2;
    return 1;
}

// Advances of single characters in the font selected in a device context,
// each measured once per call of a text operation.
class CharAdvances {
public:
    explicit CharAdvances(HDC dc) : dc_(dc)
    {
        for (int& w : single_)
            w = -1;
        TEXTMETRICA tm;
        if (dc_ != nullptr && GetTextMetricsA(dc_, &tm))
            overhang_ = tm.tmOverhang;
    }

    // The extent a line adds to its width, over and above the overhang.
    long long Advance(const std::string& text, size_t pos, size_t length)
    {
        const unsigned char first = static_cast<unsigned char>(text[pos]);
        if (length == 1) {
            if (single_[first] < 0)
                single_[first] = Extent(text.data() + pos, 1);
            return single_[first] - overhang_;
        }
        const unsigned key = (first << 8) | static_cast<unsigned char>(text[pos + 1]);
        auto found = pairs_.find(key);
        if (found == pairs_.end())
            found = pairs_.emplace(key, Extent(text.data() + pos, 2)).first;
        return found->second - overhang_;
    }

    // The extent of a line of characters whose advances sum to `advances`.
    long long LineExtent(long long advances) const { return advances + overhang_; }

private:
    int Extent(const char* bytes, int count) const
    {
        SIZE size = {0, 0};
        if (dc_ == nullptr || !GetTextExtentPoint32A(dc_, bytes, count, &size))
            return 0;
        return size.cx;
    }

    HDC dc_;
    int overhang_ = 0;
    int single_[256];
    std::unordered_map<unsigned, int> pairs_;
};

}  // namespace

std::string CMathSub::CharAt(const std::string& text, int n)
{
    if (n < 0)
        return std::string();
    size_t pos = 0;
    for (int i = 0; pos < text.size(); ++i) {
        size_t length = CharLength(text, pos);
        if (i == n)
            return text.substr(pos, length);
        pos += length;
    }
    return std::string();
}

int CMathSub::CountWrappedLines(HDC dc, int width, const std::string& text)
{
    CharAdvances advances(dc);
    int lines = 1;
    long long line = 0;   // advances of the current line
    for (size_t pos = 0; pos < text.size();) {
        size_t length = CharLength(text, pos);
        long long advance = advances.Advance(text, pos, length);
        if (advances.LineExtent(line + advance) > width) {
            // The character starts the next line, even when it is wider
            // than the width on its own.
            line = advance;
            ++lines;
        } else {
            line += advance;
        }
        pos += length;
    }
    return lines;
}

int CMathSub::FitCharacters(HDC dc, int width, const std::string& text)
{
    CharAdvances advances(dc);
    long long line = 0;
    size_t accepted = 0;
    while (accepted < text.size()) {
        size_t length = CharLength(text, accepted);
        long long advance = advances.Advance(text, accepted, length);
        if (advances.LineExtent(line + advance) > width)
            break;
        line += advance;
        accepted += length;
    }
    return static_cast<int>(accepted);
}

std::string CMathSub::WrapText(const std::string& text, int limit)
{
    if (limit <= 0)
        return std::string();
    size_t accepted = 0;
    while (accepted < text.size()) {
        size_t length = CharLength(text, accepted);
        if (accepted + length > static_cast<size_t>(limit))
            break;
        accepted += length;
    }
    return text.substr(0, accepted);
}

std::string CMathSub::GetField(const std::string& text, int n, const std::string& separator)
{
    if (n < 1)
        return std::string();
    if (separator.empty())
        return n == 1 ? text : std::string();
    // One walk over the character boundaries: a separator matches only where a
    // character begins, so the trail byte of a double-byte character (such as
    // the 0x40 of the full-width space) never splits a field.
    size_t start = 0;
    int field = 1;
    size_t pos = 0;
    while (true) {
        size_t found = std::string::npos;
        for (; pos < text.size(); pos += CharLength(text, pos)) {
            if (pos >= start && text.compare(pos, separator.size(), separator) == 0) {
                found = pos;
                break;
            }
        }
        if (field == n)
            return text.substr(start, found == std::string::npos ? std::string::npos : found - start);
        if (found == std::string::npos)
            return std::string();
        // The next field starts one byte after the separator's first byte
        // (callers pass one-byte separators).
        start = found + 1;
        ++field;
        pos += CharLength(text, pos);
    }
}
