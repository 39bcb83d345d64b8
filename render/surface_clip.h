// What of its surface a DC can show.
#pragma once
#include <windows.h>

// The DC's clip box and its region's kind, as GetClipBox gives them; ERROR
// on a metafile, which records for any size and has no bounds to go by.
inline int SurfaceClipBox(HDC dc, RECT* clip)
{
    const DWORD kind = GetObjectType(dc);
    if (kind == OBJ_METADC || kind == OBJ_ENHMETADC)
        return ERROR;
    return GetClipBox(dc, clip);
}
