// The drag of the editing view's mouse editing. One drag runs at a time: a
// press starts one kind, the release commits it, Esc may end it; starting a
// drag ends whatever drag was left running.
#pragma once

enum class ViewDrag {
    None,
    NodeMove,           // selected nodes by their body
    TextFrameMove,      // selected text frames
    TextFrameResize,    // a text frame by a resize handle
    ShapeResize,        // a node or decorated text by a resize handle
    ArcMove,            // selected connectors by their line
    ArcEnd,             // a connector's start or end point
    DecoTextMove,       // selected decorated texts
    TableMove,          // selected tables by their frame
    TableResize,        // a table by a frame handle
    CellSelect,         // a range of cells of an unselected table
    SlideWidth,         // the slide's right border
    SlideHeight,        // the slide's bottom border
    TextCircleRotate,   // a text frame's rotation circle
    TextCircleRadius,   // that circle's radius handle
    NodeCircleRotate,   // a node's rotation circle
    NodeCircleRadius,   // that circle's radius handle
    ArcCircleRotate,    // a connector's rotation circle
    ArcCircleRadius,    // that circle's radius handle
    AdjustHandle,       // a node's adjustment or a connector's shape handle
    BalloonTail,        // a balloon's tail
    ArcMark,            // a connector's mark
};

// Drags that carry objects along: the view scrolls when the pointer nears its edges.
inline bool ScrollsAtEdge(ViewDrag d)
{
    switch (d) {
    case ViewDrag::TableMove:
    case ViewDrag::TextFrameMove:
    case ViewDrag::ArcEnd:
    case ViewDrag::ArcMove:
    case ViewDrag::ArcMark:
    case ViewDrag::NodeMove:
    case ViewDrag::DecoTextMove:
    case ViewDrag::BalloonTail:
        return true;
    default:
        return false;
    }
}

// Drags that Esc ends (the others run to their release).
inline bool EndsOnEscape(ViewDrag d)
{
    switch (d) {
    case ViewDrag::NodeMove:
    case ViewDrag::TextFrameMove:
    case ViewDrag::ArcMove:
    case ViewDrag::TableMove:
    case ViewDrag::BalloonTail:
    case ViewDrag::DecoTextMove:
        return true;
    default:
        return false;
    }
}
