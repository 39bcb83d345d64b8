/*
 * Keeps the CNodeSub that SetNodeEngine installs; NodeEngine returns it, or else one CNodeSub
 * created on first need.
 */
#include "render/nodesub.h"

namespace {

CNodeSub* g_engine = nullptr;

}  // namespace

CNodeSub& NodeEngine()
{
    if (g_engine)
        return *g_engine;
    static CNodeSub* standIn = new CNodeSub;   // lives to the end
    return *standIn;
}

void SetNodeEngine(CNodeSub* engine)
{
    g_engine = engine;
}
