// The peak and wave kinds (16 to 19): a straight route drawn as a zig-zag or
// a wave of cubic pieces, with flat runs for kinds 18 and 19.
#include "render/arc_support.h"
#include "render/figure.h"

using arc::Mid;

namespace {

const double kOddTurn = 4.7123889;
// The flat run of a file is held to the range editing gives it.
const int kMaxFlatRun = 20;

void Curve(const DocumentAtZoom& at, HDC dc, const ObjectRecord& r, const POINT& a, const POINT& b, const POINT& c,
           const POINT& d)
{
    const POINT pts[4] = {a, b, c, d};
    DrawFigureAtZoom(at.zoom, dc, -4, pts, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
               r.lineWidth);
}

// The steps along A-B: step k lies k * f percent of the way.
struct Steps {
    const DocumentAtZoom& at;
    POINT a, b;
    float percent;   // per step
    int length;      // stop at this distance from A
    int passes;      // at most this many passes
    int k = 1;
    int amplitude;

    Steps(const DocumentAtZoom& place, const ObjectRecord& r, const POINT& from, const POINT& to, bool wave)
        : at(place), a(from), b(to)
    {
        length = CMathSub::Distance(from, to);
        if (length < 1) length = 1;
        const bool flat = r.arcKind == kArcFlatPeaks || r.arcKind == kArcFlatWave;
        const int q = arc::Param(r, 0) / (flat ? 3 : 2);
        int s = static_cast<int>(static_cast<float>(q) * at.zoom);
        if (s < 1) s = 1;
        amplitude = static_cast<int>(at.zoom * static_cast<float>(arc::Param(r, 1)));
        percent = 100.0f * static_cast<float>(s) / static_cast<float>(length);
        if (wave && percent < 1.0f) percent = 1.0f;
        passes = 3 * (length / s + 1);
    }
    // The point of step k; k moves on. False once it lies at or past the end.
    bool Take(POINT& p)
    {
        const float t = static_cast<float>(k) * percent / 100.0f;
        p = arc::Moved(a, b, t);
        ++k;
        return CMathSub::Distance(a, p) < length;
    }
    // The flat run after an even pass: the step p2 further on, reached by a
    // straight piece and made current (handle 1 the first time). False when
    // it lies at or past the end.
    bool FlatRun(HDC dc, const ObjectRecord& r, POINT& current, POINT* handles, bool& stored)
    {
        k += arc::Clamp(arc::Param(r, 2), 0, kMaxFlatRun);
        POINT p;
        if (!Take(p))
            return false;
        arc::Segment(at, dc, r, current, p);
        current = p;
        if (!stored)
            handles[1] = p;
        stored = true;
        return true;
    }
    // In the first pass a helper point off the slide is replaced by A.
    POINT FirstPass(int pass, const POINT& p) const
    {
        return pass == 0 && (p.x < 0 || p.y < 0) ? a : p;
    }
};

}  // namespace

void CArcSub::DrawZigzag(const DocumentAtZoom& at, HDC dc, int index, const POINT& A, const POINT& B, int mode)
{
    if (!dc || !arc::IsConnector(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    POINT* handles = arc::Handles(at.doc.objectRuntimes[index], mode == 0 ? 0 : 1);
    const bool flat = r.arcKind == kArcFlatPeaks;
    Steps st(at, r, A, B, false);
    POINT current = A;
    bool flatStored = false;
    for (int i = 0; i < st.passes; ++i) {
        POINT P;
        if (!st.Take(P))
            break;
        const POINT T = st.FirstPass(i, arc::Towards(st.amplitude, P, A));
        const POINT peak = arc::Turned(P, T, i % 2 == 0 ? CMathSub::kQuarterTurn : kOddTurn);
        // Only step points become current: when the end comes right after
        // a peak, the last piece runs from the step before it.
        arc::Segment(at, dc, r, current, peak);
        if (i == 0)
            handles[0] = peak;
        if (!st.Take(P))
            break;
        arc::Segment(at, dc, r, peak, P);
        current = P;
        if (flat && i % 2 == 0 && !st.FlatRun(dc, r, current, handles, flatStored))
            break;
    }
    arc::Segment(at, dc, r, current, B);
}

void CArcSub::DrawWave(const DocumentAtZoom& at, HDC dc, int index, const POINT& A, const POINT& B, int mode)
{
    if (!dc || !arc::IsConnector(at.doc, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    POINT* handles = arc::Handles(at.doc.objectRuntimes[index], mode == 0 ? 0 : 1);
    const bool flat = r.arcKind == kArcFlatWave;
    Steps st(at, r, A, B, true);
    const int a = st.amplitude;
    POINT Q = A;
    bool lastFlat = false;
    bool flatStored = false;
    double lastAngle = CMathSub::kQuarterTurn;
    for (int i = 0; i < st.passes; ++i) {
        const double g = i % 2 == 0 ? CMathSub::kQuarterTurn : kOddTurn;
        const double g2 = i % 2 == 0 ? kOddTurn : CMathSub::kQuarterTurn;
        POINT P;
        lastFlat = false;
        if (!st.Take(P))
            break;
        const POINT T = st.FirstPass(i, arc::Towards(a, P, Q));
        const POINT T2 = st.FirstPass(i, arc::Towards(a, Q, P));
        const POINT peak = arc::Turned(P, T, g);
        const POINT G = arc::Turned(Q, T2, g2);
        Curve(at, dc, r, Q, Mid(Q, G), Mid(G, peak), peak);
        if (i == 0)
            handles[0] = peak;
        lastAngle = g;
        // Q stays the step point until R is reached (see DrawZigzag).
        POINT R;
        if (!st.Take(R))
            break;
        const POINT H = arc::Turned(R, arc::Towards(a, R, A), g);
        Curve(at, dc, r, peak, Mid(peak, H), Mid(H, R), R);
        Q = R;
        if (flat && i % 2 == 0) {
            lastFlat = true;
            if (!st.FlatRun(dc, r, Q, handles, flatStored))
                break;
        }
    }
    if (lastFlat) {
        arc::Segment(at, dc, r, Q, B);
        return;
    }
    const bool still = a == 0 || (A.x == B.x && A.y == B.y);
    const POINT K = still ? B : arc::Turned(B, arc::Towards(a, B, A), lastAngle);
    Curve(at, dc, r, Q, Mid(Q, K), Mid(K, B), B);
}
