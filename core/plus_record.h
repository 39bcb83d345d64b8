// PlusObjectRecord: one user-defined vector shape kept in the document.
// Written to documents as it lies in memory: 2096 bytes, little-endian.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

const int kPlusPoolSlots = 101;
const int kPlusNameBytes = 24;      // at most 20 bytes of text and the NUL
const int kPlusNameMaxText = 20;
const int kPlusMaxBlocks = 30;
const int kPlusMaxPoints = 240;
const int kPlusColours = 7;
const int kPlusGrid = 1000;         // coordinates 0..999

struct PlusObjectRecord {
    char name[kPlusNameBytes];              // 0
    int32_t blockFill[kPlusMaxBlocks];      // 24: 0 outline only, 1..7 palette[value - 1]
    int32_t pointCount;                     // 144
    POINT points[kPlusMaxPoints];           // 148
    COLORREF palette[kPlusColours];         // 2068
};

static_assert(sizeof(PlusObjectRecord) == 2096, "PlusObjectRecord is 2096 bytes");
static_assert(offsetof(PlusObjectRecord, name) == 0, "PlusObjectRecord layout");
static_assert(offsetof(PlusObjectRecord, blockFill) == 24, "PlusObjectRecord layout");
static_assert(offsetof(PlusObjectRecord, pointCount) == 144, "PlusObjectRecord layout");
static_assert(offsetof(PlusObjectRecord, points) == 148, "PlusObjectRecord layout");
static_assert(offsetof(PlusObjectRecord, palette) == 2068, "PlusObjectRecord layout");

// What a record read from outside may break: a point count outside 0..240 or
// not a whole number of entry triples, a block fill outside 0..7, more blocks
// than there are fills, a coordinate off the grid.
enum PlusRecordFault {
    kPlusRecordSound = 0,
    kPlusRecordPointCount,
    kPlusRecordFill,
    kPlusRecordBlocks,
    kPlusRecordCoordinate,
};

// The number of blocks of a point list by the block walk (an unfinished last
// block counts as one).
inline int CountPlusBlocks(const POINT* points, int count)
{
    int blocks = 0;
    int start = 0;
    for (int i = 0; i + 2 < count; i += 3) {
        const POINT s = points[start];
        if (i - start >= 3 && points[i].x == s.x && points[i].y == s.y && points[i + 1].x == s.x &&
            points[i + 1].y == s.y && points[i + 2].x == s.x && points[i + 2].y == s.y) {
            ++blocks;
            start = i + 3;
        }
    }
    return blocks + (start < count ? 1 : 0);
}

inline PlusRecordFault CheckPlusObjectRecord(const PlusObjectRecord& p)
{
    if (p.pointCount < 0 || p.pointCount > kPlusMaxPoints || p.pointCount % 3 != 0)
        return kPlusRecordPointCount;
    for (int k = 0; k < kPlusMaxBlocks; ++k)
        if (p.blockFill[k] < 0 || p.blockFill[k] > kPlusColours)
            return kPlusRecordFill;
    for (int i = 0; i < p.pointCount; ++i)
        if (p.points[i].x < 0 || p.points[i].x >= kPlusGrid || p.points[i].y < 0 ||
            p.points[i].y >= kPlusGrid)
            return kPlusRecordCoordinate;
    if (CountPlusBlocks(p.points, p.pointCount) > kPlusMaxBlocks)
        return kPlusRecordBlocks;
    return kPlusRecordSound;
}
