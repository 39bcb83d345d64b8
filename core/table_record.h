// TableRecord: one table of up to 20 x 20 cells, and TableRuntime, the
// record kept beside it and never saved. TableRecords are written to
// documents whole (86,600 bytes, little-endian).
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

const int kTablePoolSlots = 101;
const int kMaxTableColumns = 20;
const int kMaxTableRows = 20;
// This sets the size of TableCell::text, so changing it moves every later cell field and stops the
// build at the static_asserts below.
const int kTableCellTextBytes = 100;   // text bytes a writer copies at most
// Each share is a part of the table's width or height out of this total: five columns of 200 each
// fill it.
const int kTableShareTotal = 1000;     // column and row shares add up to this

// One cell's borders, text, margins and font. It is 216 bytes, and every int32 field sits on a
// 4-byte boundary, so no padding enters the stored layout.
struct TableCell {
    int32_t fillColour;         // 0
    int32_t diagonalColour;     // 4
    int32_t rightColour;        // 8, -1 joined with the right neighbour
    int32_t bottomColour;       // 12, -1 joined with the cell below
    int32_t diagonalWidth;      // 16
    int32_t rightWidth;         // 20
    int32_t bottomWidth;        // 24
    int32_t diagonalStyle;      // 28
    int32_t rightStyle;         // 32
    int32_t bottomStyle;        // 36
    // The text runs from byte 40 to byte 139.
    char text[kTableCellTextBytes]; // 40
    int32_t unused140;          // 140
    int32_t marginLeft;         // 144
    int32_t marginTop;          // 148
    int32_t marginRight;        // 152
    int32_t marginBottom;       // 156
    int32_t horizontalAlign;    // 160
    int32_t verticalAlign;      // 164
    int32_t lineSpacing;        // 168
    int32_t textColour;         // 172
    // The face name takes 32 bytes, from 176 to 207.
    char fontFace[32];          // 176
    int32_t fontSize;           // 208
    int32_t fontBold;           // 212
};

// A 200-byte header of placement, counts, shares and outline comes first. All 400 cells follow,
// whatever columnCount and rowCount hold: 200 + 400 × 216 = 86,600 bytes.
struct TableRecord {
    int32_t slideIndex;         // 0
    int32_t left, top, right, bottom;   // 4
    int32_t columnCount;        // 20
    int32_t rowCount;           // 24
    // Each share array always holds 20 entries, whatever the column and row counts hold.
    int32_t columnShares[kMaxTableColumns]; // 28
    int32_t rowShares[kMaxTableRows];       // 108
    int32_t outlineColour;      // 188
    int32_t outlineWidth;       // 192
    int32_t outlineStyle;       // 196
    // One column of cells is 20 × 216 = 4,320 bytes, so cells[column][row] lies at 200 + 4,320 ×
    // column + 216 × row.
    TableCell cells[kMaxTableColumns][kMaxTableRows]; // 200, column-major: cells[column][row]
};

// Written by each editing-view paint of the table; view pixels.
struct TableRuntime {
    int32_t selected;
    // There is one entry more than the maximum column count, so the last column can have both of
    // its edges.
    int32_t columnX[kMaxTableColumns + 1];
    int32_t rowY[kMaxTableRows + 1];
    // Each POINT is two 4-byte LONGs, so the eight handles take 64 bytes.
    POINT frameHandles[8];      // corners TL, TR, BR, BL, then side middles T, R, B, L
};

// These asserts pin the stored layout. A field that is moved, resized or padded stops the build
// instead of misreading saved documents.
static_assert(sizeof(TableCell) == 216, "TableCell is 216 bytes");
static_assert(offsetof(TableCell, fillColour) == 0, "TableCell layout");
static_assert(offsetof(TableCell, diagonalColour) == 4, "TableCell layout");
static_assert(offsetof(TableCell, rightColour) == 8, "TableCell layout");
static_assert(offsetof(TableCell, bottomColour) == 12, "TableCell layout");
static_assert(offsetof(TableCell, diagonalWidth) == 16, "TableCell layout");
static_assert(offsetof(TableCell, rightWidth) == 20, "TableCell layout");
static_assert(offsetof(TableCell, bottomWidth) == 24, "TableCell layout");
static_assert(offsetof(TableCell, diagonalStyle) == 28, "TableCell layout");
static_assert(offsetof(TableCell, rightStyle) == 32, "TableCell layout");
static_assert(offsetof(TableCell, bottomStyle) == 36, "TableCell layout");
static_assert(offsetof(TableCell, text) == 40, "TableCell layout");
static_assert(offsetof(TableCell, unused140) == 140, "TableCell layout");
static_assert(offsetof(TableCell, marginLeft) == 144, "TableCell layout");
static_assert(offsetof(TableCell, marginTop) == 148, "TableCell layout");
static_assert(offsetof(TableCell, marginRight) == 152, "TableCell layout");
static_assert(offsetof(TableCell, marginBottom) == 156, "TableCell layout");
static_assert(offsetof(TableCell, horizontalAlign) == 160, "TableCell layout");
static_assert(offsetof(TableCell, verticalAlign) == 164, "TableCell layout");
static_assert(offsetof(TableCell, lineSpacing) == 168, "TableCell layout");
static_assert(offsetof(TableCell, textColour) == 172, "TableCell layout");
static_assert(offsetof(TableCell, fontFace) == 176, "TableCell layout");
static_assert(offsetof(TableCell, fontSize) == 208, "TableCell layout");
static_assert(offsetof(TableCell, fontBold) == 212, "TableCell layout");

static_assert(sizeof(TableRecord) == 86600, "TableRecord is 86,600 bytes");
static_assert(offsetof(TableRecord, slideIndex) == 0, "TableRecord layout");
static_assert(offsetof(TableRecord, left) == 4, "TableRecord layout");
static_assert(offsetof(TableRecord, top) == 8, "TableRecord layout");
static_assert(offsetof(TableRecord, right) == 12, "TableRecord layout");
static_assert(offsetof(TableRecord, bottom) == 16, "TableRecord layout");
static_assert(offsetof(TableRecord, columnCount) == 20, "TableRecord layout");
static_assert(offsetof(TableRecord, rowCount) == 24, "TableRecord layout");
static_assert(offsetof(TableRecord, columnShares) == 28, "TableRecord layout");
static_assert(offsetof(TableRecord, rowShares) == 108, "TableRecord layout");
static_assert(offsetof(TableRecord, outlineColour) == 188, "TableRecord layout");
static_assert(offsetof(TableRecord, outlineWidth) == 192, "TableRecord layout");
static_assert(offsetof(TableRecord, outlineStyle) == 196, "TableRecord layout");
static_assert(offsetof(TableRecord, cells) == 200, "TableRecord layout");
// Column 1 starts a whole column of 20 cells after column 0, which proves the column-major order.
static_assert(offsetof(TableRecord, cells[1][0]) == 200 + 4320, "cells are column-major");
static_assert(offsetof(TableRecord, cells[0][1]) == 200 + 216, "cells are column-major");

// The size is 4 + 21 × 4 + 21 × 4 + 8 × 8 = 236.
static_assert(sizeof(TableRuntime) == 236, "TableRuntime is 236 bytes");
static_assert(offsetof(TableRuntime, columnX) == 4, "TableRuntime layout");
static_assert(offsetof(TableRuntime, rowY) == 88, "TableRuntime layout");
static_assert(offsetof(TableRuntime, frameHandles) == 172, "TableRuntime layout");
