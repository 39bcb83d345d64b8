// The node engine's work surfaces and the pair operations every engine uses.
#include "render/nodesub.h"

CNodeSub::~CNodeSub()
{
    for (WorkSurfacePair& pair : workPairs)
        pair.Release();
}

int CNodeSub::CreateWorkPair1(WorkSurfacePair* engine, HDC dc, int width, int height)
{
    return engine[0].Make(dc, width, height);
}

int CNodeSub::CreateWorkPair2(WorkSurfacePair* engine, HDC dc, int width, int height)
{
    return engine[1].Make(dc, width, height);
}

int CNodeSub::CreateWorkPairs34(WorkSurfacePair* engine, HDC dc, int width, int height)
{
    if (!engine[2].Make(dc, width, height))
        return 0;
    return engine[3].Make(dc, width, height);
}
