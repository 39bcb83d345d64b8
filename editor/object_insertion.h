// Object insertion: what the armed insertion kind (InsertMode) makes when the
// view is clicked or dragged, the ribbon's shape button is dropped on it, or a
// file is dropped or chosen: shapes, connectors, texts, comments, brackets,
// family lines, person figures, plus objects, decorative frames, pictures,
// animated GIFs and videos. Every path ends in AddObject. Coordinates are
// slide units unless said otherwise.
#pragma once
#include <windows.h>
#include <cstdio>
#include <string>
#include "props/selection_apply.h"

class CM30715View;

// Makes what InsertMode asks for at (x1, y1), or in the band (x1, y1)-(x2, y2)
// (x2 = y2 = -1: a click). 1 when something was created.
int CreateObjectAt(CM30715View* view, int x1, int y1, int x2, int y2);
// Replaces the open dialog of picture and video insertion (null: the dialog).
void SetInsertFileChooser(bool (*chooser)(int mode, std::string* path));

// Pictures and media. `type` is a picture type ("jpeg", "gif", "bmp", "png",
// "tiff") or a file extension, in any case; videos "avi", "mpeg" (or "mpg"),
// "wmv", "wmx", "asf".
int InsertPictureFile(CM30715View* view, const std::string& path, const std::string& type,
                      const std::string& link);
int InsertVideoFile(CM30715View* view, const std::string& path, const std::string& type);
int ReplaceObjectPicture(CM30715View* view, const std::string& path, const std::string& type);
// Stores the whole file as the media bytes of object `index` with its media
// fields. 1, or 0 after the failure's message (the object's text is then empty).
int SetObjectMedia(CM30715View* view, int index, const std::string& path, const std::string& type,
                   int mediaKind, int lengthMs, int frameCount);
// Reads `length` bytes of the open file as the media bytes of object
// `index` (its old text goes first). 1, or 0 after message 30001 or 30045
// (a short read): the object then has no text at all.
int ReadMediaBytes(CM30715View* view, int index, FILE* file, long length);
// MediaType of a video type: 0 avi, 1 mpeg (also mpg), 2 wmv, 3 wmx, 4 asf, 99 any other.
int VideoMediaType(const std::string& type);

// The multi-object creators and the person figures.
int InsertComment(CM30715View* view, int x1, int y1, int x2, int y2);
int InsertBracket(CM30715View* view, int mode, int x1, int y1, int x2, int y2);
int InsertFamilyLines(CM30715View* view, int mode, int x1, int y1, int x2, int y2);
int InsertFigure(CM30715View* view, int cx, int cy);
// A decorative frame of the armed preset (InsertMode 3000 to 3021), clicked
// (x2 = y2 = -1) or dragged: one undo step, the node dressed, selected.
int InsertDecoFrame(CM30715View* view, int mode, int x1, int y1, int x2, int y2);
// The node of that frame, made and dressed as the last object of the
// document without an undo step or a selection: its index, or -1.
int MakeDecoFrameRecord(CM30715View* view, int mode, int x1, int y1, int x2, int y2);
// The plus-object library; the object picked there is inserted as a node at
// the centre of the visible area (one undo step). 1 when one was inserted.
int InsertFromPlusLibrary(CM30715View* view);
// The armed figure as a PNG in the work folder ("tmp.PNG"), tinted by IconCol.
int MakeFigurePicture(CM30715View* view, std::string& path, std::string& type, int& width, int& height);
// Natural size and bitmap resource of figure mode 2000, 2100 or 2200 (0 for any other).
int FigureSource(int mode, int iconOption, int& width, int& height);
// Per-channel brightening amounts of IconCol 1-13 (0 for any other value).
int FigureTint(int iconColour, int& red, int& green, int& blue);

// The centre of the visible part of the slide, in slide units.
POINT GetVisibleCentre(CM30715View* view);

// Object tests (index into the object pool; HasEditableSides is the property pane's).
int IsCornerPatternSkipped(int index);

