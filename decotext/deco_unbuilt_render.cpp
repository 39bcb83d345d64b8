// Placeholders of the render and layout operations while they are written;
// each goes from here when its real body lands. Nothing may ship with this file.
#include "decotext/deco3dtext.h"

int C3DText::Render(int) { return 0; }
int C3DText::RenderDraft(int) { return 0; }
DecoRenderColours C3DText::PrepareColours(int) { return {}; }
int C3DText::FillGradientSurface(int, int, int, int) { return 0; }
int C3DText::FillTextureSurface(int, int, int, int) { return 0; }
int C3DText::CreateWorkPair3(C3DText&, HDC, int, int) { return 0; }
int C3DText::CreateWorkPair4(C3DText&, HDC, int, int) { return 0; }
int C3DText::CreateWorkPair5(C3DText&, HDC, int, int) { return 0; }
int C3DText::LoadGlyphOutline(HDC, int) { return 0; }
void C3DText::ConvertGlyphOutline(int, const unsigned char*) {}
void C3DText::FillGlyphPath(HDC, int, int, int) {}
int C3DText::DrawEdgeMask(int, int, int, int) { return 0; }
void C3DText::DrawCharOutline(int, HDC, int, int, int) {}
int C3DText::LayoutStraight(int, HDC, const DecoRenderColours&, int&, int&) { return 0; }
int C3DText::LayoutArc(int, HDC, const DecoRenderColours&, int&, int&) { return 0; }
