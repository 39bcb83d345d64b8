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
