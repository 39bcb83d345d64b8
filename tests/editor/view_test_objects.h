// Objects the mouse-editing tests build: laid out, unselected, with a line 1 px wide.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "editor/add_object.h"
#include "editor/app.h"

namespace viewtest {

inline int Laid(int i)
{
    Doc().objects[i].lineWidth = 1;
    Doc().objectRuntimes[i].selected = 0;
    if (Doc().objects[i].kind == kObjectKindNode)
        theApp.nodeSub.BuildOutline(Doc(), i, 0);
    else
        theApp.arcSub.Route(Doc(), i, 0);
    return i;
}

// A node of `type` centred at (cx, cy) with the half sizes.
inline int Node(int cx, int cy, int hw, int hh, int type = 2)
{
    NewObjectParams p;
    p.kind = kObjectKindNode;
    p.type = type;
    p.centreX = cx;
    p.centreY = cy;
    EXPECT_EQ(1, AddObject(p));
    const int i = Doc().header.objectCount - 1;
    Doc().objects[i].halfWidth = hw;
    Doc().objects[i].halfHeight = hh;
    return Laid(i);
}

// A straight connector from (x1, y1) to (x2, y2).
inline int Connector(int x1, int y1, int x2, int y2)
{
    NewObjectParams p;
    p.kind = kObjectKindConnector;
    p.type = 1;
    p.startX = x1;
    p.startY = y1;
    p.endX = x2;
    p.endY = y2;
    EXPECT_EQ(1, AddObject(p));
    return Laid(Doc().header.objectCount - 1);
}

// Gives object i its own copy of `text`.
inline void SetText(int i, const char* text, int detached)
{
    ObjectRecord& r = Doc().objects[i];
    free(r.text);
    const size_t n = std::strlen(text);
    r.text = static_cast<char*>(malloc(n + 1));
    std::memcpy(r.text, text, n + 1);
    r.textLength = static_cast<int32_t>(n);
    r.textDetached = detached;
}

}   // namespace viewtest
