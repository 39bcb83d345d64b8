// Connectors whose ends hold nodes of other slides let go of them.
#include "editor/off_page_connectors.h"
#include "editor/app.h"
#include "render/object_geometry.h"
#include <vector>

// Works in two passes over every non-node record. First, each of the record's own two ends is
// checked against the slide of the object it names. Then the arcs attached at each of its points
// are checked against the record's slide. Either way, an end on another slide gets kNoObject and
// kConnectFree.
void DetachOffPageConnectors()
{
    const DocumentHeader& h = Doc().header;
    if (!Doc().objects)
        return;
    // The connection points are read from the outlines: lay every node out first.
    for (int i = 0; i < h.objectCount; ++i)
        if (Doc().objects[i].kind == kObjectKindNode)
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
    // FindAttachedArcs fills at most kAttachedArcsRoom entries. arcs[k] is an object index, and
    // ends[k] tells which end touches point j: 0 for the from end, otherwise the to end.
    std::vector<int> arcs(kAttachedArcsRoom), ends(kAttachedArcsRoom);
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (r.kind == kObjectKindNode)
            continue;
        for (int end = 0; end < 2; ++end) {
            int& number = end == 0 ? r.fromObject : r.toObject;
            int& point = end == 0 ? r.fromPoint : r.toPoint;
            if (number == kNoObject)
                continue;
            const int other = FindObjectByNumber(Doc(), number);
            // A number that FindObjectByNumber cannot find gives a negative index and leaves the
            // end as it is.
            if (other >= 0 && Doc().objects[other].slideIndex != r.slideIndex) {
                number = kNoObject;
                point = kConnectFree;
            }
        }
        for (int j = 0; j < r.pointCount; ++j) {
            const int found =
                theApp.arcSub.FindAttachedArcs(Doc(), r.objectNumber, j, arcs.data(), ends.data(), kAttachedArcsRoom);
            for (int k = 0; k < found; ++k) {
                ObjectRecord& a = Doc().objects[arcs[k]];
                if (a.slideIndex == r.slideIndex)
                    continue;
                (ends[k] == 0 ? a.fromObject : a.toObject) = kNoObject;
                (ends[k] == 0 ? a.fromPoint : a.toPoint) = kConnectFree;
            }
        }
    }
}
