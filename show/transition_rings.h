// The rings of the centre ripples worked on the pictures' bits: each centre's
// rings are walked along the rows where they reach, one centre after the
// other, and every pixel a ring shows is summed; the pixels come out as the
// filter library's ring pass (CFilter::Ripple) gives them.
//
// From a range of 500 on the rings reach the whole picture, so every such
// frame over one picture is the same: it is made once, ahead of time in the
// frames before it (its share of rows in each), and kept in one of two
// slots. A slot is only shown after its
// picture's bits are found equal to the frame's own, so a stale slot costs
// time, never a wrong frame.
#pragma once
#include <windows.h>
#include "show/transition_filter_bits.h"

namespace transition_rings {

// The rings of one ripple: `wavelength` pixels long about each of the `count`
// centres (at most 8), darkened by up to `shade` per cent.
struct RingSet {
    int wavelength = 0, shade = 0, count = 0;
    POINT centres[8] = {};
};
bool operator==(const RingSet& a, const RingSet& b);

// CFilter::Ripple of source into destination (every pixel written) out to
// `range` (500 and more: the whole picture). False, with nothing written,
// when a centre lies off the picture or the wavelength is below 2 (the caller
// then takes the filter's way).
bool Ripple(const transition_filter_bits::Bits& source, transition_filter_bits::Bits& destination,
            int range, const RingSet& set);

// Slot 0 or 1 starts anew on the whole-picture frame of `set` over the
// picture (black when absent) of this layout; false, with the slot left
// empty, when the picture cannot be read so or memory is short.
bool Restart(int slot, const transition_filter_bits::Bits& layout, const RingSet& set,
             const TransitionPicture& picture);
// Whether the slot holds the frame of `set` over a picture of this layout
// (of which picture is only known by comparing its bits).
bool Holds(int slot, const transition_filter_bits::Bits& layout, const RingSet& set);
// Makes the slot's share of the rows left to make when they are spread over
// `frames` frames (this one included; 0: none); nothing when the slot holds
// another set or layout.
void MakeAhead(int slot, const transition_filter_bits::Bits& layout, const RingSet& set, int frames);
// The same for part / whole of the rows left to make (rounded up): for frames
// that take unequal shares.
void MakeAheadShare(int slot, const transition_filter_bits::Bits& layout, const RingSet& set,
                    long long part, long long whole);
// The whole-picture frame of `set` over `source`: destination's data then
// points at the slot's frame (until the slot is next used). The slot is
// started anew when it holds other rings or another picture, and its rows
// are finished. False when the rings cannot be made on the bits.
bool TakeAhead(int slot, const transition_filter_bits::Bits& source, const RingSet& set,
               transition_filter_bits::Bits& destination);

}  // namespace transition_rings
