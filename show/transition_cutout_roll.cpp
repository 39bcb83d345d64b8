// Rolls, the octagon opening from the centre, the cut-in with its curled
// flaps and the folded sheet of drawing paper.
#include <algorithm>
#include <cstdlib>
#include "show/transition_cutout.h"
#include "show/transition_cover_bits.h"
#include "core/mathsub.h"

using namespace transition_cutout;

int ChangeSlide::Roll(const TransitionStep& s) {
    if (!Cover(s, s.oldPicture, s.newPicture)) return 0;
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    const int v = s.variant;   // 0 from the left, 1 right, 2 top, 3 bottom
    const int e = v < 2 ? W : H;
    const int rw = (int)((e / 4) * t / 30);
    HDC dc = s.engine->pair1.dc;
    const int key = (int)TransitionKeyColour;
    int edge;   // first covered column or row (or one past it for 1 and 3)
    POINT quad[4];
    switch (v) {
    case 0: edge = (int)(t * W / 30); quad[0] = {0, 0}; quad[1] = {edge, 0}; quad[2] = {edge, H}; quad[3] = {0, H}; break;
    case 1: edge = (int)(k * W / 30); quad[0] = {edge, 0}; quad[1] = {W, 0}; quad[2] = {W, H}; quad[3] = {edge, H}; break;
    case 2: edge = (int)(t * H / 30); quad[0] = {0, 0}; quad[1] = {W, 0}; quad[2] = {W, edge}; quad[3] = {0, edge}; break;
    default: edge = (int)(H * k / 30); quad[0] = {0, edge}; quad[1] = {W, edge}; quad[2] = {W, H}; quad[3] = {0, H}; break;
    }
    if (edge > 0 && edge < e + 1 && (v % 2 == 0 ? edge > 0 : edge < e))
        Figure(dc, 4, quad, key, key, 0, 1);
    // The shaded band of the roll on the covered side: dark at the edge,
    // lightest in its middle. A band narrower than 2 has no middle to rise
    // to and is left out.
    const int half = rw / 2;
    if (half >= 1) {
        const int rise = 255 / half;
        for (int j = 0; j < rw; ++j) {
            int level = j < half ? j * rise : (rw - 1 - j) * rise;
            level = std::min(level, 247);
            const COLORREF grey = RGB(level, level, level);
            switch (v) {
            case 0: FillSolid(dc, edge + j, 0, edge + j + 1, H, grey); break;
            case 1: FillSolid(dc, edge - 1 - j, 0, edge - j, H, grey); break;
            case 2: FillSolid(dc, 0, edge + j, W, edge + j + 1, grey); break;
            default: FillSolid(dc, 0, edge - 1 - j, W, edge - j, grey); break;
            }
        }
    }
    Finish(s);
    Pause(10);
    return 1;
}

int ChangeSlide::RollFromCentre(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    // The same octagon on every frame of a slide.
    srand((unsigned)s.slideIndex);
    int v[8];
    for (int i = 0; i < 8; ++i) {
        const int first = rand(), second = rand();
        v[i] = i < 2 || (i >= 4 && i < 6) ? first % W : second % H;
    }
    // Ordered round clockwise: top by x ascending, right by y ascending,
    // bottom by x descending, left by y descending.
    auto order = [](int& a, int& b, bool ascending, bool firstBecomesOne) {
        if (ascending ? a > b : a < b) std::swap(a, b);
        if (a == b) (firstBecomesOne ? a : b) = 1;
    };
    order(v[0], v[1], true, true);
    order(v[2], v[3], true, true);
    order(v[4], v[5], false, false);
    order(v[6], v[7], false, false);
    const POINT border[8] = {{v[0], 0}, {v[1], 0}, {W, v[2]}, {W, v[3]},
                             {v[4], H}, {v[5], H}, {0, v[6]}, {0, v[7]}};
    HDC d = s.destination.dc;
    POINT c;
    int f;
    if (k > 14) {
        if (!s.oldPicture.Present()) {
            FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
            return 1;
        }
        BitBlt(d, 0, 0, W, H, s.oldPicture.dc, 0, 0, SRCCOPY);
        c = s.previousCentre;
        f = k - 15;
    } else {
        BitBlt(d, 0, 0, W, H, s.newPicture.dc, 0, 0, SRCCOPY);
        c = s.thisCentre;
        f = 15 - k;
    }
    POINT inner[8];
    for (int i = 0; i < 8; ++i)
        inner[i] = Towards((int)(CMathSub::Distance(c, border[i]) * f / 15), c, border[i]);
    if (!MakeWorkPair(s.engine->pair1, d, W, H)) return 0;
    HDC dc = s.engine->pair1.dc;
    FillSolid(dc, 0, 0, W, H, RGB(0, 0, 0));
    for (int i = 0; i < 8; ++i) {
        POINT line[2] = {inner[i], border[i]};
        Figure(dc, 1, line, -1, 0x808080, 0, 3);
    }
    Figure(dc, 8, inner, 0xFFFFFF, -1, 0, 1);
    for (int i = 0; i < 8; ++i) {
        const POINT a = inner[i], b = inner[(i + 1) % 8];
        const int len = CMathSub::Distance(a, b);
        if (len <= 2 * (f + 1)) continue;
        POINT edge[2] = {Towards(f + 1, a, b), Towards(f + 1, b, a)};
        Figure(dc, 1, edge, -1, 0, 19, f + 1);
    }
    Finish(s, RGB(255, 255, 255));
    return 1;
}

void ChangeSlide::DrawCutSide(HDC dc, POINT S, POINT E, int side, int t) {
    const int L = CMathSub::Distance(S, E);
    if (L <= 0) return;
    // E' and S': L from E and from S, at right angles to the cut on this side.
    POINT Ep, Sp;
    CMathSub::PerpendicularPoint(Ep, L, side, S, E);
    CMathSub::PerpendicularPoint(Sp, L, side ? 0 : 1, E, S);
    const int l = CMathSub::Distance(S, Ep);
    const POINT p2 = Towards(l * t / 30, S, Ep);
    const POINT q = Towards(L * t / 30, S, Sp);
    const int radius = (int)((l / 2.0 * t / 30) / 2);
    const int reach = CMathSub::Distance(E, p2) + radius;
    const POINT beyond = Towards(reach, E, p2);
    POINT m;
    CMathSub::MidPoint(m, p2, beyond);
    // The opened part: along the cut to E, round the curl, back along S'.
    const int key = (int)TransitionKeyColour;
    POINT opened[5] = {S, E, p2, beyond, q};
    Figure(dc, 5, opened, key, key, 0, 1);
    // The flap curled back between E, the tip and the curl.
    POINT flap[3] = {E, p2, beyond};
    Figure(dc, 3, flap, 0x808080, 0x808080, 0, 1);
    if (radius > 0) {
        POINT curl[2] = {{m.x - radius, m.y - radius}, {m.x + radius, m.y + radius}};
        Figure(dc, 2, curl, 0x808080, 0x808080, 0, 1);
    }
}

int ChangeSlide::CutIn(const TransitionStep& s) {
    if (!Cover(s, s.oldPicture, s.newPicture)) return 0;
    const int W = s.width, H = s.height, t = 30 - s.k;
    static const int kCut[8][4] = {{1, 0, 1, 2}, {1, 2, 1, 0}, {0, 1, 2, 1}, {2, 1, 0, 1},
                                   {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 2, 0, 0}, {0, 2, 2, 0}};
    const int* c = kCut[s.variant];
    const POINT S = {c[0] * W / 2, c[1] * H / 2}, E = {c[2] * W / 2, c[3] * H / 2};
    if (t > 0) {
        DrawCutSide(s.engine->pair1.dc, S, E, 0, t);
        DrawCutSide(s.engine->pair1.dc, S, E, 1, t);
    }
    Finish(s);
    return 1;
}

int ChangeSlide::DrawingPaper(const TransitionStep& s) {
    CoverOnBits cover;
    if (!cover.Begin(s, s.oldPicture, s.newPicture)) return 0;
    const int W = s.width, H = s.height, k = s.k;
    const bool fromRight = s.variant == 0;           // 121: pivot at the bottom right
    const POINT O = {fromRight ? W : 0, H};
    const int farX = fromRight ? 0 : W;               // the side away from O
    const POINT farBottom = {farX, H}, farTop = {farX, 0};
    const POINT nearTop = {fromRight ? W : 0, 0};
    HDC dc = s.engine->pair1.dc;
    const int key = (int)TransitionKeyColour;
    auto reflect = [&](POINT p, POINT F) {
        return Turned(O, p, 2 * CMathSub::AngleBetween(O, p, F));
    };
    if (k >= 15) {
        const POINT F = {farX, (int)((k - 15) * H / 15)};
        // The removed corner, its fold edge curled towards it.
        POINT a, b;
        CMathSub::PointAtPercent(a, O, F, 33.0f);
        CMathSub::PointAtPercent(b, O, F, 66.0f);
        const int bulge = CMathSub::Distance(O, F) / 12;
        const POINT a2 = Towards(bulge, a, farBottom), b2 = Towards(bulge, b, farBottom);
        POINT curve[16] = {O, a2, b2, F, F, farBottom, farBottom, farBottom, O, O,
                           O, O, O, O, O, O};
        Figure(dc, -16, curve, key, key, 0, 1);
        POINT flap[3] = {O, F, k < 3 ? nearTop : reflect(farBottom, F)};
        Figure(dc, 3, flap, 0x808080, 0x808080, 0, 1);
    } else {
        const POINT F = {fromRight ? (int)((15 - k) * W / 15) : (int)(W * k / 15), 0};
        POINT part[4] = {O, F, farTop, farBottom};
        Figure(dc, 4, part, key, key, 0, 1);
        POINT flap[4] = {O, F, reflect(farTop, F), k < 3 ? nearTop : reflect(farBottom, F)};
        Figure(dc, 4, flap, 0x808080, 0x808080, 0, 1);
    }
    cover.Finish(s);
    return 1;
}
