// The bouncing drop and the flying entries of the new picture.
#include <cstring>
#include "show/transition.h"
#include "show/transition_keyed_frame.h"
#include "show/transition_stretch.h"
#include "core/mathsub.h"

namespace {

// The old picture (black when absent) with the new one at t/30 of its size
// centred on q over it; the old picture alone at size 0.
void DrawGrowing(const TransitionStep& s, POINT q) {
    const int W = s.width, H = s.height, t = 30 - s.k;
    // At k = 30 both sizes are 0 and only the old picture is drawn; with W = 800 and k = 15 the
    // new picture is 400 wide.
    const int w = (int)(W * t / 30), h = (int)(t * H / 30);
    HDC d = s.destination.dc;
    if (w > 0 && h > 0 && ChangeSlide::flightsReadOld) {
        // On the bits the old picture is read straight into the frame, which the
        // stretch then draws on: no copy of the whole picture through the DC first.
        TransitionStretch stretch;
        // The direct path needs the old picture in the device's format and the destination's own
        // bitmap selected into d; any failure falls through to the DC path below, which redraws
        // the whole frame.
        if (transition_keyed::SharesDeviceFormat(s, s.oldPicture) &&
            GetCurrentObject(d, OBJ_BITMAP) == s.destination.bitmap && stretch.Open(d, s.newPicture.dc, false)) {
            const size_t bytes = (size_t)stretch.Stride() * H;
            bool read = true;
            // A missing old picture becomes zeroed bits, read as black; a short read from the old
            // bitmap also drops to the DC path.
            if (!s.oldPicture.Present()) std::memset(stretch.Bits(), 0, bytes);
            else read = GetBitmapBits(s.oldPicture.bitmap, (LONG)bytes, stretch.Bits()) == (LONG)bytes;
            if (read) {
                // The stretched picture is centred on q, its left edge at q.x - w / 2.
                stretch.Stretch(q.x - w / 2, q.y - h / 2, w, h, 0, 0, W, H);
                stretch.Store();
                return;
            }
        }
    }
    ChangeSlide::CopyOrBlack(d, s.oldPicture, W, H);
    if (w <= 0 || h <= 0) return;
    TransitionStretch stretch;
    if (stretch.Open(d, s.newPicture.dc)) {
        stretch.Stretch(q.x - w / 2, q.y - h / 2, w, h, 0, 0, W, H);
        stretch.Store();
        return;
    }
    TransitionStretch::WithSystem(d, q.x - w / 2, q.y - h / 2, w, h, s.newPicture.dc, 0, 0, W, H);
}

}  // namespace

bool ChangeSlide::flightsReadOld = true;

int ChangeSlide::Bounce(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    HDC d = s.destination.dc;
    CopyOrBlack(d, s.oldPicture, W, H);
    const bool vertical = s.variant < 2;
    const int E = vertical ? H : W;
    int off;
    if (s.variant == 0 || s.variant == 2) {   // from the top or the left
        // From the top with E = 700: k = 30 gives -700, k = 15 gives 0, k = 7 rises to 8 * (-175)
        // / 7 = -200, and k = 0 lands at 525 + 175 - 700 = 0. The other side mirrors this: 700, 0,
        // 200, 0.
        if (k > 14) off = -E + (int)(t * E / 15);
        else if (k >= 7) off = (int)((15 - k) * (E / -4) / 7);
        else off = 3 * E / 4 + (int)((7 - k) * (E / 4) / 7) - E;
    } else {                                  // from the bottom or the right
        if (k > 14) off = (int)(E * (k - 15) / 15);
        else if (k >= 7) off = (int)((E / 4) * (15 - k) / 7);
        else off = (int)((E / 4) * k / 7);
    }
    if (vertical)
        BitBlt(d, 0, off, W, H, s.newPicture.dc, 0, 0, SRCCOPY);
    else
        BitBlt(d, off, 0, W, H, s.newPicture.dc, 0, 0, SRCCOPY);
    return 1;
}

int ChangeSlide::Ufo(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    const POINT c = s.thisCentre;
    const POINT mid = {W / 2, H / 2};
    const int e = CMathSub::Distance(c, mid);
    POINT p;
    // p is taken e * t / 30 along the line from the centre c towards the middle of the picture.
    CMathSub::PointTowards(p, (int)(e * t / 30), c, mid);
    // alpha covers half a turn over the transition; variant 1 runs the same path in the opposite
    // direction.
    double alpha = t * 31.415926535 / 30;
    if (s.variant == 1) alpha = 6.283185307 - alpha;
    // The radius about p is (W / 4) * k / 30, shrinking to 0 as k reaches 0.
    const POINT top = {p.x, p.y - (int)((W / 4) * k / 30)};
    POINT q;
    CMathSub::RotatePoint(false, p, top, alpha, q);
    DrawGrowing(s, q);
    return 1;
}

int ChangeSlide::UfoZigzag(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    static const int kCorner[4][2] = {{1, 1}, {0, 0}, {0, 1}, {1, 0}};
    // The corner changes on every frame with k % 4, which makes the zigzag.
    const POINT corner = {kCorner[k % 4][0] * W, kCorner[k % 4][1] * H};
    POINT from, to;
    float g;
    if (k > 14) {
        // g is 0 at k = 30 and 0.9 at k = 15; below that it is k * 0.9 / 15, for instance 0.6 at k
        // = 10, measured from the corner towards the middle.
        g = (t * 90 / 15.0f) / 100.0f;
        from = s.thisCentre;
        to = corner;
    } else {
        g = (k * 90 / 15.0f) / 100.0f;
        from = corner;
        to = {W / 2, H / 2};
    }
    const POINT q = {from.x + (int)((to.x - from.x) * g), from.y + (int)((to.y - from.y) * g)};
    DrawGrowing(s, q);
    return 1;
}

int ChangeSlide::Boomerang(const TransitionStep& s) {
    const int W = s.width, H = s.height, t = 30 - s.k;
    const POINT c = s.thisCentre;
    POINT corner;
    switch (QuadrantOf(W, H, c.x, c.y)) {
    case 0: corner = {W, H}; break;
    case 1: corner = {0, H}; break;
    case 2: corner = {0, 0}; break;
    default: corner = {W, 0}; break;
    }
    POINT q;
    // The curve starts at the centre, uses the corner chosen for its quadrant number twice as a
    // control point and ends at the middle; t * 100 / 30 runs from 0 at k = 30 to 100 at k = 0.
    CMathSub::BezierPoint(q, t * 100 / 30.0f, c, corner, corner, POINT{W / 2, H / 2});
    DrawGrowing(s, q);
    return 1;
}
