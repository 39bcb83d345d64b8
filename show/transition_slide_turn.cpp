// Gates whose halves swing about their outer corners, the revolving door and
// the blinds.
#include "show/transition.h"

namespace {

const double kQuarter = 1.5707963;
const double kFull = 6.283185307;

// Turns the half picture now on pair 1 (hw x H) and draws it keyed over the
// destination. `left` chooses the placement of the left or the right half.
int SwingHalf(const TransitionStep& s, int hw, double angle, bool left, bool up) {
    ChangeSlide& e = *s.engine;
    const int W = s.width, H = s.height;
    POINT c[4] = {{-1, -1}, {hw, -1}, {hw, H}, {-1, H}};
    int nw = 0, nh = 0;
    POINT offset;
    if (!ChangeSlide::RotateWorkPair1(e, s.destination.dc, hw, H, c, &nw, &nh, &offset, angle))
        return 0;
    int x, y;
    if (left) {
        if (up) { x = -1 - c[3].x; y = c[1].y + H - c[3].y; }
        else { x = c[3].x + 1; y = 0; }
    } else {
        if (up) { x = c[3].x + W - c[2].x; y = H - 1 - c[2].y; }
        else { x = W - 1 - c[1].x; y = 0; }
    }
    ChangeSlide::KeyedCopy(s.destination.dc, x, y, nw, nh, e.pair1.dc, TransitionKeyColour);
    return 1;
}

// Both halves of `picture` (black when absent) swing by b; 73 and 83 turn
// about the outer bottom corners, 74 and 84 about the outer top corners.
int SwingGate(const TransitionStep& s, const TransitionPicture& picture, double b) {
    ChangeSlide& e = *s.engine;
    const int W = s.width, H = s.height, hw = W / 2;
    const bool up = s.variant == 0;
    if (!ChangeSlide::MakeWorkPair(e.pair1, s.destination.dc, hw, H)) return 0;
    if (!ChangeSlide::MakeWorkPair(e.pair2, s.destination.dc, hw, H)) return 0;
    if (picture.Present()) {
        BitBlt(e.pair1.dc, 0, 0, hw, H, picture.dc, 0, 0, SRCCOPY);
        BitBlt(e.pair2.dc, 0, 0, hw, H, picture.dc, hw, 0, SRCCOPY);
    } else {
        ChangeSlide::FillSolid(e.pair1.dc, 0, 0, hw, H, RGB(0, 0, 0));
        ChangeSlide::FillSolid(e.pair2.dc, 0, 0, hw, H, RGB(0, 0, 0));
    }
    if (!SwingHalf(s, hw, up ? b : kFull - b, true, up)) return 0;
    if (!ChangeSlide::MakeWorkPair(e.pair1, s.destination.dc, hw, H)) return 0;
    BitBlt(e.pair1.dc, 0, 0, hw, H, e.pair2.dc, 0, 0, SRCCOPY);
    return SwingHalf(s, hw, up ? kFull - b : b, false, up);
}

// Stretches the source rectangle into the destination rectangle with
// halftone smoothing.
void Squeeze(HDC d, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh) {
    if (w <= 0 || h <= 0) return;
    SetStretchBltMode(d, HALFTONE);
    SetBrushOrgEx(d, 0, 0, nullptr);
    StretchBlt(d, x, y, w, h, src, sx, sy, sw, sh, SRCCOPY);
}

}  // namespace

int ChangeSlide::GateOpenTurn(const TransitionStep& s) {
    BitBlt(s.destination.dc, 0, 0, s.width, s.height, s.newPicture.dc, 0, 0, SRCCOPY);
    return SwingGate(s, s.oldPicture, (30 - s.k) * kQuarter / 30);
}

int ChangeSlide::GateCloseTurn(const TransitionStep& s) {
    CopyOrBlack(s.destination.dc, s.oldPicture, s.width, s.height);
    return SwingGate(s, s.newPicture, s.k * kQuarter / 30);
}

int ChangeSlide::RevolvingDoor(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    HDC d = s.destination.dc;
    FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
    const bool first = k > 14;
    if (first && !s.oldPicture.Present()) return 1;
    HDC src = first ? s.oldPicture.dc : s.newPicture.dc;
    const int c = first ? k - 15 : 15 - k;
    if (s.variant == 0) {
        const int h = (int)(H * c / 15);
        Squeeze(d, 0, (H - h) / 2, W, h, src, 0, 0, W, H);
    } else {
        const int w = (int)(W * c / 15);
        Squeeze(d, (W - w) / 2, 0, w, H, src, 0, 0, W, H);
    }
    return 1;
}

int ChangeSlide::Blinds(const TransitionStep& s) {
    static const int kStrips[3] = {2, 16, 32};
    const int W = s.width, H = s.height, k = s.k;
    HDC d = s.destination.dc;
    FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
    const bool first = k > 14;
    if (first && !s.oldPicture.Present()) return 1;
    HDC src = first ? s.oldPicture.dc : s.newPicture.dc;
    const int c = first ? k - 15 : 15 - k;
    const int n = kStrips[s.variant / 2];
    const bool rows = s.variant % 2 == 0;   // 87, 89, 91 fold top and bottom
    const int strip = rows ? H / n : W / n;
    const int squeezed = (int)(c * strip / 15);
    for (int i = 0; i < n; ++i) {
        const int at = i * strip + (strip - squeezed) / 2;
        if (rows)
            Squeeze(d, 0, at, W, squeezed, src, 0, i * strip, W, strip);
        else
            Squeeze(d, at, 0, squeezed, H, src, i * strip, 0, strip, H);
    }
    return 1;
}
