// Metafile records are walked before any of them is played: every record's
// size lies inside the file and covers its fixed part, every count and offset
// stays inside its own record, every object index lies below the header's
// handle count, and the records end as the header says.
#pragma once
#include <cstddef>

// An enhanced metafile of n bytes (the header record first).
bool CheckEmfRecords(const unsigned char* bytes, size_t n);

// A placeable Windows metafile of n bytes (the 22-byte placeable header, the
// metafile header, then the records).
bool CheckWmfRecords(const unsigned char* bytes, size_t n);
