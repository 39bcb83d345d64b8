#include "decotext/deco3dtext.h"

C3DText::C3DText() = default;

C3DText::~C3DText() = default;
