// Tile transitions: the old picture peels off in falling tiles, bursts out of the previous
// centre and gathers into the new one, or thins out in a random selection of small tiles.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>
#include "core/mathsub.h"
#include "show/transition.h"

namespace {

// The tiles of one frame, each a surface of its own, made compatible with the destination
// and filled from a picture at their grid positions row by row from the top. Deleted with
// the frame.
class TileGrid {
public:
    TileGrid(int columns, int rows, int width, int height)
        : columns_(columns), rows_(rows), tw_(width / columns), th_(height / rows) {}
    TileGrid(const TileGrid&) = delete;
    TileGrid& operator=(const TileGrid&) = delete;

    bool Make(HDC dc, HDC picture)
    {
        if (tw_ <= 0 || th_ <= 0) return false;
        const int n = columns_ * rows_;
        tiles_.reset(new WorkSurfacePair[n]);
        count_ = n;
        positions_.resize(n);
        if (!ChangeSlide::CreateTileSurfaces(tiles_.get(), dc, n, tw_, th_)) return false;
        for (int row = 0, i = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column, ++i) {
                positions_[i].x = column * tw_;
                positions_[i].y = row * th_;
                BitBlt(tiles_[i].dc, 0, 0, tw_, th_, picture, positions_[i].x, positions_[i].y, SRCCOPY);
            }
        }
        return true;
    }

    int Count() const { return count_; }
    int TileWidth() const { return tw_; }
    int TileHeight() const { return th_; }
    HDC Tile(int i) const { return tiles_[i].dc; }
    POINT Position(int i) const { return positions_[i]; }

private:
    int columns_, rows_, tw_, th_;
    int count_ = 0;
    std::unique_ptr<WorkSurfacePair[]> tiles_;  // each released with the grid
    std::vector<POINT> positions_;
};

// Turns one tile by the angle in degrees on work pair 1; gives the turned size.
bool TurnTile(const TransitionStep& step, HDC tile, int tw, int th, int degrees, int* rw, int* rh)
{
    ChangeSlide& engine = *step.engine;
    if (!ChangeSlide::MakeWorkPair(engine.pair1, step.destination.dc, tw, th)) return false;
    BitBlt(engine.pair1.dc, 0, 0, tw, th, tile, 0, 0, SRCCOPY);
    const double pi = 4 * std::atan(1.0);
    POINT corners[4] = {{0, 0}, {tw, 0}, {tw, th}, {0, th}};
    POINT offset = {0, 0};
    return ChangeSlide::RotateWorkPair1(engine, step.destination.dc, tw, th, corners, rw, rh, &offset,
                                        degrees * pi / 180) != 0;
}

}  // namespace

// 127 small tiles, 128 large: the tiles of the old picture fall away turning.
int ChangeSlide::PeelOff(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    HDC dest = step.destination.dc;
    TileGrid grid(step.variant == 0 ? 30 : 10, step.variant == 0 ? 20 : 6, W, H);

    CopyOrBlack(dest, step.newPicture, W, H);
    if (!MakeWorkPair(engine.pair2, dest, W, H)) return 0;
    CopyOrBlack(engine.pair2.dc, step.oldPicture, W, H);
    if (!grid.Make(dest, engine.pair2.dc)) return 0;

    // The same sequence on every frame: each tile keeps its choices.
    srand(1);
    const int fall = ((t * H / 30) * t) / 30;
    const int tw = grid.TileWidth(), th = grid.TileHeight();
    for (int i = 0; i < grid.Count(); ++i) {
        const int J = rand() % 6;
        const POINT at = grid.Position(i);
        const int cx = at.x + tw / 2 + 4 * J - 10;
        const int cy = at.y + th / 2 + 4 * J - 10;
        if (J == 5) {
            const int top = cy + fall - th / 2;
            if (top <= H) BitBlt(dest, cx - tw / 2, top, tw, th, grid.Tile(i), 0, 0, SRCCOPY);
            continue;
        }
        // Tiles 0 and 3 turn less and less, 1 and 4 more and more, 2 keep a fixed angle.
        int degrees;
        if (J == 0 || J == 3) degrees = rand() % (10 * k + 1);
        else if (J == 1 || J == 4) degrees = rand() % (10 * t + 1);
        else degrees = rand() % 360;
        int rw = 0, rh = 0;
        if (!TurnTile(step, grid.Tile(i), tw, th, degrees, &rw, &rh)) continue;
        const int top = cy + fall - rh / 2;
        if (top <= H) KeyedCopy(dest, cx - rw / 2, top, rw, rh, engine.pair1.dc, TransitionKeyColour);
    }
    return 1;
}

// 129 small tiles, 130 large: the old picture bursts out of the previous centre, then the
// tiles of the new one fly in and settle about the new centre.
int ChangeSlide::Burst(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    HDC dest = step.destination.dc;
    TileGrid grid(step.variant == 0 ? 30 : 10, step.variant == 0 ? 20 : 6, W, H);

    FillSolid(dest, 0, 0, W, H, RGB(0, 0, 0));
    if (!MakeWorkPair(engine.pair2, dest, W, H)) return 0;
    CopyOrBlack(engine.pair2.dc, k < 15 ? step.newPicture : step.oldPicture, W, H);
    if (!grid.Make(dest, engine.pair2.dc)) return 0;

    srand(1);
    const POINT B = k < 15 ? step.thisCentre : step.previousCentre;
    const int h = k < 15 ? k / 2 : t / 2;
    const int R = W > H ? W : H;
    const int push = (int)((double)(h * h * h) * R / 900.0);
    const int tw = grid.TileWidth(), th = grid.TileHeight();
    for (int i = 0; i < grid.Count(); ++i) {
        const int J = rand() % 6;
        const POINT at = grid.Position(i);
        const POINT C = {at.x + tw / 2, at.y + th / 2};
        // The tile moves `push` pixels outward along the ray from the burst centre.
        const int d = CMathSub::Distance(B.x, B.y, C.x, C.y) + push;
        POINT P = B;
        if (d != 0 && (C.x != B.x || C.y != B.y)) {
            const double f = d / (double)CMathSub::Distance(C.x, C.y, B.x, B.y);
            P.x = B.x + (int)((C.x - B.x) * f);
            P.y = B.y + (int)(f * (C.y - B.y));
        }
        P.x += 4 * J - 10;
        P.y += 4 * J - 10;
        if (P.x < -tw || P.x > W || P.y < -th || P.y > H) continue;
        if (J == 5) {
            BitBlt(dest, P.x, P.y, tw, th, grid.Tile(i), 0, 0, SRCCOPY);
            continue;
        }
        int degrees;
        if (J == 0 || J == 3) degrees = rand() % (10 * k + 1);
        else if (J == 1 || J == 4) degrees = rand() % (301 - 10 * k);
        else degrees = rand() % 360;
        int rw = 0, rh = 0;
        if (!TurnTile(step, grid.Tile(i), tw, th, degrees, &rw, &rh)) continue;
        KeyedCopy(dest, P.x, P.y, rw, rh, engine.pair1.dc, TransitionKeyColour);
    }
    return 1;
}

void ChangeSlide::ShuffleIndices(int* entries, int count)
{
    srand((unsigned)time(nullptr));
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        int b = rand() % count, c = rand() % count;
        if (b < 0) b = 0;
        if (b > count - 1) b = count - 1;
        if (c < 0) c = 0;
        if (c > count - 1) c = count - 1;
        if (b != c) {
            const int kept = entries[b];
            entries[b] = entries[c];
            entries[c] = kept;
        }
    }
}

// 131 small tiles, 132 large: a random selection of old tiles, fewer on every frame, over
// the new picture.
int ChangeSlide::Concentration(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k;
    const int columns = step.variant == 0 ? 120 : 40;
    const int rows = step.variant == 0 ? 90 : 30;
    HDC dest = step.destination.dc;

    CopyOrBlack(dest, step.newPicture, W, H);
    HDC old = step.oldPicture.dc;
    if (!step.oldPicture.Present()) {
        if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
        old = engine.pair1.dc;
        FillSolid(old, 0, 0, W, H, RGB(0, 0, 0));
    }

    const int count = columns * rows;
    int n = (int)(k / 30.0 * count);
    if (n < 0) n = 0;
    if (n > count - 1) n = count - 1;
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    ShuffleIndices(order.data(), count);

    const float fw = (float)W / columns, fh = (float)H / rows;
    const int tw = (int)fw, th = (int)fh;
    for (int i = 0; i < n; ++i) {
        const int e = order[i];
        const int x = (int)((e % columns) * fw), y = (int)((e / columns) * fh);
        BitBlt(dest, x, y, tw, th, old, x, y, SRCCOPY);
    }
    return 1;
}
