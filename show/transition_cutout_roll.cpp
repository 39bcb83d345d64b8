// Rolls, the octagon opening from the centre, the cut-in with its curled
// flaps and the folded sheet of drawing paper.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "show/transition_cutout.h"
#include "show/transition_cover.h"
#include "show/transition_filter_bits.h"
#include "show/transition_keyed_frame.h"
#include "show/transition_workers.h"
#include "show/transition_cover_bits.h"
#include "core/mathsub.h"

using namespace transition_cutout;
using transition_cover::CoverOnSection;

namespace {

// The grey level of the roll's band j pixels from the uncovered edge: 0 at the edge,
// rising by 255 / half per pixel to the middle and falling back, at most 247.
int BandLevel(int j, int rw, int half) {
    const int rise = 255 / half;
    const int level = j < half ? j * rise : (rw - 1 - j) * rise;
    return std::min(level, 247);
}

// The band painted on the rows of the covering picture (24 or 32 bits per pixel), as
// the solid fills of the plain way paint it: the grey levels go into the colour bytes.
void BandOnBits(const transition_keyed::Rows& cover, int v, int edge, int rw, int half) {
    const int bpp = cover.bitsPerPixel / 8, W = cover.width, H = cover.height;
    if (v >= 2) {
        // Whole rows, one level each.
        for (int j = 0; j < rw; ++j) {
            const int y = v == 2 ? edge + j : edge - 1 - j;
            if (y < 0 || y >= H) continue;
            const uint8_t level = (uint8_t)BandLevel(j, rw, half);
            uint8_t* p = cover.Row(y);
            for (int x = 0; x < W; ++x, p += bpp) p[0] = p[1] = p[2] = level;
        }
        return;
    }
    // Columns: one row of the band made once and laid into every row.
    const int x0 = std::max(v == 0 ? edge : edge - rw, 0);
    const int x1 = std::min(v == 0 ? edge + rw : edge, W);
    if (x0 >= x1) return;
    std::vector<uint8_t> band((size_t)(x1 - x0) * bpp, 0);
    for (int x = x0; x < x1; ++x) {
        const int j = v == 0 ? x - edge : edge - 1 - x;
        uint8_t* p = &band[(size_t)(x - x0) * bpp];
        p[0] = p[1] = p[2] = (uint8_t)BandLevel(j, rw, half);
    }
    for (int y = 0; y < H; ++y) {
        uint8_t* row = cover.Row(y) + (ptrdiff_t)x0 * bpp;
        if (bpp == 3) {
            std::memcpy(row, band.data(), band.size());
        } else {
            // The fourth byte of each pixel is not drawn over the picture beneath.
            for (size_t i = 0; i < band.size(); i += 4) std::memcpy(row + i, &band[i], 3);
        }
    }
}

// What a pixel of the roll's frame shows.
enum RollPart : uint8_t { kUncovered, kCovered, kBand };

// A run of pixels of one part along a row.
struct RollSpan {
    int from, to;
    RollPart part;
};

std::vector<RollSpan> SpansOf(const std::vector<uint8_t>& parts) {
    std::vector<RollSpan> spans;
    for (int i = 0; i < (int)parts.size();) {
        int j = i + 1;
        while (j < (int)parts.size() && parts[j] == parts[i]) ++j;
        spans.push_back({i, j, (RollPart)parts[i]});
        i = j;
    }
    return spans;
}

// Pixels from..to of a row of the frame take their part: the old picture's
// colour bytes (black without it) or the band's grey levels; the fourth byte
// of a 32-bit pixel stays.
void LayPart(uint8_t* row, const uint8_t* oldRow, const RollSpan& span, int bpp,
             const uint8_t* levels, bool levelsAlong) {
    if (span.part == kUncovered) return;
    uint8_t* o = row + (ptrdiff_t)span.from * bpp;
    const int n = span.to - span.from;
    if (span.part == kBand) {
        for (int i = 0; i < n; ++i, o += bpp) o[0] = o[1] = o[2] = levels[levelsAlong ? span.from + i : 0];
    } else if (!oldRow) {
        for (int i = 0; i < n; ++i, o += bpp) o[0] = o[1] = o[2] = 0;
    } else if (bpp == 3) {
        std::memcpy(o, oldRow + (ptrdiff_t)span.from * 3, (size_t)n * 3);
    } else {
        const uint8_t* f = oldRow + (ptrdiff_t)span.from * 4;
        for (int i = 0; i < n; ++i) {
            uint32_t a, b;
            std::memcpy(&a, o + 4 * i, 4);
            std::memcpy(&b, f + 4 * i, 4);
            a = (a & 0xFF000000u) | (b & 0xFFFFFFu);
            std::memcpy(o + 4 * i, &a, 4);
        }
    }
}

// The roll's whole frame on bits, for device bitmaps of 24 or 32 bits per
// pixel: the new picture read into the frame, the old one (black when absent)
// over the covered part and the band beside its edge, as the keyed copy of the
// covering picture lays them. The pixels the key-coloured rectangle uncovers
// are read from the same rectangle painted on a probe two pixels deep: its
// first line stands for the picture's first line (column), its second for all
// the others. False: the caller takes the plain way.
bool RollOnBits(const TransitionStep& s, int v, int edge, const POINT quad[4], bool drawQuad,
                int rw, int half) {
    const int W = s.width, H = s.height;
    if (W < 2 || H < 2) return false;
    if (!transition_keyed::SharesDeviceFormat(s, s.newPicture) ||
        !transition_keyed::SharesDeviceFormat(s, s.oldPicture))
        return false;
    transition_keyed::Frame frame;
    if (!frame.OpenWith(s, s.newPicture)) return false;
    const int bpp = frame.Pixels().bitsPerPixel / 8;
    if (bpp < 3) return false;
    transition_keyed::Rows old;
    if (s.oldPicture.Present() && (old = frame.SurfaceRows(s.oldPicture.dc, 0)).Empty())
        return false;

    // The edge runs down the picture (from the left or right) or across it.
    const bool down = v < 2;
    const int length = down ? W : H;
    WorkSurfacePair& probe = s.engine->pair1;
    if (!ChangeSlide::MakeWorkPair(probe, s.destination.dc, down ? W : 2, down ? 2 : H)) return false;
    const int key = (int)TransitionKeyColour;
    if (drawQuad) Figure(probe.dc, 4, quad, key, key, 0, 1);
    const transition_keyed::Rows lines = frame.SurfaceRows(probe.dc, 1, true);
    if (lines.Empty()) return false;
    uint8_t k[4] = {0, 0, 0, 0};
    transition_filter_bits::KeyPixel(TransitionKeyColour, bpp * 8, k);
    // parts[0] for the first line, parts[1] for the others, along the length.
    std::vector<uint8_t> parts[2];
    std::vector<uint8_t> levels(length, 0);
    for (int line = 0; line < 2; ++line) {
        parts[line].resize(length);
        for (int i = 0; i < length; ++i) {
            const uint8_t* p = down ? lines.Row(line) + (ptrdiff_t)i * bpp
                                    : lines.Row(i) + (ptrdiff_t)line * bpp;
            parts[line][i] = p[0] == k[0] && p[1] == k[1] && p[2] == k[2] ? kUncovered : kCovered;
        }
    }
    if (half >= 1)
        for (int j = 0; j < rw; ++j) {
            const int i = v % 2 == 0 ? edge + j : edge - 1 - j;
            if (i < 0 || i >= length) continue;
            parts[0][i] = parts[1][i] = kBand;
            levels[i] = (uint8_t)BandLevel(j, rw, half);
        }

    const transition_keyed::Rows out = frame.Pixels();
    const std::vector<RollSpan> spans[2] = {SpansOf(parts[0]), SpansOf(parts[1])};
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = out.Row(y);
            const uint8_t* oldRow = old.Empty() ? nullptr : old.Row(y);
            if (down) {
                for (const RollSpan& span : spans[y == 0 ? 0 : 1])
                    LayPart(row, oldRow, span, bpp, levels.data(), true);
            } else {
                // The first column, then the rest of the row, each of one part.
                LayPart(row, oldRow, {0, 1, (RollPart)parts[0][y]}, bpp, &levels[y], false);
                LayPart(row, oldRow, {1, W, (RollPart)parts[1][y]}, bpp, &levels[y], false);
            }
        }
    });
    frame.Store();
    return true;
}

}  // namespace

int ChangeSlide::Roll(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    const int v = s.variant;   // 0 from the left, 1 right, 2 top, 3 bottom
    const int e = v < 2 ? W : H;
    const int rw = (int)((e / 4) * t / 30);
    const int half = rw / 2;
    const int key = (int)TransitionKeyColour;
    int edge;   // first covered column or row (or one past it for 1 and 3)
    POINT quad[4];
    switch (v) {
    case 0: edge = (int)(t * W / 30); quad[0] = {0, 0}; quad[1] = {edge, 0}; quad[2] = {edge, H}; quad[3] = {0, H}; break;
    case 1: edge = (int)(k * W / 30); quad[0] = {edge, 0}; quad[1] = {W, 0}; quad[2] = {W, H}; quad[3] = {edge, H}; break;
    case 2: edge = (int)(t * H / 30); quad[0] = {0, 0}; quad[1] = {W, 0}; quad[2] = {W, edge}; quad[3] = {0, edge}; break;
    default: edge = (int)(H * k / 30); quad[0] = {0, edge}; quad[1] = {W, edge}; quad[2] = {W, H}; quad[3] = {0, H}; break;
    }
    const bool drawQuad = edge > 0 && edge < e + 1 && (v % 2 == 0 ? edge > 0 : edge < e);
    if (keepWorkPairs && RollOnBits(s, v, edge, quad, drawQuad, rw, half)) {
        Pause(10);
        return 1;
    }
    if (!Cover(s, s.oldPicture, s.newPicture)) return 0;
    HDC dc = s.engine->pair1.dc;
    if (drawQuad) Figure(dc, 4, quad, key, key, 0, 1);
    // The shaded band of the roll on the covered side: dark at the edge,
    // lightest in its middle. A band narrower than 2 has no middle to rise
    // to and is left out. Where the destination allows, the band and the
    // keyed copy are made on the bits (at 16 bits per pixel the band is
    // painted by the solid fills, whose colours the depth rounds).
    transition_keyed::Frame frame;
    const bool onBits = keepWorkPairs && frame.Open(s);
    transition_keyed::Rows cover;
    if (onBits && frame.Pixels().bitsPerPixel >= 24) cover = frame.SurfaceRows(dc, 0);
    if (half >= 1 && !cover.Empty()) {
        BandOnBits(cover, v, edge, rw, half);
    } else if (half >= 1) {
        for (int j = 0; j < rw; ++j) {
            const int level = BandLevel(j, rw, half);
            const COLORREF grey = RGB(level, level, level);
            switch (v) {
            case 0: FillSolid(dc, edge + j, 0, edge + j + 1, H, grey); break;
            case 1: FillSolid(dc, edge - 1 - j, 0, edge - j, H, grey); break;
            case 2: FillSolid(dc, 0, edge + j, W, edge + j + 1, grey); break;
            default: FillSolid(dc, 0, edge - 1 - j, W, edge - j, grey); break;
            }
        }
    }
    if (onBits && cover.Empty()) cover = frame.SurfaceRows(dc, 0);
    if (!cover.Empty()) {
        frame.KeyOver(cover, 0, 0, TransitionKeyColour);
        frame.Store();
    } else {
        Finish(s);
    }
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
        c = s.previousCentre;
        f = k - 15;
    } else {
        c = s.thisCentre;
        f = 15 - k;
    }
    // The picture beneath: on bits read straight into the frame where it can
    // be, else copied into the destination.
    const TransitionPicture& picture = k > 14 ? s.oldPicture : s.newPicture;
    transition_keyed::Frame frame;
    const bool onBits = keepWorkPairs && frame.OpenWith(s, picture);
    if (!onBits) BitBlt(d, 0, 0, W, H, picture.dc, 0, 0, SRCCOPY);
    POINT inner[8];
    for (int i = 0; i < 8; ++i)
        inner[i] = Towards((int)(CMathSub::Distance(c, border[i]) * f / 15), c, border[i]);
    // A section where the destination allows one: the figures are filled and
    // the mask keyed over the destination on its bits.
    if (!MakeWorkPair(s.engine->pair1, d, W, H, true)) return 0;
    HDC dc = s.engine->pair1.dc;
    // A kept pair comes back cleared to black.
    if (!keepWorkPairs) FillSolid(dc, 0, 0, W, H, RGB(0, 0, 0));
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
    transition_keyed::Rows mask;
    if (onBits && !(mask = frame.SurfaceRows(dc, 0)).Empty()) {
        frame.KeyOver(mask, 0, 0, RGB(255, 255, 255));
        frame.Store();
    } else {
        if (onBits) BitBlt(d, 0, 0, W, H, picture.dc, 0, 0, SRCCOPY);
        Finish(s, RGB(255, 255, 255));
    }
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
    if (!CoverOnSection(s, s.oldPicture, s.newPicture)) return 0;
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
