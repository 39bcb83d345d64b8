/*
 * Pure helpers for the view's zoom and its round zoom console: clamping and fitting a zoom, the
 * scroll size and percentage it gives, and the console's position, hit areas and ring dots. They
 * read only their arguments and the constants of view_zoom.h, so callers pass the slide size, zoom
 * or console centre each time.
 */
#include "editor/view_zoom.h"
#include <cmath>
#include <cstdio>

float ClampZoom(float z, int slideWidth, int slideHeight)
{
    const float w = static_cast<float>(slideWidth);
    const float h = static_cast<float>(slideHeight);
    // The pixel limits test the requested zoom, not the range-clamped one. For example, a
    // 2000-pixel wide slide at 3.0 gives 6000 > 5000, so r = 5000 / 2000 = 2.5.
    const int wPix = static_cast<int>(w * z);
    const int hPix = static_cast<int>(h * z);
    float r = z;
    if (z > kZoomMax)
        r = kZoomMax;
    else if (z < kZoomMin)
        r = kZoomMin;
    if (wPix > kZoomMaxPixels && w > 0)
        r = static_cast<float>(kZoomMaxPixels) / w;
    if (hPix > kZoomMaxPixels && h > 0)
        r = static_cast<float>(kZoomMaxPixels) / h;
    return r;
}

// The smaller ratio, so the whole slide fits. For example, client 800 x 600 and slide 1000 x 500
// give 0.8 and 1.2, so 0.8. The result is not clamped here.
float FitZoom(int clientWidth, int clientHeight, int slideWidth, int slideHeight)
{
    if (slideWidth <= 0 || slideHeight <= 0)
        return 1.0f;
    float fx = static_cast<float>(clientWidth) / static_cast<float>(slideWidth);
    float fy = static_cast<float>(clientHeight) / static_cast<float>(slideHeight);
    return fx < fy ? fx : fy;
}

int ZoomedLength(int length, float zoom)
{
    return static_cast<int>(static_cast<float>(length) * zoom);
}

SIZE ViewScrollSize(int slideWidth, int slideHeight, float zoom)
{
    SIZE s;
    // The margin is added before zooming, so it scales too: width 1000 at 0.5 gives 525.
    s.cx = ZoomedLength(slideWidth + 50, zoom);
    s.cy = ZoomedLength(slideHeight + 50, zoom);
    return s;
}

int ZoomPercent(float zoom)
{
    // In float, so that a zoom of 0.57 shows 57 in both builds.
    volatile float percent = zoom * 100.0f;
    return static_cast<int>(percent);
}

POINT ClampConsolePosition(const RECT& client, POINT p)
{
    RECT r = {client.left + kConsoleInset, client.top + kConsoleInset, client.right - kConsoleInset,
              client.bottom - kConsoleInset};
    if (p.x > r.right - kConsoleHalf)
        p.x = r.right - kConsoleHalf;
    if (p.y > r.bottom - kConsoleHalf)
        p.y = r.bottom - kConsoleHalf;
    if (p.x < r.left + kConsoleHalf)
        p.x = r.left + kConsoleHalf;
    if (p.y < r.top + kConsoleHalf)
        p.y = r.top + kConsoleHalf;
    return p;
}

// Counts the digits through snprintf, a minus sign included. For example, 57 has 2 characters, so
// the digits start at 31.
int ConsoleDigitsLeft(int percent)
{
    char text[16];
    int n = std::snprintf(text, sizeof(text), "%d", percent);
    return n <= 1 ? 49 : (n == 2 ? 31 : 15);
}

int ConsoleMarkAt(int x, int y)
{
    auto in = [x, y](int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; };
    if (in(59, 5, 71, 35) || in(50, 14, 80, 26))
        return 2;
    if (in(50, 104, 80, 116))
        return 3;
    return 1;
}

bool IsOnConsole(POINT c, int x, int y)
{
    // The distance is truncated, so 65.9 pixels still counts as on the console.
    double dx = x - c.x, dy = y - c.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy)) <= kConsoleHalf;
}

POINT ConsoleRingDot(POINT c, int k)
{
    // Dot k lies k/69 of a full turn round a 69-pixel radius. The colour's red and green rise by 2
    // per dot, so k = 68 gives 234.
    const double theta = 2.0 * 3.14159265358979323846 * k / 69.0;
    POINT p;
    p.x = c.x + static_cast<int>(69.0 * std::cos(theta));
    p.y = c.y + static_cast<int>(69.0 * std::sin(theta));
    return p;
}

COLORREF ConsoleRingColour(int k)
{
    return RGB(98 + 2 * k, 98 + 2 * k, 0);
}
