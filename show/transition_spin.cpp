// Spinning pictures: the shuriken that grows out of the centre or shrinks into it, and the
// cross-fading picture turned once about the centre.
#include "show/transition.h"

namespace {

const double kFullTurn = 6.283185307;

// Turns the whole picture held in work pair 1 (W x H) by theta; gives the turned size.
bool TurnWholePicture(const TransitionStep& step, double theta, int* rw, int* rh)
{
    const int W = step.width, H = step.height;
    POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
    POINT offset = {0, 0};
    return ChangeSlide::RotateWorkPair1(*step.engine, step.destination.dc, W, H, corners, rw, rh,
                                        &offset, theta) != 0;
}

}  // namespace

// 93, 94 grow out of the centre, 95, 96 shrink into it; 94 and 96 turn anticlockwise.
int ChangeSlide::Shuriken(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    const bool outward = step.variant <= 1;
    const bool anticlockwise = step.variant == 1 || step.variant == 3;
    const int cx = step.thisCentre.x, cy = step.thisCentre.y;
    HDC dest = step.destination.dc;

    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    if (outward) {
        CopyOrBlack(dest, step.oldPicture, W, H);
        CopyOrBlack(engine.pair1.dc, step.newPicture, W, H);
    } else {
        CopyOrBlack(dest, step.newPicture, W, H);
        CopyOrBlack(engine.pair1.dc, step.oldPicture, W, H);
    }

    // One whole turn during the transition.
    const double theta = anticlockwise ? t * kFullTurn / 30 : kFullTurn - t * kFullTurn / 30;
    int rw = 0, rh = 0;
    if (!TurnWholePicture(step, theta, &rw, &rh)) return 0;

    int left, top, w, h;
    if (outward) {
        left = cx - (int)(t * (double)cx / 30);
        top = cy - (int)(t * (double)cy / 30);
        w = (int)(t * (double)W / 30);
        h = (int)(t * (double)H / 30);
    } else {
        left = (int)(t * (double)cx / 30);
        top = (int)(t * (double)cy / 30);
        w = (int)(k * (double)W / 30);
        h = (int)(k * (double)H / 30);
    }
    if (w > 0 && h > 0 && rw > 0 && rh > 0)
        TransparentBlt(dest, left, top, w, h, engine.pair1.dc, 0, 0, rw, rh, TransitionKeyColour);
    return 1;
}

// 101 turns clockwise, 102 anticlockwise, while the old picture fades into the new one.
int ChangeSlide::ShurikenTurn(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    HDC dest = step.destination.dc;

    FillSolid(dest, 0, 0, W, H, RGB(0, 0, 0));
    if (!MakeWorkPair(engine.pair2, dest, W, H)) return 0;
    CopyOrBlack(engine.pair2.dc, step.oldPicture, W, H);
    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    CopyOrBlack(engine.pair1.dc, step.newPicture, W, H);

    // The cross-fade, entirely old at k = 30.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, (BYTE)(k * 255 / 30), 0};
    AlphaBlend(engine.pair1.dc, 0, 0, W, H, engine.pair2.dc, 0, 0, W, H, blend);

    const double theta = step.variant == 0 ? k * kFullTurn / 30 : t * kFullTurn / 30;
    int rw = 0, rh = 0;
    if (!TurnWholePicture(step, theta, &rw, &rh)) return 0;
    KeyedCopy(dest, step.thisCentre.x - rw / 2, step.thisCentre.y - rh / 2, rw, rh, engine.pair1.dc,
              TransitionKeyColour);
    return 1;
}
