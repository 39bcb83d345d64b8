// Glyph outlines of decorated text: the font's native outline of one
// character turned into closed cubic Bezier contours, and the ways a layout
// paints them (filled, as the edge mask, as the character outline).
#include <algorithm>
#include <cstring>
#include "core/show_message.h"
#include "decotext/deco3dtext.h"
#include "decotext/glyph_segments.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "res/tessaly_ids.h"

namespace {

// Colour the edge mask is stroked in, on the white of an empty mask.
const int kOutlineRed = 0x0000FF;
// Top of the stored edge width range the mask accepts.
const int kEdgeWidthMax = 10;

// The identity transform GetGlyphOutlineW needs: each FIXED is a whole value plus a fraction, so a
// value of 1 with no fraction puts 1.0 on the diagonal.
MAT2 Identity()
{
    MAT2 m;
    std::memset(&m, 0, sizeof(m));
    m.eM11.value = 1;
    m.eM22.value = 1;
    return m;
}

POINT Rounded(const POINTFX& p)
{
    return POINT{FixedToInt(p.x), FixedToInt(p.y)};
}

bool Same(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

}  // namespace

// Fills the glyph point list from the font selected into dc; 1 when at least one contour was kept,
// 0 with the list empty on a null dc, a code that does not decode, or no outline for it.
int C3DText::LoadGlyphOutline(HDC dc, int charCode)
{
    glyphPoints.clear();
    glyphContourSizes.clear();
    glyphPointCount = 0;
    glyphContourCount = 0;
    if (!dc)
        return 0;
    // The character as the font's UTF-16 code: single bytes and Shift-JIS pairs.
    char bytes[2];
    int byteCount = 0;
    // A code above 0xFF is a lead byte and a trail byte, high byte first: 0x82A0 gives the bytes
    // 0x82 and 0xA0.
    if (charCode > 0xFF) {
        bytes[byteCount++] = static_cast<char>((charCode >> 8) & 0xFF);
        bytes[byteCount++] = static_cast<char>(charCode & 0xFF);
    } else {
        bytes[byteCount++] = static_cast<char>(charCode & 0xFF);
    }
    WCHAR wide[2] = {0, 0};
    // Code page 932 is Shift-JIS; bytes that do not decode to exactly one UTF-16 unit are refused.
    if (MultiByteToWideChar(932, 0, bytes, byteCount, wide, 2) != 1)
        return 0;
    MAT2 m = Identity();
    GLYPHMETRICS gm;
    // The first call, with no buffer, only asks for the outline's size in bytes.
    DWORD size = GetGlyphOutlineW(dc, wide[0], GGO_NATIVE, &gm, 0, nullptr, &m);
    if (size == GDI_ERROR || size == 0)
        return 0;
    std::vector<unsigned char> buffer;
    try {
        buffer.resize(size);
    } catch (...) {
        return 0;
    }
    DWORD got = GetGlyphOutlineW(dc, wide[0], GGO_NATIVE, &gm, size, buffer.data(), &m);
    if (got == GDI_ERROR || got == 0)
        return 0;
    // Held to the allocated size so the conversion never reads past the buffer.
    ConvertGlyphOutline(static_cast<int>(std::min<DWORD>(got, size)), buffer.data());
    return glyphPointCount > 0 ? 1 : 0;
}

// Walks the native polygons, appending each closed contour as its start point followed by Bezier
// triples; a malformed polygon stops the walk, and the contours accepted before it are kept.
void C3DText::ConvertGlyphOutline(int bufferSize, const unsigned char* buffer)
{
    glyphPoints.clear();
    glyphContourSizes.clear();
    glyphPointCount = 0;
    glyphContourCount = 0;
    if (!buffer || bufferSize <= 0)
        return;
    // Each 8-byte POINTFX can become at most three points; if the reservation fails the list stays
    // empty.
    const size_t capacity = static_cast<size_t>(bufferSize / 8) * 3;
    try {
        glyphPoints.reserve(capacity);
    } catch (...) {
        return;
    }

    const size_t total = static_cast<size_t>(bufferSize);
    size_t offset = 0;
    std::vector<POINT> contour;
    // Polygons follow one another; anything that is not a polygon header ends the outline.
    while (offset + sizeof(TTPOLYGONHEADER) <= total) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, buffer + offset, sizeof(header));
        if (header.dwType != TT_POLYGON_TYPE)
            break;
        // A polygon must hold its own header and stay inside the buffer.
        if (header.cb < sizeof(TTPOLYGONHEADER) || header.cb > total - offset)
            break;
        const size_t end = offset + header.cb;
        const POINT start = Rounded(header.pfxStart);
        contour.clear();
        contour.push_back(start);
        // The point each record continues from.
        POINT last = start;

        size_t at = offset + sizeof(TTPOLYGONHEADER);
        const size_t recordHead = offsetof(TTPOLYCURVE, apfx);
        while (at + recordHead <= end) {
            WORD type, count;
            std::memcpy(&type, buffer + at + offsetof(TTPOLYCURVE, wType), sizeof(WORD));
            std::memcpy(&count, buffer + at + offsetof(TTPOLYCURVE, cpfx), sizeof(WORD));
            const size_t recordBytes = recordHead + static_cast<size_t>(count) * sizeof(POINTFX);
            if (recordBytes > end - at)
                break;   // a record running past its polygon ends the polygon
            if (count > 0) {
                // The record may be unaligned in the buffer: work on a copy.
                std::vector<unsigned char> copy(buffer + at, buffer + at + recordBytes);
                const TTPOLYCURVE* record = reinterpret_cast<const TTPOLYCURVE*>(copy.data());
                // Room for up to three output points per input point.
                std::vector<POINT> out(static_cast<size_t>(count) * 3);
                int written = 0;
                if (type == TT_PRIM_LINE) {
                    written = GlyphLineToPoints(out.data(), record, last);
                } else if (type == TT_PRIM_QSPLINE) {
                    written = GlyphCurveToPoints(out.data(), record, last);
                } else if (type == TT_PRIM_CSPLINE && count % 3 == 0) {
                    // Cubic fonts give their segments as they are.
                    for (int i = 0; i < count; ++i)
                        out[written++] = Rounded(record->apfx[i]);
                } else {
                    // An unknown record: keep the contour going to its last point.
                    POINT p = Rounded(record->apfx[count - 1]);
                    out[written++] = p;
                    out[written++] = last;
                    out[written++] = p;
                }
                contour.insert(contour.end(), out.begin(), out.begin() + written);
                // A record that wrote nothing leaves the current point where it was.
                if (written > 0)
                    last = contour.back();
            }
            at += recordBytes;
        }
        // An open contour is closed with a degenerate cubic (start, last point, start) that runs
        // straight back to the start.
        if (!Same(contour.back(), start)) {
            contour.push_back(start);
            contour.push_back(contour[contour.size() - 2]);
            contour.push_back(start);
        }
        // Font outlines have y rising upward; negating it makes them rise downward as device space
        // does.
        for (POINT& p : contour)
            p.y = -p.y;

        // A good contour is its start and then whole triples, 1 + 3n points, ending on the start.
        int fault = 0;
        if (!Same(contour.front(), contour.back()))
            fault = kMsgBlockEndsDiffer;
        else if (contour.size() % 3 != 1)
            fault = kMsgBlockNotThreeNPlusOne;
        if (fault) {
            // One message for a bad font, not one per character of a render.
            if (!outlineFaultReported) {
                outlineFaultReported = 1;
                ShowMessage(fault, nullptr, std::string(), MB_OK | MB_ICONINFORMATION);
            }
            break;
        }
        // Two more copies of the start follow each contour and are counted in its size; the
        // painters step over them by that size.
        glyphPoints.insert(glyphPoints.end(), contour.begin(), contour.end());
        glyphPoints.push_back(contour.front());
        glyphPoints.push_back(contour.front());
        glyphContourSizes.push_back(static_cast<int>(contour.size()) + 2);
        ++glyphContourCount;
        offset = end;
    }
    glyphPointCount = static_cast<int>(glyphPoints.size());
}

RECT C3DText::GlyphBounds() const
{
    RECT box = {0, 0, 0, 0};
    if (glyphPoints.empty())
        return box;
    // The closing repeats equal the start, so they never widen the box.
    box.left = box.right = glyphPoints[0].x;
    box.top = box.bottom = glyphPoints[0].y;
    for (const POINT& p : glyphPoints) {
        box.left = std::min<LONG>(box.left, p.x);
        box.right = std::max<LONG>(box.right, p.x);
        box.top = std::min<LONG>(box.top, p.y);
        box.bottom = std::max<LONG>(box.bottom, p.y);
    }
    return box;
}

void C3DText::ShiftGlyph(int dx, int dy)
{
    for (POINT& p : glyphPoints) {
        p.x += dx;
        p.y += dy;
    }
}

void C3DText::FillGlyphPath(HDC dc, int colour, int x, int y)
{
    if (!dc || glyphPoints.empty())
        return;
    // The stored points stay as they are; the offset goes on a copy.
    std::vector<POINT> moved(glyphPoints);
    for (POINT& p : moved) {
        p.x += x;
        p.y += y;
    }
    // Nonzero winding fills overlapping contours as one, while inner contours wound the other way
    // stay holes.
    int oldMode = SetPolyFillMode(dc, WINDING);
    BeginPath(dc);
    size_t at = 0;
    for (int size : glyphContourSizes) {
        const int curvePoints = size - 2;   // the start, then triples
        // At least one Bezier segment: a stored size of 9 gives 7 curve points, a move to the
        // start and 6 points to PolyBezierTo, and the next contour begins 9 points on.
        if (curvePoints >= 4) {
            MoveToEx(dc, moved[at].x, moved[at].y, nullptr);
            PolyBezierTo(dc, &moved[at + 1], static_cast<DWORD>(curvePoints - 1));
            CloseFigure(dc);
        }
        at += static_cast<size_t>(size);
    }
    EndPath(dc);
    {
        // The selections, declared after the brush, end before it is deleted; the null pen fills
        // the path without an outline.
        FwBrush brush(CreateSolidBrush(static_cast<COLORREF>(colour)));
        FwSelect brushSelected(dc, brush), noPen(dc, GetStockObject(NULL_PEN));
        FillPath(dc);
    }
    SetPolyFillMode(dc, oldMode);
}

// Strokes every contour moved by (dx, dy) as an open Bezier figure.
static void StrokeContours(const C3DText& engine, HDC dc, int dx, int dy, int colour, int style,
                           int cap, int join, int width)
{
    size_t at = 0;
    std::vector<POINT> moved;
    for (int size : engine.glyphContourSizes) {
        const int curvePoints = size - 2;
        if (curvePoints >= 4) {
            // The two closing repeats are left out of the stroked points.
            moved.assign(engine.glyphPoints.begin() + static_cast<long>(at),
                         engine.glyphPoints.begin() + static_cast<long>(at) + curvePoints);
            for (POINT& p : moved) {
                p.x += dx;
                p.y += dy;
            }
            DrawFigureAtZoom(1.0f, dc, -curvePoints, moved.data(), -1, colour, style, cap, join,
                             width);
        }
        at += static_cast<size_t>(size);
    }
}

// Strokes the glyph's contours as the edge mask into a white, cell-sized pair 5, offset by pad; 0
// when there is no glyph or no surface could be had.
int C3DText::DrawEdgeMask(const ObjectRecord& r, int cellWidth, int cellHeight, int pad)
{
    if (glyphPoints.empty())
        return 0;
    WorkSurfacePair& mask = pairs[4];
    HDC target = pairs[1].dc ? pairs[1].dc : pairs[0].dc;
    // Pair 5 is reused when it already has the cell's size; otherwise it is remade compatible with
    // pair 2's dc, or pair 1's when pair 2 has none.
    const bool fits = mask.Ready() && mask.width == cellWidth && mask.height == cellHeight;
    if (!fits && (!target || !CreateWorkPair5(*this, target, cellWidth, cellHeight)))
        return 0;
    PatBlt(mask.dc, 0, 0, cellWidth, cellHeight, WHITENESS);
    // The stored edge width is used for the pen; a document's value is kept
    // within the range the property pane offers.
    int edgeWidth = r.params[kParamDecoEdgeWidth];
    edgeWidth = std::max(0, std::min(kEdgeWidthMax, edgeWidth));
    // An edge width of 3 gives a pen of 4 * 3 + 2 = 14; the kept range 0..10 gives widths 2..42.
    StrokeContours(*this, mask.dc, pad, pad, kOutlineRed, 0, kLineCapSquare, kLineJoinRound,
                   4 * edgeWidth + 2);
    return 1;
}

// Strokes the character outline into dc at (x + pad, y + pad) with the record's frame line colour,
// style, caps, joins and width; nothing is drawn without a dc or a glyph.
void C3DText::DrawCharOutline(const ObjectRecord& r, HDC dc, int x, int y, int pad)
{
    if (!dc || glyphPoints.empty())
        return;
    StrokeContours(*this, dc, x + pad, y + pad, r.frameLineColour, r.frameLineStyle, r.lineCap,
                   r.lineJoin, r.frameLineWidth);
}
