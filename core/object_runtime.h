// ObjectRuntime: the record kept beside every object record at the same
// index. It holds what the painters computed for the object the last time it
// was laid out or drawn, in view pixels, so that hit tests, handle drags,
// connectors and the text painter can use it without recomputing. It is never
// saved and is no part of an undo snapshot; the application object allocates
// one pool of kObjectPoolSlots records, zero-filled, with the object pool.
//
// A point not in use is (-1, -1). Fields with a [kRenderModes] dimension have
// one copy for RenderMode 0 (editing view) and one for RenderMode 1 (every
// other rendering). Every list of points is read up to its first (-1, -1) or
// its capacity, whichever comes first.
#pragma once
#include <windows.h>
#include <cstdint>

const int kRenderModes = 2;             // 0 editing view, 1 everything else
const int kOutlinePoints = 241;         // outline / route points per mode
const int kHandlePoints = 12;           // adjustment or connector handles
const int kArcHandleListPoints = 6;     // one connector handle list per mode
const int kArcBreakPoints = 4;
const int kArcStrokeEnds = 2;
const int kControlPoints = 8;           // 4 corners, then 4 side handles
const int kTextPoints = 8;              // 4 corners, then 4 side middles
const int kMaxTextLines = 100;          // display lines of the layout cache
const int kMaxDecoChars = 301;          // characters of a decorated text

struct ObjectRuntime {
    // Non-zero while the object belongs to the editing view's selection.
    int32_t selected;
    // Box of the plus-object ornament the connector pattern painter drew.
    RECT arcBox;
    // Node outline or connector route; point n is connection point n.
    // Written only by the outline builder and the connector router.
    POINT outline[kRenderModes][kOutlinePoints];
    // Node: one list of adjustment handles ended by (-1, -1), written in
    // RenderMode 0. Connector: two lists of kArcHandleListPoints, one per
    // RenderMode (points 0-5 mode 0, points 6-11 mode 1).
    POINT handlePoints[kHandlePoints];
    // Connector routing data per mode: the gap corners (gap kind) or the bump
    // points (bump kind); where the line stroke starts and stops.
    POINT arcBreakPoints[kRenderModes][kArcBreakPoints];
    POINT arcStrokeEnds[kRenderModes][kArcStrokeEnds];
    // 0-3 the control quadrilateral (top-left, top-right, bottom-right,
    // bottom-left of the unrotated rectangle), 4 + k the handle of side k.
    POINT controlPoints[kRenderModes][kControlPoints];
    // 0-3 the turned text rectangle's corners, 4-7 its side middles.
    POINT textPoints[kRenderModes][kTextPoints];
    // Rectangle of the link mark beside a node that has a link.
    RECT linkMarkRect;
    // Text layout cache per mode. lineCount 0 = the layout is not valid.
    // The line lengths are kept in 32 bits: a source line of an object text
    // can be longer than a 16-bit count holds.
    int32_t lineCount[kRenderModes];
    int32_t lineHeight[kRenderModes];
    int32_t sourceLength[kRenderModes][kMaxTextLines];      // bytes consumed
    int32_t drawnLength[kRenderModes][kMaxTextLines];       // bytes drawn
    int32_t displayLineWidth[kRenderModes][kMaxTextLines];  // pixels
    // Union of the boxes of the text lines drawn by the last text paint.
    RECT textBounds[kRenderModes];
    // Decorated text: the characters (a single byte, or lead byte * 256 +
    // trail byte of a double-byte pair) and their glyph boxes in glyph-outline
    // units of the straight layout.
    int32_t charCount;
    int32_t charCodes[kMaxDecoChars];
    int32_t glyphWidths[kMaxDecoChars];
    int32_t glyphHeights[kMaxDecoChars];
    int32_t glyphLefts[kMaxDecoChars];
    int32_t glyphTops[kMaxDecoChars];
    // Decorated-text handles: left, top, right, bottom margin handles; the
    // baseline's start and end (the two ends are equal without tilt); the
    // tilt, spacing and arc handles (tilt and arc are their dials' centres).
    POINT marginHandles[4];
    POINT baselineStart;
    POINT baselineEnd[2];
    POINT tiltHandle;
    POINT spacingHandle;
    POINT arcHandle;
    // Corners of the text area inside the margins; while an animated GIF or
    // video node plays in the slideshow, its screen quadrilateral.
    POINT marginQuad[4];
};
