// Pushed pictures, picture-story cards pulled out or slid in, and gates
// opening and closing along a straight seam.
#include "show/transition.h"

namespace {

// A picture, or the black work surface that stands in for a missing one.
HDC SourceOrBlack(ChangeSlide& engine, const TransitionStep& s, const TransitionPicture& p) {
    // Returns the picture's own DC when present; otherwise pair 1 is remade at full size and
    // filled black, so whatever pair 1 held before is lost. A null return means the work surface
    // could not be made, and callers then give 0 for the frame.
    if (p.Present()) return p.dc;
    if (!ChangeSlide::MakeWorkPair(engine.pair1, s.destination.dc, s.width, s.height)) return nullptr;
    ChangeSlide::FillSolid(engine.pair1.dc, 0, 0, s.width, s.height, RGB(0, 0, 0));
    return engine.pair1.dc;
}

// Empty or negative sizes are skipped, for instance a quarter of width 0 when the centre lies on
// the left edge.
void Copy(HDC d, int x, int y, int w, int h, HDC src, int sx, int sy) {
    if (w > 0 && h > 0) BitBlt(d, x, y, w, h, src, sx, sy, SRCCOPY);
}

}  // namespace

int ChangeSlide::Push(const TransitionStep& s) {
    // Indexed by the variant, which must therefore be 0 to 7: the first four push along one axis,
    // the last four diagonally.
    static const int kDir[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0},
                                   {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const int W = s.width, H = s.height, t = 30 - s.k;
    const int dx = kDir[s.variant][0], dy = kDir[s.variant][1];
    // Steps are whole pixels per frame, so with W = 610, sx = 20 and at k = 0 the new picture
    // lands at 600 - 610 = -10, leaving a 10-pixel strip of the black fill at the edge.
    const int sx = W / 30, sy = H / 30;
    HDC d = s.destination.dc;
    // The black fill also covers what a missing old picture would have shown.
    FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
    // The old picture moves out by t steps while the new one trails exactly one picture width or
    // height behind it; with variant 2, W = 600 and k = 20, the old is at 200 and the new at -400.
    if (s.oldPicture.Present()) Copy(d, dx * t * sx, dy * t * sy, W, H, s.oldPicture.dc, 0, 0);
    Copy(d, dx * t * sx - dx * W, dy * t * sy - dy * H, W, H, s.newPicture.dc, 0, 0);
    return 1;
}

int ChangeSlide::CardOut(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k, t = 30 - k;
    HDC d = s.destination.dc;
    Copy(d, 0, 0, W, H, s.newPicture.dc, 0, 0);
    int x = 0, y = 0;
    switch (s.variant) {
    // t runs from 0 at k = 30 to 30, so the old card slides from its place down by 30 * (H / 30)
    // rows at the last frame.
    case 0: y = t * (H / 30); break;
    case 1: y = (H / 30) * (k - 30); break;
    case 2: x = t * (W / 30); break;
    default: x = (W / 30) * (k - 30); break;
    }
    if (s.oldPicture.Present()) {
        Copy(d, x, y, W, H - 1, s.oldPicture.dc, 0, 0);
    } else {
        HDC black = SourceOrBlack(*s.engine, s, s.oldPicture);
        if (!black) return 0;
        Copy(d, x, y, W, H, black, 0, 0);
    }
    return 1;
}

int ChangeSlide::CardIn(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    HDC d = s.destination.dc;
    CopyOrBlack(d, s.oldPicture, W, H);
    int x = 0, y = 0;
    switch (s.variant) {
    // The new card starts k steps away and reaches 0 when k does; variants 1 and 3 come from above
    // and from the left.
    case 0: y = k * (H / 30); break;
    case 1: y = -k * (H / 30); break;
    case 2: x = k * (W / 30); break;
    default: x = -k * (W / 30); break;
    }
    Copy(d, x, y, W, H - 1, s.newPicture.dc, 0, 0);
    return 1;
}

namespace {

// The four quarters of src cut at (cx, cy), the left ones drawn at xl, the
// right ones at xr, the top ones at yt and the bottom ones at yb.
void CopyQuarters(HDC d, HDC src, int W, int H, int cx, int cy, int xl, int xr, int yt, int yb) {
    // Quarter sizes come from the cut point: the top-left is cx by cy taken from (0, 0), and the
    // others take the rest of the width and height from the matching corner of src.
    Copy(d, xl, yt, cx, cy, src, 0, 0);
    Copy(d, xr, yt, W - cx, cy, src, cx, 0);
    Copy(d, xr, yb, W - cx, H - cy, src, cx, cy);
    Copy(d, xl, yb, cx, H - cy, src, 0, cy);
}

}  // namespace

int ChangeSlide::CardOutQuarters(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    Copy(d, 0, 0, W, H, s.newPicture.dc, 0, 0);
    HDC src = SourceOrBlack(*s.engine, s, s.oldPicture);
    if (!src) return 0;
    // At k = 0 the quarters sit at -cx, W, -cy and H, just outside the picture on every side;
    // larger k brings them back towards the centre in steps of cx / 30 and the like.
    CopyQuarters(d, src, W, H, cx, cy, k * (cx / 30) - cx, W - k * ((W - cx) / 30),
                 k * (cy / 30) - cy, H - k * ((H - cy) / 30));
    return 1;
}

int ChangeSlide::CardInQuarters(const TransitionStep& s) {
    const int W = s.width, H = s.height, t = 30 - s.k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    CopyOrBlack(d, s.oldPicture, W, H);
    // The same placement driven by t, so the new quarters enter from outside as k falls towards 0.
    CopyQuarters(d, s.newPicture.dc, W, H, cx, cy, t * (cx / 30) - cx, W - t * ((W - cx) / 30),
                 t * (cy / 30) - cy, H - t * ((H - cy) / 30));
    return 1;
}

int ChangeSlide::GateOpen(const TransitionStep& s) {
    const int W = s.width, H = s.height, t = 30 - s.k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    Copy(d, 0, 0, W, H, s.newPicture.dc, 0, 0);
    HDC src = SourceOrBlack(*s.engine, s, s.oldPicture);
    if (!src) return 0;
    if (s.variant == 0) {
        // Integer division truncates towards zero, so cy / -30 is -(cy / 30); with cy = 300 and k
        // = 20 the top half rises by 100 while the bottom half drops by 10 steps of (H - cy) / 30.
        Copy(d, 0, t * (cy / -30), W, cy, src, 0, 0);
        Copy(d, 0, cy + ((H - cy) / 30) * t, W, H - cy, src, 0, cy);
    } else {
        Copy(d, (cx / -30) * t, 0, cx, H, src, 0, 0);
        Copy(d, cx + ((W - cx) / 30) * t, 0, W - cx, H, src, cx, 0);
    }
    return 1;
}

int ChangeSlide::GateClose(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    const int cx = s.thisCentre.x, cy = s.thisCentre.y;
    HDC d = s.destination.dc;
    CopyOrBlack(d, s.oldPicture, W, H);
    HDC src = s.newPicture.dc;
    if (s.variant == 0) {
        Copy(d, 0, k * (cy / -30), W, cy, src, 0, 0);
        Copy(d, 0, cy + k * ((H - cy) / 30), W, H - cy, src, 0, cy);
    } else {
        Copy(d, (cx / -30) * k, 0, cx, H, src, 0, 0);
        Copy(d, cx + k * ((W - cx) / 30), 0, W - cx, H, src, cx, 0);
    }
    return 1;
}
