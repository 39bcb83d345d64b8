// Small helpers shared by the table engine's files.
#pragma once
#include <cstring>
#include <string>
#include "core/document_context.h"

namespace tablesub {

inline int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The document zoom, 1 when it is not positive (a divisor).
inline float SafeZoom()
{
    const float z = Doc().header.zoom;
    return z > 0 ? z : 1.0f;
}

// The number of tables to walk: the header's count held to kMaxTables.
inline int TableCount()
{
    const int n = Doc().header.tableCount;
    return n > kMaxTables ? kMaxTables : n;
}

// Whether `index` names a table of the document's pool.
inline bool IsTable(int index)
{
    const DocumentPools& d = Doc();
    return d.tables && index >= 0 && index < d.header.tableCount && index < kTablePoolSlots;
}

// The font face of a cell, read up to its NUL within the field.
inline std::string FontFace(const TableCell& cell)
{
    return std::string(cell.fontFace, strnlen(cell.fontFace, sizeof cell.fontFace));
}

}  // namespace tablesub
