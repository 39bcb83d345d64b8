#include "core/picture_helpers.h"
#include "show/transition_dashed_ring.h"
#include <cstdint>
#include <cstring>
#include "fw/gdi.h"

namespace {

// The pen's dash: three pixels drawn, one left.
const int kDashOn = 3, kDashOff = 1;

// The first quarter of the outline of an ellipse width x height pixels,
// relative to its box, from the right end of the middle row up to the top
// middle (the midpoint rule of integer ellipse tracing, each step moving one
// pixel across, up or both).
int FirstQuarter(int width, int height, POINT* out) {
    const int a = width - 1, b = height - 1;
    const int64_t aa8 = (int64_t)8 * a * a, bb8 = (int64_t)8 * b * b;
    int64_t dx = (int64_t)4 * b * b * (1 - a);
    int64_t dy = (int64_t)4 * a * a * (1 + b % 2);
    int64_t err = dx + dy + (int64_t)a * a * (b % 2);
    int n = 0;
    POINT p = {a, height / 2};
    while (p.x >= width / 2) {
        const int64_t e2 = 2 * err;
        out[n++] = p;
        if (e2 >= dx) {
            --p.x;
            err += dx += bb8;
        }
        if (e2 <= dy) {
            ++p.y;
            err += dy += aa8;
        }
    }
    return n;
}

// The ellipse in the box drawn with the pen and the brush, both deleted after.
void EllipseWith(HDC dc, const RECT& r, FwPen pen, FwBrush brush) {
    FwSelect penSelected(dc, pen), brushSelected(dc, brush);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

// The ring of the figure painter, drawn by the system's pen.
void SystemRing(HDC dc, const RECT& r, COLORREF fill, COLORREF line) {
    LOGBRUSH lb = {BS_SOLID, line, 0};
    EllipseWith(dc, r, FwPen(ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_ROUND | PS_JOIN_BEVEL, 1, &lb, 0, nullptr)),
                FwBrush(CreateSolidBrush(fill)));
}

}  // namespace

std::vector<POINT> DashedRings::OutlinePixels(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<POINT> p;
    if (w <= 2 || h <= 2) return p;
    p.resize((size_t)(w + h) * 2 + 4);
    int count = FirstQuarter(w, h, p.data());
    for (int i = 0; i < count; ++i) {
        p[i].x += r.left;
        p[i].y = r.top + h - 1 - p[i].y;
    }
    // The upper left quarter mirrors the upper right one, then the lower
    // half the upper one; a middle column or row is not repeated.
    int end = 2 * count - 1 - (w % 2);
    for (int i = 0; i < count; ++i) p[end - i] = {r.left + r.right - 1 - p[i].x, p[i].y};
    count = end + 1;
    end = 2 * count - 1 - (h % 2);
    for (int i = 0; i < count; ++i) p[end - i] = {p[i].x, r.top + r.bottom - 1 - p[i].y};
    p.resize(end + 1);
    return p;
}

bool DashedRings::MatchesSystemPen() {
    static const int answer = [] {
        // Rings of both parities, cut by the picture's edges, on two
        // small 32-bit pictures: one by the system's pen, one by the dash.
        const int W = 64, H = 48;
        const RECT boxes[] = {{5, 4, 58, 41}, {-20, 10, 50, 75}, {30, -9, 101, 30}, {12, 12, 21, 16}};
        BITMAPINFO bi = TopDownBitmapInfo(W, H, 32);
        void* bitsA = nullptr;
        void* bitsB = nullptr;
        FwBitmap a(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bitsA, nullptr, 0));
        FwBitmap b(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bitsB, nullptr, 0));
        FwMemoryDC da, db;
        bool same = a && b && da && db;
        if (same) {
            FwSelect aSelected(da, a), bSelected(db, b);
            std::memset(bitsA, 0x40, (size_t)W * H * 4);
            std::memset(bitsB, 0x40, (size_t)W * H * 4);
            COLORREF fill = RGB(255, 255, 255);
            for (const RECT& r : boxes) {
                SystemRing(da, r, fill, RGB(128, 128, 128));
                const POINT box[2] = {{r.left, r.top}, {r.right, r.bottom}};
                DashedRings rings(db);
                same = same && rings.Lay(box, fill, RGB(128, 128, 128));
                fill = fill ? RGB(0, 0, 0) : RGB(255, 255, 255);
            }
            GdiFlush();
            same = same && std::memcmp(bitsA, bitsB, (size_t)W * H * 4) == 0;
        }
        return same ? 1 : 0;
    }();
    return answer != 0;
}

DashedRings::DashedRings(HDC dc) : dc_(dc) {
    onBits_ = FigureFillTargetOf(dc, &bits_);
}

bool DashedRings::Draw(const POINT box[2], COLORREF fill, COLORREF line) {
    return MatchesSystemPen() && Lay(box, fill, line);
}

bool DashedRings::Lay(const POINT box[2], COLORREF fill, COLORREF line) {
    const RECT r = {box[0].x, box[0].y, box[1].x, box[1].y};
    if (r.right - r.left <= 2 || r.bottom - r.top <= 2 || !FigureDrawsOneToOne(dc_)) return false;
    // The fill with every outline pixel in the fill colour: the dash's gaps
    // show the fill.
    EllipseWith(dc_, r, FwPen(CreatePen(PS_SOLID, 1, fill)), FwBrush(CreateSolidBrush(fill)));
    outline_ = OutlinePixels(r);
    // The dash counted along the outline from its first pixel, whether or
    // not the pixel lies on the picture.
    int left = kDashOn;
    bool on = true;
    auto walk = [&](auto put) {
        for (const POINT& p : outline_) {
            if (on) put(p);
            if (--left == 0) {
                on = !on;
                left = on ? kDashOn : kDashOff;
            }
        }
    };
    if (onBits_) {
        GdiFlush();
        const DWORD pixel = FigureFillPixel(bits_, line);
        walk([&](POINT p) {
            if (p.x >= 0 && p.x < bits_.width && p.y >= 0 && p.y < bits_.height)
                FigureFillSpan(bits_, p.y, p.x, p.x + 1, pixel);
        });
        return true;
    }
    // Elsewhere each pixel is a line one pixel long (its end left out), all
    // drawn by one call with the plain pen, clipped by the system.
    segments_.clear();
    walk([&](POINT p) {
        segments_.push_back(p);
        segments_.push_back({p.x + 1, p.y});
    });
    if (segments_.empty()) return true;
    counts_.assign(segments_.size() / 2, 2);
    FwPen pen(CreatePen(PS_SOLID, 1, line));
    FwSelect penSelected(dc_, pen);
    PolyPolyline(dc_, segments_.data(), counts_.data(), (DWORD)counts_.size());
    return true;
}
