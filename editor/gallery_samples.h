// The samples of the decorated-text and decorative-frame galleries: each
// preset made as the object it inserts, drawn alone by the slide renderer
// into its cell of the gallery's strip, and taken out of the document again.
#pragma once
#include <windows.h>

class CM30715View;

// Draws decorated-text preset `preset` (0..17) into its cell of
// `decoTextStrip` (cells of 252 x 48), fitted into the cell on white. The
// document is left as it was: no object, undo step, selection or modified
// mark stays behind. False when the sample could not be made or drawn.
bool DrawDecoTextSample(HBITMAP decoTextStrip, int preset);
// The same for decorative frame `preset` (0..21) in `decoFrameStrip` (cells
// of 86 x 48).
bool DrawDecoFrameSample(HBITMAP decoFrameStrip, int preset);

// The cell sizes of the two strips.
const int kDecoTextSampleWidth = 252;
const int kDecoFrameSampleWidth = 86;
const int kGallerySampleHeight = 48;
