// Patterns 1 to 5: an overlay (the interlude picture, or a season scene)
// faded in over the old picture and out over the new one.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <map>
#include <tuple>
#include <vector>
#include "core/picture_io.h"
#include "fw/gdi.h"
#include "show/transition.h"
#include "show/transition_overlay_art.h"
#include "show/transition_stretch.h"
#include "show/transition_workers.h"

namespace {

WorkSurfacePair g_overlay;
int g_overlayWidth = 0;
int g_overlayHeight = 0;

// What the overlay holds: 0 unknown (just made, or drawn on by someone
// else), else the number given to the scene last built on it. The overlay's
// bits are kept beside it for the frames that blend it, read once for the
// scene of g_bitsOf.
unsigned g_overlayScene = 0;
unsigned g_lastScene = 0;
std::vector<unsigned char> g_overlayBits;
unsigned g_bitsOf = 0;

unsigned NewScene() {
    if (++g_lastScene == 0) ++g_lastScene;
    g_overlayScene = g_lastScene;
    return g_overlayScene;
}

int MakeOverlay(HDC dc, int w, int h) {
    g_overlayScene = 0;
    if (!ChangeSlide::MakeWorkPair(g_overlay, dc, w, h)) {
        g_overlayWidth = g_overlayHeight = 0;
        return 0;
    }
    g_overlayWidth = w;
    g_overlayHeight = h;
    return 1;
}

// The interlude picture scaled to its place in the output, made at the
// transition's first frame and kept for the builds of the middle frames,
// where only its place may change. The picture is held while it is kept, so
// that no other picture can come at its address.
struct ScaledInterlude {
    IPicture* picture = nullptr;
    long key = -1;
    int pw = 0, ph = 0, width = 0, height = 0, bits = 0;
    bool operator==(const ScaledInterlude& o) const {
        return picture == o.picture && key == o.key && pw == o.pw && ph == o.ph && width == o.width &&
               height == o.height && bits == o.bits;
    }
};
WorkSurfacePair g_rendered, g_scaled;
ScaledInterlude g_scaledOf;
bool g_scaledReady = false;
// The scene of the overlay composed from g_scaled and where it was put.
unsigned g_composedScene = 0;
POINT g_composedAt = {0, 0};

void ForgetScaled() {
    if (g_scaledReady && g_scaledOf.picture) g_scaledOf.picture->Release();
    g_scaledOf = ScaledInterlude();
    g_scaledReady = false;
    g_composedScene = 0;
}

// Halftone stretch (brush origin at 0, 0) or a copy keyed on `key`.
void PutScaled(HDC d, int w, int h, HDC src, int sw, int sh, long key) {
    if (key == -1) {
        TransitionStretch stretch;
        if (stretch.Open(d, src)) {
            stretch.Stretch(0, 0, w, h, 0, 0, sw, sh);
            stretch.Store();
            return;
        }
        SetStretchBltMode(d, HALFTONE);
        SetBrushOrgEx(d, 0, 0, nullptr);
        StretchBlt(d, 0, 0, w, h, src, 0, 0, sw, sh, SRCCOPY);
    } else {
        TransparentBlt(d, 0, 0, w, h, src, 0, 0, sw, sh, (UINT)key);
    }
}

// One sprite of a season scene: the part (sx, 0, sw, sh) of the sprite
// bitmap drawn keyed on white at (x, y) in the size w x h.
struct SpriteCall {
    int sx, sw, sh, x, y, w, h;
};

void SpritesOneByOne(HDC d, HDC sprite, const std::vector<SpriteCall>& calls) {
    for (const SpriteCall& c : calls)
        if (c.w > 0 && c.h > 0)
            TransparentBlt(d, c.x, c.y, c.w, c.h, sprite, c.sx, 0, c.sw, c.sh, RGB(255, 255, 255));
}

// The same picture as SpritesOneByOne, drawn on the target's bits: each size
// of sprite is stretched once, as the keyed copy stretches it (a fresh DC of
// the target's kind in its default mode), and copied where it is not white.
// The target holds one colour when it is called.
// 0 when the target's format is not one this handles (nothing drawn).
int SpritesOnBits(HDC d, HBITMAP target, HDC sprite, const std::vector<SpriteCall>& calls) {
    BITMAP bm;
    if (!GetObject(target, sizeof bm, &bm)) return 0;
    if (bm.bmBitsPixel < 16 || bm.bmBitsPixel % 8 != 0) return 0;
    const int bpp = bm.bmBitsPixel / 8;
    const int stride = ChangeSlide::BitmapRowBytes(bm);
    const int W = bm.bmWidth, H = bm.bmHeight;
    // One work surface as large as the largest sprite: each size of sprite is
    // stretched into its top left corner and its rows read from there.
    int maxW = 1, maxH = 1;
    for (const SpriteCall& c : calls) {
        maxW = std::max(maxW, c.w);
        maxH = std::max(maxH, c.h);
    }
    WorkSurfacePair work;
    if (!work.Make(d, maxW, maxH)) return 0;
    BITMAP wb;
    if (!GetObject(work.bitmap, sizeof wb, &wb) || wb.bmBitsPixel != bm.bmBitsPixel) return 0;
    const int workStride = ChangeSlide::BitmapRowBytes(wb);
    ChangeSlide::FillSolid(work.dc, 0, 0, 1, 1, RGB(255, 255, 255));
    GdiFlush();
    std::vector<unsigned char> firstRow((size_t)workStride);
    if (!GetBitmapBits(work.bitmap, (LONG)firstRow.size(), firstRow.data())) return 0;
    unsigned char key[8] = {};
    std::memcpy(key, firstRow.data(), bpp);
    // The canvas is the overlay's kept bits (the caller marks them as the
    // overlay's once they are stored). The target holds one colour: its
    // first row is read and laid over every row.
    std::vector<unsigned char>& canvas = g_overlayBits;
    g_bitsOf = 0;
    canvas.resize((size_t)stride * H);
    if (!GetBitmapBits(target, (LONG)stride, canvas.data())) return 0;
    for (int y = 1; y < H; ++y) std::memcpy(canvas.data() + (size_t)y * stride, canvas.data(), stride);
    std::map<std::tuple<int, int, int>, std::vector<unsigned char>> stretched;
    for (const SpriteCall& c : calls) {
        if (c.w <= 0 || c.h <= 0) continue;
        std::vector<unsigned char>& px = stretched[std::make_tuple(c.sx, c.w, c.h)];
        if (px.empty()) {
            StretchBlt(work.dc, 0, 0, c.w, c.h, sprite, c.sx, 0, c.sw, c.sh, SRCCOPY);
            GdiFlush();
            px.resize((size_t)workStride * c.h);
            if (!GetBitmapBits(work.bitmap, (LONG)px.size(), px.data())) return 0;
        }
        const int spriteStride = workStride;
        const int x0 = std::max(c.x, 0), x1 = std::min(c.x + c.w, W);
        const int y0 = std::max(c.y, 0), y1 = std::min(c.y + c.h, H);
        for (int y = y0; y < y1; ++y) {
            const unsigned char* s = px.data() + (size_t)(y - c.y) * spriteStride;
            unsigned char* o = canvas.data() + (size_t)y * stride;
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = s + (x - c.x) * bpp;
                if (std::memcmp(p, key, bpp) != 0) std::memcpy(o + x * bpp, p, bpp);
            }
        }
    }
    SetBitmapBits(target, (LONG)canvas.size(), canvas.data());
    return 1;
}

// The season pictures, made once for each depth and kept.
struct ArtCache {
    FwBitmap bitmap;
    int bits = 0;
};
ArtCache g_art[4];

HBITMAP SeasonArt(HDC d, int season, int bits) {
    ArtCache& a = g_art[season];
    if (a.bitmap && a.bits == bits) return a.bitmap;
    switch (season) {
    case 0: a.bitmap.Reset(transition_art::DawnSky(d)); break;
    case 1: a.bitmap.Reset(transition_art::Glow(d)); break;
    case 2: a.bitmap.Reset(transition_art::Birds(d)); break;
    default: a.bitmap.Reset(transition_art::SnowBall(d)); break;
    }
    a.bits = a.bitmap ? bits : 0;
    return a.bitmap;
}

// The dawn sky stretched to the output, kept for the next scene of the
// same size and depth.
WorkSurfacePair g_sky;
int g_skyBits = 0;

int BitsOf(HBITMAP bitmap) {
    BITMAP bm;
    return GetObject(bitmap, sizeof bm, &bm) ? bm.bmBitsPixel : 0;
}

int Rnd(int m) { return m > 0 ? rand() % m : 0; }

// The interlude picture's size in pixels: its HIMETRIC size at the DC's
// pixels per inch. 0 without a picture or with a size below a pixel.
int InterludeSize(IPicture* picture, HDC dc, int* pw, int* ph) {
    if (!picture) return 0;
    OLE_XSIZE_HIMETRIC hmW = 0;
    OLE_YSIZE_HIMETRIC hmH = 0;
    if (FAILED(picture->get_Width(&hmW)) || FAILED(picture->get_Height(&hmH))) return 0;
    *pw = MulDiv(hmW, GetDeviceCaps(dc, LOGPIXELSX), 2540);
    *ph = MulDiv(hmH, GetDeviceCaps(dc, LOGPIXELSY), 2540);
    return *pw >= 1 && *ph >= 1;
}

// The interlude picture rendered upright into `pair`, made at the size it is
// rendered at. It is only scaled to its place after: it is rendered at no
// more than what it holds (one kept as its bytes alone holds a pixel) and at
// no more than a slide shows. 0 when there is no picture or it cannot be
// drawn.
int RenderInterludeInto(WorkSurfacePair& pair, HDC dc, int* width, int* height) {
    const TransitionDocumentInfo doc = ChangeSlide::DocumentInfo();
    IPicture* picture = doc.interludePicture;
    int pw = 0, ph = 0;
    if (!InterludeSize(picture, dc, &pw, &ph)) return 0;
    HeldPictureSize(picture, pw, ph);
    OLE_XSIZE_HIMETRIC hmW = 0;
    OLE_YSIZE_HIMETRIC hmH = 0;
    picture->get_Width(&hmW);
    picture->get_Height(&hmH);
    if (!ChangeSlide::MakeWorkPair(pair, dc, pw, ph))
        return 0;
    if (doc.interludeTransparentColour != -1)
        ChangeSlide::FillSolid(pair.dc, 0, 0, pw, ph, (COLORREF)doc.interludeTransparentColour);
    if (FAILED(picture->Render(pair.dc, 0, 0, pw, ph, 0, hmH, hmW, -hmH, nullptr))) return 0;
    if (width) *width = pw;
    if (height) *height = ph;
    return 1;
}

int BuildInterlude(const TransitionStep& s) {
    const TransitionDocumentInfo doc = ChangeSlide::DocumentInfo();
    const int W = s.width, H = s.height;
    int pw = 0, ph = 0;
    if (!InterludeSize(doc.interludePicture, s.destination.dc, &pw, &ph)) return 0;
    const int slideW = doc.slideWidth > 0 ? doc.slideWidth : W;
    const int slideH = doc.slideHeight > 0 ? doc.slideHeight : H;
    const int sw = (int)((double)pw * W / slideW), sh = (int)((double)ph * H / slideH);
    int x, y, ow, oh;
    if (doc.interludeFitToSlide != 1 && sw <= W && sh <= H) {
        ow = sw;
        oh = sh;
        const POINT c = s.k > 15 ? s.previousCentre : s.thisCentre;
        x = c.x - sw / 2;
        y = c.y - sh / 2;
    } else {
        const float rw = (float)sw / W, rh = (float)sh / H;
        if (rw > rh) {
            ow = W;
            oh = (int)(sh / rw);
            x = 0;
            y = std::abs(H - oh) / 2;
        } else {
            oh = H;
            ow = (int)(sw / rh);
            x = std::abs(W - ow) / 2;
            y = 0;
        }
    }
    if (ow < 1 || oh < 1) return 0;
    // The picture scaled to its size: kept while the picture, its key, its
    // size and the output's format stay.
    ScaledInterlude want;
    want.picture = doc.interludePicture;
    want.key = doc.interludeTransparentColour;
    want.pw = pw;
    want.ph = ph;
    want.width = ow;
    want.height = oh;
    want.bits = GetDeviceCaps(s.destination.dc, BITSPIXEL) |
                (BitsOf((HBITMAP)GetCurrentObject(s.destination.dc, OBJ_BITMAP)) << 8);
    if (s.k == 30 || !(g_scaledReady && g_scaledOf == want && g_scaled.Ready())) {
        ForgetScaled();
        // Rendered on a surface of its own: the overlay stays at the output's
        // size from one transition to the next.
        if (!RenderInterludeInto(g_rendered, s.destination.dc, &pw, &ph)) return 0;
        if (!ChangeSlide::MakeWorkPair(g_scaled, s.destination.dc, ow, oh)) return 0;
        PutScaled(g_scaled.dc, ow, oh, g_rendered.dc, pw, ph, doc.interludeTransparentColour);
        g_scaledOf = want;
        g_scaledOf.picture->AddRef();
        g_scaledReady = true;
    }
    // The overlay: black with the scaled picture at its place; left as it is
    // when it already holds the picture there.
    if (g_overlayScene != 0 && g_overlayScene == g_composedScene && g_overlay.Ready() &&
        g_overlayWidth == W && g_overlayHeight == H && g_composedAt.x == x && g_composedAt.y == y)
        return 1;
    if (!MakeOverlay(s.destination.dc, W, H)) return 0;
    ChangeSlide::FillSolid(g_overlay.dc, 0, 0, W, H, RGB(0, 0, 0));
    BitBlt(g_overlay.dc, x, y, ow, oh, g_scaled.dc, 0, 0, SRCCOPY);
    g_composedScene = NewScene();
    g_composedAt = {x, y};
    return 1;
}

int BuildSeason(const TransitionStep& s, int season) {
    static const COLORREF kFill[4] = {0x00FFA3EA, 0x00202020, 0x00639CFF, 0x00A24000};
    const int W = s.width, H = s.height;
    if (!MakeOverlay(s.destination.dc, W, H)) return 0;
    HDC d = g_overlay.dc;
    ChangeSlide::FillSolid(d, 0, 0, W, H, kFill[season]);
    const TransitionDocumentInfo doc = ChangeSlide::DocumentInfo();
    const float f = (float)W / (doc.slideWidth > 0 ? doc.slideWidth : W);
    // Outputs far smaller than the slide would give sprites of no size; keep
    // them at least one pixel.
    auto atLeastOne = [](int v) { return v < 1 ? 1 : v; };
    const int s8 = atLeastOne((int)(f * 8)), s32 = atLeastOne((int)(f * 32)),
              s14 = atLeastOne((int)(f * 14));
    const int bits = BitsOf(g_overlay.bitmap);
    HBITMAP art = SeasonArt(d, season, bits);
    if (!art) {
        NewScene();
        return 1;   // the plain colour
    }
    if (season == 0) {
        if (!g_sky.Ready() || g_sky.width != W || g_sky.height != H || g_skyBits != bits) {
            g_skyBits = 0;
            if (!ChangeSlide::MakeWorkPair(g_sky, d, W, H)) return 0;
            FwMemoryDC src(d);
            FwSelect artSelected(src, art);
            SetStretchBltMode(g_sky.dc, HALFTONE);
            SetBrushOrgEx(g_sky.dc, 0, 0, nullptr);
            StretchBlt(g_sky.dc, 0, 0, W, H, src, 0, 0, 400, 200, SRCCOPY);
            g_skyBits = bits;
        }
        BitBlt(d, 0, 0, W, H, g_sky.dc, 0, 0, SRCCOPY);
        NewScene();
        return 1;
    }
    std::vector<SpriteCall> calls;
    switch (season) {
    case 1:
        for (int i = 0; i < 200; ++i) {
            const int x = Rnd(W), y = H / 2 + Rnd(H / 2), side = s8 + Rnd(s8);
            calls.push_back({0, 16, 15, x, y, side, side});
        }
        break;
    case 2:
        for (int i = 0; i < 30; ++i) {
            const int x = Rnd(W), y = H / 4 + Rnd((H / 4) * 2), frame = Rnd(5);
            const int w = s32 + Rnd(s32), h = s14 + Rnd(s14);
            calls.push_back({frame * 65, 65, 29, x, y, w, h});
        }
        break;
    default:
        for (int i = 0; i < 600; ++i) {
            const int x = Rnd(W), y = Rnd(H), side = s8 + Rnd(s8);
            calls.push_back({0, 16, 17, x, y, side, side});
        }
        break;
    }
    bool onBits;
    {
        FwMemoryDC src(d);
        FwSelect artSelected(src, art);
        onBits = transition_art::spritesOnBits && SpritesOnBits(d, g_overlay.bitmap, src, calls);
        if (!onBits) SpritesOneByOne(d, src, calls);
    }
    const unsigned scene = NewScene();
    // Drawn on the bits: the canvas holds the overlay's bits.
    if (onBits) g_bitsOf = scene;
    return 1;
}

}  // namespace

bool transition_art::spritesOnBits = true;

WorkSurfacePair& ChangeSlide::OverlaySurface() { return g_overlay; }

void ChangeSlide::ReleaseOverlaySurface() {
    g_overlay.Release();
    g_overlayScene = g_composedScene = g_bitsOf = 0;
    ForgetScaled();
    g_rendered.Release();
    g_scaled.Release();
    std::vector<unsigned char>().swap(g_overlayBits);
    g_sky.Release();
    g_skyBits = 0;
    for (ArtCache& a : g_art) {
        a.bitmap.Reset();
        a.bits = 0;
    }
    g_overlayWidth = g_overlayHeight = 0;
}

namespace {

// A 32-bit bitmap of exactly width x height selected into dc, or null.
HBITMAP Bitmap32(HDC dc, int width, int height) {
    if (!dc) return nullptr;
    HBITMAP b = (HBITMAP)GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP bm;
    if (!b || !GetObject(b, sizeof bm, &bm)) return nullptr;
    if (bm.bmBitsPixel != 32 || bm.bmWidth != width || bm.bmHeight != height) return nullptr;
    return b;
}

// f[i] = (v[i] x alpha + f[i] x (255 - alpha) + 127) / 255 for i below n. The
// sum x is below 65535, where x / 255 is (x + 1 + (x >> 8)) >> 8: sixteen
// bytes at a time in 16-bit lanes.
void BlendBytes(unsigned char* f, const unsigned char* v, size_t n, unsigned alpha) {
    const unsigned na = 255 - alpha;
    size_t i = 0;
    const __m128i a16 = _mm_set1_epi16((short)alpha), na16 = _mm_set1_epi16((short)na);
    const __m128i round = _mm_set1_epi16(127), one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
    auto lanes = [&](__m128i over, __m128i base) {
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(over, a16), _mm_mullo_epi16(base, na16)), round);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i over = _mm_loadu_si128((const __m128i*)(v + i));
        const __m128i base = _mm_loadu_si128((const __m128i*)(f + i));
        const __m128i lo = lanes(_mm_unpacklo_epi8(over, zero), _mm_unpacklo_epi8(base, zero));
        const __m128i hi = lanes(_mm_unpackhi_epi8(over, zero), _mm_unpackhi_epi8(base, zero));
        _mm_storeu_si128((__m128i*)(f + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) f[i] = (unsigned char)((v[i] * alpha + f[i] * na + 127) / 255);
}

// The frame as AlphaBlend gives it at a constant alpha, on the bits: every
// byte (src x alpha + dst x (255 - alpha) + 127) / 255 over the base picture
// (black when baseDc is null). 0 when the bitmaps are not all 32-bit
// bitmaps of the frame's size (nothing drawn).
int BlendOnBits(HDC destinationDc, HDC baseDc, HDC overlayDc, int width, int height, int alpha) {
    HBITMAP d = Bitmap32(destinationDc, width, height);
    HBITMAP o = Bitmap32(overlayDc, width, height);
    HBITMAP b = baseDc ? Bitmap32(baseDc, width, height) : nullptr;
    if (!d || !o || (baseDc && !b)) return 0;
    static std::vector<unsigned char> frame, other;
    const size_t size = (size_t)width * height * 4;
    frame.resize(size);
    GdiFlush();
    if (b) {
        if (!GetBitmapBits(b, (LONG)size, frame.data())) return 0;
    } else {
        std::fill(frame.begin(), frame.end(), 0);
    }
    // The scene's overlay is read once and kept for its frames.
    const bool scene = overlayDc == g_overlay.dc && g_overlayScene != 0;
    std::vector<unsigned char>& overlay = scene ? g_overlayBits : other;
    if (!(scene && g_bitsOf == g_overlayScene && overlay.size() == size)) {
        if (scene) g_bitsOf = 0;
        overlay.resize(size);
        if (!GetBitmapBits(o, (LONG)size, overlay.data())) return 0;
        if (scene) g_bitsOf = g_overlayScene;
    }
    unsigned char* f = frame.data();
    const unsigned char* v = overlay.data();
    const size_t row = (size_t)width * 4;
    transition_workers::ForRowBands(height, [&](int y0, int y1) {
        BlendBytes(f + y0 * row, v + y0 * row, (y1 - y0) * row, (unsigned)alpha);
    });
    SetBitmapBits(d, (DWORD)size, frame.data());
    return 1;
}

}  // namespace

bool transition_art::blendOnBits = true;

int ChangeSlide::BlendOverlayFrame(HDC newDc, HDC destinationDc, int height, int width, HDC oldDc,
                                   HDC overlayDc, int k) {
    if (!overlayDc) return 0;
    const int alpha = k > 14 ? (int)((30 - k) * 17) : (int)(k * 255 / 15);
    if (transition_art::blendOnBits && alpha >= 0 && alpha <= 255 &&
        BlendOnBits(destinationDc, k > 14 ? oldDc : newDc, overlayDc, width, height, alpha))
        return 1;
    if (k > 14) {
        if (oldDc) BitBlt(destinationDc, 0, 0, width, height, oldDc, 0, 0, SRCCOPY);
        else FillSolid(destinationDc, 0, 0, width, height, RGB(0, 0, 0));
    } else {
        BitBlt(destinationDc, 0, 0, width, height, newDc, 0, 0, SRCCOPY);
    }
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, (BYTE)alpha, 0};
    AlphaBlend(destinationDc, 0, 0, width, height, overlayDc, 0, 0, width, height, blend);
    return 1;
}

int ChangeSlide::BlendOverlay(const TransitionStep& s) {
    const int k = s.k;
    if (s.pattern == 1) {
        if (k == 30 || std::abs(k - 15) <= 2) {
            if (!BuildInterlude(s)) return 0;
        }
    } else if (k == 30) {
        if (!BuildSeason(s, s.pattern - 2)) return 0;
    }
    if (k == 30) return 1;   // the old picture stays on screen
    if (!g_overlay.Ready() || g_overlayWidth != s.width || g_overlayHeight != s.height) return 0;
    return BlendOverlayFrame(s.newPicture.dc, s.destination.dc, s.height, s.width,
                             s.oldPicture.Present() ? s.oldPicture.dc : nullptr, g_overlay.dc, k);
}
