/*
 * Hands out the engine set by SetDecoTextEngine, or a never-freed default engine made on first
 * need.
 */
#include "decotext/deco_engine.h"
#include "decotext/deco3dtext.h"

namespace {

C3DText* g_engine = nullptr;

}  // namespace

C3DText& DecoTextEngine()
{
    if (g_engine)
        return *g_engine;
    static C3DText* standIn = new C3DText;   // lives to the end
    return *standIn;
}

void SetDecoTextEngine(C3DText* engine)
{
    g_engine = engine;
}
