// What the drop target makes of the data that other programs drop on the
// editing view: URLs and texts of web pages in UTF-8 or percent-encoded form
// turned into Shift-JIS, picture types of URLs, and dropped bitmaps (DIB).
// Every function reads only the bytes it is given.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>
#include <vector>

namespace drop {

// 16 x value(c1) + value(c2) for hexadecimal digits; -1 when either is not one.
int HexByte(char c1, char c2);
// Percent-decoding: "%XX" gives the byte; a Shift-JIS lead byte takes the
// next "%XX" as its second byte; "%E3" and the two pairs after it are a UTF-8
// character converted to Shift-JIS. A '%' not followed by what it needs
// (digits, the second pair of a double byte) makes the whole result empty.
std::string PercentDecode(const std::string& text);
// 1 when the bytes hold a well-formed UTF-8 multibyte sequence.
int IsUtf8(const std::string& bytes);
// -1 when the bytes are not Shift-JIS (a zero byte, a byte no Shift-JIS
// character starts with, a lead byte without a valid second byte); else 1.
int ShiftJisScore(const char* bytes, size_t length);
// UTF-8 to Shift-JIS; malformed sequences become the replacement of the
// system's decoder, never a read past the end. Characters Shift-JIS lacks
// become spaces.
std::string Utf8ToShiftJis(const std::string& text);
// UTF-16 units (at most `count`, up to a zero) to Shift-JIS; a leading byte
// order mark is skipped; characters Shift-JIS lacks become spaces.
std::string Utf16ToShiftJis(const wchar_t* units, size_t count);

// "JPEG", "TIFF", "PDF", "GIF", "BMP", "PNG" by the URL's ending, else a
// picture address carried inside the URL (which then replaces `url`), else "".
std::string DetectUrlPictureType(std::string& url);
// The picture address of the given type inside `url`, percent-decoded layer
// by layer (8 layers at most); "" when there is none.
std::string ExtractEmbeddedUrl(const std::string& url, const std::string& type);
// The "SourceURL:" of an "HTML Format" block of `size` bytes, without "\r";
// "" when there is none.
std::string HtmlSourceUrl(const char* data, size_t size);

// A bitmap from a packed DIB of `size` bytes: any header of 40 bytes or more
// (V4, V5), bit fields, colour tables (a count of 0 means the full table
// below 16 bits), bottom-up or top-down. Null when the header or the pixels
// do not fit the size or make no sense.
HBITMAP DibToBitmap(const void* data, size_t size);

// The names of a dropped file list (a DROPFILES block of `size` bytes, ANSI or
// UTF-16 names, the wide ones in the system's code page). Empty when the
// list's start or its closing empty name lie outside the block; names too
// long to open are passed over.
std::vector<std::string> DroppedFileNames(const void* data, size_t size);

}  // namespace drop
