// Fans opening from an edge, a corner or the centre, peepholes, and the
// thunder god's lightning wedge.
#include <algorithm>
#include "show/transition_cutout.h"
#include "show/transition_cover.h"
#include "core/mathsub.h"

using namespace transition_cutout;
using transition_cover::CoverOnSection;

namespace {

const double kPi = 3.1415926535;

// Largest distance from c to the four picture corners; for c = (400, 300) in 800 × 600 every
// corner is 500 away.
int FarthestCorner(POINT c, int W, int H) {
    int m = 0;
    const POINT corners[4] = {{0, 0}, {0, H}, {W, H}, {W, 0}};
    for (const POINT& p : corners) m = std::max(m, CMathSub::Distance(c, p));
    return m;
}

// Two points on each side of the square of half-side r about c, clockwise
// from the top-left corner: at pct % and (100 - pct) % of the side.
void SidePoints(POINT c, int r, float pct, POINT out[8]) {
    const POINT corners[4] = {{c.x - r, c.y - r}, {c.x + r, c.y - r},
                              {c.x + r, c.y + r}, {c.x - r, c.y + r}};
    for (int side = 0; side < 4; ++side) {
        const POINT& from = corners[side];
        const POINT& to = corners[(side + 1) % 4];
        CMathSub::PointAtPercent(out[2 * side], from, to, pct);
        CMathSub::PointAtPercent(out[2 * side + 1], from, to, 100.0f - pct);
    }
}

}  // namespace

int ChangeSlide::Sesame(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    // Variants below 9 open, laying the old picture on pair 1 over the new one so the fan shows
    // the new; the rest close with the pictures swapped, sharing origins by variant % 9.
    const bool opening = s.variant < 9;
    const int from = s.variant % 9;
    if (opening ? !CoverOnSection(s, s.oldPicture, s.newPicture) : !CoverOnSection(s, s.newPicture, s.oldPicture))
        return 0;
    const int L = CMathSub::Distance(0, 0, W, H);
    POINT O, Q;
    // Q lies L (the diagonal) from O, away from the picture: straight out for edges, past O on the
    // diagonal for corners, along the line from the middle through O for the centre.
    switch (from) {
    case 0: O = {W / 2, 0}; Q = {W / 2, -L}; break;
    case 1: O = {W / 2, H}; Q = {W / 2, H + L}; break;
    case 2: O = {0, H / 2}; Q = {-L, H / 2}; break;
    case 3: O = {W, H / 2}; Q = {W + L, H / 2}; break;
    case 4: O = {0, 0}; Q = Towards(2 * L, POINT{W, H}, POINT{0, 0}); break;
    case 5: O = {W, 0}; Q = Towards(2 * L, POINT{0, H}, POINT{W, 0}); break;
    case 6: O = {W, H}; Q = Towards(2 * L, POINT{0, 0}, POINT{W, H}); break;
    case 7: O = {0, H}; Q = Towards(2 * L, POINT{W, 0}, POINT{0, H}); break;
    default: {
        O = s.thisCentre;
        const POINT mid = {W / 2, H / 2};
        const int l = CMathSub::Distance(mid, O);
        Q = l > 19 ? Towards(l + L, mid, O) : POINT{O.x, O.y + L};
        break;
    }
    }
    // Opening grows with t and closing with k, so an opening step at k = 30 and a closing one at k
    // = 0 show only the top picture.
    const int m = opening ? t : k;
    // The centre fan turns kPi / 30 per unit of m, so at m = 10 its half-angle is kPi / 3.
    const double o = from == 8 ? m * kPi / 30 : m * (1.5707963 / 30);
    // A fan of no width would be drawn by ArcTo as the whole circle: nothing
    // is cut out then.
    if (o > 0) {
        // A half-turn points Q back into the picture; o either side gives the rims A and B of a
        // fan 2o wide.
        const POINT A = Turned(O, Q, o + kPi), B = Turned(O, Q, kPi - o);
        const RECT box = Around(O, L, L);
        HDC dc = s.engine->pair1.dc;
        // Out from O to A, along the circle of radius L to B, back to O; the key-coloured fill
        // lets the destination show there after Finish.
        FillShape(dc, TransitionKeyColour, [&] {
            MoveToEx(dc, O.x, O.y, nullptr);
            LineTo(dc, A.x, A.y);
            ArcToRect(box, dc, A, B);
            LineTo(dc, O.x, O.y);
        });
    }
    Finish(s);
    return 1;
}

int ChangeSlide::Peephole(const TransitionStep& s) {
    if (!CoverOnSection(s, s.oldPicture, s.newPicture)) return 0;
    const int W = s.width, H = s.height, t = 30 - s.k;
    const POINT c = s.thisCentre;
    // At t = 30 the radius is 1.5 times the farthest corner distance; with that distance 500 and t
    // = 10, r = 10 · 500 · 1.5 / 30 = 250.
    const int r = (int)(t * FarthestCorner(c, W, H) * 1.5 / 30);
    HDC dc = s.engine->pair1.dc;
    const int key = (int)TransitionKeyColour;
    if (r > 0) {
        switch (s.variant) {
        case 0: {   // keyhole: a circle with a flared slot below it
            // The slot's corners sit at r and 2r on the same two angles, so the slot reaches twice
            // the circle's radius from c.
            const POINT a1 = AtAngle(c, r, 2.6179938868333332), a2 = AtAngle(c, 2 * r, 2.6179938868333332);
            const POINT b1 = AtAngle(c, r, 3.665191420166667), b2 = AtAngle(c, 2 * r, 3.665191420166667);
            const RECT box = Around(c, r, r);
            FillShape(dc, TransitionKeyColour, [&] {
                MoveToEx(dc, a2.x, a2.y, nullptr);
                LineTo(dc, a1.x, a1.y);
                ArcToRect(box, dc, a1, b1);
                LineTo(dc, b2.x, b2.y);
                LineTo(dc, a2.x, a2.y);
            });
            break;
        }
        case 1: {   // torn hole
            POINT p[16];
            for (int i = 0; i < 8; ++i) {
                // Eight outer points at r alternate with inner ones at r / 2, each inner one on
                // the next outer point's angle, giving the torn zigzag.
                p[2 * i] = AtAngle(c, r, i * 0.78539815);
                p[2 * i + 1] = AtAngle(c, r / 2, (i + 1) * 0.78539815);
            }
            Figure(dc, 16, p, key, key, 0, 1);
            break;
        }
        case 2: {   // cross: arms from 40 % to 60 % of the square's side
            POINT q[8];
            SidePoints(c, r, 40.0f, q);
            const POINT t40 = q[0], t60 = q[1], r40 = q[2], r60 = q[3];
            const POINT b40 = q[4], b60 = q[5], l40 = q[6], l60 = q[7];
            // Inner corners take x from one side's point and y from the next; with c = (100, 100)
            // and r = 50, t60 = (110, 50) and r40 = (150, 90) give (110, 90).
            POINT p[12] = {t40, t60, {t60.x, r40.y}, r40, r60, {b40.x, r60.y},
                           b40, b60, {b60.x, l40.y}, l40, l60, {t40.x, l60.y}};
            Figure(dc, 12, p, key, key, 0, 1);
            break;
        }
        case 3: {   // X: two bars along the diagonals
            POINT q[8];
            SidePoints(c, r, 20.0f, q);
            const POINT t20 = q[0], t80 = q[1], r20 = q[2], r80 = q[3];
            const POINT b20 = q[4], b80 = q[5], l20 = q[6], l80 = q[7];
            // The inner corners where the bars cross: the middles (40 % to
            // 60 %) of the bars' edges meet on the axes.
            POINT up, right, down, left;
            CMathSub::PointAtPercent(up, t20, r80, 40.0f);
            CMathSub::PointAtPercent(right, r20, b80, 40.0f);
            CMathSub::PointAtPercent(down, b20, l80, 40.0f);
            CMathSub::PointAtPercent(left, l20, t80, 40.0f);
            up.x = c.x;
            right.y = c.y;
            down.x = c.x;
            left.y = c.y;
            POINT p[12] = {t20, up, t80, r20, right, r80, b20, down, b80, l20, left, l80};
            Figure(dc, 12, p, key, key, 0, 1);
            break;
        }
        case 4: {   // tunnel: a circle cut flat at the bottom
            const POINT a = AtAngle(c, r, 2.3561945035000003), b = AtAngle(c, r, 3.9269908035);
            const RECT box = Around(c, r, r);
            FillShape(dc, TransitionKeyColour, [&] {
                MoveToEx(dc, a.x, a.y, nullptr);
                LineTo(dc, a.x, a.y);
                ArcToRect(box, dc, a, b);
                LineTo(dc, b.x, b.y);
                LineTo(dc, a.x, a.y);
            });
            break;
        }
        default: {  // binoculars
            const POINT left = {c.x - r, c.y}, right = {c.x + r, c.y};
            POINT e1, e2;
            // Lenses at 28 % and 72 % across the diameter get radius 0.56 r, so they overlap: for
            // r = 100 they span c.x − 100 to c.x + 12 and c.x − 12 to c.x + 100.
            CMathSub::PointAtPercent(e1, left, right, 28.0f);
            CMathSub::PointAtPercent(e2, left, right, 72.0f);
            const int rr = CMathSub::Distance(left, e1);
            for (const POINT& e : {e1, e2})
                FillShape(dc, TransitionKeyColour,
                          [&] { Ellipse(dc, e.x - rr, e.y - rr, e.x + rr, e.y + rr); });
            break;
        }
        }
    }
    Finish(s);
    return 1;
}

int ChangeSlide::ThunderGod(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    // Twice the larger side puts the wedge's arc outside the picture from any centre on it.
    const int R = 2 * std::max(W, H);
    POINT c;
    double delta;
    // For k from 30 down to 15 the wedge from the previous centre widens over the old picture;
    // below that the one from this centre narrows over the new, so k = 30 and k = 0 show one
    // picture whole.
    if (k > 14) {
        c = s.previousCentre;
        delta = t * 0.26179938333333336 / 15;
        if (!CoverOnSection(s, s.oldPicture, s.newPicture)) return 0;
    } else {
        c = s.thisCentre;
        delta = k * 0.26179938333333336 / 15;
        if (!CoverOnSection(s, s.newPicture, s.oldPicture)) return 0;
    }
    static const double kBase[4] = {2.32477856359, 3.9584067434100003, 5.46637121709, 0.81681408991};
    const double x = kBase[QuadrantOf(W, H, c.x, c.y)];
    // A wedge of no width would be drawn by ArcTo as the whole circle.
    if (delta > 0) {
        const POINT T = {c.x, c.y - R};
        // The arc runs only from B to E; A and C only set the jagged inner points.
        const POINT A = Turned(c, T, x + 2 * delta), B = Turned(c, T, x + delta);
        const POINT C = Turned(c, T, x), E = Turned(c, T, x - delta);
        // The inner points make the zigzag: for 800 × 600, R = 1600 puts them 533, 400, 400 and
        // 320 pixels from c.
        const POINT p1 = Towards(R / 3, c, A), p2 = Towards(R / 4, c, B);
        const POINT p3 = Towards(R / 4, c, C), p4 = Towards(R / 5, c, E);
        const RECT box = Around(c, R, R);
        HDC dc = s.engine->pair1.dc;
        FillShape(dc, TransitionKeyColour, [&] {
            MoveToEx(dc, c.x, c.y, nullptr);
            LineTo(dc, p1.x, p1.y);
            LineTo(dc, p2.x, p2.y);
            LineTo(dc, B.x, B.y);
            ArcToRect(box, dc, B, E);
            LineTo(dc, p4.x, p4.y);
            LineTo(dc, p3.x, p3.y);
            LineTo(dc, c.x, c.y);
        });
    }
    Finish(s);
    return 1;
}
