// Spinning pictures: the shuriken that grows out of the centre or shrinks into it, and the
// cross-fading picture turned once about the centre.
#include <algorithm>
#include <cstring>
#include <vector>
#include "show/transition.h"
#include "show/transition_filter_bits.h"
#include "show/transition_workers.h"

namespace {

const double kFullTurn = 6.283185307;

// Turns the whole picture held in work pair 1 (W x H) by theta; gives the turned size.
bool TurnWholePicture(const TransitionStep& step, double theta, int* rw, int* rh)
{
    const int W = step.width, H = step.height;
    POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
    POINT offset = {0, 0};
    return ChangeSlide::RotateWorkPair1(*step.engine, step.destination.dc, W, H, corners, rw, rh,
                                        &offset, theta) != 0;
}

namespace fb = transition_filter_bits;

// The runs of source pixels that the system's shrinking stretch folds into
// each of `size` output pixels when it shrinks `count` pixels (count > size):
// source i goes to output (2 i size + e) / (2 count) with e = 2 ((size - 1) / 2),
// or 2 for a single output pixel; a source reaching past the last output is
// left out. first[j] .. first[j + 1] - 1 fold into output j.
std::vector<int> ShrinkRuns(int count, int size) {
    const long long e = size == 1 ? 2 : 2 * ((size - 1) / 2);
    std::vector<int> first(size + 1, count);
    for (int j = 0, i = 0; j <= size; ++j) {
        while (i < count && (2LL * i * size + e) / (2LL * count) < j) ++i;
        first[j] = i;
    }
    return first;
}

// The turned picture (the source's pixels turned as the engine's turn of work pair 1 turns
// them) shrunk into the rectangle (left, top, w, h) of the destination as TransparentBlt
// shrinks it: every output pixel is the bitwise AND of the turned pixels folded into it
// (the key colour where the turn leaves the picture), and an output equal to the key leaves
// the destination as it is.
template <int C>
void ShrinkTurned(const fb::Bits& source, fb::Bits& dest, const fb::Turned& turn, int left, int top,
                  int w, int h, const uint8_t key[4])
{
    const std::vector<int> cols = ShrinkRuns(turn.width, w), rows = ShrinkRuns(turn.height, h);
    const int n = C == 2 ? 2 : 3;
    const int W = source.width, H = source.height;
    transition_workers::ForRowBands(h, [&](int j0, int j1) {
        std::vector<uint8_t> acc((size_t)w * 3);
        for (int j = j0; j < j1; ++j) {
            uint8_t* out = dest.data + dest.Offset(left, top + j);
            std::fill(acc.begin(), acc.end(), 0xFF);
            for (int ry = rows[j]; ry < rows[j + 1]; ++ry) {
                const double dy = ry - turn.oy;
                for (int i = 0; i < w; ++i) {
                    uint8_t* a = &acc[(size_t)i * 3];
                    for (int rx = cols[i]; rx < cols[i + 1]; ++rx) {
                        const double dx = rx - turn.ox;
                        const int sx = (int)(0.5 + dx * turn.c - dy * turn.s);
                        const int sy = (int)(0.5 + dy * turn.c + dx * turn.s);
                        const uint8_t* p = key;
                        if (sx >= 0 && sx < W && sy >= 0 && sy < H) p = source.data + source.Offset(sx, sy);
                        a[0] &= p[0];
                        a[1] &= p[1];
                        if (n == 3) a[2] &= p[2];
                    }
                }
            }
            for (int i = 0; i < w; ++i, out += C) {
                const uint8_t* a = &acc[(size_t)i * 3];
                if (a[0] == key[0] && a[1] == key[1] && (n == 2 || a[2] == key[2])) continue;
                out[0] = a[0];
                out[1] = a[1];
                if (n == 3) out[2] = a[2];
            }
        }
    });
}

// The shuriken's frame on the pictures' bits: false, with nothing drawn, when they do not
// allow it or the stretch would not shrink.
bool ShurikenOnBits(const TransitionStep& step, bool outward, double theta, int left, int top, int w,
                    int h)
{
    if (!ChangeSlide::turnsOnBits) return false;
    const int W = step.width, H = step.height;
    POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
    const fb::Turned turn = fb::TurnCorners(corners, theta);
    const bool draw = w > 0 && h > 0 && turn.width > 0 && turn.height > 0;
    if (draw && (w >= turn.width || h >= turn.height)) return false;
    fb::Bits source, dest;
    if (!fb::Open(step, outward ? step.newPicture : step.oldPicture, false, &source, &dest)) return false;
    if (!fb::ReadInto(outward ? step.oldPicture : step.newPicture, dest)) return false;
    if (draw) {
        uint8_t key[4] = {0, 0, 0, 0};
        fb::KeyPixel(TransitionKeyColour, source.bytesPerPixel * 8, key);
        switch (source.bytesPerPixel) {
        case 2: ShrinkTurned<2>(source, dest, turn, left, top, w, h, key); break;
        case 3: ShrinkTurned<3>(source, dest, turn, left, top, w, h, key); break;
        default: ShrinkTurned<4>(source, dest, turn, left, top, w, h, key); break;
        }
    }
    fb::Store(step, dest);
    return true;
}

// The turn of the cross-faded picture drawn keyed at (x, y) over black, on the bits.
// `faded` holds the cross-fade.
template <int C>
void PlaceTurned(const fb::Bits& faded, fb::Bits& dest, const fb::Turned& turn, int x, int y,
                 const uint8_t key[4])
{
    const int n = C == 2 ? 2 : 3;
    const int W = faded.width, H = faded.height;
    const int x0 = std::max(0, x), x1 = std::min(dest.width, x + turn.width);
    const int y0 = std::max(0, y), y1 = std::min(dest.height, y + turn.height);
    if (x0 >= x1 || y0 >= y1) return;
    transition_workers::ForRowBands(y1 - y0, [&](int b0, int b1) {
        for (int row = y0 + b0; row < y0 + b1; ++row) {
            const double dy = row - y - turn.oy;
            uint8_t* out = dest.data + dest.Offset(x0, row);
            for (int col = x0; col < x1; ++col, out += C) {
                const double dx = col - x - turn.ox;
                const int sx = (int)(0.5 + dx * turn.c - dy * turn.s);
                const int sy = (int)(0.5 + dy * turn.c + dx * turn.s);
                if (sx < 0 || sx >= W || sy < 0 || sy >= H) continue;
                const uint8_t* p = faded.data + faded.Offset(sx, sy);
                if (p[0] == key[0] && p[1] == key[1] && (n == 2 || p[2] == key[2])) continue;
                out[0] = p[0];
                out[1] = p[1];
                if (n == 3) out[2] = p[2];
            }
        }
    });
}

}  // namespace

bool ChangeSlide::turnsOnBits = true;

// 93, 94 grow out of the centre, 95, 96 shrink into it; 94 and 96 turn anticlockwise.
int ChangeSlide::Shuriken(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    const bool outward = step.variant <= 1;
    const bool anticlockwise = step.variant == 1 || step.variant == 3;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    HDC dest = step.destination.dc;

    // One whole turn during the transition.
    const double theta = anticlockwise ? t * kFullTurn / 30 : kFullTurn - t * kFullTurn / 30;
    int left, top, w, h;
    if (outward) {
        left = cx - (int)(t * (double)cx / 30);
        top = cy - (int)(t * (double)cy / 30);
        w = (int)(t * (double)W / 30);
        h = (int)(t * (double)H / 30);
    } else {
        left = (int)(t * (double)cx / 30);
        top = (int)(t * (double)cy / 30);
        w = (int)(k * (double)W / 30);
        h = (int)(k * (double)H / 30);
    }
    if (ShurikenOnBits(step, outward, theta, left, top, w, h)) return 1;

    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    if (outward) {
        CopyOrBlack(dest, step.oldPicture, W, H);
        CopyOrBlack(engine.pair1.dc, step.newPicture, W, H);
    } else {
        CopyOrBlack(dest, step.newPicture, W, H);
        CopyOrBlack(engine.pair1.dc, step.oldPicture, W, H);
    }
    int rw = 0, rh = 0;
    if (!TurnWholePicture(step, theta, &rw, &rh)) return 0;
    if (w > 0 && h > 0 && rw > 0 && rh > 0)
        TransparentBlt(dest, left, top, w, h, engine.pair1.dc, 0, 0, rw, rh, TransitionKeyColour);
    return 1;
}

// 101 turns clockwise, 102 anticlockwise, while the old picture fades into the new one.
int ChangeSlide::ShurikenTurn(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    HDC dest = step.destination.dc;
    const int alpha = k * 255 / 30;
    const double theta = step.variant == 0 ? k * kFullTurn / 30 : t * kFullTurn / 30;

    // On the bits: the cross-fade as AlphaBlend gives it at a constant alpha on 32-bit
    // pictures (every byte (old x alpha + new x (255 - alpha) + 127) / 255), turned and
    // placed keyed in one pass.
    fb::Bits faded, frame;
    if (turnsOnBits && alpha >= 0 && alpha <= 255 &&
        fb::Open(step, step.newPicture, false, &faded, &frame) && faded.bytesPerPixel == 4 &&
        fb::ReadInto(step.oldPicture, frame)) {
        const unsigned a = (unsigned)alpha, na = 255 - a;
        uint8_t* f = faded.data;
        const uint8_t* o = frame.data;
        transition_workers::ForRowBands(faded.height, [&](int y0, int y1) {
            for (size_t i = (size_t)y0 * faded.stride, e = (size_t)y1 * faded.stride; i < e; ++i)
                f[i] = (uint8_t)((o[i] * a + f[i] * na + 127) / 255);
        });
        std::memset(frame.data, 0, (size_t)frame.stride * frame.height);
        POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
        const fb::Turned turn = fb::TurnCorners(corners, theta);
        uint8_t key[4] = {0, 0, 0, 0};
        fb::KeyPixel(TransitionKeyColour, 32, key);
        PlaceTurned<4>(faded, frame, turn, step.thisCentre.x - turn.width / 2,
                       step.thisCentre.y - turn.height / 2, key);
        fb::Store(step, frame);
        return 1;
    }

    FillSolid(dest, 0, 0, W, H, RGB(0, 0, 0));
    if (!MakeWorkPair(engine.pair2, dest, W, H)) return 0;
    CopyOrBlack(engine.pair2.dc, step.oldPicture, W, H);
    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    CopyOrBlack(engine.pair1.dc, step.newPicture, W, H);

    // The cross-fade, entirely old at k = 30.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, (BYTE)alpha, 0};
    AlphaBlend(engine.pair1.dc, 0, 0, W, H, engine.pair2.dc, 0, 0, W, H, blend);

    int rw = 0, rh = 0;
    if (!TurnWholePicture(step, theta, &rw, &rh)) return 0;
    KeyedCopy(dest, step.thisCentre.x - rw / 2, step.thisCentre.y - rh / 2, rw, rh, engine.pair1.dc,
              TransitionKeyColour);
    return 1;
}
