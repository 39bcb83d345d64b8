/*
 * Turns a TrueType glyph outline into plus-object blocks. CreateGlyphFont makes the font,
 * FirstCharacterCode picks the character and GetGlyphPoints fetches the native outline from GDI.
 * ReadGlyphContours then walks the polygon and curve records, converting each curve record to
 * cubic points with GlyphLineToPoints or GlyphCurveToPoints. Each contour it keeps has its y
 * negated, is closed and gets the three-point end mark that ParseBlockFile also requires.
 */
#include "plus/glyph_outline.h"
#include "core/byte_range.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "decotext/glyph_segments.h"
#include "fw/sjis.h"
#include <cstring>

namespace {

// 16.16 fixed point to an integer, a half and more rounded up.
int Round(const FIXED& f)
{
    // value is the signed integer part and fract the unsigned fraction, so -1.5 (value -2, fract
    // 0x8000) rounds to -1.
    return f.value + (f.fract >= 0x8000 ? 1 : 0);
}

POINT Round(const POINTFX& p)
{
    return POINT{Round(p.x), Round(p.y)};
}

bool Same(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

}  // namespace

bool ReadGlyphContours(HWND owner, const BYTE* buffer, DWORD size, GlyphPoints* out)
{
    out->points.clear();
    out->contours = 0;
    DWORD at = 0;
    while (buffer && at + sizeof(TTPOLYGONHEADER) <= size) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, buffer + at, sizeof header);
        // header.cb is the length of the whole polygon record, header included; a length that is
        // too small, or one that runs past size, stops the walk.
        if (header.cb < sizeof header || !RangeInside(at, header.cb, size))
            break;   // a damaged header: nothing more can be read
        const DWORD end = at + header.cb;
        // A record that is not a polygon is skipped by its length.
        if (header.dwType != TT_POLYGON_TYPE) {
            at = end;
            continue;
        }
        const POINT start = Round(header.pfxStart);
        std::vector<POINT> contour(1, start);
        DWORD c = at + sizeof header;
        while (c + offsetof(TTPOLYCURVE, apfx) <= end) {
            WORD type, count;
            std::memcpy(&type, buffer + c, sizeof type);
            std::memcpy(&count, buffer + c + sizeof type, sizeof count);
            // A curve record is a type and a count followed by count points, so a count of 2 takes
            // offsetof(apfx) + 16 bytes.
            const DWORD bytes = static_cast<DWORD>(offsetof(TTPOLYCURVE, apfx) + count * sizeof(POINTFX));
            if (count == 0 || c + bytes > end)
                break;
            // The record is copied out so that the converters see it aligned.
            std::vector<BYTE> record(bytes + sizeof(POINTFX));
            std::memcpy(record.data(), buffer + c, bytes);
            const TTPOLYCURVE* curve = reinterpret_cast<const TTPOLYCURVE*>(record.data());
            // Room for three points per input point plus three more; a result outside 1 to that
            // size adds nothing.
            std::vector<POINT> made(3 * static_cast<size_t>(count) + 3);
            int n = 0;
            if (type == TT_PRIM_LINE)
                n = GlyphLineToPoints(made.data(), curve, contour.back());
            else if (type == TT_PRIM_QSPLINE)
                n = GlyphCurveToPoints(made.data(), curve, contour.back());
            if (n > 0 && n <= static_cast<int>(made.size()))
                contour.insert(contour.end(), made.begin(), made.begin() + n);
            c += bytes;
        }
        // A contour that ends away from its start is closed with a straight segment.
        if (!Same(contour.back(), start)) {
            const POINT last = contour.back();
            // The points start, last, start form a cubic whose control points lie on its ends,
            // which is a straight closing segment.
            contour.push_back(start);
            contour.push_back(last);
            contour.push_back(start);
        }
        for (POINT& p : contour)
            p.y = -p.y;
        if (!Same(contour.front(), contour.back())) {
            ShowMessage(kMsgBlockEndsDiffer, owner, std::string(), MB_OK | MB_ICONINFORMATION);
            break;
        }
        // A block is a start point plus three points per segment: two segments give 7 points, and
        // 7 % 3 == 1.
        if (contour.size() % 3 != 1) {
            ShowMessage(kMsgBlockNotThreeNPlusOne, owner, std::string(), MB_OK | MB_ICONINFORMATION);
            break;
        }
        // A contour of its start point alone has no segment: no block.
        if (contour.size() < 4) {
            at = end;
            continue;
        }
        out->points.insert(out->points.end(), contour.begin(), contour.end());
        // Two more copies of the closing point make the last three entries repeat the first, so a
        // 7-point contour becomes 9 entries.
        out->points.push_back(contour.back());
        out->points.push_back(contour.back());
        ++out->contours;
        at = end;
    }
    // Contours taken before a message was shown stay in out.
    return out->contours > 0;
}

bool GetGlyphPoints(HWND owner, HDC dc, UINT code, GlyphPoints* out)
{
    out->points.clear();
    out->contours = 0;
    GLYPHMETRICS metrics;
    // MAT2 fields are {fract, value}, so {0, 1} is 1.0 and the matrix leaves the outline unscaled.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    // The first call, with no buffer, returns the size needed; 0 means the glyph has no outline,
    // as with a blank.
    const DWORD size = GetGlyphOutlineA(dc, code, GGO_NATIVE, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR || size == 0)
        return false;
    std::vector<BYTE> buffer(size);
    if (GetGlyphOutlineA(dc, code, GGO_NATIVE, &metrics, size, buffer.data(), &identity) == GDI_ERROR)
        return false;
    return ReadGlyphContours(owner, buffer.data(), size, out);
}

UINT FirstCharacterCode(const std::string& text)
{
    if (text.empty())
        return 0;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    // The bytes 0x82 0xA0 give 0x82A0; a lead byte with no byte after it is returned on its own.
    if (IsLeadByteCp932(first) && text.size() > 1)
        return first * 256u + static_cast<unsigned char>(text[1]);
    return first;
}

HFONT CreateGlyphFont(HDC dc, const std::string& face, bool bold, bool italic)
{
    // A negative height asks for the character height in pixels: 200 points at 96 dpi gives -266.
    return CreateFontA(-(200 * GetDeviceCaps(dc, LOGPIXELSY) / 72), 0, 0, 0, bold ? 700 : 400, italic ? 1 : 0, 0, 0,
                       SHIFTJIS_CHARSET, OUT_TT_ONLY_PRECIS, 0, PROOF_QUALITY, 0x31, face.c_str());
}
