// Context-menu commands of the editing view that fit objects to something:
// the main node's attributes to the other selected nodes, objects into the
// slide, detached text frames onto their objects, a picture to its real size,
// connectors reversed, nodes and text frames to their text.
#pragma once
#include <windows.h>

class CM30715View;

// Attribute groups of ApplyToOtherNodes.
enum ApplyGroup {
    kApplyAllButText = 0,
    kApplyType = 1,
    kApplyFill = 2,
    kApplyLine = 3,
    kApplyTextAttributes = 4,
};

// Runs command `id` when it is one of these; false for any other id.
bool OnFitCommand(CM30715View* view, UINT id);

// Copies one group of the main object's attributes to every other selected
// node that is not a picture node. 1 when anything changed.
int ApplyToOtherNodes(CM30715View* view, int group);
// Brings every object that sticks out of the slide back inside it, on the
// current slide or (asked with 30033 when there are several) on all; tells
// how many moved (30037) or that none did (30034). The number moved.
int FitObjectsIntoSlide(CM30715View* view);
// Moves the detached text frame of every selected object of the current
// slide that has a text so that its middle is on the object's centre,
// horizontally, or vertically when vertical.
void CentreTextFramesOn(CM30715View* view, bool vertical);
// Shows the main selection's picture at its size in screen pixels, growing
// the slide after question 30075 when the picture is larger.
void ShowRealSize(CM30715View* view);
// Exchanges the ends of every selected connector of the document: attached
// objects, connection points, end points and the control points that run
// from end to end. The end attributes stay where they were.
void ReverseConnectors(CM30715View* view);
// Fits every selected object of the current slide that has a laid-out text:
// a detached text frame to the text, else the object's size around it.
void FitToText(CM30715View* view);
