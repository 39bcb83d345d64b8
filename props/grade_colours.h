// The gradient dialog's rules for the 17 gradient colours: which colour cells
// a pattern uses, the rainbow set, lighter and darker, and the swap through
// the centre of the square.
#pragma once
#include <windows.h>

const int kGradeColourCount = 17;
// Colour 8 is the centre; its cell stands beside the label "中央".
const int kGradeCentreColour = 8;
// The pattern of the rainbow set, which uses every cell.
const int kGradeAllCellsPattern = 16;

// True for the patterns that have a button: 0..6 and 10..16.
bool IsGradePatternWithButton(int pattern);
// A stored pattern as the dialog may open on it: -1 (no gradient yet) and
// 0..16 as they are; anything else, which only a damaged document holds, as -1.
int GradePatternForOpening(int stored);
// True when `pattern` shows colour cell `colour` (0..16). Patterns 7..9 and
// values outside 0..16 use no cell.
bool GradeColourUsed(int pattern, int colour);

// Red in the corner 0, blue in the other corners, yellow in the middles and
// the centre, orange and green in the quarters.
void SetRainbowColours(int colours[kGradeColourCount]);
// Every channel of every colour moved by delta and kept within 0..255.
void AdjustGradeBrightness(int colours[kGradeColourCount], int delta);
// Swaps the colours the pattern uses through the centre of the square.
void ReverseGradeColours(int pattern, int colours[kGradeColourCount]);
