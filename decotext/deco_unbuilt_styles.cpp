// Placeholders of the style operations while they are written; each goes from
// here when its real body lands. Nothing may ship with this file.
#include "decotext/deco3dtext.h"

DecoTextParams C3DText::GetStyleParams(int) { return {}; }
int C3DText::ApplyStyle(C3DText&, int, int, int, int, int, int, int, int, const DecoTextParams&) { return 1; }
int C3DText::ApplyColorAdjust(const DecoTextParams&, C3DText&) { return 1; }
