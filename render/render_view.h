// What the slide renderer reads of the editing view. The editing view fills
// one of these before it paints; every other caller passes null, which means
// an idle view: nothing dragged, no text-frame mode, no side selected, no
// connection targets, handles shown, no bitmaps (the marks are then drawn in
// code).
#pragma once
#include <windows.h>

struct RenderView {
    // 1 while the user works on detached text rectangles.
    int textFrameMode = 0;
    // The object being dragged (its text rectangle), -1 idle.
    int dragTarget = -1;
    // The rectangle being dragged (view pixels), for the drag feedback frame.
    RECT dragRect = {0, 0, 0, 0};
    // The selected side of the main selection, -1 none.
    int selectedSide = -1;
    // Set while the view hides the selection handles.
    int suppressHandles = 0;
    // Set while an in-place text edit frame is open.
    int editFrameOpen = 0;
    // Set while the view plays a test video.
    int playingTestVideo = 0;
    // The two connector ends being attached: object index and connection
    // point (-1 the centre, -2 none); object -1 = no target.
    int targetObject[2] = {-1, -1};
    int targetPoint[2] = {-2, -2};
    // 20 x 20 connection-target marks (normal, highlighted) and the 10 x 14
    // link mark; null = drawn in code.
    HBITMAP targetMark = nullptr;
    HBITMAP targetMarkHighlighted = nullptr;
    HBITMAP linkMark = nullptr;
    // The connector whose ornament the property pane shows as current, -1
    // none (its box is outlined).
    int patternObject = -1;
    // Whether the corner patterns of a node are left out (null: the types
    // whose painters draw their own).
    bool (*isCornerPatternSkipped)(int row) = nullptr;
    // The radii of dial 1 and dial 2 of a selected decorated text (the
    // program's settings); drawn within 40..140.
    int decoDialRadius[2] = {50, 50};
};
