// Decorative frames: nodes dressed with built-in clip art as their side and
// corner patterns, which is why they name clip art by its code. The 22
// presets are armed from the ribbon as InsertModes 3000 to 3021.
#pragma once
#include <string>
#include "core/object_record.h"

const int kDecoFrameFirstMode = 3000;
const int kDecoFramePresets = 22;
extern const char kDecoFrameText[];   // "装飾枠", the text of a new frame

class CDecoFrame {
public:
    // The running number of the built-in entry whose code is `code` (families
    // laid end to end: P01 = 0 ... S04 = 80), -1 when no entry has it.
    static int FindClipArt(const std::string& code);
    // The preset of an InsertMode, -1 when the mode arms no frame.
    static int PresetOf(int insertMode);
    // The NodeType a preset inserts: 35, 5 (star), 3 (ellipse) or 2.
    static int PresetNodeType(int preset);
    // The frame's box: a click (x2 = y2 = -1) gives 50 x 40 halves around the
    // point; a drag gives the halves and centre of the rectangle, whichever
    // way it was dragged.
    static void FrameBox(int x1, int y1, int x2, int y2, int* centreX, int* centreY, int* halfWidth,
                         int* halfHeight);
    // Dresses a new node as preset `preset`: the cut-out of the switches
    // (cutOut on: margins half the half sizes, outline when outDraw is on),
    // the preset's colours, lines, shape parameters, sides and corner
    // pattern, and with both switches on a missing line colour taken from
    // refLine (black when that is none too). False for an unknown preset.
    static bool Dress(ObjectRecord& r, int preset, bool outMode, bool outDraw, int refLine);
};
