// The walk over the closed Bezier blocks of a mapped point list, shared by the
// block painters: a block ends at an end-point position (every third point
// after its first three) that holds the separator run; its last point is
// replaced by its first, closing it. Blocks longer than the local buffer are
// dropped.
#pragma once
#include <windows.h>
#include "render/nodesub.h"

template <class Paint>
void ForEachBezierBlock(const POINT* points, int count, Paint paint)
{
    if (!points || count < 3)
        return;
    POINT block[CNodeSub::kBlockBufferPoints];
    int n = 0;
    int blockIndex = 0;
    bool overflow = false;
    for (int i = 0; i < count - 2; ++i) {
        if (n >= 3 && n % 3 == 0 && CNodeSub::IsBlockSeparator(points, i)) {
            if (!overflow && n < CNodeSub::kBlockBufferPoints) {
                block[n] = block[0];
                paint(block, n + 1, blockIndex);
            }
            ++blockIndex;
            n = 0;
            overflow = false;
            i += 2;
            continue;
        }
        if (n < CNodeSub::kBlockBufferPoints)
            block[n++] = points[i];
        else
            overflow = true;
    }
}
