// InsertMode values of the ribbon's shape buttons, and what the on-canvas
// shape editing (adjustment handles, balloon tails) needs of the editing view.
#pragma once
#include <windows.h>
#include "core/document_pools.h"

// InsertMode of ID_ADDnn_BTN, ID_YAnn_BTN and ID_ETCnn_BTN.
constexpr int InsertModeAdd(int n) { return n; }
constexpr int InsertModeYa(int n) { return 100 + n; }
constexpr int InsertModeEtc(int n) { return 200 + n; }

// Balloon tail parameters: bend, tip offset along the box, tip depth.
const int kShapeParamTailBend = 12;
const int kShapeParamTailOffset = 13;
const int kShapeParamTailDepth = 14;

// The outline points of a balloon's tail: tip and the two base ends; false
// for a type without a tail.
bool BalloonTailPoints(int nodeType, int* tip, int* baseEnd1, int* baseEnd2);
// The 7-point feedback Bezier of dragging the tail of node `row` to (x, y)
// (view pixels, clamped to the slide), before the scroll is taken off.
// False when the row is no balloon.
bool BalloonTailFeedback(const DocumentPools& doc, int row, int x, int y, POINT out7[7]);
// The tail offset and depth (slide pixels) that dropping the tail of node
// `row` at (x, y) gives (view pixels, clamped to the slide); false when the
// row is no balloon.
bool BalloonTailParams(const DocumentPools& doc, int row, int x, int y, int* tailOffset, int* tailDepth);
