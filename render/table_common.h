// Small helpers shared by the table engine's files.
#pragma once
#include <cstring>
#include <string>
#include "render/document_at_zoom.h"

namespace tablesub {

inline int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The zoom, 1 when it is not positive (a divisor).
inline float SafeZoom(const DocumentAtZoom& at)
{
    return at.zoom > 0 ? at.zoom : 1.0f;
}

// The number of tables to walk: the header's count held to kMaxTables.
inline int TableCount(const DocumentPools& d)
{
    const int n = d.header.tableCount;
    return n > kMaxTables ? kMaxTables : n;
}

// Whether `index` names a table of the document's pool.
inline bool IsTable(const DocumentPools& d, int index)
{
    return d.tables && index >= 0 && index < d.header.tableCount && index < kTablePoolSlots;
}

// The font face of a cell, read up to its NUL within the field.
inline std::string FontFace(const TableCell& cell)
{
    return std::string(cell.fontFace, strnlen(cell.fontFace, sizeof cell.fontFace));
}

}  // namespace tablesub
