// The steps a style's filter chain is made of, over the engine's work
// surfaces: surface 1 the text picture, 2 the character cell, 3 and 4
// scratch, 5 the edge mask. The first failing step marks the run failed and
// every later step does nothing, so a chain reads as a plain list of steps.
#pragma once
#include <windows.h>
#include "decotext/deco3dtext.h"
#include "decotext/deco_params.h"

class DecoStyleRun {
public:
    // The cell goes to (x, y) of surface 1; w x h is the size of surfaces 2..5.
    DecoStyleRun(C3DText& engine, int x, int y, int w, int h, const DecoTextParams& params);

    // 1 while every step succeeded.
    int Result() const { return ok_ ? 1 : 0; }

    // Surfaces 2 .. last exist and have the cell size.
    bool CellsReady(int last);
    // Surface 1 exists.
    bool PictureReady();

    // Pixels equal to a become b, all others c.
    void Map(int src, int dst, COLORREF a, COLORREF b, COLORREF c);
    // Pixels equal to a become b.
    void Replace(int src, int dst, COLORREF a, COLORREF b);
    // Window minimum, mean or maximum; a window below 3 only copies.
    void Rank(int src, int dst, int mode, int n);
    // Mean blur of the pixels the edge mask selects, for n of 3 or more;
    // below that only a copy into another surface.
    void Blur(int src, int dst, int n);
    void BoxBlurMasked(int src, int dst, int n);
    void SmoothBlurMasked(int src, int dst, int n);
    void Grey(int src, int dst, int lo, int hi);
    // Relief with the strength, direction and reverse flag of the parameters.
    void Emboss(int src, int dst);
    // Motion blur by shakeWidth in the given direction.
    void Motion(int src, int dst, int direction);
    void Blend(int layer, int base, int dst, int mode);
    // Gradient map with count + 2 colours and count stops.
    void GradientMap(int src, int dst, const COLORREF* colours, const int* stops, int count);
    void FrostedGlass(int src, int dst, int radius);
    void Crystal(int src, int dst, int size);
    // Colour balance and brightness of surface 3.
    void Adjust();

    void Fill(int dst, COLORREF colour);
    // The whole cell copied, moved by (dx, dy).
    void CopyPlain(int src, int dst, int dx = 0, int dy = 0);
    // The cell copied without the pixels of colour key.
    void CopyKeyed(int src, int dst, COLORREF key);
    // The cell copied into surface 1 at (x, y) without the pixels of colour key.
    void Place(int src, COLORREF key);

private:
    WorkSurfacePair& S(int n) { return engine_.pairs[n - 1]; }
    // Records a step's outcome; false when the run has already failed.
    bool Live() const { return ok_; }
    void Check(int result) {
        if (!result) ok_ = false;
    }

    C3DText& engine_;
    int x_, y_, w_, h_;
    const DecoTextParams& p_;
    bool ok_ = true;
};
