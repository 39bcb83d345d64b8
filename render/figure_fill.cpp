// Scanline polygon filler on the bits of a DIB section.
#include "render/figure_fill.h"
#include "fw/gdi.h"
#include "render/scoped_memo.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// One non-level polygon side, stored with its top end first so dy stays positive; at scanline y
// its x is x0 + (y - y0) * dx / dy. The 64-bit fields keep the products of two int coordinates
// from overflowing.
struct Edge {
    int64_t x0, y0;     // top end
    int64_t dx, dy;     // dy > 0
    // The scanlines are half-open and clipped to 0 .. height. For example, a side from y = 2 to y
    // = 5 crosses rows 2, 3 and 4. The lower end's row belongs to the next side, so a vertex
    // shared by two sides is counted once.
    int yTop, yEnd;     // scanlines yTop .. yEnd - 1
    int direction;      // +1 drawn downwards, -1 upwards
};

// Where one active side meets the current scanline; sorting by x orders the crossings from left to
// right for the span rules.
struct Crossing {
    int x;              // first pixel at or right of the edge
    int direction;
    bool operator<(const Crossing& o) const { return x < o.x; }
};

// ceil(a / b) for b > 0.
int64_t CeilDiv(int64_t a, int64_t b) {
    // Division truncates toward zero, which is the ceiling for a negative quotient. For example, a
    // = 7, b = 2 gives (7 + 1) / 2 = 4, and a = -7, b = 2 gives -(7 / 2) = -3 = ceil(-3.5).
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The region GetClipRgn copies into, one per thread, made on first use and
// kept: a region made and deleted on every figure costs more than the fill of
// a small one.
struct ClipProbe {
    FwRegion region;
};

// The row order of the DIB sections met while a FigureTargetScope lives on
// the thread.
struct RowOrder {
    HBITMAP bitmap;
    const void* bits;
    int width, height, stride;
    bool bottomUp;
};

thread_local ClipProbe t_clipProbe;
thread_local ScopedMemo<RowOrder, 4> t_rowOrders;

// True only when logical and device coordinates coincide and plain copying is used: MM_TEXT, an
// identity world transform in advanced mode, zero window and viewport origins, R2_COPYPEN, and no
// clip region. GetClipRgn gives 0 for no clip, 1 for a clip and -1 on failure. A probe region that
// could not be made also yields -1, so the dc counts as not plain.
bool PlainMapping(HDC dc) {
    if (GetMapMode(dc) != MM_TEXT) return false;
    if (GetGraphicsMode(dc) == GM_ADVANCED) {
        XFORM x;
        if (!GetWorldTransform(dc, &x)) return false;
        if (x.eM11 != 1.0f || x.eM12 != 0.0f || x.eM21 != 0.0f || x.eM22 != 1.0f ||
            x.eDx != 0.0f || x.eDy != 0.0f)
            return false;
    }
    POINT w, v;
    if (!GetWindowOrgEx(dc, &w) || !GetViewportOrgEx(dc, &v)) return false;
    if (w.x || w.y || v.x || v.y) return false;
    if (GetROP2(dc) != R2_COPYPEN) return false;
    if (!t_clipProbe.region) t_clipProbe.region.Reset(CreateRectRgn(0, 0, 0, 0));
    const int hasClip = t_clipProbe.region ? GetClipRgn(dc, t_clipProbe.region) : -1;
    return hasClip == 0;
}

// Whether the section is stored bottom-up. The header GetObject returns does
// not tell reliably, so the pixel at (0, 0) is set through GDI and looked for;
// the bytes are put back as they were.
bool TopRowIsLast(HDC dc, unsigned char* bits, int stride, int height, int bytes) {
    // With one row or none, the first stored row is also the last, so the order makes no
    // difference and top-down is assumed.
    if (height <= 1) return false;
    unsigned char* first = bits;
    unsigned char* last = bits + (size_t)stride * (height - 1);
    unsigned char savedFirst[4], savedLast[4];
    // Flushing first makes any queued GDI drawing land in the bits before they are copied aside.
    GdiFlush();
    memcpy(savedFirst, first, bytes);
    memcpy(savedLast, last, bytes);
    // A colour unlike the one stored at the last row's first pixel.
    const bool dark = (last[0] | last[1]) == 0;
    // The caller has already checked the mapping, so (0, 0) is the top-left pixel on screen. In a
    // bottom-up section it lands in the last stored row.
    SetPixelV(dc, 0, 0, dark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    GdiFlush();
    const bool lastChanged = memcmp(savedLast, last, bytes) != 0;
    // The first pixels of both rows are put back, because which of them SetPixelV wrote depends on
    // the very order being probed.
    memcpy(first, savedFirst, bytes);
    memcpy(last, savedLast, bytes);
    return lastChanged;
}

// TopRowIsLast, remembered while a scope lives: within one render a section
// keeps its rows where they are.
bool RowsBottomUp(HDC dc, HBITMAP bitmap, unsigned char* bits, int width, int stride, int height,
                  int bytes) {
    // A remembered order is reused only if the handle, bits pointer and geometry all match. A
    // section with a reused handle but a different size is therefore probed again.
    auto& memo = t_rowOrders;
    if (memo.Open()) {
        const RowOrder* found = memo.Find([&](const RowOrder& e) {
            return e.bitmap == bitmap && e.bits == bits && e.width == width &&
                   e.height == height && e.stride == stride;
        });
        if (found) return found->bottomUp;
    }
    const bool bottomUp = TopRowIsLast(dc, bits, stride, height, bytes);
    // Results are kept only while a FigureTargetScope is open; outside one, every call draws the
    // probe pixel.
    if (memo.Open()) memo.Add({bitmap, bits, width, height, stride, bottomUp});
    return bottomUp;
}

// Counts the zero bits below the lowest set bit; 0 for a zero mask. For example, 0x03E0 gives 5.
int MaskShift(DWORD mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Counts the contiguous ones starting at the lowest set bit. For example, 0x03E0 gives 5 and
// 0x07E0 gives 6.
int MaskBits(DWORD mask) {
    mask >>= MaskShift(mask);
    int n = 0;
    while (mask & 1) {
        mask >>= 1;
        ++n;
    }
    return n;
}

// Scales an 8-bit value to the mask's width by shifting: left for more than 8 bits, right
// (dropping low bits) for fewer. For example, red 200 with mask 0x7C00 gives 200 >> 3 = 25, then
// 25 << 10 = 0x6400.
DWORD Channel(int value, DWORD mask) {
    const int bits = MaskBits(mask);
    if (bits <= 0) return 0;
    const DWORD v = bits >= 8 ? (DWORD)value << (bits - 8) : (DWORD)value >> (8 - bits);
    return (v << MaskShift(mask)) & mask;
}

// Writes pixels x0 .. x1 - 1 of the row. The 24-bit case stores blue, green and red, the byte
// order FigureFillPixel packs into its low three bytes.
void FillSpan(const FigureFillTarget& t, unsigned char* row, int x0, int x1, DWORD pixel) {
    switch (t.bitsPerPixel) {
    case 32: {
        uint32_t* p = reinterpret_cast<uint32_t*>(row) + x0;
        std::fill(p, p + (x1 - x0), (uint32_t)pixel);
        break;
    }
    case 16: {
        uint16_t* p = reinterpret_cast<uint16_t*>(row) + x0;
        std::fill(p, p + (x1 - x0), (uint16_t)pixel);
        break;
    }
    default: {
        unsigned char* p = row + (size_t)x0 * 3;
        const unsigned char b = (unsigned char)pixel, g = (unsigned char)(pixel >> 8),
                            r = (unsigned char)(pixel >> 16);
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
        break;
    }
    }
}

}  // namespace

bool FigureDrawsOneToOne(HDC dc) {
    return dc && GetObjectType(dc) == OBJ_MEMDC && PlainMapping(dc);
}

FigureTargetScope::FigureTargetScope() { t_rowOrders.OpenScope(); }

FigureTargetScope::~FigureTargetScope() { t_rowOrders.CloseScope(); }

bool FigureFillTargetOf(HDC dc, FigureFillTarget* target, bool drawsOneToOne) {
    // With drawsOneToOne set, the memory-DC and plain-mapping checks are skipped because the
    // caller has just made them.
    if (!dc || (!drawsOneToOne && GetObjectType(dc) != OBJ_MEMDC)) return false;
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    DIBSECTION ds;
    // GetObject fills a whole DIBSECTION only for a DIB section, so other bitmaps and sections
    // without bits are turned away here.
    if (!bitmap || GetObject(bitmap, sizeof ds, &ds) != (int)sizeof ds || !ds.dsBm.bmBits)
        return false;
    const int bpp = ds.dsBm.bmBitsPixel;
    if (bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (ds.dsBmih.biCompression != BI_RGB && ds.dsBmih.biCompression != BI_BITFIELDS) return false;
    if (!drawsOneToOne && !PlainMapping(dc)) return false;
    FigureFillTarget t;
    t.bitsPerPixel = bpp;
    t.width = ds.dsBm.bmWidth;
    t.height = ds.dsBm.bmHeight;
    const int stride = ds.dsBm.bmWidthBytes;
    unsigned char* bits = static_cast<unsigned char*>(ds.dsBm.bmBits);
    // For a bottom-up section, bits point at the last stored row (the top on screen) and the
    // stride is negated. For example, with height 100 and stride 400, row 0 is at offset 39600 and
    // row 1 at 39200.
    if (RowsBottomUp(dc, bitmap, bits, t.width, stride, t.height, bpp / 8)) {
        t.bits = bits + (size_t)stride * (t.height - 1);
        t.stride = -stride;
    } else {
        t.bits = bits;
        t.stride = stride;
    }
    // A 16-bit BI_RGB section uses the 5-5-5 masks. A zero channel mask means the section is not a
    // target.
    if (bpp == 16) {
        if (ds.dsBmih.biCompression == BI_BITFIELDS) {
            t.masks[0] = ds.dsBitfields[0];
            t.masks[1] = ds.dsBitfields[1];
            t.masks[2] = ds.dsBitfields[2];
        } else {
            t.masks[0] = 0x7C00;
            t.masks[1] = 0x03E0;
            t.masks[2] = 0x001F;
        }
        if (!t.masks[0] || !t.masks[1] || !t.masks[2]) return false;
    } else if (ds.dsBmih.biCompression == BI_BITFIELDS &&
               (ds.dsBitfields[0] != 0xFF0000 || ds.dsBitfields[1] != 0xFF00 ||
                ds.dsBitfields[2] != 0xFF)) {
        return false;
    }
    *target = t;
    return true;
}

void FigureFillSpan(const FigureFillTarget& t, int y, int x0, int x1, DWORD pixel) {
    FillSpan(t, t.bits + (ptrdiff_t)t.stride * y, x0, x1, pixel);
}

DWORD FigureFillPixel(const FigureFillTarget& t, COLORREF colour) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (t.bitsPerPixel == 16)
        return Channel(r, t.masks[0]) | Channel(g, t.masks[1]) | Channel(b, t.masks[2]);
    // Red and blue swap places relative to a COLORREF. For example, RGB(255, 128, 0) becomes
    // 0xFF8000.
    return (DWORD)b | ((DWORD)g << 8) | ((DWORD)r << 16);
}

namespace {

// The filler's working lists, kept from one figure to the next on each
// thread so that a small figure allocates nothing.
struct FillScratch {
    std::vector<Edge> edges;
    std::vector<const Edge*> active;
    std::vector<Crossing> xs;
    std::vector<POINT> points;
    std::vector<BYTE> types;
    std::vector<int> counts;
};

thread_local FillScratch t_scratch;

}  // namespace

// Collects the sides of all polygons and sorts them by first row. Each row then admits newly
// started sides, drops finished ones, rounds every side's x up to the first pixel at or right of
// it, and fills between the sorted crossings.
void FillPolygonsOnBits(const FigureFillTarget& t, const POINT* points, const int* counts,
                        int polygonCount, COLORREF colour, int fillMode) {
    if (!t.bits || t.width <= 0 || t.height <= 0) return;
    std::vector<Edge>& edges = t_scratch.edges;
    edges.clear();
    int first = 0;
    for (int p = 0; p < polygonCount; ++p) {
        const int n = counts[p];
        // A polygon of fewer than two points adds no sides but still advances first past its
        // points.
        for (int i = 0; i < n && n > 1; ++i) {
            POINT a = points[first + i], b = points[first + (i + 1) % n];
            if (a.y == b.y) continue;   // a level edge is no crossing
            int direction = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                direction = -1;
            }
            // Sides wholly above row 0 or at or below the last row are dropped. x0 and y0 keep the
            // unclipped top end so the slope stays exact.
            if (b.y <= 0 || a.y >= t.height) continue;
            Edge e;
            e.x0 = a.x;
            e.y0 = a.y;
            e.dx = (int64_t)b.x - a.x;
            e.dy = (int64_t)b.y - a.y;
            e.yTop = std::max<int>(a.y, 0);
            e.yEnd = std::min<int>(b.y, t.height);
            e.direction = direction;
            edges.push_back(e);
        }
        first += n;
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
    const DWORD pixel = FigureFillPixel(t, colour);
    std::vector<const Edge*>& active = t_scratch.active;
    std::vector<Crossing>& xs = t_scratch.xs;
    active.clear();
    size_t next = 0;
    const int yStart = edges.front().yTop;
    for (int y = yStart; y < t.height; ++y) {
        while (next < edges.size() && edges[next].yTop <= y) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const Edge* e) { return e->yEnd <= y; }),
                     active.end());
        // An empty active list with sides still to come is a gap between polygons; with none left,
        // scanning stops.
        if (active.empty()) {
            if (next >= edges.size()) break;
            continue;
        }
        xs.clear();
        for (const Edge* e : active) {
            // This computes ceil(x0 + (y - y0) * dx / dy). For example, a side from (0, 0) to (3,
            // 2) at y = 1 gives ceil(3 / 2) = 2: the side passes x = 1.5, so pixel 2 is the first
            // inside.
            const int64_t x = CeilDiv(e->x0 * e->dy + (y - e->y0) * e->dx, e->dy);
            // Clamped to -1 .. width before narrowing to int; -1 stays left of every pixel and
            // width right of every pixel.
            const int clamped = (int)std::max<int64_t>(std::min<int64_t>(x, t.width), -1);
            xs.push_back({clamped, e->direction});
        }
        std::sort(xs.begin(), xs.end());
        unsigned char* row = t.bits + (ptrdiff_t)t.stride * y;
        // A span opens where the winding count leaves zero and closes, exclusively, where it
        // returns to zero.
        if (fillMode == WINDING) {
            int winding = 0;
            int start = 0;
            for (const Crossing& c : xs) {
                const int before = winding;
                winding += c.direction;
                if (before == 0 && winding != 0) start = c.x;
                else if (before != 0 && winding == 0) {
                    const int x0 = std::max(start, 0), x1 = std::min(c.x, t.width);
                    if (x0 < x1) FillSpan(t, row, x0, x1, pixel);
                }
            }
        } else {
            // Crossings are taken in pairs; an odd one left over fills nothing.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int x0 = std::max(xs[i].x, 0), x1 = std::min(xs[i + 1].x, t.width);
                if (x0 < x1) FillSpan(t, row, x0, x1, pixel);
            }
        }
    }
}

bool FastFillPolygon(HDC dc, const POINT* points, int count, COLORREF colour, int fillMode,
                     bool drawsOneToOne) {
    FigureFillTarget t;
    if (count < 2 || !FigureFillTargetOf(dc, &t, drawsOneToOne)) return false;
    // The flush lets queued GDI drawing finish before the bits are written directly.
    GdiFlush();
    FillPolygonsOnBits(t, points, &count, 1, colour, fillMode);
    return true;
}

bool FastFillPath(HDC dc, COLORREF colour, bool drawsOneToOne) {
    FigureFillTarget t;
    if (!FigureFillTargetOf(dc, &t, drawsOneToOne)) return false;
    // Flattening turns curves into line segments, so every figure of the path becomes a polygon.
    // GetPath with no buffers returns the point count.
    if (!FlattenPath(dc)) return false;
    const int n = GetPath(dc, nullptr, nullptr, 0);
    if (n < 0) return false;
    std::vector<POINT>& points = t_scratch.points;
    std::vector<BYTE>& types = t_scratch.types;
    points.resize((size_t)n + 1);
    types.resize((size_t)n + 1);
    if (n > 0 && GetPath(dc, points.data(), types.data(), n) != n) return false;
    // Figures start at each PT_MOVETO; every figure is closed for the fill.
    std::vector<int>& counts = t_scratch.counts;
    counts.clear();
    for (int i = 0; i < n; ++i) {
        // Each PT_MOVETO starts a figure, and the first point always opens one. The close flag is
        // masked off so a closing line point counts as a line point. The filler joins each
        // figure's last point to its first.
        if ((types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO || counts.empty()) counts.push_back(0);
        ++counts.back();
    }
    // The path is discarded as FillPath would do, and before the flush and the fill.
    AbortPath(dc);
    GdiFlush();
    if (!counts.empty())
        FillPolygonsOnBits(t, points.data(), counts.data(), (int)counts.size(), colour,
                           GetPolyFillMode(dc));
    return true;
}
