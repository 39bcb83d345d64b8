// Shift-JIS (code page 932) string handling that never splits a double-byte
// character: a lead byte 0x81-0x9F or 0xE0-0xFC takes the next byte with it,
// and that trail byte may look like "\" (0x5C), "@" (0x40) or a letter.
// Every search, replace and cut of multibyte text goes through here.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

inline bool IsLeadByteCp932(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

namespace sjis {

const size_t npos = std::string::npos;

// Bytes of the character that starts at text[pos]: 2 for a lead byte with a
// following byte, else 1 (0 at the end).
size_t CharBytes(const std::string& text, size_t pos);
// The start of the character that holds byte pos (pos itself when it starts one).
size_t CharStart(const std::string& text, size_t pos);
// True when byte pos starts a character (pos == size counts as a start).
bool IsCharStart(const std::string& text, size_t pos);
// Number of characters.
size_t CharCount(const std::string& text);

// First match of `what` that starts on a character boundary at or after `from`.
size_t Find(const std::string& text, const std::string& what, size_t from = 0);
// Last character equal to the single-byte character c, npos when none.
size_t FindLastChar(const std::string& text, char c);
// Every match of `what` replaced by `with`, scanning left to right.
std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with);
// The longest prefix of whole characters of at most maxBytes bytes.
std::string CutToBytes(const std::string& text, size_t maxBytes);
// Copies text into a fixed buffer of `size` bytes with its NUL, cut at a
// character boundary; the rest of the buffer is left as it is.
void CopyToBuffer(char* buffer, size_t size, const std::string& text);
// Single-byte letters A-Z lowered; double-byte characters unchanged.
std::string AsciiLower(const std::string& text);
std::string AsciiUpper(const std::string& text);

// printf-style formatting into a string (the format's bytes are copied as they are).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

}  // namespace sjis
