// AddObject: the one creator of object records. Every insertion (shape
// buttons, pictures, pastes, drops, flares, decorative frames) ends here.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;
struct IPicture;

// The argument block of AddObject, in the order the creators fill it.
struct NewObjectParams {
    CM30715View* view = nullptr;
    int kind = 1;         // ObjectKind: 1 node, 2 connector
    std::string text;     // may be empty
    int fromIndex = -1;   // object the connector's start attaches to, -1 none
    int toIndex = -1;
    int fromPoint = -2;   // connection points used when attached
    int toPoint = -2;
    int type = 0;   // NodeType of a node, ArcKind of a connector
    IPicture* picture = nullptr;
    int transparentColour = -1;
    int width = 0;   // picture node: its pixel size; else half sizes (0 = default)
    int height = 0;
    int select = 0;   // 1: make it the main selection and refresh
    int startX = 0, startY = 0, endX = 0, endY = 0;
    int centreX = 0, centreY = 0;
};

// Appends one record at index objectCount with every default (the "NODE",
// "ARC" and "TEXT" profile values corrected by the armed InsertMode, the
// side sets, the node type's parameters) and marks it selected. 1, or 0 after
// message 30163 when the document holds 10,000 objects already.
int AddObject(const NewObjectParams& p);
// The line and text part of AddObject for record `index`.
void ApplyLineAndTextDefaults(int index, int kind, const std::string& text, int cx, int cy);
// Half sizes of a picture node of `width` x `height` pixels on the slide: a
// picture as wide or as high as the slide shrinks to 250 pixels wide.
void PictureNodeHalfSize(int width, int height, int slideWidth, int slideHeight, int& halfWidth,
                         int& halfHeight);
