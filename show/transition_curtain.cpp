// Stage curtains: a pleated curtain with a scalloped hem drops over the old picture and
// rises off the new one, two curtains close from the sides and open again, or two drapes
// swing shut and open, the last two optionally under a valance.
#include <memory>
#include <mutex>
#include <new>
#include <vector>
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/figure_fill.h"
#include "render/figure.h"
#include "show/transition.h"
#include "show/transition_curtain.h"
#include "show/transition_keyed_frame.h"

namespace transition_curtain {
bool keepCurtains = true;
}  // namespace transition_curtain

namespace {

// Curtains already drawn, by size, fold count, colour and depth; a few at most.
struct KeptCurtain {
    int w, h, n, red, bitsPixel;
    std::vector<unsigned char> bits;   // as GetBitmapBits lays them out
};
std::mutex g_keptLock;
std::vector<std::shared_ptr<const KeptCurtain>> g_kept;
const size_t kKeptCurtains = 2;  // a side curtain and its valance

const COLORREF kCurtainRed = RGB(255, 0, 0);
const COLORREF kCurtainBlack = RGB(0, 0, 0);

// The top of the valance: it drops by up to a sixth of the picture while the curtains close
// and rises back while they open, so that at most its bottom sixth shows.
int ValanceTop(int H, int k)
{
    const int s = H / 6;
    if (k >= 15) return (int)((30 - k) / 15.0 * s) - 6 * s;
    return -5 * s - (int)((15 - k) / 15.0 * s);
}

// The picture of this half in the destination: the old one (black without it) while the
// curtains close, the new one while they open.
void PictureOfThisHalf(const TransitionStep& step)
{
    ChangeSlide::CopyOrBlack(step.destination.dc, step.k >= 15 ? step.oldPicture : step.newPicture,
                             step.width, step.height);
}

}  // namespace

int ChangeSlide::MakeCurtain(ChangeSlide& engine, HDC dc, int w, int h, int n, int red)
{
    if (w <= 0 || h <= 0 || n <= 0) return 0;
    // The fold strip, one pixel high: a red fold is bright at its edges and dark in its
    // middle, a black fold black at its edges and light grey in its middle.
    const int fw = w / n + 1;
    if (!MakeWorkPair(engine.pair1, dc, fw, 1)) return 0;
    HDC strip = engine.pair1.dc;
    const int half = fw / 2 > 0 ? fw / 2 : 1;
    const int step = (int)(255.0 / half);
    if (red) {
        int v = 255;
        for (int x = 0; x < fw; ++x) {
            SetPixelV(strip, x, 0, RGB((BYTE)v, 0, 0));
            v += x < half ? -step : step;
        }
    } else {
        int v = 0;
        for (int x = 0; x < fw; ++x) {
            if (v > 247) v = 247;
            if (v < 0) v = 0;  // the far edge of a fold stays black
            SetPixelV(strip, x, 0, RGB(v, v, v));
            v += x < half ? step : -step;
        }
    }

    // Every row receives the strip n times (the last fold may run past w): the first row is
    // laid out, then copied down.
    if (!MakeWorkPair(engine.pair2, dc, w, h)) return 0;
    HDC curtain = engine.pair2.dc;
    BITMAP made;
    if (!GetObject(engine.pair2.bitmap, sizeof made, &made)) return 0;
    const size_t byteCount = (size_t)BitmapRowBytes(made) * made.bmHeight;
    if (transition_curtain::keepCurtains) {
        std::lock_guard<std::mutex> lock(g_keptLock);
        for (const auto& kept : g_kept)
            if (kept->w == w && kept->h == h && kept->n == n && kept->red == red &&
                kept->bitsPixel == made.bmBitsPixel && kept->bits.size() == byteCount) {
                SetBitmapBits(engine.pair2.bitmap, (DWORD)byteCount, kept->bits.data());
                return 1;
            }
    }
    for (int i = 0; i < n; ++i) BitBlt(curtain, i * fw, 0, fw, 1, strip, 0, 0, SRCCOPY);
    for (int done = 1; done < h;) {
        const int rows = done < h - done ? done : h - done;
        BitBlt(curtain, 0, done, w, rows, curtain, 0, 0, SRCCOPY);
        done += rows;
    }

    // The hem: a chain of Bezier segments with its joints on the line y2, risen in an arch
    // toward y1 between a quarter and three quarters of each fold and hanging toward the
    // bottom between the folds. Everything below it is keyed out.
    const int q = fw / 4, q3 = (3 * fw) / 4, y1 = h - q, y2 = h - fw / 8, x0 = -q, xE = w + q;
    std::vector<POINT> hem;
    hem.reserve(6 * n + 4);
    hem.push_back({x0, y2});
    hem.push_back({x0, h});
    for (int i = 0; i < n; ++i) {
        const int b = i * fw;
        hem.push_back({b + q, h});
        hem.push_back({b + q, y2});
        hem.push_back({b + q, y1});
        hem.push_back({b + q3, y1});
        hem.push_back({b + q3, y2});
        hem.push_back({b + q3, h});
    }
    hem.push_back({xE, h});
    hem.push_back({xE, y2});

    {
        FwPen pen(CreatePen(PS_SOLID, 1, TransitionKeyColour));
        FwBrush brush(CreateSolidBrush(TransitionKeyColour));
        FwSelect withPen(curtain, pen), withBrush(curtain, brush);
        const int oldFill = SetPolyFillMode(curtain, ALTERNATE);
        BeginPath(curtain);
        PolyBezier(curtain, hem.data(), (DWORD)hem.size());
        MoveToEx(curtain, xE, y2, nullptr);
        LineTo(curtain, xE, h);
        LineTo(curtain, x0, h);
        LineTo(curtain, x0, y2);
        EndPath(curtain);
        FillPath(curtain);
        SetPolyFillMode(curtain, oldFill);
    }

    DrawFigureAtZoom(ChangeSlide::DocumentInfo().zoom, curtain, -(int)hem.size(), hem.data(), -1, red ? kCurtainRed : kCurtainBlack,
               kLineOuterLight, 0, 1, 1);

    if (transition_curtain::keepCurtains) {
        auto kept = std::make_shared<KeptCurtain>();
        *kept = KeptCurtain{w, h, n, red, made.bmBitsPixel, {}};
        try {
            kept->bits.resize(byteCount);
        } catch (const std::bad_alloc&) {
            return 1;  // drawn again next time
        }
        GdiFlush();
        if (GetBitmapBits(engine.pair2.bitmap, (LONG)byteCount, kept->bits.data()) == (LONG)byteCount) {
            std::lock_guard<std::mutex> lock(g_keptLock);
            if (g_kept.size() >= kKeptCurtains) g_kept.erase(g_kept.begin());
            g_kept.push_back(std::move(kept));
        }
    }
    return 1;
}

void transition_curtain::ForgetCurtains()
{
    std::lock_guard<std::mutex> lock(g_keptLock);
    g_kept.clear();
}

namespace {

// The kept curtain for surfaces compatible with dc, drawn and kept first when there is
// none yet; null when it cannot be kept.
std::shared_ptr<const KeptCurtain> KeptCurtainFor(ChangeSlide& engine, HDC dc, int w, int h,
                                                  int n, int red)
{
    HBITMAP bitmap = (HBITMAP)GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP bm;
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            std::lock_guard<std::mutex> lock(g_keptLock);
            for (const auto& kept : g_kept)
                if (kept->w == w && kept->h == h && kept->n == n && kept->red == red &&
                    kept->bitsPixel == bm.bmBitsPixel)
                    return kept;
        }
        if (attempt == 0 && !ChangeSlide::MakeCurtain(engine, dc, w, h, n, red)) return nullptr;
    }
    return nullptr;
}

transition_keyed::Rows RowsOf(const KeptCurtain& curtain)
{
    BITMAP bm = {};
    bm.bmWidth = curtain.w;
    bm.bmBitsPixel = (WORD)curtain.bitsPixel;
    transition_keyed::Rows r;
    r.top = const_cast<unsigned char*>(curtain.bits.data());
    r.stride = ChangeSlide::BitmapRowBytes(bm);
    r.width = curtain.w;
    r.height = curtain.h;
    r.bitsPerPixel = curtain.bitsPixel;
    return r;
}

// The curtains of a frame laid over the picture of its half on the destination's bits:
// the picture is read into the frame once, the surface `under` (when given) and then the
// kept curtains are keyed over it where they stand, and the frame is written back once.
// False when the destination or `under` cannot be worked on as bits; the caller then
// draws the plain way, which draws everything again.
struct CurtainLayer {
    const KeptCurtain* curtain;
    int x, y;
};
bool CurtainsOnBits(const TransitionStep& step, const CurtainLayer* layers, int count,
                    HDC under = nullptr)
{
    transition_keyed::Frame frame;
    if (!frame.OpenWith(step, step.k >= 15 ? step.oldPicture : step.newPicture)) return false;
    transition_keyed::Rows drapes;
    if (under && (drapes = frame.SurfaceRows(under, 0)).Empty()) return false;
    if (under) frame.KeyOver(drapes, 0, 0, TransitionKeyColour);
    for (int i = 0; i < count; ++i)
        frame.KeyOver(RowsOf(*layers[i].curtain), layers[i].x, layers[i].y, TransitionKeyColour);
    frame.Store();
    return true;
}

}  // namespace

// 133, 134 black, 135, 136 red; 133 and 135 with many folds.
int ChangeSlide::DropCurtain(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k;
    const int folds = step.variant == 0 || step.variant == 2 ? 20 : 8;
    const int y = k >= 15 ? (int)((30 - k) / 15.0 * H) - H : -(int)((15 - k) / 15.0 * H);
    if (transition_curtain::keepCurtains) {
        const auto curtain =
            KeptCurtainFor(engine, step.destination.dc, W, H, folds, step.variant >= 2);
        const CurtainLayer layer = {curtain.get(), 0, y};
        if (curtain && CurtainsOnBits(step, &layer, 1)) {
            Pause(10);
            return 1;
        }
    }
    PictureOfThisHalf(step);
    if (!MakeCurtain(engine, step.destination.dc, W, H, folds, step.variant >= 2)) return 0;
    KeyedCopy(step.destination.dc, 0, y, W, H, engine.pair2.dc, TransitionKeyColour);
    Pause(10);
    return 1;
}

// 137, 139 black, 138, 140 red; 139 and 140 under a valance.
int ChangeSlide::SideCurtain(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k;
    const int red = step.variant == 1 || step.variant == 3;
    const bool valance = step.variant >= 2;
    HDC dest = step.destination.dc;
    // The right edge of the left curtain stands at a, the right curtain's left edge at
    // half + b: they meet in the middle at k = 15.
    const int half = W / 2;
    int a, b;
    if (k >= 15) {
        a = (int)(half * (30 - k) / 15.0);
        b = (int)(half * (k - 15) / 15.0);
    } else {
        a = (int)(half * k / 15.0);
        b = (int)(half * (15 - k) / 15.0);
    }

    if (transition_curtain::keepCurtains) {
        const auto top = valance ? KeptCurtainFor(engine, dest, W, H, 30, red) : nullptr;
        const auto side = KeptCurtainFor(engine, dest, W, H, 18, red);
        // The valance hangs over both curtains.
        const CurtainLayer layers[3] = {
            {side.get(), a - W, 0}, {side.get(), half + b, 0}, {top.get(), 0, ValanceTop(H, k)}};
        if (side && (top || !valance) && CurtainsOnBits(step, layers, valance ? 3 : 2))
            return 1;
    }

    // The valance is laid out on the destination first and moved to pair 1 once the side
    // curtain (whose fold strip takes pair 1) has been made.
    if (valance) {
        if (!MakeCurtain(engine, dest, W, H, 30, red)) return 0;
        FillSolid(dest, 0, 0, W, H, TransitionKeyColour);
        KeyedCopy(dest, 0, ValanceTop(H, k), W, H, engine.pair2.dc, TransitionKeyColour);
    }
    if (!MakeCurtain(engine, dest, W, H, 18, red)) return 0;
    if (valance) {
        if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
        BitBlt(engine.pair1.dc, 0, 0, W, H, dest, 0, 0, SRCCOPY);
    }

    PictureOfThisHalf(step);
    KeyedCopy(dest, a - W, 0, W, H, engine.pair2.dc, TransitionKeyColour);
    KeyedCopy(dest, half + b, 0, W, H, engine.pair2.dc, TransitionKeyColour);
    if (valance) KeyedCopy(dest, 0, 0, W, H, engine.pair1.dc, TransitionKeyColour);
    return 1;
}

// 141, 143 black, 142, 144 red; 143 and 144 under a valance.
int ChangeSlide::OperaCurtain(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k;
    const int red = step.variant == 1 || step.variant == 3;
    const bool valance = step.variant >= 2;
    const COLORREF colour = red ? kCurtainRed : kCurtainBlack;
    HDC dest = step.destination.dc;

    // On bits the drapes are drawn on a section where the destination allows one, and
    // the valance is keyed from the kept curtain.
    const bool onBits = transition_curtain::keepCurtains;
    std::shared_ptr<const KeptCurtain> kept;
    if (valance) {
        if (onBits) kept = KeptCurtainFor(engine, dest, W, H, 20, red);
        if (!kept && !MakeCurtain(engine, dest, W, H, 20, red)) return 0;
    }
    if (!MakeWorkPair(engine.pair1, dest, W, H, onBits)) return 0;
    HDC drapes = engine.pair1.dc;
    FillSolid(drapes, 0, 0, W, H, TransitionKeyColour);
    const int half = W / 2;
    // When closed the drapes reach the bottom of a wide picture; on a tall one they meet
    // half a width below the top.
    const int drop = H < W ? H - half : 0;

    const int e = k >= 15 ? k - 15 : 15 - k;
    // The inner corners swing on quarter circles from the top corners (e = 15) to the
    // middle (e = 0).
    const POINT hinge = {half, 0}, top = {half, -half};
    POINT A, B;
    CMathSub::RotatePoint(false, hinge, top, 3.1415926535 + e * 1.5707963 / 15, A);
    CMathSub::RotatePoint(false, hinge, top, 3.1415926535 - e * 1.5707963 / 15, B);

    {
        FwPen pen(CreatePen(PS_SOLID, 1, colour));
        FwBrush brush(CreateSolidBrush(colour));
        FwSelect withPen(drapes, pen), withBrush(drapes, brush);
        // The drapes are large: filled straight on the section's bits where it allows.
        const bool fillsOnBits = onBits && FigureDrawsOneToOne(drapes);
        for (int side = 0; side < 2; ++side) {
            const POINT in = side == 0 ? A : B;
            const int edge = side == 0 ? 0 : W;
            const int low = in.y + drop;
            POINT drape[16] = {{half, 0}, {half, in.y}, {half, in.y}, {in.x, in.y},
                               {in.x, in.y}, {in.x, low}, {in.x, low}, {edge, low},
                               {edge, low}, {edge, H}, {edge, H}, {edge, 0},
                               {edge, 0}, {edge, 0}, {half, 0}, {half, 0}};
            BeginPath(drapes);
            PolyBezier(drapes, drape, 16);
            EndPath(drapes);
            if (!(fillsOnBits && FastFillPath(drapes, colour, true))) FillPath(drapes);
            // The inner edge.
            DrawFigureAtZoom(ChangeSlide::DocumentInfo().zoom, drapes, -10, drape, -1, colour, kLineOuterLight, 0, 1, 1);
        }
    }

    if (onBits && (kept || !valance)) {
        // The valance over the drapes.
        const CurtainLayer layer = {kept.get(), 0, ValanceTop(H, k)};
        if (CurtainsOnBits(step, &layer, valance ? 1 : 0, drapes)) return 1;
    }
    if (kept) {
        // The kept valance into pair 2, as the plain way finds it there.
        if (!MakeWorkPair(engine.pair2, dest, W, H)) return 0;
        SetBitmapBits(engine.pair2.bitmap, (DWORD)kept->bits.size(), kept->bits.data());
    }
    PictureOfThisHalf(step);
    if (valance) KeyedCopy(drapes, 0, ValanceTop(H, k), W, H, engine.pair2.dc, TransitionKeyColour);
    KeyedCopy(dest, 0, 0, W, H, drapes, TransitionKeyColour);
    return 1;
}
