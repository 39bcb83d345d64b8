// A small document of one node, rendered in the editing view, for the tests of
// a node's shape: its type defaults and its handles.
#pragma once
#include "tests/render/renderer_support.h"
#include "render/nodesub.h"

namespace rendtest {

class NodeEditTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        Doc().header.slideWidth = 400;
        Doc().header.slideHeight = 300;
    }
    // A 200 x 100 node with its box at (50, 50), rendered in the editing view.
    ObjectRecord& Node(int type)
    {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(150, 100, 100, 50);
        r.nodeType = type;
        CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0);
        Runtime(0).selected = 1;
        Paint(0);
        Doc().header.mainSelection = 0;
        return r;
    }
    void Paint(int mode)
    {
        Dib d(400, 300);
        NodeEngine().BuildOutline(Doc(), 0, mode);
        NodeEngine().DrawNode(SlideContext(Doc(), mode, d.dc()), 0);
    }
    void Grab(int handle) { Doc().header.currentAdjustHandle = handle; }
};

}  // namespace rendtest
