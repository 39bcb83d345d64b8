// Tile transitions: the old picture peels off in falling tiles, bursts out of the previous
// centre and gathers into the new one, or thins out in a random selection of small tiles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>
#include "core/mathsub.h"
#include "show/transition.h"
#include "show/transition_filter_bits.h"
#include "show/transition_frame_bits.h"
#include "show/transition_workers.h"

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
bool TurnTile(const TransitionStep& step, HDC tile, int tw, int th, double theta, int* rw, int* rh)
{
    ChangeSlide& engine = *step.engine;
    if (!ChangeSlide::MakeWorkPair(engine.pair1, step.destination.dc, tw, th)) return false;
    BitBlt(engine.pair1.dc, 0, 0, tw, th, tile, 0, 0, SRCCOPY);
    POINT corners[4] = {{0, 0}, {tw, 0}, {tw, th}, {0, th}};
    POINT offset = {0, 0};
    return ChangeSlide::RotateWorkPair1(engine, step.destination.dc, tw, th, corners, rw, rh, &offset, theta) != 0;
}

// Draws the tiles of one frame into the destination: copied as they are, or turned and
// copied keyed on the key colour.
class TileDrawer {
public:
    virtual ~TileDrawer() {}
    virtual int TileWidth() const = 0;
    virtual int TileHeight() const = 0;
    virtual int Count() const = 0;
    virtual POINT Position(int i) const = 0;
    // Tile i unturned, its top-left corner at (x, y).
    virtual void Copy(int i, int x, int y) = 0;
    // Turns tile i by theta; gives the size of the turned surface (key colour around the
    // tile). False when it cannot be turned (the tile is then skipped).
    virtual bool Turn(int i, double theta, int* rw, int* rh) = 0;
    // The tile turned last, keyed, the turned surface's top-left corner at (x, y).
    virtual void DrawTurned(int x, int y) = 0;
    virtual void Finish() {}
};

// Through GDI: a surface per tile, each turned on work pair 1 and drawn with TransparentBlt.
class SurfaceTiles : public TileDrawer {
public:
    SurfaceTiles(const TransitionStep& step, int columns, int rows)
        : step_(step), grid_(columns, rows, step.width, step.height) {}
    bool Make(HDC picture) { return grid_.Make(step_.destination.dc, picture); }
    int TileWidth() const override { return grid_.TileWidth(); }
    int TileHeight() const override { return grid_.TileHeight(); }
    int Count() const override { return grid_.Count(); }
    POINT Position(int i) const override { return grid_.Position(i); }
    void Copy(int i, int x, int y) override
    {
        BitBlt(step_.destination.dc, x, y, grid_.TileWidth(), grid_.TileHeight(), grid_.Tile(i), 0, 0, SRCCOPY);
    }
    bool Turn(int i, double theta, int* rw, int* rh) override
    {
        if (!TurnTile(step_, grid_.Tile(i), grid_.TileWidth(), grid_.TileHeight(), theta, rw, rh)) return false;
        rw_ = *rw;
        rh_ = *rh;
        return true;
    }
    void DrawTurned(int x, int y) override
    {
        if (rw_ > 0 && rh_ > 0)
            TransparentBlt(step_.destination.dc, x, y, rw_, rh_, step_.engine->pair1.dc, 0, 0, rw_, rh_,
                           TransitionKeyColour);
    }

private:
    const TransitionStep& step_;
    TileGrid grid_;
    int rw_ = 0, rh_ = 0;
};

// The same drawing done on the bits of the pictures: the tiles are read from the source
// picture where they lie, turned by the nearest-pixel rule of the engine's rotation of work
// pair 1 (key colour where no tile pixel lands) and copied into the destination's bits,
// every pixel of the key colour left out, as the keyed copy leaves it out.
class BitsTiles : public TileDrawer {
public:
    BitsTiles(const TransitionStep& step, int columns, int rows)
        : step_(step), columns_(columns), rows_(rows), tw_(step.width / columns), th_(step.height / rows) {}

    // The bits of the source picture and, for the frame, those of the picture the tiles are
    // drawn over, each black when absent. False when the pictures are not of one 16, 24 or
    // 32-bit format.
    // Both are read at the run's first step and kept.
    bool Open(const TransitionPicture& source, const TransitionPicture& under)
    {
        namespace kept = transition_frame_bits;
        if (tw_ <= 0 || th_ <= 0 || !kept::Open(step_, &dest_) ||
            !kept::KeptBits(step_, source, dest_, 0, &source_) || !kept::KeptBits(step_, under, dest_, 1, &under_))
            return false;
        transition_filter_bits::KeyPixel(TransitionKeyColour, source_.bytesPerPixel * 8, key_);
        return true;
    }

    int TileWidth() const override { return tw_; }
    int TileHeight() const override { return th_; }
    int Count() const override { return columns_ * rows_; }
    POINT Position(int i) const override { return POINT{(i % columns_) * tw_, (i / columns_) * th_}; }

    // The tiles are only listed while the family draws its random choices; Finish draws
    // them in their order, each band of destination rows on a worker of its own, so that
    // a tile drawn later covers one drawn before just as one by one.
    void Copy(int i, int x, int y) override { ops_.push_back({false, i, x, y, {}}); }

    bool Turn(int i, double theta, int* rw, int* rh) override
    {
        // The turned corners, truncated, and the extent with the origin included.
        POINT corners[4] = {{0, 0}, {tw_, 0}, {tw_, th_}, {0, th_}};
        turn_ = transition_filter_bits::TurnCorners(corners, theta);
        *rw = turn_.width;
        *rh = turn_.height;
        tile_ = i;
        return turn_.width > 0 && turn_.height > 0;
    }

    void DrawTurned(int x, int y) override
    {
        ops_.push_back({true, tile_, x, y, turn_});
    }

    void Finish() override
    {
        transition_workers::ForRowBands(step_.height, [&](int b0, int b1) {
            transition_frame_bits::CopyRows(dest_, under_.data, b0, b1);
            for (const Op& op : ops_) {
                if (op.turned) DrawTurnedRows(op, b0, b1);
                else CopyRows(op, b0, b1);
            }
        });
        ops_.clear();
        SetBitmapBits(step_.destination.bitmap, (DWORD)((size_t)dest_.stride * dest_.height), dest_.data);
    }

private:
    // A tile to draw: copied as it is, or turned by `turn`.
    struct Op {
        bool turned;
        int tile, x, y;
        transition_filter_bits::Turned turn;
    };

    // The rows b0 .. b1 - 1 of a tile copied unturned, its top-left corner at (op.x, op.y).
    void CopyRows(const Op& op, int b0, int b1)
    {
        const POINT at = Position(op.tile);
        const int x0 = std::max(op.x, 0), x1 = std::min(op.x + tw_, step_.width);
        const int y0 = std::max({op.y, 0, b0}), y1 = std::min({op.y + th_, step_.height, b1});
        if (x0 >= x1) return;
        for (int row = y0; row < y1; ++row)
            memcpy(dest_.data + dest_.Offset(x0, row),
                   source_.data + source_.Offset(at.x + x0 - op.x, at.y + row - op.y),
                   (size_t)(x1 - x0) * dest_.bytesPerPixel);
    }

    // The rows b0 .. b1 - 1 of a turned tile, keyed, the turned surface's top-left corner at
    // (op.x, op.y): each pixel takes the tile's pixel the engine's turn gives it.
    void DrawTurnedRows(const Op& op, int b0, int b1)
    {
        const POINT at = Position(op.tile);
        const int x0 = std::max(op.x, 0), x1 = std::min(op.x + op.turn.width, step_.width);
        const int y0 = std::max({op.y, 0, b0}), y1 = std::min({op.y + op.turn.height, step_.height, b1});
        const int bpp = dest_.bytesPerPixel, n = bpp == 2 ? 2 : 3;
        const double c = op.turn.c, s = op.turn.s;
        for (int row = y0; row < y1; ++row) {
            const double dy = (row - op.y) - op.turn.oy;
            unsigned char* out = dest_.data + dest_.Offset(0, row);
            // Only the columns whose source may lie on the tile; each is still checked.
            double lo = x0 - op.x - op.turn.ox, hi = x1 - 1 - op.x - op.turn.ox;
            Narrow(0.5 - dy * s, c, tw_, &lo, &hi);
            Narrow(0.5 + dy * c, s, th_, &lo, &hi);
            if (hi < lo) continue;
            const int from = std::max(x0, (int)std::floor(lo) + op.x + op.turn.ox);
            const int to = std::min(x1, (int)std::ceil(hi) + op.x + op.turn.ox + 1);
            // Everything the loop reads is held locally: the writes through `out` could
            // otherwise alias it and have it read again for every pixel.
            const double dys = dy * s, dyc = 0.5 + dy * c;
            const int ox = op.x + op.turn.ox, tw = tw_, th = th_;
            const unsigned char* tile = source_.data + source_.Offset(at.x, at.y);
            const size_t stride = (size_t)source_.stride;
            const unsigned char k0 = key_[0], k1 = key_[1], k2 = key_[2];
            for (int col = from; col < to; ++col) {
                const double dx = col - ox;
                const int X = (int)(0.5 + dx * c - dys);
                const int Y = (int)(dyc + dx * s);
                if (X < 0 || X >= tw || Y < 0 || Y >= th) continue;
                const unsigned char* p = tile + (size_t)Y * stride + (size_t)X * bpp;
                if (p[0] == k0 && p[1] == k1 && (n == 2 || p[2] == k2)) continue;
                if (bpp == 4) memcpy(out + (size_t)col * 4, p, 4);
                else memcpy(out + (size_t)col * bpp, p, bpp);
            }
        }
    }

    // Narrows [lo, hi] (in dx, with a margin) to where v = a + b dx may truncate into
    // 0 .. limit - 1, that is lies within (-1, limit).
    static void Narrow(double a, double b, int limit, double* lo, double* hi)
    {
        if (std::fabs(b) < 1e-9) {
            if (a <= -1.0 - 1e-3 || a >= limit + 1e-3) *hi = *lo - 1;
            return;
        }
        const double t1 = (-1.0 - a) / b, t2 = (limit - a) / b;
        *lo = std::max(*lo, std::min(t1, t2) - 2);
        *hi = std::min(*hi, std::max(t1, t2) + 2);
    }

private:
    const TransitionStep& step_;
    int columns_, rows_, tw_, th_;
    // The frame, the tiles' picture and the picture they are drawn over, in
    // buffers kept from frame to frame.
    transition_filter_bits::Bits dest_, source_, under_;
    uint8_t key_[4] = {0, 0, 0, 0};
    int tile_ = 0;
    transition_filter_bits::Turned turn_;
    std::vector<Op> ops_;
};

const double kPi = 4 * std::atan(1.0);

// The falling tiles of peel-off, drawn by one drawer.
void DrawPeelOff(TileDrawer& tiles, const TransitionStep& step)
{
    const int H = step.height, k = step.k, t = 30 - k;
    // The same sequence on every frame: each tile keeps its choices.
    srand(1);
    const int fall = ((t * H / 30) * t) / 30;
    const int tw = tiles.TileWidth(), th = tiles.TileHeight();
    for (int i = 0; i < tiles.Count(); ++i) {
        const int J = rand() % 6;
        const POINT at = tiles.Position(i);
        const int cx = at.x + tw / 2 + 4 * J - 10;
        const int cy = at.y + th / 2 + 4 * J - 10;
        if (J == 5) {
            const int top = cy + fall - th / 2;
            if (top <= H) tiles.Copy(i, cx - tw / 2, top);
            continue;
        }
        // Tiles 0 and 3 turn less and less, 1 and 4 more and more, 2 keep a fixed angle.
        int degrees;
        if (J == 0 || J == 3) degrees = rand() % (10 * k + 1);
        else if (J == 1 || J == 4) degrees = rand() % (10 * t + 1);
        else degrees = rand() % 360;
        int rw = 0, rh = 0;
        if (!tiles.Turn(i, degrees * kPi / 180, &rw, &rh)) continue;
        const int top = cy + fall - rh / 2;
        if (top <= H) tiles.DrawTurned(cx - rw / 2, top);
    }
    tiles.Finish();
}

// The flying tiles of the burst, drawn by one drawer.
void DrawBurst(TileDrawer& tiles, const TransitionStep& step)
{
    const int W = step.width, H = step.height, k = step.k, t = 30 - k;
    srand(1);
    const POINT B = k < 15 ? step.thisCentre : step.previousCentre;
    const int h = k < 15 ? k / 2 : t / 2;
    const int R = W > H ? W : H;
    const int push = (int)((double)(h * h * h) * R / 900.0);
    const int tw = tiles.TileWidth(), th = tiles.TileHeight();
    for (int i = 0; i < tiles.Count(); ++i) {
        const int J = rand() % 6;
        const POINT at = tiles.Position(i);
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
            tiles.Copy(i, P.x, P.y);
            continue;
        }
        int degrees;
        if (J == 0 || J == 3) degrees = rand() % (10 * k + 1);
        else if (J == 1 || J == 4) degrees = rand() % (301 - 10 * k);
        else degrees = rand() % 360;
        int rw = 0, rh = 0;
        if (!tiles.Turn(i, degrees * kPi / 180, &rw, &rh)) continue;
        tiles.DrawTurned(P.x, P.y);
    }
    tiles.Finish();
}

// Draws the tiles of `source` over `under` (each black when absent) with the family's
// drawing: on the pictures' bits when they allow it, else through a surface per tile.
int DrawTiles(const TransitionStep& step, const TransitionPicture& source, const TransitionPicture& under,
              int columns, int rows, void (*draw)(TileDrawer&, const TransitionStep&))
{
    if (ChangeSlide::tilesOnBits) {
        BitsTiles bits(step, columns, rows);
        if (bits.Open(source, under)) {
            draw(bits, step);
            return 1;
        }
    }
    ChangeSlide::CopyOrBlack(step.destination.dc, under, step.width, step.height);
    ChangeSlide& engine = *step.engine;
    if (!ChangeSlide::MakeWorkPair(engine.pair2, step.destination.dc, step.width, step.height)) return 0;
    ChangeSlide::CopyOrBlack(engine.pair2.dc, source, step.width, step.height);
    SurfaceTiles surfaces(step, columns, rows);
    if (!surfaces.Make(engine.pair2.dc)) return 0;
    draw(surfaces, step);
    return 1;
}

}  // namespace

bool ChangeSlide::tilesOnBits = true;

// 127 small tiles, 128 large: the tiles of the old picture fall away turning.
int ChangeSlide::PeelOff(const TransitionStep& step)
{
    return DrawTiles(step, step.oldPicture, step.newPicture, step.variant == 0 ? 30 : 10,
                     step.variant == 0 ? 20 : 6, &DrawPeelOff);
}

// 129 small tiles, 130 large: the old picture bursts out of the previous centre, then the
// tiles of the new one fly in and settle about the new centre.
int ChangeSlide::Burst(const TransitionStep& step)
{
    // Over black.
    return DrawTiles(step, step.k < 15 ? step.newPicture : step.oldPicture, TransitionPicture(),
                     step.variant == 0 ? 30 : 10, step.variant == 0 ? 20 : 6, &DrawBurst);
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

    // On the bits when the pictures allow it: the old picture (black without it) and the
    // frame starting as the new picture.
    // Both read at the run's first step and kept.
    namespace fb = transition_filter_bits;
    namespace kept = transition_frame_bits;
    fb::Bits old, frame, under;
    const bool onBits = tilesOnBits && kept::Open(step, &frame) &&
                        kept::KeptBits(step, step.oldPicture, frame, 0, &old) &&
                        kept::KeptBits(step, step.newPicture, frame, 1, &under);
    if (onBits) kept::CopyFrame(frame, under.data);
    HDC oldDc = step.oldPicture.dc;
    if (!onBits) {
        CopyOrBlack(dest, step.newPicture, W, H);
        if (!step.oldPicture.Present()) {
            if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
            oldDc = engine.pair1.dc;
            FillSolid(oldDc, 0, 0, W, H, RGB(0, 0, 0));
        }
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
    if (onBits) {
        // The chosen tiles copied between the pictures' bits.
        for (int i = 0; i < n; ++i) {
            const int e = order[i];
            const int x = (int)((e % columns) * fw), y = (int)((e / columns) * fh);
            const int x1 = std::min(x + tw, W), y1 = std::min(y + th, H);
            for (int row = y; row < y1; ++row)
                if (x < x1) memcpy(frame.data + frame.Offset(x, row), old.data + old.Offset(x, row),
                                   (size_t)(x1 - x) * frame.bytesPerPixel);
        }
        fb::Store(step, frame);
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        const int e = order[i];
        const int x = (int)((e % columns) * fw), y = (int)((e / columns) * fh);
        BitBlt(dest, x, y, tw, th, oldDc, x, y, SRCCOPY);
    }
    return 1;
}
