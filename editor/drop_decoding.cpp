// Decoding of dropped URLs, texts and bitmaps.
#include "editor/drop_decoding.h"
#include <shlobj.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include "core/byte_range.h"
#include "fw/sjis.h"

namespace drop {

namespace {

// Layers of percent-encoding taken off an address carried inside another.
const int kMaxPercentLayers = 8;

// Gives the value of one hexadecimal digit, upper or lower case; any other character gives -1,
// which HexByte passes on.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Only ASCII a-z are raised; every other byte compares unchanged.
char Raised(char c)
{
    return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

// Where `what` (upper case) first lies in text[from, end), a-z taken as A-Z;
// npos when nowhere. The text is searched where it lies: a dropped text may
// be large, and copying it raised for each picture type looked for cost more
// than the search.
size_t FindRaised(const std::string& text, const std::string& what, size_t from, size_t end)
{
    const size_t n = what.size();
    // An empty pattern, a range that runs past the text, or a range shorter than the pattern finds
    // nothing, so the loop below never reads past end.
    if (n == 0 || end > text.size() || from > end || end - from < n)
        return std::string::npos;
    // Tries each start from `from` while the whole pattern still fits before `end`, so a match
    // always lies wholly inside the range and a search bounded by a cut never finds an address
    // running past it.
    for (size_t i = from; i + n <= end; ++i) {
        size_t k = 0;
        while (k < n && Raised(text[i + k]) == what[k])
            ++k;
        if (k == n)
            return i;
    }
    return std::string::npos;
}

}  // namespace

// Example: ('4', '1') gives 65, and ('g', '1') gives -1.
int HexByte(char c1, char c2)
{
    const int a = HexValue(c1), b = HexValue(c2);
    return a < 0 || b < 0 ? -1 : a * 16 + b;
}

std::string Utf16ToShiftJis(const wchar_t* units, size_t count)
{
    std::string out;
    size_t i = 0;
    // A leading byte order mark in either byte order is dropped before converting.
    if (count > 0 && (units[0] == 0xFEFF || units[0] == 0xFFFE))
        i = 1;
    // Converts one unit at a time in code page 932 (Shift-JIS), and a zero unit ends the text even
    // before count.
    for (; i < count && units[i]; ++i) {
        char buffer[8];
        BOOL lost = FALSE;
        const int n = WideCharToMultiByte(932, 0, &units[i], 1, buffer, sizeof buffer, nullptr, &lost);
        // A result of one or two bytes that the system did not replace with its default character
        // is kept. Anything else, including a unit that cannot be converted on its own, becomes
        // one space.
        if ((n == 1 || n == 2) && !lost)
            out.append(buffer, (size_t)n);
        else
            out.push_back(' ');
    }
    return out;
}

std::string Utf8ToShiftJis(const std::string& text)
{
    if (text.empty())
        return text;
    // The first call only measures the output; a zero or failed measure hands the bytes back
    // unchanged.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0);
    if (n <= 0)
        return text;
    std::vector<wchar_t> wide((size_t)n);
    MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), wide.data(), n);
    return Utf16ToShiftJis(wide.data(), wide.size());
}

std::string PercentDecode(const std::string& text)
{
    std::string out;
    const size_t n = text.size();
    size_t i = 0;
    // Copies plain bytes and decodes each escape. Every escape form checks that enough characters
    // are left before reading them, and any malformed escape abandons the whole result.
    while (i < n) {
        if (text[i] != '%') {
            out.push_back(text[i++]);
            continue;
        }
        if (n - i < 3)
            return std::string();
        const int b = HexByte(text[i + 1], text[i + 2]);
        if (b < 0)
            return std::string();
        // Example: "%E3%81%82" is checked as three pairs, its three bytes go through
        // Utf8ToShiftJis as one character, and i moves on by 9.
        if (b == 0xE3) {
            // A three-byte UTF-8 character (kana and the like): "%E3%XX%XX".
            if (n - i < 9 || text[i + 3] != '%' || text[i + 6] != '%')
                return std::string();
            const int b1 = HexByte(text[i + 4], text[i + 5]), b2 = HexByte(text[i + 7], text[i + 8]);
            if (b1 < 0 || b2 < 0)
                return std::string();
            const char utf8[3] = {(char)b, (char)b1, (char)b2};
            out += Utf8ToShiftJis(std::string(utf8, 3));
            i += 9;
            continue;
        }
        // A lead byte keeps the byte of the next escape unchanged as its trail, so "%LL%TT" adds
        // the two bytes LL and TT and moves on by 6.
        if (IsLeadByteCp932(static_cast<unsigned char>(b))) {
            if (n - i < 6 || text[i + 3] != '%')
                return std::string();
            const int second = HexByte(text[i + 4], text[i + 5]);
            if (second < 0)
                return std::string();
            out.push_back((char)b);
            out.push_back((char)second);
            i += 6;
            continue;
        }
        // A decoded zero byte is dropped rather than stored, so "%00" adds nothing.
        if (b != 0)
            out.push_back((char)b);
        i += 3;
    }
    return out;
}

int IsUtf8(const std::string& bytes)
{
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = (unsigned char)bytes[i];
        int follow = 0;
        if ((b & 0xE0) == 0xC0)
            follow = 1;
        else if ((b & 0xF0) == 0xE0)
            follow = 2;
        else if ((b & 0xF8) == 0xF0)
            follow = 3;
        else if ((b & 0xFC) == 0xF8)
            follow = 4;
        else if ((b & 0xFE) == 0xFC)
            follow = 5;
        // Bytes that start no sequence, and a lead byte with too few bytes after it, are passed
        // over rather than failing the text.
        if (!follow || n - i - 1 < (size_t)follow)
            continue;
        bool ok = true;
        for (int k = 1; k <= follow && ok; ++k)
            ok = ((unsigned char)bytes[i + k] & 0xC0) == 0x80;
        // The first lead byte followed by the right number of 10xxxxxx bytes settles the answer,
        // and the rest of the text is not checked. "café" in UTF-8 gives 1 at its C3 byte; pure
        // ASCII gives 0.
        if (ok)
            return 1;
    }
    return 0;
}

int ShiftJisScore(const char* bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = (unsigned char)bytes[i];
        if (b == 0)
            return -1;
        // ASCII and the single-byte katakana range 0xA1-0xDF stand alone.
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF))
            continue;
        // Any other byte must be a lead byte followed by a trail in 0x40-0x7E or 0x80-0xFC. A lead
        // byte at the very end fails, and a valid pair is stepped over as one.
        if (!IsLeadByteCp932(b) || i + 1 >= length)
            return -1;
        const unsigned char c = (unsigned char)bytes[i + 1];
        if (!((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC)))
            return -1;
        ++i;
    }
    return 1;
}

std::string ExtractEmbeddedUrl(const std::string& url, const std::string& type)
{
    // Each layer of percent-encoding is taken off in turn, a few at most:
    // an address still encoded after that is not taken.
    const std::string ending = "." + type;
    // decodedLayer owns each decoded text, while layerText points at the current layer's text,
    // starting with the caller's url.
    std::string decodedLayer;
    const std::string* layerText = &url;
    for (int layer = 0; layer <= kMaxPercentLayers; ++layer) {
        const std::string& text = *layerText;
        // Only the first occurrence of the ending, in any case, bounds the search in each layer.
        const size_t end = FindRaised(text, ending, 0, text.size());
        if (end == std::string::npos)
            return std::string();
        // The last address started before the ending (among its first 100).
        const size_t cut = end + ending.size();
        size_t last = std::string::npos;
        size_t from = 0;
        for (int k = 0; k < 100; ++k) {
            const size_t a = FindRaised(text, "HTTP://", from, cut), b = FindRaised(text, "HTTPS://", from, cut);
            const size_t found = std::min(a, b);
            if (found == std::string::npos)
                break;
            last = found;
            from = found + 1;
        }
        if (last == std::string::npos)
            return std::string();
        const std::string part = text.substr(last, cut - last);
        if (part.find('%') == std::string::npos)
            return part;
        std::string decoded = PercentDecode(part);
        // A failed decode, or one that changes nothing, ends the search with no address rather
        // than looping on the same text.
        if (decoded.empty() || decoded == part)
            return std::string();
        decodedLayer.swap(decoded);
        layerText = &decodedLayer;
    }
    // Reached only when the address is still percent-encoded after all nine passes.
    return std::string();
}

std::string DetectUrlPictureType(std::string& url)
{
    // True when the URL ends with `ending`, case ignored, found by searching only its last
    // ending.size() characters.
    auto endsWith = [&](const std::string& ending) {
        return url.size() >= ending.size() &&
               FindRaised(url, ending, url.size() - ending.size(), url.size()) != std::string::npos;
    };
    static const struct {
        const char* ending;
        const char* type;
    } endings[] = {{".JPEG", "JPEG"}, {".TIFF", "TIFF"}, {".PDF", "PDF"}, {".JPG", "JPEG"},
                   {".GIF", "GIF"},   {".BMP", "BMP"},   {".PNG", "PNG"}, {".TIF", "TIFF"}};
    // An address that ends in a known extension keeps its text and gives its type at once.
    for (const auto& e : endings)
        if (endsWith(e.ending))
            return e.type;
    static const char* const kinds[] = {"JPEG", "PDF", "JPG", "GIF", "BMP", "PNG", "TIFF", "TIF"};
    // Otherwise each kind is tried in this order, and the first embedded address found replaces
    // url. JPG and TIF are reported as JPEG and TIFF.
    for (const char* kind : kinds) {
        const std::string found = ExtractEmbeddedUrl(url, kind);
        if (!found.empty()) {
            url = found;
            const std::string k = kind;
            return k == "JPG" ? "JPEG" : k == "TIF" ? "TIFF" : k;
        }
    }
    return std::string();
}

std::string HtmlSourceUrl(const char* data, size_t size)
{
    // The text stops at the first zero byte or at the end of the block, whichever comes first.
    const std::string text(data, strnlen(data, size));
    const size_t at = text.find("SourceURL:");
    if (at == std::string::npos)
        return std::string();
    // 10 is the length of "SourceURL:". The value runs to the end of its line, and every carriage
    // return is then removed; leading spaces stay.
    std::string url = text.substr(at + 10);
    const size_t line = url.find('\n');
    if (line != std::string::npos)
        url.erase(line);
    url.erase(std::remove(url.begin(), url.end(), '\r'), url.end());
    return url;
}

HBITMAP DibToBitmap(const void* data, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    if (!p || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, p, sizeof h);
    // The header must fit inside the block. A zero height is refused, and so is INT32_MIN, whose
    // size could not be negated below.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == INT32_MIN || h.biPlanes != 1)
        return nullptr;
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return nullptr;
    if (h.biCompression == BI_BITFIELDS && bits != 16 && bits != 32)
        return nullptr;
    const uint64_t width = (uint64_t)h.biWidth;
    const uint64_t height = (uint64_t)(h.biHeight < 0 ? -(int64_t)h.biHeight : h.biHeight);
    // Capping both sides at 32768 keeps stride times height inside 64 bits: 32768 pixels at 32
    // bits make a 131072-byte row, and 32768 such rows come to 4 GiB.
    if (width > 32768 || height > 32768)
        return nullptr;
    // The colour masks lie at bytes 40-51: after a 40-byte header, inside a
    // V4 or V5 one; a header of 41-51 bytes ends inside them.
    const size_t masksEnd = sizeof(BITMAPINFOHEADER) + 12;
    // Example: a 40-byte header with bit fields needs 12 mask bytes after it, while a 124-byte V5
    // header already holds them, so none are added.
    const size_t masks = h.biCompression == BI_BITFIELDS && h.biSize < masksEnd ? masksEnd - h.biSize : 0;
    uint64_t colours = h.biClrUsed;
    // A count of 0 below 16 bits means the full table: 8 bits gives 256 entries, 4 bits gives 16.
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    if (bits <= 8 && colours > (1u << bits))
        return nullptr;
    if (colours > 256)
        colours = bits <= 8 ? colours : 0;   // a table beside true colours is only advice
    // table is the offset where the pixels start: the header, any outside masks, then four bytes
    // per colour. Rows are padded to 4 bytes, so 3 pixels at 24 bits take (72 + 31) / 32 * 4 = 12
    // bytes.
    const uint64_t table = (uint64_t)h.biSize + masks + colours * 4;
    const uint64_t stride = ((width * bits + 31) / 32) * 4;
    const uint64_t pixels = stride * height;
    if (!RangeInside(table, pixels, size))
        return nullptr;
    // A header of our own: the 40-byte part, the masks and the table.
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 12 + (size_t)colours * 4);
    // The copy keeps width, height, bit count and compression, but it describes itself as a
    // 40-byte header with the final colour count and no stated image size. That way the masks and
    // the table can follow it directly in info.
    BITMAPINFOHEADER own = h;
    own.biSize = sizeof(BITMAPINFOHEADER);
    own.biClrUsed = (DWORD)colours;
    own.biSizeImage = 0;
    std::memcpy(info.data(), &own, sizeof own);
    size_t at = sizeof(BITMAPINFOHEADER);
    if (h.biCompression == BI_BITFIELDS) {
        // V4 and V5 headers keep the masks at byte 40 of the header.
        std::memcpy(info.data() + at, p + sizeof(BITMAPINFOHEADER), 12);
        at += 12;
    }
    // The colour table is read from after the source header and after any masks that lie outside
    // it.
    std::memcpy(info.data() + at, p + h.biSize + masks, (size_t)colours * 4);
    // The bitmap is made for the screen's device context and filled from the pixels at offset
    // table. The context is released whatever the result.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &own, CBM_INIT, p + table,
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

std::vector<std::string> DroppedFileNames(const void* data, size_t size)
{
    std::vector<std::string> names;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    DROPFILES head;
    if (!p || size < sizeof head)
        return names;
    std::memcpy(&head, p, sizeof head);
    // The name list must start after the header and inside the block.
    if (head.pFiles < sizeof head || head.pFiles >= size)
        return names;
    // Names are single bytes or UTF-16 units, as fWide says, and the terminating zero is looked
    // for unit by unit from the list's start.
    const size_t unit = head.fWide ? 2 : 1;
    // The list ends with an empty name, inside the block.
    std::vector<std::string> found;
    size_t at = head.pFiles;
    for (;;) {
        size_t end = at;
        bool zero = false;
        while (end + unit <= size) {
            zero = unit == 1 ? p[end] == 0 : p[end] == 0 && p[end + 1] == 0;
            if (zero)
                break;
            end += unit;
        }
        if (!zero)
            return names;   // no end before the block's
        // A zero right at the start of a name is the empty name that ends the list: "a\0b\0\0"
        // gives "a" and "b".
        if (end == at)
            break;
        std::string name;
        if (unit == 1) {
            name.assign(reinterpret_cast<const char*>(p + at), end - at);
        } else {
            std::vector<wchar_t> wide((end - at) / 2);
            std::memcpy(wide.data(), p + at, end - at);
            // The name is measured first, then converted in the system's ANSI code page. A name
            // that fails to convert stays empty and is skipped below.
            const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
            if (n > 0) {
                name.resize((size_t)n);
                WideCharToMultiByte(CP_ACP, 0, wide.data(), (int)wide.size(), &name[0], n, nullptr, nullptr);
            }
        }
        // A name the system could not open is passed over.
        if (!name.empty() && name.size() < MAX_PATH)
            found.push_back(name);
        // The next name starts just after this one's terminating zero unit.
        at = end + unit;
    }
    names.swap(found);
    return names;
}

}  // namespace drop
