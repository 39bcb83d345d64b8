// Small helpers shared by the connector drags of the view.
#pragma once
#include <windows.h>
#include <cstdlib>
#include "editor/app.h"

namespace arcdrag {

inline int ObjectCount()
{
    if (!Doc().objects || !Doc().objectRuntimes)
        return 0;
    const int n = Doc().header.objectCount;
    return n < 0 ? 0 : (n > kMaxObjects ? kMaxObjects : n);
}

inline bool IsObject(int index)
{
    return index >= 0 && index < ObjectCount();
}

inline bool IsConnector(int index)
{
    return IsObject(index) && Doc().objects[index].kind == kObjectKindConnector;
}

// A view-pixel delta as slide units: divided by the zoom and truncated; a
// step of one pixel that truncates to 0 stays one.
inline int ToSlide(int d)
{
    const float z = Doc().header.zoom > 0.0f ? Doc().header.zoom : 1.0f;
    const int s = static_cast<int>(static_cast<float>(d) / z);
    return s == 0 && (d == 1 || d == -1) ? d : s;
}

inline int Zoomed(int v)
{
    return static_cast<int>(Doc().header.zoom * static_cast<float>(v));
}

inline bool CtrlHeld()
{
    return GetKeyState(VK_CONTROL) < 0;
}

// The end e (0 start, 1 end) of a connector.
inline int& EndX(ObjectRecord& r, int e) { return e == 0 ? r.fromX : r.toX; }
inline int& EndY(ObjectRecord& r, int e) { return e == 0 ? r.fromY : r.toY; }
inline int& EndObject(ObjectRecord& r, int e) { return e == 0 ? r.fromObject : r.toObject; }
inline int& EndPoint(ObjectRecord& r, int e) { return e == 0 ? r.fromPoint : r.toPoint; }

inline void FreeEnd(ObjectRecord& r, int e)
{
    EndObject(r, e) = kNoObject;
    EndPoint(r, e) = kConnectFree;
}

inline void MoveEnd(ObjectRecord& r, int e, int dx, int dy)
{
    EndX(r, e) += dx;
    EndY(r, e) += dy;
}

// The route point index of an end.
inline int EndPointIndex(const ObjectRecord& r, int e)
{
    return e == 0 ? 0 : r.pointCount - 1;
}

// Attaches end e of connector r to object `target` at connection point
// `point` (-1 its centre): the end lies on that point afterwards.
void AttachEnd(ObjectRecord& r, int e, int target, int point);

// A polyline (bezier: a Bezier path) in three passes of pen widths 3, 2, 1,
// pass k in colours[k].
void DrawThreePasses(HDC dc, const POINT* points, int count, bool bezier, const COLORREF colours[3]);

}  // namespace arcdrag
