// Outline generators of the arrow shapes (NodeType 7-18).
//
// Every point is built in the node's own frame: a local point (u, v) lies u
// along the top side A->B (and the bottom side D->C) and v down between the
// two, each step a PointTowards, so turned and flipped nodes come out as the
// same shape. The outline of types 10-18 is one closed cubic Bezier (three
// points per segment); a sharp vertex shows as the same point three times.
// The point order is a file format: connectors keep outline indexes.
#include "core/mathsub.h"

namespace {

// Percentages are offered as 0..99; a document's stray value is held there
// so that no size product overflows.
int Pct(int v)
{
    return v < 0 ? 0 : (v > 99 ? 99 : v);
}

int Max(int a, int b)
{
    return a > b ? a : b;
}

struct Frame {
    POINT A, B, C, D;
    int W, H, W4, H4;   // W4, H4: four fifths of the width and height

    Frame(const POINT quad[4], bool widthFromTop)
    {
        A = quad[0];
        B = quad[1];
        C = quad[2];
        D = quad[3];
        W = widthFromTop ? CMathSub::Distance(A, B) : CMathSub::Distance(D, C);
        H = CMathSub::Distance(B, C);
        W4 = W * 4 / 5;
        H4 = H * 4 / 5;
    }
    POINT At(int u, int v) const
    {
        POINT top, bottom, p;
        CMathSub::PointTowards(top, u, A, B);
        CMathSub::PointTowards(bottom, u, D, C);
        CMathSub::PointTowards(p, v, top, bottom);
        return p;
    }
};

// A head pointing left or right: width across the height, length along the
// width; pointing up or down the other way round.
struct Head {
    int w = 0, l = 0, d = 0;
    int widthParam = 0;
};

Head SideHead(const Frame& f, int lengthParam, int widthParam)
{
    Head h;
    h.widthParam = Pct(widthParam);
    h.w = (h.widthParam + 1) * f.H4 / 100;
    h.l = Pct(lengthParam) * f.W4 / 100;
    return h;
}

Head UpDownHead(const Frame& f, int lengthParam, int widthParam)
{
    Head h;
    h.widthParam = Pct(widthParam);
    h.w = (h.widthParam + 1) * f.W4 / 100;
    h.l = Pct(lengthParam) * f.H4 / 100;
    return h;
}

// Shaft thickness from the widest head (four fifths of the height when no
// head has a width), the rounding radius and each head's inset.
struct Shaft {
    int s = 0, r = 0;
};

Shaft MakeShaft(const Frame& f, const int* p, Head* heads, int count)
{
    int m = 0;
    bool anyWidth = false;
    for (int k = 0; k < count; ++k) {
        m = Max(m, heads[k].w);
        if (heads[k].widthParam != 0)
            anyWidth = true;
    }
    if (!anyWidth)
        m = f.H4;
    Shaft sh;
    sh.s = (Pct(p[2]) + 1) * m / 100;
    sh.r = sh.s * Pct(p[0]) / 100;
    for (int k = 0; k < count; ++k)
        heads[k].d = (heads[k].w - sh.s) / 2;
    return sh;
}

// Writes a closed Bezier segment by segment.
class Walk {
public:
    Walk(const Frame& f, POINT* out, int r) : f_(f), out_(out), r_(r) {}

    void Start(const POINT& p)
    {
        n_ = 0;
        Put(p);
        last_ = p;
    }
    void Start(int u, int v) { Start(f_.At(u, v)); }
    // Straight segment: previous end, X, X.
    void Line(const POINT& x)
    {
        Put(last_);
        Put(x);
        Put(x);
        last_ = x;
    }
    void Line(int u, int v) { Line(f_.At(u, v)); }
    // Corner at K ending at X: K, K, X.
    void Round(const POINT& k, const POINT& x)
    {
        Put(k);
        Put(k);
        Put(x);
        last_ = x;
    }
    void Curve(const POINT& c1, const POINT& c2, const POINT& x)
    {
        Put(c1);
        Put(c2);
        Put(x);
        last_ = x;
    }
    // A rounded corner at K: straight on to the curve end r from K towards
    // Qb, then round K to the curve end r from K towards Qa.
    void Corner(int ku, int kv, int bu, int bv, int au, int av)
    {
        const POINT k = f_.At(ku, kv);
        POINT before, after;
        CMathSub::PointTowards(before, r_, k, f_.At(bu, bv));
        CMathSub::PointTowards(after, r_, k, f_.At(au, av));
        Line(before);
        Round(k, after);
    }
    // A walk that starts at the curve end before its first corner K
    // (r from K towards Qb) and rounds K.
    void StartAtCorner(int ku, int kv, int bu, int bv, int au, int av)
    {
        const POINT k = f_.At(ku, kv);
        POINT s, after;
        CMathSub::PointTowards(s, r_, k, f_.At(bu, bv));
        CMathSub::PointTowards(after, r_, k, f_.At(au, av));
        Start(s);
        Round(k, after);
    }
    // A head pointing left or right: out along its base line at baseU (v1
    // on the arm, v2 at the head's edge), to the tip, back along the base
    // (v3 at the other edge, v4 on the arm).
    void HeadAcross(int baseU, int v1, int v2, int tipU, int tipV, int v3, int v4)
    {
        Line(baseU, v1);
        Line(baseU, v2);
        Line(tipU, tipV);
        Line(baseU, v3);
        Line(baseU, v4);
    }
    // The same for a head pointing up or down, its base line at baseV.
    void HeadAlong(int baseV, int u1, int u2, int tipU, int tipV, int u3, int u4)
    {
        Line(u1, baseV);
        Line(u2, baseV);
        Line(tipU, tipV);
        Line(u3, baseV);
        Line(u4, baseV);
    }
    // The head at the top pointing right, on a shaft whose left edge runs
    // down at u and whose right edge at u + s: rounded into the shaft's left
    // edge, out to the tip and back to the right edge.
    void TopRightHead(int u, int s, const Head& h)
    {
        const int W = f_.W, H = f_.H;
        StartAtCorner(u, h.d, u, H, W - h.l, h.d);
        HeadAcross(W - h.l, h.d, 0, W, h.w / 2, h.w, h.w - h.d);
        Corner(u + s, h.w - h.d, W - h.l, h.w - h.d, u + s, H);
    }
    // A head pointing right off the shaft edge at u, its middle at height t
    // on an arm of half thickness s2.
    void MiddleRightHead(int u, int t, int s2, const Head& h)
    {
        const int W = f_.W, H = f_.H;
        Corner(u, t - s2, u, 0, W, t - s2);
        HeadAcross(W - h.l, t - s2, t - h.w / 2, W, t, t + h.w / 2, t + s2);
        Corner(u, t + s2, W - h.l, t + s2, u, H);
    }
    // The head at the bottom pointing right, reached down the shaft edge at
    // u; the corner into its arm rounds towards farU.
    void BottomRightHead(int u, int farU, const Head& h)
    {
        const int W = f_.W, H = f_.H;
        Corner(u, H - h.w + h.d, u, 0, farU, H - h.w + h.d);
        HeadAcross(W - h.l, H - h.w + h.d, H - h.w, W, H - h.w / 2, H, H - h.d);
    }
    // A walk that starts at the tip of the head at the top pointing left and
    // goes along its upper edge to its arm; the walk that ends there.
    void StartAtLeftHead(const Head& h)
    {
        Start(0, h.w / 2);
        Line(h.l, 0);
        Line(h.l, h.d);
    }
    void EndAtLeftHead(const Head& h)
    {
        Line(h.l, h.w - h.d);
        Line(h.l, h.w);
        Close();
    }
    // The closing segment back to point 0.
    void Close() { Line(out_[0]); }
    int Count() const { return n_; }

private:
    void Put(const POINT& p) { out_[n_++] = p; }

    const Frame& f_;
    POINT* out_;
    int r_;
    int n_ = 0;
    POINT last_ = {0, 0};
};

}  // namespace

int CMathSub::StraightArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, true);
    const int W = f.W, H = f.H;
    const int s = (Pct(p[2]) + 1) * H / 100;
    const int e = (H - s) / 2;
    const int tail = (Pct(p[4]) + 1) * H / 100;
    const int et = (H - tail) / 2;
    const int l = Pct(p[3]) * f.W4 / 100;
    const int j = Pct(p[5]) * W / 100;
    out[0] = f.At(0, et);
    out[1] = f.At(W - j, e);
    out[2] = f.At(W - l, e);
    out[3] = f.At(W - l, 0);
    MidPoint(out[4], f.B, f.C);
    out[5] = f.At(W - l, H);
    out[6] = f.At(W - l, H - e);
    out[7] = f.At(W - j, H - e);
    out[8] = f.At(0, H - et);
    return 9;
}

int CMathSub::DoubleArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, true);
    const int W = f.W, H = f.H;
    const int l1 = Pct(p[3]) * f.W4 / 100;
    const int l2 = Pct(p[6]) * f.W4 / 100;
    const int e = (H - (Pct(p[2]) + 1) * H / 100) / 2;
    out[0] = f.At(l1, 0);
    out[1] = f.At(l1, e);
    out[2] = f.At(W - l2, e);
    out[3] = f.At(W - l2, 0);
    MidPoint(out[4], f.B, f.C);
    out[5] = f.At(W - l2, H);
    out[6] = f.At(W - l2, H - e);
    out[7] = f.At(l1, H - e);
    out[8] = f.At(l1, H);
    MidPoint(out[9], f.D, f.A);
    return 10;
}

int CMathSub::DashedArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, true);
    const int W = f.W, H = f.H;
    const int s = (Pct(p[2]) + 1) * H / 100;
    const int e = (H - s) / 2;
    const int l = Pct(p[3]) * f.W4 / 100;
    const int j = Pct(p[5]) * W / 100;
    const int r = s * Pct(p[0]) / 100;
    const int tail = (Pct(p[4]) + 1) * H / 100;
    const int et = (H - tail) / 2;
    const int gap = Pct(p[10]);

    // The head figure: 28 points.
    Walk head(f, out, r);
    head.Start(0, H / 2);
    head.Line(l, 0);
    head.Line(l, e);
    head.Corner(j, e, l, e, j, H);
    head.Corner(j, H - e, j, 0, l, H - e);
    head.Line(l, H - e);
    head.Line(l, H);
    head.Close();
    int n = head.Count();

    // Five dashes between the shaft lines, in slots of 5 : 4 : 3 : 2 : 1
    // fifteenths from the head to the tail, each gap on the head side.
    static const float kShares[5] = {33.333332f, 26.666666f, 20.0f, 13.333333f, 6.6666665f};
    const POINT upper0 = f.At(j, e), upper1 = f.At(W, et);
    const POINT lower0 = f.At(j, H - e), lower1 = f.At(W, H - et);
    float from = 0.0f;
    for (int k = 0; k < 5; ++k) {
        const float to = (k == 4) ? 100.0f : from + kShares[k];
        const float start = from + kShares[k] * static_cast<float>(gap) / 100.0f;
        POINT tl, tr, bl, br;
        PointAtPercent(tl, upper0, upper1, start);
        PointAtPercent(tr, upper0, upper1, to);
        PointAtPercent(bl, lower0, lower1, start);
        PointAtPercent(br, lower0, lower1, to);
        const int rk = Distance(tl, tr) * Pct(p[0]) / 100;
        POINT a, b;
        Walk dash(f, out + n, rk);
        PointTowards(a, rk, tl, bl);
        dash.Start(a);
        PointTowards(b, rk, tl, tr);
        dash.Round(tl, b);
        PointTowards(a, rk, tr, tl);
        dash.Line(a);
        PointTowards(b, rk, tr, br);
        dash.Round(tr, b);
        PointTowards(a, rk, br, tr);
        dash.Line(a);
        PointTowards(b, rk, br, bl);
        dash.Round(br, b);
        PointTowards(a, rk, bl, br);
        dash.Line(a);
        PointTowards(b, rk, bl, tl);
        dash.Round(bl, b);
        dash.Close();
        n += dash.Count();
        from = to;
    }
    return n;
}

int CMathSub::CurvedArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int W = f.W, H = f.H;
    Head h[2] = {SideHead(f, p[3], p[4]), SideHead(f, p[6], p[7])};
    const Shaft sh = MakeShaft(f, p, h, 2);
    const int s = sh.s;
    const int w1 = h[0].w, l1 = h[0].l, d1 = h[0].d;
    const int w2 = h[1].w, l2 = h[1].l, d2 = h[1].d;
    Walk w(f, out, 0);
    w.StartAtLeftHead(h[0]);
    w.Curve(f.At(W, d1), f.At(W, H - d2), f.At(l2, H - d2));
    w.Line(l2, H);
    w.Line(0, H - w2 / 2);
    w.Line(l2, H - w2);
    w.Line(l2, H - w2 + d2);
    w.Curve(f.At(W - s, H - w2 + d2), f.At(W - s, w1 - d1), f.At(l1, w1 - d1));
    w.Line(l1, w1);
    w.Close();
    return w.Count();
}

int CMathSub::EArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int W = f.W, H = f.H;
    Head h[3] = {SideHead(f, p[3], p[4]), SideHead(f, p[6], p[7]), SideHead(f, p[8], p[9])};
    const Shaft sh = MakeShaft(f, p, h, 3);
    const int s = sh.s, s2 = sh.s / 2;
    const int l3 = h[2].l, d3 = h[2].d;
    const int t = Pct(p[5]) * H / 100;
    Walk w(f, out, sh.r);
    w.TopRightHead(0, s, h[0]);
    w.MiddleRightHead(s, t, s2, h[1]);
    w.BottomRightHead(s, W - l3, h[2]);
    w.Corner(0, H - d3, W - l3, H - d3, 0, 0);
    w.Close();
    return w.Count();
}

int CMathSub::FArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int H = f.H;
    Head h[3] = {SideHead(f, p[3], p[4]), SideHead(f, p[6], p[7]), UpDownHead(f, p[8], p[9])};
    const Shaft sh = MakeShaft(f, p, h, 3);
    const int s = sh.s, s2 = sh.s / 2;
    const int w3 = h[2].w, l3 = h[2].l, d3 = h[2].d;
    const int t = Pct(p[5]) * H / 100;
    Walk w(f, out, sh.r);
    w.TopRightHead(d3, s, h[0]);
    w.MiddleRightHead(d3 + s, t, s2, h[1]);
    w.HeadAlong(H - l3, d3 + s, w3, w3 / 2, H, 0, d3);
    w.Close();
    return w.Count();
}

int CMathSub::HArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int W = f.W, H = f.H;
    Head h[3] = {SideHead(f, p[3], p[4]), SideHead(f, p[6], p[7]), SideHead(f, p[8], p[9])};
    const Shaft sh = MakeShaft(f, p, h, 3);
    const int s2 = sh.s / 2;
    const int w1 = h[0].w, l1 = h[0].l, d1 = h[0].d;
    const int w2 = h[1].w, d2 = h[1].d;
    const int w3 = h[2].w, l3 = h[2].l;
    const int t = Pct(p[5]) * W / 100;
    Walk w(f, out, sh.r);
    w.StartAtLeftHead(h[0]);
    w.Corner(t + s2, d1, l1, d1, t + s2, H);
    w.BottomRightHead(t + s2, W, h[1]);
    w.HeadAcross(l3, H - d2, H - w2 / 2 + w3 / 2, 0, H - w2 / 2, H - w2 / 2 - w3 / 2,
                 H - w2 + d2);
    w.Corner(t - s2, H - w2 + d2, 0, H - w2 + d2, t - s2, 0);
    w.Corner(t - s2, w1 - d1, t - s2, H, 0, w1 - d1);
    w.EndAtLeftHead(h[0]);
    return w.Count();
}

int CMathSub::LArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int H = f.H;
    Head h[2] = {SideHead(f, p[3], p[4]), UpDownHead(f, p[6], p[7])};
    const Shaft sh = MakeShaft(f, p, h, 2);
    const int s = sh.s;
    const int w2 = h[1].w, l2 = h[1].l, d2 = h[1].d;
    Walk w(f, out, sh.r);
    w.TopRightHead(d2, s, h[0]);
    w.HeadAlong(H - l2, d2 + s, w2, w2 / 2, H, 0, d2);
    w.Close();
    return w.Count();
}

int CMathSub::TArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int W = f.W, H = f.H;
    Head h[3] = {SideHead(f, p[3], p[4]), SideHead(f, p[6], p[7]), UpDownHead(f, p[8], p[9])};
    const Shaft sh = MakeShaft(f, p, h, 3);
    const int s2 = sh.s / 2;
    const int w1 = h[0].w, d1 = h[0].d;
    const int w2 = h[1].w, l2 = h[1].l;
    const int w3 = h[2].w, l3 = h[2].l;
    const int t = Pct(p[5]) * W / 100;
    Walk w(f, out, sh.r);
    w.StartAtLeftHead(h[0]);
    w.HeadAcross(W - l2, d1, w1 / 2 - w2 / 2, W, w1 / 2, w1 / 2 + w2 / 2, w1 - d1);
    w.Corner(t + s2, w1 - d1, W, w1 - d1, t + s2, H);
    w.HeadAlong(H - l3, t + s2, t + w3 / 2, t, H, t - w3 / 2, t - s2);
    w.Corner(t - s2, w1 - d1, t - s2, H, 0, w1 - d1);
    w.EndAtLeftHead(h[0]);
    return w.Count();
}

int CMathSub::UArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int W = f.W, H = f.H;
    Head h[2] = {SideHead(f, p[3], p[4]), SideHead(f, p[6], p[7])};
    const Shaft sh = MakeShaft(f, p, h, 2);
    const int s = sh.s;
    const int l2 = h[1].l, d2 = h[1].d;
    Walk w(f, out, sh.r);
    w.TopRightHead(0, s, h[0]);
    w.BottomRightHead(s, W, h[1]);
    w.Corner(0, H - d2, W - l2, H - d2, 0, 0);
    w.Close();
    return w.Count();
}

int CMathSub::XArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int W = f.W, H = f.H;
    Head h[4] = {SideHead(f, p[3], p[4]), UpDownHead(f, p[6], p[7]), SideHead(f, p[8], p[9]),
                 UpDownHead(f, p[13], p[14])};
    const Shaft sh = MakeShaft(f, p, h, 4);
    const int s2 = sh.s / 2;
    const int w1 = h[0].w, l1 = h[0].l;
    const int w2 = h[1].w, l2 = h[1].l;
    const int w3 = h[2].w, l3 = h[2].l;
    const int w4 = h[3].w, l4 = h[3].l;
    const int t1 = Pct(p[5]) * W / 100;
    const int t2 = Pct(p[12]) * H / 100;
    Walk w(f, out, sh.r);
    w.Start(0, t2);
    w.Line(l1, t2 - w1 / 2);
    w.Line(l1, t2 - s2);
    w.Corner(t1 - s2, t2 - s2, 0, t2 - s2, t1 - s2, 0);
    w.HeadAlong(l2, t1 - s2, t1 - w2 / 2, t1, 0, t1 + w2 / 2, t1 + s2);
    w.Corner(t1 + s2, t2 - s2, t1 + s2, 0, W, t2 - s2);
    w.HeadAcross(W - l3, t2 - s2, t2 - w3 / 2, W, t2, t2 + w3 / 2, t2 + s2);
    w.Corner(t1 + s2, t2 + s2, W, t2 + s2, t1 + s2, H);
    w.HeadAlong(H - l4, t1 + s2, t1 + w4 / 2, t1, H, t1 - w4 / 2, t1 - s2);
    w.Corner(t1 - s2, t2 + s2, t1 - s2, H, 0, t2 + s2);
    w.Line(l1, t2 + s2);
    w.Line(l1, t2 + w1 / 2);
    w.Close();
    return w.Count();
}

int CMathSub::ZArrowOutline(const POINT quad[4], const int* p, POINT* out)
{
    const Frame f(quad, false);
    const int W = f.W, H = f.H;
    Head h[2] = {SideHead(f, p[3], p[4]), SideHead(f, p[6], p[7])};
    const Shaft sh = MakeShaft(f, p, h, 2);
    const int s2 = sh.s / 2;
    const int w1 = h[0].w, l1 = h[0].l, d1 = h[0].d;
    const int d2 = h[1].d;
    const int t = Pct(p[5]) * W / 100;
    Walk w(f, out, sh.r);
    w.StartAtLeftHead(h[0]);
    w.Corner(t + s2, d1, l1, d1, t + s2, H);
    w.BottomRightHead(t + s2, W, h[1]);
    w.Corner(t - s2, H - d2, W, H - d2, t - s2, w1 - d1);
    w.Corner(t - s2, w1 - d1, t - s2, H, 0, w1 - d1);
    w.EndAtLeftHead(h[0]);
    return w.Count();
}
