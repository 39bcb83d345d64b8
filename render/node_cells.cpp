// Cell layout of nodes drawn several times: the quadrilateral of one cell of
// a C x R grid inside the node's control quadrilateral, widened by the
// overlaps and shifted by the stagger flags. The grid turns and flips with
// the node.
#include "core/mathsub.h"
#include "render/nodesub.h"

namespace {

// The property pane offers 1 to 100 copies and overlaps of 0 to 99; values a
// document brings from elsewhere are held to those ranges (a count of 0
// would make an infinite cell).
const int kMaxCopies = 100;
const int kMaxOverlap = 99;

int Hold(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

int CNodeSub::GetCellQuad(int oh, const POINT quad[4], POINT out4[4], int C, int R, int c, int r,
                          int ov, int sh, int sv)
{
    C = Hold(C, 1, kMaxCopies);
    R = Hold(R, 1, kMaxCopies);
    oh = Hold(oh, 0, kMaxOverlap);
    ov = Hold(ov, 0, kMaxOverlap);
    c = Hold(c, 0, C - 1);
    r = Hold(r, 0, R - 1);
    const int W = CMathSub::Distance(quad[3], quad[2]);
    const int H = CMathSub::Distance(quad[1], quad[2]);
    const int w = static_cast<int>(static_cast<double>(W) / C);
    const int h = static_cast<int>(static_cast<double>(H) / R);
    // The widening factors are kept in single precision, and so are their
    // products with the plain size.
    const float fh = static_cast<float>((oh * 5) / 99.0);
    const float fv = static_cast<float>((ov * 5) / 99.0);
    const int cw = w + static_cast<int>(fh * static_cast<float>(w));
    const int ch = h + static_cast<int>(fv * static_cast<float>(h));
    const int sx = C >= 2 ? (W - cw) / (C - 1) : W;
    const int sy = R >= 2 ? (H - ch) / (R - 1) : H;
    const int gy = (sh == 1 && c % 2 == 1) ? h / 2 : 0;
    const int gx = (sv == 1 && r % 2 == 1) ? w / 2 : 0;
    const int t = sy * r + gy;
    const int x = sx * c + gx;
    POINT lt, rt, lb, rb;
    CMathSub::PointTowards(lt, t, quad[0], quad[3]);
    CMathSub::PointTowards(rt, t, quad[1], quad[2]);
    CMathSub::PointTowards(out4[0], x, lt, rt);
    CMathSub::PointTowards(out4[1], x + cw, lt, rt);
    const int b = t + ch;
    CMathSub::PointTowards(lb, b, quad[0], quad[3]);
    CMathSub::PointTowards(rb, b, quad[1], quad[2]);
    CMathSub::PointTowards(out4[3], x, lb, rb);
    CMathSub::PointTowards(out4[2], x + cw, lb, rb);
    return 1;
}
