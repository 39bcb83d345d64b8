// The transition families: the static operations of ChangeSlide that draw
// one frame of a pattern. This file is read inside the class body of
// ChangeSlide (show/transition.h); include show/transition.h, not this file.
//
// Every family has the signature of TransitionFamily:
//     static int Name(const TransitionStep& step);
// step.k is the counter before the decrement (30 down to 1, or the fast-step
// values), step.variant is the pattern minus the first pattern of the family
// (see the dispatch table in show/transition_dispatch.cpp), step.oldPicture
// may be absent (then the family works on black).
//
// Families and their files:
//   engine (show/transition_engine*.cpp, show/transition_overlay.cpp):
//     patterns 1-6
//   pixel transitions (show/transition_pixel*.cpp):
//     7-13, 17-32, 97-100, 103-106, 109-112, 167-170, 207-208
//   sliding, folding and flying pictures (show/transition_slide*.cpp):
//     47-92, 179-182, 209-212
//   cut-out shapes (show/transition_cutout*.cpp):
//     33-46, 107-108, 121-126, 145-149, 158-160, 171-178, 183-206, 213
//   spinning pictures and tiles (second transitions engineer):
//     93-96, 101-102, 127-132
//   filters and warps (second transitions engineer):
//     14-16, 113-120, 150-157, 161-166, 214
//   stage curtains (second transitions engineer):
//     133-144
#ifndef TESSALY_CHANGESLIDE_FAMILIES
#error "show/transition_patterns.h is read by show/transition.h only"
#endif

    // ---- engine -----------------------------------------------------------
    static int BlendOverlay(const TransitionStep& step);       // 1-5
    // Blends the overlay over the old (k > 14) or the new picture.
    static int BlendOverlayFrame(HDC newDc, HDC destinationDc, int height,
                                 int width, HDC oldDc, HDC overlayDc, int k);
    static int FadeOutIn(const TransitionStep& step);          // 6
    static unsigned short FadePixel565(unsigned short pixel, double factor);

    // ---- pixel transitions --------------------------------------------------
    static int CrossFade(const TransitionStep& step);          // 7
    static int CrossFadeSweep(const TransitionStep& step);     // 8-11
    static int CrossFadeRadial(const TransitionStep& step);    // 12-13
    static int Wipe(const TransitionStep& step);               // 17-20
    static int CircleWipe(const TransitionStep& step);         // 21-22
    static int SquareWipe(const TransitionStep& step);         // 23-24
    static int SoftWipe(const TransitionStep& step);           // 25-28
    static int SoftCircleWipe(const TransitionStep& step);     // 29-30
    static int SoftSquareWipe(const TransitionStep& step);     // 31-32
    static int SpinZoom(const TransitionStep& step);           // 97-100
    static int SpinBack(const TransitionStep& step);           // 103-106
    static int SideRipple(const TransitionStep& step);         // 109-112
    static int Twist(const TransitionStep& step);              // 167-170
    static int Swirl(const TransitionStep& step);              // 207-208

    // ---- sliding, folding and flying pictures -------------------------------
    static int Push(const TransitionStep& step);               // 47-54
    static int CardOut(const TransitionStep& step);            // 55-58
    static int CardOutQuarters(const TransitionStep& step);    // 59
    static int CardIn(const TransitionStep& step);             // 60-63
    static int CardInQuarters(const TransitionStep& step);     // 64
    static int GateOpen(const TransitionStep& step);           // 65-66
    static int ShapedGateOpen(const TransitionStep& step);     // 67-72
    static int GateOpenTurn(const TransitionStep& step);       // 73-74
    static int GateClose(const TransitionStep& step);          // 75-76
    static int ShapedGateClose(const TransitionStep& step);    // 77-82
    static int GateCloseTurn(const TransitionStep& step);      // 83-84
    static int RevolvingDoor(const TransitionStep& step);      // 85-86
    static int Blinds(const TransitionStep& step);             // 87-92
    static int Bounce(const TransitionStep& step);             // 179-182
    static int Ufo(const TransitionStep& step);                // 209-210
    static int UfoZigzag(const TransitionStep& step);          // 211
    static int Boomerang(const TransitionStep& step);          // 212
    // The flights read the old picture straight into the frame they stretch the new one on
    // (set, the default), or copy it into the destination first (clear). Both give the same
    // frames.
    static bool flightsReadOld;
    // Keys out the far side of a shaped seam (part 0 below / right of it,
    // part 1 above / left of it); shape 0 wave, 1 chevron, 2 notched.
    static void CutSeam(int part, int width, HDC dc, int height, bool vertical,
                        int shape, int cx, int cy);

    // ---- cut-out shapes -----------------------------------------------------
    static int Spiral(const TransitionStep& step);             // 33-36
    static void BuildSpiralPath(POINT cells[49], int cx, int cy, int cellWidth,
                                int cellHeight, int firstRight, int inward);
    static int Radar(const TransitionStep& step);              // 37-40
    static int MultiRadar(const TransitionStep& step);         // 41-46
    static int Shutter(const TransitionStep& step);            // 107-108
    static int DrawingPaper(const TransitionStep& step);       // 121-122
    static int Halftone(const TransitionStep& step);           // 123-126
    static int RollFromCentre(const TransitionStep& step);     // 145
    static int Roll(const TransitionStep& step);               // 146-149
    static int ClockHands(const TransitionStep& step);         // 158-159
    static int TimeTunnel(const TransitionStep& step);         // 160
    static int CutIn(const TransitionStep& step);              // 171-178
    static void DrawCutSide(HDC dc, POINT start, POINT end, int side, int t);
    static int Sesame(const TransitionStep& step);             // 183-200
    static int Peephole(const TransitionStep& step);           // 201-206
    static int ThunderGod(const TransitionStep& step);         // 213
    // The time tunnel leaves out the rings hidden under a ring that covers
    // the whole surface (set, the default) or draws every ring (clear); both
    // give the same frames.
    static bool tunnelSkipsHidden;
    // The time tunnel lays the dashes of its ring outlines itself (set, the
    // default) or has the figure painter's dashed pen draw them (clear);
    // both give the same frames.
    static bool tunnelLaysDashes;
    // The halftone dots (123-126) are drawn once and stamped on the bits of
    // the work surface (set, the default) or each drawn by GDI (clear); both
    // give the same frames.
    static bool halftoneStamps;
    // The doors (161-166) are warped and keyed on the pictures' bits (set, the
    // default) or through the filter's warp on work surfaces (clear); both
    // give the same frames.
    static bool doorsOnBits;

    // ---- second transitions engineer ----------------------------------------
    // Defined in that engineer's own files.
    // That engineer adds its own helper declarations in this block.
    static int MosaicFade(const TransitionStep& step);         // 14
    static int ShakeFade(const TransitionStep& step);          // 15
    static int FrostedFade(const TransitionStep& step);        // 16
    static int Shuriken(const TransitionStep& step);           // 93-96
    static int ShurikenTurn(const TransitionStep& step);       // 101-102
    static int CentreRipple(const TransitionStep& step);       // 113-116
    static int BookPage(const TransitionStep& step);           // 117-120
    static int PeelOff(const TransitionStep& step);            // 127-128
    static int Burst(const TransitionStep& step);              // 129-130
    static int Concentration(const TransitionStep& step);      // 131-132
    static int DropCurtain(const TransitionStep& step);        // 133-136
    static int SideCurtain(const TransitionStep& step);        // 137-140
    static int OperaCurtain(const TransitionStep& step);       // 141-144
    static int CalendarPage(const TransitionStep& step);       // 150-153
    static int Expand(const TransitionStep& step);             // 154-155
    static int ExpandTogether(const TransitionStep& step);     // 156-157
    static int Door(const TransitionStep& step);               // 161-164
    static int DoubleDoor(const TransitionStep& step);         // 165-166
    static int WindGod(const TransitionStep& step);            // 214
    // Reseeds the run-time generator with the time in seconds, then swaps
    // count random pairs of entries (131, 132).
    static void ShuffleIndices(int* entries, int count);
    // A pleated curtain of w x h with n folds, red or black, its scalloped
    // hem keyed out: left in pair 2 (pair 1 holds the fold strip). 1, or 0
    // when a surface cannot be made (133-144).
    static int MakeCurtain(ChangeSlide& engine, HDC dc, int w, int h, int n, int red);
    // Peel-off, burst and concentration draw their tiles on the pictures' bits
    // (set, the default) or through a surface per tile turned on pair 1 and
    // block copies (clear); both give the same frames.
    static bool tilesOnBits;
    // The ripples, bulges and pulls of 113-116, 150-157 and 214 are worked on
    // the pictures' bits in bands of rows (set, the default) or through the
    // filter library on work surfaces (clear); both give the same frames.
    static bool filtersOnBits;
    // The shuriken (93-96) and its turn (101, 102) are turned, shrunk and keyed
    // on the pictures' bits (set, the default) or through a turned work surface,
    // TransparentBlt and AlphaBlend (clear); both give the same frames.
    static bool turnsOnBits;
    // The book pages (117-120) are warped and keyed on the pictures' bits (set,
    // the default) or through the filter's warp on work surfaces (clear); both
    // give the same frames.
    static bool pagesOnBits;
    // ---- end of the second transitions engineer's block ---------------------
