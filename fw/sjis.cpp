/*
 * Steps through Shift-JIS text one whole character at a time from byte 0, since a trail byte alone
 * cannot be told from a lead or single byte; the searches, cuts and case changes all advance by
 * CharBytes.
 */
#include "fw/sjis.h"
#include <cstdio>
#include <cstring>
#include <vector>

namespace sjis {

size_t CharBytes(const std::string& text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    // A lead byte that is the last byte has no trail and counts as one.
    if (IsLeadByteCp932(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size())
        return 2;
    return 1;
}

size_t CharStart(const std::string& text, size_t pos)
{
    // Bytes 0x82 0xA0 'A' with pos 1: i goes 0 then 2, so start stays 0; a pos at or past the end
    // comes back unchanged.
    size_t i = 0, start = 0;
    while (i < text.size() && i <= pos) {
        start = i;
        i += CharBytes(text, i);
    }
    return pos >= text.size() ? pos : start;
}

bool IsCharStart(const std::string& text, size_t pos)
{
    if (pos >= text.size())
        return pos == text.size();
    return CharStart(text, pos) == pos;
}

size_t CharCount(const std::string& text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += CharBytes(text, i))
        ++n;
    return n;
}

size_t Find(const std::string& text, const std::string& what, size_t from)
{
    if (what.empty())
        return from <= text.size() ? CharStart(text, from) : npos;
    size_t i = 0;
    // A from inside a double-byte character moves on to the next character's start.
    while (i < from && i < text.size())
        i += CharBytes(text, i);
    for (; i < text.size(); i += CharBytes(text, i)) {
        if (text.compare(i, what.size(), what) == 0)
            return i;
    }
    return npos;
}

size_t FindLastChar(const std::string& text, char c)
{
    size_t found = npos;
    for (size_t i = 0; i < text.size(); i += CharBytes(text, i)) {
        // A trail byte equal to c, such as 0x5C, is never counted.
        if (text[i] == c && CharBytes(text, i) == 1)
            found = i;
    }
    return found;
}

std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with)
{
    if (what.empty())
        return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // Matches are tried only at character starts and do not overlap, and the inserted text is
        // not scanned again.
        if (text.compare(i, what.size(), what) == 0) {
            out += with;
            i += what.size();
            continue;
        }
        size_t n = CharBytes(text, i);
        out.append(text, i, n);
        i += n;
    }
    return out;
}

std::string CutToBytes(const std::string& text, size_t maxBytes)
{
    size_t i = 0;
    while (i < text.size()) {
        size_t n = CharBytes(text, i);
        // A character that would cross maxBytes is dropped whole: 'A' then a double-byte
        // character, cut to 2 bytes, gives "A".
        if (i + n > maxBytes)
            break;
        i += n;
    }
    return text.substr(0, i);
}

void CopyToBuffer(char* buffer, size_t size, const std::string& text)
{
    if (!buffer || size == 0)
        return;
    // One byte is left for the NUL, which memcpy copies from c_str.
    std::string cut = CutToBytes(text, size - 1);
    std::memcpy(buffer, cut.c_str(), cut.size() + 1);
}

std::string AsciiLower(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); i += CharBytes(out, i)) {
        if (CharBytes(out, i) == 1 && out[i] >= 'A' && out[i] <= 'Z')
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
    }
    return out;
}

std::string AsciiUpper(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); i += CharBytes(out, i)) {
        if (CharBytes(out, i) == 1 && out[i] >= 'a' && out[i] <= 'z')
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
    }
    return out;
}

std::string FormatV(const char* format, va_list args)
{
    va_list copy;
    // The measuring call consumes its list, so it runs on a copy and args stays for the real
    // write.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = FormatV(format, args);
    va_end(args);
    return s;
}

}  // namespace sjis
