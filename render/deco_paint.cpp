// Decorated text on a slide, drawn from the picture its record keeps.
#include "render/deco_paint.h"
#include "render/keyed_blit.h"
#include <ocidl.h>
#include <olectl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/mathsub.h"
#include "core/picture_io.h"
#include "filters/filter.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/polygon_shadow.h"
#include "render/render_view.h"
#include "render/renderer.h"

namespace {

const double kPi = 3.14159265358979323846;
const int kMainSelectionColour = 0x7B0000;
const int kOtherSelectionColour = 0x0000FF;
// Cells of the decorated text's parameters (params index).
const int kCellLetterSpacing = 5;
const int kCellCharacterAngle = 23;
const int kCellSymmetricAngle = 24;
const int kCellTilt = 25;
const int kCellArc = 26;
const int kCellShadowBlur = 27;

// True when both pools exist and index lies in 0 to objectCount - 1. Every entry point below
// checks it before touching objects[index], so a bad index returns 0 rather than reading past the
// pools.
bool Usable(const DocumentPools& doc, int index)
{
    return doc.objects && doc.objectRuntimes && index >= 0 && index < doc.header.objectCount;
}

// Offsets are truncated toward zero, and t outside 0 to 1 runs past a or b. Example: a (0,0), b
// (10,5), t 0.5 gives (5,2).
POINT Lerp(const POINT& a, const POINT& b, double t)
{
    return POINT{a.x + static_cast<LONG>((b.x - a.x) * t), a.y + static_cast<LONG>((b.y - a.y) * t)};
}

double Distance(const POINT& a, const POINT& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Integer halves truncate toward zero, so Mid((0,0),(3,-3)) is (1,-1), not (2,-2).
POINT Mid(const POINT& a, const POINT& b)
{
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Moves p by `length` pixels along the direction from a to b.
POINT Along(const POINT& p, const POINT& a, const POINT& b, double length)
{
    // A zero-length direction leaves p unmoved, so coincident frame corners cannot divide by zero.
    // A negative length moves p back toward a.
    const double d = Distance(a, b);
    if (d <= 0.0)
        return p;
    return POINT{p.x + static_cast<LONG>((b.x - a.x) * length / d), p.y + static_cast<LONG>((b.y - a.y) * length / d)};
}

void Circle(HDC dc, int x, int y, int radius, int penColour, int brushColour)
{
    FwPen pen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(penColour)));
    FwBrush brush(CreateSolidBrush(static_cast<COLORREF>(brushColour)));
    FwSelect penSelected(dc, pen), brushSelected(dc, brush);
    // GDI's Ellipse leaves out the right and bottom edge of its box, hence the + 1 that keeps the
    // circle centred on (x, y).
    Ellipse(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
}

void Label(HDC dc, const char* text, RECT box, int colour)
{
    FwFontSelection font(dc);
    font.Keep(SelectTextFont("Meiryo UI", 8, 0, 0, 0, 0, 0, font.Slot(), dc));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, static_cast<COLORREF>(colour));
    // DT_NOPREFIX keeps an '&' in the value text from being taken as an accelerator. The
    // background mode and text colour are put back after drawing.
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void DrawHandleMarker(HDC dc, int penColour, int kind, const POINT& p)
{
    // kind must be 0, 1 or 2: DrawGuides passes 0 for the tilt handle, 1 for spacing and 2 for the
    // arc handle, the last drawn larger.
    static const int brushes[3] = {0xFF0000, 0x00F2FF, 0x0000FF};
    static const int radii[3] = {5, 5, 7};
    Circle(dc, p.x, p.y, radii[kind], penColour, brushes[kind]);
}

void DrawValueLabel(HDC dc, int value, const POINT& p)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    // The 200-pixel box ends 5 pixels above the point and the text sits at its bottom, so the
    // number shows centred just above its handle.
    Label(dc, text, RECT{p.x - 100, p.y - 65, p.x + 100, p.y - 5}, 0x448E4B);
}

int ValueWithin200(int v)
{
    // Values beyond ±200 count as 0 and are not clamped: 250 gives 0, not 200.
    return v < -200 || v > 200 ? 0 : v;
}

bool SingleCharacter(const ObjectRecord& r)
{
    const char* t = r.text;
    // A missing or empty text counts as one character. A CP932 lead byte starts a two-byte
    // character, so the text is single only when exactly those two bytes are present.
    if (!t || !*t)
        return true;
    if (IsLeadByteCp932(static_cast<unsigned char>(t[0])))
        return t[1] != 0 && t[2] == 0;
    return t[1] == 0;
}

// The margin frame, the baseline with its curve and the tilt, spacing and
// arc handles with their values.
void DrawGuides(const RenderContext& rc, int index, HDC dc, int penColour, int pw, int ph)
{
    ObjectRecord& r = rc.doc().objects[index];
    ObjectRuntime& rt = rc.doc().objectRuntimes[index];
    POINT q[5];
    int innerW = 0, innerH = 0;
    // The quad is also stored in marginQuad. When it cannot be made (a frame side under a pixel,
    // or a bad picture size), no guides or handles are drawn.
    if (!ComputeDecoMarginQuad(rc.doc(), index, rt.controlPoints[kRenderModeEditing], pw, ph, q, innerW, innerH))
        return;
    for (int k = 0; k < 4; ++k)
        rt.marginQuad[k] = q[k];
    // The points are already view pixels, hence zoom 1. Code 4 outlines the first four points as a
    // polygon.
    DrawFigureAtZoom(1.0f, dc, 4, q, kNoColour, penColour, 1, 0, 1, 1);
    const int tilt = ValueWithin200(r.params[kCellTilt]);
    const int arc = ValueWithin200(r.params[kCellArc]);
    const bool vertical = r.verticalWriting != 0;
    const int across = vertical ? innerH : innerW;
    // m is the bow of the arc in pixels, arc percent of the extent across the text. Example: arc
    // 50 on an inner width of 200 gives m = 100.
    const double m = arc / 100.0 * across;
    POINT s, e;
    // Level text runs on the quad's middle when arc is 0, on its bottom edge for a positive arc
    // and on its top edge for a negative one. Upright text uses the centre line, the left edge (q0
    // to q3) or the right edge (q1 to q2).
    if (!vertical) {
        if (arc == 0) {
            s = Mid(q[0], q[3]);
            e = Mid(q[1], q[2]);
        } else if (arc > 0) {
            s = q[3];
            e = q[2];
        } else {
            s = q[0];
            e = q[1];
        }
    } else {
        if (arc == 0) {
            s = Mid(q[0], q[1]);
            e = Mid(q[3], q[2]);
        } else if (arc < 0) {
            s = q[1];
            e = q[2];
        } else {
            s = q[0];
            e = q[3];
        }
    }
    if (tilt != 0) {
        // The two ends move across the text in opposite senses, half the
        // rise each: a positive tilt puts the end lower (further right).
        const double half = std::fabs(tilt / 100.0 * across) / 2.0;
        const double sign = tilt > 0 ? 1.0 : -1.0;
        if (!vertical) {
            // Example: tilt 40 across 200 gives half = 40, so s moves 40 pixels toward q0 and e 40
            // pixels toward q2.
            s = Along(s, q[0], q[3], -sign * half);
            e = Along(e, q[1], q[2], sign * half);
        } else {
            s = Along(s, q[0], q[1], -sign * half);
            e = Along(e, q[3], q[2], sign * half);
        }
    }
    rt.baselineStart = s;
    rt.baselineEnd[0] = e;
    rt.baselineEnd[1] = e;
    // Ends doubled as control points make the cubic a straight line. Only the arc case replaces
    // the inner pair.
    POINT curve[4] = {s, s, e, e};
    if (arc != 0) {
        const POINT mid = Mid(s, e);
        const double d = Distance(s, e);
        POINT apex = mid;
        if (d > 0.0) {
            // m beyond the middle along the baseline, turned by 3π/2 about it.
            const double ux = (e.x - s.x) / d, uy = (e.y - s.y) / d;
            apex = POINT{mid.x + static_cast<LONG>(uy * m), mid.y - static_cast<LONG>(ux * m)};
        }
        // Control points halfway to the apex put the curve's middle 3/8 of the way from the chord
        // to the apex. With m = 100 the curve bows 37 pixels.
        curve[1] = Mid(s, apex);
        curve[2] = Mid(e, apex);
        DrawFigureAtZoom(1.0f, dc, -4, curve, kNoColour, penColour, 1, 0, 1, 1);
        CMathSub::BezierPoint(rt.arcHandle, 50.0f, curve);
    } else {
        POINT line[2] = {s, e};
        DrawFigureAtZoom(1.0f, dc, kFigureSegment, line, kNoColour, penColour, 1, 0, 1, 1);
        rt.arcHandle = Mid(s, e);
    }
    // A single character gets no tilt or spacing handles and no markers or labels. The arc handle
    // position is still stored above.
    if (SingleCharacter(r))
        return;
    if (arc != 0) {
        // The curve is reversed so the tilt and spacing handles are measured from the end e,
        // matching the straight case's Lerp from e.
        const POINT reversed[4] = {curve[3], curve[2], curve[1], curve[0]};
        CMathSub::BezierPoint(rt.tiltHandle, 8.0f, reversed);
        CMathSub::BezierPoint(rt.spacingHandle, 16.0f, reversed);
    } else {
        // On the straight line itself: the curve's doubled ends would crowd
        // the handles into the end.
        rt.tiltHandle = Lerp(e, s, 0.08);
        rt.spacingHandle = Lerp(e, s, 0.16);
    }
    DrawHandleMarker(dc, penColour, 0, rt.tiltHandle);
    DrawHandleMarker(dc, penColour, 1, rt.spacingHandle);
    DrawHandleMarker(dc, penColour, 2, rt.arcHandle);
    // The labels show the stored parameters as they are, not the ±200-limited values the geometry
    // uses.
    DrawValueLabel(dc, r.params[kCellTilt], rt.tiltHandle);
    DrawValueLabel(dc, r.params[kCellLetterSpacing], rt.spacingHandle);
    DrawValueLabel(dc, r.params[kCellArc], rt.arcHandle);
}

void DrawFrameHandles(const RenderContext& rc, int index, HDC dc, int penColour)
{
    ObjectRuntime& rt = rc.doc().objectRuntimes[index];
    POINT* c = rt.controlPoints[kRenderModeEditing];
    // The side midpoints are written back into control points 4 to 7, so the array must hold at
    // least eight points. Corners are drawn with radius 5, midpoints with radius 3.
    for (int k = 0; k < 4; ++k)
        c[4 + k] = Mid(c[k], c[(k + 1) % 4]);
    for (int k = 0; k < 8; ++k)
        Circle(dc, c[k].x, c[k].y, k < 4 ? 5 : 3, penColour, 0xFFFFFF);
    // Each margin handle is the midpoint between a corner and a side's midpoint, a quarter of the
    // way along that side. Handle 0 sits from c3 toward c0, handle 1 from c0 toward c1.
    rt.marginHandles[0] = Mid(c[3], c[7]);
    rt.marginHandles[1] = Mid(c[0], c[4]);
    rt.marginHandles[2] = Mid(c[1], c[5]);
    rt.marginHandles[3] = Mid(c[2], c[6]);
    for (const POINT& p : rt.marginHandles)
        Circle(dc, p.x, p.y, 4, penColour, 0x7DF0D3);
}

// One of the three dials: 0 the object's, 1 the character angle's, 2 the
// symmetric angle's (their radii from the view).
void DrawDial(const RenderContext& rc, int index, HDC dc, int kind, const RenderView& view)
{
    const ObjectRecord& r = rc.doc().objects[index];
    const ObjectRuntime& rt = rc.doc().objectRuntimes[index];
    const float zoom = rc.zoom;
    POINT centre;
    int radius;
    int value;
    if (kind == 0) {
        centre = POINT{static_cast<LONG>(r.centreX * zoom), static_cast<LONG>(r.centreY * zoom)};
        radius = r.dialRadius;
        // Radians are truncated to whole degrees and shown as 360 minus them: a rotation of π/2
        // reads 270, and no rotation reads 0 rather than 360.
        const int degrees = static_cast<int>(r.rotation * 180.0 / kPi);
        value = degrees == 0 ? 0 : 360 - degrees;
    } else if (kind == 1) {
        centre = rt.arcHandle;
        radius = view.decoDialRadius[0];
        value = r.params[kCellCharacterAngle];
    } else {
        centre = rt.tiltHandle;
        radius = view.decoDialRadius[1];
        value = r.params[kCellSymmetricAngle];
    }
    // The view's radius is held to 40 to 140 pixels.
    radius = std::max(40, std::min(140, radius));
    // The ring is made of radius - 2 round dots, each a one-pixel line with a 5-wide pen, dot k at
    // k/radius of a turn. The last three steps before angle 0 stay empty, which is where the value
    // label is placed.
    for (int k = 1; k <= radius - 2; ++k) {
        const int f = std::min(3 * k, 255);
        // g doubles k up to 252 at k = 126 and jumps to 255 from 127 on.
        const int g = k >= 127 ? 255 : 2 * k;
        COLORREF colour = kind == 1 ? RGB(255, f, g) : (kind == 2 ? RGB(f, 128, g) : RGB(f, g, 255));
        const double a = static_cast<double>(k) / radius * 2.0 * kPi;
        const int x = centre.x + static_cast<int>(radius * std::cos(a));
        const int y = centre.y + static_cast<int>(radius * std::sin(a));
        FwPen pen(CreatePen(PS_SOLID, 5, colour));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x, y + 1);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    const int bx = centre.x + radius, by = centre.y - 4;
    Label(dc, text, RECT{bx - 20, by - 20, bx + 20, by + 20}, 0x8C4067);
}

}  // namespace

COLORREF DecoShadowKey(int shadowColour)
{
    // The key must differ from the shadow colour: a white shadow, or one in the narrow numeric
    // band tested here, gets a black key, any other a white one.
    const bool light = shadowColour == 0xFFFFFF || (shadowColour > 15770000 && shadowColour < 15800000);
    return light ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

int DrawDecoTextImageShadow(const RenderContext& rc, int index, HDC dc, WorkSurfacePair& scratch, int x, int y, int w,
                            int h)
{
    if (!Usable(rc.doc(), index) || !scratch.Ready())
        return 0;
    const ObjectRecord& r = rc.doc().objects[index];
    const float zoom = rc.zoom;
    const int size = r.shadowSize;
    // Example: w 200 at shadowSize 110 gives ws 220. Subtracting (ws - w)/2 = 10 keeps the grown
    // shadow centred on the letters before the shadowX offset is added.
    const int ws = w * size / 100, hs = h * size / 100;
    if (ws < 1 || hs < 1)
        return 0;
    const int xs = x + static_cast<int>(r.shadowX * zoom) - (ws - w) / 2;
    const int ys = y + static_cast<int>(r.shadowY * zoom) - (hs - h) / 2;
    WorkSurfacePair* pairs = NodeEngine().workPairs;
    WorkSurfacePair& silhouette = pairs[2];
    if (!silhouette.Make(dc, ws, hs))
        return 0;
    SetStretchBltMode(silhouette.dc, COLORONCOLOR);
    StretchBlt(silhouette.dc, 0, 0, ws, hs, scratch.dc, 0, 0, w, h, SRCCOPY);
    // Finishes the pending StretchBlt before the filter works on the silhouette bitmap.
    GdiFlush();
    const COLORREF key = DecoShadowKey(r.shadowColour);
    const COLORREF shadow = static_cast<COLORREF>(r.shadowColour) & 0xFFFFFF;
    // Called with white, the key and the shadow colour. The result is keyed out below so only the
    // letter shapes show.
    if (!CFilter::MapTwoColors(silhouette.bitmap, silhouette.bitmap, silhouette.dc, RGB(255, 255, 255), key,
                               shadow))
        return 0;
    const int blur = r.params[kCellShadowBlur];
    if (blur == 0) {
        TransparentBlt(dc, xs, ys, ws, hs, silhouette.dc, 0, 0, ws, hs, key);
        return 1;
    }
    // Any non-zero blur is held to 1 to 10, so a negative value blurs by 1. The box is 2b + 1
    // wide: 3 to 21 pixels.
    const int b = std::max(1, std::min(10, blur));
    CFilter::BoxBlur(silhouette.bitmap, silhouette.bitmap, silhouette.dc, 0, nullptr, 2 * b + 1);
    WorkSurfacePair& back = pairs[3];
    if (!back.Make(dc, ws, hs))
        return 0;
    // The blurred shadow is blended with what the dc already shows under it in pair 3, then copied
    // back over that area.
    BitBlt(back.dc, 0, 0, ws, hs, dc, xs, ys, SRCCOPY);
    GdiFlush();
    CFilter::AlphaComposite(silhouette.bitmap, back.bitmap, back.bitmap, back.dc, shadow, key);
    BitBlt(dc, xs, ys, ws, hs, back.dc, 0, 0, SRCCOPY);
    return 1;
}

int ComputeDecoMarginQuad(const DocumentPools& doc, int index, const POINT frame[4], int pw, int ph, POINT q[5],
                          int& innerWidth, int& innerHeight)
{
    if (!Usable(doc, index) || pw <= 0 || ph <= 0)
        return 0;
    const ObjectRecord& r = doc.objects[index];
    const double d01 = Distance(frame[0], frame[1]);
    const double d03 = Distance(frame[0], frame[3]);
    if (d01 < 1.0 || d03 < 1.0)
        return 0;
    // The margins are picture pixels: they follow the frame as drawn.
    const int left = static_cast<int>(r.marginLeft * d01 / pw);
    const int right = static_cast<int>(r.marginRight * d01 / pw);
    const int top = static_cast<int>(r.marginTop * d03 / ph);
    const int bottom = static_cast<int>(r.marginBottom * d03 / ph);
    // The inner sizes are not checked: margins larger than the frame make them zero or negative.
    innerWidth = static_cast<int>(d01) - left - right;
    innerHeight = static_cast<int>(d03) - top - bottom;
    // a to b and c to d are the fractions of the frame's width and height inside the margins.
    // Lerping along both side pairs keeps the quad true on a turned frame.
    const double a = left / d01, b = (d01 - right) / d01;
    const double c = top / d03, d = (d03 - bottom) / d03;
    const POINT topA = Lerp(frame[0], frame[1], a), topB = Lerp(frame[0], frame[1], b);
    const POINT bottomA = Lerp(frame[3], frame[2], a), bottomB = Lerp(frame[3], frame[2], b);
    q[0] = Lerp(topA, bottomA, c);
    q[1] = Lerp(topB, bottomB, c);
    q[2] = Lerp(topB, bottomB, d);
    q[3] = Lerp(topA, bottomA, d);
    // The fifth point repeats the first, closing the outline for callers that draw five points.
    q[4] = q[0];
    return 1;
}

int DrawDecoTextObject(const RenderContext& rc, int mode, HDC dc, int index, const RenderView* view)
{
    if (!Usable(rc.doc(), index) || mode < 0 || mode >= kRenderModes)
        return 0;
    ObjectRecord& r = rc.doc().objects[index];
    ObjectRuntime& rt = rc.doc().objectRuntimes[index];
    // 1. The picture's size on this device.
    IPicture* picture = r.picture;
    if (!picture)
        return 0;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    if (FAILED(picture->get_Width(&hw)) || FAILED(picture->get_Height(&hh)))
        return 0;
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    // HIMETRIC is 2540 units to the inch. Example: 5080 at 96 dpi gives 192 pixels.
    int pw = MulDiv(hw, dpiX, 2540), ph = MulDiv(hh, dpiY, 2540);
    if (pw < 1 || ph < 1)
        return 0;
    // The object rectangle at the zoom.
    const float zoom = rc.zoom;
    const int left = static_cast<int>((r.centreX - r.halfWidth) * zoom);
    const int top = static_cast<int>((r.centreY - r.halfHeight) * zoom);
    const int W = static_cast<int>(2 * r.halfWidth * zoom);
    const int H = static_cast<int>(2 * r.halfHeight * zoom);
    // A picture kept as its bytes is rendered at no more than that size.
    HoldPlaceholderToShown(picture, W, H, pw, ph);
    WorkSurfacePair* pairs = NodeEngine().workPairs;
    // 2. Rendered into pair 2, mirrored by the flips.
    if (!CNodeSub::CreateWorkPair2(pairs, dc, pw, ph))
        return 0;
    // One device pixel in HIMETRIC, 26 at 96 dpi. It shifts a mirrored source start inside the
    // picture.
    const int onePxX = dpiX > 0 ? 2540 / dpiX : 1, onePxY = dpiY > 0 ? 2540 / dpiY : 1;
    OLE_XPOS_HIMETRIC sx = 0;
    OLE_YPOS_HIMETRIC sy = hh;
    OLE_XSIZE_HIMETRIC sw = hw;
    // IPicture::Render takes the source from the top, at y = hh with a negative height. A flip
    // reverses the sign of the width or height and moves the start.
    OLE_YSIZE_HIMETRIC sh = -hh;
    if (r.flipH) {
        sx = hw - onePxX;
        sw = -hw;
    }
    if (r.flipV) {
        sy = onePxY;
        sh = hh;
    }
    RECT all = {0, 0, pw, ph};
    FillRect(pairs[1].dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (FAILED(picture->Render(pairs[1].dc, 0, 0, pw, ph, sx, sy, sw, sh, nullptr)))
        return 0;
    // 3. Nothing to draw on an object of no size.
    if (W < 2 || H < 2)
        return 0;
    const int cx = left + W / 2, cy = top + H / 2;
    // 4. Stretched into the scratch pair.
    if (!CNodeSub::CreateWorkPair1(pairs, dc, W, H))
        return 0;
    RECT scratch = {0, 0, W, H};
    FillRect(pairs[0].dc, &scratch, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetStretchBltMode(pairs[0].dc, COLORONCOLOR);
    StretchBlt(pairs[0].dc, 0, 0, W, H, pairs[1].dc, 0, 0, pw, ph, SRCCOPY);
    // 5. Turned.
    int w = W - 1, h = H - 1;
    POINT corners[4] = {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}};
    POINT offset = {0, 0};
    if (r.rotation != 0.0) {
        int ow = 0, oh = 0;
        POINT turned[4] = {corners[0], corners[1], corners[2], corners[3]};
        // On success w, h and the corners become those of the turned surface. On failure the
        // unturned corners stay and the offset is reset.
        if (CNodeSub::RotateSurface(pairs, dc, W, H, ow, oh, turned, offset, 0xFFFFFF, r.rotation)) {
            w = ow;
            h = oh;
            for (int k = 0; k < 4; ++k)
                corners[k] = turned[k];
        } else {
            offset = POINT{0, 0};
        }
    }
    // 6. Position and frame corners.
    const int x = cx - w / 2, y = cy - h / 2;
    // The four corners are stored per RenderMode, clockwise from the top left.
    // ComputeDecoMarginQuad and the handles read them.
    POINT* frame = rt.controlPoints[mode];
    for (int k = 0; k < 4; ++k)
        frame[k] = POINT{x + corners[k].x + offset.x, y + corners[k].y + offset.y};
    // 7. The shadow: the frame's quadrilateral under a frame fill, else the
    // letters' own.
    if (r.shadowColour != kNoColour) {
        if (r.fill.fillKind != kFillNone) {
            POINT quad[5] = {frame[0], frame[1], frame[2], frame[3], frame[0]};
            DrawPolygonShadow(rc, quad, dc, pairs, index, x, y, w, h, 4, 4, mode, 1);
        } else {
            DrawDecoTextImageShadow(rc, index, dc, pairs[0], x, y, w, h);
        }
    }
    // 8. The picture, white transparent.
    KeyedBlit(dc, x, y, w, h, pairs[0].dc, RGB(255, 255, 255));
    // 9. The frame line.
    if (r.lineColour != kNoColour) {
        POINT closed[5] = {frame[0], frame[1], frame[2], frame[3], frame[0]};
        DrawFigure(rc, dc, 5, closed, kNoColour, r.lineColour, r.lineStyle, 0, 1, r.lineWidth);
    }
    // 10. Side patterns, their random parts seeded by the object.
    std::srand(ColourSeed(r));
    for (int k = 0; k < 4; ++k)
        if (r.sides[k].sidePatternOn)
            CNodeSub::DrawSidePattern(rc, dc, index, &NodeEngine(), k, mode);
    // 11. The editing furniture of a selected object.
    const bool dragging = view && view->dragTarget >= 0;
    // The frame, guides and handles are drawn only for a selected object in the editing mode and
    // never while the view drags something.
    if (mode == kRenderModeEditing && rt.selected && !dragging) {
        const int penColour =
            rc.header().mainSelection == index ? kMainSelectionColour : kOtherSelectionColour;
        const int selectedSide = view ? view->selectedSide : -1;
        for (int k = 0; k < 4; ++k) {
            POINT side[2] = {frame[k], frame[(k + 1) % 4]};
            const bool chosen = k == selectedSide && rc.header().mainSelection == index;
            // Each side is drawn 3 pixels wide, then 1 pixel wide over it, giving an outlined
            // edge. The chosen side of the main selection gets its own pair of colours.
            DrawFigureAtZoom(1.0f, dc, kFigureSegment, side, kNoColour, chosen ? 0xC0A8F5 : 0xF0E6DD, 1, 0, 1, 3);
            DrawFigureAtZoom(1.0f, dc, kFigureSegment, side, kNoColour, chosen ? 0x241CED : 0xC47D7D, 1, 0, 1, 1);
        }
        DrawGuides(rc, index, dc, penColour, pw, ph);
        DrawFrameHandles(rc, index, dc, penColour);
        if (Switches().DspRound) {
            // With no view, the dials take their radii from a default RenderView.
            const RenderView idle;
            const RenderView& dials = view ? *view : idle;
            DrawDial(rc, index, dc, 0, dials);
            DrawDial(rc, index, dc, 1, dials);
            // The symmetric angle dial appears only when the arc, read within ±200, is non-zero.
            if (ValueWithin200(r.params[kCellArc]) != 0)
                DrawDial(rc, index, dc, 2, dials);
        }
    }
    return 1;
}

int DecoGuideValue(int stored)
{
    // Applies the same ±200 rule the guides use, so other code reads a stored value as they do.
    return ValueWithin200(stored);
}
