// Filter transitions: mosaic, shake and frosted-glass fades, ripples from the centre, the
// wind god, the calendar page flying into its corner, and the old picture pushed out of or
// pulled into the centre, alone or while the new picture grows or shrinks.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#include "core/mathsub.h"
#include "filters/filter.h"
#include "show/transition.h"
#include "show/transition_fade_bits.h"
#include "show/transition_filter_bits.h"
#include "show/transition_frame_bits.h"
#include "show/transition_rings.h"
#include "show/transition_stretch.h"
#include "show/transition_workers.h"

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
int Larger(int a, int b) { return a > b ? a : b; }

// The picture of this half: the old one while k >= 15, the new one after.
const TransitionPicture& PictureOfHalf(const TransitionStep& step)
{
    return step.k >= 15 ? step.oldPicture : step.newPicture;
}

// Work pair 1 at W x H holding the picture of this half (black without it).
bool PictureOfThisHalf(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    if (!ChangeSlide::MakeWorkPair(engine.pair1, step.destination.dc, step.width, step.height))
        return false;
    ChangeSlide::CopyOrBlack(engine.pair1.dc, PictureOfHalf(step), step.width, step.height);
    return true;
}

// The strength of the shake and frosted fades: 2t over the old picture, 2k over the new one.
int FadeDistance(const TransitionStep& step)
{
    return Clamp(step.k >= 15 ? 2 * (30 - step.k) : 2 * step.k, 3, 30);
}

// Pulls work pair 1 toward q (or pushes it away from q) by `amount`, the vacated pixels in
// the key colour, and draws it keyed over the destination at (x, y).
void MovePictureAbout(const TransitionStep& step, bool pull, int amount, POINT q, int x, int y)
{
    WorkSurfacePair& p1 = step.engine->pair1;
    CFilter::BulgePinch(p1.bitmap, p1.bitmap, p1.dc, pull ? 1 : 0, amount, 0, TransitionKeyColour,
                        q.x, q.y);
    ChangeSlide::KeyedCopy(step.destination.dc, x, y, step.width, step.height, p1.dc,
                           TransitionKeyColour);
}

namespace fb = transition_filter_bits;

// The old picture's bits (black when absent) in the destination's layout,
// read at the run's first step and kept for the rest; false when the
// destination is not a 16, 24 or 32-bit bitmap of the step's size or the old
// picture has another format.
bool KeptOldPicture(const TransitionStep& step, fb::Bits* bits)
{
    BITMAP d;
    if (!step.destination.Present() || !GetObject(step.destination.bitmap, sizeof d, &d)) return false;
    if (d.bmBitsPixel != 16 && d.bmBitsPixel != 24 && d.bmBitsPixel != 32) return false;
    if (d.bmWidth != step.width || d.bmHeight != step.height) return false;
    fb::Bits b;
    b.width = d.bmWidth;
    b.height = d.bmHeight;
    b.stride = ChangeSlide::BitmapRowBytes(d);
    b.bytesPerPixel = d.bmBitsPixel / 8;
    GdiFlush();
    const uint8_t* kept = transition_frame_bits::Kept(step, step.oldPicture, b, 0);
    if (!kept) return false;
    b.data = const_cast<uint8_t*>(kept);   // only read
    *bits = b;
    return true;
}

// Runs `pass` on the bits of the picture (black when absent), read at the run's first
// step and kept, and on the frame, whose every byte the pass writes, then stores the
// frame; false, with nothing drawn, when filtering on the bits is off, the pictures do
// not allow it or the pass declines.
template <class Pass>
bool OnBits(const TransitionStep& step, const TransitionPicture& picture, Pass pass)
{
    fb::Bits frame, source;
    if (!ChangeSlide::filtersOnBits || !transition_frame_bits::Open(step, &frame) ||
        !transition_frame_bits::KeptBits(step, picture, frame, 0, &source) || !pass(source, frame))
        return false;
    transition_frame_bits::Store(step, frame);
    return true;
}

// The same move of the old picture (black when absent) drawn over the new one, done on the
// pictures' bits in one pass; false, with nothing drawn, when the pictures do not allow it.
bool MovedOverNewOnBits(const TransitionStep& step, bool pull, int amount, POINT q, int x, int y)
{
    return OnBits(step, step.oldPicture, [&](const fb::Bits& source, fb::Bits& destination) {
        fb::Bits under;
        if (!transition_frame_bits::KeptBits(step, step.newPicture, destination, 1, &under)) return false;
        transition_frame_bits::CopyFrame(destination, under.data);
        return fb::Bulge(source, destination, pull, amount, q.x, q.y, x, y, true);
    });
}

namespace tr = transition_rings;

const int kRingsWholePicture = 500;   // a ring range this long reaches every pixel

// The range of the rings over the old picture at counter k (half size b).
int RingRangeOverOld(int k, int b) { return Clamp(((30 - k) * b * 2) / 30, 0, b); }

// The share of the whole-picture frame a frame over the old picture makes ahead grows
// as its own rings shrink: their cost grows with their range, and the frames should
// cost about the same.
long long AheadWeight(int k, int b) { return kRingsWholePicture + 50 - RingRangeOverOld(k, b); }

// The whole-picture frames of a ripple made ahead, spread over the frames before the first
// that shows them: over the old picture those before the first whose range reaches the
// whole picture; over the new picture, wanted when the rings reach the whole picture from
// the counter 14 on, the frames from that first one to 15, which only show what was made.
// At a transition's first frame, or when a slot holds other rings, the slots start anew
// on the pictures.
void RingsAhead(const TransitionStep& step, const tr::RingSet sets[2])
{
    fb::Bits a;
    BITMAP d;
    if (!step.destination.Present() || !GetObject(step.destination.bitmap, sizeof d, &d)) return;
    a.width = d.bmWidth;
    a.height = d.bmHeight;
    a.stride = ChangeSlide::BitmapRowBytes(d);
    a.bytesPerPixel = d.bmBitsPixel / 8;
    if ((d.bmBitsPixel != 16 && d.bmBitsPixel != 24 && d.bmBitsPixel != 32) || a.width != step.width ||
        a.height != step.height)
        return;
    const int b = Larger(step.width, step.height) / 2;
    const bool wantNew = (b * 14 * 2) / 30 >= kRingsWholePicture;
    if (step.k == 30 || !tr::Holds(0, a, sets[0]) || (wantNew && !tr::Holds(1, a, sets[1]))) {
        GdiFlush();
        if (!tr::Restart(0, a, sets[0], step.oldPicture)) return;
        if (wantNew && !tr::Restart(1, a, sets[1], step.newPicture)) return;
    }
    int first = 15;
    while (first < 30 && ((30 - (first + 1)) * b * 2) / 30 >= kRingsWholePicture) ++first;
    if (step.k > first) {
        long long rest = 0;
        for (int j = first + 1; j <= step.k; ++j) rest += AheadWeight(j, b);
        tr::MakeAheadShare(0, a, sets[0], AheadWeight(step.k, b), rest);
    } else if (wantNew) tr::MakeAhead(1, a, sets[1], step.k - 14);
}

}  // namespace

bool ChangeSlide::filtersOnBits = true;

// 14: mosaic cells that grow to 20 pixels over the old picture and shrink back to 3 over
// the new one.
int ChangeSlide::MosaicFade(const TransitionStep& step)
{
    const int k = step.k, t = 30 - k;
    const int cell = Clamp(k >= 15 ? (int)(t * 20 / 15.0) : (int)(k * 20 / 15.0), 3, 20);
    if (OnBits(step, PictureOfHalf(step), [&](const fb::Bits& source, fb::Bits& destination) {
            return transition_fade_bits::Mosaic(source, destination, cell);
        }))
        return 1;
    if (!PictureOfThisHalf(step)) return 0;
    CFilter::Mosaic(step.engine->pair1.bitmap, step.destination.bitmap, step.destination.dc, cell);
    return 1;
}

// 15: the four-point ghost of the motion blur.
int ChangeSlide::ShakeFade(const TransitionStep& step)
{
    if (OnBits(step, PictureOfHalf(step), [&](const fb::Bits& source, fb::Bits& destination) {
            transition_fade_bits::CornerBlur(source, destination, FadeDistance(step));
            return true;
        }))
        return 1;
    if (!PictureOfThisHalf(step)) return 0;
    CFilter::MotionBlur(step.engine->pair1.bitmap, step.destination.bitmap, step.destination.dc, 0,
                        nullptr, FadeDistance(step), 0);
    return 1;
}

// 16: frosted glass; its offsets come from the running random sequence.
int ChangeSlide::FrostedFade(const TransitionStep& step)
{
    // The offsets are the generator's draws in the filter's order (two per pixel, row after
    // row), worked out band by band from the generator's rule.
    if (OnBits(step, PictureOfHalf(step), [&](const fb::Bits& source, fb::Bits& destination) {
            transition_fade_bits::Frost(source, destination, FadeDistance(step));
            return true;
        }))
        return 1;
    if (!PictureOfThisHalf(step)) return 0;
    CFilter::FrostedGlass(step.engine->pair1.bitmap, step.destination.bitmap, step.destination.dc, 0,
                          nullptr, FadeDistance(step));
    return 1;
}

// 113, 114 large waves, 115, 116 small; 113 rings about the centre alone, the others about
// the centre and the four corners.
int ChangeSlide::CentreRipple(const TransitionStep& step)
{
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    const int b = Larger(W, H) / 2;
    const bool first = k >= 15;
    const int range = Clamp(first ? (t * b * 2) / 30 : (b * k * 2) / 30, 0, b);
    const int wavelength = step.variant <= 1 ? b / 7 : b / 30;
    // The rings of each half: about the previous centre over the old picture,
    // about the slide's own centre over the new one.
    tr::RingSet sets[2];
    for (int half = 0; half < 2; ++half) {
        const POINT c = half == 0 ? step.previousCentre : step.thisCentre;
        const POINT centres[5] = {c, {0, 0}, {W, 0}, {W, H}, {0, H}};
        sets[half].wavelength = wavelength;
        sets[half].shade = 7;
        sets[half].count = step.variant == 0 ? 1 : 5;
        std::copy(centres, centres + 5, sets[half].centres);
    }
    const tr::RingSet& set = sets[first ? 0 : 1];
    // A range of 0 leaves the destination as it was.
    const bool onBits =
        (range == 0 && filtersOnBits) ||
        (range != 0 && wavelength >= 2 &&
         OnBits(step, PictureOfHalf(step), [&](const fb::Bits& source, fb::Bits& destination) {
            if (range >= kRingsWholePicture) return tr::TakeAhead(first ? 0 : 1, source, set, destination);
            return tr::Ripple(source, destination, range, set);
        }));
    if (!onBits) {
        if (!PictureOfThisHalf(step)) return 0;
        CFilter::Ripple(step.engine->pair1.bitmap, step.destination.bitmap, step.destination.dc, range,
                        wavelength, 7, set.centres, set.count);
    }
    // In the first half the frames in which the rings reach the whole picture are made
    // ahead, a share of their rows a frame.
    if (first && b >= kRingsWholePicture && wavelength >= 2 && filtersOnBits) RingsAhead(step, sets);
    return 1;
}

// 214: the old picture is sucked into the previous centre, the new one blown out of the
// slide's own centre.
int ChangeSlide::WindGod(const TransitionStep& step)
{
    const int k = step.k, t = 30 - k;
    const int reach = (int)(Larger(step.width, step.height) * 0.7);
    const bool first = k >= 15;
    const int pull = first ? (t * reach * 2) / 30 : (k * reach * 2) / 30;
    const POINT c = first ? step.previousCentre : step.thisCentre;
    if (OnBits(step, PictureOfHalf(step), [&](const fb::Bits& source, fb::Bits& destination) {
            return fb::Bulge(source, destination, true, pull, c.x, c.y, 0, 0, false);
        }))
        return 1;
    if (!PictureOfThisHalf(step)) return 0;
    CFilter::BulgePinch(step.engine->pair1.bitmap, step.destination.bitmap, step.destination.dc, 1, pull,
                        0, RGB(0, 0, 0), c.x, c.y);
    return 1;
}

// 150 to 153: the old page shrinks into the corner (top left, top right, bottom right,
// bottom left) and then flies off toward it.
int ChangeSlide::CalendarPage(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k;
    const int corner = step.variant;
    const POINT q = {corner == 1 || corner == 2 ? W : 0, corner >= 2 ? H : 0};
    const int pull = ((30 - Larger(k, 15)) * (int)(Larger(W, H) * 0.7)) / 30;
    int x = 0, y = 0;
    if (k < 15) {
        const int c = 15 - k;
        const int dx = (int)(W * c / 15.0), dy = (int)(c * H / 15.0);
        x = corner == 1 || corner == 2 ? dx : -dx;
        y = corner <= 1 ? -dy : dy;
    }
    if (MovedOverNewOnBits(step, true, pull, q, x, y)) return 1;
    CopyOrBlack(step.destination.dc, step.newPicture, W, H);
    if (!MakeWorkPair(engine.pair1, step.destination.dc, W, H)) return 0;
    CopyOrBlack(engine.pair1.dc, step.oldPicture, W, H);
    MovePictureAbout(step, true, pull, q, x, y);
    return 1;
}

// 154: a hole opens at the centre and pushes the old picture out; 155: the old picture
// contracts into the centre.
int ChangeSlide::Expand(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, t = 30 - step.k;
    const int amount = (t * Larger(W, H)) / 30;
    if (MovedOverNewOnBits(step, step.variant == 1, amount, step.thisCentre, 0, 0)) return 1;
    CopyOrBlack(step.destination.dc, step.newPicture, W, H);
    if (!MakeWorkPair(engine.pair1, step.destination.dc, W, H)) return 0;
    CopyOrBlack(engine.pair1.dc, step.oldPicture, W, H);
    MovePictureAbout(step, step.variant == 1, amount, step.thisCentre, 0, 0);
    return 1;
}

// 156: the new picture grows out of the centre while the old one opens around it; 157: the
// new picture shrinks from double size into place while the old one contracts.
int ChangeSlide::ExpandTogether(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, t = 30 - step.k;
    const POINT c = step.thisCentre;
    const POINT middle = {W / 2, H / 2};
    HDC dest = step.destination.dc;

    int sw, sh;
    if (step.variant == 0) {
        sw = (t * W) / 30;
        sh = (t * H) / 30;
    } else {
        sw = 2 * W - (t * W) / 30;
        sh = 2 * H - (t * H) / 30;
    }
    // Its centre travels from the transition centre to the middle of the picture.
    const int d = (CMathSub::Distance(c.x, c.y, middle.x, middle.y) * t) / 30;
    POINT q;
    CMathSub::PointTowards(q, d, c, middle);
    const int amount = ((Larger(W, H) / 2) * t) / 30;

    // On the bits: the black picture, the new one stretched into it and the old one moved
    // over it, stored once.
    // Both pictures are read at the run's first step and kept for the rest.
    TransitionStretch stretch;
    fb::Bits source;
    if (filtersOnBits && stretch.Open(step, dest, step.newPicture.dc, false) &&
        KeptOldPicture(step, &source) && stretch.Stride() == source.stride &&
        stretch.BytesPerPixel() == source.bytesPerPixel) {
        fb::Bits frame = source;
        frame.data = stretch.Bits();
        // The old picture is moved first onto a black frame, marking where it leaves the
        // frame: the new picture is stretched only there. The marks are kept from frame to
        // frame.
        static std::vector<uint8_t> left;
        bool marked = true;
        try {
            left.resize((size_t)W * H);
        } catch (const std::bad_alloc&) {
            marked = false;
        }
        // Each band of rows is stretched into as soon as it is marked.
        const bool stretched =
            marked && sw > 0 && sh > 0 && stretch.Plan(left.data(), q.x - sw / 2, q.y - sh / 2, sw, sh, 0, 0, W, H);
        const auto stretchRows = [](void* s, int y0, int y1) {
            static_cast<TransitionStretch*>(s)->PlannedRows(y0, y1);
        };
        if (marked && fb::BulgeMarked(source, frame, step.variant == 1, amount, c.x, c.y, left.data(),
                                      stretched ? +stretchRows : nullptr, &stretch)) {
            fb::Store(step, frame);
            return 1;
        }
    }

    FillSolid(dest, 0, 0, W, H, RGB(0, 0, 0));
    if (sw > 0 && sh > 0) {
        if (stretch.Open(dest, step.newPicture.dc)) {
            stretch.Stretch(q.x - sw / 2, q.y - sh / 2, sw, sh, 0, 0, W, H);
            stretch.Store();
        } else {
            POINT oldOrigin;
            GetBrushOrgEx(dest, &oldOrigin);
            const int oldMode = GetStretchBltMode(dest);
            TransitionStretch::WithSystem(dest, q.x - sw / 2, q.y - sh / 2, sw, sh, step.newPicture.dc, 0,
                                          0, W, H);
            SetStretchBltMode(dest, oldMode);
            SetBrushOrgEx(dest, oldOrigin.x, oldOrigin.y, nullptr);
        }
    }

    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    CopyOrBlack(engine.pair1.dc, step.oldPicture, W, H);
    MovePictureAbout(step, step.variant == 1, amount, c, 0, 0);
    return 1;
}
