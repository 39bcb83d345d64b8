// Steps of the styles' filter chains.
#include "decotext/deco_style_ops.h"

#include "filters/filter.h"
#include "fw/gdi.h"

DecoStyleRun::DecoStyleRun(C3DText& engine, int x, int y, int w, int h, const DecoTextParams& params)
    : engine_(engine), x_(x), y_(y), w_(w), h_(h), p_(params) {}

// Fails the run when the cell has no area or any of surfaces 2..last is missing or not exactly w_
// by h_; ok_ is only ever cleared, so one failure makes every later step a no-op.
bool DecoStyleRun::CellsReady(int last) {
    if (w_ <= 0 || h_ <= 0) ok_ = false;
    for (int n = 2; n <= last && ok_; ++n)
        if (!S(n).Ready() || S(n).width != w_ || S(n).height != h_) ok_ = false;
    return ok_;
}

bool DecoStyleRun::PictureReady() {
    // Surface 1 is the picture that Place draws into.
    if (!S(1).Ready()) ok_ = false;
    return ok_;
}

void DecoStyleRun::Map(int src, int dst, COLORREF a, COLORREF b, COLORREF c) {
    if (Live()) Check(CFilter::MapTwoColors(S(src).bitmap, S(dst).bitmap, S(dst).dc, a, b, c));
}

void DecoStyleRun::Replace(int src, int dst, COLORREF a, COLORREF b) {
    if (Live()) Check(CFilter::ReplaceColor(S(src).bitmap, S(dst).bitmap, S(dst).dc, a, b));
}

void DecoStyleRun::Rank(int src, int dst, int mode, int n) {
    if (!Live()) return;
    // The filter leaves its destination alone for such a window.
    if (n < 3) {
        if (src != dst) CopyPlain(src, dst);
        return;
    }
    Check(CFilter::RankFilter(S(src).bitmap, S(dst).bitmap, S(dst).dc, mode, n));
}

void DecoStyleRun::Blur(int src, int dst, int n) {
    if (!Live()) return;
    if (n < 3) {
        if (src != dst) CopyPlain(src, dst);
        return;
    }
    // Surface 5 is the mask here as in SmoothBlurMasked; calling BoxBlurMasked directly skips the
    // small-window check.
    BoxBlurMasked(src, dst, n);
}

void DecoStyleRun::BoxBlurMasked(int src, int dst, int n) {
    if (Live()) Check(CFilter::BoxBlur(S(src).bitmap, S(dst).bitmap, S(dst).dc, 1, S(5).bitmap, n));
}

void DecoStyleRun::SmoothBlurMasked(int src, int dst, int n) {
    if (Live())
        Check(CFilter::SmoothBlur(S(src).bitmap, S(dst).bitmap, S(dst).dc, 1, S(5).bitmap, n));
}

void DecoStyleRun::Grey(int src, int dst, int lo, int hi) {
    if (Live()) Check(CFilter::Grayscale(S(src).bitmap, S(dst).bitmap, S(dst).dc, lo, hi));
}

void DecoStyleRun::Emboss(int src, int dst) {
    if (!Live()) return;
    if (p_.strength == 0) {  // no relief: the filter writes nothing
        if (src != dst) CopyPlain(src, dst);
        return;
    }
    Check(CFilter::Emboss(S(src).bitmap, S(dst).bitmap, S(dst).dc, p_.strength, p_.direction,
                          p_.reverse));
}

void DecoStyleRun::Motion(int src, int dst, int direction) {
    if (!Live()) return;
    if (p_.shakeWidth <= 0) {  // no smear: the filter writes nothing
        if (src != dst) CopyPlain(src, dst);
        return;
    }
    Check(CFilter::MotionBlur(S(src).bitmap, S(dst).bitmap, S(dst).dc, 0, nullptr, p_.shakeWidth,
                              direction));
}

void DecoStyleRun::Blend(int layer, int base, int dst, int mode) {
    if (Live())
        Check(CFilter::BlendLayers(S(layer).bitmap, S(base).bitmap, S(dst).bitmap, S(dst).dc, mode));
}

void DecoStyleRun::GradientMap(int src, int dst, const COLORREF* colours, const int* stops,
                               int count) {
    if (!Live()) return;
    // The filter rewrites the colours it is given at 16 bits: hand it a copy.
    COLORREF own[8];
    // count + 2 colours are copied, never more than 8, e.g. count 3 copies five.
    for (int i = 0; i < count + 2 && i < 8; ++i) own[i] = colours[i];
    Check(CFilter::GradientMap(S(src).bitmap, S(dst).bitmap, S(dst).dc, own, stops, count));
}

void DecoStyleRun::FrostedGlass(int src, int dst, int radius) {
    if (Live())
        Check(CFilter::FrostedGlass(S(src).bitmap, S(dst).bitmap, S(dst).dc, 0, nullptr, radius));
}

void DecoStyleRun::Crystal(int src, int dst, int size) {
    if (Live()) Check(CFilter::Crystal(S(src).bitmap, S(dst).bitmap, S(dst).dc, size));
}

void DecoStyleRun::Adjust() {
    if (Live()) Check(C3DText::ApplyColorAdjust(p_, engine_));
}

void DecoStyleRun::Fill(int dst, COLORREF colour) {
    if (!Live()) return;
    // The top byte of the colour is dropped before the brush is made; a brush that cannot be made
    // fails the run.
    FwBrush brush(CreateSolidBrush(colour & 0xFFFFFF));
    if (!brush) {
        ok_ = false;
        return;
    }
    RECT r = {0, 0, w_, h_};
    Check(FillRect(S(dst).dc, &r, brush));
}

void DecoStyleRun::CopyPlain(int src, int dst, int dx, int dy) {
    if (!Live()) return;
    // A shift as wide as the cell leaves nothing to copy.
    if (dx >= w_ || -dx >= w_ || dy >= h_ || -dy >= h_) return;
    Check(BitBlt(S(dst).dc, dx, dy, w_, h_, S(src).dc, 0, 0, SRCCOPY));
}

void DecoStyleRun::CopyKeyed(int src, int dst, COLORREF key) {
    if (Live())
        Check(DecoKeyedCopy(S(dst), 0, 0, S(src), w_, h_, key));
}

void DecoStyleRun::Place(int src, COLORREF key) {
    if (!Live()) return;
    // A cell wholly outside the picture leaves nothing to draw (and far-off
    // positions would overflow the clipping arithmetic).
    const long long right = static_cast<long long>(x_) + w_;
    const long long bottom = static_cast<long long>(y_) + h_;
    // With x_ -50 and w_ 40, right is -10 and nothing is drawn.
    if (right <= 0 || bottom <= 0 || x_ >= S(1).width || y_ >= S(1).height) return;
    Check(DecoKeyedCopy(S(1), x_, y_, S(src), w_, h_, key));
}
