/*
 * Draws the season pictures in code. Draw makes a bitmap compatible with the given DC, selects it
 * into a fresh memory DC, lets a lambda paint on it, then hands the bitmap to the caller. Fill and
 * Disc paint with a brush and pen made for each call. Mix gives the in-between values used for
 * gradients and shading.
 */
#include "show/transition_overlay_art.h"
#include <cmath>
#include "fw/gdi.h"

namespace transition_art {

namespace {

// A bitmap compatible with dc selected into a fresh memory DC, drawn by f.
template <class F>
HBITMAP Draw(HDC dc, int w, int h, F f) {
    // FwBitmap holds the bitmap until Release, so the early returns below do not hand back a
    // half-made bitmap.
    FwBitmap bitmap(CreateCompatibleBitmap(dc, w, h));
    if (!bitmap) return nullptr;
    {
        FwMemoryDC mem(dc);
        if (!mem) return nullptr;
        FwSelect selected(mem, bitmap);
        f(mem.Get());
    }
    // Drawn and no longer selected: the caller owns it from here.
    return bitmap.Release();
}

void Fill(HDC dc, int l, int t, int r, int b, COLORREF c) {
    RECT rc = {l, t, r, b};
    FwBrush brush(CreateSolidBrush(c));
    FillRect(dc, &rc, brush);
}

void Disc(HDC dc, int cx, int cy, int rx, int ry, COLORREF c) {
    FwBrush brush(CreateSolidBrush(c));
    FwPen pen(CreatePen(PS_SOLID, 1, c));
    FwSelect brushSelected(dc, brush), penSelected(dc, pen);
    // Ellipse leaves out its right and bottom edges, so the +1 makes the disc span cx - rx to cx +
    // rx. For example, rx 7 at cx 8 covers columns 1 to 15, inside a 16-wide sprite.
    Ellipse(dc, cx - rx, cy - ry, cx + rx + 1, cy + ry + 1);
}

// Linear step from a (f 0) to b (f 1), truncated toward zero.
int Mix(int a, int b, double f) { return (int)(a + (b - a) * f); }

}  // namespace

HBITMAP DawnSky(HDC dc) {
    return Draw(dc, 400, 200, [](HDC m) {
        // Night blue above, through violet and rose, to gold at the horizon.
        const int stops[4][3] = {{40, 40, 110}, {120, 70, 150}, {240, 130, 150}, {255, 200, 120}};
        for (int y = 0; y < 200; ++y) {
            // f runs from 0 to 3 down the rows. At y 100, f is about 1.51, so i is 1 and u about
            // 0.51.
            const double f = y / 199.0 * 3;
            // At the last row f is exactly 3; capping i at 2 gives u 1, so the row takes stops[3]
            // and never reads past the table.
            const int i = f >= 3 ? 2 : (int)f;
            const double u = f - i;
            Fill(m, 0, y, 400, y + 1,
                 RGB(Mix(stops[i][0], stops[i + 1][0], u), Mix(stops[i][1], stops[i + 1][1], u),
                     Mix(stops[i][2], stops[i + 1][2], u)));
        }
        // The first light behind the ridge.
        for (int r = 60; r > 0; r -= 6)
            Disc(m, 250, 150, r + 20, r, RGB(255, Mix(200, 245, 1 - r / 60.0), Mix(120, 220, 1 - r / 60.0)));
        // The mountain ridge, dark against the sky.
        POINT ridge[] = {{0, 200}, {0, 150}, {50, 125}, {95, 140}, {150, 100}, {200, 135},
                         {240, 128}, {290, 150}, {340, 115}, {400, 145}, {400, 200}};
        FwBrush brush(CreateSolidBrush(RGB(45, 30, 60)));
        FwPen pen(CreatePen(PS_SOLID, 1, RGB(45, 30, 60)));
        FwSelect brushSelected(m, brush), penSelected(m, pen);
        Polygon(m, ridge, sizeof ridge / sizeof ridge[0]);
    });
}

HBITMAP Glow(HDC dc) {
    return Draw(dc, 16, 15, [](HDC m) {
        Fill(m, 0, 0, 16, 15, RGB(0, 0, 0));
        for (int r = 7; r >= 1; --r) {
            // r 7 gives 45, raised to 60; r 1 gives 225. Drawing from the largest disc first puts
            // the brighter small discs on top.
            const int v = 255 - r * 30;
            Disc(m, 8, 7, r, r, RGB(v < 60 ? 60 : v, v < 60 ? 60 : v, 0));
        }
        Disc(m, 8, 7, 1, 1, RGB(255, 255, 180));
    });
}

HBITMAP Birds(HDC dc) {
    return Draw(dc, 325, 29, [](HDC m) {
        Fill(m, 0, 0, 325, 29, RGB(255, 255, 255));
        FwPen pen(CreatePen(PS_SOLID, 3, RGB(40, 30, 30)));
        FwSelect penSelected(m, pen);
        // Wing tips from high to low and back across the five frames.
        const int tips[5] = {3, 9, 15, 22, 12};
        for (int f = 0; f < 5; ++f) {
            // Frame f is centred 32 pixels into its 65-wide cell, and the wings reach 26 either
            // side. For frame 4 that spans 266 to 318, inside the 325-wide strip.
            const int x = f * 65 + 32, y = 15;
            POINT left[4] = {{x - 26, tips[f]}, {x - 16, tips[f]}, {x - 8, y - 4}, {x, y}};
            POINT right[4] = {{x, y}, {x + 8, y - 4}, {x + 16, tips[f]}, {x + 26, tips[f]}};
            PolyBezier(m, left, 4);
            PolyBezier(m, right, 4);
            Disc(m, x, y, 3, 2, RGB(40, 30, 30));
        }
    });
}

HBITMAP SnowBall(HDC dc) {
    return Draw(dc, 16, 17, [](HDC m) {
        Fill(m, 0, 0, 16, 17, RGB(255, 255, 255));
        // The discs are drawn from the outside in, so each smaller disc covers the middle of the
        // one before.
        Disc(m, 8, 8, 7, 7, RGB(90, 140, 220));
        Disc(m, 8, 8, 5, 5, RGB(170, 205, 245));
        Disc(m, 7, 7, 3, 3, RGB(250, 252, 254));
    });
}

}  // namespace transition_art
